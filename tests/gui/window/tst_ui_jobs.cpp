// The jobs panel: adding, selecting and removing jobs as the window shows them, the task
// choice, the year tabs and the per-year sums; following a notification to another job.
#include "core/document/Document.h"
#include "gui/tables/StringGridEx.h"
#include "gui/window/MainForm.h"
#include "support/ScriptedPrompter.h"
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

using namespace qkw;

class TestJobs : public QObject
{
    Q_OBJECT

private:
    TScriptedPrompter m_prompter;
    std::unique_ptr<TMain> m_window;

    TMain &window() { return *m_window; }
    template<class T = QWidget>
    T *field(const QString &name)
    {
        return window().control<T>(name);
    }
    TStringGrid *jobsTable() { return field<TStringGrid>(QStringLiteral("Zadania")); }
    void idle()
    {
        window().IdlePass();
        QCoreApplication::processEvents();
    }
    QStringList jobNodes()
    {
        QStringList captions;
        const QList<QTreeWidgetItem *> found = window().Navigator()->findItems(
            QStringLiteral("Zadanie "), Qt::MatchStartsWith | Qt::MatchRecursive);
        for (QTreeWidgetItem *item : found) {
            if (item->parent() && item->parent()->text(0) == QStringLiteral("Informacje dotyczące zadań"))
                captions << item->text(0);
        }
        return captions;
    }
    void setTitle(const QString &title) { field<QLineEdit>(QStringLiteral("B1_TytulZadania"))->setText(title); }
    void clickButton(const char *name) { field<QAbstractButton>(QString::fromLatin1(name))->click(); }

private slots:
    void init()
    {
        m_prompter.Clear();
        m_window = std::make_unique<TMain>(m_prompter);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        window().NewWniosekExecute();
        window().MainNotebook()->setCurrentIndex(int(TPage::Jobs));
        idle();
    }
    void cleanup() { m_window.reset(); }

    void addSelectAndRemove()
    {
        QVERIFY(!field(QStringLiteral("Zadania_Usun"))->isEnabled()); // the last job stays
        setTitle(QStringLiteral("Pierwsze"));
        clickButton("Zadania_Dodaj");
        // The new job is shown at once: page 4, its node selected, its part B empty.
        QCOMPARE(window().PageIndex(), int(TPage::PartB));
        QCOMPARE(window().Navigator()->currentItem()->text(0), QStringLiteral("Zadanie 2"));
        QCOMPARE(field<QLineEdit>(QStringLiteral("B1_TytulZadania"))->text(), QString());
        setTitle(QStringLiteral("Drugie"));
        clickButton("Zadania_Dodaj");
        setTitle(QStringLiteral("Trzecie"));
        window().MainNotebook()->setCurrentIndex(int(TPage::Jobs));
        window().Document()->SyncGuiToXml();
        idle();
        QVERIFY(field(QStringLiteral("Zadania_Usun"))->isEnabled());
        QCOMPARE(jobsTable()->RowCount(), 4);
        QCOMPARE(jobsTable()->Cell(0, 2), QStringLiteral("Zadanie 2"));
        QCOMPARE(jobsTable()->Cell(2, 2), QStringLiteral("Drugie"));
        QCOMPARE(field<QLabel>(QStringLiteral("Zadania_Count"))->text(), QStringLiteral("3"));

        // Removing the middle job: two questions (it has a title), then the third job
        // becomes job 2 in the tree and the table, with its values.
        jobsTable()->setCurrentIndex(jobsTable()->model()->index(2, 1));
        m_prompter.QueueAnswer(TMsgResult::Yes);
        m_prompter.QueueAnswer(TMsgResult::Yes);
        clickButton("Zadania_Usun");
        QCOMPARE(m_prompter.Messages().size(), 2);
        QVERIFY(m_prompter.Messages().at(0).text.startsWith(QStringLiteral("Czy na pewno chcesz usunąć zadanie nr. 2?")));
        QCOMPARE(m_prompter.Messages().at(1).kind, TMsgKind::Warning);
        idle();
        QCOMPARE(window().Document()->JobCount(), 2);
        QCOMPARE(jobNodes(), (QStringList{"Zadanie 1", "Zadanie 2"}));
        QCOMPARE(jobsTable()->RowCount(), 3);
        QCOMPARE(jobsTable()->Cell(2, 2), QStringLiteral("Trzecie"));
        window().SelectJob(1);
        QCOMPARE(field<QLineEdit>(QStringLiteral("B1_TytulZadania"))->text(), QStringLiteral("Trzecie"));
        QCOMPARE(window().Binding(QStringLiteral("B1_TytulZadania"))->BindingName(), QStringLiteral("B1_2_TytulZadania"));
    }

