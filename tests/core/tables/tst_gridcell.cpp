// Cells of typed tables and their table model: construction, kinds and typed values,
// edit validation, slots and spans, templates, notifications, row insertion and deletion.
#include "core/common/Error.h"
#include "core/tables/GridCell.h"
#include "core/tables/GridModel.h"
#include "core/values/ValueFormats.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

using namespace qkw;

using TCellCall = std::function<void(qkw::TCell &)>;
// Registers the callable type so that data-driven rows can carry a call to a cell through QTest
// columns and QFETCH. The next line does the same for the kind enum.
Q_DECLARE_METATYPE(TCellCall)
Q_DECLARE_METATYPE(qkw::TCellKind)

namespace {

// The message of the EError that `call` raises; empty when it raises none.
template <typename F>
QString failureOf(F &&call)
{
    // Only EError, or a type derived from it, is caught here. Any other exception leaves failureOf
    // and reaches the caller.
    try {
        call();
    } catch (const EError &error) {
        return error.message();
    }
    // Reached when the call returns normally. So a test comparing the result with an expected
    // message also fails when nothing is thrown.
    return {};
}

// A 4 x 4 table whose cell [2, 1] (column, row) has the given kind.
struct TFixture
{
    TGridModel grid;
    TCell *cell = nullptr;

    // Sizes the table before GetCell, because GetCell refuses coordinates outside it. With one
    // fixed row, row 1 is a data row, so the cell starts as a normal data cell before SetKind
    // gives it the requested kind.
    explicit TFixture(TCellKind kind = SGE_K_Text)
    {
        grid.SetColCount(4);
        grid.SetRowCount(4);
        grid.SetFixedRows(1);
        cell = grid.GetCell(2, 1);
        cell->SetKind(kind);
    }
};

} // namespace

// QTest runs each private slot as its own test. A slot with a matching _data slot runs once per
// row that the _data slot adds.
class TestGridCell : public QObject
{
    Q_OBJECT

private slots:
    void blankCellAndTemplates();
    void creationWithoutGridFails();
    void templateOutlivingItsGridLosesIt();
    void getCellTakesTheRightTemplate();
    void columnTemplateMustBelongToTheGrid();
    void attachRefusesTakenSlots();
    void rowSpanChanges();
    void typedSettersFormat_data();
    void typedSettersFormat();
    void typedCallsRefuseOtherKinds_data();
    void typedCallsRefuseOtherKinds();
    void typedGetters();
    void isEmpty_data();
    void isEmpty();
    void validateEdit_data();
    void validateEdit();
    void validateEditOfEmptyKindFails();
    void setKindClearsTheValueUnlessText();
    void setFixedSwapsTableColours();
    void gridColourChangeFollowsCells();
    void getSelected();
    void updateBracketSilencesNotifications();
    void insertRowMovesRowsDown();
    void deleteRowMovesRowsUp();
    void deletingTheOnlyDataRowEmptiesIt();
    void clearDestroysCellsButKeepsTemplates();
};

void TestGridCell::blankCellAndTemplates()
{
    TGridModel grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    // The arguments read as row span, column span, row and column, while Slot takes column first.
    // So this cell covers two rows and two columns from row 0, column 1, which fills Slot(1..2,
    // 0..1).
    TCell *cell = grid.CreateCell(2, 2, 0, 1);
    QCOMPARE(cell->Kind(), SGE_K_Text);
    QCOMPARE(cell->Alignment(), SGE_A_Top | SGE_A_Left);
    QCOMPARE(cell->Color(), grid.Color());
    QVERIFY(!cell->ReadOnly() && !cell->Fixed() && !cell->Multiline());
    for (int c = 1; c < 3; ++c) {
        for (int r = 0; r < 2; ++r)
            QCOMPARE(grid.Slot(c, r), cell);
    }
    // Column 0 lies outside the span and no cell was created there, so Slot reports nothing.
    QCOMPARE(grid.Slot(0, 0), nullptr);

    // The two templates are never placed, so they report row -1. The fixed template is fixed and
    // read-only, and each template takes its colour from the table's default constants.
    const TCell &fixed = grid.DefaultFixedCell();
    QVERIFY(fixed.ReadOnly() && fixed.Fixed());
    QCOMPARE(fixed.Color(), TGridModel::DefaultFixedColor);
    QCOMPARE(grid.DefaultCell().Color(), TGridModel::DefaultColor);
    QCOMPARE(fixed.Row(), -1);
    QCOMPARE(fixed.GetText(), QString());
}

