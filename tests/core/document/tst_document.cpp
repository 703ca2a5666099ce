// The document object: a new application, loading (version rule, checksum report, damaged
// files), saving (stamp, backup, atomic replacement), change detection, jobs, attachments,
// the navigator content and the copying between controls and nodes.
#include "support/Files.h"
#include "support/FakeWindow.h"
#include "support/ScriptedPrompter.h"

#include "core/common/Error.h"
#include "core/config/Configuration.h"
#include "core/document/Crc.h"
#include "core/document/Document.h"
#include "core/document/JobIds.h"
#include "core/document/SafeSave.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

using namespace qkw;
using namespace qkw::test;

namespace {

// Reads a saved file into a fresh XML document so its nodes can be inspected.
TXmlDocument parseFile(const QString &path)
{
    TXmlDocument doc;
    LoadXmlFromBytes(doc, readAll(path));
    return doc;
}

// Returns the decoded value of the node with that id. A missing node gives "<missing>", so a
// failing comparison shows the reason instead of touching a null node.
QString valueOf(const TXmlDocument &doc, const QString &id)
{
    const xmlNode *node = FindNodeById(doc, id);
    return node ? GetNodeValue(node) : u"<missing>"_s;
}

// Ids of all elements below the root that carry an id attribute, in document order.
QStringList ids(const TXmlDocument &doc)
{
    QStringList result;
    for (TXmlterator it = TXmlterator::withAttribute(doc.root(), u"id"_s); !it.Eof(); it.Next())
        result << GetAttribute(it.Current(), "id");
    return result;
}

// The same schedule-enabling configuration the budget tests use: competition number 7 and both
// schedule attachments on.
const QByteArray ConfigWithBZ4 = "<configuration><group id=\"Konkurs\"><item id=\"NumerKonkursu\"><value>7</value></item>"
                                 "<item id=\"DataKonkursu\"><value>2010-01-15</value></item></group>"
                                 "<group id=\"Attachments\"><item id=\"UseBZ4\"><value>Tak</value></item>"
                                 "<item id=\"UseAZ4\"><value>1</value></item></group></configuration>";

} // namespace

// Drives TDocument through FakeWindow controls, a scripted prompter and a fake clock. Tests
// advance m_now to pass the interval IsModified waits between checks.
class TestDocument : public QObject
{
    Q_OBJECT

private:
    // A window with a few controls of every kind, part A and part B.
    void buildWindow(FakeWindow &window)
    {
        window.add(TControlKind::Edit, u"W_NumerKonkursu"_s);
        window.add(TControlKind::Memo, u"A1_PelnaNazwa"_s);
        window.radio(u"A4_Zobowiazany"_s, {u"Tak"_s, u"Nie"_s});
        FakeControl &typed = window.add(TControlKind::TypedTable, u"A2_Reprezentanci"_s);
        typed.model = std::make_unique<TGridModel>();
        typed.model->SetColCount(2);
        typed.model->SetRowCount(2);
        typed.model->SetFixedRows(1);
        window.add(TControlKind::Label, u"Zadania_Count"_s);

        FakeControl &task = window.add(TControlKind::ComboBox, u"B1_NazwaZadania"_s, true);
        task.items = QStringList{u"7) Zadanie siódme"_s, u"12) Zadanie dwunaste"_s};
        window.add(TControlKind::Edit, u"B1_TytulZadania"_s, true);
        window.add(TControlKind::Memo, u"B1_CelZadania"_s, true);
        window.radio(u"B8_Udzial"_s, {u"Tak"_s, u"Nie"_s}, true);
        FakeControl &vat = window.add(TControlKind::CheckBox, u"B12_NieDotyczy"_s, true);
        vat.caption = u"Nie dotyczy (Wnioskodawca nie jest podatnikiem podatku VAT)"_s;
        // The schedule grid has 13 columns, matching the 13-entry rows that plainGrids fills.
        window.grid(u"BZ4_Grid"_s, 13, 1, 1, true);
        window.add(TControlKind::Other, u"B"_s, true);      // no "_": never numbered
        window.add(TControlKind::Other, u"Bez_Numeru"_s, true); // two components
    }

    // Host may be null for a windowless document. Clock captures this, so every change to m_now is
    // seen by documents that already exist.
    TDocumentEnvironment environment(FakeWindow *window = nullptr, TConfiguration *config = nullptr)
    {
        TDocumentEnvironment env;
        env.Host = window;
        env.Prompter = &m_prompter;
        env.Config = config;
        env.Clock = [this] { return m_now; };
        return env;
    }

    // A new application saved to `name` in the test folder.
    QString saveNew(const QString &name)
    {
        // A windowless new application saved to the test folder. Saving also leaves the "Dokument
        // zapisany!" message in the prompter.
        const QString path = m_dir.filePath(name);
        auto document = TDocument::Create(QString(), environment());
        document->SaveAs(path);
        return path;
    }

    // Rewrites a saved file through `edit` (keeping its stored checksum as it was).
    template<typename Edit>
    void tamper(const QString &path, Edit edit)
    {
        TXmlDocument doc = parseFile(path);
        edit(doc);
        // The file is written back with its old crc value. A changed value is therefore seen as a
        // checksum mismatch on load, while the version nodes, which are outside the checksum, are
        // not.
        QVERIFY(writeAll(path, doc.toXml()));
    }

    // Returns an empty string when the load succeeds. The created document is destroyed at once.
    QString loadError(const QString &path, TDocumentEnvironment env)
    {
        try {
            TDocument::Create(path, std::move(env));
        } catch (const EError &e) {
            return e.message();
        }
        return {};
    }

    QTemporaryDir m_dir;
    // Collects every message the document shows. init clears it before each test.
    TScriptedPrompter m_prompter;
    // Only the differences between clock values matter to the tests.
    qint64 m_now = 1000000;

private slots:
    void init()
    {
        m_prompter.Clear();
    }

    void newApplicationStructure();
    void newApplicationInWindow();
    void savedFileLoadsUnchanged();
    void versionRule_data();
    void versionRule();
    void versionRuleMessage();
    void ownVersionUnreadable();
    void checksumReport();
    void damagedFiles_data();
    void damagedFiles();
    void fileWithoutJobs();
    void handWrittenValues();
    void backupNames_data();
    void backupNames();
    void saveKeepsPreviousContentAsBackup();
    void failedSaveLeavesTheFileIntact();
    void saveIntoMissingFolderFails();
    void changeDetection();
    void jobIdentifiers_data();
    void jobIdentifiers();
    void addJob();
    void addJobWithSchedules();
    void removeJobRenumbers();
    void removeLastJobRefused();
    void selectJobRebindsControls();
    void removeSelectedLastJob();
    void removeJobBeforeSelected();
    void navigatorContent();
    void jobNames();
    void radioPanels();
    void checkBoxes();
    void plainGrids();
    void comboAndMemo();
    void typedTableThroughDocument();
    void radioPanelWithoutButtons();
    void checksumKeepsUpWithEveryChange();
};

