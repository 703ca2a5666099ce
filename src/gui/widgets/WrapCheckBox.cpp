/*
 * Draws a check box itself: the style's indicator, then a caption wrapped to the width left to the
 * right of it. The widget reports height-for-width, so layouts grant the caption as many lines as
 * it needs. textRect places the caption after the indicator plus the style's label spacing. The
 * caption is measured with the same flags used to paint it, so the measured and painted heights
 * agree. hitButton makes the whole widget rectangle toggle the box.
 */
#include "gui/widgets/WrapCheckBox.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace qkw {

namespace {

// These flags are used for both measuring and painting; TextShowMnemonic underlines the letter
// after "&" instead of showing the ampersand.
constexpr int TextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
// Widest a caption stands on one line before it wraps, when nothing narrower is asked.
constexpr int PreferredWidth = 480;

} // namespace

TWrapCheckBox::TWrapCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect TWrapCheckBox::indicatorRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
}

QRect TWrapCheckBox::textRect(int width) const
{
    const QRect indicator = indicatorRect();
    // The text starts one pixel past the indicator's right edge plus the label spacing. For
    // example, an indicator covering x 0 to 12 with spacing 4 starts the text at x 17.
    const int left = indicator.right() + 1 + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    // At least 1, so a very narrow widget still gets a measurable text width.
    const int textWidth = qMax(1, width - left);
    return QRect(left, 0, textWidth, textHeight(textWidth));
}

int TWrapCheckBox::textHeight(int textWidth) const
{
    // A very tall rectangle ensures only the width limits the wrapping, never the height.
    return fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000), TextFlags, text()).height();
}

int TWrapCheckBox::TextHeight() const
{
    return textRect(width()).height();
}

int TWrapCheckBox::heightForWidth(int width) const
{
    // The height is at least the indicator's, for one-line captions, plus 2 pixels.
    return qMax(indicatorRect().height(), textRect(width).height()) + 2;
}

QSize TWrapCheckBox::sizeHint() const
{
    const QRect indicator = indicatorRect();
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    // The caption's one-line width, capped: a natural 700 px gives 480 px, and the height is
    // computed for 480.
    const int natural = indicator.width() + spacing + fontMetrics().horizontalAdvance(text()) + 2;
    const int width = qMin(natural, PreferredWidth);
    return QSize(width, heightForWidth(width));
}

QSize TWrapCheckBox::minimumSizeHint() const
{
    // The minimum is the indicator plus a 40 px text column, with the height the caption needs at
    // that width.
    const int width = indicatorRect().width() + 40;
    return QSize(width, heightForWidth(width));
}

bool TWrapCheckBox::event(QEvent *event)
{
    // A new caption or font needs a new height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    return QCheckBox::event(event);
}

void TWrapCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The text is cleared so the style draws only the box; the wrapped caption is drawn separately
    // below.
    option.text.clear();
    option.rect = indicatorRect();
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);

    const QRect text = textRect(width());
    style()->drawItemText(&painter, text, TextFlags, palette(), isEnabled(), this->text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = text.adjusted(-1, 0, 1, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace qkw
