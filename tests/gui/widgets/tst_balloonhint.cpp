// The balloon hint: where it points, what hides it (time, movement of its field, clicks,
// wheel, windows moving or changing activation) and what does not, replacement, and a
// target that disappears under it.
#include "gui/widgets/BalloonHint.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

using namespace qkw;

using namespace std::chrono_literals;

namespace {

const QString HintTitle = u"Wskazówka"_s;

// The rectangle's anchor worked out by hand: centre, 5 px above the bottom edge.
QPoint ExpectedAnchor(QPoint topLeft, QSize size)
{
    // For the fixture's edit field at window-local (20, 20), sized 120 x 24, in a window whose
    // client area starts at (100, 100), this gives x = 120 + 60 = 180 and y = 120 + 24 - 5 = 139.
    return {topLeft.x() + size.width() / 2, topLeft.y() + size.height() - 5};
}

// A main window with two fields, a table and a field that hangs out below the window's
// bottom edge, shown and active; the balloon's clock and sound are the test's.
struct TFixture
{
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);
    QLineEdit *other = new QLineEdit(&window);
    QTableWidget *table = new QTableWidget(6, 3, &window);
    QLineEdit *hanging = new QLineEdit(&window);
    std::unique_ptr<QWidget> secondWindow;
    // The fake clock the balloon reads through its clock callable; tests advance it by hand and
    // then call CheckTarget, so expiry needs no real waiting.
    std::chrono::milliseconds now = 1000ms;
    // Counts calls to the balloon's sound callable, one for each hint that is actually shown.
    int sounds = 0;
    // Declared last, so it is built after now and sounds, which its callables capture through
    // this, and destroyed first, before the window it is parented to. The first option value is
    // the lifetime that expiresAfterLifetime crosses at 8000 ms.
    TBalloonHint balloon;

    explicit TFixture(QRect windowGeometry = {100, 100, 400, 300})
        : balloon(&window, {8000ms, 300ms, [this] { return now; }, [this] { ++sounds; }})
    {
        window.setGeometry(windowGeometry);
        edit->setGeometry(20, 20, 120, 24);
        other->setGeometry(20, 80, 120, 24);
        table->setGeometry(180, 20, 200, 150);
        // Its bottom edge lands at 285 + 30 = 315, 15 px below the 300 px window height, so it
        // counts as outside the main window.
        hanging->setGeometry(20, 285, 120, 30);
        window.show();
        window.activateWindow();
        // On failure QVERIFY records the failure and returns from the constructor, so the test
        // goes on with an inactive window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    void Show(QWidget *target, const QString &text = u"Tekst"_s)
    {
        balloon.ShowBalloonHint(target, HintTitle, false, BalloonIcon::Information, text);
    }
};

using TSetup = std::function<QPoint(TFixture &)>; // makes the target and returns its anchor
using TAction = std::function<void(TFixture &)>;

} // namespace

// Lets the std::function aliases be used as QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(TSetup)
Q_DECLARE_METATYPE(TAction)

class TestBalloonHint : public QObject
{
    Q_OBJECT

private slots:
    void pointsAtItsAnchor_data();
    void pointsAtItsAnchor();
    void wrapsAndBreaksText_data();
    void wrapsAndBreaksText();
    void notShownOutsideMainWindow_data();
    void notShownOutsideMainWindow();
    void expiresAfterLifetime();
    void watchdogRunsOnItsOwn();
    void hidesWhenTargetMoves_data();
    void hidesWhenTargetMoves();
    void events_data();
    void events();
    void secondShowReplacesFirst();
    void survivesDeletionOfTarget();
    void focusMovesToControlOnRequest();
};

