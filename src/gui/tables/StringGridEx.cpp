// The typed-table control: geometry of rows and columns, painting of cells, selection,
// keyboard and mouse handling, rows, the update bracket and print preparation.
#include "gui/tables/StringGridEx.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"
#include "gui/tables/CellEditor.h"
#include "gui/tables/GridPainting.h"
#include "gui/widgets/BalloonHint.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>


namespace qkw {

namespace {

// Alpha is not carried either way: QColor values come out opaque, and ToRgb keeps only the three
// channels.
QColor ToQColor(TRgbColor color)
{
    return QColor(color.red, color.green, color.blue);
}

TRgbColor ToRgb(const QColor &color)
{
    return {quint8(color.red()), quint8(color.green()), quint8(color.blue())};
}

Qt::Alignment HorizontalAlignment(TCellAlignment alignment)
{
    // Right wins when both Right and Left are set; with neither flag the text is centred.
    if (alignment.testFlag(SGE_A_Right))
        return Qt::AlignRight;
    if (alignment.testFlag(SGE_A_Left))
        return Qt::AlignLeft;
    return Qt::AlignHCenter;
}

Qt::Alignment VerticalAlignment(TCellAlignment alignment)
{
    // Bottom wins over Top; with neither flag the text is centred vertically.
    if (alignment.testFlag(SGE_A_Bottom))
        return Qt::AlignBottom;
    if (alignment.testFlag(SGE_A_Top))
        return Qt::AlignTop;
    return Qt::AlignVCenter;
}

// A frame of `width` px drawn inside `outer`.
void DrawFrame(QPainter &painter, const QRect &outer, int width, const QColor &color)
{
    // Four strips of `width` px run along the edges and overlap at the corners. For a 10×10
    // rectangle with width 1, rows 0 and 9 and columns 0 and 9 are filled.
    if (outer.isEmpty() || width <= 0)
        return;
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), color);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), color);
    painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), color);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), color);
}

// The focus mark of read-only cells: a dotted rectangle that inverts the pixels under it.
void DrawInvertedFocusRect(QPainter &painter, const QRect &rect)
{
    if (rect.width() < 2 || rect.height() < 2)
        return;
    painter.save();
    // Under NotDestination the fill colour is ignored and each dot inverts the pixel beneath it.
    // Antialiasing is off so that each 1×1 fill hits exactly one pixel.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto dot = [&painter](int x, int y) { painter.fillRect(QRect(x, y, 1, 1), Qt::white); };
    // Every second pixel along the border, as the platform's focus rectangles do.
    int step = 0;
    // The step counter runs on across all four edges, so the dot pattern continues around the
    // corners.
    for (int x = rect.left(); x <= rect.right(); ++x, ++step) {
        if (step % 2 == 0)
            dot(x, rect.top());
    }
    // Each edge starts one pixel past the previous corner, so no border pixel is visited twice.
    // Inverting a pixel twice would restore it.
    for (int y = rect.top() + 1; y <= rect.bottom(); ++y, ++step) {
        if (step % 2 == 0)
            dot(rect.right(), y);
    }
    for (int x = rect.right() - 1; x >= rect.left(); --x, ++step) {
        if (step % 2 == 0)
            dot(x, rect.bottom());
    }
    for (int y = rect.bottom() - 1; y > rect.top(); --y, ++step) {
        if (step % 2 == 0)
            dot(rect.left(), y);
    }
    painter.restore();
}

// A cell's text laid out for a width: multi-line texts wrap at word boundaries (and inside
// words longer than a line) and keep their line breaks; single-line texts stay on one line
// and are cut with an ellipsis when drawn into a narrower area. "&" is an ordinary character.
class TCellTextLayout
{
public:
    TCellTextLayout(const QString &text, const QFont &font, bool multiline, int width, Qt::Alignment horizontal)
        : m_font(font), m_multiline(multiline), m_horizontal(horizontal)
    {
        // Empty text leaves the size invalid, which counts as empty, so Draw paints nothing.
        if (text.isEmpty())
            return;
        QString normalised = text;
        // CRLF is replaced before a lone CR, so "a\r\nb" yields one line break, not two.
        normalised.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        if (!multiline) {
            // A single-line text has its breaks turned into spaces. It is measured at its natural
            // width and one line height, with no wrapping.
            m_line = normalised.replace(u'\n', u' ');
            const QFontMetrics metrics(font);
            m_size = QSize(metrics.horizontalAdvance(m_line), metrics.height());
            return;
        }
        QTextOption option(horizontal);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A zero or negative area still gets a positive line width, so the layout has something to
        // wrap against.
        const qreal lineWidth = std::max(width, 1);
        qreal height = 0;
        qreal widest = 0;
        // Each paragraph gets its own layout. Its lines are placed at the running height, so the
        // paragraphs stack beneath one another. That is why Draw can draw every layout from the
        // same origin.
        const QStringList paragraphs = normalised.split(u'\n');
        for (const QString &paragraph : paragraphs) {
            auto layout = std::make_unique<QTextLayout>(paragraph, font);
            layout->setTextOption(option);
            layout->setCacheEnabled(true);
            layout->beginLayout();
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                line.setLineWidth(lineWidth);
                line.setPosition(QPointF(0, height));
                height += line.height();
                widest = std::max(widest, line.naturalTextWidth());
            }
            layout->endLayout();
            m_paragraphs.push_back(std::move(layout));
        }
        // The size uses the widest natural line, not the area width. Rounding up keeps fractions
        // from losing a pixel row: for example, 3 lines of 15.4 px give 47.
        m_size = QSize(int(std::ceil(widest)), int(std::ceil(height)));
    }

    QSize Size() const { return m_size; }

    void Draw(QPainter &painter, const QRect &area, Qt::Alignment vertical) const
    {
        if (m_size.isEmpty() || area.width() <= 0 || area.height() <= 0)
            return;
        painter.save();
        // The cell clip set by PaintTable is intersected, not replaced, so the text stays inside
        // both.
        painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        painter.setFont(m_font);
        if (!m_multiline) {
            const QFontMetrics metrics(m_font);
            // The text is cut at the right end with an ellipsis to fit the area's width.
            const QString shown = metrics.elidedText(m_line, Qt::ElideRight, area.width());
            painter.drawText(area, int(m_horizontal | vertical | Qt::TextSingleLine), shown);
        } else {
            // Vertical alignment is computed by hand from the measured height. For an area with
            // top 10 and height 40, and text 20 high: centred gives top 20, bottom gives 49 + 1 −
            // 20 = 30. Text taller than the area starts above it and is clipped.
            int top = area.top();
            if (vertical == Qt::AlignBottom)
                top = area.bottom() + 1 - m_size.height();
            else if (vertical == Qt::AlignVCenter)
                top = area.top() + (area.height() - m_size.height()) / 2;
            for (const auto &layout : m_paragraphs)
                layout->draw(&painter, QPointF(area.left(), top));
        }
        painter.restore();
    }

