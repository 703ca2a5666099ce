/*
 * Builds the two budget tables and keeps them consistent while the user edits them. The builders
 * lay out the main grid as three fixed header rows, then each category with its share cell, its
 * sub-categories and one empty item each, then a total row and an income section. The small table
 * is built as five labelled rows under one header. The row helpers classify a row from its number
 * and name cells and insert, delete or renumber item rows while keeping row spans consistent.
 * RecomputeBudget runs the whole update in a fixed order: pruning and adding empty items, growing
 * row heights, adding items into sub-category, category and total sums, then updating the small
 * table and each category's share.
 */
#include "core/tables/Budget.h"

#include "core/common/Error.h"
#include "core/common/Strings.h"
#include "core/values/ValueFormats.h"

#include <QList>

#include <algorithm>
#include <array>
#include <vector>

namespace qkw {

namespace {

// --- the built shape

const QString NoYear = u"..............."_s;
// These placeholders replace an empty year in BudgetYearHeader and BudgetSmallYearText.
const QString NoSmallYear = u"......."_s;
const QString X = u"X"_s;

// The numbers' column is wide enough for "10.2.10" (the design's 40 px cut item numbers off).
constexpr std::array<int, BudgetColumnCount> ColumnWidths{52, 200, 100, 130, 140, 100, 100, 100, 100};
// The small table takes its column count from the size of this array.
constexpr std::array<int, 4> SmallColumnWidths{40, 250, 100, 200};

const QString CurrentName = u"koszty bieżące (niepodlegające ewidencji majątku trwałego)"_s;
const QString InvestmentName = u"koszty inwestycyjne (podlegające ewidencji majątku trwałego)"_s;
// These are searched for in a sub-category's name by RecomputeBudget to tell current from
// investment items, so each must stay contained in its full name above.
const QString CurrentMark = u"bieżące"_s;
const QString InvestmentMark = u"inwestycyjne"_s;

// Each category is built as a category row, then for each sub-category a sub-category row followed
// by one item row.
struct TCategoryDef
{
    QString Name;
    bool Investment; // a second sub-category of investment costs after the current one
    bool Share;      // the category's share of the funding is shown (else "X")
    int Height;      // in budget rows
};

// Each category's 1-based position becomes its number ("1." to "10."), and the income section is
// numbered one past the last.
const QList<TCategoryDef> &Categories()
{
    static const QList<TCategoryDef> categories{
        {u"Koszty osobowe administracji i obsługi zadania"_s, false, true, 2},
        {u"Koszty osobowe merytoryczne"_s, false, false, 2},
        {u"Koszty związane z uczestnictwem beneficjentów ostatecznych zadania"_s, true, false, 2},
        {u"Koszty funkcjonowania jednostek wskazanych przez Wnioskodawcę do realizacji zadania"_s, false, true, 3},
        {u"Nakłady na nabycie środków trwałych, wartości niematerialnych i prawnych oraz wyposażenia a także "
         u"koszty najmu (leasingu, itp.) ww. składników majątkowych"_s,
         true, true, 4},
        {u"Koszty remontów, adaptacji i modernizacji pomieszczeń dla celów realizacji zadania"_s, true, true, 3},
        {u"Koszty podróży służbowych osób zaangażowanych w realizację zadania"_s, false, false, 2},
        {u"Koszty związane z działaniami informacyjnymi i promocyjnymi dotyczącymi zadania"_s, false, true, 3},
        {u"Koszty uzyskania zabezpieczeń prawidłowej realizacji umowy zawartej z VORAN"_s, false, false, 3},
        {u"Inne koszty związane z realizacją zadania"_s, true, false, 2},
    };
    return categories;
}

const QString IncomeName = u"Przychód zadania (należy wymienić kategorie przychodów)"_s;
const QString TotalName = u"Razem (całkowite koszty kwalifikowalne zadania)"_s;

constexpr TCellAlignment Centred{};
constexpr TCellAlignment Left = SGE_A_Left;
constexpr TCellAlignment Right = SGE_A_Right;

// Places cells of the built shape.
class TBudgetBuilder
{
public:
    // The builder appends rows starting right below the model's fixed rows, so the fixed rows must
    // be set before it is constructed.
    explicit TBudgetBuilder(TGridModel &grid) : g(grid), m_next(grid.FixedRows()) {}

