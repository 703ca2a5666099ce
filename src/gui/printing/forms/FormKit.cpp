/*
 * Builds the labels and panels of print bands with shared fonts and layout settings. Stacked items
 * are aligned to their parent's top with SideMargin at both sides, so each lands below the one
 * before. A Row is a stacked panel that sizes itself to its Cells, which sit at fixed horizontal
 * positions. Heading, PartHeading, Warning and Field combine these pieces.
 */
#include "gui/printing/forms/FormKit.h"

#include "core/common/Strings.h"
#include "gui/printing/PrintFonts.h"

namespace qkw::printing::kit {

QFont FontOf(TStyle style)
{
    const QString serif = u"Times New Roman"_s;
    switch (style) {
    case TStyle::Text:
        return PrintFont(serif, 15);
    case TStyle::Value:
        return PrintFont(serif, 15, TFontStyle::Bold);
    case TStyle::Heading:
    case TStyle::JobName:
        return PrintFont(serif, 17, TFontStyle::Bold);
    case TStyle::PartHeading:
        return PrintFont(serif, 19, TFontStyle::Bold);
    case TStyle::Note:
        return PrintFont(serif, 12, TFontStyle::Italic);
    case TStyle::Warning:
        return PrintFont(serif, 15, TFontStyle::Bold | TFontStyle::Underline);
    case TStyle::Statement:
        return PrintFont(serif, 27, TFontStyle::Bold);
    case TStyle::Fund:
    case TStyle::Subtitle:
        return PrintFont(serif, 20, TFontStyle::Bold);
    case TStyle::Cover:
        return PrintFont(serif, 29, TFontStyle::Bold);
    case TStyle::Competition:
        return PrintFont(serif, 16, TFontStyle::Bold | TFontStyle::Italic);
    case TStyle::Small:
        return PrintFont(u"Arial"_s, 12);
    }
    // Reached only for a value outside the enum, and it falls back to the Text font.
    return PrintFont(serif, 15);
}

namespace {

// Every label built here wraps words, sizes itself to its text and sits at the top of its space,
// whatever horizontal alignment is asked for.
void wrapped(TLabel &label, TStyle style, Qt::Alignment alignment)
{
    label.SetFont(FontOf(style));
    label.SetWordWrap(true);
    label.SetAutoSize(true);
    label.SetAlignment(alignment | Qt::AlignTop);
}

} // namespace

TLabel &Text(TPanel &parent, const QString &caption, TStyle style, const QString &name, Qt::Alignment alignment)
{
    auto &label = parent.Add<TLabel>(name, caption);
    wrapped(label, style, alignment);
    label.SetAlign(TAlign::Top);
    label.SetMargins(QMargins(SideMargin, 0, SideMargin, 0));
    return label;
}

TLabel &Value(TPanel &parent, const QString &id, Qt::Alignment alignment)
{
    // The label starts empty and is named after the element id it will show.
    return Text(parent, QString(), TStyle::Value, id, alignment);
}

TPanel &Rule(TPanel &parent, int width, QColor colour)
{
    auto &rule = parent.Add<TPanel>(QString());
    rule.SetHeight(width);
    rule.SetFill(colour);
    rule.SetAlign(TAlign::Top);
    // One unit of room above the rule and two below it.
    rule.SetMargins(QMargins(SideMargin, 1, SideMargin, 2));
    return rule;
}

TPanel &Gap(TPanel &parent, int height)
{
    auto &gap = parent.Add<TPanel>(QString());
    gap.SetHeight(height);
    gap.SetAlign(TAlign::Top);
    return gap;
}

TLabel &Heading(TPanel &parent, const QString &caption)
{
    Gap(parent, 6);
    TLabel &label = Text(parent, caption, TStyle::Heading);
    Rule(parent, 1);
    return label;
}

// This differs from Heading only in style, the gap above (8 against 6) and the rule width (2
// against 1).
TLabel &PartHeading(TPanel &parent, const QString &caption)
{
    Gap(parent, 8);
    TLabel &label = Text(parent, caption, TStyle::PartHeading);
    Rule(parent, 2);
    return label;
}

void Warning(TPanel &parent, const QString &text)
{
    Gap(parent, 6);
    TPanel &row = Row(parent);
    // The word takes the first 70 units; the note runs from there to the row's right edge.
    Cell(row, 0, 70, u"Uwaga!"_s, TStyle::Warning);
    Cell(row, 70, 0, text, TStyle::Text);
}

TPanel &Row(TPanel &parent, const QString &name)
{
    auto &row = parent.Add<TPanel>(name);
    row.SetAutoSize(true);
    row.SetAlign(TAlign::Top);
    row.SetMargins(QMargins(SideMargin, 1, SideMargin, 1));
    return row;
}

TLabel &Cell(TPanel &row, int left, int width, const QString &caption, TStyle style, const QString &name,
             Qt::Alignment alignment)
{
    auto &label = row.Add<TLabel>(name, caption);
    wrapped(label, style, alignment);
    label.SetGeometry(left, 0, width, 0);
    // A width of 0 anchors the label's right edge to the row's, so the cell stretches from left to
    // the end of the row.
    if (width == 0)
        label.SetAnchorRight(0);
    return label;
}

TLabel &Field(TPanel &parent, const QString &caption, const QString &id, int captionWidth)
{
    TPanel &row = Row(parent);
    // The caption stops 6 units short of the value. With the default of 300, it spans 0 to 294 and
    // the value runs from 300 to the right edge.
    Cell(row, 0, captionWidth - 6, caption);
    return Cell(row, captionWidth, 0, QString(), TStyle::Value, id);
}

TPanel &SignatureBox(TPanel &row, int left, int width, const QString &id, const QString &caption)
{
    auto &box = row.Add<TPanel>(QString());
    box.SetGeometry(left, 0, width, 0);
    box.SetAutoSize(true);
    auto &value = box.Add<TLabel>(id);
    wrapped(value, TStyle::Value, Qt::AlignHCenter);
    value.SetAlign(TAlign::Top);
    // The deep top padding leaves room to sign above the value, inside the frame.
    value.SetPadding(QMargins(4, 30, 4, 4));
    value.SetFrame(TFrameSide::All, Qt::black, 1);
    auto &note = box.Add<TLabel>(QString(), caption);
    wrapped(note, TStyle::Note, Qt::AlignHCenter);
    note.SetAlign(TAlign::Top);
    return box;
}

} // namespace qkw::printing::kit
