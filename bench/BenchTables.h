// FillTable: a typed table with every cell filled, the size the benchmarks measure with.
#pragma once

#include "core/common/Strings.h"
#include "core/tables/GridModel.h"

#include <libxml/tree.h>

namespace qkw::bench {

// `rows` data rows below one header row in `container`; the last two columns hold amounts,
// the others long texts.
inline void FillTable(xmlNode *container, int rows, int cols)
{
    TGridModel model;
    model.SetColCount(cols);
    model.SetRowCount(rows + 1);
    model.SetFixedRows(1);
    for (int c = 0; c < cols; ++c) {
        model.GetCell(c, 0)->SetText(u"Kolumna %1"_s.arg(c + 1));
        for (int r = 1; r <= rows; ++r) {
            TCell *cell = model.GetCell(c, r);
            if (c >= cols - 2) {
                cell->SetKind(SGE_K_Cash);
                cell->SetCash(r * 1234.5 + c);
            } else {
                cell->SetText(u"Pozycja %1 — wydatek kwalifikowalny nr %2"_s.arg(r).arg(c));
            }
        }
    }
    model.SaveToXHtml(container);
}

} // namespace qkw::bench
