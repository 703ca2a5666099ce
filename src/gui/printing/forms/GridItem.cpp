/*
 * Lays out and paints a table model as a band item on a printed page. FitTo caches a width for
 * each column, shrunk in proportion to a target width, and a height for each row from its wrapped
 * text. ShowRows picks the window of data rows to show. HeightOf and RowsFitting measure the fixed
 * rows, that window and the frame from the cached heights, and PaintContent draws the fixed rows,
 * then the window, drawing each spanned cell once. FitTo must run again after the width changes so
 * that measuring and painting agree.
 */
#include "gui/printing/forms/GridItem.h"

#include "core/common/Strings.h"
#include "core/tables/GridModel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace qkw::printing {

namespace {

constexpr int TextMargin = 3; // between a cell's edge and its text
// Width of the outer border, counted once on each side (2 * Frame) in every width and height sum.
constexpr int Frame = 1;

// Word wrap is always set. Top wins over bottom and left wins over right when both bits are set;
// when neither is set the text is centred. A null cell counts as top-left.
int textFlags(const TCell *cell)
{
    int flags = Qt::TextWordWrap;
    const TCellAlignment alignment = cell ? cell->Alignment() : TCellAlignment(SGE_A_Top | SGE_A_Left);
    if (alignment & SGE_A_Top)
        flags |= Qt::AlignTop;
    else if (alignment & SGE_A_Bottom)
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignVCenter;
    if (alignment & SGE_A_Left)
        flags |= Qt::AlignLeft;
    else if (alignment & SGE_A_Right)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignHCenter;
    return flags;
}

QColor colourOf(TRgbColor colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

} // namespace

TGridItem::TGridItem(QString name, const TGridModel &model, QFont font)
    : TBandItem(std::move(name)), m_model(model), m_font(std::move(font))
{
    // With width 0 the scaling in FitTo is skipped, so the stored column widths are kept and only
    // row heights are measured.
    FitTo(0);
    m_first = model.FixedRows();
    // At first every data row after the fixed rows is shown.
    m_count = model.RowCount() - model.FixedRows();
}

QString TGridItem::ClassName() const
{
    return u"TGridItem"_s;
}

void TGridItem::FitTo(int width)
{
    // Widths start from the model, with negative values clamped to 0.
    m_colWidths.clear();
    qint64 total = 0;
    for (int col = 0; col < m_model.ColCount(); ++col) {
        m_colWidths.append(std::max(0, m_model.ColWidth(col)));
        total += m_colWidths.last();
    }
    const int room = width - 2 * Frame;
    // Columns only shrink. For example widths 100, 200 and 100 (total 400) with width 202 give
    // room 200 and ratio 0.5, so 50, 100 and 50; floor keeps the sum at or below room.
    if (width > 0 && total > room) {
        const double ratio = double(room) / double(total);
        for (int &w : m_colWidths)
            w = int(std::floor(w * ratio));
    }
    const QFontMetricsF metrics(m_font);
    m_rowHeights.clear();
    for (int row = 0; row < m_model.RowCount(); ++row) {
        int height = std::max(0, m_model.RowHeight(row));
        for (int col = 0; col < m_model.ColCount(); ++col) {
            const TCell *cell = m_model.Slot(col, row);
            // Slots covered by another cell's span, and cells spanning several rows, are skipped
            // so they do not raise this single row's height.
            if (cell && (cell->Row() != row || cell->Col() != col || cell->RowSpan() != 1))
                continue;
            const QString text = m_model.Text(col, row);
            if (text.isEmpty())
                continue;
            int cellWidth = 0;
            // The text width is the sum of the spanned columns, stopping at the last cached
            // column.
            for (int c = col; c < col + (cell ? cell->ColSpan() : 1) && c < m_colWidths.size(); ++c)
                cellWidth += m_colWidths.at(c);
            // The vertical alignment bits are removed and the 1e6 height acts as unbounded, so
            // only the wrapped height is measured. The width is at least 1 so very narrow columns
            // still measure. CRLF becomes LF so each break counts as one line.
            const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(1, cellWidth - 2 * TextMargin), 1e6),
                                                       textFlags(cell) & ~Qt::AlignVertical_Mask,
                                                       QString(text).replace(u"\r\n"_s, u"\n"_s));
            // For example, a measured height of 30.2 gives 31 + 6 = 37. The row never gets lower
            // than its stored height.
            height = std::max(height, int(std::ceil(bounds.height())) + 2 * TextMargin);
        }
        m_rowHeights.append(height);
    }
    Changed();
}

void TGridItem::ShowRows(int first, int count)
{
    m_first = first;
    // Count is clamped to the rows left after `first` and is never negative; `first` itself is not
    // clamped.
    m_count = std::max(0, std::min(count, m_model.RowCount() - first));
    Changed();
}

