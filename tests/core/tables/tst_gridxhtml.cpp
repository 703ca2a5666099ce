// The XHTML form of typed tables: the elements written for cells and tables, reading them
// back, and tables from damaged or hostile files.
#include "core/common/Error.h"
#include "core/common/Win1250.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlNode.h"
#include "core/xml/Base64.h"
#include "core/tables/GridCell.h"
#include "core/tables/GridModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace qkw;

namespace {

// Runs the call and returns the message of an EError it throws, or an empty string when it returns
// normally, so tests can compare against QString() for success. Exceptions of any other type pass
// through and fail the test.
template <typename F>
QString failureOf(F &&call)
{
    try {
        call();
    } catch (const EError &error) {
        return error.message();
    }
    return {};
}

// Returns the parsed document by value, so each caller owns a separate tree that it can hand to
// SaveToXHtml or LoadFromXHtml.
TXmlDocument parse(const QByteArray &xml)
{
    TXmlDocument doc;
    LoadXmlFromBytes(doc, xml);
    return doc;
}

// A container holding one stored table with the given attributes and rows.
QByteArray storedTable(const QByteArray &attributes, const QByteArray &rows)
{
    // The border and width attributes match what SaveToXHtml writes (see savesHeaderCellsAsTh).
    // The attributes and rows are pasted in unescaped, so callers can supply malformed, oversized
    // or hostile markup on purpose.
    return "<div class=\"TStringGridEx\"><table border=\"1\" width=\"100%\" " + attributes + ">" + rows + "</table></div>";
}

QByteArray b64(const QString &text)
{
    // Converts the text to Windows-1250 bytes before Base64, the same encoding the loader reverses
    // for encoding="base64". The "base64 of Windows-1250" row in values_data relies on this.
    return Base64Encode(ToWin1250(text)).toLatin1();
}

QString saved(TGridModel &grid)
{
    // Saves into a fresh container and returns only the serialised table, without the wrapping
    // div. Callers that load this text again must wrap it in a container of their own.
    TXmlDocument doc = parse("<div class=\"TStringGridEx\"/>");
    grid.SaveToXHtml(doc.root());
    return NodeXml(doc.root()->children);
}

// Loads `xml` into `grid`; the failure message, empty when it loads.
QString load(TGridModel &grid, const QByteArray &xml)
{
    // The document stays a local here because the lambda captures it by reference and the loader
    // reads its nodes during the call.
    TXmlDocument doc = parse(xml);
    return failureOf([&] { grid.LoadFromXHtml(doc.root()); });
}

// A table that uses every feature of the encoding.
void buildSample(TGridModel &grid)
{
    // Sets 4 columns by 5 rows with one fixed column and one fixed row. The sizes are set before
    // the cells are filled.
    grid.SetColCount(4);
    grid.SetRowCount(5);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    // One width per column, so the list length must equal ColCount.
    const QList<int> widths{40, 200, 95, 120};
    for (int c = 0; c < grid.ColCount(); ++c)
        grid.SetColWidth(c, widths.at(c));
    // Row 2 gets a height that differs from the default 19, so a round trip that dropped heights
    // would show up.
    grid.SetRowHeight(2, 38);
    // GetCell and Slot take the column first and the row second: (1, 0) is the second header cell
    // of fixed row 0.
    grid.GetCell(1, 0)->SetText(u"Imię i nazwisko"_s);
    grid.GetCell(2, 0)->SetText(u"Kwota"_s);
    grid.GetCell(3, 0)->SetText(u"Udział"_s);
    grid.GetCell(0, 1)->SetText(u"1."_s);

    TCell *name = grid.GetCell(1, 1);
    // Multiline text with letters outside Latin-1 exercises both the SGE_Multiline class and the
    // Windows-1250 path through Base64.
    name->SetMultiline(true);
    name->SetText(u"Zażółć gęślą jaźń"_s);
    TCell *money = grid.GetCell(2, 1);
    money->SetKind(SGE_K_Cash);
    money->SetCash(1234.5);
    // Cash with a non-default alignment, so alignment classes other than the Top Left default are
    // written.
    money->SetAlignment(SGE_A_Bottom | SGE_A_Right);
    TCell *share = grid.GetCell(3, 1);
    share->SetKind(SGE_K_Percent);
    share->SetPercent(12.5);
    // A custom colour is written as a hex value instead of a system colour name.
    share->SetColor(TRgbColor::fromRgb(0xFFD6D6));

    // As the slots checked in roundTripGivesTheSameXHtml show, CreateCell takes rowspan, colspan,
    // row, column. Here that is rowspan 1 and colspan 2 at column 1 of row 2, covering columns 1
    // and 2.
    TCell *wide = grid.CreateCell(1, 2, 2, 1); // two columns of row 2
    wide->SetKind(SGE_K_IBAN);
    wide->SetIBAN(u"04123456789012345678901234"_s);
    // Rowspan 2 and colspan 1 at column 3 of row 2, so Slot(3, 3) must return this same cell after
    // loading.
    TCell *tall = grid.CreateCell(2, 1, 2, 3); // rows 2 and 3 of the last column
    tall->SetKind(SGE_K_Date);
    tall->SetDate(QDate(2009, 3, 15));
    tall->SetReadOnly(true);
    // Row 3 columns 1 and 2 lie outside both spans. The Empty kind still gets crc="text" when
    // saved (see crcAttribute).
    grid.GetCell(1, 3)->SetKind(SGE_K_Empty);
    // An empty alignment set, the same value the loader gives a cell with no class (see
    // classTokens).
    grid.GetCell(2, 3)->SetAlignment({});
    grid.GetCell(2, 4)->SetText(u"(Nie dotyczy)"_s);
}

} // namespace

