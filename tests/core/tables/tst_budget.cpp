// The budget on its table models: the built shape, the upkeep of the item rows, the sums, the
// shares, the small table, and tables of other shapes read from files.
#include "core/common/Strings.h"
#include "core/tables/Budget.h"
#include "core/tables/GridModel.h"
#include "core/values/ValueFormats.h"
#include "core/xml/XmlDocument.h"

#include <QTest>

#include <libxml/tree.h>

using namespace qkw;

namespace {

// The row whose column 0 reads `number`; -1 when there is none.
int rowOf(TGridModel &grid, const QString &number)
{
    // The search starts below the fixed rows. Header row 2 holds "1.", "2." and so on as column
    // numbers, and starting at row 0 would find them before category 1. The first match wins.
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        if (grid.Text(BudgetNumberColumn, row) == number)
            return row;
    }
    return -1;
}

// A built budget that a test types into as the table control would.
struct TBudget
{
    // The main budget table, into which items and amounts are typed.
    TGridModel grid;
    // The small table of eligible, non-eligible and total costs.
    TGridModel small;
    // Passed to every recomputation. While it is empty, the year headers keep their dots.
    QString year;

    TBudget() { BuildBudgetTables(grid, small); }

    // Edits through the cell's own ValidateEdit, as the control does. Returns false when no row
    // has the number or when the cell refuses the text. It does not recompute; callers call
    // Recompute after it.
    bool Type(const QString &number, int col, const QString &text)
    {
        const int row = rowOf(grid, number);
        if (row < 0)
            return false;
        return grid.GetCell(col, row)->ValidateEdit(text);
    }
    // An empty result means the table's shape allowed no total, as otherShapes shows.
    std::optional<TBudgetResults> Recompute() { return RecomputeBudget(grid, &small, year); }
    QString At(const QString &number, int col) { return grid.Text(col, rowOf(grid, number)); }
    // The total row is found by its caption, which stands in the number column.
    QString Total(int col) { return grid.Text(col, rowOf(grid, TotalText())); }
    static QString TotalText() { return u"Razem (całkowite koszty kwalifikowalne zadania)"_s; }
};

TXmlDocument parse(const QByteArray &xml)
{
    TXmlDocument doc;
    LoadXmlFromBytes(doc, xml);
    return doc;
}

QString zl(const char *amount)
{
    // Amounts are formatted with the currency after a space, so expected texts are built the same
    // way.
    return QString::fromUtf8(amount) + u" zł"_s;
}

} // namespace

class TestBudget : public QObject
{
    Q_OBJECT

private slots:
    void builtShape();
    void categories_data();
    void categories();
    void smallTable();
    void sums_data();
    void sums();
    void itemsComeAndGo();
    void insertAfterEveryGroup();
    void largestAmountsStayExact();
    void refusedPasteLeavesSums();
    void year();
    void typedTextsAreKept();
    void otherShapes_data();
    void otherShapes();
    void storedAndReadBack();
};

