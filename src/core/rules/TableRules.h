// The tables' own rules: the structure a typed table starts with, the list tables' one empty
// row at the end, what follows a change of a table, and the schedules' rows and marks.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qkw {

class TBoundControl;
class TCellMeasure;
class TFieldValues;
class TGridModel;
struct TRuleContext;

// The height of a list table's rows, in pixels (the header row and every new row).
inline constexpr int ListTableRowHeight = 20;

// Gives the typed table `table` (a design name) its empty structure: a list table its header
// row with the declared columns and cell kinds and one empty row; the budget tables their
// built budget. Everything in the model before is dropped.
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

// The schedules: the project's (AZ4_Grid: one row per job, labelled by the program) and a job's
// (BZ4_Grid: one row per sub-task the user names, then one empty row). Column 0 holds the
// labels, columns 1 to 12 the months, where any text is a mark ("X" when set by a click).
// Rows 0 to 2 are fixed: the month captions, the summary of the months used, the caption of
// the labels.
enum class TSchedule { Project, Job };
inline constexpr int ScheduleFixedRows = 3;
inline constexpr int ScheduleMonths = 12;
inline constexpr int ScheduleSummaryRow = 1;
// The schedule a grid (design name) is, if it is one.
std::optional<TSchedule> ScheduleOf(const QString &grid);
// The project's schedule keeps its labels in a fixed column; the job's labels are typed.
int ScheduleFixedCols(TSchedule schedule);
// The texts of column 0 in the fixed rows, top down.
QStringList ScheduleRowCaptions(TSchedule schedule);
// The texts of the three fixed rows: the declared captions of the months in row 0, the row
// captions in column 0.
void SetScheduleHeader(TSchedule schedule, TBoundControl &grid);
// Whether a data row marks the month (1 to 12); the job's trailing empty row is left out.
bool ScheduleMonthUsed(TSchedule schedule, const TBoundControl &grid, int month);
// Whether a click toggles the mark at a position: a month of a data row, the job's trailing
// empty row excepted. Space toggles any month of any data row.
bool ScheduleClickToggles(TSchedule schedule, const TBoundControl &grid, int col, int row);
bool ScheduleKeyToggles(const TBoundControl &grid, int col, int row);
// A month without a mark gets "X", one with a mark loses it.
void ToggleScheduleMark(TBoundControl &grid, int col, int row);
// Whether a position's text can be typed: the labels of the job's schedule.
bool ScheduleEditable(TSchedule schedule, const TBoundControl &grid, int col, int row);

// What a schedule grid keeps before it is shown: the project's schedule one row per job,
// labelled with the job's name and title (`context.Jobs`); the job's schedule its one empty
// row at the end.
void ApplyGridRules(TFieldValues &values, const QString &grid, const TRuleContext &context);

// What follows a change of the typed table `table`: a list table keeps its one empty row,
// and the A9 table its totals; a budget table brings the budget and its B9 fields up to date
// (`measure` lets its item rows grow to their texts).
void ApplyTableRules(TFieldValues &values, const QString &table, const TCellMeasure *measure = nullptr);

} // namespace qkw