// QtTest runs the private slots in declaration order. Each slot ending in _data supplies the rows
// for the test slot of the same name without the suffix.
class TestGridXHtml : public QObject
{
    Q_OBJECT

private slots:
    void savesTheDocumentedCellElement();
    void savesHeaderCellsAsTh();
    void emptyValueWritesEmptyContent();
    void crcAttribute_data();
    void crcAttribute();
    void elementsFollowTheContainerNamespace();
    void roundTripGivesTheSameXHtml();
    void loadingIsOneUpdateBracket();
    void tableAttributesAreClamped_data();
    void tableAttributesAreClamped();
    void missingTableAttributeFails_data();
    void missingTableAttributeFails();
    void containerWithoutTableLeavesTableAlone_data();
    void containerWithoutTableLeavesTableAlone();
    void indentedTableLoads();
    void rowSpanningCellIsSkippedInNextRow();
    void wideRowsAndSpansGrowTheTable();
    void overlappingSpansFail();
    void childrenOtherThanCellsFail();
    void backgroundColours_data();
    void backgroundColours();
    void fixedColourFollowsTheReadingTable();
    void widthsAndHeights_data();
    void widthsAndHeights();
    void values_data();
    void values();
    void classTokens();
    void badInput_data();
    void badInput();
};

void TestGridXHtml::savesTheDocumentedCellElement()
{
    TGridModel grid;
    grid.SetColCount(1);
    grid.SetRowCount(2);
    grid.SetFixedRows(1);
    grid.SetColWidth(0, 200);
    grid.GetCell(0, 1)->SetText(u"Funkcja"_s);

    TXmlDocument doc = parse("<div class=\"TStringGridEx\"/>");
    grid.SaveToXHtml(doc.root());
    const xmlNode *table = doc.root()->children;
    // table->children is the fixed row 0, so ->next->children is the first cell of row 1, the only
    // non-header cell.
    const xmlNode *td = table->children->next->children;
    // An editable, non-fixed text cell: Window background, width 200 as set, default height 19,
    // the default Top Left alignment both as style and as classes, and crc="text".
    const QString expected =
        u"<td colspan=\"1\" rowspan=\"1\" encoding=\"base64\" style=\"background-color: Window; width: 200px; "
        "height: 19px; vertical-align: top; text-align: left\" class=\"SGE_A_Top SGE_A_Left SGE_K_Text\" "
        "crc=\"text\">RnVua2NqYQ==</td>"_s;
    QCOMPARE(NodeXml(td), expected);
}

void TestGridXHtml::savesHeaderCellsAsTh()
{
    TGridModel grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetFixedRows(1);
    grid.GetCell(0, 0)->SetText(u"Cel"_s);
    // The cell lies in fixed row 0 but is not fixed itself. It is still written as <th> because it
    // is in a fixed row, yet it keeps the Window colour and crc of a normal cell.
    grid.CreateCell(1, 1, 0, 1); // in the fixed row, though not fixed itself
    // A fixed cell outside the fixed rows: <th>, ButtonFace and SGE_Fixed, but unlike cell (0, 0)
    // it has no SGE_ReadOnly. Neither fixed cell has a crc attribute.
    grid.GetCell(0, 1)->SetFixed(true);

    // The table attributes are written in the order ColCount, RowCount, FixedCols, FixedRows, and
    // the default column width is 64px.
    const QString expected =
        u"<table border=\"1\" width=\"100%\" ColCount=\"2\" RowCount=\"2\" FixedCols=\"0\" FixedRows=\"1\"><tr>"
        "<th colspan=\"1\" rowspan=\"1\" encoding=\"base64\" style=\"background-color: ButtonFace; width: 64px; "
        "height: 19px; vertical-align: top; text-align: left\" class=\"SGE_ReadOnly SGE_Fixed SGE_A_Top "
        "SGE_A_Left SGE_K_Text\">Q2Vs</th>"
        "<th colspan=\"1\" rowspan=\"1\" encoding=\"base64\" style=\"background-color: Window; width: 64px; "
        "height: 19px; vertical-align: top; text-align: left\" class=\"SGE_A_Top SGE_A_Left SGE_K_Text\" "
        "crc=\"text\"/></tr><tr>"
        "<th colspan=\"1\" rowspan=\"1\" encoding=\"base64\" style=\"background-color: ButtonFace; width: 64px; "
        "height: 19px; vertical-align: top; text-align: left\" class=\"SGE_Fixed SGE_A_Top SGE_A_Left "
        "SGE_K_Text\"/>"
        "<td colspan=\"1\" rowspan=\"1\" encoding=\"base64\" style=\"background-color: Window; width: 64px; "
        "height: 19px; vertical-align: top; text-align: left\" class=\"SGE_A_Top SGE_A_Left SGE_K_Text\" "
        "crc=\"text\"/></tr></table>"_s;
    QCOMPARE(saved(grid), expected);
}

