// The print preview in the window, on the filled 20-job application of the export benchmark
// (30 budget items a job): opening the preview (all pages laid out, the first one drawn),
// turning a page and changing the zoom, each measured up to the finished repaint of the viewport.
// Run on demand: build/bench/bench_preview [jobs]   (off screen, no display needed; with
// QKW_BENCH_SHOTS=FOLDER the window is saved there as pictures at fit width and at 400 %)
#include "BenchTiming.h"
#include "BenchWindow.h"
#include "core/document/Document.h"
#include "gui/printing/PrintManager.h"
#include "gui/printing/ProgressDialogSink.h"
#include "gui/printing/forms/PreparePrint.h"
#include "gui/window/IdlePass.h"
#include "gui/window/PrintPreview.h"
#include "gui/window/PrintPreviewViewport.h"
#include "gui/window/PrintPreviewZoom.h"
#include "printing/PrintedApplication.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>

using namespace qkw;
using qkw::bench::medianMs;

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int jobs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    QTemporaryDir dir;
    const QString file = dir.filePath(u"wniosek.qkw"_s);
    test::FilledApplication(jobs, 30)->SaveAs(file);

    bench::TFilePrompter prompter;
    TMain window(prompter);
    window.show();
    window.Commands().OpenFile(file);
    QCoreApplication::processEvents();
    auto *preview = qobject_cast<TPrintPreview *>(window.TopNotebook()->widget(TMain::PrintPreviewPage));
    QWidget *viewport = preview->Viewport()->viewport();
    const auto command = [&](const QString &name) {
        QAction *action = preview->Action(name);
        return [action, viewport] {
            action->trigger();
            QCoreApplication::processEvents(); // scroll bars shown or hidden
            viewport->repaint();
        };
    };

    QTextStream out(stdout);
    const double openMs = bench::bestMs(3, [&] {
        window.Idle().Run();
        window.Action(u"PrintPreview"_s)->trigger();
        QCoreApplication::processEvents();
        viewport->repaint();
    });
    const int pages = preview->Manager()->PageCount();
    // What opening costs besides laying out the pages: the progress dialog kept responsive.
    const double pagesMs = bench::bestMs(3, [&] { printing::GetPrintManagerForPreview(*window.Document()); });
    const double dialogMs = bench::bestMs(3, [&] {
        printing::TProgressDialogSink progress(&window);
        printing::GetPrintManagerForPreview(*window.Document(), &progress);
    });
    out << "preview of " << jobs << " jobs, " << pages << " pages, viewport " << viewport->width() << " x "
        << viewport->height() << '\n';
    out << "open the preview:            " << QString::number(openMs, 'f', 0) << " ms (pages alone "
        << QString::number(pagesMs, 'f', 0) << " ms, with the progress dialog " << QString::number(dialogMs, 'f', 0)
        << " ms)\n";

    int step = 0;
    const QString turns[] = {u"PreviewNextPage"_s, u"PreviewPrevPage"_s};
    out << "turn a page at 100 %:        "
        << QString::number(medianMs(50, [&] { command(turns[step++ % 2])(); }), 'f', 1) << " ms\n";
    out << "last page / first page:      "
        << QString::number(
               medianMs(20, [&] { command(step++ % 2 ? u"PreviewLastPage"_s : u"PreviewFirstPage"_s)(); }), 'f', 1)
        << " ms\n";
    for (const auto &[label, entry] : {std::pair{"fit width", int(preview::ZoomFitWidth)},
                                       std::pair{"whole page", int(preview::ZoomWholePage)},
                                       std::pair{"400 %", int(preview::ZoomLastLevel)}}) {
        // From another level to this one and back: each change is one zoom change and repaint.
        const int other = entry == preview::Zoom100 ? preview::ZoomFirstLevel : preview::Zoom100;
        const double ms = medianMs(40, [&] {
            preview->ZoomCombo()->setCurrentIndex(preview->ZoomCombo()->currentIndex() == entry ? other : entry);
            QCoreApplication::processEvents();
            viewport->repaint();
        });
        out << "zoom change to/from " << label << ": " << QString::number(ms, 'f', 1) << " ms\n";
    }
    preview->ZoomCombo()->setCurrentIndex(preview::ZoomLastLevel);
    out << "turn a page at 400 %:        "
        << QString::number(medianMs(50, [&] { command(turns[step++ % 2])(); }), 'f', 1) << " ms\n";
    out << "zoom in/out (Ctrl+wheel):    "
        << QString::number(medianMs(40, [&] {
                               command(step++ % 2 ? u"PreviewZoomMinus"_s : u"PreviewZoomPlus"_s)();
                           }), 'f', 1)
        << " ms\n";
    if (const QString shots = qEnvironmentVariable("QKW_BENCH_SHOTS"); !shots.isEmpty()) {
        command(u"PreviewNextPage"_s)();
        for (const auto &[name, entry] : {std::pair{"fit-width", int(preview::ZoomFitWidth)},
                                          std::pair{"400", int(preview::ZoomLastLevel)}}) {
            preview->ZoomCombo()->setCurrentIndex(entry);
            QCoreApplication::processEvents();
            window.grab().save(QDir(shots).filePath(u"preview-%1.png"_s.arg(QLatin1StringView(name))));
        }
    }
    return 0;
}
