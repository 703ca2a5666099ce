// Checks the declared field list against the application template it binds to and against
// the window's fixed lists, option captions, input kinds and verification rules.
#include "core/common/Resources.h"
#include "core/fields/Fields.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;

using qkw::TControlKind;
using qkw::TInputKind;
using qkw::TPage;

// Registers the input-kind enum with Qt's meta-type system so that inputKinds_data can use it as a
// QTest data column and inputKinds can read it back with QFETCH.
Q_DECLARE_METATYPE(qkw::TInputKind)

namespace {

// Template nodes that no control edits: the checksum and version stamps, the job chapter
// container with its model, and the attachment models.
const QSet<QString> &UnboundIds()
{
    // The set is a function-local static, built once on the first call and returned by reference.
    // everyBoundTemplateNodeHasOneField checks each template identifier against it: a node listed
    // here must have no field, and any other node must have exactly one.
    static const QSet<QString> ids{
        u"crc"_s, u"VersionMajor"_s, u"VersionMinor"_s, u"VersionRelease"_s, u"VersionBuild"_s,
        u"ChaptersB_Container"_s, u"ChapterB_Template"_s, u"A_OswONieposWymZobow"_s,
        u"A_OswOPosRachBank"_s, u"A_AttHarmonogram"_s, u"B_AttHarmonogram"_s, u"B_AttBudzet"_s};
    return ids;
}

// Expands "B3{,R2,R3}_" style lists: every prefix combined with every suffix.
QStringList Combine(const QStringList &prefixes, const QStringList &suffixes)
{
    // Output is prefix-major. For prefixes {B3_, B3R2_} and suffixes {LiczbaOsob, 1_1} the result
    // is B3_LiczbaOsob, B3_1_1, B3R2_LiczbaOsob, B3R2_1_1. An empty prefix or suffix list gives an
    // empty result.
    QStringList ids;
    for (const QString &prefix : prefixes)
        for (const QString &suffix : suffixes)
            ids << prefix + suffix;
    return ids;
}

// Three year prefixes times fifteen suffixes give 45 identifiers. inputKinds expects exactly this
// set, no more and no less, to use the Count input kind.
QStringList BeneficiaryIds()
{
    return Combine({u"B3_"_s, u"B3R2_"_s, u"B3R3_"_s},
                   {u"LiczbaOsob"_s, u"LiczbaInstytucji"_s, u"1_1"_s, u"1_2"_s, u"1_3"_s, u"1_4"_s,
                    u"1_5"_s, u"2_2"_s, u"2_3"_s, u"2_4"_s, u"2_5"_s, u"3_2"_s, u"3_3"_s, u"3_4"_s,
                    u"3_5"_s});
}

// Twelve suffixes. They are combined with B9_, B9R2_ and B9R3_ for the money input kind, and with
// B9_ alone for the read-only and design-text checks.
QStringList BudgetAmounts()
{
    return {u"CalkowityKoszt"_s, u"WkladWlasny"_s, u"LaczneKoszty"_s, u"WkladWlasny2"_s,
            u"WysSrotFinans"_s, u"WysSrotFinansBenefi"_s, u"WartWkladuNiefinans"_s,
            u"WartWkladuNiefinansWolont"_s, u"WartWkladuRzecz"_s, u"WnioskowanaKwota"_s,
            u"KosztyBiezace"_s, u"KosztyInwest"_s};
}

// Each option is rendered as suffix=caption, in declaration order; for example, suffix "_Tak" with
// caption "Tak" becomes "_Tak=Tak". Comparing these strings checks suffixes, captions, trailing
// blanks and order in one comparison.
QStringList OptionTexts(const qkw::TFieldDef &def)
{
    QStringList texts;
    for (const qkw::TOption &option : def.Options)
        texts << option.Suffix + u'=' + option.Caption;
    return texts;
}

// Used for fields the test expects to exist. A missing identifier stops the whole run through
// qFatal, because there would be no valid reference to return.
const qkw::TFieldDef &Field(const char *id)
{
    const qkw::TFieldDef *def = qkw::FindField(QString::fromUtf8(id));
    if (!def)
        qFatal("no field %s", id);
    return *def;
}

} // namespace