void TestDocument::newApplicationStructure()
{
    const QString path = saveNew(u"nowy.qkw"_s);
    // A successful save reports a plain "Dokument zapisany!" as the last message.
    QCOMPARE(m_prompter.KindsAndTexts().last(), std::make_pair(TMsgKind::Plain, u"Dokument zapisany!"_s));

    const TXmlDocument doc = parseFile(path);
    const QStringList present = ids(doc);
    // Ids of job 1 carry the number 1. The containers of the first job and the two statements
    // exist.
    for (const char *id : {"B_1_Chapter", "A_OswONieposWymZobow", "A_OswOPosRachBank", "B_1_AttBudzet",
                           "B1_1_NazwaZadania", "B3R2_1_1_4", "BZ5_1_Grid"})
        QVERIFY2(present.contains(QString::fromLatin1(id)), id);
    // The shipped configuration uses no schedules, and no model survives.
    for (const char *id : {"A_AttHarmonogram", "B_1_AttHarmonogram", "ChapterB_Template", "B_AttBudzet",
                           "B1_NazwaZadania", "B_2_Chapter"})
        QVERIFY2(!present.contains(QString::fromLatin1(id)), id);
    // Instances keep the class of their model; the models themselves (and model rows) are gone.
    QStringList repeatable;
    // The ClassContains filter matches elements whose class includes TEMPL_repeatable. Exactly the
    // four instances match, so no template element is left.
    for (TXmlterator it(doc.root(), u"TEMPL_repeatable"_s, {}, TXmlteratorFilter::ClassContains); !it.Eof();
         it.Next())
        repeatable << GetAttribute(it.Current(), "id");
    QCOMPARE(repeatable, (QStringList{"B_1_Chapter", "A_OswONieposWymZobow", "A_OswOPosRachBank", "B_1_AttBudzet"}));

    // Attachments follow the body in creation order.
    QStringList afterBody;
    // Among the direct children of the root, only the three attachments have an id.
    for (const xmlNode *node = doc.root()->children; node; node = node->next) {
        if (IsElement(node) && HasAttribute(node, "id"))
            afterBody << GetAttribute(node, "id");
    }
    QCOMPARE(afterBody, (QStringList{"A_OswONieposWymZobow", "A_OswOPosRachBank", "B_1_AttBudzet"}));

    // Stamp: job count, competition data, version, checksum; all encoded.
    QCOMPARE(GetAttribute(FindNodeById(doc, u"Zadania_Count"_s), "encoding"), u"base64"_s);
    // The job count is stored with encoding base64. NodeText returns the raw stored text, while
    // valueOf decodes, and both forms are checked.
    QCOMPARE(NodeText(FindNodeById(doc, u"Zadania_Count"_s)), u"MQ=="_s);
    // Without a configuration, competition number 3 and date 2009-04-30 are stamped.
    QCOMPARE(valueOf(doc, u"W_NumerKonkursu"_s), u"3"_s);
    QCOMPARE(valueOf(doc, u"W_DataKonkursu"_s), u"2009-04-30"_s);
    // The stamped version is 1.1.004.101. The release keeps its leading zeros, as the raw encoded
    // text of VersionRelease shows.
    QCOMPARE((QStringList{valueOf(doc, "VersionMajor"), valueOf(doc, "VersionMinor"), valueOf(doc, "VersionRelease"),
                          valueOf(doc, "VersionBuild")}),
             (QStringList{"1", "1", "004", "101"}));
    QCOMPARE(NodeText(FindNodeById(doc, u"VersionRelease"_s)), u"MDA0"_s);
    QCOMPARE(GetAttribute(FindNodeById(doc, u"crc"_s), "value_encoding"), u"base64"_s);
    // The stored checksum equals the checksum of the saved XML, because the crc node itself is not
    // part of the sum.
    QCOMPARE(valueOf(doc, u"crc"_s), GetCRC(doc));

    const QByteArray text = readAll(path);
    // Empty br and hr elements must not be written as open-close pairs.
    QVERIFY(!text.contains("<br></br>"));
    QVERIFY(!text.contains("<hr></hr>"));
}

void TestDocument::newApplicationInWindow()
{
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window));
    QCOMPARE(document->JobCount(), 1);
    QCOMPARE(document->SelectedJob(), 0);
    // A new document has no saved checksum, so it counts as modified from the start.
    QVERIFY(document->SavedCRC().isEmpty()); // a new application counts as changed
    QVERIFY(document->IsModified());
    QCOMPARE(window[u"W_NumerKonkursu"_s].text, u"3"_s);
    // Job-bound controls are renamed for job 1 as soon as the document is created.
    QCOMPARE(window[u"B1_TytulZadania"_s].name, u"B1_1_TytulZadania"_s);
    QVERIFY(window.resets >= 1);
    QVERIFY(window.budgetRebuilds >= 1);
    QCOMPARE(document->AttachmentCount(), 3);
    QCOMPARE(document->AttachmentTitle(2), u"Zadanie 1: Budżet zadania"_s);
    QCOMPARE(document->Attachment(2)->XmlId, u"B_1_AttBudzet"_s);
    // Attachment 2, the job 1 budget, maps to page 9 and the BZ5_ScrollBox scroll area.
    // GetAttachmentByName matches titles without regard to letter case.
    QCOMPARE(document->Attachment(2)->PageIndex, 9);
    QCOMPARE(document->Attachment(2)->ScrollBox, u"BZ5_ScrollBox"_s);
    QCOMPARE(document->GetAttachmentByName(u"zadanie 1: budżet zadania"_s), document->Attachment(2));
}

void TestDocument::savedFileLoadsUnchanged()
{
    FakeWindow window;
    buildWindow(window);
    const QString path = m_dir.filePath(u"stały.qkw"_s);
    {
        auto document = TDocument::Create(QString(), environment(&window));
        // A memo text with CRLF line breaks and typographic quotes, which must come back
        // unchanged.
        window[u"A1_PelnaNazwa"_s].text = u"Fundacja „Żółw”\r\nul. Długa 1"_s;
        window[u"B1_TytulZadania"_s].text = u"Tytuł"_s;
        document->SaveAs(path);
    }
    const QByteArray first = readAll(path);
    m_prompter.Clear();

    auto document = TDocument::Create(path, environment(&window));
    // Loading reports exactly one message, the informational "checksum correct" report.
    QCOMPARE(m_prompter.KindsAndTexts().size(), 1);
    QCOMPARE(m_prompter.KindsAndTexts().first().first, TMsgKind::Information);
    QVERIFY(!document->SavedCRC().isEmpty());
    QCOMPARE(document->SavedCRC(), document->LoadedStoredCRC());
    QCOMPARE(window[u"A1_PelnaNazwa"_s].text, u"Fundacja „Żółw”\r\nul. Długa 1"_s);
    // The clock is moved past the check interval, so IsModified really compares and does not
    // return a cached answer.
    m_now += 5000;
    QVERIFY(!document->IsModified());

    // Saving it again untouched writes the very same bytes.
    document->Save();
    QCOMPARE(readAll(path), first);
}

void TestDocument::versionRule_data()
{
    // A file is accepted only when major, minor and release equal the program's 1.1.004, compared
    // as numbers. The build number is ignored.
    QTest::addColumn<QStringList>("version");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("older build") << QStringList{"1", "1", "004", "7"} << true;
    // "4" is the same number as "004".
    QTest::newRow("release without zeros") << QStringList{"1", "1", "4", "101"} << true;
    QTest::newRow("newer build") << QStringList{"1", "1", "004", "65535"} << true;
    QTest::newRow("other release") << QStringList{"1", "1", "005", "101"} << false;
    QTest::newRow("other minor") << QStringList{"1", "2", "004", "101"} << false;
    QTest::newRow("other major") << QStringList{"2", "1", "004", "101"} << false;
    // A release that is not a number reads as 0, so it differs from 4.
    QTest::newRow("release not a number counts as 0") << QStringList{"1", "1", "abc", "101"} << false;
    // Each part is taken as 16 bits: 65537 - 65536 = 1, which equals major 1.
    QTest::newRow("16-bit wrap: 65537 is 1") << QStringList{"65537", "1", "004", "101"} << true;
}