// Checks the built budget: 44 rows, 9 columns, three header rows and one fixed numbering column.
void TestBudget::builtShape()
{
    TBudget b;
    TGridModel &g = b.grid;
    QCOMPARE(g.RowCount(), 44);
    QCOMPARE(g.ColCount(), 9);
    QCOMPARE(g.FixedRows(), 3);
    QCOMPARE(g.FixedCols(), 1);
    const QList<int> widths{52, 200, 100, 130, 140, 100, 100, 100, 100};
    for (int col = 0; col < 9; ++col)
        QCOMPARE(g.ColWidth(col), widths.at(col));
    QCOMPARE(g.RowHeight(0), 45);
    QCOMPARE(g.RowHeight(1), 55);
    QCOMPARE(g.RowHeight(2), 15);

    // Header: columns 0 to 4 span two rows, the year header four columns in light cyan.
    for (int col = 0; col <= 4; ++col) {
        // Columns 0 to 4 of the header span both caption rows.
        const TCell *cell = g.GetCell(col, 0);
        QCOMPARE(cell->RowSpan(), 2);
        QVERIFY(cell->Fixed() && cell->ReadOnly());
        QCOMPARE(cell->Multiline(), col != 0);
        QCOMPARE(cell->Alignment(), TCellAlignment());
    }
    QCOMPARE(g.Text(0, 0), u"L.p."_s);
    QCOMPARE(g.Text(3, 0), u"Rodzaj dokumentu rozliczeniowego, który będzie potwierdzać  poniesione koszty"_s);
    const TCell *year = g.GetCell(5, 0);
    QCOMPARE(year->ColSpan(), 4);
    QCOMPARE(year->Color(), TRgbColor::fromRgb(0xCCFFFF));
    QVERIFY(!year->Multiline());
    QCOMPARE(year->GetText(), u"Wartość kosztów kwalifikowalnych w ............... roku   (w zł)"_s);
    QCOMPARE(g.Text(5, 1), u"Ogółem"_s);
    QCOMPARE(g.Text(8, 1), u"Wkład własny Wnioskodawcy - niefinansowy"_s);
    for (int col = 0; col < 9; ++col)
        QCOMPARE(g.Text(col, 2), u"%1."_s.arg(col + 1));

    // The total row: its caption spans five columns, its sums are fixed.
    const int total = rowOf(g, TBudget::TotalText());
    // The total row is row 41, so the income rows 42 and 43 come after it.
    QCOMPARE(total, 41);
    QCOMPARE(g.GetCell(0, total)->ColSpan(), 5);
    QCOMPARE(g.GetCell(0, total)->Color(), TRgbColor::fromRgb(0xCCFFFF));
    for (int col = 5; col < 9; ++col) {
        const TCell *sum = g.GetCell(col, total);
        QVERIFY(sum->Fixed() && sum->ReadOnly());
        QCOMPARE(sum->Kind(), SGE_K_Cash);
        QCOMPARE(sum->GetText(), zl("0,00"));
    }

    // An item: editable texts and amounts, its total computed.
    const int item = rowOf(g, u"1.1.1"_s);
    // Category 1 is row 3, its sub-category 1.1 row 4, and the first item row 5.
    QCOMPARE(item, 5);
    QCOMPARE(g.RowHeight(item), 18);
    QVERIFY(g.GetCell(0, item)->Fixed());
    for (int col = 1; col <= 3; ++col) {
        QVERIFY(!g.GetCell(col, item)->ReadOnly());
        QCOMPARE(g.GetCell(col, item)->Kind(), SGE_K_Text);
        QCOMPARE(g.GetCell(col, item)->Alignment(), TCellAlignment(SGE_A_Left));
    }
    // An item's column 5 is read-only and shown in the fixed colour because it is computed. sums
    // shows it as columns 6 + 7 + 8.
    QVERIFY(g.GetCell(5, item)->ReadOnly());
    QCOMPARE(g.GetCell(5, item)->Color(), g.FixedColor());
    for (int col = 6; col < 9; ++col) {
        QVERIFY(!g.GetCell(col, item)->ReadOnly());
        QCOMPARE(g.GetCell(col, item)->Kind(), SGE_K_Cash);
        QCOMPARE(g.GetCell(col, item)->Alignment(), TCellAlignment(SGE_A_Right));
    }

    // The income: "X" everywhere but its name, calculation and amount.
    const int income = rowOf(g, u"11."_s);
    // The income row sits below the total.
    QCOMPARE(income, 42);
    QCOMPARE(g.Text(1, income), u"Przychód zadania (należy wymienić kategorie przychodów)"_s);
    QCOMPARE(g.RowHeight(income), 36);
    QCOMPARE(g.Text(4, income), u"X"_s);
    QCOMPARE(g.GetCell(4, income)->RowSpan(), 1);
    const int incomeItem = rowOf(g, u"11.1"_s);
    QCOMPARE(incomeItem, 43);
    // The income item is the only item whose column 5 takes an amount. Its other money and
    // document cells hold "X".
    QVERIFY(!g.GetCell(5, incomeItem)->ReadOnly());
    QCOMPARE(g.GetCell(5, incomeItem)->Kind(), SGE_K_Cash);
    for (int col : {3, 4, 6, 7, 8}) {
        QCOMPARE(g.Text(col, incomeItem), u"X"_s);
        QVERIFY(g.GetCell(col, incomeItem)->ReadOnly());
        // The "X" cells are read-only but not fixed, and they are coloured like fixed cells.
        QVERIFY(!g.GetCell(col, incomeItem)->Fixed());
        QCOMPARE(g.GetCell(col, incomeItem)->Color(), g.FixedColor());
    }
}

void TestBudget::categories_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("subCategories");
    QTest::addColumn<bool>("share");
    // The height is counted in rows of 18 pixels.
    QTest::addColumn<int>("height");

    QTest::newRow("1") << u"1."_s << u"Koszty osobowe administracji i obsługi zadania"_s << 1 << true << 2;
    QTest::newRow("2") << u"2."_s << u"Koszty osobowe merytoryczne"_s << 1 << false << 2;
    QTest::newRow("3") << u"3."_s << u"Koszty związane z uczestnictwem beneficjentów ostatecznych zadania"_s << 2
                       << false << 2;
    QTest::newRow("4") << u"4."_s
                       << u"Koszty funkcjonowania jednostek wskazanych przez Wnioskodawcę do realizacji zadania"_s
                       << 1 << true << 3;
    QTest::newRow("5") << u"5."_s
                       << u"Nakłady na nabycie środków trwałych, wartości niematerialnych i prawnych oraz wyposażenia "
                          u"a także koszty najmu (leasingu, itp.) ww. składników majątkowych"_s
                       << 2 << true << 4;
    QTest::newRow("6") << u"6."_s
                       << u"Koszty remontów, adaptacji i modernizacji pomieszczeń dla celów realizacji zadania"_s << 2
                       << true << 3;
    QTest::newRow("7") << u"7."_s << u"Koszty podróży służbowych osób zaangażowanych w realizację zadania"_s << 1
                       << false << 2;
    QTest::newRow("8") << u"8."_s
                       << u"Koszty związane z działaniami informacyjnymi i promocyjnymi dotyczącymi zadania"_s << 1
                       << true << 3;
    QTest::newRow("9") << u"9."_s << u"Koszty uzyskania zabezpieczeń prawidłowej realizacji umowy zawartej z VORAN"_s
                       << 1 << false << 3;
    QTest::newRow("10") << u"10."_s << u"Inne koszty związane z realizacją zadania"_s << 2 << false << 2;
}

