// The document object: a new application, loading (version rule, checksum report, damaged
// files), saving (stamp, backup, atomic replacement), change detection, jobs, attachments,
// the navigator content and the copying between controls and nodes.
#include "support/FakeWindow.h"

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

using namespace qkw;
using namespace qkw::test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TXmlDocument parseFile(const QString &path)
{
    TXmlDocument doc;
    LoadXmlFromBytes(doc, readAll(path));
    return doc;
}

QString valueOf(const TXmlDocument &doc, const QString &id)
{
    const xmlNode *node = FindNodeById(doc, id);
    return node ? GetNodeValue(node) : QStringLiteral("<missing>");
}

QStringList ids(const TXmlDocument &doc)
{
    QStringList result;
    for (TXmlterator it = TXmlterator::withAttribute(doc.root(), QStringLiteral("id")); !it.Eof(); it.Next())
        result << GetAttribute(it.Current(), "id");
    return result;
}

const QByteArray ConfigWithBZ4 = "<configuration><group id=\"Konkurs\"><item id=\"NumerKonkursu\"><value>7</value></item>"
                                 "<item id=\"DataKonkursu\"><value>2010-01-15</value></item></group>"
                                 "<group id=\"Attachments\"><item id=\"UseBZ4\"><value>Tak</value></item>"
                                 "<item id=\"UseAZ4\"><value>1</value></item></group></configuration>";

} // namespace

class TestDocument : public QObject
{
    Q_OBJECT

private:
    // A window with a few controls of every kind, part A and part B.
    void buildWindow(FakeWindow &window)
    {
        window.add(TControlKind::Edit, QStringLiteral("W_NumerKonkursu"));
        window.add(TControlKind::Memo, QStringLiteral("A1_PelnaNazwa"));
        window.radio(QStringLiteral("A4_Zobowiazany"), {QStringLiteral("Tak"), QStringLiteral("Nie")});
        FakeControl &typed = window.add(TControlKind::TypedTable, QStringLiteral("A2_Reprezentanci"));
        typed.model = std::make_unique<TGridModel>();
        typed.model->SetColCount(2);
        typed.model->SetRowCount(2);
        typed.model->SetFixedRows(1);
        window.add(TControlKind::Label, QStringLiteral("Zadania_Count"));

        FakeControl &task = window.add(TControlKind::ComboBox, QStringLiteral("B1_NazwaZadania"), true);
        task.items = QStringList{QStringLiteral("7) Zadanie siódme"), QStringLiteral("12) Zadanie dwunaste")};
        window.add(TControlKind::Edit, QStringLiteral("B1_TytulZadania"), true);
        window.add(TControlKind::Memo, QStringLiteral("B1_CelZadania"), true);
        window.radio(QStringLiteral("B8_Udzial"), {QStringLiteral("Tak"), QStringLiteral("Nie")}, true);
        FakeControl &vat = window.add(TControlKind::CheckBox, QStringLiteral("B12_NieDotyczy"), true);
        vat.caption = QStringLiteral("Nie dotyczy (Wnioskodawca nie jest podatnikiem podatku VAT)");
        window.grid(QStringLiteral("BZ4_Grid"), 13, 1, 1, true);
        window.add(TControlKind::Other, QStringLiteral("B"), true);      // no "_": never numbered
        window.add(TControlKind::Other, QStringLiteral("Bez_Numeru"), true); // two components
    }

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
        writeAll(path, doc.toXml());
    }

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
    RecordingPrompter m_prompter;
    qint64 m_now = 1000000;

private slots:
    void init()
    {
        m_prompter.messages.clear();
        m_prompter.answers.clear();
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
};

