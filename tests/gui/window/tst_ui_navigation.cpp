// Tests of the navigation: the navigator shows the document's tree, its nodes lead to the
// pages and chapters, job nodes select their job, and wheel turns scroll the page.
#include "core/document/Document.h"
#include "core/document/Navigator.h"
#include "gui/window/BoundControls.h"
#include "gui/window/MainForm.h"
#include "support/WindowTest.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include <memory>

using namespace Qt::StringLiterals;

using namespace qkw;
using namespace qkw::test;

namespace {


// The header's distance from the top edge of the visible part of its page.
int offsetInBox(TMain &window, const QString &header)
{
    // Maps the header's top-left corner into the viewport of the scroll box of the page now shown,
    // so 0 means the header sits exactly at the top edge and a positive value means it lies below
    // it.
    QWidget *widget = window.control(header);
    QScrollArea *box = window.PageScrollBox(window.PageIndex());
    return widget->mapTo(box->viewport(), QPoint()).y();
}

// True when the shown page's vertical bar stands at its maximum, so the page cannot scroll any
// further down; this excuses a header that stays below the top edge.
bool atScrollEnd(TMain &window)
{
    QScrollBar *bar = window.PageScrollBox(window.PageIndex())->verticalScrollBar();
    return bar->value() == bar->maximum();
}

} // namespace

// Unlike the other window tests, one window lives for the whole run: it is made in initTestCase
// and dropped in cleanupTestCase. Qt Test runs the slots in declaration order, so later slots
// build on earlier ones; documentShowsAJob needs the second job that jobNodesSelectTheirJob adds.
class TestNavigation : public TWindowTest
{
    Q_OBJECT

private:


    // Selects a node and runs what its settled selection does.
    void select(const QStringList &path)
    {
        // SelectNavigatorNode only selects the node found by its path of captions and reports
        // whether the path exists; the page change waits for the settled selection.
        QVERIFY2(window().Navigation().SelectNavigatorNode(path), qPrintable(path.join(u'/')));
        // Running the settled selection directly skips the delay measured in
        // selectionSettlesAfterHalfASecond, so each check can follow at once.
        window().Navigation().NavigatorSelectionSettled();
    }

private slots:
    void initTestCase()
    {
        // The window shares the test's prompter, so any message it would show is collected there
        // instead of blocking the run.
        m_window = std::make_unique<TMain>(m_prompter);
        m_window->show();
        // Waiting for the window to be exposed gives the pages their real sizes before offsets and
        // scroll ranges are measured.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // A new application gives the navigator a document tree for every later slot.
        window().Commands().NewWniosekExecute();
        QVERIFY(window().Document());
    }

    void cleanupTestCase() { m_window.reset(); }

    void navigatorShowsTheDocumentsTree()
    {
        // A std::function rather than auto lets the lambda call itself for each child. At each
        // level it checks caption, expanded state and child count, so the widget tree must mirror
        // the document's node tree node for node.
        std::function<void(const TNavigatorNode &, QTreeWidgetItem *)> compare = [&](const TNavigatorNode &node,
                                                                                   QTreeWidgetItem *item) {
            QCOMPARE(item->text(0), node.Caption);
            QCOMPARE(item->isExpanded(), node.Expanded);
            QCOMPARE(item->childCount(), int(node.Children.size()));
            for (int i = 0; i < item->childCount(); ++i)
                compare(node.Children.at(size_t(i)), item->child(i));
        };
        const TNavigatorTree &tree = window().Document()->Navigator();
        QTreeWidget *navigator = window().Navigator();
        QCOMPARE(navigator->topLevelItemCount(), int(tree.Roots.size()));
        for (int i = 0; i < navigator->topLevelItemCount(); ++i)
            compare(tree.Roots.at(size_t(i)), navigator->topLevelItem(i));
        QCOMPARE(navigator->topLevelItem(0)->text(0), u"Wniosek"_s);
        // A new application opens on page 1, the page of the Wniosek root.
        QCOMPARE(window().PageIndex(), 1);
    }

