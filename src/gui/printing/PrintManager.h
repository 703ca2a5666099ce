// TPrintManager: stacks the bands of the print forms onto A4 pages (first pass), decorates
// every page with header, footer, binding line and punch-hole marks (second pass), and
// plays the recorded pages onto a printer or a PDF file; the preview plays the same pages.
#pragma once

#include "gui/printing/Page.h"
#include "gui/printing/Paper.h"
#include "gui/printing/PrintProgress.h"
#include "gui/printing/PrinterQuery.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPrinter;

namespace qkw {
class TDocument;
}

namespace qkw::printing {

class TBand;
class TPrintFormBase;

class TPrintManager
{
public:
    // A manager for printing `document` on `printer` (a printer or a PDF file the caller
    // chose). Without `progress` nothing is shown; without `query` the printer is asked
    // through Qt. The caller keeps all four alive as long as the manager.
    TPrintManager(const TDocument &document, QPrinter &printer, TPrintProgress *progress = nullptr,
                  const TPrinterQuery *query = nullptr);
    ~TPrintManager();

    TPrintManager(const TPrintManager &) = delete;
    TPrintManager &operator=(const TPrintManager &) = delete;

    const TDocument &PrintedDocument() const { return m_document; }
    QPrinter &Printer() const { return m_printer; }

    // A print form owned by the manager: `TForm(manager, args...)`.
    template <class TForm, class... Args>
    TForm &CreateForm(Args &&...args)
    {
        auto form = std::make_unique<TForm>(*this, std::forward<Args>(args)...);
        TForm &created = *form;
        m_forms.push_back(std::move(form));
        return created;
    }

    // Queues a band of one of this manager's forms; the order of queuing is the order of printing.
    void AddBand(TBand &band);
    void SetHeaderBand(TBand *band);
    void SetFooterBand(TBand *band);
    TBand *HeaderBand() const { return m_headerBand; }
    TBand *FooterBand() const { return m_footerBand; }
    TBand &Band(int index) const { return *m_bands.at(size_t(index)); }
    int BandCount() const { return int(m_bands.size()); }

    const TPage &Page(int index) const { return *m_pages.at(size_t(index)); }
    int PageCount() const { return int(m_pages.size()); }

    // Selects A4 on the printer and computes the page geometry for `paper`.
    void SetPaper(TPaper paper);
    // Starts a new current page (`ppCurrent` keeps the orientation).
    void NewPage(TPaper paper);
    // Appends the current page to the pages; there is then no current page.
    void FinishPage();
    // Gives `band` exactly the band width.
    void FitBandWidth(TBand &band) const;
    // Lays out all bands and decorates all pages, once.
    void BuildPages();
    // Builds if needed and prints every page (or the range chosen on the printer); a test
    // print (`final` false) carries the watermark. A failure ends the print job and removes
    // a half-written file before it is passed on.
    void PrintPages(bool final);

    void SetCurrentTitle(const QString &title) { m_currentTitle = title; }
    const QString &CurrentTitle() const { return m_currentTitle; }

    bool Built() const { return m_built; }
    TPaper Paper() const { return m_paper; }
    int PageWidth() const { return m_pageWidth; }
    int PageHeight() const { return m_pageHeight; }
    int HeaderHeight() const { return m_headerHeight; }
    int FooterHeight() const { return m_footerHeight; }
    int BodyHeight() const { return m_bodyHeight; }
    int SpaceLeft() const { return m_spaceLeft; }
    int CurrentY() const { return m_currentY; }
    int BandWidth() const { return m_bandWidth; }
    int LeftMargin() const { return m_leftMargin; }
    int PageOffsetX() const { return m_pageOffsetX; }
    int PhysicalOffsetX() const { return m_physicalOffsetX; }
    int HoleSpacing() const { return m_holeSpacing; }
    int PageNumber() const { return m_pageNumber; }
    bool IsDuplexLongEdge() const;

    // Left edge of the band area and the binding decoration's geometry, both in layout units.
    static constexpr int BindingEdge = 55;   // bands start this far from the paper's left edge
    static constexpr int HoleEdge = 26;      // punch-hole marks start this far from it
    static constexpr int HoleSize = 20;

private:
    // The printable area of a portrait A4 sheet, in device units of the printer.
    struct TSheet
    {
        QRectF Paper;
        QRectF Printable;
        double DpiX = 0;
        double DpiY = 0;
    };

    void readSheet();
    int fillFrameBand(TBand *band);
    void layOutBands();
    void decoratePages(TProgressScope &progress);
    void decorate(TPage &page);
    QString outputName() const;

    const TDocument &m_document;
    QPrinter &m_printer;
    TPrintProgress m_silentProgress;
    TPrintProgress &m_progress;
    TPrinterQuery m_ownQuery;
    const TPrinterQuery &m_query;

    std::vector<std::unique_ptr<TPrintFormBase>> m_forms;
    std::vector<TBand *> m_bands;
    std::vector<std::unique_ptr<TPage>> m_pages;
    std::unique_ptr<TPage> m_current;
    TBand *m_headerBand = nullptr;
    TBand *m_footerBand = nullptr;
    std::optional<TSheet> m_sheet;

    bool m_built = false;
    TPaper m_paper = TPaper::ppA4Portrait;
    int m_pageWidth = -1;
    int m_pageHeight = -1;
    int m_headerHeight = -1;
    int m_footerHeight = -1;
    int m_currentY = -1;
    int m_bandWidth = 0;
    int m_bodyHeight = 0;
    int m_spaceLeft = 0;
    int m_leftMargin = 0;
    int m_pageOffsetX = 0;
    int m_physicalOffsetX = 0;
    int m_holeSpacing = 0;
    int m_pageNumber = 0;
    QString m_currentTitle;
};

} // namespace qkw::printing
