// The jobs panel: adding, selecting and removing jobs as the window shows them, the task
// choice, the year tabs and the per-year sums; following a notification to another job.
#include "core/document/Document.h"
#include "gui/tables/StringGridEx.h"
#include "gui/window/MainForm.h"
#include "support/WindowTest.h"
#include "gui/tables/StringGrid.h"
#include "gui/messages/Notifications.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

using namespace qkw;
using namespace qkw::test;

// Each test starts from a new application showing the jobs page, after one idle pass.
class TestJobs : public TWindowTest
{
    Q_OBJECT

private:

    TStringGrid *jobsTable() { return field<TStringGrid>(u"Zadania"_s); }
    // Nodes are matched anywhere in the tree by their "Zadanie " prefix, and only those whose
    // parent is the jobs-information node are kept, so other nodes with the same prefix elsewhere
    // are ignored.
    QStringList jobNodes()
    {
        QStringList captions;
        const QList<QTreeWidgetItem *> found = window().Navigator()->findItems(
            u"Zadanie "_s, Qt::MatchStartsWith | Qt::MatchRecursive);
        for (QTreeWidgetItem *item : found) {
            if (item->parent() && item->parent()->text(0) == u"Informacje dotyczące zadań"_s)
                captions << item->text(0);
        }
        return captions;
    }
    void setTitle(const QString &title) { field<QLineEdit>(u"B1_TytulZadania"_s)->setText(title); }
    void clickButton(const char *name) { field<QAbstractButton>(QString::fromLatin1(name))->click(); }

private slots:
    void init()
    {
        QVERIFY(openWindow());
        window().Commands().NewWniosekExecute();
        window().MainNotebook()->setCurrentIndex(int(TPage::Jobs));
        idle();
    }
    void cleanup() { closeWindow(); }

    void addSelectAndRemove()
    {
        // A new application has one job, so removing is disabled until a second job exists.
        QVERIFY(!field(u"Zadania_Usun"_s)->isEnabled()); // the last job stays
        setTitle(u"Pierwsze"_s);
        clickButton("Zadania_Dodaj");
        // The new job is shown at once: page 4, its node selected, its part B empty.
        QCOMPARE(window().PageIndex(), int(TPage::PartB));
        QCOMPARE(window().Navigator()->currentItem()->text(0), u"Zadanie 2"_s);
        QCOMPARE(field<QLineEdit>(u"B1_TytulZadania"_s)->text(), QString());
        setTitle(u"Drugie"_s);
        clickButton("Zadania_Dodaj");
        setTitle(u"Trzecie"_s);
        window().MainNotebook()->setCurrentIndex(int(TPage::Jobs));
        // Writing the fields into the document before the idle pass lets the table show "Trzecie",
        // which so far was only typed into the title field.
        window().Document()->SyncGuiToXml();
        idle();
        QVERIFY(field(u"Zadania_Usun"_s)->isEnabled());
        // The table has one row more than there are jobs: 4 rows for 3 jobs here, and 3 rows for 2
        // jobs after the removal.
        QCOMPARE(jobsTable()->RowCount(), 4);
        QCOMPARE(jobsTable()->Cell(0, 2), u"Zadanie 2"_s);
        QCOMPARE(jobsTable()->Cell(2, 2), u"Drugie"_s);
        QCOMPARE(field<QLabel>(u"Zadania_Count"_s)->text(), u"3"_s);

        // Removing the middle job: two questions (it has a title), then the third job
        // becomes job 2 in the tree and the table, with its values.
        jobsTable()->setCurrentIndex(jobsTable()->model()->index(2, 1));
        m_prompter.QueueAnswer(TMsgResult::Yes);
        m_prompter.QueueAnswer(TMsgResult::Yes);
        clickButton("Zadania_Usun");
        QCOMPARE(m_prompter.Messages().size(), 2);
        QVERIFY(m_prompter.Messages().at(0).text.startsWith(u"Czy na pewno chcesz usunąć zadanie nr. 2?"_s));
        QCOMPARE(m_prompter.Messages().at(1).kind, TMsgKind::Warning);
        idle();
        QCOMPARE(window().Document()->JobCount(), 2);
        // The job that was third is renumbered, so the tree again runs without a gap.
        QCOMPARE(jobNodes(), (QStringList{"Zadanie 1", "Zadanie 2"}));
        QCOMPARE(jobsTable()->RowCount(), 3);
        QCOMPARE(jobsTable()->Cell(2, 2), u"Trzecie"_s);
        // SelectJob counts from 0, so index 1 is the second job, which now holds "Trzecie"; its
        // field's binding name carries the job number 2.
        window().Jobs().SelectJob(1);
        QCOMPARE(field<QLineEdit>(u"B1_TytulZadania"_s)->text(), u"Trzecie"_s);
        QCOMPARE(window().Controls().Adapter(u"B1_TytulZadania"_s)->BindingName(), u"B1_2_TytulZadania"_s);
    }

