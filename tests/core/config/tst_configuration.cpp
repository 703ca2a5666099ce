// Tests of the configuration store: the shipped configuration, item reading, switches and lookups.
#include "core/config/Configuration.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlIterator.h"

#include <QFile>
#include <QtTest>

using namespace qkw;

namespace {

const QString NoIdMessage = QStringLiteral("TConfigurationItem.Create() >> passed node have no ID!");
const QString NoGroupIdMessage = QStringLiteral("TConfigurationItem.Create() >> passed node parent group have no ID!");

// A reporter that collects the messages it is given.
struct Collector
{
    QStringList messages;
    ConfigurationErrorReporter reporter()
    {
        return [this](const QString &message) { messages.append(message); };
    }
};

QStringList itemIds(const TConfiguration &configuration)
{
    QStringList ids;
    for (int i = 0; i < configuration.Items().Count(); ++i)
        ids.append(configuration.Items().Id(i));
    return ids;
}

// A configuration with the one item `x` holding `value`.
std::unique_ptr<TConfiguration> withValue(const QString &value)
{
    const QString xml = QStringLiteral("<configuration><group id=\"g\"><item id=\"x\"><value>%1</value></item>"
                                       "</group></configuration>")
                            .arg(value.toHtmlEscaped());
    Collector collector;
    auto configuration = TConfiguration::fromXml(xml.toUtf8(), collector.reporter());
    if (!collector.messages.isEmpty())
        qWarning() << "unexpected report:" << collector.messages;
    return configuration;
}

} // namespace

class TestConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void shippedConfiguration();
    void shippedItems_data();
    void shippedItems();

    void switchWords_data();
    void switchWords();
    void dates_data();
    void dates();

    void itemFromElement_data();
    void itemFromElement();
    void malformedItemsAreReportedAndSkipped();
    void defaultReporterWarns();

    void identifiersArePlainCaseSensitive();
    void getItemAddsUnknownId();
    void unreadableConfiguration();

private:
    Collector m_globalReports;
};

void TestConfiguration::initTestCase()
{
    SetConfigurationErrorReporter(m_globalReports.reporter());
}

void TestConfiguration::cleanupTestCase()
{
    SetConfigurationErrorReporter({});
}

// Runs first: nothing has asked the global store for a missing id yet.
void TestConfiguration::shippedConfiguration()
{
    QCOMPARE(ConfigBool(QStringLiteral("UseAZ4")), false);
    QCOMPARE(ConfigBool(QStringLiteral("UseBZ4")), false);
    QCOMPARE(ConfigValue(QStringLiteral("NumerKonkursu")), QStringLiteral("3"));
    QVERIFY(ConfigIsDate(QStringLiteral("DataKonkursu")));
    QCOMPARE(ConfigValue(QStringLiteral("DataKonkursu")), QStringLiteral("2009-04-30"));
    QVERIFY(!Configuration().HasItem(QStringLiteral("AllowedJobs")));

    // Exactly the five items of the file, in identifier order; no item was reported.
    QCOMPARE(itemIds(Configuration()), (QStringList{QStringLiteral("CIT"), QStringLiteral("DataKonkursu"),
                                                    QStringLiteral("NumerKonkursu"), QStringLiteral("UseAZ4"),
                                                    QStringLiteral("UseBZ4")}));
    QCOMPARE(m_globalReports.messages, QStringList());
    // The store is created once.
    QCOMPARE(&Configuration(), &Configuration());
}

void TestConfiguration::shippedItems_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description");

    QTest::newRow("CIT") << QStringLiteral("CIT") << QStringLiteral("ConfigItemTemplate") << false << QString()
                         << QString() << QString();
    QTest::newRow("NumerKonkursu") << QStringLiteral("NumerKonkursu") << QStringLiteral("Konkurs") << true
                                   << QStringLiteral("Numer Konkursu") << QStringLiteral("3") << QString();
    QTest::newRow("DataKonkursu") << QStringLiteral("DataKonkursu") << QStringLiteral("Konkurs") << true
                                  << QStringLiteral("Data ogłoszenia konkursu") << QStringLiteral("2009-04-30")
                                  << QString();
    QTest::newRow("UseBZ4")
        << QStringLiteral("UseBZ4") << QStringLiteral("Attachments") << true
        << QStringLiteral("Użyć załącznika nr 4 do części B, \"Harmonogram do realizacji zadania\"")
        << QStringLiteral("Nie")
        << QStringLiteral(
               "Nie powinien być używany razem z załącznikeim nr 4 do częći A, \"Harmonogram do realizacji projektu\"");
    QTest::newRow("UseAZ4")
        << QStringLiteral("UseAZ4") << QStringLiteral("Attachments") << true
        << QStringLiteral("Użyć załącznika nr 4 do części A, \"Harmonogram do realizacji projektu\"")
        << QStringLiteral("Nie")
        << QStringLiteral(
               "Nie powinien być używany razem z załącznikeim nr 4 do częći B, \"Harmonogram do realizacji zadania\"");
}