void TestGridCell::creationWithoutGridFails()
{
    // A cell needs a table to attach to. A null table is refused with an EError, and failureOf
    // returns its message.
    QCOMPARE(failureOf([] { TCell cell(nullptr, 1, 1, 0, 0); }), u"TCell.Create() >> Grid not assigned!"_s);
}

void TestGridCell::templateOutlivingItsGridLosesIt()
{
    auto grid = std::make_unique<TGridModel>();
    // A template made from DefaultCell takes its table from that cell. Row and column -1 keep it
    // off the grid, like the table's own templates.
    auto templ = std::make_unique<TCell>(grid->DefaultCell(), 1, 1, -1, -1);
    // Gives the table a real placed cell, so teardown runs with cells present rather than on an
    // empty table.
    grid->CreateCell(1, 1, 0, 0)->SetText(u"x"_s);
    // Destroying the table must reset the surviving template's link to null. Copying that template
    // then fails exactly as creation without a table does.
    grid.reset();
    QCOMPARE(templ->Grid(), nullptr);
    QCOMPARE(failureOf([&] { TCell copy(*templ, 1, 1, 0, 0); }), u"TCell.Create() >> Grid not assigned!"_s);
}

void TestGridCell::getCellTakesTheRightTemplate()
{
    TGridModel grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    // A free-standing template. Once it is set as column 2's template, new data cells in that
    // column start as cash and multiline.
    TCell money(grid.DefaultCell(), 1, 1, -1, -1);
    money.SetKind(SGE_K_Cash);
    money.SetMultiline(true);
    grid.SetColumnTemplate(2, money);

    // Row 0 is fixed, so the header in column 2 comes from the fixed template. It is fixed,
    // read-only, text kind and in the fixed colour, and the cash template of its column does not
    // apply.
    TCell *header = grid.GetCell(2, 0);
    QVERIFY(header->Fixed() && header->ReadOnly());
    QCOMPARE(header->Kind(), SGE_K_Text);
    QCOMPARE(header->Color(), grid.FixedColor());
    // Column 0 is a fixed column, so its cells are fixed even in a data row.
    QVERIFY(grid.GetCell(0, 2)->Fixed());

    // The first GetCell creates the cell from the column template and places it at column 2, row
    // 1. The later call returns the same pointer instead of a new cell.
    TCell *data = grid.GetCell(2, 1);
    QCOMPARE(data->Kind(), SGE_K_Cash);
    QVERIFY(data->Multiline() && !data->Fixed());
    QCOMPARE(data->Row(), 1);
    QCOMPARE(data->Col(), 2);
    QCOMPARE(grid.GetCell(2, 1), data);
    // Column 1 has no template, so its data cell keeps the plain text kind.
    QCOMPARE(grid.GetCell(1, 1)->Kind(), SGE_K_Text);

    // Three columns give indices 0 to 2, so column 3 is refused. The message names the cell as
    // [column, row].
    QCOMPARE(failureOf([&] { grid.GetCell(3, 0); }), u"TStringGridEx.GetCell() >> Cell [3, 0] out of range!"_s);
}

void TestGridCell::columnTemplateMustBelongToTheGrid()
{
    TGridModel grid;
    TGridModel other;
    // A column template must come from the same table. After the refusal, column 0 still has no
    // template.
    QVERIFY(!failureOf([&] { grid.SetColumnTemplate(0, other.DefaultCell()); }).isEmpty());
    QCOMPARE(grid.GetColumnTemplate(0), nullptr);
}

void TestGridCell::attachRefusesTakenSlots()
{
    TGridModel grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    // Occupies columns 0 and 1 of rows 0 and 1.
    TCell *big = grid.CreateCell(2, 2, 0, 0);
    // A one-row, two-column cell at column 1, row 1 overlaps big at [1, 1]. The message names that
    // taken slot and then the refused cell's own geometry.
    QCOMPARE(failureOf([&] { grid.CreateCell(1, 2, 1, 1); }),
             u"TCell.AttachToGrid() >> Cell [1, 1] already assigned! [Col: 1, Row: 1, Colspan: 2, RowSpan 1]"_s);
    // A refused cell takes no slot, not even the free ones of its span.
    QCOMPARE(grid.Slot(1, 1), big);
    QCOMPARE(grid.Slot(2, 1), nullptr);

    // From column 2, a two-column span reaches column 3, past the three columns. So the range
    // check names [3, 2].
    QCOMPARE(failureOf([&] { grid.CreateCell(1, 2, 2, 2); }),
             u"TCell.AttachToGrid() >> Cell [3, 2] out of range! [Col: 2, Row: 2, Colspan: 2, RowSpan 1]"_s);
    // A template has no position and is refused by AttachToGrid with this fixed message.
    QCOMPARE(failureOf([&] { grid.DefaultCell().AttachToGrid(); }), u"TCell.AttachToGrid(); >> error 1"_s);
}