void TestDocument::versionRule()
{
    QFETCH(QStringList, version);
    QFETCH(bool, accepted);
    const QString path = saveNew(u"wersja.qkw"_s);
    // Rewrites the four version nodes. The stored checksum stays valid, because these nodes are
    // outside it.
    tamper(path, [&](TXmlDocument &doc) {
        const char *names[] = {"VersionMajor", "VersionMinor", "VersionRelease", "VersionBuild"};
        for (int i = 0; i < 4; ++i)
            SetNodeValue(FindNodeById(doc, QString::fromLatin1(names[i])), version.at(i));
    });
    m_prompter.Clear();
    const QString error = loadError(path, environment());
    if (accepted) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        return;
    }
    // The rejection message is the load error. The only message shown beforehand is the checksum
    // report, which comes first and here says "correct".
    QVERIFY(error.startsWith(u"Plik Wniosku który chcesz wczytać został utworzony w innej wersji"_s));
    // The checksum report comes first (the version stamp is outside the checksum).
    QCOMPARE(m_prompter.KindsAndTexts().size(), 1);
    QVERIFY(m_prompter.KindsAndTexts().first().second.startsWith(u"Suma kontrolna poprawna!"_s));
}

void TestDocument::versionRuleMessage()
{
    const QString path = saveNew(u"wersja2.qkw"_s);
    tamper(path, [](TXmlDocument &doc) {
        SetNodeValue(FindNodeById(doc, u"VersionRelease"_s), u"5"_s);
        SetNodeValue(FindNodeById(doc, u"VersionBuild"_s), u"7"_s);
        SetNodeValue(FindNodeById(doc, u"crc"_s), QString()); // no stored checksum
    });
    m_prompter.Clear();
    QCOMPARE(loadError(path, environment()),
             u"Plik Wniosku który chcesz wczytać został utworzony w innej wersji Generatora Wniosków "
                            "(1.1.005.007).\r\n\r\nNiestey plik nie jest kompatybilny z tą wersją Generatora "
                            "(1.1.004.101), i w związku z tym nie może być poprawnie wczytany.\r\nAby poprawnie "
                            "wczytać ten plik powinieneś użyć Generatoraw w wersji 1.1.004.XXX (ostarnia cyfra nie jest "
                            "istotna z punktu widzenia kompatybilności.)"_s);
    // An empty stored checksum counts as a mismatch here.
    QCOMPARE(m_prompter.KindsAndTexts().size(), 1);
    QCOMPARE(m_prompter.KindsAndTexts().first().first, TMsgKind::Error);
    QVERIFY(m_prompter.KindsAndTexts().first().second.startsWith(u"Błędna suma kontrolna!\r\n\r\n  [] - Suma"_s));
}

void TestDocument::ownVersionUnreadable()
{
    const QString path = saveNew(u"bez-wersji.qkw"_s);
    TDocumentEnvironment env = environment();
    // OwnVersion returning no value blocks loading with its own message.
    env.OwnVersion = [] { return std::optional<TProgramVersion>(); };
    QCOMPARE(loadError(path, env),
             u"Nie udało się odczytać numeru wersji prgramu!\r\nNumer ten jest konieczny aby dało się "
                            "poprawnie wczytać Wniosek.\r\nWczytywanie wniosku zostało wstrzymane!"_s);

    TDocumentEnvironment env2 = environment();
    env2.OwnVersion = env.OwnVersion;
    // A new document can be created without a version, but SaveAs throws with the save variant of
    // the message and leaves no file behind.
    auto document = TDocument::Create(QString(), env2);
    try {
        document->SaveAs(m_dir.filePath(u"nie-zapisany.qkw"_s));
        QFAIL("saved without a version");
    } catch (const EError &e) {
        QCOMPARE(e.message(), u"Nie udało się odczytać numeru wersji prgramu!\r\nNumer ten jest konieczny "
                                             "aby dało się poprawnie zapisać Wniosek.\r\nZapisywannie wniosku zostało "
                                             "przerwane!"_s);
    }
    QVERIFY(!QFile::exists(m_dir.filePath(u"nie-zapisany.qkw"_s)));
}

void TestDocument::checksumReport()
{
    const QString path = saveNew(u"suma.qkw"_s);
    const QString stored = valueOf(parseFile(path), u"crc"_s);

    m_prompter.Clear();
    TDocument::Create(path, environment());
    QCOMPARE(m_prompter.KindsAndTexts().size(), 1);
    // The report gives the checksum from the file and the computed checksum in that order,
    // separated by CRLF, and here both equal the stored value.
    QCOMPARE(m_prompter.KindsAndTexts().first(),
             std::make_pair(TMsgKind::Information,
                            u"Suma kontrolna poprawna!\r\n\r\n  [%1] - Suma kontrolna z pliku\r\n"
                                           "  [%1] - Suma kontrolna obliczona"_s
                                .arg(stored)));

    // A value changed behind the program's back: reported, loaded anyway, unchanged.
    tamper(path, [](TXmlDocument &doc) {
        SetNodeValue(FindNodeById(doc, u"B1_1_TytulZadania"_s), u"dopisane"_s);
    });
    m_prompter.Clear();
    auto document = TDocument::Create(path, environment());
    const QString computed = document->LoadedComputedCRC();
    QVERIFY(computed != stored);
    QCOMPARE(m_prompter.KindsAndTexts().first(),
             std::make_pair(TMsgKind::Error, u"Błędna suma kontrolna!\r\n\r\n  [%1] - Suma kontrolna z "
                                                            "pliku\r\n  [%2] - Suma kontrolna obliczona"_s
                                                 .arg(stored, computed)));
    QCOMPARE(document->SavedCRC(), computed);
    QVERIFY(!document->IsModified());

    // No stored checksum: no report at all.
    tamper(path, [](TXmlDocument &doc) { SetNodeValue(FindNodeById(doc, u"crc"_s), QString()); });
    m_prompter.Clear();
    TDocument::Create(path, environment());
    QVERIFY(m_prompter.KindsAndTexts().isEmpty());
}

void TestDocument::damagedFiles_data()
{
    // what selects the damage: an id whose node is removed, "count=" followed by a text for
    // Zadania_Count, or "garbage", which replaces the whole file. Messages are matched by their
    // prefix.
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    QTest::newRow("no crc node") << "crc"
                                 << "Nie udało się odczytać sumy kontrolnej z pliku wniosku!\r\nPlik może być uszkodzony "
                                    "lub zmodyfikowany.\r\nWczytywanie wniosku zostało wstrzymane!";
    QTest::newRow("no job count") << "Zadania_Count" << "TDocument.Load() >> \"Zadania_Count\" node not found!";
    QTest::newRow("no version") << "VersionBuild"
                                << "Nie udało się odczytać numeru wersji z pliku wniosku!\r\nNumer ten jest konieczny "
                                   "aby dało się poprawnie wczytać Wniosek.\r\nWczytywanie wniosku zostało wstrzymane!";
    QTest::newRow("job count not a number") << "count=abc" << "\"abc\" nie jest prawidłową liczbą całkowitą.";
    // The stored count claims a billion jobs while the file holds one, so loading stops at the
    // first missing job, number 2.
    QTest::newRow("more jobs than the file holds")
        << "count=1000000000"
        << "Plik wniosku jest uszkodzony: zapisana liczba zadań (1000000000) nie zgadza się z jego zawartością "
           "(brak zadania 2).\r\nWczytywanie wniosku zostało wstrzymane!";
    QTest::newRow("not XML at all") << "garbage" << "Nie udało się odczytać dokumentu XML";
}

