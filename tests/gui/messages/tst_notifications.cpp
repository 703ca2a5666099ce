// Tests of the notifications strip, the verification list and the way from a message to its field.
// Mouse clicks go through the window, as a user's do, so that clicks on labels are checked too.

#define QTEST_QPA_MOUSE_HANDLING
#include "core/common/Error.h"
#include "gui/window/GoToControl.h"
#include "gui/messages/Notifications.h"
#include "gui/messages/VerificationList.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using namespace qkw;

namespace {

// The window as the panels see it: records what it is asked to follow.
class TFakeWindow : public TMessageTarget
{
public:
    // Returned by HasDocument; tests switch it to false only after the message exists, so a click
    // then must follow nothing even though the message has a target.
    bool hasDocument = true;
    // Tests set this before creating a message and reset it to 0 afterwards. Seeing the earlier
    // value in `followed` shows the job was taken when the message was made, not when it was
    // clicked.
    int selectedJob = 0;
    // Each GoToControl call appends one (field, job) pair in call order. Tests compare the whole
    // list, so an unexpected second call shows up as an extra entry.
    QList<QPair<QString, int>> followed;

    bool HasDocument() const override { return hasDocument; }
    int SelectedJob() const override { return selectedJob; }
    void GoToControl(const QString &field, int job) override { followed.append({field, job}); }
};

// The chapter area: the strip on top of a stand-in for the chapter notebook, shown on screen.
// The strip's animation steps are recorded instead of waited for.
struct TStripFixture
{
    TFakeWindow window;
    QWidget area;
    // addWidget below reparents this member to `area`. Being declared after `area`, it is
    // destroyed first and leaves `area`'s children before `area` would delete them.
    QWidget notebook;
    TNotificationsStrip *strip = nullptr;
    QList<int> steps; // the strip's height at every pause
    int errorSounds = 0;
    int otherSounds = 0;

    TStripFixture()
    {
        TNotificationOptions options;
        // Each pause records the height the strip has at that moment, so VerifySteps can check the
        // whole animation afterwards without any real delay.
        options.stepPause = [this] { steps.append(strip->height()); };
        // The two counters let soundByKind check which sound each message kind plays, and how many
        // times.
        options.errorSound = [this] { ++errorSounds; };
        options.otherSound = [this] { ++otherSounds; };
        auto *layout = new QVBoxLayout(&area);
        // With no margins or spacing, the strip sits flush at the top of the area and the notebook
        // starts right below it.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        strip = new TNotificationsStrip(&window, &area, options);
        layout->addWidget(strip);
        // Stretch 1 gives all spare height to the notebook, leaving the strip at the height it
        // sets for itself.
        layout->addWidget(&notebook, 1);
        area.resize(600, 400);
        // Shown so that isVisible checks, grabs and clicks through the window work; tests that
        // paint or click also wait for exposure.
        area.show();
    }
    // The destructor body runs before any member is destroyed, so the strip goes while the window,
    // the area and the recording lists its callbacks use still exist.
    ~TStripFixture() { delete strip; }
};

// The top notification's height plus 6, at least 40, plus 20 when there is more than one. For
// example, a 50 px top notification with another below gives max(56, 40) + 20 = 76. A single 30 px
// one gives 40.
int ExpectedStripHeight(const TNotificationsStrip &strip)
{
    // first() is the newest notification, since newer ones go on top. The list must not be empty
    // here.
    const int top = strip.Notifications().first()->height();
    return qMax(top + 6, 40) + (strip.Notifications().size() > 1 ? 20 : 0);
}

// Each recorded step must be the previous one moved by a third of the distance left (at
// least 1 px), and the last step must land on `final`.
void VerifySteps(const QList<int> &steps, int final)
{
    // An empty list would mean the strip changed height without a single pause, that is, without
    // animating.
    QVERIFY(!steps.isEmpty());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const int from = steps[i];
        const int distance = final - from;
        // Worked example going from 4 to 76: 72/3 = 24 gives 28, then 16 gives 44, 10 gives 54,
        // and so on. Near the end, 2/3 = 0 is raised to 1, so the last pixels come one at a time
        // up to 76.
        const int step = (distance > 0 ? 1 : -1) * qMax(qAbs(distance) / 3, 1);
        // The last recorded pause is one step short of `final`; the strip reaches `final` after it
        // without pausing again.
        const int next = i + 1 < steps.size() ? steps[i + 1] : final;
        QCOMPARE(next, from + step);
    }
}