    TCell *Cell(int col, int row, const QString &text, int rowSpan = 1, int colSpan = 1)
    {
        // A cell spanning rows that are not appended yet (a category's share) makes room.
        if (row + rowSpan > g.RowCount())
            g.SetRowCount(row + rowSpan);
        // CreateCell takes row span, column span, row and column in that order, unlike this
        // method's column-first arguments.
        TCell *cell = g.CreateCell(rowSpan, colSpan, row, col);
        cell->SetText(text);
        return cell;
    }
    // A header cell: fixed, read-only, centred.
    TCell *Header(int col, int row, const QString &text, bool multiline, int rowSpan = 1, int colSpan = 1)
    {
        TCell *cell = Cell(col, row, text, rowSpan, colSpan);
        fixedLook(*cell, Centred, multiline);
        return cell;
    }
    // A fixed label (number or name) in a colour of its own, or the fixed colour.
    TCell *Label(int col, int row, const QString &text, TCellAlignment alignment, bool multiline,
                 std::optional<TRgbColor> color = std::nullopt, int colSpan = 1)
    {
        TCell *cell = Cell(col, row, text, 1, colSpan);
        fixedLook(*cell, alignment, multiline);
        if (color)
            cell->SetColor(*color);
        return cell;
    }
    // "X": nothing to enter here.
    TCell *Cross(int col, int row, int rowSpan = 1)
    {
        TCell *cell = Cell(col, row, X, rowSpan);
        readOnlyLook(*cell, Centred);
        return cell;
    }
    // A computed amount.
    TCell *Sum(int col, int row, bool fixed = false)
    {
        TCell *cell = Cell(col, row, QString());
        readOnlyLook(*cell, Right);
        cell->SetKind(SGE_K_Cash);
        cell->SetText(FormatGrosze(0));
        if (fixed)
            cell->SetFixed(true);
        return cell;
    }
    // An editable money cell that starts at 0.
    TCell *Amount(int col, int row)
    {
        TCell *cell = Cell(col, row, QString());
        cell->SetAlignment(Right);
        cell->SetKind(SGE_K_Cash);
        cell->SetText(FormatGrosze(0));
        return cell;
    }
    TCell *Text(int col, int row, bool multiline = false)
    {
        TCell *cell = Cell(col, row, QString());
        cell->SetAlignment(Left);
        cell->SetMultiline(multiline);
        return cell;
    }
    // Spans the category row and all rows below it in the category. A category without a share
    // shows "X".
    TCell *Share(int col, int row, int rowSpan, bool percent)
    {
        TCell *cell = Cell(col, row, QString(), rowSpan);
        readOnlyLook(*cell, Centred);
        if (percent) {
            cell->SetKind(SGE_K_Percent);
            cell->SetText(FormatPercent(0));
        } else {
            cell->SetText(X);
        }
        return cell;
    }
    // The next row below the fixed rows, `rows` budget rows high.
    int AppendRow(int rows)
    {
        // Rows are handed out in sequence from m_next. A row that Cell already added for a span is
        // reused, and the height is a multiple of BudgetRowHeight (e.g. a category of Height 3).
        const int row = m_next++;
        if (row >= g.RowCount())
            g.SetRowCount(row + 1);
        g.SetRowHeight(row, rows * BudgetRowHeight);
        return row;
    }

private:
    void fixedLook(TCell &cell, TCellAlignment alignment, bool multiline)
    {
        cell.SetReadOnly(true);
        cell.SetFixed(true);
        cell.SetAlignment(alignment);
        cell.SetMultiline(multiline);
    }
    void readOnlyLook(TCell &cell, TCellAlignment alignment)
    {
        cell.SetReadOnly(true);
        // Read-only cells get the fixed colour but not the fixed flag.
        cell.SetColor(g.FixedColor());
        cell.SetAlignment(alignment);
    }