    void removeRefusedOrUntitled()
    {
        clickButton("Zadania_Dodaj");
        window().MainNotebook()->setCurrentIndex(int(TPage::Jobs));
        idle();
        // A job without task and title asks only the first question; No keeps it.
        jobsTable()->setCurrentIndex(jobsTable()->model()->index(2, 1));
        // No keeps the job; the Yes that follows removes it after a single question, so each
        // attempt records exactly one message.
        m_prompter.QueueAnswer(TMsgResult::No);
        clickButton("Zadania_Usun");
        QCOMPARE(window().Document()->JobCount(), 2);
        m_prompter.QueueAnswer(TMsgResult::Yes);
        clickButton("Zadania_Usun");
        QCOMPARE(m_prompter.Messages().size(), 2);
        QCOMPARE(window().Document()->JobCount(), 1);
    }

    void doubleClickSelectsJob()
    {
        clickButton("Zadania_Dodaj");
        window().MainNotebook()->setCurrentIndex(int(TPage::Jobs));
        idle();
        TStringGrid *table = jobsTable();
        const QRect cell = table->visualRect(table->model()->index(1, 1));
        // A double click is a press and release followed by a double-click press and release.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        // Row 1 of the table is the first job, so the double click selects job 0 and opens part B.
        QCOMPARE(window().Document()->SelectedJob(), 0);
        QCOMPARE(window().PageIndex(), int(TPage::PartB));
    }

    void yearTabs()
    {
        auto *years = field<QComboBox>(u"B1_IleLat"_s);
        auto *tabs = field<QTabWidget>(u"B3_Tabs"_s);
        QVERIFY(years && tabs);
        const auto visible = [&](int year) {
            return tabs->isTabVisible(tabs->indexOf(field(u"B3_Sheet%1"_s.arg(year))));
        };
        idle();
        QVERIFY(!visible(2) && !visible(3));
        // Index 0 is one year and index 2 is three years; the year-2 value typed here lets the
        // last check show that hiding a tab keeps its fields' values.
        years->setCurrentIndex(1); // "2 lata"
        field<QLineEdit>(u"B3R2_1_1"_s)->setText(u"5"_s);
        idle();
        QVERIFY(visible(2) && !visible(3));
        years->setCurrentIndex(2);
        idle();
        QVERIFY(visible(3));
        years->setCurrentIndex(0);
        idle();
        QVERIFY(!visible(2) && !visible(3));
        QCOMPARE(field<QLineEdit>(u"B3R2_1_1"_s)->text(), u"5"_s); // kept
    }

    void beneficiarySums()
    {
        // Row 3 sums each row and each column: row 1 gives 1+2+3+4=10, row 2 gives 5+6+7=18 with
        // its empty first cell taken as 0, the columns give 2+5=7, 3+6=9 and 4+7=11, and the grand
        // total is 10+18=28.
        const QList<std::pair<const char *, const char *>> typed{
            {"1_1", "1"}, {"1_2", "2"}, {"1_3", "3"}, {"1_4", "4"}, {"2_2", "5"}, {"2_3", "6"}, {"2_4", "7"}};
        for (const auto &[cell, value] : typed)
            field<QLineEdit>(u"B3R3_"_s + QLatin1String(cell))->setText(QLatin1String(value));
        idle();
        const QList<std::pair<const char *, const char *>> sums{
            {"1_5", "10"}, {"2_5", "18"}, {"3_2", "7"}, {"3_3", "9"}, {"3_4", "11"}, {"3_5", "28"}};
        for (const auto &[cell, value] : sums)
            QCOMPARE(field<QLineEdit>(u"B3R3_"_s + QLatin1String(cell))->text(), QLatin1String(value));
        // An empty or wrong field counts as 0.
        field<QLineEdit>(u"B3R3_1_1"_s)->setText(u"abc"_s);
        idle();
        QCOMPARE(field<QLineEdit>(u"B3R3_1_5"_s)->text(), u"9"_s);
    }

    void budgetSumsOfLaterYears()
    {
        // The inputs are worked through like this: 10,00+5,00=15,00 (the "zł" suffix is accepted),
        // 100,00+15,00=115,00 own contribution, 200,00 plus the empty investment cost (0) gives
        // 200,00, and 200,00+115,00=315,00 in total.
        const auto set = [&](const char *name, const char *value) {
            field<QLineEdit>(u"B9R2_"_s + QLatin1String(name))->setText(QString::fromUtf8(value));
        };
        set("WysSrotFinans", "100,00");
        set("WartWkladuNiefinansWolont", "10,00");
        set("WartWkladuRzecz", "5,00 zł");
        set("KosztyBiezace", "200,00");
        set("KosztyInwest", "");
        idle();
        const auto get = [&](const char *name) { return field<QLineEdit>(u"B9R2_"_s + QLatin1String(name))->text(); };
        QCOMPARE(get("WartWkladuNiefinans"), u"15,00 zł"_s);
        QCOMPARE(get("WkladWlasny2"), u"115,00 zł"_s);
        QCOMPARE(get("WnioskowanaKwota"), u"200,00 zł"_s);
        QCOMPARE(get("LaczneKoszty"), u"315,00 zł"_s);
    }