void TestDocument::newApplicationStructure()
{
    const QString path = saveNew(QStringLiteral("nowy.qkw"));
    QCOMPARE(m_prompter.messages.last(), std::make_pair(TMsgKind::Plain, QStringLiteral("Dokument zapisany!")));

    const TXmlDocument doc = parseFile(path);
    const QStringList present = ids(doc);
    for (const char *id : {"B_1_Chapter", "A_OswONieposWymZobow", "A_OswOPosRachBank", "B_1_AttBudzet",
                           "B1_1_NazwaZadania", "B3R2_1_1_4", "BZ5_1_Grid"})
        QVERIFY2(present.contains(QString::fromLatin1(id)), id);
    // The shipped configuration uses no schedules, and no model survives.
    for (const char *id : {"A_AttHarmonogram", "B_1_AttHarmonogram", "ChapterB_Template", "B_AttBudzet",
                           "B1_NazwaZadania", "B_2_Chapter"})
        QVERIFY2(!present.contains(QString::fromLatin1(id)), id);
    // Instances keep the class of their model; the models themselves (and model rows) are gone.
    QStringList repeatable;
    for (TXmlterator it(doc.root(), QStringLiteral("TEMPL_repeatable"), {}, TXmlteratorFilter::ClassContains); !it.Eof();
         it.Next())
        repeatable << GetAttribute(it.Current(), "id");
    QCOMPARE(repeatable, (QStringList{"B_1_Chapter", "A_OswONieposWymZobow", "A_OswOPosRachBank", "B_1_AttBudzet"}));

    // Attachments follow the body in creation order.
    QStringList afterBody;
    for (const xmlNode *node = doc.root()->children; node; node = node->next) {
        if (IsElement(node) && HasAttribute(node, "id"))
            afterBody << GetAttribute(node, "id");
    }
    QCOMPARE(afterBody, (QStringList{"A_OswONieposWymZobow", "A_OswOPosRachBank", "B_1_AttBudzet"}));

    // Stamp: job count, competition data, version, checksum; all encoded.
    QCOMPARE(GetAttribute(FindNodeById(doc, QStringLiteral("Zadania_Count")), "encoding"), QStringLiteral("base64"));
    QCOMPARE(NodeText(FindNodeById(doc, QStringLiteral("Zadania_Count"))), QStringLiteral("MQ=="));
    QCOMPARE(valueOf(doc, QStringLiteral("W_NumerKonkursu")), QStringLiteral("3"));
    QCOMPARE(valueOf(doc, QStringLiteral("W_DataKonkursu")), QStringLiteral("2009-04-30"));
    QCOMPARE((QStringList{valueOf(doc, "VersionMajor"), valueOf(doc, "VersionMinor"), valueOf(doc, "VersionRelease"),
                          valueOf(doc, "VersionBuild")}),
             (QStringList{"1", "1", "004", "101"}));
    QCOMPARE(NodeText(FindNodeById(doc, QStringLiteral("VersionRelease"))), QStringLiteral("MDA0"));
    QCOMPARE(GetAttribute(FindNodeById(doc, QStringLiteral("crc")), "value_encoding"), QStringLiteral("base64"));
    QCOMPARE(valueOf(doc, QStringLiteral("crc")), GetCRC(doc));

    const QByteArray text = readAll(path);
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
    QVERIFY(document->SavedCRC().isEmpty()); // a new application counts as changed
    QVERIFY(document->IsModified());
    QCOMPARE(window[QStringLiteral("W_NumerKonkursu")].text, QStringLiteral("3"));
    QCOMPARE(window[QStringLiteral("B1_TytulZadania")].name, QStringLiteral("B1_1_TytulZadania"));
    QVERIFY(window.resets >= 1);
    QVERIFY(window.budgetRebuilds >= 1);
    QCOMPARE(document->AttachmentCount(), 3);
    QCOMPARE(document->AttachmentTitle(2), QStringLiteral("Zadanie 1: Budżet zadania"));
    QCOMPARE(document->Attachment(2)->XmlId, QStringLiteral("B_1_AttBudzet"));
    QCOMPARE(document->Attachment(2)->PageIndex, 9);
    QCOMPARE(document->Attachment(2)->ScrollBox, QStringLiteral("BZ5_ScrollBox"));
    QCOMPARE(document->GetAttachmentByName(QStringLiteral("zadanie 1: budżet zadania")), document->Attachment(2));
}

void TestDocument::savedFileLoadsUnchanged()
{
    FakeWindow window;
    buildWindow(window);
    const QString path = m_dir.filePath(QStringLiteral("stały.qkw"));
    {
        auto document = TDocument::Create(QString(), environment(&window));
        window[QStringLiteral("A1_PelnaNazwa")].text = QStringLiteral("Fundacja „Żółw”\r\nul. Długa 1");
        window[QStringLiteral("B1_TytulZadania")].text = QStringLiteral("Tytuł");
        document->SaveAs(path);
    }
    const QByteArray first = readAll(path);
    m_prompter.messages.clear();

    auto document = TDocument::Create(path, environment(&window));
    QCOMPARE(m_prompter.messages.size(), 1);
    QCOMPARE(m_prompter.messages.first().first, TMsgKind::Information);
    QVERIFY(!document->SavedCRC().isEmpty());
    QCOMPARE(document->SavedCRC(), document->LoadedStoredCRC());
    QCOMPARE(window[QStringLiteral("A1_PelnaNazwa")].text, QStringLiteral("Fundacja „Żółw”\r\nul. Długa 1"));
    m_now += 5000;
    QVERIFY(!document->IsModified());

    // Saving it again untouched writes the very same bytes.
    document->Save();
    QCOMPARE(readAll(path), first);
}

void TestDocument::versionRule_data()
{
    QTest::addColumn<QStringList>("version");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("older build") << QStringList{"1", "1", "004", "7"} << true;
    QTest::newRow("release without zeros") << QStringList{"1", "1", "4", "101"} << true;
    QTest::newRow("newer build") << QStringList{"1", "1", "004", "65535"} << true;
    QTest::newRow("other release") << QStringList{"1", "1", "005", "101"} << false;
    QTest::newRow("other minor") << QStringList{"1", "2", "004", "101"} << false;
    QTest::newRow("other major") << QStringList{"2", "1", "004", "101"} << false;
    QTest::newRow("release not a number counts as 0") << QStringList{"1", "1", "abc", "101"} << false;
    QTest::newRow("16-bit wrap: 65537 is 1") << QStringList{"65537", "1", "004", "101"} << true;
}

void TestDocument::versionRule()
{
    QFETCH(QStringList, version);
    QFETCH(bool, accepted);
    const QString path = saveNew(QStringLiteral("wersja.qkw"));
    tamper(path, [&](TXmlDocument &doc) {
        const char *names[] = {"VersionMajor", "VersionMinor", "VersionRelease", "VersionBuild"};
        for (int i = 0; i < 4; ++i)
            SetNodeValue(FindNodeById(doc, QString::fromLatin1(names[i])), version.at(i));
    });
    m_prompter.messages.clear();
    const QString error = loadError(path, environment());
    if (accepted) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        return;
    }
    QVERIFY(error.startsWith(QStringLiteral("Plik Wniosku który chcesz wczytać został utworzony w innej wersji")));
    // The checksum report comes first (the version stamp is outside the checksum).
    QCOMPARE(m_prompter.messages.size(), 1);
    QVERIFY(m_prompter.messages.first().second.startsWith(QStringLiteral("Suma kontrolna poprawna!")));
}