    TGridModel &g;
    int m_next;
};

// The empty item of a group (or of the income): number, name, calculation, document, amounts.
void addItem(TBudgetBuilder &b, int row, const QString &number, bool income)
{
    // Every item gets a fixed number label and editable name and calculation cells.
    b.Label(BudgetNumberColumn, row, number, Centred, false);
    b.Text(BudgetNameColumn, row);
    b.Text(BudgetCalculationColumn, row);
    // An income item has only its total editable; its document, share and funding columns are
    // crossed out.
    if (income) {
        b.Cross(BudgetDocumentColumn, row);
        b.Cross(BudgetShareColumn, row);
        b.Amount(BudgetTotalColumn, row);
        for (int col = BudgetFundColumn; col < BudgetColumnCount; ++col)
            b.Cross(col, row);
        return;
    }
    // The share column is left without a cell here because the category's share cell spans this
    // row.
    b.Text(BudgetDocumentColumn, row);
    // A cost item's total is a read-only sum that RecomputeBudget fills from the three amount
    // columns to its right.
    b.Sum(BudgetTotalColumn, row);
    for (int col = BudgetFundColumn; col < BudgetColumnCount; ++col)
        b.Amount(col, row);
}

// --- reading a table of any shape

bool isMoney(const TCell *cell)
{
    return cell && cell->Kind() == SGE_K_Cash;
}

// The cell whose origin is the position, or nullptr (an empty slot, a position inside a span
// that starts elsewhere, a position outside the table).
TCell *ownCell(TGridModel &grid, int col, int row)
{
    if (!grid.Contains(col, row))
        return nullptr;
    TCell *cell = grid.GetCell(col, row);
    // GetCell returns the cell covering a position, so comparing the cell's origin tells a spanned
    // position apart from the cell's own one.
    return cell->Row() == row && cell->Col() == col ? cell : nullptr;
}

// The amount of a money cell of the row; 0 for anything else.
qint64 amountAt(TGridModel &grid, int col, int row)
{
    const TCell *cell = ownCell(grid, col, row);
    return isMoney(cell) ? CashOrZeroInGrosze(cell->GetText()) : 0;
}

void setText(TCell *cell, const QString &text)
{
    // A null cell is ignored, and the text is set only when it changes.
    if (cell && cell->GetText() != text)
        cell->SetText(text);
}

// Writes an amount into a money cell of the row; other cells are left alone.
void setAmount(TGridModel &grid, int col, int row, qint64 grosze)
{
    TCell *cell = ownCell(grid, col, row);
    if (isMoney(cell))
        setText(cell, FormatGrosze(grosze));
}

// The amounts of columns 5 to 8.
struct TSums
{
    // Accessed through operator[] by budget column: BudgetTotalColumn maps to index 0, the three
    // amount columns to indices 1 to 3.
    std::array<qint64, 4> Value{};
    void Add(const TSums &other)
    {
        for (size_t i = 0; i < Value.size(); ++i)
            Value[i] += other.Value[i];
    }
    qint64 operator[](int col) const { return Value[size_t(col - BudgetTotalColumn)]; }
    qint64 &operator[](int col) { return Value[size_t(col - BudgetTotalColumn)]; }
};

void writeSums(TGridModel &grid, int row, const TSums &sums)
{
    // A row of -1 means that no category or sub-category is open, so nothing is written.
    if (row < 0)
        return;
    for (int col = BudgetTotalColumn; col < BudgetColumnCount; ++col)
        setAmount(grid, col, row, sums[col]);
}

// Whether an editable cell holds nothing the user typed: no text, or a zero amount. An empty
// row is deleted, so anything else counts as typed, "(Nie dotyczy)" and a text that is no
// amount (from a stored file) included.
bool holdsNothing(const TCell &cell)
{
    const QString text = cell.GetText();
    if (text.isEmpty())
        return true;
    double value = 0;
    // Only a money cell that parses to zero holds nothing; a text cell holding "0" counts as
    // typed.
    return cell.Kind() == SGE_K_Cash && TryParseCash(text, &value) && value == 0;
}

// The number "1.1.3" with its last number increased ("1.1.4").
QString nextNumber(const QString &number)
{
    // Example: "2.1.3" becomes "2.1.4". A last piece that is not a number restarts at 1, so "1."
    // becomes "1.1".
    QStringList pieces = SplitText(u"."_s, number);
    if (pieces.isEmpty())
        return u"1"_s;
    bool ok = false;
    const int last = pieces.last().toInt(&ok);
    pieces.last() = QString::number(ok ? last + 1 : 1);
    return JoinText(u"."_s, pieces);
}

// Deletes an item row; cells spanning it shrink by the row.
void deleteItemRow(TGridModel &grid, int row)
{
    // Spanning cells are collected before DeleteRow so each one shrinks once after the row is
    // gone. They are deduplicated because a cell wider than one column fills several slots of the
    // row.
    std::vector<TCell *> spanning;
    for (int col = 0; col < grid.ColCount(); ++col) {
        TCell *cell = grid.Slot(col, row);
        if (!cell || cell->RowSpan() <= 1 || std::find(spanning.begin(), spanning.end(), cell) != spanning.end())
            continue;
        if (cell->Row() == row) {
            // A cell starting in the row (only in a stored table of another shape) goes with
            // it: it gives up the rows below first.
            try {
                // A failure to shrink is ignored; the row is deleted either way.
                cell->DecRowSpan(cell->RowSpan() - 1);
            } catch (const EError &) {
            }
            continue;
        }
        spanning.push_back(cell);
    }
    grid.DeleteRow(row);
    for (TCell *cell : spanning) {
        try {
            // Each cell that starts above the deleted row and covered it loses one row of span.
            cell->DecRowSpan(1);
        } catch (const EError &) {
            // A span that no longer fits (a damaged table) stays as it is.
        }
    }
}

} // namespace

QString BudgetYearHeader(const QString &year)
{
    // An empty year shows the dotted placeholder in the header.
    return u"Wartość kosztów kwalifikowalnych w %1 roku   (w zł)"_s.arg(year.isEmpty() ? NoYear : year);
}

QString BudgetSmallYearText(const QString &year)
{
    return u"Koszty kwalifikowalne w roku %1"_s.arg(year.isEmpty() ? NoSmallYear : year);
}

// --- building

void BuildBudgetGrid(TGridModel &grid)
{
    TGridUpdate update(grid);
    grid.Clear();
    grid.SetColCount(BudgetColumnCount);
    // Three fixed header rows plus one row for the builder to start from; AppendRow and Cell add
    // the rest of the rows.
    grid.SetRowCount(4);
    grid.SetFixedCols(1);
    grid.SetFixedRows(3);
    grid.SetDefaultRowHeight(BudgetRowHeight);
    for (int col = 0; col < BudgetColumnCount; ++col)
        grid.SetColWidth(col, ColumnWidths[size_t(col)]);
    grid.SetRowHeight(0, 45);
    grid.SetRowHeight(1, 55);
    grid.SetRowHeight(2, 15);

    TBudgetBuilder b(grid);
    // The first five headers span rows 0 and 1.
    b.Header(BudgetNumberColumn, 0, u"L.p."_s, false, 2);
    b.Header(BudgetNameColumn, 0, u"Rodzaje kosztów kwalifikowalnych"_s, true, 2);
    b.Header(BudgetCalculationColumn, 0, u"Kalkulacja kosztu"_s, true, 2);
    b.Header(BudgetDocumentColumn, 0,
             u"Rodzaj dokumentu rozliczeniowego, który będzie potwierdzać  poniesione koszty"_s, true, 2);
    b.Header(BudgetShareColumn, 0,
             u"Procentowy udział sumy kosztów danej kategorii, finansowanych ze środków VORAN, do łącznej "
             u"wysokości kwoty wnioskowanego dofinansowania zadania"_s,
             true, 2);
    // The year header spans the four amount columns in row 0, and their own captions sit in row 1.
    b.Header(BudgetTotalColumn, 0, BudgetYearHeader(QString()), false, 1, 4)->SetColor(BudgetTotalColor);
    b.Header(BudgetTotalColumn, 1, u"Ogółem"_s, true);
    b.Header(BudgetFundColumn, 1, u"ze środków VORAN"_s, true);
    b.Header(BudgetOwnFinancialColumn, 1, u"Wkład własny Wnioskodawcy - finansowy"_s, true);
    b.Header(BudgetOwnNonFinancialColumn, 1, u"Wkład własny Wnioskodawcy - niefinansowy"_s, true);
    // Row 2 numbers every column, "1." to "9.".
    for (int col = 0; col < BudgetColumnCount; ++col)
        b.Header(col, 2, u"%1."_s.arg(col + 1), false);

    for (int n = 1; n <= Categories().size(); ++n) {
        const TCategoryDef &category = Categories().at(n - 1);
        const QString number = u"%1."_s.arg(n);
        const int row = b.AppendRow(category.Height);
        b.Label(BudgetNumberColumn, row, number, Centred, false, BudgetCategoryColor);
        b.Label(BudgetNameColumn, row, category.Name, Left, true, BudgetCategoryColor);
        b.Cross(BudgetCalculationColumn, row);
        b.Cross(BudgetDocumentColumn, row);
        const int subCategories = category.Investment ? 2 : 1;
        // The share spans the category row plus two rows per sub-category (its own row and its
        // single item), e.g. an investment category covers 1 + 2*2 = 5 rows. InsertItemRow later
        // grows it as items are added.
        b.Share(BudgetShareColumn, row, 1 + 2 * subCategories, category.Share);
        for (int col = BudgetTotalColumn; col < BudgetColumnCount; ++col)
            b.Sum(col, row);
        for (int m = 1; m <= subCategories; ++m) {
            const QString subNumber = u"%1.%2"_s.arg(n).arg(m);
            const int subRow = b.AppendRow(2);
            b.Label(BudgetNumberColumn, subRow, subNumber, Centred, false, BudgetSubCategoryColor);
            b.Label(BudgetNameColumn, subRow, m == 1 ? CurrentName : InvestmentName, Left, true,
                    BudgetSubCategoryColor);
            b.Cross(BudgetCalculationColumn, subRow);
            b.Cross(BudgetDocumentColumn, subRow);
            for (int col = BudgetTotalColumn; col < BudgetColumnCount; ++col)
                b.Sum(col, subRow);
            // Each sub-category starts with one empty item numbered below it, e.g. "3.2.1".
            addItem(b, b.AppendRow(1), subNumber + u".1"_s, false);
        }
    }

    const int total = b.AppendRow(1);
    // The total label spans the columns before BudgetTotalColumn. BudgetRowKind recognises the
    // total row by this five-column number cell.
    b.Label(BudgetNumberColumn, total, TotalName, Centred, true, BudgetTotalColor, BudgetTotalColumn);
    for (int col = BudgetTotalColumn; col < BudgetColumnCount; ++col)
        b.Sum(col, total, true);

    const int income = b.AppendRow(2);
    const QString incomeNumber = u"%1."_s.arg(Categories().size() + 1);
    b.Label(BudgetNumberColumn, income, incomeNumber, Centred, false, BudgetCategoryColor);
    b.Label(BudgetNameColumn, income, IncomeName, Left, true, BudgetCategoryColor);
    b.Cross(BudgetCalculationColumn, income);
    b.Cross(BudgetDocumentColumn, income);
    b.Cross(BudgetShareColumn, income);
    // The income row sums only its items' totals; its other amount columns are crossed out.
    b.Sum(BudgetTotalColumn, income);
    for (int col = BudgetFundColumn; col < BudgetColumnCount; ++col)
        b.Cross(col, income);
    // The income item's number appends "1" to "11.", giving "11.1".
    addItem(b, b.AppendRow(1), incomeNumber + u"1"_s, true);
}

void BuildBudgetSmallGrid(TGridModel &small)
{
    TGridUpdate update(small);
    small.Clear();
    small.SetColCount(int(SmallColumnWidths.size()));
    small.SetRowCount(BudgetSmallRowCount);
    small.SetFixedCols(1);
    small.SetFixedRows(1);
    small.SetDefaultRowHeight(BudgetRowHeight);
    for (int col = 0; col < int(SmallColumnWidths.size()); ++col)
        small.SetColWidth(col, SmallColumnWidths[size_t(col)]);
    for (int row = 0; row < BudgetSmallRowCount; ++row)
        small.SetRowHeight(row, BudgetRowHeight);

    TBudgetBuilder b(small);
    const QStringList headers{u"L.p."_s, u"Kategorie kosztów zadania"_s, u"Kwota (w zł)"_s, u"Uwagi"_s};
    for (int col = 0; col < headers.size(); ++col)
        b.Header(col, 0, headers.at(col), false);
    const QStringList numbers{u"1."_s, u"2."_s, u"2.1"_s, u"2.2"_s, u"3."_s};
    const QStringList names{BudgetSmallYearText(QString()), u"Koszty niekwalifikowalne, w tym:"_s,
                            u"   - finansowane ze środków Wnioskodawcy"_s, u"   - finansowane z innych źródeł"_s,
                            u"Całkowite koszty zadania (1+2)"_s};
    for (int row = 1; row < BudgetSmallRowCount; ++row) {
        b.Label(0, row, numbers.at(row - 1), Centred, false);
        b.Label(1, row, names.at(row - 1), Left, true);
        // The eligible and total rows are read-only sums written by RecomputeBudget; the other
        // rows take typed amounts.
        if (row == BudgetSmallEligibleRow || row == BudgetSmallTotalRow)
            b.Sum(BudgetSmallAmountColumn, row);
        else
            b.Amount(BudgetSmallAmountColumn, row);
        b.Text(3, row, true);
    }
}

void BuildBudgetTables(TGridModel &grid, TGridModel &small)
{
    BuildBudgetGrid(grid);
    BuildBudgetSmallGrid(small);
}

// --- rows

TBudgetRowKind BudgetRowKind(TGridModel &grid, int row)
{
    // Positions outside the data rows, or a table too narrow to have a name column, count as
    // Other.
    if (row < grid.FixedRows() || row >= grid.RowCount() || grid.ColCount() <= BudgetNameColumn)
        return TBudgetRowKind::Other;
    const TCell *number = grid.GetCell(BudgetNumberColumn, row);
    // This is tested first: a number cell spanning five columns marks the total row whatever its
    // text.
    if (number->ColSpan() == 5)
        return TBudgetRowKind::Total;
    // An editable name cell marks an item; category, sub-category and income rows have fixed
    // labels.
    if (!grid.GetCell(BudgetNameColumn, row)->Fixed())
        return TBudgetRowKind::Item;
    const QStringList pieces = SplitText(u"."_s, number->GetText());
    if (pieces.size() < 2)
        return TBudgetRowKind::Other;
    // The second piece of the number tells the level: "3." gives an empty piece, so a category;
    // "3.1" gives "1", so a sub-category; a number without a dot is Other.
    return pieces.at(1).isEmpty() ? TBudgetRowKind::Category : TBudgetRowKind::SubCategory;
}

bool IsLastItemOfGroup(TGridModel &grid, int row)
{
    if (BudgetRowKind(grid, row) != TBudgetRowKind::Item)
        return false;
    // The table's last row ends its group.
    return row == grid.RowCount() - 1 || BudgetRowKind(grid, row + 1) != TBudgetRowKind::Item;
}

bool IsEmptyItemRow(TGridModel &grid, int row)
{
    if (BudgetRowKind(grid, row) != TBudgetRowKind::Item)
        return false;
    // Only editable cells up to the budget's width are checked, so crosses and computed sums never
    // make an item count as filled.
    const int last = std::min(grid.ColCount(), int(BudgetColumnCount)) - 1;
    for (int col = BudgetNameColumn; col <= last; ++col) {
        const TCell *cell = grid.GetCell(col, row);
        if (!cell->ReadOnly() && !holdsNothing(*cell))
            return false;
    }
    return true;
}

int InsertItemRow(TGridModel &grid, int row)
{
    // Starts at the given row, never above the fixed rows, and moves down to the end of the first
    // group of items found. Returns -1 when no group ends below.
    int a = std::max(row, grid.FixedRows());
    while (a < grid.RowCount() && !IsLastItemOfGroup(grid, a))
        ++a;
    if (a >= grid.RowCount())
        return -1;
    const int b = a + 1;
    const int columns = std::min(grid.ColCount(), int(BudgetColumnCount));

    // Cells that go on below the group take the new row into their span; the share cell of a
    // category always does (it covers the whole category).
    std::vector<TCell *> growing;
    for (int col = 0; col < columns; ++col) {
        TCell *cell = grid.GetCell(col, a);
        // A cell whose slot in the next row is the same object already reaches past the group, so
        // it must grow to take in the new row.
        const bool goesOn = b < grid.RowCount() && grid.Slot(col, b) == cell;
        // The share cell ends exactly at its category's last item, so it fails the goesOn test;
        // this rule adds it so the share keeps covering the category.
        const bool share = col == BudgetShareColumn && cell->ReadOnly() && cell->RowSpan() >= 2;
        if ((goesOn || share) && std::find(growing.begin(), growing.end(), cell) == growing.end())
            growing.push_back(cell);
    }

    TGridUpdate update(grid);
    // The row is inserted before the spans grow, so each grown cell then covers the new row b.
    grid.InsertRow(b);
    for (TCell *cell : growing) {
        // A span already at MaxCellSpan does not grow; the new row then gets its own cell in that
        // column below.
        if (cell->RowSpan() >= MaxCellSpan)
            continue;
        try {
            cell->IncRowSpan(1);
        } catch (const EError &) {
            // The span cannot grow in a damaged table; the new row gets a cell of its own.
        }
    }

    for (int col = 0; col < columns; ++col) {
        // Positions now covered by a grown span get no cell.
        if (grid.Slot(col, b))
            continue;
        const TCell &above = *grid.GetCell(col, a);
        // The new cell is created from the cell above in the same column and then gets fresh text
        // according to its column and kind.
        TCell *cell = grid.CreateCell(above, 1, 1, b, col);
        QString text;
        switch (col) {
        case BudgetNumberColumn:
            // Example: "2.1.3" above gives "2.1.4".
            text = nextNumber(above.GetText());
            break;
        case BudgetNameColumn:
        case BudgetCalculationColumn:
            break;
        case BudgetShareColumn:
            // An editable percent cell starts at 0%, and a read-only share shows "X".
            if (!cell->ReadOnly() && cell->Kind() == SGE_K_Percent)
                text = FormatPercent(0);
            else if (cell->ReadOnly())
                text = X;
            break;
        case BudgetTotalColumn:
            if (isMoney(cell))
                text = FormatGrosze(0);
            break;
        default: // the settlement document and the amounts
            // Read-only cells that are not money are crosses; money cells start at zero.
            if (cell->ReadOnly() && !isMoney(cell))
                text = X;
            else if (isMoney(cell))
                text = FormatGrosze(0);
            break;
        }
        cell->SetText(text);
    }
    return b;
}

void RenumberItems(TGridModel &grid)
{
    TGridUpdate update(grid);
    // Walks the rows top down. Each non-item row sets the prefix for the items that follow and
    // restarts the count, e.g. sub-category "2.1" numbers its items "2.1.1", "2.1.2".
    QString prefix = u"error"_s;
    int n = 0;
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        TCell *number = ownCell(grid, BudgetNumberColumn, row);
        if (BudgetRowKind(grid, row) == TBudgetRowKind::Item) {
            setText(number, prefix + QString::number(++n));
            continue;
        }
        QStringList pieces = SplitText(u"."_s, grid.Text(BudgetNumberColumn, row));
        // A number that ends in a dot, such as category "3.", already has an empty last piece, so
        // its items become "3.1"; "2.1" gains one and gives the prefix "2.1.".
        if (!pieces.isEmpty() && !pieces.last().isEmpty())
            pieces.append(QString());
        prefix = JoinText(u"."_s, pieces);
        n = 0;
    }
}