// QtTest runs initTestCase before every other slot, so each slot can rely on FTemplate being
// loaded and FNodes being filled.
class TestFields : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void everyBoundTemplateNodeHasOneField();
    void kindAgreesWithElement();
    void optionCaptions_data();
    void optionCaptions();
    void alwaysYesPanels();
    void dropDownLists_data();
    void dropDownLists();
    void inputKinds_data();
    void inputKinds();
    void limits_data();
    void limits();
    void longTexts();
    void readOnlyAndDesignText();
    void tableColumns_data();
    void tableColumns();
    void verificationRules_data();
    void verificationRules();
    void everyStepHasRules();
    void windowOrder();
    void findField();

private:
    // The document is kept as a member so that the xmlNode pointers stored in FNodes stay valid
    // until the test object is destroyed.
    qkw::TXmlDocument FTemplate;
    // QHash::insert replaces an existing entry, so if two template nodes share an id, only the
    // last one visited is kept.
    QHash<QString, xmlNode *> FNodes; // template nodes by identifier
};

void TestFields::initTestCase()
{
    // Parses the embedded template resource, then walks every node that carries an id attribute
    // and indexes it by that id.
    qkw::LoadXmlFromBytes(FTemplate, qkw::LoadRawResource(u"XMLTEMPLATE"_s));
    for (auto it = qkw::TXmlterator::withAttribute(FTemplate.root(), u"id"_s); !it.Eof(); it.Next())
        FNodes.insert(qkw::GetAttribute(it.Current(), "id"), it.Current());
    // A lower bound on the node count. If the resource failed to parse or the iterator found
    // nothing, the run stops here instead of letting later slots report every field as missing.
    QVERIFY(FNodes.size() > 200);
}

void TestFields::everyBoundTemplateNodeHasOneField()
{
    // Filled from the field list. It catches duplicate declarations, and it also serves as the set
    // of declared identifiers for the reverse check below.
    QHash<QString, int> count;
    for (const qkw::TFieldDef &def : qkw::Fields()) {
        ++count[def.Id];
        // Stored fields must have a template node. Unstored fields must not, which keeps each
        // template node tied to at most one kind of field.
        if (def.Stored)
            QVERIFY2(FNodes.contains(def.Id), qPrintable(def.Id + u" is not in the template"_s));
        else
            QVERIFY2(!FNodes.contains(def.Id), qPrintable(def.Id + u" is in the template but not stored"_s));
    }
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(it.key() + u" is declared more than once"_s));

    // Checks the reverse direction: every node outside UnboundIds must be declared as a field, and
    // every node inside it must not be.
    for (auto it = FNodes.cbegin(); it != FNodes.cend(); ++it) {
        const bool bound = !UnboundIds().contains(it.key());
        QVERIFY2(count.contains(it.key()) == bound,
                 qPrintable(it.key() + (bound ? u" has no field"_s : u" must have no field"_s)));
    }
}

void TestFields::kindAgreesWithElement()
{
    for (const qkw::TFieldDef &def : qkw::Fields()) {
        // Unstored fields have no node. FNodes.value would return null for them, and the element
        // tests below would then have nothing to inspect.
        if (!def.Stored)
            continue;
        const xmlNode *node = FNodes.value(def.Id);
        const QString name = def.Id;
        const bool radio = qkw::ElementIs(node, "span") && qkw::HasClass(node, u"TEMPL_Radio"_s);
        // A typed table is a TStringGridEx div, plus AZ3_Rachunki, which is named explicitly. The
        // next line removes typed tables from the plain-grid test so that no element counts as
        // both.
        const bool typedTable = (qkw::ElementIs(node, "div") && qkw::HasClass(node, u"TStringGridEx"_s))
            || name == u"AZ3_Rachunki"_s;
        const bool grid = qkw::ElementIs(node, "table") && qkw::HasClass(node, u"TEMPL_grid"_s) && !typedTable;
        const bool checkBox = qkw::ElementIs(node, "input") && qkw::GetAttribute(node, "type") == u"checkbox"_s;

        // Each check is an equivalence. The element shape implies the kind and the kind implies
        // the shape, so a wrong kind fails from either side.
        QVERIFY2(radio == (def.Kind == TControlKind::RadioPanel || def.Kind == TControlKind::FlowRadioPanel),
                 qPrintable(name));
        QVERIFY2(typedTable == (def.Kind == TControlKind::TypedTable), qPrintable(name));
        QVERIFY2(grid == (def.Kind == TControlKind::Grid), qPrintable(name));
        QVERIFY2(checkBox == (def.Kind == TControlKind::CheckBox), qPrintable(name));
        // This check runs one way only. A textarea must be a Memo, but Memo fields on other
        // elements are not rejected here.
        if (qkw::ElementIs(node, "textarea"))
            QVERIFY2(def.Kind == TControlKind::Memo, qPrintable(name));
        // Only the flow panels of the statement let their buttons flow.
        QCOMPARE(def.Kind == TControlKind::FlowRadioPanel, name == u"B12_Pt4"_s || name == u"B12_Pt7"_s);
        // Option groups, and only they, name their buttons.
        QVERIFY2(radio == !def.Options.isEmpty(), qPrintable(name));
    }
    // A display-only label on the jobs page. It is checked by name because none of the element
    // tests above covers labels.
    QCOMPARE(Field("Zadania_Count").Kind, TControlKind::Label);
    QCOMPARE(Field("Zadania_Count").Page, TPage::Jobs);
    QCOMPARE(Field("Zadania_Count").Caption, u"Liczba zadań"_s);
}

