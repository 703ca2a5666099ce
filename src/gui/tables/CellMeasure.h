// TControlMeasure: a typed table's cells measured as its control shows them, for the core's rules.
#pragma once

#include "core/tables/Budget.h"
#include "gui/tables/StringGridEx.h"

namespace qkw {

class TControlMeasure final : public TCellMeasure
{
public:
    explicit TControlMeasure(const TStringGridEx &grid) : m_grid(grid) {}
    QSize TextSize(const TCell &cell) const override { return m_grid.MeasureText(cell).size(); }

private:
    const TStringGridEx &m_grid;
};

} // namespace qkw