// --- recomputing

namespace {

// The row heights of the items: they grow to their texts, never shrink.
void growItemRows(TGridModel &grid, const TCellMeasure &measure)
{
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        // Empty items keep their height, so only rows with typed content grow.
        if (BudgetRowKind(grid, row) != TBudgetRowKind::Item || IsEmptyItemRow(grid, row))
            continue;
        int height = grid.RowHeight(row);
        for (int col = BudgetNameColumn; col <= BudgetDocumentColumn && col < grid.ColCount(); ++col) {
            TCell *cell = ownCell(grid, col, row);
            if (!cell || cell->Fixed() || cell->RowSpan() > 1)
                continue;
            int width = 0;
            for (int c = col; c < col + cell->ColSpan() && c < grid.ColCount(); ++c)
                width += grid.ColWidth(c) + (c > col ? 1 : 0);
            if (width <= 0 || grid.RowHeight(row) <= 0)
                continue; // hidden
            QSize size = measure.TextSize(*cell);
            // A single-line text wider than its cell is switched to multiline and measured again,
            // so the height covers the wrapped lines.
            if (size.width() > width && !cell->Multiline()) {
                cell->SetMultiline(true);
                size = measure.TextSize(*cell);
            }
            height = std::max(height, size.height());
        }
        // Row heights only ever grow here.
        if (grid.RowHeight(row) < height)
            grid.SetRowHeight(row, height);
    }
}

