// The application's rules without a window: every dependent-field rule on a document, the
// sums, and the typed tables' structure and upkeep.
#include "core/config/Configuration.h"
#include "core/config/TaskCatalogue.h"
#include "core/document/Document.h"
#include "core/document/DocumentValues.h"
#include "core/document/FieldHolder.h"
#include "core/fields/Fields.h"
#include "core/rules/FieldRules.h"
#include "core/rules/RuleContext.h"
#include "core/rules/Sums.h"
#include "core/rules/TableRules.h"
#include "core/tables/GridModel.h"
#include "core/values/ValueFormats.h"
#include "support/MapValues.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace qkw;

namespace {

using test::TMapValues;

// A new application and its values for job 0.
struct TNewDocument
{
    // Each test gets its own document made from an empty path, so no state is shared between test
    // functions.
    std::unique_ptr<TDocument> document = TDocument::Create(QString());
    // The task list is loaded once and passed to every view that Values() makes.
    QStringList tasks = TTaskCatalogue().LoadTaskCatalogue();

    // Each call makes a fresh view of job 0 over the same document, so a view made after the rules
    // ran reads what they wrote.
    std::unique_ptr<TDocumentValues> Values() { return std::make_unique<TDocumentValues>(*document, 0, tasks); }

    // Sets values as a user would, stores them, applies the rules to the document and reads it again.
    std::unique_ptr<TDocumentValues> Apply(const std::function<void(TDocumentValues &)> &edit)
    {
        {
            // The inner scope drops this view after Store, so the view returned below is made only
            // after ApplyFieldRules has changed the document.
            auto values = Values();
            edit(*values);
            // Edits reach the document only through Store; without it the rules would see the old
            // values.
            values->Store();
        }
        ApplyFieldRules(*document);
        return Values();
    }
};

// Splits a space-separated list of names. The empty check matters because QString::split on an
// empty string gives one empty name, which the callers' loops would then try to check.
QStringList split(const QString &list)
{
    return list.isEmpty() ? QStringList() : list.split(u' ');
}

} // namespace

// Checks the rules without a window, either on a whole document or on TMapValues, which the rule
// functions accept as the values they read and write.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    // --- dependent fields, on a document
    void applicableFields_data();
    void applicableFields();
    void dependentChoices_data();
    void dependentChoices();
    void enablingRules_data();
    void enablingRules();
    void alwaysChecked();
    void rulesAreIdempotent();

    // --- sums
    void beneficiarySums();
    void budgetYearSums_data();
    void budgetYearSums();
    void a9Totals_data();
    void a9Totals();

    // --- typed tables and grids
    void listTableStructure_data();
    void listTableStructure();
    void oneEmptyRow();
    void plainGridKeepsOneEmptyRow();
    void projectScheduleRowsFollowTheJobs();
    void documentTakesTheBuiltTables();
};

void TestRules::applicableFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("condition"); // buttons that make the field apply

    // Each condition is a list of buttons that must all be checked. A4_Kwota needs two buttons,
    // A4_Zobowiazany_Tak and A4_Zalega_Tak, so the field applies only when both answers are yes.
    QTest::newRow("1 registry number") << u"A4_IdVoran"_s << u"A4_Zobowiazany_Tak"_s;
    QTest::newRow("3 arrears") << u"A4_Kwota"_s << u"A4_Zobowiazany_Tak A4_Zalega_Tak"_s;
    QTest::newRow("4 VAT exemption") << u"A5_PodstawaZw"_s << u"A5_JestPodatnikiem_Nie"_s;
    QTest::newRow("6 VAT not deductible") << u"A5_PodstawaNieObniz"_s << u"A5_JestPodatnikiem_Tak A5_JestNieupraw_Tak"_s;
    QTest::newRow("7 activity since") << u"A8_Data"_s << u"A8_Prowadzi_Tak"_s;
    QTest::newRow("8 activity") << u"A8_Opis"_s << u"A8_Prowadzi_Tak"_s;
    QTest::newRow("13 contractors") << u"B8_Opis"_s << u"B8_Udzial_Tak"_s;
    QTest::newRow("14 links") << u"B10_Opis"_s << u"B10_Powiazane_Tak"_s;
}