    void nodesLeadToPagesAndChapters_data()
    {
        // Each row gives the path of captions from a root, the page index it must show and the
        // object name of the chapter header that must reach the top edge; an empty header checks
        // the page only.
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("header");
        const QString wniosek = u"Wniosek"_s;
        const QString partA = u"Dane i informacje o Wnioskodawcy"_s;
        const QString jobs = u"Informacje dotyczące zadań"_s;
        QTest::newRow("Wniosek") << QStringList{wniosek} << 1 << QString();
        QTest::newRow("Wstęp") << QStringList{wniosek, u"Wstęp"_s} << 1 << "W_Chapter0";
        QTest::newRow("Pouczenie") << QStringList{wniosek, u"Wstęp"_s, u"Pouczenie"_s} << 1
                                   << "W_Chapter1";
        QTest::newRow("part A") << QStringList{wniosek, partA} << 2 << QString();
        QTest::newRow("A1") << QStringList{wniosek, partA, u"Nazwa i adres Wnioskodawcy"_s} << 2
                            << "A_Chapter1";
        QTest::newRow("A5") << QStringList{wniosek, partA, u"Informacje o Wnioskodawcy"_s} << 2
                            << "A_Chapter5";
        // Path captions must match the node captions exactly, the trailing space included.
        QTest::newRow("A9") << QStringList{wniosek, partA, u"Informacja o korzystaniu ze środków VORAN "_s} << 2
                            << "A_Chapter9";
        QTest::newRow("A10") << QStringList{wniosek, partA, u"Załączniki wymagane do wniosku"_s} << 2
                             << "A_Chapter10";
        QTest::newRow("jobs") << QStringList{wniosek, jobs} << 3 << QString();
        // A job node leads to page 4, the job's own page, not to page 3 of the jobs node above it.
        QTest::newRow("job 1") << QStringList{wniosek, jobs, u"Zadanie 1"_s} << 4 << QString();
        QTest::newRow("B2") << QStringList{wniosek, jobs, u"Zadanie 1"_s,
                                           u"Beneficjenci ostateczni zadania"_s}
                            << 4 << "B_Chapter2";
        QTest::newRow("B9") << QStringList{wniosek, jobs, u"Zadanie 1"_s, u"Budżet zadania"_s} << 4
                            << "B_Chapter9";
        QTest::newRow("B12") << QStringList{wniosek, jobs, u"Zadanie 1"_s, u"Oświadczenie"_s} << 4
                             << "B_Chapter12";
        // Attachment nodes lead to their own pages (5, 6 and 9), and verification leads to page
        // 10.
        QTest::newRow("AZ2") << QStringList{u"Załączniki"_s, u"Oświadczenie o nieposiadaniu wymagalnych zobowiązań"_s}
                             << 5 << QString();
        QTest::newRow("AZ3") << QStringList{u"Załączniki"_s, u"Oświadczenie o posiadaniu rachunku bankowego"_s} << 6
                             << QString();
        QTest::newRow("BZ5") << QStringList{u"Załączniki"_s, u"Zadanie 1: Budżet zadania"_s} << 9 << QString();
        QTest::newRow("verification") << QStringList{u"Weryfikacja Wniosku"_s} << 10 << QString();
    }

    void nodesLeadToPagesAndChapters()
    {
        QFETCH(QStringList, path);
        QFETCH(int, page);
        QFETCH(QString, header);
        select(path);
        QCOMPARE(window().PageIndex(), page);
        if (!header.isEmpty()) {
            // At the top edge, unless the page cannot scroll that far.
            const int offset = offsetInBox(window(), header);
            // A positive offset passes only at the scroll end: a chapter near the bottom of a
            // short page cannot be scrolled up to the top edge.
            QVERIFY2(offset == 0 || (offset > 0 && atScrollEnd(window())), qPrintable(QString::number(offset)));
        }
        // The attachment pages open at their top.
        if (page == 5 || page == 6 || page == 9)
            QCOMPARE(window().PageScrollBox(page)->verticalScrollBar()->value(), 0);
    }

