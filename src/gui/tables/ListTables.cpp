/*
 * Connects a typed table control to the core. SetupListTable builds the table's structure and
 * installs a change handler that runs the table rules on the captured field values. When a column
 * of the field wraps, the handler then calls GrowRowsToTexts, which raises row heights to the
 * measured cell texts.
 */
#include "gui/tables/ListTables.h"

#include "core/fields/Fields.h"
#include "core/rules/TableRules.h"
#include "core/tables/GridModel.h"
#include "gui/tables/StringGridEx.h"

#include <algorithm>

namespace qkw {

namespace {

bool hasWrappingColumn(const QString &name)
{
    // A name with no field definition gives false, so such a table never grows its rows.
    const TFieldDef *def = FindField(name);
    return def && std::any_of(def->Columns.begin(), def->Columns.end(),
                              [](const TColumnDef &column) { return column.Multiline; });
}

} // namespace

void SetupListTable(TStringGridEx &grid, const QString &name, TFieldValues &values)
{
    BuildTypedTable(name, grid.Model());
    grid.SetColumnSizing(true);
    const bool grows = hasWrappingColumn(name);
    grid.SetOnChange([name, grows, &values](TStringGridEx &changed) {
        ApplyTableRules(values, name);
        if (grows)
            GrowRowsToTexts(changed);
    });
}

void GrowRowsToTexts(TStringGridEx &grid)
{
    TGridModel &model = grid.Model();
    for (int row = model.FixedRows(); row < model.RowCount(); ++row) {
        int height = model.RowHeight(row);
        for (int col = model.FixedCols(); col < model.ColCount(); ++col) {
            const TCell *cell = model.GetCell(col, row);
            if (cell->Fixed() || cell->RowSpan() != 1)
                continue;
            // Cells in a column or row of zero size are not measured, so a hidden row keeps its
            // height of 0.
            if (model.ColWidth(col) > 0 && model.RowHeight(row) > 0)
                height = std::max(height, grid.MeasureText(*cell).height());
        }
        if (model.RowHeight(row) < height)
            model.SetRowHeight(row, height);
    }
}

} // namespace qkw