// Takes one field through four states: not applicable, then applicable and empty, then filled in,
// then not applicable again, and finally applicable once more.
void TestRules::applicableFields()
{
    QFETCH(QString, field);
    QFETCH(QString, condition);

    // A new application: the field does not apply and holds the marker.
    TNewDocument d;
    // An empty edit only stores and runs the rules, so this reads what the rules put into a new
    // document.
    QCOMPARE(d.Apply([](TDocumentValues &) {})->Text(field), NieDotyczy);

    // It applies once its question is answered: the marker goes, the field is empty.
    auto values = d.Apply([&](TDocumentValues &v) {
        // Every listed button is checked, because a field such as A4_Kwota needs two answers at
        // once.
        for (const QString &button : split(condition))
            v.SetChecked(button, true);
    });
    QCOMPARE(values->Text(field), QString());

    // A value typed while it applies stays while it applies...
    values = d.Apply([&](TDocumentValues &v) { v.SetText(field, u"wpisane 1"_s); });
    QCOMPARE(values->Text(field), u"wpisane 1"_s);

    // ...and gives way to the marker when the answer changes; it is not restored afterwards.
    const QString first = split(condition).constFirst();
    // The first button's opposite is found by swapping its four-character suffix, for example
    // A4_Zobowiazany_Tak becomes A4_Zobowiazany_Nie. The test relies on checking the opposite
    // button being enough to make the field stop applying.
    const QString opposite = first.endsWith(u"_Tak"_s) ? first.chopped(4) + u"_Nie"_s : first.chopped(4) + u"_Tak"_s;
    // The typed "wpisane 1" is replaced by the marker.
    QCOMPARE(d.Apply([&](TDocumentValues &v) { v.SetChecked(opposite, true); })->Text(field), NieDotyczy);
    values = d.Apply([&](TDocumentValues &v) {
        for (const QString &button : split(condition))
            v.SetChecked(button, true);
    });
    // Answering the question again gives an empty field, not "wpisane 1": the rules keep no copy
    // of the value the marker replaced.
    QCOMPARE(values->Text(field), QString());
}

void TestRules::dependentChoices_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<QString>("chosen");   // the user's answer
    QTest::addColumn<QString>("expected"); // the group's stored answer afterwards

    // Each tuple holds the answer group, the button that makes the group apply and the opposite of
    // that button.
    for (const auto &[group, condition, opposite] :
         {std::tuple{u"A4_Zalega"_s, u"A4_Zobowiazany_Tak"_s, u"A4_Zobowiazany_Nie"_s},
          std::tuple{u"A5_JestNieupraw"_s, u"A5_JestPodatnikiem_Tak"_s, u"A5_JestPodatnikiem_Nie"_s}}) {
        const QByteArray name = group.toLatin1();
        QTest::newRow(name + ", applies, Tak") << group << condition << true << u"_Tak"_s << u"Tak"_s;
        QTest::newRow(name + ", applies, Nie") << group << condition << true << u"_Nie"_s << u"Nie"_s;
        // When the group applies but neither answer is chosen, the stored answer is still "Nie
        // dotyczy".
        QTest::newRow(name + ", applies, none") << group << condition << true << QString() << u"Nie dotyczy"_s;
        // When the group does not apply, the rules override a chosen "Tak" with "Nie dotyczy".
        QTest::newRow(name + ", does not apply, Tak") << group << opposite << false << u"_Tak"_s << u"Nie dotyczy"_s;
        QTest::newRow(name + ", does not apply, none") << group << opposite << false << QString() << u"Nie dotyczy"_s;
    }
}

