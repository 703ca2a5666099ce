// The print preview's zoom list (two fit modes and eleven fixed levels) and the arithmetic
// that turns an entry of it into a zoom for a page and a viewport.
#pragma once

#include <QList>
#include <QSize>
#include <QString>

namespace qkw::preview {

// Zoom in hundredths of a percent: 10000 is one layout unit per screen pixel.
constexpr int RealSizeZoom = 10000;

// Entries of the zoom list.
enum TZoomEntry : int {
    ZoomFitWidth = 0,
    ZoomWholePage = 1,
    ZoomFirstLevel = 2,
    Zoom100 = 5,
    ZoomLastLevel = 12,
};

// Space around the page on screen: the margin left of and above it, and what the frame, its
// shadow and the margins add to the page for the scroll ranges.
constexpr int PageMargin = 11;
constexpr int PageSurround = 26;

struct TZoomLevel
{
    QString Text;
    int Zoom = 0; // 0 for the fit modes
};

// The thirteen entries of the list, in list order.
const QList<TZoomLevel> &ZoomLevels();

// a × b ÷ c rounded to the nearest integer (0 when c is 0).
int MulDiv(int a, int b, int c);

// The zoom of `entry` (-1: no selection, the real size) for a page of `page` layout units in a
// viewport of `client` pixels without scroll bars; a vertical scroll bar is `scrollBar` wide.
// Never below 1, however small the viewport.
int ZoomFor(int entry, QSize client, QSize page, int scrollBar);

// The fixed level nearest to `zoom`; of two equally near levels the lower one.
int NearestLevel(int zoom);

} // namespace qkw::preview
