// The list tables of the window: a typed-table control wired to the table rules of the core.
#pragma once

#include <QString>

namespace qkw {

class TFieldValues;
class TStringGridEx;

// Gives the list table control `grid` (design name `name`) its declared structure, lets the
// user size its columns, and after every change of its cells runs the table's rules on
// `values` (which find the table by `name`; they must outlive the control), then lets rows
// with wrapping columns grow to their texts.
void SetupListTable(TStringGridEx &grid, const QString &name, TFieldValues &values);

// Rows grow to the texts of their cells that span one row and are not fixed; they never
// shrink.
void GrowRowsToTexts(TStringGridEx &grid);

} // namespace qkw