// Checks the answer the rules store on a document and, on a separate map, whether the window may
// edit the answers.
void TestRules::dependentChoices()
{
    QFETCH(QString, group);
    QFETCH(QString, condition);
    QFETCH(bool, applies);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);

    TNewDocument d;
    auto values = d.Apply([&](TDocumentValues &v) {
        v.SetChecked(condition, true);
        // An empty `chosen` means the user left the group unanswered.
        if (!chosen.isEmpty())
            v.SetChecked(group + chosen, true);
    });
    QCOMPARE(values->Checked(condition), true);
    // Maps the expected answer to a button suffix. For example "Nie dotyczy" gives
    // A4_Zalega_NieDotyczy and "Tak" gives A4_Zalega_Tak.
    const QString stored = expected == u"Nie dotyczy"_s ? u"_NieDotyczy"_s : u"_"_s + expected;
    QVERIFY2(values->Checked(group + stored), qPrintable(group + stored));

    // The window greys the answers that do not apply.
    TMapValues map;
    // The map starts with only the condition checked, so the enabling result depends on that
    // button alone. The context is default-built.
    map.SetChecked(condition, true);
    ApplyDependentRules(map, {});
    // value() gives false for a name the rules never wrote, so the rows where the group does not
    // apply would also pass if nothing were written.
    QCOMPARE(map.enabled.value(group + u"_Tak"_s), applies);
    QCOMPARE(map.enabled.value(group + u"_Nie"_s), applies);
}

void TestRules::enablingRules_data()
{
    QTest::addColumn<QString>("controlled");
    QTest::addColumn<QString>("checked"); // buttons checked
    // tableFilled puts text into the first data row of the A9 table. schedules becomes the UseBZ4
    // configuration value, Tak or Nie.
    QTest::addColumn<bool>("tableFilled");
    QTest::addColumn<bool>("schedules");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("2 arrears answers, obliged") << u"A4_Zalega_Tak A4_Zalega_Nie"_s << u"A4_Zobowiazany_Tak"_s << false << false << true;
    QTest::newRow("2 arrears answers, not obliged") << u"A4_Zalega_Tak A4_Zalega_Nie"_s << QString() << false << false << false;
    QTest::newRow("7 date button") << u"A8_Data A8_Data_Btn"_s << u"A8_Prowadzi_Tak"_s << false << false << true;
    QTest::newRow("7 date button, no activity") << u"A8_Data A8_Data_Btn"_s << u"A8_Prowadzi_Nie"_s << false << false << false;
    // A9_CzyKorzystal_Nie stays editable only while the A9 table has no filled row, whatever
    // buttons are checked.
    QTest::newRow("9 'did not use' with an empty table") << u"A9_CzyKorzystal_Nie"_s << QString() << false << false << true;
    QTest::newRow("9 'did not use' with a filled row") << u"A9_CzyKorzystal_Nie"_s << QString() << true << false << false;
    QTest::newRow("10 table, used") << u"A9_InfoOKorzystaniu"_s << u"A9_CzyKorzystal_Tak"_s << false << false << true;
    QTest::newRow("10 table, not used") << u"A9_InfoOKorzystaniu"_s << u"A9_CzyKorzystal_Nie"_s << false << false << false;
    const QString schedule = u"B11_Harmonogram B11_Harmonogram_Label1 B11_Harmonogram_Label2 B11_Harmonogram_Tak"_s;
    // The schedule controls follow the configuration item alone; the row checks no buttons.
    QTest::newRow("15 job schedule in use") << schedule << QString() << false << true << true;
    QTest::newRow("15 no job schedule") << schedule << QString() << false << false << false;
    const QString second = u"B12_Miejscowosc2 B12_Data2 B12_Data2_Btn B12_Podpis2"_s;
    QTest::newRow("17 second statement") << second << QString() << false << false << true;
    // Checking B12_NieDotyczy disables every field of the second statement.
    QTest::newRow("17 no second statement") << second << u"B12_NieDotyczy"_s << false << false << false;
}

