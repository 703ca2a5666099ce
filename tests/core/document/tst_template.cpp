// Checks the application template that every application file is copied from: the
// identifiers the window binds to, the skeleton the document object navigates, the model
// sections it multiplies, and that its values can be checksummed, written and read back.
#include "core/common/Error.h"
#include "core/common/Resources.h"
#include "core/document/Crc.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// One group of identifiers that share element, checksum kind, class list and default.
struct ExpectedGroup
{
    // Split on blanks with empty parts skipped, so doubled blanks are harmless; each resulting
    // identifier gets its own copy of the group's expectations.
    const char *ids;     // blank-separated identifiers
    const char *element; // element name
    // A null pointer becomes hasCrc false, so identifier() demands the attribute be absent; an
    // empty string would instead demand an attribute with empty content.
    const char *crc;     // value of the `crc` attribute; nullptr: no attribute
    const char *classes; // the whole class list (order free); "" for none
    // A null pointer marks the group as containers, which makes identifier() return before any
    // check of children or stored value.
    const char *value;   // default content; nullptr for containers (content not checked)
};

// The binding catalogue of the template. Typed tables and value elements must be empty
// (or hold exactly their default); containers may hold anything.
constexpr ExpectedGroup Catalogue[] = {
    {"crc", "input", nullptr, "", ""},
    {"VersionMajor VersionMinor VersionRelease VersionBuild", "span", nullptr, "", "0"},
    {"W_NumerKonkursu W_DataKonkursu", "span", "text", "", ""},
    // part A
    {"A1_PelnaNazwa A1_Miejscowosc A1_Ulica A1_NrPosesji A1_Gmina A1_Powiat A1_Wojewodztwo", "input", "text", "", ""},
    {"A1_KodPocztowy", "input", "text", "TEMPL_kodpocztowy", ""},
    {"A1_Kierunkowy", "input", "text", "TEMPL_kierunkowy", ""},
    {"A1_NrTelefonu A1_NrFaxu", "input", "text", "TEMPL_telefon", ""},
    {"A1_Email", "input", "text", "TEMPL_email", ""},
    {"A1_Homesite", "input", "text", "TEMPL_homesite", ""},
    {"A2_Reprezentanci A3_OsobyUpowaznione", "div", nullptr, "TStringGridEx", ""},
    {"A4_Zobowiazany A4_Zalega", "span", "text", "TEMPL_Radio", ""},
    {"A4_IdVoran A4_Podstawa1", "input", "text", "", ""},
    {"A4_Kwota", "input", "text", "TEMPL_cash", ""},
    {"A5_ZawieraZapis A5_JestOrgPub A5_JestPodatnikiem A5_JestNieupraw", "span", "text", "TEMPL_Radio", ""},
    {"A5_REGON", "input", "regon", "TEMPL_regon", ""},
    {"A5_NIP", "input", "nip", "TEMPL_nip", ""},
    {"A5_DataRejestru", "input", "text", "TEMPL_date", ""},
    {"A5_Status A5_NrRejestru A5_Organ A5_PodstawaZw A5_PodstawaNieObniz", "input", "text", "", ""},
    {"A6_Nieodplatna A6_Odplatna A7_Przedmiot", "textarea", "text", "", ""},
    {"A7_Numer", "input", "text", "", ""},
    {"A8_Prowadzi", "span", "text", "TEMPL_Radio", ""},
    {"A8_Data", "input", "text", "TEMPL_date", ""},
    {"A8_Opis", "textarea", "text", "", ""},
    {"A9_CzyKorzystal", "span", nullptr, "TEMPL_Radio", ""},
    {"A9_InfoOKorzystaniu", "div", nullptr, "TStringGridEx", ""},
    {"A9_TotalPrzyznana A9_TotalRozliczona", "input", "cash", "TEMPL_cash", ""},
    {"A10_Wypis A10_Statut A10_Pelno A10_Umowa A10_Inne", "span", "text", "TEMPL_Radio", ""},
    // part B
    {"Zadania_Count", "span", "text", "", "0"},
    {"ChaptersB_Container", "ul", nullptr, "", nullptr},
    {"ChapterB_Template", "li", nullptr, "TEMPL_repeatable TEMPL_ChapterB", nullptr},
    {"B1_NazwaZadania B1_TytulZadania B1_IleLat", "input", "text", "", ""},
    {"B1_NazwaZadania_Opis", "span", nullptr, "", ""},
    {"B1_NazwaZadania_Podzadanie1 B1_NazwaZadania_Podzadanie2 B1_NazwaZadania_Podzadanie3", "input", "checkbox", "",
     ""},
    {"B1_ZakresTeryt B1_CharakterZad B1_RealizWRamach", "span", "text", "TEMPL_Radio", ""},
    {"B1_CelZadania B1_OpisZadania B1_DoborInstrum B1_Miejsca", "textarea", "text", "", ""},
    {"B1_Od B1_Do", "input", "text", "TEMPL_date", ""},
    {"B2_Beneficjenci B2_NalezyWykazac", "textarea", "text", "", ""},
    // chapters B3 and B9 are added per year below
    {"B4_Rezultaty B5_Bazowe B5_Wkladu B5_Produktu B5_Rezultatu B5_Opis B6_Kadry B6_Lokale B6_Doswiadczenie "
     "B7_NazwaAdres B7_Opis B8_Opis",
     "textarea", "text", "", ""},
    {"B8_Udzial", "span", "text", "TEMPL_Radio", ""},
    {"B10_Powiazane B11_DokumentacjaTech B11_UzasDofin B11_InfOWyd B11_OcenMeryt B11_KwotaWnioskowana B11_Inne",
     "span", "text", "TEMPL_Radio", ""},
    {"B10_Opis", "textarea", "text", "", ""},
    {"B12_Pt4 B12_Pt7", "span", "text", "TEMPL_Radio", ""},
    {"B12_Miejscowosc1 B12_Data1 B12_Podpis1 B12_Miejscowosc2 B12_Data2 B12_Podpis2", "span", "text", "", ""},
    {"B12_NieDotyczy", "input", "checkbox", "", "Nie dotyczy (Wnioskodawca nie jest podatnikiem podatku VAT)"},
    // attachments
    {"A_OswONieposWymZobow A_OswOPosRachBank A_AttHarmonogram B_AttHarmonogram B_AttBudzet", "div", nullptr,
     "TEMPL_repeatable", nullptr},
    {"AZ2_Miejscowosc AZ2_DataOsw AZ2_Data AZ2_Nazwa AZ2_Adres AZ2_Podpis", "span", "text", "", ""},
    {"AZ2_NIP AZ3_NIP", "span", "nip", "", ""},
    {"AZ3_Miejscowosc AZ3_DataOsw AZ3_Data AZ3_Nazwa AZ3_Adres AZ3_Podpis", "span", "text", "", ""},
    {"AZ3_Rachunki AZ4_Grid BZ4_Grid", "table", nullptr, "TEMPL_grid", nullptr},
    {"AZ4_Rok BZ4_Rok BZ5_Rok", "input", "text", "", ""},
    {"AZ4_Sporzadzil AZ4_Telefon AZ4_Podpis", "span", "text", "", ""},
    {"BZ4_NazwaZadania BZ4_Sporzadzil BZ4_Telefon BZ4_Podpis", "span", "text", "", ""},
    {"BZ5_NazwaZadania BZ5_Sporzadzil BZ5_Telefon BZ5_Podpis", "span", "text", "", ""},
    {"BZ5_Grid BZ5_GridSmall", "div", nullptr, "TStringGridEx", ""},
};

