// The budget and the schedules in the application file: stored and read back exactly, an empty
// stored budget, the project's schedule rows going with their jobs.
#include "core/common/Strings.h"
#include "core/config/Configuration.h"
#include "core/document/Document.h"
#include "core/document/DocumentValues.h"
#include "core/fields/BoundControl.h"
#include "core/rules/BudgetRules.h"
#include "core/rules/RuleContext.h"
#include "core/rules/TableRules.h"
#include "core/tables/Budget.h"
#include "core/tables/GridModel.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qkw;

namespace {

// Turns on both schedule attachments (UseBZ4, UseAZ4) and sets competition number 7. init parses
// it again before every test, so each test gets its own TConfiguration.
const QByteArray ConfigWithSchedules =
    "<configuration><group id=\"Konkurs\"><item id=\"NumerKonkursu\"><value>7</value></item>"
    "<item id=\"DataKonkursu\"><value>2010-01-15</value></item></group>"
    "<group id=\"Attachments\"><item id=\"UseBZ4\"><value>Tak</value></item>"
    "<item id=\"UseAZ4\"><value>1</value></item></group></configuration>";

// Finds the data row whose budget number column holds `number`. It searches from FixedRows, so
// header rows are never matched, and returns -1 when no row matches. Callers pass numbers that
// exist in the built budget.
int rowOf(TGridModel &grid, const QString &number)
{
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        if (grid.Text(BudgetNumberColumn, row) == number)
            return row;
    }
    return -1;
}

// Imitates the user typing into a cell through the cell's ValidateEdit and records a failure if
// the edit is refused. QVERIFY returns only from this helper, and the calling test carries on.
void type(TGridModel &grid, const QString &number, int col, const QString &text)
{
    QVERIFY(grid.GetCell(col, rowOf(grid, number))->ValidateEdit(text));
}

// Every text and span of a table, row by row.
QStringList contentOf(TGridModel &grid)
{
    // Each row string starts with the row height, then lists every cell as text|rowspanxcolspan,
    // joined by ';'. Comparing two snapshots therefore checks layout and merged cells as well as
    // texts.
    QStringList rows;
    for (int row = 0; row < grid.RowCount(); ++row) {
        QStringList cells{QString::number(grid.RowHeight(row))};
        for (int col = 0; col < grid.ColCount(); ++col) {
            const TCell *cell = grid.GetCell(col, row);
            cells << grid.Text(col, row) + u"|%1x%2"_s.arg(cell->RowSpan()).arg(cell->ColSpan());
        }
        rows << cells.join(u';');
    }
    return rows;
}

} // namespace

// Works on documents without a window. Values are reached through TDocumentValues for a job index,
// and open() reloads a saved file with the same prompter and configuration.
class TestBudgetDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void budgetSurvivesSaveAndOpen();
    void emptyStoredBudget();
    void schedulesSurviveSaveAndOpen();
    void removingAJobTakesItsScheduleRow();

private:
    // No Host is set, so the document has no controls. Prompter and Config point at members that
    // live as long as the test object.
    TDocumentEnvironment environment()
    {
        TDocumentEnvironment env;
        env.Prompter = &m_prompter;
        env.Config = m_config.get();
        return env;
    }
    std::unique_ptr<TDocument> open(const QString &path) { return TDocument::Create(path, environment()); }

    // One temporary folder for the whole test object. Each test uses its own file name inside it.
    QTemporaryDir m_dir;
    TScriptedPrompter m_prompter;
    std::unique_ptr<TConfiguration> m_config;
};

// Runs before every test and replaces the configuration with a freshly parsed one.
void TestBudgetDocument::init()
{
    m_config = TConfiguration::fromXml(ConfigWithSchedules, {});
}

