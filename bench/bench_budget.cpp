// The budget's costs: recomputing a budget of 200 filled items, a key typed into one of its
// item cells in the window (with the recomputation and the idle pass), and loading a 20-job
// application whose every budget holds 30 items beside the same application with 30-row
// tables of the shape the document benchmark uses.
// Run on demand: build/bench/bench_budget   (off screen, no display needed)
#include "BenchTables.h"
#include "BenchTiming.h"
#include "core/common/Prompt.h"
#include "core/document/Document.h"
#include "core/rules/BudgetRules.h"
#include "core/tables/Budget.h"
#include "core/tables/GridModel.h"
#include "core/xml/XmlUtils.h"
#include "gui/tables/StringGridEx.h"
#include "gui/window/DocumentCommands.h"
#include "gui/window/IdlePass.h"
#include "gui/window/JobsPanel.h"
#include "gui/window/MainForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>

using namespace Qt::StringLiterals;

using namespace qkw;
using qkw::bench::bestMs;
using qkw::bench::FillTable;
using qkw::bench::medianMs;

namespace {

int rowOf(const TGridModel &grid, const QString &number)
{
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        if (grid.Text(BudgetNumberColumn, row) == number)
            return row;
    }
    return -1;
}

// Fills `items` items, spread over the groups in turn, each with a name and three amounts; the
// budget is recomputed after each item as the window does after an edit.
void fillBudget(TGridModel &grid, TGridModel &small, int items)
{
    QStringList groups;
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        if (BudgetRowKind(grid, row) == TBudgetRowKind::SubCategory)
            groups << grid.Text(BudgetNumberColumn, row);
    }
    for (int i = 0; i < items; ++i) {
        const QString group = groups.at(i % groups.size());
        // The group's empty last item.
        int row = rowOf(grid, group) + 1;
        while (!IsLastItemOfGroup(grid, row))
            ++row;
        grid.GetCell(BudgetNameColumn, row)->ValidateEdit(u"Pozycja %1 — wydatek kwalifikowalny"_s.arg(i + 1));
        grid.GetCell(BudgetCalculationColumn, row)->ValidateEdit(u"%1 x 100 zł"_s.arg(i + 1));
        for (int col = BudgetFundColumn; col < BudgetColumnCount; ++col)
            grid.GetCell(col, row)->ValidateEdit(u"%1,%2"_s.arg(1000 + i).arg(col * 11));
        RecomputeBudget(grid, &small, u"2011"_s);
    }
}

// A 20-job application saved to `path`; the budgets filled with 30 items, or with plain tables.
void saveApplication(const QString &path, int jobs, bool budgets, TPrompter &prompter)
{
    TDocumentEnvironment env;
    env.Prompter = &prompter;
    std::unique_ptr<TDocument> document = TDocument::Create(QString(), env);
    for (int job = 1; job < jobs; ++job)
        document->AddJob();
    TGridModel grid, small;
    BuildBudgetTables(grid, small);
    if (budgets)
        fillBudget(grid, small, 30);
    for (int job = 1; job <= jobs; ++job) {
        xmlNode *node = FindNodeById(document->XmlDocument(), u"BZ5_%1_Grid"_s.arg(job));
        if (budgets)
            grid.SaveToXHtml(node);
        else
            FillTable(node, 30, 8);
    }
    document->SaveAs(path);
}

// Median and best of loading each file, the two loaded in turn so that both meet the same
// load of a shared machine.
std::pair<std::pair<double, double>, std::pair<double, double>> loadTimes(const QString &first, const QString &second,
                                                                          TPrompter &prompter)
{
    TDocumentEnvironment env;
    env.Prompter = &prompter;
    std::vector<double> a, b;
    std::unique_ptr<TDocument> loaded;
    for (int i = 0; i < 25; ++i) {
        for (auto [path, times] : {std::pair{&first, &a}, std::pair{&second, &b}}) {
            loaded.reset();
            malloc_trim(0);
            times->push_back(medianMs(1, [&] { loaded = TDocument::Create(*path, env); }));
        }
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {{a[a.size() / 2], a.front()}, {b[b.size() / 2], b.front()}};
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TSilentPrompter prompter;

    // The core: one recomputation of a budget with 200 filled items.
    {
        TGridModel grid, small;
        BuildBudgetTables(grid, small);
        fillBudget(grid, small, 200);
        out << "budget of 200 items: " << grid.RowCount() << " rows\n";
        out << "RecomputeBudget:          median " << medianMs(50, [&] { RecomputeBudget(grid, &small, u"2011"_s); })
            << " ms, best " << bestMs(50, [&] { RecomputeBudget(grid, &small, u"2011"_s); }) << " ms (target < 5 ms)\n";
    }

    // The window: a key typed into an item of such a budget, the recomputation (with the row
    // heights measured) and the idle pass that follows.
    {
        TMain window(prompter);
        window.resize(1200, 900);
        window.show();
        window.Commands().NewWniosekExecute();
        auto *table = window.control<TStringGridEx>(BudgetGridName);
        auto *small = window.control<TStringGridEx>(BudgetSmallGridName);
        fillBudget(table->Model(), small->Model(), 200);
        window.MainNotebook()->setCurrentIndex(int(TPage::BZ5));
        for (int i = 0; i < 50; ++i) {
            window.Idle().Run();
            QApplication::processEvents();
        }
        TGridModel &grid = table->Model();
        const int row = rowOf(grid, u"4.1.3"_s);
        TCell *cell = grid.GetCell(BudgetFundColumn, row);
        int key = 0;
        const auto typeKey = [&] {
            cell->ValidateEdit(u"12%1"_s.arg(++key % 10));
            window.Idle().Run();
            QApplication::processEvents();
        };
        out << "key in an item cell:      median " << medianMs(50, typeKey) << " ms, best " << bestMs(50, typeKey)
            << " ms (recomputation + idle pass + paint; target < 16 ms)\n";
    }

    // Loading: every job's budget with 30 items, beside 30-row plain tables in their place.
    {
        QTemporaryDir dir;
        const QString withBudgets = dir.filePath(u"budzety.qkw"_s);
        const QString plain = dir.filePath(u"tabele.qkw"_s);
        saveApplication(withBudgets, 20, true, prompter);
        saveApplication(plain, 20, false, prompter);
        const auto [budgets, tables] = loadTimes(withBudgets, plain, prompter);
        out << "load, 20 jobs, budgets of 30 items (" << QFileInfo(withBudgets).size() / 1024 << " KiB): median "
            << budgets.first << " ms, best " << budgets.second << " ms\n";
        out << "  with the document benchmark's 30-row tables (" << QFileInfo(plain).size() / 1024 << " KiB): median "
            << tables.first << " ms, best " << tables.second << " ms\n";
        out << "  ratio: median " << budgets.first / tables.first << ", best " << budgets.second / tables.second
            << " (target <= 1.5)\n";
    }
    return 0;
}
