/*
 * Scales colours and fills the vertical gradient used to paint fixed and selected table positions;
 * FillGradient gets both of its stops from ScaledColor.
 */
#include "gui/tables/GridPainting.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qkw {

QColor ScaledColor(const QColor &color, double factor)
{
    // Example: red 200 with factor 1.75 gives 350, which is limited to 255. The result is built
    // from red, green and blue only, so it is opaque.
    const auto part = [factor](int value) { return std::min(255, int(std::lround(value * factor))); };
    return QColor(part(color.red()), part(color.green()), part(color.blue()));
}

void FillGradient(QPainter &painter, const QRect &rect, const QColor &color, double top, double bottom)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, ScaledColor(color, top));
    gradient.setColorAt(1, ScaledColor(color, bottom));
    painter.fillRect(rect, gradient);
}

} // namespace qkw