private:
    QFont m_font;
    bool m_multiline;
    Qt::Alignment m_horizontal;
    QString m_line;
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    QSize m_size;
};

constexpr QColor LineColor(192, 192, 192); // lines between ordinary positions
constexpr QColor DarkLineColor(128, 128, 128); // the same on a grey table

} // namespace

TStringGridEx::TStringGridEx(QWidget *parent)
    : QAbstractScrollArea(parent), m_model(new TGridModel(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Mouse tracking delivers moves without a pressed button, which the sizing cursor in
    // mouseMoveEvent needs. The background is not auto-filled because PaintTable fills it itself.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The table's colours come from the palette once: ordinary cells in the colour of text
    // boxes, the fixed area in the colour of buttons.
    m_model->SetColor(ToRgb(palette().color(QPalette::Base)));
    m_model->SetFixedColor(ToRgb(palette().color(QPalette::Button)));

    m_editor = new TCellEditor(this);

    // Repaint requests that arrive while PaintTable is running are dropped, since that paint is
    // already drawing the table.
    connect(m_model, &TGridModel::repaintRequested, this, [this] {
        if (!m_painting)
            viewport()->update();
    });
    connect(m_model, &TGridModel::repaintAllRequested, this, &TStringGridEx::OnRepaintAll);
    // Model changes reach the change handler together with the grid itself, only when a handler is
    // set.
    connect(m_model, &TGridModel::changed, this, [this] {
        if (m_onChange)
            m_onChange(*this);
    });
    connect(m_model, &TGridModel::editAccepted, this, &TStringGridEx::HideCellError);
    connect(m_model, &TGridModel::aboutToClear, this, &TStringGridEx::OnCleared);
    connect(m_model, &TGridModel::rowAboutToBeDeleted, this, [this] { m_editor->Hide(); });
    connect(m_model, &TGridModel::rowDeleted, this, [this] {
        // An editor left over a rejected text of the deleted row has nothing to edit any more.
        if (const TCell *cell = m_editor->Cell();
            m_editor->IsEditing() && m_model->Slot(cell->Col(), cell->Row()) != cell)
            m_editor->Discard();
    });

    UpdateScrollBars();
}

TStringGridEx::~TStringGridEx()
{
    // Nothing is committed into a table that goes away, and nothing answers its signals.
    m_model->disconnect(this);
    m_editor->Discard();
    delete m_editor;
    m_editor = nullptr;
}

void TStringGridEx::SetBalloon(TBalloonHint *balloon)
{
    // Balloon() and the error methods go through data() and do nothing when it is null.
    m_balloon = balloon;
}

TBalloonHint *TStringGridEx::Balloon() const
{
    return m_balloon.data();
}

// --- configuration

void TStringGridEx::ConfigureColumns(const QStringList &captions, const QList<int> &widths)
{
    // The bracket keeps the row heights and captions below from repainting one at a time. The
    // Clear call also raises aboutToClear, which discards any open editor through OnCleared.
    BeginUpdate();
    // The structure is new: cells made for the old one (a paint creates them) go.
    m_model->Clear();
    // Empty captions still give one column. The result is always one fixed caption row plus one
    // data row, with no fixed columns.
    const int count = std::max<int>(1, int(captions.size()));
    m_model->SetColCount(count);
    m_model->SetRowCount(2);
    m_model->SetFixedCols(0);
    m_model->SetFixedRows(1);
    const int rowHeight = fontMetrics().height() + 6;
    m_model->SetDefaultRowHeight(rowHeight);
    for (int row = 0; row < m_model->RowCount(); ++row)
        m_model->SetRowHeight(row, rowHeight);
    for (int col = 0; col < count; ++col) {
        // Missing widths fall back to the model's default width, and missing captions become empty
        // texts.
        m_model->SetColWidth(col, widths.value(col, m_model->DefaultColWidth()));
        m_model->SetText(col, 0, captions.value(col));
    }
    // Enables dragging column borders in the caption row, as used by SizingColumnAt.
    m_columnSizing = true;
    EndUpdate();
}

// --- update bracket

void TStringGridEx::BeginUpdate()
{
    // Only the outermost BeginUpdate turns viewport updates off; nested calls only raise the
    // model's count.
    if (!m_model->IsUpdating())
        viewport()->setUpdatesEnabled(false);
    m_model->BeginUpdate();
}

void TStringGridEx::EndUpdate()
{
    if (!m_model->IsUpdating())
        return;
    // An EndUpdate with no open bracket is ignored. When the count is 1, this call closes the
    // outermost bracket, so updates are turned on again before the model's EndUpdate runs.
    // Whatever that EndUpdate triggers can then reach the viewport.
    if (m_model->UpdateCount() == 1)
        viewport()->setUpdatesEnabled(true);
    m_model->EndUpdate();
}

// --- rows

int TStringGridEx::InsertRow(int row)
{
    // A row inside the fixed area is an error. A row past the end is clamped, so the new row is
    // appended.
    if (row < m_model->FixedRows())
        throw EError(u"TStringGridEx.InsertRow() >> ARow too low!"_s);
    row = std::min(row, m_model->RowCount());
    // The edited cell is remembered before Hide, which either commits its text or keeps a rejected
    // one open.
    TCell *edited = m_editor->IsEditing() ? m_editor->Cell() : nullptr;
    m_editor->Hide();
    const int result = m_model->InsertRow(row);
    // Once the row is in, a still-open editor moves to the new geometry. An editor that committed
    // is reopened on the same cell, wherever the insert moved it.
    if (edited) {
        // A rejected text stays in the box; an accepted one is edited again over its cell.
        if (m_editor->IsEditing())
            m_editor->Place();
        else
            m_editor->Show(edited);
    }
    OnRepaintAll();
    return result;
}

void TStringGridEx::DeleteRow(int row)
{
    if (row < m_model->FixedRows())
        throw EError(u"TStringGridEx.DeleteRow() >> ARow too low!"_s);
    // Deleting past the last row does nothing instead of raising an error.
    if (row >= m_model->RowCount())
        return;
    m_model->DeleteRow(row);
    OnRepaintAll();
}

// --- selection and editing

bool TStringGridEx::SelectCell(int col, int row)
{
    // Selection is refused during an update bracket and outside the table.
    if (m_model->IsUpdating() || !m_model->Contains(col, row))
        return false;
    if (m_editor->IsEditing()) {
        // A rejected text keeps the editor open and the old selection in place, and the call
        // returns false.
        if (!m_editor->Hide())
            return false;
        // Focus comes back from the editor to the table, so the keys that follow reach
        // keyPressEvent.
        setFocus(Qt::OtherFocusReason);
        // The commit may have changed the table (rows of the change handler).
        if (m_model->IsUpdating() || !m_model->Contains(col, row))
            return false;
    }
    // Both updates repaint the whole viewport, clearing the old selection mark and drawing the new
    // one.
    if (m_model->Contains(m_prevCol, m_prevRow))
        viewport()->update();
    m_prevCol = col;
    m_prevRow = row;
    m_model->SetCurrent(col, row);
    viewport()->update();
    // Editable cells open their editor only after the current event is handled, through the queued
    // BeginEditAtCurrent.
    if (!m_model->GetCell(col, row)->ReadOnly())
        BeginEditLater();
    return true;
}

void TStringGridEx::BeginEditLater()
{
    // Several selections within one event turn queue only one BeginEditAtCurrent.
    if (m_editPending)
        return;
    m_editPending = true;
    QMetaObject::invokeMethod(this, &TStringGridEx::BeginEditAtCurrent, Qt::QueuedConnection);
}

void TStringGridEx::BeginEditAtCurrent()
{
    // The flag is cleared first so that later selections can queue again. The table may have
    // changed before this queued call ran, so its state is checked afresh.
    m_editPending = false;
    if (m_model->IsUpdating() || !m_model->Contains(Col(), Row()))
        return;
    TCell *cell = m_model->GetCell(Col(), Row());
    // A read-only cell, or the cell already being edited, is left as it is.
    if (cell->ReadOnly() || (m_editor->IsEditing() && m_editor->Cell() == cell))
        return;
    BeginEdit(cell);
}

void TStringGridEx::BeginEdit(TCell *cell)
{
    // Empty-kind cells, read-only cells and cells without an origin never get an editor.
    if (!cell || cell->ReadOnly() || cell->Kind() == SGE_K_Empty || !cell->HasOrigin())
        return;
    // A cell at another position must be selected first. A refused selection, such as a rejected
    // text in the open editor, stops the edit.
    if (Col() != cell->Col() || Row() != cell->Row()) {
        if (!SelectCell(cell->Col(), cell->Row()))
            return;
        ScrollIntoView(cell->Col(), cell->Row());
    }
    m_editor->Show(cell);
}

void TStringGridEx::EditCurrentCell()
{
    if (m_model->Contains(Col(), Row()))
        BeginEdit(m_model->GetCell(Col(), Row()));
}

bool TStringGridEx::HideEditor()
{
    return m_editor->Hide();
}

void TStringGridEx::ShowCellError(const TCell &cell)
{
    // The balloon points at the editor. The signal is emitted whether or not a balloon is set.
    const QString message = CellKindErrorMessage(cell.Kind());
    if (TBalloonHint *balloon = m_balloon.data())
        balloon->ShowBalloonHint(m_editor, u"Błąd weryfikacji!"_s, false, BalloonIcon::Error, message);
    emit cellErrorShown(message);
}

void TStringGridEx::HideCellError()
{
    if (TBalloonHint *balloon = m_balloon.data())
        balloon->HideBalloonHint();
}

// --- keyboard and mouse

bool TStringGridEx::event(QEvent *event)
{
    // Tab moves between positions; past the last position (Shift+Tab before the first) and
    // with Ctrl held it goes on to the next field, so that the keyboard is never caught here.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // This check lives in event() because the base QWidget::event turns Tab into a focus
        // change before keyPressEvent ever sees it. Alt+Tab is passed on, and Backtab or Shift+Tab
        // moves backward.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & Qt::AltModifier)) {
            const bool backward = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
            TabKey(backward, key->modifiers().testFlag(Qt::ControlModifier));
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool TStringGridEx::NavigationKey(QKeyEvent *event)
{
    // Returns false for keys it does not handle, so keyPressEvent can try editing and the base
    // class next.
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Up:
        MoveBy(0, -1);
        return true;
    case Qt::Key_Down:
        MoveBy(0, 1);
        return true;
    case Qt::Key_Left:
        MoveBy(-1, 0);
        return true;
    case Qt::Key_Right:
        MoveBy(1, 0);
        return true;
    case Qt::Key_PageUp:
        // Page keys step by the number of wholly visible data rows, at least 1.
        MoveBy(0, -std::max(1, VisibleRowCount()));
        return true;
    case Qt::Key_PageDown:
        MoveBy(0, std::max(1, VisibleRowCount()));
        return true;
    case Qt::Key_Home:
        // Ctrl+Home and Ctrl+End go to the corners of the data area. Without Ctrl the row is kept,
        // but it is raised to the first data row when it lies in the fixed area.
        if (ctrl)
            MoveTo(m_model->FixedCols(), m_model->FixedRows());
        else
            MoveTo(m_model->FixedCols(), std::max(Row(), m_model->FixedRows()));
        return true;
    case Qt::Key_End:
        if (ctrl)
            MoveTo(m_model->ColCount() - 1, m_model->RowCount() - 1);
        else
            MoveTo(m_model->ColCount() - 1, std::max(Row(), m_model->FixedRows()));
        return true;
    default:
        return false;
    }
}

void TStringGridEx::MoveBy(int dCol, int dRow)
{
    const int fixedCols = m_model->FixedCols();
    const int fixedRows = m_model->FixedRows();
    // Without a valid current position, any step lands on the first data position.
    if (!m_model->Contains(Col(), Row())) {
        MoveTo(fixedCols, fixedRows);
        return;
    }
    // Steps leave a spanning cell as a whole.
    int col = Col();
    int row = Row();
    const TCell *cell = m_model->Slot(col, row);
    const int left = cell ? cell->Col() : col;
    const int top = cell ? cell->Row() : row;
    // Moving right or down starts from the far edge of a spanning cell. For a cell at column 2
    // spanning 3 columns, Right goes to 2 + 3 − 1 + 1 = 5, and Left from any of its columns goes
    // to 1.
    if (dCol > 0)
        col = (cell ? left + cell->ColSpan() - 1 : col) + dCol;
    else if (dCol < 0)
        col = left + dCol;
    if (dRow > 0)
        row = (cell ? top + cell->RowSpan() - 1 : row) + dRow;
    else if (dRow < 0)
        row = top + dRow;
    // Steps past an edge stop on the edge of the data area.
    col = std::clamp(col, fixedCols, m_model->ColCount() - 1);
    row = std::clamp(row, fixedRows, m_model->RowCount() - 1);
    MoveTo(col, row);
}

void TStringGridEx::MoveTo(int col, int row)
{
    // Fixed positions and positions outside the table are never selected.
    if (!m_model->Contains(col, row) || m_model->IsFixedPosition(col, row))
        return;
    // The current position is only scrolled into view, so an open editor is not disturbed.
    if (col == Col() && row == Row()) {
        ScrollIntoView(col, row);
        return;
    }
    if (SelectCell(col, row))
        ScrollIntoView(col, row);
}

void TStringGridEx::TabKey(bool backward, bool leave)
{
    // Ctrl, or a Tab past either end of the table, leaves the table.
    if (!leave && MoveByTab(backward))
        return;
    // The field before the table or after it in the Tab chain, whatever inside the table has
    // the focus now.
    QWidget *widget = this;
    // The walk skips widgets inside the table, such as its editor, and any that are hidden,
    // disabled or not reachable by Tab. It stops when it comes back to the table, and the guard
    // caps it at 10000 steps.
    for (int guard = 0; guard < 10000; ++guard) {
        widget = backward ? widget->previousInFocusChain() : widget->nextInFocusChain();
        if (!widget || widget == this)
            return;
        if (!isAncestorOf(widget) && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

bool TStringGridEx::MoveByTab(bool backward)
{
    const int fixedCols = m_model->FixedCols();
    const int fixedRows = m_model->FixedRows();
    const int cols = m_model->ColCount();
    const int rows = m_model->RowCount();
    // With no data position at all, Tab leaves the table.
    if (fixedCols >= cols || fixedRows >= rows)
        return false;
    int col = Col();
    int row = Row();
    // From a fixed or invalid position, Tab goes to the first data position.
    if (!m_model->Contains(col, row) || m_model->IsFixedPosition(col, row)) {
        MoveTo(fixedCols, fixedRows);
        return true;
    }
    const TCell *current = m_model->Slot(col, row);
    // Reading order; every cell is visited at its origin only. The ends are not passed.
    for (;;) {
        // Positions wrap row by row. Backward from the first data column goes to the last column
        // of the row above, and passing the first or last data row returns false.
        if (backward) {
            if (--col < fixedCols) {
                col = cols - 1;
                if (--row < fixedRows)
                    return false;
            }
        } else if (++col >= cols) {
            col = fixedCols;
            if (++row >= rows)
                return false;
        }
        const TCell *cell = m_model->Slot(col, row);
        // Slots of the current cell, and slots that are not their cell's origin, are skipped.
        // Suppose column 1 spans columns 1 and 2: a Tab from column 0 goes to 1, and the next Tab
        // goes to 3. Empty slots are accepted.
        if (cell && (cell == current || cell->Col() != col || cell->Row() != row))
            continue;
        MoveTo(col, row);
        return true;
    }
}

void TStringGridEx::ScrollIntoView(int col, int row)
{
    // Fixed rows are always visible and need no scrolling.
    if (row >= m_model->FixedRows()) {
        if (row < TopRow()) {
            SetTopRow(row);
        } else {
            // The lowest top row that still shows the row whole.
            const int avail = PaintArea().height() - FixedHeight();
            int used = 0;
            int top = row;
            // The walk goes upward, adding rows until the space is used up. With 100 px free and
            // rows 30 high plus a 1 px line, rows 10, 9 and 8 fit (93 px) and row 7 would not, so
            // the top becomes 8. A row taller than the space becomes the top itself.
            for (int r = row; r >= m_model->FixedRows(); --r) {
                used += m_model->RowHeight(r) + GridLineWidth();
                if (used > avail)
                    break;
                top = r;
            }
            if (TopRow() < top)
                SetTopRow(top);
        }
    }
    // Columns follow the same rule as rows, measured in widths against the space right of the
    // fixed columns.
    if (col >= m_model->FixedCols()) {
        if (col < LeftCol()) {
            SetLeftCol(col);
        } else {
            const int avail = PaintArea().width() - FixedWidth();
            int used = 0;
            int left = col;
            for (int c = col; c >= m_model->FixedCols(); --c) {
                used += m_model->ColWidth(c) + GridLineWidth();
                if (used > avail)
                    break;
                left = c;
            }
            if (LeftCol() < left)
                SetLeftCol(left);
        }
    }
}

void TStringGridEx::keyPressEvent(QKeyEvent *event)
{
    if (NavigationKey(event))
        return;
    switch (event->key()) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EditCurrentCell();
        return;
    default:
        break;
    }
    const QString text = event->text();
    // A printable key without Ctrl or Alt opens the editor at once. The same key event is then
    // sent to the editor's box, so the typed character becomes its first input. On a read-only
    // cell the key does nothing.
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Typing on a selected editable cell starts editing with that key.
        EditCurrentCell();
        if (m_editor->IsEditing() && m_editor->InplaceEdit()->Box())
            QCoreApplication::sendEvent(m_editor->InplaceEdit()->Box(), event);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TStringGridEx::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Only keyboard entry is handled here; mouse focus is handled in mousePressEvent.
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason)
        return;
    // Entering the table with the keyboard starts at its first position, or edits the
    // current one again.
    if (!m_model->Contains(Col(), Row()) || m_model->IsFixedPosition(Col(), Row()))
        MoveTo(m_model->FixedCols(), m_model->FixedRows());
    else if (!m_editor->IsEditing())
        BeginEditLater();
}

int TStringGridEx::SizingColumnAt(const QPoint &point) const
{
    // Border dragging works only in tables set up by ConfigureColumns, off print mode, and within
    // the height of the fixed rows.
    if (!m_columnSizing || m_printMode || point.y() < 0 || point.y() >= FixedHeight())
        return -1;
    for (int col : VisibleCols()) {
        const int right = ColLeft(col) + m_model->ColWidth(col);
        // A border is hit within 2 px of a visible column's right edge. A column at x 0 and 80
        // wide is hit for x from 78 to 82.
        if (std::abs(point.x() - right) <= 2)
            return col;
    }
    return -1;
}

void TStringGridEx::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    // Dragging starts with the column's left edge remembered. The widths that follow are measured
    // from that edge.
    if (const int col = SizingColumnAt(point); col >= 0) {
        m_sizingCol = col;
        m_sizingOrigin = ColLeft(col);
        return;
    }
    const QPoint position = PositionAt(point);
    // Clicks on grid lines, outside the cells or on fixed positions do nothing beyond taking
    // focus.
    if (position.x() < 0 || m_model->IsFixedPosition(position.x(), position.y()))
        return;
    const TCell *current = m_model->Slot(Col(), Row());
    const TCell *clicked = m_model->Slot(position.x(), position.y());
    // A click anywhere on the current cell, including other slots of a spanning cell, gives focus
    // back to the open editor or queues a new edit.
    if ((position.x() == Col() && position.y() == Row()) || (clicked && clicked == current)) {
        // A click on the selected cell edits it (again).
        if (m_editor->IsEditing())
            m_editor->InplaceEdit()->FocusBox();
        else if (!m_model->GetCell(Col(), Row())->ReadOnly())
            BeginEditLater();
        return;
    }
    MoveTo(position.x(), position.y());
}

void TStringGridEx::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (m_sizingCol >= 0) {
        // The width is the pointer's distance from the left edge, at least 4 px. With the edge at
        // 100 and the pointer at x 250, the width is 150.
        m_model->SetColWidth(m_sizingCol, std::max(4, point.x() - m_sizingOrigin));
        return;
    }
    if (SizingColumnAt(point) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
    QAbstractScrollArea::mouseMoveEvent(event);
}

void TStringGridEx::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_sizingCol >= 0) {
        m_sizingCol = -1;
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TStringGridEx::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class is not called; double clicks only raise the signal.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void TStringGridEx::wheelEvent(QWheelEvent *event)
{
    QAbstractScrollArea::wheelEvent(event);
    // The wheel moves the scroll bars, and the table follows them in scrollContentsBy.
    viewport()->update();
}

void TStringGridEx::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // Disabling changes the cell brush, so every cell is repainted.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        OnRepaintAll();
}

