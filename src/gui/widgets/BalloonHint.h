// TBalloonHint: the main window's one balloon that points at a field with a title, an icon and a text.
#pragma once

#include <QPainterPath>
#include <QPolygon>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

class QAbstractItemView;
class QToolButton;

namespace qkw {

// Icons of the balloon, as its callers number them.
namespace BalloonIcon {
constexpr int None = 0;
constexpr int Information = 1;
constexpr int Warning = 2;
constexpr int Error = 3;
} // namespace BalloonIcon

// Timing and sound of a balloon. The defaults are the program's; tests shorten the times,
// drive the clock themselves and count the sounds.
struct TBalloonOptions
{
    std::chrono::milliseconds lifetime{8000};
    std::chrono::milliseconds watchdogInterval{300};
    // A monotonic clock; empty means the steady clock.
    std::function<std::chrono::milliseconds()> clock;
    // Played each time a balloon appears; empty means PlayNotificationSound.
    std::function<void()> sound;
};

// A frameless tool-tip window owned by the main window: a bubble whose stem points just above
// the bottom edge of a field. It does not follow the field; it disappears instead when the
// field moves by more than 3 px, after its lifetime, on any mouse click or wheel turn anywhere
// in the program, and when a window of the program moves, is resized or changes activation.
// The event filter that watches the whole program lives as long as the balloon.
class TBalloonHint : public QWidget
{
    Q_OBJECT

public:
    explicit TBalloonHint(QWidget *mainWindow, TBalloonOptions options = {});
    ~TBalloonHint() override;

    // Shows the balloon pointing at `control`, replacing any balloon shown before. Nothing is
    // shown when the anchor lies outside the main window. With `focus` the control (or, when it
    // takes no focus, its parent) gets the keyboard focus first. `icon` is a BalloonIcon value;
    // "\r\n" in `text` breaks the line.
    void ShowBalloonHint(QWidget *control, const QString &title, bool focus, int icon, const QString &text);
    // Removes the balloon and forgets its target. The silent form is what the window uses while
    // it moves, scrolls or closes; both forms hide the same way here.
    void HideBalloonHint(bool silent = false);

    QWidget *Target() const { return m_target; }
    bool IsShown() const { return m_watchdog.isActive(); }

    // What the visible balloon shows and where (screen coordinates).
    QPoint Anchor() const { return m_anchor; }
    QPoint StemTip() const;
    QString Title() const { return m_title; }
    QString Text() const { return m_text; }
    int Icon() const { return m_icon; }
    // The size the text takes, wrapped to at most TextWidthLimit pixels.
    QSize TextSize() const { return m_textSize; }

    static constexpr int TextWidthLimit = 200;

    // One round of the watchdog: hides the balloon when its target is gone or hidden, when the
    // target's anchor moved by more than 3 px either way, or when the balloon has expired.
    void CheckTarget();

    // The point a balloon for a rectangle (screen coordinates) points at: the horizontal
    // centre, 5 px above the bottom edge.
    static QPoint AnchorOf(const QRect &screenRect);
    // The cell of an item view a balloon points at, in viewport coordinates: the selected cell
    // when the selection is one column wide, else the first cell of the selected row; an
    // invalid rectangle when there is neither a selection nor a current cell.
    static QRect SelectedCellRect(const QAbstractItemView &view);

protected:
    // The rectangle (screen coordinates) the balloon for `control` points under. Item views use
    // their selected cell, windows their focused control; a table control with a selection of
    // its own overrides this.
    virtual QRect ControlRect(QWidget *control) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ShowAt(const QPoint &anchor, const QString &title, int icon, const QString &text);
    void PlaceAt(const QPoint &anchor);
    std::chrono::milliseconds Now() const;
    bool HidesOn(QObject *watched, QEvent *event) const;

    TBalloonOptions m_options;
    QTimer m_watchdog;
    QToolButton *m_closeButton = nullptr;
    QPointer<QWidget> m_target;
    QMetaObject::Connection m_targetGone;
    QPoint m_anchor;
    std::chrono::milliseconds m_expiry{0};
    bool m_targetWasVisible = false;

    QString m_title;
    QString m_text;
    int m_icon = BalloonIcon::None;
    QSize m_textSize;

    // Geometry of the current bubble in the balloon's own coordinates.
    QPainterPath Shape() const;
    QRect m_bubble;
    QPolygon m_stem; // tip first
    QRect m_iconRect;
    QRect m_titleRect;
    QPoint m_textOrigin;
};

} // namespace qkw
