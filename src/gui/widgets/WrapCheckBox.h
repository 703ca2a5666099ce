// TWrapCheckBox: a check box whose caption wraps at its width and whose height follows it.
#pragma once

#include <QCheckBox>

namespace qkw {

// A long caption (a task's subtask) is shown whole on as many lines as the width needs; a
// click on any line of it toggles the box, as on the caption of a plain check box.
class TWrapCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TWrapCheckBox(const QString &text, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the caption goes at the box's width (for a caller that checks it is shown whole).
    QRect TextRect() const { return textRect(width()); }
    // The height the caption needs at the box's width.
    int TextHeight() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    QRect indicatorRect() const;
    QRect textRect(int width) const;
    int textHeight(int textWidth) const;
};

} // namespace qkw