// --- geometry

int TStringGridEx::TopRow() const
{
    // The stored value is clamped on each read, so a model that shrank never yields a top row
    // outside the data rows.
    return std::clamp(m_topRow, m_model->FixedRows(), std::max(m_model->FixedRows(), m_model->RowCount() - 1));
}

int TStringGridEx::LeftCol() const
{
    return std::clamp(m_leftCol, m_model->FixedCols(), std::max(m_model->FixedCols(), m_model->ColCount() - 1));
}

void TStringGridEx::SetTopRow(int row)
{
    // On screen the top row is capped by MaxTopRow so the last rows fill the view. Print mode
    // allows any row up to the last.
    const int last = m_printMode ? m_model->RowCount() - 1 : MaxTopRow();
    row = std::clamp(row, m_model->FixedRows(), std::max(m_model->FixedRows(), last));
    if (row == m_topRow)
        return;
    m_topRow = row;
    UpdateScrollBars();
    m_editor->Place();
    viewport()->update();
}

void TStringGridEx::SetLeftCol(int col)
{
    const int last = m_printMode ? m_model->ColCount() - 1 : MaxLeftCol();
    col = std::clamp(col, m_model->FixedCols(), std::max(m_model->FixedCols(), last));
    if (col == m_leftCol)
        return;
    m_leftCol = col;
    UpdateScrollBars();
    m_editor->Place();
    viewport()->update();
}