// The height of a cell's span, grid lines between its rows included.
int spanHeight(const TGridModel &grid, const TCell &cell)
{
    int height = 0;
    // Example: rows of 20 and 40 px give 20 + 40 + 1 = 61.
    for (int row = cell.Row(); row < cell.Row() + cell.RowSpan() && row < grid.RowCount(); ++row)
        height += grid.RowHeight(row) + (row > cell.Row() ? 1 : 0);
    return height;
}

// The small table's year, its eligible costs and the task's total costs; returns the
// non-eligible costs and the total.
std::pair<qint64, qint64> updateSmallTable(TGridModel *small, const QString &year, qint64 eligible)
{
    // Without a small table, the non-eligible costs are 0 and the total equals the eligible costs.
    if (!small)
        return {0, eligible};
    TGridUpdate update(*small);
    setAmount(*small, BudgetSmallAmountColumn, BudgetSmallEligibleRow, eligible);
    setText(ownCell(*small, 1, BudgetSmallEligibleRow), BudgetSmallYearText(year));
    const qint64 nonEligible = amountAt(*small, BudgetSmallAmountColumn, BudgetSmallNonEligibleRow);
    // The eligible amount is read back from the cell rather than taken from the argument, so a
    // cell that is not money counts as 0 in the total.
    const qint64 total = amountAt(*small, BudgetSmallAmountColumn, BudgetSmallEligibleRow) + nonEligible;
    setAmount(*small, BudgetSmallAmountColumn, BudgetSmallTotalRow, total);
    return {nonEligible, total};
}

} // namespace