void TestRules::enablingRules()
{
    QFETCH(QString, controlled);
    QFETCH(QString, checked);
    QFETCH(bool, tableFilled);
    QFETCH(bool, schedules);
    QFETCH(bool, enabled);

    TMapValues values;
    for (const QString &button : split(checked))
        values.SetChecked(button, true);
    // The A9 table is built with its real structure, so row 1 is its first data row, below the one
    // header row.
    TGridModel a9;
    BuildTypedTable(u"A9_InfoOKorzystaniu"_s, a9);
    if (tableFilled)
        a9.GetCell(0, 1)->SetText(u"Turnus"_s);
    // The map keeps a pointer to the local model, which lives until the end of the test.
    values.tables.insert(u"A9_InfoOKorzystaniu"_s, &a9);
    // A configuration holding a single item, UseBZ4, whose value is Tak or Nie.
    const std::unique_ptr<TConfiguration> config = TConfiguration::fromXml(
        "<configuration><item id=\"UseBZ4\"><value>" + QByteArray(schedules ? "Tak" : "Nie") + "</value></item></configuration>",
        {});
    TRuleContext context;
    // The context is given only a configuration; the other members keep their defaults.
    context.Config = config.get();

    ApplyDependentRules(values, context);
    for (const QString &control : split(controlled)) {
        // contains() is checked first, because value() would turn a name the rules did not touch
        // into false and let the disabled cases pass.
        QVERIFY2(values.enabled.contains(control), qPrintable(control));
        QCOMPARE(values.enabled.value(control), enabled);
    }
}

void TestRules::alwaysChecked()
{
    TMapValues values;
    // Even on empty values the rules check these five buttons.
    ApplyDependentRules(values, {});
    for (const QString &button : {u"A10_OswONieposiadaniu_Tak"_s, u"A10_OswOPosiadaniuRachunku_Tak"_s,
                                  u"B11_Harmonogram_Tak"_s, u"B11_Budzet_Tak"_s, u"B11_Uzasadnienie_Tak"_s})
        QVERIFY2(values.Checked(button), qPrintable(button));
    // Every controlled name is a field, an option or a control of the window's pages.
    for (const TDependentRule &rule : DependentRules()) {
        // Every name a dependent rule controls must be a field, an option that belongs to a group,
        // a "_Btn" control or a schedule label. Any other name would point at nothing in the
        // window.
        for (const QString &name : rule.Controlled) {
            const bool known = FindField(name) || FindOption(name).Group || name.endsWith(u"_Btn"_s)
                || name.startsWith(u"B11_Harmonogram_Label"_s);
            QVERIFY2(known, qPrintable(name));
        }
    }
}

// Running the rules a second time must leave the document unchanged, measured by its CRC.
void TestRules::rulesAreIdempotent()
{
    // A document the rules were applied to is a fixed point of the rules.
    TNewDocument d;
    // The edits give the rules material to derive from: an answered condition, a beneficiary count
    // and a budget amount with a decimal comma.
    d.Apply([](TDocumentValues &v) {
        v.SetChecked(u"A4_Zobowiazany_Tak"_s, true);
        v.SetText(u"B3_1_1"_s, u"4"_s);
        v.SetText(u"B9R2_KosztyBiezace"_s, u"12,5"_s);
    });
    const QString before = d.document->GetCRC();
    ApplyFieldRules(*d.document);
    QCOMPARE(d.document->GetCRC(), before);
}