// Each row gives the window's geometry and a setup that shows the hint on some target and computes
// by hand where its anchor must be.
void TestBalloonHint::pointsAtItsAnchor_data()
{
    QTest::addColumn<QRect>("windowGeometry");
    QTest::addColumn<TSetup>("setup");

    const QRect normal(100, 100, 400, 300);
    // Near the screen's bottom right corner the bubble has to flip above and to the left.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Puts the window's right and bottom edges on the available area's edges, so a bubble placed
    // below and to the right would leave the screen.
    const QRect corner(area.right() - 400, area.bottom() - 300, 400, 300);

    const TSetup field = [](TFixture &f) {
        f.Show(f.edit);
        return ExpectedAnchor(f.edit->mapToGlobal(QPoint(0, 0)), f.edit->size());
    };
    QTest::newRow("field") << normal << field;
    QTest::newRow("field, screen corner") << corner << TSetup([](TFixture &f) {
        // Moves the field to 5 px from the window's right edge and 40 px from its bottom, as close
        // to the corner as it fits.
        f.edit->move(f.window.width() - f.edit->width() - 5, f.window.height() - 40);
        f.Show(f.edit);
        return ExpectedAnchor(f.edit->mapToGlobal(QPoint(0, 0)), f.edit->size());
    });
    // For a table target the anchor is taken from the current cell's visual rectangle, mapped from
    // the viewport, not from the table widget.
    QTest::newRow("table, one cell selected") << normal << TSetup([](TFixture &f) {
        f.table->setCurrentCell(3, 2);
        f.Show(f.table);
        const QRect cell = f.table->visualRect(f.table->model()->index(3, 2));
        return ExpectedAnchor(f.table->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    });
    // With cells (2..4, 1) selected the expected anchor is the top cell of the range, (2, 1).
    QTest::newRow("table, one column of cells selected") << normal << TSetup([](TFixture &f) {
        f.table->setRangeSelected(QTableWidgetSelectionRange(2, 1, 4, 1), true);
        f.Show(f.table);
        const QRect cell = f.table->visualRect(f.table->model()->index(2, 1));
        return ExpectedAnchor(f.table->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    });
    // The selection covers row 4, columns 1 and 2, yet the expected anchor is the row's cell in
    // column 0.
    QTest::newRow("table, row selected") << normal << TSetup([](TFixture &f) {
        f.table->setRangeSelected(QTableWidgetSelectionRange(4, 1, 4, 2), true);
        f.Show(f.table);
        const QRect cell = f.table->visualRect(f.table->model()->index(4, 0));
        return ExpectedAnchor(f.table->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    });
    // When the target is the window itself, the anchor is expected under its focused child field.
    QTest::newRow("window with a focused field") << normal << TSetup([](TFixture &f) {
        f.other->setFocus();
        f.Show(&f.window);
        return ExpectedAnchor(f.other->mapToGlobal(QPoint(0, 0)), f.other->size());
    });
}

void TestBalloonHint::pointsAtItsAnchor()
{
    QFETCH(QRect, windowGeometry);
    QFETCH(TSetup, setup);
    TFixture f(windowGeometry);
    const QPoint expected = setup(f);

    // IsShown reports the balloon's own state and isVisible the widget's, and both must agree.
    QVERIFY(f.balloon.IsShown());
    QVERIFY(f.balloon.isVisible());
    QCOMPARE(f.balloon.Anchor(), expected);
    QCOMPARE(f.balloon.StemTip(), expected);
    // The stem tip lies on the anchor and inside the bubble's geometry, and the whole bubble must
    // fit in the screen's available area, which the corner row checks after flipping.
    QVERIFY(f.balloon.geometry().contains(expected));
    QVERIFY(f.balloon.screen()->availableGeometry().contains(f.balloon.geometry()));
    // Exactly one sound for the one show in each setup.
    QCOMPARE(f.sounds, 1);
    QCOMPARE(f.balloon.Title(), HintTitle);
    QCOMPARE(f.balloon.Icon(), BalloonIcon::Information);
}

void TestBalloonHint::wrapsAndBreaksText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("minLines");
    QTest::addColumn<int>("maxLines");

    // CR LF pairs arrive as a single newline in Text(), so the line breaks exactly once.
    QTest::newRow("CR LF breaks the line") << u"prawidłowy format\r\nDaty"_s << u"prawidłowy format\nDaty"_s << 2 << 2;
    // Two CR LF pairs in a row give an empty middle line, so three lines are counted.
    QTest::newRow("empty line kept") << u"a\r\n\r\nb"_s << u"a\n\nb"_s << 3 << 3;
    const QString sentence = u"Prawidłowy numer rejestru VORAN składa się z dużych liter i cyfr, wg schematu dwie "
                             u"cyfry, litera, cztery cyfry, litera, dwie cyfry (np. 22Q1234A8)."_s;
    QTest::newRow("long sentence wraps") << sentence << sentence << 3 << 20;
    const QString address = u"https://www.przyklad-bardzo-dlugiego-adresu-strony.example/sciezka/do/strony.html"_s;
    // The address has no spaces, so it only fits under TextWidthLimit if it is broken inside the
    // word, which needs at least two lines.
    QTest::newRow("long word is broken") << address << address << 2 << 20;
}

void TestBalloonHint::wrapsAndBreaksText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, minLines);
    QFETCH(int, maxLines);
    TFixture f;
    f.Show(f.edit, text);

    QCOMPARE(f.balloon.Text(), shown);
    QVERIFY2(f.balloon.TextSize().width() <= TBalloonHint::TextWidthLimit,
             qPrintable(QString::number(f.balloon.TextSize().width())));
    // Counts lines by dividing the laid-out text height by the font's line height and rounding, so
    // small layout padding does not change the count.
    const int lines = qRound(double(f.balloon.TextSize().height()) / QFontMetrics(f.balloon.font()).height());
    QVERIFY2(lines >= minLines && lines <= maxLines, qPrintable(QString::number(lines)));
    // The bubble is taller than its text alone.
    QVERIFY(f.balloon.height() > f.balloon.TextSize().height());
}

