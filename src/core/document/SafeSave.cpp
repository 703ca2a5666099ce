#include "core/document/SafeSave.h"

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
        reason = QStringLiteral("nie można utworzyć pliku (folder nie istnieje albo brak uprawnień do zapisu)");
        break;
    case QFileDevice::WriteError:
        reason = QStringLiteral("błąd zapisu (na przykład brak miejsca na dysku)");
        break;
    case QFileDevice::RenameError:
        reason = QStringLiteral("nie można zastąpić istniejącego pliku");
        break;
    default:
        reason = QStringLiteral("błąd zapisu");
        break;
    }
    const QString system = file.errorString();
    return system.isEmpty() ? reason : QStringLiteral("%1 (%2)").arg(reason, system);
}

[[noreturn]] void fail(const QString &fileName, const QFileDevice &file)
{
    throw EError(QStringLiteral("Nie udało się zapisać wniosku w pliku \"%1\":\r\n%2.\r\n"
                                "Poprzednia zawartość pliku nie została zmieniona.")
                     .arg(fileName, reasonText(file)));
}

} // namespace

QString BackupFileName(const QString &fileName)
{
    const qsizetype slash = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? fileName.left(dot) : fileName;
    return stem + QStringLiteral(".bak");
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