void TestBudget::categories()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(int, subCategories);
    QFETCH(bool, share);
    QFETCH(int, height);

    TBudget b;
    TGridModel &g = b.grid;
    const int row = rowOf(g, number);
    QVERIFY(row > 0);
    QCOMPARE(g.Text(1, row), name);
    QCOMPARE(g.RowHeight(row), height * 18);
    QCOMPARE(BudgetRowKind(g, row), TBudgetRowKind::Category);
    for (int col : {0, 1}) {
        const TCell *cell = g.GetCell(col, row);
        QVERIFY(cell->Fixed() && cell->ReadOnly());
        QCOMPARE(cell->Color(), TRgbColor::fromRgb(0xFFCC99));
    }
    QVERIFY(g.GetCell(1, row)->Multiline());
    QCOMPARE(g.Text(2, row), u"X"_s);
    QCOMPARE(g.Text(3, row), u"X"_s);

    // The share cell covers the category, its sub-categories and their items.
    const TCell *shareCell = g.GetCell(4, row);
    // The share cell spans the category row plus, for each sub-category, its own row and one item
    // row. Category 3, with two sub-categories, gives 1 + 2 × 2 = 5.
    QCOMPARE(shareCell->RowSpan(), 1 + 2 * subCategories);
    QVERIFY(shareCell->ReadOnly());
    QCOMPARE(shareCell->Kind(), share ? SGE_K_Percent : SGE_K_Text);
    QCOMPARE(shareCell->GetText(), share ? u"0 %"_s : u"X"_s);

    for (int m = 1; m <= subCategories; ++m) {
        // The sub-category number is the category number with the index appended: "3." gives "3.1"
        // and "3.2".
        const QString subNumber = number + QString::number(m);
        const int sub = rowOf(g, subNumber);
        // Sub-category m comes after m − 1 pairs of sub-category and item: row + 1 for m = 1, row
        // + 3 for m = 2.
        QCOMPARE(sub, row + 2 * m - 1);
        QCOMPARE(BudgetRowKind(g, sub), TBudgetRowKind::SubCategory);
        QCOMPARE(g.Text(1, sub), m == 1 ? u"koszty bieżące (niepodlegające ewidencji majątku trwałego)"_s
                                        : u"koszty inwestycyjne (podlegające ewidencji majątku trwałego)"_s);
        QCOMPARE(g.GetCell(1, sub)->Color(), TRgbColor::fromRgb(0xCCFFCC));
        QCOMPARE(g.RowHeight(sub), 36);
        // Slot gives the cell that covers a position, so the rows below the category return the
        // category's share cell.
        QCOMPARE(g.Slot(4, sub), shareCell);
        for (int col = 5; col < 9; ++col)
            QCOMPARE(g.Text(col, sub), zl("0,00"));
        QCOMPARE(rowOf(g, subNumber + u".1"_s), sub + 1);
        QCOMPARE(g.Slot(4, sub + 1), shareCell);
        // Each sub-category starts with exactly one empty item, which is also its last.
        QVERIFY(IsLastItemOfGroup(g, sub + 1));
        QVERIFY(IsEmptyItemRow(g, sub + 1));
    }
}

