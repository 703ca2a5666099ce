// Layout and clicks of the message panels.
#include "gui/messages/MessagePanel.h"
#include "core/common/Strings.h"

#include "gui/messages/MessageIcons.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>


namespace qkw {

namespace {

// Space between the picture's right edge and the labels.
constexpr int LabelGap = 3;
// Margins of each label: 1 px around it, 3 px above the "click here" line.
constexpr int LabelMargin = 1;
// Replaces LabelMargin above the link line only.
constexpr int LinkTopMargin = 3;

// Plain text keeps message characters from being read as markup; ignoring the mouse lets every
// click reach the panel.
QLabel *MakeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setContentsMargins(0, 0, 0, 0);
    return label;
}

} // namespace

QRegion RoundedRegion(const QSize &size, int ellipse)
{
    QPainterPath path;
    // `ellipse` is the corner's diameter, halved into a radius: 10 gives 5 px corners.
    path.addRoundedRect(QRectF(0, 0, size.width(), size.height()), ellipse / 2.0, ellipse / 2.0);
    return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill);
}

TMessagePanel::TMessagePanel(const TMessageRecord &record, const QString &linkText, int padding, QWidget *parent)
    : QFrame(parent)
    , m_record(record)
    , m_padding(padding)
{
    setFrameShape(QFrame::NoFrame);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    m_picture = new QLabel(this);
    m_picture->setPixmap(MessageIcon(m_record.kind));
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setGeometry(padding, padding, MessageIconSize, MessageIconSize);

    // A blank title gets no label, and Arrange then skips its slot.
    if (!m_record.title.trimmed().isEmpty()) {
        m_title = MakeLabel(m_record.title, this);
        QFont bold = m_title->font();
        bold.setBold(true);
        m_title->setFont(bold);
    }
    // The program's messages break lines with CR LF; a label wants a bare line feed.
    QString text = m_record.text;
    text.replace(u"\r\n"_s, u"\n"_s);
    m_text = MakeLabel(text, this);
    m_text->setWordWrap(true);
    // Reached and followed from the keyboard too; a screen reader reads its title and text.
    setFocusPolicy(Qt::TabFocus);
    // A screen reader hears the title, a space and the text, or the text alone.
    setAccessibleName(m_record.title.trimmed().isEmpty() ? text : m_record.title.trimmed() + u' ' + text);
    // The "click here" line appears only when the message names a field.
    if (!m_record.field.isEmpty())
        m_link = MakeLabel(linkText, this);
}

// With padding 8 and width 300: left = 8 + 32 + 3 = 43, labelWidth = 300 - 43 - 8 - 1 = 248, and
// the title starts at y = 9.
TMessagePanel::TArrangement TMessagePanel::Arrange(int width) const
{
    TArrangement result;
    const int left = m_padding + MessageIconSize + LabelGap;
    // The floor of 1 keeps the wrapped height query valid when the panel is very narrow.
    const int labelWidth = qMax(1, width - left - m_padding - LabelMargin);
    int y = m_padding;
    auto place = [&](QLabel *label, int topMargin, bool wrapped) {
        if (!label)
            return QRect();
        y += topMargin;
        // Only the message text wraps; the title and the link keep their one-line height.
        const int height = wrapped ? label->heightForWidth(labelWidth) : label->sizeHint().height();
        const QRect rect(left, y, labelWidth, qMax(0, height));
        // The next label starts one margin below this one's last pixel row.
        y = rect.bottom() + 1 + LabelMargin;
        return rect;
    };
    result.title = place(m_title, LabelMargin, false);
    result.text = place(m_text, LabelMargin, true);
    result.link = place(m_link, LinkTopMargin, false);
    // The panel is never shorter than the picture with padding above and below.
    result.height = qMax(m_padding + MessageIconSize, y) + m_padding;
    return result;
}

int TMessagePanel::heightForWidth(int width) const
{
    // The height is reused while the width stays the same; font and style changes reset the cached
    // width to -1.
    if (width != m_cachedWidth) {
        m_cachedHeight = Arrange(width).height;
        m_cachedWidth = width;
    }
    return m_cachedHeight;
}

QSize TMessagePanel::sizeHint() const
{
    // The preferred width fits the text on one line, but never less than 200.
    const int width = qMax(200, m_text->sizeHint().width() + 2 * m_padding + MessageIconSize + LabelGap + LabelMargin);
    return QSize(width, heightForWidth(width));
}

QSize TMessagePanel::minimumSizeHint() const
{
    // The smallest size holds just the picture and its padding.
    const int width = 2 * m_padding + MessageIconSize;
    return QSize(width, 2 * m_padding + MessageIconSize);
}

bool TMessagePanel::event(QEvent *event)
{
    // The base class runs first, so the new font is already in effect when the labels are measured
    // again.
    const bool result = QFrame::event(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_cachedWidth = -1;
        PlaceLabels();
        updateGeometry();
    }
    return result;
}

void TMessagePanel::keyPressEvent(QKeyEvent *event)
{
    // Enter, Return and Space follow the message as a click does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Follow();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TMessagePanel::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update();
}

void TMessagePanel::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}

void TMessagePanel::mousePressEvent(QMouseEvent *event)
{
    // Only a left-button press arms a click.
    m_pressed = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void TMessagePanel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press and release inside the panel; releasing outside it cancels. The
    // flag is cleared before Follow runs.
    const bool clicked = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    if (clicked)
        Follow();
}

void TMessagePanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Label heights depend on width, so every resize places the labels again.
    PlaceLabels();
}

void TMessagePanel::PlaceLabels()
{
    const TArrangement arrangement = Arrange(width());
    if (m_title)
        m_title->setGeometry(arrangement.title);
    m_text->setGeometry(arrangement.text);
    if (m_link)
        m_link->setGeometry(arrangement.link);
}

} // namespace qkw
