// The budget of a job on two table models: the table of eligible costs (categories, their
// current and investment sub-categories and the items the user adds), the small table of
// eligible and non-eligible costs, and the sums that tie them together.
#pragma once

#include "core/tables/GridModel.h"

#include <QSize>
#include <QString>

#include <optional>

namespace qkw {

// Rows of the budget are this high, or a multiple of it; the texts the heights are made for.
inline constexpr int BudgetRowHeight = 18;
inline constexpr int BudgetFontPixelSize = 11;

// The columns of the table of eligible costs.
enum TBudgetColumn : int {
    BudgetNumberColumn = 0,      // "L.p."
    BudgetNameColumn = 1,        // category, sub-category or item
    BudgetCalculationColumn = 2, // how an item's cost is calculated
    BudgetDocumentColumn = 3,    // the document that settles it
    BudgetShareColumn = 4,       // the category's share of the requested funding
    BudgetTotalColumn = 5,       // "Ogółem"
    BudgetFundColumn = 6,        // financed by the fund
    BudgetOwnFinancialColumn = 7,
    BudgetOwnNonFinancialColumn = 8,
    BudgetColumnCount = 9,
};

// The rows of the small table (column 2 holds the amounts).
enum TBudgetSmallRow : int {
    BudgetSmallEligibleRow = 1,
    BudgetSmallNonEligibleRow = 2,
    BudgetSmallOwnFundsRow = 3,
    BudgetSmallOtherSourcesRow = 4,
    BudgetSmallTotalRow = 5,
    BudgetSmallRowCount = 6,
};
inline constexpr int BudgetSmallAmountColumn = 2;

inline constexpr TRgbColor BudgetCategoryColor = TRgbColor::fromRgb(0xFFCC99);    // light orange
inline constexpr TRgbColor BudgetSubCategoryColor = TRgbColor::fromRgb(0xCCFFCC); // light green
inline constexpr TRgbColor BudgetTotalColor = TRgbColor::fromRgb(0xCCFFFF);       // light cyan

// "Wartość kosztów kwalifikowalnych w %s roku   (w zł)", dots for no year.
QString BudgetYearHeader(const QString &year);
// "Koszty kwalifikowalne w roku %s", dots for no year.
QString BudgetSmallYearText(const QString &year);

// What the budget gives the first year of chapter B9, in grosze.
struct TBudgetResults
{
    qint64 TotalCosts = 0;              // eligible + non-eligible costs (small table, row 5)
    qint64 OwnContribution = 0;         // non-eligible costs + own financial + own non-financial
    qint64 EligibleCosts = 0;           // the total row's "Ogółem"
    qint64 OwnEligibleContribution = 0; // own financial + own non-financial
    qint64 OwnFinancial = 0;
    qint64 OwnNonFinancial = 0;
    qint64 Requested = 0;               // financed by the fund
    qint64 CurrentCosts = 0;            // the fund's part of the current sub-categories
    qint64 InvestmentCosts = 0;         // ... and of the investment sub-categories
    bool operator==(const TBudgetResults &) const = default;
};

// Measures a cell's text as the table control shows it (the core has no fonts): the size the
// text needs with the text margins, wrapped to the cell's width when the cell is multi-line,
// on one line otherwise.
class TCellMeasure
{
public:
    virtual ~TCellMeasure() = default;
    virtual QSize TextSize(const TCell &cell) const = 0;
};

// Gives the table of eligible costs its built shape (44 rows: header, ten categories with one
// empty item per sub-category, the total, the income with one empty item) and the small table
// its six rows. Everything in the models before is dropped.
void BuildBudgetGrid(TGridModel &grid);
void BuildBudgetSmallGrid(TGridModel &small);
void BuildBudgetTables(TGridModel &grid, TGridModel &small);

// What a row of the table of eligible costs is, told by its cells as the built table marks
// them (a stored table is read the same way, whatever its shape).
enum class TBudgetRowKind {
    Other,       // header rows, and rows that fit no rule
    Item,        // the name cell is not fixed
    Category,    // fixed name, number "N."
    SubCategory, // fixed name, number "N.M"
    Total,       // the number cell spans five columns
};
TBudgetRowKind BudgetRowKind(TGridModel &grid, int row);
// An item row that is the table's last row or whose next row is no item row.
bool IsLastItemOfGroup(TGridModel &grid, int row);
// An item row whose editable cells hold nothing: no text, or a zero amount ("(Nie dotyczy)"
// and a stored text that is no amount count as something).
bool IsEmptyItemRow(TGridModel &grid, int row);

// Adds an empty item after the group of items that row `row` belongs to (or the next group
// below it); returns the new row, -1 when there is no group from `row` down.
int InsertItemRow(TGridModel &grid, int row);
// Numbers the items of every group after the category or sub-category above them ("1.1.1").
void RenumberItems(TGridModel &grid);

// Rows of the fixed and read-only texts (headers, categories, the small table's names) grow
// until their texts fit; a text spanning rows grows the last of them. Rows never shrink.
void GrowRowsToFixedTexts(TGridModel &grid, const TCellMeasure &measure);

// Brings the budget up to date after a change: the year in the headers, exactly one empty item
// at the end of every group, items renumbered, item rows grown to their texts (when `measure`
// is given, and so do the rows of fixed texts), every sum, the categories' shares, and the small table. Returns the values of
// chapter B9, or nothing when the table has no total row. Works on a table of any shape
// without failing; cells it cannot use are left as they are. `small` may be nullptr.
std::optional<TBudgetResults> RecomputeBudget(TGridModel &grid, TGridModel *small, const QString &year,
                                              const TCellMeasure *measure = nullptr);

} // namespace qkw