    void removeRefusedOrUntitled()
    {
        clickButton("Zadania_Dodaj");
        window().MainNotebook()->setCurrentIndex(int(TPage::Jobs));
        idle();
        // A job without task and title asks only the first question; No keeps it.
        jobsTable()->setCurrentIndex(jobsTable()->model()->index(2, 1));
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
        QCOMPARE(window().Document()->SelectedJob(), 0);
        QCOMPARE(window().PageIndex(), int(TPage::PartB));
    }

    void yearTabs()
    {
        auto *years = field<QComboBox>(QStringLiteral("B1_IleLat"));
        auto *tabs = field<QTabWidget>(QStringLiteral("B3_Tabs"));
        QVERIFY(years && tabs);
        const auto visible = [&](int year) {
            return tabs->isTabVisible(tabs->indexOf(field(QStringLiteral("B3_Sheet%1").arg(year))));
        };
        idle();
        QVERIFY(!visible(2) && !visible(3));
        years->setCurrentIndex(1); // "2 lata"
        field<QLineEdit>(QStringLiteral("B3R2_1_1"))->setText(QStringLiteral("5"));
        idle();
        QVERIFY(visible(2) && !visible(3));
        years->setCurrentIndex(2);
        idle();
        QVERIFY(visible(3));
        years->setCurrentIndex(0);
        idle();
        QVERIFY(!visible(2) && !visible(3));
        QCOMPARE(field<QLineEdit>(QStringLiteral("B3R2_1_1"))->text(), QStringLiteral("5")); // kept
    }

    void beneficiarySums()
    {
        const QList<std::pair<const char *, const char *>> typed{
            {"1_1", "1"}, {"1_2", "2"}, {"1_3", "3"}, {"1_4", "4"}, {"2_2", "5"}, {"2_3", "6"}, {"2_4", "7"}};
        for (const auto &[cell, value] : typed)
            field<QLineEdit>(QStringLiteral("B3R3_") + QLatin1String(cell))->setText(QLatin1String(value));
        idle();
        const QList<std::pair<const char *, const char *>> sums{
            {"1_5", "10"}, {"2_5", "18"}, {"3_2", "7"}, {"3_3", "9"}, {"3_4", "11"}, {"3_5", "28"}};
        for (const auto &[cell, value] : sums)
            QCOMPARE(field<QLineEdit>(QStringLiteral("B3R3_") + QLatin1String(cell))->text(), QLatin1String(value));
        // An empty or wrong field counts as 0.
        field<QLineEdit>(QStringLiteral("B3R3_1_1"))->setText(QStringLiteral("abc"));
        idle();
        QCOMPARE(field<QLineEdit>(QStringLiteral("B3R3_1_5"))->text(), QStringLiteral("9"));
    }

    void budgetSumsOfLaterYears()
    {
        const auto set = [&](const char *name, const char *value) {
            field<QLineEdit>(QStringLiteral("B9R2_") + QLatin1String(name))->setText(QString::fromUtf8(value));
        };
        set("WysSrotFinans", "100,00");
        set("WartWkladuNiefinansWolont", "10,00");
        set("WartWkladuRzecz", "5,00 zł");
        set("KosztyBiezace", "200,00");
        set("KosztyInwest", "");
        idle();
        const auto get = [&](const char *name) { return field<QLineEdit>(QStringLiteral("B9R2_") + QLatin1String(name))->text(); };
        QCOMPARE(get("WartWkladuNiefinans"), QStringLiteral("15,00 zł"));
        QCOMPARE(get("WkladWlasny2"), QStringLiteral("115,00 zł"));
        QCOMPARE(get("WnioskowanaKwota"), QStringLiteral("200,00 zł"));
        QCOMPARE(get("LaczneKoszty"), QStringLiteral("315,00 zł"));
    }

