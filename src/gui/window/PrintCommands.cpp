/*
 * Runs the main window's print, test print, PDF export and print preview commands, each started
 * through the window's RunCommand. The final print and the export first pass finalAllowed, which
 * refuses unless verification succeeded and offers to save a modified document; the test print is
 * refused only while verification runs. While pages are made, a stack-held TPrintLock disables the
 * listed commands and the main widgets and brackets the idle pass, then undoes this in its
 * destructor on every exit: a cancelled dialog, an early return or an exception. A print report
 * that lists missing elements ends with a warning from the prompter.
 */
#include "gui/window/PrintCommands.h"

#include "core/common/Prompt.h"
#include "core/document/Document.h"
#include "core/verification/Message.h"
#include "gui/printing/ProgressDialogSink.h"
#include "gui/printing/forms/PreparePrint.h"
#include "gui/window/DocumentCommands.h"
#include "gui/window/IdlePass.h"
#include "gui/window/MainForm.h"
#include "gui/window/PrintPreview.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace qkw {

namespace {

// The commands a print must not meet halfway.
const QStringList LockedActions{u"OpenWniosek"_s,    u"SaveWniosek"_s, u"SaveWnisekAs"_s, u"NewWniosek"_s,
                                u"PrintWniosek"_s,   u"EditCut"_s,     u"EditCopy"_s,     u"EditPaste"_s,
                                u"ExitApplication"_s, u"EditClear"_s,  u"EditSelectAll"_s, u"EditNieDotyczy"_s,
                                u"EditVerify"_s,     u"TestPrint"_s,   u"PrintPreview"_s,  u"ExportPdf"_s};

// A command of the window, the export (made here) included.
QAction *windowAction(const TMain &window, const QString &name)
{
    // When Action knows no command of that name, a child QAction with that object name is taken
    // instead; the export created in the constructor is found by this fallback.
    QAction *action = window.Action(name);
    return action ? action : window.findChild<QAction *>(name);
}

// The window locked for one print: nothing can be edited, saved, opened or printed again
// while the pages are made; released however the print ends.
class TPrintLock
{
public:
    explicit TPrintLock(TMain &window) : m_window(window)
    {
        // BeginUpdate here is paired with EndUpdate in the destructor, so the pair closes however
        // the command leaves its scope.
        m_window.Idle().BeginUpdate();
        for (const QString &name : LockedActions) {
            if (QAction *action = windowAction(m_window, name))
                action->setEnabled(false);
        }
        // Commands alone are not enough: the notebook, navigator, tool bar and menu bar are
        // disabled as well, so nothing is reached through them during the print.
        for (QWidget *widget : widgets())
            widget->setEnabled(false);
    }
    ~TPrintLock()
    {
        // The idle pass enables the test print and the preview again itself.
        for (const QString &name : LockedActions) {
            // Every locked command except those two is enabled again, whatever its state was
            // before the lock.
            QAction *action = windowAction(m_window, name);
            if (action && name != u"TestPrint"_s && name != u"PrintPreview"_s)
                action->setEnabled(true);
        }
        m_window.Idle().EndUpdate();
        for (QWidget *widget : widgets())
            widget->setEnabled(true);
    }
    // Copying is forbidden so that only one object ever runs the release.
    TPrintLock(const TPrintLock &) = delete;
    TPrintLock &operator=(const TPrintLock &) = delete;

private:
    QList<QWidget *> widgets() const
    {
        QList<QWidget *> list{m_window.MainNotebook(), m_window.Navigator(), m_window.ToolBar()};
        if (QMenuBar *menu = m_window.findChild<QMenuBar *>(u"MainMenu"_s))
            list.append(menu);
        // Any getter may give null, and the menu bar may be missing; removing nulls keeps both
        // loops from dereferencing them.
        list.removeAll(nullptr);
        return list;
    }

    TMain &m_window;
};

// Warns only when the report lists missing elements; the text comes from the report itself.
void reportMissing(TMain &window, const printing::TPrintReport &report)
{
    if (!report.MissingElements.isEmpty())
        window.Prompter().Message(report.Warning(), TMsgKind::Warning);
}

} // namespace

// The window is the parent, so the commands live exactly as long as it does. PrintWniosek runs the
// final print (true) and TestPrint the test print (false).
TPrintCommands::TPrintCommands(TMain &window) : QObject(&window), m_window(window)
{
    connect(window.Action(u"PrintWniosek"_s), &QAction::triggered, this,
            [this] { m_window.RunCommand([this] { PrintWniosekExecute(true); }); });
    connect(window.Action(u"TestPrint"_s), &QAction::triggered, this,
            [this] { m_window.RunCommand([this] { PrintWniosekExecute(false); }); });
    connect(window.Action(u"PrintPreview"_s), &QAction::triggered, this,
            [this] { m_window.RunCommand([this] { PrintPreviewExecute(); }); });

    // The window owns the export action; m_export is a QPointer, so it reads null once the action
    // is destroyed.
    m_export = new QAction(u"Eksportuj do PDF..."_s, &window);
    m_export->setObjectName(u"ExportPdf"_s);
    m_export->setStatusTip(u"Zapisuje wydruk wniosku QKW do pliku PDF."_s);
    window.addAction(m_export);
    connect(m_export, &QAction::triggered, this, [this] { m_window.RunCommand([this] { ExportPdfExecute(); }); });
    // Beside the print command in the menu that holds it.
    QAction *print = window.Action(u"PrintWniosek"_s);
    // The first menu holding the print command gets the export right after it. Example: [Open,
    // Print, Exit] gives at = 1 and inserts before Exit; when Print is last, value(at + 1) is null
    // and insertAction appends.
    for (QMenu *menu : window.findChildren<QMenu *>()) {
        const QList<QAction *> actions = menu->actions();
        const qsizetype at = actions.indexOf(print);
        if (at >= 0) {
            menu->insertAction(actions.value(at + 1), m_export);
            break;
        }
    }
}

