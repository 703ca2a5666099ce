/*
 * Keeps the table as row-major vectors of positions, each a text plus a pointer to the cell
 * covering it, beside per-column widths and per-row heights. The cells themselves live in m_cells
 * and the slots only point at them. GetCell creates missing cells on demand from the fixed, column
 * or default template and hands them to adopt. Every repaint and change signal is dropped while an
 * update bracket is open, and TGridUpdate scopes such brackets so that a bulk change ends in one
 * whole-table repaint. The destructor raises m_destroying before it frees any cell.
 */
#include "core/tables/GridModel.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"

#include <algorithm>

namespace qkw {

TGridModel::TGridModel(QObject *parent)
    : QObject(parent),
      m_rows(1, TRow(1)),
      m_colWidths(1, m_defaultColWidth),
      m_rowHeights(1, m_defaultRowHeight)
{
    // Both templates have origin -1, -1, so they take no slot. The fixed one starts as a copy of
    // the default, with the table colour, and SetFixed then swaps it to the fixed colour.
    m_defaultCell = std::make_unique<TCell>(this, 1, 1, -1, -1);
    m_defaultFixedCell = std::make_unique<TCell>(*m_defaultCell, 1, 1, -1, -1);
    m_defaultFixedCell->SetReadOnly(true);
    m_defaultFixedCell->SetFixed(true);
}

TGridModel::~TGridModel()
{
    // Cells destroyed with their table leave the table alone.
    m_destroying = true;
    // Placed cells go first, then the templates, all while m_destroying is set.
    m_cells.clear();
    m_columnTemplates.clear();
    m_defaultFixedCell.reset();
    m_defaultCell.reset();
}

// --- size

void TGridModel::SetColCount(int count)
{
    count = std::max(count, 1);
    if (count == m_colCount)
        return;
    for (TRow &row : m_rows)
        row.resize(size_t(count));
    m_colWidths.resize(size_t(count), m_defaultColWidth);
    m_colCount = count;
    // Keeps at least one non-fixed column: with 5 fixed columns, shrinking to 3 columns leaves 2
    // fixed.
    m_fixedCols = std::min(m_fixedCols, count - 1);
    repaintAll();
}

void TGridModel::SetRowCount(int count)
{
    count = std::max(count, 1);
    if (count == m_rowCount)
        return;
    // New rows come with m_colCount empty positions. Resizing moves the row vectors, not the cells
    // their slots point to.
    m_rows.resize(size_t(count), TRow(size_t(m_colCount)));
    m_rowHeights.resize(size_t(count), m_defaultRowHeight);
    m_rowCount = count;
    m_fixedRows = std::min(m_fixedRows, count - 1);
    repaintAll();
}

void TGridModel::SetFixedCols(int count)
{
    // A one-column table therefore never has fixed columns.
    count = std::clamp(count, 0, m_colCount - 1);
    if (count == m_fixedCols)
        return;
    m_fixedCols = count;
    repaintAll();
}

void TGridModel::SetFixedRows(int count)
{
    count = std::clamp(count, 0, m_rowCount - 1);
    if (count == m_fixedRows)
        return;
    m_fixedRows = count;
    repaintAll();
}

bool TGridModel::Contains(int col, int row) const
{
    return col >= 0 && row >= 0 && col < m_colCount && row < m_rowCount;
}

// --- positions

QString TGridModel::Text(int col, int row) const
{
    return Contains(col, row) ? position(col, row).text : QString();
}

void TGridModel::SetText(int col, int row, const QString &text)
{
    if (!Contains(col, row))
        return;
    position(col, row).text = text;
    RepaintArea(col, row, 1, 1);
}

TCell *TGridModel::Slot(int col, int row) const
{
    return Contains(col, row) ? position(col, row).cell : nullptr;
}

TCell *TGridModel::GetCell(int col, int row)
{
    // Unlike Slot, this never returns nullptr: an outside position raises EError and an empty slot
    // gets a new 1×1 cell.
    if (!Contains(col, row))
        throw EError(u"TStringGridEx.GetCell() >> Cell [%1, %2] out of range!"_s.arg(col).arg(row));
    if (TCell *cell = position(col, row).cell)
        return cell;
    const TCell *templ = m_defaultCell.get();
    // A fixed position takes the fixed template even when its column has a template of its own.
    if (IsFixedPosition(col, row))
        templ = m_defaultFixedCell.get();
    else if (const TCell *columnTemplate = GetColumnTemplate(col))
        templ = columnTemplate;
    // CreateCell takes the row before the column, the reverse of this method.
    return CreateCell(*templ, 1, 1, row, col);
}

TCell *TGridModel::adopt(std::unique_ptr<TCell> cell)
{
    // Only the unique_ptr moves when the vector grows, so the returned pointer and the slots
    // naming it stay valid until Clear or destruction.
    m_cells.push_back(std::move(cell));
    return m_cells.back().get();
}

TCell *TGridModel::CreateCell(int rowSpan, int colSpan, int row, int col)
{
    return adopt(std::make_unique<TCell>(this, rowSpan, colSpan, row, col));
}

TCell *TGridModel::CreateCell(const TCell &templ, int rowSpan, int colSpan, int row, int col)
{
    // Refusing another table's template keeps the copy's table pointer equal to this table.
    if (templ.Grid() != this)
        throw EError(u"TStringGridEx.CreateCell() >> template of another grid!"_s);
    return adopt(std::make_unique<TCell>(templ, rowSpan, colSpan, row, col));
}

// --- geometry

void TGridModel::SetDefaultColWidth(int width)
{
    // Affects only columns added later and ColWidth for columns outside the table; existing widths
    // stay and nothing is repainted.
    m_defaultColWidth = std::max(width, 0);
}

void TGridModel::SetDefaultRowHeight(int height)
{
    m_defaultRowHeight = std::max(height, 0);
}

int TGridModel::ColWidth(int col) const
{
    return col >= 0 && col < m_colCount ? m_colWidths[size_t(col)] : m_defaultColWidth;
}

int TGridModel::RowHeight(int row) const
{
    return row >= 0 && row < m_rowCount ? m_rowHeights[size_t(row)] : m_defaultRowHeight;
}

void TGridModel::SetColWidth(int col, int width)
{
    if (col < 0 || col >= m_colCount || m_colWidths[size_t(col)] == width)
        return;
    m_colWidths[size_t(col)] = std::max(width, 0);
    repaintAll();
}

void TGridModel::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= m_rowCount || m_rowHeights[size_t(row)] == height)
        return;
    m_rowHeights[size_t(row)] = std::max(height, 0);
    repaintAll();
}