// Each prefix is joined with each field by an underscore, for example "B3R2_1_1", giving 3 × 15 =
// 45 identifiers, all numeric inputs defaulting to "0".
const char *const YearPrefixesB3[] = {"B3", "B3R2", "B3R3"};
const char *const FieldsB3[] = {"LiczbaOsob", "LiczbaInstytucji", "1_1", "1_2", "1_3", "1_4", "1_5",
                                "2_2",        "2_3",              "2_4", "2_5", "3_2", "3_3", "3_4", "3_5"};
// Same pattern as chapter B3: 3 × 12 = 36 identifiers such as "B9R3_KosztyInwest", all cash inputs
// with an empty default.
const char *const YearPrefixesB9[] = {"B9", "B9R2", "B9R3"};
const char *const FieldsB9[] = {"CalkowityKoszt",     "WkladWlasny",         "LaczneKoszty",
                                "WkladWlasny2",       "WysSrotFinans",       "WysSrotFinansBenefi",
                                "WartWkladuNiefinans", "WartWkladuNiefinansWolont", "WartWkladuRzecz",
                                "WnioskowanaKwota",   "KosztyBiezace",       "KosztyInwest"};

// The flattened expectation for a single identifier, produced from a catalogue group or from the
// year tables.
struct Expected
{
    QString element;
    // Kept apart from crc because an absent attribute and an empty one are different expectations.
    bool hasCrc = false;
    QString crc;
    QSet<QString> classes;
    // True when the catalogue gives no default; the content of such elements is not checked.
    bool container = false;
    QString value;
};

// Decodes as Latin-1, which is exact only for the plain ASCII that the catalogue uses.
QString fromAscii(const char *text)
{
    return QString::fromLatin1(text);
}

// Expands the catalogue and the two year tables into one map from identifier to expectations;
// initTestCase pins its size at 225.
QHash<QString, Expected> expectedIdentifiers()
{
    QHash<QString, Expected> result;
    // qFatal aborts the whole run rather than one test function, so a duplicate entry in the
    // tables stops everything before any template check runs.
    auto add = [&result](const QString &id, const Expected &expected) {
        if (result.contains(id))
            qFatal("identifier declared twice: %s", qPrintable(id));
        result.insert(id, expected);
    };
    for (const ExpectedGroup &group : Catalogue) {
        Expected expected;
        expected.element = fromAscii(group.element);
        expected.hasCrc = group.crc != nullptr;
        expected.crc = group.crc ? fromAscii(group.crc) : QString();
        // An empty class list gives an empty set, which identifier() then compares against the
        // element's own class set.
        const QStringList classes = fromAscii(group.classes).split(u' ', Qt::SkipEmptyParts);
        expected.classes = QSet<QString>(classes.begin(), classes.end());
        expected.container = group.value == nullptr;
        expected.value = group.value ? fromAscii(group.value) : QString();
        for (const QString &id : fromAscii(group.ids).split(u' ', Qt::SkipEmptyParts))
            add(id, expected);
    }
    // B3 fields share crc "text", the single class TEMPL_number and the default "0".
    for (const char *prefix : YearPrefixesB3) {
        for (const char *field : FieldsB3)
            add(fromAscii(prefix) + u'_' + fromAscii(field),
                {u"input"_s, true, u"text"_s, {u"TEMPL_number"_s}, false, u"0"_s});
    }
    // B9 fields share crc "cash", the single class TEMPL_cash and an empty default.
    for (const char *prefix : YearPrefixesB9) {
        for (const char *field : FieldsB9)
            add(fromAscii(prefix) + u'_' + fromAscii(field),
                {u"input"_s, true, u"cash"_s, {u"TEMPL_cash"_s}, false, QString()});
    }
    return result;
}