void TestFields::optionCaptions_data()
{
    // Each row gives a field and its complete option list as suffix=caption strings, including any
    // trailing blanks.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("options");

    // Shared expected lists for yes/no groups, with and without the third, not-applicable option.
    const QStringList yesNo{u"_Tak=Tak"_s, u"_Nie=Nie"_s};
    const QStringList yesNoNa{u"_Tak=Tak"_s, u"_Nie=Nie"_s, u"_NieDotyczy=Nie dotyczy"_s};
    QTest::newRow("character keeps its blank")
        << u"B1_CharakterZad"_s
        << QStringList{u"_ciagly=ciągły "_s, u"_cykliczny=cykliczny"_s, u"_jednorazowy=jednorazowy"_s};
    QTest::newRow("paid keeps two blanks")
        << u"B1_RealizWRamach"_s << QStringList{u"_Nieodpl=nieodpłatnej "_s, u"_Odplat=odpłatnej  "_s};
    QTest::newRow("territory")
        << u"B1_ZakresTeryt"_s
        << QStringList{u"_Ponad=ponadregionalne"_s, u"_Reg=regionalne "_s, u"_Lok=lokalne  "_s};
    QTest::newRow("arrears three options") << u"A4_Zalega"_s << yesNoNa;
    QTest::newRow("VAT deduction three options") << u"A5_JestNieupraw"_s << yesNoNa;
    QTest::newRow("radio without checksum") << u"A9_CzyKorzystal"_s << yesNo;
    QTest::newRow("flow panel") << u"B12_Pt7"_s << yesNo;
}

void TestFields::optionCaptions()
{
    QFETCH(QString, id);
    QFETCH(QStringList, options);
    const qkw::TFieldDef *def = qkw::FindField(id);
    QVERIFY(def);
    // QCOMPARE on string lists reports the first element that differs, which makes a dropped or
    // extra trailing blank easy to spot.
    QCOMPARE(OptionTexts(*def), options);
}

void TestFields::alwaysYesPanels()
{
    // The exact set of unstored fields. The loop requires each of them to be a radio panel whose
    // only option is _Tak=Tak, with no verification step.
    const QSet<QString> expected{u"A10_OswONieposiadaniu"_s, u"A10_OswOPosiadaniuRachunku"_s,
                                 u"B11_Harmonogram"_s, u"B11_Budzet"_s, u"B11_Uzasadnienie"_s};
    QSet<QString> unstored;
    for (const qkw::TFieldDef &def : qkw::Fields()) {
        if (def.Stored)
            continue;
        unstored << def.Id;
        QCOMPARE(def.Kind, TControlKind::RadioPanel);
        QCOMPARE(OptionTexts(def), QStringList{u"_Tak=Tak"_s});
        QVERIFY(def.StepName.isEmpty());
    }
    // Compared as sets, so an extra unstored field and a missing one both fail, while their order
    // is ignored.
    QCOMPARE(unstored, expected);
    // Unstored fields still belong to a chapter, which puts them inside windowOrder's chapter
    // sequence.
    QCOMPARE(Field("A10_OswONieposiadaniu").Chapter, u"A_Chapter10"_s);
    QCOMPARE(Field("B11_Uzasadnienie").Chapter, u"B_Chapter11"_s);
}

