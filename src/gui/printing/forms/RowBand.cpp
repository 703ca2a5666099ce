/*
 * Prints a table one row per pass over its band: the first Fill loads the rows through the loader,
 * and each Fill copies the next row into the cells and reports through `again` whether more
 * follow. An empty table, or the last row, drops the cached list, so a later print loads the rows
 * again.
 */
#include "gui/printing/forms/RowBand.h"

#include "gui/printing/Band.h"
#include "gui/printing/PrintManager.h"

namespace qkw::printing {

TRowBand::TRowBand(TBand &band, TBandItem &header, QList<TLabel *> cells, TLoader load)
    : m_band(band), m_header(header), m_cells(std::move(cells)), m_load(std::move(load))
{
}

void TRowBand::Fill(const TPrintManager &manager, bool &again)
{
    if (!m_rows) {
        m_rows = m_load();
        m_headerDue = true;
    }
    if (m_rows->isEmpty()) {
        m_band.SetVisible(false);
        m_rows.reset();
        again = false;
        return;
    }
    m_band.SetVisible(true);
    const QStringList row = m_rows->takeFirst();
    // row.value(i) gives an empty caption for a row shorter than the cells, and cells of the row
    // beyond the labels are not printed.
    for (qsizetype i = 0; i < m_cells.size(); ++i)
        m_cells.at(i)->SetCaption(row.value(i));
    // A row that opens a new page carries the column header again.
    m_header.SetVisible(false);
    if (manager.SpaceLeft() < m_band.Height())
        m_headerDue = true;
    m_header.SetVisible(m_headerDue);
    m_headerDue = false;
    again = !m_rows->isEmpty();
    if (!again)
        m_rows.reset();
}

} // namespace qkw::printing
