/*
 * Implements the cells of a grid model: each TCell covers a rectangle of slots in its TGridModel,
 * keeps its text in the grid rather than in itself, and carries the flags, kind, alignment and
 * color that decide how that text is shown and checked. Construction claims the slots when
 * HasOrigin() holds, and destruction gives them back unless the grid is being destroyed. Typed
 * setters format a value, check the cell's kind and store it, notifying the grid through
 * Changed(). ValidateEdit is the path for edited text: it parses by kind, stores the result and
 * then reports the accepted edit to the grid. The grid_detail helpers do the comparing, trimming
 * and integer parsing used across the grid code.
 */
#include "core/tables/GridCell.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"
#include "core/tables/GridInternal.h"
#include "core/tables/GridModel.h"
#include "core/values/ValueFormats.h"

#include <algorithm>
#include <array>
#include <optional>

namespace qkw {

namespace grid_detail {

namespace {
// Folds only 'A'..'Z'; every other code unit, Polish letters included, is returned unchanged.
char16_t foldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}
} // namespace

// Strings of different lengths never match; "ABC" equals "abc", but "Ą" and "ą" differ because
// only ASCII is folded.
bool SameTextAscii(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a.at(i).unicode()) != foldAscii(b.at(i).unicode()))
            return false;
    }
    return true;
}

bool IsNieDotyczyText(const QString &text)
{
    return SameTextAscii(text, NieDotyczy);
}

// Drops every code unit up to 32 (space, tab, newline and the other control codes) from both ends;
// an all-blank text gives an empty string.
QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

// Takes an optional sign followed only by digits; an empty text, a lone sign or any other
// character (inner spaces or separators too) gives nullopt. The magnitude is capped at 10^12, so
// "99999999999999" gives 1000000000000.
std::optional<qint64> ParseStoredInteger(const QString &text)
{
    constexpr qint64 saturation = 1000000000000LL;
    const QString trimmed = TrimBlanks(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed.at(i) == u'+' || trimmed.at(i) == u'-')) {
        negative = trimmed.at(i) == u'-';
        ++i;
    }
    if (i == trimmed.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < trimmed.size(); ++i) {
        const char16_t c = trimmed.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Capping after every digit keeps value at most 10^12 before the next multiply, so value *
        // 10 cannot overflow qint64.
        value = std::min(value * 10 + (c - u'0'), saturation);
    }
    return negative ? -value : value;
}

// The limit counts UTF-16 units: "abcdef" with limit 3 gives "abc…", one unit longer than the
// limit.
QString Abbreviated(const QString &text, int limit)
{
    return text.size() <= limit ? text : text.left(limit) + u"…"_s;
}

} // namespace grid_detail

using namespace grid_detail;

namespace {

// Spans below 1 become 1 and spans above MaxCellSpan become MaxCellSpan, so a DecRowSpan that goes
// past 1 leaves a span of 1.
int clampSpan(int span)
{
    return std::clamp(span, 1, MaxCellSpan);
}

// One entry per cell kind: the token naming it and the check whose message belongs to it.
struct TKindInfo
{
    const char *token;
    std::optional<TCheck> check; // the check of an edited text, if any
};

// Indexed by TCellKind.
constexpr std::array<TKindInfo, CellKindCount> KindInfo{{
    {"SGE_K_Text", std::nullopt},
    {"SGE_K_Cash", TCheck::Cash},
    {"SGE_K_Date", TCheck::Date},
    {"SGE_K_Integer", TCheck::Integer},
    {"SGE_K_Percent", TCheck::Percent},
    {"SGE_K_Email", TCheck::Email},
    {"SGE_K_Phone", TCheck::Phone},
    {"SGE_K_IBAN", TCheck::BankAccount},
    {"SGE_K_Empty", std::nullopt},
}};

} // namespace

// std::array::at throws std::out_of_range for a kind outside the table.
QString CellKindToken(TCellKind kind)
{
    return QLatin1String(KindInfo.at(kind).token);
}

// Text and Empty have no check, so they give an empty message.
QString CellKindErrorMessage(TCellKind kind)
{
    const std::optional<TCheck> check = KindInfo.at(kind).check;
    return check ? CheckMessage(*check) : QString();
}

// --- construction

