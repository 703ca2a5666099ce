// The printed application's costs: a filled application of 2, 10 and 20 jobs (30 budget items
// each) exported to PDF as `--export-pdf` does it (load, verification, pages, file), and the
// preview's pages laid out; the time per page shows whether the cost grows with the jobs alone.
// Run on demand: build/bench/bench_export   (off screen, no display needed; with
// QKW_BENCH_KEEP=1 the applications and their PDF files stay for a look, their folder is printed)
#include "BenchTiming.h"
#include "gui/printing/PrintManager.h"
#include "gui/printing/forms/PreparePrint.h"
#include "core/document/DocumentVerification.h"
#include "printing/PrintedApplication.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace qkw;
using qkw::bench::bestMs;

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("QKW_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        out << "files: " << dir.path() << '\n';
    }
    out << "jobs  pages  export-pdf ms  ms/page  preview ms\n";
    for (const int jobs : {2, 10, 20}) {
        const QString file = dir.filePath(u"wniosek-%1.qkw"_s.arg(jobs));
        test::FilledApplication(jobs, 30)->SaveAs(file);
        const QString pdf = dir.filePath(u"wniosek-%1.pdf"_s.arg(jobs));
        int pages = 0;
        const double exportMs = bestMs(3, [&] {
            const std::unique_ptr<TDocument> document = TDocument::Create(file);
            if (!VerifyDocument(*document).Passed())
                qFatal("the benchmark application does not pass the verification");
            printing::ExportPdf(*document, pdf, true);
        });
        const std::unique_ptr<TDocument> document = TDocument::Create(file);
        const double previewMs = bestMs(3, [&] {
            const std::unique_ptr<printing::TPreviewPages> preview = printing::GetPrintManagerForPreview(*document);
            pages = preview->Manager().PageCount();
        });
        out << qSetFieldWidth(4) << jobs << qSetFieldWidth(7) << pages << qSetFieldWidth(15)
            << QString::number(exportMs, 'f', 0) << qSetFieldWidth(9) << QString::number(exportMs / pages, 'f', 1)
            << qSetFieldWidth(12) << QString::number(previewMs, 'f', 0) << qSetFieldWidth(0) << '\n';
        out.flush();
    }
    return 0;
}
