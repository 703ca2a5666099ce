/*
 * Shows a schedule as a string grid. TScheduleDelegate draws its month positions as desktop style
 * check boxes, and the core's schedule rules read and write its texts through TGridCells, a
 * short-lived adapter over the grid model that is created wherever a rule needs one. ContentAt
 * decides for each position whether it shows text, a summary box, a mark box or nothing, and
 * CheckBoxRect centres the box inside the position's inner rectangle. Mouse events keep the hot
 * and pressed positions that drawBox reads for the hover and sunken looks. A left-button release
 * or Space asks the core whether the position toggles, then repaints that position and its summary
 * box.
 */
#include "gui/tables/ScheduleGrid.h"

#include "core/common/Strings.h"
#include "core/fields/BoundControl.h"
#include "gui/tables/GridPainting.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace qkw {

namespace {

// Column 0 holds the labels and columns 1 onwards hold the months, so MonthUsed gets month m as
// column m.
constexpr int ColumnCount = 1 + ScheduleMonths;
constexpr int InnerMargin = 2; // between a position's edge and what it shows
constexpr int RowGrowth = 6;   // added to a label's height when its row grows

// The grid's texts as the schedule rules of the core read and write them.
class TGridCells final : public TBoundControl
{
public:
    // Holds only a reference to the model, so each use builds one on the stack for a single rule
    // call. Its binding name is always empty.
    explicit TGridCells(TStringGridModel &model) : m_model(model) {}
    TControlKind Kind() const override { return TControlKind::Grid; }
    QString BindingName() const override { return {}; }
    int GridColCount() const override { return m_model.ColCount(); }
    int GridRowCount() const override { return m_model.RowCount(); }
    int GridFixedCols() const override { return m_model.FixedCols(); }
    int GridFixedRows() const override { return m_model.FixedRows(); }
    QString GridCell(int col, int row) const override { return m_model.Cell(col, row); }
    void SetGridCell(int col, int row, const QString &text) override { m_model.SetCell(col, row, text); }
    void SetGridRowCount(int count) override { m_model.SetRowCount(count); }

private:
    TStringGridModel &m_model;
};

// How a label or caption is placed: centred in the months, right-aligned in column 0 of the
// first two rows, left-aligned below them; wrapped at word boundaries, "&" as it is.
int textFlags(int col, int row)
{
    // Example: column 3 of any row is centred. Column 0 is right-aligned in rows up to and
    // including ScheduleSummaryRow and left-aligned from the next row on. No mnemonic flag is set,
    // so "&" is drawn literally.
    int flags = Qt::TextWordWrap | Qt::AlignVCenter;
    if (col >= 1)
        flags |= Qt::AlignHCenter;
    else
        flags |= row < ScheduleSummaryRow + 1 ? Qt::AlignRight : Qt::AlignLeft;
    return flags;
}

} // namespace

// Draws every position of a schedule grid itself.
class TScheduleDelegate : public QStyledItemDelegate
{
public:
    explicit TScheduleDelegate(TScheduleGrid &grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column();
        const int row = index.row();
        const TStringGridModel &model = *m_grid.GridModel();
        // A position is fixed when it lies in a fixed column or a fixed row. Fixed positions get
        // the button gradient, brighter at the top (1.05) and darker at the bottom (0.85), and
        // never the selection look.
        const bool fixed = col < model.FixedCols() || row < model.FixedRows();
        const bool selected = !fixed && option.state.testFlag(QStyle::State_Selected);
        const QPalette &palette = m_grid.palette();
        // Saving and restoring keeps the font and pen set here from leaking into other positions
        // painted with the same painter.
        painter->save();
        painter->setFont(m_grid.font());
        QColor text = palette.color(QPalette::Active, QPalette::Text);
        if (fixed) {
            FillGradient(*painter, option.rect, palette.color(QPalette::Active, QPalette::Button), 1.05, 0.85);
        } else if (selected) {
            // At the top edge the highlight is scaled by 1.75, so any channel of 146 or more clips
            // to 255 there.
            FillGradient(*painter, option.rect, palette.color(QPalette::Active, QPalette::Highlight), 1.75, 0.85);
            text = palette.color(QPalette::Active, QPalette::HighlightedText);
        } else {
            painter->fillRect(option.rect, palette.color(QPalette::Active, QPalette::Base));
        }

        const QRect inner = option.rect.adjusted(InnerMargin, InnerMargin, -InnerMargin, -InnerMargin);
        // A summary box shows MonthUsed over all data rows, while a mark box shows whether its own
        // text is non-empty. Only mark boxes are passed as enabled.
        switch (m_grid.ContentAt(col, row)) {
        case TScheduleGrid::TContent::Summary:
            drawBox(painter, col, row, m_grid.MonthUsed(col), false);
            break;
        case TScheduleGrid::TContent::Mark:
            drawBox(painter, col, row, !model.Cell(col, row).isEmpty(), true);
            break;
        case TScheduleGrid::TContent::Text:
            painter->setPen(text);
            painter->drawText(inner, textFlags(col, row), model.Cell(col, row));
            break;
        case TScheduleGrid::TContent::Nothing:
            break;
        }
        painter->restore();
    }

private:
    void drawBox(QPainter *painter, int col, int row, bool marked, bool enabled) const
    {
        // The box's rectangle is the one CheckBoxRect reports, and its palette and direction come
        // from the grid.
        QStyleOptionButton box;
        box.initFrom(&m_grid);
        box.rect = m_grid.CheckBoxRect(col, row);
        box.state = QStyle::State_None;
        box.state |= marked ? QStyle::State_On : QStyle::State_Off;
        if (enabled && m_grid.isEnabled()) {
            box.state |= QStyle::State_Enabled;
            const QPoint position(col, row);
            // Hover needs the pointer over this position. Sunken also needs the press to have
            // started here, so dragging off a pressed box drops its sunken look.
            if (m_grid.m_hot == position)
                box.state |= QStyle::State_MouseOver;
            if (m_grid.m_pressed == position && m_grid.m_hot == position)
                box.state |= QStyle::State_Sunken;
        } else {
            // Summary boxes, and every box while the grid is disabled, are drawn with the disabled
            // palette.
            box.state &= ~QStyle::State_Enabled;
            box.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        m_grid.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, &m_grid);
    }

