/*
 * Turns a recorded page into device coordinates: PrintPageOnSheet works out the page's real size
 * from layout units and the device resolution, rotates landscape pages and lets TPage::Play do the
 * scaling. The watermark is drawn afterwards in the same, possibly rotated, coordinates.
 */
#include "gui/printing/PagePrinting.h"

#include "core/common/Strings.h"
#include "gui/printing/Page.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace qkw::printing {

void PrintPageOnSheet(QPainter &painter, const TPage &page, const QSizeF &printable, double dpiX, double dpiY,
                      bool testPrint)
{
    painter.save();
    QSizeF target = printable;
    double pageDpiX = dpiX;
    double pageDpiY = dpiY;
    if (page.Paper() == TPaper::ppA4Landscape) {
        // Translating by the printable width and then rotating 90° makes the page's x axis run
        // down the sheet, with its top edge along the right side; the target is transposed and the
        // resolutions swapped because page x now lies along device y.
        painter.translate(printable.width(), 0);
        painter.rotate(90);
        target.transpose();
        std::swap(pageDpiX, pageDpiY);
    }
    // Example: a page 794 units wide at 600 dpi becomes 794 × 600 / 96 = 4962.5 device units.
    page.Play(painter, QRectF(0, 0, page.Width() * pageDpiX / LayoutDpi, page.Height() * pageDpiY / LayoutDpi));
    if (testPrint)
        DrawTestWatermark(painter, target);
    painter.restore();
}

void DrawTestWatermark(QPainter &painter, const QSizeF &target)
{
    const QStringList lines{u"WYDRUK"_s, u"PRÓBNY"_s};
    // The cell height (ascent + descent) is a quarter of the width.
    const double cellHeight = std::floor(target.width() / 4);
    QFont font = painter.font();
    font.setPixelSize(1000);
    const double cellAt1000 = QFontMetricsF(font, painter.device()).height();
    // Cell height scales linearly with pixel size: if a cell measures 1150 at 1000 px, 1240 needs
    // 1000 × 1240 / 1150 ≈ 1078 px; the floor of 1 keeps the size valid on tiny targets.
    font.setPixelSize(std::max(1, int(1000 * cellHeight / cellAt1000)));
    const QFontMetricsF metrics(font, painter.device());

    double blockWidth = 0;
    for (const QString &line : lines)
        blockWidth = std::max(blockWidth, metrics.horizontalAdvance(line));
    const double blockHeight = metrics.height() * lines.size();
    const double x = std::floor((target.width() - blockWidth) / 2);
    QPainterPath path;
    // Both lines share the x of the widest line, and the second starts at half the height, so the
    // two-line block sits centred around the middle.
    path.addText(x, std::floor((target.height() - blockHeight) / 2) + metrics.ascent(), font, lines.at(0));
    path.addText(x, std::floor(target.height() / 2) + metrics.ascent(), font, lines.at(1));

    painter.save();
    painter.setBrush(Qt::NoBrush);
    // With no brush, strokePath draws only the letters' outlines, using a 5-unit grey pen.
    painter.strokePath(path, QPen(QColor(170, 170, 170), 5, Qt::SolidLine));
    painter.restore();
}

} // namespace qkw::printing