void TestGridCell::rowSpanChanges()
{
    TGridModel grid;
    grid.SetRowCount(3);
    TCell *cell = grid.CreateCell(1, 1, 0, 0);
    // Growing the span from 1 to 2 claims the slot below, [0, 1]. DecRowSpan then releases it
    // again.
    cell->IncRowSpan(1);
    QCOMPARE(cell->RowSpan(), 2);
    QCOMPARE(grid.Slot(0, 1), cell);
    cell->DecRowSpan(1);
    QCOMPARE(grid.Slot(0, 1), nullptr);

    TCell *below = grid.CreateCell(1, 1, 1, 0);
    // Growing by two would cover rows 0 to 2, but row 1 belongs to below. The message shows the
    // attempted RowSpan 3, and the checks after it show that the span rolled back to 1 and neither
    // slot changed.
    QCOMPARE(failureOf([&] { cell->IncRowSpan(2); }),
             u"TCell.AttachToGrid() >> Cell [0, 1] already assigned! [Col: 0, Row: 0, Colspan: 1, RowSpan 3]"_s);
    QCOMPARE(cell->RowSpan(), 1);
    QCOMPARE(grid.Slot(0, 0), cell);
    QCOMPARE(grid.Slot(0, 1), below);
}

void TestGridCell::typedSettersFormat_data()
{
    QTest::addColumn<TCellKind>("kind");
    QTest::addColumn<TCellCall>("set");
    QTest::addColumn<QString>("expected");

    QTest::newRow("integer") << SGE_K_Integer << TCellCall([](TCell &c) { c.SetInteger(-1234); }) << u"-1234"_s;
    // Cash is grouped by thousands with a blank, written with two decimals after a comma and given
    // a currency suffix. So 1234.5 becomes "1 234,50 zł".
    QTest::newRow("cash") << SGE_K_Cash << TCellCall([](TCell &c) { c.SetCash(1234.5); }) << u"1 234,50 zł"_s;
    // A percentage keeps its fraction after a comma and gets " %" appended, so 12.5 becomes "12,5
    // %".
    QTest::newRow("percent") << SGE_K_Percent << TCellCall([](TCell &c) { c.SetPercent(12.5); }) << u"12,5 %"_s;
    // Dates are written year-month-day with zero padding. The next row shows that a null QDate
    // gives empty text.
    QTest::newRow("date") << SGE_K_Date << TCellCall([](TCell &c) { c.SetDate(QDate(2009, 3, 5)); }) << u"2009-03-05"_s;
    QTest::newRow("null date") << SGE_K_Date << TCellCall([](TCell &c) { c.SetDate(QDate()); }) << QString();
    // With a leading plus, only the brackets are dropped, and the plus and blanks stay.
    QTest::newRow("phone keeps plus and blanks")
        << SGE_K_Phone << TCellCall([](TCell &c) { c.SetPhone(u"+48 (12) 345"_s); }) << u"+48 12 345"_s;
    // Without a leading plus, the brackets, the dash and the later plus are all dropped, while the
    // blank after the area code stays.
    QTest::newRow("phone without plus")
        << SGE_K_Phone << TCellCall([](TCell &c) { c.SetPhone(u"(12) 345-67+8"_s); }) << u"12 345678"_s;
    // The blank and the letter outside ASCII are removed from the address.
    QTest::newRow("e-mail") << SGE_K_Email << TCellCall([](TCell &c) { c.SetEmail(u"jan kowalski@przykład.pl"_s); })
                            << u"jankowalski@przykad.pl"_s;
    // Twenty-six digits get a leading blank and "PL" in front, and are grouped in fours.
    QTest::newRow("bank account")
        << SGE_K_IBAN << TCellCall([](TCell &c) { c.SetIBAN(u"04123456789012345678901234"_s); })
        << u" PL04 1234 5678 9012 3456 7890 1234"_s;
}