void TestBudgetDocument::budgetSurvivesSaveAndOpen()
{
    // Job index 1 gets a budget and is saved. The file is then reopened, and the test checks that
    // both budget grids, the totals and the checksum come back exactly.
    const QString path = m_dir.filePath(u"budzet.qkw"_s);
    QStringList grid, small;
    QString crc;
    {
        auto document = TDocument::Create(QString(), environment());
        document->AddJob();
        TDocumentValues values(*document, 1, {});
        TGridModel &g = *values.Table(BudgetGridName);
        // A newly built job budget has 44 rows, fixed rows included.
        QCOMPARE(g.RowCount(), 44);
        values.SetText(BudgetYearField, u"2011"_s);
        type(g, u"1.1.1"_s, 1, u"Koordynator projektu"_s);
        type(g, u"1.1.1"_s, 6, u"1000"_s);
        // The rules are applied after each typed value, as the editor would do between edits. The
        // totals checked below depend on all three entries being recomputed.
        ApplyBudgetRules(values);
        type(g, u"5.2.1"_s, 7, u"250,50"_s);
        ApplyBudgetRules(values);
        type(*values.Table(BudgetSmallGridName), u"2."_s, 2, u"50"_s);
        ApplyBudgetRules(values);
        // Worked totals: 1000 in 1.1.1 plus 250,50 in 5.2.1 plus 50 in the small grid gives 1
        // 300,50. B9_WysSrotFinans equals the single value typed in column 7.
        QCOMPARE(values.Text(u"B9_CalkowityKoszt"_s), u"1 300,50 zł"_s);
        QCOMPARE(values.Text(u"B9_WysSrotFinans"_s), u"250,50 zł"_s);
        QCOMPARE(values.Text(u"B9_KosztyInwest"_s), u"0,00 zł"_s);
        grid = contentOf(g);
        small = contentOf(*values.Table(BudgetSmallGridName));
        // Store copies the tables and fields into the document's nodes. The save and the checksum
        // below read those nodes, not the models.
        values.Store();
        QVERIFY(document->SaveAs(path));
        crc = document->GetCRC();
    }

    auto reopened = open(path);
    // The same checksum after reopening shows that every node was read back and rewritten the same
    // way.
    QCOMPARE(reopened->GetCRC(), crc);
    QVERIFY(!reopened->IsModified());
    TDocumentValues values(*reopened, 1, {});
    QCOMPARE(contentOf(*values.Table(BudgetGridName)), grid);
    QCOMPARE(contentOf(*values.Table(BudgetSmallGridName)), small);
    QCOMPARE(values.Text(u"B9_LaczneKoszty"_s), u"1 250,50 zł"_s);
    // Recomputing what was read changes nothing.
    ApplyBudgetRules(values);
    QCOMPARE(contentOf(*values.Table(BudgetGridName)), grid);
    // Storing the recomputed values again must leave the checksum as it was saved, so the rules
    // are stable on data they read themselves.
    values.Store();
    QCOMPARE(reopened->GetCRC(), crc);

    // The first job kept its empty budget.
    TDocumentValues first(*reopened, 0, {});
    // Job index 0 was never typed into, yet its budget still has all 44 rows and zero amounts.
    QCOMPARE(first.Table(BudgetGridName)->RowCount(), 44);
    QCOMPARE(first.Table(BudgetGridName)->Text(6, rowOf(*first.Table(BudgetGridName), u"1.1.1"_s)), u"0,00 zł"_s);
}