// --- colours

void TGridModel::SetColor(TRgbColor color)
{
    if (color == m_color)
        return;
    const TRgbColor old = m_color;
    m_color = color;
    recolour(old, color);
}

void TGridModel::SetFixedColor(TRgbColor color)
{
    if (color == m_fixedColor)
        return;
    const TRgbColor old = m_fixedColor;
    m_fixedColor = color;
    recolour(old, color);
}

void TGridModel::recolour(TRgbColor from, TRgbColor to)
{
    // Any RepaintArea or repaintAll inside the bracket is dropped, and the closing EndUpdate sends
    // one whole-table repaint. Only exact matches of the old colour change: with white cells and
    // one custom yellow cell, SetColor to grey turns the white cells grey and leaves the yellow
    // one. When the table and fixed colours are equal, cells of both kinds follow.
    TGridUpdate update(*this);
    auto apply = [&](TCell *cell) {
        if (cell && cell->Color() == from)
            cell->SetColor(to);
    };
    apply(m_defaultCell.get());
    apply(m_defaultFixedCell.get());
    for (const auto &cell : m_columnTemplates)
        apply(cell.get());
    for (const auto &cell : m_cells)
        apply(cell.get());
}

// --- templates

void TGridModel::SetColumnTemplate(int col, const TCell &templ)
{
    if (col < 0)
        throw EError(u"TStringGridEx.SetColumnTemplate() >> invalid column %1!"_s.arg(col));
    if (templ.Grid() != this)
        throw EError(u"TStringGridEx.SetColumnTemplate() >> template of another grid!"_s);
    auto copy = std::make_unique<TCell>(templ, 1, 1, -1, -1);
    // The vector grows with null entries: setting column 3 first gives four entries with columns 0
    // to 2 null, so GetColumnTemplate returns nullptr there and GetCell uses the default template.
    if (m_columnTemplates.size() <= size_t(col))
        m_columnTemplates.resize(size_t(col) + 1);
    m_columnTemplates[size_t(col)] = std::move(copy);
}