QTimer *LifeTimer(TNotification *notification)
{
    // Takes a direct QTimer child whatever its object name; the tests treat the one found as the
    // notification's life timer.
    return notification->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// QtTest runs these private slots in declared order. Each `_data` slot supplies the rows for the
// slot of the same name.
class TestNotifications : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newerNotificationOnTop();
    void notificationLabels_data();
    void notificationLabels();
    void closesByTimerAndStripShrinks();
    void soundByKind_data();
    void soundByKind();
    void clickFollowsAndCloses_data();
    void clickFollowsAndCloses();

    void elementAppearance_data();
    void elementAppearance();
    void statisticsAndShowOnlyErrors();
    void listScrollsToNewestLine();
    void elementClickFollowsAndStays_data();
    void elementClickFollowsAndStays();

    void goToControl_data();
    void goToControl();
    void goToControlOfMissingJob();
};

namespace {
// The handler in place before initTestCase; every message the filter lets through is passed on to
// it.
QtMessageHandler previousHandler = nullptr;
}

void TestNotifications::initTestCase()
{
    // The offscreen platform says so each time a window's minimum size follows the strip's
    // height; that is every animation step and tells nothing.
    previousHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!message.contains("does not support propagateSizeHints()"_L1))
            previousHandler(type, context, message);
    });
}

void TestNotifications::newerNotificationOnTop()
{
    TStripFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.area));
    // The strip stays hidden while it holds no notification.
    QVERIFY(f.strip->isHidden());

    TNotification *first = f.strip->CreateNotification(MessageKind::Error, QString(), u"Pierwszy błąd"_s, u"Błąd weryfikacji!"_s);
    QVERIFY(f.strip->isVisible());
    QCOMPARE(f.steps.first(), 4); // the strip starts 4 px high and grows from there
    // The steps are recorded during CreateNotification itself; they are checked without running
    // the event loop.
    VerifySteps(f.steps, f.strip->height());
    QCOMPARE(f.strip->height(), ExpectedStripHeight(*f.strip));

    // Cleared so that only the growth caused by the second notification is checked.
    f.steps.clear();
    TNotification *second = f.strip->CreateNotification(MessageKind::Error, QString(), u"Drugi błąd"_s, u"Błąd weryfikacji!"_s);
    // Lets the layout place both notifications before their positions are read.
    QCoreApplication::processEvents();
    QCOMPARE(f.strip->Notifications(), (QList<TNotification *>{second, first}));
    QCOMPARE(second->y(), 0);
    QCOMPARE(first->y(), second->height() + 1); // a 1 px line between them
    QCOMPARE(f.strip->height(), ExpectedStripHeight(*f.strip));
    // The height follows the newer, top notification, plus 20 for the older one peeking out.
    QCOMPARE(f.strip->height(), qMax(second->height() + 6, 40) + 20);
    VerifySteps(f.steps, f.strip->height());

    // The older one peeks out below the newer one, and the line between them is black.
    QScrollArea *box = f.strip->ScrollBox();
    QCOMPARE(box->verticalScrollBar()->value(), 0);
    // The older one's top edge lies inside the viewport, so part of it is visible without
    // scrolling.
    QVERIFY(first->mapTo(box->viewport(), QPoint(0, 0)).y() < box->viewport()->height());
    const QImage picture = f.strip->grab().toImage();
    // Notifications start 3 px below the strip's top, so the dividing line is the first row after
    // the newer notification's last row.
    const int lineY = 3 + second->height();
    QCOMPARE(picture.pixelColor(100, lineY), QColor(Qt::black));
    // The row just above the line is still the newer notification's own fill.
    QCOMPARE(picture.pixelColor(100, lineY - 1), QColor(255, 255, 204));
    QCOMPARE(picture.pixelColor(100, 1), QColor(255, 255, 204)); // the strip's own margin
}