// Accepts a null node and returns an empty list for it, so chained calls such as
// elementChildren(modelRow(x)) need no null checks; nodes for which IsElement is false, such as
// text, are skipped.
QList<xmlNode *> elementChildren(const xmlNode *node)
{
    QList<xmlNode *> result;
    for (xmlNode *child = node ? node->children : nullptr; child; child = child->next) {
        if (qkw::IsElement(child))
            result.append(child);
    }
    return result;
}

// Collects every node the iterator yields for the attribute, in its order, starting from and
// including the subtree of root.
QList<xmlNode *> elementsWithAttribute(xmlNode *root, const QString &attribute)
{
    QList<xmlNode *> result;
    for (auto it = qkw::TXmlterator::withAttribute(root, attribute); !it.Eof(); it.Next())
        result.append(it.Current());
    return result;
}

// Compared as a set, so class order does not matter and a repeated class counts once.
QSet<QString> classSet(const xmlNode *node)
{
    const QStringList classes = qkw::GetAttribute(node, "class").split(u' ', Qt::SkipEmptyParts);
    return QSet<QString>(classes.begin(), classes.end());
}

// Starts at the parent, so a node is never its own ancestor; a null node gives false.
bool isAncestor(const xmlNode *ancestor, const xmlNode *node)
{
    for (const xmlNode *p = node ? node->parent : nullptr; p; p = p->parent) {
        if (p == ancestor)
            return true;
    }
    return false;
}

// The model row of a plain grid: its only row with the class TEMPL_repeatable.
xmlNode *modelRow(xmlNode *table)
{
    // Zero model rows and more than one both give nullptr, so a grid with an ambiguous model is
    // reported as missing its model.
    xmlNode *found = nullptr;
    for (xmlNode *row : elementChildren(table)) {
        if (qkw::HasClass(row, u"TEMPL_repeatable"_s)) {
            if (found)
                return nullptr;
            found = row;
        }
    }
    return found;
}

// An identified element, or (column >= 0) a cell of the model row of the grid `id`.
xmlNode *locate(const qkw::TXmlDocument &doc, const QString &id, int column)
{
    // A negative column returns the identified node as is, which may be nullptr.
    xmlNode *node = qkw::FindNodeById(doc, id);
    if (column < 0)
        return node;
    // A null or model-less table gives an empty cell list, so any column then yields nullptr; for
    // example, AZ4_Grid with column 12 picks the thirteenth cell, the XII month column.
    const QList<xmlNode *> cells = elementChildren(modelRow(node));
    return column < cells.size() ? cells.at(column) : nullptr;
}

// Chapter or attachment an identifier belongs to ("A4", "B9", "AZ3"), empty for service
// nodes and containers.
QString sectionOf(const QString &id)
{
    // Checked before the regular expression, which would not match these because Z is not a digit;
    // "BZ4_Grid" gives "BZ4".
    if (id.startsWith(u"AZ"_s) || id.startsWith(u"BZ"_s))
        return id.section(u'_', 0, 0);
    // The optional R2 or R3 year suffix is dropped: "B3R2_2_4" gives "B3" and "A10_Wypis" gives
    // "A10". "A_AttHarmonogram", "Zadania_Count" and "VersionMajor" do not match, so they give an
    // empty string.
    static const QRegularExpression chapter(u"^([AB])(\\d+)(R[23])?_"_s);
    const QRegularExpressionMatch match = chapter.match(id);
    return match.hasMatch() ? match.captured(1) + match.captured(2) : QString();
}

} // namespace

// The template is parsed once in initTestCase; read-only tests share m_doc, while those that write
// clone it first.
class TestTemplate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void identifierSet();
    void identifier_data();
    void identifier();

    void declarationAndHead();
    void bodySkeleton();
    void fieldsSitInTheirChapters();

    void gridModels_data();
    void gridModels();
    void crcElementsWithoutIdAreGridCells();

    void checksumOfTheTemplate();
    void removeRepeatablesLeavesNoModel();

    void valueRoundTrip_data();
    void valueRoundTrip();

private:
    xmlNode *body() const;
    xmlNode *form() const;

    // The raw resource bytes, kept so that text-level facts the parse does not preserve, such as
    // the exact XML declaration, can be checked.
    QByteArray m_bytes;
    qkw::TXmlDocument m_doc;
    // Filled once in initTestCase and consulted by every test as the reference list of
    // identifiers.
    QHash<QString, Expected> m_expected;
};

void TestTemplate::initTestCase()
{
    m_bytes = qkw::LoadRawResource(u"XMLTEMPLATE"_s);
    // An empty resource fails the whole test case here, before parsing is attempted.
    QVERIFY(!m_bytes.isEmpty());
    try {
        // Parse errors arrive as EError exceptions and are turned into an ordinary test failure
        // instead of escaping the test runner.
        qkw::LoadXmlFromBytes(m_doc, m_bytes);
    } catch (const qkw::EError &error) {
        QFAIL(qPrintable(error.message()));
    }
    m_expected = expectedIdentifiers();
    // The size is pinned, so adding or removing an identifier in the tables also requires changing
    // this number and the matching one in identifierSet.
    QCOMPARE(m_expected.size(), 225);
}

xmlNode *TestTemplate::body() const
{
    // Returns the first body element under the root, or nullptr when there is none.
    for (xmlNode *child : elementChildren(m_doc.root())) {
        if (qkw::ElementIs(child, "body"))
            return child;
    }
    return nullptr;
}

xmlNode *TestTemplate::form() const
{
    // With no body, elementChildren(nullptr) is empty, so this returns nullptr as well.
    for (xmlNode *child : elementChildren(body())) {
        if (qkw::ElementIs(child, "form"))
            return child;
    }
    return nullptr;
}

