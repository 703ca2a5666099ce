// The window's recurring costs on a 20-job application: the idle pass (without the
// once-a-second change check, and with it), and typing into a cell of a 50-row table.
// Run on demand: build/bench/bench_window [jobs]   (off screen, no display needed)
#include "BenchTiming.h"
#include "BenchWindow.h"
#include "core/common/Prompt.h"
#include "core/document/Document.h"
#include "gui/tables/StringGridEx.h"
#include "gui/window/DocumentCommands.h"
#include "gui/window/IdlePass.h"
#include "gui/window/JobsPanel.h"
#include "gui/window/MainForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <functional>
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
    window.Jobs().SelectJob(jobs - 1);
    for (int i = 0; i < 50; ++i) {
        window.Idle().Run();
        QCoreApplication::processEvents();
    }

    QTextStream out(stdout);
    out << "window with " << window.Document()->JobCount() << " jobs, part B of the last job shown\n";
    // The change check runs at most once a second: in a tight loop all but the first pass
    // skip it, which is the idle pass the user meets between keystrokes.
    window.Document()->IsModified();
    out << "idle pass (part B, no change check): " << medianMs(200, [&] { window.Idle().Run(); }) << " ms\n";
    window.MainNotebook()->setCurrentIndex(int(TPage::PartA));
    for (int i = 0; i < 50; ++i) {
        window.Idle().Run();
        QCoreApplication::processEvents();
    }
    out << "idle pass (part A, no change check): " << medianMs(200, [&] { window.Idle().Run(); }) << " ms\n";
    window.MainNotebook()->setCurrentIndex(int(TPage::Jobs));
    out << "idle pass (jobs page, no change check): " << medianMs(200, [&] { window.Idle().Run(); }) << " ms\n";
    out << "change check (copy window + checksum): " << medianMs(20, [&] {
        window.Document()->SyncGuiToXml();
        window.Document()->GetCRC();
    }) << " ms\n";

    // Typing into a cell of a 50-row list table: one key, the editor's commit, the table's
    // change handler and the idle pass that follows.
    auto *table = window.control<TStringGridEx>(u"A2_Reprezentanci"_s);
    for (int row = 1; row <= 50; ++row)
        table->Model().GetCell(0, table->Model().RowCount() - 1)->SetText(u"Osoba %1"_s.arg(row));
    window.MainNotebook()->setCurrentIndex(int(TPage::PartA));
    table->BeginEdit(table->Model().GetCell(1, 25));
    QWidget *editor = QApplication::focusWidget();
    out << "table rows: " << table->Model().RowCount() << '\n';
    out << "key into a cell + idle pass:        " << medianMs(100, [&] {
        QTest::keyClick(editor, Qt::Key_A);
        window.Idle().Run();
    }) << " ms\n";
    out << "commit a cell (Enter) + idle pass:  " << medianMs(50, [&] {
        QTest::keyClick(editor, Qt::Key_Return);
        window.Idle().Run();
    }) << " ms\n";
    return 0;
}
