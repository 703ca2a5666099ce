/*
 * Keeps typed tables and plain grids in shape after a change. BuildTypedTable clears a model and
 * then gives it one of three shapes: a list table's header row and column templates, one of the
 * budget layouts, or a single empty position. KeepOneEmptyRow is one template algorithm run over
 * two row adapters, one for a TGridModel and one for a TBoundControl's Grid accessors. The
 * schedule helpers map the two schedule grid names to TSchedule and decide which positions a
 * click, a key or typing may change. ApplyGridRules and ApplyTableRules are the entry points that
 * route a changed grid or table to these rules.
 */
#include "core/rules/TableRules.h"

#include "core/fields/BoundControl.h"
#include "core/fields/Fields.h"
#include "core/rules/BudgetRules.h"
#include "core/rules/FieldValues.h"
#include "core/rules/RuleContext.h"
#include "core/rules/Sums.h"
#include "core/tables/Budget.h"
#include "core/tables/GridModel.h"

namespace qkw {

namespace {

// These are the four design names treated as list tables. IsListTable and ApplyTableRules both
// test membership here.
const QStringList &listTables()
{
    static const QStringList tables{u"A2_Reprezentanci"_s, u"A3_OsobyUpowaznione"_s, u"A9_InfoOKorzystaniu"_s,
                                    u"AZ3_Rachunki"_s};
    return tables;
}

void buildListTable(const TFieldDef &def, TGridModel &model)
{
    // A definition with no columns still gets one column, so the model is never zero wide.
    const int count = std::max<int>(1, int(def.Columns.size()));
    model.SetColCount(count);
    // Row 0 is the fixed caption row and row 1 the single empty data row that KeepOneEmptyRow
    // maintains afterwards.
    model.SetRowCount(2);
    model.SetFixedCols(0);
    model.SetFixedRows(1);
    model.SetDefaultRowHeight(ListTableRowHeight);
    for (int row = 0; row < model.RowCount(); ++row)
        model.SetRowHeight(row, ListTableRowHeight);
    for (int col = 0; col < def.Columns.size(); ++col) {
        const TColumnDef &column = def.Columns.at(col);
        // A declared width of 0 or less falls back to the model's default column width.
        model.SetColWidth(col, column.Width > 0 ? column.Width : model.DefaultColWidth());
        model.SetText(col, 0, column.Caption);
        // The template starts from the model's default cell as a 1x1 cell at no position (-1, -1).
        // It then takes the column's kind and multiline flag before it is handed to
        // SetColumnTemplate.
        TCell templ(model.DefaultCell(), 1, 1, -1, -1);
        templ.SetKind(column.Kind);
        templ.SetMultiline(column.Multiline);
        model.SetColumnTemplate(col, templ);
    }
}

// The rows of a typed table, for the one-empty-row rule.
struct TModelRows
{
    // Adapts a typed table to keepOneEmptyRow. Emptiness goes through IsRowEmpty, so a zero amount
    // or "(Nie dotyczy)" counts as empty here.
    TGridModel &model;
    int Count() const { return model.RowCount(); }
    int Fixed() const { return model.FixedRows(); }
    bool Empty(int row) const { return IsRowEmpty(model, row); }
    void Delete(int row) { model.DeleteRow(row); }
    // Raising the row count by one adds the new row at the end.
    void Append() { model.SetRowCount(model.RowCount() + 1); }
};

// The rows of a plain grid: a row is empty when none of its cells holds a text.
struct TPlainGridRows
{
    TBoundControl &grid;
    int Count() const { return grid.GridRowCount(); }
    int Fixed() const { return grid.GridFixedRows(); }
    bool Empty(int row) const
    {
        for (int col = 0; col < grid.GridColCount(); ++col) {
            if (!grid.GridCell(col, row).isEmpty())
                return false;
        }
        return true;
    }
    void Delete(int row)
    {
        // Copies each following row up by one, cell by cell. Trimming the row count then drops the
        // last row, which by that point duplicates the one above it.
        for (int r = row; r + 1 < grid.GridRowCount(); ++r) {
            for (int col = 0; col < grid.GridColCount(); ++col)
                grid.SetGridCell(col, r, grid.GridCell(col, r + 1));
        }
        grid.SetGridRowCount(grid.GridRowCount() - 1);
    }
    void Append() { grid.SetGridRowCount(grid.GridRowCount() + 1); }
};

// Exactly one empty row at the end: empty rows above it go, a filled last row gets one after it.
template<class TRows>
void keepOneEmptyRow(TRows rows)
{
    // The loop stops before the last row, so the last row is never deleted here. Example with one
    // fixed row and data rows [empty, filled, empty, empty]: the first row goes, the filled one is
    // kept, then the next empty one goes, which leaves [filled, empty].
    int row = rows.Fixed();
    while (row < rows.Count() - 1) {
        if (rows.Empty(row))
            rows.Delete(row);
        else
            ++row;
    }
    // A table with no data rows, or with a filled last row, gets one row appended, e.g. [filled]
    // becomes [filled, empty].
    if (rows.Count() <= rows.Fixed() || !rows.Empty(rows.Count() - 1))
        rows.Append();
}

} // namespace

bool IsListTable(const QString &table)
{
    return listTables().contains(table);
}

void BuildTypedTable(const QString &table, TGridModel &model)
{
    // The whole rebuild runs inside one TGridUpdate scope on the model.
    TGridUpdate update(model);
    model.Clear();
    const TFieldDef *def = FindField(table);
    // A list table is built only when its field definition is found. Without a definition it falls
    // through to the budget names and then to the one-position fallback.
    if (def && IsListTable(table)) {
        buildListTable(*def, model);
        return;
    }
    if (table == BudgetGridName) {
        BuildBudgetGrid(model);
        return;
    }
    if (table == BudgetSmallGridName) {
        BuildBudgetSmallGrid(model);
        return;
    }
    // A table the program does not know: one empty position.
    model.SetFixedRows(0);
    model.SetFixedCols(0);
    model.SetRowCount(1);
    model.SetColCount(1);
}

// Checks cells from FixedCols() on through GetCell. Because of GetCell the model is taken
// non-const, unlike HasFilledDataRow, which reads only Text.
bool IsRowEmpty(TGridModel &model, int row)
{
    for (int col = model.FixedCols(); col < model.ColCount(); ++col) {
        if (!model.GetCell(col, row)->IsEmpty())
            return false;
    }
    return true;
}

// Looks at raw text only. A money cell holding a formatted zero therefore counts as filled here,
// while IsRowEmpty treats it as empty.
bool HasFilledDataRow(const TGridModel &model)
{
    for (int row = model.FixedRows(); row < model.RowCount(); ++row) {
        for (int col = model.FixedCols(); col < model.ColCount(); ++col) {
            if (!model.Text(col, row).isEmpty())
                return true;
        }
    }
    return false;
}

void KeepOneEmptyRow(TGridModel &model)
{
    // The typed table's deletions and append run in one TGridUpdate scope; the plain grid overload
    // has no such scope.
    TGridUpdate update(model);
    keepOneEmptyRow(TModelRows{model});
}

void KeepOneEmptyRow(TBoundControl &grid)
{
    keepOneEmptyRow(TPlainGridRows{grid});
}

QString ScheduleJobLabel(const QString &name, const QString &title)
{
    // Example: name "Zadanie 1" and title "Kurs" give: Zadanie 1, zatytułowane: "Kurs".
    return u"%1, zatytułowane: \"%2\""_s.arg(name, title);
}

namespace {

QString scheduleGrid(TSchedule schedule)
{
    // Only the two schedules map to names. ScheduleOf inverts this by trying both and comparing
    // the names.
    return schedule == TSchedule::Project ? u"AZ4_Grid"_s : u"BZ4_Grid"_s;
}

} // namespace

std::optional<TSchedule> ScheduleOf(const QString &grid)
{
    for (TSchedule schedule : {TSchedule::Project, TSchedule::Job}) {
        if (grid == scheduleGrid(schedule))
            return schedule;
    }
    return std::nullopt;
}

int ScheduleFixedCols(TSchedule schedule)
{
    // The project's label column is fixed because ApplyGridRules writes the labels. The job's
    // labels are typed, see ScheduleEditable.
    return schedule == TSchedule::Project ? 1 : 0;
}

QStringList ScheduleRowCaptions(TSchedule schedule)
{
    return {u"Miesiąc"_s, u"Czas trwania całego zadania"_s,
            schedule == TSchedule::Project ? u"Nazwa zadania"_s : u"Nazwa podzadania"_s};
}

void SetScheduleHeader(TSchedule schedule, TBoundControl &grid)
{
    const TFieldDef *def = FindField(scheduleGrid(schedule));
    // Starts at column 1 because column 0 of the fixed rows gets the row captions just below. With
    // no definition found, row 0 keeps whatever month captions it had.
    for (int col = 1; def && col < def->Columns.size(); ++col)
        grid.SetGridCell(col, 0, def->Columns.at(col).Caption);
    const QStringList captions = ScheduleRowCaptions(schedule);
    for (int row = 0; row < captions.size(); ++row)
        grid.SetGridCell(0, row, captions.at(row));
}

namespace {

// The last data row whose marks count: the job's trailing empty row does not.
int lastScheduleRow(TSchedule schedule, const TBoundControl &grid)
{
    // Example: a job schedule with 3 fixed rows and 6 rows in all counts rows 3 and 4, since row 5
    // is its trailing empty row; a project schedule of 6 rows counts up to row 5.
    return grid.GridRowCount() - (schedule == TSchedule::Job ? 2 : 1);
}

bool isMonth(int col)
{
    // Months occupy columns 1 to ScheduleMonths; column 0 holds the labels.
    return col >= 1 && col <= ScheduleMonths;
}

} // namespace

bool ScheduleMonthUsed(TSchedule schedule, const TBoundControl &grid, int month)
{
    // When no data row counts (e.g. a job schedule holding only its empty row), every month is
    // unused.
    for (int row = grid.GridFixedRows(); row <= lastScheduleRow(schedule, grid); ++row) {
        if (!grid.GridCell(month, row).isEmpty())
            return true;
    }
    return false;
}

bool ScheduleClickToggles(TSchedule schedule, const TBoundControl &grid, int col, int row)
{
    return isMonth(col) && row >= grid.GridFixedRows() && row <= lastScheduleRow(schedule, grid);
}

bool ScheduleKeyToggles(const TBoundControl &grid, int col, int row)
{
    // Takes no schedule, so the job's trailing empty row is included here.
    return isMonth(col) && row >= grid.GridFixedRows() && row < grid.GridRowCount();
}

void ToggleScheduleMark(TBoundControl &grid, int col, int row)
{
    // Any non-empty text counts as a mark, so toggling a cell that holds some other text clears
    // it.
    grid.SetGridCell(col, row, grid.GridCell(col, row).isEmpty() ? u"X"_s : QString());
}

bool ScheduleEditable(TSchedule schedule, const TBoundControl &grid, int col, int row)
{
    // Only column 0 of the job schedule's data rows takes typing, its trailing empty row included.
    return schedule == TSchedule::Job && col == 0 && row >= grid.GridFixedRows() && row < grid.GridRowCount();
}

void ApplyGridRules(TFieldValues &values, const QString &grid, const TRuleContext &context)
{
    const std::optional<TSchedule> schedule = ScheduleOf(grid);
    TBoundControl *control = values.Grid(grid);
    // A grid that is not a schedule, or a source that does not have that grid, is left alone.
    if (!schedule || !control)
        return;
    // The job schedule's labels belong to the user, so it only keeps its trailing empty row.
    if (*schedule == TSchedule::Job) {
        KeepOneEmptyRow(*control);
        return;
    }
    // Gives exactly one data row per job by truncating or extending, e.g. 3 fixed rows and 4 jobs
    // give 7 rows. With no jobs, only the fixed rows remain.
    const int rows = control->GridFixedRows() + int(context.Jobs.size());
    if (control->GridRowCount() != rows)
        control->SetGridRowCount(rows);
    for (int job = 0; job < context.Jobs.size(); ++job) {
        const QString label = ScheduleJobLabel(context.Jobs.at(job).first, context.Jobs.at(job).second);
        const int row = control->GridFixedRows() + job;
        // Each label is compared before it is written, so an unchanged schedule gets no writes.
        if (control->GridCell(0, row) != label)
            control->SetGridCell(0, row, label);
    }
}

void ApplyTableRules(TFieldValues &values, const QString &table, const TCellMeasure *measure)
{
    // Budget tables are routed away first, so they never get the one-empty-row treatment; their
    // items are kept by the budget rules.
    if (IsBudgetTable(table)) {
        ApplyBudgetRules(values, measure);
        return;
    }
    if (!IsListTable(table))
        return;
    if (TGridModel *model = values.Table(table))
        KeepOneEmptyRow(*model);
    // The totals are computed after the row cleanup, so they read the table's final rows.
    if (table == u"A9_InfoOKorzystaniu"_s)
        ApplyA9Totals(values);
}

} // namespace qkw
