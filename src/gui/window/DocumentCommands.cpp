// TMain: the commands that create, open, save and close applications, and the clipboard
// commands of the "Edycja" menu.
#include "gui/window/MainForm.h"

#include "core/common/Prompt.h"
#include "core/common/Strings.h"
#include "core/document/Document.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/input/FieldInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>

namespace qkw {

namespace {

// The text editor behind the focused widget: a line edit (also the one inside an editable
// combo box) or a multi-line box.
QLineEdit *focusedLineEdit(QWidget *focus)
{
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(focus);
}

} // namespace

void TMain::askUnsavedChanges(const QString &question)
{
    if (!m_document || !m_document->IsModified())
        return;
    switch (m_prompter.Message(question, TMsgKind::Confirmation, TMsgButtons::YesNoCancel, TMsgResult::Cancel)) {
    case TMsgResult::Yes:
        SaveWniosekExecute(); // a cancelled save dialog or a failure ends the caller too
        break;
    case TMsgResult::No:
        break;
    default:
        throw EAbort();
    }
}

void TMain::closeDocument()
{
    ResetGui();
    m_document.reset();
}

void TMain::NewWniosekExecute()
{
    if (!OnEditPage())
        return;
    m_balloon->HideBalloonHint(true);
    if (m_document) {
        askUnsavedChanges(u"Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\n"
                            "Czy chcesz go zapisać teraz?"_s);
        closeDocument();
    }
    SetVerificationStatus(NotVerified);
    m_document = TDocument::Create(QString(), environment());
    m_notebook->setCurrentIndex(int(TPage::Wstep));
}

void TMain::OpenWniosekExecute()
{
    openDocument(std::nullopt);
}

void TMain::OpenFile(const QString &fileName)
{
    openDocument(fileName);
}

void TMain::openDocument(const std::optional<QString> &fileName)
{
    if (!OnEditPage())
        return;
    m_balloon->HideBalloonHint(true);
    if (m_document) {
        // The current application is released before the file is chosen.
        askUnsavedChanges(u"Aktualny Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\n"
                            "Czy chcesz go zapisać teraz?"_s);
        closeDocument();
    }
    SetVerificationStatus(NotVerified);
    const std::optional<QString> chosen = fileName ? fileName : m_prompter.ChooseFile(TFilePurpose::OpenApplication);
    if (!chosen)
        return;
    m_document = TDocument::Create(*chosen, environment());
    m_notebook->setCurrentIndex(int(TPage::Wstep));
    RefreshTaskDetails(false);
}

void TMain::SaveWniosekExecute()
{
    if (!m_document)
        return;
    // A cell still being edited is saved with the rest; a rejected one stops the save
    // (its balloon says why).
    if (!CommitTableEditors())
        throw EAbort();
    if (!m_document->FileName().trimmed().isEmpty()) {
        m_document->Save();
        return;
    }
    const std::optional<QString> fileName = m_prompter.ChooseFile(TFilePurpose::SaveApplication);
    if (!fileName)
        throw EAbort();
    m_document->SaveAs(*fileName);
}

void TMain::SaveWnisekAsExecute()
{
    if (!OnEditPage() || !m_document)
        return;
    if (!CommitTableEditors())
        throw EAbort();
    const std::optional<QString> fileName = m_prompter.ChooseFile(TFilePurpose::SaveApplication);
    if (!fileName)
        return;
    m_document->SaveAs(*fileName);
}

void TMain::ExitApplicationExecute()
{
    close();
}

// --- clipboard commands: the standard edit action of the focused field

void TMain::EditCutExecute()
{
    if (!OnEditPage())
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

void TMain::EditCopyExecute()
{
    if (!OnEditPage())
        return;
    QWidget *focus = QApplication::focusWidget();
    if (QLineEdit *edit = focusedLineEdit(focus))
        edit->copy();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(focus))
        memo->copy();
}

void TMain::EditPasteExecute()
{
    if (!OnEditPage())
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

void TMain::EditClearExecute()
{
    if (!OnEditPage())
        return;
    QWidget *focus = QApplication::focusWidget();
    // Only the selection goes; without one nothing is deleted.
    if (QLineEdit *edit = focusedLineEdit(focus)) {
        if (!edit->isReadOnly() && edit->hasSelectedText())
            edit->insert(QString());
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(focus)) {
        if (!memo->isReadOnly())
            memo->textCursor().removeSelectedText();
    }
}

void TMain::EditSelectAllExecute()
{
    if (!OnEditPage())
        return;
    QWidget *focus = QApplication::focusWidget();
    if (QLineEdit *edit = focusedLineEdit(focus))
        edit->selectAll();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(focus))
        memo->selectAll();
}

void TMain::EditNieDotyczyExecute()
{
    QWidget *focused = QApplication::focusWidget();
    if (!OnEditPage() || !focused)
        return;
    InsertNieDotyczy(focused, m_prompter);
}

void TMain::EditVerifyExecute()
{
    if (OnEditPage())
        m_notebook->setCurrentIndex(int(TPage::Verification));
}

} // namespace qkw