void TestBudget::smallTable()
{
    TBudget b;
    TGridModel &s = b.small;
    QCOMPARE(s.RowCount(), 6);
    QCOMPARE(s.ColCount(), 4);
    QCOMPARE(s.FixedRows(), 1);
    QCOMPARE(s.FixedCols(), 1);
    const QList<int> widths{40, 250, 100, 200};
    for (int col = 0; col < 4; ++col)
        QCOMPARE(s.ColWidth(col), widths.at(col));
    const QStringList numbers{u"L.p."_s, u"1."_s, u"2."_s, u"2.1"_s, u"2.2"_s, u"3."_s};
    const QStringList names{u"Kategorie kosztów zadania"_s, u"Koszty kwalifikowalne w roku ......."_s,
                            u"Koszty niekwalifikowalne, w tym:"_s, u"   - finansowane ze środków Wnioskodawcy"_s,
                            u"   - finansowane z innych źródeł"_s, u"Całkowite koszty zadania (1+2)"_s};
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(s.Text(0, row), numbers.at(row));
        QCOMPARE(s.Text(1, row), names.at(row));
        QVERIFY(s.GetCell(1, row)->Fixed());
    }
    QCOMPARE(s.Text(2, 0), u"Kwota (w zł)"_s);
    QCOMPARE(s.Text(3, 0), u"Uwagi"_s);
    for (int row = 1; row < 6; ++row) {
        const TCell *amount = s.GetCell(2, row);
        QCOMPARE(amount->Kind(), SGE_K_Cash);
        // Row 1, the eligible costs, and row 5, the total, are computed. The rows for non-eligible
        // costs and their two parts take typed amounts.
        QCOMPARE(amount->ReadOnly(), row == 1 || row == 5);
        QVERIFY(!s.GetCell(3, row)->ReadOnly());
        QVERIFY(s.GetCell(3, row)->Multiline());
    }
}

// Amounts typed into items ("number:column=amount"), with what the sums and B9 then hold.
void TestBudget::sums_data()
{
    QTest::addColumn<QStringList>("typed");
    // "small:row" reads column 2 of the small table. "total:column" reads the total row.
    QTest::addColumn<QStringList>("expected"); // "number:column=text", "total:column=text", "small:row=text"
    QTest::addColumn<QList<qint64>>("b9");     // the nine first-year values, in grosze

    // Column 6 is the requested funding. Category 1's share is 1000 of 1000 = 100 %. Sub-category
    // 1.1 counts as current costs, and a new empty item 1.1.2 appears.
    QTest::newRow("one item of category 1")
        << QStringList{u"1.1.1:6=1000"_s}
        << QStringList{u"1.1.1:5=1 000,00 zł"_s, u"1.1:5=1 000,00 zł"_s, u"1.:5=1 000,00 zł"_s,
                       u"total:5=1 000,00 zł"_s, u"total:6=1 000,00 zł"_s, u"1.:4=100 %"_s, u"1.1.2:5=0,00 zł"_s,
                       u"small:1=1 000,00 zł"_s, u"small:5=1 000,00 zł"_s}
        << QList<qint64>{100000, 0, 100000, 0, 0, 0, 100000, 100000, 0};
    // Category 1's share is 100 / (100 + 300) = 25 %. Category 3 has no share cell, so it shows
    // "X". 3.2 is investment and 1.1 current, which gives 30000 and 10000 grosze.
    QTest::newRow("current and investment")
        << QStringList{u"3.2.1:6=300"_s, u"1.1.1:6=100"_s}
        << QStringList{u"1.:4=25 %"_s, u"3.:4=X"_s, u"3.:6=300,00 zł"_s, u"3.2:6=300,00 zł"_s, u"3.1:6=0,00 zł"_s,
                       u"4.:4=0 %"_s}
        << QList<qint64>{40000, 0, 40000, 0, 0, 0, 40000, 10000, 30000};
    // The income item's 500 reaches the income row only; it is in neither the total nor any B9
    // value, and a new empty item 11.2 appears.
    QTest::newRow("income stays out of the total")
        << QStringList{u"11.1:5=500"_s}
        << QStringList{u"11.:5=500,00 zł"_s, u"11.2:5=0,00 zł"_s, u"total:5=0,00 zł"_s}
        << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Columns 7 and 8, the own financial and non-financial contributions, count in the total and
    // own values. With nothing requested in column 6, every share shows 0 % and the current and
    // investment costs stay 0.
    QTest::newRow("no funding: every share 0 %")
        << QStringList{u"5.1.1:7=200"_s, u"8.1.1:8=50"_s}
        << QStringList{u"1.:4=0 %"_s, u"4.:4=0 %"_s, u"5.:4=0 %"_s, u"6.:4=0 %"_s, u"8.:4=0 %"_s,
                       u"5.:5=200,00 zł"_s, u"total:7=200,00 zł"_s, u"total:8=50,00 zł"_s}
        << QList<qint64>{25000, 25000, 25000, 25000, 20000, 5000, 0, 0, 0};
    // Row 2 of the small table, the non-eligible costs, is added to the total costs, 1000 + 50 =
    // 1050, and to the own contribution.
    QTest::newRow("non-eligible costs")
        << QStringList{u"1.1.1:6=1000"_s, u"small2=50"_s}
        << QStringList{u"small:5=1 050,00 zł"_s}
        << QList<qint64>{105000, 5000, 100000, 0, 0, 0, 100000, 100000, 0};
    // The two parts of the non-eligible costs, rows 3 and 4, do not reach the total.
    QTest::newRow("own funds and other sources are not added")
        << QStringList{u"small3=70"_s, u"small4=30"_s}
        << QStringList{u"small:5=0,00 zł"_s}
        << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0};
    // 6.2.1 is 10,10 + 20,20 + 30,30 = 60,60, and adding 6.2.2 gives 60,61. Own is 20,20 + 30,30 =
    // 50,50. Requested is 10,10 + 0,01 = 10,11, all of it investment because 6.2 is an investment
    // sub-category.
    QTest::newRow("every column of two items of one group")
        << QStringList{u"6.2.1:6=10,10"_s, u"6.2.1:7=20,20"_s, u"6.2.1:8=30,30"_s, u"6.2.2:6=0,01"_s}
        << QStringList{u"6.2.1:5=60,60 zł"_s, u"6.2.2:5=0,01 zł"_s, u"6.2:5=60,61 zł"_s, u"6.:5=60,61 zł"_s,
                       u"6.:4=100 %"_s, u"6.2.3:5=0,00 zł"_s}
        << QList<qint64>{6061, 5050, 6061, 5050, 2020, 3030, 1011, 0, 1011};
}

