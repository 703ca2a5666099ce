// TStringGrid: a plain grid of texts with fixed (header) rows and columns.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTableView>

#include <functional>

namespace qkw {

// The texts of a plain grid. Positions are [column, row] and include the fixed rows and
// columns, which hold the header texts and are shown greyed and never edited.
class TStringGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TStringGridModel(QObject *parent = nullptr);

    int ColCount() const { return m_colCount; }
    int RowCount() const { return int(m_rows.size()); }
    int FixedCols() const { return m_fixedCols; }
    int FixedRows() const { return m_fixedRows; }
    void SetColCount(int count);
    void SetRowCount(int count);
    void SetFixedCols(int count) { m_fixedCols = count; }
    void SetFixedRows(int count) { m_fixedRows = count; }
    // Whether the data cells can be edited (the jobs table cannot), and which of them (all
    // when no test is given).
    void SetEditable(bool editable) { m_editable = editable; }
    bool Editable() const { return m_editable; }
    void SetEditableTest(std::function<bool(int col, int row)> test) { m_editableTest = std::move(test); }

    QString Cell(int col, int row) const;
    // Ignored outside the grid.
    void SetCell(int col, int row, const QString &text);
    // Every non-fixed row emptied, one left (the state of a fresh grid).
    void CutBack();

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool isFixed(int col, int row) const { return col < m_fixedCols || row < m_fixedRows; }

    QList<QStringList> m_rows;
    int m_colCount = 1;
    int m_fixedCols = 0;
    int m_fixedRows = 0;
    bool m_editable = true;
    std::function<bool(int col, int row)> m_editableTest;
};

class TStringGrid : public QTableView
{
    Q_OBJECT

public:
    // A grid of `cols` columns with its fixed rows and columns; `headers` fill the first
    // fixed row. It starts with one data row.
    TStringGrid(const QString &name, int cols, int fixedCols, int fixedRows, const QStringList &headers,
                QWidget *parent = nullptr);

    TStringGridModel *GridModel() const { return m_model; }
    int ColCount() const { return m_model->ColCount(); }
    int RowCount() const { return m_model->RowCount(); }
    int FixedCols() const { return m_model->FixedCols(); }
    int FixedRows() const { return m_model->FixedRows(); }
    QString Cell(int col, int row) const { return m_model->Cell(col, row); }
    void SetCell(int col, int row, const QString &text) { m_model->SetCell(col, row, text); }
    void SetRowCount(int count) { m_model->SetRowCount(count); }
    void CutBack() { m_model->CutBack(); }

    // Read-only grids select whole rows.
    void SetReadOnly(bool readOnly);

private:
    TStringGridModel *m_model;
};

} // namespace qkw