QSize TStringGridEx::PaintArea() const
{
    // A table prepared for print has no border and no scroll bars, and keeps 1 px on every
    // side for its frame; it may never have been shown, so its own size counts.
    if (m_printMode)
        return QSize(std::max(0, width() - 2), std::max(0, height() - 2));
    return viewport()->size();
}

int TStringGridEx::FixedWidth() const
{
    // Each fixed column counts together with the grid line after it; the same holds for
    // FixedHeight's rows.
    int width = 0;
    for (int col = 0; col < m_model->FixedCols(); ++col)
        width += m_model->ColWidth(col) + GridLineWidth();
    return width;
}

int TStringGridEx::FixedHeight() const
{
    int height = 0;
    for (int row = 0; row < m_model->FixedRows(); ++row)
        height += m_model->RowHeight(row) + GridLineWidth();
    return height;
}

int TStringGridEx::MaxTopRow() const
{
    // The walk goes back from the last row for as long as rows fit. With 100 px free and ten rows
    // of 30 + 1 px, rows 9, 8 and 7 fit, so the result is 7. When even the last row does not fit,
    // the result is that row.
    const int avail = PaintArea().height() - FixedHeight();
    int used = 0;
    int top = m_model->RowCount() - 1;
    for (int row = m_model->RowCount() - 1; row >= m_model->FixedRows(); --row) {
        used += m_model->RowHeight(row) + GridLineWidth();
        if (used > avail)
            break;
        top = row;
    }
    return std::max(top, m_model->FixedRows());
}