void TestDocument::versionRuleMessage()
{
    const QString path = saveNew(QStringLiteral("wersja2.qkw"));
    tamper(path, [](TXmlDocument &doc) {
        SetNodeValue(FindNodeById(doc, QStringLiteral("VersionRelease")), QStringLiteral("5"));
        SetNodeValue(FindNodeById(doc, QStringLiteral("VersionBuild")), QStringLiteral("7"));
        SetNodeValue(FindNodeById(doc, QStringLiteral("crc")), QString()); // no stored checksum
    });
    m_prompter.messages.clear();
    QCOMPARE(loadError(path, environment()),
             QStringLiteral("Plik Wniosku który chcesz wczytać został utworzony w innej wersji Generatora Wniosków "
                            "(1.1.005.007).\r\n\r\nNiestey plik nie jest kompatybilny z tą wersją Generatora "
                            "(1.1.004.101), i w związku z tym nie może być poprawnie wczytany.\r\nAby poprawnie "
                            "wczytać ten plik powinieneś użyć Generatoraw w wersji 1.1.004.XXX (ostarnia cyfra nie jest "
                            "istotna z punktu widzenia kompatybilności.)"));
    // An empty stored checksum counts as a mismatch here.
    QCOMPARE(m_prompter.messages.size(), 1);
    QCOMPARE(m_prompter.messages.first().first, TMsgKind::Error);
    QVERIFY(m_prompter.messages.first().second.startsWith(QStringLiteral("Błędna suma kontrolna!\r\n\r\n  [] - Suma")));
}

void TestDocument::ownVersionUnreadable()
{
    const QString path = saveNew(QStringLiteral("bez-wersji.qkw"));
    TDocumentEnvironment env = environment();
    env.OwnVersion = [] { return std::optional<TProgramVersion>(); };
    QCOMPARE(loadError(path, env),
             QStringLiteral("Nie udało się odczytać numeru wersji prgramu!\r\nNumer ten jest konieczny aby dało się "
                            "poprawnie wczytać Wniosek.\r\nWczytywanie wniosku zostało wstrzymane!"));

    TDocumentEnvironment env2 = environment();
    env2.OwnVersion = env.OwnVersion;
    auto document = TDocument::Create(QString(), env2);
    try {
        document->SaveAs(m_dir.filePath(QStringLiteral("nie-zapisany.qkw")));
        QFAIL("saved without a version");
    } catch (const EError &e) {
        QCOMPARE(e.message(), QStringLiteral("Nie udało się odczytać numeru wersji prgramu!\r\nNumer ten jest konieczny "
                                             "aby dało się poprawnie zapisać Wniosek.\r\nZapisywannie wniosku zostało "
                                             "przerwane!"));
    }
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("nie-zapisany.qkw"))));
}

void TestDocument::checksumReport()
{
    const QString path = saveNew(QStringLiteral("suma.qkw"));
    const QString stored = valueOf(parseFile(path), QStringLiteral("crc"));

    m_prompter.messages.clear();
    TDocument::Create(path, environment());
    QCOMPARE(m_prompter.messages.size(), 1);
    QCOMPARE(m_prompter.messages.first(),
             std::make_pair(TMsgKind::Information,
                            QStringLiteral("Suma kontrolna poprawna!\r\n\r\n  [%1] - Suma kontrolna z pliku\r\n"
                                           "  [%1] - Suma kontrolna obliczona")
                                .arg(stored)));

    // A value changed behind the program's back: reported, loaded anyway, unchanged.
    tamper(path, [](TXmlDocument &doc) {
        SetNodeValue(FindNodeById(doc, QStringLiteral("B1_1_TytulZadania")), QStringLiteral("dopisane"));
    });
    m_prompter.messages.clear();
    auto document = TDocument::Create(path, environment());
    const QString computed = document->LoadedComputedCRC();
    QVERIFY(computed != stored);
    QCOMPARE(m_prompter.messages.first(),
             std::make_pair(TMsgKind::Error, QStringLiteral("Błędna suma kontrolna!\r\n\r\n  [%1] - Suma kontrolna z "
                                                            "pliku\r\n  [%2] - Suma kontrolna obliczona")
                                                 .arg(stored, computed)));
    QCOMPARE(document->SavedCRC(), computed);
    QVERIFY(!document->IsModified());

    // No stored checksum: no report at all.
    tamper(path, [](TXmlDocument &doc) { SetNodeValue(FindNodeById(doc, QStringLiteral("crc")), QString()); });
    m_prompter.messages.clear();
    TDocument::Create(path, environment());
    QVERIFY(m_prompter.messages.isEmpty());
}

void TestDocument::damagedFiles_data()
{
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
    const QString path = saveNew(QStringLiteral("uszkodzony.qkw"));
    if (what == QLatin1String("garbage")) {
        writeAll(path, "to nie jest plik wniosku");
    } else if (what.startsWith(QLatin1String("count="))) {
        tamper(path, [&](TXmlDocument &doc) {
            SetNodeValue(FindNodeById(doc, QStringLiteral("Zadania_Count")), what.mid(6));
        });
    } else {
        tamper(path, [&](TXmlDocument &doc) { RemoveNode(FindNodeById(doc, what)); });
    }
    FakeWindow window;
    buildWindow(window);
    window.resets = 0;
    const QString error = loadError(path, environment(&window));
    QVERIFY2(error.startsWith(message), qPrintable(error));
    QVERIFY(window.resets >= 1); // the window is left cleared
}