TCell *TGridModel::GetColumnTemplate(int col) const
{
    if (col < 0 || size_t(col) >= m_columnTemplates.size())
        return nullptr;
    return m_columnTemplates[size_t(col)].get();
}

// --- update bracket and notifications

void TGridModel::BeginUpdate()
{
    ++m_updateCount;
}

void TGridModel::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored; only the outermost one repaints.
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0)
        emit repaintAllRequested();
}

void TGridModel::Changed()
{
    // No pending flag is kept, so a change made inside a bracket is never signalled later.
    if (m_updateCount == 0)
        emit changed(this);
}

void TGridModel::RepaintArea(int col, int row, int colSpan, int rowSpan)
{
    if (m_updateCount == 0 && !m_destroying)
        emit repaintRequested(col, row, colSpan, rowSpan);
}

void TGridModel::repaintAll()
{
    if (m_updateCount == 0 && !m_destroying)
        emit repaintAllRequested();
}

void TGridModel::NotifyEditAccepted()
{
    // Sent even inside an update bracket.
    emit editAccepted();
}

void TGridModel::SetCurrent(int col, int row)
{
    // No range check and no signal; -1, -1 means there is no current position.
    m_currentCol = col;
    m_currentRow = row;
}

// --- clearing and rows

void TGridModel::Clear()
{
    TGridUpdate update(*this);
    // Sent before any cell goes, so the view can drop an editor that still points at one.
    emit aboutToClear();
    m_currentCol = -1;
    m_currentRow = -1;
    for (TRow &row : m_rows) {
        for (TPosition &pos : row)
            pos = TPosition();
    }
    // Sizes, fixed counts, geometry and templates are left as they were.
    m_cells.clear();
}

int TGridModel::InsertRow(int row)
{
    if (row < m_fixedRows)
        throw EError(u"TStringGridEx.InsertRow() >> ARow too low!"_s);
    // Past the end, the row is appended: with 5 rows, 9 gives 5.
    row = std::min(row, m_rowCount);
    // Slots move with their rows, so only the cells' stored origins need correcting below.
    m_rows.insert(m_rows.begin() + row, TRow(size_t(m_colCount)));
    m_rowHeights.insert(m_rowHeights.begin() + row, m_defaultRowHeight);
    ++m_rowCount;
    // Bottom up, so that a cell is moved once: only the slot at its old origin moves it.
    for (int r = m_rowCount - 1; r > row; --r) {
        for (int c = 0; c < m_colCount; ++c) {
            TCell *cell = position(c, r).cell;
            // Inserting at 2, a two-row cell with origin row 3 now covers rows 4 and 5. At r = 5
            // its row 3 does not match 4; at r = 4 it matches 3 and becomes 4. Only the origin
            // column passes the m_col check.
            if (cell && cell->m_col == c && cell->m_row == r - 1)
                cell->m_row = r;
        }
    }
    repaintAll();
    return row;
}

void TGridModel::DeleteRow(int row)
{
    if (row < m_fixedRows)
        throw EError(u"TStringGridEx.DeleteRow() >> ARow too low!"_s);
    if (row >= m_rowCount)
        return;
    // Sent while the row is still in place, so the view can hide an editor on it.
    emit rowAboutToBeDeleted(row);
    // Erasing the row drops its slots, but the cells they named stay in m_cells.
    m_rows.erase(m_rows.begin() + row);
    m_rowHeights.erase(m_rowHeights.begin() + row);
    --m_rowCount;
    // Top down, for the same reason as in InsertRow.
    for (int r = row; r < m_rowCount; ++r) {
        for (int c = 0; c < m_colCount; ++c) {
            TCell *cell = position(c, r).cell;
            if (cell && cell->m_col == c && cell->m_row == r + 1)
                cell->m_row = r;
        }
    }
    // The table keeps one row below its fixed area: the last row is emptied instead.
    if (m_rowCount < m_fixedRows + 1) {
        m_rows.emplace_back(size_t(m_colCount));
        m_rowHeights.push_back(m_defaultRowHeight);
        ++m_rowCount;
    }
    emit rowDeleted(row);
    repaintAll();
}

} // namespace qkw