void TestConfiguration::shippedItems()
{
    QFETCH(QString, id);
    const TConfigurationItem *item = Configuration().Items().Find(id);
    QVERIFY(item);
    QCOMPARE(item->Id, id);
    QTEST(item->Group, "group");
    QTEST(item->ReadOnly, "readOnly");
    QTEST(item->Name, "name");
    QTEST(item->Value, "value");
    QTEST(item->Description, "description");
}

void TestConfiguration::switchWords_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");

    const struct
    {
        const char *value;
        bool expected;
    } cases[] = {
        {"Tak", true},   {"TAK", true},    {"tAk", true},    {"True", true},  {"TRUE", true},
        {"true", true},  {"1", true},      {"-2", true},     {"0,5", true},   {" 1 ", true},
        {"Nie", false},  {"NIE", false},   {"nie", false},   {"False", false}, {"FALSE", false},
        {"0", false},    {"-0", false},    {"0,0", false},   {"", false},     {"Yes", false},
        {"Takk", false}, {"Prawda", false},
    };
    for (const auto &c : cases)
        QTest::newRow(c.value[0] ? c.value : "(empty)") << QString::fromUtf8(c.value) << c.expected;
}

void TestConfiguration::switchWords()
{
    QFETCH(QString, value);
    QFETCH(bool, expected);
    QCOMPARE(ConfigTextToBool(value), expected);
    // The same through a configuration file.
    auto configuration = withValue(value);
    QCOMPARE(configuration->GetItem(QStringLiteral("x")).Value, value);
    QCOMPARE(configuration->Bool(QStringLiteral("x")), expected);
}

void TestConfiguration::dates_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("program format") << QStringLiteral("2009-04-30") << true;
    QTest::newRow("no such day") << QStringLiteral("2009-02-30") << false;
    QTest::newRow("day first") << QStringLiteral("30-04-2009") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestConfiguration::dates()
{
    QFETCH(QString, value);
    QTEST(withValue(value)->IsDate(QStringLiteral("x")), "expected");
}

void TestConfiguration::itemFromElement_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description");

    QTest::newRow("full item in group")
        << QStringLiteral("<configuration><group id=\"g\" name=\"Grupa\"><item id=\"a\" readonly=\"true\">"
                          "<name>Nazwa</name><value>Wartość</value><description>Opis</description>"
                          "</item></group></configuration>")
        << QString() << QStringLiteral("a") << QStringLiteral("g") << true << QStringLiteral("Nazwa")
        << QStringLiteral("Wartość") << QStringLiteral("Opis");
    QTest::newRow("readonly in capitals")
        << QStringLiteral("<configuration><item id=\"a\" readonly=\"TRUE\"/></configuration>") << QString()
        << QStringLiteral("a") << QString() << true << QString() << QString() << QString();
    QTest::newRow("readonly other word")
        << QStringLiteral("<configuration><item id=\"a\" readonly=\"yes\"/></configuration>") << QString()
        << QStringLiteral("a") << QString() << false << QString() << QString() << QString();
    QTest::newRow("group element in capitals")
        << QStringLiteral("<configuration><GROUP id=\"G\"><item id=\"a\"/></GROUP></configuration>") << QString()
        << QStringLiteral("a") << QStringLiteral("G") << false << QString() << QString() << QString();
    QTest::newRow("group only as grandparent")
        << QStringLiteral("<configuration><group><section><item id=\"a\"/></section></group></configuration>")
        << QString() << QStringLiteral("a") << QString() << false << QString() << QString() << QString();
    QTest::newRow("first descendants in document order")
        << QStringLiteral("<configuration><item id=\"a\"><x><value>pierwsza</value></x><value>druga</value>"
                          "<name/><description>o<b>pis</b></description></item></configuration>")
        << QString() << QStringLiteral("a") << QString() << false << QString() << QStringLiteral("pierwsza")
        << QStringLiteral("opis");
    QTest::newRow("empty id") << QStringLiteral("<configuration><item id=\"\"><value>1</value></item></configuration>")
                              << QString() << QString() << QString() << false << QString() << QStringLiteral("1")
                              << QString();
    QTest::newRow("no id") << QStringLiteral("<configuration><group id=\"g\"><item><value>1</value></item>"
                                             "</group></configuration>")
                           << NoIdMessage << QString() << QString() << false << QString() << QString() << QString();
    QTest::newRow("no id, group without id")
        << QStringLiteral("<configuration><group><item/></group></configuration>") << NoIdMessage << QString()
        << QString() << false << QString() << QString() << QString();
    QTest::newRow("group without id")
        << QStringLiteral("<configuration><group name=\"Grupa\"><item id=\"a\"/></group></configuration>")
        << NoGroupIdMessage << QString() << QString() << false << QString() << QString() << QString();
}

void TestConfiguration::itemFromElement()
{
    QFETCH(QString, xml);
    QFETCH(QString, error);

    TXmlDocument document;
    LoadXmlFromBytes(document, xml.toUtf8());
    const TXmlterator it = TXmlterator::elementsNamed(document.root(), QStringLiteral("item"));
    QVERIFY(!it.Eof());

    try {
        const TConfigurationItem item(it.Current());
        QVERIFY2(error.isEmpty(), "expected EConfigurationError");
        QTEST(item.Id, "id");
        QTEST(item.Group, "group");
        QTEST(item.ReadOnly, "readOnly");
        QTEST(item.Name, "name");
        QTEST(item.Value, "value");
        QTEST(item.Description, "description");
    } catch (const EConfigurationError &e) {
        QCOMPARE(e.message(), error);
    }
}

