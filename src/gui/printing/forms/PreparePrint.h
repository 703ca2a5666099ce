// The printed application: the forms it is made of in print order (PreparePrint), and the
// document's print operations — print, the pages of the preview, a PDF file — each stamping
// the footer's checksum text first.
#pragma once

#include "core/common/Strings.h"
#include "gui/printing/PrintManager.h"
#include "gui/printing/forms/PrintForm.h"

#include <QDate>
#include <QString>

#include <memory>

class QPrinter;

namespace qkw {
class TDocument;
}

namespace qkw::printing {

// The footer's checksum text of a test print and of the preview.
inline const QString TestPrintMark = u"PRÓBA"_s;
inline const QString PreviewMark = u"--------"_s;

// Creates every print form of the manager's document and queues their bands: the cover and
// part A, part B of every job (with its second and third year when it has them), the fund's
// page, the attachments of part A and those of every job. `today` is the pages' date.
// Elements the document lacks are printed empty and listed in `report`; without a report the
// first missing element ends the print.
void PreparePrint(TPrintManager &manager, TPrintReport *report = nullptr, QDate today = {});

// Copies the window into the document and writes the footer's checksum text into its "crc"
// element: the checksum for a final print, "PRÓBA" for a test print.
void StampForPrint(TDocument &document, bool final);

// Prints the application on `printer` (set up by the print dialog), with the watermark unless
// `final`; returns what was missing.
TPrintReport PrintDocument(TDocument &document, QPrinter &printer, bool final, TPrintProgress *progress = nullptr);

// The preview's pages: a manager laid out on an A4 PDF printer with the usual margins,
// together with that printer, which must live as long as the manager.
class TPreviewPages
{
public:
    TPreviewPages(TDocument &document, TPrintProgress *progress);
    ~TPreviewPages();

    TPrintManager &Manager() const { return *m_manager; }
    const TPrintReport &Report() const { return m_report; }

private:
    TPrintReport m_report;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<TPrintManager> m_manager;
};

// Stamps "--------" and lays out all pages for the preview; a failure leaves nothing behind.
std::unique_ptr<TPreviewPages> GetPrintManagerForPreview(TDocument &document, TPrintProgress *progress = nullptr);

// Writes the application as a PDF file of A4 portrait sheets: the same pages a print gives,
// with a title and the program as its creator. A failure removes a half-written file.
TPrintReport ExportPdf(TDocument &document, const QString &fileName, bool final,
                       TPrintProgress *progress = nullptr);

// An A4 printer with 5 mm margins writing a PDF file (no file: for laying out pages only).
std::unique_ptr<QPrinter> NewPdfPrinter(const QString &fileName);

} // namespace qkw::printing
