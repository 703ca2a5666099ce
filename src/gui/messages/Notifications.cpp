// The notifications strip: creating, following and closing notifications, and the strip's animation.
#include "gui/messages/Notifications.h"
#include "core/common/Strings.h"

#include "gui/widgets/Sounds.h"

#include <QCoreApplication>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QVBoxLayout>


namespace qkw {

namespace {

const QString FollowText = u"Kliknij tutaj aby przejść do pola które pokazało ten komunikat"_s;

void SetColours(QWidget *widget, const QColor &background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// --- TNotification

TNotification::TNotification(const TMessageRecord &record, TNotificationsStrip *strip,
                             std::chrono::milliseconds lifetime, QWidget *parent)
    : TMessagePanel(record, FollowText, 0, parent)
    , m_strip(strip)
{
    SetColours(this, MessageYellow());
    setCursor(Qt::PointingHandCursor);
    m_timer.setSingleShot(true);
    m_timer.setInterval(lifetime);
    connect(&m_timer, &QTimer::timeout, this, &TNotification::Close);
    m_timer.start();
}

void TNotification::Close()
{
    m_timer.stop();
    m_strip->Remove(this);
}

void TNotification::Follow()
{
    m_timer.stop();
    TMessageTarget *owner = m_strip->Owner();
    try {
        if (!Record().field.isEmpty() && owner && owner->HasDocument())
            owner->GoToControl(Record().field, Record().job);
    } catch (...) {
        // A message that cannot be followed any more (its job is gone) would otherwise stay
        // for good with its timer stopped.
        Close();
        throw;
    }
    Close();
}

// --- TNotificationsStrip

TNotificationsStrip::TNotificationsStrip(TMessageTarget *owner, QWidget *parent, TNotificationOptions options)
    : QFrame(parent)
    , m_owner(owner)
    , m_options(std::move(options))
{
    setObjectName(u"NotificationsPanel"_s);
    setFrameShape(QFrame::NoFrame);
    SetColours(this, MessageYellow());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(InnerMargin, InnerMargin, InnerMargin, InnerMargin);
    layout->setSpacing(0);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"NotificationsScrollBox"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll);

    m_contents = new QWidget;
    m_column = new QVBoxLayout(m_contents);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(1); // the black lines between notifications
    m_column->addStretch(1);
    m_scroll->setWidget(m_contents);
    SetColours(m_scroll->viewport(), Qt::black);
    SetColours(m_contents, Qt::black);
    m_scroll->hide();

    setFixedHeight(4);
    hide();
}

TNotification *TNotificationsStrip::CreateNotification(int kind, const QString &field, const QString &text, const QString &title)
{
    show();
    m_scroll->show();

    const TMessageRecord record = MakeMessageRecord(kind, field, text, title, m_owner);
    auto *notification = new TNotification(record, this, m_options.lifetime, m_contents);
    m_column->insertWidget(0, notification);
    m_notifications.prepend(notification);
    UpdateScrollBars();
    SettleLayouts();

    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);

    const int goal = TargetHeight();
    if (kind == MessageKind::Error)
        m_options.errorSound ? m_options.errorSound() : Beep(TBeepKind::Exclamation);
    else
        m_options.otherSound ? m_options.otherSound() : PlayNotificationSound();
    GrowTo(goal);
    return notification;
}

void TNotificationsStrip::Remove(TNotification *notification)
{
    if (!m_notifications.removeOne(notification))
        return;
    notification->hide();
    m_column->removeWidget(notification);
    notification->deleteLater(); // it may be in the middle of its own click or timer
    m_scroll->setVisible(!m_notifications.isEmpty());
    UpdateScrollBars();
    SettleLayouts();
    ShrinkTo(TargetHeight());
    if (m_notifications.isEmpty())
        hide();
}

int TNotificationsStrip::TargetHeight() const
{
    if (m_notifications.isEmpty())
        return 1;
    int height = qMax(m_notifications.first()->heightForWidth(ViewportWidth()) + 2 * InnerMargin, MinimumHeight);
    if (m_notifications.size() > 1)
        height += PeekHeight;
    return height;
}

// The width the notifications get. Worked out from the strip's own width, which is right
// even before a hidden strip has received its resize events.
int TNotificationsStrip::ViewportWidth() const
{
    int width = this->width() - 2 * InnerMargin - 2 * m_scroll->frameWidth();
    if (m_scroll->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        width -= m_scroll->verticalScrollBar()->sizeHint().width();
    return qMax(1, width);
}

// With more than one notification the one below the top always lies partly out of view,
// so the scroll bar is there exactly then; this keeps the notifications' width predictable.
void TNotificationsStrip::UpdateScrollBars()
{
    m_scroll->setVerticalScrollBarPolicy(m_notifications.size() > 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// Lays out the chapter area, the strip and its notifications now rather than at the next
// turn of the event loop, so that sizes read and drawn in the animation are current.
void TNotificationsStrip::SettleLayouts()
{
    if (QWidget *area = parentWidget(); area && area->layout())
        area->layout()->activate();
    layout()->activate();
    m_column->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TNotificationsStrip::ApplyHeight(int height)
{
    setFixedHeight(height);
    SettleLayouts();
}

void TNotificationsStrip::Redraw()
{
    QWidget *area = parentWidget() ? parentWidget() : this;
    area->repaint();
}

void TNotificationsStrip::Pause()
{
    if (m_options.stepPause)
        m_options.stepPause();
    else
        QThread::msleep(10);
}

void TNotificationsStrip::GrowTo(int target)
{
    if (!isVisible()) { // nothing to watch: take the size at once
        if (height() < target)
            ApplyHeight(target);
        return;
    }
    while (height() < target) {
        Redraw();
        Pause();
        ApplyHeight(height() + qMax((target - height()) / 3, 1));
    }
    Redraw();
}

void TNotificationsStrip::ShrinkTo(int target)
{
    if (!isVisible()) {
        if (height() > target)
            ApplyHeight(target);
        return;
    }
    while (height() > target) {
        Redraw();
        Pause();
        ApplyHeight(height() - qMax((height() - target) / 3, 1));
    }
    Redraw();
}

void TNotificationsStrip::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    setMask(RoundedRegion(size(), 8));
}

} // namespace qkw
