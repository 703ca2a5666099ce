/*
 * Builds the verification page and maps the four status codes to their texts. SetStatus keeps the
 * status label, progress bar, result list and only-errors button in step with the state, and emits
 * statusChanged on every call.
 */
#include "gui/window/VerificationPage.h"

#include "core/common/Strings.h"
#include "core/fields/Pages.h"
#include "core/verification/Message.h"
#include "gui/messages/VerificationList.h"
#include "gui/window/FormBuilder.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qkw {

TVerificationPage::TVerificationPage(TMessageTarget *owner, TFormBuilder &builder, QWidget *parent) : QWidget(parent)
{
    // Title, the run button, the state, the progress, then the result list with its
    // statistics line (the list's own scroll box is the page's scroll box).
    setObjectName(PageDef(TPage::Verification).PageName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto *top = new QWidget(this);
    // The builder fills this widget with the page's title part.
    builder.BuildPage(TPage::Verification, top);
    layout->addWidget(top);

    m_run = new QToolButton(this);
    m_run->setObjectName(u"WeryfikujSpeedButton"_s);
    m_run->setText(u"Weryfikuj Wniosek"_s);
    m_run->setAutoRaise(true);
    QFont bold = m_run->font();
    bold.setBold(true);
    m_run->setFont(bold);
    layout->addWidget(m_run, 0, Qt::AlignLeft);

    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(u"WeryfikacjaStatus"_s);
    m_statusLabel->setFont(bold);
    layout->addWidget(m_statusLabel);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"WeryfikacjaProgress"_s);
    m_progress->setTextVisible(false);
    // Range 0..1 at value 0 shows an empty bar until a run sets the real range.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    layout->addWidget(m_progress);

    m_list = new TVerificationList(owner, this);
    // Stretch 1 gives the list all remaining height.
    layout->addWidget(m_list, 1);
}

QString TVerificationPage::StatusText(int status)
{
    switch (status) {
    case NotVerified:
        return u"Wniosek nie został jeszcze zweryfikowany."_s;
    case VerificationRunning:
        return u"Trwa weryfikacja..."_s;
    case Verified:
        return u"Weryfikacja zakończona sukcesem."_s;
    case VerificationFailed:
        return u"Weryfikacja zakończona z błędami."_s;
    default:
        // Any code other than the four states gets this text.
        return u"Nieznany kod statusu!"_s;
    }
}

void TVerificationPage::SetStatus(int status)
{
    // The label is rewritten only when the state changes or the label is still empty. m_status
    // starts at -1, so the first call always sets it.
    if (status != m_status || m_statusLabel->text().isEmpty()) {
        m_status = status;
        m_statusLabel->setText(StatusText(status));
    }
    // Only NotVerified resets the bar to its minimum and empties the list; other states leave both
    // as they are.
    if (status == NotVerified) {
        m_progress->setValue(m_progress->minimum());
        m_list->Clear();
    }
    // Filtering to errors makes sense only after a failed run, so every other state greys the
    // button.
    m_list->ShowOnlyErrorsButton()->setEnabled(status == VerificationFailed);
    // Emitted even when the state did not change.
    emit statusChanged(StatusText(status));
    update();
}

} // namespace qkw
