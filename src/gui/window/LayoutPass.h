// TLayoutPass: grows text boxes and tables to their content, colours fields by their state,
// and keeps the field being edited in place on screen while heights above it change.
#pragma once

#include <QList>

class QPlainTextEdit;
class QWidget;

namespace qkw {

class TMain;

class TLayoutPass
{
public:
    // `longTextMemos` get the large height rule.
    TLayoutPass(TMain &window, QList<QPlainTextEdit *> longTextMemos);

    // The pass over every control inside `container`: each height moves one step towards its
    // target when `animated`, otherwise it takes the target at once.
    void UpdateLayout(QWidget *container, bool animated);

    // Set by a window resize while a document is open: the next pass lays out in one step,
    // without redrawing until it is done.
    bool LayoutDirty() const { return m_layoutDirty; }
    void SetLayoutDirty(bool dirty) { m_layoutDirty = dirty; }

    const QList<QPlainTextEdit *> &LongTextMemos() const { return m_longTextMemos; }

private:
    bool layoutChildren(QWidget *container, bool animated);
    bool layoutTable(QWidget *table, bool animated, int scrollBarHeight);
    // The jobs' task names and titles for the labels of the project's schedule.
    QList<std::pair<QString, QString>> jobLabels() const;

    TMain &m_window;
    QList<QPlainTextEdit *> m_longTextMemos;
    bool m_layoutDirty = false;
};

} // namespace qkw