TCell::TCell(TGridModel *grid, int rowSpan, int colSpan, int row, int col)
    : m_grid(grid), m_row(row), m_col(col), m_rowSpan(clampSpan(rowSpan)), m_colSpan(clampSpan(colSpan))
{
    if (!grid)
        throw EError(u"TCell.Create() >> Grid not assigned!"_s);
    // Cells start in the grid's plain color; SetFixed switches to FixedColor only while the color
    // is still this default.
    m_color = grid->Color();
    // Attaching throws when a slot is out of range or taken by another cell, and the construction
    // then fails.
    if (HasOrigin()) {
        AttachToGrid();
        repaint();
    }
}

// Copies the flags, kind, alignment, color and grid of the template, but not its position or its
// text, which lives in the grid.
TCell::TCell(const TCell &templ, int rowSpan, int colSpan, int row, int col)
    : m_grid(templ.m_grid),
      m_row(row),
      m_col(col),
      m_rowSpan(clampSpan(rowSpan)),
      m_colSpan(clampSpan(colSpan)),
      m_readOnly(templ.m_readOnly),
      m_fixed(templ.m_fixed),
      m_multiline(templ.m_multiline),
      m_kind(templ.m_kind),
      m_alignment(templ.m_alignment),
      m_color(templ.m_color)
{
    if (!m_grid)
        throw EError(u"TCell.Create() >> Grid not assigned!"_s);
    if (HasOrigin()) {
        AttachToGrid();
        repaint();
    }
}

TCell::~TCell()
{
    TGridModel *grid = m_grid.data();
    // During the grid's own destruction the slots are left alone; otherwise the cell frees them
    // and repaints its area.
    if (grid && !grid->IsDestroying() && HasOrigin()) {
        DetachFromGrid();
        repaint();
    }
}

TGridModel *TCell::Grid() const
{
    return m_grid.data();
}

// --- flags

void TCell::SetReadOnly(bool readOnly)
{
    // Setters that change nothing return early, which also spares a repaint.
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    repaint();
}

void TCell::SetMultiline(bool multiline)
{
    if (m_multiline == multiline)
        return;
    m_multiline = multiline;
    repaint();
}

void TCell::SetAlignment(TCellAlignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    repaint();
}

void TCell::SetColor(TRgbColor color)
{
    if (m_color == color)
        return;
    m_color = color;
    repaint();
}

void TCell::SetFixed(bool fixed)
{
    if (m_fixed == fixed)
        return;
    // A color the user set is kept; only the default of the old state is swapped, e.g. fixing a
    // cell colored grid->Color() gives it grid->FixedColor().
    if (const TGridModel *grid = Grid()) {
        if (fixed && m_color == grid->Color())
            m_color = grid->FixedColor();
        else if (!fixed && m_color == grid->FixedColor())
            m_color = grid->Color();
    }
    m_fixed = fixed;
    repaint();
}

void TCell::SetKind(TCellKind kind)
{
    if (m_kind == kind)
        return;
    // Moving to any kind other than Text clears the stored text without Changed(); moving to Text
    // keeps it.
    if (kind != SGE_K_Text)
        storeValue(QString());
    m_kind = kind;
    repaint();
}

// --- value

QString TCell::GetText() const
{
    const TGridModel *grid = Grid();
    // A position outside the grid reads as empty text.
    if (!grid || !grid->Contains(m_col, m_row))
        return {};
    return grid->Text(m_col, m_row);
}

// Stores without notifying Changed(); it repaints even when the position is outside the grid.
void TCell::storeValue(const QString &text)
{
    TGridModel *grid = Grid();
    if (grid && grid->Contains(m_col, m_row))
        grid->storeText(m_col, m_row, text);
    repaint();
}

void TCell::SetText(const QString &text)
{
    storeValue(text);
    notifyChanged();
}

void TCell::requireKind(TCellKind kind, const char *operation, const QString &value) const
{
    if (m_kind == kind)
        return;
    // The message carries the operation, the text it was given and the cell's column and row.
    throw EError(u"TCell.%1(\"%2\") [%3, %4] >> invalid Kind!"_s
                     .arg(QLatin1String(operation), value, QString::number(m_col), QString::number(m_row)));
}

void TCell::SetInteger(int value)
{
    // The text is formatted before the kind check so the error message can show it.
    const QString text = QString::number(value);
    requireKind(SGE_K_Integer, "SetInteger", text);
    SetText(text);
}

void TCell::SetCash(double value)
{
    const QString text = FormatCash(value);
    requireKind(SGE_K_Cash, "SetCash", text);
    SetText(text);
}

void TCell::SetPercent(double value)
{
    const QString text = FormatPercent(value);
    requireKind(SGE_K_Percent, "SetPercent", text);
    SetText(text);
}