    TScheduleGrid &m_grid;
};

TScheduleGrid::TScheduleGrid(const QString &name, TSchedule schedule, const QList<int> &widths, QWidget *parent)
    : TStringGrid(name, ColumnCount, ScheduleFixedCols(schedule), ScheduleFixedRows, {}, parent), m_schedule(schedule)
{
    // The core writes the header texts through a temporary adapter. Widths past ColumnCount are
    // ignored, and columns without a width keep the view's default.
    TGridCells cells(*GridModel());
    SetScheduleHeader(schedule, cells);
    for (int col = 0; col < ColumnCount && col < widths.size(); ++col)
        setColumnWidth(col, widths.at(col));
    // Keeps the last month at its given width instead of letting it fill the rest of the view.
    horizontalHeader()->setStretchLastSection(false);
    setItemDelegate(new TScheduleDelegate(*this));
    setMouseTracking(true);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);

    if (schedule == TSchedule::Project) {
        // The program writes the labels; nothing is typed here.
        GridModel()->SetEditable(false);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else {
        // Asked for each position. Each call builds a fresh adapter, so the core always judges the
        // current texts.
        GridModel()->SetEditableTest([this](int col, int row) {
            TGridCells cells(*GridModel());
            return ScheduleEditable(m_schedule, cells, col, row);
        });
        // Selecting a label opens its editor.
        setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                        | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                        | QAbstractItemView::AnyKeyPressed);
    }

    // Each of these can change the wrapped height of a label: new texts, new rows, a reset or a
    // resized column. The call at the end fits the header texts written above.
    connect(GridModel(), &QAbstractItemModel::dataChanged, this, &TScheduleGrid::FitRowsToTexts);
    connect(GridModel(), &QAbstractItemModel::rowsInserted, this, &TScheduleGrid::FitRowsToTexts);
    connect(GridModel(), &QAbstractItemModel::modelReset, this, &TScheduleGrid::FitRowsToTexts);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TScheduleGrid::FitRowsToTexts);
    FitRowsToTexts();
}

TScheduleGrid::TContent TScheduleGrid::ContentAt(int col, int row) const
{
    const TStringGridModel &model = *GridModel();
    // The tests run in order. The summary row of a month column comes first, so it shows a box
    // even though it is fixed. Column 0 of the summary row falls through to Text, and the job's
    // last row shows nothing in its months.
    if (col >= 1 && row == ScheduleSummaryRow)
        return TContent::Summary;
    if (col == 0 || row < model.FixedRows())
        return TContent::Text;
    if (m_schedule == TSchedule::Job && row == model.RowCount() - 1)
        return TContent::Nothing;
    return TContent::Mark;
}

bool TScheduleGrid::MonthUsed(int month) const
{
    TGridCells cells(*GridModel());
    return ScheduleMonthUsed(m_schedule, cells, month);
}

QRect TScheduleGrid::InnerRect(int col, int row) const
{
    const QRect cell = visualRect(GridModel()->index(row, col));
    // An index that is hidden or out of range has an invalid visual rectangle, which gives an
    // empty result.
    return cell.isValid() ? cell.adjusted(InnerMargin, InnerMargin, -InnerMargin, -InnerMargin) : QRect();
}