void TestTemplate::identifierSet()
{
    // Counts every occurrence of each identifier, so duplicates show up as counts above one.
    QHash<QString, int> seen;
    for (xmlNode *node : elementsWithAttribute(m_doc.root(), u"id"_s))
        ++seen[qkw::GetAttribute(node, "id")];
    QVERIFY2(!qkw::HasAttribute(m_doc.root(), "id"), "the root element carries no identifier");

    QStringList duplicates;
    QStringList unexpected;
    // Both lists are filled in a single pass over the identifiers found in the template.
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        if (it.value() > 1)
            duplicates.append(it.key());
        if (!m_expected.contains(it.key()))
            unexpected.append(it.key());
    }
    QStringList missing;
    for (auto it = m_expected.cbegin(); it != m_expected.cend(); ++it) {
        if (!seen.contains(it.key()))
            missing.append(it.key());
    }
    // Sorted because QHash iteration order is unspecified, which keeps failure messages stable
    // from run to run.
    duplicates.sort();
    unexpected.sort();
    missing.sort();
    QVERIFY2(duplicates.isEmpty(), qPrintable(u"duplicate ids: "_s + duplicates.join(u", "_s)));
    QVERIFY2(unexpected.isEmpty(), qPrintable(u"ids not in the catalogue: "_s + unexpected.join(u", "_s)));
    QVERIFY2(missing.isEmpty(), qPrintable(u"missing ids: "_s + missing.join(u", "_s)));
    // This count of distinct identifiers equals the catalogue size only when nothing is missing
    // and nothing unexpected appears.
    QCOMPARE(seen.size(), 225);
}

void TestTemplate::identifier_data()
{
    QTest::addColumn<QString>("id");
    // Sorted so that the data rows come out in a fixed order despite QHash.
    QStringList ids = m_expected.keys();
    ids.sort();
    for (const QString &id : ids)
        QTest::newRow(qPrintable(id)) << id;
}

void TestTemplate::identifier()
{
    QFETCH(QString, id);
    // The identifier always comes from m_expected.keys(), so this lookup never falls back to a
    // default-constructed Expected.
    const Expected expected = m_expected.value(id);
    const xmlNode *node = qkw::FindNodeById(m_doc, id);
    QVERIFY(node);

    QCOMPARE(qkw::NodeName(node), expected.element);
    QCOMPARE(qkw::HasAttribute(node, "crc"), expected.hasCrc);
    QCOMPARE(qkw::GetAttribute(node, "crc"), expected.crc);
    QCOMPARE(classSet(node), expected.classes);

    // Check boxes are recognised by their crc kind, because they are inputs with a different type
    // attribute and a different way of storing their value.
    const bool checkBox = expected.crc == u"checkbox"_s;
    // Input elements are read-only text fields, except check boxes, whose type is checkbox.
    if (expected.element == u"input"_s) {
        QCOMPARE(qkw::GetAttribute(node, "readonly"), u"true"_s);
        QCOMPARE(qkw::GetAttribute(node, "type"), checkBox ? u"checkbox"_s : u"text"_s);
    }
    if (expected.element == u"textarea"_s) {
        QCOMPARE(qkw::GetAttribute(node, "readonly"), u"true"_s);
        QCOMPARE(qkw::GetAttribute(node, "rows"), u"5"_s);
    }
    // A clean template carries no encoding markers; valueRoundTrip shows that they appear only
    // after a value is written.
    QVERIFY(!qkw::HasAttribute(node, "encoding"));
    QVERIFY(!qkw::HasAttribute(node, "value_encoding"));
    if (expected.container)
        return;

    // A value element holds its default and nothing else: no blanks, no comments, no
    // nested markup, so that writing a value and checksumming it see exactly one value.
    if (expected.element == u"input"_s && !checkBox) {
        // Text inputs keep their default in the value attribute and must have no children at all.
        QVERIFY(qkw::HasAttribute(node, "value"));
        QCOMPARE(qkw::GetAttribute(node, "value"), expected.value);
        QCOMPARE(qkw::ChildCount(node), 0);
        return;
    }
    if (checkBox) {
        // A check box starts unchecked, with no value and no checked attribute; its default is its
        // caption, for example B12_NieDotyczy.
        QVERIFY(!qkw::HasAttribute(node, "value"));
        QVERIFY(!qkw::HasAttribute(node, "checked"));
    }
    if (expected.value.isEmpty()) {
        QCOMPARE(qkw::ChildCount(node), 0);
    } else {
        QCOMPARE(qkw::ChildCount(node), 1);
        // The only child must be a text node, not an element or a comment, whose text equals the
        // default.
        QVERIFY(node->children->type == XML_TEXT_NODE);
        QCOMPARE(qkw::NodeText(node->children), expected.value);
    }
    // a check box's caption is its plain text; other elements read as their stored value
    QCOMPARE(checkBox ? qkw::NodeText(node) : qkw::GetNodeValue(node), expected.value);
}