void TestGridCell::typedSettersFormat()
{
    QFETCH(TCellKind, kind);
    QFETCH(TCellCall, set);
    QFETCH(QString, expected);

    TFixture f(kind);
    QSignalSpy changed(&f.grid, &TGridModel::changed);
    // Writing text first makes the setter replace an existing value and already emits one change.
    // Each setter must therefore add exactly one more notification, two in all.
    f.cell->SetText(u"previous"_s);
    set(*f.cell);
    QCOMPARE(f.cell->GetText(), expected);
    QCOMPARE(f.grid.Text(2, 1), expected);
    QCOMPARE(changed.count(), 2);
    // The changed signal carries the table itself as its first argument.
    QCOMPARE(changed.last().at(0).value<TGridModel *>(), &f.grid);
}

void TestGridCell::typedCallsRefuseOtherKinds_data()
{
    QTest::addColumn<TCellCall>("call");
    QTest::addColumn<QString>("message");

    // Each message quotes the value and then the cell as [column, row]. The cash, percent and date
    // rows quote the formatted value, while phone, e-mail and account rows quote the argument as
    // given.
    QTest::newRow("SetInteger") << TCellCall([](TCell &c) { c.SetInteger(5); })
                                << u"TCell.SetInteger(\"5\") [2, 1] >> invalid Kind!"_s;
    QTest::newRow("SetCash") << TCellCall([](TCell &c) { c.SetCash(1234.5); })
                             << u"TCell.SetCash(\"1 234,50 zł\") [2, 1] >> invalid Kind!"_s;
    QTest::newRow("SetPercent") << TCellCall([](TCell &c) { c.SetPercent(12.5); })
                                << u"TCell.SetPercent(\"12,5 %\") [2, 1] >> invalid Kind!"_s;
    QTest::newRow("SetDate") << TCellCall([](TCell &c) { c.SetDate(QDate(2009, 3, 15)); })
                             << u"TCell.SetDate(\"2009-03-15\") [2, 1] >> invalid Kind!"_s;
    QTest::newRow("SetPhone") << TCellCall([](TCell &c) { c.SetPhone(u"+48 (12) %3"_s); })
                              << u"TCell.SetPhone(\"+48 (12) %3\") [2, 1] >> invalid Kind!"_s;
    QTest::newRow("SetEmail") << TCellCall([](TCell &c) { c.SetEmail(u"a@b.c"_s); })
                              << u"TCell.SetEmail(\"a@b.c\") [2, 1] >> invalid Kind!"_s;
    QTest::newRow("SetIBAN") << TCellCall([](TCell &c) { c.SetIBAN(u"PL04 1234"_s); })
                             << u"TCell.SetIBAN(\"PL04 1234\") [2, 1] >> invalid Kind!"_s;
    QTest::newRow("GetCash") << TCellCall([](TCell &c) { c.GetCash(); }) << u"TCell.GetCash() [2, 1] >> invalid Kind!"_s;
    QTest::newRow("GetPercent") << TCellCall([](TCell &c) { c.GetPercent(); })
                                << u"TCell.GetPercent() [2, 1] >> invalid Kind!"_s;
}

void TestGridCell::typedCallsRefuseOtherKinds()
{
    QFETCH(TCellCall, call);
    QFETCH(QString, message);

    TFixture f(SGE_K_Text);
    f.cell->SetText(u"kept"_s);
    // The cell is text kind, so every typed call fails. The text stays "kept", so a refused call
    // writes nothing.
    QCOMPARE(failureOf([&] { call(*f.cell); }), message);
    QCOMPARE(f.cell->GetText(), u"kept"_s);
}

void TestGridCell::typedGetters()
{
    TFixture money(SGE_K_Cash);
    // GetCash parses the displayed cash format back into a number.
    money.cell->SetText(u"1 234,50 zł"_s);
    QCOMPARE(money.cell->GetCash(), 1234.5);
    // The marker text reads as zero instead of failing.
    money.cell->SetText(u"(NIE dotyczy)"_s);
    QCOMPARE(money.cell->GetCash(), 0.0);
    // A decimal point does not match the comma format, so parsing throws EConvertError.
    money.cell->SetText(u"12.50"_s);
    QVERIFY_THROWS_EXCEPTION(EConvertError, money.cell->GetCash());

    TFixture percent(SGE_K_Percent);
    percent.cell->SetText(u"12,5 %"_s);
    QCOMPARE(percent.cell->GetPercent(), 12.5);
    percent.cell->SetText(u"(Nie dotyczy)"_s);
    QCOMPARE(percent.cell->GetPercent(), 0.0);
}