int TGridItem::rowHeight(int row) const
{
    // Rows beyond the cache fall back to the model's stored height.
    return row < m_rowHeights.size() ? m_rowHeights.at(row) : m_model.RowHeight(row);
}

int TGridItem::colWidth(int col) const
{
    return col < m_colWidths.size() ? m_colWidths.at(col) : m_model.ColWidth(col);
}

int TGridItem::fixedHeight() const
{
    int height = 0;
    for (int row = 0; row < m_model.FixedRows(); ++row)
        height += rowHeight(row);
    return height;
}

// Rows past the model's end add nothing, so too large a count is harmless.
int TGridItem::HeightOf(int first, int count) const
{
    int height = fixedHeight() + 2 * Frame;
    for (int row = first; row < first + count && row < m_model.RowCount(); ++row)
        height += rowHeight(row);
    return height;
}

// Whole rows are counted until the running sum exceeds `height`. For example, header 40 + frame 2
// with rows of 20 and height 100: 62 and 82 fit, 102 does not, so the result is 2.
int TGridItem::RowsFitting(int first, int height) const
{
    int used = fixedHeight() + 2 * Frame;
    int count = 0;
    for (int row = first; row < m_model.RowCount(); ++row) {
        used += rowHeight(row);
        if (used > height)
            break;
        ++count;
    }
    return count;
}

// The width is ignored; the height follows the current window and the padding.
int TGridItem::ContentHeight(int /*width*/) const
{
    return HeightOf(m_first, m_count) + Padding().top() + Padding().bottom();
}

bool TGridItem::shown(int row) const
{
    // Fixed rows are always shown, whatever the window.
    return row < m_model.FixedRows() || (row >= m_first && row < m_first + m_count);
}

void TGridItem::PaintContent(QPainter &painter, const QRect &contentRect) const
{
    // Where each shown row and each column starts.
    QList<int> tops(m_model.RowCount() + 1, -1);
    // Hidden rows keep top -1; only shown rows stack downwards.
    int y = contentRect.top() + Frame;
    for (int row = 0; row < m_model.RowCount(); ++row) {
        if (!shown(row))
            continue;
        tops[row] = y;
        y += rowHeight(row);
    }
    const int bottom = y;
    QList<int> lefts;
    int x = contentRect.left() + Frame;
    for (int col = 0; col < m_model.ColCount(); ++col) {
        lefts.append(x);
        x += colWidth(col);
    }
    const int right = x;

    painter.save();
    painter.setFont(m_font);
    const QPen gridPen(Qt::black, 1);
    for (int row = 0; row < m_model.RowCount(); ++row) {
        if (!shown(row))
            continue;
        for (int col = 0; col < m_model.ColCount(); ++col) {
            const TCell *cell = m_model.Slot(col, row);
            int originCol = col;
            int originRow = row;
            int colSpan = 1;
            int rowSpan = 1;
            if (cell && cell->HasOrigin()) {
                originCol = cell->Col();
                originRow = cell->Row();
                colSpan = cell->ColSpan();
                rowSpan = cell->RowSpan();
            }
            // A span is drawn once: at its origin, or at its first shown row on this page.
            const bool firstShownRow = row == originRow || (row > originRow && !shown(row - 1));
            if (col != originCol || !firstShownRow)
                continue;
            int height = 0;
            // The span's height counts only its shown rows, so a cut span shrinks to its visible
            // part.
            for (int r = row; r < originRow + rowSpan && r < m_model.RowCount(); ++r) {
                if (shown(r))
                    height += rowHeight(r);
            }
            int width = 0;
            for (int c = col; c < col + colSpan && c < m_model.ColCount(); ++c)
                width += colWidth(c);
            const QRect rect(lefts.at(col), tops.at(row), width, height);
            // Empty rectangles, such as columns scaled to zero, are not drawn.
            if (rect.isEmpty())
                continue;
            if (cell)
                painter.fillRect(rect, colourOf(cell->Color()));
            painter.setPen(gridPen);
            // The half-pixel inset keeps the 1-pixel pen inside the cell.
            painter.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
            // Spanned cells take their text from the origin slot.
            const QString text = m_model.Text(originCol, originRow);
            if (!text.isEmpty()) {
                painter.setPen(Qt::black);
                painter.drawText(QRectF(rect).adjusted(TextMargin, TextMargin, -TextMargin, -TextMargin),
                                 textFlags(cell), QString(text).replace(u"\r\n"_s, u"\n"_s));
            }
        }
    }
    painter.setPen(QPen(Qt::black, 1));
    // The outer frame encloses all shown rows and columns plus one Frame on each side.
    painter.drawRect(QRectF(contentRect.left(), contentRect.top(), right - contentRect.left() + Frame,
                            bottom - contentRect.top() + Frame)
                         .adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

} // namespace qkw::printing