void TestFields::dropDownLists_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("items");

    // Years 2009 to 2030 inclusive, 22 entries, shared by the three schedule and budget year rows.
    QStringList years;
    for (int year = 2009; year <= 2030; ++year)
        years << QString::number(year);
    QTest::newRow("voivodeships")
        << u"A1_Wojewodztwo"_s
        << QStringList{u"Dolnośląskie"_s, u"Kujawsko-pomorskie"_s, u"Lubelskie"_s, u"Lubuskie"_s,
                       u"Łódzkie"_s, u"Małopolskie"_s, u"Mazowieckie"_s, u"Opolskie"_s,
                       u"Podkarpackie"_s, u"Podlaskie"_s, u"Pomorskie"_s, u"Śląskie"_s,
                       u"Świętokrzyskie"_s, u"Warmińsko-mazurskie"_s, u"Wielkopolskie"_s,
                       u"Zachodniopomorskie"_s};
    QTest::newRow("years of a job") << u"B1_IleLat"_s << QStringList{u"1 rok"_s, u"2 lata"_s, u"3 lata"_s};
    // This row expects a fixed list that declares no items at all.
    QTest::newRow("task filled from the catalogue") << u"B1_NazwaZadania"_s << QStringList();
    QTest::newRow("project schedule year") << u"AZ4_Rok"_s << years;
    QTest::newRow("job schedule year") << u"BZ4_Rok"_s << years;
    QTest::newRow("budget year") << u"BZ5_Rok"_s << years;
}

void TestFields::dropDownLists()
{
    QFETCH(QString, id);
    QFETCH(QStringList, items);
    const qkw::TFieldDef *def = qkw::FindField(id);
    QVERIFY(def);
    QCOMPARE(def->Kind, TControlKind::ComboBox);
    // Every row must be a combo box with a fixed list, and Items must match exactly in count,
    // order and spelling.
    QVERIFY(def->FixedList);
    QCOMPARE(def->Items, items);
}

void TestFields::inputKinds_data()
{
    // This column is why TInputKind is declared as a meta-type at the top of the file.
    QTest::addColumn<TInputKind>("kind");
    QTest::addColumn<QStringList>("ids");

    QTest::newRow("dates") << TInputKind::Date
                           << QStringList{u"W_DataKonkursu"_s, u"A8_Data"_s, u"A5_DataRejestru"_s, u"B1_Od"_s,
                                          u"B1_Do"_s, u"B12_Data1"_s, u"B12_Data2"_s, u"AZ2_Data"_s,
                                          u"AZ2_DataOsw"_s, u"AZ3_Data"_s, u"AZ3_DataOsw"_s};
    QTest::newRow("money") << TInputKind::Money
                           << QStringList{u"A4_Kwota"_s} + Combine({u"B9_"_s, u"B9R2_"_s, u"B9R3_"_s}, BudgetAmounts());
    QTest::newRow("phones") << TInputKind::Phone
                            << QStringList{u"A1_Kierunkowy"_s, u"A1_NrTelefonu"_s, u"A1_NrFaxu"_s,
                                           u"AZ4_Telefon"_s, u"BZ4_Telefon"_s, u"BZ5_Telefon"_s};
    QTest::newRow("counts") << TInputKind::Count << BeneficiaryIds();
    QTest::newRow("e-mail") << TInputKind::Email << QStringList{u"A1_Email"_s};
    QTest::newRow("web address") << TInputKind::WebAddress << QStringList{u"A1_Homesite"_s};
    QTest::newRow("postal code") << TInputKind::PostalCode << QStringList{u"A1_KodPocztowy"_s};
    QTest::newRow("KRS") << TInputKind::KRS << QStringList{u"A5_NrRejestru"_s};
    QTest::newRow("NIP") << TInputKind::NIP << QStringList{u"A5_NIP"_s, u"AZ2_NIP"_s, u"AZ3_NIP"_s};
    QTest::newRow("REGON") << TInputKind::REGON << QStringList{u"A5_REGON"_s};
    QTest::newRow("registry number") << TInputKind::VoranNo << QStringList{u"A4_IdVoran"_s};
}

