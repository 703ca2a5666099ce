// TStringGridEx: the typed-table control that shows a TGridModel, paints its cells and edits them in place.
#pragma once

#include "core/tables/GridModel.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class QPainter;

namespace qkw {

class TBalloonHint;
class TCellEditor;

// A scrollable grid over a table model it owns. Fixed (header) rows and columns stay in
// place, the others scroll by whole rows and columns. Cells span rows and columns and are
// painted one by one by the control; editable cells are edited in a TCellEditor laid over
// the cell after the selection has settled. A text that the cell's kind rejects keeps the
// editor (and the selection) where it is and shows the kind's message in the balloon.
//
// Positions are given as (column, row) like in the model. Rectangles are in the
// coordinates of the viewport, the area the cells are painted in.
class TStringGridEx : public QAbstractScrollArea
{
    Q_OBJECT

public:
    using TChangeHandler = std::function<void(TStringGridEx &)>;

    explicit TStringGridEx(QWidget *parent = nullptr);
    ~TStringGridEx() override;

    TGridModel &Model() { return *m_model; }
    const TGridModel &Model() const { return *m_model; }
    TCellEditor &Editor() const { return *m_editor; }

    // The table's OnChange: called after a cell value changed outside an update bracket.
    // Handlers that change cells open their own bracket. An empty handler detaches it.
    void SetOnChange(TChangeHandler handler) { m_onChange = std::move(handler); }
    const TChangeHandler &OnChange() const { return m_onChange; }

    // The window's balloon that shows rejected texts; without one the error is only signalled.
    void SetBalloon(TBalloonHint *balloon);
    TBalloonHint *Balloon() const;

    // Columns from captions and widths: the table is cleared and gets one fixed header row
    // holding the captions, one data row, no fixed column, every row as high as the font
    // plus 6 px, and user-sizable columns. The column templates stay.
    void ConfigureColumns(const QStringList &captions, const QList<int> &widths);
    // Lets the user drag the column borders in the fixed rows.
    void SetColumnSizing(bool enabled) { m_columnSizing = enabled; }
    bool ColumnSizing() const { return m_columnSizing; }

    void SetColumnTemplate(int col, const TCell &templ) { m_model->SetColumnTemplate(col, templ); }
    TCell *GetColumnTemplate(int col) const { return m_model->GetColumnTemplate(col); }
    TCell *GetCell(int col, int row) { return m_model->GetCell(col, row); }

    // Update bracket: nothing is painted, no change is reported and the selection stays
    // while it is open; closing the outermost bracket repaints the whole table.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return m_model->IsUpdating(); }

    // An empty row at `row` (at most the row count); returns the row used. The editor is
    // committed first and shown again over its cell afterwards.
    int InsertRow(int row);
    // Removes a row; nothing for a row beyond the table. The editor is committed first.
    void DeleteRow(int row);

    // --- selection and editing
    int Col() const { return m_model->CurrentCol(); }
    int Row() const { return m_model->CurrentRow(); }
    // Makes a position the current one, as a click or a key would: refused while updating
    // and while the editor holds a rejected text. Editing of an editable cell starts after
    // the selection has settled (a queued call).
    bool SelectCell(int col, int row);
    // Makes the cell's origin the selection and starts editing it; nothing for read-only
    // and empty-kind cells.
    void BeginEdit(TCell *cell);
    // Commits and hides the editor; false when the cell rejected the text (the editor stays).
    bool HideEditor();
    // Shows the kind's message for a rejected text at the editor.
    void ShowCellError(const TCell &cell);
    // Hides the balloon (Esc in the editor, an accepted text).
    void HideCellError();

