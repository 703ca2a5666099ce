// Saves that must not lose the user's only copy: through symbolic links, stopped dead at each
// step by a kill, with the folder synced after the rename (also where it cannot be opened),
// temporary files of stopped saves cleared away, refusals with their reasons, and a file
// changed on the disk by someone else.
#include "core/common/Error.h"
#include "core/document/Document.h"
#include "core/document/SafeSave.h"
#include "core/xml/XmlUtils.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

using namespace qkw;

namespace {

using test::readAll;
using test::writeAll;

const QString Filled = QStringLiteral(QKW_TEST_FILES "/applications/twenty-jobs.qkw");
const QString TitleId = u"B1_1_TytulZadania"_s;

bool setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// What an application file holds, read as the program reads it.
struct TLoaded
{
    bool ChecksumRight = false;
    QString Title;
};

TLoaded load(const QString &path)
{
    try {
        const std::unique_ptr<TDocument> document = TDocument::Create(path);
        const xmlNode *title = FindNodeById(std::as_const(*document).XmlDocument(), TitleId);
        return {!document->LoadedStoredCRC().isEmpty() && document->LoadedStoredCRC() == document->LoadedComputedCRC(),
                title ? GetNodeValue(title) : QString()};
    } catch (const EError &) {
        return {};
    }
}

// Loads the file, gives its first job `title` and saves it where it was read, with the
// save's clock `later` seconds ahead of the system's.
void saveWithTitle(const QString &path, const QString &title, int later = 0)
{
    TDocumentEnvironment environment;
    environment.SaveHooks.Now = [later] { return QDateTime::currentDateTimeUtc().addSecs(later); };
    const std::unique_ptr<TDocument> document = TDocument::Create(path, environment);
    SetNodeValue(FindNodeById(document->XmlDocument(), TitleId), title);
    QVERIFY(document->Save());
}

// The temporary files of saves in `folder`.
QStringList temporaries(const QString &folder)
{
    return QDir(folder).entryList({u".*.zapis"_s}, QDir::Files | QDir::Hidden | QDir::System);
}

struct TRun
{
    bool Killed = false;
    int ExitCode = -1;
    QString Err;
};

// Runs `program` with `arguments` to its end.
TRun run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::CrashExit, process.exitCode(),
            QString::fromUtf8(process.readAllStandardError())};
}

// The helper process that saves `path` with a new title and dies at `step` (-1: never).
QStringList helperArguments(const QString &path, const QString &title, int step)
{
    return {path, title, QString::number(step)};
}

const QString Helper = QStringLiteral(QKW_SAVE_INTERRUPTED);

// What another program may do to a file behind the document's back.
struct TDiskChange
{
    const char *Name;
    bool Noticed;
    std::function<void(const QString &path)> Apply;
};

const TDiskChange DiskChanges[] = {
    {"nothing", false, [](const QString &) {}},
    {"saved by a second copy of the program", true,
     [](const QString &path) { saveWithTitle(path, u"z drugiej kopii"_s); }},
    {"the same bytes written again later", true,
     [](const QString &path) {
         QVERIFY(writeAll(path, readAll(path)));
         QVERIFY(setModified(path, QFileInfo(path).lastModified().addSecs(5)));
     }},
    // A file system with coarse times: size and time stay, the stored checksum does not.
    {"another checksum, same size and time", true,
     [](const QString &path) {
         const QDateTime time = QFileInfo(path).lastModified();
         QByteArray bytes = readAll(path);
         const QRegularExpressionMatch crc =
             QRegularExpression(u"id=\"crc\"[^>]* value=\"([^\"]+)\""_s).match(QString::fromLatin1(bytes));
         QVERIFY(crc.hasMatch());
         const QByteArray stored = crc.captured(1).toLatin1();
         QByteArray other = QByteArray::fromBase64(stored);
         std::reverse(other.begin(), other.end());
         other = other.toBase64();
         QVERIFY(other != stored && other.size() == stored.size());
         bytes.replace(crc.capturedStart(1), stored.size(), other);
         QVERIFY(writeAll(path, bytes));
         QVERIFY(setModified(path, time));
     }},
    {"damaged", true, [](const QString &path) { QVERIFY(writeAll(path, "<html><body>")); }},
    // Nothing there to lose: saving brings the file back.
    {"removed", false, [](const QString &path) { QVERIFY(QFile::remove(path)); }},
};

} // namespace

class TestSafeSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void saveThroughLink_data();
    void saveThroughLink();
    void saveThroughLinkToMissingFile();
    void killAtEachStep_data();
    void killAtEachStep();
    void staleTemporaries_data();
    void staleTemporaries();
    void saveStoppedBeforeRenameOfFileNamedLikeBackup();
    void folderSyncedAfterRename();
    void folderThatCannotBeOpened();
    void refusals_data();
    void refusals();
    void changedOnDisk_data();
    void changedOnDisk();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A copy of the filled application under `name`.
    QString filled(const QString &name)
    {
        const QString copy = path(name);
        QFile::remove(copy);
        if (!QFile::copy(Filled, copy))
            return {};
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        return copy;
    }
    // The saving helper, run to its end under strace with `options` (the log goes to
    // "strace.log"); nothing where strace is missing or may not trace.
    std::optional<TRun> traceSave(const QStringList &options, const QString &file, const QString &title) const
    {
        const QString strace = QStandardPaths::findExecutable(u"strace"_s);
        if (strace.isEmpty())
            return std::nullopt;
        const TRun traced = run(strace, QStringList{u"-f"_s, u"-qq"_s, u"-o"_s, path(u"strace.log"_s)} + options
                                            + QStringList{Helper} + helperArguments(file, title, -1));
        if (traced.ExitCode != 0 && traced.Err.contains(u"ptrace"_s))
            return std::nullopt;
        return traced;
    }
};

void TestSafeSave::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSafeSave::saveThroughLink_data()
{
    QTest::addColumn<QString>("linkText"); // what the link holds; "<chain>" for a link to a link
    QTest::newRow("absolute") << u"<absolute>"_s;
    QTest::newRow("relative") << u"../prawdziwe/wniosek-zrodlowy.qkw"_s;
    QTest::newRow("link to a link") << u"<chain>"_s;
}

void TestSafeSave::saveThroughLink()
{
    QFETCH(QString, linkText);
    QVERIFY(QDir(m_dir->path()).mkpath(u"prawdziwe"_s));
    QVERIFY(QDir(m_dir->path()).mkpath(u"skroty"_s));
    const QString real = filled(u"prawdziwe/wniosek-zrodlowy.qkw"_s);
    saveWithTitle(real, u"przed"_s);
    const QByteArray before = readAll(real);
    const QString link = path(u"skroty/wniosek.qkw"_s);
    if (linkText == u"<absolute>"_s) {
        linkText = real;
    } else if (linkText == u"<chain>"_s) {
        QVERIFY(QFile::link(real, path(u"skroty/posredni.qkw"_s)));
        linkText = u"posredni.qkw"_s;
    }
    QVERIFY(QFile::link(linkText, link));

    saveWithTitle(link, u"po"_s);

    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFile::symLinkTarget(link), QDir::cleanPath(QDir(path(u"skroty"_s)).absoluteFilePath(linkText)));
    const TLoaded saved = load(real);
    QVERIFY(saved.ChecksumRight);
    QCOMPARE(saved.Title, u"po"_s);
    // The backup is beside the real file and holds the content from before the save.
    QCOMPARE(readAll(path(u"prawdziwe/wniosek-zrodlowy.bak"_s)), before);
    QVERIFY(!QFileInfo(path(u"prawdziwe/wniosek-zrodlowy.bak"_s)).isSymLink());
    QVERIFY(!QFileInfo::exists(path(u"skroty/wniosek.bak"_s)));
    QVERIFY(!QFileInfo(path(u"skroty/wniosek.bak"_s)).isSymLink());
    QVERIFY(temporaries(path(u"prawdziwe"_s)).isEmpty());
}

void TestSafeSave::saveThroughLinkToMissingFile()
{
    const QString link = path(u"wniosek.qkw"_s);
    const QString real = path(u"nowy-cel.qkw"_s);
    QVERIFY(QFile::link(real, link));
    const std::unique_ptr<TDocument> document = TDocument::Create(QString());
    QVERIFY(document->SaveAs(link));
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(load(real).ChecksumRight);
}

void TestSafeSave::killAtEachStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("fileIsNew");
    QTest::addColumn<bool>("backupIsPrevious"); // else the backup from before
    QTest::addColumn<bool>("temporaryLeft");
    QTest::newRow("temporary written") << int(TSaveStep::TemporaryWritten) << false << false << true;
    QTest::newRow("backup made") << int(TSaveStep::BackupMade) << false << true << true;
    QTest::newRow("before the rename") << int(TSaveStep::BeforeRename) << false << true << true;
    QTest::newRow("after the rename") << int(TSaveStep::AfterRename) << true << true << false;
}

