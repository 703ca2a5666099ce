// Tests of the configuration store: the shipped configuration, item reading, switches and lookups.
#include "core/config/Configuration.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlIterator.h"

#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace qkw;

namespace {

// The reporter's messages are compared word for word against these texts.
const QString NoIdMessage = u"TConfigurationItem.Create() >> passed node have no ID!"_s;
const QString NoGroupIdMessage = u"TConfigurationItem.Create() >> passed node parent group have no ID!"_s;

// A reporter that collects the messages it is given.
struct Collector
{
    QStringList messages;
    // The lambda keeps a pointer to this Collector, so the Collector must outlive every
    // configuration loaded with it. The member one stays installed from initTestCase to
    // cleanupTestCase.
    ConfigurationErrorReporter reporter()
    {
        return [this](const QString &message) { messages.append(message); };
    }
};

// The ids are listed in the store's own index order, which the tests expect to be code-unit order.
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
    // The value is HTML-escaped so that characters such as < or & reach the item as text instead
    // of breaking the XML.
    const QString xml = u"<configuration><group id=\"g\"><item id=\"x\"><value>%1</value></item>"
                                       "</group></configuration>"_s
                            .arg(value.toHtmlEscaped());
    Collector collector;
    auto configuration = TConfiguration::fromXml(xml.toUtf8(), collector.reporter());
    // An unexpected report only warns here; each test checks the values it reads.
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
    // Reports from the global store during the tests are collected instead of going to the default
    // reporter.
    SetConfigurationErrorReporter(m_globalReports.reporter());
}

void TestConfiguration::cleanupTestCase()
{
    // An empty reporter is installed again once all tests are done.
    SetConfigurationErrorReporter({});
}

// Runs first: nothing has asked the global store for a missing id yet.
void TestConfiguration::shippedConfiguration()
{
    // This test relies on running first: slots run in declaration order, and later tests could add
    // ids to the global store.
    QCOMPARE(ConfigBool(u"UseAZ4"_s), false);
    QCOMPARE(ConfigBool(u"UseBZ4"_s), false);
    QCOMPARE(ConfigValue(u"NumerKonkursu"_s), u"3"_s);
    QVERIFY(ConfigIsDate(u"DataKonkursu"_s));
    QCOMPARE(ConfigValue(u"DataKonkursu"_s), u"2009-04-30"_s);
    // HasItem only looks the id up; "AllowedJobs" is absent from the shipped file.
    QVERIFY(!Configuration().HasItem(u"AllowedJobs"_s));

    // Exactly the five items of the file, in identifier order; no item was reported.
    QCOMPARE(itemIds(Configuration()), (QStringList{u"CIT"_s, u"DataKonkursu"_s,
                                                    u"NumerKonkursu"_s, u"UseAZ4"_s,
                                                    u"UseBZ4"_s}));
    // Loading the shipped file produced no report.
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

    // The template item has a group but no name, value or description, and it is not read-only.
    QTest::newRow("CIT") << u"CIT"_s << u"ConfigItemTemplate"_s << false << QString()
                         << QString() << QString();
    QTest::newRow("NumerKonkursu") << u"NumerKonkursu"_s << u"Konkurs"_s << true
                                   << u"Numer Konkursu"_s << u"3"_s << QString();
    QTest::newRow("DataKonkursu") << u"DataKonkursu"_s << u"Konkurs"_s << true
                                  << u"Data ogłoszenia konkursu"_s << u"2009-04-30"_s
                                  << QString();
    QTest::newRow("UseBZ4")
        << u"UseBZ4"_s << u"Attachments"_s << true
        << u"Użyć załącznika nr 4 do części B, \"Harmonogram do realizacji zadania\""_s
        << u"Nie"_s
        << u"Nie powinien być używany razem z załącznikeim nr 4 do częći A, \"Harmonogram do realizacji projektu\""_s;
    QTest::newRow("UseAZ4")
        << u"UseAZ4"_s << u"Attachments"_s << true
        << u"Użyć załącznika nr 4 do części A, \"Harmonogram do realizacji projektu\""_s
        << u"Nie"_s
        << u"Nie powinien być używany razem z załącznikeim nr 4 do częći B, \"Harmonogram do realizacji zadania\""_s;
}

void TestConfiguration::shippedItems()
{
    QFETCH(QString, id);
    // Find() returns null for an unknown id, so the pointer is checked before any field is read.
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

    // Truth words match in any letter case. Non-zero numbers are true, including "-2", the comma
    // decimal "0,5" and the padded " 1 ", while "-0" and "0,0" count as zero. Any other word,
    // "Yes" included, is false.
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
    QCOMPARE(configuration->GetItem(u"x"_s).Value, value);
    QCOMPARE(configuration->Bool(u"x"_s), expected);
}

