/*
 * Records a page's drawing into a QPicture through a painter made on first use, closes the
 * recording on Finalize, and replays it scaled into any rectangle. GetCanvas is refused after
 * Finalize and Play before it, so a page always goes record, then finalize, then play.
 */
#include "gui/printing/Page.h"

#include "core/common/Error.h"
#include "core/common/Strings.h"

#include <QPainter>

namespace qkw::printing {

TPage::TPage(int width, TPaper paper, QString title, int height)
    : m_width(width), m_height(height), m_paper(paper), m_title(std::move(title))
{
    // Only the two A4 orientations are accepted; ppCurrent is refused here, so it must be resolved
    // to a real orientation before a page is made.
    if (paper != TPaper::ppA4Portrait && paper != TPaper::ppA4Landscape)
        throw EError(u"TPage.Create() >> error 1"_s);
    m_picture.setBoundingRect(QRect(0, 0, width, height));
}

TPage::~TPage()
{
    // A page destroyed while still recording ends its painter first, so the picture is not left
    // with an active painter.
    if (m_canvas)
        m_canvas->end();
}

QPainter &TPage::GetCanvas()
{
    if (m_finalized)
        throw EError(u"TPage.GetCanvas() >> Page already finalized!"_s);
    if (!m_canvas) {
        m_canvas = std::make_unique<QPainter>(&m_picture);
        m_canvas->setRenderHint(QPainter::TextAntialiasing);
    }
    return *m_canvas;
}

void TPage::Finalize()
{
    if (m_canvas) {
        m_canvas->end();
        m_canvas.reset();
    }
    // Set again after the painter has ended, so the picture's extent is the whole page whatever
    // was drawn on it.
    m_picture.setBoundingRect(QRect(0, 0, m_width, m_height));
    m_finalized = true;
}

void TPage::Play(QPainter &painter, const QRectF &target) const
{
    if (!m_finalized)
        throw EError(u"TPage.Play() >> page not finalized!"_s);
    // Playing a picture scales it by the device's resolution over the resolution it was
    // recorded at; undo that, so one layout unit covers exactly target / page size.
    const QPaintDevice *device = painter.device();
    // Without a device the picture's own resolution is used, which makes the correction factor 1.
    const double deviceX = device ? device->logicalDpiX() : m_picture.logicalDpiX();
    const double deviceY = device ? device->logicalDpiY() : m_picture.logicalDpiY();
    painter.save();
    painter.translate(target.topLeft());
    // Example: a page 794 units wide played into a target 397 wide gives 0.5; recorded at 96 dpi
    // and played on a 600 dpi device, this becomes 0.5 × 96 / 600 = 0.08.
    painter.scale(target.width() / m_width * m_picture.logicalDpiX() / deviceX,
                  target.height() / m_height * m_picture.logicalDpiY() / deviceY);
    painter.drawPicture(0, 0, m_picture);
    painter.restore();
}

} // namespace qkw::printing