void GrowRowsToFixedTexts(TGridModel &grid, const TCellMeasure &measure)
{
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            const TCell *cell = ownCell(grid, col, row);
            // Only non-empty text cells that are fixed or read-only are measured here; editable
            // item cells are handled by growItemRows.
            if (!cell || !(cell->Fixed() || cell->ReadOnly()) || cell->Kind() != SGE_K_Text || cell->GetText().isEmpty())
                continue;
            // Any missing height goes to the last row of the span, clipped to the table, e.g. a
            // text needing 70 px over a 61 px span adds 9 px to that row.
            const int last = std::min(row + cell->RowSpan(), grid.RowCount()) - 1;
            if (grid.RowHeight(last) <= 0)
                continue; // hidden
            const int missing = measure.TextSize(*cell).height() - spanHeight(grid, *cell);
            if (missing > 0)
                grid.SetRowHeight(last, grid.RowHeight(last) + missing);
        }
    }
}

std::optional<TBudgetResults> RecomputeBudget(TGridModel &grid, TGridModel *small, const QString &year,
                                              const TCellMeasure *measure)
{
    TGridUpdate update(grid);
    // The year header is written before the width check, so even a too-narrow table shows the
    // year.
    setText(ownCell(grid, BudgetTotalColumn, 0), BudgetYearHeader(year));
    if (grid.ColCount() <= BudgetNameColumn)
        return std::nullopt;

    // Exactly one empty item at the end of every group.
    bool deleted = false;
    // The row index advances only when nothing was deleted, because a deletion moves the next row
    // into the same index. The last empty item of each group stays.
    for (int row = grid.FixedRows(); row < grid.RowCount();) {
        if (IsEmptyItemRow(grid, row) && !IsLastItemOfGroup(grid, row)) {
            deleteItemRow(grid, row);
            deleted = true;
        } else {
            ++row;
        }
    }
    // Renumbering closes the gaps left by deletions, e.g. 1.1.1 and 1.1.3 become 1.1.1 and 1.1.2.
    if (deleted)
        RenumberItems(grid);
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        if (IsLastItemOfGroup(grid, row) && !IsEmptyItemRow(grid, row)) {
            // The search starts at this row, which already ends its group, so the new empty row
            // lands right below; the index steps over it.
            if (InsertItemRow(grid, row) == row + 1)
                ++row;
        }
    }

    // Without a measure, row heights are left as they are.
    if (measure) {
        growItemRows(grid, *measure);
        GrowRowsToFixedTexts(grid, *measure);
    }

    // The sums: items add up into their sub-category, category and the total.
    TSums categorySums, subCategorySums, totals;
    int category = -1;
    int subCategory = -1;
    // These flags follow the latest sub-category's name and reset at each category row, so items
    // directly under a category count as neither.
    bool current = false;
    bool investment = false;
    qint64 currentCosts = 0;
    qint64 investmentCosts = 0;
    std::optional<TBudgetResults> results;
    QList<int> categories;
    // A group's sums are written when the next category, sub-category or total row is reached, so
    // each header row gets the items below it.
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        switch (BudgetRowKind(grid, row)) {
        case TBudgetRowKind::Item: {
            TSums item;
            for (int col = BudgetFundColumn; col < BudgetColumnCount; ++col)
                item[col] = amountAt(grid, col, row);
            const TCell *total = ownCell(grid, BudgetTotalColumn, row);
            // A read-only total is a cost item's computed sum, fund + own financial + own
            // non-financial. An editable total, such as the income item's, is taken as typed.
            if (total && total->ReadOnly()) {
                item[BudgetTotalColumn] = item[BudgetFundColumn] + item[BudgetOwnFinancialColumn]
                                          + item[BudgetOwnNonFinancialColumn];
                setAmount(grid, BudgetTotalColumn, row, item[BudgetTotalColumn]);
            } else {
                item[BudgetTotalColumn] = amountAt(grid, BudgetTotalColumn, row);
            }
            categorySums.Add(item);
            subCategorySums.Add(item);
            totals.Add(item);
            // Only the fund column counts towards current and investment costs.
            if (current)
                currentCosts += item[BudgetFundColumn];
            if (investment)
                investmentCosts += item[BudgetFundColumn];
            break;
        }
        case TBudgetRowKind::Category:
            current = investment = false;
            writeSums(grid, category, categorySums);
            writeSums(grid, subCategory, subCategorySums);
            categorySums = subCategorySums = TSums();
            category = row;
            // A new category has no sub-category until one is seen, so the next write cannot reach
            // the previous category's sub-category.
            subCategory = -1;
            categories.append(row);
            break;
        case TBudgetRowKind::SubCategory: {
            const QString name = grid.Text(BudgetNameColumn, row);
            current = name.contains(CurrentMark);
            investment = name.contains(InvestmentMark);
            writeSums(grid, category, categorySums);
            writeSums(grid, subCategory, subCategorySums);
            subCategorySums = TSums();
            subCategory = row;
            break;
        }
        case TBudgetRowKind::Total: {
            writeSums(grid, category, categorySums);
            writeSums(grid, subCategory, subCategorySums);
            writeSums(grid, row, totals);
            // The eligible total feeds the small table, which returns the non-eligible costs and
            // the task's whole total.
            const auto [nonEligible, totalCosts] = updateSmallTable(small, year, totals[BudgetTotalColumn]);
            TBudgetResults r;
            r.TotalCosts = totalCosts;
            r.OwnEligibleContribution = totals[BudgetOwnFinancialColumn] + totals[BudgetOwnNonFinancialColumn];
            // Example: non-eligible 200, own financial 300 and own non-financial 100 give an own
            // contribution of 600.
            r.OwnContribution = nonEligible + r.OwnEligibleContribution;
            r.EligibleCosts = totals[BudgetTotalColumn];
            r.OwnFinancial = totals[BudgetOwnFinancialColumn];
            r.OwnNonFinancial = totals[BudgetOwnNonFinancialColumn];
            r.Requested = totals[BudgetFundColumn];
            r.CurrentCosts = currentCosts;
            r.InvestmentCosts = investmentCosts;
            results = r;
            // Only the group sums restart, not the totals, so the income section that follows is
            // summed on its own.
            categorySums = subCategorySums = TSums();
            category = subCategory = -1;
            break;
        }
        case TBudgetRowKind::Other:
            break;
        }
    }
    // The last category (the income) gets its sum.
    writeSums(grid, category, categorySums);
    writeSums(grid, subCategory, subCategorySums);

    // Each category's share of the requested funding.
    const qint64 funding = totals[BudgetFundColumn];
    for (int row : categories) {
        TCell *share = ownCell(grid, BudgetShareColumn, row);
        // Categories whose share shows "X" are skipped.
        if (!share || share->Kind() != SGE_K_Percent)
            continue;
        // Zero funding gives 0% instead of dividing by zero. Otherwise, e.g. a category with 2500
        // of 10000 in funding gets 25%.
        const double percent = funding == 0 ? 0.0 : double(amountAt(grid, BudgetFundColumn, row)) * 100.0 / double(funding);
        setText(share, FormatPercent(percent));
    }
    // Stays empty when no total row was found, e.g. in a table of another shape.
    return results;
}

} // namespace qkw
