// TDocumentCommands: the commands that create, open, save and close applications, and the
// clipboard and "(Nie dotyczy)" commands of the "Edycja" menu.
#pragma once

#include <QString>

#include <optional>

namespace qkw {

class TDocument;
class TMain;

// A refusal raises EAbort, a failure EError; the window's actions run them through
// RunCommand.
class TDocumentCommands
{
public:
    explicit TDocumentCommands(TMain &window) : m_window(window) {}

    void NewWniosekExecute();
    void OpenWniosekExecute();
    // Opens the named file as Open does after its dialog (a file given at start).
    void OpenFile(const QString &fileName);
    void SaveWniosekExecute();
    void SaveWnisekAsExecute();
    void ExitApplicationExecute();
    void EditCutExecute();
    void EditCopyExecute();
    void EditPasteExecute();
    void EditClearExecute();
    void EditSelectAllExecute();
    // Puts "(Nie dotyczy)" into the focused field (asking first when it holds a text).
    void EditNieDotyczyExecute();
    // Shows the verification page.
    void EditVerifyExecute();

    // The unsaved-changes question; Yes saves first. Refusals raise EAbort.
    void AskUnsavedChanges(const QString &question);

private:
    void closeDocument();
    // Before Save over a file someone else changed on the disk: asks whether to overwrite
    // it; a refusal raises EAbort.
    void confirmOverwriteOfChangedFile(const TDocument &document);
    // Open after the question: the dialog's choice, or `fileName` when given.
    void openDocument(const std::optional<QString> &fileName);

    TMain &m_window;
};

} // namespace qkw
