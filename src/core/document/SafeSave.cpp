#include "core/document/SafeSave.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>

#include <filesystem>
#include <iterator>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace qkw {

namespace {

namespace fs = std::filesystem;

// Temporary files of a save are hidden beside the file they stand for:
// ".wniosek.qkw.Xy3kQ9.zapis" for "wniosek.qkw".
const QString TemporarySuffix = u".zapis"_s;
constexpr int TemporaryRandomLength = 6;
// A temporary file this old belongs to a save that was stopped halfway: a running save
// writes its file within moments.
constexpr qint64 StaleTemporarySeconds = 60;
// Links leading to links: beyond this many the chain is taken for a loop.
constexpr int MaxLinkHops = 40;

enum class TFailure { Create, Write, Replace, ReadOnlyFile, Folder, LinkLoop };

struct TFailureText
{
    TFailure Failure;
    const char16_t *Reason;
};

const TFailureText FailureTexts[] = {
    {TFailure::Create, u"nie można utworzyć pliku (folder nie istnieje albo brak uprawnień do zapisu)"},
    {TFailure::Write, u"błąd zapisu (na przykład brak miejsca na dysku)"},
    {TFailure::Replace, u"nie można zastąpić istniejącego pliku"},
    {TFailure::ReadOnlyFile, u"plik jest tylko do odczytu"},
    {TFailure::Folder, u"pod tą nazwą jest folder, nie plik"},
    {TFailure::LinkLoop, u"dowiązanie symboliczne prowadzi w koło"},
};

// The reason named to the user. A file system mounted read-only refuses every write,
// whatever else went wrong on the way: that is the reason then.
QString reasonText(TFailure failure, const QString &folder)
{
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReadOnly())
        return u"system plików jest tylko do odczytu"_s;
    for (const TFailureText &text : FailureTexts) {
        if (text.Failure == failure)
            return QString::fromUtf16(text.Reason);
    }
    return u"błąd zapisu"_s;
}

[[noreturn]] void fail(const QString &fileName, TFailure failure, const QString &folder, const QString &system = {})
{
    QString reason = reasonText(failure, folder);
    if (!system.isEmpty())
        reason += u" ("_s + system + u')';
    throw EError(u"Nie udało się zapisać wniosku w pliku \"%1\":\r\n%2.\r\n"
                 "Poprzednia zawartość pliku nie została zmieniona."_s
                     .arg(fileName, reason));
}

fs::path nativePath(const QString &fileName)
{
    return fs::path(QFile::encodeName(fileName).toStdString());
}

QString systemText(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message());
}

QString randomPart()
{
    static constexpr char16_t Letters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int LetterCount = int(std::size(Letters)) - 1;
    QString text;
    for (int i = 0; i < TemporaryRandomLength; ++i)
        text += QChar(Letters[QRandomGenerator::global()->bounded(LetterCount)]);
    return text;
}

// A fresh temporary name beside `fileName`.
QString temporaryNameFor(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.absoluteDir().filePath(u"."_s + info.fileName() + u'.' + randomPart() + TemporarySuffix);
}

// Removes what earlier saves of `target` left behind when they were stopped before their
// temporary files took their names (the target's and its backup's), once they are older
// than a minute, so that a save running in another copy of the program is left alone.
// The file itself was never touched by them. The age counts from the last change of the
// file's entry: a backup's temporary name is a second name of an older file, made just now.
void removeStaleTemporaries(const QString &target, const QString &backup, const QDateTime &now)
{
    const QFileInfo info(target);
    QStringList owners{QRegularExpression::escape(info.fileName())};
    if (!backup.isEmpty())
        owners.append(QRegularExpression::escape(QFileInfo(backup).fileName()));
    const QRegularExpression pattern(u"^\\.(%1)\\.[A-Za-z0-9]{%2}%3$"_s.arg(
        owners.join(u'|'), QString::number(TemporaryRandomLength), QRegularExpression::escape(TemporarySuffix)));
    const QDateTime limit = now.toUTC().addSecs(-StaleTemporarySeconds);
    QDirIterator entries(info.absolutePath(), {u".*"_s + TemporarySuffix},
                         QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        if (pattern.match(entry.fileName()).hasMatch() && entry.metadataChangeTime().toUTC() < limit)
            QFile::remove(entry.filePath());
    }
}

