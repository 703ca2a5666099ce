// TProgressDialogSink: the print manager's progress shown in the "Proszę czekać" dialog.
#pragma once

#include "gui/printing/PrintProgress.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace qkw {
class TProgressForm;
}

namespace qkw::printing {

class TProgressDialogSink : public TPrintProgress
{
public:
    // The dialogs are kept above `owner` (the main window); none when it is null.
    explicit TProgressDialogSink(QWidget *owner);
    ~TProgressDialogSink() override;

    void Open(int maximum, const QString &text) override;
    void SetActionText(const QString &text) override;
    void SetMaximum(int maximum) override;
    void SetPosition(int position) override;
    void Advance() override;
    void KeepResponsive() override;
    void Close() override;

    // The dialog while one is open.
    TProgressForm *Dialog() const { return m_dialog.get(); }

private:
    QPointer<QWidget> m_owner;
    std::unique_ptr<TProgressForm> m_dialog;
};

} // namespace qkw::printing