// The same layout is checked for the tables of all three years. Columns 1 to 4 are summed into
// column 5, and rows 1 and 2 are summed into row 3.
void TestRules::beneficiarySums()
{
    // Rows 1 and 2 of every year's table; an empty or broken field counts as 0.
    for (const QString &prefix : {u"B3_"_s, u"B3R2_"_s, u"B3R3_"_s}) {
        TMapValues values;
        const auto put = [&](const char16_t *cell, const QString &text) { values.SetText(prefix + QString::fromUtf16(cell), text); };
        put(u"1_1", u"1"_s);
        put(u"1_2", u"2"_s);
        put(u"1_3", u"3"_s);
        put(u"1_4", u"4"_s);
        put(u"2_2", u"5"_s);
        put(u"2_3", u"6"_s);
        put(u"2_4", u"7"_s);
        ApplySums(values);
        const auto get = [&](const char16_t *cell) { return values.Text(prefix + QString::fromUtf16(cell)); };
        // Row 1 is 1 + 2 + 3 + 4 = 10.
        QCOMPARE(get(u"1_5"), u"10"_s);
        // Row 2 is 5 + 6 + 7 = 18, because its unset column 1 counts as 0.
        QCOMPARE(get(u"2_5"), u"18"_s);
        // Each column of row 3 adds rows 1 and 2. For example 3_2 is 2 + 5 = 7.
        QCOMPARE(get(u"3_2"), u"7"_s);
        QCOMPARE(get(u"3_3"), u"9"_s);
        QCOMPARE(get(u"3_4"), u"11"_s);
        // 3_5 is 1_5 + 2_5 = 28, not 3_2 + 3_3 + 3_4 = 27, because it also carries 1_1.
        QCOMPARE(get(u"3_5"), u"28"_s);

        put(u"1_1", QString());
        put(u"2_2", u"pięć"_s);
        ApplySums(values);
        // With 1_1 empty and 2_2 unreadable, 1_5 becomes 2 + 3 + 4 = 9.
        QCOMPARE(get(u"1_5"), u"9"_s);
        QCOMPARE(get(u"3_2"), u"2"_s);
        // 3_5 becomes 9 + (0 + 6 + 7) = 22.
        QCOMPARE(get(u"3_5"), u"22"_s);
    }
}

void TestRules::budgetYearSums_data()
{
    QTest::addColumn<QStringList>("inputs"); // B.1, volunteers, in kind, C.1, C.2
    QTest::addColumn<QStringList>("sums");   // B.2, B, C, A

    // Example: B.2 = 10 + 5 = 15, B = 100 + 15 = 115, C = 200 + 0 = 200, A = 115 + 200 = 315.
    QTest::newRow("example") << QStringList{u"100,00"_s, u"10,00"_s, u"5,00"_s, u"200,00"_s, u"0"_s}
                             << QStringList{u"15,00 zł"_s, u"115,00 zł"_s, u"200,00 zł"_s, u"315,00 zł"_s};
    QTest::newRow("empty fields count 0") << QStringList{QString(), QString(), QString(), QString(), QString()}
                                          << QStringList{u"0,00 zł"_s, u"0,00 zł"_s, u"0,00 zł"_s, u"0,00 zł"_s};
    // The marker and "abc" count as 0, and an input may already carry " zł" and space separators.
    // C = 0,20 + 1 000 000,07 = 1 000 000,27.
    QTest::newRow("not applicable and text count 0")
        << QStringList{NieDotyczy, u"abc"_s, u"0,10"_s, u"0,20"_s, u"1 000 000,07 zł"_s}
        << QStringList{u"0,10 zł"_s, u"0,10 zł"_s, u"1 000 000,27 zł"_s, u"1 000 000,37 zł"_s};
    // 0,10 + 0,20 gives exactly 0,30 and A gives 0,70, with no rounding error in the cents.
    QTest::newRow("cents") << QStringList{u"0,10"_s, u"0,10"_s, u"0,20"_s, u"0,10"_s, u"0,20"_s}
                                          << QStringList{u"0,30 zł"_s, u"0,40 zł"_s, u"0,30 zł"_s, u"0,70 zł"_s};
    // The largest sums go past 32-bit range in grosze. B = 3 × 999 999 999,99 = 2 999 999 999,97,
    // and A adds C, which is 1 999 999 999,98.
    QTest::newRow("largest amounts stay exact")
        << QStringList{u"999 999 999,99"_s, u"999 999 999,99"_s, u"999 999 999,99"_s, u"999 999 999,99"_s,
                       u"999 999 999,99"_s}
        << QStringList{u"1 999 999 999,98 zł"_s, u"2 999 999 999,97 zł"_s, u"1 999 999 999,98 zł"_s,
                       u"4 999 999 999,95 zł"_s};
}