    void attachmentsNodeAndVerificationTwice()
    {
        select({u"Wniosek"_s, u"Dane i informacje o Wnioskodawcy"_s});
        QCOMPARE(window().PageIndex(), 2);
        // The Załączniki root alone changes nothing: page 2 stays shown.
        select({u"Załączniki"_s});
        QCOMPARE(window().PageIndex(), 2);

        for (int time = 0; time < 2; ++time) {
            select({u"Weryfikacja Wniosku"_s});
            QCOMPARE(window().PageIndex(), 10);
            // Verification leaves no node selected, so selecting the same node again still counts
            // as a new selection.
            QVERIFY(window().Navigator()->selectedItems().isEmpty());
            // Going back to page 1 between the runs makes the second selection change the page
            // again.
            window().MainNotebook()->setCurrentIndex(1);
        }
    }

    void selectionSettlesAfterHalfASecond()
    {
        window().MainNotebook()->setCurrentIndex(1);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(window().Navigation().SelectNavigatorNode({u"Wniosek"_s, u"Informacje dotyczące zadań"_s}));
        QCoreApplication::processEvents();
        // Right after selecting, with events processed, the page has not changed yet.
        QCOMPARE(window().PageIndex(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(window().PageIndex(), 3, 3000);
        // The page changes only after at least 450 ms, about half a second less a margin for
        // timing.
        QVERIFY2(clock.elapsed() >= 450, qPrintable(QString::number(clock.elapsed())));
    }

    void jobNodesSelectTheirJob()
    {
        TDocument *document = window().Document();
        auto *title = window().control<QLineEdit>(u"B1_TytulZadania"_s);
        // The title is typed while job 1 is bound, so it must be stored for job 1 alone.
        title->setText(u"Warsztaty"_s);
        document->AddJob();
        QCOMPARE(document->JobCount(), 2);

        select({u"Wniosek"_s, u"Informacje dotyczące zadań"_s, u"Zadanie 2"_s,
                u"Opis zadania"_s});
        QCOMPARE(window().PageIndex(), 4);
        QCOMPARE(document->SelectedJob(), 1);
        // The part-B controls now belong to job 2.
        QCOMPARE(window().Controls().Adapter(u"B1_TytulZadania"_s)->BindingName(),
                 u"B1_2_TytulZadania"_s);
        // Control lookup by binding name ignores case: the lower-case name finds the same adapter.
        QCOMPARE(window().Controls().FindControl(u"b1_2_tytulzadania"_s),
                 window().Controls().Adapter(u"B1_TytulZadania"_s));
        // Job 1's binding names are no longer registered once the controls belong to job 2.
        QVERIFY(!window().Controls().FindControl(u"B1_1_TytulZadania"_s));
        QCOMPARE(window().Controls().Adapter(u"BZ5_Grid"_s)->BindingName(), u"BZ5_2_Grid"_s);
        // The new job's title starts empty.
        QVERIFY(title->text().isEmpty());
        title->setText(u"Szkolenia"_s);

        // The budget of job 1 brings job 1 back, with its values.
        select({u"Załączniki"_s, u"Zadanie 1: Budżet zadania"_s});
        // Selecting the budget of job 1 rebinds the controls to job 1 and fills them with its
        // values, while job 2's title is kept under index 1, job indices being zero-based.
        QCOMPARE(window().PageIndex(), 9);
        QCOMPARE(document->SelectedJob(), 0);
        QCOMPARE(title->text(), u"Warsztaty"_s);
        QCOMPARE(document->GetJobTitle(1), u"Szkolenia"_s);
    }

    void documentShowsAJob()
    {
        TDocument *document = window().Document();
        QVERIFY(document->JobCount() >= 2);
        window().MainNotebook()->setCurrentIndex(2);
        // Scrolling page 4 down first makes the reset to the top visible.
        window().PageScrollBox(4)->verticalScrollBar()->setValue(400);
        // With true, selecting job 2 also shows its page from the top and selects its node under
        // the jobs node.
        document->SelectJob(1, true);
        QCOMPARE(window().PageIndex(), 4);
        QCOMPARE(window().PageScrollBox(4)->verticalScrollBar()->value(), 0);
        const QList<QTreeWidgetItem *> selected = window().Navigator()->selectedItems();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first()->text(0), u"Zadanie 2"_s);
        QCOMPARE(selected.first()->parent()->text(0), u"Informacje dotyczące zadań"_s);
    }

    // A chapter far below: one jump to 450 px above it, then thirds of the rest, at least 2 px.
    void scrollToChapterSteps()
    {
        window().MainNotebook()->setCurrentIndex(2);
        QScrollArea *box = window().PageScrollBox(2);
        QScrollBar *bar = box->verticalScrollBar();
        bar->setValue(0);
        QWidget *header = window().control(u"A_Chapter8"_s);
        const int distance = header->mapTo(box->viewport(), QPoint()).y();
        // More than 600 px keeps the first jump positive and leaves a full 450 px for the thirds;
        // no more than the maximum lets the header reach the top edge.
        QVERIFY2(distance > 600 && distance <= bar->maximum(), qPrintable(QString::number(distance)));

        QList<int> positions;
        // Each value the bar takes is recorded, so the single jump and every following step can be
        // checked.
        connect(bar, &QScrollBar::valueChanged, this, [&](int value) { positions.append(value); });
        window().Navigation().ScrollToChapter(box, header);
        // The lambda holds a reference to the local list, so it is disconnected before the list
        // goes out of scope.
        disconnect(bar, nullptr, this, nullptr);

        QVERIFY(positions.size() >= 3);
        QCOMPARE(positions.first(), distance - 450);
        int remaining = 450;
        for (int i = 1; i < positions.size(); ++i) {
            // Each step is a third of what remains, at least 2 px and never more than remains: 450
            // gives 150, then 100, 66, 44 and so on, down to steps of 2 px that end at 0.
            const int step = qMin(qMax(remaining / 3, 2), remaining);
            QCOMPARE(positions.at(i) - positions.at(i - 1), step);
            remaining -= step;
        }
        QCOMPARE(remaining, 0);
        QCOMPARE(header->mapTo(box->viewport(), QPoint()).y(), 0);
    }

    void wheelScrollsThePage()
    {
        window().MainNotebook()->setCurrentIndex(2);
        QScrollArea *box = window().PageScrollBox(2);
        QScrollBar *bar = box->verticalScrollBar();
        bar->setValue(600);
        // Focus sits in the navigator, so the page must scroll by what lies under the cursor, not
        // by focus.
        window().Navigator()->setFocus();

        auto turn = [&](QWidget *target, const QPoint &local, int delta) {
            QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        };
        // Over the page, in the middle of what it shows.
        QWidget *content = box->widget();
        const QPoint middle = content->mapFrom(box->viewport(), box->viewport()->rect().center());
        turn(content, middle, 120); // away from the user: up
        // One notch of 120 units away from the user scrolls the page 120 px up.
        QCOMPARE(bar->value(), 600 - 120);
        // The middle is mapped again because the content has moved; three notches towards the user
        // scroll 360 px down, from 480 to 840.
        turn(content, content->mapFrom(box->viewport(), box->viewport()->rect().center()), -360);
        QCOMPARE(bar->value(), 600 + 240);

        // A focused multi-line box under the cursor scrolls itself.
        auto *memo = window().control<QPlainTextEdit>(u"A1_PelnaNazwa"_s);
        // The page is scrolled so that the multi-line box sits 50 px below the top of the visible
        // part, under the cursor.
        bar->setValue(memo->mapTo(box->widget(), QPoint()).y() - 50);
        memo->setFocus();
        // Focus may arrive only after events are processed, hence the waiting check.
        QTRY_VERIFY(memo->hasFocus());
        const int before = bar->value();
        turn(memo->viewport(), memo->viewport()->rect().center(), -120);
        // The wheel over the focused box leaves the page's scroll position untouched.
        QCOMPARE(bar->value(), before);
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_ui_navigation.moc"
