/*
 * Shows a non-modal dialog with the current action's text, a counter "position / maximum
 * (percent%)", an estimate of the remaining time and a progress bar. Each setter keeps the
 * position within 0 to maximum and then calls updateDisplay. updateDisplay sets the bar, limits
 * how often the counter text is rewritten, and estimates the remaining time from the average rate
 * since the first update that had something to count. Close requests from the window system and
 * Escape are ignored, so only the code that owns the dialog can end it. Time comes from an
 * injectable millisecond Clock whose default is a steady QElapsedTimer.
 */
#include "gui/widgets/ProgressDialog.h"

#include "core/common/Strings.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace qkw {

namespace {

const QString TimePrefix = u"Przewidywany czas do zakończenia: "_s;
constexpr qint64 EstimateAfterMs = 2000;  // no estimate before: short runs never show a jumpy one
// The counter text is rewritten only when more than this many milliseconds have passed since the
// last rewrite; the final position is always written.
constexpr qint64 CounterRefreshMs = 3;
constexpr double MinElapsedSeconds = 0.00864;  // so that the rate never divides by 0

// The timer is shared with the lambda, so it lives as long as any copy of the Clock; it counts
// from the moment this is called, which is the dialog's construction.
TProgressForm::Clock steadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

QLabel *centredLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The parent is the owner's top-level window, which keeps the dialog above that window; the window
// hints leave only a title bar, with no close or minimise buttons.
TProgressForm::TProgressForm(QWidget *owner, int maximum, const QString &text, Clock clock)
    : QDialog(owner ? owner->window() : nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_clock(clock ? std::move(clock) : steadyClock())
{
    setWindowTitle(u"Proszę czekać"_s);
    setModal(false);
    setFont(QFont(u"Tahoma"_s, 8));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(5);
    // SetFixedSize makes the dialog's size follow the layout's size hint, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_textLabel = centredLabel(u"Proszę czekać..."_s, this);
    m_textLabel->setFixedWidth(277 - 20);
    layout->addWidget(m_textLabel);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setLineWidth(2);
    panel->setMinimumHeight(30);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->setSpacing(0);
    m_progressLabel = centredLabel(u"0 / 0"_s, panel);
    m_timeLabel = centredLabel(TimePrefix + u"??"_s, panel);
    m_progressLabel->setMinimumHeight(15);
    m_timeLabel->setMinimumHeight(15);
    panelLayout->addWidget(m_progressLabel);
    panelLayout->addWidget(m_timeLabel);
    layout->addWidget(panel);

    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    m_bar->setMinimumHeight(16);
    // A 0..0 range shows a busy indicator until updateDisplay sets the real range.
    m_bar->setRange(0, 0);
    layout->addWidget(m_bar);

    if (!owner) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            // adjustSize must run first so that rect() already has the final size when the dialog
            // is centred on the primary screen.
            adjustSize();
            move(screen->availableGeometry().center() - rect().center());
        }
    }

    // A negative maximum becomes 0. SetActionText then runs the first updateDisplay; when maximum
    // > 0, that call also starts the estimate clock.
    m_maximum = std::max(0, maximum);
    SetActionText(text);
}

void TProgressForm::SetActionText(const QString &text)
{
    m_textLabel->setText(text);
    updateDisplay();
}

void TProgressForm::SetMaximum(int maximum)
{
    m_maximum = std::max(0, maximum);
    // Lowering the maximum pulls the position down with it, so 0 <= position <= maximum always
    // holds.
    m_position = std::min(m_position, m_maximum);
    updateDisplay();
}

void TProgressForm::SetPosition(int position)
{
    // With maximum 10, SetPosition(12) gives 10 and SetPosition(-3) gives 0.
    m_position = std::clamp(position, 0, m_maximum);
    updateDisplay();
}

void TProgressForm::Advance()
{
    // At the maximum, the position stays where it is, but the display is still refreshed.
    SetPosition(m_position + 1);
}

QString TProgressForm::ActionText() const
{
    return m_textLabel->text();
}

QString TProgressForm::CounterText() const
{
    return m_progressLabel->text();
}

QString TProgressForm::TimeText() const
{
    return m_timeLabel->text();
}

// Seconds are always shown, while hours and minutes appear only when non-zero. For example, 3725
// gives the prefix plus "1 Std. 2 Min. 5 Sek.", and 59 gives the prefix plus "59 Sek.".
QString TProgressForm::RemainingTimeText(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    QString text = TimePrefix;
    if (hours > 0)
        text += QString::number(hours) + u" Std. "_s;
    if (minutes > 0)
        text += QString::number(minutes) + u" Min. "_s;
    return text + QString::number(seconds % 60) + u" Sek."_s;
}

// The rate is position / elapsedSeconds and the result is remaining / rate. Example: position 20
// of 100 after 10 s gives a rate of 2 per second and 80 / 2 = 40 s. A result of exactly 2.5 rounds
// to 2. Nothing left gives 0, no progress yet gives the largest qint64, and huge results are
// capped at that value.
qint64 TProgressForm::EstimateRemainingSeconds(int position, int maximum, double elapsedSeconds)
{
    const double remaining = double(maximum - position);
    if (remaining <= 0)
        return 0;
    if (position <= 0)
        return std::numeric_limits<qint64>::max();
    const double seconds = std::nearbyint(remaining / (double(position) / elapsedSeconds)); // halves to even
    return seconds >= double(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                   : qint64(seconds);
}

void TProgressForm::updateDisplay()
{
    // Using at least 1 ends the busy mode after the first update; with maximum 0 the bar shows an
    // empty 0..1 range.
    m_bar->setRange(0, std::max(1, m_maximum));
    m_bar->setValue(m_position);
    if (m_maximum == 0) {
        m_progressLabel->setText(u"0 / ?? (0%)"_s);
    } else {
        // The clock is read only when there is something to count, and the first such reading
        // becomes the start of the rate measurement.
        const qint64 now = m_clock();
        if (m_startMs < 0)
            m_startMs = now;
        const bool finished = m_position == m_maximum;
        // A finished run skips the throttle, so "N / N (100%)" is always written. The percentage
        // is computed in qint64 and truncated, so 2 of 3 shows 66%.
        if (finished || now > m_nextCounterMs) {
            m_progressLabel->setText(u"%1 / %2 (%3%)"_s.arg(m_position).arg(m_maximum)
                                         .arg(qint64(m_position) * 100 / m_maximum));
            m_nextCounterMs = now + CounterRefreshMs;
        }
        // No estimate appears until progress has started and more than EstimateAfterMs have
        // passed, unless the run is finished; then the remaining time is 0, which shows "0 Sek.".
        if (finished || (m_position > 0 && now - m_startMs > EstimateAfterMs)) {
            const double elapsed = double(now - m_startMs) / 1000.0 + MinElapsedSeconds;
            m_timeLabel->setText(RemainingTimeText(EstimateRemainingSeconds(m_position, m_maximum, elapsed)));
        }
    }
    // raise keeps the dialog on top, and repaint draws at once, so progress appears even while the
    // caller's loop does not return to the event loop.
    if (isVisible()) {
        raise();
        repaint();
    }
}

// Spontaneous close events come from the window system, such as the close box or a keyboard
// shortcut; a close() called by code is still accepted.
void TProgressForm::closeEvent(QCloseEvent *event)
{
    // Only its owner ends it.
    if (event->spontaneous())
        event->ignore();
}

// Overriding with an empty body prevents QDialog::reject from hiding the dialog.
void TProgressForm::reject()
{
    // Escape does not close it: the operation cannot be cancelled.
}

} // namespace qkw
