// TVerificationRun: the verification pass in the window — the steps run on the window's
// controls, each job bound in turn, the list growing line by line, then the verdict.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

class QAction;

namespace qkw {

class TMain;

class TVerificationRun : public QObject
{
    Q_OBJECT

public:
    // Connects the verification page's run button.
    explicit TVerificationRun(TMain &window);

    // What "Weryfikuj Wniosek" does: resets the state, locks the window, runs every step of
    // part A and of every job, shows the verdict and, when the application passed, offers to
    // save and print it. An error on the way releases the window and leaves the state at
    // "not verified"; the error goes on to the caller.
    void RunVerification();

    // Called at the start of every step with its number ("1" … "62", "J1" … "J76"), after the
    // window has handled what was pending. Tests watch the running pass, or break it, here.
    void SetStepHook(std::function<void(const QString &step)> hook) { m_stepHook = std::move(hook); }

private:
    void runPass();
    void lockWindow(bool locked);

    TMain &m_window;
    QList<std::pair<QPointer<QAction>, bool>> m_actionsEnabled;
    std::function<void(const QString &)> m_stepHook;
};

} // namespace qkw