// Each row asks for a hint where none may appear: a field that sticks out of the window, a field
// in a separate top-level window, and a null control.
void TestBalloonHint::notShownOutsideMainWindow_data()
{
    QTest::addColumn<TAction>("showOutside");
    QTest::newRow("field hanging out of the window") << TAction([](TFixture &f) { f.Show(f.hanging); });
    QTest::newRow("field of another window") << TAction([](TFixture &f) {
        f.secondWindow = std::make_unique<QLineEdit>();
        f.secondWindow->setGeometry(550, 450, 100, 24);
        f.secondWindow->show();
        f.balloon.ShowBalloonHint(f.secondWindow.get(), HintTitle, false, BalloonIcon::Error, u"x"_s);
    });
    QTest::newRow("no control") << TAction([](TFixture &f) { f.Show(nullptr); });
}

void TestBalloonHint::notShownOutsideMainWindow()
{
    QFETCH(TAction, showOutside);
    TFixture f;
    // A valid hint is shown first, so the rows also check that a refused request takes down a
    // balloon that is already showing.
    f.Show(f.edit);
    QVERIFY(f.balloon.IsShown());

    showOutside(f);
    QVERIFY(!f.balloon.IsShown());
    QVERIFY(!f.balloon.isVisible());
    QCOMPARE(f.balloon.Target(), nullptr);
    // Still one sound: the refused request plays none.
    QCOMPARE(f.sounds, 1);
}

void TestBalloonHint::expiresAfterLifetime()
{
    TFixture f;
    f.Show(f.edit);
    // Shown at 1000 ms and checked at 8990 ms, 7990 ms later, which is still inside the 8000 ms
    // lifetime.
    f.now += 7990ms;
    f.balloon.CheckTarget();
    QVERIFY(f.balloon.IsShown());
    QCOMPARE(f.balloon.Target(), f.edit);

    // Now 8010 ms have passed since the show, past the lifetime, so CheckTarget ends the hint.
    f.now += 20ms;
    f.balloon.CheckTarget();
    QVERIFY(!f.balloon.IsShown());
    QVERIFY(!f.balloon.isVisible());
    QCOMPARE(f.balloon.Target(), nullptr);
}

// With the steady clock, the watchdog's own timer ends the balloon: once after a short
// lifetime, once (with a long lifetime) when the field moves.
void TestBalloonHint::watchdogRunsOnItsOwn()
{
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    QLineEdit edit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // No clock is given here, so the balloon runs on its own timing, and the 200 ms lifetime must
    // end it within the 5 s wait without any CheckTarget call.
    TBalloonHint shortLived(&window, {200ms, 20ms, {}, [] {}});
    shortLived.ShowBalloonHint(&edit, HintTitle, false, BalloonIcon::Warning, u"x"_s);
    QVERIFY(shortLived.IsShown());
    QTRY_VERIFY_WITH_TIMEOUT(!shortLived.isVisible(), 5000);

    // The lifetime is long enough that only the 10 px move, well past the movement tolerance, can
    // end this one.
    TBalloonHint longLived(&window, {60s, 20ms, {}, [] {}});
    longLived.ShowBalloonHint(&edit, HintTitle, false, BalloonIcon::Warning, u"x"_s);
    QVERIFY(longLived.IsShown());
    edit.move(edit.pos() + QPoint(0, 10));
    QTRY_VERIFY_WITH_TIMEOUT(!longLived.IsShown(), 5000);
}

