// TKeyboardAccess: the main window without a mouse and with a screen reader — the frame's
// controls named, the focused field kept in view, F6 between the navigator and the page,
// Enter in the navigator opening its chapter at the first field.
#pragma once

#include <QObject>

class QWidget;

namespace qkw {

class TMain;

class TKeyboardAccess : public QObject
{
    Q_OBJECT

public:
    explicit TKeyboardAccess(TMain &window);

    // F6: from the navigator to the page shown, from anywhere else to the navigator.
    void SwitchArea();
    // The first field of the page shown that takes the focus, or nullptr.
    QWidget *FirstField() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusChanged(QWidget *old, QWidget *now);

    TMain &m_window;
};

} // namespace qkw