int TStringGridEx::MaxLeftCol() const
{
    const int avail = PaintArea().width() - FixedWidth();
    int used = 0;
    int left = m_model->ColCount() - 1;
    for (int col = m_model->ColCount() - 1; col >= m_model->FixedCols(); --col) {
        used += m_model->ColWidth(col) + GridLineWidth();
        if (used > avail)
            break;
        left = col;
    }
    return std::max(left, m_model->FixedCols());
}

int TStringGridEx::ColLeft(int col) const
{
    if (col < 0 || col >= m_model->ColCount())
        return -1;
    int x = 0;
    // Fixed columns are measured from 0, and scrolled ones from the right end of the fixed area,
    // starting at LeftCol. Columns scrolled off to the left give −1.
    if (col < m_model->FixedCols()) {
        for (int c = 0; c < col; ++c)
            x += m_model->ColWidth(c) + GridLineWidth();
    } else {
        const int left = LeftCol();
        if (col < left)
            return -1;
        x = FixedWidth();
        for (int c = left; c < col; ++c)
            x += m_model->ColWidth(c) + GridLineWidth();
    }
    const int extent = PaintArea().width();
    // In print mode a column counts only when it fits whole. On screen a column counts when it
    // starts inside the area.
    if (m_printMode ? x + m_model->ColWidth(col) > extent : x >= extent)
        return -1;
    return x;
}

