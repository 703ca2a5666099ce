// Painting shared by the table controls: the gradient of fixed and selected positions.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace qkw {

// Each of red, green and blue multiplied, rounded and limited to 255.
QColor ScaledColor(const QColor &color, double factor);

// Fills `rect` with a vertical gradient from `color` times `top` at the top edge to `color`
// times `bottom` at the bottom edge.
void FillGradient(QPainter &painter, const QRect &rect, const QColor &color, double top, double bottom);

} // namespace qkw
