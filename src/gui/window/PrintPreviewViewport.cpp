/*
 * Draws one preview page into a back buffer and scrolls it. Setting the page or the zoom entry, or
 * a resize, calls MarkDirty, which runs layOut (zoom from ZoomFor, scaled size, scroll ranges) and
 * schedules a repaint. paintEvent renders the buffer again only while it is dirty, then copies the
 * exposed area to the screen. Scrolling only marks the buffer dirty, because PageRect reads the
 * scroll values at render time. Ctrl with the wheel goes out as zoomRequested, so choosing the
 * next zoom is left to whoever listens.
 */
#include "gui/window/PrintPreviewViewport.h"

#include "core/common/Strings.h"
#include "gui/printing/Page.h"
#include "gui/window/PrintPreviewZoom.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace qkw {

using namespace preview;

namespace {

constexpr int ShadowSteps = 5;

// Line `step` (1…5) of the shadow: black fading into the workspace colour.
QColor shadowColor(const QColor &workspace, int step)
{
    // Scales each channel by step/6, so step 1 is darkest and step 5 is nearest the workspace;
    // e.g. a red of 120 gives 20 at step 1 and 100 at step 5.
    const auto mix = [step](int channel) { return MulDiv(channel, step, ShadowSteps + 1); };
    return QColor(mix(workspace.red()), mix(workspace.green()), mix(workspace.blue()));
}

} // namespace

TPrintPreviewViewport::TPrintPreviewViewport(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(u"PrintPreviewViewPort"_s);
    setToolTip(u"Kółko myszki przewija stronę, a z klawiszem Ctrl - zmienia powiększenie."_s);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    // Every paint covers the whole viewport from the buffer, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Dark);
    // With tracking, dragging a bar calls scrollContentsBy at each move, so the page follows the
    // drag.
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setTracking(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void TPrintPreviewViewport::SetPage(const printing::TPage *page)
{
    m_page = page;
    MarkDirty();
}

void TPrintPreviewViewport::SetZoomEntry(int entry)
{
    m_entry = entry;
    MarkDirty();
}

void TPrintPreviewViewport::ScrollHome()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void TPrintPreviewViewport::MarkDirty()
{
    m_dirty = true;
    layOut();
    viewport()->update();
}

void TPrintPreviewViewport::layOut()
{
    // With no page there is nothing to measure; the ranges and m_zoom keep their last values.
    if (!m_page)
        return;
    const QSize page(m_page->Width(), m_page->Height());
    // The fit modes measure the box without its scroll bars, so that a fitted page does
    // not make a bar appear and change the fit again.
    m_zoom = ZoomFor(m_entry, maximumViewportSize(), page, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // For example, a page 794 units wide at zoom 9534 is drawn 757 pixels wide.
    m_scaled = QSize(MulDiv(page.width(), m_zoom, RealSizeZoom), MulDiv(page.height(), m_zoom, RealSizeZoom));
    const QSize client = viewport()->size();
    // A range is how far the page and its surround overhang the viewport; e.g. 757 + 26 against a
    // client 800 wide is -17, so 0 and no horizontal scrolling.
    const int horizontal = std::max(0, m_scaled.width() + PageSurround - client.width());
    const int vertical = std::max(0, m_scaled.height() + PageSurround - client.height());
    if (horizontalScrollBar()->maximum() != horizontal)
        horizontalScrollBar()->setRange(0, horizontal);
    if (verticalScrollBar()->maximum() != vertical)
        verticalScrollBar()->setRange(0, vertical);
    horizontalScrollBar()->setPageStep(client.width());
    verticalScrollBar()->setPageStep(client.height());
}

QRect TPrintPreviewViewport::PageRect() const
{
    const QSize client = viewport()->size();
    const auto start = [](int scaled, int clientSize, int scrolled) {
        // A page that overhangs starts at the margin and moves with the bar; a smaller one is
        // centred, e.g. 11 + (800 - 783) / 2 = 19.
        return scaled + PageSurround > clientSize ? PageMargin - scrolled
                                                  : PageMargin + (clientSize - (scaled + PageSurround)) / 2;
    };
    return QRect(start(m_scaled.width(), client.width(), horizontalScrollBar()->value()),
                 start(m_scaled.height(), client.height(), verticalScrollBar()->value()), m_scaled.width(),
                 m_scaled.height());
}

void TPrintPreviewViewport::render()
{
    const QSize client = viewport()->size();
    // The buffer only grows, to the larger of each dimension, so shrinking the window does not
    // reallocate it.
    if (m_buffer.width() < client.width() || m_buffer.height() < client.height())
        m_buffer = QPixmap(client.expandedTo(m_buffer.size()));
    const QColor workspace = palette().color(QPalette::Dark);
    QPainter painter(&m_buffer);
    painter.fillRect(QRect(QPoint(0, 0), client), workspace);
    if (m_page) {
        const QRect page = PageRect();
        painter.fillRect(page, Qt::white);
        painter.setPen(Qt::black);
        // A one-pixel frame just outside the page.
        painter.drawRect(page.adjusted(-1, -1, 0, 0));
        QRect shadow = page.translated(1, 1);
        // Five L-shaped lines along the right and bottom edges, each one pixel further out and
        // lighter than the last.
        for (int step = 1; step <= ShadowSteps; ++step) {
            painter.setPen(shadowColor(workspace, step));
            const QPoint topRight(shadow.left() + shadow.width(), shadow.top());
            const QPoint bottomRight(shadow.left() + shadow.width(), shadow.top() + shadow.height());
            const QPoint bottomLeft(shadow.left() + 1, shadow.top() + shadow.height());
            painter.drawPolyline(QList<QPoint>{topRight, bottomRight, bottomLeft});
            shadow.translate(1, 1);
        }
        painter.save();
        // Clipping to the visible part of the page keeps Play from drawing over the frame, the
        // shadow or the workspace.
        painter.setClipRect(page.intersected(QRect(QPoint(0, 0), client)));
        m_page->Play(painter, QRectF(page));
        painter.restore();
    }
    m_dirty = false;
}

void TPrintPreviewViewport::paintEvent(QPaintEvent *event)
{
    // Scroll, resize and setter calls all set m_dirty, so an unchanged view is served from the
    // buffer alone.
    if (m_dirty)
        render();
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.drawPixmap(area, m_buffer, area);
}

void TPrintPreviewViewport::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    MarkDirty();
}

void TPrintPreviewViewport::scrollContentsBy(int, int)
{
    // Nothing is moved in place; the next render places the page again from the new scroll values.
    m_dirty = true;
    viewport()->update();
}

void TPrintPreviewViewport::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    // Accepted in every case, so the wheel never reaches a parent widget.
    event->accept();
    if (delta == 0)
        return;
    if (event->modifiers() & Qt::ControlModifier) {
        emit zoomRequested(delta > 0);
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    // Scrolls by the raw angle delta, 120 pixels for a usual notch; setValue clamps to the range.
    bar->setValue(bar->value() - delta);
    MarkDirty();
}

void TPrintPreviewViewport::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    QAbstractScrollArea::mousePressEvent(event);
}

} // namespace qkw