void TestConfiguration::dates_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("program format") << u"2009-04-30"_s << true;
    // Only a real day in year-month-day form counts as a date: 30 February and a day-first order
    // both fail.
    QTest::newRow("no such day") << u"2009-02-30"_s << false;
    QTest::newRow("day first") << u"30-04-2009"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestConfiguration::dates()
{
    QFETCH(QString, value);
    QTEST(withValue(value)->IsDate(u"x"_s), "expected");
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
        << u"<configuration><group id=\"g\" name=\"Grupa\"><item id=\"a\" readonly=\"true\">"
                          "<name>Nazwa</name><value>Wartość</value><description>Opis</description>"
                          "</item></group></configuration>"_s
        << QString() << u"a"_s << u"g"_s << true << u"Nazwa"_s
        << u"Wartość"_s << u"Opis"_s;
    // The readonly attribute is true only for the word "true" in any letter case; "yes" leaves it
    // false.
    QTest::newRow("readonly in capitals")
        << u"<configuration><item id=\"a\" readonly=\"TRUE\"/></configuration>"_s << QString()
        << u"a"_s << QString() << true << QString() << QString() << QString();
    QTest::newRow("readonly other word")
        << u"<configuration><item id=\"a\" readonly=\"yes\"/></configuration>"_s << QString()
        << u"a"_s << QString() << false << QString() << QString() << QString();
    // The group element's name is matched in any letter case, while its id keeps its case.
    QTest::newRow("group element in capitals")
        << u"<configuration><GROUP id=\"G\"><item id=\"a\"/></GROUP></configuration>"_s << QString()
        << u"a"_s << u"G"_s << false << QString() << QString() << QString();
    // Only a direct parent named group gives the item a group. Under a grandparent the group stays
    // empty and a missing group id is not reported.
    QTest::newRow("group only as grandparent")
        << u"<configuration><group><section><item id=\"a\"/></section></group></configuration>"_s
        << QString() << u"a"_s << QString() << false << QString() << QString() << QString();
    // Each field takes the first matching descendant in document order, so the value nested in <x>
    // wins. An empty <name/> gives an empty name, and the description joins the nested texts into
    // "opis".
    QTest::newRow("first descendants in document order")
        << u"<configuration><item id=\"a\"><x><value>pierwsza</value></x><value>druga</value>"
                          "<name/><description>o<b>pis</b></description></item></configuration>"_s
        << QString() << u"a"_s << QString() << false << QString() << u"pierwsza"_s
        << u"opis"_s;
    // An id attribute that is present but empty is accepted, unlike a missing one.
    QTest::newRow("empty id") << u"<configuration><item id=\"\"><value>1</value></item></configuration>"_s
                              << QString() << QString() << QString() << false << QString() << u"1"_s
                              << QString();
    QTest::newRow("no id") << u"<configuration><group id=\"g\"><item><value>1</value></item>"
                                             "</group></configuration>"_s
                           << NoIdMessage << QString() << QString() << false << QString() << QString() << QString();
    // The missing item id is reported even when the group lacks an id too.
    QTest::newRow("no id, group without id")
        << u"<configuration><group><item/></group></configuration>"_s << NoIdMessage << QString()
        << QString() << false << QString() << QString() << QString();
    QTest::newRow("group without id")
        << u"<configuration><group name=\"Grupa\"><item id=\"a\"/></group></configuration>"_s
        << NoGroupIdMessage << QString() << QString() << false << QString() << QString() << QString();
}

