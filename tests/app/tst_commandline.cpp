// The program without a window: --new writes a new application, --check verifies files
// with its exit codes, and neither needs a display.
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlUtils.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace qkw;

namespace {

// Holds the outcome of one child run. An exitCode of -1 means the run did not finish in time, and
// -2 means it did not exit normally.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the built program with the given arguments and waits up to 60 seconds for it, collecting
// both output streams as UTF-8.
Run run(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM removed, the child finds no graphical
    // session, whatever the machine running the tests has.
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QKW_PROGRAM), arguments);
    // On a timeout the default Run is returned: exit code -1 and empty output.
    if (!process.waitForFinished(60000))
        return {};
    // A crash maps to -2, so it can never equal the real codes 0, 1 or 2 that the tests expect.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Changes the value of the node with the given id and writes the document back without touching
// its stored checksum, so --check then reports a mismatch. A failed QVERIFY here leaves only this
// helper; the calling test goes on.
void tamperValue(const QString &path, const QString &id, const QString &value)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    TXmlDocument doc;
    LoadXmlFromBytes(doc, file.readAll());
    file.close();
    SetNodeValue(FindNodeById(doc, id), value);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(doc.toXml());
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void newThenCheck();
    void exitCodes();
    void newIntoImpossibleFolder();
    void helpAndWrongArguments_data();
    void helpAndWrongArguments();
    void verifyFiles();
    void verifyJson();
    void newOverExistingFile_data();
    void newOverExistingFile();
    void readOnlyFileSystemNamed_data();
    void readOnlyFileSystemNamed();

private:
    // One temporary directory is shared by every test function, so each test uses its own file
    // names within it.
    QTemporaryDir m_dir;
};

void TestCommandLine::newThenCheck()
{
    const QString path = m_dir.filePath(u"nowy.qkw"_s);
    const Run created = run({u"--new"_s, path});
    QCOMPARE(created.exitCode, 0);
    QVERIFY2(created.err.isEmpty(), qPrintable(created.err));
    // A successful --new writes nothing to either stream.
    QVERIFY(created.out.isEmpty()); // no "Dokument zapisany!" box, no chatter
    QVERIFY(QFile::exists(path));

    const Run checked = run({u"--check"_s, path});
    QCOMPARE(checked.exitCode, 0);
    // Each report line starts with the file's path followed by ": [".
    QVERIFY2(checked.out.startsWith(path + u": ["_s), qPrintable(checked.out));
    QVERIFY(checked.out.contains(u"Suma kontrolna poprawna"_s));
    // The stored and the computed checksum are both printed, eight hexadecimal digits each.
    QVERIFY(checked.out.contains(QRegularExpression(u"\\[([0-9A-F]{8})\\].*\\[\\1\\]"_s)));
}

// The exit codes are: 0 when every checksum matches, 1 when one does not, and 2 when a file cannot
// be read or no file is given. The runs below show that 2 outranks 1.
void TestCommandLine::exitCodes()
{
    const QString good = m_dir.filePath(u"dobry.qkw"_s);
    const QString changed = m_dir.filePath(u"zmieniony.qkw"_s);
    const QString broken = m_dir.filePath(u"uszkodzony.qkw"_s);
    QCOMPARE(run({u"--new"_s, good}).exitCode, 0);
    QVERIFY(QFile::copy(good, changed));
    // The edited value changes the content after the checksum was stored.
    tamperValue(changed, u"B1_1_TytulZadania"_s, u"dopisane ręcznie"_s);
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file holds only an unclosed start of HTML, so it cannot be read as an XML document.
        file.write("<html><body>");
    }

    // A good file together with a changed one gives 1, and the changed one is named on stdout.
    Run result = run({u"--check"_s, good, changed});
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.out.contains(changed + u": ["_s));
    QVERIFY(result.out.contains(u"Błędna suma kontrolna"_s));

    // The unreadable file's message goes to stderr, the file after it is still checked, and the
    // result is 2 even though a mismatch was also found.
    result = run({u"--check"_s, changed, broken, good});
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(broken + u": Nie udało się odczytać dokumentu XML"_s), qPrintable(result.err));
    QVERIFY(result.out.contains(good + u": ["_s));

    result = run({u"--check"_s, m_dir.filePath(u"brak.qkw"_s)});
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains(u"nie istnieje"_s));

    // --check with no file at all is exit code 2.
    QCOMPARE(run({u"--check"_s}).exitCode, 2);
}

