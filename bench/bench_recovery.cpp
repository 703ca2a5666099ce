// What a recovery copy of a 20-job application costs: preparing its content in the window
// (what the user waits for between two keys) and writing it on the worker thread.
// Run on demand: build/bench/bench_recovery [jobs]   (off screen, no display needed)
#include "BenchTiming.h"
#include "BenchWindow.h"
#include "core/common/Prompt.h"
#include "core/document/Document.h"
#include "core/document/RecoveryStore.h"
#include "gui/window/DocumentCommands.h"
#include "gui/window/JobsPanel.h"
#include "gui/window/MainForm.h"
#include "gui/window/Recovery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;
using namespace qkw;
using qkw::bench::medianMs;

using qkw::bench::TFilePrompter;

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int jobs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    QTemporaryDir dir;
    TFilePrompter prompter;
    prompter.file = dir.filePath(u"bench.qkw"_s);

    TMain window(prompter);
    window.show();
    qkw::bench::OpenFilledApplication(window, prompter.file, jobs);
    auto *name = window.control<QPlainTextEdit>(u"A1_PelnaNazwa"_s);

    TRecovery recovery(window, dir.filePath(u"recovery"_s));
    recovery.SetInterval(0);
    TDocument &document = *window.Document();
    QTextStream out(stdout);
    out << "window with " << document.JobCount() << " jobs\n";
    int typed = 0;
    const QByteArray content = document.ContentToSave();
    out << "copy size: " << content.size() / 1024 << " KiB\n";
    out << "content of a copy, in the window: "
        << medianMs(30, [&] { name->setPlainText(u"Fundacja %1"_s.arg(++typed)); document.ContentToSave(); })
        << " ms\n";

    // Its parts: the window copied into the document, the checksum, the text of the file.
    out << "  window into the document: " << medianMs(30, [&] { document.SyncGuiToXml(); }) << " ms\n";
    out << "  checksum: " << medianMs(30, [&] { document.GetCRC(); }) << " ms\n";
    const TDocument &constDocument = document;
    out << "  file text: " << medianMs(30, [&] { constDocument.XmlDocument().toXml(); }) << " ms\n";

    // The copy as the timer makes it: the change check, the content, the write queued.
    std::vector<double> prepared;
    double written = 0;
    for (int i = 0; i < 20; ++i) {
        name->setPlainText(u"Fundacja %1"_s.arg(++typed));
        document.SetModified(true);
        recovery.Check(); // sees the change
        QElapsedTimer timer;
        timer.start();
        recovery.Check(); // writes
        prepared.push_back(double(timer.nsecsElapsed()) / 1e6);
        QElapsedTimer write;
        write.start();
        recovery.Store()->WaitForWrites();
        written += double(write.nsecsElapsed()) / 1e6;
    }
    std::sort(prepared.begin(), prepared.end());
    out << "copy made by the timer, in the window: " << prepared[prepared.size() / 2] << " ms (median), "
        << prepared.back() << " ms (slowest)\n";
    out << "the same copy written by the worker: " << written / 20 << " ms (mean, after the window's part)\n";
    return 0;
}
