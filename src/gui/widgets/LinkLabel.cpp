// The clickable label of the start page and of the web-site notes.
#include "gui/widgets/LinkLabel.h"

#include <QMouseEvent>

namespace qkw {

TLinkLabel::TLinkLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::enterEvent(QEnterEvent *event)
{
    setHovered(true);
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent *event)
{
    setHovered(false);
    QLabel::leaveEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::setHovered(bool hovered)
{
    m_hovered = hovered;
    if (!m_hoverColour)
        return;
    if (hovered) {
        QPalette blue = palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        setPalette(blue);
    } else {
        // Back to the colour of the panel that holds the label.
        setPalette(QPalette());
    }
}

} // namespace qkw