void TestRules::budgetYearSums()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, sums);
    // The same sums are checked on the second-year and third-year prefixes.
    for (const QString &prefix : {u"B9R2_"_s, u"B9R3_"_s}) {
        TMapValues values;
        // The terms are in the order of the input column, so inputs.at(i) belongs to terms.at(i).
        const QStringList terms{u"WysSrotFinans"_s, u"WartWkladuNiefinansWolont"_s, u"WartWkladuRzecz"_s,
                                u"KosztyBiezace"_s, u"KosztyInwest"_s};
        for (int i = 0; i < terms.size(); ++i)
            values.SetText(prefix + terms.at(i), inputs.at(i));
        ApplySums(values);
        // The targets are in the order of the sums column: B.2, B, C, A.
        const QStringList targets{u"WartWkladuNiefinans"_s, u"WkladWlasny2"_s, u"WnioskowanaKwota"_s, u"LaczneKoszty"_s};
        for (int i = 0; i < targets.size(); ++i)
            QCOMPARE(values.Text(prefix + targets.at(i)), sums.at(i));
    }
}

void TestRules::a9Totals_data()
{
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<QStringList>("settled");
    QTest::addColumn<QString>("grantedTotal");
    QTest::addColumn<QString>("settledTotal");

    QTest::newRow("no rows") << QStringList() << QStringList() << u"0,00 zł"_s << u"0,00 zł"_s;
    // The second settled amount is left empty; only the 20 counts.
    QTest::newRow("two amounts") << QStringList{u"100"_s, u"50,50"_s} << QStringList{u"20"_s, QString()}
                                 << u"150,50 zł"_s << u"20,00 zł"_s;
    QTest::newRow("not applicable") << QStringList{u"100"_s, NieDotyczy} << QStringList{NieDotyczy, u"1 000,10 zł"_s}
                                    << u"100,00 zł"_s << u"1 000,10 zł"_s;
    // A negative amount is kept in the total with its sign.
    QTest::newRow("negative") << QStringList{u"-10"_s} << QStringList{u"0"_s} << u"-10,00 zł"_s << u"0,00 zł"_s;
}

void TestRules::a9Totals()
{
    QFETCH(QStringList, granted);
    QFETCH(QStringList, settled);
    QFETCH(QString, grantedTotal);
    QFETCH(QString, settledTotal);

    TGridModel table;
    BuildTypedTable(u"A9_InfoOKorzystaniu"_s, table);
    TMapValues values;
    values.tables.insert(u"A9_InfoOKorzystaniu"_s, &table);
    // Each amount goes into the last row, which is the one empty row. ApplyTableRules then adds a
    // new empty row for the next amount.
    for (int i = 0; i < granted.size(); ++i) {
        const int row = table.RowCount() - 1;
        // A name in column 0 makes the row filled even when its amounts are empty.
        table.GetCell(0, row)->SetText(u"Cel %1"_s.arg(i));
        table.GetCell(3, row)->SetText(granted.at(i));
        // value(i) gives an empty text when `settled` is shorter than `granted`.
        table.GetCell(5, row)->SetText(settled.value(i));
        ApplyTableRules(values, u"A9_InfoOKorzystaniu"_s);
    }
    // One more run without an edit must not add a second empty row.
    ApplyTableRules(values, u"A9_InfoOKorzystaniu"_s);
    // One header row, one row per amount and one empty row. For example two amounts give 4 rows.
    QCOMPARE(table.RowCount(), int(granted.size()) + 2);
    QCOMPARE(values.Text(u"A9_TotalPrzyznana"_s), grantedTotal);
    QCOMPARE(values.Text(u"A9_TotalRozliczona"_s), settledTotal);
}

