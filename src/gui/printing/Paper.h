// TPaper: the sheet a page is laid out for — A4 portrait, A4 landscape, or the one chosen last.
#pragma once

namespace qkw::printing {

enum class TPaper { ppA4Portrait = 0, ppA4Landscape = 1, ppCurrent = 2 };

// Layout units: one unit is 1/96 inch, whatever the screen; print geometry is given in them.
inline constexpr int LayoutDpi = 96;

} // namespace qkw::printing