void TestGridXHtml::emptyValueWritesEmptyContent()
{
    TGridModel grid;
    grid.GetCell(0, 0)->SetText(QString());
    TXmlDocument doc = parse("<div/>");
    grid.SaveToXHtml(doc.root());
    // Path: container, then table, then first row, then first cell. An empty value must leave the
    // cell with no child node at all, not an empty text node.
    const xmlNode *td = doc.root()->children->children->children;
    QVERIFY(ElementIs(td, "td"));
    QCOMPARE(td->children, nullptr);
}

// crc is written only for cells that are editable and not fixed. Cash and Percent name their own
// kind, and every other kind tested writes "text".
void TestGridXHtml::crcAttribute_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("crc"); // empty: no attribute

    QTest::newRow("cash") << int(SGE_K_Cash) << false << false << u"cash"_s;
    QTest::newRow("percent") << int(SGE_K_Percent) << false << false << u"percent"_s;
    QTest::newRow("date") << int(SGE_K_Date) << false << false << u"text"_s;
    QTest::newRow("bank account") << int(SGE_K_IBAN) << false << false << u"text"_s;
    QTest::newRow("empty kind") << int(SGE_K_Empty) << false << false << u"text"_s;
    QTest::newRow("read-only cash") << int(SGE_K_Cash) << true << false << QString();
    QTest::newRow("fixed percent") << int(SGE_K_Percent) << false << true << QString();
}

void TestGridXHtml::crcAttribute()
{
    QFETCH(int, kind);
    QFETCH(bool, readOnly);
    QFETCH(bool, fixed);
    QFETCH(QString, crc);

    TGridModel grid;
    TCell *cell = grid.GetCell(0, 0);
    cell->SetKind(TCellKind(kind));
    cell->SetReadOnly(readOnly);
    cell->SetFixed(fixed);
    TXmlDocument doc = parse("<div/>");
    grid.SaveToXHtml(doc.root());
    const xmlNode *element = doc.root()->children->children->children;
    // HasAttribute is checked separately because an absent attribute and a present but empty one
    // must both compare equal to an empty QString.
    QCOMPARE(HasAttribute(element, "crc"), !crc.isEmpty());
    QCOMPARE(GetAttribute(element, "crc"), crc);
}

void TestGridXHtml::elementsFollowTheContainerNamespace()
{
    const QByteArray file = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><div id=\"A2\" class=\"TStringGridEx\">"
                            "<p>old content</p></div></body></html>";
    TXmlDocument doc = parse(file);
    // Path: html, then body, then div. This works only because the literal has no whitespace
    // between tags.
    xmlNode *container = doc.root()->children->children;
    TGridModel grid;
    buildSample(grid);
    grid.SaveToXHtml(container);

    // Saving replaces the container's old <p> content, leaving the table as the only child.
    QCOMPARE(ChildCount(container), 1);
    const xmlNode *table = container->children;
    QVERIFY(ElementIs(table, "table"));
    // The table and its cells take the container's namespace. Otherwise libxml2 would serialise
    // the new elements with xmlns="", which the last check rules out.
    QCOMPARE(table->ns, container->ns);
    QCOMPARE(table->children->children->ns, container->ns);
    // The written file reads back as the same tree.
    const QByteArray text = doc.toXml();
    QCOMPARE(parse(text).toXml(), text);
    QVERIFY(!text.contains("xmlns=\"\""));
}

void TestGridXHtml::roundTripGivesTheSameXHtml()
{
    TGridModel grid;
    buildSample(grid);
    const QString first = saved(grid);

    TGridModel reader;
    // The reader starts out larger and holds stale text. A load must replace both the size and the
    // content, not merge into them.
    reader.SetColCount(7); // previous content and size are replaced
    reader.GetCell(6, 0)->SetText(u"stale"_s);
    QCOMPARE(load(reader, "<div>" + first.toUtf8() + "</div>"), QString());
    // Identical output after a save, load and save proves that every feature used by buildSample
    // survives the encoding.
    QCOMPARE(saved(reader), first);

    QCOMPARE(reader.ColCount(), 4);
    QCOMPARE(reader.RowCount(), 5);
    QCOMPARE(reader.FixedCols(), 1);
    QCOMPARE(reader.ColWidth(1), 200);
    QCOMPARE(reader.RowHeight(2), 38);
    const TCell *tall = reader.Slot(3, 3);
    QCOMPARE(tall->Row(), 2);
    QCOMPARE(tall->RowSpan(), 2);
    // The date cell reads back as ISO text.
    QCOMPARE(tall->GetText(), u"2009-03-15"_s);
    QVERIFY(tall->ReadOnly());
    QCOMPARE(reader.Slot(2, 2)->Kind(), SGE_K_IBAN);
    QCOMPARE(reader.Slot(1, 1)->GetText(), u"Zażółć gęślą jaźń"_s);
    QCOMPARE(reader.Slot(3, 1)->Color(), TRgbColor::fromRgb(0xFFD6D6));
    QCOMPARE(reader.Slot(2, 1)->Alignment(), SGE_A_Bottom | SGE_A_Right);
}