void TestSafeSave::killAtEachStep()
{
    QFETCH(int, step);
    QFETCH(bool, fileIsNew);
    QFETCH(bool, backupIsPrevious);
    QFETCH(bool, temporaryLeft);
    const QString file = filled(u"wniosek.qkw"_s);
    const QString backup = path(u"wniosek.bak"_s);
    saveWithTitle(file, u"wersja 1"_s);
    const QByteArray first = readAll(backup);
    const QByteArray previous = readAll(file);

    const TRun killed = run(Helper, helperArguments(file, u"wersja 2"_s, step));
    QVERIFY2(killed.Killed, qPrintable(killed.Err));

    const TLoaded saved = load(file);
    QVERIFY(saved.ChecksumRight);
    if (fileIsNew)
        QCOMPARE(saved.Title, u"wersja 2"_s);
    else
        QCOMPARE(readAll(file), previous);
    QVERIFY(load(backup).ChecksumRight);
    QCOMPARE(readAll(backup), backupIsPrevious ? previous : first);
    QCOMPARE(temporaries(m_dir->path()).size(), temporaryLeft ? 1 : 0);

    // The next save leaves a fresh temporary file alone (a save of another copy of the
    // program may be writing it) and removes it once it is older than a minute.
    saveWithTitle(file, u"wersja 3"_s);
    QCOMPARE(temporaries(m_dir->path()).size(), temporaryLeft ? 1 : 0);
    saveWithTitle(file, u"wersja 4"_s, 61);
    QCOMPARE(temporaries(m_dir->path()), QStringList());
    QCOMPARE(load(file).Title, u"wersja 4"_s);
    QCOMPARE(load(backup).Title, u"wersja 3"_s);
}

void TestSafeSave::staleTemporaries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ageSeconds"); // when the next save runs
    QTest::addColumn<bool>("removed");
    QTest::newRow("stopped save of the file") << ".wniosek.qkw.Ab3dE9.zapis" << 120 << true;
    QTest::newRow("stopped copy of its backup") << ".wniosek.bak.x0Y1z2.zapis" << 120 << true;
    QTest::newRow("save still running") << ".wniosek.qkw.Ab3dE9.zapis" << 10 << false;
    QTest::newRow("another file's") << ".inny.qkw.Ab3dE9.zapis" << 120 << false;
    QTest::newRow("other suffix") << ".wniosek.qkw.Ab3dE9.tmp" << 120 << false;
    QTest::newRow("not hidden") << "wniosek.qkw.Ab3dE9.zapis" << 120 << false;
    QTest::newRow("longer random part") << ".wniosek.qkw.Ab3dE9x.zapis" << 120 << false;
}

void TestSafeSave::staleTemporaries()
{
    QFETCH(QString, name);
    QFETCH(int, ageSeconds);
    QFETCH(bool, removed);
    const QString file = filled(u"wniosek.qkw"_s);
    QVERIFY(writeAll(path(name), "resztka"));
    saveWithTitle(file, u"zapis"_s, ageSeconds);
    QCOMPARE(QFileInfo::exists(path(name)), !removed);
}

// A file named like a backup has no backup of its own; a save stopped before its rename
// leaves it as it was.
void TestSafeSave::saveStoppedBeforeRenameOfFileNamedLikeBackup()
{
    const QString file = filled(u"wniosek.bak"_s);
    saveWithTitle(file, u"przed"_s);
    const QByteArray before = readAll(file);
    const std::unique_ptr<TDocument> document = TDocument::Create(file);
    SetNodeValue(FindNodeById(document->XmlDocument(), TitleId), u"po"_s);
    try {
        TSaveHooks hooks;
        hooks.OnStep = [](TSaveStep step) {
            if (step == TSaveStep::BeforeRename)
                throw EError(u"zatrzymany"_s);
        };
        SaveFileWithBackup(file, document->XmlDocument().toXml(), hooks);
        QFAIL("the save went on past its stop");
    } catch (const EError &e) {
        QCOMPARE(e.message(), u"zatrzymany"_s);
    }
    QCOMPARE(readAll(file), before);
    QCOMPARE(temporaries(m_dir->path()), QStringList());
}

