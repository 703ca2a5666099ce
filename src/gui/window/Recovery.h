// TRecovery: the window's recovery copies — a copy of a changed application written in idle
// time, removed once it is saved or discarded, and the offer at start to restore the copies
// of a run that did not end cleanly.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

namespace qkw {

class TMain;
class TRecoveryStore;
struct TRecoveryCopy;

class TRecovery : public QObject
{
    Q_OBJECT

public:
    // How long a change waits at least before it is copied, and copies wait between them.
    static constexpr int DefaultInterval = 60 * 1000;

    // Keeps copies of the application shown in `window` in `folder`. Without a usable folder
    // the window works on without copies; the user is told why once. Must go before the
    // window does.
    TRecovery(TMain &window, const QString &folder);
    // A clean end: this run's copy is removed.
    ~TRecovery() override;

    // At start, before any application is open: offers each copy left by a run that is no
    // longer running, newest first — restore it, delete it, or keep it for the next start.
    // A damaged copy is reported and set aside. Nothing is asked while an application is open.
    void OfferRestore();

    // The interval of DefaultInterval (tests shorten it).
    void SetInterval(int milliseconds);
    // One look now: writes a copy that is due, removes one that is no longer needed.
    void Check();
    // The store of the copies; nullptr when the folder could not be used.
    TRecoveryStore *Store() const { return m_store.get(); }
    // How long the last copy took to prepare in the window (the writing runs on a worker).
    double LastPrepareMs() const { return m_lastPrepareMs; }

private:
    // Not while a dialog is open, the verification runs or a long operation holds the window.
    bool windowIsIdle() const;
    void documentChanged();
    void forgetCopy();
    void restore(const TRecoveryCopy &copy);
    // Why the copy cannot be restored; empty when it can.
    QString damage(const TRecoveryCopy &copy) const;
    void setAside(const TRecoveryCopy &copy, const QString &reason);
    void reportWriteFailure();

    TMain &m_window;
    std::unique_ptr<TRecoveryStore> m_store;
    QTimer m_timer;
    int m_interval = DefaultInterval;
    // Runs from the first look that found the application changed, or from the last copy.
    QElapsedTimer m_changed;
    QByteArray m_copied;
    bool m_restoring = false;
    bool m_failureReported = false;
    double m_lastPrepareMs = 0;
};

} // namespace qkw