void TestFields::inputKinds()
{
    QFETCH(TInputKind, kind);
    QFETCH(QStringList, ids);
    QSet<QString> actual;
    for (const qkw::TFieldDef &def : qkw::Fields()) {
        // Collects every field that has this input kind and requires each to be a plain Edit. The
        // set comparison below then fails on both extra and missing fields, regardless of order.
        if (def.Input == kind) {
            actual << def.Id;
            QCOMPARE(def.Kind, TControlKind::Edit);
        }
    }
    QCOMPARE(actual, QSet<QString>(ids.cbegin(), ids.cend()));
}

void TestFields::limits_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("maxLength");

    QTest::newRow("postal code") << u"A1_KodPocztowy"_s << 6;
    QTest::newRow("area code") << u"A1_Kierunkowy"_s << 8;
    QTest::newRow("phone") << u"A1_NrTelefonu"_s << 15;
    QTest::newRow("fax") << u"A1_NrFaxu"_s << 15;
}

void TestFields::limits()
{
    QFETCH(QString, id);
    QFETCH(int, maxLength);
    QCOMPARE(qkw::FindField(id)->MaxLength, maxLength);

    // All other fields take text of any length.
    int limited = 0;
    // This count runs in every data row, so the total of four is checked four times. It agrees
    // with the four data rows only as long as every length-limited field has a row of its own.
    for (const qkw::TFieldDef &def : qkw::Fields())
        limited += def.MaxLength != 0;
    QCOMPARE(limited, 4);
}

void TestFields::longTexts()
{
    // Listed in declaration order, because the final comparison is list equality, not set
    // equality.
    const QStringList expected{
        u"A6_Nieodplatna"_s, u"A6_Odplatna"_s, u"A7_Przedmiot"_s, u"A8_Opis"_s, u"B1_CelZadania"_s,
        u"B1_OpisZadania"_s, u"B1_DoborInstrum"_s, u"B1_Miejsca"_s, u"B2_Beneficjenci"_s,
        u"B2_NalezyWykazac"_s, u"B4_Rezultaty"_s, u"B5_Bazowe"_s, u"B5_Wkladu"_s, u"B5_Produktu"_s,
        u"B5_Rezultatu"_s, u"B5_Opis"_s, u"B6_Kadry"_s, u"B6_Lokale"_s, u"B6_Doswiadczenie"_s,
        u"B7_NazwaAdres"_s, u"B7_Opis"_s, u"B8_Opis"_s, u"B10_Opis"_s};
    QStringList actual;
    for (const qkw::TFieldDef &def : qkw::Fields()) {
        if (def.LongText) {
            actual << def.Id;
            QCOMPARE(def.Kind, TControlKind::Memo);
        }
    }
    QCOMPARE(actual, expected); // also in window order
}

void TestFields::readOnlyAndDesignText()
{
    // The first-year budget summary comes from the budget attachment, except the three
    // amounts the user types; every first-year field starts as a zero amount.
    const QSet<QString> typed{u"B9_WysSrotFinansBenefi"_s, u"B9_WartWkladuNiefinansWolont"_s,
                              u"B9_WartWkladuRzecz"_s};
    // Each first-year amount is read-only exactly when it is not one of the three typed amounts.
    // The != expresses that either-or in a single check.
    for (const QString &id : Combine({u"B9_"_s}, BudgetAmounts())) {
        const qkw::TFieldDef *def = qkw::FindField(id);
        QVERIFY2(def->ReadOnly != typed.contains(id), qPrintable(id));
        // All twelve first-year amounts share the same design text, and they count toward the
        // total of thirteen below.
        QCOMPARE(def->DesignText, u"0,00 zł"_s);
    }
    QVERIFY(Field("A9_TotalPrzyznana").ReadOnly);
    QVERIFY(Field("A9_TotalRozliczona").ReadOnly);
    QCOMPARE(Field("A1_Homesite").DesignText, u"http://"_s);
    // Sums kept by the window cannot be typed into; what they add up can.
    QVERIFY(Field("B3R3_1_5").ReadOnly);
    QVERIFY(Field("B3_3_2").ReadOnly);
    QVERIFY(!Field("B3_1_4").ReadOnly);
    QVERIFY(Field("B9R2_LaczneKoszty").ReadOnly);
    QVERIFY(!Field("B9R2_WysSrotFinans").ReadOnly);
    QVERIFY(!Field("W_DataKonkursu").ReadOnly);

    // The twelve first-year amounts plus A1_Homesite make thirteen. Any design text added to
    // another field changes this count and fails the test.
    QSet<QString> designed;
    for (const qkw::TFieldDef &def : qkw::Fields())
        if (!def.DesignText.isEmpty())
            designed << def.Id;
    QCOMPARE(designed.size(), 13);
}