// After the rename the folder is synced, so that the new name is on the disk when the save
// reports success: traced as the saving process runs.
void TestSafeSave::folderSyncedAfterRename()
{
    const QString file = filled(u"wniosek.qkw"_s);
    const std::optional<TRun> traced =
        traceSave({u"-e"_s, u"trace=rename,renameat,renameat2,openat,fsync,fdatasync"_s}, file, u"zsynchronizowany"_s);
    if (!traced)
        QSKIP("strace is missing or may not trace here");
    QVERIFY2(traced->ExitCode == 0, qPrintable(traced->Err));
    QCOMPARE(load(file).Title, u"zsynchronizowany"_s);

    const QStringList calls = QString::fromUtf8(readAll(path(u"strace.log"_s))).split(u'\n');
    const QRegularExpression rename(u"rename.*\"%1/\\.wniosek\\.qkw\\.[A-Za-z0-9]{6}\\.zapis\".*\"%2\".* = 0$"_s.arg(
        QRegularExpression::escape(m_dir->path()), QRegularExpression::escape(file)));
    const QRegularExpression openFolder(u"openat\\(AT_FDCWD, \"%1\", [^)]*O_DIRECTORY[^)]*\\) = (\\d+)$"_s.arg(
        QRegularExpression::escape(m_dir->path())));
    qsizetype renamed = -1;
    QString folderHandle;
    bool synced = false;
    for (qsizetype i = 0; i < calls.size() && !synced; ++i) {
        if (renamed < 0) {
            if (rename.match(calls[i]).hasMatch())
                renamed = i;
        } else if (folderHandle.isEmpty()) {
            folderHandle = openFolder.match(calls[i]).captured(1);
        } else {
            synced = calls[i].contains(QRegularExpression(u"fsync\\(%1\\)\\s*= 0$"_s.arg(folderHandle)));
        }
    }
    QVERIFY2(renamed >= 0, "no rename of the temporary file traced");
    QVERIFY2(!folderHandle.isEmpty(), "the folder was not opened after the rename");
    QVERIFY2(synced, "the folder was not synced after the rename");
}

// Where the folder cannot be opened to sync it (some network file systems), the save stands.
void TestSafeSave::folderThatCannotBeOpened()
{
    const QString file = filled(u"wniosek.qkw"_s);
    // Every opening of the folder itself fails; files inside it open as usual.
    const std::optional<TRun> traced = traceSave(
        {u"-P"_s, m_dir->path(), u"-e"_s, u"trace=openat"_s, u"-e"_s, u"inject=openat:error=EACCES"_s}, file,
        u"bez synchronizacji"_s);
    if (!traced)
        QSKIP("strace is missing or may not trace here");
    QVERIFY2(traced->ExitCode == 0, qPrintable(traced->Err));
    QVERIFY2(QString::fromUtf8(readAll(path(u"strace.log"_s))).contains(u"O_DIRECTORY"_s),
             "the folder was never opened");
    const TLoaded saved = load(file);
    QVERIFY(saved.ChecksumRight);
    QCOMPARE(saved.Title, u"bez synchronizacji"_s);
}

void TestSafeSave::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << u"folder"_s << u"pod tą nazwą jest folder, nie plik"_s;
    QTest::newRow("links in a loop") << u"loop"_s << u"dowiązanie symboliczne prowadzi w koło"_s;
}

void TestSafeSave::refusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString target = path(u"wniosek.qkw"_s);
    if (kind == u"folder"_s) {
        QVERIFY(QDir().mkpath(target));
    } else {
        QVERIFY(QFile::link(path(u"drugi.qkw"_s), target));
        QVERIFY(QFile::link(target, path(u"drugi.qkw"_s)));
    }
    const std::unique_ptr<TDocument> document = TDocument::Create(QString());
    try {
        document->SaveAs(target);
        QFAIL("saved");
    } catch (const EError &e) {
        QVERIFY2(e.message().startsWith(u"Nie udało się zapisać wniosku w pliku \"%1\":\r\n%2."_s.arg(target, reason)),
                 qPrintable(e.message()));
    }
    QVERIFY(temporaries(m_dir->path()).isEmpty());
    QVERIFY(document->IsModified());
}

void TestSafeSave::changedOnDisk_data()
{
    QTest::addColumn<int>("change");
    for (int i = 0; i < int(std::size(DiskChanges)); ++i)
        QTest::newRow(DiskChanges[i].Name) << i;
}

void TestSafeSave::changedOnDisk()
{
    QFETCH(int, change);
    const TDiskChange &diskChange = DiskChanges[change];
    for (const bool afterOwnSave : {false, true}) {
        const QString file = filled(u"wniosek.qkw"_s);
        const std::unique_ptr<TDocument> document = TDocument::Create(file);
        if (afterOwnSave) {
            SetNodeValue(FindNodeById(document->XmlDocument(), TitleId), u"z okna"_s);
            QVERIFY(document->Save());
        }
        QVERIFY(!document->ChangedOnDisk());
        diskChange.Apply(file);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(document->ChangedOnDisk(), diskChange.Noticed);
    }
    // A file never saved has nothing on the disk to compare with.
    QVERIFY(!TDocument::Create(QString())->ChangedOnDisk());
}

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safesave.moc"