void TestCommandLine::newIntoImpossibleFolder()
{
    // A plain file is used as a folder name in the target path, so the save cannot succeed.
    const QString blocker = m_dir.filePath(u"plik"_s);
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const Run result = run({u"--new"_s, blocker + u"/nowy.qkw"_s});
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains(u"Nie udało się zapisać wniosku"_s));
}

// For --help and -h the usage text is expected on stdout with nothing on stderr. The error rows
// expect an empty stdout.
void TestCommandLine::helpAndWrongArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString usage = u"generator-qkw --verify [--json] PLIK..."_s;
    const QString noDisplay = u"Okno programu wymaga sesji graficznej"_s;
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{u"-h"_s} << 0 << usage << QString();
    QTest::newRow("unknown option") << QStringList{u"--drukuj"_s} << 2 << QString()
                                    << u"Nieznana opcja: --drukuj"_s;
    QTest::newRow("two files") << QStringList{u"a.qkw"_s, u"b.qkw"_s} << 2 << QString()
                               << u"Można otworzyć tylko jeden plik."_s;
    // A file name alone, or no argument at all, would open the window, so without a display the
    // program stops with exit code 2 and the display message.
    QTest::newRow("a file, no display") << QStringList{u"wniosek.qkw"_s} << 2 << QString() << noDisplay;
    QTest::newRow("nothing, no display") << QStringList{} << 2 << QString() << noDisplay;
}

// Without a display the program never reaches the window: it answers, or says why not.
void TestCommandLine::helpAndWrongArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // An empty expectation means the stream must be entirely empty, not merely free of some text.
    if (out.isEmpty())
        QVERIFY2(result.out.isEmpty(), qPrintable(result.out));
    else
        QVERIFY2(result.out.contains(out), qPrintable(result.out));
    if (err.isEmpty())
        QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    else
        QVERIFY2(result.err.contains(err), qPrintable(result.err));
    // One line when only the display is missing; the usage follows a wrong argument.
    if (err.startsWith(u"Okno"_s))
        QCOMPARE(result.err.count(u'\n'), 1);
}

// The verification of whole files: their error lines, a verdict each, exit codes as --check.
void TestCommandLine::verifyFiles()
{
    // A filled fixture that passes verification, and a freshly created application that cannot
    // pass.
    const QString filled = QStringLiteral(QKW_TEST_FILES "/applications/two-jobs.qkw");
    const QString fresh = m_dir.filePath(u"weryfikacja-nowy.qkw"_s);
    QCOMPARE(run({u"--new"_s, fresh}).exitCode, 0);

    Run result = run({u"--verify"_s, filled});
    QCOMPARE(result.exitCode, 0);
    // A file without errors prints only its verdict line.
    QCOMPARE(result.out.trimmed().split(u'\n').size(), 1); // no error line, the verdict
    QVERIFY2(result.out.startsWith(filled + u": Weryfikacja zakończona sukcesem. Łącznie: "_s), qPrintable(result.out));

    // Any file with errors makes the exit code 1 when no file was unreadable.
    result = run({u"--verify"_s, fresh, filled});
    QCOMPARE(result.exitCode, 1);
    const QStringList lines = result.out.trimmed().split(u'\n');
    // Every error line is prefixed with its file's path. Errors inside a job also carry "Zadanie
    // 1: " before the field's caption.
    for (const QString &expected :
         {fresh + u": \"Pełna nazwa Wnioskodawcy\": Pole nie zostało wypełnione!"_s,
          fresh + u": \"Osoby uprawnione do reprezentowania Wnioskodawcy\": Ta tabela powinna zawierać co najmniej jeden wpis!"_s,
          fresh + u": Zadanie 1: \"Tytuł zadania, ustalony (nadany) przez Wnioskodawcę\": Pole nie zostało wypełnione!"_s,
          fresh + u": Zadanie 1: \"Zakres terytorialny zadania \": Żadna z opcji nie została wybrana!"_s})
        QVERIFY2(lines.contains(expected), qPrintable(expected));
    // The verdict for the fresh file must count at least one faulty entry: the pattern [1-9]\d*
    // rules out zero.
    QVERIFY(lines.contains(QRegularExpression(u"^"_s + QRegularExpression::escape(fresh)
                                              + u": Weryfikacja zakończona z błędami\\. Łącznie: \\d+, poprawne: \\d+, błędne: [1-9]\\d*$"_s)));
    // Files are reported in argument order, so the filled file's verdict is the last line.
    QVERIFY(lines.last().startsWith(filled + u": Weryfikacja zakończona sukcesem."_s));

    // A file that cannot be read: its reason on stderr, the other files still verified.
    result = run({u"--verify"_s, m_dir.filePath(u"brak.qkw"_s), filled});
    // The missing file is reported on stderr with exit code 2, and the readable file after it
    // still gets its verdict on stdout.
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains(u"nie istnieje"_s));
    QVERIFY(result.out.startsWith(filled + u": Weryfikacja zakończona sukcesem."_s));

    // --verify with no file is exit code 2.
    QCOMPARE(run({u"--verify"_s}).exitCode, 2);
}

