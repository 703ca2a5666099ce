// The plain string grid of the schedule attachments and of the jobs page.
#include "gui/tables/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>

namespace qkw {

TStringGridModel::TStringGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void TStringGridModel::SetColCount(int count)
{
    // A grid never has fewer than one column. The change resets the whole model instead of
    // announcing column inserts or removals. Each stored row is padded or cut to the new width so
    // that Cell's per-row indexing stays in range.
    count = qMax(count, 1);
    if (count == m_colCount)
        return;
    beginResetModel();
    m_colCount = count;
    for (QStringList &row : m_rows)
        row.resize(count);
    endResetModel();
}

void TStringGridModel::SetRowCount(int count)
{
    // At least one row always remains. Growing from 3 to 5 announces rows 3 and 4 before appending
    // them. Shrinking from 5 to 3 announces the removal of rows 3 and 4 before the list is cut.
    count = qMax(count, 1);
    const int old = RowCount();
    if (count > old) {
        beginInsertRows({}, old, count - 1);
        while (RowCount() < count)
            m_rows.append(QStringList(m_colCount, QString()));
        endInsertRows();
    } else if (count < old) {
        beginRemoveRows({}, count, old - 1);
        m_rows.resize(count);
        endRemoveRows();
    }
}

QString TStringGridModel::Cell(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return {};
    return m_rows.at(row).at(col);
}

void TStringGridModel::SetCell(int col, int row, const QString &text)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return;
    // Writing the same text emits nothing, so attached views repaint only on a real change.
    if (m_rows[row][col] == text)
        return;
    m_rows[row][col] = text;
    const QModelIndex position = index(row, col);
    emit dataChanged(position, position);
}

void TStringGridModel::CutBack()
{
    // Data cells are cleared one by one through SetCell, so each change reaches the views as
    // dataChanged. The rows are then cut back to the fixed rows plus one, and that last row is
    // already empty.
    for (int row = m_fixedRows; row < RowCount(); ++row) {
        for (int col = 0; col < m_colCount; ++col)
            SetCell(col, row, QString());
    }
    SetRowCount(m_fixedRows + 1);
}

int TStringGridModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: an index with a parent has no rows or columns under it.
    return parent.isValid() ? 0 : RowCount();
}

int TStringGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_colCount;
}

QVariant TStringGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Cell(index.column(), index.row());
    case Qt::BackgroundRole:
        // A position is fixed when it lies in the leading fixed columns or the leading fixed rows.
        // Only the fixed rows are centred, not the fixed columns.
        if (isFixed(index.column(), index.row()))
            return QApplication::palette().brush(QPalette::Button);
        return {};
    case Qt::TextAlignmentRole:
        if (index.row() < m_fixedRows)
            return int(Qt::AlignCenter);
        return {};
    default:
        return {};
    }
}

bool TStringGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The edit is checked through flags(). Fixed cells, a non-editable grid and cells refused by
    // the editable test all reject view edits the same way.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    SetCell(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Fixed cells are enabled but can be neither selected nor edited.
    if (isFixed(index.column(), index.row()))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without a test, every data cell of an editable grid is editable.
    if (m_editable && (!m_editableTest || m_editableTest(index.column(), index.row())))
        result |= Qt::ItemIsEditable;
    return result;
}

TStringGrid::TStringGrid(const QString &name, int cols, int fixedCols, int fixedRows, const QStringList &headers,
                         QWidget *parent)
    : QTableView(parent), m_model(new TStringGridModel(this))
{
    setObjectName(name);
    // The columns are set first so that the header SetCell calls below land inside the grid.
    // Header texts beyond `cols` are dropped, and with no fixed rows the headers are not used at
    // all.
    m_model->SetColCount(cols);
    m_model->SetFixedCols(fixedCols);
    m_model->SetFixedRows(fixedRows);
    m_model->SetRowCount(fixedRows + 1);
    if (fixedRows > 0) {
        for (int col = 0; col < cols && col < headers.size(); ++col)
            m_model->SetCell(col, 0, headers.at(col));
    }
    setModel(m_model);
    // The fixed rows and columns are part of the grid, as in the stored tables.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Rows are the font height plus 6 px, the same height the typed-table control uses.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
}

void TStringGrid::SetReadOnly(bool readOnly)
{
    m_model->SetEditable(!readOnly);
    // Read-only grids turn off every edit trigger. Switching back restores the same triggers the
    // constructor sets.
    setSelectionBehavior(readOnly ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

} // namespace qkw
