/*
 * Holds the preview's zoom list and the integer arithmetic behind it: ZoomFor turns a list entry
 * into a zoom through MulDiv, and NearestLevel maps any zoom back onto the fixed levels.
 */
#include "gui/window/PrintPreviewZoom.h"

#include "core/common/Strings.h"

#include <QtMath>

#include <algorithm>
#include <cstdlib>

namespace qkw::preview {

const QList<TZoomLevel> &ZoomLevels()
{
    static const QList<TZoomLevel> levels{
        {u"Dopasuj do szerokości"_s, 0},   {u"Cala strona"_s, 0},
        {u"Powiększenie   25 %"_s, 2500},  {u"Powiększenie   50 %"_s, 5000},
        {u"Powiększenie   75 %"_s, 7500},  {u"Powiększenie 100 %"_s, 10000},
        {u"Powiększenie 125 %"_s, 12500},  {u"Powiększenie 150 %"_s, 15000},
        {u"Powiększenie 175 %"_s, 17500},  {u"Powiększenie 200 %"_s, 20000},
        {u"Powiększenie 250 %"_s, 25000},  {u"Powiększenie 300 %"_s, 30000},
        {u"Powiększenie 400 %"_s, 40000},
    };
    return levels;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    // The product is taken in 64 bits, so e.g. 757 × 10000 cannot overflow before the division.
    return int(qRound64(double(qint64(a) * b) / c));
}

int ZoomFor(int entry, QSize client, QSize page, int scrollBar)
{
    if (page.width() <= 0 || page.height() <= 0)
        return RealSizeZoom;
    int zoom = RealSizeZoom;
    switch (entry) {
    case ZoomFitWidth:
        // Fit width leaves room for a vertical bar; e.g. a client 800 wide, bar 17, page 794: (800
        // - 26 - 17) × 10000 / 794 = 9534.
        zoom = MulDiv(client.width() - PageSurround - scrollBar, RealSizeZoom, page.width());
        break;
    case ZoomWholePage:
        // Whole page takes the smaller of both fits; e.g. 800×600 against 794×1123 gives min(9748,
        // 5111) = 5111.
        zoom = std::min(MulDiv(client.width() - PageSurround, RealSizeZoom, page.width()),
                        MulDiv(client.height() - PageSurround, RealSizeZoom, page.height()));
        break;
    default:
        // -1 and any entry past the list fall through to the real size.
        if (entry > ZoomWholePage && entry < ZoomLevels().size())
            zoom = ZoomLevels().at(entry).Zoom;
        break;
    }
    return std::max(zoom, 1);
}

int NearestLevel(int zoom)
{
    int nearest = ZoomFirstLevel;
    for (int entry = ZoomFirstLevel + 1; entry <= ZoomLastLevel; ++entry) {
        // The strict comparison keeps the lower of two equally near levels: 6250 stays at 50 %.
        if (std::abs(ZoomLevels().at(entry).Zoom - zoom) < std::abs(ZoomLevels().at(nearest).Zoom - zoom))
            nearest = entry;
    }
    return nearest;
}

} // namespace qkw::preview
