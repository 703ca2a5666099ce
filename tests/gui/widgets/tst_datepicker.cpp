// The date picker: the date it starts from, what OK and Anuluj do to the text box, its
// look and where it appears.
#include "gui/widgets/DatePicker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;

using namespace qkw;

namespace {

// A window with a date field and its button, shown and active.
struct TFixture
{
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    QToolButton *button = new QToolButton(&window);

    TFixture()
    {
        // The button sits on the same row as the field, just past its right edge (the field spans
        // x 40 to 139, the button 142 to 163), so it works as the picker's anchor.
        window.setGeometry(100, 100, 400, 300);
        field->setGeometry(40, 40, 100, 22);
        button->setGeometry(142, 40, 22, 22);
        window.show();
        window.activateWindow();
        // A window that never becomes active only logs a warning; the test goes on and fails later
        // on its own checks.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the test window did not become active");
    }
};

using TAnswer = std::function<void(TDatePickerForm &)>;

// Answers the next modal date picker with `answer` once it is shown.
void Answer(TAnswer answer, bool *seen)
{
    // PickDate blocks in a modal loop, so the answer is queued with a zero timeout and runs from
    // inside that loop, when the picker is the active modal widget; `seen` must outlive the call,
    // which holds because PickDate returns only after the form closes.
    QTimer::singleShot(0, [answer = std::move(answer), seen] {
        auto *form = qobject_cast<TDatePickerForm *>(QApplication::activeModalWidget());
        // Anything other than the picker is left alone, and `seen` stays false so the caller's
        // check fails.
        if (!form)
            return;
        *seen = true;
        answer(*form);
    });
}

} // namespace

// QTest::addColumn and QFETCH need the std::function type registered as a metatype.
Q_DECLARE_METATYPE(TAnswer)

class TestDatePicker : public QObject
{
    Q_OBJECT

private slots:
    void startsFromTheFieldOrToday_data();
    void startsFromTheFieldOrToday();
    void okWritesTheDateAndRunsTheChangeHandler();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void looksAsDesigned();
    void hangsUnderItsAnchor();
    void withoutAnchorIsACentredToolWindow();
};

void TestDatePicker::startsFromTheFieldOrToday_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("shown");

    // An empty field, an impossible day (there is no 30 February) and the marker text all fall
    // back to today; only a valid yyyy-MM-dd text is taken.
    QTest::newRow("empty") << QString() << QDate::currentDate();
    QTest::newRow("a date") << u"2009-03-15"_s << QDate(2009, 3, 15);
    QTest::newRow("no such day") << u"2009-02-30"_s << QDate::currentDate();
    QTest::newRow("the marker") << u"(Nie dotyczy)"_s << QDate::currentDate();
}

void TestDatePicker::startsFromTheFieldOrToday()
{
    QFETCH(QString, text);
    QFETCH(QDate, shown);

    TFixture f;
    f.field->setText(text);
    bool seen = false;
    QDate selected;
    int page = 0;
    Answer(
        [&](TDatePickerForm &form) {
            selected = form.Calendar()->selectedDate();
            // The page shown is checked as well as the selection: "2009-03-15" must open on March,
            // not just select it.
            page = form.Calendar()->monthShown();
            form.CancelButton()->click();
        },
        &seen);
    // Cancelling makes PickDate return false; the check comes after the queued answer has run,
    // because PickDate returns only once the form is closed.
    QVERIFY(!PickDate(&f.window, f.field, f.button));
    QVERIFY(seen);
    QCOMPARE(selected, shown);
    QCOMPARE(page, shown.month());
}