void TestTemplate::declarationAndHead()
{
    // Compared on the raw bytes, since the parsed tree does not preserve the declaration's literal
    // spelling.
    QVERIFY(m_bytes.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"));
    QVERIFY2(!m_bytes.contains("&nbsp;"), "no named entities without a DTD");

    // intSubset is the document type declaration that libxml2 keeps on the parsed document.
    const xmlDtd *dtd = m_doc.get()->intSubset;
    QVERIFY(dtd);
    QCOMPARE(qkw::XmlString(dtd->name), u"html"_s);
    QCOMPARE(qkw::XmlString(dtd->ExternalID), u"-//W3C//DTD XHTML 1.0 Transitional//EN"_s);
    QCOMPARE(qkw::XmlString(dtd->SystemID), u"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd"_s);

    xmlNode *html = m_doc.root();
    QVERIFY(qkw::ElementIs(html, "html"));
    QVERIFY(html->ns);
    QCOMPARE(qkw::XmlString(html->ns->href), u"http://www.w3.org/1999/xhtml"_s);

    const QList<xmlNode *> top = elementChildren(html);
    QCOMPARE(top.size(), 2);
    QVERIFY(qkw::ElementIs(top.at(0), "head"));
    QVERIFY(qkw::ElementIs(top.at(1), "body"));

    QString contentType;
    QString title;
    QString style;
    // If a kind of head element repeats, the last one wins; the style is taken only from a style
    // element whose type is text/css.
    for (xmlNode *child : elementChildren(top.at(0))) {
        if (qkw::ElementIs(child, "meta"))
            contentType = qkw::GetAttribute(child, "content");
        else if (qkw::ElementIs(child, "title"))
            title = qkw::NodeText(child);
        else if (qkw::ElementIs(child, "style") && qkw::GetAttribute(child, "type") == u"text/css"_s)
            style = qkw::NodeText(child);
    }
    // Lower-cased before the comparison, so differences of case in the content value are accepted.
    QCOMPARE(contentType.toLower(), u"text/html; charset=utf-8"_s);
    QCOMPARE(title, u"VORAN - Wniosek QKW"_s);
    const QStringList styleClasses = {
        u"layoutingTable"_s, u"TStringGridEx"_s, u"Harmonogram"_s, u"nowrap"_s,     u"leftLine"_s,
        u"rightLine"_s,      u"topLine"_s,       u"bottomLine"_s,  u"allLines"_s,   u"B3Table"_s,
        u"TEMPL_cash"_s,     u"TEMPL_Radio"_s,   u"chapterLevel1"_s};
    // Each class must appear as ".name" somewhere in the style text; only its presence is checked,
    // not the rule body.
    for (const QString &styleClass : styleClasses)
        QVERIFY2(style.contains(u'.' + styleClass), qPrintable(styleClass));
    // The prefix group requires that textarea stands as a selector of its own, and [^}]* keeps the
    // width declaration inside that same rule block.
    static const QRegularExpression textareaRule(u"(^|[\\s,}])textarea\\s*\\{[^}]*width:\\s*100%"_s);
    QVERIFY2(textareaRule.match(style).hasMatch(), "textareas take the full width");
    static const QRegularExpression liRule(u"(^|[\\s,}])li\\s*\\{[^}]*margin-top"_s);
    QVERIFY2(liRule.match(style).hasMatch(), "list items have a top margin");
}

void TestTemplate::bodySkeleton()
{
    const QList<xmlNode *> bodyParts = elementChildren(body());
    QCOMPARE(bodyParts.size(), 3);
    QVERIFY(qkw::ElementIs(bodyParts.at(0), "h3"));
    QVERIFY(qkw::ElementIs(bodyParts.at(1), "h3"));
    QVERIFY(qkw::ElementIs(bodyParts.at(2), "form"));

    // checksum and version lines
    xmlNode *crc = qkw::FindNodeById(m_doc, u"crc"_s);
    // The checksum input sits inside the first h3 and adds no text to it, so the heading reads
    // only its label.
    QCOMPARE(crc->parent, bodyParts.at(0));
    QCOMPARE(qkw::NodeText(bodyParts.at(0)), u"Suma kontrolna: "_s);
    QCOMPARE(qkw::GetAttribute(crc, "value"), QString());
    QCOMPARE(qkw::NodeText(bodyParts.at(1)), u"Wersja generatora Wniosków: \"0.0.0.0\"."_s);
    const QList<xmlNode *> versionSpans = elementChildren(bodyParts.at(1));
    const QStringList versionIds = {u"VersionMajor"_s, u"VersionMinor"_s, u"VersionRelease"_s, u"VersionBuild"_s};
    QCOMPARE(versionSpans.size(), versionIds.size());
    for (qsizetype i = 0; i < versionIds.size(); ++i)
        QCOMPARE(qkw::GetAttribute(versionSpans.at(i), "id"), versionIds.at(i));

    // the form, in order
    xmlNode *formNode = bodyParts.at(2);
    QVERIFY(qkw::HasAttribute(formNode, "action"));
    QCOMPARE(qkw::GetAttribute(formNode, "action"), QString());
    const QList<xmlNode *> parts = elementChildren(formNode);
    // Expected order of the form's children: cover table; part A heading and chapter list; part B
    // heading, job counter and job container; attachments heading; then five attachment divs.
    const QStringList names = {u"table"_s, u"h2"_s, u"ol"_s, u"h2"_s, u"span"_s, u"ul"_s, u"h2"_s,
                               u"div"_s,   u"div"_s, u"div"_s, u"div"_s, u"div"_s};
    QCOMPARE(parts.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        QCOMPARE(qkw::NodeName(parts.at(i)), names.at(i));

    xmlNode *cover = parts.at(0);
    QCOMPARE(qkw::GetAttribute(cover, "width"), u"640"_s);
    QVERIFY(qkw::NodeText(cover).contains(u"WNIOSEK"_s));
    xmlNode *number = qkw::FindNodeById(m_doc, u"W_NumerKonkursu"_s);
    xmlNode *date = qkw::FindNodeById(m_doc, u"W_DataKonkursu"_s);
    QVERIFY(isAncestor(cover, number));
    QCOMPARE(number->parent, date->parent);
    // The double blank and the bare full stop are where the empty number and date spans sit.
    QCOMPARE(qkw::NodeText(number->parent),
             u"Wniosek dotyczy zadań wskazanych w ogłoszeniu o konkursie nr  z dnia ."_s);

    const QStringList headings = {u"Część A WNIOSKU: Dane i informacje o Wnioskodawcy"_s,
                                  u"Część B WNIOSKU: Informacje dotyczące zadania"_s, u"Załączniki"_s};
    const xmlNode *headingNodes[] = {parts.at(1), parts.at(3), parts.at(6)};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(qkw::NodeText(headingNodes[i]), headings.at(i));
        QCOMPARE(qkw::GetAttribute(headingNodes[i], "class"), u"chapterLevel1"_s);
    }

    // QCOMPARE and QVERIFY return only from the lambda, so each caller checks
    // QTest::currentTestFailed() and stops itself.
    auto checkChapterList = [](xmlNode *list, int count) {
        const QList<xmlNode *> chapters = elementChildren(list);
        QCOMPARE(chapters.size(), count);
        for (xmlNode *chapter : chapters) {
            QVERIFY(qkw::ElementIs(chapter, "li"));
            QVERIFY(qkw::ElementIs(elementChildren(chapter).value(0), "h3"));
        }
    };
    // Part A has 10 chapters, each an li that opens with an h3.
    checkChapterList(parts.at(2), 10);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(qkw::GetAttribute(parts.at(4), "id"), u"Zadania_Count"_s);
    QCOMPARE(qkw::GetAttribute(parts.at(4), "style"), u"display: none"_s);

    xmlNode *container = parts.at(5);
    QCOMPARE(qkw::GetAttribute(container, "id"), u"ChaptersB_Container"_s);
    QCOMPARE(qkw::GetAttribute(container, "style"), u"list-style-type: none; padding-left: 0px; margin-left: 0px;"_s);
    const QList<xmlNode *> jobs = elementChildren(container);
    QCOMPARE(jobs.size(), 1);
    // The container holds exactly one job, the model that the document object multiplies for each
    // task.
    QCOMPARE(qkw::GetAttribute(jobs.at(0), "id"), u"ChapterB_Template"_s);
    const QList<xmlNode *> jobParts = elementChildren(jobs.at(0));
    QCOMPARE(jobParts.size(), 1);
    QVERIFY(qkw::ElementIs(jobParts.at(0), "ol"));
    // Each job model lists 12 chapters of part B, which fieldsSitInTheirChapters indexes by
    // chapter number.
    checkChapterList(jobParts.at(0), 12);
    if (QTest::currentTestFailed())
        return;

    const QStringList attachments = {u"A_OswONieposWymZobow"_s, u"A_OswOPosRachBank"_s, u"A_AttHarmonogram"_s,
                                     u"B_AttHarmonogram"_s, u"B_AttBudzet"_s};
    // The five attachment divs follow the attachments heading, starting at position 7 in the form.
    for (qsizetype i = 0; i < attachments.size(); ++i)
        QCOMPARE(qkw::GetAttribute(parts.at(7 + i), "id"), attachments.at(i));
}

void TestTemplate::fieldsSitInTheirChapters()
{
    const QList<xmlNode *> parts = elementChildren(form());
    // Guards the parts.at(2) call below; with fewer parts it would abort.
    QVERIFY(parts.size() > 5);
    const QList<xmlNode *> chaptersA = elementChildren(parts.at(2));
    // Takes the first element of the job model, its ol, whose li items are the B chapters.
    const QList<xmlNode *> chaptersB =
        elementChildren(elementChildren(qkw::FindNodeById(m_doc, u"ChapterB_Template"_s)).value(0));
    const QHash<QString, QString> attachmentOf = {{u"AZ2"_s, u"A_OswONieposWymZobow"_s},
                                                  {u"AZ3"_s, u"A_OswOPosRachBank"_s},
                                                  {u"AZ4"_s, u"A_AttHarmonogram"_s},
                                                  {u"BZ4"_s, u"B_AttHarmonogram"_s},
                                                  {u"BZ5"_s, u"B_AttBudzet"_s}};
    int checked = 0;
    for (auto it = m_expected.cbegin(); it != m_expected.cend(); ++it) {
        const QString section = sectionOf(it.key());
        if (section.isEmpty())
            continue;
        const xmlNode *home = nullptr;
        if (attachmentOf.contains(section)) {
            home = qkw::FindNodeById(m_doc, attachmentOf.value(section));
        } else {
            // Attachment sections have already been handled through attachmentOf, so only plain
            // chapters reach here; "B9" maps to index 8, and "A10" to index 9.
            const QList<xmlNode *> &chapters = section.startsWith(u'A') ? chaptersA : chaptersB;
            // QList::value gives nullptr for an index out of range, which fails the check below
            // instead of crashing.
            home = chapters.value(section.mid(1).toInt() - 1);
        }
        QVERIFY2(home && isAncestor(home, qkw::FindNodeById(m_doc, it.key())),
                 qPrintable(it.key() + u" is not inside "_s + section));
        ++checked;
    }
    // everything but the service nodes and the containers
    QCOMPARE(checked, 225 - 15);
}

void TestTemplate::gridModels_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<bool>("cellsHoldInputs");
    QTest::addColumn<bool>("firstCellChecked");

    const QStringList months = {u"Miesiąc"_s, u"I"_s,   u"II"_s,   u"III"_s, u"IV"_s, u"V"_s,   u"VI"_s,
                                u"VII"_s,     u"VIII"_s, u"IX"_s,  u"X"_s,   u"XI"_s, u"XII"_s};
    // This grid stores its values in inputs inside the cells; the last flag plays no part in that
    // branch.
    QTest::newRow("AZ3_Rachunki") << u"AZ3_Rachunki"_s
                                  << QStringList{u"Nazwa banku"_s, u"nr rachunku"_s,
                                                 u"informacja o ewentualnych obciążeniach"_s}
                                  << true << true;
    // The first column holds the row label, so its cell carries no crc, while the twelve month
    // cells do.
    QTest::newRow("AZ4_Grid") << u"AZ4_Grid"_s << months << false << false;
    // Same header as AZ4_Grid, but here the first cell is checksummed as well.
    QTest::newRow("BZ4_Grid") << u"BZ4_Grid"_s << months << false << true;
}