void TestBudget::sums()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    QFETCH(QList<qint64>, b9);

    TBudget b;
    // A first recomputation before any edit, so `results` is set even before the loop runs.
    std::optional<TBudgetResults> results = b.Recompute();
    for (const QString &entry : typed) {
        const QString target = entry.section(u'=', 0, 0);
        const QString amount = entry.section(u'=', 1);
        // "smallN" edits column 2 of row N of the small table; mid(5) skips the five letters of
        // "small".
        if (target.startsWith(u"small"_s)) {
            QVERIFY(b.small.GetCell(2, target.mid(5).toInt())->ValidateEdit(amount));
        } else {
            // Other targets are "number:column" and go through Type, which finds the row by its
            // number.
            QVERIFY2(b.Type(target.section(u':', 0, 0), target.section(u':', 1).toInt(), amount), qPrintable(entry));
        }
        // Every edit is followed by the recomputation, as in the window.
        results = b.Recompute();
    }
    for (const QString &entry : expected) {
        const QString target = entry.section(u'=', 0, 0);
        const QString text = entry.section(u'=', 1);
        const QString where = target.section(u':', 0, 0);
        const int index = target.section(u':', 1).toInt();
        QString actual;
        if (where == u"total"_s)
            actual = b.Total(index);
        else if (where == u"small"_s)
            actual = b.small.Text(2, index);
        else
            actual = b.At(where, index);
        QVERIFY2(actual == text, qPrintable(entry + u" got "_s + actual));
    }
    QVERIFY(results);
    const TBudgetResults &r = *results;
    // The nine results are listed in the same order as the b9 column.
    QCOMPARE((QList<qint64>{r.TotalCosts, r.OwnContribution, r.EligibleCosts, r.OwnEligibleContribution,
                            r.OwnFinancial, r.OwnNonFinancial, r.Requested, r.CurrentCosts, r.InvestmentCosts}),
             b9);
}

// Follows the row count and the category share's span while items are filled and emptied.
void TestBudget::itemsComeAndGo()
{
    TBudget b;
    TGridModel &g = b.grid;
    // The share cell's pointer stays valid while rows are inserted and deleted below it.
    const TCell *share = g.GetCell(4, rowOf(g, u"1."_s));
    QVERIFY(b.Type(u"1.1.1"_s, 1, u"Koordynator"_s));
    b.Recompute();
    QVERIFY(b.Type(u"1.1.2"_s, 6, u"200"_s));
    b.Recompute();
    // Filling 1.1.1 adds 1.1.2, and filling 1.1.2 adds 1.1.3: 44 + 2 = 46.
    QCOMPARE(g.RowCount(), 46);
    // Category, sub-category and three items.
    QCOMPARE(share->RowSpan(), 5);
    QCOMPARE(rowOf(g, u"1.1.3"_s), 7);
    QCOMPARE(g.Slot(4, 7), share);

    // Emptying the first item deletes it; the items below move up and are renumbered.
    QVERIFY(b.Type(u"1.1.1"_s, 1, QString()));
    // 1.1.1 had only its name, so emptying the name empties the row and it is deleted.
    b.Recompute();
    QCOMPARE(g.RowCount(), 45);
    QCOMPARE(share->RowSpan(), 4);
    // The former 1.1.2, holding 200, is now numbered 1.1.1.
    QCOMPARE(b.At(u"1.1.1"_s, 6), zl("200,00"));
    QCOMPARE(rowOf(g, u"1.1.2"_s), 6);
    QVERIFY(IsEmptyItemRow(g, 6));
    QCOMPARE(rowOf(g, u"1.1.3"_s), -1);
    QCOMPARE(rowOf(g, u"2."_s), 7);
    QCOMPARE(b.Total(6), zl("200,00"));

    // Emptying the last filled item too leaves one empty item.
    QVERIFY(b.Type(u"1.1.1"_s, 6, u"0"_s));
    // An amount of 0 leaves the item counted as empty, so it goes too and one empty item remains.
    b.Recompute();
    QCOMPARE(g.RowCount(), 44);
    QCOMPARE(share->RowSpan(), 3);
    QCOMPARE(b.Total(6), zl("0,00"));
    // Nothing is requested any more, so the share falls back to 0 %.
    QCOMPARE(b.At(u"1."_s, 4), u"0 %"_s);
    QCOMPARE(rowOf(g, u"1.1.2"_s), -1);
}

