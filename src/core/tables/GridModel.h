// TGridModel: the data side of a typed table (sizes, texts, cell slots, templates) and its XHTML form.
#pragma once

#include "core/tables/GridCell.h"

#include <QObject>
#include <QString>

#include <libxml/tree.h>

#include <memory>
#include <vector>

namespace qkw {

// The table behind a typed table control: a grid of positions, each with a text and a
// slot naming the cell that covers it, plus sizes, colours and cell templates. It owns
// every cell placed in it; the cells are destroyed when it is cleared or destroyed.
//
// Nothing here paints: a view listens to repaintRequested / repaintAllRequested and to
// changed (the table's OnChange). Bulk changes are bracketed by BeginUpdate/EndUpdate,
// inside which no repaint or change is signalled.
class TGridModel : public QObject
{
    Q_OBJECT

public:
    // Limits for tables read from files, which come from other people.
    static constexpr int MaxStoredRows = 10000;
    static constexpr int MaxStoredCols = 1000;
    static constexpr qint64 MaxStoredPositions = 1000000;
    static constexpr int MaxStoredSize = 10000; // px, for widths and heights

    static constexpr TRgbColor DefaultColor = TRgbColor::fromRgb(0xFFFFFF);      // window
    static constexpr TRgbColor DefaultFixedColor = TRgbColor::fromRgb(0xF0F0F0); // button face

    explicit TGridModel(QObject *parent = nullptr);
    ~TGridModel() override;

    // --- size; ColCount and RowCount stay >= 1, the fixed area leaves one row and column
    int ColCount() const { return m_colCount; }
    int RowCount() const { return m_rowCount; }
    int FixedCols() const { return m_fixedCols; }
    int FixedRows() const { return m_fixedRows; }
    void SetColCount(int count);
    void SetRowCount(int count);
    void SetFixedCols(int count);
    void SetFixedRows(int count);
    bool Contains(int col, int row) const;
    bool IsFixedPosition(int col, int row) const { return col < m_fixedCols || row < m_fixedRows; }

    // --- positions
    QString Text(int col, int row) const;
    void SetText(int col, int row, const QString &text); // repaints the position
    // The cell covering the position, or nullptr (no cell yet, or outside the table).
    TCell *Slot(int col, int row) const;
    // The cell covering the position, created from the right template when there is none.
    TCell *GetCell(int col, int row);

    // Cells created here are owned by the table.
    TCell *CreateCell(int rowSpan, int colSpan, int row, int col);
    TCell *CreateCell(const TCell &templ, int rowSpan, int colSpan, int row, int col);

    // --- geometry in pixels
    int DefaultColWidth() const { return m_defaultColWidth; }
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);
    int ColWidth(int col) const;
    int RowHeight(int row) const;
    void SetColWidth(int col, int width);
    void SetRowHeight(int row, int height);

    // --- colours; changing one recolours the templates and cells that had the old one
    TRgbColor Color() const { return m_color; }
    TRgbColor FixedColor() const { return m_fixedColor; }
    void SetColor(TRgbColor color);
    void SetFixedColor(TRgbColor color);

    // --- templates
    TCell &DefaultCell() { return *m_defaultCell; }
    TCell &DefaultFixedCell() { return *m_defaultFixedCell; }
    // Stores a copy (one by one, no origin) of a template of this table as the column's
    // template, replacing a previous one.
    void SetColumnTemplate(int col, const TCell &templ);
    TCell *GetColumnTemplate(int col) const;

    // --- update bracket and notifications
    void BeginUpdate();
    void EndUpdate(); // at 0 the whole table is repainted
    int UpdateCount() const { return m_updateCount; }
    bool IsUpdating() const { return m_updateCount > 0; }
    // Signals `changed` unless an update bracket is open.
    void Changed();

    // --- the current (focused) position, set by the view; -1, -1 when none
    int CurrentCol() const { return m_currentCol; }
    int CurrentRow() const { return m_currentRow; }
    void SetCurrent(int col, int row);

    // Empties every text and slot and destroys every placed cell; templates, sizes and
    // geometry stay.
    void Clear();

    // Row insertion and deletion move texts, slots, heights and cell origins with their
    // rows; spanning cells keep their spans (the caller adjusts them). InsertRow returns
    // the row used. A deleted row's cells stay owned until the table is cleared.
    int InsertRow(int row);
    void DeleteRow(int row);

    // Replaces the container's children by one `table` element holding the whole table.
    void SaveToXHtml(xmlNode *container);
    // Rebuilds the table from the container's `table` child; a container whose first child
    // is no `table` leaves the table as it is.
    void LoadFromXHtml(xmlNode *container);

    // Used by cells.
    bool IsDestroying() const { return m_destroying; }
    void RepaintArea(int col, int row, int colSpan, int rowSpan);
    void NotifyEditAccepted();

signals:
    // The table's OnChange: a cell value changed outside an update bracket.
    void changed(qkw::TGridModel *grid);
    void repaintRequested(int col, int row, int colSpan, int rowSpan);
    void repaintAllRequested();
    // An edited text was accepted by its cell (the view hides its error hint).
    void editAccepted();
    // The table is about to drop its cells (the view hides its editor).
    void aboutToClear();
    // A row is about to go and has gone (the view hides its editor first and drops an editor
    // whose cell went with the row afterwards).
    void rowAboutToBeDeleted(int row);
    void rowDeleted(int row);

private:
    friend class TCell;

    struct TPosition
    {
        QString text;
        TCell *cell = nullptr;
    };
    using TRow = std::vector<TPosition>;

    TPosition &position(int col, int row) { return m_rows[size_t(row)][size_t(col)]; }
    const TPosition &position(int col, int row) const { return m_rows[size_t(row)][size_t(col)]; }
    void setSlot(int col, int row, TCell *cell) { position(col, row).cell = cell; }
    void storeText(int col, int row, const QString &text) { position(col, row).text = text; }
    TCell *adopt(std::unique_ptr<TCell> cell);
    void repaintAll();
    // Cells and templates of colour `from` take colour `to`.
    void recolour(TRgbColor from, TRgbColor to);
    // Grows the table to at least the given size; refuses sizes beyond the stored-table
    // limits with a Polish message.
    void growForStoredTable(qint64 cols, qint64 rows);

    int m_colCount = 1;
    int m_rowCount = 1;
    int m_fixedCols = 0;
    int m_fixedRows = 0;
    int m_defaultColWidth = 64; // before the vectors, which take these defaults
    int m_defaultRowHeight = 19;
    std::vector<TRow> m_rows;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    TRgbColor m_color = DefaultColor;
    TRgbColor m_fixedColor = DefaultFixedColor;
    int m_updateCount = 0;
    int m_currentCol = -1;
    int m_currentRow = -1;
    bool m_destroying = false;

    std::unique_ptr<TCell> m_defaultCell;
    std::unique_ptr<TCell> m_defaultFixedCell;
    std::vector<std::unique_ptr<TCell>> m_columnTemplates;
    std::vector<std::unique_ptr<TCell>> m_cells;
};

// Holds a table's update bracket for a scope.
class TGridUpdate
{
public:
    explicit TGridUpdate(TGridModel &grid) : m_grid(grid) { m_grid.BeginUpdate(); }
    ~TGridUpdate() { m_grid.EndUpdate(); }
    TGridUpdate(const TGridUpdate &) = delete;
    TGridUpdate &operator=(const TGridUpdate &) = delete;

private:
    TGridModel &m_grid;
};

} // namespace qkw