void TestGridCell::isEmpty_data()
{
    QTest::addColumn<TCellKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("empty");

    // For text, only missing text counts as empty, and a single blank does not. The marker counts
    // as empty even in capitals.
    QTest::newRow("text, empty") << SGE_K_Text << QString() << true;
    QTest::newRow("text, blank") << SGE_K_Text << u" "_s << false;
    QTest::newRow("text, marker in capitals") << SGE_K_Text << u"(NIE DOTYCZY)"_s << true;
    // Cash and integer cells are empty at zero and also when the text is not a valid number of
    // that kind. So "1,5" counts as empty for an integer.
    QTest::newRow("cash, zero") << SGE_K_Cash << u"0,00 zł"_s << true;
    QTest::newRow("cash, not an amount") << SGE_K_Cash << u"abc"_s << true;
    QTest::newRow("cash, amount") << SGE_K_Cash << u"0,01 zł"_s << false;
    QTest::newRow("integer, zero") << SGE_K_Integer << u"0"_s << true;
    QTest::newRow("integer, not a number") << SGE_K_Integer << u"1,5"_s << true;
    QTest::newRow("integer, number") << SGE_K_Integer << u"-3"_s << false;
    QTest::newRow("percent, zero") << SGE_K_Percent << u"0 %"_s << true;
    QTest::newRow("percent, value") << SGE_K_Percent << u"12,5 %"_s << false;
    // Date and account texts count as non-empty when present. The empty kind reports empty even
    // when it holds text.
    QTest::newRow("date") << SGE_K_Date << u"2009-03-15"_s << false;
    QTest::newRow("bank account") << SGE_K_IBAN << u" PL04 1234"_s << false;
    QTest::newRow("empty kind with a text") << SGE_K_Empty << u"x"_s << true;
}

void TestGridCell::isEmpty()
{
    QFETCH(TCellKind, kind);
    QFETCH(QString, text);
    QFETCH(bool, empty);

    TFixture f(kind);
    // Text is written through the table rather than a typed setter, so values a setter would
    // refuse still reach IsEmpty.
    f.grid.SetText(2, 1, text);
    QCOMPARE(f.cell->IsEmpty(), empty);
}

void TestGridCell::validateEdit_data()
{
    QTest::addColumn<TCellKind>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored"); // "previous" when the value stays (no amount: empty)
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("notifies"); // the table's change notification

    const QString marker = u"(Nie dotyczy)"_s;
    const QString previous = u"previous"_s;
    QTest::newRow("text") << SGE_K_Text << u"Ala ma kota"_s << true << u"Ala ma kota"_s << false << true;
    QTest::newRow("text, empty") << SGE_K_Text << QString() << true << QString() << true << true;
    // An empty edit of a numeric kind is accepted and stored as that kind's zero text, which
    // IsEmpty then treats as empty.
    QTest::newRow("cash, empty") << SGE_K_Cash << QString() << true << u"0,00 zł"_s << true << true;
    // The marker is accepted only in this exact spelling, as the lower-case row shows. It is
    // stored as typed but raises no change notification.
    QTest::newRow("cash, marker") << SGE_K_Cash << marker << true << marker << true << false;
    QTest::newRow("cash, marker in lower case") << SGE_K_Cash << u"(nie dotyczy)"_s << false << previous << true << false;
    // A refused edit keeps "previous". That text is not an amount, so a cash cell still reports
    // empty, while date, e-mail, phone and account cells holding it do not.
    QTest::newRow("cash, point") << SGE_K_Cash << u"12.50"_s << false << previous << true << false;
    QTest::newRow("cash, formatted") << SGE_K_Cash << u"1234,5"_s << true << u"1 234,50 zł"_s << false << true;
    // The "PLN" suffix is accepted and rewritten in the cash display format.
    QTest::newRow("cash, PLN") << SGE_K_Cash << u"10 PLN"_s << true << u"10,00 zł"_s << false << true;
    QTest::newRow("date, empty") << SGE_K_Date << QString() << true << QString() << true << true;
    // Missing zero padding is accepted and added on store.
    QTest::newRow("date, short") << SGE_K_Date << u"2009-3-5"_s << true << u"2009-03-05"_s << false << true;
    // 2009 is not a leap year, so 29 February is refused.
    QTest::newRow("date, no such day") << SGE_K_Date << u"2009-02-29"_s << false << previous << false << false;
    QTest::newRow("date, marker") << SGE_K_Date << marker << true << marker << true << false;
    QTest::newRow("integer, empty") << SGE_K_Integer << QString() << true << u"0"_s << true << true;
    QTest::newRow("integer, signed") << SGE_K_Integer << u"-42"_s << true << u"-42"_s << false << true;
    QTest::newRow("integer, letters") << SGE_K_Integer << u"12x"_s << false << previous << true << false;
    QTest::newRow("percent, empty") << SGE_K_Percent << QString() << true << u"0 %"_s << true << true;
    QTest::newRow("percent, sign") << SGE_K_Percent << u"12,5%"_s << true << u"12,5 %"_s << false << true;
    QTest::newRow("percent, lone sign") << SGE_K_Percent << u"%"_s << false << previous << true << false;
    // Empty e-mail and account edits are accepted but emit no change, unlike empty text, date,
    // cash, integer or percent edits.
    QTest::newRow("e-mail, empty") << SGE_K_Email << QString() << true << QString() << true << false;
    QTest::newRow("e-mail") << SGE_K_Email << u"a@b.c"_s << true << u"a@b.c"_s << false << true;
    QTest::newRow("e-mail, blank") << SGE_K_Email << u"a b@c.d"_s << false << previous << false << false;
    // Brackets make a phone edit fail, even though SetPhone strips them. Validation judges the
    // text as typed.
    QTest::newRow("phone, brackets") << SGE_K_Phone << u"+48 (12) 345"_s << false << previous << false << false;
    QTest::newRow("phone") << SGE_K_Phone << u"+48 12 345"_s << true << u"+48 12 345"_s << false << true;
    QTest::newRow("phone, marker") << SGE_K_Phone << marker << true << marker << true << false;
    QTest::newRow("bank account") << SGE_K_IBAN << u"04123456789012345678901234"_s << true
                                  << u" PL04 1234 5678 9012 3456 7890 1234"_s << false << true;
    // Changing the check digits from 04 to 05 makes the account number fail validation.
    QTest::newRow("bank account, bad check digits")
        << SGE_K_IBAN << u"05123456789012345678901234"_s << false << previous << false << false;
    QTest::newRow("bank account, empty") << SGE_K_IBAN << QString() << true << QString() << true << false;
}

