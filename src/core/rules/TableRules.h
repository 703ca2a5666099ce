// The typed tables' own rules: the structure a table starts with, the list tables' one empty
// row at the end, and what follows a change of a table.
#pragma once

#include <QString>

namespace qkw {

class TBoundControl;
class TFieldValues;
class TGridModel;
struct TRuleContext;

// The height of a list table's rows, in pixels (the header row and every new row).
inline constexpr int ListTableRowHeight = 20;

// Gives the typed table `table` (a design name) its empty structure: a list table its header
// row with the declared columns and cell kinds and one empty row; the budget tables an empty
// table. Everything in the model before is dropped.
void BuildTypedTable(const QString &table, TGridModel &model);

// Whether `table` is one of the list tables (a header row, then one row per entry).
bool IsListTable(const QString &table);

// A row whose every non-fixed position is covered by an empty cell (no text, the marker
// "(Nie dotyczy)", or a zero amount); the cells are created where there are none yet.
bool IsRowEmpty(TGridModel &model, int row);
// A data row with a non-empty text in one of its positions.
bool HasFilledDataRow(const TGridModel &model);
// Deletes the empty rows above the last one and appends an empty row when the last one is
// filled: a list table always ends with exactly one empty row. The same for a plain grid,
// whose empty rows are those without a text.
void KeepOneEmptyRow(TGridModel &model);
void KeepOneEmptyRow(TBoundControl &grid);

// "%s, zatytułowane: \"%s\"": the label of a job's row in the project's schedule.
QString ScheduleJobLabel(const QString &name, const QString &title);

// What a schedule grid keeps before it is shown: the project's schedule one row per job,
// labelled with the job's name and title (`context.Jobs`); the job's schedule its one empty
// row at the end.
void ApplyGridRules(TFieldValues &values, const QString &grid, const TRuleContext &context);

// What follows a change of the typed table `table`: a list table keeps its one empty row,
// and the A9 table its totals.
void ApplyTableRules(TFieldValues &values, const QString &table);

} // namespace qkw
