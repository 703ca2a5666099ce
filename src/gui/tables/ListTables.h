// The four list tables of part A: their columns and kinds, the one-empty-row rule and the sums of A9.
#pragma once

#include "core/tables/GridCell.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QLineEdit;

namespace qkw {

class TStringGridEx;

enum class TListTable {
    Reprezentanci,     // A2_Reprezentanci
    OsobyUpowaznione,  // A3_OsobyUpowaznione
    InfoOKorzystaniu,  // A9_InfoOKorzystaniu
    Rachunki,          // AZ3_Rachunki
};

struct TListColumn
{
    QString caption;
    int width = 0;
    TCellKind kind = SGE_K_Text;
    bool multiline = false;
};

// The table's control name ("A2_Reprezentanci") and the table of a control name.
QString ListTableName(TListTable table);
std::optional<TListTable> ListTableByName(const QString &name);
QList<TListColumn> ListTableColumns(TListTable table);

// The two read-only fields that show the sums of A9_InfoOKorzystaniu.
struct TA9Totals
{
    QPointer<QLineEdit> przyznana;  // A9_TotalPrzyznana
    QPointer<QLineEdit> rozliczona; // A9_TotalRozliczona
};

// Columns, column templates and the change handler of a list table: after every change the
// table keeps exactly one empty row at its end and no other empty row; A9 then also sums
// its amounts into `totals` and lets its rows grow to their texts.
void SetupListTable(TStringGridEx &grid, TListTable table, TA9Totals totals = {});
// Back to the header row and one empty row (the templates and the handler stay).
void ResetListTable(TStringGridEx &grid, TListTable table);

// A row whose every non-fixed position is covered by an empty cell.
bool IsListRowEmpty(TStringGridEx &grid, int row);
// Deletes empty rows above the last one and appends an empty row when the last is filled.
void KeepOneEmptyRow(TStringGridEx &grid);
// The A9 sums (written only when they differ) and row heights.
void UpdateA9Totals(TStringGridEx &grid, const TA9Totals &totals);

} // namespace qkw