QRect TScheduleGrid::CheckBoxRect(int col, int row) const
{
    const TContent content = ContentAt(col, row);
    if (content != TContent::Summary && content != TContent::Mark)
        return {};
    const QRect inner = InnerRect(col, row);
    if (inner.isEmpty())
        return {};
    // The box takes the style's indicator size, shrinks to fit the inner rectangle and is centred
    // in it. Example: a 13×13 indicator in a 40×9 inner rectangle becomes 13×9.
    QSize size(style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
               style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this));
    size = size.boundedTo(inner.size());
    QRect box(QPoint(0, 0), size);
    box.moveCenter(inner.center());
    return box;
}

void TScheduleGrid::FitRowsToTexts()
{
    const TStringGridModel &model = *GridModel();
    const QFontMetrics metrics(font());
    for (int row = 0; row < model.RowCount(); ++row) {
        int needed = 0;
        // Fixed rows measure every column, since month captions wrap too. Data rows measure only
        // the label column.
        const int lastCol = row < model.FixedRows() ? model.ColCount() - 1 : 0;
        for (int col = 0; col <= lastCol; ++col) {
            const QString text = model.Cell(col, row);
            const int width = columnWidth(col) - 2 * InnerMargin;
            if (text.isEmpty() || width <= 0)
                continue;
            // A rectangle of zero height with word wrap makes boundingRect return the height the
            // wrapped text needs at this width.
            needed = std::max(needed, metrics.boundingRect(QRect(0, 0, width, 0), textFlags(col, row), text).height());
        }
        // A row grows only when it is lower than its text, and then gets RowGrowth extra. Example:
        // a row of 20 needing 32 becomes 38, and the next pass leaves it alone because 32 < 38.
        if (rowHeight(row) < needed)
            setRowHeight(row, needed + RowGrowth);
    }
}

QPoint TScheduleGrid::PositionAt(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    // (-1, -1) marks no position; SetHot and RepaintPosition treat it as none.
    return index.isValid() ? QPoint(index.column(), index.row()) : QPoint(-1, -1);
}

void TScheduleGrid::RepaintPosition(const QPoint &position)
{
    if (position.x() >= 0 && position.y() >= 0)
        viewport()->update(visualRect(GridModel()->index(position.y(), position.x())));
}

void TScheduleGrid::SetHot(const QPoint &position)
{
    // The old hot position is always repainted; the new one is repainted only when it differs.
    RepaintPosition(m_hot);
    if (position == m_hot)
        return;
    m_hot = position;
    RepaintPosition(m_hot);
}

void TScheduleGrid::Toggle(int col, int row)
{
    TGridCells cells(*GridModel());
    ToggleScheduleMark(cells, col, row);
    // The month's summary box is repainted too, since this mark can change MonthUsed.
    RepaintPosition(QPoint(col, row));
    RepaintPosition(QPoint(col, ScheduleSummaryRow));
}

void TScheduleGrid::mouseMoveEvent(QMouseEvent *event)
{
    TStringGrid::mouseMoveEvent(event);
    // The box is hot only while the pointer is over the position's inner rectangle.
    const QPoint position = PositionAt(event->position().toPoint());
    // Outside every position, InnerRect is empty and contains no point, so the hot box is cleared.
    const bool inside = InnerRect(position.x(), position.y()).contains(event->position().toPoint());
    SetHot(inside ? position : QPoint(-1, -1));
}

void TScheduleGrid::mousePressEvent(QMouseEvent *event)
{
    TStringGrid::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        // Only a left press is remembered. drawBox draws the box sunken while it is both pressed
        // and hot.
        m_pressed = PositionAt(event->position().toPoint());
        RepaintPosition(m_pressed);
    }
}

void TScheduleGrid::mouseReleaseEvent(QMouseEvent *event)
{
    TStringGrid::mouseReleaseEvent(event);
    // The pressed position is cleared and repainted for any button before the toggle check, so a
    // sunken box never outlasts the release. The core decides toggling from the release position
    // alone.
    const QPoint pressed = m_pressed;
    m_pressed = QPoint(-1, -1);
    RepaintPosition(pressed);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint position = PositionAt(event->position().toPoint());
    TGridCells cells(*GridModel());
    if (ScheduleClickToggles(m_schedule, cells, position.x(), position.y()))
        Toggle(position.x(), position.y());
}

void TScheduleGrid::leaveEvent(QEvent *event)
{
    TStringGrid::leaveEvent(event);
    // Leaving the view clears the hot box.
    SetHot(QPoint(-1, -1));
}

void TScheduleGrid::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    // Space toggles only while no editor is open, so a label being typed still receives spaces.
    // When the core refuses, the key goes on to the base class.
    if (event->key() == Qt::Key_Space && current.isValid() && state() != QAbstractItemView::EditingState) {
        TGridCells cells(*GridModel());
        if (ScheduleKeyToggles(cells, current.column(), current.row())) {
            Toggle(current.column(), current.row());
            event->accept();
            return;
        }
    }
    TStringGrid::keyPressEvent(event);
}

} // namespace qkw
