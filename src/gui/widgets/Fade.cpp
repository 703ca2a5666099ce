/*
 * Fades windows in with a timer that raises their opacity in steps, and out with an opacity
 * animation. Both are skipped on platform plugins named in a fixed list. TFadeIn is a child of its
 * window. The fade-out animation is also owned by the window and deletes itself when it stops.
 */
#include "gui/widgets/Fade.h"
#include "core/common/Strings.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QStringList>
#include <QWidget>

namespace qkw {

namespace {
constexpr int FadeStepMs = 20;
constexpr int FadeStepAlpha = 32;
constexpr int FadeOutMs = 300;
} // namespace

bool FadingSupported()
{
    // Names are compared exactly with the running platform plugin's name.
    static const QStringList without{u"offscreen"_s, u"minimal"_s,
                                     u"minimalegl"_s, u"vnc"_s, u"linuxfb"_s,
                                     u"eglfs"_s,     u"vkkhrdisplay"_s};
    return !without.contains(QGuiApplication::platformName());
}

TFadeIn::TFadeIn(QWidget *window) : QObject(window), m_window(window)
{
    m_timer.setInterval(FadeStepMs);
    connect(&m_timer, &QTimer::timeout, this, &TFadeIn::step);
}

void TFadeIn::Start()
{
    if (!FadingSupported())
        return;
    m_alpha = 0;
    m_window->setWindowOpacity(0.0);
    m_timer.start();
}

void TFadeIn::step()
{
    // 0, 32, ..., 224, then straight to opaque.
    m_alpha = m_alpha >= 224 ? 255 : m_alpha + FadeStepAlpha;
    m_window->setWindowOpacity(m_alpha / 255.0);
    if (m_alpha >= 255)
        m_timer.stop();
}

void FadeOut(QWidget *window, const std::function<void()> &done)
{
    if (!FadingSupported() || !window->isVisible()) {
        done();
        return;
    }
    // The window owns the animation, and the callback uses the window as context, so done is not
    // called once the window is gone.
    auto *fade = new QPropertyAnimation(window, "windowOpacity", window);
    fade->setDuration(FadeOutMs);
    fade->setStartValue(window->windowOpacity());
    fade->setEndValue(0.0);
    QObject::connect(fade, &QPropertyAnimation::finished, window, done);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace qkw