int TStringGridEx::RowTop(int row) const
{
    if (row < 0 || row >= m_model->RowCount())
        return -1;
    int y = 0;
    if (row < m_model->FixedRows()) {
        for (int r = 0; r < row; ++r)
            y += m_model->RowHeight(r) + GridLineWidth();
    } else {
        const int top = TopRow();
        if (row < top)
            return -1;
        y = FixedHeight();
        for (int r = top; r < row; ++r)
            y += m_model->RowHeight(r) + GridLineWidth();
    }
    const int extent = PaintArea().height();
    if (m_printMode ? y + m_model->RowHeight(row) > extent : y >= extent)
        return -1;
    return y;
}

QList<int> TStringGridEx::VisibleCols() const
{
    QList<int> cols;
    for (int col = 0; col < m_model->FixedCols(); ++col) {
        if (ColLeft(col) >= 0)
            cols.append(col);
    }
    // Scrolled columns are listed in order until the first one that no longer fits, since later
    // ones lie further right. The fixed columns come first.
    for (int col = LeftCol(); col < m_model->ColCount() && ColLeft(col) >= 0; ++col)
        cols.append(col);
    return cols;
}

QList<int> TStringGridEx::VisibleRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_model->FixedRows(); ++row) {
        if (RowTop(row) >= 0)
            rows.append(row);
    }
    for (int row = TopRow(); row < m_model->RowCount() && RowTop(row) >= 0; ++row)
        rows.append(row);
    return rows;
}

int TStringGridEx::VisibleRowCount() const
{
    const int extent = PaintArea().height();
    int y = FixedHeight();
    int count = 0;
    // Only wholly shown rows are counted, and the line after the last row is not needed. Take an
    // extent of 100, fixed rows 31 high and rows 30 high: 61 counts one, 92 counts two, 123 does
    // not fit, so the count is 2.
    for (int row = TopRow(); row < m_model->RowCount(); ++row) {
        y += m_model->RowHeight(row);
        if (y > extent)
            break;
        ++count;
        y += GridLineWidth();
    }
    return count;
}

int TStringGridEx::VisibleColCount() const
{
    const int extent = PaintArea().width();
    int x = FixedWidth();
    int count = 0;
    for (int col = LeftCol(); col < m_model->ColCount(); ++col) {
        x += m_model->ColWidth(col);
        if (x > extent)
            break;
        ++count;
        x += GridLineWidth();
    }
    return count;
}

QRect TStringGridEx::CellRect(int col, int row) const
{
    const int x = ColLeft(col);
    const int y = RowTop(row);
    // Spans are ignored here: the rectangle is that of one position, and it is empty when either
    // axis is out of view.
    if (x < 0 || y < 0)
        return {};
    return QRect(x, y, m_model->ColWidth(col), m_model->RowHeight(row));
}

QPoint TStringGridEx::PositionAt(const QPoint &point) const
{
    int foundCol = -1;
    for (int col : VisibleCols()) {
        const int x = ColLeft(col);
        // Positions cover [left, left + width), so a point on a grid line finds nothing, and the
        // result is (−1, −1).
        if (point.x() >= x && point.x() < x + m_model->ColWidth(col)) {
            foundCol = col;
            break;
        }
    }
    int foundRow = -1;
    for (int row : VisibleRows()) {
        const int y = RowTop(row);
        if (point.y() >= y && point.y() < y + m_model->RowHeight(row)) {
            foundRow = row;
            break;
        }
    }
    if (foundCol < 0 || foundRow < 0)
        return {-1, -1};
    return {foundCol, foundRow};
}

QRect TStringGridEx::GetCellRect(const TCell &cell) const
{
    if (!cell.HasOrigin())
        return {};
    const int firstCol = cell.Col();
    const int lastCol = std::min(cell.Col() + cell.ColSpan(), m_model->ColCount()) - 1;
    const int firstRow = cell.Row();
    const int lastRow = std::min(cell.Row() + cell.RowSpan(), m_model->RowCount()) - 1;
    // The first visible column and row of the span; none visible: the origin's (empty) rectangle.
    int col = firstCol;
    while (col <= lastCol && ColLeft(col) < 0)
        ++col;
    int row = firstRow;
    while (row <= lastRow && RowTop(row) < 0)
        ++row;
    if (col > lastCol || row > lastRow)
        return CellRect(firstCol, firstRow);
    // The rectangle runs from the first visible part of the span to its last column and row,
    // adding the grid lines between them. A span partly scrolled under the fixed area therefore
    // starts at the fixed edge.
    int width = m_model->ColWidth(col);
    for (int c = col + 1; c <= lastCol; ++c)
        width += m_model->ColWidth(c) + GridLineWidth();
    int height = m_model->RowHeight(row);
    for (int r = row + 1; r <= lastRow; ++r)
        height += m_model->RowHeight(r) + GridLineWidth();
    return QRect(ColLeft(col), RowTop(row), width, height);
}