void TestBudgetDocument::emptyStoredBudget()
{
    // A hand-written or older file whose budget element holds nothing opens with the built
    // budget, and the budget can be filled and recomputed.
    const QString path = m_dir.filePath(u"pusty.qkw"_s);
    {
        // Fills job index 0's budget, then empties its BZ5_1_Grid and BZ5_1_GridSmall elements
        // before saving. The file thus holds budget elements with no content.
        auto document = TDocument::Create(QString(), environment());
        TDocumentValues values(*document, 0, {});
        type(*values.Table(BudgetGridName), u"2.1.1"_s, 6, u"10"_s);
        ApplyBudgetRules(values);
        values.Store();
        for (const QString &id : {u"BZ5_1_Grid"_s, u"BZ5_1_GridSmall"_s}) {
            xmlNode *node = FindNodeById(document->XmlDocument(), id);
            QVERIFY(node);
            // Always takes the first child, because unlinking it moves the next child to the
            // front. xmlFreeNode releases the unlinked subtree.
            while (node->children) {
                xmlNode *child = node->children;
                xmlUnlinkNode(child);
                xmlFreeNode(child);
            }
        }
        QVERIFY(document->SaveAs(path));
    }
    // The prompter is cleared so that only the reopening's messages are inspected. An
    // informational checksum report is allowed, but an error is not.
    m_prompter.Clear();
    auto reopened = open(path);
    QVERIFY(m_prompter.Messages().isEmpty() || m_prompter.Messages().first().kind != TMsgKind::Error);
    TDocumentValues values(*reopened, 0, {});
    TGridModel &g = *values.Table(BudgetGridName);
    // The rebuilt budget has its full 44 and 6 rows. The 10 typed before emptying is gone, so the
    // cell shows 0,00 zł.
    QCOMPARE(g.RowCount(), 44);
    QCOMPARE(values.Table(BudgetSmallGridName)->RowCount(), 6);
    QCOMPARE(g.Text(6, rowOf(g, u"2.1.1"_s)), u"0,00 zł"_s);
    type(g, u"2.1.1"_s, 6, u"10"_s);
    ApplyBudgetRules(values);
    // After typing 10 into 2.1.1 and recomputing, the requested amount is 10,00 zł, so the rebuilt
    // budget computes normally.
    QCOMPARE(values.Text(u"B9_WnioskowanaKwota"_s), u"10,00 zł"_s);
}

void TestBudgetDocument::schedulesSurviveSaveAndOpen()
{
    const QString path = m_dir.filePath(u"harmonogram.qkw"_s);
    QString crc;
    {
        // Three jobs are created so that the project schedule has one row per job.
        auto document = TDocument::Create(QString(), environment());
        document->AddJob();
        document->AddJob();
        TDocumentValues values(*document, 0, {});
        TRuleContext context;
        // The grid rules read job names and titles from the context, not from the document. The
        // project grid gets one row per entry.
        context.Jobs = {{u"1) A"_s, u"Pierwsze"_s}, {u"2) B"_s, u"Drugie"_s}, {u"3) C"_s, u"Trzecie"_s}};
        ApplyGridRules(values, u"AZ4_Grid"_s, context);
        TBoundControl &project = *values.Grid(u"AZ4_Grid"_s);
        // 6 rows in total: three rows above the jobs, then jobs 1 to 3 on rows 3, 4 and 5. For
        // example, job index 1 is on row 3 + 1 = 4, which is the cell checked next.
        QCOMPARE(project.GridRowCount(), 6);
        QCOMPARE(project.GridCell(0, 4), u"2) B, zatytułowane: \"Drugie\""_s);
        // Only the third job has marks: the rows of the first two are stored empty, in place.
        ToggleScheduleMark(project, 3, 5);
        TBoundControl &job = *values.Grid(u"BZ4_Grid"_s);
        // The rules run after each sub-task name is entered, so that a new empty row is added for
        // the next one. The result is Rekrutacja on row 3, the second name on row 4 and an empty
        // row 5, six rows in all.
        ApplyGridRules(values, u"BZ4_Grid"_s, context);
        job.SetGridCell(0, 3, u"Rekrutacja"_s);
        ApplyGridRules(values, u"BZ4_Grid"_s, context);
        job.SetGridCell(0, 4, u"Zajęcia bez miesięcy"_s);
        ApplyGridRules(values, u"BZ4_Grid"_s, context);
        // Marks column 12 on the Rekrutacja row. The second sub-task keeps a name but no mark.
        ToggleScheduleMark(job, 12, 3);
        QCOMPARE(job.GridRowCount(), 6);
        values.Store();
        QVERIFY(document->SaveAs(path));
        crc = document->GetCRC();
    }
    auto reopened = open(path);
    QCOMPARE(reopened->GetCRC(), crc);
    TDocumentValues values(*reopened, 0, {});
    TBoundControl &project = *values.Grid(u"AZ4_Grid"_s);
    // After reopening, the mark is still on row 5, column 3, and row 3 of that column is empty.
    // ScheduleMonthUsed reports column 3 as used in the project schedule.
    QCOMPARE(project.GridCell(3, 5), u"X"_s);
    QVERIFY(project.GridCell(3, 3).isEmpty());
    QVERIFY(ScheduleMonthUsed(TSchedule::Project, project, 3));
    TBoundControl &job = *values.Grid(u"BZ4_Grid"_s);
    // The sub-tasks, a named one without marks too, and one empty row for the next.
    QCOMPARE(job.GridRowCount(), 6);
    QCOMPARE(job.GridCell(0, 3), u"Rekrutacja"_s);
    QCOMPARE(job.GridCell(12, 3), u"X"_s);
    QCOMPARE(job.GridCell(0, 4), u"Zajęcia bez miesięcy"_s);
    QVERIFY(job.GridCell(0, 5).isEmpty());
    // The header cells come back too: the sub-task caption on row 2 and the first period caption
    // on row 0.
    QCOMPARE(job.GridCell(0, 2), u"Nazwa podzadania"_s);
    QCOMPARE(job.GridCell(1, 0), u" I "_s);
}