void TestFields::tableColumns_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("columns");

    // Some month captions carry leading or trailing blanks, and ColumnCaptions must reproduce them
    // character for character.
    const QStringList months{u" I "_s, u" II"_s, u"III"_s, u"IV"_s, u" V"_s, u"VI"_s,
                             u"VII"_s, u"VIII"_s, u"IX"_s, u" X"_s, u"XI"_s, u"XII"_s};
    QTest::newRow("representatives") << u"A2_Reprezentanci"_s << QStringList{u"Imię i nazwisko"_s, u"Funkcja"_s};
    QTest::newRow("contact persons")
        << u"A3_OsobyUpowaznione"_s << QStringList{u"Imię i nazwisko"_s, u"nr telefonu"_s, u"e-mail"_s};
    QTest::newRow("grants received")
        << u"A9_InfoOKorzystaniu"_s
        << QStringList{u"Cel"_s, u"Numer umowy"_s, u"Data umowy"_s, u"Kwota przyznana"_s,
                       u"Termin Rozliczenia"_s, u"Kwota rozliczona"_s};
    QTest::newRow("bank accounts")
        << u"AZ3_Rachunki"_s
        << QStringList{u"Nazwa banku"_s, u"nr rachunku"_s, u"informacja o ewentualnych obciążeniach"_s};
    QTest::newRow("project schedule") << u"AZ4_Grid"_s << QStringList{u"Nazwa zadania"_s} + months;
    QTest::newRow("job schedule") << u"BZ4_Grid"_s << QStringList{u"Nazwa podzadania"_s} + months;
    QTest::newRow("small budget")
        << u"BZ5_GridSmall"_s << QStringList{u"L.p."_s, u"Kategorie kosztów zadania"_s, u"Kwota (w zł)"_s, u"Uwagi"_s};
}

void TestFields::tableColumns()
{
    QFETCH(QString, id);
    QFETCH(QStringList, columns);
    const qkw::TFieldDef *def = qkw::FindField(id);
    QVERIFY(def);
    // The whole caption list is compared, so column count, order and text all have to match.
    QCOMPARE(def->ColumnCaptions(), columns);
}