void TestDatePicker::okWritesTheDateAndRunsTheChangeHandler()
{
    TFixture f;
    QSignalSpy changes(f.field, &QLineEdit::textChanged);
    bool seen = false;
    Answer([](TDatePickerForm &form) { form.OkButton()->click(); }, &seen);
    QVERIFY(PickDate(&f.window, f.field, f.button));
    QVERIFY(seen);
    // The field starts empty, so OK writes today's date in the same yyyy-MM-dd form the picker
    // reads.
    QCOMPARE(f.field->text(), QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    // OK fires exactly one textChanged, so the field's change handler runs once per pick.
    QCOMPARE(changes.count(), 1);

    // Another day chosen in the calendar; Enter is OK.
    Answer(
        [](TDatePickerForm &form) {
            form.Calendar()->setSelectedDate(QDate(2010, 1, 4));
            QTest::keyClick(&form, Qt::Key_Return);
        },
        &seen);
    // A null anchor is allowed; Return triggers OK, which is the default button.
    QVERIFY(PickDate(&f.window, f.field, nullptr));
    QCOMPARE(f.field->text(), u"2010-01-04"_s);
}

void TestDatePicker::cancelChangesNothing_data()
{
    QTest::addColumn<TAnswer>("answer");

    // The selection is moved first, so an unchanged field shows that the choice was thrown away,
    // not merely never made.
    QTest::newRow("Anuluj") << TAnswer([](TDatePickerForm &form) {
        form.Calendar()->setSelectedDate(QDate(2011, 5, 5));
        form.CancelButton()->click();
    });
    QTest::newRow("Esc") << TAnswer([](TDatePickerForm &form) {
        form.Calendar()->setSelectedDate(QDate(2011, 5, 5));
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    QTest::newRow("closed") << TAnswer([](TDatePickerForm &form) { form.close(); });
}

void TestDatePicker::cancelChangesNothing()
{
    QFETCH(TAnswer, answer);

    TFixture f;
    f.field->setText(u"2009-03-15"_s);
    QSignalSpy changes(f.field, &QLineEdit::textChanged);
    bool seen = false;
    Answer(answer, &seen);
    QVERIFY(!PickDate(&f.window, f.field, f.button));
    QVERIFY(seen);
    QCOMPARE(f.field->text(), u"2009-03-15"_s);
    QCOMPARE(changes.count(), 0);
}

void TestDatePicker::looksAsDesigned()
{
    // The form is built but not shown, so its designed size is compared before any layout or
    // placement.
    TDatePickerForm form(nullptr, false);
    QCOMPARE(form.windowTitle(), u"Wybierz datę"_s);
    QCOMPARE(form.size(), QSize(205, 176));
    QCOMPARE(form.OkButton()->text(), u"OK"_s);
    QCOMPARE(form.CancelButton()->text(), u"Anuluj"_s);
    QCOMPARE(form.OkButton()->size(), QSize(75, 23));
    QCOMPARE(form.CancelButton()->size(), QSize(75, 23));
    QVERIFY(form.OkButton()->isDefault());
    QCOMPARE(form.Calendar()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    QCOMPARE(form.Calendar()->palette().color(QPalette::Disabled, QPalette::Text),
             form.palette().color(QPalette::Dark));

    form.show();
    // Button and calendar positions are read only after the form is exposed, once its layout has
    // been applied.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The buttons sit in the bottom right corner, "Anuluj" last; the calendar fits above them.
    const QRect ok = form.OkButton()->geometry();
    const QRect cancel = form.CancelButton()->geometry();
    QVERIFY(ok.right() < cancel.left());
    // "In the corner" means within 6 pixels of the right and bottom edges.
    QVERIFY(cancel.right() >= form.width() - 6);
    QVERIFY(cancel.bottom() >= form.height() - 6);
    // The calendar's rectangle is mapped into form coordinates, since it may sit inside a child
    // widget.
    const QRect calendar(form.Calendar()->mapTo(&form, QPoint(0, 0)), form.Calendar()->size());
    QVERIFY(calendar.bottom() < ok.top());
    QVERIFY(form.rect().contains(calendar));
}

void TestDatePicker::hangsUnderItsAnchor()
{
    TFixture f;
    bool seen = false;
    QRect geometry;
    Qt::WindowFlags flags;
    Answer(
        [&](TDatePickerForm &form) {
            geometry = form.frameGeometry();
            flags = form.windowFlags();
            form.CancelButton()->click();
        },
        &seen);
    // The return value does not matter here; only the placement and flags captured while the form
    // was open are checked.
    PickDate(&f.window, f.field, f.button);
    QVERIFY(seen);
    const QRect anchor(f.button->mapToGlobal(QPoint(0, 0)), f.button->size());
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QCOMPARE(geometry.right(), anchor.right());
    // QRect::bottom() is top + height - 1, so the form starts on the first pixel row below the
    // button: a button at y 140 to 161 puts the form's top at 162.
    QCOMPARE(geometry.top(), anchor.bottom() + 1);
}

void TestDatePicker::withoutAnchorIsACentredToolWindow()
{
    TFixture f;
    bool seen = false;
    QRect geometry;
    Qt::WindowFlags flags;
    Answer(
        [&](TDatePickerForm &form) {
            geometry = form.frameGeometry();
            flags = form.windowFlags();
            form.CancelButton()->click();
        },
        &seen);
    PickDate(&f.window, f.field, nullptr);
    QVERIFY(seen);
    // The mask strips the hint bits such as frameless, so the window type itself must be Tool.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    const QPoint centre = f.window.frameGeometry().center();
    // Centres are integers, so halving an odd width may round differently; 1 pixel of slack is
    // allowed.
    QVERIFY(std::abs(geometry.center().x() - centre.x()) <= 1);
    QVERIFY(std::abs(geometry.center().y() - centre.y()) <= 1);
}

QTEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