void TestGridXHtml::loadingIsOneUpdateBracket()
{
    TGridModel grid;
    QSignalSpy changed(&grid, &TGridModel::changed);
    QSignalSpy repaint(&grid, &TGridModel::repaintRequested);
    QSignalSpy repaintAll(&grid, &TGridModel::repaintAllRequested);
    // The second cell carries SGE_Fixed, so loading also changes a cell flag inside the update
    // bracket.
    QCOMPARE(load(grid, storedTable("ColCount=\"2\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"",
                                    "<tr><td>a</td><td class=\"SGE_Fixed\">b</td></tr>")),
             QString());
    // Loading runs inside a single update bracket: no per-cell changed or repaint signals, exactly
    // one repaint of the whole grid, and the update counter back at zero.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(repaint.count(), 0);
    QCOMPARE(repaintAll.count(), 1);
    QCOMPARE(grid.UpdateCount(), 0);
}

void TestGridXHtml::tableAttributesAreClamped_data()
{
    QTest::addColumn<QByteArray>("attributes");
    // Expected ColCount, RowCount, FixedCols and FixedRows after clamping.
    QTest::addColumn<QList<int>>("expected"); // ColCount, RowCount, FixedCols, FixedRows

    // Counts below 1 become 1, and fixed counts below 0 become 0.
    QTest::newRow("zero size") << QByteArray("ColCount=\"0\" RowCount=\"0\" FixedCols=\"0\" FixedRows=\"0\"")
                               << QList<int>{1, 1, 0, 0};
    // Fixed counts are capped at the count minus one: 5 fixed rows of 3 become 2.
    QTest::newRow("fixed rows beyond the table")
        << QByteArray("ColCount=\"2\" RowCount=\"3\" FixedCols=\"0\" FixedRows=\"5\"") << QList<int>{2, 3, 0, 2};
    QTest::newRow("negative") << QByteArray("ColCount=\"-4\" RowCount=\"2\" FixedCols=\"-3\" FixedRows=\"-1\"")
                              << QList<int>{1, 2, 0, 0};
    // Unlike an oversized ColCount in badInput, an oversized fixed count loads and is capped, here
    // to 3 - 1 = 2.
    QTest::newRow("huge fixed area")
        << QByteArray("ColCount=\"3\" RowCount=\"3\" FixedCols=\"99999999999999999999\" FixedRows=\"1000000000\"")
        << QList<int>{3, 3, 2, 2};
    // Blanks around a number and a leading plus sign are accepted.
    QTest::newRow("blanks around numbers") << QByteArray("ColCount=\" 2 \" RowCount=\"+2\" FixedCols=\"1\" FixedRows=\"0\"")
                                           << QList<int>{2, 2, 1, 0};
}

void TestGridXHtml::tableAttributesAreClamped()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QList<int>, expected);

    TGridModel grid;
    QCOMPARE(load(grid, storedTable(attributes, {})), QString());
    QCOMPARE((QList<int>{grid.ColCount(), grid.RowCount(), grid.FixedCols(), grid.FixedRows()}), expected);
}

void TestGridXHtml::missingTableAttributeFails_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("missing");

    QTest::newRow("ColCount") << QByteArray("RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"") << u"ColCount"_s;
    QTest::newRow("RowCount") << QByteArray("ColCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"") << u"RowCount"_s;
    QTest::newRow("FixedCols") << QByteArray("ColCount=\"1\" RowCount=\"1\" FixedRows=\"0\"") << u"FixedCols"_s;
    QTest::newRow("FixedRows") << QByteArray("ColCount=\"1\" RowCount=\"1\" FixedCols=\"0\"") << u"FixedRows"_s;
    // Attribute names are matched case-sensitively, so "colcount" counts as missing.
    QTest::newRow("name in another case") << QByteArray("colcount=\"1\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"")
                                          << u"ColCount"_s;
}

void TestGridXHtml::missingTableAttributeFails()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, missing);

    TGridModel grid;
    QCOMPARE(load(grid, storedTable(attributes, "<tr><td>x</td></tr>")),
             u"StringGridEx.LoadFromXHtml() >> required attribute \"%1\" not found!"_s.arg(missing));
    // A failed load still closes its update bracket.
    QCOMPARE(grid.UpdateCount(), 0);
}

