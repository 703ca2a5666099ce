// Playing a recorded page onto a portrait sheet: landscape pages turned a quarter round,
// and the outlined "WYDRUK PRÓBNY" watermark of a test print.
#pragma once

#include <QSizeF>

class QPainter;

namespace qkw::printing {

class TPage;

// Plays `page` at its real size from the top-left corner of the printable area, whose size
// is `printable` in the painter's (device) units at `dpiX` × `dpiY`. A landscape page's top
// edge runs down the right edge of the sheet. `testPrint` adds the watermark, turned with
// the page.
void PrintPageOnSheet(QPainter &painter, const TPage &page, const QSizeF &printable, double dpiX, double dpiY,
                      bool testPrint);

// The watermark across the middle of a `target`-sized area (device units): two lines in
// outlined grey letters, a quarter of the width high.
void DrawTestWatermark(QPainter &painter, const QSizeF &target);

} // namespace qkw::printing