QRect TStringGridEx::MeasureText(const TCell &cell) const
{
    // Measured on the whole span, so that rows out of view measure as those in view.
    int width = 0;
    // For columns 50 and 60 wide with a 1 px line, the width is 50 + 61 = 111.
    const int lastCol = std::min(cell.Col() + cell.ColSpan(), m_model->ColCount()) - 1;
    for (int c = std::max(cell.Col(), 0); c <= lastCol; ++c)
        width += m_model->ColWidth(c) + (c > cell.Col() ? GridLineWidth() : 0);
    int height = 0;
    const int lastRow = std::min(cell.Row() + cell.RowSpan(), m_model->RowCount()) - 1;
    for (int r = std::max(cell.Row(), 0); r <= lastRow; ++r)
        height += m_model->RowHeight(r) + (r > cell.Row() ? GridLineWidth() : 0);
    const QPoint origin = GetCellRect(cell).topLeft();
    const QRect rect(origin, QSize(width, height));
    // Empty cells keep the whole span, whatever their text.
    if (cell.Kind() == SGE_K_Empty)
        return rect;
    // The text is wrapped to the span width less both margins. The margins are added back onto the
    // text's size.
    const TCellTextLayout layout(cell.GetText(), font(), cell.Multiline(), width - 2 * TextMargin,
                                 HorizontalAlignment(cell.Alignment()));
    const QSize text = layout.Size();
    return QRect(origin, QSize(text.width() + 2 * TextMargin, text.height() + 2 * TextMargin));
}

void TStringGridEx::AdjustRowHeight(int row)
{
    if (row < 0 || row >= m_model->RowCount())
        return;
    int height = m_model->RowHeight(row);
    for (int col = 0; col < m_model->ColCount(); ++col) {
        const TCell *cell = m_model->GetCell(col, row);
        // Cells spanning several rows are left out, since their height belongs to more than one
        // row.
        if (cell->RowSpan() == 1)
            height = std::max(height, MeasureText(*cell).height());
    }
    // Heights only grow here; a row is never made shorter.
    if (m_model->RowHeight(row) < height)
        m_model->SetRowHeight(row, height);
}

QRect TStringGridEx::VisibleBox() const
{
    // The box ends at the far edges of the visible cells, without the last grid line. It always
    // starts at 0, 0.
    int right = 0;
    for (int col : VisibleCols())
        right = std::max(right, ColLeft(col) + m_model->ColWidth(col));
    int bottom = 0;
    for (int row : VisibleRows())
        bottom = std::max(bottom, RowTop(row) + m_model->RowHeight(row));
    return QRect(0, 0, right, bottom);
}

QSize TStringGridEx::sizeHint() const
{
    int width = 0;
    for (int col = 0; col < m_model->ColCount(); ++col)
        width += m_model->ColWidth(col) + GridLineWidth();
    int height = 0;
    for (int row = 0; row < m_model->RowCount(); ++row)
        height += m_model->RowHeight(row) + GridLineWidth();
    // The whole table is unscrolled, with every grid line and the frame on both sides.
    const int frame = 2 * frameWidth();
    return QSize(width + frame, height + frame);
}

void TStringGridEx::UpdateScrollBars()
{
    // The scroll bars count rows and columns, not pixels. Changing their range or value calls
    // scrollContentsBy, and the flag keeps that call from writing half-set values back.
    m_syncingScrollBars = true;
    QScrollBar *vertical = verticalScrollBar();
    vertical->setRange(m_model->FixedRows(), MaxTopRow());
    vertical->setSingleStep(1);
    vertical->setPageStep(std::max(1, VisibleRowCount()));
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setRange(m_model->FixedCols(), MaxLeftCol());
    horizontal->setSingleStep(1);
    horizontal->setPageStep(std::max(1, VisibleColCount()));
    // Print mode keeps scroll positions beyond MaxTopRow and MaxLeftCol, as SetTopRow and
    // SetLeftCol allow there.
    if (!m_printMode) {
        m_topRow = std::clamp(m_topRow, m_model->FixedRows(), MaxTopRow());
        m_leftCol = std::clamp(m_leftCol, m_model->FixedCols(), MaxLeftCol());
    }
    vertical->setValue(TopRow());
    horizontal->setValue(LeftCol());
    m_syncingScrollBars = false;
}

void TStringGridEx::scrollContentsBy(int, int)
{
    if (m_syncingScrollBars)
        return;
    // The pixel deltas are ignored; the scroll bar values are the new top row and left column.
    m_topRow = verticalScrollBar()->value();
    m_leftCol = horizontalScrollBar()->value();
    if (m_editor)
        m_editor->Place();
    viewport()->update();
}

void TStringGridEx::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes how many rows and columns fit, and with it the scroll ranges.
    UpdateScrollBars();
    if (m_editor)
        m_editor->Place();
}

void TStringGridEx::OnRepaintAll()
{
    // During PaintTable this request is dropped, as the repaint lambda in the constructor does.
    if (m_painting)
        return;
    UpdateScrollBars();
    if (m_editor && m_editor->IsEditing())
        m_editor->Place();
    viewport()->update();
}

void TStringGridEx::OnCleared()
{
    // The cleared cells are gone, so the editor is dropped without committing. The previous
    // position is forgotten.
    m_editor->Discard();
    m_prevCol = -1;
    m_prevRow = -1;
}

// --- painting

void TStringGridEx::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    PaintTable(painter);
}

void TStringGridEx::PaintTable(QPainter &painter)
{
    // The background is filled even within an update bracket, so a table being changed shows
    // plainly.
    if (!m_printMode)
        painter.fillRect(QRect(QPoint(0, 0), PaintArea()), ToQColor(m_model->Color()));
    // Nothing more is drawn during an update bracket or while the model is being destroyed.
    if (m_model->IsUpdating() || m_model->IsDestroying())
        return;

    // The flag makes repaint requests raised during the paint be ignored. Painting may create
    // cells, as noted in ConfigureColumns.
    m_painting = true;
    painter.save();
    painter.setFont(font());
    // In print mode no background is drawn. The shift leaves the 1 px border that PaintArea keeps
    // for the frame.
    if (m_printMode)
        painter.translate(1, 1);
    const QList<int> cols = VisibleCols();
    const QList<int> rows = VisibleRows();
    if (!m_printMode)
        PaintGridLines(painter, cols, rows);

    // Every visible position asks its cell to paint; a spanning cell paints its whole
    // rectangle once. Cells of the scrolled area do not paint into the fixed area.
    const int fixedWidth = FixedWidth();
    const int fixedHeight = FixedHeight();
    const QRect box = VisibleBox();
    // A spanning cell appears at several positions, and the set makes it paint only once.
    QSet<const TCell *> painted;
    for (int row : rows) {
        for (int col : cols) {
            TCell *cell = m_model->GetCell(col, row);
            if (painted.contains(cell))
                continue;
            painted.insert(cell);
            const int line = GridLineWidth();
            // Fixed positions may paint one line width to the left of or above 0, where their
            // frames reach. Scrolled positions stop at the fixed edge, so spans scrolled partly
            // under the headers do not cover them.
            const int clipLeft = col < m_model->FixedCols() ? -line : fixedWidth;
            const int clipTop = row < m_model->FixedRows() ? -line : fixedHeight;
            const QRect clip(QPoint(clipLeft, clipTop), QPoint(box.right() + line, box.bottom() + line));
            painter.save();
            painter.setClipRect(clip);
            PaintCell(painter, *cell);
            painter.restore();
        }
    }
    // The table frame lies 1 px outside the cells, in the border kept by the translation.
    if (m_printMode)
        DrawFrame(painter, box.adjusted(-1, -1, 1, 1), 1, Qt::black);
    painter.restore();
    m_painting = false;
}