void TestCommandLine::verifyJson()
{
    const QString filled = QStringLiteral(QKW_TEST_FILES "/applications/two-jobs.qkw");
    const QString fresh = m_dir.filePath(u"json-nowy.qkw"_s);
    const QString missing = m_dir.filePath(u"brak.qkw"_s);
    QCOMPARE(run({u"--new"_s, fresh}).exitCode, 0);

    // With --json, stdout holds a single array with one object per file argument, in the order
    // given, including the file that is missing.
    const Run result = run({u"--verify"_s, u"--json"_s, fresh, filled, missing});
    QCOMPARE(result.exitCode, 2);
    QJsonParseError error;
    const QJsonArray files = QJsonDocument::fromJson(result.out.toUtf8(), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(files.size(), 3);

    const QJsonObject first = files.at(0).toObject();
    QCOMPARE(first.value(u"file"_s).toString(), fresh);
    QCOMPARE(first.value(u"passed"_s).toBool(), false);
    // The fresh file fails verification, yet its stored and computed checksums agree; the two
    // checks are separate.
    QCOMPARE(first.value(u"storedCrc"_s).toString(), first.value(u"computedCrc"_s).toString());
    const QJsonArray lines = first.value(u"lines"_s).toArray();
    // "all" equals the number of lines, and "errors" plus "correct" must add up to it.
    QCOMPARE(lines.size(), first.value(u"all"_s).toInt());
    int errors = 0;
    bool streetLine = false;
    for (const QJsonValue &value : lines) {
        const QJsonObject line = value.toObject();
        if (line.value(u"kind"_s).toString() == u"error"_s)
            ++errors;
        // The street field lies outside any job, so its line must not carry a "job" key.
        if (line.value(u"target"_s).toString() == u"A1_Ulica"_s) {
            streetLine = true;
            QCOMPARE(line.value(u"step"_s).toString(), u"Ulica"_s);
            QCOMPARE(line.value(u"description"_s).toString(), u"Pole nie zostało wypełnione!"_s);
            QVERIFY(line.value(u"text"_s).toString().startsWith(u"Pole \"Ulica\" nie zostało"_s));
            QVERIFY(!line.contains(u"job"_s));
        }
    }
    QVERIFY(streetLine);
    QCOMPARE(errors, first.value(u"errors"_s).toInt());
    QCOMPARE(first.value(u"correct"_s).toInt() + errors, first.value(u"all"_s).toInt());

    const QJsonObject second = files.at(1).toObject();
    QCOMPARE(second.value(u"passed"_s).toBool(), true);
    QCOMPARE(second.value(u"errors"_s).toInt(), 0);
    // An unreadable file gets an object with its path and an "error" text instead of a report.
    QCOMPARE(files.at(2).toObject().value(u"file"_s).toString(), missing);
    QVERIFY(files.at(2).toObject().value(u"error"_s).toString().contains(u"nie istnieje"_s));
}

// `--new` onto a filled application: refused without a word changed, or with --force
// replaced by an empty one whose backup keeps the filled one.
void TestCommandLine::newOverExistingFile_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("without --force") << QStringList() << false;
    QTest::newRow("--force first") << QStringList{u"--force"_s} << true;
    QTest::newRow("--force last") << QStringList{u"<file>"_s, u"--force"_s} << true;
}

