// Fading windows in and out, where the window system can make windows translucent.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace qkw {

// False on platforms whose windows have no opacity (offscreen, framebuffer, VNC ...).
bool FadingSupported();

// Fades a window in from transparent: opacity 0, 32, ..., 224, then opaque, one step
// every 20 ms. Does nothing where fading is not supported.
class TFadeIn : public QObject
{
public:
    explicit TFadeIn(QWidget *window);
    void Start();
    void Stop() { m_timer.stop(); }

private:
    void step();

    QWidget *m_window;
    QTimer m_timer;
    int m_alpha = 0;
};

// Fades `window` out over 300 ms and then calls `done`; calls it at once where fading is
// not supported or the window is not shown.
void FadeOut(QWidget *window, const std::function<void()> &done);

} // namespace qkw
