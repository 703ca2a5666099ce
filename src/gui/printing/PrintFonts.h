// The faces the print forms are designed in, mapped to metric-compatible faces that ship
// with the program's dependencies, so that line and page breaks are the same everywhere.
#pragma once

#include <QFont>
#include <QString>

namespace qkw::printing {

enum class TFontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };
inline TFontStyle operator|(TFontStyle a, TFontStyle b) { return TFontStyle(int(a) | int(b)); }
inline bool operator&(TFontStyle a, TFontStyle b) { return (int(a) & int(b)) != 0; }

// The installed face that stands for `designFace` ("Times New Roman" gives "Liberation
// Serif", "Arial" "Liberation Sans", "Courier New" "Liberation Mono"); other names as given.
QString PrintFace(const QString &designFace);

// A print font: `height` is the character height in layout units. Unhinted, so text is
// measured the same on every screen and printer.
QFont PrintFont(const QString &designFace, int height, TFontStyle style = TFontStyle::Regular);

} // namespace qkw::printing