void TestFields::verificationRules_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("stepName");
    // The column is unsigned so that combined rule-flag masks can be compared directly with Rules.
    QTest::addColumn<unsigned>("rules");

    // Mandatory fields combine RuleFilled with RuleNoNieDotyczy. Rows that leave out the second
    // flag, such as the fax and B1_Do rows, are the ones whose row names say the value may be not
    // applicable.
    const unsigned required = qkw::RuleFilled | qkw::RuleNoNieDotyczy;
    QTest::newRow("competition date") << u"W_DataKonkursu"_s << u"Data konkursu"_s << (required | qkw::RuleDate);
    QTest::newRow("phone") << u"A1_NrTelefonu"_s << u"Numer telefonu"_s << (required | qkw::RulePhone);
    // Rows that do not start from the unsigned required mask cast their value explicitly, because
    // QTest requires each value to have exactly the column's declared type.
    QTest::newRow("fax may be not applicable")
        << u"A1_NrFaxu"_s << u"Numer faksu"_s << unsigned(qkw::RuleFilled | qkw::RulePhone);
    QTest::newRow("registry number")
        << u"A4_IdVoran"_s << u"Numer identyfikacyjny VORAN"_s << unsigned(qkw::RuleFilled | qkw::RuleFundNo);
    QTest::newRow("REGON") << u"A5_REGON"_s << u"REGON"_s << unsigned(qkw::RuleFilled | qkw::RuleREGON);
    QTest::newRow("NIP") << u"A5_NIP"_s << u"Nr identyfikacyjny NIP"_s << (required | qkw::RuleNIP);
    QTest::newRow("option group")
        << u"A4_Zalega"_s << u"Czy Wnioskodawca zalega z wpłatami na rzecz VORAN?"_s << unsigned(qkw::RuleChoice);
    QTest::newRow("question then its description")
        << u"B10_Opis"_s
        << u"Czy występują powiązania zadania, z innymi zadaniami/projektami finansowanymi ze środków VORAN"_s
        << unsigned(qkw::RuleFilled);
    QTest::newRow("end may be not applicable")
        << u"B1_Do"_s << u"Termin realizacji zadania: zakończenie: "_s << unsigned(qkw::RuleFilled | qkw::RuleDate);
    QTest::newRow("step name keeps its blanks")
        << u"B5_Opis"_s << u"Opis spodziewanego przez Wnioskodawcę oddziaływania zadania:   "_s << required;
    QTest::newRow("first-year beneficiaries' part")
        << u"B9_WysSrotFinansBenefi"_s
        << u"Wysokość środków finansowych: W tym wpłaty i opłaty beneficjentów ostatecznych zadania"_s
        << unsigned(qkw::RuleAtMostB1 | qkw::RuleFilled | qkw::RuleAmount);
    QTest::newRow("third-year beneficiaries' part")
        << u"B9R3_WysSrotFinansBenefi"_s << u"W tym wpłaty i opłaty beneficjentów ostatecznych zadania"_s
        << unsigned(qkw::RuleAtMostB1 | qkw::RuleFilled | qkw::RuleAmount);
    // An empty step name together with zero rules means the field has no verification step.
    // everyStepHasRules requires these two to go together.
    QTest::newRow("first-year sum from the budget") << u"B9_CalkowityKoszt"_s << QString() << 0u;
    QTest::newRow("later-year amount")
        << u"B9R2_KosztyInwest"_s << u"Koszty inwestycyjne"_s << unsigned(qkw::RuleFilled | qkw::RuleAmount);
    QTest::newRow("table") << u"AZ3_Rachunki"_s << u"Lista rachunków"_s << unsigned(qkw::RuleFilled);
    QTest::newRow("signatures") << u"BZ5_Podpis"_s << u"Oświadczenie: Podpisy"_s << required;
    QTest::newRow("project schedule not checked") << u"AZ4_Grid"_s << QString() << 0u;
}

void TestFields::verificationRules()
{
    QFETCH(QString, id);
    QFETCH(QString, stepName);
    QFETCH(unsigned, rules);
    const qkw::TFieldDef *def = qkw::FindField(id);
    QVERIFY(def);
    QCOMPARE(def->StepName, stepName);
    QCOMPARE(def->Rules, rules);
}

void TestFields::everyStepHasRules()
{
    // The beneficiaries step checks nothing and always passes.
    const QString noRuleStep = u"Przewidywana liczba beneficjentów ostatecznych objętych wsparciem "
                               u"w\u00A0ramach realizacji zadania"_s;
    int steps = 0;
    for (const qkw::TFieldDef &def : qkw::Fields()) {
        const QString name = def.Id;
        // An empty step name must go with zero rules, and a named step with nonzero rules. The
        // beneficiaries step is the only named step allowed to have zero rules.
        QVERIFY2(def.StepName.isEmpty() == (def.Rules == 0) || def.StepName == noRuleStep, qPrintable(name));
        if (def.StepName.isEmpty())
            continue;
        ++steps;
        // Choices belong to option groups and to the subtask check boxes only.
        const bool choice = def.Kind == TControlKind::RadioPanel || def.Kind == TControlKind::FlowRadioPanel
            || def.Kind == TControlKind::CheckBox;
        // Choice kinds must carry exactly the RuleChoice mask with no other bits. Any other kind
        // with a step must not carry exactly that mask.
        QVERIFY2(choice == (def.Rules == qkw::RuleChoice), qPrintable(name));
        // Cell rules exist exactly for the verified tables.
        const bool table = def.Kind == TControlKind::TypedTable || def.Kind == TControlKind::Grid;
        // Among fields that have a step, HasCellRules must be true for both table kinds and false
        // for everything else.
        QVERIFY2(table == def.HasCellRules(), qPrintable(name));
    }
    QCOMPARE(qkw::FindField(u"B3_LiczbaOsob"_s)->StepName, noRuleStep);
    // Stored option groups are all verified.
    for (const qkw::TFieldDef &def : qkw::Fields())
        if (def.Stored && !def.Options.isEmpty())
            QVERIFY2(def.Rules == qkw::RuleChoice, qPrintable(def.Id));
    // A lower bound that catches step names being dropped across the whole field list.
    QVERIFY(steps > 100);
}

