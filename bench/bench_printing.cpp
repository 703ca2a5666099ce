// Printing: laying out and recording pages of test bands (20, 100 and 200 pages), playing
// 200 recorded pages into a PDF file, and the memory the recorded pages take.
#include "BenchTiming.h"

#include "core/common/Strings.h"
#include "core/document/Document.h"
#include "gui/printing/Band.h"
#include "gui/printing/PageFrame.h"
#include "gui/printing/PrintFormBase.h"
#include "gui/printing/PrintFonts.h"
#include "gui/printing/PrintManager.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

using namespace qkw;
using namespace qkw::printing;

namespace {

// Bands of a bold heading and a word-wrapped paragraph of about four lines each.
class TBenchForm : public TPrintFormBase
{
public:
    // Adds `bands` bands, each with a bold auto-sized heading above a word-wrapped auto-sized text
    // with a grey bottom frame, and hands each band to the manager as it is made.
    TBenchForm(TPrintManager &manager, int bands) : TPrintFormBase(manager)
    {
        for (int i = 0; i < bands; ++i) {
            TBand &band = AddBand(u"Band%1"_s.arg(i));
            band.SetPadding(QMargins(10, 2, 10, 2));
            auto &heading = band.Add<TLabel>(u"Heading"_s);
            heading.SetAlign(TAlign::Top);
            heading.SetFont(PrintFont(u"Times New Roman"_s, 17, TFontStyle::Bold));
            heading.SetAutoSize(true);
            auto &text = band.Add<TLabel>(u"Text"_s);
            text.SetAlign(TAlign::Top);
            text.SetWordWrap(true);
            text.SetAutoSize(true);
            text.SetFrame(TFrameSide::Bottom, QColor(192, 192, 192));
            manager.AddBand(band);
        }
    }
    // Fills the band's two labels: the heading becomes "Punkt " plus the band's name (for example
    // "Punkt Band7"), and the text is the same paragraph in every band; the flag is left
    // untouched.
    void FillBand(TBand &band, bool &) override
    {
        // Built once on the first call and shared by every later band.
        static const QString paragraph =
            u"Zadanie obejmuje szkolenia zawodowe, doradztwo i wsparcie w poszukiwaniu pracy dla osób "
            "niepełnosprawnych z terenu województwa, prowadzone w małych grupach przez doświadczonych "
            "trenerów, z materiałami dostosowanymi do potrzeb uczestników i z oceną rezultatów po zakończeniu."_s;
        static_cast<TLabel &>(*band.Find(u"Heading"_s)).SetCaption(u"Punkt "_s + band.Name());
        static_cast<TLabel &>(*band.Find(u"Text"_s)).SetCaption(paragraph);
    }
};

// Resident memory in KiB, read from the VmRSS line of /proc/self/status; for example "VmRSS:
// 52340 kB" gives 52340. It gives 0 where the file cannot be opened or has no such line.
qint64 residentKb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// The page frame form is created and installed before the bench form. 13 bands are asked for each
// requested page, so 20 pages ask for 260 bands. BuildPages then lays out and records the pages,
// which the returned manager holds.
std::unique_ptr<TPrintManager> build(const TDocument &document, QPrinter &printer, int pages)
{
    auto manager = std::make_unique<TPrintManager>(document, printer);
    manager->CreateForm<TPageFrameForm>().Install();
    manager->CreateForm<TBenchForm>(pages * 13); // about 13 bands fill a page
    manager->BuildPages();
    return manager;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::unique_ptr<TDocument> document = TDocument::Create(QString());
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"bench.pdf"_s));

    // The page count actually made can differ from the one asked for, so the time per page divides
    // by `made`.
    for (const int pages : {20, 100, 200}) {
        int made = 0;
        // Each of the five runs builds a new manager and frees it at the end of the lambda, so
        // every run starts from nothing.
        const double ms = bench::bestMs(5, [&] { made = build(*document, printer, pages)->PageCount(); });
        std::printf("layout and record, asked %3d pages (%3d made): %7.1f ms, %.2f ms per page\n", pages, made,
                    ms, ms / made);
    }

    // The manager is kept alive after this, so the growth between the two readings includes its
    // 200 recorded pages.
    const qint64 before = residentKb();
    auto manager = build(*document, printer, 200);
    const qint64 after = residentKb();
    qsizetype recorded = 0;
    for (int i = 0; i < manager->PageCount(); ++i)
        recorded += manager->Page(i).RecordedSize();
    std::printf("memory of %d recorded pages: %.1f MB recorded, %.1f MB resident growth\n", manager->PageCount(),
                recorded / 1048576.0, (after - before) / 1024.0);

    // Each of the three runs plays the same recorded pages into the one output file, so the size
    // printed is the size after the last run.
    const double pdfMs = bench::bestMs(3, [&] { manager->PrintPages(true); });
    std::printf("playing %d recorded pages into a PDF: %.1f ms (%.2f ms per page), file %.1f MB\n", manager->PageCount(),
                pdfMs, pdfMs / manager->PageCount(), QFile(printer.outputFileName()).size() / 1048576.0);
    return 0;
}