void TestGridXHtml::containerWithoutTableLeavesTableAlone_data()
{
    QTest::addColumn<QByteArray>("xml");

    // A valid table that the cases below place where the loader must not find it.
    const QByteArray table = "<table ColCount=\"1\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"><tr><td>new</td></tr></table>";
    QTest::newRow("empty container") << QByteArray("<div/>");
    // Only a table that is the container's first child node is read. A text node before it makes
    // the loader treat the container as holding no table.
    QTest::newRow("text first") << "<div>text" + table + "</div>";
    QTest::newRow("other element") << QByteArray("<div><p>x</p></div>");
    // A table nested below another element is not searched for.
    QTest::newRow("table further down") << "<div><p>" + table + "</p></div>";
}

void TestGridXHtml::containerWithoutTableLeavesTableAlone()
{
    QFETCH(QByteArray, xml);

    TGridModel grid;
    grid.SetColCount(3);
    grid.GetCell(2, 0)->SetText(u"kept"_s);
    // Without a table the load reports no error and leaves the existing size and content
    // untouched.
    QCOMPARE(load(grid, xml), QString());
    QCOMPARE(grid.ColCount(), 3);
    QCOMPARE(grid.Slot(2, 0)->GetText(), u"kept"_s);
}

void TestGridXHtml::indentedTableLoads()
{
    // Indentation of a hand-written file is layout: it is dropped as the file is read.
    TGridModel grid;
    QCOMPARE(load(grid, "<div>\n  <table ColCount=\"2\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\">\n    <tr>\n"
                        "      <td>a</td>\n      <td>b</td>\n    </tr>\n  </table>\n</div>"),
             QString());
    QCOMPARE(grid.ColCount(), 2);
    // Column 1 of row 0 holds "b". The newlines and indentation between tags created no extra
    // cells.
    QCOMPARE(grid.Text(1, 0), u"b"_s);
}

void TestGridXHtml::rowSpanningCellIsSkippedInNextRow()
{
    TGridModel grid;
    QCOMPARE(load(grid, storedTable("ColCount=\"2\" RowCount=\"2\" FixedCols=\"0\" FixedRows=\"0\"",
                                    "<tr><td rowspan=\"2\">A</td><td>B</td></tr><tr><td>C</td></tr>")),
             QString());
    const TCell *a = grid.Slot(0, 0);
    // Cell A with rowspan 2 also occupies column 0 of row 1.
    QCOMPARE(grid.Slot(0, 1), a);
    // The first <td> of row 1 therefore skips the occupied slot and lands in column 1.
    const TCell *c = grid.Slot(1, 1);
    QCOMPARE(c->GetText(), u"C"_s);
    QCOMPARE(c->Col(), 1);
    QCOMPARE(c->Row(), 1);
}

void TestGridXHtml::wideRowsAndSpansGrowTheTable()
{
    TGridModel grid;
    QCOMPARE(load(grid, storedTable("ColCount=\"1\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"",
                                    "<tr><td>a</td><td>b</td><td>c</td></tr><tr><td colspan=\"2\" rowspan=\"3\">d</td></tr>")),
             QString());
    // Three cells in row 0 grow the declared single column to 3.
    QCOMPARE(grid.ColCount(), 3);
    // d starts in row 1 with rowspan 3, covering rows 1 to 3, so 4 rows are needed.
    QCOMPARE(grid.RowCount(), 4);
    QCOMPARE(grid.Text(2, 0), u"c"_s);
    // d spans columns 0 and 1 of rows 1 to 3, so both slots return the same cell.
    QCOMPARE(grid.Slot(1, 3), grid.Slot(0, 1));
    // A position that no cell covers stays empty. The loader does not fill it with a cell.
    QCOMPARE(grid.Slot(2, 3), nullptr);
}

void TestGridXHtml::overlappingSpansFail()
{
    TGridModel grid;
    QCOMPARE(load(grid, storedTable("ColCount=\"2\" RowCount=\"2\" FixedCols=\"0\" FixedRows=\"0\"",
                                    "<tr><td>A</td><td rowspan=\"2\">B</td></tr><tr><td colspan=\"2\">C</td></tr>")),
             u"TCell.AttachToGrid() >> Cell [1, 1] already assigned! [Col: 0, Row: 1, Colspan: 2, RowSpan 1]"_s);
    QCOMPARE(grid.UpdateCount(), 0);
    // The failing cell is not attached, while the cells loaded before it remain.
    QCOMPARE(grid.Slot(0, 1), nullptr);
    QCOMPARE(grid.Slot(1, 1)->GetText(), u"B"_s);
}

void TestGridXHtml::childrenOtherThanCellsFail()
{
    TGridModel grid;
    // A comment node inside a row is rejected just like an element. Only <th> and <td> children
    // are allowed.
    QCOMPARE(load(grid, storedTable("ColCount=\"1\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"",
                                    "<tr><td>a</td><!--x--><td>b</td></tr>")),
             u"TCell.Create() >> <th> or <td> expected!"_s);
    // The same grid is reused after a failed load, so a failure leaves it usable for another load.
    QCOMPARE(load(grid, storedTable("ColCount=\"1\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"",
                                    "<tr><span>a</span></tr>")),
             u"TCell.Create() >> <th> or <td> expected!"_s);
}