void TestGridCell::validateEdit()
{
    QFETCH(TCellKind, kind);
    QFETCH(QString, input);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    QFETCH(bool, empty);
    QFETCH(bool, notifies);

    TFixture f(kind);
    // Set before the spies are created, so this setup write is not counted.
    f.grid.SetText(2, 1, u"previous"_s);
    QSignalSpy changed(&f.grid, &TGridModel::changed);
    QSignalSpy hintHidden(&f.grid, &TGridModel::editAccepted);

    // editAccepted fires once for each accepted edit and never for a refused one.
    QCOMPARE(f.cell->ValidateEdit(input), accepted);
    QCOMPARE(f.cell->GetText(), stored);
    QCOMPARE(f.cell->IsEmpty(), empty);
    QCOMPARE(changed.count(), notifies ? 1 : 0);
    QCOMPARE(hintHidden.count(), accepted ? 1 : 0);
    if (!accepted)
        QVERIFY(!CellKindErrorMessage(kind).isEmpty());
}

void TestGridCell::validateEditOfEmptyKindFails()
{
    TFixture f(SGE_K_Empty);
    // A cell of the empty kind throws on editing instead of returning false.
    QCOMPARE(failureOf([&] { f.cell->ValidateEdit(u"x"_s); }), u"TCell.ValidateEdit() >> Error 1!"_s);
    // The empty kind has no message, and the cash message is the same text that CheckMessage gives
    // for TCheck::Cash.
    QCOMPARE(CellKindErrorMessage(SGE_K_Empty), QString());
    QCOMPARE(CellKindErrorMessage(SGE_K_Cash), CheckMessage(TCheck::Cash));
}

void TestGridCell::setKindClearsTheValueUnlessText()
{
    TFixture f(SGE_K_Text);
    f.cell->SetText(u"Ala"_s);
    // Switching from text to a typed kind drops the old text. Switching back to text keeps the
    // formatted cash value.
    f.cell->SetKind(SGE_K_Cash);
    QCOMPARE(f.cell->GetText(), QString());
    f.cell->SetCash(5);
    f.cell->SetKind(SGE_K_Text);
    QCOMPARE(f.cell->GetText(), u"5,00 zł"_s);
}