void TestDocument::damagedFiles()
{
    QFETCH(QString, what);
    QFETCH(QString, message);
    const QString path = saveNew(u"uszkodzony.qkw"_s);
    if (what == u"garbage"_s) {
        QVERIFY(writeAll(path, "to nie jest plik wniosku"));
    } else if (what.startsWith(u"count="_s)) {
        tamper(path, [&](TXmlDocument &doc) {
            SetNodeValue(FindNodeById(doc, u"Zadania_Count"_s), what.mid(6));
        });
    } else {
        tamper(path, [&](TXmlDocument &doc) { RemoveNode(FindNodeById(doc, what)); });
    }
    FakeWindow window;
    buildWindow(window);
    // The resets made by buildWindow are cleared, so only the resets of the failed load are
    // counted.
    window.resets = 0;
    const QString error = loadError(path, environment(&window));
    QVERIFY2(error.startsWith(message), qPrintable(error));
    QVERIFY(window.resets >= 1); // the window is left cleared
}

void TestDocument::fileWithoutJobs()
{
    const QString path = saveNew(u"bez-zadan.qkw"_s);
    // Removes job 1's chapter and budget and sets the count to 0. The loader still ends up with
    // one job and rebuilds both containers.
    tamper(path, [](TXmlDocument &doc) {
        RemoveNode(FindNodeById(doc, u"B_1_Chapter"_s));
        RemoveNode(FindNodeById(doc, u"B_1_AttBudzet"_s));
        SetNodeValue(FindNodeById(doc, u"Zadania_Count"_s), u"0"_s);
    });
    auto document = TDocument::Create(path, environment());
    QCOMPARE(document->JobCount(), 1);
    QVERIFY(FindNodeById(document->XmlDocument(), u"B_1_Chapter"_s));
    QVERIFY(FindNodeById(document->XmlDocument(), u"B_1_AttBudzet"_s));
}

void TestDocument::handWrittenValues()
{
    const QString path = saveNew(u"recznie.qkw"_s);
    // A value typed into the file by hand: no marker, plain text.
    tamper(path, [](TXmlDocument &doc) {
        // The value is set as a raw attribute with no encoding marker. The loader takes such a
        // value as plain text.
        SetAttribute(FindNodeById(doc, u"A1_Miejscowosc"_s), "value", u"Łódź"_s);
    });

    FakeWindow window;
    window.add(TControlKind::Edit, u"A1_Miejscowosc"_s);
    auto document = TDocument::Create(path, environment(&window));
    QCOMPARE(window[u"A1_Miejscowosc"_s].text, u"Łódź"_s);
}

void TestDocument::backupNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("backup");
    // The last extension of the file name is replaced by .bak, or .bak is appended when there is
    // none. A dot in a folder name is not taken as an extension.
    QTest::newRow("extension") << "/x/wniosek.qkw" << "/x/wniosek.bak";
    QTest::newRow("no extension") << "/x/wniosek" << "/x/wniosek.bak";
    QTest::newRow("dot in the folder only") << "/x.y/wniosek" << "/x.y/wniosek.bak";
    QTest::newRow("two dots") << "/x/a.b.qkw" << "/x/a.b.bak";
}

void TestDocument::backupNames()
{
    QFETCH(QString, file);
    QFETCH(QString, backup);
    QCOMPARE(BackupFileName(file), backup);
}

void TestDocument::saveKeepsPreviousContentAsBackup()
{
    FakeWindow window;
    buildWindow(window);
    // Both names share the backup wniosek.bak. It is removed at the start of each pass, so the
    // second pass does not find the first pass's backup.
    for (const QString &name : {u"wniosek.qkw"_s, u"wniosek"_s}) {
        const QString path = m_dir.filePath(name);
        const QString backup = m_dir.filePath(u"wniosek.bak"_s);
        QFile::remove(backup);
        auto document = TDocument::Create(QString(), environment(&window));
        window[u"B1_TytulZadania"_s].text = u"pierwszy"_s;
        document->SaveAs(path);
        const QByteArray first = readAll(path);
        // The first SaveAs creates no backup, because there was no earlier file.
        QVERIFY(!QFile::exists(backup));

        window[u"B1_TytulZadania"_s].text = u"drugi"_s;
        document->Save();
        // Save copies the previous bytes to the backup before writing the new content.
        QCOMPARE(readAll(backup), first);
        QCOMPARE(valueOf(parseFile(path), u"B1_1_TytulZadania"_s), u"drugi"_s);
    }
}

void TestDocument::failedSaveLeavesTheFileIntact()
{
    FakeWindow window;
    buildWindow(window);
    const QString path = m_dir.filePath(u"pelny-dysk.qkw"_s);
    auto document = TDocument::Create(QString(), environment(&window));
    document->SaveAs(path);
    const QByteArray before = readAll(path);
    // The saved file must be larger than 4096 bytes so the size limit is hit in the middle of
    // writing.
    QVERIFY(before.size() > 4096);

    // The disk fills up in the middle of writing: the operating system refuses every
    // byte beyond 4 KiB (a file size limit applies to root as well).
    window[u"B1_TytulZadania"_s].text = u"zmiana, której nie da się zapisać"_s;
    struct rlimit saved {};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    // SIGXFSZ is ignored, so writing past the limit makes the write fail with an error instead of
    // killing the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 4096;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
    QString error;
    try {
        document->Save();
    } catch (const EError &e) {
        error = e.message();
    }
    // The limit and the handler are restored before any check. A failing QVERIFY below would
    // return early and would otherwise leave the limit set for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // The error names the target path and ends by saying that the previous content was not
    // changed. The file still holds its earlier bytes.
    QVERIFY2(error.startsWith(u"Nie udało się zapisać wniosku w pliku \"%1\""_s.arg(path)), qPrintable(error));
    QVERIFY(error.endsWith(u"Poprzednia zawartość pliku nie została zmieniona."_s));
    QCOMPARE(readAll(path), before);
    // No half-written file is left behind, and the document still holds the change.
    const QStringList left = QDir(m_dir.path()).entryList({u"pelny-dysk*"_s}, QDir::Files);
    // Only the target file matches the pattern, so no temporary or partial file is left.
    QCOMPARE(left, QStringList{u"pelny-dysk.qkw"_s});
    QVERIFY(document->IsModified());
    // The document still counts as modified, and a save without the limit writes the change.
    document->Save();
    QCOMPARE(valueOf(parseFile(path), u"B1_1_TytulZadania"_s),
             u"zmiana, której nie da się zapisać"_s);
}

void TestDocument::saveIntoMissingFolderFails()
{
    auto document = TDocument::Create(QString(), environment());
    // A file stands where the folder should be: no user, root included, can write there.
    const QString blocker = m_dir.filePath(u"plik"_s);
    QVERIFY(writeAll(blocker, "x"));
    // The parent of this path is a regular file, so the folder can never exist. SaveAs throws, and
    // the saved checksum stays empty.
    const QString path = blocker + u"/wniosek.qkw"_s;
    try {
        document->SaveAs(path);
        QFAIL("saved into a folder that cannot exist");
    } catch (const EError &e) {
        QVERIFY2(e.message().contains(u"nie można utworzyć pliku"_s), qPrintable(e.message()));
    }
    QVERIFY(document->SavedCRC().isEmpty()); // still changed
}