void TestTemplate::gridModels()
{
    QFETCH(QString, id);
    QFETCH(QStringList, header);
    QFETCH(bool, cellsHoldInputs);
    QFETCH(bool, firstCellChecked);

    xmlNode *table = qkw::FindNodeById(m_doc, id);
    QVERIFY(table);
    const QList<xmlNode *> rows = elementChildren(table);
    // Exactly a header row and a model row, both direct children of the table.
    QCOMPARE(rows.size(), 2);

    QStringList captions;
    for (xmlNode *cell : elementChildren(rows.at(0))) {
        QVERIFY(qkw::ElementIs(cell, "th"));
        captions.append(qkw::NodeText(cell));
    }
    QCOMPARE(captions, header);
    QVERIFY(!qkw::HasClass(rows.at(0), u"TEMPL_repeatable"_s));

    xmlNode *model = rows.at(1);
    QVERIFY(qkw::ElementIs(model, "tr"));
    QCOMPARE(qkw::GetAttribute(model, "class"), u"TEMPL_repeatable"_s);
    // Confirms that locate() and valueRoundTrip find this same row.
    QCOMPARE(modelRow(table), model);
    const QList<xmlNode *> cells = elementChildren(model);
    QCOMPARE(cells.size(), header.size());
    for (qsizetype c = 0; c < cells.size(); ++c) {
        xmlNode *cell = cells.at(c);
        QVERIFY(qkw::ElementIs(cell, "td"));
        QVERIFY(!qkw::HasAttribute(cell, "id"));
        if (cellsHoldInputs) {
            QVERIFY(!qkw::HasAttribute(cell, "crc"));
            QCOMPARE(qkw::ChildCount(cell), 1);
            xmlNode *input = cell->children;
            QVERIFY(qkw::ElementIs(input, "input"));
            QVERIFY(!qkw::HasAttribute(input, "id"));
            QCOMPARE(qkw::GetAttribute(input, "crc"), u"text"_s);
            QCOMPARE(qkw::GetAttribute(input, "readonly"), u"true"_s);
            QCOMPARE(qkw::GetAttribute(input, "type"), u"text"_s);
            QVERIFY(qkw::HasAttribute(input, "value"));
            QCOMPARE(qkw::GetAttribute(input, "value"), QString());
            QCOMPARE(qkw::ChildCount(input), 0);
            // With an input inside, the cell itself counts as a value node, although the crc
            // attribute sits on the input.
            QVERIFY(qkw::IsValueNode(cell));
        } else {
            // For example, in AZ4_Grid the cell at c = 0 has no crc while cells 1 to 12 do; in
            // BZ4_Grid all 13 have one.
            QCOMPARE(qkw::HasAttribute(cell, "crc"), c > 0 || firstCellChecked);
            if (qkw::HasAttribute(cell, "crc"))
                QCOMPARE(qkw::GetAttribute(cell, "crc"), u"text"_s);
            QCOMPARE(qkw::ChildCount(cell), 0);
        }
    }
}