    void taskChoice()
    {
        window().MainNotebook()->setCurrentIndex(int(TPage::PartB));
        auto *choice = field<QComboBox>(QStringLiteral("B1_NazwaZadania"));
        auto *description = field<QLabel>(QStringLiteral("B1_NazwaZadania_Opis"));
        QList<QCheckBox *> subtasks;
        for (int k = 1; k <= 3; ++k)
            subtasks << field<QCheckBox>(QStringLiteral("B1_NazwaZadania_Podzadanie%1").arg(k));

        const int task12 = choice->findText(QStringLiteral("12) Opracowywanie lub wydawanie publikacji i wydawnictw"));
        QVERIFY(task12 >= 0);
        choice->setFocus();
        choice->setCurrentIndex(task12);
        QVERIFY(description->isVisibleTo(&window()));
        QVERIFY(description->text().startsWith(QStringLiteral("Opracowywanie lub wydawanie publikacji")));
        QVERIFY(subtasks[0]->isVisibleTo(&window()) && subtasks[1]->isVisibleTo(&window()));
        QVERIFY(!subtasks[2]->isVisibleTo(&window()));
        QVERIFY(subtasks[0]->text().startsWith(QStringLiteral("a) Dotyczących")));
        QVERIFY(!subtasks[0]->isChecked());
        subtasks[1]->setChecked(true);

        // Navigating away and back keeps what the user checked.
        field<QLineEdit>(QStringLiteral("B1_TytulZadania"))->setFocus();
        window().RefreshTaskDetails(false);
        QVERIFY(subtasks[1]->isChecked());

        choice->setFocus();
        choice->setCurrentIndex(choice->findText(QStringLiteral("7) Zakup, szkolenie i utrzymanie psów przewodników")));
        for (QCheckBox *box : subtasks)
            QVERIFY(!box->isVisibleTo(&window()));
        QVERIFY(!subtasks[1]->isChecked()); // another task: cleared
    }

    void captionsOfTheJobAttachments()
    {
        setTitle(QStringLiteral("Kurs"));
        window().Document()->SyncGuiToXml();
        idle();
        QCOMPARE(window().Binding(QStringLiteral("BZ5_NazwaZadania"))->Text(),
                 QStringLiteral("Zadanie 1: <Nazwa zadania jeszcze nie wybrana>\r\nzatytułowane: Kurs"));
    }

    void followingANotificationToAnotherJob()
    {
        clickButton("Zadania_Dodaj");
        clickButton("Zadania_Dodaj");
        // An error about a field of job 3 (selected now), then the user goes to part A.
        QWidget *target = field(QStringLiteral("B2_NalezyWykazac"));
        window().Notifications()->CreateNotification(MessageKind::Error, target, QStringLiteral("błąd"),
                                                     QStringLiteral("Błąd weryfikacji!"));
        window().SelectJob(0);
        window().MainNotebook()->setCurrentIndex(int(TPage::PartA));

        window().GoToControl(target, 2);
        QCOMPARE(window().Document()->SelectedJob(), 2);
        QCOMPARE(window().PageIndex(), int(TPage::PartB));
        QTRY_VERIFY(target->hasFocus());
        auto *box = field<QScrollArea>(QStringLiteral("B_ScrollBox"));
        const int top = target->mapTo(box->viewport(), QPoint(0, 0)).y();
        QVERIFY2(top == 35 || box->verticalScrollBar()->value() == box->verticalScrollBar()->maximum(),
                 qPrintable(QString::number(top)));
    }
};

QTEST_MAIN(TestJobs)
#include "tst_ui_jobs.moc"