void TestBalloonHint::hidesWhenTargetMoves_data()
{
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<bool>("hides");
    // Shifts of up to 3 px are tolerated, and 4 px hides the hint.
    QTest::newRow("3 px right") << QPoint(3, 0) << false;
    // The 3 px diagonal move is about 4.2 px in straight-line distance and still does not hide, so
    // the tolerance is tested on each axis, not on distance.
    QTest::newRow("3 px up and left") << QPoint(-3, -3) << false;
    QTest::newRow("4 px right") << QPoint(4, 0) << true;
    QTest::newRow("4 px left") << QPoint(-4, 0) << true;
    QTest::newRow("4 px down") << QPoint(1, 4) << true;
    QTest::newRow("4 px up") << QPoint(0, -4) << true;
}

void TestBalloonHint::hidesWhenTargetMoves()
{
    QFETCH(QPoint, shift);
    QFETCH(bool, hides);
    TFixture f;
    f.Show(f.edit);
    f.edit->move(f.edit->pos() + shift);
    f.balloon.CheckTarget();
    QCOMPARE(f.balloon.IsShown(), !hides);
    QCOMPARE(f.balloon.isVisible(), !hides);
}

// Rows marked true must end the hint through the event loop alone, except the hidden-page row,
// which calls CheckTarget itself.
void TestBalloonHint::events_data()
{
    QTest::addColumn<TAction>("action");
    QTest::addColumn<bool>("hides");

    QTest::newRow("left click elsewhere") << TAction([](TFixture &f) { QTest::mouseClick(f.other, Qt::LeftButton); })
                                          << true;
    QTest::newRow("right click elsewhere")
        << TAction([](TFixture &f) { QTest::mouseClick(f.table->viewport(), Qt::RightButton); }) << true;
    QTest::newRow("middle click elsewhere")
        << TAction([](TFixture &f) { QTest::mouseClick(&f.window, Qt::MiddleButton, {}, QPoint(390, 290)); }) << true;
    QTest::newRow("double click elsewhere")
        << TAction([](TFixture &f) { QTest::mouseDClick(f.other, Qt::LeftButton); }) << true;
    QTest::newRow("click on the field itself")
        << TAction([](TFixture &f) { QTest::mouseClick(f.edit, Qt::LeftButton); }) << true;
    QTest::newRow("close button") << TAction([](TFixture &f) {
        QTest::mouseClick(f.balloon.findChild<QToolButton *>(), Qt::LeftButton);
    }) << true;
    QTest::newRow("wheel") << TAction([](TFixture &f) {
        const QPoint at(5, 5);
        // An angle delta of (0, -120) is one wheel notch down, sent straight to the table's
        // viewport rather than through the mouse.
        QWheelEvent wheel(at, f.table->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.table->viewport(), &wheel);
    }) << true;
    QTest::newRow("window moved") << TAction([](TFixture &f) { f.window.move(f.window.pos() + QPoint(30, 0)); })
                                  << true;
    QTest::newRow("window resized") << TAction([](TFixture &f) { f.window.resize(420, 300); }) << true;
    QTest::newRow("window minimised") << TAction([](TFixture &f) { f.window.showMinimized(); }) << true;
    QTest::newRow("another window activated") << TAction([](TFixture &f) {
        f.secondWindow = std::make_unique<QWidget>();
        f.secondWindow->setGeometry(550, 100, 100, 100);
        f.secondWindow->show();
        f.secondWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.secondWindow.get()));
    }) << true;
    QTest::newRow("field's page hidden") << TAction([](TFixture &f) {
        f.edit->hide();
        f.balloon.CheckTarget();
    }) << true;

    // Typing into the target field leaves the hint up, unlike a click on it.
    QTest::newRow("typing") << TAction([](TFixture &f) { QTest::keyClicks(f.edit, u"2009-"_s); }) << false;
    QTest::newRow("field elsewhere grows") << TAction([](TFixture &f) { f.other->resize(200, 60); }) << false;
    QTest::newRow("ordinary tool tip") << TAction([](TFixture &f) {
        QToolTip::showText(f.other->mapToGlobal(QPoint(5, 5)), u"Podpowiedź"_s, f.other);
    }) << false;
    QTest::newRow("mouse moves") << TAction([](TFixture &f) { QTest::mouseMove(f.other); }) << false;
}