void TestTemplate::crcElementsWithoutIdAreGridCells()
{
    int withoutId = 0;
    for (xmlNode *node : elementsWithAttribute(m_doc.root(), u"crc"_s)) {
        if (qkw::HasAttribute(node, "id"))
            continue;
        ++withoutId;
        // Climbs to the nearest enclosing tr, which is the cell's parent for plain cells and the
        // grandparent for inputs inside cells.
        xmlNode *row = node->parent;
        while (row && !qkw::ElementIs(row, "tr"))
            row = row->parent;
        // The row must be a model row sitting directly in a TEMPL_grid table, so no checksummed
        // node without an identifier is allowed outside grid models.
        QVERIFY2(row && qkw::HasClass(row, u"TEMPL_repeatable"_s) && qkw::HasClass(row->parent, u"TEMPL_grid"_s),
                 qPrintable(qkw::NodeXml(node)));
    }
    // 3 inputs in AZ3_Rachunki, 12 month cells in AZ4_Grid and 13 cells in BZ4_Grid give 28.
    QCOMPARE(withoutId, 28);
}

void TestTemplate::checksumOfTheTemplate()
{
    // Every checked node yields its default: nothing, except the counters that start at 0
    // and the unchecked check boxes.
    int nodes = 0;
    for (xmlNode *node : elementsWithAttribute(m_doc.root(), u"crc"_s)) {
        // Grid cells have no id, so this is empty for them and they expect an empty checksum text.
        const QString id = qkw::GetAttribute(node, "id");
        QString expected;
        if (qkw::GetAttribute(node, "crc") == u"checkbox"_s)
            expected = u"not checked"_s;
        else if (id.startsWith(u"B3"_s) || id == u"Zadania_Count"_s)
            expected = u"0"_s;
        // CrcNodeText may throw EError; it is caught so that the failure stays within this test.
        try {
            QCOMPARE(qkw::CrcNodeText(node), expected);
        } catch (const qkw::EError &error) {
            QFAIL(qPrintable(error.message()));
        }
        ++nodes;
    }
    // More than the 28 grid cells, so identified nodes were checksummed as well.
    QVERIFY(nodes > 28);

    QString crc;
    try {
        crc = qkw::GetCRC(m_doc);
    } catch (const qkw::EError &error) {
        QFAIL(qPrintable(error.message()));
    }
    // The document checksum must be exactly eight uppercase hexadecimal digits.
    static const QRegularExpression hex8(u"^[0-9A-F]{8}$"_s);
    QVERIFY2(hex8.match(crc).hasMatch(), qPrintable(crc));
}

