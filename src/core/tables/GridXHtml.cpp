// The XHTML form of typed tables: a `table` element with one `tr` per row and one `th` or
// `td` per cell origin, values as base64 of their Windows-1250 bytes.
#include "core/common/Error.h"
#include "core/common/Strings.h"
#include "core/common/Win1250.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"
#include "core/xml/Base64.h"
#include "core/tables/GridCell.h"
#include "core/tables/GridInternal.h"
#include "core/tables/GridModel.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace qkw {

using namespace grid_detail;

namespace {

// Value of the encoding attribute that marks base64 content. On load, only this exact,
// case-sensitive value triggers decoding.
const QString Base64Marker = u"base64"_s;

// The element is created in the parent's document and namespace but not linked in; the caller
// appends it.
xmlNode *newElement(xmlNode *parent, const char *name)
{
    return xmlNewDocNode(parent->doc, parent->ns, reinterpret_cast<const xmlChar *>(name), nullptr);
}

// The class tokens of the flags, in the order they are written.
struct TFlagToken
{
    const char *token;
    bool (*isSet)(const TCell &);
};

// This order fixes the order of the tokens in the class attribute, and the kind's token always
// follows them. A cell with no alignment flag writes no alignment token, which the loader reads
// back as middle and centre.
constexpr std::array<TFlagToken, 7> FlagTokens{{
    {"SGE_ReadOnly", [](const TCell &cell) { return cell.ReadOnly(); }},
    {"SGE_Fixed", [](const TCell &cell) { return cell.Fixed(); }},
    {"SGE_Multiline", [](const TCell &cell) { return cell.Multiline(); }},
    {"SGE_A_Top", [](const TCell &cell) { return cell.Alignment().testFlag(SGE_A_Top); }},
    {"SGE_A_Bottom", [](const TCell &cell) { return cell.Alignment().testFlag(SGE_A_Bottom); }},
    {"SGE_A_Left", [](const TCell &cell) { return cell.Alignment().testFlag(SGE_A_Left); }},
    {"SGE_A_Right", [](const TCell &cell) { return cell.Alignment().testFlag(SGE_A_Right); }},
}};

int hexDigit(QChar c)
{
    // Returns -1 for anything but 0-9, a-f and A-F, which makes the caller reject the whole
    // colour.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// "#rrggbb" or "#rgb"; nullopt for anything else.
std::optional<TRgbColor> parseHexColor(const QString &value)
{
    // Only the '#' forms are parsed here; the loader handles the names Window and ButtonFace
    // itself.
    if (!value.startsWith(u'#') || (value.size() != 7 && value.size() != 4))
        return std::nullopt;
    std::array<int, 3> channels{};
    for (int i = 0; i < 3; ++i) {
        if (value.size() == 7) {
            const int high = hexDigit(value.at(1 + 2 * i));
            const int low = hexDigit(value.at(2 + 2 * i));
            if (high < 0 || low < 0)
                return std::nullopt;
            // Two digits per channel: "3c" gives 3 × 16 + 12 = 60.
            channels[size_t(i)] = high * 16 + low;
        } else {
            const int digit = hexDigit(value.at(1 + i));
            if (digit < 0)
                return std::nullopt;
            // A single digit is doubled by multiplying by 17: "#f80" gives 255, 136, 0.
            channels[size_t(i)] = digit * 17;
        }
    }
    return TRgbColor{quint8(channels[0]), quint8(channels[1]), quint8(channels[2])};
}

// "120px" gives 120, limited to the sane range; nullopt when it does not convert.
std::optional<int> parsePixels(const QString &value)
{
    // Only the text before the first lowercase "px" counts, so "120px solid" gives 120 and "120PX"
    // gives nullopt.
    const qsizetype unit = value.indexOf(u"px"_s);
    if (unit < 0)
        return std::nullopt;
    const std::optional<qint64> number = ParseStoredInteger(value.left(unit));
    if (!number)
        return std::nullopt;
    // Out-of-range numbers are clamped, not refused: "-5px" gives 0 and "20000px" gives 10000.
    return int(std::clamp<qint64>(*number, 0, TGridModel::MaxStoredSize));
}

QString colorText(const TCell &cell, const TGridModel &grid)
{
    // The table colours are written by name, so on load such a cell takes the loading table's
    // current colour. When both table colours are equal, Window is written.
    if (cell.Color() == grid.Color())
        return u"Window"_s;
    if (cell.Color() == grid.FixedColor())
        return u"ButtonFace"_s;
    // Any other colour becomes lowercase hex: red 255, green 8, blue 0 gives "#ff0800".
    return u"#%1%2%3"_s
        .arg(cell.Color().red, 2, 16, QChar(u'0'))
        .arg(cell.Color().green, 2, 16, QChar(u'0'))
        .arg(cell.Color().blue, 2, 16, QChar(u'0'));
}

[[noreturn]] void refuseTooLarge(const QString &what, qint64 value, qint64 limit)
{
    throw EError(u"Tabela zapisana w pliku jest zbyt duża (%1: %2, dopuszczalna najwyżej %3)."_s
                     .arg(what, QString::number(value), QString::number(limit)));
}

// Refuses a stored table beyond the limits, before anything is allocated for it.
void checkStoredSize(qint64 cols, qint64 rows)
{
    // The single limits are checked first, so the product is at most 1000 × 10000 when it is
    // formed. 1000 columns by 1001 rows gives 1001000 positions and is refused.
    if (cols > TGridModel::MaxStoredCols)
        refuseTooLarge(u"liczba kolumn"_s, cols, TGridModel::MaxStoredCols);
    if (rows > TGridModel::MaxStoredRows)
        refuseTooLarge(u"liczba wierszy"_s, rows, TGridModel::MaxStoredRows);
    if (cols * rows > TGridModel::MaxStoredPositions)
        refuseTooLarge(u"liczba pól"_s, cols * rows, TGridModel::MaxStoredPositions);
}

// A required whole-number attribute of the stored `table` element.
qint64 requiredTableAttribute(const xmlNode *table, const char *name)
{
    const QString attribute = QLatin1String(name);
    if (!HasAttribute(table, name)) {
        throw EError(u"StringGridEx.LoadFromXHtml() >> required attribute \"%1\" not found!"_s.arg(attribute));
    }
    const QString value = GetAttribute(table, name);
    // A text that is no whole number raises EError quoting at most 40 characters of it. The number
    // returned is not clamped; callers do that.
    const std::optional<qint64> number = ParseStoredInteger(value);
    if (!number) {
        throw EError(u"Atrybut \"%1\" tabeli zapisanej w pliku ma nieprawidłową wartość \"%2\" "
                                    "(oczekiwano liczby całkowitej)."_s
                         .arg(attribute, Abbreviated(value)));
    }
    return *number;
}

} // namespace

// --- one cell

TCell::TCell(TGridModel *grid, const xmlNode *element, int row, int col) : m_grid(grid), m_row(row), m_col(col)
{
    if (!grid)
        throw EError(u"TCell.Create() >> Grid not assigned!"_s);
    if (!ElementIs(element, "th") && !ElementIs(element, "td"))
        throw EError(u"TCell.Create() >> <th> or <td> expected!"_s);
    // Alignment starts empty rather than top-left, so only class tokens set it and a cell without
    // them is middle and centre. The colour starts as the table's in case the style has no
    // background-color.
    m_alignment = {};
    m_color = grid->Color();

    // A missing attribute keeps the span at 1. A stored value is clamped: "0" gives 1 and "300"
    // gives MaxCellSpan.
    for (const char *name : {"rowspan", "colspan"}) {
        if (!HasAttribute(element, name))
            continue;
        const QString value = GetAttribute(element, name);
        const std::optional<qint64> span = ParseStoredInteger(value);
        if (!span) {
            throw EError(u"Atrybut \"%1\" komórki [%2, %3] tabeli zapisanej w pliku ma nieprawidłową "
                                        "wartość \"%4\" (oczekiwano liczby całkowitej)."_s
                             .arg(QLatin1String(name), QString::number(col), QString::number(row), Abbreviated(value)));
        }
        (name[0] == 'r' ? m_rowSpan : m_colSpan) = int(std::clamp<qint64>(*span, 1, MaxCellSpan));
    }
    // A span reaching beyond the table grows it (within the limits of stored tables).
    if (HasOrigin())
        grid->growForStoredTable(qint64(col) + m_colSpan, qint64(row) + m_rowSpan);

    // Style is read before class, so a cell stored with the table colour and SGE_Fixed ends with
    // the fixed colour once SetFixed swaps it. The spans are already known, as the width and
    // height rules need.
    if (HasAttribute(element, "style"))
        readStoredStyle(GetAttribute(element, "style"));
    if (HasAttribute(element, "class"))
        readStoredClass(GetAttribute(element, "class"));

    // Without encoding="base64", the element text is used as it is. SetText stores the value at
    // the origin position, which the growth above has made sure exists.
    const QString content = NodeText(element);
    if (HasAttribute(element, "encoding") && GetAttribute(element, "encoding") == Base64Marker)
        SetText(FromWin1250(Base64Decode(content)));
    else
        SetText(content);

    // Entering the span into the slots comes last, once the span and the table size are final.
    AttachToGrid();
}

void TCell::readStoredStyle(const QString &style)
{
    TGridModel *grid = Grid();
    // A declaration needs exactly one colon: "background-color: url(a:b)" splits into three parts
    // and is skipped, as is the empty piece after a trailing ';'.
    for (const QString &declaration : style.split(u';')) {
        const QStringList parts = declaration.split(u':');
        if (parts.size() != 2)
            continue;
        const QString name = TrimBlanks(parts.at(0));
        const QString value = TrimBlanks(parts.at(1));
        // Names and the Window and ButtonFace keywords are compared case-insensitively in A to Z.
        // An unknown colour value leaves the colour as it was.
        if (SameTextAscii(name, u"background-color"_s)) {
            if (SameTextAscii(value, u"Window"_s))
                m_color = grid->Color();
            else if (SameTextAscii(value, u"ButtonFace"_s))
                m_color = grid->FixedColor();
            else if (const std::optional<TRgbColor> color = parseHexColor(value))
                m_color = *color;
        } else if (SameTextAscii(name, u"width"_s)) {
            // Only a one-column cell sets its column's width, because the saved width of a wider
            // cell is a sum over its columns. A colspan 2 cell with "width: 128px" changes
            // nothing.
            if (m_colSpan == 1) {
                if (const std::optional<int> width = parsePixels(value))
                    grid->SetColWidth(m_col, *width);
            }
        } else if (SameTextAscii(name, u"height"_s)) {
            if (m_rowSpan == 1) {
                if (const std::optional<int> height = parsePixels(value))
                    grid->SetRowHeight(m_row, *height);
            }
        }
    }
}

void TCell::readStoredClass(const QString &classList)
{
    static const std::array<std::pair<const char *, TCellAlign>, 4> alignTokens{{
        {"SGE_A_Top", SGE_A_Top},
        {"SGE_A_Bottom", SGE_A_Bottom},
        {"SGE_A_Left", SGE_A_Left},
        {"SGE_A_Right", SGE_A_Right},
    }};
    // Tokens are separated by spaces. Empty tokens from doubled spaces are skipped, and unknown
    // tokens are ignored.
    for (const QString &token : classList.split(u' ')) {
        if (token.isEmpty())
            continue;
        if (SameTextAscii(token, u"SGE_ReadOnly"_s))
            m_readOnly = true;
        else if (SameTextAscii(token, u"SGE_Fixed"_s))
            SetFixed(true);
        else if (SameTextAscii(token, u"SGE_Multiline"_s))
            m_multiline = true;
        // Alignment tokens are OR-ed, so "SGE_A_Top SGE_A_Bottom" sets both. Saving then writes
        // vertical-align top, which is tested first.
        for (const auto &[name, flag] : alignTokens) {
            if (SameTextAscii(token, QLatin1String(name)))
                m_alignment |= flag;
        }
        // Each kind token overwrites the one before, so the last one wins; with none, the kind
        // stays SGE_K_Text.
        for (int kind = 0; kind < CellKindCount; ++kind) {
            if (SameTextAscii(token, CellKindToken(TCellKind(kind))))
                m_kind = TCellKind(kind);
        }
    }
}

void TCell::SaveToXHtml(xmlNode *rowElement) const
{
    const TGridModel *grid = Grid();
    // Templates have no origin and cannot be saved.
    if (!grid || !HasOrigin())
        throw EError(u"TCell.SaveToXHtml() >> error 1"_s);
    if (!IsElement(rowElement))
        throw EError(u"TCell.SaveToXHtml() >> <tr> expected!"_s);

    // A cell in the fixed area is written as th even when its own Fixed flag is off.
    const bool header = m_fixed || grid->IsFixedPosition(m_col, m_row);
    XmlNodeOwner element(newElement(rowElement, header ? "th" : "td"));
    xmlNode *node = element.get();
    SetAttribute(node, "colspan", QString::number(m_colSpan));
    SetAttribute(node, "rowspan", QString::number(m_rowSpan));
    SetAttribute(node, "encoding", Base64Marker);
    // The value is always written as base64 with the encoding marker, so the loader always decodes
    // it.
    SetNodeText(node, Base64Encode(ToWin1250(GetText())));

    int width = 0;
    // Width and height are sums over the spanned columns and rows, cut at the table edge: origin
    // column 2 with colspan 3 in a four-column table of 64 px columns gives 128px.
    for (int c = m_col; c < std::min(m_col + m_colSpan, grid->ColCount()); ++c)
        width += grid->ColWidth(c);
    int height = 0;
    for (int r = m_row; r < std::min(m_row + m_rowSpan, grid->RowCount()); ++r)
        height += grid->RowHeight(r);
    const QStringList style{
        u"background-color: "_s + colorText(*this, *grid),
        u"width: %1px"_s.arg(width),
        u"height: %1px"_s.arg(height),
        m_alignment.testFlag(SGE_A_Top)      ? u"vertical-align: top"_s
        : m_alignment.testFlag(SGE_A_Bottom) ? u"vertical-align: bottom"_s
                                             : u"vertical-align: middle"_s,
        m_alignment.testFlag(SGE_A_Left)      ? u"text-align: left"_s
        : m_alignment.testFlag(SGE_A_Right)   ? u"text-align: right"_s
                                              : u"text-align: center"_s,
    };
    SetAttribute(node, "style", style.join(u"; "_s));

    QStringList classes;
    // A read-only top-left cash cell gets "SGE_ReadOnly SGE_A_Top SGE_A_Left SGE_K_Cash".
    for (const TFlagToken &flag : FlagTokens) {
        if (flag.isSet(*this))
            classes << QLatin1String(flag.token);
    }
    classes << CellKindToken(m_kind);
    SetAttribute(node, "class", classes.join(u' '));

    // Only editable, non-fixed cells carry crc; the loader here does not read it.
    if (!m_readOnly && !m_fixed) {
        const char *crc = m_kind == SGE_K_Cash ? "cash" : m_kind == SGE_K_Percent ? "percent" : "text";
        SetAttribute(node, "crc", QLatin1String(crc));
    }
    AppendChild(rowElement, std::move(element));
}

// --- the whole table

void TGridModel::growForStoredTable(qint64 cols, qint64 rows)
{
    // Never shrinks, because each size is at least the current one. The limits are checked on the
    // combined size before SetColCount or SetRowCount allocate.
    cols = std::max<qint64>(cols, m_colCount);
    rows = std::max<qint64>(rows, m_rowCount);
    checkStoredSize(cols, rows);
    SetColCount(int(cols));
    SetRowCount(int(rows));
}

void TGridModel::SaveToXHtml(xmlNode *container)
{
    if (!IsElement(container))
        throw EError(u"StringGridEx.SaveToXHtml() >> container element expected!"_s);
    RemoveChildren(container);
    XmlNodeOwner table(newElement(container, "table"));
    SetAttribute(table.get(), "border", u"1"_s);
    SetAttribute(table.get(), "width", u"100%"_s);
    // These four attributes are the ones LoadFromXHtml requires.
    SetAttribute(table.get(), "ColCount", QString::number(m_colCount));
    SetAttribute(table.get(), "RowCount", QString::number(m_rowCount));
    SetAttribute(table.get(), "FixedCols", QString::number(m_fixedCols));
    SetAttribute(table.get(), "FixedRows", QString::number(m_fixedRows));
    for (int r = 0; r < m_rowCount; ++r) {
        // One tr is written per row, even when every position in it is covered by a cell from a
        // row above.
        xmlNode *tr = xmlAddChild(table.get(), newElement(table.get(), "tr"));
        for (int c = 0; c < m_colCount; ++c) {
            // GetCell creates a template-based cell for every position without one, so saving
            // fills the table with cells. A spanning cell is written only from its origin slot.
            const TCell *cell = GetCell(c, r);
            if (cell->Col() == c && cell->Row() == r)
                cell->SaveToXHtml(tr);
        }
    }
    AppendChild(container, std::move(table));
}

void TGridModel::LoadFromXHtml(xmlNode *container)
{
    // Only the first child node is looked at; a text node before the table, such as whitespace,
    // makes the method return with nothing changed.
    xmlNode *table = container ? container->children : nullptr;
    if (!ElementIs(table, "table"))
        return;

    // Signals from Clear, the resizing and the cells' SetText are held back. Changed is not
    // signalled afterwards; only one whole-table repaint follows at the end.
    TGridUpdate update(*this);
    // The table is emptied before the attributes are checked, so an exception from them leaves it
    // empty with its old size.
    Clear();

    // Counts below 1 become 1.
    const qint64 colCount = std::max<qint64>(requiredTableAttribute(table, "ColCount"), 1);
    const qint64 rowCount = std::max<qint64>(requiredTableAttribute(table, "RowCount"), 1);
    const qint64 fixedCols = requiredTableAttribute(table, "FixedCols");
    const qint64 fixedRows = requiredTableAttribute(table, "FixedRows");
    checkStoredSize(colCount, rowCount);
    SetColCount(int(colCount));
    SetRowCount(int(rowCount));
    // Clamped in 64 bits before the int cast, since a saturated stored value does not fit an int;
    // at least one non-fixed column and row remain.
    SetFixedCols(int(std::clamp<qint64>(fixedCols, 0, m_colCount - 1)));
    SetFixedRows(int(std::clamp<qint64>(fixedRows, 0, m_rowCount - 1)));

    int row = 0;
    for (TXmlterator it = TXmlterator::elementsNamed(container, u"tr"_s); !it.Eof(); it.Next(), ++row) {
        // Each tr makes sure its row exists, so more tr elements than RowCount grow the table,
        // within the limits.
        growForStoredTable(m_colCount, qint64(row) + 1);
        int col = 0;
        // Every child node goes to the TCell constructor, which accepts only th and td elements.
        for (const xmlNode *child = it.Current()->children; child; child = child->next) {
            // Slot returns nullptr outside the table, so this loop stops at the edge. A cell at
            // column 0 of row 0 with rowspan 2 covers (0, 1), so the first td of row 1 goes to
            // column 1.
            while (Slot(col, row)) // taken by a cell spanning down from an earlier row
                ++col;
            growForStoredTable(qint64(col) + 1, m_rowCount);
            // The constructor grows the table for the span and attaches the cell; the next element
            // starts after the cell's columns.
            col += adopt(std::make_unique<TCell>(this, child, row, col))->ColSpan();
        }
    }
}

} // namespace qkw