void TestConfiguration::itemFromElement()
{
    QFETCH(QString, xml);
    QFETCH(QString, error);

    TXmlDocument document;
    LoadXmlFromBytes(document, xml.toUtf8());
    // The test reads the first item element, wherever it lies in the tree.
    const TXmlterator it = TXmlterator::elementsNamed(document.root(), u"item"_s);
    QVERIFY(!it.Eof());

    try {
        const TConfigurationItem item(it.Current());
        // When an error is expected, reaching this line means the constructor did not throw, and
        // the row fails.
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

    // Each malformed item is reported once, in file order, and loading goes on.
    QCOMPARE(collector.messages, (QStringList{NoIdMessage, NoGroupIdMessage}));
    // The commented item, the two malformed ones and the repeated "First" are left out.
    QCOMPARE(itemIds(*configuration), (QStringList{u"First"_s, u"Second"_s}));
    const TConfigurationItem *first = configuration->Items().Find(u"First"_s);
    QVERIFY(first);
    // The "First" that is kept carries these values.
    QCOMPARE(first->Value, u"Tak"_s);
    QCOMPARE(first->Name, u"Pierwszy"_s);
    QCOMPARE(configuration->Items().Find(u"Second"_s)->Group, u"Attachments"_s);
    // The global hook is not involved in loading a given file.
    QCOMPARE(m_globalReports.messages, QStringList());
}

void TestConfiguration::defaultReporterWarns()
{
    // With an empty reporter the default one warns. ignoreMessage both hides that warning and
    // makes the test fail if it never appears.
    QTest::ignoreMessage(QtWarningMsg, NoIdMessage.toUtf8().constData());
    const auto configuration =
        TConfiguration::fromXml(QByteArrayLiteral("<configuration><item/><item id=\"a\"/></configuration>"), {});
    QCOMPARE(itemIds(*configuration), QStringList{u"a"_s});
}

void TestConfiguration::identifiersArePlainCaseSensitive()
{
    // The items are given in the order b, B, a to show that the store sorts them.
    const QByteArray xml = QByteArrayLiteral("<configuration><group id=\"g\">"
                                             "<item id=\"b\"><value>małe b</value></item>"
                                             "<item id=\"B\"><value>duże B</value></item>"
                                             "<item id=\"a\"><value>Tak</value></item>"
                                             "</group></configuration>");
    Collector collector;
    const auto configuration = TConfiguration::fromXml(xml, collector.reporter());
    QCOMPARE(collector.messages, QStringList());

    // Code-unit order, whatever the machine's collation says (which would put "a" first).
    QCOMPARE(itemIds(*configuration), (QStringList{u"B"_s, u"a"_s, u"b"_s}));
    QCOMPARE(configuration->Value(u"b"_s), u"małe b"_s);
    QCOMPARE(configuration->Value(u"B"_s), u"duże B"_s);
    QVERIFY(configuration->HasItem(u"a"_s));
    QVERIFY(!configuration->HasItem(u"A"_s));
    // Ids match only with the same case: "A" is unknown and gives false, while "a" holds "Tak".
    QCOMPARE(configuration->Bool(u"A"_s), false);
    QCOMPARE(configuration->Bool(u"a"_s), true);
}

void TestConfiguration::getItemAddsUnknownId()
{
    // A private copy of the shipped configuration (resource name in another letter case).
    Collector collector;
    // A fresh store loaded from a resource named "config", separate from the global one, with the
    // five shipped items.
    const auto configuration = TConfiguration::fromResource(u"config"_s, collector.reporter());
    QCOMPARE(configuration->Items().Count(), 5);

    QVERIFY(!configuration->HasItem(u"useaz4"_s));
    // Bool() on an unknown id adds that id as an item. "useaz4" differs from "UseAZ4" only in
    // case, so it becomes a new item.
    QCOMPARE(configuration->Bool(u"useaz4"_s), false);
    QVERIFY(configuration->HasItem(u"useaz4"_s));

    QVERIFY(!configuration->HasItem(u"AllowedJobs"_s));
    // GetItem() on an unknown id adds an empty item and returns a reference to it. A second call
    // returns the same object and adds nothing.
    TConfigurationItem &added = configuration->GetItem(u"AllowedJobs"_s);
    QCOMPARE(added.Id, u"AllowedJobs"_s);
    QCOMPARE(added.Value, QString());
    QCOMPARE(added.Group, QString());
    QVERIFY(configuration->HasItem(u"AllowedJobs"_s));
    QCOMPARE(&configuration->GetItem(u"AllowedJobs"_s), &added);
    // Five shipped items, plus "useaz4" and "AllowedJobs", make 7.
    QCOMPARE(configuration->Items().Count(), 7);
    // The existing items are untouched.
    QCOMPARE(configuration->Value(u"NumerKonkursu"_s), u"3"_s);

    // ClearItems() empties the store, so even shipped ids are gone afterwards.
    configuration->ClearItems();
    QCOMPARE(configuration->Items().Count(), 0);
    QVERIFY(!configuration->HasItem(u"NumerKonkursu"_s));
}

void TestConfiguration::unreadableConfiguration()
{
    Collector collector;
    // Truncated XML, empty input and an unknown resource each throw EXmlError, and none of them
    // reaches the item reporter.
    QVERIFY_THROWS_EXCEPTION(EXmlError, TConfiguration::fromXml(QByteArrayLiteral("<configuration><item"),
                                                                collector.reporter()));
    QVERIFY_THROWS_EXCEPTION(EXmlError, TConfiguration::fromXml(QByteArray(), collector.reporter()));
    QVERIFY_THROWS_EXCEPTION(EXmlError,
                             TConfiguration::fromResource(u"NoSuchResource"_s, collector.reporter()));
    QCOMPARE(collector.messages, QStringList());
}

QTEST_GUILESS_MAIN(TestConfiguration)
#include "tst_configuration.moc"
