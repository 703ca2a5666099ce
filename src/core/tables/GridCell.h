// TCell: one cell of a typed table (kind, flags, alignment, colour, span) and its colour type.
#pragma once

#include <QDate>
#include <QFlags>
#include <QPointer>
#include <QString>

#include <libxml/tree.h>

namespace qkw {

class TGridModel;

// An opaque RGB colour. The core library has no GUI types; the table control converts
// it to and from its palette's colours.
struct TRgbColor
{
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;

    static constexpr TRgbColor fromRgb(quint32 rgb)
    {
        return {quint8((rgb >> 16) & 0xFF), quint8((rgb >> 8) & 0xFF), quint8(rgb & 0xFF)};
    }
    constexpr quint32 rgb() const { return (quint32(red) << 16) | (quint32(green) << 8) | blue; }
    constexpr bool operator==(const TRgbColor &) const = default;
};

// What a cell holds. The order is the order of the class tokens in the stored file.
enum TCellKind : quint8 {
    SGE_K_Text,
    SGE_K_Cash,
    SGE_K_Date,
    SGE_K_Integer,
    SGE_K_Percent,
    SGE_K_Email,
    SGE_K_Phone,
    SGE_K_IBAN,
    SGE_K_Empty,
};
inline constexpr int CellKindCount = SGE_K_Empty + 1;

// Text placement: neither vertical flag means middle, neither horizontal flag centre.
enum TCellAlign : quint8 {
    SGE_A_Top = 0x01,
    SGE_A_Bottom = 0x02,
    SGE_A_Left = 0x04,
    SGE_A_Right = 0x08,
};
Q_DECLARE_FLAGS(TCellAlignment, TCellAlign)
Q_DECLARE_OPERATORS_FOR_FLAGS(TCellAlignment)

// A span covers 1 to MaxCellSpan rows and as many columns.
inline constexpr int MaxCellSpan = 255;

// The class token of a kind ("SGE_K_Cash").
QString CellKindToken(TCellKind kind);
// The message shown when an edited text fails the kind's check; empty for the kinds
// that are not checked (text, empty).
QString CellKindErrorMessage(TCellKind kind);

// One cell of a table. A cell with an origin (Row, Col >= 0) occupies every slot of its
// span in its table and keeps its value in the text of its origin position; a template
// (origin -1, -1) occupies nothing and has no value. Cells placed in a table are owned by
// the table (TGridModel::CreateCell, GetCell, LoadFromXHtml). Positions are given as
// [column, row] in messages.
class TCell
{
public:
    // A blank cell: editable text, top-left, the table's colour. With an origin the cell
    // enters its span into the table. Raises EError without a table.
    TCell(TGridModel *grid, int rowSpan, int colSpan, int row, int col);
    // A copy of a template's table, flags, kind, alignment and colour (not its value).
    TCell(const TCell &templ, int rowSpan, int colSpan, int row, int col);
    // A cell read from a stored `th` or `td` element at the given origin. Grows the table
    // when the stored span reaches beyond it (within the stored-table limits).
    TCell(TGridModel *grid, const xmlNode *element, int row, int col);
    // Leaves the table's slots and repaints its area, unless the table is being destroyed.
    ~TCell();

    TCell(const TCell &) = delete;
    TCell &operator=(const TCell &) = delete;

    TGridModel *Grid() const;
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    bool HasOrigin() const { return m_row >= 0 && m_col >= 0; }
    int RowSpan() const { return m_rowSpan; }
    int ColSpan() const { return m_colSpan; }
    bool ReadOnly() const { return m_readOnly; }
    bool Fixed() const { return m_fixed; }
    bool Multiline() const { return m_multiline; }
    TCellKind Kind() const { return m_kind; }
    TCellAlignment Alignment() const { return m_alignment; }
    TRgbColor Color() const { return m_color; }

    void SetReadOnly(bool readOnly);
    void SetMultiline(bool multiline);
    void SetAlignment(TCellAlignment alignment);
    void SetColor(TRgbColor color);
    // A cell becoming fixed swaps the table's colour for the fixed colour, and back.
    void SetFixed(bool fixed);
    // Changing to any kind but text clears the value first.
    void SetKind(TCellKind kind);

    QString GetText() const;
    // Stores the value, repaints and notifies the table.
    void SetText(const QString &text);

    // Typed setters: the kind must match, else EError "TCell.SetCash(...) ... invalid Kind!".
    void SetInteger(int value);
    void SetCash(double value);
    void SetPercent(double value);
    void SetDate(const QDate &date); // a null date stores the empty text
    void SetPhone(const QString &text);
    void SetEmail(const QString &text);
    void SetIBAN(const QString &text);
    // 0 for "(Nie dotyczy)"; raises EConvertError for a value that is not an amount.
    double GetCash() const;
    double GetPercent() const;

    // True for a value that counts as not filled in (empty, the marker, a zero amount).
    bool IsEmpty() const;
    // True when the table's current position lies within the span.
    bool GetSelected() const;

    void AttachToGrid();
    void DetachFromGrid();
    void IncRowSpan(int n);
    void DecRowSpan(int n);

    // Checks an edited text against the kind and stores it; false when it is rejected
    // (the value then stays as it was).
    bool ValidateEdit(const QString &text);

    // Appends the cell's `th` or `td` element to a `tr` element.
    void SaveToXHtml(xmlNode *rowElement) const;

private:
    friend class TGridModel;

    void requireKind(TCellKind kind, const char *operation, const QString &value) const;
    void storeValue(const QString &text); // without notifying the table
    void changeRowSpan(int n);
    void repaint() const;
    void notifyChanged() const;
    void readStoredStyle(const QString &style);
    void readStoredClass(const QString &classList);

    QPointer<TGridModel> m_grid;
    int m_row = -1;
    int m_col = -1;
    int m_rowSpan = 1;
    int m_colSpan = 1;
    bool m_readOnly = false;
    bool m_fixed = false;
    bool m_multiline = false;
    TCellKind m_kind = SGE_K_Text;
    TCellAlignment m_alignment = SGE_A_Top | SGE_A_Left;
    TRgbColor m_color;
};

} // namespace qkw
