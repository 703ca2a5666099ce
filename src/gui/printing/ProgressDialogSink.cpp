/*
 * Shows the manager's progress in a dialog that lives from Open to Close. Each Open replaces any
 * dialog still open, and the setters do nothing while none is open. KeepResponsive runs pending
 * events whether or not a dialog exists.
 */
#include "gui/printing/ProgressDialogSink.h"

#include "gui/widgets/ProgressDialog.h"

#include <QCoreApplication>

namespace qkw::printing {

TProgressDialogSink::TProgressDialogSink(QWidget *owner) : m_owner(owner) {}

TProgressDialogSink::~TProgressDialogSink() = default;

void TProgressDialogSink::Open(int maximum, const QString &text)
{
    // If the owner has been destroyed, this yields null and the dialog has no parent.
    m_dialog = std::make_unique<TProgressForm>(m_owner.data(), maximum, text);
    m_dialog->show();
    m_dialog->raise();
    // Repainting draws the dialog at once, before the long pass keeps the event loop busy.
    m_dialog->repaint();
}

void TProgressDialogSink::SetActionText(const QString &text)
{
    if (m_dialog)
        m_dialog->SetActionText(text);
}

void TProgressDialogSink::SetMaximum(int maximum)
{
    if (m_dialog)
        m_dialog->SetMaximum(maximum);
}

void TProgressDialogSink::SetPosition(int position)
{
    if (m_dialog)
        m_dialog->SetPosition(position);
}

void TProgressDialogSink::Advance()
{
    if (m_dialog)
        m_dialog->Advance();
}

void TProgressDialogSink::KeepResponsive()
{
    QCoreApplication::processEvents();
}

void TProgressDialogSink::Close()
{
    m_dialog.reset();
}

} // namespace qkw::printing