void TestBalloonHint::events()
{
    QFETCH(TAction, action);
    QFETCH(bool, hides);
    TFixture f;
    f.Show(f.edit);
    QVERIFY(f.balloon.IsShown());

    action(f);
    QTest::qWait(50); // window-system events come through the event loop
    QCOMPARE(f.balloon.IsShown(), !hides);
    QCOMPARE(f.balloon.isVisible(), !hides);
    // A hidden hint must also drop its target, while one that stays must still point at the edit
    // field.
    QCOMPARE(f.balloon.Target(), hides ? nullptr : f.edit);
    // Hides any tool tip the tool-tip row left open so that it cannot affect the next row.
    QToolTip::hideText();
}

void TestBalloonHint::secondShowReplacesFirst()
{
    TFixture f;
    f.Show(f.edit, u"pierwszy"_s);
    f.balloon.ShowBalloonHint(f.other, u"Błąd weryfikacji!"_s, false, BalloonIcon::Error, u"drugi"_s);

    QVERIFY(f.balloon.IsShown());
    QCOMPARE(f.balloon.Target(), f.other);
    QCOMPARE(f.balloon.Title(), u"Błąd weryfikacji!"_s);
    QCOMPARE(f.balloon.Text(), u"drugi"_s);
    QCOMPARE(f.balloon.Icon(), BalloonIcon::Error);
    QCOMPARE(f.balloon.StemTip(), ExpectedAnchor(f.other->mapToGlobal(QPoint(0, 0)), f.other->size()));
    // Two sounds, one for each show, since replacing does not skip the sound.
    QCOMPARE(f.sounds, 2);

    // Only the new target is watched.
    f.edit->move(f.edit->pos() + QPoint(0, 20));
    f.balloon.CheckTarget();
    QVERIFY(f.balloon.IsShown());
    f.other->move(f.other->pos() + QPoint(0, 20));
    f.balloon.CheckTarget();
    QVERIFY(!f.balloon.IsShown());
}

void TestBalloonHint::survivesDeletionOfTarget()
{
    TFixture f;
    auto *doomed = new QLineEdit(&f.window);
    doomed->setGeometry(20, 140, 100, 24);
    doomed->show();
    f.Show(doomed);
    QVERIFY(f.balloon.IsShown());

    delete doomed;
    // Deleting the target ends the hint at once, with no CheckTarget call needed.
    QVERIFY(!f.balloon.IsShown());
    QCOMPARE(f.balloon.Target(), nullptr);
    // CheckTarget and HideBalloonHint on a balloon with no target must simply do nothing, and the
    // balloon stays usable for the next show.
    f.balloon.CheckTarget();
    f.balloon.HideBalloonHint();

    f.Show(f.edit);
    QVERIFY(f.balloon.IsShown());
    QCOMPARE(f.balloon.Target(), f.edit);
}

void TestBalloonHint::focusMovesToControlOnRequest()
{
    TFixture f;
    f.edit->setFocus();
    // The third argument set to true moves keyboard focus to the target control; the wait lets the
    // focus change arrive.
    f.balloon.ShowBalloonHint(f.other, HintTitle, true, BalloonIcon::Information, u"x"_s);
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), f.other);
    QVERIFY(f.balloon.IsShown());

    // With false, focus stays on the field that had it, even though the hint now points at another
    // field.
    f.balloon.ShowBalloonHint(f.edit, HintTitle, false, BalloonIcon::Information, u"x"_s);
    QCOMPARE(QApplication::focusWidget(), f.other);
}

QTEST_MAIN(TestBalloonHint)
#include "tst_balloonhint.moc"
