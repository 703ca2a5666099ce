#include "core/document/SafeSave.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace qkw {

namespace {

QString reasonText(const QFileDevice &file)
{
    QString reason;
    switch (file.error()) {
    case QFileDevice::OpenError:
        reason = u"nie można utworzyć pliku (folder nie istnieje albo brak uprawnień do zapisu)"_s;
        break;
    case QFileDevice::WriteError:
        reason = u"błąd zapisu (na przykład brak miejsca na dysku)"_s;
        break;
    case QFileDevice::RenameError:
        reason = u"nie można zastąpić istniejącego pliku"_s;
        break;
    default:
        reason = u"błąd zapisu"_s;
        break;
    }
    const QString system = file.errorString();
    return system.isEmpty() ? reason : u"%1 (%2)"_s.arg(reason, system);
}

[[noreturn]] void fail(const QString &fileName, const QFileDevice &file)
{
    throw EError(u"Nie udało się zapisać wniosku w pliku \"%1\":\r\n%2.\r\n"
                                "Poprzednia zawartość pliku nie została zmieniona."_s
                     .arg(fileName, reasonText(file)));
}

} // namespace

QString BackupFileName(const QString &fileName)
{
    const qsizetype slash = qMax(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > slash ? fileName.left(dot) : fileName;
    return stem + u".bak"_s;
}

void SaveFileWithBackup(const QString &fileName, const QByteArray &content)
{
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly))
        fail(fileName, out);
    if (out.write(content) != content.size() || !out.flush()) {
        out.cancelWriting();
        fail(fileName, out);
    }
    // The previous content goes to the backup; failing to make it does not stop the save.
    if (QFileInfo::exists(fileName)) {
        const QString backup = BackupFileName(fileName);
        QFile::remove(backup);
        // A second name for the old content costs nothing; where the file system has no
        // hard links, a copy does the same.
        std::error_code error;
        std::filesystem::create_hard_link(QFile::encodeName(fileName).toStdString(),
                                          QFile::encodeName(backup).toStdString(), error);
        if (error)
            QFile::copy(fileName, backup);
    }
    if (!out.commit())
        fail(fileName, out);
}

} // namespace qkw