void TestBudgetDocument::removingAJobTakesItsScheduleRow()
{
    // Three jobs. Each job j gets a mark in project column j+1 on row 3+j, and the third job gets
    // 77 in budget row 7.1.1, before job index 1 is removed.
    auto document = TDocument::Create(QString(), environment());
    document->AddJob();
    document->AddJob();
    {
        TDocumentValues values(*document, 0, {});
        TBoundControl &project = *values.Grid(u"AZ4_Grid"_s);
        // Six rows are set first, so that rows 3 to 5 exist for the marks.
        project.SetGridRowCount(6);
        for (int job = 0; job < 3; ++job)
            project.SetGridCell(job + 1, 3 + job, u"X"_s);
        values.Store();
    }
    {
        TDocumentValues third(*document, 2, {});
        type(*third.Table(BudgetGridName), u"7.1.1"_s, 6, u"77"_s);
        ApplyBudgetRules(third);
        third.Store();
    }
    // Removing the middle job must remove its schedule row and move the third job's row and budget
    // down one place.
    document->RemoveJob(1);
    QCOMPARE(document->JobCount(), 2);
    TDocumentValues values(*document, 0, {});
    TBoundControl &project = *values.Grid(u"AZ4_Grid"_s);
    // Row 3, the first job's row, keeps its mark. Row 4 now holds the former third job, so column
    // 2 is empty there and column 3 carries the mark.
    QCOMPARE(project.GridCell(1, 3), u"X"_s);
    QVERIFY(project.GridCell(2, 4).isEmpty());
    QCOMPARE(project.GridCell(3, 4), u"X"_s);
    // The third job's budget is now the second's.
    TDocumentValues second(*document, 1, {});
    // 77 typed into 7.1.1 of the old third job shows up as the requested amount of job index 1.
    QCOMPARE(second.Text(u"B9_WnioskowanaKwota"_s), u"77,00 zł"_s);
    TGridModel &g = *second.Table(BudgetGridName);
    QCOMPARE(g.Text(6, rowOf(g, u"7.1.1"_s)), u"77,00 zł"_s);
}

QTEST_GUILESS_MAIN(TestBudgetDocument)
#include "tst_budgetdocument.moc"
