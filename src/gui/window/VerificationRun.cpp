#include "gui/window/VerificationRun.h"

#include "core/common/Error.h"
#include "core/common/Prompt.h"
#include "core/common/Strings.h"
#include "core/config/Configuration.h"
#include "core/document/Document.h"
#include "core/document/DocumentVerification.h"
#include "core/rules/FieldRules.h"
#include "core/verification/Verifier.h"
#include "gui/messages/VerificationList.h"
#include "gui/window/DocumentCommands.h"
#include "gui/window/IdlePass.h"
#include "gui/window/MainForm.h"
#include "gui/window/Navigation.h"
#include "gui/window/VerificationPage.h"
#include "gui/window/WindowBinding.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace qkw {

namespace {

// How often the lines made meanwhile go into the list while the pass runs: drawing the list
// at every one of a thousand steps would take longer than the pass itself.
constexpr int ListFlushInterval = 40; // ms

// Shows the pass as it goes: every step lets the window breathe and moves the progress bar;
// the lines go into the list, and the counters follow, every ListFlushInterval.
class TListSink : public TVerificationSink
{
public:
    TListSink(TVerificationList &list, QProgressBar &progress, const std::function<void(const QString &)> &hook)
        : m_list(list), m_progress(progress), m_hook(hook)
    {
        m_sinceFlush.start();
    }

    void StepStarted(const TStepDef &step) override
    {
        if (m_sinceFlush.elapsed() >= ListFlushInterval)
            Flush();
        QCoreApplication::processEvents();
        if (m_hook)
            m_hook(step.Number);
        if (m_progress.value() < m_progress.maximum())
            m_progress.setValue(m_progress.value() + 1);
    }

    void Line(const TVerificationLine &line) override
    {
        TMessageRecord record;
        record.kind = line.Kind;
        record.title = line.Title;
        record.text = line.Text;
        record.field = line.Target;
        record.job = line.Job;
        m_pending.append(record);
        if (line.Kind == MessageKind::Error)
            ++m_errors;
    }

    // Puts the lines made so far into the list and counts them.
    void Flush()
    {
        for (const TMessageRecord &record : std::as_const(m_pending))
            m_list.AppendRecord(record);
        m_pending.clear();
        m_list.UpdateVerificationStats();
        m_sinceFlush.restart();
    }

    int Errors() const { return m_errors; }

private:
    TVerificationList &m_list;
    QProgressBar &m_progress;
    const std::function<void(const QString &)> &m_hook;
    QList<TMessageRecord> m_pending;
    QElapsedTimer m_sinceFlush;
    int m_errors = 0;
};

} // namespace

TVerificationRun::TVerificationRun(TMain &window) : m_window(window)
{
    connect(m_window.Verification().RunButton(), &QToolButton::clicked, this,
            [this] { m_window.RunCommand([this] { RunVerification(); }); });
}

void TVerificationRun::lockWindow(bool locked)
{
    m_window.Verification().RunButton()->setEnabled(!locked);
    // A navigator selection still settling would take the window away from the results.
    if (locked)
        m_window.Navigation().CancelPendingNavigation();
    m_window.Navigator()->setEnabled(!locked);
    m_window.ToolBar()->setEnabled(!locked);
    if (QMenuBar *menu = m_window.findChild<QMenuBar *>(u"MainMenu"_s))
        menu->setEnabled(!locked);
    // The menu's commands keep their shortcuts on the window: they rest too, and come back
    // as they were.
    if (locked) {
        m_actionsEnabled.clear();
        for (QAction *action : m_window.Actions()) {
            m_actionsEnabled.append({action, action->isEnabled()});
            action->setEnabled(false);
        }
    } else {
        for (const auto &[action, enabled] : std::as_const(m_actionsEnabled)) {
            if (action)
                action->setEnabled(enabled);
        }
        m_actionsEnabled.clear();
    }
}

void TVerificationRun::RunVerification()
{
    TDocument *document = m_window.Document();
    if (!document)
        throw EError(u"Brak Wniosku!"_s);
    TVerificationPage &page = m_window.Verification();
    m_window.SetVerificationStatus(NotVerified);
    m_window.Idle().BeginUpdate();
    lockWindow(true);
    try {
        runPass();
    } catch (...) {
        m_window.Idle().EndUpdate();
        lockWindow(false);
        m_window.SetVerificationStatus(NotVerified);
        throw;
    }
    m_window.Idle().EndUpdate();
    lockWindow(false);

    if (page.Status() == VerificationFailed) {
        page.List()->ScrollBox()->verticalScrollBar()->setValue(0);
        return;
    }
    const TMsgResult answer = m_window.Prompter().Message(
        u"Plik Wniosku został poprawnie zweryfikowany!\r\n\r\nCzy chcesz go teraz zapisać i wydrukować?"_s,
        TMsgKind::Confirmation, TMsgButtons::YesNo, TMsgResult::Yes);
    if (answer != TMsgResult::Yes)
        return;
    // Saving, then the printing command (whatever the "PrintWniosek" action is connected
    // to); a cancelled save dialog or a failed save ends here.
    m_window.Commands().SaveWniosekExecute();
    m_window.Action(u"PrintWniosek"_s)->trigger();
}

void TVerificationRun::runPass()
{
    TDocument &document = *m_window.Document();
    TVerificationPage &page = m_window.Verification();
    m_window.SetVerificationStatus(VerificationRunning);

    TVerificationOptions options;
    options.UseAZ4 = document.Config().Bool(u"UseAZ4"_s);
    options.UseBZ4 = document.Config().Bool(u"UseBZ4"_s);
    options.Tasks = &m_window.TaskCatalogue();
    TWindowValues &values = m_window.Controls().Values();

    QProgressBar &progress = *page.Progress();
    progress.setRange(0, VerificationProgressMaximum(document.JobCount(), YearsIndex(values), options.UseAZ4,
                                                     options.UseBZ4));
    progress.setValue(0);

    // The job on screen is stored before other jobs are bound to the controls.
    document.SyncGuiToXml();
    TListSink sink(*page.List(), progress, m_stepHook);
    TVerifier verifier(options, sink);
    verifier.RunApplicationSteps(values);
    for (int job = 0; job < document.JobCount(); ++job) {
        // A job the document cannot bind (a damaged file) is reported, the others still run.
        QString reason = UnreadableJobReason(document, job);
        if (reason.isEmpty()) {
            try {
                document.SelectJob(job, false);
            } catch (const EError &error) {
                reason = error.message();
            }
        }
        if (!reason.isEmpty()) {
            sink.Line(UnreadableJobLine(job, reason));
            continue;
        }
        // Binding a job takes a while: the window gets its turn before the job's rules run.
        QCoreApplication::processEvents();
        // The job gets what its page shows once the idle pass has seen it ("(Nie dotyczy)"
        // where a field does not apply), as the pass without a window gives it too.
        ApplyFieldRules(values, m_window.Idle().RuleContext());
        verifier.RunJobSteps(values, job);
    }

    sink.Flush();
    progress.setValue(progress.maximum());
    m_window.SetVerificationStatus(sink.Errors() > 0 ? VerificationFailed : Verified);
}

} // namespace qkw
