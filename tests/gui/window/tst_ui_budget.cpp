// The budget and the schedules in the window: the budget recomputed after edits and a chosen
// year, jobs keeping their own budgets, the budget saved and opened again, the B9 hints, the
// schedules' check boxes under the mouse and the keyboard. (The window's configuration leaves
// the schedules out of the file; tst_budgetdocument stores them.)
#include "core/rules/BudgetRules.h"
#include "core/tables/Budget.h"
#include "gui/tables/ScheduleGrid.h"
#include "gui/tables/StringGridEx.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/window/YearList.h"
#include "support/WindowTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>

using namespace qkw;
using namespace qkw::test;

namespace {

int rowOf(const TGridModel &grid, const QString &number)
{
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        if (grid.Text(BudgetNumberColumn, row) == number)
            return row;
    }
    return -1;
}

} // namespace

class TestBudgetWindow : public TWindowTest
{
    Q_OBJECT

private:
    TGridModel &budget() { return field<TStringGridEx>(BudgetGridName)->Model(); }
    TGridModel &small() { return field<TStringGridEx>(BudgetSmallGridName)->Model(); }
    // Types into a budget cell as its editor does when the text is accepted.
    bool type(const QString &number, int col, const QString &text)
    {
        const int row = rowOf(budget(), number);
        return row > 0 && budget().GetCell(col, row)->ValidateEdit(text);
    }
    QString b9(const char *name) { return field<QLineEdit>(QString::fromLatin1(name))->text(); }
    TScheduleGrid *schedule(const QString &name) { return field<TScheduleGrid>(name); }
    // Shows the page of a schedule with its grid laid out.
    TScheduleGrid *showSchedule(const QString &name, TPage page)
    {
        window().MainNotebook()->setCurrentIndex(int(page));
        settle(40);
        return schedule(name);
    }
    QPoint centreOf(TScheduleGrid *grid, int col, int row)
    {
        return grid->visualRect(grid->GridModel()->index(row, col)).center();
    }
    void click(TScheduleGrid *grid, int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid->viewport(), button, {}, centreOf(grid, col, row));
    }

    QTemporaryDir m_dir;

