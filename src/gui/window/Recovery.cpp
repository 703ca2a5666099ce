/*
 * Keeps recovery copies of the changed application through a store, writes them only in idle time
 * and offers the copies of an unfinished run at start. If the store cannot be made, the user is
 * warned and nothing is connected, so Check and OfferRestore return early. The timer calls Check,
 * which writes a copy once the application has stayed modified for m_interval since it was first
 * seen changed or last copied. documentChanged drops the copy unless restore is the one setting
 * the document.
 */
#include "gui/window/Recovery.h"

#include "core/common/Error.h"
#include "core/common/Prompt.h"
#include "core/common/Strings.h"
#include "core/document/Document.h"
#include "core/document/RecoveryStore.h"
#include "core/verification/Message.h"
#include "gui/window/IdlePass.h"
#include "gui/window/JobsPanel.h"
#include "gui/window/MainForm.h"
#include "gui/window/WindowBinding.h"

#include <QApplication>
#include <QDir>
#include <QStackedWidget>

namespace qkw {

namespace {

QString copyTitle(const TRecoveryCopy &copy)
{
    return copy.FileName.isEmpty() ? u"Nowy Wniosek (jeszcze nie zapisany w pliku)"_s
                                   : u"\"%1\""_s.arg(QDir::toNativeSeparators(copy.FileName));
}

QString copyTime(const TRecoveryCopy &copy)
{
    return copy.Written.toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

} // namespace

TRecovery::TRecovery(TMain &window, const QString &folder) : m_window(window)
{
    try {
        // The store's constructor throws EError for a folder it cannot use; m_store then stays
        // null.
        m_store = std::make_unique<TRecoveryStore>(folder);
    } catch (const EError &error) {
        m_window.Prompter().Message(error.message() + u"\r\n\r\nKopie odzyskiwania wniosku nie będą zapisywane; "
                                                      u"chroni go tylko zapisywanie (Ctrl+S)."_s,
                                    TMsgKind::Warning);
        return;
    }
    connect(&m_window, &TMain::documentChanged, this, &TRecovery::documentChanged);
    // Timer ticks come only while the event loop runs: never in the middle of a command.
    connect(&m_timer, &QTimer::timeout, this, &TRecovery::Check);
    SetInterval(DefaultInterval);
}

TRecovery::~TRecovery() = default;

void TRecovery::SetInterval(int milliseconds)
{
    m_interval = milliseconds;
    // A copy is late by at most a second.
    m_timer.start(qBound(10, milliseconds, 1000));
}

bool TRecovery::windowIsIdle() const
{
    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget() && !m_window.Idle().Locked()
           && m_window.VerificationStatus() != VerificationRunning;
}

void TRecovery::forgetCopy()
{
    if (m_store)
        m_store->Remove();
    // Invalidating the timer makes the next modified look wait a full interval again; clearing
    // m_copied makes the next copy be written even if its content matches the old one.
    m_changed.invalidate();
    m_copied.clear();
}

void TRecovery::documentChanged()
{
    // New and Open replace an application only once its changes are saved or given up;
    // a restored one brings its copy along.
    if (!m_restoring)
        forgetCopy();
}

void TRecovery::Check()
{
    if (!m_store || !windowIsIdle())
        return;
    // Done on every idle look, before deciding whether a copy is due.
    reportWriteFailure();
    TDocument *document = m_window.Document();
    if (!document || !document->IsModified()) {
        // Saved (or nothing to keep): the copy is no longer needed.
        if (m_store->HasCopy() || m_changed.isValid())
            forgetCopy();
        return;
    }
    // The first look that finds the application modified only starts the wait; e.g. seen at 0 s,
    // copied at the first tick at 60 s or later.
    if (!m_changed.isValid()) {
        m_changed.start();
        return;
    }
    if (m_changed.elapsed() < m_interval)
        return;
    // Restarted before the content is prepared, so a failing preparation also waits a full
    // interval.
    m_changed.start();
    QElapsedTimer prepare;
    prepare.start();
    QByteArray content;
    try {
        content = document->ContentToSave();
    } catch (const EError &) {
        // The save would fail the same way and say so; the copy waits for the next turn.
        return;
    }
    m_lastPrepareMs = double(prepare.nsecsElapsed()) / 1e6;
    // Identical content with a copy in the store is not written again.
    if (content == m_copied && m_store->HasCopy())
        return;
    m_copied = content;
    m_store->Write(content, document->FileName(), QDateTime::currentDateTime());
}

void TRecovery::reportWriteFailure()
{
    const QString failure = m_store->TakeWriteFailure();
    // Only the first failure is shown; later ones are still taken from the store, then dropped.
    if (failure.isEmpty() || m_failureReported)
        return;
    m_failureReported = true;
    m_window.Prompter().Message(u"Nie udało się zapisać kopii odzyskiwania wniosku:\r\n%1\r\n\r\n"
                                u"Do czasu zapisania wniosku (Ctrl+S) zmiany nie są chronione przed awarią."_s
                                    .arg(failure),
                                TMsgKind::Warning);
}

QString TRecovery::damage(const TRecoveryCopy &copy) const
{
    try {
        // Read on its own, without the window: the checksum must match the content.
        const std::unique_ptr<TDocument> document = TDocument::Create(copy.CopyFile);
        // A copy that loads but whose stored and computed checksums differ counts as damaged.
        if (document->LoadedStoredCRC() != document->LoadedComputedCRC()) {
            return u"Błędna suma kontrolna: [%1] - suma z pliku, [%2] - suma obliczona."_s
                .arg(document->LoadedStoredCRC(), document->LoadedComputedCRC());
        }
        return {};
    } catch (const EError &error) {
        // Any error while loading is reported as the reason, so an exception never leaves
        // OfferRestore.
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

void TRecovery::setAside(const TRecoveryCopy &copy, const QString &reason)
{
    const QString kept = m_store->SetAside(copy);
    QString text = u"Kopia odzyskiwania wniosku %1 zapisana %2 jest uszkodzona i nie może zostać przywrócona:\r\n\r\n%3"_s
                       .arg(copyTitle(copy), copyTime(copy), reason);
    // The kept path is mentioned only when the store returned one.
    if (!kept.isEmpty())
        text += u"\r\n\r\nKopia została odłożona jako \"%1\"."_s.arg(QDir::toNativeSeparators(kept));
    m_window.Prompter().Message(text, TMsgKind::Error);
}

void TRecovery::OfferRestore()
{
    // Only when the store exists and no application is open.
    if (!m_store || m_window.Document())
        return;
    bool restored = false;
    for (const TRecoveryCopy &copy : m_store->ClaimOrphans()) {
        if (restored) {
            // The window shows one application; the others are offered at the next start.
            m_store->Release(copy);
            continue;
        }
        // A damaged copy is set aside and the loop goes on to the next one.
        if (const QString reason = damage(copy); !reason.isEmpty()) {
            setAside(copy, reason);
            continue;
        }
        const QString question =
            u"Poprzednia praca z Generatorem Wniosków nie została zakończona prawidłowo. "
            u"Zachowała się kopia odzyskiwania wniosku:\r\n\r\n%1\r\nzapisana %2.\r\n\r\n"
            u"Czy przywrócić wniosek z tej kopii?\r\n\r\n"
            u"Tak - wniosek zostanie otwarty ze zmianami z kopii, jako niezapisany; "
            u"\"Zapisz wniosek\" zapisze go w jego pliku.\r\n"
            u"Nie - kopia zostanie usunięta.\r\n"
            u"Anuluj - kopia zostanie zachowana, a pytanie powtórzy się przy następnym uruchomieniu."_s
                .arg(copyTitle(copy), copyTime(copy));
        switch (m_window.Prompter().Message(question, TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                                            TMsgResult::Cancel)) {
        case TMsgResult::Yes:
            restore(copy);
            // A failed restore leaves no document, so the remaining copies are still offered.
            restored = m_window.Document() != nullptr;
            break;
        case TMsgResult::No:
            m_store->Discard(copy);
            break;
        // Cancel, and any other answer, releases the copy, keeping it for the next start.
        default:
            m_store->Release(copy);
            break;
        }
    }
}

void TRecovery::restore(const TRecoveryCopy &copy)
{
    // Status is reset before loading, so a failed load also leaves the window unverified.
    m_window.SetVerificationStatus(NotVerified);
    std::unique_ptr<TDocument> document;
    try {
        document = TDocument::CreateFromRecoveryCopy(copy.CopyFile, copy.FileName, m_window.Environment());
        // The copy is adopted as this run's only after the document was made from it.
        m_store->Adopt(copy);
    } catch (const EError &error) {
        document.reset();
        m_window.Controls().ResetGui();
        setAside(copy, error.message());
        return;
    }
    // Set around SetDocument so documentChanged does not remove the copy just adopted.
    m_restoring = true;
    m_window.SetDocument(std::move(document));
    m_restoring = false;
    // The copy stands until the next one replaces it or the application is saved.
    m_changed.start();
    // Shows the Wstep page with the restored application and refreshes the jobs panel's details.
    m_window.MainNotebook()->setCurrentIndex(int(TPage::Wstep));
    m_window.Jobs().RefreshTaskDetails(false);
}

} // namespace qkw