void TestGridXHtml::backgroundColours_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<quint32>("rgb");

    // The reading table's colours: window 0xFFFFFF, fixed 0x123456.
    QTest::newRow("#abc") << QByteArray("background-color: #abc") << quint32(0xAABBCC);
    QTest::newRow("#rrggbb in mixed case") << QByteArray("background-color:#A0b1C2") << quint32(0xA0B1C2);
    // Invalid hex, a four-digit form and colour names other than the system names all fall back to
    // the window colour.
    QTest::newRow("#ggg") << QByteArray("background-color: #ggg") << quint32(0xFFFFFF);
    QTest::newRow("#abcd") << QByteArray("background-color: #abcd") << quint32(0xFFFFFF);
    QTest::newRow("colour name") << QByteArray("background-color: red") << quint32(0xFFFFFF);
    // ButtonFace maps to the reading table's fixed colour, which is why backgroundColours sets
    // that colour to 0x123456 first.
    QTest::newRow("ButtonFace") << QByteArray("background-color: ButtonFace") << quint32(0x123456);
    // Property names and values are compared case-insensitively, and a later declaration overrides
    // an earlier one.
    QTest::newRow("window in capitals") << QByteArray("background-color: #abc; BACKGROUND-COLOR: WINDOW")
                                        << quint32(0xFFFFFF);
    // A declaration with more than one colon is skipped as a whole.
    QTest::newRow("three parts ignored") << QByteArray("background-color: #abc: x") << quint32(0xFFFFFF);
}

void TestGridXHtml::backgroundColours()
{
    QFETCH(QByteArray, style);
    QFETCH(quint32, rgb);

    TGridModel grid;
    grid.SetFixedColor(TRgbColor::fromRgb(0x123456));
    QCOMPARE(load(grid, storedTable("ColCount=\"1\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"",
                                    "<tr><td style=\"" + style + "\">x</td></tr>")),
             QString());
    QCOMPARE(grid.Slot(0, 0)->Color(), TRgbColor::fromRgb(rgb));
}

void TestGridXHtml::fixedColourFollowsTheReadingTable()
{
    TGridModel writer;
    writer.SetColCount(3);
    // A cell coloured with the writer's fixed colour is saved as ButtonFace, the same as a fixed
    // cell, instead of as hex.
    writer.GetCell(0, 0)->SetColor(writer.FixedColor());
    writer.GetCell(1, 0)->SetColor(TRgbColor::fromRgb(0x0A0B0C));
    writer.GetCell(2, 0)->SetFixed(true);
    const QString xml = saved(writer);
    QVERIFY(xml.contains(u"background-color: ButtonFace; width"_s));
    // Custom colours are written as lowercase #rrggbb.
    QVERIFY(xml.contains(u"background-color: #0a0b0c;"_s));

    TGridModel reader;
    reader.SetFixedColor(TRgbColor::fromRgb(0xC0C0C0));
    QCOMPARE(load(reader, "<div>" + xml.toUtf8() + "</div>"), QString());
    // ButtonFace takes the reader's fixed colour, so both the cell coloured like the fixed cells
    // and the fixed cell become 0xC0C0C0.
    QCOMPARE(reader.Slot(0, 0)->Color(), TRgbColor::fromRgb(0xC0C0C0));
    QCOMPARE(reader.Slot(1, 0)->Color(), TRgbColor::fromRgb(0x0A0B0C));
    QCOMPARE(reader.Slot(2, 0)->Color(), TRgbColor::fromRgb(0xC0C0C0));
}

void TestGridXHtml::widthsAndHeights_data()
{
    QTest::addColumn<QByteArray>("td");
    QTest::addColumn<int>("width");  // of column 0
    QTest::addColumn<int>("height"); // of row 0

    QTest::newRow("pixels") << QByteArray("<td style=\"width: 120px; height: 30px\">x</td>") << 120 << 30;
    // Only whole numbers with a px unit are used. Anything else leaves the defaults of 64 and 19.
    QTest::newRow("no unit") << QByteArray("<td style=\"width: 120; height: 30pt\">x</td>") << 64 << 19;
    QTest::newRow("not a number") << QByteArray("<td style=\"width: abcpx; height: 1.5px\">x</td>") << 64 << 19;
    // Widths are capped at 10000 and negative heights raised to 0.
    QTest::newRow("absurd") << QByteArray("<td style=\"width: 99999999999999px; height: -20px\">x</td>") << 10000 << 0;
    // Only a cell spanning one column and one row sets the width or height.
    QTest::newRow("spanning cell sets neither")
        << QByteArray("<td colspan=\"2\" rowspan=\"2\" style=\"width: 120px; height: 30px\">x</td>") << 64 << 19;
    // Cells are read row by row, so a later row's width for the same column replaces an earlier
    // one.
    QTest::newRow("last cell of a column wins")
        << QByteArray("<td style=\"width: 120px\">x</td></tr><tr><td style=\"width: 80px\">y</td>") << 80 << 19;
}