void TestFields::windowOrder()
{
    // Identifier prefix -> page and chapter; chapters come one after another in page order.
    static const QRegularExpression chapterOf(u"^(A|B)(\\d+)(?:R([23]))?_"_s);
    static const QHash<QString, TPage> attachmentPages{
        {u"AZ2"_s, TPage::AZ2}, {u"AZ3"_s, TPage::AZ3}, {u"AZ4"_s, TPage::AZ4},
        {u"BZ4"_s, TPage::BZ4}, {u"BZ5"_s, TPage::BZ5}};

    QStringList chapters;
    // Starts below every page value so the first field passes. From then on, pages must never
    // decrease along the list.
    int lastPage = -1;
    for (const qkw::TFieldDef &def : qkw::Fields()) {
        const QString name = def.Id;
        QVERIFY2(int(def.Page) >= lastPage, qPrintable(name));
        lastPage = int(def.Page);
        // A chapter is appended only when it differs from the previous field's chapter. Finding it
        // already in the list means it was left and later reopened.
        if (chapters.isEmpty() || chapters.last() != def.Chapter) {
            QVERIFY2(!chapters.contains(def.Chapter), qPrintable(name + u" reopens "_s + def.Chapter));
            chapters << def.Chapter;
        }
        QVERIFY2(!def.Caption.isEmpty(), qPrintable(name));

        const QRegularExpressionMatch match = chapterOf.match(name);
        // The first three characters, for example AZ3 from AZ3_Rachunki. This value is used only
        // when the chapter pattern does not match.
        const QString attachment = name.left(3);
        if (match.hasMatch()) {
            const bool partA = match.captured(1) == u"A"_s;
            QCOMPARE(def.Page, partA ? TPage::PartA : TPage::PartB);
            QCOMPARE(def.Chapter, match.captured(1) + u"_Chapter"_s + match.captured(2));
            QCOMPARE(def.Year, match.captured(3).isEmpty() ? 1 : match.captured(3).toInt());
        } else if (attachmentPages.contains(attachment)) {
            QCOMPARE(def.Page, attachmentPages.value(attachment));
            QCOMPARE(def.Chapter, attachment + u"_Chapter"_s);
            QCOMPARE(def.Year, 1);
        } else if (name.startsWith(u"W_"_s)) {
            QCOMPARE(def.Page, TPage::Wstep);
            QCOMPARE(def.Chapter, u"W_Chapter1"_s);
        }
    }
    // Index 0 is skipped. Indices 1 to 10 must hold part A chapters 1 to 10, in that order.
    QCOMPARE(chapters.mid(1, 10),
             QStringList({u"A_Chapter1"_s, u"A_Chapter2"_s, u"A_Chapter3"_s, u"A_Chapter4"_s, u"A_Chapter5"_s,
                          u"A_Chapter6"_s, u"A_Chapter7"_s, u"A_Chapter8"_s, u"A_Chapter9"_s,
                          u"A_Chapter10"_s}));
    // Builds B_Chapter1 through B_Chapter12.
    QStringList partB;
    for (int k = 1; k <= 12; ++k)
        partB << u"B_Chapter%1"_s.arg(k);
    // Index 11, between the two parts, is not checked. mid returns fewer items when the list is
    // short, so missing part B chapters fail the comparison.
    QCOMPARE(chapters.mid(12, 12), partB);
}

void TestFields::findField()
{
    // Bound by reference so that &def is the address of each element in the list. FindField must
    // return a pointer to that same element, which the comparison checks by address.
    const QList<qkw::TFieldDef> &fields = qkw::Fields();
    for (const qkw::TFieldDef &def : fields)
        QCOMPARE(qkw::FindField(def.Id), &def);
    QCOMPARE(qkw::FindField(u"a1_ulica"_s), nullptr); // exact names only
    // Names that only resemble a declared identifier are not found, and neither is an empty
    // string.
    QCOMPARE(qkw::FindField(u"B1_2_NazwaZadania"_s), nullptr);
    QCOMPARE(qkw::FindField(QString()), nullptr);
}

// Runs without a GUI application object, because the tests only read the field declarations and
// the template.
QTEST_GUILESS_MAIN(TestFields)
#include "tst_fields.moc"