void TestDocument::changeDetection()
{
    FakeWindow window;
    buildWindow(window);
    const QString path = m_dir.filePath(u"zmiany.qkw"_s);
    auto document = TDocument::Create(QString(), environment(&window));
    document->SaveAs(path);
    QVERIFY(!document->SavedCRC().isEmpty());

    m_now += 2000;
    // A check that finds nothing makes the next check wait one second.
    QVERIFY(!document->IsModified()); // a check that finds nothing: the next one waits a second
    window[u"B1_TytulZadania"_s].text = u"zmiana"_s;
    m_now += 500;
    QVERIFY(!document->IsModified()); // not yet
    // 500 + 501 = 1001 ms since the last check, past the one-second wait, so the change is now
    // seen.
    m_now += 501;
    QVERIFY(document->IsModified());
    // Undoing the change does not bring the unchanged state back before a save.
    window[u"B1_TytulZadania"_s].text.clear();
    m_now += 2000;
    QVERIFY(document->IsModified());
    // Once a change has been found, SavedCRC is cleared. The document stays modified until the
    // next save, even if the text is changed back.
    QVERIFY(document->SavedCRC().isEmpty());

    document->Save();
    m_now += 2000;
    QVERIFY(!document->IsModified());
    // A change in a radio panel of part A counts as well.
    window[u"A4_Zobowiazany"_s].SetRadioChecked(0, true);
    m_now += 2000;
    QVERIFY(document->IsModified());
}

void TestDocument::jobIdentifiers_data()
{
    // NumberIdForJob inserts the job number after the first "_"-separated component of ids that
    // start with an uppercase B. For example, B3_2_4 for job 12 becomes B3_12_2_4. Ids with one
    // component, part A ids and lowercase ids are left unchanged.
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("job");
    QTest::addColumn<QString>("numbered");
    QTest::newRow("chapter field") << "B1_NazwaZadania" << 2 << "B1_2_NazwaZadania";
    QTest::newRow("B3 cell of job 12") << "B3_2_4" << 12 << "B3_12_2_4";
    QTest::newRow("second year") << "B3R2_1_4" << 10 << "B3R2_10_1_4";
    QTest::newRow("attachment grid") << "BZ4_Grid" << 2 << "BZ4_2_Grid";
    QTest::newRow("container") << "B_AttBudzet" << 2 << "B_2_AttBudzet";
    QTest::newRow("single component") << "B" << 3 << "B";
    QTest::newRow("part A untouched") << "A1_PelnaNazwa" << 3 << "A1_PelnaNazwa";
    QTest::newRow("lower case b untouched") << "b1_x" << 3 << "b1_x";
}

void TestDocument::jobIdentifiers()
{
    QFETCH(QString, id);
    QFETCH(int, job);
    QFETCH(QString, numbered);
    QCOMPARE(NumberIdForJob(id, job), numbered);
    // For numbered ids, RemoveJobNumber must undo the numbering, and RenumberId must give the same
    // id as numbering the design id for the other job.
    if (numbered != id) {
        QCOMPARE(RemoveJobNumber(numbered), id);
        QCOMPARE(RenumberId(numbered, job - 1), NumberIdForJob(id, job - 1));
    }
}

void TestDocument::addJob()
{
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window));
    window[u"B1_TytulZadania"_s].text = u"pierwsze"_s;
    // AddJob returns the new job's index, 1, and adds its chapter and budget. It adds no schedule
    // without the configuration.
    QCOMPARE(document->AddJob(), 1);
    QCOMPARE(document->JobCount(), 2);
    QVERIFY(FindNodeById(document->XmlDocument(), u"B_2_Chapter"_s));
    QVERIFY(FindNodeById(document->XmlDocument(), u"B_2_AttBudzet"_s));
    QVERIFY(!FindNodeById(document->XmlDocument(), u"B_2_AttHarmonogram"_s));
    // AddJob copied the window first.
    QCOMPARE(valueOf(document->XmlDocument(), u"B1_1_TytulZadania"_s), u"pierwsze"_s);
    QVERIFY(document->GetAttachmentByName(u"Zadanie 2: Budżet zadania"_s));

    // The new job appears in the navigator collapsed, with 12 entries, the last being
    // "Oświadczenie".
    const TNavigatorNode *job2 = window.navigator.Find({"Wniosek", "Informacje dotyczące zadań", "Zadanie 2"});
    QVERIFY(job2);
    QCOMPARE(int(job2->Children.size()), 12);
    QVERIFY(!job2->Expanded);
    QCOMPARE(job2->Children.back().Caption, u"Oświadczenie"_s);
}

void TestDocument::addJobWithSchedules()
{
    auto config = TConfiguration::fromXml(ConfigWithBZ4, {});
    auto document = TDocument::Create(QString(), environment(nullptr, config.get()));
    document->AddJob();
    // With schedules on, there is one project schedule and a schedule per job, numbered like the
    // other job containers.
    for (const char *id : {"A_AttHarmonogram", "B_1_AttHarmonogram", "B_2_AttHarmonogram", "BZ4_2_Grid"})
        QVERIFY2(FindNodeById(document->XmlDocument(), QString::fromLatin1(id)), id);
    QStringList titles;
    for (int i = 0; i < document->AttachmentCount(); ++i)
        titles << document->AttachmentTitle(i);
    // The attachment order is the two statements, the project schedule, then each job's schedule
    // followed by its budget.
    QCOMPARE(titles, (QStringList{"Oświadczenie o nieposiadaniu wymagalnych zobowiązań",
                                  "Oświadczenie o posiadaniu rachunku bankowego", "Harmonogram realizacji projektu",
                                  "Zadanie 1: Harmonogram realizacji zadania", "Zadanie 1: Budżet zadania",
                                  "Zadanie 2: Harmonogram realizacji zadania", "Zadanie 2: Budżet zadania"}));
    QCOMPARE(valueOf(document->XmlDocument(), u"W_NumerKonkursu"_s), u"7"_s);
    // The model rows of the schedule grids are not copied with the attachment.
    const xmlNode *grid = FindNodeById(document->XmlDocument(), u"BZ4_2_Grid"_s);
    QVERIFY(TXmlterator(const_cast<xmlNode *>(grid), u"TEMPL_repeatable"_s, {},
                        TXmlteratorFilter::ClassContains)
                .Eof());
}

