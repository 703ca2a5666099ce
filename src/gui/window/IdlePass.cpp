#include "gui/window/IdlePass.h"

#include "core/document/Document.h"
#include "core/fields/Pages.h"
#include "core/rules/FieldRules.h"
#include "gui/window/JobsPanel.h"
#include "gui/window/LayoutPass.h"
#include "gui/window/MainForm.h"
#include "gui/window/WindowBinding.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace qkw {

namespace {

void enableAction(QAction *action, bool enabled)
{
    if (action && action->isEnabled() != enabled)
        action->setEnabled(enabled);
}

} // namespace

TIdlePass::TIdlePass(TMain &window) : m_window(window)
{
    m_wake.setSingleShot(true);
    m_wake.setInterval(1100);
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_running)
                return;
            m_running = true;
            try {
                Run();
            } catch (...) {
                // An idle pass that fails is tried again at the next one; nothing may escape
                // into the event loop.
            }
            m_running = false;
        });
    }
}

void TIdlePass::Run()
{
    if (m_updateLock > 0)
        return;

    // Caption: the file, the change mark and the checksum of the last save or load.
    TDocument *document = m_window.Document();
    const bool hasDocument = document != nullptr;
    const bool modified = hasDocument && document->IsModified();
    QString caption = TMain::InitialCaption();
    if (hasDocument) {
        const QString fileName = document->FileName();
        caption += fileName.isEmpty() ? u" - [Nowy Wniosek]"_s
                                      : u" - [%1]"_s.arg(QFileInfo(fileName).fileName());
        if (modified)
            caption += u" *"_s;
        if (!document->SavedCRC().isEmpty())
            caption += u" :: Suma Kontrolna: [%1]"_s.arg(document->SavedCRC());
    } else {
        caption += u" - [brak dokumentu]"_s;
    }
    if (m_window.windowTitle() != caption)
        m_window.setWindowTitle(caption);
    // The change check looks at most once a second; a change made just after a look must
    // show without waiting for the next mouse move, so the loop is woken once more.
    if (hasDocument && !modified && !m_wake.isActive())
        m_wake.start();

    for (const QString &name : {u"PrintWniosek"_s, u"PrintPreview"_s, u"TestPrint"_s})
        enableAction(m_window.Action(name), hasDocument);
    enableAction(m_window.Action(u"OpenWniosek"_s), m_window.OnEditPage());
    if (!m_window.OnEditPage())
        return;

    // Editing commands follow the focused field.
    QWidget *focus = QApplication::focusWidget();
    auto *combo = qobject_cast<QComboBox *>(focus);
    if (!combo && focus)
        combo = qobject_cast<QComboBox *>(focus->parentWidget());
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(focus);
    auto *memo = qobject_cast<QPlainTextEdit *>(focus);
    const bool textField = edit || memo || combo;
    bool hasSelection = false;
    if (edit)
        hasSelection = edit->hasSelectedText();
    else if (memo)
        hasSelection = memo->textCursor().hasSelection();
    for (const QString &name : {u"EditCopy"_s, u"EditCut"_s, u"EditSelectAll"_s, u"EditNieDotyczy"_s})
        enableAction(m_window.Action(name), textField);
    enableAction(m_window.Action(u"EditClear"_s), textField && hasSelection);
    enableAction(m_window.Action(u"EditPaste"_s), textField && m_window.ClipboardHasText());
    enableAction(m_window.Action(u"SaveWniosek"_s), modified);
    enableAction(m_window.Action(u"SaveWnisekAs"_s), hasDocument);
    enableAction(m_window.Action(u"EditVerify"_s), hasDocument);

    // The rules by which values follow other values, then what only the window shows of them.
    if (hasDocument)
        ApplyFieldRules(m_window.Controls().Values(), RuleContext());
    m_window.Jobs().UpdateJobsPanel();
    m_window.Jobs().UpdateYearTabs();

    // Layout of the visible chapter page; after a resize in one step, without redrawing
    // until it is done.
    TLayoutPass &layout = m_window.Layout();
    const int page = m_window.PageIndex();
    const bool dirty = layout.LayoutDirty();
    if (dirty)
        m_window.setUpdatesEnabled(false);
    if (page >= int(TPage::Wstep) && page <= int(TPage::BZ5)) {
        if (QScrollArea *box = m_window.PageScrollBox(page))
            layout.UpdateLayout(box, !dirty);
    }
    if (dirty) {
        m_window.setUpdatesEnabled(true);
        m_window.repaint();
    }
    layout.SetLayoutDirty(false);
}

TRuleContext TIdlePass::RuleContext() const
{
    TRuleContext context;
    const TDocument *document = m_window.Document();
    if (!document)
        return context;
    context.JobCount = document->JobCount();
    context.Job = document->SelectedJob();
    if (context.Job >= 0) {
        context.JobName = document->GetJobName(context.Job);
        context.JobTitle = document->GetJobTitle(context.Job);
    }
    return context;
}

void TIdlePass::BeginUpdate()
{
    ++m_updateLock;
}

void TIdlePass::EndUpdate()
{
    if (m_updateLock == 0)
        return;
    if (--m_updateLock == 0)
        m_window.update();
}

} // namespace qkw
