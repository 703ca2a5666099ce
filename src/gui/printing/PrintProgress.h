// TPrintProgress: what the print manager reports while it makes and prints pages. This base
// reports nowhere (headless export); the window's implementation shows the progress dialog.
#pragma once

#include <QString>

namespace qkw::printing {

class TPrintProgress
{
public:
    virtual ~TPrintProgress() = default;

    virtual void Open(int /*maximum*/, const QString & /*text*/) {}
    virtual void SetActionText(const QString & /*text*/) {}
    virtual void SetMaximum(int /*maximum*/) {}
    virtual void SetPosition(int /*position*/) {}
    virtual void Advance() {}
    // Lets pending window events be handled, so the window stays responsive between steps.
    virtual void KeepResponsive() {}
    virtual void Close() {}
};

// Opens the progress for one pass and closes it however the pass ends.
class TProgressScope
{
public:
    TProgressScope(TPrintProgress &progress, int maximum, const QString &text) : m_progress(progress)
    {
        m_progress.Open(maximum, text);
    }
    ~TProgressScope() { m_progress.Close(); }
    TProgressScope(const TProgressScope &) = delete;
    TProgressScope &operator=(const TProgressScope &) = delete;

    TPrintProgress *operator->() const { return &m_progress; }

private:
    TPrintProgress &m_progress;
};

} // namespace qkw::printing