void TestRules::listTableStructure_data()
{
    QTest::addColumn<QString>("table");
    for (const QString &table : {u"A2_Reprezentanci"_s, u"A3_OsobyUpowaznione"_s, u"A9_InfoOKorzystaniu"_s, u"AZ3_Rachunki"_s})
        QTest::newRow(table.toLatin1()) << table;
}

void TestRules::listTableStructure()
{
    QFETCH(QString, table);
    const TFieldDef *def = FindField(table);
    QVERIFY(def && IsListTable(table));
    TGridModel model;
    // The model starts with 7 rows and a stray text in row 5, to show that building throws away
    // earlier content and size.
    model.SetRowCount(7);
    model.GetCell(0, 5)->SetText(u"stare"_s);
    BuildTypedTable(table, model);
    QCOMPARE(model.FixedRows(), 1);
    QCOMPARE(model.FixedCols(), 0);
    // After building, only the header row and one empty data row are left.
    QCOMPARE(model.RowCount(), 2);
    QCOMPARE(model.ColCount(), def->Columns.size());
    QCOMPARE(model.RowHeight(0), ListTableRowHeight);
    // Each column takes its caption, width, cell kind and multiline flag from the field's
    // definition.
    for (int col = 0; col < def->Columns.size(); ++col) {
        const TColumnDef &column = def->Columns.at(col);
        QCOMPARE(model.Text(col, 0), column.Caption);
        QCOMPARE(model.ColWidth(col), column.Width);
        QCOMPARE(model.GetCell(col, 1)->Kind(), column.Kind);
        QCOMPARE(model.GetCell(col, 1)->Multiline(), column.Multiline);
        QCOMPARE(model.Text(col, 1), QString());
    }
}

// Traces the one-empty-row upkeep: the table grows as rows are filled and shrinks as rows are
// emptied.
void TestRules::oneEmptyRow()
{
    TGridModel model;
    BuildTypedTable(u"A2_Reprezentanci"_s, model);
    // Filling the last row adds one; emptying a middle row removes it.
    for (const QString &name : {u"Jan"_s, u"Anna"_s, u"Ewa"_s}) {
        // The name goes into the current empty last row; KeepOneEmptyRow then appends a new one.
        model.GetCell(0, model.RowCount() - 1)->SetText(name);
        KeepOneEmptyRow(model);
    }
    // Header, Jan, Anna, Ewa and one empty row.
    QCOMPARE(model.RowCount(), 5);
    QVERIFY(IsRowEmpty(model, 4));
    model.GetCell(0, 2)->SetText(QString());
    KeepOneEmptyRow(model);
    // Anna's row is removed and Ewa moves up to row 2.
    QCOMPARE(model.RowCount(), 4);
    QCOMPARE(model.Text(0, 2), u"Ewa"_s);
    // A row holding only the marker counts as empty and goes too.
    model.GetCell(0, 1)->SetText(NieDotyczy);
    KeepOneEmptyRow(model);
    // The row holding only the marker is removed as well, leaving the header, Ewa and the empty
    // row.
    QCOMPARE(model.RowCount(), 3);
    QCOMPARE(model.Text(0, 1), u"Ewa"_s);
    // A row with a text in its second column only stays.
    model.GetCell(1, 2)->SetText(u"prezes"_s);
    KeepOneEmptyRow(model);
    QCOMPARE(model.RowCount(), 4);
    // A default-built model has no filled data row.
    QVERIFY(!HasFilledDataRow(TGridModel()));
    QVERIFY(HasFilledDataRow(model));
}

