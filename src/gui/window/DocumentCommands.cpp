/*
 * Runs the window's application commands against its current TDocument. New and Open hide the
 * balloon, settle unsaved changes through AskUnsavedChanges and reset the controls before a fresh
 * document replaces the old one, then show the Wstep page. Save and Save As first commit any table
 * cell still being edited, and Save also asks before overwriting a file that changed on disk. A
 * refusal raises EAbort, so a save cancelled inside the unsaved-changes question also stops the
 * New or Open that asked it. The Edit commands act on the focused widget, and only while the
 * window is on an edit page.
 */
#include "gui/window/DocumentCommands.h"

#include "gui/window/JobsPanel.h"
#include "gui/window/MainForm.h"
#include "gui/window/WindowBinding.h"

#include "core/common/Prompt.h"
#include "core/common/Strings.h"
#include "core/document/Document.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/input/FieldInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>

namespace qkw {

namespace {

// The text editor behind the focused widget: a line edit (also the one inside an editable
// combo box) or a multi-line box.
QLineEdit *focusedLineEdit(QWidget *focus)
{
    // A non-editable combo box has no line edit and gives nullptr here. It is not a QPlainTextEdit
    // either, so every clipboard command then does nothing.
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(focus);
}

} // namespace

// With no document, or an unmodified one, nothing is asked. Any answer other than Yes or No,
// Cancel included, raises EAbort and leaves the current document open.
void TDocumentCommands::AskUnsavedChanges(const QString &question)
{
    TDocument *document = m_window.Document();
    if (!document || !document->IsModified())
        return;
    switch (m_window.Prompter().Message(question, TMsgKind::Confirmation, TMsgButtons::YesNoCancel, TMsgResult::Cancel)) {
    case TMsgResult::Yes:
        SaveWniosekExecute(); // a cancelled save dialog or a failure ends the caller too
        break;
    case TMsgResult::No:
        break;
    default:
        throw EAbort();
    }
}

void TDocumentCommands::closeDocument()
{
    // The controls are emptied first and only then is the document detached from the window.
    // Callers settle unsaved changes before calling this.
    m_window.Controls().ResetGui();
    m_window.SetDocument(nullptr);
}

void TDocumentCommands::NewWniosekExecute()
{
    // Off an edit page the command does nothing.
    if (!m_window.OnEditPage())
        return;
    m_window.Balloon()->HideBalloonHint(true);
    if (m_window.Document()) {
        AskUnsavedChanges(u"Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\n"
                            "Czy chcesz go zapisać teraz?"_s);
        closeDocument();
    }
    m_window.SetVerificationStatus(NotVerified);
    // The new document has an empty file name, so its first Save goes through the file dialog.
    m_window.SetDocument(TDocument::Create(QString(), m_window.Environment()));
    m_window.MainNotebook()->setCurrentIndex(int(TPage::Wstep));
}

void TDocumentCommands::OpenWniosekExecute()
{
    openDocument(std::nullopt);
}

void TDocumentCommands::OpenFile(const QString &fileName)
{
    openDocument(fileName);
}

// A given name skips the dialog. The previous document is already closed by then, so cancelling
// the dialog leaves the window with no document at all.
void TDocumentCommands::openDocument(const std::optional<QString> &fileName)
{
    if (!m_window.OnEditPage())
        return;
    m_window.Balloon()->HideBalloonHint(true);
    if (m_window.Document()) {
        // The current application is released before the file is chosen.
        AskUnsavedChanges(u"Aktualny Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\n"
                            "Czy chcesz go zapisać teraz?"_s);
        closeDocument();
    }
    m_window.SetVerificationStatus(NotVerified);
    const std::optional<QString> chosen =
        fileName ? fileName : m_window.Prompter().ChooseFile(TFilePurpose::OpenApplication);
    if (!chosen)
        return;
    m_window.SetDocument(TDocument::Create(*chosen, m_window.Environment()));
    m_window.MainNotebook()->setCurrentIndex(int(TPage::Wstep));
    m_window.Jobs().RefreshTaskDetails(false);
}

void TDocumentCommands::confirmOverwriteOfChangedFile(const TDocument &document)
{
    // The question is asked only when the document reports a change on disk. The path is shown
    // absolute, with native separators.
    if (!document.ChangedOnDisk())
        return;
    const QString fileName = QDir::toNativeSeparators(QFileInfo(document.FileName()).absoluteFilePath());
    const QString question =
        u"Plik wniosku \"%1\" został zmieniony na dysku (przez inny program albo drugą kopię "
        "Generatora) od czasu, gdy został otwarty lub ostatnio zapisany.\r\n\r\n"
        "Czy zastąpić go wnioskiem z tego okna? Zmiany zapisane w pliku przez kogoś innego "
        "zostaną utracone (poprzednia zawartość zostanie zachowana jako kopia .bak).\r\n\r\n"
        "Wybierz \"Anuluj\", aby niczego nie zmieniać: wniosek można wtedy zapisać pod inną "
        "nazwą poleceniem \"Zapisz jako\"."_s.arg(fileName);
    if (m_window.Prompter().Message(question, TMsgKind::Warning, TMsgButtons::YesCancel, TMsgResult::Cancel)
        != TMsgResult::Yes)
        throw EAbort();
}

void TDocumentCommands::SaveWniosekExecute()
{
    TDocument *document = m_window.Document();
    // Without a document nothing happens and nothing is thrown, so a New or Open that asked to
    // save goes on.
    if (!document)
        return;
    // A cell still being edited is saved with the rest; a rejected one stops the save
    // (its balloon says why).
    if (!m_window.Controls().CommitTableEditors())
        throw EAbort();
    // A file name made only of spaces counts as none and leads to the dialog.
    if (!document->FileName().trimmed().isEmpty()) {
        confirmOverwriteOfChangedFile(*document);
        document->Save();
        return;
    }
    const std::optional<QString> fileName = m_window.Prompter().ChooseFile(TFilePurpose::SaveApplication);
    // A cancelled dialog throws here, unlike in Save As, so the New or Open waiting on this save
    // stops too.
    if (!fileName)
        throw EAbort();
    document->SaveAs(*fileName);
}

void TDocumentCommands::SaveWnisekAsExecute()
{
    TDocument *document = m_window.Document();
    // Unlike Save, this needs an edit page. A cancelled dialog just returns.
    if (!m_window.OnEditPage() || !document)
        return;
    if (!m_window.Controls().CommitTableEditors())
        throw EAbort();
    const std::optional<QString> fileName = m_window.Prompter().ChooseFile(TFilePurpose::SaveApplication);
    if (!fileName)
        return;
    document->SaveAs(*fileName);
}

void TDocumentCommands::ExitApplicationExecute()
{
    m_window.close();
}

// --- clipboard commands: the standard edit action of the focused field

void TDocumentCommands::EditCutExecute()
{
    if (!m_window.OnEditPage())
        return;
    QWidget *focus = QApplication::focusWidget();
    if (QLineEdit *edit = focusedLineEdit(focus)) {
        if (!edit->isReadOnly())
            edit->cut();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(focus)) {
        if (!memo->isReadOnly())
            memo->cut();
    }
}

void TDocumentCommands::EditCopyExecute()
{
    if (!m_window.OnEditPage())
        return;
    QWidget *focus = QApplication::focusWidget();
    if (QLineEdit *edit = focusedLineEdit(focus))
        edit->copy();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(focus))
        memo->copy();
}