void TestGridXHtml::widthsAndHeights()
{
    QFETCH(QByteArray, td);
    QFETCH(int, width);
    QFETCH(int, height);

    TGridModel grid;
    QCOMPARE(load(grid, storedTable("ColCount=\"1\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"", "<tr>" + td + "</tr>")),
             QString());
    QCOMPARE(grid.ColWidth(0), width);
    QCOMPARE(grid.RowHeight(0), height);
}

void TestGridXHtml::values_data()
{
    QTest::addColumn<QByteArray>("td");
    QTest::addColumn<QString>("value");

    // Base64 content is decoded and then read as Windows-1250.
    QTest::newRow("base64 of Windows-1250") << "<td encoding=\"base64\">" + b64(u"Zażółć"_s) + "</td>" << u"Zażółć"_s;
    // Line breaks inside Base64 are ignored, and missing padding is accepted.
    QTest::newRow("base64 with line breaks") << QByteArray("<td encoding=\"base64\">RnVu\r\na2NqYQ</td>") << u"Funkcja"_s;
    // Without an encoding attribute the element's text is used as parsed from the XML.
    QTest::newRow("no encoding") << QByteArray("<td>Zażółć</td>") << u"Zażółć"_s;
    // The encoding value is compared case-sensitively, so "BASE64" keeps the raw text.
    QTest::newRow("other encoding") << QByteArray("<td encoding=\"BASE64\">RnVua2NqYQ==</td>") << u"RnVua2NqYQ=="_s;
    QTest::newRow("empty") << QByteArray("<td encoding=\"base64\"></td>") << QString();
    // The value is the text of all descendants in document order.
    QTest::newRow("text of descendants") << QByteArray("<th>a<b>b</b>c</th>") << u"abc"_s;
}

void TestGridXHtml::values()
{
    QFETCH(QByteArray, td);
    QFETCH(QString, value);

    TGridModel grid;
    QCOMPARE(load(grid, storedTable("ColCount=\"1\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"", "<tr>" + td + "</tr>")),
             QString());
    QCOMPARE(grid.Slot(0, 0)->GetText(), value);
}

void TestGridXHtml::classTokens()
{
    TGridModel grid;
    // Class tokens are matched case-insensitively, repeated blanks are allowed and unknown tokens
    // are ignored. When two kinds appear, the later one wins: Cash, then Date.
    QCOMPARE(load(grid, storedTable("ColCount=\"2\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"",
                                    "<tr><td class=\"sge_readonly  SGE_MULTILINE SGE_A_Bottom SGE_A_Right SGE_K_Cash "
                                    "sge_k_date unknown\">2009-03-15</td><td>x</td></tr>")),
             QString());
    const TCell *cell = grid.Slot(0, 0);
    QVERIFY(cell->ReadOnly());
    QVERIFY(cell->Multiline());
    QVERIFY(!cell->Fixed());
    QCOMPARE(cell->Alignment(), SGE_A_Bottom | SGE_A_Right);
    QCOMPARE(cell->Kind(), SGE_K_Date);
    QCOMPARE(cell->GetText(), u"2009-03-15"_s);

    // Without a class a stored cell is centred text.
    const TCell *plain = grid.Slot(1, 0);
    // A loaded cell without a class has an empty alignment. This differs from a newly created
    // cell, which saves as Top Left.
    QCOMPARE(plain->Alignment(), TCellAlignment());
    QCOMPARE(plain->Kind(), SGE_K_Text);
}

void TestGridXHtml::badInput_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message"); // empty: loads
    // Left empty in failing rows, since the size is checked only when the load succeeds.
    QTest::addColumn<QList<int>>("size"); // ColCount, RowCount when it loads

    const QByteArray small = "ColCount=\"1\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"";
    // These build the expected messages from the loader's templates. Their arguments must be in
    // template order.
    auto tooLarge = [](const char *what, const char *value, const char *limit) {
        return u"Tabela zapisana w pliku jest zbyt duża (%1: %2, dopuszczalna najwyżej %3)."_s.arg(
            QString::fromUtf8(what), QLatin1String(value), QLatin1String(limit));
    };
    auto notNumeric = [](const char *attribute, const char *value) {
        return u"Atrybut \"%1\" tabeli zapisanej w pliku ma nieprawidłową wartość \"%2\" (oczekiwano liczby całkowitej)."_s
            .arg(QLatin1String(attribute), QString::fromUtf8(value));
    };
    auto badSpan = [](const char *attribute, const char *value) {
        return u"Atrybut \"%1\" komórki [0, 0] tabeli zapisanej w pliku ma nieprawidłową wartość \"%2\" (oczekiwano liczby całkowitej)."_s
            .arg(QLatin1String(attribute), QString::fromUtf8(value));
    };

    QTest::newRow("10^9 rows") << storedTable("ColCount=\"1\" RowCount=\"1000000000\" FixedCols=\"0\" FixedRows=\"0\"", {})
                               << tooLarge("liczba wierszy", "1000000000", "10000") << QList<int>{};
    QTest::newRow("too many columns") << storedTable("ColCount=\"1001\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"", {})
                                      << tooLarge("liczba kolumn", "1001", "1000") << QList<int>{};
    // A number too large to parse is reported with the value 1000000000000 in the message, not as
    // written in the file.
    QTest::newRow("overflowing number")
        << storedTable("ColCount=\"123456789012345678901234567890\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"0\"", {})
        << tooLarge("liczba kolumn", "1000000000000", "1000") << QList<int>{};
    // Besides the per-axis limits, the product of columns and rows may not exceed 1000000: 1000 ×
    // 1001 = 1001000.
    QTest::newRow("too many positions")
        << storedTable("ColCount=\"1000\" RowCount=\"1001\" FixedCols=\"0\" FixedRows=\"0\"", {})
        << tooLarge("liczba pól", "1001000", "1000000") << QList<int>{};
    // 100 × 10000 = 1000000 exactly loads, so the limit is inclusive.
    QTest::newRow("largest allowed size")
        << storedTable("ColCount=\"100\" RowCount=\"10000\" FixedCols=\"0\" FixedRows=\"0\"", {}) << QString()
        << QList<int>{100, 10000};
    // Exponent notation is not an integer and is rejected, not converted.
    QTest::newRow("non-numeric RowCount")
        << storedTable("ColCount=\"1\" RowCount=\"1e9\" FixedCols=\"0\" FixedRows=\"0\"", {}) << notNumeric("RowCount", "1e9")
        << QList<int>{};
    QTest::newRow("empty FixedCols") << storedTable("ColCount=\"1\" RowCount=\"1\" FixedCols=\"\" FixedRows=\"0\"", {})
                                     << notNumeric("FixedCols", "") << QList<int>{};
    QTest::newRow("non-numeric FixedRows")
        << storedTable("ColCount=\"1\" RowCount=\"1\" FixedCols=\"0\" FixedRows=\"one\"", {})
        << notNumeric("FixedRows", "one") << QList<int>{};
    // The span error names the cell position, here [0, 0].
    QTest::newRow("non-numeric rowspan") << storedTable(small, "<tr><td rowspan=\"2x\">a</td></tr>")
                                         << badSpan("rowspan", "2x") << QList<int>{};
    QTest::newRow("empty colspan") << storedTable(small, "<tr><td colspan=\"\">a</td></tr>") << badSpan("colspan", "")
                                   << QList<int>{};
    // Spans below 1 are raised to 1.
    QTest::newRow("negative and zero spans") << storedTable(small, "<tr><td rowspan=\"-5\" colspan=\"0\">a</td></tr>")
                                             << QString() << QList<int>{1, 1};
    // Spans are capped at 255 and then grow the grid to 255 × 255, within the limits.
    QTest::newRow("10^9 span clamped to 255")
        << storedTable(small, "<tr><td colspan=\"1000000000\" rowspan=\"1000000000\">a</td></tr>") << QString()
        << QList<int>{255, 255};
    // Four cells with colspan 255 reach 4 × 255 = 1020 columns, so the growth from spans is
    // checked against the column limit too.
    QTest::newRow("spans beyond the column limit")
        << storedTable(small, "<tr>" + QByteArray("<td colspan=\"255\"/>").repeated(4) + "</tr>")
        << tooLarge("liczba kolumn", "1020", "1000") << QList<int>{};
    QTest::newRow("too many cells in a row") << storedTable(small, "<tr>" + QByteArray("<td/>").repeated(1001) + "</tr>")
                                             << tooLarge("liczba kolumn", "1001", "1000") << QList<int>{};
    // Empty rows still count toward the row limit.
    QTest::newRow("too many rows") << storedTable(small, QByteArray("<tr/>").repeated(10001))
                                   << tooLarge("liczba wierszy", "10001", "10000") << QList<int>{};
    QTest::newRow("rows found grow the table") << storedTable(small, QByteArray("<tr><td/></tr>").repeated(3)) << QString()
                                               << QList<int>{1, 3};
}

void TestGridXHtml::badInput()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    QFETCH(QList<int>, size);

    TGridModel grid;
    QCOMPARE(load(grid, xml), message);
    // Whether a row loads or fails, the update bracket is closed and the size stays within the
    // stored limits.
    QCOMPARE(grid.UpdateCount(), 0);
    QVERIFY(grid.ColCount() <= TGridModel::MaxStoredCols && grid.RowCount() <= TGridModel::MaxStoredRows);
    if (message.isEmpty())
        QCOMPARE((QList<int>{grid.ColCount(), grid.RowCount()}), size);
}

// Runs the tests without a GUI application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestGridXHtml)
#include "tst_gridxhtml.moc"