private slots:
    void init()
    {
        QVERIFY(openWindow(true));
        trigger(u"NewWniosek"_s);
        settle(5);
    }
    void cleanup() { closeWindow(); }

    void editsRecomputeTheBudget()
    {
        QCOMPARE(budget().RowCount(), 44);
        QVERIFY(type(u"1.1.1"_s, 6, u"1000"_s));
        QCOMPARE(budget().Text(5, rowOf(budget(), u"1."_s)), u"1 000,00 zł"_s);
        QCOMPARE(budget().Text(4, rowOf(budget(), u"1."_s)), u"100 %"_s);
        QVERIFY(rowOf(budget(), u"1.1.2"_s) > 0);
        QCOMPARE(b9("B9_WnioskowanaKwota"), u"1 000,00 zł"_s);
        QCOMPARE(b9("B9_LaczneKoszty"), u"1 000,00 zł"_s);
        QCOMPARE(b9("B9_KosztyBiezace"), u"1 000,00 zł"_s);
        QVERIFY(field<QLineEdit>(u"B9_WnioskowanaKwota"_s)->isReadOnly());

        // An edit of the small table is followed by the recomputation too.
        QVERIFY(small().GetCell(2, 2)->ValidateEdit(u"50"_s));
        QCOMPARE(small().Text(2, 5), u"1 050,00 zł"_s);
        QCOMPARE(b9("B9_CalkowityKoszt"), u"1 050,00 zł"_s);
        QCOMPARE(b9("B9_WkladWlasny"), u"50,00 zł"_s);

        // A long item name lets its row grow to the wrapped text; the row never shrinks.
        const int row = rowOf(budget(), u"1.1.2"_s);
        QVERIFY(type(u"1.1.2"_s, 1, u"Wynagrodzenie koordynatora projektu wraz z pochodnymi od wynagrodzenia"_s));
        QVERIFY(budget().RowHeight(row) > 2 * BudgetRowHeight);
        QVERIFY(budget().GetCell(1, row)->Multiline());
        const int grown = budget().RowHeight(row);
        QVERIFY(type(u"1.1.2"_s, 1, u"Koordynator"_s));
        QCOMPARE(budget().RowHeight(row), grown);
    }

    void chosenYear()
    {
        auto *year = field<QComboBox>(BudgetYearField);
        QVERIFY(dynamic_cast<TYearList *>(year));
        QVERIFY(!year->isEditable());
        QCOMPARE(year->count(), 22);
        QCOMPARE(year->itemText(0), u"2009"_s);
        QCOMPARE(year->itemText(21), u"2030"_s);
        QCOMPARE(year->maxVisibleItems(), 20);
        window().MainNotebook()->setCurrentIndex(int(TPage::BZ5));
        settle(5);
        year->setFocus();
        year->setCurrentIndex(1);
        QTest::keyClick(year, Qt::Key_Down); // the user picks 2011
        QCOMPARE(year->currentText(), u"2011"_s);
        QCOMPARE(budget().Text(5, 0), u"Wartość kosztów kwalifikowalnych w 2011 roku   (w zł)"_s);
        QCOMPARE(small().Text(1, 1), u"Koszty kwalifikowalne w roku 2011"_s);
    }

    void jobsKeepTheirBudgets()
    {
        QVERIFY(type(u"4.1.1"_s, 6, u"400"_s));
        window().Jobs().AddJobExecute();
        settle(5);
        QCOMPARE(window().Document()->SelectedJob(), 1);
        // A new job shows the empty budget.
        QCOMPARE(budget().RowCount(), 44);
        QCOMPARE(budget().Text(6, rowOf(budget(), u"4.1.1"_s)), u"0,00 zł"_s);
        QVERIFY(type(u"8.1.1"_s, 7, u"80"_s));
        QCOMPARE(b9("B9_WysSrotFinans"), u"80,00 zł"_s);

        window().Document()->SelectJob(0, false);
        settle(5);
        QCOMPARE(budget().Text(6, rowOf(budget(), u"4.1.1"_s)), u"400,00 zł"_s);
        QVERIFY(rowOf(budget(), u"4.1.2"_s) > 0);
        QCOMPARE(b9("B9_WnioskowanaKwota"), u"400,00 zł"_s);
        QCOMPARE(b9("B9_WysSrotFinans"), u"0,00 zł"_s);

        // Removing the first job leaves the second's budget, renumbered with its job.
        window().Document()->RemoveJob(0);
        settle(5);
        QCOMPARE(budget().Text(7, rowOf(budget(), u"8.1.1"_s)), u"80,00 zł"_s);
        QCOMPARE(b9("B9_WysSrotFinans"), u"80,00 zł"_s);
    }

    void beneficiaryHints_data()
    {
        QTest::addColumn<QString>("year");
        QTest::newRow("first year") << u"B9_"_s;
        QTest::newRow("second year") << u"B9R2_"_s;
        QTest::newRow("third year") << u"B9R3_"_s;
    }

    void beneficiaryHints()
    {
        QFETCH(QString, year);
        field<QComboBox>(u"B1_IleLat"_s)->setCurrentIndex(2);
        window().MainNotebook()->setCurrentIndex(int(TPage::PartB));
        settle(20);
        auto *financial = field<QLineEdit>(year + u"WysSrotFinans"_s);
        auto *beneficiaries = field<QLineEdit>(year + u"WysSrotFinansBenefi"_s);
        TBalloonHint *balloon = window().Balloon();
        // The balloon points only at what can be seen.
        window().GoToControl(beneficiaries->objectName().remove(u"_1"_s), 0);
        settle(20);
        if (year != u"B9_"_s) {
            financial->setFocus();
            QTest::keyClicks(financial, u"100"_s);
        }
        beneficiaries->setFocus();
        QTest::keyClicks(beneficiaries, u"200"_s);
        if (year == u"B9_"_s) {
            // The first year's financial contribution comes from the budget (0 here).
            QVERIFY(financial->isReadOnly());
        }
        QCOMPARE(balloon->Target(), beneficiaries);
        QCOMPARE(balloon->Title(), u"Wskazówka"_s);
        QCOMPARE(balloon->Icon(), int(BalloonIcon::Information));
        QCOMPARE(balloon->Text(), u"Suma w tym polu nie może być wyższa niż suma w polu \"B.1. Wysokość środków "
                                  u"finansowych:\"."_s);
        QCOMPARE(QApplication::focusWidget(), beneficiaries);
        balloon->HideBalloonHint(true);
        if (year == u"B9_"_s)
            return;

        // Lowering the contribution below the beneficiaries' part: the other hint.
        financial->setFocus();
        financial->selectAll();
        QTest::keyClicks(financial, u"150"_s);
        QCOMPARE(balloon->Target(), financial);
        QCOMPARE(balloon->Text(), u"Suma w tym polu nie może być niższa niż suma w polu \"W tym wpłaty i opłaty "
                                  u"beneficjentów ostatecznych zadania:\"."_s);
        // The values stay as typed (an amount left is shown in the money format).
        QCOMPARE(financial->text(), u"150"_s);
        QCOMPARE(beneficiaries->text(), u"200,00 zł"_s);
        // A contribution no lower than the beneficiaries' part shows nothing new.
        balloon->HideBalloonHint(true);
        financial->end(false);
        QTest::keyClick(financial, Qt::Key_0);
        QCOMPARE(financial->text(), u"1500"_s);
        QVERIFY(!balloon->IsShown());
    }

    void projectScheduleByMouse()
    {
        window().Jobs().AddJobExecute();
        window().Jobs().AddJobExecute();
        field<QLineEdit>(u"B1_TytulZadania"_s)->setText(u"Warsztaty"_s);
        TScheduleGrid *grid = showSchedule(u"AZ4_Grid"_s, TPage::AZ4);
        QVERIFY(grid);
        QCOMPARE(grid->RowCount(), 6);
        QVERIFY(grid->Cell(0, 5).endsWith(u", zatytułowane: \"Warsztaty\""_s));
        QCOMPARE(grid->Cell(0, 2), u"Nazwa zadania"_s);

        // Month III of the first job: marked, and so is the summary; again: both clear.
        click(grid, 3, 3);
        QCOMPARE(grid->Cell(3, 3), u"X"_s);
        QVERIFY(grid->MonthUsed(3));
        click(grid, 3, 3);
        QVERIFY(grid->Cell(3, 3).isEmpty());
        QVERIFY(!grid->MonthUsed(3));

        // Labels, fixed rows, the right button: nothing.
        click(grid, 0, 3);
        click(grid, 3, 1);
        click(grid, 3, 0);
        click(grid, 5, 4, Qt::RightButton);
        for (int row = 0; row < grid->RowCount(); ++row) {
            for (int col = 1; col <= 12; ++col) {
                if (row >= 3)
                    QVERIFY(grid->Cell(col, row).isEmpty());
            }
        }
        QCOMPARE(grid->Cell(0, 3).isEmpty(), false);
        // Nothing in the project's schedule is typed.
        for (int col = 0; col <= 12; ++col)
            QVERIFY(!(grid->GridModel()->flags(grid->GridModel()->index(4, col)) & Qt::ItemIsEditable));

        // Hot tracking: the box under the pointer.
        QTest::mouseMove(grid->viewport(), centreOf(grid, 7, 4));
        QCOMPARE(grid->HotPosition(), QPoint(7, 4));
        QTest::mouseMove(grid->viewport(), centreOf(grid, 8, 5));
        QCOMPARE(grid->HotPosition(), QPoint(8, 5));

        // Boxes are centred in their positions.
        const QRect box = grid->CheckBoxRect(8, 5);
        const QRect cell = grid->visualRect(grid->GridModel()->index(5, 8));
        QVERIFY(qAbs(box.center().x() - cell.center().x()) <= 1);
        QVERIFY(qAbs(box.center().y() - cell.center().y()) <= 1);

        // A renamed job gets its new label at the next layout pass.
        field<QLineEdit>(u"B1_TytulZadania"_s)->setText(u"Szkolenia"_s);
        settle(5);
        QVERIFY(grid->Cell(0, 5).endsWith(u"\"Szkolenia\""_s));
    }

    void jobScheduleByKeyboard()
    {
        TScheduleGrid *grid = showSchedule(u"BZ4_Grid"_s, TPage::BZ4);
        QVERIFY(grid);
        QCOMPARE(grid->RowCount(), 4);
        QCOMPARE(grid->Cell(0, 2), u"Nazwa podzadania"_s);
        QCOMPARE(grid->Cell(3, 0), u"III"_s);
        // Only the labels are typed.
        const auto editable = [&](int col, int row) {
            return bool(grid->GridModel()->flags(grid->GridModel()->index(row, col)) & Qt::ItemIsEditable);
        };
        QVERIFY(editable(0, 3));
        QVERIFY(!editable(4, 3));
        QVERIFY(!editable(0, 2));

        // A click on a month of the trailing empty row does nothing.
        click(grid, 4, 3);
        QVERIFY(grid->Cell(4, 3).isEmpty());
        QCOMPARE(grid->CheckBoxRect(4, 3), QRect());

        // Space on it marks it; the row is no longer empty and gets a successor.
        grid->setFocus();
        grid->setCurrentIndex(grid->GridModel()->index(3, 4));
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(grid->Cell(4, 3), u"X"_s);
        settle(5);
        QCOMPARE(grid->RowCount(), 5);

        // A typed name: the layout pass adds a row after it; an emptied row goes.
        grid->SetCell(0, 4, u"Rekrutacja uczestników"_s);
        settle(5);
        QCOMPARE(grid->RowCount(), 6);
        click(grid, 2, 4);
        QCOMPARE(grid->Cell(2, 4), u"X"_s);
        QVERIFY(grid->MonthUsed(2));
        grid->SetCell(4, 3, QString());
        settle(5);
        QCOMPARE(grid->RowCount(), 5);
        QCOMPARE(grid->Cell(0, 3), u"Rekrutacja uczestników"_s);

        // A long label wraps and its row grows, and stays grown when the label gets shorter.
        const int before = grid->rowHeight(3);
        grid->SetCell(0, 3, u"Rekrutacja uczestników zajęć spośród osób niepełnosprawnych z terenu gminy"_s);
        const int grown = grid->rowHeight(3);
        QVERIFY(grown > before);
        grid->SetCell(0, 3, u"Rekrutacja"_s);
        QCOMPARE(grid->rowHeight(3), grown);
    }

    void yearListLaysOutFirst()
    {
        // Opening a year list runs the layout pass: the project's schedule has its job rows.
        window().Jobs().AddJobExecute();
        TScheduleGrid *grid = schedule(u"AZ4_Grid"_s);
        QCOMPARE(grid->RowCount(), 4);
        auto *year = dynamic_cast<TYearList *>(field<QComboBox>(u"AZ4_Rok"_s));
        QVERIFY(year);
        year->showPopup();
        QCOMPARE(grid->RowCount(), 5);
        year->hidePopup();
    }

    void savedAndOpenedAgain()
    {
        auto *year = field<QComboBox>(BudgetYearField);
        year->setCurrentIndex(3);
        emit year->activated(3);
        QVERIFY(type(u"1.1.1"_s, 1, u"Koordynator"_s));
        QVERIFY(type(u"1.1.1"_s, 6, u"999 999 999,99"_s));
        QVERIFY(type(u"3.2.1"_s, 8, u"12,34"_s));
        QVERIFY(type(u"11.1"_s, 5, u"500"_s));
        const QString total = budget().Text(5, rowOf(budget(), u"Razem (całkowite koszty kwalifikowalne zadania)"_s));
        QCOMPARE(total, u"1 000 000 012,33 zł"_s);

        settle(5);
        const QString file = m_dir.filePath(u"budzet.qkw"_s);
        m_prompter.QueueFile(file);
        trigger(u"SaveWnisekAs"_s);
        const QString crc = window().Document()->GetCRC();

        TScriptedPrompter prompter;
        TMain fresh(prompter);
        fresh.SetClock([this] { return m_now; });
        prompter.QueueFile(file);
        fresh.Action(u"OpenWniosek"_s)->trigger();
        QVERIFY(fresh.Document());
        QVERIFY(prompter.Messages().first().text.startsWith(u"Suma kontrolna poprawna!"_s));
        for (int i = 0; i < 20; ++i) {
            fresh.Idle().Run();
            QCoreApplication::processEvents();
        }
        m_now += 2000;
        QVERIFY(!fresh.Document()->IsModified());
        QCOMPARE(fresh.Document()->GetCRC(), crc);

        TGridModel &loaded = fresh.control<TStringGridEx>(BudgetGridName)->Model();
        QCOMPARE(loaded.RowCount(), budget().RowCount());
        for (int row = 0; row < loaded.RowCount(); ++row) {
            for (int col = 0; col < loaded.ColCount(); ++col)
                QCOMPARE(loaded.Text(col, row), budget().Text(col, row));
        }
        QCOMPARE(fresh.control<QComboBox>(BudgetYearField)->currentText(), year->currentText());
        QCOMPARE(fresh.control<QLineEdit>(u"B9_WnioskowanaKwota"_s)->text(), u"999 999 999,99 zł"_s);
    }
};

QTEST_MAIN(TestBudgetWindow)
#include "tst_ui_budget.moc"