// A new file under a temporary name beside the file it will replace; removed again unless
// it takes that file's name.
class TPendingFile
{
public:
    explicit TPendingFile(const QString &replaces)
    {
        // Another save may have drawn the same name in the meantime: draw again.
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_file.setFileName(temporaryNameFor(replaces));
            if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return;
            if (!m_file.exists())
                return;
        }
    }
    ~TPendingFile()
    {
        if (!m_renamed && m_file.isOpen()) {
            m_file.close();
            QFile::remove(m_file.fileName());
        }
    }
    TPendingFile(const TPendingFile &) = delete;
    TPendingFile &operator=(const TPendingFile &) = delete;

    bool IsOpen() const { return m_file.isOpen(); }
    QString ErrorString() const { return m_file.errorString(); }

    // The file gets the permissions of the one it replaces.
    void CopyPermissions(const QString &from) { m_file.setPermissions(QFile::permissions(from)); }

    // Writes `content` and waits until it is on the disk. False on failure (ErrorString says why).
    bool WriteAndSync(const QByteArray &content)
    {
        if (m_file.write(content) != content.size() || !m_file.flush())
            return false;
#ifdef Q_OS_UNIX
        if (::fsync(m_file.handle()) != 0) {
            m_syncError = qt_error_string(errno);
            return false;
        }
#endif
        return true;
    }
    QString WriteError() const { return m_syncError.isEmpty() ? m_file.errorString() : m_syncError; }

    // Gives the file the name `target` in one step, replacing what is there.
    bool RenameOver(const QString &target, std::error_code &error)
    {
        m_file.close();
        fs::rename(nativePath(m_file.fileName()), nativePath(target), error);
        if (error) {
            QFile::remove(m_file.fileName());
            return false;
        }
        m_renamed = true;
        return true;
    }

private:
    QFile m_file;
    QString m_syncError;
    bool m_renamed = false;
};

// Puts the present content of `target` under the name `backup` in one step: a second name
// for the same content (nothing is copied), or a copy where the file system has no hard
// links. Until then an earlier backup stays as it was. False when no backup could be made.
bool keepBackup(const QString &target, const QString &backup)
{
    std::error_code error;
    const QString linked = temporaryNameFor(backup);
    fs::create_hard_link(nativePath(target), nativePath(linked), error);
    if (!error) {
        // Where the backup already is a name of the same content (a save stopped right after
        // making it), the rename leaves both names: the second one goes.
        fs::rename(nativePath(linked), nativePath(backup), error);
        QFile::remove(linked);
        return !error;
    }
    QFile previous(target);
    if (!previous.open(QIODevice::ReadOnly))
        return false;
    TPendingFile copy(backup);
    if (!copy.IsOpen())
        return false;
    copy.CopyPermissions(target);
    return copy.WriteAndSync(previous.readAll()) && copy.RenameOver(backup, error);
}

// Waits until the folder's entries (the new name) are on the disk. Some network file
// systems cannot open a folder for that; the file is saved all the same.
void syncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
#else
    Q_UNUSED(folder);
#endif
}

void reach(const TSaveHooks &hooks, TSaveStep step)
{
    if (hooks.OnStep)
        hooks.OnStep(step);
}

} // namespace

QString BackupFileName(const QString &fileName)
{
    const qsizetype slash = qMax(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > slash ? fileName.left(dot) : fileName;
    return stem + u".bak"_s;
}

QString SaveTargetOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isSymLink())
        return fileName;
    if (info.exists())
        return info.canonicalFilePath();
    // A link to a file that is not there yet: the file is made where the link leads.
    QString target = fileName;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const QFileInfo link(target);
        if (!link.isSymLink())
            return QDir::cleanPath(link.absoluteFilePath());
        target = link.symLinkTarget();
    }
    fail(fileName, TFailure::LinkLoop, info.absolutePath());
}

void SaveFileWithBackup(const QString &fileName, const QByteArray &content, const TSaveHooks &hooks)
{
    const QString target = SaveTargetOf(fileName);
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    if (info.isDir())
        fail(fileName, TFailure::Folder, folder);
    const bool replaces = info.exists();
    if (replaces && !info.isWritable())
        fail(fileName, TFailure::ReadOnlyFile, folder);
    // A file named like a backup is its own backup name: it gets none.
    const QString backup = BackupFileName(target);
    const bool backsUp = replaces && QFileInfo(backup).absoluteFilePath() != info.absoluteFilePath();
    removeStaleTemporaries(target, backsUp ? backup : QString(),
                           hooks.Now ? hooks.Now() : QDateTime::currentDateTimeUtc());

    TPendingFile pending(target);
    if (!pending.IsOpen())
        fail(fileName, TFailure::Create, folder, pending.ErrorString());
    if (replaces)
        pending.CopyPermissions(target);
    if (!pending.WriteAndSync(content))
        fail(fileName, TFailure::Write, folder, pending.WriteError());
    reach(hooks, TSaveStep::TemporaryWritten);

    // Failing to keep the previous content does not stop the save.
    if (backsUp && keepBackup(target, backup))
        reach(hooks, TSaveStep::BackupMade);

    reach(hooks, TSaveStep::BeforeRename);
    std::error_code error;
    if (!pending.RenameOver(target, error))
        fail(fileName, TFailure::Replace, folder, systemText(error));
    reach(hooks, TSaveStep::AfterRename);
    syncFolder(folder);
}

TFileStamp FileStampOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir())
        return {};
    return {info.size(), info.lastModified().toUTC()};
}

} // namespace qkw