// Fills the one item of every group, including the income, and checks that each group gets a new
// empty item built like the one above it.
void TestBudget::insertAfterEveryGroup()
{
    TBudget b;
    TGridModel &g = b.grid;
    QStringList items;
    for (int row = g.FixedRows(); row < g.RowCount(); ++row) {
        if (BudgetRowKind(g, row) == TBudgetRowKind::Item)
            items << g.Text(0, row);
    }
    // The 14 cost sub-categories each have one item, and the income has one more.
    QCOMPARE(items.size(), 15);
    for (const QString &item : items)
        QVERIFY(b.Type(item, 1, u"Pozycja "_s + item));
    b.Recompute();
    // Each of the 15 groups gains one empty item.
    QCOMPARE(g.RowCount(), 44 + 15);
    for (const QString &item : items) {
        // The next number keeps everything up to the last dot: "5.2.1" gives "5.2.2" and "11.1"
        // gives "11.2".
        const QString next = item.left(item.lastIndexOf(u'.') + 1) + u"2"_s;
        const int row = rowOf(g, next);
        QVERIFY2(row > 0, qPrintable(next));
        QVERIFY(IsEmptyItemRow(g, row));
        QVERIFY(IsLastItemOfGroup(g, row));
        // The new item is built like the one above it (the income's "X" cells included).
        for (int col = 1; col < 9; ++col) {
            const TCell *above = g.GetCell(col, row - 1);
            const TCell *cell = g.GetCell(col, row);
            // Where column 4 belongs to a spanning share cell, the new row must be covered by that
            // same cell, not have a cell of its own.
            if (col == 4 && above->RowSpan() > 1) {
                QCOMPARE(cell, above);
                continue;
            }
            QCOMPARE(cell->Kind(), above->Kind());
            QCOMPARE(cell->ReadOnly(), above->ReadOnly());
            QCOMPARE(cell->Color(), above->Color());
            QCOMPARE(cell->Alignment(), above->Alignment());
            if (above->GetText() == u"X"_s)
                QCOMPARE(cell->GetText(), u"X"_s);
        }
    }
    // The shares still cover their whole categories.
    QCOMPARE(g.GetCell(4, rowOf(g, u"5."_s))->RowSpan(), 7);
    // Category 5 has 1 + 2 × (1 + 2) = 7 rows, and the share cell covers the new item 5.2.2.
    QCOMPARE(g.Slot(4, rowOf(g, u"5.2.2"_s)), g.GetCell(4, rowOf(g, u"5."_s)));

    // RenumberItems gives every group its numbers back, whatever stood there.
    g.SetText(0, rowOf(g, u"5.2.2"_s), u"?"_s);
    // RenumberItems rewrites column 0 of the item rows from their place in the group.
    RenumberItems(g);
    QVERIFY(rowOf(g, u"5.2.2"_s) > 0);
    QCOMPARE(rowOf(g, u"?"_s), -1);
}

// Types the largest amount into every money cell, to show the sums in grosze stay exact far past
// 32-bit range.
void TestBudget::largestAmountsStayExact()
{
    TBudget b;
    // 999 999 999,99 zł in every money column of every item: 14 items, three columns each.
    QStringList items;
    // Every item except the income's is collected: 14 items with three amounts each.
    for (int row = b.grid.FixedRows(); row < b.grid.RowCount(); ++row) {
        if (BudgetRowKind(b.grid, row) == TBudgetRowKind::Item && b.grid.Text(0, row) != u"11.1"_s)
            items << b.grid.Text(0, row);
    }
    for (const QString &item : items) {
        for (int col = 6; col < 9; ++col)
            QVERIFY(b.Type(item, col, u"999 999 999,99"_s));
    }
    QVERIFY(b.Type(u"11.1"_s, 5, u"999 999 999,99"_s));
    const std::optional<TBudgetResults> r = b.Recompute();
    QVERIFY(r);
    // One item's total is 3 × 999 999 999,99.
    QCOMPARE(b.At(u"1.1.1"_s, 5), zl("2 999 999 999,97"));
    // Category 3 holds two items.
    QCOMPARE(b.At(u"3."_s, 6), zl("1 999 999 999,98"));
    // 42 amounts: 42 × 999 999 999,99 = 41 999 999 999,58.
    QCOMPARE(b.Total(5), zl("41 999 999 999,58"));
    // Column 6 adds 14 amounts: 13 999 999 999,86.
    QCOMPARE(b.Total(6), zl("13 999 999 999,86"));
    QCOMPARE(b.At(u"11."_s, 5), zl("999 999 999,99"));
    QCOMPARE(r->EligibleCosts, Q_INT64_C(4199999999958));
    // The own eligible contribution adds columns 7 and 8: 28 amounts, 27 999 999 999,72 zł.
    QCOMPARE(r->OwnEligibleContribution, Q_INT64_C(2799999999972));
    // The current and investment costs together give the requested total of column 6.
    QCOMPARE(FormatGrosze(r->CurrentCosts + r->InvestmentCosts), zl("13 999 999 999,86"));
    QCOMPARE(b.small.Text(2, 5), zl("41 999 999 999,58"));
}

