// The building blocks of the print forms' bands in the typography they share: texts, values,
// headings with their rules, notes, captioned values, answers and signature boxes.
#pragma once

#include "gui/printing/BandItems.h"

#include <QString>

namespace qkw::printing::kit {

// The text styles of the printed application (character heights in layout units).
enum class TStyle {
    Text,        // Times New Roman 15
    Value,       // values from the application: bold 15
    Heading,     // section headings: bold 17, followed by a thin rule
    PartHeading, // part headings: bold 19, followed by a rule of 2
    Note,        // explanatory notes in parentheses: italic 12
    Warning,     // "Uwaga!": bold underlined 15
    Statement,   // "OŚWIADCZENIE": bold 27
    Fund,        // "WYPEŁNIA VORAN": bold 20
    Cover,       // "Wniosek": bold 29
    Subtitle,    // the cover's subtitle: bold 20
    Competition, // the cover's competition line: bold italic 16
    JobName,     // a job's name above its attachments: bold 17
    Small,       // table cells and small print: Arial 12
};

QFont FontOf(TStyle style);

// Gap kept at the sides of a band's content.
inline constexpr int SideMargin = 10;

// A word-wrapped label stacked below the items before it, sizing itself to its text.
TLabel &Text(TPanel &parent, const QString &caption, TStyle style = TStyle::Text, const QString &name = {},
             Qt::Alignment alignment = Qt::AlignLeft);
// A value label named after the element `id` it shows, stacked like Text.
TLabel &Value(TPanel &parent, const QString &id, Qt::Alignment alignment = Qt::AlignLeft);
// A horizontal rule across the parent.
TPanel &Rule(TPanel &parent, int width = 1, QColor colour = Qt::black);
// Empty room of `height` units.
TPanel &Gap(TPanel &parent, int height);
// A section heading and its thin rule.
TLabel &Heading(TPanel &parent, const QString &caption);
// A part heading and its rule of 2 units.
TLabel &PartHeading(TPanel &parent, const QString &caption);
// "Uwaga!" in bold underlined followed by the note.
void Warning(TPanel &parent, const QString &text);

// A stacked row whose items sit at their own positions; it is as high as its tallest item.
TPanel &Row(TPanel &parent, const QString &name = {});
// In a row: a word-wrapped label at `left`, `width` wide (0: to the row's right edge).
TLabel &Cell(TPanel &row, int left, int width, const QString &caption, TStyle style = TStyle::Text,
             const QString &name = {}, Qt::Alignment alignment = Qt::AlignLeft);
// A caption and the value of element `id` beside it, in a new row; returns the value label.
TLabel &Field(TPanel &parent, const QString &caption, const QString &id, int captionWidth = 300);

// A framed box for a signature with its caption in small italics below it.
TPanel &SignatureBox(TPanel &row, int left, int width, const QString &id, const QString &caption);

} // namespace qkw::printing::kit