void TestDocument::fileWithoutJobs()
{
    const QString path = saveNew(QStringLiteral("bez-zadan.qkw"));
    tamper(path, [](TXmlDocument &doc) {
        RemoveNode(FindNodeById(doc, QStringLiteral("B_1_Chapter")));
        RemoveNode(FindNodeById(doc, QStringLiteral("B_1_AttBudzet")));
        SetNodeValue(FindNodeById(doc, QStringLiteral("Zadania_Count")), QStringLiteral("0"));
    });
    auto document = TDocument::Create(path, environment());
    QCOMPARE(document->JobCount(), 1);
    QVERIFY(FindNodeById(document->XmlDocument(), QStringLiteral("B_1_Chapter")));
    QVERIFY(FindNodeById(document->XmlDocument(), QStringLiteral("B_1_AttBudzet")));
}

void TestDocument::handWrittenValues()
{
    const QString path = saveNew(QStringLiteral("recznie.qkw"));
    // A value typed into the file by hand: no marker, plain text.
    tamper(path, [](TXmlDocument &doc) {
        SetAttribute(FindNodeById(doc, QStringLiteral("A1_Miejscowosc")), "value", QStringLiteral("Łódź"));
    });

    FakeWindow window;
    window.add(TControlKind::Edit, QStringLiteral("A1_Miejscowosc"));
    auto document = TDocument::Create(path, environment(&window));
    QCOMPARE(window[QStringLiteral("A1_Miejscowosc")].text, QStringLiteral("Łódź"));
}

void TestDocument::backupNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("backup");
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
    for (const QString name : {QStringLiteral("wniosek.qkw"), QStringLiteral("wniosek")}) {
        const QString path = m_dir.filePath(name);
        const QString backup = m_dir.filePath(QStringLiteral("wniosek.bak"));
        QFile::remove(backup);
        auto document = TDocument::Create(QString(), environment(&window));
        window[QStringLiteral("B1_TytulZadania")].text = QStringLiteral("pierwszy");
        document->SaveAs(path);
        const QByteArray first = readAll(path);
        QVERIFY(!QFile::exists(backup));

        window[QStringLiteral("B1_TytulZadania")].text = QStringLiteral("drugi");
        document->Save();
        QCOMPARE(readAll(backup), first);
        QCOMPARE(valueOf(parseFile(path), QStringLiteral("B1_1_TytulZadania")), QStringLiteral("drugi"));
    }
}

void TestDocument::failedSaveLeavesTheFileIntact()
{
    FakeWindow window;
    buildWindow(window);
    const QString path = m_dir.filePath(QStringLiteral("pelny-dysk.qkw"));
    auto document = TDocument::Create(QString(), environment(&window));
    document->SaveAs(path);
    const QByteArray before = readAll(path);
    QVERIFY(before.size() > 4096);

    // The disk fills up in the middle of writing: the operating system refuses every
    // byte beyond 4 KiB (a file size limit applies to root as well).
    window[QStringLiteral("B1_TytulZadania")].text = QStringLiteral("zmiana, której nie da się zapisać");
    struct rlimit saved {};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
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
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY2(error.startsWith(QStringLiteral("Nie udało się zapisać wniosku w pliku \"%1\"").arg(path)), qPrintable(error));
    QVERIFY(error.endsWith(QStringLiteral("Poprzednia zawartość pliku nie została zmieniona.")));
    QCOMPARE(readAll(path), before);
    // No half-written file is left behind, and the document still holds the change.
    const QStringList left = QDir(m_dir.path()).entryList({QStringLiteral("pelny-dysk*")}, QDir::Files);
    QCOMPARE(left, QStringList{QStringLiteral("pelny-dysk.qkw")});
    QVERIFY(document->IsModified());
    document->Save();
    QCOMPARE(valueOf(parseFile(path), QStringLiteral("B1_1_TytulZadania")),
             QStringLiteral("zmiana, której nie da się zapisać"));
}

void TestDocument::saveIntoMissingFolderFails()
{
    auto document = TDocument::Create(QString(), environment());
    // A file stands where the folder should be: no user, root included, can write there.
    const QString blocker = m_dir.filePath(QStringLiteral("plik"));
    writeAll(blocker, "x");
    const QString path = blocker + QStringLiteral("/wniosek.qkw");
    try {
        document->SaveAs(path);
        QFAIL("saved into a folder that cannot exist");
    } catch (const EError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("nie można utworzyć pliku")), qPrintable(e.message()));
    }
    QVERIFY(document->SavedCRC().isEmpty()); // still changed
}