void TestDocument::removeJobRenumbers()
{
    auto config = TConfiguration::fromXml(ConfigWithBZ4, {});
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window, config.get()));
    document->AddJob();
    document->AddJob();
    // Jobs 1 to 3 get titles "tytuł 1" to "tytuł 3" and B3R2 values 10, 20 and 30, so their places
    // after renumbering can be traced.
    for (int job = 1; job <= 3; ++job) {
        SetNodeValue(FindNodeById(document->XmlDocument(), u"B1_%1_TytulZadania"_s.arg(job)),
                     u"tytuł %1"_s.arg(job));
        SetNodeValue(FindNodeById(document->XmlDocument(), u"B3R2_%1_1_4"_s.arg(job)),
                     u"%1"_s.arg(job * 10));
    }
    document->SelectJob(2, false); // job 3 in the controls; job 1 is not shown
    QCOMPARE(window[u"B1_TytulZadania"_s].text, u"tytuł 3"_s);

    // Removing job index 0 moves jobs 2 and 3 down to 1 and 2. For example, the value 30 of job 3
    // is now under B3R2_2_1_4, and every id numbered 3 is gone.
    document->RemoveJob(0);
    const TXmlDocument &doc = document->XmlDocument();
    QCOMPARE(document->JobCount(), 2);
    QCOMPARE(valueOf(doc, u"B1_1_TytulZadania"_s), u"tytuł 2"_s);
    QCOMPARE(valueOf(doc, u"B1_2_TytulZadania"_s), u"tytuł 3"_s);
    QCOMPARE(valueOf(doc, u"B3R2_2_1_4"_s), u"30"_s);
    for (const char *gone : {"B_3_Chapter", "B_3_AttBudzet", "B_3_AttHarmonogram", "B1_3_TytulZadania"})
        QVERIFY2(!FindNodeById(doc, QString::fromLatin1(gone)), gone);
    for (const char *kept : {"B_1_Chapter", "B_2_Chapter", "B_1_AttHarmonogram", "B_2_AttBudzet", "BZ5_2_Grid"})
        QVERIFY2(FindNodeById(doc, QString::fromLatin1(kept)), kept);

    QStringList titles;
    for (int i = 0; i < document->AttachmentCount(); ++i)
        titles << document->AttachmentTitle(i) + u'=' + document->Attachment(i)->XmlId;
    // The first three attachments are not job-bound. The job attachments after them keep titles
    // and ids that agree with the new numbers.
    QCOMPARE(titles.mid(3), (QStringList{"Zadanie 1: Harmonogram realizacji zadania=B_1_AttHarmonogram",
                                         "Zadanie 1: Budżet zadania=B_1_AttBudzet",
                                         "Zadanie 2: Harmonogram realizacji zadania=B_2_AttHarmonogram",
                                         "Zadanie 2: Budżet zadania=B_2_AttBudzet"}));
    const TNavigatorNode *jobs = window.navigator.Find({"Wniosek", "Informacje dotyczące zadań"});
    QCOMPARE(int(jobs->Children.size()), 2);
    // 7 attachments in the navigator: 2 statements, 1 project schedule, and 2 for each of the 2
    // jobs.
    QCOMPARE(int(window.navigator.Root(u"Załączniki"_s)->Children.size()), 7);
}

void TestDocument::removeLastJobRefused()
{
    auto document = TDocument::Create(QString(), environment());
    try {
        document->RemoveJob(0);
        QFAIL("the only job was removed");
    } catch (const EError &e) {
        // A document always keeps at least one job: removing the only one throws.
        QCOMPARE(e.message(), u"TDocument.RemoveJob() >> can't remove last job."_s);
    }
}

void TestDocument::selectJobRebindsControls()
{
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window));
    document->AddJob();
    SetNodeValue(FindNodeById(document->XmlDocument(), u"B1_2_TytulZadania"_s), u"drugie"_s);
    window[u"B1_TytulZadania"_s].text = u"pierwsze"_s;

    // Selecting job index 1 first writes the window into job 1's nodes, then renames the job
    // controls to job 2's ids and loads their values.
    document->SelectJob(1, false);
    QCOMPARE(window[u"B1_TytulZadania"_s].name, u"B1_2_TytulZadania"_s);
    QCOMPARE(window[u"B1_TytulZadania"_s].text, u"drugie"_s);
    QCOMPARE(window[u"BZ4_Grid"_s].name, u"BZ4_2_Grid"_s);
    // "B" has no component to number after, so it stays. "Bez_Numeru" starts with B, so it gets
    // the number like any job id.
    QCOMPARE(window[u"B"_s].name, u"B"_s);
    QCOMPARE(window[u"Bez_Numeru"_s].name, u"Bez_2_Numeru"_s);
    // The job left was copied into its nodes first.
    QCOMPARE(valueOf(document->XmlDocument(), u"B1_1_TytulZadania"_s), u"pierwsze"_s);

    // Selecting the selected job changes nothing, also not the edited control.
    window[u"B1_TytulZadania"_s].text = u"edytowane"_s;
    // Selecting the job that is already selected neither reloads nor writes the controls, and
    // records nothing in shownJobs.
    document->SelectJob(1, true);
    QCOMPARE(window[u"B1_TytulZadania"_s].text, u"edytowane"_s);
    QVERIFY(window.shownJobs.isEmpty());

    document->SelectJob(0, true);
    // With true, the selection is also reported to the window together with the navigator path of
    // the job.
    QCOMPARE(window.shownJobs.size(), 1);
    QCOMPARE(window.shownJobs.first().first, 0);
    QCOMPARE(window.shownJobs.first().second, (QStringList{"Wniosek", "Informacje dotyczące zadań", "Zadanie 1"}));
    // Index 2 does not exist with two jobs, so SelectJob throws.
    QVERIFY_THROWS_EXCEPTION(EError, document->SelectJob(2, false));

    // Destroying the document gives the controls back their design names.
    document.reset();
    QCOMPARE(window[u"B1_TytulZadania"_s].name, u"B1_TytulZadania"_s);
}

void TestDocument::removeSelectedLastJob()
{
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window));
    document->AddJob();
    document->AddJob();
    SetNodeValue(FindNodeById(document->XmlDocument(), u"B1_2_TytulZadania"_s), u"drugie"_s);
    document->SelectJob(2, false);
    window[u"B1_TytulZadania"_s].text = u"trzecie"_s;

    // Removing the selected last job selects the new last one, rebinds the controls to job 2 and
    // loads its values. The unsaved "trzecie" in the window is dropped.
    document->RemoveJob(2);
    QCOMPARE(document->SelectedJob(), 1);
    QCOMPARE(window[u"B1_TytulZadania"_s].name, u"B1_2_TytulZadania"_s);
    QCOMPARE(window[u"B1_TytulZadania"_s].text, u"drugie"_s);

    // The next copy of the window writes job 2's values into job 2, and a job added
    // afterwards starts empty instead of taking over the removed job's values.
    document->SyncGuiToXml();
    QCOMPARE(valueOf(document->XmlDocument(), u"B1_2_TytulZadania"_s), u"drugie"_s);
    document->AddJob();
    QCOMPARE(valueOf(document->XmlDocument(), u"B1_3_TytulZadania"_s), QString());
}

void TestDocument::removeJobBeforeSelected()
{
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window));
    document->AddJob();
    document->AddJob();
    document->SelectJob(2, false);
    window[u"B1_TytulZadania"_s].text = u"trzecie, jeszcze w oknie"_s;

    document->RemoveJob(0);
    // The selected index moves from 2 to 1, and the controls are renamed. Their text is not
    // reloaded, so what was typed for the old job 3 stays in the window.
    QCOMPARE(document->SelectedJob(), 1);
    QCOMPARE(window[u"B1_TytulZadania"_s].name, u"B1_2_TytulZadania"_s);
    QCOMPARE(window[u"B1_TytulZadania"_s].text, u"trzecie, jeszcze w oknie"_s);

    window[u"B1_TytulZadania"_s].text = u"trzecie, poprawione"_s;
    document->SyncGuiToXml();
    // The next sync writes the window into job 2's node. The former job 2, now job 1, kept its
    // empty title, and a job added afterwards starts empty.
    QCOMPARE(valueOf(document->XmlDocument(), u"B1_2_TytulZadania"_s), u"trzecie, poprawione"_s);
    QCOMPARE(valueOf(document->XmlDocument(), u"B1_1_TytulZadania"_s), QString());
    document->AddJob();
    QCOMPARE(valueOf(document->XmlDocument(), u"B1_3_TytulZadania"_s), QString());
}

