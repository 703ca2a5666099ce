// The provisional view of the typed tables.
#include "ui/TypedTableView.h"

#include "common/Error.h"
#include "tables/GridModel.h"

#include <QApplication>
#include <QColor>
#include <QHeaderView>

namespace qkw {

// The grid is dereferenced here without a check, so it must be non-null at construction. Its
// column and row counts are cached, and the view sees only these cached sizes until refreshAll()
// reads them again.
TGridModelAdapter::TGridModelAdapter(TGridModel *grid, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid), m_cols(grid->ColCount()), m_rows(grid->RowCount())
{
    // An area repaint goes to refresh(). A full repaint and a plain change both go to
    // refreshAll(), which resets the whole model.
    connect(grid, &TGridModel::repaintRequested, this, &TGridModelAdapter::refresh);
    connect(grid, &TGridModel::repaintAllRequested, this, &TGridModelAdapter::refreshAll);
    connect(grid, &TGridModel::changed, this, &TGridModelAdapter::refreshAll);
}

int TGridModelAdapter::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so child indexes have no rows. The cached count is returned rather than
    // the grid's live one, which keeps the view consistent until the next reset.
    return parent.isValid() ? 0 : m_rows;
}

int TGridModelAdapter::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant TGridModelAdapter::data(const QModelIndex &index, int role) const
{
    // m_grid is a QPointer and reads as null once the grid is destroyed. The grid takes the column
    // first, while a Qt index gives the row first.
    if (!m_grid || !index.isValid() || !m_grid->Contains(index.column(), index.row()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_grid->Text(index.column(), index.row());
    // Fixed positions get the palette's button brush. Other positions take their cell's colour,
    // and a position with no cell in Slot() gets no background.
    case Qt::BackgroundRole: {
        if (m_grid->IsFixedPosition(index.column(), index.row()))
            return QApplication::palette().brush(QPalette::Button);
        if (const TCell *cell = m_grid->Slot(index.column(), index.row()))
            return QColor::fromRgb(cell->Color().rgb());
        return {};
    }
    // Rows below FixedRows(), which are the header rows, are centred.
    case Qt::TextAlignmentRole:
        if (index.row() < m_grid->FixedRows())
            return int(Qt::AlignCenter);
        return {};
    default:
        return {};
    }
}

// The value is not stored here. The cell's ValidateEdit() decides and its answer is returned, and
// an EError counts as a rejected edit. flags() decides editability, so fixed and read-only
// positions are refused.
bool TGridModelAdapter::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_grid || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        return m_grid->GetCell(index.column(), index.row())->ValidateEdit(value.toString());
    } catch (const EError &) {
        return false;
    }
}

Qt::ItemFlags TGridModelAdapter::flags(const QModelIndex &index) const
{
    if (!m_grid || !index.isValid() || !m_grid->Contains(index.column(), index.row()))
        return Qt::NoItemFlags;
    // Fixed positions are enabled but neither selectable nor editable.
    if (m_grid->IsFixedPosition(index.column(), index.row()))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TCell *cell = m_grid->Slot(index.column(), index.row());
    // A position that has no cell yet still counts as editable.
    if (!cell || !cell->ReadOnly())
        result |= Qt::ItemIsEditable;
    return result;
}

void TGridModelAdapter::refresh(int col, int row, int colSpan, int rowSpan)
{
    // If the grid's size no longer matches the cache, indexes outside rowCount()/columnCount()
    // could not be signalled, so the model is reset instead.
    if (!m_grid || m_grid->ColCount() != m_cols || m_grid->RowCount() != m_rows) {
        refreshAll();
        return;
    }
    // The area is clamped to the cached size. For example, col 2, colSpan 5 and m_cols 4 give
    // lastCol min(7,4)-1 = 3. A zero span, or a start beyond the table, leaves last < first and
    // nothing is emitted.
    const int lastCol = qMin(col + colSpan, m_cols) - 1;
    const int lastRow = qMin(row + rowSpan, m_rows) - 1;
    if (lastCol >= col && lastRow >= row)
        emit dataChanged(index(row, col), index(lastRow, lastCol));
}

void TGridModelAdapter::refreshAll()
{
    // While the grid reports IsUpdating(), no reset is done here.
    if (m_grid && m_grid->IsUpdating())
        return;
    // Both cached counts are updated between begin and end, so views query the sizes again only
    // after they are consistent.
    beginResetModel();
    m_cols = m_grid ? m_grid->ColCount() : 0;
    m_rows = m_grid ? m_grid->RowCount() : 0;
    endResetModel();
}

// The adapter is created after ResetToEmpty(), so it caches the two-row table and is not yet
// connected to the rebuild's signals.
TTypedTableView::TTypedTableView(const QString &name, const QStringList &columns, QWidget *parent)
    : QTableView(parent), m_columns(columns), m_grid(new TGridModel(this)), m_adapter(nullptr)
{
    setObjectName(name);
    ResetToEmpty();
    m_adapter = new TGridModelAdapter(m_grid, this);
    setModel(m_adapter);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The row height is the font height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultSectionSize(140);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TTypedTableView::ResetToEmpty()
{
    // The TGridUpdate guard lives for the whole rebuild and wraps every change below.
    TGridUpdate update(*m_grid);
    m_grid->Clear();
    // The grid keeps at least one column even when no captions are given.
    const int cols = qMax(1, int(m_columns.size()));
    // The fixed counts are cleared before the size changes, and the header row is made fixed only
    // once both rows exist.
    m_grid->SetFixedRows(0);
    m_grid->SetFixedCols(0);
    m_grid->SetColCount(cols);
    m_grid->SetRowCount(2);
    m_grid->SetFixedRows(1);
    // Row 0 receives the captions; SetText takes the column first.
    for (int col = 0; col < m_columns.size(); ++col)
        m_grid->SetText(col, 0, m_columns.at(col));
}

} // namespace qkw
