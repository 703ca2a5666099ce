// TMessagePanel: what a notification and a verification line have in common (picture, labels, click).
#pragma once

#include "gui/messages/MessageRecord.h"

#include <QColor>
#include <QFrame>
#include <QRegion>

class QLabel;

namespace qkw {

// Light yellow of the strip, the notifications and the verification lines that are no errors.
inline QColor MessageYellow() { return QColor(255, 255, 204); }

// A rectangle of `size` with rounded corners whose ellipses are `ellipse` x `ellipse` pixels;
// the shape of the strip and of the verification lines.
QRegion RoundedRegion(const QSize &size, int ellipse);

// A panel that shows one message record: the kind's picture at the top left of its inner
// margin, to its right the bold title (only when it is not blank), the word-wrapped text and,
// when the message has a target, a line telling that a click leads to the field. The panel
// is as high as its content needs at its width. A click anywhere on it follows the message;
// the picture and the labels let the clicks through to the panel.
class TMessagePanel : public QFrame
{
    Q_OBJECT

public:
    const TMessageRecord &Record() const { return m_record; }

    QLabel *Picture() const { return m_picture; }
    QLabel *TitleLabel() const { return m_title; } // null when the title is blank
    QLabel *TextLabel() const { return m_text; }
    QLabel *LinkLabel() const { return m_link; } // null without a target

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // `padding` is the inner margin on all four sides; `linkText` the line shown with a target.
    TMessagePanel(const TMessageRecord &record, const QString &linkText, int padding, QWidget *parent);

    // What a click does.
    virtual void Follow() = 0;

    bool event(QEvent *event) override;
    // Enter or Space follows the message, as a click does.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct TArrangement
    {
        QRect title, text, link;
        int height = 0;
    };
    TArrangement Arrange(int width) const;
    void PlaceLabels();

    TMessageRecord m_record;
    int m_padding;
    QLabel *m_picture = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_link = nullptr;
    bool m_pressed = false;
    // Verification lists hold hundreds of panels whose layout asks the same width many times.
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};

} // namespace qkw