void TestNotifications::notificationLabels_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("withTarget");
    QTest::addColumn<bool>("titleShown");

    // Both targeted and untargeted messages appear here; a whitespace-only title counts as no
    // title, the same as an empty one.
    QTest::newRow("title, target") << u"Błąd weryfikacji!"_s << true << true;
    QTest::newRow("title, no target") << u"Błąd weryfikacji!"_s << false << true;
    QTest::newRow("empty title, target") << QString() << true << false;
    QTest::newRow("blank title, no target") << u"   "_s << false << false;
}

void TestNotifications::notificationLabels()
{
    QFETCH(QString, title);
    QFETCH(bool, withTarget);
    QFETCH(bool, titleShown);

    TStripFixture f;
    QLineEdit field(&f.notebook);
    TNotification *n = f.strip->CreateNotification(MessageKind::Error, withTarget ? u"A5_NIP"_s : QString(),
                                                   u"Wartość nie jest poprawna.\r\nPopraw ją."_s, title);
    QCoreApplication::processEvents();

    QCOMPARE(n->TitleLabel() != nullptr, titleShown);
    // The message's \r\n line break is shown as a single \n.
    QCOMPARE(n->TextLabel()->text(), u"Wartość nie jest poprawna.\nPopraw ją."_s);
    QCOMPARE(n->TextLabel()->wordWrap(), true);
    QCOMPARE(n->cursor().shape(), Qt::PointingHandCursor);
    if (titleShown) {
        QCOMPARE(n->TitleLabel()->text(), title);
        QVERIFY(n->TitleLabel()->font().bold());
        QCOMPARE(n->TitleLabel()->y(), 1);
        // geometry().bottom() is y + height - 1, so the text starts 2 px below the title's last
        // row. A title at y 1 and 16 px high has bottom 16, which puts the text at 19.
        QCOMPARE(n->TextLabel()->y(), n->TitleLabel()->geometry().bottom() + 3);
    } else {
        QCOMPARE(n->TextLabel()->y(), 1); // the text takes the title's place
    }
    // The text starts after a 32 px-wide column plus a 3 px gap.
    QCOMPARE(n->TextLabel()->x(), 32 + 3);
    if (withTarget) {
        QVERIFY(n->LinkLabel());
        QCOMPARE(n->LinkLabel()->text(), u"Kliknij tutaj aby przejść do pola które pokazało ten komunikat"_s);
        // Example: text at y 19 and 30 px high has bottom 48, so the link starts at 48 + 5 = 53.
        QCOMPARE(n->LinkLabel()->y(), n->TextLabel()->geometry().bottom() + 1 + 1 + 3);
        // The notification ends 1 px below the link's last row, because bottom() is already the
        // last row's index.
        QCOMPARE(n->height(), n->LinkLabel()->geometry().bottom() + 1 + 1);
    } else {
        QVERIFY(!n->LinkLabel());
    }
    // Even a short message keeps at least 32 px of height.
    QVERIFY(n->height() >= 32);
}