void TestConfiguration::malformedItemsAreReportedAndSkipped()
{
    QFile file(QStringLiteral(QKW_TEST_DATA "/malformed-items.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    Collector collector;
    const auto configuration = TConfiguration::fromXml(file.readAll(), collector.reporter());

    QCOMPARE(collector.messages, (QStringList{NoIdMessage, NoGroupIdMessage}));
    // The commented item, the two malformed ones and the repeated "First" are left out.
    QCOMPARE(itemIds(*configuration), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    const TConfigurationItem *first = configuration->Items().Find(QStringLiteral("First"));
    QVERIFY(first);
    QCOMPARE(first->Value, QStringLiteral("Tak"));
    QCOMPARE(first->Name, QStringLiteral("Pierwszy"));
    QCOMPARE(configuration->Items().Find(QStringLiteral("Second"))->Group, QStringLiteral("Attachments"));
    // The global hook is not involved in loading a given file.
    QCOMPARE(m_globalReports.messages, QStringList());
}

void TestConfiguration::defaultReporterWarns()
{
    QTest::ignoreMessage(QtWarningMsg, NoIdMessage.toUtf8().constData());
    const auto configuration =
        TConfiguration::fromXml(QByteArrayLiteral("<configuration><item/><item id=\"a\"/></configuration>"), {});
    QCOMPARE(itemIds(*configuration), QStringList{QStringLiteral("a")});
}

void TestConfiguration::identifiersArePlainCaseSensitive()
{
    const QByteArray xml = QByteArrayLiteral("<configuration><group id=\"g\">"
                                             "<item id=\"b\"><value>małe b</value></item>"
                                             "<item id=\"B\"><value>duże B</value></item>"
                                             "<item id=\"a\"><value>Tak</value></item>"
                                             "</group></configuration>");
    Collector collector;
    const auto configuration = TConfiguration::fromXml(xml, collector.reporter());
    QCOMPARE(collector.messages, QStringList());

    // Code-unit order, whatever the machine's collation says (which would put "a" first).
    QCOMPARE(itemIds(*configuration), (QStringList{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(configuration->Value(QStringLiteral("b")), QStringLiteral("małe b"));
    QCOMPARE(configuration->Value(QStringLiteral("B")), QStringLiteral("duże B"));
    QVERIFY(configuration->HasItem(QStringLiteral("a")));
    QVERIFY(!configuration->HasItem(QStringLiteral("A")));
    QCOMPARE(configuration->Bool(QStringLiteral("A")), false);
    QCOMPARE(configuration->Bool(QStringLiteral("a")), true);
}

void TestConfiguration::getItemAddsUnknownId()
{
    // A private copy of the shipped configuration (resource name in another letter case).
    Collector collector;
    const auto configuration = TConfiguration::fromResource(QStringLiteral("config"), collector.reporter());
    QCOMPARE(configuration->Items().Count(), 5);

    QVERIFY(!configuration->HasItem(QStringLiteral("useaz4")));
    QCOMPARE(configuration->Bool(QStringLiteral("useaz4")), false);
    QVERIFY(configuration->HasItem(QStringLiteral("useaz4")));

    QVERIFY(!configuration->HasItem(QStringLiteral("AllowedJobs")));
    TConfigurationItem &added = configuration->GetItem(QStringLiteral("AllowedJobs"));
    QCOMPARE(added.Id, QStringLiteral("AllowedJobs"));
    QCOMPARE(added.Value, QString());
    QCOMPARE(added.Group, QString());
    QVERIFY(configuration->HasItem(QStringLiteral("AllowedJobs")));
    QCOMPARE(&configuration->GetItem(QStringLiteral("AllowedJobs")), &added);
    QCOMPARE(configuration->Items().Count(), 7);
    // The existing items are untouched.
    QCOMPARE(configuration->Value(QStringLiteral("NumerKonkursu")), QStringLiteral("3"));

    configuration->ClearItems();
    QCOMPARE(configuration->Items().Count(), 0);
    QVERIFY(!configuration->HasItem(QStringLiteral("NumerKonkursu")));
}

void TestConfiguration::unreadableConfiguration()
{
    Collector collector;
    QVERIFY_THROWS_EXCEPTION(EXmlError, TConfiguration::fromXml(QByteArrayLiteral("<configuration><item"),
                                                                collector.reporter()));
    QVERIFY_THROWS_EXCEPTION(EXmlError, TConfiguration::fromXml(QByteArray(), collector.reporter()));
    QVERIFY_THROWS_EXCEPTION(EXmlError,
                             TConfiguration::fromResource(QStringLiteral("NoSuchResource"), collector.reporter()));
    QCOMPARE(collector.messages, QStringList());
}

QTEST_GUILESS_MAIN(TestConfiguration)
#include "tst_configuration.moc"