void TestTemplate::removeRepeatablesLeavesNoModel()
{
    // Cloned so the shared m_doc keeps its models for the other tests.
    qkw::TXmlDocument application = m_doc.clone();
    qkw::RemoveRepeatables(application.root());

    // An iterator positioned at Eof right away means that no element has a class list containing
    // TEMPL_repeatable.
    QVERIFY(qkw::TXmlterator(application.root(), u"TEMPL_repeatable"_s, {}, qkw::TXmlteratorFilter::ClassContains)
                .Eof());
    QCOMPARE(elementChildren(qkw::FindNodeById(application, u"ChaptersB_Container"_s)).size(), 0);

    // what stays is part W, part A and the service nodes of part B
    QSet<QString> remaining;
    for (xmlNode *node : elementsWithAttribute(application.root(), u"id"_s))
        remaining.insert(qkw::GetAttribute(node, "id"));
    QSet<QString> expected;
    for (auto it = m_expected.cbegin(); it != m_expected.cend(); ++it) {
        const QString &id = it.key();
        // Ids starting with B cover the B chapters, the BZ attachments and the B_ attachment divs;
        // ChaptersB_Container and Zadania_Count do not start with B and remain.
        const bool insideModel = id.startsWith(u'B') || id.startsWith(u"AZ"_s) || id.startsWith(u"A_"_s)
                                 || id == u"ChapterB_Template"_s;
        if (!insideModel)
            expected.insert(id);
    }
    QCOMPARE(remaining, expected);
    // All id-less checksummed nodes were grid cells inside attachment models, so none may survive
    // the removal.
    for (xmlNode *node : elementsWithAttribute(application.root(), u"crc"_s))
        QVERIFY2(qkw::HasAttribute(node, "id"), "no grid model cell is left");

    try {
        // The checksum must still be computable, and eight characters long, on the reduced
        // document.
        QCOMPARE(qkw::GetCRC(application).size(), 8);
    } catch (const qkw::EError &error) {
        QFAIL(qPrintable(error.message()));
    }
}

void TestTemplate::valueRoundTrip_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("column"); // -1: the element itself; else a cell of the grid's model row

    // The rows cover each way a value is held: span, input, textarea, a plain td, and a td that
    // wraps an input.
    QTest::newRow("span") << u"W_NumerKonkursu"_s << -1;
    QTest::newRow("span TEMPL_Radio") << u"B12_Pt7"_s << -1;
    QTest::newRow("hidden span holding 0") << u"Zadania_Count"_s << -1;
    QTest::newRow("span nip") << u"AZ3_NIP"_s << -1;
    QTest::newRow("input") << u"A1_Miejscowosc"_s << -1;
    QTest::newRow("input holding 0") << u"B3R2_2_4"_s << -1;
    QTest::newRow("input cash") << u"B9R3_KosztyInwest"_s << -1;
    QTest::newRow("textarea") << u"A6_Nieodplatna"_s << -1;
    // Column 2 is the third cell, under the obligations caption, and it holds an input.
    QTest::newRow("td with input") << u"AZ3_Rachunki"_s << 2;
    QTest::newRow("td") << u"BZ4_Grid"_s << 0;
    QTest::newRow("td of month") << u"AZ4_Grid"_s << 12;
}

void TestTemplate::valueRoundTrip()
{
    QFETCH(QString, id);
    QFETCH(int, column);
    // Mixes Polish diacritics with a CR LF pair, so the round trip must keep both non-ASCII text
    // and line-break characters exactly.
    const QString text = u"Zażółć gęślą jaźń\r\nŁódź, ul. Świętokrzyska 5"_s;

    // Each row writes into its own clone, so rows cannot see one another's values.
    qkw::TXmlDocument application = m_doc.clone();
    xmlNode *node = locate(application, id, column);
    QVERIFY(node);
    qkw::SetNodeValue(node, text);
    QCOMPARE(qkw::GetNodeValue(node), text);
    QVERIFY(qkw::IsValueNode(node));

    // the marker goes with the stored value: on the input, or on the element itself
    xmlNode *holder = qkw::ElementIs(node, "input") ? node : nullptr;
    // When a td holds an input, as in AZ3_Rachunki, that input is the holder of the value.
    if (!holder && qkw::ElementIs(node->children, "input"))
        holder = node->children;
    if (holder) {
        QCOMPARE(qkw::GetAttribute(holder, "value_encoding"), u"base64"_s);
        // Once the value is on an inner input, the cell itself must not also be marked as encoded.
        QVERIFY(holder == node || !qkw::HasAttribute(node, "encoding"));
    } else {
        QCOMPARE(qkw::GetAttribute(node, "encoding"), u"base64"_s);
        // Plain elements are expected to end up with exactly one child after the value is written.
        QCOMPARE(qkw::ChildCount(node), 1);
    }
    // The crc attribute sits either on the element or, for a cell with an input, on that input;
    // one of them must exist.
    xmlNode *checked = qkw::HasAttribute(node, "crc") ? node : holder;
    QVERIFY(checked);
    try {
        // Only checks that checksumming the written value does not throw; the text it returns is
        // not compared.
        qkw::CrcNodeText(checked);
    } catch (const qkw::EError &error) {
        QFAIL(qPrintable(error.message()));
    }

    // and survives saving and loading the file
    qkw::TXmlDocument reloaded;
    // Serialises the clone and parses it again, then finds the same element by id and column in
    // the new tree.
    qkw::LoadXmlFromBytes(reloaded, application.toXml());
    QCOMPARE(qkw::GetNodeValue(locate(reloaded, id, column)), text);
}

// Runs the tests with a core application only, so no GUI is needed.
QTEST_GUILESS_MAIN(TestTemplate)
#include "tst_template.moc"