void TestBudget::refusedPasteLeavesSums()
{
    TBudget b;
    QVERIFY(b.Type(u"1.1.1"_s, 6, u"100"_s));
    b.Recompute();
    // The cash cell refuses a text it cannot read as an amount, and it keeps its earlier value.
    QVERIFY(!b.Type(u"1.1.1"_s, 6, u"sto złotych"_s));
    b.Recompute();
    QCOMPARE(b.At(u"1.1.1"_s, 6), zl("100,00"));
    QCOMPARE(b.Total(6), zl("100,00"));
}

void TestBudget::year()
{
    TBudget b;
    b.year = u"2011"_s;
    b.Recompute();
    // The year replaces the dots in both tables on the next recomputation.
    QCOMPARE(b.grid.Text(5, 0), u"Wartość kosztów kwalifikowalnych w 2011 roku   (w zł)"_s);
    QCOMPARE(b.small.Text(1, 1), u"Koszty kwalifikowalne w roku 2011"_s);
    // Clearing the year brings the dots back.
    b.year.clear();
    b.Recompute();
    QCOMPARE(b.grid.Text(5, 0), u"Wartość kosztów kwalifikowalnych w ............... roku   (w zł)"_s);
    QCOMPARE(b.small.Text(1, 1), u"Koszty kwalifikowalne w roku ......."_s);
}

void TestBudget::typedTextsAreKept()
{
    // Only an item without any typed text is empty: "(Nie dotyczy)" and a stored amount that
    // cannot be read are kept with their row.
    TBudget b;
    // "(Nie dotyczy)" typed into an item counts as text, so the item is not empty and a new item
    // is added below it.
    QVERIFY(b.Type(u"1.1.1"_s, 2, u"(Nie dotyczy)"_s));
    b.Recompute();
    // SetText skips the cell's check, as a stored file might, putting an unreadable amount into
    // column 7.
    b.grid.SetText(7, rowOf(b.grid, u"1.1.2"_s), u"dużo"_s);
    b.Recompute();
    // A second run must neither drop the row with the unreadable amount nor add another item.
    b.Recompute();
    QCOMPARE(b.At(u"1.1.1"_s, 2), u"(Nie dotyczy)"_s);
    QCOMPARE(b.At(u"1.1.2"_s, 7), u"dużo"_s);
    QVERIFY(rowOf(b.grid, u"1.1.3"_s) > 0);
    // The unreadable amount counts as 0 in the total.
    QCOMPARE(b.Total(7), zl("0,00"));
}

// Tables of another shape (as a damaged or hand-written file gives them) are recomputed
// without a failure; what can be added up is added up.
void TestBudget::otherShapes_data()
{
    // A change is a word and a number: rows N, cols N, clear N, or span.
    QTest::addColumn<QString>("change");
    // Whether Recompute gives results for this shape.
    QTest::addColumn<bool>("hasTotal");

    QTest::newRow("rows missing at the end") << u"rows 30"_s << false;
    QTest::newRow("one row") << u"rows 4"_s << false;
    QTest::newRow("extra columns") << u"cols 12"_s << true;
    QTest::newRow("three columns") << u"cols 3"_s << false;
    QTest::newRow("one column") << u"cols 1"_s << false;
    QTest::newRow("share cells gone") << u"clear 4"_s << true;
    QTest::newRow("names gone") << u"clear 1"_s << true;
    QTest::newRow("spans reach the end") << u"span"_s << true;
}