void TestRules::plainGridKeepsOneEmptyRow()
{
    // The job's schedule: three header rows, then the sub-tasks and one empty row.
    TFieldHolder grid(*FindField(u"BZ4_Grid"_s), u"BZ4_1_Grid"_s);
    // Three header rows and one empty row.
    QCOMPARE(grid.GridRowCount(), 4);
    QCOMPARE(grid.GridCell(1, 0), u" I "_s);
    grid.SetGridCell(0, 3, u"Zakupy"_s);
    KeepOneEmptyRow(grid);
    QCOMPARE(grid.GridRowCount(), 5);
    grid.SetGridCell(0, 4, u"Szkolenia"_s);
    // Row 4 is filled in columns 0 and 5.
    grid.SetGridCell(5, 4, u"X"_s);
    KeepOneEmptyRow(grid);
    QCOMPARE(grid.GridRowCount(), 6);
    // Emptying the first row moves the second up, cell by cell.
    grid.SetGridCell(0, 3, QString());
    KeepOneEmptyRow(grid);
    QCOMPARE(grid.GridRowCount(), 5);
    QCOMPARE(grid.GridCell(0, 3), u"Szkolenia"_s);
    QCOMPARE(grid.GridCell(5, 3), u"X"_s);
    QCOMPARE(grid.GridCell(0, 4), QString());
}

// Rows of AZ4_Grid are rebuilt from the jobs in the context; they are not typed by the user.
void TestRules::projectScheduleRowsFollowTheJobs()
{
    TNewDocument d;
    auto values = d.Values();
    TRuleContext context;
    // Each job is a pair of name and title. The second entry uses the no-job name and title.
    context.Jobs = {{u"Zadanie A"_s, u"Pierwsze"_s}, {NoJobName, NoJobTitle}};
    ApplyGridRules(*values, u"AZ4_Grid"_s, context);
    TBoundControl *grid = values->Grid(u"AZ4_Grid"_s);
    QVERIFY(grid);
    // Jobs fill rows from row 3 on, one row each, with no row after them: 3 + 2 = 5.
    QCOMPARE(grid->GridRowCount(), 5);
    QCOMPARE(grid->GridCell(0, 3), u"Zadanie A, zatytułowane: \"Pierwsze\""_s);
    // The no-job entry gets a row made the same way as a real job.
    QCOMPARE(grid->GridCell(0, 4), NoJobName + u", zatytułowane: \""_s + NoJobTitle + u"\""_s);
    context.Jobs.removeLast();
    // The same control pointer is used after the second run. Dropping a job takes its row away.
    ApplyGridRules(*values, u"AZ4_Grid"_s, context);
    QCOMPARE(grid->GridRowCount(), 4);
}

void TestRules::documentTakesTheBuiltTables()
{
    // A file whose typed tables hold nothing gets their built structure, as in the window: a
    // list table its header and one empty row, the budget its 44 rows and the small table 6.
    TNewDocument d;
    auto values = d.Values();
    // Every field of kind TypedTable is checked. A list table has its header and one empty row,
    // BZ5_Grid has 44 rows and the others have 6.
    for (const TFieldDef &def : Fields()) {
        if (def.Kind != TControlKind::TypedTable)
            continue;
        TGridModel *model = values->Table(def.Id);
        QVERIFY2(model, qPrintable(def.Id));
        QCOMPARE(model->RowCount(), IsListTable(def.Id) ? 2 : def.Id == u"BZ5_Grid"_s ? 44 : 6);
    }
    // Table() gives null for a field that is not a table.
    QVERIFY(!values->Table(u"A1_PelnaNazwa"_s));
    // A list table is reached through Table(), not Grid().
    QVERIFY(!values->Grid(u"A2_Reprezentanci"_s));
}

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