void TestDocument::changeDetection()
{
    FakeWindow window;
    buildWindow(window);
    const QString path = m_dir.filePath(QStringLiteral("zmiany.qkw"));
    auto document = TDocument::Create(QString(), environment(&window));
    document->SaveAs(path);
    QVERIFY(!document->SavedCRC().isEmpty());

    m_now += 2000;
    QVERIFY(!document->IsModified()); // a check that finds nothing: the next one waits a second
    window[QStringLiteral("B1_TytulZadania")].text = QStringLiteral("zmiana");
    m_now += 500;
    QVERIFY(!document->IsModified()); // not yet
    m_now += 501;
    QVERIFY(document->IsModified());
    // Undoing the change does not bring the unchanged state back before a save.
    window[QStringLiteral("B1_TytulZadania")].text.clear();
    m_now += 2000;
    QVERIFY(document->IsModified());
    QVERIFY(document->SavedCRC().isEmpty());

    document->Save();
    m_now += 2000;
    QVERIFY(!document->IsModified());
    // A change in a radio panel of part A counts as well.
    window[QStringLiteral("A4_Zobowiazany")].SetRadioChecked(0, true);
    m_now += 2000;
    QVERIFY(document->IsModified());
}

void TestDocument::jobIdentifiers_data()
{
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
    window[QStringLiteral("B1_TytulZadania")].text = QStringLiteral("pierwsze");
    QCOMPARE(document->AddJob(), 1);
    QCOMPARE(document->JobCount(), 2);
    QVERIFY(FindNodeById(document->XmlDocument(), QStringLiteral("B_2_Chapter")));
    QVERIFY(FindNodeById(document->XmlDocument(), QStringLiteral("B_2_AttBudzet")));
    QVERIFY(!FindNodeById(document->XmlDocument(), QStringLiteral("B_2_AttHarmonogram")));
    // AddJob copied the window first.
    QCOMPARE(valueOf(document->XmlDocument(), QStringLiteral("B1_1_TytulZadania")), QStringLiteral("pierwsze"));
    QVERIFY(document->GetAttachmentByName(QStringLiteral("Zadanie 2: Budżet zadania")));

    const TNavigatorNode *job2 = window.navigator.Find({"Wniosek", "Informacje dotyczące zadań", "Zadanie 2"});
    QVERIFY(job2);
    QCOMPARE(int(job2->Children.size()), 12);
    QVERIFY(!job2->Expanded);
    QCOMPARE(job2->Children.back().Caption, QStringLiteral("Oświadczenie"));
}

void TestDocument::addJobWithSchedules()
{
    auto config = TConfiguration::fromXml(ConfigWithBZ4, {});
    auto document = TDocument::Create(QString(), environment(nullptr, config.get()));
    document->AddJob();
    for (const char *id : {"A_AttHarmonogram", "B_1_AttHarmonogram", "B_2_AttHarmonogram", "BZ4_2_Grid"})
        QVERIFY2(FindNodeById(document->XmlDocument(), QString::fromLatin1(id)), id);
    QStringList titles;
    for (int i = 0; i < document->AttachmentCount(); ++i)
        titles << document->AttachmentTitle(i);
    QCOMPARE(titles, (QStringList{"Oświadczenie o nieposiadaniu wymagalnych zobowiązań",
                                  "Oświadczenie o posiadaniu rachunku bankowego", "Harmonogram realizacji projektu",
                                  "Zadanie 1: Harmonogram realizacji zadania", "Zadanie 1: Budżet zadania",
                                  "Zadanie 2: Harmonogram realizacji zadania", "Zadanie 2: Budżet zadania"}));
    QCOMPARE(valueOf(document->XmlDocument(), QStringLiteral("W_NumerKonkursu")), QStringLiteral("7"));
    // The model rows of the schedule grids are not copied with the attachment.
    const xmlNode *grid = FindNodeById(document->XmlDocument(), QStringLiteral("BZ4_2_Grid"));
    QVERIFY(TXmlterator(const_cast<xmlNode *>(grid), QStringLiteral("TEMPL_repeatable"), {},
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
    for (int job = 1; job <= 3; ++job) {
        SetNodeValue(FindNodeById(document->XmlDocument(), QStringLiteral("B1_%1_TytulZadania").arg(job)),
                     QStringLiteral("tytuł %1").arg(job));
        SetNodeValue(FindNodeById(document->XmlDocument(), QStringLiteral("B3R2_%1_1_4").arg(job)),
                     QStringLiteral("%1").arg(job * 10));
    }
    document->SelectJob(2, false); // job 3 in the controls; job 1 is not shown
    QCOMPARE(window[QStringLiteral("B1_TytulZadania")].text, QStringLiteral("tytuł 3"));

    document->RemoveJob(0);
    const TXmlDocument &doc = document->XmlDocument();
    QCOMPARE(document->JobCount(), 2);
    QCOMPARE(valueOf(doc, QStringLiteral("B1_1_TytulZadania")), QStringLiteral("tytuł 2"));
    QCOMPARE(valueOf(doc, QStringLiteral("B1_2_TytulZadania")), QStringLiteral("tytuł 3"));
    QCOMPARE(valueOf(doc, QStringLiteral("B3R2_2_1_4")), QStringLiteral("30"));
    for (const char *gone : {"B_3_Chapter", "B_3_AttBudzet", "B_3_AttHarmonogram", "B1_3_TytulZadania"})
        QVERIFY2(!FindNodeById(doc, QString::fromLatin1(gone)), gone);
    for (const char *kept : {"B_1_Chapter", "B_2_Chapter", "B_1_AttHarmonogram", "B_2_AttBudzet", "BZ5_2_Grid"})
        QVERIFY2(FindNodeById(doc, QString::fromLatin1(kept)), kept);

    QStringList titles;
    for (int i = 0; i < document->AttachmentCount(); ++i)
        titles << document->AttachmentTitle(i) + QLatin1Char('=') + document->Attachment(i)->XmlId;
    QCOMPARE(titles.mid(3), (QStringList{"Zadanie 1: Harmonogram realizacji zadania=B_1_AttHarmonogram",
                                         "Zadanie 1: Budżet zadania=B_1_AttBudzet",
                                         "Zadanie 2: Harmonogram realizacji zadania=B_2_AttHarmonogram",
                                         "Zadanie 2: Budżet zadania=B_2_AttBudzet"}));
    const TNavigatorNode *jobs = window.navigator.Find({"Wniosek", "Informacje dotyczące zadań"});
    QCOMPARE(int(jobs->Children.size()), 2);
    QCOMPARE(int(window.navigator.Root(QStringLiteral("Załączniki"))->Children.size()), 7);
}

void TestDocument::removeLastJobRefused()
{
    auto document = TDocument::Create(QString(), environment());
    try {
        document->RemoveJob(0);
        QFAIL("the only job was removed");
    } catch (const EError &e) {
        QCOMPARE(e.message(), QStringLiteral("TDocument.RemoveJob() >> can't remove last job."));
    }
}

void TestDocument::selectJobRebindsControls()
{
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window));
    document->AddJob();
    SetNodeValue(FindNodeById(document->XmlDocument(), QStringLiteral("B1_2_TytulZadania")), QStringLiteral("drugie"));
    window[QStringLiteral("B1_TytulZadania")].text = QStringLiteral("pierwsze");

    document->SelectJob(1, false);
    QCOMPARE(window[QStringLiteral("B1_TytulZadania")].name, QStringLiteral("B1_2_TytulZadania"));
    QCOMPARE(window[QStringLiteral("B1_TytulZadania")].text, QStringLiteral("drugie"));
    QCOMPARE(window[QStringLiteral("BZ4_Grid")].name, QStringLiteral("BZ4_2_Grid"));
    QCOMPARE(window[QStringLiteral("B")].name, QStringLiteral("B"));
    QCOMPARE(window[QStringLiteral("Bez_Numeru")].name, QStringLiteral("Bez_2_Numeru"));
    // The job left was copied into its nodes first.
    QCOMPARE(valueOf(document->XmlDocument(), QStringLiteral("B1_1_TytulZadania")), QStringLiteral("pierwsze"));

    // Selecting the selected job changes nothing, also not the edited control.
    window[QStringLiteral("B1_TytulZadania")].text = QStringLiteral("edytowane");
    document->SelectJob(1, true);
    QCOMPARE(window[QStringLiteral("B1_TytulZadania")].text, QStringLiteral("edytowane"));
    QVERIFY(window.shownJobs.isEmpty());

    document->SelectJob(0, true);
    QCOMPARE(window.shownJobs.size(), 1);
    QCOMPARE(window.shownJobs.first().first, 0);
    QCOMPARE(window.shownJobs.first().second, (QStringList{"Wniosek", "Informacje dotyczące zadań", "Zadanie 1"}));
    QVERIFY_THROWS_EXCEPTION(EError, document->SelectJob(2, false));

    // Destroying the document gives the controls back their design names.
    document.reset();
    QCOMPARE(window[QStringLiteral("B1_TytulZadania")].name, QStringLiteral("B1_TytulZadania"));
}