void TestGridCell::setFixedSwapsTableColours()
{
    TFixture f;
    // With no colour of its own, the cell follows the table's fixed or normal colour as its fixed
    // flag changes. Once SetColor gives it an own colour, that colour wins.
    f.cell->SetFixed(true);
    QCOMPARE(f.cell->Color(), f.grid.FixedColor());
    f.cell->SetFixed(false);
    QCOMPARE(f.cell->Color(), f.grid.Color());

    const TRgbColor own = TRgbColor::fromRgb(0x102030);
    f.cell->SetColor(own);
    f.cell->SetFixed(true);
    QCOMPARE(f.cell->Color(), own);
}

void TestGridCell::gridColourChangeFollowsCells()
{
    TFixture f;
    // Row 0 is the fixture's fixed row, so this header follows the fixed colour.
    TCell *header = f.grid.GetCell(0, 0);
    TCell *own = f.grid.GetCell(1, 1);
    own->SetColor(TRgbColor::fromRgb(0x102030));
    // Changing the table colours reaches data cells, the data template and fixed cells. The cell
    // given its own colour keeps it.
    f.grid.SetColor(TRgbColor::fromRgb(0xFAFAFA));
    f.grid.SetFixedColor(TRgbColor::fromRgb(0xD0D0D0));
    QCOMPARE(f.cell->Color(), TRgbColor::fromRgb(0xFAFAFA));
    QCOMPARE(f.grid.DefaultCell().Color(), TRgbColor::fromRgb(0xFAFAFA));
    QCOMPARE(header->Color(), TRgbColor::fromRgb(0xD0D0D0));
    QCOMPARE(f.grid.GetCell(3, 0)->Color(), TRgbColor::fromRgb(0xD0D0D0));
    QCOMPARE(own->Color(), TRgbColor::fromRgb(0x102030));
}

void TestGridCell::getSelected()
{
    TGridModel grid;
    grid.SetColCount(4);
    grid.SetRowCount(4);
    TCell *cell = grid.CreateCell(2, 2, 1, 1);
    // Column 2, row 2 is inside the span but is not its origin [1, 1], so selection covers the
    // whole span. Moving to 3, 1 leaves it.
    QVERIFY(!cell->GetSelected()); // nothing current yet
    grid.SetCurrent(2, 2);
    QVERIFY(cell->GetSelected());
    grid.SetCurrent(3, 1);
    QVERIFY(!cell->GetSelected());
    // A template has no position, so asking whether it is selected fails.
    QCOMPARE(failureOf([&] { grid.DefaultCell().GetSelected(); }), u"TCell.GetSelected(); >> error 1"_s);
}

void TestGridCell::updateBracketSilencesNotifications()
{
    TFixture f;
    QSignalSpy changed(&f.grid, &TGridModel::changed);
    QSignalSpy repaint(&f.grid, &TGridModel::repaintRequested);
    QSignalSpy repaintAll(&f.grid, &TGridModel::repaintAllRequested);

    // The brackets nest: after two BeginUpdate calls, the first EndUpdate still leaves one level
    // open, so nothing is emitted. Closing the last level emits one repaintAllRequested, with no
    // buffered changed or repaintRequested.
    f.grid.BeginUpdate();
    f.grid.BeginUpdate();
    f.cell->SetText(u"a"_s);
    f.cell->SetReadOnly(true);
    f.grid.EndUpdate();
    QCOMPARE(changed.count() + repaint.count() + repaintAll.count(), 0);
    f.grid.EndUpdate();
    QCOMPARE(repaintAll.count(), 1);
    f.grid.EndUpdate(); // never below zero
    QCOMPARE(f.grid.UpdateCount(), 0);

    // Outside a bracket, one text change emits one changed and one repaintRequested.
    f.cell->SetText(u"b"_s);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(repaint.count(), 1);
    // The repaint request carries the cell's area, starting at column 2, row 1.
    QCOMPARE(repaint.last(), (QList<QVariant>{2, 1, 1, 1}));
    f.cell->SetReadOnly(true); // no change, no repaint
    QCOMPARE(repaint.count(), 1);
}

