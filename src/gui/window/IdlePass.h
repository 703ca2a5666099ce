// TIdlePass: what the window does each time the event loop is about to wait — the caption,
// the state of the commands, the rules of the core on the window's values, the jobs page
// and the layout of the visible page.
#pragma once

#include "core/rules/RuleContext.h"

#include <QObject>
#include <QTimer>

namespace qkw {

class TMain;

class TIdlePass : public QObject
{
    Q_OBJECT

public:
    // Runs from the event loop's "about to block" from now on.
    explicit TIdlePass(TMain &window);

    // One pass; nothing while the update lock is held.
    void Run();
    // What the rules of the core need besides the values: the jobs, the selected job.
    TRuleContext RuleContext() const;

    // The update lock of long operations: while held, the pass does nothing; releasing the
    // last hold redraws the window.
    void BeginUpdate();
    void EndUpdate();
    bool Locked() const { return m_updateLock > 0; }

    // How long after a change check that found nothing the loop is woken once more (a little
    // over the second the change check waits).
    void SetWakeInterval(int milliseconds) { m_wake.setInterval(milliseconds); }

private:
    TMain &m_window;
    int m_updateLock = 0;
    bool m_running = false;
    // Wakes the loop a little over a second after a change check that found nothing, so
    // that a change made just after it shows without further input.
    QTimer m_wake;
};

} // namespace qkw
