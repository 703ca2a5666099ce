/*
 * Turns the queued bands of the print forms into recorded pages, then plays those pages onto the
 * printer. BuildPages runs two passes. layOutBands fills each band and stacks it on the current
 * page, breaking to a new page when the body has too little room; decoratePages then revisits
 * every page to paint its header, footer, binding line and hole marks. SetPaper derives all page
 * geometry from the printer's sheet, which stays cached in m_sheet until BuildPages or PrintPages
 * reads it again. The page number, title and paper are shared state that NewPage, SetPaper and the
 * decoration pass each set in turn.
 */
#include "gui/printing/PrintManager.h"

#include "core/common/Error.h"
#include "core/common/Strings.h"
#include "gui/printing/Band.h"
#include "gui/printing/PagePrinting.h"
#include "gui/printing/PrintFormBase.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace qkw::printing {

namespace {

constexpr double HoleDistanceMm = 80;           // ISO 838: the holes' centres are 80 mm apart
constexpr int MaxPlacementsOfOneBand = 1000000; // a form that always asks again is a fault
const QColor DecorationColour(204, 204, 204);

int toLayout(double deviceUnits, double dpi)
{
    // Rounds down to whole layout units. The small epsilon keeps a product that should be exact,
    // such as deviceUnits equal to dpi giving LayoutDpi, from falling one unit short through
    // floating-point error.
    return int(std::floor(deviceUnits * LayoutDpi / dpi + 1e-9));
}

} // namespace

// A null progress or query is replaced by the manager's own silent progress and Qt-backed query,
// so m_progress and m_query are always usable.
TPrintManager::TPrintManager(const TDocument &document, QPrinter &printer, TPrintProgress *progress,
                             const TPrinterQuery *query)
    : m_document(document)
    , m_printer(printer)
    , m_progress(progress ? *progress : m_silentProgress)
    , m_query(query ? *query : m_ownQuery)
{
}

TPrintManager::~TPrintManager()
{
    // Pages first: they may still hold an open canvas; the bands go with their forms.
    m_current.reset();
    m_pages.clear();
    m_bands.clear();
    m_forms.clear();
}

// Only the pointer is kept, since the form owns the band. A band whose form belongs to another
// manager, or to none, is refused. Adding a band twice queues it twice.
void TPrintManager::AddBand(TBand &band)
{
    if (!band.Form() || &band.Form()->Manager() != this)
        throw EError(u"TPrintManager.AddBand() >> band \"%1\" belongs to no form of this manager!"_s.arg(band.Name()));
    m_bands.push_back(&band);
}

// Takes effect at the next SetPaper, which fills the band to measure the header height; null means
// no header and a height of 0.
void TPrintManager::SetHeaderBand(TBand *band)
{
    m_headerBand = band;
}

void TPrintManager::SetFooterBand(TBand *band)
{
    m_footerBand = band;
}

bool TPrintManager::IsDuplexLongEdge() const
{
    return m_query.IsDuplexLongEdge(m_printer);
}

void TPrintManager::readSheet()
{
    // Without a list from the printer, its own page size is kept; with a list, A4 must be both
    // offered and accepted.
    if (const std::optional<QList<QPageSize>> sizes = m_query.SupportedPageSizes(m_printer)) {
        if (!OffersA4(*sizes) || !m_printer.setPageSize(QPageSize(QPageSize::A4)))
            throw EError(u"Ta drukarka nie wspiera papieru A4!"_s);
    }
    // Every sheet goes through the printer in portrait; landscape pages are turned on it.
    m_printer.setPageOrientation(QPageLayout::Portrait);
    TSheet sheet;
    sheet.DpiX = m_printer.logicalDpiX();
    sheet.DpiY = m_printer.logicalDpiY();
    sheet.Paper = m_printer.paperRect(QPrinter::DevicePixel);
    sheet.Printable = m_printer.pageRect(QPrinter::DevicePixel);
    // SetPaper divides by both DPI values and sizes pages from the printable area, so none of them
    // may be zero or empty.
    if (sheet.DpiX <= 0 || sheet.DpiY <= 0 || sheet.Printable.isEmpty())
        throw EError(u"Drukarka \"%1\" nie podaje rozmiaru obszaru wydruku."_s.arg(outputName()));
    m_sheet = sheet;
}