void TestDocument::navigatorContent()
{
    FakeWindow window;
    auto document = TDocument::Create(QString(), environment(&window));
    const TNavigatorTree &tree = window.navigator;
    // Three roots, in order: application, attachments and verification. The first root and its
    // part A node start expanded.
    QCOMPARE(int(tree.Roots.size()), 3);
    QCOMPARE(tree.Roots[0].Caption, u"Wniosek"_s);
    QCOMPARE(tree.Roots[1].Caption, u"Załączniki"_s);
    QCOMPARE(tree.Roots[2].Caption, u"Weryfikacja Wniosku"_s);
    QVERIFY(tree.Roots[0].Expanded);
    const TNavigatorNode *partA = tree.Find({"Wniosek", "Dane i informacje o Wnioskodawcy"});
    QVERIFY(partA && partA->Expanded);
    QCOMPARE(int(partA->Children.size()), 10);
    // Captions are compared exactly, trailing space included.
    QCOMPARE(partA->Children[8].Caption, u"Informacja o korzystaniu ze środków VORAN "_s);
    QVERIFY(tree.Find({"Wniosek", "Wstęp", "Pouczenie"}));
    QVERIFY(tree.Find({"Wniosek", "Informacje dotyczące zadań", "Zadanie 1", "Budżet zadania"}));
    QVERIFY(tree.Find({"Załączniki", "Zadanie 1: Budżet zadania"}));
    // The window receives a copy of the tree, not a reference to the document's own tree.
    QCOMPARE(&document->Navigator() == &tree, false); // the window holds its own copy
}

void TestDocument::jobNames()
{
    auto document = TDocument::Create(QString(), environment());
    // Placeholders stand in for an empty job name or title, and an index beyond the jobs gives
    // "<błąd>".
    QCOMPARE(document->GetJobName(0), u"<Nazwa zadania jeszcze nie wybrana>"_s);
    QCOMPARE(document->GetJobTitle(0), u"<Tytuł zadania jeszcze nie został wprowadzony>"_s);
    QCOMPARE(document->GetJobName(5), u"<błąd>"_s);
    SetNodeValue(FindNodeById(document->XmlDocument(), u"B1_1_TytulZadania"_s), u"  Kurs  "_s);
    // Titles are trimmed, so "  Kurs  " gives "Kurs".
    QCOMPARE(document->GetJobTitle(0), u"Kurs"_s);

    // The one-walk form agrees with the single lookups.
    document->AddJob();
    SetNodeValue(FindNodeById(document->XmlDocument(), u"B1_2_NazwaZadania"_s), u"Zadanie 7"_s);
    // One pair per job, equal to the answers of GetJobName and GetJobTitle.
    const auto labels = document->GetJobNamesAndTitles();
    QCOMPARE(labels.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(labels.at(i).first, document->GetJobName(i));
        QCOMPARE(labels.at(i).second, document->GetJobTitle(i));
    }
}

void TestDocument::radioPanels()
{
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window));
    FakeControl &panel = window[u"A4_Zobowiazany"_s];
    xmlNode *node = FindNodeById(document->XmlDocument(), u"A4_Zobowiazany"_s);

    panel.SetRadioChecked(0, true);
    document->SyncGuiToXml();
    // The caption of the checked button is stored, with base64 encoding.
    QCOMPARE(GetNodeValue(node), u"Tak"_s);
    QCOMPARE(GetAttribute(node, "encoding"), u"base64"_s);

    // Nothing chosen: the stored value stays.
    panel.SetRadioChecked(0, false);
    document->SyncGuiToXml();
    QCOMPARE(GetNodeValue(node), u"Tak"_s);

    const QList<std::pair<QString, QList<bool>>> loads = {
        {u"Nie"_s, {false, true}},
        {u"tak"_s, {false, false}},  // letter case matters
        {u"Tak "_s, {false, false}}, // and so do blanks
        {u"Tak"_s, {true, false}},
    };
    // On load, a button is checked only when its caption equals the stored value exactly. Other
    // letter case, or an extra blank, leaves both buttons unchecked.
    for (const auto &[value, expected] : loads) {
        SetNodeValue(node, value);
        document->SyncXmlToGui();
        QCOMPARE((QList<bool>{panel.radios[0].second, panel.radios[1].second}), expected);
    }
}

void TestDocument::checkBoxes()
{
    FakeWindow window;
    buildWindow(window);
    const QString path = m_dir.filePath(u"pole-wyboru.qkw"_s);
    auto document = TDocument::Create(QString(), environment(&window));
    FakeControl &box = window[u"B12_NieDotyczy"_s];
    xmlNode *node = FindNodeById(document->XmlDocument(), u"B12_1_NieDotyczy"_s);

    box.checked = false;
    document->SyncGuiToXml();
    // An unchecked box is stored without a checked attribute, hidden by style, with the caption as
    // its text, and contributes "not checked" to the checksum.
    QVERIFY(!HasAttribute(node, "checked"));
    QCOMPARE(GetAttribute(node, "style"), u"display: none"_s);
    QCOMPARE(NodeText(node), u"Nie dotyczy (Wnioskodawca nie jest podatnikiem podatku VAT)"_s);
    QCOMPARE(CrcNodeText(node), u"not checked"_s);

    box.checked = true;
    document->SaveAs(path);
    const TXmlDocument saved = parseFile(path);
    const xmlNode *stored = FindNodeById(saved, u"B12_1_NieDotyczy"_s);
    // Once checked, the box gains checked="true". The hiding style from the earlier sync stays,
    // and the checksum text becomes "true".
    QCOMPARE(GetAttribute(stored, "checked"), u"true"_s);
    QCOMPARE(GetAttribute(stored, "style"), u"display: none"_s); // a later check keeps it
    QCOMPARE(CrcNodeText(stored), u"true"_s);

    // Clearing the window's box and caption before reloading proves that both come from the file.
    box.checked = false;
    box.caption.clear();
    document.reset();
    auto reloaded = TDocument::Create(path, environment(&window));
    QVERIFY(window[u"B12_NieDotyczy"_s].checked);
    QCOMPARE(window[u"B12_NieDotyczy"_s].caption,
             u"Nie dotyczy (Wnioskodawca nie jest podatnikiem podatku VAT)"_s);
}

