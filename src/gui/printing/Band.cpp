/*
 * A print band is a panel that sizes itself to its content by default; it is measured and painted
 * at the width last set on it, and has no height while invisible.
 */
#include "gui/printing/Band.h"

#include "core/common/Strings.h"

#include <QPainter>

namespace qkw::printing {

TBand::TBand(QString name) : TPanel(std::move(name))
{
    SetAutoSize(true);
}

QString TBand::ClassName() const
{
    return u"TBand"_s;
}

void TBand::SetBandWidth(int width)
{
    m_bandWidth = width;
}

int TBand::Height() const
{
    // A negative HeightFor result is clamped to 0, which leaves the band out.
    return Visible() ? std::max(0, HeightFor(m_bandWidth)) : 0;
}

void TBand::PaintAt(QPainter &painter, const QPoint &topLeft) const
{
    const int height = Height();
    if (height > 0)
        Paint(painter, QRect(topLeft, QSize(m_bandWidth, height)));
}

} // namespace qkw::printing