void TestDocument::removeSelectedLastJob()
{
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window));
    document->AddJob();
    document->AddJob();
    SetNodeValue(FindNodeById(document->XmlDocument(), QStringLiteral("B1_2_TytulZadania")), QStringLiteral("drugie"));
    document->SelectJob(2, false);
    window[QStringLiteral("B1_TytulZadania")].text = QStringLiteral("trzecie");

    document->RemoveJob(2);
    QCOMPARE(document->SelectedJob(), 1);
    QCOMPARE(window[QStringLiteral("B1_TytulZadania")].name, QStringLiteral("B1_2_TytulZadania"));
    QCOMPARE(window[QStringLiteral("B1_TytulZadania")].text, QStringLiteral("drugie"));

    // The next copy of the window writes job 2's values into job 2, and a job added
    // afterwards starts empty instead of taking over the removed job's values.
    document->SyncGuiToXml();
    QCOMPARE(valueOf(document->XmlDocument(), QStringLiteral("B1_2_TytulZadania")), QStringLiteral("drugie"));
    document->AddJob();
    QCOMPARE(valueOf(document->XmlDocument(), QStringLiteral("B1_3_TytulZadania")), QString());
}

void TestDocument::removeJobBeforeSelected()
{
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window));
    document->AddJob();
    document->AddJob();
    document->SelectJob(2, false);
    window[QStringLiteral("B1_TytulZadania")].text = QStringLiteral("trzecie, jeszcze w oknie");

    document->RemoveJob(0);
    QCOMPARE(document->SelectedJob(), 1);
    QCOMPARE(window[QStringLiteral("B1_TytulZadania")].name, QStringLiteral("B1_2_TytulZadania"));
    QCOMPARE(window[QStringLiteral("B1_TytulZadania")].text, QStringLiteral("trzecie, jeszcze w oknie"));

    window[QStringLiteral("B1_TytulZadania")].text = QStringLiteral("trzecie, poprawione");
    document->SyncGuiToXml();
    QCOMPARE(valueOf(document->XmlDocument(), QStringLiteral("B1_2_TytulZadania")), QStringLiteral("trzecie, poprawione"));
    QCOMPARE(valueOf(document->XmlDocument(), QStringLiteral("B1_1_TytulZadania")), QString());
    document->AddJob();
    QCOMPARE(valueOf(document->XmlDocument(), QStringLiteral("B1_3_TytulZadania")), QString());
}