void TestGridCell::insertRowMovesRowsDown()
{
    TGridModel grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    grid.SetFixedRows(1);
    grid.GetCell(0, 2)->SetText(u"b"_s);
    TCell *spanning = grid.CreateCell(2, 1, 1, 1);
    grid.SetRowHeight(2, 30);

    // InsertRow returns the index it used. Rows from 2 down move one lower, taking their cells and
    // heights, and the new row has no cell and the default height.
    QCOMPARE(grid.InsertRow(2), 2);
    QCOMPARE(grid.RowCount(), 5);
    TCell *moved = grid.Slot(0, 3);
    QVERIFY(moved);
    QCOMPARE(moved->Row(), 3);
    QCOMPARE(moved->GetText(), u"b"_s);
    QCOMPARE(grid.Slot(0, 2), nullptr);
    QCOMPARE(grid.Text(0, 2), QString());
    QCOMPARE(grid.RowHeight(2), grid.DefaultRowHeight());
    QCOMPARE(grid.RowHeight(3), 30);
    // A cell spanning across the new row keeps its span and origin.
    QCOMPARE(spanning->Row(), 1);
    QCOMPARE(spanning->RowSpan(), 2);
    QCOMPARE(grid.Slot(1, 2), nullptr);
    QCOMPARE(grid.Slot(1, 3), spanning);

    // An index past the end appends the row. With five rows, the new row gets index 5 and the
    // count becomes 6.
    QCOMPARE(grid.InsertRow(grid.RowCount() + 5), 5);
    QCOMPARE(grid.RowCount(), 6);
    // Row 0 is fixed, so no row may be inserted in front of it.
    QCOMPARE(failureOf([&] { grid.InsertRow(0); }), u"TStringGridEx.InsertRow() >> ARow too low!"_s);
}

void TestGridCell::deleteRowMovesRowsUp()
{
    TGridModel grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    grid.SetFixedRows(1);
    // Two rows tall, placed at rows 3 and 4 of column 0.
    TCell *tall = grid.CreateCell(2, 1, 3, 0);
    tall->SetText(u"tall"_s);
    grid.GetCell(0, 1)->SetText(u"gone"_s);
    grid.SetRowHeight(3, 40);

    // Deleting row 1 drops its cell and moves each later row up by one. So tall goes from rows 3–4
    // to rows 2–3, and the height 40 moves from row 3 to row 2.
    grid.DeleteRow(1);
    QCOMPARE(grid.RowCount(), 4);
    QCOMPARE(tall->Row(), 2);
    QCOMPARE(grid.Slot(0, 2), tall);
    QCOMPARE(grid.Slot(0, 3), tall);
    QCOMPARE(grid.Text(0, 2), u"tall"_s);
    QCOMPARE(grid.RowHeight(2), 40);
    QCOMPARE(tall->GetText(), u"tall"_s);

    // An index equal to RowCount lies past the last row and is ignored, leaving four rows.
    grid.DeleteRow(grid.RowCount());
    QCOMPARE(grid.RowCount(), 4);
    // The fixed row 0 cannot be deleted.
    QCOMPARE(failureOf([&] { grid.DeleteRow(0); }), u"TStringGridEx.DeleteRow() >> ARow too low!"_s);
}

void TestGridCell::deletingTheOnlyDataRowEmptiesIt()
{
    TGridModel grid;
    grid.SetRowCount(2);
    grid.SetFixedRows(1);
    grid.GetCell(0, 1)->SetText(u"x"_s);
    // Deleting the only data row empties it instead of shrinking the table to its fixed row. The
    // count stays at two.
    grid.DeleteRow(1);
    QCOMPARE(grid.RowCount(), 2);
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.Slot(0, 1), nullptr);
    // The slot is empty after the delete, so GetCell makes a fresh cell with no text.
    QCOMPARE(grid.GetCell(0, 1)->GetText(), QString());
}

void TestGridCell::clearDestroysCellsButKeepsTemplates()
{
    TFixture f(SGE_K_Cash);
    TCell money(f.grid.DefaultCell(), 1, 1, -1, -1);
    money.SetKind(SGE_K_Cash);
    f.grid.SetColumnTemplate(1, money);
    f.cell->SetCash(5);
    f.grid.SetCurrent(2, 1);
    QSignalSpy aboutToClear(&f.grid, &TGridModel::aboutToClear);

    // Clear emits aboutToClear once, removes the placed cells and resets the current position to
    // -1. It keeps the dimensions and the templates, so a new cell in column 1 still comes out as
    // cash.
    f.grid.Clear();
    QCOMPARE(aboutToClear.count(), 1);
    QCOMPARE(f.grid.Slot(2, 1), nullptr);
    QCOMPARE(f.grid.Text(2, 1), QString());
    QCOMPARE(f.grid.CurrentCol(), -1);
    QCOMPARE(f.grid.RowCount(), 4);
    QCOMPARE(f.grid.GetCell(1, 2)->Kind(), SGE_K_Cash);
}

// Runs the tests without a GUI application object. The .moc include supplies the meta-object code
// that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestGridCell)
#include "tst_gridcell.moc"