void TestBudget::otherShapes()
{
    QFETCH(QString, change);
    QFETCH(bool, hasTotal);

    TBudget b;
    TGridModel &g = b.grid;
    // 100 + 50 zł requested, so where a total comes out, Requested is 15000 grosze.
    QVERIFY(b.Type(u"1.1.1"_s, 6, u"100"_s));
    QVERIFY(b.Type(u"10.2.1"_s, 6, u"50"_s));
    const QString what = change.section(u' ', 0, 0);
    const int n = change.section(u' ', 1).toInt();
    if (what == u"rows"_s) {
        // Spans of cells must fit: cut rows as a file with rows missing would be read.
        while (g.RowCount() > n)
            g.DeleteRow(g.RowCount() - 1);
    } else if (what == u"cols"_s) {
        TGridUpdate update(g);
        // A narrower table is built afresh and each data row gets "1." in column 0, so every row
        // reads as category 1.
        if (n < g.ColCount()) {
            // As read from a file with fewer columns: a new table of that width.
            g.Clear();
            g.SetColCount(n);
            for (int row = g.FixedRows(); row < g.RowCount(); ++row)
                g.SetText(0, row, u"1."_s);
        } else {
            // A wider table keeps its rows and cells and gains empty columns.
            g.SetColCount(n);
        }
    } else if (what == u"clear"_s) {
        for (int row = g.FixedRows(); row < g.RowCount(); ++row) {
            // Slot also gives a spanning cell for the rows it covers, so only the cell's own top
            // row changes its kind. The cell is cleared once, not once per covered row.
            if (TCell *cell = g.Slot(n, row); cell && cell->Row() == row)
                cell->SetKind(SGE_K_Empty);
        }
    } else if (what == u"span"_s) {
        // The income's "X" in column 4 covers every row to the end of the table.
        TCell *share = g.GetCell(4, rowOf(g, u"11."_s));
        // The cell is taken off the grid before it is stretched, and so are the cells below it, so
        // that no two cells cover one position.
        share->DetachFromGrid();
        for (int row = share->Row() + 1; row < g.RowCount(); ++row) {
            if (TCell *other = g.Slot(4, row))
                other->DetachFromGrid();
        }
        // The span grows by what reaches to the last row. At row 42 with span 1 in 44 rows, it
        // grows by 44 − 42 − 1 = 1 and covers rows 42 and 43.
        share->IncRowSpan(g.RowCount() - share->Row() - share->RowSpan());
    }

    const std::optional<TBudgetResults> first = b.Recompute();
    const std::optional<TBudgetResults> second = b.Recompute();
    QCOMPARE(bool(first), hasTotal);
    // Two optionals are equal when both are empty or both hold equal results.
    QCOMPARE(first, second); // a second run changes nothing
    if (hasTotal && what != u"clear"_s)
        QCOMPARE(first->Requested, Q_INT64_C(15000));
}

void TestBudget::storedAndReadBack()
{
    TBudget b;
    b.year = u"2012"_s;
    // A long name, a calculation, a requested amount, an income amount and a note in the small
    // table.
    QVERIFY(b.Type(u"4.1.1"_s, 1, u"Czynsz za lokal biura projektu w centrum miasta"_s));
    QVERIFY(b.Type(u"4.1.1"_s, 2, u"12 x 1 000 zł"_s));
    QVERIFY(b.Type(u"4.1.1"_s, 6, u"12000"_s));
    QVERIFY(b.Type(u"11.1"_s, 5, u"300"_s));
    QVERIFY(b.small.GetCell(3, 2)->ValidateEdit(u"uwaga"_s));
    const std::optional<TBudgetResults> before = b.Recompute();

    // The grid is saved into an empty div with the table's id and then read back from that same
    // element.
    TXmlDocument xml = parse("<div id=\"BZ5_Grid\"/>");
    xmlNode *container = xml.root();
    b.grid.SaveToXHtml(container);

    TBudget read;
    // The same year, so that the header texts compare equal.
    read.year = b.year;
    read.grid.LoadFromXHtml(container);
    QCOMPARE(read.grid.RowCount(), b.grid.RowCount());
    for (int row = 0; row < b.grid.RowCount(); ++row) {
        QCOMPARE(read.grid.RowHeight(row), b.grid.RowHeight(row));
        for (int col = 0; col < b.grid.ColCount(); ++col) {
            QCOMPARE(read.grid.Text(col, row), b.grid.Text(col, row));
            QCOMPARE(read.grid.GetCell(col, row)->RowSpan(), b.grid.GetCell(col, row)->RowSpan());
            QCOMPARE(read.grid.GetCell(col, row)->Kind(), b.grid.GetCell(col, row)->Kind());
        }
    }
    // Only the main grid is saved, so the small table's note is typed again before the results are
    // compared.
    read.small.GetCell(3, 2)->ValidateEdit(u"uwaga"_s);
    // The read grid gives the same results as the saved one, and recomputing it changes no row
    // count.
    QCOMPARE(read.Recompute(), before);
    QCOMPARE(read.grid.RowCount(), b.grid.RowCount());

    // An empty container leaves the built budget as it is.
    TXmlDocument empty = parse("<div id=\"BZ5_Grid\"/>");
    TBudget built;
    // Loading an empty container keeps the 44 built rows, and recomputation still gives results.
    built.grid.LoadFromXHtml(empty.root());
    QCOMPARE(built.grid.RowCount(), 44);
    QVERIFY(built.Recompute());
}

QTEST_GUILESS_MAIN(TestBudget)
#include "tst_budget.moc"