void TestDocument::navigatorContent()
{
    FakeWindow window;
    auto document = TDocument::Create(QString(), environment(&window));
    const TNavigatorTree &tree = window.navigator;
    QCOMPARE(int(tree.Roots.size()), 3);
    QCOMPARE(tree.Roots[0].Caption, QStringLiteral("Wniosek"));
    QCOMPARE(tree.Roots[1].Caption, QStringLiteral("Załączniki"));
    QCOMPARE(tree.Roots[2].Caption, QStringLiteral("Weryfikacja Wniosku"));
    QVERIFY(tree.Roots[0].Expanded);
    const TNavigatorNode *partA = tree.Find({"Wniosek", "Dane i informacje o Wnioskodawcy"});
    QVERIFY(partA && partA->Expanded);
    QCOMPARE(int(partA->Children.size()), 10);
    QCOMPARE(partA->Children[8].Caption, QStringLiteral("Informacja o korzystaniu ze środków VORAN "));
    QVERIFY(tree.Find({"Wniosek", "Wstęp", "Pouczenie"}));
    QVERIFY(tree.Find({"Wniosek", "Informacje dotyczące zadań", "Zadanie 1", "Budżet zadania"}));
    QVERIFY(tree.Find({"Załączniki", "Zadanie 1: Budżet zadania"}));
    QCOMPARE(&document->Navigator() == &tree, false); // the window holds its own copy
}

void TestDocument::jobNames()
{
    auto document = TDocument::Create(QString(), environment());
    QCOMPARE(document->GetJobName(0), QStringLiteral("<Nazwa zadania jeszcze nie wybrana>"));
    QCOMPARE(document->GetJobTitle(0), QStringLiteral("<Tytuł zadania jeszcze nie został wprowadzony>"));
    QCOMPARE(document->GetJobName(5), QStringLiteral("<błąd>"));
    SetNodeValue(FindNodeById(document->XmlDocument(), QStringLiteral("B1_1_TytulZadania")), QStringLiteral("  Kurs  "));
    QCOMPARE(document->GetJobTitle(0), QStringLiteral("Kurs"));

    // The one-walk form agrees with the single lookups.
    document->AddJob();
    SetNodeValue(FindNodeById(document->XmlDocument(), QStringLiteral("B1_2_NazwaZadania")), QStringLiteral("Zadanie 7"));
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
    FakeControl &panel = window[QStringLiteral("A4_Zobowiazany")];
    xmlNode *node = FindNodeById(document->XmlDocument(), QStringLiteral("A4_Zobowiazany"));

    panel.SetRadioChecked(0, true);
    document->SyncGuiToXml();
    QCOMPARE(GetNodeValue(node), QStringLiteral("Tak"));
    QCOMPARE(GetAttribute(node, "encoding"), QStringLiteral("base64"));

    // Nothing chosen: the stored value stays.
    panel.SetRadioChecked(0, false);
    document->SyncGuiToXml();
    QCOMPARE(GetNodeValue(node), QStringLiteral("Tak"));

    const QList<std::pair<QString, QList<bool>>> loads = {
        {QStringLiteral("Nie"), {false, true}},
        {QStringLiteral("tak"), {false, false}},  // letter case matters
        {QStringLiteral("Tak "), {false, false}}, // and so do blanks
        {QStringLiteral("Tak"), {true, false}},
    };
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
    const QString path = m_dir.filePath(QStringLiteral("pole-wyboru.qkw"));
    auto document = TDocument::Create(QString(), environment(&window));
    FakeControl &box = window[QStringLiteral("B12_NieDotyczy")];
    xmlNode *node = FindNodeById(document->XmlDocument(), QStringLiteral("B12_1_NieDotyczy"));

    box.checked = false;
    document->SyncGuiToXml();
    QVERIFY(!HasAttribute(node, "checked"));
    QCOMPARE(GetAttribute(node, "style"), QStringLiteral("display: none"));
    QCOMPARE(NodeText(node), QStringLiteral("Nie dotyczy (Wnioskodawca nie jest podatnikiem podatku VAT)"));
    QCOMPARE(CrcNodeText(node), QStringLiteral("not checked"));

    box.checked = true;
    document->SaveAs(path);
    const TXmlDocument saved = parseFile(path);
    const xmlNode *stored = FindNodeById(saved, QStringLiteral("B12_1_NieDotyczy"));
    QCOMPARE(GetAttribute(stored, "checked"), QStringLiteral("true"));
    QCOMPARE(GetAttribute(stored, "style"), QStringLiteral("display: none")); // a later check keeps it
    QCOMPARE(CrcNodeText(stored), QStringLiteral("true"));

    box.checked = false;
    box.caption.clear();
    document.reset();
    auto reloaded = TDocument::Create(path, environment(&window));
    QVERIFY(window[QStringLiteral("B12_NieDotyczy")].checked);
    QCOMPARE(window[QStringLiteral("B12_NieDotyczy")].caption,
             QStringLiteral("Nie dotyczy (Wnioskodawca nie jest podatnikiem podatku VAT)"));
}