void TPrintManager::SetPaper(TPaper paper)
{
    if (paper == TPaper::ppCurrent)
        paper = m_paper;
    if (paper != TPaper::ppA4Portrait && paper != TPaper::ppA4Landscape)
        throw EError(u"TPrintManager.SetPaper() >> unknown TPaper!"_s);
    // The sheet is read once and cached; BuildPages and PrintPages drop it so the printer is read
    // again.
    if (!m_sheet)
        readSheet();
    const TSheet &sheet = *m_sheet;
    const double offsetLeft = sheet.Printable.left() - sheet.Paper.left();
    const double offsetTop = sheet.Printable.top() - sheet.Paper.top();
    if (paper == TPaper::ppA4Portrait) {
        m_pageWidth = toLayout(sheet.Printable.width(), sheet.DpiX);
        m_pageHeight = toLayout(sheet.Printable.height(), sheet.DpiY);
        m_physicalOffsetX = qRound(offsetLeft * LayoutDpi / sheet.DpiX);
    } else {
        // The page's left edge lies along the top of the sheet.
        m_pageWidth = toLayout(sheet.Printable.height(), sheet.DpiY);
        m_pageHeight = toLayout(sheet.Printable.width(), sheet.DpiX);
        // In landscape the top offset is the one that counts, because the sheet's top edge becomes
        // the page's left edge.
        m_physicalOffsetX = qRound(offsetTop * LayoutDpi / sheet.DpiY);
    }
    m_paper = paper;
    // 80 mm to inches, then to layout units.
    m_holeSpacing = qRound(HoleDistanceMm / 25.4 * LayoutDpi);
    // Bands should start BindingEdge units from the paper edge, and the printer's unprintable
    // strip counts toward that. For example, an offset of 20 leaves a margin of 35, while an
    // offset of 55 or more leaves none.
    m_leftMargin = std::max(0, BindingEdge - m_physicalOffsetX);
    m_bandWidth = m_pageWidth - m_leftMargin;
    // Filling the frame bands at the new width measures them, so every SetPaper also refills
    // header and footer; the body is what remains between them.
    m_headerHeight = fillFrameBand(m_headerBand);
    m_footerHeight = fillFrameBand(m_footerBand);
    m_bodyHeight = m_pageHeight - m_headerHeight - m_footerHeight;
}

int TPrintManager::fillFrameBand(TBand *band)
{
    if (!band)
        return 0;
    // The again flag is ignored: a header or footer is filled once and its height is taken as it
    // is.
    FitBandWidth(*band);
    bool again = false;
    band->Form()->FillBand(*band, again);
    return band->Height();
}

void TPrintManager::FitBandWidth(TBand &band) const
{
    band.SetBandWidth(m_bandWidth);
}

void TPrintManager::NewPage(TPaper paper)
{
    if (paper != TPaper::ppCurrent)
        SetPaper(paper);
    else if (m_pageWidth < 0)
        SetPaper(m_paper);
    if (m_current)
        FinishPage();
    m_spaceLeft = m_bodyHeight;
    m_currentY = m_headerHeight;
    m_current = std::make_unique<TPage>(m_pageWidth, m_paper, m_currentTitle, m_pageHeight);
    ++m_pageNumber;
    // On long-edge duplex, even pages (the backs of sheets) keep their margin on the right, so
    // bands start at 0. For example, page 2 gets offset 0 and page 3 gets m_leftMargin.
    m_pageOffsetX = (m_pageNumber % 2 == 0 && IsDuplexLongEdge()) ? 0 : m_leftMargin;
}

void TPrintManager::FinishPage()
{
    if (m_current)
        m_pages.push_back(std::move(m_current));
}