// Any status other than Verified returns false; offering verification only starts it, and the
// print does not follow.
bool TPrintCommands::finalAllowed()
{
    TPrompter &prompter = m_window.Prompter();
    switch (m_window.VerificationStatus()) {
    case NotVerified:
        if (prompter.Message(u"Plik Wniosku nie został jeszcze zweryfikowany!\r\n\r\nAby możliwy był wydruk Wniosku, "
                             "musi on najpierw przejść bezbłędnie procedurę Weryfikacji.\r\n\r\nCzy chcesz teraz "
                             "przejść do Weryfikacji?"_s,
                             TMsgKind::Information, TMsgButtons::YesNo, TMsgResult::Yes) == TMsgResult::Yes)
            m_window.Action(u"EditVerify"_s)->trigger();
        return false;
    case VerificationRunning:
        prompter.Message(u"Plik Wniosku jest właśnie weryfikowany!\r\nProszę poczekać z wydrukiem do końca "
                         "Weryfikacji!"_s,
                         TMsgKind::Error);
        return false;
    case VerificationFailed:
        if (prompter.Message(u"Plik Wniosku nie został jeszcze poprawnie zweryfikowany!\r\n\r\nAby możliwy był wydruk "
                             "Wniosku, musi on najpierw przejść bezbłędnie procedurę Weryfikacji!\r\n\r\nCzy chcesz "
                             "teraz przejść do Weryfikacji?"_s,
                             TMsgKind::Warning, TMsgButtons::YesNo, TMsgResult::Yes) == TMsgResult::Yes)
            m_window.Action(u"EditVerify"_s)->trigger();
        return false;
    case Verified:
        break;
    default:
        return false;
    }
    // True follows either answer to the save question; the outcome of the save is not checked
    // here.
    if (m_window.Document()->IsModified()
        && prompter.Message(u"Plik Wniosku nie został jeszcze zapisany od czasu ostatniej modyfikacji!\r\n\r\nZapisana, "
                            "elekronicza wersja Wniosku musi mieć takią samą sumę kontrolną jak wydruk. Dlatego "
                            "zalecane jest zapisanie pliku Wniosku przed wydrukiem.\r\n\r\nCzy chcesz teraz zapisać "
                            "plik Wniosku?"_s,
                            TMsgKind::Warning, TMsgButtons::YesNo, TMsgResult::Yes) == TMsgResult::Yes)
        m_window.Commands().SaveWniosekExecute();
    return true;
}

// Without a document the command ends silently.
void TPrintCommands::PrintWniosekExecute(bool final)
{
    TDocument *document = m_window.Document();
    if (!document)
        return;
    if (final) {
        if (!finalAllowed())
            return;
    } else if (m_window.VerificationStatus() == VerificationRunning) {
        m_window.Prompter().Message(
            u"Plik Wniosku jest właśnie weryfikowany!\r\nProszę poczekać z wydrukiem do końca Weryfikacji!"_s,
            TMsgKind::Error);
        return;
    }
    // The lock is taken before the printer dialog, so the window stays locked while the user
    // chooses, and cancelling releases it by leaving the scope.
    const TPrintLock lock(m_window);
    QPrinter printer(QPrinter::HighResolution);
    if (!m_window.Prompter().ChoosePrinter(printer))
        return;
    printing::TProgressDialogSink progress(&m_window);
    // `final` is passed on, so the test print makes its pages in the non-final mode.
    reportMissing(m_window, printing::PrintDocument(*document, printer, final, &progress));
}

void TPrintCommands::ExportPdfExecute()
{
    TDocument *document = m_window.Document();
    // The export always has the final print's conditions and pages (the true passed below).
    if (!document || !finalAllowed())
        return;
    const TPrintLock lock(m_window);
    const std::optional<QString> file = m_window.Prompter().ChooseFile(TFilePurpose::ExportPdf);
    if (!file)
        return;
    printing::TProgressDialogSink progress(&m_window);
    reportMissing(m_window, printing::ExportPdf(*document, *file, true, &progress));
}

void TPrintCommands::PrintPreviewExecute()
{
    TDocument *document = m_window.Document();
    // qobject_cast gives null when the preview page holds another widget; the command then does
    // nothing.
    auto *preview = qobject_cast<TPrintPreview *>(m_window.TopNotebook()->widget(TMain::PrintPreviewPage));
    if (!document || !preview)
        return;
    // The lock covers only the making of the pages and is released before the preview opens and
    // any warning appears.
    std::unique_ptr<printing::TPreviewPages> pages;
    {
        // Nothing can be edited while the pages are made from the window's values.
        const TPrintLock lock(m_window);
        printing::TProgressDialogSink progress(&m_window);
        pages = printing::GetPrintManagerForPreview(*document, &progress);
    }
    // A null page set is an error raised to RunCommand's caller, not a silent return.
    if (!pages)
        throw EError(u"TMain.PrintPreviewExecute() >> result of GetPrintManagerForPreview is not a TPrintManager!"_s);
    // The report is copied first, because after the move `pages` is empty.
    const printing::TPrintReport report = pages->Report();
    preview->Open(std::move(pages));
    reportMissing(m_window, report);
}

} // namespace qkw
