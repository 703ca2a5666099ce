// The progress dialog: its counter, the remaining-time estimate with its wording and
// rounding, when the estimate appears, and that nobody but its owner closes it.
#include "gui/widgets/ProgressDialog.h"

#include "core/common/Strings.h"

#include <QKeyEvent>
#include <QTest>

using namespace qkw;

class TestProgressForm : public QObject
{
    Q_OBJECT

    qint64 m_now = 0;
    // The form reads the time through this function at each call, so a test moves time forward by
    // raising m_now. The lambda holds this, so it must not outlive the test object.
    TProgressForm::Clock clock()
    {
        return [this] { return m_now; };
    }
    static QString unknownTime() { return u"Przewidywany czas do zakończenia: ??"_s; }

private slots:
    // Runs before every test function, so each starts at the same non-zero time whatever the one
    // before left behind.
    void init() { m_now = 1000; }

    void remainingTimeText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // 3725 s is 1 h, 2 min and 5 s. The next rows show that minutes are dropped when hours are
        // whole, while seconds are always written, even 0.
        QTest::newRow("hours, minutes, seconds") << qint64(3725) << u"Przewidywany czas do zakończenia: 1 Std. 2 Min. 5 Sek."_s;
        QTest::newRow("minutes and seconds") << qint64(65) << u"Przewidywany czas do zakończenia: 1 Min. 5 Sek."_s;
        QTest::newRow("hours without minutes") << qint64(7200) << u"Przewidywany czas do zakończenia: 2 Std. 0 Sek."_s;
        QTest::newRow("nothing left") << qint64(0) << u"Przewidywany czas do zakończenia: 0 Sek."_s;
    }
    void remainingTimeText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(TProgressForm::RemainingTimeText(seconds), text);
    }

    void estimateRoundsHalvesToEven_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<qint64>("seconds");
        // The rate is elapsed time over position. 2 of 7 in 1 s leaves 5 steps at 0.5 s, 2.5 s,
        // which rounds down to 2. 2 of 9 leaves 7 steps, 3.5 s, which rounds up to 4.
        QTest::newRow("2.5 down to 2") << 2 << 7 << 1.0 << qint64(2);
        QTest::newRow("3.5 up to 4") << 2 << 9 << 1.0 << qint64(4);
        // 10 of 40 in 5 s is 0.5 s a step, so 30 steps take 15 s; at the end nothing is left.
        QTest::newRow("constant rate") << 10 << 40 << 5.0 << qint64(15);
        QTest::newRow("done") << 40 << 40 << 5.0 << qint64(0);
    }
    void estimateRoundsHalvesToEven()
    {
        QFETCH(int, position);
        QFETCH(int, maximum);
        QFETCH(double, elapsed);
        QFETCH(qint64, seconds);
        QCOMPARE(TProgressForm::EstimateRemainingSeconds(position, maximum, elapsed), seconds);
    }

    void looksAsDesigned()
    {
        TProgressForm form(nullptr, 10, u"Przygotowywanie danych..."_s, clock());
        QCOMPARE(form.windowTitle(), u"Proszę czekać"_s);
        // The dialog has neither a close button nor minimise and maximise buttons.
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(form.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(form.ActionText(), u"Przygotowywanie danych..."_s);
        QCOMPARE(form.CounterText(), u"0 / 10 (0%)"_s);
        QCOMPARE(form.TimeText(), unknownTime());
    }

    void nothingToCountShowsNoEstimate()
    {
        TProgressForm form(nullptr, 0, u"Drukowanie..."_s, clock());
        QCOMPARE(form.CounterText(), u"0 / ?? (0%)"_s);
        m_now += 10000;
        form.Advance();
        QCOMPARE(form.CounterText(), u"0 / ?? (0%)"_s);
        QCOMPARE(form.TimeText(), unknownTime());
    }

    void estimateAppearsAfterTwoSeconds()
    {
        TProgressForm form(nullptr, 10, u"x"_s, clock());
        // The clock started at construction, with m_now at 1000. One second later the counter is
        // refreshed, but the estimate still waits.
        m_now += 1000;
        form.Advance();
        QCOMPARE(form.CounterText(), u"1 / 10 (10%)"_s);
        QCOMPARE(form.TimeText(), unknownTime());
        m_now += 1000; // exactly 2 s: still none
        form.Advance();
        QCOMPARE(form.TimeText(), unknownTime());
        m_now += 2000; // 4 s for 3 steps: 7 steps left take 9.33 s
        form.Advance();
        QCOMPARE(form.CounterText(), u"3 / 10 (30%)"_s);
        QCOMPARE(form.TimeText(), u"Przewidywany czas do zakończenia: 9 Sek."_s);
    }

    void finalPositionAlwaysShowsTheEnd()
    {
        TProgressForm form(nullptr, 4, u"x"_s, clock());
        form.SetPosition(4); // at once, within the counter's 3 ms and the estimate's 2 s
        QCOMPARE(form.CounterText(), u"4 / 4 (100%)"_s);
        QCOMPARE(form.TimeText(), u"Przewidywany czas do zakończenia: 0 Sek."_s);
    }

    void counterRefreshesAtMostEveryThreeMilliseconds()
    {
        TProgressForm form(nullptr, 100, u"x"_s, clock());
        form.Advance();
        QCOMPARE(form.CounterText(), u"0 / 100 (0%)"_s);
        // The first Advance lands within 3 ms of the start and leaves the text as it was, but it
        // is still counted: 4 ms later the second one shows 2.
        m_now += 4;
        form.Advance();
        QCOMPARE(form.CounterText(), u"2 / 100 (2%)"_s);
    }

    void newPassKeepsTheStartTime()
    {
        TProgressForm form(nullptr, 10, u"Przygotowywanie danych..."_s, clock());
        m_now += 3000;
        form.SetPosition(10);
        form.SetActionText(u"Formatowanie stron..."_s);
        // Going back to 0 with a new action text and maximum starts a new count without restarting
        // the clock.
        form.SetPosition(0);
        form.SetMaximum(4);
        m_now += 1000; // 4 s since the first pass began: 1 page in 4 s, 3 left
        form.Advance();
        QCOMPARE(form.ActionText(), u"Formatowanie stron..."_s);
        QCOMPARE(form.CounterText(), u"1 / 4 (25%)"_s);
        QCOMPARE(form.TimeText(), u"Przewidywany czas do zakończenia: 12 Sek."_s);
    }

    void onlyItsOwnerClosesIt()
    {
        QWidget owner;
        owner.show();
        auto *form = new TProgressForm(&owner, 3, u"x"_s, clock());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Escape, which closes an ordinary dialog, leaves this one open and still a child of its
        // owner.
        QTest::keyClick(form, Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QCOMPARE(form->parentWidget(), &owner);
        // Deleted by hand so it is gone before its owner. A deleted child leaves its parent's list
        // of children, so the owner does not delete it again.
        delete form;
    }
};

QTEST_MAIN(TestProgressForm)
#include "tst_progressform.moc"