void TPrintManager::BuildPages()
{
    // Pages are built once per manager; a failed build leaves m_built false, so it can be tried
    // again.
    if (m_built)
        return;
    if (m_bands.empty())
        throw EError(u"Brak danych do wydruku."_s);
    m_current.reset();
    m_pages.clear();
    m_sheet.reset(); // the printer may have been set up anew since
    try {
        SetPaper(TPaper::ppA4Portrait);
        // Numbering restarts here, so NewPage makes the first page number 1.
        m_pageNumber = 0;
        NewPage(TPaper::ppA4Portrait);
        TProgressScope progress(m_progress, BandCount(), u"Przygotowywanie danych..."_s);
        layOutBands();
        FinishPage();
        decoratePages(progress);
    } catch (...) {
        // A set of pages that could not be finished is never printed or shown.
        m_current.reset();
        m_pages.clear();
        throw;
    }
    m_built = true;
}

void TPrintManager::layOutBands()
{
    int placements = 0;
    // The index moves on only when a band is done. A band that asks to be filled again is placed
    // again, possibly on further pages.
    for (size_t i = 0; i < m_bands.size();) {
        TBand &band = *m_bands[i];
        FitBandWidth(band);
        bool again = false;
        band.Form()->FillBand(band, again);
        const int height = band.Height();
        // A band of height 0 takes no room and is not painted, but it may still ask to be filled
        // again.
        if (height > 0) {
            m_progress.KeepResponsive();
            // Such a band would not fit even on an empty page, so page breaks would never end.
            if (height > m_bodyHeight)
                throw EError(u"Band Height is bigger than available space! Can't continue!"_s);
            // Example: with a body of 1000 and bands of 400, 400 and 300, the third finds only 200
            // left and starts the second page just below its header.
            if (m_spaceLeft < height) {
                FinishPage();
                NewPage(TPaper::ppCurrent);
            }
            QPainter &canvas = m_current->GetCanvas();
            canvas.save();
            band.PaintAt(canvas, QPoint(m_pageOffsetX, m_currentY));
            canvas.restore();
            m_currentY += height;
            m_spaceLeft -= height;
        }
        if (again) {
            // Counts consecutive fills of the same band; the count is reset once the band is done.
            if (++placements > MaxPlacementsOfOneBand)
                throw EError(u"TPrintManager.BuildPages() >> band \"%1\" never ends!"_s.arg(band.Name()));
            continue;
        }
        placements = 0;
        m_progress.Advance();
        ++i;
    }
}

void TPrintManager::decoratePages(TProgressScope &progress)
{
    // The layout pass's scope is reused, restarted with the page count as its maximum.
    progress->SetActionText(u"Formatowanie stron..."_s);
    progress->SetPosition(0);
    progress->SetMaximum(PageCount());
    for (int i = 0; i < PageCount(); ++i) {
        TPage &page = *m_pages[size_t(i)];
        // Number, title and paper are set back to this page's, so PageNumber(), CurrentTitle() and
        // the geometry describe this page while its header and footer are filled.
        m_pageNumber = i + 1;
        m_currentTitle = page.Title();
        SetPaper(page.Paper());
        m_pageOffsetX = (m_pageNumber % 2 == 0 && IsDuplexLongEdge()) ? 0 : m_leftMargin;
        decorate(page);
        progress->Advance();
        page.Finalize();
    }
}