void TDocumentCommands::EditPasteExecute()
{
    if (!m_window.OnEditPage())
        return;
    QWidget *focus = QApplication::focusWidget();
    if (QLineEdit *edit = focusedLineEdit(focus)) {
        if (!edit->isReadOnly())
            edit->paste();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(focus)) {
        if (!memo->isReadOnly())
            memo->paste();
    }
}

void TDocumentCommands::EditClearExecute()
{
    if (!m_window.OnEditPage())
        return;
    QWidget *focus = QApplication::focusWidget();
    // Only the selection goes; without one nothing is deleted.
    if (QLineEdit *edit = focusedLineEdit(focus)) {
        if (!edit->isReadOnly() && edit->hasSelectedText())
            edit->insert(QString());
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(focus)) {
        // removeSelectedText on a cursor with no selection changes nothing.
        if (!memo->isReadOnly())
            memo->textCursor().removeSelectedText();
    }
}

void TDocumentCommands::EditSelectAllExecute()
{
    if (!m_window.OnEditPage())
        return;
    QWidget *focus = QApplication::focusWidget();
    if (QLineEdit *edit = focusedLineEdit(focus))
        edit->selectAll();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(focus))
        memo->selectAll();
}

void TDocumentCommands::EditNieDotyczyExecute()
{
    QWidget *focused = QApplication::focusWidget();
    // Without a focused widget there is nothing to fill.
    if (!m_window.OnEditPage() || !focused)
        return;
    InsertNieDotyczy(focused, m_window.Prompter());
}

void TDocumentCommands::EditVerifyExecute()
{
    if (m_window.OnEditPage())
        m_window.MainNotebook()->setCurrentIndex(int(TPage::Verification));
}

} // namespace qkw
