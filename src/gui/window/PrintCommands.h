// TPrintCommands: "Drukuj...", "Wydruk próbny", "Eksportuj do PDF..." and "Podgląd wydruku" of
// the main window — their refusals and questions, the window locked while the pages are made
// and printed, the print dialog through the prompter.
#pragma once

#include <QObject>
#include <QPointer>

class QAction;

namespace qkw {

class TMain;

class TPrintCommands : public QObject
{
    Q_OBJECT

public:
    // Connects the window's print actions and adds the export command beside them.
    explicit TPrintCommands(TMain &window);

    // The final print (`final`) or the test print.
    void PrintWniosekExecute(bool final);
    // The final print's pages into a PDF file the user chooses.
    void ExportPdfExecute();
    // "Podgląd wydruku": the pages of the window's values on the preview page.
    void PrintPreviewExecute();

    QAction *ExportAction() const { return m_export; }

private:
    // The final print's conditions: verified without errors, saved if the user wants.
    // False when the command ends here.
    bool finalAllowed();

    TMain &m_window;
    QPointer<QAction> m_export;
};

} // namespace qkw