void TestNotifications::closesByTimerAndStripShrinks()
{
    TStripFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.area));
    QPointer<TNotification> older = f.strip->CreateNotification(MessageKind::Error, QString(), u"Starszy"_s);
    QPointer<TNotification> newer = f.strip->CreateNotification(MessageKind::Warning, QString(), u"Nowszy\nw dwóch liniach\ni trzech"_s, u"Uwaga"_s);
    for (TNotification *n : {older.data(), newer.data()}) {
        QTimer *timer = LifeTimer(n);
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        // Each notification lives 20 seconds by a single-shot timer that starts when it is
        // created.
        QCOMPARE(timer->interval(), 20000);
    }

    // The older one's time runs out: the strip shrinks to the newer one alone.
    f.steps.clear();
    // Restarting with interval 0 fires on the next pass of the event loop instead of after 20 s.
    // QTRY_VERIFY spins the loop until the QPointer clears, that is, until the notification is
    // deleted.
    LifeTimer(older)->start(0);
    QTRY_VERIFY(older.isNull());
    QCOMPARE(f.strip->Notifications(), QList<TNotification *>{newer});
    QVERIFY(f.strip->isVisible());
    // With one notification left, the 20 px extra for a second one is gone.
    QCOMPARE(f.strip->height(), qMax(newer->height() + 6, 40));
    VerifySteps(f.steps, f.strip->height());

    // The last one goes: the strip disappears.
    f.steps.clear();
    const int before = f.strip->height();
    LifeTimer(newer)->start(0);
    QTRY_VERIFY(newer.isNull());
    QVERIFY(f.strip->Notifications().isEmpty());
    QVERIFY(f.strip->isHidden());
    // The shrinking animation starts from the height the strip had before.
    QCOMPARE(f.steps.first(), before);
    // The strip animates down to 1 px and is then hidden; it does not shrink to 0.
    VerifySteps(f.steps, 1);

    // And it comes back for the next one.
    f.strip->CreateNotification(MessageKind::Information, QString(), u"Znowu"_s);
    QVERIFY(f.strip->isVisible());
    // The strip comes back with the full expected height for the new notification.
    QCOMPARE(f.strip->height(), ExpectedStripHeight(*f.strip));
}

void TestNotifications::soundByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("errorSounds");
    QTest::addColumn<int>("otherSounds");

    // Information and warning both play the other sound once; only error plays the error sound.
    QTest::newRow("information") << MessageKind::Information << 0 << 1;
    QTest::newRow("warning") << MessageKind::Warning << 0 << 1;
    QTest::newRow("error") << MessageKind::Error << 1 << 0;
}

void TestNotifications::soundByKind()
{
    QFETCH(int, kind);
    TStripFixture f;
    // The sound plays during CreateNotification itself, since the counters are read without
    // running the event loop.
    f.strip->CreateNotification(kind, QString(), u"Komunikat"_s);
    QTEST(f.errorSounds, "errorSounds");
    QTEST(f.otherSounds, "otherSounds");
}

void TestNotifications::clickFollowsAndCloses_data()
{
    QTest::addColumn<bool>("hasDocument");
    QTest::addColumn<bool>("withTarget");
    QTest::addColumn<QString>("clickedPart");
    QTest::addColumn<bool>("follows");

    QTest::newRow("panel") << true << true << u"panel"_s << true;
    QTest::newRow("text label") << true << true << u"text"_s << true;
    QTest::newRow("click-here line") << true << true << u"link"_s << true;
    QTest::newRow("picture") << true << true << u"picture"_s << true;
    QTest::newRow("no document") << false << true << u"text"_s << false;
    QTest::newRow("no target") << true << false << u"text"_s << false;
}

void TestNotifications::clickFollowsAndCloses()
{
    QFETCH(bool, hasDocument);
    QFETCH(bool, withTarget);
    QFETCH(QString, clickedPart);
    QFETCH(bool, follows);

    TStripFixture f;
    QLineEdit field(&f.notebook);
    // Job 2 is selected only while the message is being created.
    f.window.selectedJob = 2;
    QPointer<TNotification> n = f.strip->CreateNotification(MessageKind::Error, withTarget ? u"A5_NIP"_s : QString(),
                                                            u"Niepoprawny NIP."_s, u"Błąd weryfikacji!"_s);
    QVERIFY(QTest::qWaitForWindowExposed(&f.area));
    QCoreApplication::processEvents();
    f.window.selectedJob = 0; // the job that was selected when the message was made counts
    f.window.hasDocument = hasDocument;

    QWidget *part = n;
    // Default point for the "panel" row: 5 px from the right edge at mid height, away from the
    // labels, so the click lands on the panel itself.
    QPoint where(n->width() - 5, n->height() / 2);
    if (clickedPart == "text"_L1)
        part = n->TextLabel();
    else if (clickedPart == "link"_L1)
        part = n->LinkLabel();
    else if (clickedPart == "picture"_L1)
        part = n->Picture();
    if (part != n)
        where = part->rect().center();
    // With QTEST_QPA_MOUSE_HANDLING the click goes through the window system, so a label under the
    // point receives it just as it would from a user.
    QTest::mouseClick(part, Qt::LeftButton, {}, where);

    using Followed = QList<QPair<QString, int>>;
    const Followed expected = follows ? Followed{{u"A5_NIP"_s, 2}} : Followed{};
    QCOMPARE(f.window.followed, expected);
    // A click closes the notification in every row, including those where nothing is followed. As
    // it was the only one, the strip is hidden afterwards.
    QTRY_VERIFY(n.isNull());
    QVERIFY(f.strip->isHidden());
}

