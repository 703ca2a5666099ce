/*
 * Maps the design face names to installed faces and builds pixel-sized, unhinted, kerned fonts
 * from them, so print metrics depend only on the face.
 */
#include "gui/printing/PrintFonts.h"

#include "core/common/Strings.h"

#include <array>
#include <utility>

namespace qkw::printing {

namespace {

const std::array<std::pair<QString, QString>, 3> FaceMap{{
    {u"Times New Roman"_s, u"Liberation Serif"_s},
    {u"Arial"_s, u"Liberation Sans"_s},
    {u"Courier New"_s, u"Liberation Mono"_s},
}};

} // namespace

QString PrintFace(const QString &designFace)
{
    // The comparison ignores case, so "arial" maps as well as "Arial".
    for (const auto &[design, installed] : FaceMap) {
        if (design.compare(designFace, Qt::CaseInsensitive) == 0)
            return installed;
    }
    return designFace;
}

QFont PrintFont(const QString &designFace, int height, TFontStyle style)
{
    QFont font(PrintFace(designFace));
    // The height is a pixel size in layout units, clamped to at least 1 so a zero or negative
    // height still yields a usable font.
    font.setPixelSize(std::max(1, height));
    font.setBold(style & TFontStyle::Bold);
    font.setItalic(style & TFontStyle::Italic);
    font.setUnderline(style & TFontStyle::Underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

} // namespace qkw::printing
