// The typed-table control: editing with the kind checks and filters, the rejected-text lock,
// the list tables' automatic rows and A9 sums, rows, geometry, painting and print preparation.
#include "core/common/Error.h"
#include "gui/tables/CellEditor.h"
#include "core/rules/TableRules.h"
#include "gui/tables/ListTables.h"
#include "gui/tables/StringGridEx.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/DatePicker.h"
#include "core/values/ValueFormats.h"
#include "gui/window/BoundControls.h"
#include "gui/window/WindowValues.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

using namespace qkw;

using namespace std::chrono_literals;

namespace {

// Makes an opaque QColor from the model's colour parts, so it can be compared with pixels grabbed
// from the screen.
QColor ToQColor(TRgbColor color)
{
    return QColor(color.red, color.green, color.blue);
}

// A window with a typed table, another field to move the focus to and the window's balloon,
// shown and active.
struct TFixture
{
    // The window comes first because the table, the field and the balloon are built on it. Members
    // are destroyed in reverse order, so the window, which deletes its child widgets, goes last.
    QWidget window;
    TStringGridEx *grid = new TStringGridEx(&window);
    QLineEdit *other = new QLineEdit(&window);
    // The balloon belongs to the window, and the table shows its messages in it through SetBalloon
    // in the constructor.
    TBalloonHint balloon{&window, {8000ms, 300ms, {}, [] {}}};
    // Counts every cellErrorShown the table emits; the first argument of each is the message.
    QSignalSpy errors{grid, &TStringGridEx::cellErrorShown};

    TFixture()
    {
        window.setGeometry(50, 50, 760, 360);
        grid->setGeometry(10, 10, 740, 260);
        other->setGeometry(10, 300, 120, 24);
        grid->SetBalloon(&balloon);
        window.show();
        window.activateWindow();
        // The focus checks rely on an active window. When it does not become active, the tests go
        // on with only a warning.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the test window did not become active");
    }

    TGridModel &Model() { return grid->Model(); }
    TCellEditor &Editor() { return grid->Editor(); }
    // Box is the widget that gets typed keys and the focus. Line is its line edit, used to put
    // text in without the per-key filter, as pasting does.
    QWidget *Box() { return Editor().InplaceEdit()->Box(); }
    QLineEdit *Line() { return Editor().InplaceEdit()->LineEdit(); }
    QString BoxText() { return Editor().InplaceEdit()->Text(); }

    // Two columns, the second of `kind`, one header row and `rows` rows in all.
    void MakeTable(TCellKind kind, int rows = 4)
    {
        grid->ConfigureColumns({u"Tekst"_s, u"Wartość"_s}, {150, 150});
        // The template starts from the model's default cell and only its kind is changed.
        // SetColumnTemplate applies it to the second column, so column 0 keeps the default kind.
        TCell templ(Model().DefaultCell(), 1, 1, -1, -1);
        templ.SetKind(kind);
        grid->SetColumnTemplate(1, templ);
        // The count includes the header row: 4 rows are the header and three data rows.
        Model().SetRowCount(rows);
    }