void TestNotifications::elementAppearance_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withTarget");
    QTest::addColumn<QColor>("top");
    QTest::addColumn<QColor>("bottom");
    QTest::addColumn<QString>("link");

    const QString toCorrect = u"Kliknij tutaj aby przejść do pola które musi byc poprawione."_s;
    const QString concerned = u"Kliknij tutaj aby przejść do pola którego dotyczy ten komunikat."_s;
    const QColor yellowTop(255, 255, 214), yellowBottom(217, 217, 173);
    // Information and warning share the yellow shade and the "concerned" link text. Error uses the
    // red shade and the "to correct" text. Without a target there is no link label at all.
    QTest::newRow("correct field") << MessageKind::Information << true << yellowTop << yellowBottom << concerned;
    QTest::newRow("warning") << MessageKind::Warning << true << yellowTop << yellowBottom << concerned;
    QTest::newRow("error") << MessageKind::Error << true << QColor(255, 214, 214) << QColor(217, 173, 173) << toCorrect;
    QTest::newRow("error without target") << MessageKind::Error << false << QColor(255, 214, 214) << QColor(217, 173, 173) << QString();
    QTest::newRow("information without target") << MessageKind::Information << false << yellowTop << yellowBottom << QString();
}

void TestNotifications::elementAppearance()
{
    QFETCH(int, kind);
    QFETCH(bool, withTarget);
    QFETCH(QColor, top);
    QFETCH(QColor, bottom);
    QFETCH(QString, link);

    TFakeWindow window;
    TVerificationList list(&window);
    QLineEdit field;
    list.resize(500, 300);
    list.show();
    TWeryfikacjaElement *e = list.CreateVerificationElement(kind, withTarget ? u"A5_NIP"_s : QString(),
                                                            u"Pole \"NIP\" zawiera błędną wartość."_s, u"NIP"_s);
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    QCOMPARE(e->TopColour(), top);
    QCOMPARE(e->BottomColour(), bottom);
    QCOMPARE(e->LinkLabel() ? e->LinkLabel()->text() : QString(), link);
    // Only an element with a target shows the pointing-hand cursor.
    QCOMPARE(e->cursor().shape(), withTarget ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QCOMPARE(e->Picture()->pos(), QPoint(4, 4));
    QCOMPARE(e->TitleLabel()->pos(), QPoint(4 + 32 + 3, 5));
    QCOMPARE(e->geometry().left(), 1);
    // The element is inset 1 px on each side of the viewport width.
    QCOMPARE(e->width(), list.ScrollBox()->viewport()->width() - 2);

    // The painted shade runs from the top colour to the bottom colour; left of the picture
    // nothing covers it.
    const QImage picture = e->grab().toImage();
    const int h = e->height();
    // The samples stay clear of the top and bottom edges. Column 2 lies left of the picture, which
    // starts at x 4.
    for (int y : {6, h / 2, h - 7}) {
        // The expected shade is a linear blend by t with up to 2 levels of tolerance. For an error
        // at y = h/2, t is about 0.5, so red is expected near 255 + 0.5 * (217 - 255) = 236.
        const double t = double(y) / h;
        const QColor seen = picture.pixelColor(2, y);
        const auto near = [t](int seenValue, int from, int to) { return qAbs(seenValue - (from + t * (to - from))) <= 2.0; };
        QVERIFY2(near(seen.red(), top.red(), bottom.red()) && near(seen.green(), top.green(), bottom.green())
                     && near(seen.blue(), top.blue(), bottom.blue()),
                 qPrintable(u"y %1: %2"_s.arg(y).arg(seen.name())));
    }
    // The corners are cut round.
    QVERIFY(!e->mask().contains(QPoint(0, 0)));
    // The mask leaves out the corner pixel (0, 0) but keeps (6, 6) inside, so the rounding is
    // under 6 px.
    QVERIFY(e->mask().contains(QPoint(6, 6)));
}

void TestNotifications::statisticsAndShowOnlyErrors()
{
    TFakeWindow window;
    TVerificationList list(&window);
    // Reads the total, the kind 0 count and the kind 2 count, in that order, from labels found by
    // object name.
    auto counters = [&list] {
        QStringList texts;
        for (const char *name : {"WerAllCount", "WerOkCount", "WerErrCount"})
            texts << list.findChild<QLabel *>(QLatin1StringView(name))->text();
        return texts;
    };
    // Before any statistics are computed, each counter shows four dashes.
    QCOMPARE(counters(), (QStringList{u"----"_s, u"----"_s, u"----"_s}));
    QToolButton *onlyErrors = list.ShowOnlyErrorsButton();
    QCOMPARE(onlyErrors->objectName(), u"WerShowOnlyErrors"_s);
    QCOMPARE(onlyErrors->text(), u"Pokaż tylko błędy"_s);
    // The button starts disabled, so the test enables it by hand before clicking.
    QVERIFY(!onlyErrors->isEnabled());

    list.resize(500, 400);
    list.show();
    // Three kind 0 lines, two kind 2 lines and one kind 1 line: the counters give 6, 3 and 2.
    const QList<int> kinds{0, 2, 1, 0, 2, 0};
    for (int i = 0; i < kinds.size(); ++i)
        list.CreateVerificationElement(kinds[i], QString(), u"Komunikat %1"_s.arg(i));
    list.UpdateVerificationStats();
    QCOMPARE(counters(), (QStringList{u"6"_s, u"3"_s, u"2"_s})); // the warning counts only in the total
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Elements are stacked top to bottom in creation order.
    for (int i = 1; i < list.Elements().size(); ++i)
        QVERIFY(list.Elements()[i]->y() > list.Elements()[i - 1]->y());

    onlyErrors->setEnabled(true);
    QTest::mouseClick(onlyErrors, Qt::LeftButton);
    QStringList left;
    for (const TWeryfikacjaElement *e : list.Elements())
        left << e->Record().text;
    // The filter drops the three kind 0 lines and keeps the kind 1 and kind 2 lines, in their
    // original order.
    QCOMPARE(left, (QStringList{u"Komunikat 1"_s, u"Komunikat 2"_s, u"Komunikat 4"_s}));
    // Dropped lines are removed from the scroll contents, not merely hidden.
    QCOMPARE(list.ScrollBox()->widget()->findChildren<TWeryfikacjaElement *>().size(), 3);
    QCOMPARE(counters(), (QStringList{u"6"_s, u"3"_s, u"2"_s})); // not recounted

    list.Clear();
    QVERIFY(list.Elements().isEmpty());
    QVERIFY(list.ScrollBox()->widget()->findChildren<TWeryfikacjaElement *>().isEmpty());
    // Clear empties the list and its contents and resets every counter to dashes.
    QCOMPARE(counters(), (QStringList{u"----"_s, u"----"_s, u"----"_s}));
}

void TestNotifications::listScrollsToNewestLine()
{
    TFakeWindow window;
    TVerificationList list(&window);
    list.resize(400, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    window.selectedJob = 1;
    TWeryfikacjaElement *last = nullptr;
    // Thirty lines overflow the 200 px list. i % 3 cycles the lines through kinds 0, 1 and 2.
    for (int i = 0; i < 30; ++i)
        last = list.CreateVerificationElement(i % 3, QString(), u"Wiersz %1"_s.arg(i));
    QScrollBar *bar = list.ScrollBox()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // After the additions the list is scrolled all the way down.
    QCOMPARE(bar->value(), bar->maximum());
    // Painting is enabled once the calls return.
    QVERIFY(list.ScrollBox()->updatesEnabled());
    QCOMPARE(last->mapTo(list.ScrollBox()->viewport(), QPoint(0, last->height())).y(),
             list.ScrollBox()->viewport()->height() - 1); // the newest line ends 1 px above the bottom
    // Each record keeps the job selected when it was created.
    QCOMPARE(last->Record().job, 1);
}

void TestNotifications::elementClickFollowsAndStays_data()
{
    QTest::addColumn<bool>("hasDocument");
    QTest::addColumn<bool>("withTarget");
    QTest::addColumn<bool>("follows");

    QTest::newRow("followed") << true << true << true;
    QTest::newRow("no document") << false << true << false;
    QTest::newRow("no target") << true << false << false;
}

void TestNotifications::elementClickFollowsAndStays()
{
    QFETCH(bool, hasDocument);
    QFETCH(bool, withTarget);
    QFETCH(bool, follows);

    TFakeWindow window;
    window.selectedJob = 3;
    TVerificationList list(&window);
    QLineEdit field;
    list.resize(500, 300);
    list.show();
    TWeryfikacjaElement *e = list.CreateVerificationElement(MessageKind::Error, withTarget ? u"A5_NIP"_s : QString(),
                                                            u"Błędna kwota."_s, u"Budżet"_s);
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Job 3 is selected only during creation; the click must still report 3.
    window.selectedJob = 0;
    window.hasDocument = hasDocument;

    QTest::mouseClick(e->TextLabel(), Qt::LeftButton, {}, e->TextLabel()->rect().center());
    using Followed = QList<QPair<QString, int>>;
    const Followed expected = follows ? Followed{{u"A5_NIP"_s, 3}} : Followed{};
    QCOMPARE(window.followed, expected);
    // Runs the event loop once before checking that the element is still listed after the click,
    // unlike a notification.
    QCoreApplication::processEvents();
    QCOMPARE(list.Elements(), QList<TWeryfikacjaElement *>{e});
}

namespace {

// A window with the chapter notebook: page 2 holds A_ScrollBox with a field near its top,
// page 4 holds B_ScrollBox with a tall, wide chapter in which a tab widget carries a field
// on its second tab and a field lies directly in the chapter.
struct TNotebookFixture
{
    QWidget window;
    QStackedWidget *notebook = nullptr;
    QScrollArea *aBox = nullptr;
    QScrollArea *bBox = nullptr;
    QTabWidget *tabs = nullptr;
    QHash<QString, QWidget *> fields;

    TNotebookFixture()
    {
        auto *layout = new QVBoxLayout(&window);
        notebook = new QStackedWidget(&window);
        notebook->setObjectName(u"MainNotebook"_s);
        layout->addWidget(notebook);
        // Eleven pages; only pages 2 and 4 get content.
        for (int page = 0; page < 11; ++page)
            notebook->addWidget(new QWidget(notebook));

        // The contents (1500 px high) are taller than the window, so part A can scroll.
        aBox = AddBox(notebook->widget(2), u"A_ScrollBox"_s, QSize(500, 1500));
        fields.insert(u"A near top"_s, AddField(aBox->widget(), QPoint(10, 20)));

        // Contents 1500 by 3000 let part B scroll both ways.
        bBox = AddBox(notebook->widget(4), u"B_ScrollBox"_s, QSize(1500, 3000));
        tabs = new QTabWidget(bBox->widget());
        tabs->setGeometry(20, 1200, 500, 300);
        tabs->addTab(new QWidget(tabs), u"Pierwsza"_s);
        auto *second = new QWidget(tabs);
        tabs->addTab(second, u"Druga"_s);
        fields.insert(u"B on second tab"_s, AddField(second, QPoint(10, 60)));
        fields.insert(u"B in chapter"_s, AddField(bBox->widget(), QPoint(30, 800)));

        window.resize(600, 500);
        // Starts on page 2 with the tab widget on its first tab. Reaching a part B field therefore
        // needs both a page switch and, for one field, a tab switch.
        notebook->setCurrentIndex(2);
        window.show();
    }

    static QScrollArea *AddBox(QWidget *page, const QString &name, QSize contentSize)
    {
        auto *layout = new QVBoxLayout(page);
        auto *box = new QScrollArea(page);
        box->setObjectName(name);
        auto *contents = new QWidget(box);
        // A fixed size keeps the contents larger than the viewport, so the scroll bars have a
        // range.
        contents->setFixedSize(contentSize);
        box->setWidget(contents);
        layout->addWidget(box);
        return box;
    }

    static QWidget *AddField(QWidget *parent, QPoint at)
    {
        auto *field = new QLineEdit(parent);
        // Placed by absolute position inside its parent; no layout moves it later.
        field->move(at);
        return field;
    }
};

} // namespace

void TestNotifications::goToControl_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("topInBox"); // where the field's top edge ends up in the visible area

    QTest::newRow("field on a tab of part B") << u"B on second tab"_s << 4 << 1 << 35;
    QTest::newRow("field in a chapter of part B") << u"B in chapter"_s << 4 << 0 << 35;
    // The field sits at y 20 in the contents. Putting it at 35 would need a scroll value of -15,
    // which is clamped to 0, so it stays at 20.
    QTest::newRow("field at the top of part A") << u"A near top"_s << 2 << 0 << 20; // cannot scroll above 0
}

void TestNotifications::goToControl()
{
    QFETCH(QString, field);
    QFETCH(int, page);
    QFETCH(int, tab);
    QFETCH(int, topInBox);

    TNotebookFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // Part B is scrolled away first, so the test shows the horizontal position reset to 0 and the
    // vertical one recomputed.
    f.bBox->horizontalScrollBar()->setValue(200);
    f.bBox->verticalScrollBar()->setValue(500);
    QWidget *target = f.fields.value(field);
    QVERIFY(target);

    const QHash<QWidget *, int> pages = ChapterScrollBoxPages(f.notebook);
    // Only the two chapter scroll boxes are mapped, each to the notebook page that holds it.
    QCOMPARE(pages, (QHash<QWidget *, int>{{f.aBox, 2}, {f.bBox, 4}}));

    // The job is selected before anything else moves.
    QList<int> selectedJobs;
    int pageWhenSelected = -1, tabWhenSelected = -1;
    // The callback records the page and tab at the moment of job selection. This shows the
    // selection happens before either one moves.
    GoToControl(target, 2, f.notebook, pages, [&](int job) {
        selectedJobs << job;
        pageWhenSelected = f.notebook->currentIndex();
        tabWhenSelected = f.tabs->currentIndex();
    });
    QCOMPARE(selectedJobs, QList<int>{2});
    QCOMPARE(pageWhenSelected, 2);
    QCOMPARE(tabWhenSelected, 0);

    QCOMPARE(f.notebook->currentIndex(), page);
    QCOMPARE(f.tabs->currentIndex(), tab);
    auto *box = qobject_cast<QScrollArea *>(f.notebook->widget(page)->findChild<QScrollArea *>());
    QCOMPARE(box->horizontalScrollBar()->value(), 0);
    QCOMPARE(target->mapTo(box->viewport(), QPoint(0, 0)).y(), topInBox);
    // The vertical value is the field's y in the contents minus its place in view. For "B in
    // chapter" at contents y 800, that is 800 - 35 = 765.
    QCOMPARE(box->verticalScrollBar()->value(), target->mapTo(box->widget(), QPoint(0, 0)).y() - topInBox);
    // The target field ends up with focus, in the window as well as on itself.
    QCOMPARE(f.window.focusWidget(), target);
    QVERIFY(target->hasFocus());
}

void TestNotifications::goToControlOfMissingJob()
{
    TNotebookFixture f;
    const QHash<QWidget *, int> pages = ChapterScrollBoxPages(f.notebook);
    QWidget *target = f.fields.value(u"B on second tab"_s);
    // Stands in for a failing job selection. The exception escapes GoToControl, and since
    // selection comes first, neither the page nor the tab has moved.
    auto selectJob = [](int) { throw EError(u"TDocument.SelectJob() >> index out of range"_s); };
    QVERIFY_THROWS_EXCEPTION(EError, GoToControl(target, 7, f.notebook, pages, selectJob));
    QCOMPARE(f.notebook->currentIndex(), 2);
    QCOMPARE(f.tabs->currentIndex(), 0);
}

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
