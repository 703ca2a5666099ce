// The golden application files under tests/data/applications: every valid file loads with the
// checksum it stores, saves to the very same bytes and loads again; the rules leave it as it
// is. Every damaged file under damaged/ fails as its ".expected" file says. A new case is a
// new file.
//
// QKW_WRITE_GOLDEN_FILES=1 writes the files anew from the program (after a deliberate change
// of the file format).
#include "support/Files.h"
#include "support/SampleApplication.h"
#include "support/ScriptedPrompter.h"

#include "core/common/Error.h"
#include "core/document/Document.h"
#include "core/document/DocumentValues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qkw;
using namespace qkw::test;

namespace {

const QString Folder = QStringLiteral(QKW_TEST_FILES "/applications");

// The golden files as the program writes them, and the damaged ones made from them.
void writeGoldenFiles()
{
    WriteNewApplication(Folder + u"/new.qkw"_s);
    for (const auto &[name, jobs] : {std::pair{u"two-jobs.qkw"_s, 2}, std::pair{u"twenty-jobs.qkw"_s, 20}}) {
        const auto document = TDocument::Create(QString());
        FillApplication(*document, jobs);
        document->SaveAs(Folder + u"/"_s + name);
    }
    const QByteArray fresh = readAll(Folder + u"/new.qkw"_s);
    const QByteArray two = readAll(Folder + u"/two-jobs.qkw"_s);
    const auto damaged = [&](const QString &name, const QByteArray &bytes, const QString &expected) {
        if (bytes == fresh || bytes == two)
            throw EError(u"the damage of %1 did not apply"_s.arg(name));
        writeAll(Folder + u"/damaged/"_s + name, bytes);
        writeAll(Folder + u"/damaged/"_s + name + u".expected"_s, expected.toUtf8() + '\n');
    };
    QByteArray tampered = two;
    // "Łódź" in A1_Miejscowosc becomes "Lodz": a value changed behind the program's back.
    tampered.replace("id=\"A1_Miejscowosc\" crc=\"text\" readonly=\"true\" type=\"text\" value=\"o/Nknw==\"",
                     "id=\"A1_Miejscowosc\" crc=\"text\" readonly=\"true\" type=\"text\" value=\"TG9keg==\"");
    damaged(u"changed-value.qkw"_s, tampered, u"report: Błędna suma kontrolna!"_s);
    QByteArray version = two;
    version.replace("id=\"VersionMinor\" encoding=\"base64\">MQ==", "id=\"VersionMinor\" encoding=\"base64\">Mg==");
    damaged(u"other-version.qkw"_s, version,
            u"error: Plik Wniosku który chcesz wczytać został utworzony w innej wersji Generatora Wniosków (1.2.004.101)."_s);
    QByteArray count = two;
    count.replace("id=\"Zadania_Count\" crc=\"text\" style=\"display: none\" encoding=\"base64\">Mg==",
                  "id=\"Zadania_Count\" crc=\"text\" style=\"display: none\" encoding=\"base64\">Mw==");
    damaged(u"missing-job.qkw"_s, count,
            u"error: Plik wniosku jest uszkodzony: zapisana liczba zadań (3) nie zgadza się z jego zawartością (brak zadania 3)."_s);
    damaged(u"truncated.qkw"_s, fresh.left(fresh.size() / 2), u"error: Nie udało się odczytać dokumentu XML:"_s);
    QByteArray entity = fresh;
    entity.replace("xhtml1-transitional.dtd\">", "xhtml1-transitional.dtd\" [<!ENTITY a \"aaaaaaaaaa\">]>");
    damaged(u"entity.qkw"_s, entity,
            u"error: Nie udało się odczytać dokumentu XML: deklaracje encji (\"a\") są niedozwolone"_s);
    QByteArray noCrc = fresh;
    noCrc.replace("id=\"crc\"", "id=\"crc_usuniety\"");
    damaged(u"no-checksum.qkw"_s, noCrc, u"error: Nie udało się odczytać sumy kontrolnej z pliku wniosku!"_s);
}

} // namespace

class TestGoldenFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void validFiles_data();
    void validFiles();
    void damagedFiles_data();
    void damagedFiles();
};

void TestGoldenFiles::initTestCase()
{
    if (qEnvironmentVariableIsSet("QKW_WRITE_GOLDEN_FILES"))
        writeGoldenFiles();
}

void TestGoldenFiles::validFiles_data()
{
    QTest::addColumn<QString>("path");
    const QStringList files = QDir(Folder).entryList({u"*.qkw"_s}, QDir::Files, QDir::Name);
    QVERIFY(files.contains(u"new.qkw"_s));
    for (const QString &file : files)
        QTest::newRow(file.toUtf8()) << Folder + u"/"_s + file;
}

void TestGoldenFiles::validFiles()
{
    QFETCH(QString, path);
    const QByteArray original = readAll(path);
    QVERIFY(!original.isEmpty());

    // Loads with the checksum it stores, and says so.
    TScriptedPrompter prompter;
    TDocumentEnvironment env;
    env.Prompter = &prompter;
    std::unique_ptr<TDocument> document = TDocument::Create(path, env);
    QVERIFY(!document->LoadedStoredCRC().isEmpty());
    QCOMPARE(document->LoadedComputedCRC(), document->LoadedStoredCRC());
    QCOMPARE(prompter.Messages().size(), 1);
    QVERIFY(prompter.Messages().first().text.startsWith(u"Suma kontrolna poprawna!"_s));
    QVERIFY(!document->IsModified());

    // The rules of the window find nothing to change in a file the program wrote.
    ApplyFieldRules(*document);
    QCOMPARE(document->GetCRC(), document->LoadedStoredCRC());

    // Saved again: the same bytes; loaded again: the same checksum.
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"kopia.qkw"_s);
    document->SaveAs(copy);
    QCOMPARE(readAll(copy), original);
    const std::unique_ptr<TDocument> reloaded = TDocument::Create(copy, env);
    QCOMPARE(reloaded->LoadedComputedCRC(), document->LoadedStoredCRC());
    QCOMPARE(reloaded->JobCount(), document->JobCount());
}

void TestGoldenFiles::damagedFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    const QDir damaged(Folder + u"/damaged"_s);
    const QStringList files = damaged.entryList({u"*.qkw"_s}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &file : files) {
        const QString expected = QString::fromUtf8(readAll(damaged.filePath(file + u".expected"_s))).trimmed();
        QTest::newRow(file.toUtf8()) << damaged.filePath(file) << expected;
    }
}

void TestGoldenFiles::damagedFiles()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QVERIFY2(expected.startsWith(u"error: "_s) || expected.startsWith(u"report: "_s),
             "the .expected file says \"error: <message>\" or \"report: <message>\"");
    const QString message = expected.mid(expected.indexOf(u' ') + 1);

    TScriptedPrompter prompter;
    TDocumentEnvironment env;
    env.Prompter = &prompter;
    if (expected.startsWith(u"error: "_s)) {
        // Refused with its reason; nothing is open afterwards.
        try {
            TDocument::Create(path, env);
            QFAIL("the file was opened");
        } catch (const EError &error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
        return;
    }
    // Opened, with the damage reported.
    const std::unique_ptr<TDocument> document = TDocument::Create(path, env);
    QVERIFY(document->LoadedComputedCRC() != document->LoadedStoredCRC());
    QVERIFY(!prompter.Messages().isEmpty());
    QVERIFY2(prompter.Messages().last().text.startsWith(message), qPrintable(prompter.Messages().last().text));
}

QTEST_GUILESS_MAIN(TestGoldenFiles)
#include "tst_goldenfiles.moc"