    void Click(int col, int row)
    {
        const QRect rect = grid->CellRect(col, row);
        // An empty rectangle means the cell is out of sight. A failure here returns from this
        // helper only, after marking the test failed.
        QVERIFY2(!rect.isEmpty(), "the position is not visible");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Clicks a cell and waits until its editor has the focus.
    void StartEditing(int col, int row)
    {
        Click(col, row);
        // Editing starts only after the click's selection settles, so both waits poll until the
        // editor holds the clicked cell and its box has the focus.
        QTRY_VERIFY(Editor().IsEditing() && Editor().Cell() == Model().Slot(col, row));
        QTRY_VERIFY(Box()->hasFocus());
    }

    // Typed key by key; letters beyond ASCII arrive as text without a key code of their own.
    void Type(const QString &text)
    {
        for (const QChar c : text) {
            // Characters below 128 are sent as key clicks with their own key code. Others are sent
            // as a key event with Key_unknown and the character as its text.
            if (c.unicode() < 128)
                QTest::keyClick(Box(), char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, Box(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void Press(Qt::Key key) { QTest::keyClick(Box(), key); }
};

// A list table of the window: the fixture's table named `name`, with the two A9 total fields,
// bound as the window binds them and wired to the table rules.
struct TListFixture : TFixture
{
    QLineEdit *granted = new QLineEdit(&window);
    QLineEdit *settled = new QLineEdit(&window);
    TControlIndex index;
    // values is built from index, which is declared first so it exists by then.
    TWindowValues values{index};

    explicit TListFixture(const QString &name)
    {
        grid->setObjectName(name);
        granted->setObjectName(u"A9_TotalPrzyznana"_s);
        settled->setObjectName(u"A9_TotalRozliczona"_s);
        // The table and both total fields are registered with their kinds before SetupListTable
        // gets the table's name and the window values that know these controls through the index.
        index.Add(TBoundAdapter::Attach(grid, TControlKind::TypedTable));
        index.Add(TBoundAdapter::Attach(granted, TControlKind::Edit));
        index.Add(TBoundAdapter::Attach(settled, TControlKind::Edit));
        SetupListTable(*grid, name, values);
    }
    bool RowEmpty(int row) { return IsRowEmpty(Model(), row); }
};

// The balloon shows "\r\n" as a line break.
QString Shown(QString message)
{
    // Replaces each CRLF, so a message can be compared with the balloon's text.
    return message.replace(u"\r\n"_s, u"\n"_s);
}

} // namespace

class TestStringGridEx : public QObject
{
    Q_OBJECT

private slots:
    void rejectedTextLocksTheEditor();
    void acceptedMoneyShowsItsFormat();
    void editingStartsAfterTheSelectionSettles();
    void kindKeyFilter_data();
    void kindKeyFilter();
    void leavingThePanelCommits();
    void tabCommitsAndMovesOn();
    void tabLeavesAtTheEnds();
    void dateButtonPicksADate();
    void readOnlyAndEmptyCellsAreNeverEdited();
    void editorShowWithoutCellFails();
    void listTableKeepsOneEmptyRow();
    void a9Totals_data();
    void a9Totals();
    void a9RowsGrowWithTheirTexts();
    void insertAndDeleteRows_data();
    void insertAndDeleteRows();
    void insertedRowMovesTheEditedCell();
    void updateBracketHoldsEverything();
    void spanningCellGeometry();
    void paintsCells();
    void prepareForPrintScalesOnce();
};

void TestStringGridEx::rejectedTextLocksTheEditor()
{
    TFixture f;
    f.MakeTable(SGE_K_Cash);
    // The cell starts at 5, shown in the money format as "5,00 zł".
    f.Model().GetCell(1, 1)->SetCash(5);
    f.StartEditing(1, 1);

    // "." never passes the money filter, so the text arrives as pasted text does.
    f.Line()->insert(u"12.50"_s);
    // Return commits, and the rejected text raises one error, shown in a balloon aimed at the
    // editor. The model keeps "5,00 zł" while the editor keeps "12.50".
    f.Press(Qt::Key_Return);
    const QString message = CheckMessage(TCheck::Cash);
    QCOMPARE(f.errors.count(), 1);
    QCOMPARE(f.errors.last().at(0).toString(), message);
    QVERIFY(f.balloon.IsShown());
    QCOMPARE(f.balloon.Title(), u"Błąd weryfikacji!"_s);
    QCOMPARE(f.balloon.Icon(), BalloonIcon::Error);
    QCOMPARE(f.balloon.Text(), Shown(message));
    QCOMPARE(f.balloon.Target(), &f.Editor());
    QCOMPARE(f.Model().Text(1, 1), u"5,00 zł"_s);
    QCOMPARE(f.BoxText(), u"12.50"_s);

    // Neither another cell nor another field can take the selection or the focus away.
    f.Click(0, 2);
    // The click on (0, 2) is refused, so the selection stays on (1, 1). Each refused attempt
    // reports the error again, hence at least two errors.
    QCOMPARE(f.grid->Col(), 1);
    QCOMPARE(f.grid->Row(), 1);
    QVERIFY(f.Editor().IsEditing());
    QTRY_VERIFY(f.Box()->hasFocus());
    QVERIFY(f.errors.count() >= 2);
    f.other->setFocus();
    QTRY_VERIFY(f.Box()->hasFocus());
    // SelectCell reports false while the lock holds, and the text in both the editor and the model
    // stays as it was.
    QVERIFY(!f.grid->SelectCell(0, 3));
    QCOMPARE(f.BoxText(), u"12.50"_s);
    QCOMPARE(f.Model().Text(1, 1), u"5,00 zł"_s);

    // Esc gives the value back and takes the balloon away; editing goes on.
    f.Press(Qt::Key_Escape);
    QCOMPARE(f.BoxText(), u"5,00 zł"_s);
    // After Esc the restored text is wholly selected.
    QCOMPARE(f.Line()->selectedText(), u"5,00 zł"_s);
    QVERIFY(!f.balloon.IsShown());
    QVERIFY(f.Editor().IsEditing());
    // With the value restored the lock is gone, so a click may move the selection.
    f.Click(0, 2);
    QTRY_COMPARE(f.grid->Row(), 2);
    QCOMPARE(f.Model().Text(1, 1), u"5,00 zł"_s);
}

void TestStringGridEx::acceptedMoneyShowsItsFormat()
{
    TFixture f;
    f.MakeTable(SGE_K_Cash);
    QSignalSpy changes(&f.Model(), &TGridModel::changed);
    f.StartEditing(1, 1);
    // "1234,5" becomes "1 234,50 zł": a space between thousands, two decimals and the currency.
    f.Type(u"1234,5"_s);
    f.Press(Qt::Key_Enter);
    QCOMPARE(f.BoxText(), u"1 234,50 zł"_s);
    QCOMPARE(f.Line()->selectedText(), u"1 234,50 zł"_s);
    QCOMPARE(f.Model().Text(1, 1), u"1 234,50 zł"_s);
    QCOMPARE(f.errors.count(), 0);
    // Enter commits without ending the editing, and the model's changed signal fires once.
    QVERIFY(f.Editor().IsEditing());
    QVERIFY(f.Box()->hasFocus());
    QCOMPARE(changes.count(), 1);
}

void TestStringGridEx::editingStartsAfterTheSelectionSettles()
{
    TFixture f;
    f.MakeTable(SGE_K_Text);
    f.Click(0, 2);
    // The click moves the selection at once, but the editor is not shown yet. It appears later,
    // over the cell's rectangle.
    QCOMPARE(f.grid->Row(), 2);
    QVERIFY(!f.Editor().IsEditing());
    QTRY_VERIFY(f.Editor().IsEditing());
    QCOMPARE(f.Editor().geometry(), f.grid->GetCellRect(*f.Model().Slot(0, 2)));
    // The date button stays hidden for a text cell.
    QVERIFY(!f.Editor().DateButton()->isVisible());

    // The panel has the colour of its text box.
    const QColor focused(255, 255, 204);
    QPalette palette = f.Box()->palette();
    palette.setColor(QPalette::Base, focused);
    f.Box()->setPalette(palette);
    // Setting the box's Base colour recolours the surrounding editor's Window colour.
    QCOMPARE(f.Editor().palette().color(QPalette::Window), focused);
}

void TestStringGridEx::kindKeyFilter_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");

    // The kind is stored as an int because the column is declared as int. Each row gives the text
    // before the key and whether the key gets in.
    const auto row = [](const char *name, TCellKind kind, const QString &before, const QString &key, bool accepted) {
        QTest::newRow(name) << int(kind) << before << key << accepted;
    };
    // IBAN rows: P only as the first character, L only right after it, no lower case and no other
    // letter. A blank only first or right after the P, and digits after "PL".
    row("IBAN P first", SGE_K_IBAN, {}, u"P"_s, true);
    row("IBAN L first", SGE_K_IBAN, {}, u"L"_s, false);
    row("IBAN L after P", SGE_K_IBAN, u"P"_s, u"L"_s, true);
    row("IBAN L after a digit", SGE_K_IBAN, u"1"_s, u"L"_s, false);
    row("IBAN second P", SGE_K_IBAN, u"P"_s, u"P"_s, false);
    row("IBAN blank first", SGE_K_IBAN, {}, u" "_s, true);
    row("IBAN blank after P", SGE_K_IBAN, u"P"_s, u" "_s, true);
    row("IBAN blank third", SGE_K_IBAN, u"PL"_s, u" "_s, false);
    row("IBAN blank after a digit", SGE_K_IBAN, u"1"_s, u" "_s, false);
    row("IBAN digit after PL", SGE_K_IBAN, u"PL"_s, u"6"_s, true);
    row("IBAN other letter", SGE_K_IBAN, {}, u"A"_s, false);
    row("IBAN lower p", SGE_K_IBAN, {}, u"p"_s, false);
    // Money takes a comma and a blank but not a dot, and letters only as part of "zł" or "PLN".
    row("money dot", SGE_K_Cash, u"12"_s, u"."_s, false);
    row("money comma", SGE_K_Cash, u"12"_s, u","_s, true);
    row("money blank", SGE_K_Cash, u"12"_s, u" "_s, true);
    row("money zł", SGE_K_Cash, u"12 z"_s, u"ł"_s, true);
    row("money PLN", SGE_K_Cash, u"12 PL"_s, u"N"_s, true);
    row("money other letter", SGE_K_Cash, u"12"_s, u"a"_s, false);
    // Dates take the dash but neither a blank nor a slash. Integers take a minus but no comma, and
    // percent takes its sign but no comma.
    row("date blank", SGE_K_Date, u"2009"_s, u" "_s, false);
    row("date dash", SGE_K_Date, u"2009"_s, u"-"_s, true);
    row("date slash", SGE_K_Date, u"2009"_s, u"/"_s, false);
    row("integer minus", SGE_K_Integer, {}, u"-"_s, true);
    row("integer comma", SGE_K_Integer, u"1"_s, u","_s, false);
    row("percent sign", SGE_K_Percent, u"5"_s, u"%"_s, true);
    row("percent comma", SGE_K_Percent, u"5"_s, u","_s, false);
    // Phones take a plus and a blank but no dash. E-mail takes "@" but no blank and no Polish
    // letter, and plain text takes anything.
    row("phone plus", SGE_K_Phone, {}, u"+"_s, true);
    row("phone blank", SGE_K_Phone, u"+48"_s, u" "_s, true);
    row("phone dash", SGE_K_Phone, u"12"_s, u"-"_s, false);
    row("e-mail at", SGE_K_Email, u"jan"_s, u"@"_s, true);
    row("e-mail blank", SGE_K_Email, u"jan"_s, u" "_s, false);
    row("e-mail Polish letter", SGE_K_Email, u"ja"_s, u"ś"_s, false);
    row("text anything", SGE_K_Text, u"a"_s, u"ł"_s, true);
}

void TestStringGridEx::kindKeyFilter()
{
    QFETCH(int, kind);
    QFETCH(QString, before);
    QFETCH(QString, key);
    QFETCH(bool, accepted);

    TFixture f;
    f.MakeTable(TCellKind(kind));
    f.StartEditing(1, 1);
    // setText puts the starting text in without the filter; only the key itself is typed.
    f.Line()->setText(before);
    f.Type(key);
    QCOMPARE(f.BoxText(), accepted ? before + key : before);
    // CellKeyAllowed is also called directly, so the function and the typed path must agree.
    QCOMPARE(CellKeyAllowed(TCellKind(kind), before, key.at(0)), accepted);
    // Control characters (Backspace) always pass.
    QVERIFY(CellKeyAllowed(TCellKind(kind), before, QChar(8)));
}

void TestStringGridEx::leavingThePanelCommits()
{
    TFixture f;
    f.MakeTable(SGE_K_Phone);
    f.StartEditing(1, 1);
    f.Type(u"+48 12"_s);
    // Moving the focus to another field commits the text and ends the editing, and the focus stays
    // on that field.
    f.other->setFocus();
    QTRY_VERIFY(!f.Editor().IsEditing());
    QCOMPARE(f.Model().Text(1, 1), u"+48 12"_s);
    QVERIFY(f.other->hasFocus());

    // A rejected text pulls the focus back into the cell.
    f.StartEditing(1, 2);
    // This text is refused when the focus leaves, so the focus comes back to the cell with one
    // phone error.
    f.Type(u"12+3"_s);
    f.other->setFocus();
    QTRY_VERIFY(f.Box()->hasFocus());
    QVERIFY(f.Editor().IsEditing());
    QCOMPARE(f.errors.count(), 1);
    QCOMPARE(f.errors.last().at(0).toString(), CheckMessage(TCheck::Phone));
}

void TestStringGridEx::tabCommitsAndMovesOn()
{
    TFixture f;
    f.MakeTable(SGE_K_Integer);
    f.StartEditing(0, 1);
    // Column 0 keeps the default kind, so "abc" is accepted there although column 1 is an integer
    // column.
    f.Type(u"abc"_s);
    // Tab commits and starts editing the next cell in the row.
    f.Press(Qt::Key_Tab);
    QCOMPARE(f.Model().Text(0, 1), u"abc"_s);
    QTRY_VERIFY(f.Editor().IsEditing() && f.Editor().Cell() == f.Model().Slot(1, 1));
    QCOMPARE(f.grid->Col(), 1);

    // A rejected text stays put; at the end of a row Tab goes on in the next one.
    f.Type(u"1-"_s);
    f.Press(Qt::Key_Tab);
    QCOMPARE(f.errors.count(), 1);
    QCOMPARE(f.grid->Col(), 1);
    QCOMPARE(f.grid->Row(), 1);
    // setText gets past the filter. "-17" passes the integer check, and Tab from the last column
    // goes to column 0 of row 2.
    f.Line()->setText(u"-17"_s);
    f.Press(Qt::Key_Tab);
    QCOMPARE(f.Model().Text(1, 1), u"-17"_s);
    QCOMPARE(f.grid->Col(), 0);
    QCOMPARE(f.grid->Row(), 2);
}

// Past the last position Tab goes on to the next field, and Shift+Tab before the first to the
// field before: the keyboard is never caught in a table. Ctrl+Tab leaves from anywhere.
void TestStringGridEx::tabLeavesAtTheEnds()
{
    TFixture f;
    // Two rows in all make a single data row, so (1, 1) is the last position and (0, 1) the first.
    f.MakeTable(SGE_K_Text, 2);
    f.StartEditing(1, 1); // the last position
    f.Press(Qt::Key_Tab);
    QTRY_VERIFY(f.other->hasFocus());

    f.StartEditing(0, 1); // the first position
    QTest::keyClick(f.Box(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Shift+Tab leaves for the widget before the table, which need not be the fixture's field, so
    // only leaving the table is checked.
    QTRY_VERIFY(!f.grid->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != f.grid);

    f.StartEditing(0, 1);
    QTest::keyClick(f.Box(), Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(f.other->hasFocus());
    // Ctrl+Tab leaves without moving on to the next column.
    QCOMPARE(f.grid->Col(), 0);
}

void TestStringGridEx::dateButtonPicksADate()
{
    TFixture f;
    f.MakeTable(SGE_K_Date);
    f.StartEditing(1, 1);
    QToolButton *button = f.Editor().DateButton();
    QVERIFY(button->isVisible());
    // The button sits inside the editor's right edge, and the text part ends left of it.
    QVERIFY(button->geometry().right() <= f.Editor().width() - 1);
    QVERIFY(f.Editor().InplaceEdit()->geometry().right() < button->geometry().left());

    QDate shown;
    // Queued before the click, it runs once an event loop turns, which while the picker is up is
    // the picker's own. It picks the date below and confirms with OK; with no modal picker active
    // it does nothing and the checks below fail.
    QTimer::singleShot(0, [&shown] {
        if (auto *form = qobject_cast<TDatePickerForm *>(QApplication::activeModalWidget())) {
            shown = form->Calendar()->selectedDate();
            form->Calendar()->setSelectedDate(QDate(2009, 3, 15));
            form->OkButton()->click();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // An empty cell opens the picker on today's date. The picked date goes into both the model and
    // the box, and editing goes on.
    QCOMPARE(shown, QDate::currentDate());
    QCOMPARE(f.Model().Text(1, 1), u"2009-03-15"_s);
    QCOMPARE(f.BoxText(), u"2009-03-15"_s);
    QVERIFY(f.Editor().IsEditing());
}

void TestStringGridEx::readOnlyAndEmptyCellsAreNeverEdited()
{
    TFixture f;
    f.MakeTable(SGE_K_Text);
    TCell *readOnly = f.Model().GetCell(0, 1);
    readOnly->SetReadOnly(true);
    readOnly->SetText(u"stały"_s);
    TCell *empty = f.Model().GetCell(1, 1);
    empty->SetKind(SGE_K_Empty);

    f.Click(0, 1);
    QCOMPARE(f.grid->Row(), 1);
    // A short wait gives the delayed start of editing its chance; it must not happen.
    QTest::qWait(20);
    QVERIFY(!f.Editor().IsEditing());
    // BeginEdit, F2 and typing are all refused for a read-only cell and for an empty-kind cell.
    f.grid->BeginEdit(readOnly);
    f.grid->BeginEdit(empty);
    QVERIFY(!f.Editor().IsEditing());
    QTest::keyClick(f.grid, Qt::Key_F2);
    QTest::keyClicks(f.grid, u"x"_s);
    QVERIFY(!f.Editor().IsEditing());
    QCOMPARE(readOnly->GetText(), u"stały"_s);

    // A plain cell starts editing through BeginEdit at once.
    f.grid->BeginEdit(f.Model().GetCell(0, 2));
    QVERIFY(f.Editor().IsEditing());
}

void TestStringGridEx::editorShowWithoutCellFails()
{
    TFixture f;
    try {
        // Show with no cell throws EError with this message.
        f.Editor().Show(nullptr);
        QFAIL("no failure");
    } catch (const EError &error) {
        QCOMPARE(error.message(), u"TCellEditor.Show() >> error 1"_s);
    }
}

void TestStringGridEx::listTableKeepsOneEmptyRow()
{
    TListFixture f(u"A2_Reprezentanci"_s);
    QCOMPARE(f.Model().ColCount(), 2);
    // A fresh list table has the header and one empty row.
    QCOMPARE(f.Model().RowCount(), 2);
    QCOMPARE(f.Model().Text(0, 0), u"Imię i nazwisko"_s);
    QCOMPARE(f.Model().ColWidth(1), 200);

    // Typing into the last (empty) row appends a new empty one.
    for (const QString &name : {u"Jan"_s, u"Anna"_s, u"Ewa"_s}) {
        // Each name goes into the last, empty row, and committing it adds a new empty row: 3, 4,
        // then 5 rows.
        const int last = f.Model().RowCount() - 1;
        f.StartEditing(0, last);
        f.Type(name);
        f.Press(Qt::Key_Return);
        QCOMPARE(f.Model().RowCount(), last + 2);
        QVERIFY(f.RowEmpty(last + 1));
    }
    QCOMPARE(f.Model().RowCount(), 5);

    // Clearing the only text of a middle row deletes it.
    f.StartEditing(0, 2);
    // Delete empties the box. Committing the empty text removes row 2 ("Anna") and ends editing,
    // leaving the header, Jan, Ewa and the empty row.
    f.Press(Qt::Key_Delete);
    QCOMPARE(f.BoxText(), QString());
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Model().RowCount(), 4);
    QCOMPARE(f.Model().Text(0, 1), u"Jan"_s);
    QCOMPARE(f.Model().Text(0, 2), u"Ewa"_s);
    QVERIFY(!f.Editor().IsEditing());

    // A row with a text in its second column only stays; emptied rows never pile up.
    f.Model().GetCell(1, 3)->SetText(u"prezes"_s);
    // Text in column 1 of the last row, row 3, makes it a filled row, so an empty row 4 is added:
    // 5 rows.
    QCOMPARE(f.Model().RowCount(), 5);
    f.Model().GetCell(0, 1)->SetText(QString()); // "Jan" goes, "Ewa" moves up
    QCOMPARE(f.Model().Text(0, 1), u"Ewa"_s);
    f.Model().GetCell(0, 1)->SetText(QString());
    // Clearing "Ewa" too drops that row. This leaves the header, the "prezes" row now at row 1 and
    // the empty row 2: 3 rows.
    QCOMPARE(f.Model().RowCount(), 3);
    QCOMPARE(f.Model().Text(1, 1), u"prezes"_s);
    QVERIFY(f.RowEmpty(2));
}

void TestStringGridEx::a9Totals_data()
{
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<QStringList>("settled");
    QTest::addColumn<QString>("grantedTotal");
    QTest::addColumn<QString>("settledTotal");

    // 100 plus 50,50 gives 150,50. An empty settled amount adds nothing, so the settled total is
    // 20,00.
    QTest::newRow("two amounts") << QStringList{u"100"_s, u"50,50"_s} << QStringList{u"20"_s, QString()}
                                 << u"150,50 zł"_s << u"20,00 zł"_s;
    // NieDotyczy entries are left out of the sums, and an already formatted "1 000,10 zł" is read
    // as 1000,10.
    QTest::newRow("not applicable") << QStringList{u"100"_s, NieDotyczy} << QStringList{NieDotyczy, u"1 000,10 zł"_s}
                                    << u"100,00 zł"_s << u"1 000,10 zł"_s;
    // Sums may be negative or zero, and both are written in the money format.
    QTest::newRow("negative") << QStringList{u"-10"_s} << QStringList{u"0"_s} << u"-10,00 zł"_s << u"0,00 zł"_s;
}

void TestStringGridEx::a9Totals()
{
    QFETCH(QStringList, granted);
    QFETCH(QStringList, settled);
    QFETCH(QString, grantedTotal);
    QFETCH(QString, settledTotal);

    TListFixture f(u"A9_InfoOKorzystaniu"_s);
    QLineEdit &przyznana = *f.granted;
    QLineEdit &rozliczona = *f.settled;
    for (int i = 0; i < granted.size(); ++i) {
        // Each entry fills the last row as a user would: the purpose, then the amounts.
        const int row = f.Model().RowCount() - 1;
        // ValidateEdit runs the cell's check and commits as the editor would. Columns 0, 3 and 5
        // take the purpose and the two amounts.
        QVERIFY(f.Model().GetCell(0, row)->ValidateEdit(u"Cel %1"_s.arg(i)));
        QVERIFY(f.Model().GetCell(3, row)->ValidateEdit(granted.at(i)));
        // value(i) gives an empty text when the settled list is shorter.
        QVERIFY(f.Model().GetCell(5, row)->ValidateEdit(settled.value(i)));
    }
    // One row per entry, plus the header and the trailing empty row.
    QCOMPARE(f.Model().RowCount(), granted.size() + 2);
    QCOMPARE(przyznana.text(), grantedTotal);
    QCOMPARE(rozliczona.text(), settledTotal);

    // The fields are written only when their text changes.
    QSignalSpy written(&przyznana, &QLineEdit::textChanged);
    // Column 1 holds no amount, so the total is unchanged and its field is not written again.
    QVERIFY(f.Model().GetCell(1, 1)->ValidateEdit(u"umowa 7"_s));
    QCOMPARE(written.count(), 0);
}

void TestStringGridEx::a9RowsGrowWithTheirTexts()
{
    TListFixture f(u"A9_InfoOKorzystaniu"_s);
    // The row's height before any text, to compare against.
    const int plain = f.Model().RowHeight(1);
    QVERIFY(f.Model().GetCell(0, 1)->Multiline());
    QVERIFY(!f.Model().GetCell(3, 1)->Multiline());
    QCOMPARE(f.Model().GetCell(2, 1)->Kind(), SGE_K_Date);
    QCOMPARE(f.Model().GetCell(3, 1)->Kind(), SGE_K_Cash);

    const QString longText = u"Zakup wyposażenia świetlicy wiejskiej wraz z montażem i szkoleniem "
                             u"opiekunów oraz promocją zadania w prasie lokalnej"_s;
    // The long text wraps in the multiline purpose column. The row grows to the measured text
    // height, here at least two plain rows.
    QVERIFY(f.Model().GetCell(0, 1)->ValidateEdit(longText));
    const int grown = f.Model().RowHeight(1);
    QVERIFY(grown >= 2 * plain);
    QCOMPARE(grown, f.grid->MeasureText(*f.Model().Slot(0, 1)).height());

    // Rows do not shrink when their text gets shorter.
    QVERIFY(f.Model().GetCell(0, 1)->ValidateEdit(u"Krótko"_s));
    QCOMPARE(f.Model().RowHeight(1), grown);
}

void TestStringGridEx::insertAndDeleteRows_data()
{
    // insert picks InsertRow or DeleteRow, and result is InsertRow's return value. rowCountChange
    // and row2After must hold afterwards; failure is the expected exception text, empty when none
    // is expected.
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("offset"); // from RowCount
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("rowCountChange");
    QTest::addColumn<QString>("row2After");
    QTest::addColumn<QString>("failure");

    // A table of 4 rows, the first fixed, holding "1", "2", "3".
    QTest::newRow("insert far beyond") << true << 5 << 4 << 1 << u"2"_s << QString();
    // With RowCount 4, inserting at 9 or at 4 adds a row at the end and returns 4. Inserting at 2
    // puts an empty row at 2, so "2" moves to row 3.
    QTest::newRow("insert at the end") << true << 0 << 4 << 1 << u"2"_s << QString();
    QTest::newRow("insert in the middle") << true << -2 << 2 << 1 << QString() << QString();
    // Row 0 is fixed, so inserting or deleting there throws and nothing changes.
    QTest::newRow("insert in the header") << true << -4 << 0 << 0 << u"2"_s << u"TStringGridEx.InsertRow() >> ARow too low!"_s;
    // Deleting at 4, past the last row, does nothing. Deleting at 2 removes "2" so "3" moves up;
    // deleting at 3 removes "3".
    QTest::newRow("delete beyond") << false << 0 << 0 << 0 << u"2"_s << QString();
    QTest::newRow("delete in the middle") << false << -2 << 0 << -1 << u"3"_s << QString();
    QTest::newRow("delete the last") << false << -1 << 0 << -1 << u"2"_s << QString();
    QTest::newRow("delete in the header") << false << -4 << 0 << 0 << u"2"_s << u"TStringGridEx.DeleteRow() >> ARow too low!"_s;
}

void TestStringGridEx::insertAndDeleteRows()
{
    QFETCH(bool, insert);
    QFETCH(int, offset);
    QFETCH(int, result);
    QFETCH(int, rowCountChange);
    QFETCH(QString, row2After);
    QFETCH(QString, failure);

    TFixture f;
    f.MakeTable(SGE_K_Text, 4);
    for (int row = 1; row < 4; ++row)
        f.Model().GetCell(0, row)->SetText(QString::number(row));
    const int before = f.Model().RowCount();
    try {
        if (insert)
            QCOMPARE(f.grid->InsertRow(before + offset), result);
        else
            f.grid->DeleteRow(before + offset);
        // Reached only when no exception was thrown, and then only rows that expect no failure
        // pass.
        QVERIFY2(failure.isEmpty(), "no failure");
    } catch (const EError &error) {
        // An unexpected exception fails here, because its message is compared with an empty
        // expectation.
        QCOMPARE(error.message(), failure);
    }
    QCOMPARE(f.Model().RowCount(), before + rowCountChange);
    QCOMPARE(f.Model().Text(0, 2), row2After);
    // Cells keep their origin in step with their text.
    for (int row = 1; row < f.Model().RowCount(); ++row) {
        // Row() must follow each moved cell; a null slot is skipped.
        if (const TCell *cell = f.Model().Slot(0, row))
            QCOMPARE(cell->Row(), row);
    }
}

void TestStringGridEx::insertedRowMovesTheEditedCell()
{
    TFixture f;
    f.MakeTable(SGE_K_Text, 4);
    f.Model().GetCell(0, 2)->SetText(u"b"_s);
    f.StartEditing(0, 2);
    f.Type(u"nowy"_s);
    TCell *edited = f.Editor().Cell();
    // Inserting at 1 pushes every data row down by one while the editor is open.
    QCOMPARE(f.grid->InsertRow(1), 1);
    // The model shows the typed text at row 3, and the edited cell object moved with it. The
    // editor follows it, still editing the same cell at its new rectangle.
    QCOMPARE(f.Model().Text(0, 3), u"nowy"_s);
    QCOMPARE(edited->Row(), 3);
    QVERIFY(f.Editor().IsEditing());
    QCOMPARE(f.Editor().Cell(), edited);
    QCOMPARE(f.Editor().geometry(), f.grid->GetCellRect(*edited));
    QCOMPARE(f.Model().Text(0, 1), QString());

    // Deleting the row of the edited cell ends the editing.
    f.grid->DeleteRow(3);
    QVERIFY(!f.Editor().IsEditing());
    QCOMPARE(f.Model().RowCount(), 4);
}

void TestStringGridEx::updateBracketHoldsEverything()
{
    TFixture f;
    f.MakeTable(SGE_K_Text);
    int calls = 0;
    // Counts the table's change callbacks.
    f.grid->SetOnChange([&calls](TStringGridEx &) { ++calls; });
    // The two BeginUpdate calls nest, so updates stay off until both are matched.
    f.grid->BeginUpdate();
    f.grid->BeginUpdate();
    QVERIFY(!f.grid->viewport()->updatesEnabled());
    // While updating, the selection cannot move and a text change does not call back.
    QVERIFY(!f.grid->SelectCell(0, 2));
    f.Model().GetCell(0, 1)->SetText(u"a"_s);
    f.grid->EndUpdate();
    QVERIFY(f.grid->IsUpdating());
    QVERIFY(!f.grid->viewport()->updatesEnabled());
    f.grid->EndUpdate();
    f.grid->EndUpdate(); // not below zero
    QVERIFY(!f.grid->IsUpdating());
    QVERIFY(f.grid->viewport()->updatesEnabled());
    // Changes made inside the bracket are not reported afterwards either; only the later change
    // calls back, once.
    QCOMPARE(calls, 0);
    QVERIFY(f.grid->SelectCell(0, 2));
    f.Model().GetCell(0, 1)->SetText(u"b"_s);
    QCOMPARE(calls, 1);
}

void TestStringGridEx::spanningCellGeometry()
{
    TFixture f;
    f.MakeTable(SGE_K_Text, 30);
    TGridModel &model = f.Model();
    model.SetColWidth(0, 80);
    model.SetColWidth(1, 120);
    TCell *span = model.CreateCell(3, 2, 2, 0); // rows 2 to 4, columns 0 and 1
    const int h = model.RowHeight(2);
    const QRect first = f.grid->CellRect(0, 2);
    // 80 + 1 + 120 = 201 wide, with one grid line between the columns; three rows plus two lines
    // high.
    QCOMPARE(f.grid->GetCellRect(*span), QRect(first.topLeft(), QSize(80 + 1 + 120, 3 * h + 2)));

    // Scrolled by three rows, the span shows its last row only; by four, nothing.
    f.grid->SetTopRow(4);
    QCOMPARE(f.grid->TopRow(), 4);
    QCOMPARE(f.grid->GetCellRect(*span), QRect(f.grid->CellRect(0, 4).topLeft(), QSize(201, h)));
    // With row 4 on top, only the span's last row shows, right under the fixed header row. Its top
    // is the header height h plus one line.
    QCOMPARE(f.grid->CellRect(0, 4).top(), h + 1);
    f.grid->SetTopRow(5);
    // With row 5 on top, both the span and its first row are out of sight.
    QVERIFY(f.grid->GetCellRect(*span).isEmpty());
    QVERIFY(f.grid->CellRect(0, 2).isEmpty());

    // Arrow keys step over the span as a whole.
    f.grid->SetTopRow(1);
    QVERIFY(f.grid->SelectCell(0, 2));
    QTest::keyClick(f.grid, Qt::Key_Down);
    // Down from the span at row 2 lands on row 5, past its three rows.
    QCOMPARE(f.grid->Row(), 5);
}

void TestStringGridEx::paintsCells()
{
    TFixture f;
    f.MakeTable(SGE_K_Text);
    TGridModel &model = f.Model();
    TCell *header = model.GetCell(0, 0);
    TCell *empty = model.GetCell(1, 1);
    empty->SetKind(SGE_K_Empty);
    empty->SetText(u"XXXXXXXX"_s);
    TCell *readOnly = model.GetCell(0, 2);
    readOnly->SetReadOnly(true);
    model.GetCell(1, 2)->SetText(u"tekst"_s);

    QImage image = f.grid->viewport()->grab().toImage();
    const QRect headerRect = f.grid->GetCellRect(*header);
    const QColor fixed = ToQColor(model.FixedColor());
    // Compares colour parts within a tolerance, to allow for the gradient's rounding.
    const auto near = [](QColor a, QColor b, int tolerance) {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
               && std::abs(a.blue() - b.blue()) <= tolerance;
    };
    // Scales each part, rounds it and clamps it at 255: a part of 250 times 1.05 is 262.5, which
    // rounds to 263 and is clamped to 255.
    const auto scaled = [](QColor c, double factor) {
        const auto part = [factor](int v) { return std::min(255, int(std::lround(v * factor))); };
        return QColor(part(c.red()), part(c.green()), part(c.blue()));
    };
    // The fixed cell: a black frame and a gradient from x1.05 to x0.85.
    QCOMPARE(image.pixelColor(headerRect.center().x(), headerRect.bottom() + 1), QColor(Qt::black));
    // Sampled 2 px in from the right edge, the header's top row is near 1.05 times the fixed
    // colour and its bottom row near 0.85 times.
    QVERIFY(near(image.pixelColor(headerRect.right() - 2, headerRect.top()), scaled(fixed, 1.05), 3));
    QVERIFY(near(image.pixelColor(headerRect.right() - 2, headerRect.bottom()), scaled(fixed, 0.85), 4));

    // The empty-kind cell: the fixed colour and no text at all.
    const QRect emptyRect = f.grid->GetCellRect(*empty);
    // Every pixel of the empty-kind cell is the fixed colour, so its "XXXXXXXX" text is not drawn.
    for (int y = emptyRect.top(); y <= emptyRect.bottom(); ++y) {
        for (int x = emptyRect.left(); x <= emptyRect.right(); ++x)
            QCOMPARE(image.pixelColor(x, y), fixed);
    }

    // The selected read-only cell: a dotted mark that inverts the cell's colour 1 px inside it.
    const QRect readOnlyRect = f.grid->GetCellRect(*readOnly);
    const QPoint mark = readOnlyRect.topLeft() + QPoint(1, 1);
    const QColor base = ToQColor(model.Color());
    // Before the selection, the mark's pixel has the plain cell colour.
    QCOMPARE(image.pixelColor(mark), base);
    QVERIFY(f.grid->SelectCell(0, 2));
    image = f.grid->viewport()->grab().toImage();
    // Once selected, the pixel turns to 255 minus each part, while its right-hand neighbour keeps
    // the cell colour, so the mark is dotted.
    QCOMPARE(image.pixelColor(mark), QColor(255 - base.red(), 255 - base.green(), 255 - base.blue()));
    QCOMPARE(image.pixelColor(mark + QPoint(1, 0)), base);

    // A disabled table paints its cells in the colour of buttons.
    f.grid->setEnabled(false);
    image = f.grid->viewport()->grab().toImage();
    QCOMPARE(image.pixelColor(f.grid->GetCellRect(*model.GetCell(0, 3)).center()),
             f.grid->palette().color(QPalette::Active, QPalette::Button));
}

void TestStringGridEx::prepareForPrintScalesOnce()
{
    TFixture f;
    f.MakeTable(SGE_K_Text, 3);
    // The control is 306 wide, with columns 200 + 300 = 500 wide.
    f.grid->resize(306, 120);
    f.Model().SetColWidth(0, 200);
    f.Model().SetColWidth(1, 300);
    f.Model().GetCell(1, 1)->SetMultiline(true);
    f.Model().GetCell(1, 1)->SetText(u"Długi tekst, który w wąskiej kolumnie zajmie kilka wierszy."_s);
    const int plainHeight = f.Model().RowHeight(1);

    // The columns shrink in proportion to 120 and 180, the font drops to 9 pt, and the frame and
    // vertical scroll bar go. The narrower second column wraps the multiline text, so row 1 grows.
    f.grid->PrepareForPrint();
    QVERIFY(f.grid->PrintMode());
    QCOMPARE(f.Model().ColWidth(0), 120); // 200 * 300 / 500
    QCOMPARE(f.Model().ColWidth(1), 180);
    QCOMPARE(f.grid->font().pointSize(), 9);
    QCOMPARE(f.grid->frameShape(), QFrame::NoFrame);
    QCOMPARE(f.grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(f.Model().RowHeight(1) > plainHeight);
    const int adjusted = f.Model().RowHeight(1);

    // Once per table: a later call, even on a narrower control, leaves the columns alone.
    f.grid->resize(206, 120);
    f.grid->PrepareForPrint();
    QCOMPARE(f.Model().ColWidth(0), 120);
    QCOMPARE(f.Model().ColWidth(1), 180);
    // The row height from the first call is kept as well.
    QCOMPARE(f.Model().RowHeight(1), adjusted);

    // Drawing into an image: a black box around the table, the table 1 px further, fixed
    // cells flat in print mode.
    f.grid->resize(306, 120);
    const QSize size = f.grid->RenderSize();
    // Columns of 120 and 180, one line between them and a 1 px box on each side: 303.
    QCOMPARE(size.width(), 120 + 1 + 180 + 2);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    f.grid->Render(painter);
    painter.end();
    // Opposite corners of the box are black.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(size.width() - 1, size.height() - 1), QColor(Qt::black));
    const QColor fixed = ToQColor(f.Model().FixedColor());
    // At y 2 and at the header's height the pixel has the same fixed colour, so print mode draws
    // no gradient.
    QCOMPARE(image.pixelColor(100, 2), fixed);
    QCOMPARE(image.pixelColor(100, f.Model().RowHeight(0)), fixed);
    // x 121 is the line between the columns: the 1 px box plus the 120 px first column.
    QCOMPARE(image.pixelColor(1 + 120, 5), QColor(Qt::black));

    // The widget's own rendering of a prepared table is the same picture.
    const QImage rendered = f.grid->grab(QRect(QPoint(0, 0), size)).toImage();
    // Grabbing the widget gives the same pixels in the same places.
    QCOMPARE(rendered.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(rendered.pixelColor(100, 2), fixed);
    QCOMPARE(rendered.pixelColor(1 + 120, 5), QColor(Qt::black));
}

QTEST_MAIN(TestStringGridEx)
#include "tst_stringgridex.moc"