void TestDocument::plainGrids()
{
    auto config = TConfiguration::fromXml(ConfigWithBZ4, {});
    FakeWindow window;
    buildWindow(window);
    auto document = TDocument::Create(QString(), environment(&window, config.get()));
    document->AddJob();
    document->AddJob();
    document->SelectJob(2, false);
    FakeControl &grid = window[QStringLiteral("BZ4_Grid")];
    QCOMPARE(grid.name, QStringLiteral("BZ4_3_Grid"));
    xmlNode *table = FindNodeById(document->XmlDocument(), QStringLiteral("BZ4_3_Grid"));
    const auto dataRows = [&] {
        QList<QStringList> rows;
        for (TXmlterator tr = TXmlterator::elementsNamed(table, QStringLiteral("tr")); !tr.Eof(); tr.Next()) {
            QStringList cells;
            for (TXmlterator td = TXmlterator::elementsNamed(tr.Current(), QStringLiteral("td")); !td.Eof(); td.Next())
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
    grid.rows[1] = QStringList{"Styczeń", "x", "", "", "", "", "", "", "", "", "", "", ""};
    grid.rows[2] = QStringList{"Luty", "", "y", "", "", "", "", "", "", "", "", "", ""};
    grid.rows[3] = QStringList{"Marzec", "", "", "", "", "", "", "", "", "", "", "", ""};
    grid.rows[4] = QStringList{"Kwiecień", "", "", "", "", "", "", "", "", "", "", "", "z"};
    document->SyncGuiToXml();
    const QList<QStringList> rows = dataRows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].first(), QStringLiteral("Styczeń"));
    QCOMPARE(rows[2].first(), QStringLiteral("Kwiecień"));
    QCOMPARE(rows[2].last(), QStringLiteral("z"));
    // Written again, the rows are replaced, not added.
    document->SyncGuiToXml();
    QCOMPARE(dataRows().size(), 3);

    grid.reset();
    document->SyncXmlToGui();
    QCOMPARE(grid.GridRowCount(), 1 + 3 + 1);
    QCOMPARE(grid.rows[3].first(), QStringLiteral("Kwiecień"));
    QCOMPARE(grid.rows[4], QStringList(13, QString()));
}

void TestDocument::comboAndMemo()
{
    FakeWindow window;
    buildWindow(window);
    const QString path = m_dir.filePath(QStringLiteral("lista.qkw"));
    auto document = TDocument::Create(QString(), environment(&window));
    window[QStringLiteral("B1_CelZadania")].text = QStringLiteral("linia 1\r\nlinia 2\r\n");
    window[QStringLiteral("B1_NazwaZadania")].text = QStringLiteral("12) Zadanie dwunaste");
    document->SaveAs(path);
    tamper(path, [](TXmlDocument &doc) {
        SetNodeValue(FindNodeById(doc, QStringLiteral("B1_1_NazwaZadania")), QStringLiteral("12) ZADANIE DWUNASTE"));
    });
    // The window holds one document at a time: the old one goes before the new one comes.
    document.reset();
    auto reloaded = TDocument::Create(path, environment(&window));
    QCOMPARE(window[QStringLiteral("B1_CelZadania")].text, QStringLiteral("linia 1\r\nlinia 2\r\n"));
    QCOMPARE(window[QStringLiteral("B1_NazwaZadania")].text, QStringLiteral("12) Zadanie dwunaste"));

    tamper(path, [](TXmlDocument &doc) {
        SetNodeValue(FindNodeById(doc, QStringLiteral("B1_1_NazwaZadania")), QStringLiteral("99) Nie ma takiego"));
    });
    reloaded.reset();
    reloaded = TDocument::Create(path, environment(&window));
    QCOMPARE(window[QStringLiteral("B1_NazwaZadania")].text, QString());
}

void TestDocument::typedTableThroughDocument()
{
    FakeWindow window;
    buildWindow(window);
    const QString path = m_dir.filePath(QStringLiteral("tabela.qkw"));
    auto document = TDocument::Create(QString(), environment(&window));
    TGridModel &model = *window[QStringLiteral("A2_Reprezentanci")].model;
    model.GetCell(0, 0)->SetText(QStringLiteral("Imię i nazwisko"));
    model.GetCell(0, 1)->SetText(QStringLiteral("Jan Kowalski"));
    model.GetCell(1, 1)->SetText(QStringLiteral("Prezes"));
    document->SaveAs(path);
    QVERIFY(readAll(path).contains("crc=\"text\""));

    model.Clear();
    document.reset();
    auto reloaded = TDocument::Create(path, environment(&window));
    QCOMPARE(model.Text(0, 1), QStringLiteral("Jan Kowalski"));
    QCOMPARE(model.Text(1, 1), QStringLiteral("Prezes"));
    QCOMPARE(model.FixedRows(), 1);
    m_now += 5000;
    QVERIFY(!reloaded->IsModified());
    model.GetCell(1, 1)->SetText(QStringLiteral("Skarbnik"));
    m_now += 5000;
    QVERIFY(reloaded->IsModified());
}

void TestDocument::radioPanelWithoutButtons()
{
    FakeWindow window;
    window.add(TControlKind::RadioPanel, QStringLiteral("A5_JestOrgPub"));
    try {
        TDocument::Create(QString(), environment(&window));
        QFAIL("a radio panel without buttons was filled");
    } catch (const EError &e) {
        QCOMPARE(e.message(),
                 QStringLiteral("TDocument.SyncSingleControlGuiToXml() >> LoadPanelWithRadio() >> Radio buttons not found!"));
    }
}

QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