void TCell::SetDate(const QDate &date)
{
    // A null date is stored as empty text.
    const QString text = date.isNull() ? QString() : FormatDate(date);
    requireKind(SGE_K_Date, "SetDate", text);
    SetText(text);
}

void TCell::SetPhone(const QString &text)
{
    requireKind(SGE_K_Phone, "SetPhone", text);
    // A leading '+' is kept; the rest, and any '+' further on, goes through SpacedDigitSet.
    if (text.startsWith(u'+'))
        SetText(u'+' + FilterBySet(text.mid(1), SpacedDigitSet));
    else
        SetText(FilterBySet(text, SpacedDigitSet));
}

void TCell::SetEmail(const QString &text)
{
    requireKind(SGE_K_Email, "SetEmail", text);
    SetText(FilterBySet(text, EmailCharSet));
}

void TCell::SetIBAN(const QString &text)
{
    requireKind(SGE_K_IBAN, "SetIBAN", text);
    SetText(FormatBankAccount(text));
}

double TCell::GetCash() const
{
    if (m_kind != SGE_K_Cash)
        throw EError(u"TCell.GetCash() [%1, %2] >> invalid Kind!"_s.arg(m_col).arg(m_row));
    const QString text = GetText();
    // The "(Nie dotyczy)" marker, in any ASCII case, reads as 0.
    return IsNieDotyczyText(text) ? 0.0 : ParseCash(text);
}

double TCell::GetPercent() const
{
    if (m_kind != SGE_K_Percent)
        throw EError(u"TCell.GetPercent() [%1, %2] >> invalid Kind!"_s.arg(m_col).arg(m_row));
    const QString text = GetText();
    return IsNieDotyczyText(text) ? 0.0 : ParsePercent(text);
}

// Numeric kinds count an unparsable or zero text as empty, and Empty cells always are. For Text,
// Date, Email, Phone and IBAN, any text other than the marker counts as content.
bool TCell::IsEmpty() const
{
    const QString text = GetText();
    if (text.isEmpty() || IsNieDotyczyText(text))
        return true;
    switch (m_kind) {
    case SGE_K_Cash: {
        double value = 0;
        return !TryParseCash(text, &value) || value == 0;
    }
    case SGE_K_Integer: {
        int value = 0;
        return !TryParseInteger(text, &value) || value == 0;
    }
    case SGE_K_Percent: {
        double value = 0;
        return !TryParsePercent(text, &value) || value == 0;
    }
    case SGE_K_Empty:
        return true;
    default:
        return false;
    }
}

bool TCell::GetSelected() const
{
    const TGridModel *grid = Grid();
    if (!grid || !HasOrigin())
        throw EError(u"TCell.GetSelected(); >> error 1"_s);
    const int col = grid->CurrentCol();
    const int row = grid->CurrentRow();
    // True when the grid's current cell lies inside the span: a cell at column 2 with colspan 3
    // covers columns 2 to 4.
    return col >= m_col && col < m_col + m_colSpan && row >= m_row && row < m_row + m_rowSpan;
}

// --- slots

void TCell::AttachToGrid()
{
    TGridModel *grid = Grid();
    if (!grid || !HasOrigin())
        throw EError(u"TCell.AttachToGrid(); >> error 1"_s);
    const auto refuse = [this](const char *reason, int c, int r) {
        throw EError(u"TCell.AttachToGrid() >> Cell [%1, %2] %3! [Col: %4, Row: %5, Colspan: %6, RowSpan %7]"_s
                         .arg(c)
                         .arg(r)
                         .arg(QLatin1String(reason))
                         .arg(m_col)
                         .arg(m_row)
                         .arg(m_colSpan)
                         .arg(m_rowSpan));
    };
    // Every slot is checked before any is taken, so a refused span leaves nothing behind.
    for (int c = m_col; c < m_col + m_colSpan; ++c) {
        for (int r = m_row; r < m_row + m_rowSpan; ++r) {
            if (!grid->Contains(c, r))
                refuse("out of range", c, r);
            const TCell *occupant = grid->Slot(c, r);
            if (occupant && occupant != this)
                refuse("already assigned", c, r);
        }
    }
    // Slots are taken only after the loop above has passed them all.
    for (int c = m_col; c < m_col + m_colSpan; ++c) {
        for (int r = m_row; r < m_row + m_rowSpan; ++r)
            grid->setSlot(c, r, this);
    }
}

