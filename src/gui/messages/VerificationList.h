// The result list of the verification page: its lines, the statistics above it and "Pokaż tylko błędy".
#pragma once

#include "gui/messages/MessagePanel.h"

#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;
class QToolButton;

namespace qkw {

// One line of the verification list: light red for an error, light yellow otherwise, shaded
// from top to bottom, with rounded corners. A click leads to the field; the line stays.
class TWeryfikacjaElement : public TMessagePanel
{
    Q_OBJECT

public:
    TWeryfikacjaElement(const TMessageRecord &record, TMessageTarget *owner, QWidget *parent = nullptr);

    // The line's colour before shading.
    QColor Colour() const;
    // The colours of the top and of the bottom edge of the shading.
    QColor TopColour() const;
    QColor BottomColour() const;

    static constexpr int Padding = 4;

protected:
    void Follow() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TMessageTarget *m_owner;
};

// The column of lines inside the list's scroll box. Lines are stacked by hand, each as high
// as it needs at the column's width, 1 px apart and 1 px from the left, right and bottom
// edges: appending a line places only that line, so a pass of thousands of lines stays fast.
class TLineColumn : public QWidget
{
    Q_OBJECT

public:
    explicit TLineColumn(QWidget *parent = nullptr) : QWidget(parent) {}

    void Append(TWeryfikacjaElement *element);
    void Remove(TWeryfikacjaElement *element);
    QSize sizeHint() const override { return QSize(width(), m_height); }
    QSize minimumSizeHint() const override { return QSize(0, m_height); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the lines from `first` on; the ones above stay where they are.
    void placeFrom(qsizetype first);

    QList<TWeryfikacjaElement *> m_lines;
    QList<int> m_bottoms; // one past the bottom edge of each line
    int m_height = 0;
};

// The lower part of the verification page: the statistics line ("  Łącznie: " `WerAllCount`,
// "   Poprawne: " `WerOkCount`, "   Błędne: " `WerErrCount`, and at its right end the flat
// button `WerShowOnlyErrors`) above the scroll box `WerifikacjaScrollBox` that holds the
// lines in the order they were made.
class TVerificationList : public QWidget
{
    Q_OBJECT

public:
    // `owner` (may be null: no document) is asked for the selected job and follows lines.
    explicit TVerificationList(TMessageTarget *owner, QWidget *parent = nullptr);

    // Appends a line at the end of the list and scrolls to it. The record's job is the
    // owner's selected job at this moment.
    TWeryfikacjaElement *CreateVerificationElement(int kind, const QString &field, const QString &text, const QString &title = {});
    // Appends a line made elsewhere (the verification pass knows each line's job).
    TWeryfikacjaElement *AppendRecord(const TMessageRecord &record);

    // Counts the lines into the three counters: all of them, the correct ones (kind 0) and
    // the errors (kind 2); warnings count only in the total.
    void UpdateVerificationStats();
    // Removes every line and shows "----" in the counters. The button is left as it is.
    void Clear();
    // Removes the information lines; warnings and errors stay and the counters are not
    // recounted. What the button "Pokaż tylko błędy" does.
    void ShowOnlyErrors();

    const QList<TWeryfikacjaElement *> &Elements() const { return m_elements; }
    QScrollArea *ScrollBox() const { return m_scroll; }
    // Disabled at first; the window enables it while the verification has failed.
    QToolButton *ShowOnlyErrorsButton() const { return m_showOnlyErrors; }

private:
    void RemoveElement(TWeryfikacjaElement *element);
    void SettleLayouts();

    TMessageTarget *m_owner;
    QLabel *m_allCount = nullptr;
    QLabel *m_okCount = nullptr;
    QLabel *m_errCount = nullptr;
    QToolButton *m_showOnlyErrors = nullptr;
    QScrollArea *m_scroll = nullptr;
    TLineColumn *m_column = nullptr;
    QList<TWeryfikacjaElement *> m_elements;
};

} // namespace qkw