    // --- geometry
    static constexpr int GridLineWidth() { return 1; }
    static constexpr int TextMargin = 3; // between a cell's edge and its text
    int TopRow() const;
    int LeftCol() const;
    // The first scrolled row and column shown below and beside the fixed area.
    void SetTopRow(int row);
    void SetLeftCol(int col);
    // Scrolled rows and columns that are fully visible from TopRow / LeftCol on.
    int VisibleRowCount() const;
    int VisibleColCount() const;
    // The position's rectangle, empty when it is not visible (scrolled out of view).
    QRect CellRect(int col, int row) const;
    // The position under a viewport point, or (-1, -1).
    QPoint PositionAt(const QPoint &point) const;
    // The rectangle the cell covers on screen: its visible part of the span, whole
    // columns and rows, with the grid lines inside the span.
    QRect GetCellRect(const TCell &cell) const;
    // The rectangle the cell's text needs (with the text margins), measured on the cell's
    // full width; the cell's rectangle for an empty-kind cell.
    QRect MeasureText(const TCell &cell) const;
    // Grows a row to the text of its one-row cells (never shrinks it).
    void AdjustRowHeight(int row);

    // --- printing
    // Once per table: 9 pt font, no scroll bars, no border, columns scaled down to the
    // control's width, rows fitted to their texts, print-mode painting from then on.
    void PrepareForPrint();
    bool PrintMode() const { return m_printMode; }
    // Draws the visible table (fixed area, TopRow and LeftCol on) into any paint device:
    // prepared for print, framed by a black 1 px box, shifted by 1 px. QWidget::render of a
    // prepared table gives the same picture.
    void Render(QPainter &painter);
    // The size Render covers: the visible positions plus the frame.
    QSize RenderSize() const;

    QSize sizeHint() const override;

signals:
    // The message of a rejected text, shown in the balloon when there is one.
    void cellErrorShown(const QString &message);
    // A double click on a cell or in the editor.
    void doubleClicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class TCellEditor;

    // Moves the current position by keys; `event` is a navigation key also when it comes
    // from the editor. True when the key was one.
    bool NavigationKey(QKeyEvent *event);
    // The next position in reading order (the previous one backward); false at the end, where
    // Tab leaves the table.
    bool MoveByTab(bool backward);
    // Tab from the table: the next position, or past the ends (and with Ctrl) the next field.
    void TabKey(bool backward, bool leave);
    void MoveBy(int dCol, int dRow);
    void MoveTo(int col, int row);
    void ScrollIntoView(int col, int row);
    void BeginEditLater();
    void BeginEditAtCurrent();
    void EditCurrentCell();

    // Painting of the whole visible table, in screen or print mode.
    void PaintTable(QPainter &painter);
    void PaintCell(QPainter &painter, TCell &cell) const;
    void PaintGridLines(QPainter &painter, const QList<int> &cols, const QList<int> &rows) const;

    // Axes: the left edge of a column and the top of a row in the viewport, -1 when the
    // position is not visible; whole visible ones only in print mode.
    int ColLeft(int col) const;
    int RowTop(int row) const;
    QList<int> VisibleCols() const;
    QList<int> VisibleRows() const;
    QSize PaintArea() const;
    int FixedWidth() const;
    int FixedHeight() const;
    int MaxTopRow() const;
    int MaxLeftCol() const;
    QRect VisibleBox() const;
    void UpdateScrollBars();
    // The column whose right border lies under a point of the fixed rows, or -1.
    int SizingColumnAt(const QPoint &point) const;

    void OnRepaintAll();
    void OnCleared();

    TGridModel *m_model;
    TCellEditor *m_editor = nullptr;
    QPointer<TBalloonHint> m_balloon;
    TChangeHandler m_onChange;
    int m_topRow = 0;
    int m_leftCol = 0;
    int m_prevCol = -1; // the position last selected, -1 after a clear
    int m_prevRow = -1;
    bool m_printMode = false;
    bool m_columnSizing = false;
    bool m_painting = false;
    bool m_syncingScrollBars = false;
    bool m_editPending = false;
    int m_sizingCol = -1;
    int m_sizingOrigin = 0;
};

} // namespace qkw
