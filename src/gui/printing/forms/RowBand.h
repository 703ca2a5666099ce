// TRowBand: a band printed once per row of a table, with the table's column header above the
// first row and above the first row of every further page.
#pragma once

#include "gui/printing/forms/TableRows.h"

#include <QList>

#include <functional>
#include <optional>

namespace qkw::printing {

class TBand;
class TBandItem;
class TLabel;
class TPrintManager;

class TRowBand
{
public:
    using TLoader = std::function<TRowList()>;

    // `band` holds the column header `header` and one row of `cells`; `load` reads the rows
    // when the band is first filled.
    TRowBand(TBand &band, TBandItem &header, QList<TLabel *> cells, TLoader load);

    TBand &Band() const { return m_band; }
    // Puts the next row into the cells; `again` while rows remain. A table without rows
    // leaves the band out.
    void Fill(const TPrintManager &manager, bool &again);

private:
    TBand &m_band;
    TBandItem &m_header;
    QList<TLabel *> m_cells;
    TLoader m_load;
    std::optional<TRowList> m_rows;
    bool m_headerDue = true;
};

} // namespace qkw::printing