void TStringGridEx::PaintGridLines(QPainter &painter, const QList<int> &cols, const QList<int> &rows) const
{
    const QRect box = VisibleBox();
    const int fixedWidth = std::min(FixedWidth(), box.width());
    const int fixedHeight = std::min(FixedHeight(), box.height());
    // LineColor is C0C0C0, so on a table of that exact grey the darker grey is used, since lines
    // of the same grey would not show.
    const QColor dataLines = m_model->Color() == TRgbColor::fromRgb(0xC0C0C0) ? DarkLineColor : LineColor;
    const int line = GridLineWidth();
    // Lines in or beside the fixed area are black, those between ordinary positions grey.
    for (int col : cols) {
        const int x = ColLeft(col) + m_model->ColWidth(col);
        const bool fixedCol = col < m_model->FixedCols();
        // Each column's line sits right after it. Within the fixed rows the line is black; below
        // them it is black beside fixed columns and grey between data columns. The rows follow the
        // same rule.
        painter.fillRect(QRect(x, 0, line, fixedHeight), Qt::black);
        painter.fillRect(QRect(x, fixedHeight, line, box.height() - fixedHeight), fixedCol ? QColor(Qt::black) : dataLines);
    }
    for (int row : rows) {
        const int y = RowTop(row) + m_model->RowHeight(row);
        const bool fixedRow = row < m_model->FixedRows();
        painter.fillRect(QRect(0, y, fixedWidth, line), Qt::black);
        painter.fillRect(QRect(fixedWidth, y, box.width() - fixedWidth, line), fixedRow ? QColor(Qt::black) : dataLines);
    }
}

void TStringGridEx::PaintCell(QPainter &painter, TCell &cell) const
{
    if (m_model->IsDestroying() || m_model->IsUpdating())
        return;
    const QRect rect = GetCellRect(cell);
    if (rect.isEmpty())
        return;
    const int line = GridLineWidth();
    QColor brush = ToQColor(cell.Color());
    // The black frame of a fixed cell lies on the surrounding grid lines, one line width outside
    // its rectangle.
    if (cell.Fixed() && !m_printMode)
        DrawFrame(painter, rect.adjusted(-line, -line, line, line), line, Qt::black);
    // The cell's own colour is replaced by the fixed colour for empty-kind cells, and by the
    // button colour when the table is disabled, which takes precedence.
    if (cell.Kind() == SGE_K_Empty)
        brush = ToQColor(m_model->FixedColor());
    if (!isEnabled())
        brush = palette().color(QPalette::Active, QPalette::Button);

    // On screen, fixed cells get a gradient through FillGradient with the factors 1.05 and 0.85.
    // Other cells, and every cell in print mode, are filled flat.
    if (!cell.Fixed() || m_printMode) {
        painter.fillRect(rect, brush);
    } else {
        FillGradient(painter, rect, brush, 1.05, 0.85);
    }

    const QRect textRect = rect.adjusted(TextMargin, TextMargin, -TextMargin, -TextMargin);
    if (cell.Kind() != SGE_K_Empty) {
        // Printed text is black whatever the palette says.
        painter.setPen(m_printMode ? QColor(Qt::black) : palette().color(QPalette::Active, QPalette::Text));
        const TCellTextLayout layout(cell.GetText(), font(), cell.Multiline(), textRect.width(),
                                     HorizontalAlignment(cell.Alignment()));
        layout.Draw(painter, textRect, VerticalAlignment(cell.Alignment()));
    }
    // The dotted mark stands 2 px outside the text area. It shows the selection on read-only
    // cells, where no editor opens.
    if (!m_printMode && cell.ReadOnly() && cell.GetSelected())
        DrawInvertedFocusRect(painter, textRect.adjusted(-2, -2, 2, 2));
    // In print mode each cell gets its own 1 px black frame, replacing the grid lines, which are
    // not drawn there.
    if (m_printMode)
        DrawFrame(painter, rect.adjusted(-1, -1, 1, 1), 1, Qt::black);
}

// --- printing

void TStringGridEx::PrepareForPrint()
{
    // Once the table is prepared, later calls return at once.
    if (m_printMode)
        return;
    m_editor->Discard();
    QFont printFont = font();
    // The font is set before the rows are measured, so the heights below fit the 9-point text.
    printFont.setPointSize(9);
    setFont(printFont);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);

    qint64 total = 0;
    for (int col = 0; col < m_model->ColCount(); ++col)
        total += m_model->ColWidth(col);
    // Columns are only narrowed, never widened, to fit the width less 6 px. With width 506 and a
    // total of 1000 the ratio is 0.5, so a 150 px column becomes 75, rounded down.
    if (total > 0) {
        const double ratio = double(width() - 6) / double(total);
        if (ratio < 1) {
            for (int col = 0; col < m_model->ColCount(); ++col)
                m_model->SetColWidth(col, int(std::floor(m_model->ColWidth(col) * ratio)));
        }
    }
    // Rows grow to fit their text at the new widths and font.
    for (int row = 0; row < m_model->RowCount(); ++row)
        AdjustRowHeight(row);
    m_printMode = true;
    viewport()->update();
}

void TStringGridEx::Render(QPainter &painter)
{
    // Painting uses the caller's painter, so the table can be drawn onto a page without being
    // shown.
    PrepareForPrint();
    PaintTable(painter);
}

QSize TStringGridEx::RenderSize() const
{
    const QRect box = VisibleBox();
    // The size adds 1 px on each side for the frame that PaintTable draws around the box in print
    // mode.
    return QSize(box.width() + 2, box.height() + 2);
}

} // namespace qkw