void TestDocument::plainGrids()
{
    auto config = TConfiguration::fromXml(ConfigWithBZ4, {});
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window, config.get()));
    document->AddJob();
    document->AddJob();
    // Job index 2 binds the grid to BZ4_3_Grid.
    document->SelectJob(2, false);
    FakeControl &grid = window[u"BZ4_Grid"_s];
    QCOMPARE(grid.name, u"BZ4_3_Grid"_s);
    xmlNode *table = FindNodeById(document->XmlDocument(), u"BZ4_3_Grid"_s);
    // Collects the text of every tr of the table that has td cells, which leaves out the header
    // row made of other cells.
    const auto dataRows = [&] {
        QList<QStringList> rows;
        for (TXmlterator tr = TXmlterator::elementsNamed(table, u"tr"_s); !tr.Eof(); tr.Next()) {
            QStringList cells;
            for (TXmlterator td = TXmlterator::elementsNamed(tr.Current(), u"td"_s); !td.Eof(); td.Next())
                cells << GetNodeValue(td.Current());
            if (!cells.isEmpty())
                rows << cells;
        }
        return rows;
    };

    // Nothing filled: the table keeps its header only.
    document->SyncGuiToXml();
    QVERIFY(dataRows().isEmpty());

    // Rows 1, 2 and 4 filled, row 3 empty (the fixed first column does not count).
    grid.SetGridRowCount(5);
    // Row 3 holds text only in the fixed first column. It counts as empty and is not stored, so
    // three rows are written.
    grid.rows[1] = QStringList{"Styczeń", "x", "", "", "", "", "", "", "", "", "", "", ""};
    grid.rows[2] = QStringList{"Luty", "", "y", "", "", "", "", "", "", "", "", "", ""};
    grid.rows[3] = QStringList{"Marzec", "", "", "", "", "", "", "", "", "", "", "", ""};
    grid.rows[4] = QStringList{"Kwiecień", "", "", "", "", "", "", "", "", "", "", "", "z"};
    document->SyncGuiToXml();
    const QList<QStringList> rows = dataRows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].first(), u"Styczeń"_s);
    QCOMPARE(rows[2].first(), u"Kwiecień"_s);
    QCOMPARE(rows[2].last(), u"z"_s);
    // Written again, the rows are replaced, not added.
    document->SyncGuiToXml();
    QCOMPARE(dataRows().size(), 3);

    grid.reset();
    document->SyncXmlToGui();
    // After reloading, the grid holds 1 header row, the 3 stored rows and 1 empty row for new
    // input, 5 in total. The stored row Kwiecień is now row 3.
    QCOMPARE(grid.GridRowCount(), 1 + 3 + 1);
    QCOMPARE(grid.rows[3].first(), u"Kwiecień"_s);
    QCOMPARE(grid.rows[4], QStringList(13, QString()));
}

void TestDocument::comboAndMemo()
{
    FakeWindow window;
    buildWindow(window);
    const QString path = m_dir.filePath(u"lista.qkw"_s);
    auto document = TDocument::Create(QString(), environment(&window));
    // The trailing CRLF of a memo must survive.
    window[u"B1_CelZadania"_s].text = u"linia 1\r\nlinia 2\r\n"_s;
    window[u"B1_NazwaZadania"_s].text = u"12) Zadanie dwunaste"_s;
    document->SaveAs(path);
    tamper(path, [](TXmlDocument &doc) {
        SetNodeValue(FindNodeById(doc, u"B1_1_NazwaZadania"_s), u"12) ZADANIE DWUNASTE"_s);
    });
    // The window holds one document at a time: the old one goes before the new one comes.
    document.reset();
    auto reloaded = TDocument::Create(path, environment(&window));
    QCOMPARE(window[u"B1_CelZadania"_s].text, u"linia 1\r\nlinia 2\r\n"_s);
    // The stored upper-case name selects the list item without regard to case, and the control
    // shows the item's own spelling.
    QCOMPARE(window[u"B1_NazwaZadania"_s].text, u"12) Zadanie dwunaste"_s);

    tamper(path, [](TXmlDocument &doc) {
        SetNodeValue(FindNodeById(doc, u"B1_1_NazwaZadania"_s), u"99) Nie ma takiego"_s);
    });
    reloaded.reset();
    reloaded = TDocument::Create(path, environment(&window));
    // A stored name that matches no item leaves the combo box empty.
    QCOMPARE(window[u"B1_NazwaZadania"_s].text, QString());
}

void TestDocument::typedTableThroughDocument()
{
    FakeWindow window;
    buildWindow(window);
    const QString path = m_dir.filePath(u"tabela.qkw"_s);
    auto document = TDocument::Create(QString(), environment(&window));
    TGridModel &model = *window[u"A2_Reprezentanci"_s].model;
    model.GetCell(0, 0)->SetText(u"Imię i nazwisko"_s);
    model.GetCell(0, 1)->SetText(u"Jan Kowalski"_s);
    model.GetCell(1, 1)->SetText(u"Prezes"_s);
    document->SaveAs(path);
    // Typed table cells are stored with crc="text", so they count in the checksum.
    QVERIFY(readAll(path).contains("crc=\"text\""));

    model.Clear();
    document.reset();
    auto reloaded = TDocument::Create(path, environment(&window));
    // After reloading, the texts and the fixed row count come back into the same model.
    QCOMPARE(model.Text(0, 1), u"Jan Kowalski"_s);
    QCOMPARE(model.Text(1, 1), u"Prezes"_s);
    QCOMPARE(model.FixedRows(), 1);
    m_now += 5000;
    QVERIFY(!reloaded->IsModified());
    model.GetCell(1, 1)->SetText(u"Skarbnik"_s);
    m_now += 5000;
    // An edit made directly in the model is seen as a change once the check interval has passed.
    QVERIFY(reloaded->IsModified());
}

void TestDocument::radioPanelWithoutButtons()
{
    FakeWindow window;
    window.add(TControlKind::RadioPanel, u"A5_JestOrgPub"_s);
    try {
        // Creating the document syncs the window into the XML, and a radio panel with no buttons
        // makes that throw.
        TDocument::Create(QString(), environment(&window));
        QFAIL("a radio panel without buttons was filled");
    } catch (const EError &e) {
        QCOMPARE(e.message(),
                 u"TDocument.SyncSingleControlGuiToXml() >> LoadPanelWithRadio() >> Radio buttons not found!"_s);
    }
}

void TestDocument::checksumKeepsUpWithEveryChange()
{
    // The document keeps its checked nodes from one checksum to the next; whatever happens
    // to the document, the checksum is the one a full walk gives.
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window));
    const auto same = [&](const char *step) {
        // Compares the document's incremental checksum with a full walk of the same XML, read
        // through the const accessor.
        QVERIFY2(document->GetCRC() == GetCRC(std::as_const(*document).XmlDocument()),
                 qPrintable(u"%1: %2 != %3"_s.arg(QString::fromLatin1(step), document->GetCRC(),
                                                  GetCRC(std::as_const(*document).XmlDocument()))));
    };
    same("new");
    TGridModel &table = *window[u"A2_Reprezentanci"_s].model;
    table.SetRowCount(3);
    table.GetCell(0, 1)->SetText(u"Jan Kowalski"_s);
    table.GetCell(1, 2)->SetText(u"Skarbnik"_s);
    document->SyncGuiToXml();
    same("a typed table stored with more rows");
    window[u"BZ4_Grid"_s].SetGridRowCount(4);
    window[u"BZ4_Grid"_s].SetGridCell(0, 1, u"Zakupy"_s);
    window[u"BZ4_Grid"_s].SetGridCell(0, 2, u"Szkolenia"_s);
    document->SyncGuiToXml();
    same("a grid stored with rows");
    document->AddJob();
    document->AddJob();
    same("jobs added");
    document->RemoveJob(1);
    same("a job removed");
    // A checked node added behind the document's back counts too.
    TXmlDocument &xml = document->XmlDocument();
    // A node is added directly through libxml, without the document's knowledge. Its crc attribute
    // must make it count in the document's next checksum.
    xmlNode *added = xmlNewChild(xml.root(), nullptr, BAD_CAST "span", nullptr);
    SetAttribute(added, "crc", u"text"_s);
    SetNodeValue(added, u"dopisane"_s);
    same("a checked node added through the document's XML");
}

QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"