void TPrintManager::decorate(TPage &page)
{
    QPainter &canvas = page.GetCanvas();
    if (m_headerBand) {
        // Each frame band is refilled for this page before painting: the header at the top, the
        // footer flush with the page's bottom.
        fillFrameBand(m_headerBand);
        canvas.save();
        m_headerBand->PaintAt(canvas, QPoint(m_pageOffsetX, 0));
        canvas.restore();
    }
    if (m_footerBand) {
        fillFrameBand(m_footerBand);
        canvas.save();
        m_footerBand->PaintAt(canvas, QPoint(m_pageOffsetX, m_pageHeight - m_footerHeight));
        canvas.restore();
    }
    m_progress.KeepResponsive();

    canvas.save();
    canvas.setPen(QPen(DecorationColour, 1, Qt::SolidLine));
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // This is the same test as the page offset, so the line follows the side where the margin
    // lies.
    if (m_pageNumber % 2 == 0 && IsDuplexLongEdge()) {
        // The back of a sheet turned on its long edge is bound on the right.
        const int x = m_pageWidth - m_leftMargin + 3;
        canvas.drawLine(x, 10, x, m_pageHeight - 10);
    } else {
        const int x = m_leftMargin - 3;
        canvas.drawLine(x, 10, x, m_pageHeight - 10);
        canvas.setBrush(Qt::NoBrush);
        // Page coordinates start at the printable area, so subtracting the physical offset places
        // the marks HoleEdge units from the paper edge.
        const int left = HoleEdge - m_physicalOffsetX;
        // The circles are centred about the page's middle, HoleSpacing apart. With a height of
        // 1000 and a spacing of 300, their tops fall at 340 and 640 and their centres at 350 and
        // 650.
        canvas.drawEllipse(left, (m_pageHeight - m_holeSpacing - HoleSize) / 2, HoleSize, HoleSize);
        canvas.drawEllipse(left, (m_pageHeight + m_holeSpacing - HoleSize) / 2, HoleSize, HoleSize);
    }
    canvas.restore();
}

QString TPrintManager::outputName() const
{
    return m_printer.outputFileName().isEmpty() ? m_printer.printerName() : m_printer.outputFileName();
}

void TPrintManager::PrintPages(bool final)
{
    BuildPages();
    if (PageCount() == 0)
        throw EError(u"Brak stron do wydruku."_s);
    // Reading the sheet again means the pages are played onto the printer's current printable area
    // and DPI.
    m_sheet.reset();
    SetPaper(TPaper::ppA4Portrait);

    int first = 1;
    int last = PageCount();
    // A range applies only when the user chose one with a start. A missing end means the last
    // page, and both ends are clamped to the existing pages: 3 to 10 of 5 prints 3 to 5, while 7
    // to 9 of 5 throws.
    if (m_printer.printRange() == QPrinter::PageRange && m_printer.fromPage() > 0) {
        first = std::max(first, m_printer.fromPage());
        last = std::min(last, m_printer.toPage() > 0 ? m_printer.toPage() : last);
    }
    if (first > last)
        throw EError(u"Brak stron do wydruku."_s);

    const bool toFile = !m_printer.outputFileName().isEmpty();
    QPainter painter;
    if (!painter.begin(&m_printer)) {
        throw EError(toFile ? u"Nie można utworzyć pliku \"%1\"."_s.arg(outputName())
                            : u"Nie można rozpocząć wydruku na drukarce \"%1\"."_s.arg(outputName()));
    }
    const auto pageFailure = [&](int number) {
        return toFile ? u"Błąd zapisu pliku \"%1\" przy stronie %2 z %3. Wydruk przerwano."_s.arg(outputName())
                            .arg(number).arg(PageCount())
                      : u"Drukarka \"%1\" zgłosiła błąd przy stronie %2 z %3. Wydruk przerwano."_s.arg(outputName())
                            .arg(number).arg(PageCount());
    };
    try {
        TProgressScope progress(m_progress, last - first + 1, u"Drukowanie..."_s);
        const TSheet &sheet = *m_sheet;
        for (int number = first; number <= last; ++number) {
            // The first page needs no new sheet; each later page does, and a refused new page ends
            // the job.
            if (number > first && !m_printer.newPage())
                throw EError(pageFailure(number));
            // A test print, where final is false, carries the watermark.
            PrintPageOnSheet(painter, Page(number - 1), sheet.Printable.size(), sheet.DpiX, sheet.DpiY, !final);
            if (m_printer.printerState() == QPrinter::Error || m_printer.printerState() == QPrinter::Aborted)
                throw EError(pageFailure(number));
            progress->Advance();
        }
        // A failure while ending the job is reported at the last page.
        if (!painter.end() || m_printer.printerState() == QPrinter::Error)
            throw EError(pageFailure(last));
    } catch (...) {
        // Nothing half-printed stays behind: the job is abandoned, a half-written file removed.
        if (painter.isActive()) {
            m_printer.abort();
            painter.end();
        }
        if (toFile)
            QFile::remove(m_printer.outputFileName());
        throw;
    }
}

} // namespace qkw::printing