void TestCommandLine::newOverExistingFile()
{
    QFETCH(QStringList, options);
    QFETCH(bool, replaced);
    // The name comes from the data tag with spaces replaced. For example, "--force first" gives
    // "wypelniony---force-first.qkw", so the rows never share a file.
    const QString file = m_dir.filePath(u"wypelniony-%1.qkw"_s.arg(QTest::currentDataTag()).replace(u' ', u'-'));
    // chopped(4) drops ".qkw", giving the same name with ".bak".
    const QString backup = file.chopped(4) + u".bak"_s;
    // The file is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(file);
    QVERIFY(QFile::copy(QStringLiteral(QKW_TEST_FILES "/applications/two-jobs.qkw"), file));
    // The owner may read and write the file, so a refusal in the first row can only come from the
    // program itself.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    QFile source(file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray filled = source.readAll();
    source.close();

    // The placeholder is replaced by the path; without one, the path is appended last.
    const qsizetype at = options.indexOf(u"<file>"_s);
    if (at >= 0)
        options[at] = file;
    else
        options << file;
    const Run result = run(QStringList{u"--new"_s} + options);
    // The file is read again after the run to compare its bytes with the content before.
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray after = source.readAll();
    source.close();
    if (!replaced) {
        QCOMPARE(result.exitCode, 2);
        // The whole stderr text is compared exactly, including its trailing newline.
        QCOMPARE(result.err, file + u": plik już istnieje i nie został zmieniony; aby zastąpić go nowym, pustym "
                                    "wnioskiem (z kopią poprzedniej zawartości w pliku .bak), dodaj --force\n"_s);
        QCOMPARE(after, filled);
        // A refused replacement must not leave a backup behind.
        QVERIFY(!QFile::exists(backup));
        return;
    }
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    QVERIFY(after != filled);
    // The replacement is a valid new application whose checksum passes --check.
    QCOMPARE(run({u"--check"_s, file}).exitCode, 0);
    QFile kept(backup);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The backup holds the previous content byte for byte.
    QCOMPARE(kept.readAll(), filled);
}

// A file system mounted read-only is named as the reason, for a file there and a new one.
// The mount is made in a mount namespace of its own, which goes away with the process.
void TestCommandLine::readOnlyFileSystemNamed_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("existing file") << true;
    QTest::newRow("new file") << false;
}

void TestCommandLine::readOnlyFileSystemNamed()
{
    QFETCH(bool, fileThere);
    // The test is skipped unless unshare exists and can create a user and mount namespace, which
    // "-rm true" tries.
    const QString unshare = QStandardPaths::findExecutable(u"unshare"_s);
    if (unshare.isEmpty() || QProcess::execute(unshare, {u"-rm"_s, u"true"_s}) != 0)
        QSKIP("no mount namespaces here");
    // Each row gets its own mount point inside the shared directory.
    const QString mountPoint = m_dir.filePath(u"tylko-do-odczytu-%1"_s.arg(fileThere));
    QVERIFY(QDir().mkpath(mountPoint));
    // Each setup step exits with 77 on failure, a code the program's own 0, 1 and 2 never use. $1
    // is the mount point, $2 the program, $3 whether to copy the fixture, and $4 the fixture
    // itself.
    const QString script = uR"(mount -t tmpfs tmpfs "$1" || exit 77
if [ "$3" = yes ]; then cp "$4" "$1/wniosek.qkw" || exit 77; fi
mount -o remount,ro "$1" || exit 77
exec "$2" --new --force "$1/wniosek.qkw")"_s;
    QProcess process;
    // The "sh" after the script becomes $0, so the remaining arguments fill $1 to $4.
    process.start(unshare, {u"-rm"_s, u"sh"_s, u"-c"_s, script, u"sh"_s, mountPoint, QStringLiteral(QKW_PROGRAM),
                            fileThere ? u"yes"_s : u"no"_s,
                            QStringLiteral(QKW_TEST_FILES "/applications/two-jobs.qkw")});
    QVERIFY(process.waitForFinished(60000));
    // Code 77 means the namespace could not mount or remount the file system, not that the program
    // failed.
    if (process.exitCode() == 77)
        QSKIP("cannot mount a file system read-only here");
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 2);
    // The message must name the read-only file system; the wording about a read-only file alone
    // must not appear.
    QVERIFY2(err.contains(u"system plików jest tylko do odczytu"_s), qPrintable(err));
    QVERIFY2(!err.contains(u"plik jest tylko do odczytu"_s), qPrintable(err));
    // Both rows must say that the earlier content was left unchanged.
    QVERIFY(err.contains(u"Poprzednia zawartość pliku nie została zmieniona."_s));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
