// TLinkLabel: a label that reacts to clicks and turns blue while the mouse is over it.
#pragma once

#include <QLabel>

namespace qkw {

class TLinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLinkLabel(QWidget *parent = nullptr);

    // Whether the text turns blue under the mouse (off for pictures).
    void SetHoverColour(bool enabled) { m_hoverColour = enabled; }
    bool IsHovered() const { return m_hovered; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setHovered(bool hovered);

    bool m_hoverColour = true;
    bool m_hovered = false;
};

} // namespace qkw
