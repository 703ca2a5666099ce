// The verification on a 20-job application with three-year jobs and both schedules: the
// engine over the document (as --verify runs it), and the whole pass in the window with the
// list shown and events handled at every step, its longest gap between two steps (the window
// repaints at every step) and scrolling the finished list.
// Run on demand: build/bench/bench_verification [jobs]   (off screen, no display needed)
#include "BenchTiming.h"
#include "core/common/Prompt.h"
#include "core/config/Configuration.h"
#include "core/document/Document.h"
#include "core/document/DocumentValues.h"
#include "core/document/DocumentVerification.h"
#include "gui/messages/VerificationList.h"
#include "gui/window/DocumentCommands.h"
#include "gui/window/MainForm.h"
#include "gui/window/VerificationRun.h"
#include "support/SampleApplication.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;
using namespace qkw;
using qkw::bench::medianMs;

int main(int argc, char *argv[])
{
    // The platform is chosen before QApplication is built, so that the window and its painting run
    // with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The first argument sets the job count; text that is not a number gives 0 through toInt.
    const int jobs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    Configuration().GetItem(u"UseAZ4"_s).Value = u"Tak"_s;
    Configuration().GetItem(u"UseBZ4"_s).Value = u"Tak"_s;
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"bench.qkw"_s);
    {
        const std::unique_ptr<TDocument> document = TDocument::Create(QString());
        test::FillApplication(*document, jobs);
        const QStringList tasks = TTaskCatalogue().LoadTaskCatalogue();
        for (int job = 0; job < jobs; ++job) {
            TDocumentValues values(*document, job, tasks);
            // Each job's B1_IleLat is set to three years, and Store writes the value back into the
            // document before it is saved.
            values.SetText(u"B1_IleLat"_s, u"3 lata"_s);
            values.Store();
        }
        document->SaveAs(fileName);
    }

    QTextStream out(stdout);
    // The silent prompter answers every question with its default button, so loading never waits
    // for anyone.
    TSilentPrompter quiet;
    TDocumentEnvironment env;
    env.Prompter = &quiet;
    const std::unique_ptr<TDocument> document = TDocument::Create(fileName, env);
    TVerificationReport report;
    // The document was loaded once, above, so the median of 10 runs times the verification alone,
    // as the "load excluded" label says.
    const double engine = medianMs(10, [&] { report = VerifyDocument(*document); });
    out << jobs << " jobs, " << report.All() << " lines (" << report.Errors() << " errors)\n";
    out << "engine over the document (--verify, load excluded): " << engine << " ms\n";

    TSilentPrompter prompter;
    TMain window(prompter);
    window.resize(1000, 750);
    window.show();
    window.Commands().OpenFile(fileName);
    window.Action(u"EditVerify"_s)->trigger();
    // Pending events are handled here, so work queued by opening the file and triggering the
    // action is not counted in the pass timed below.
    QCoreApplication::processEvents();

    QElapsedTimer gap;
    double longestGap = 0;
    QString previousStep;
    QString longestBefore;
    // The hook measures the time since the previous step. The first call only starts the timer,
    // because the timer is not yet valid then. longestBefore keeps the step that came before the
    // longest gap.
    window.VerificationRun().SetStepHook([&](const QString &step) {
        if (gap.isValid() && double(gap.nsecsElapsed()) / 1e6 > longestGap) {
            longestGap = double(gap.nsecsElapsed()) / 1e6;
            longestBefore = previousStep;
        }
        previousStep = step;
        gap.start();
    });
    QElapsedTimer total;
    total.start();
    window.VerificationRun().RunVerification();
    const double pass = double(total.nsecsElapsed()) / 1e6;
    TVerificationList &list = *window.VerificationResults();
    out << "window pass, list shown: " << pass << " ms for " << list.Elements().size()
        << " lines; longest gap between two steps " << longestGap << " ms (after step " << longestBefore << ")\n";

    QScrollBar *bar = list.ScrollBox()->verticalScrollBar();
    int position = 0;
    out << "scrolling the list one page and repainting: " << medianMs(50, [&] {
        // The position moves one page and wraps at the maximum. std::max guards against a maximum
        // of 0 (a list shorter than a page), which would be a modulo by zero; the position then
        // stays 0. With pageStep 700 and maximum 2000, the positions are 700, 1400 and then 2100 %
        // 2000 = 100.
        position = (position + bar->pageStep()) % std::max(1, bar->maximum());
        bar->setValue(position);
        // repaint paints at once rather than scheduling a paint, so the painting falls inside the
        // measured time.
        list.ScrollBox()->viewport()->repaint();
    }) << " ms\n";
    return 0;
}
