// TTypedTableView: a provisional view of a typed table (TGridModel) that shows its texts.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QTableView>

namespace qkw {

class TGridModel;

// Presents a TGridModel to Qt's item views: every position with its text, the fixed
// positions greyed and read-only. Edits go through the cell's own check.
class TGridModelAdapter : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TGridModelAdapter(TGridModel *grid, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // The table changed: a new size resets the view, otherwise the area is repainted.
    void refresh(int col, int row, int colSpan, int rowSpan);
    void refreshAll();

    QPointer<TGridModel> m_grid;
    int m_cols = 0;
    int m_rows = 0;
};

// Stands in for the full table control with its cell editor, which takes its place later.
class TTypedTableView : public QTableView
{
    Q_OBJECT

public:
    // A typed table named `name` whose header row carries `columns`.
    TTypedTableView(const QString &name, const QStringList &columns, QWidget *parent = nullptr);

    TGridModel *Model() const { return m_grid; }
    const QStringList &Columns() const { return m_columns; }
    // Back to one fixed header row with the column captions and one empty data row.
    void ResetToEmpty();

private:
    QStringList m_columns;
    TGridModel *m_grid;
    TGridModelAdapter *m_adapter;
};

} // namespace qkw
