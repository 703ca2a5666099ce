// The notifications strip above the chapters and the notifications that slide into it.
#pragma once

#include "gui/messages/MessagePanel.h"

#include <QFrame>
#include <QList>
#include <QTimer>

#include <chrono>
#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace qkw {

class TNotificationsStrip;

// Timing and sounds of the strip. The defaults are the program's; tests replace the pause
// between animation steps (to record the steps without waiting) and the sounds.
struct TNotificationOptions
{
    // How long a notification stays when nobody clicks it.
    std::chrono::milliseconds lifetime{20000};
    // Called between two steps of growing or shrinking; empty means sleeping 10 ms.
    std::function<void()> stepPause;
    // Played for an error; empty means the exclamation beep.
    std::function<void()> errorSound;
    // Played for other kinds; empty means the notification sound.
    std::function<void()> otherSound;
};

// One message in the strip: light yellow, the hand cursor everywhere, closed by a click
// (which first leads to the field) or by its single-shot timer, started on creation.
class TNotification : public TMessagePanel
{
    Q_OBJECT

public:
    TNotification(const TMessageRecord &record, TNotificationsStrip *strip, std::chrono::milliseconds lifetime,
                  QWidget *parent);

    // Stops the timer and takes the notification out of the strip; it is deleted later.
    void Close();

protected:
    void Follow() override;

private:
    TNotificationsStrip *m_strip;
    QTimer m_timer{this};
};

// The strip `NotificationsPanel` at the top of the chapter area: light yellow with a 3 px
// inner margin and rounded corners, holding the scroll box `NotificationsScrollBox` whose
// black background shows as 1 px lines between the notifications. The newest notification
// is on top. The strip is hidden while empty; otherwise it is as high as its top
// notification (at least 40 px) plus 20 px when more lie below, so that the next one peeks
// out. It grows and shrinks in a few steps of a third of the remaining distance each,
// redrawing the chapter area synchronously between them.
class TNotificationsStrip : public QFrame
{
    Q_OBJECT

public:
    // `owner` (may be null: no document) is asked for the selected job and follows messages.
    explicit TNotificationsStrip(TMessageTarget *owner, QWidget *parent = nullptr, TNotificationOptions options = {});

    // Shows a new notification on top of the strip and plays its sound. The record's job is
    // the owner's selected job at this moment.
    TNotification *CreateNotification(int kind, const QString &field, const QString &text, const QString &title = {});

    // The notifications shown, newest first.
    const QList<TNotification *> &Notifications() const { return m_notifications; }
    QScrollArea *ScrollBox() const { return m_scroll; }
    TMessageTarget *Owner() const { return m_owner; }

    // The height the strip aims at for its present notifications; 1 when it has none.
    int TargetHeight() const;

    static constexpr int InnerMargin = 3;
    static constexpr int MinimumHeight = 40;
    static constexpr int PeekHeight = 20;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TNotification;
    void Remove(TNotification *notification);

    int ViewportWidth() const;
    void UpdateScrollBars();
    void SettleLayouts();
    void ApplyHeight(int height);
    void Redraw();
    void Pause();
    void GrowTo(int target);
    void ShrinkTo(int target);

    TMessageTarget *m_owner;
    TNotificationOptions m_options;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_contents = nullptr;
    QVBoxLayout *m_column = nullptr;
    QList<TNotification *> m_notifications;
};

} // namespace qkw