// Clears only the slots that still point to this cell, and does nothing when there is no grid or
// no origin.
void TCell::DetachFromGrid()
{
    TGridModel *grid = Grid();
    if (!grid || !HasOrigin())
        return;
    for (int c = m_col; c < m_col + m_colSpan; ++c) {
        for (int r = m_row; r < m_row + m_rowSpan; ++r) {
            if (grid->Contains(c, r) && grid->Slot(c, r) == this)
                grid->setSlot(c, r, nullptr);
        }
    }
}

void TCell::changeRowSpan(int n)
{
    const int previous = m_rowSpan;
    // Repainting before detaching redraws the old area; the repaint at the end draws the new one.
    repaint();
    DetachFromGrid();
    m_rowSpan = clampSpan(m_rowSpan + n);
    try {
        AttachToGrid();
    } catch (...) {
        // Take back the slots the old span still can have; the failure goes on.
        m_rowSpan = previous;
        if (TGridModel *grid = Grid(); grid && HasOrigin()) {
            for (int c = m_col; c < m_col + m_colSpan; ++c) {
                for (int r = m_row; r < m_row + m_rowSpan; ++r) {
                    if (grid->Contains(c, r) && !grid->Slot(c, r))
                        grid->setSlot(c, r, this);
                }
            }
        }
        // The caller still gets the attach failure, with the old span back in place.
        throw;
    }
    repaint();
}

void TCell::IncRowSpan(int n)
{
    changeRowSpan(n);
}

void TCell::DecRowSpan(int n)
{
    changeRowSpan(-n);
}

// --- editing

bool TCell::ValidateEdit(const QString &text)
{
    // The marker must match exactly here, while IsNieDotyczyText also accepts other ASCII cases;
    // the marker is stored through storeValue, so it does not raise Changed().
    const bool marker = text == NieDotyczy;
    bool accepted = true;
    // Numeric and date kinds store an empty edit as zero or as a null date; an unparsable edit
    // sets accepted to false and leaves the cell's text as it was.
    switch (m_kind) {
    case SGE_K_Text:
        SetText(text);
        break;
    case SGE_K_Cash: {
        double value = 0;
        if (marker)
            storeValue(text);
        else if (text.isEmpty())
            SetCash(0);
        else if ((accepted = TryParseCash(text, &value)))
            SetCash(value);
        break;
    }
    case SGE_K_Date: {
        QDate date;
        if (marker)
            storeValue(text);
        else if (text.isEmpty())
            SetDate(QDate());
        else if ((accepted = TryParseDate(text, &date)))
            SetDate(date);
        break;
    }
    case SGE_K_Integer: {
        int value = 0;
        if (marker)
            storeValue(text);
        else if (text.isEmpty())
            SetInteger(0);
        else if ((accepted = TryParseInteger(text, &value)))
            SetInteger(value);
        break;
    }
    case SGE_K_Percent: {
        double value = 0;
        if (marker)
            storeValue(text);
        else if (text.isEmpty())
            SetPercent(0);
        else if ((accepted = TryParsePercent(text, &value)))
            SetPercent(value);
        break;
    }
    case SGE_K_Email:
        // For email, phone and IBAN, an empty edit or the marker is stored as typed, without the
        // format check.
        if (marker || text.isEmpty())
            storeValue(text);
        else if ((accepted = IsValidEmail(text)))
            SetEmail(text);
        break;
    case SGE_K_Phone:
        if (marker || text.isEmpty())
            storeValue(text);
        else if ((accepted = IsValidPhone(text)))
            SetPhone(text);
        break;
    case SGE_K_IBAN:
        if (marker || text.isEmpty())
            storeValue(text);
        else if ((accepted = IsValidBankAccount(text)))
            SetIBAN(text);
        break;
    case SGE_K_Empty:
        throw EError(u"TCell.ValidateEdit() >> Error 1!"_s);
    }
    // Only an accepted edit is reported; a refused one leaves the grid unaware.
    if (accepted) {
        if (TGridModel *grid = Grid())
            grid->NotifyEditAccepted();
    }
    return accepted;
}

// --- notifications

void TCell::repaint() const
{
    // Repaints the whole spanned area, and only when the cell has a grid and an origin.
    if (TGridModel *grid = Grid(); grid && HasOrigin())
        grid->RepaintArea(m_col, m_row, m_colSpan, m_rowSpan);
}

void TCell::notifyChanged() const
{
    // Reports the change to the grid whether or not the cell lies inside it.
    if (TGridModel *grid = Grid())
        grid->Changed();
}

} // namespace qkw