    void taskChoice()
    {
        window().MainNotebook()->setCurrentIndex(int(TPage::PartB));
        auto *choice = field<QComboBox>(u"B1_NazwaZadania"_s);
        auto *description = field<QLabel>(u"B1_NazwaZadania_Opis"_s);
        QList<QCheckBox *> subtasks;
        for (int k = 1; k <= 3; ++k)
            subtasks << field<QCheckBox>(u"B1_NazwaZadania_Podzadanie%1"_s.arg(k));

        // findText needs the exact caption and returns -1 when it is not found, hence the check
        // before the index is used.
        const int task12 = choice->findText(u"12) Opracowywanie lub wydawanie publikacji i wydawnictw"_s);
        QVERIFY(task12 >= 0);
        choice->setFocus();
        choice->setCurrentIndex(task12);
        QVERIFY(description->isVisibleTo(&window()));
        QVERIFY(description->text().startsWith(u"Opracowywanie lub wydawanie publikacji"_s));
        QVERIFY(subtasks[0]->isVisibleTo(&window()) && subtasks[1]->isVisibleTo(&window()));
        QVERIFY(!subtasks[2]->isVisibleTo(&window()));
        QVERIFY(subtasks[0]->text().startsWith(u"a) Dotyczących"_s));
        QVERIFY(!subtasks[0]->isChecked());
        subtasks[1]->setChecked(true);

        // Navigating away and back keeps what the user checked.
        field<QLineEdit>(u"B1_TytulZadania"_s)->setFocus();
        // Refreshing after focus has left the choice must not reset the subtask the user checked.
        window().Jobs().RefreshTaskDetails(false);
        QVERIFY(subtasks[1]->isChecked());

        choice->setFocus();
        // Task 7 shows no subtasks, and changing the task clears the check made under task 12.
        choice->setCurrentIndex(choice->findText(u"7) Zakup, szkolenie i utrzymanie psów przewodników"_s));
        for (QCheckBox *box : subtasks)
            QVERIFY(!box->isVisibleTo(&window()));
        QVERIFY(!subtasks[1]->isChecked()); // another task: cleared
    }

    void captionsOfTheJobAttachments()
    {
        setTitle(u"Kurs"_s);
        window().Document()->SyncGuiToXml();
        idle();
        // The caption joins the job number, the placeholder for a task not yet chosen, a CRLF line
        // break and the title.
        QCOMPARE(window().Controls().Adapter(u"BZ5_NazwaZadania"_s)->Text(),
                 u"Zadanie 1: <Nazwa zadania jeszcze nie wybrana>\r\nzatytułowane: Kurs"_s);
    }

    void followingANotificationToAnotherJob()
    {
        // After two additions there are three jobs and the third is selected, so the notification
        // records job index 2, counted from 0.
        clickButton("Zadania_Dodaj");
        clickButton("Zadania_Dodaj");
        // An error about a field of job 3 (selected now), then the user goes to part A.
        QWidget *target = field(u"B2_NalezyWykazac"_s);
        const TMessageRecord record = window()
                                          .Notifications()
                                          ->CreateNotification(MessageKind::Error, u"B2_NalezyWykazac"_s, u"błąd"_s,
                                                               u"Błąd weryfikacji!"_s)
                                          ->Record();
        QCOMPARE(record.job, 2);
        window().Jobs().SelectJob(0);
        window().MainNotebook()->setCurrentIndex(int(TPage::PartA));

        // GoToControl selects the recorded job again, opens part B and focuses the field; the
        // field ends 35 pixels below the viewport's top unless the scroll bar is already at its
        // maximum.
        window().GoToControl(record.field, record.job);
        QCOMPARE(window().Document()->SelectedJob(), 2);
        QCOMPARE(window().PageIndex(), int(TPage::PartB));
        QTRY_VERIFY(target->hasFocus());
        auto *box = field<QScrollArea>(u"B_ScrollBox"_s);
        const int top = target->mapTo(box->viewport(), QPoint(0, 0)).y();
        QVERIFY2(top == 35 || box->verticalScrollBar()->value() == box->verticalScrollBar()->maximum(),
                 qPrintable(QString::number(top)));
    }
};

QTEST_MAIN(TestJobs)
#include "tst_ui_jobs.moc"
