/*
 * Converts between typed text and program values for a Polish-language interface. It tests
 * character sets, splits text, parses and formats decimals, integers, amounts and percentages,
 * reads and writes dates, checks identifiers such as NIP, REGON, KRS and bank account numbers, and
 * returns the error text for each TCheck. Amount and percentage parsing share one path:
 * withoutSeparators drops blanks and thousand separators, a currency or percent suffix is chopped,
 * and TryParseDecimal checks the grammar and yields a double. Formatting goes through
 * roundedDigits, which rounds on decimal digits, and formatNumber, which groups them. Separators
 * and the currency word come from Formats, and the global character sets are constants built at
 * static initialisation.
 */
#include "core/values/ValueFormats.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace qkw {

// ---------------------------------------------------------------------------------------
// Character sets

TCharSet::TCharSet(std::initializer_list<char> chars)
{
    for (const char c : chars) {
        const auto code = static_cast<unsigned char>(c);
        // Codes of 128 and above are dropped, so a set holds ASCII characters only; a non-ASCII
        // char, read as unsigned char, falls in that range.
        if (code < 128)
            m_bits.set(code);
    }
}

TCharSet TCharSet::range(char first, char last)
{
    TCharSet set;
    // The counter is an int, so a range ending at the highest char code still terminates; with
    // first after last the set stays empty.
    for (int code = static_cast<unsigned char>(first); code <= static_cast<unsigned char>(last); ++code) {
        if (code < 128)
            set.m_bits.set(static_cast<std::size_t>(code));
    }
    return set;
}

TCharSet TCharSet::operator+(const TCharSet &other) const
{
    TCharSet set;
    // The union of both sets, which is how the global sets below are assembled from ranges and
    // lists.
    set.m_bits = m_bits | other.m_bits;
    return set;
}

const TCharSet DigitSet = TCharSet::range('0', '9');
// Digits with blank and hyphen, the characters NIP and REGON may be typed with.
const TCharSet SeparatedDigitSet = TCharSet{' ', '-'} + TCharSet::range('0', '9');
const TCharSet SpacedDigitSet = TCharSet{' '} + TCharSet::range('0', '9');
const TCharSet UpperLetterSet = TCharSet::range('A', 'Z');
const TCharSet DigitOrUpperLetterSet = TCharSet::range('0', '9') + TCharSet::range('A', 'Z');
// Letters, digits and the punctuation an address may carry, with '@' and '.'; the blank is not in
// it.
const TCharSet EmailCharSet = TCharSet{'!', '#', '$', '%', '&', '\'', '*', '+', '-', '.', '/', '=', '?',
                                       '@', '^', '_', '`', '{', '|', '}', '~'}
                              + TCharSet::range('0', '9') + TCharSet::range('A', 'Z')
                              + TCharSet::range('a', 'z');

namespace {

// Removed by withoutSeparators together with ordinary blanks.
constexpr QChar NoBreakSpace = QChar(0x00A0);

// Folds only the letters A to Z; every other character (Polish letters included) must
// match exactly.
QChar asciiLower(QChar c)
{
    // 'Q' becomes 'q'; 'Ł' and any other non-ASCII letter come back unchanged.
    return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + ('a' - 'A')) : c;
}

bool asciiEqualsIgnoreCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

bool asciiEndsWithIgnoreCase(QStringView text, QStringView suffix)
{
    // Compares the last suffix.size() characters, so a text shorter than the suffix never matches.
    return text.size() >= suffix.size() && asciiEqualsIgnoreCase(text.right(suffix.size()), suffix);
}

bool asciiStartsWithIgnoreCase(QStringView text, QStringView prefix)
{
    return text.size() >= prefix.size() && asciiEqualsIgnoreCase(text.left(prefix.size()), prefix);
}

// Removes characters up to code 32 (blanks and control characters) at both ends.
QStringView trimControls(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Both loops stop where they meet, so an all-blank text gives an empty view.
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

// Weighted digit sum mod 11 mod 10, the check digit rule shared by NIP and REGON. The
// digits are the first weights.size() characters of `digits`.
template<std::size_t N>
int checkDigit(const QString &digits, const std::array<int, N> &weights)
{
    int sum = 0;
    // CharAt counts from 1, hence i + 1; CharDigitToValue throws on a non-digit, so callers pass
    // filtered digit strings at least N long.
    for (std::size_t i = 0; i < N; ++i)
        sum += weights[i] * CharDigitToValue(CharAt(digits, static_cast<int>(i) + 1));
    // A weighted sum of 120 gives 120 % 11 = 10 and then 0; a sum of 100 gives 1.
    return sum % 11 % 10;
}

bool hasCheckDigit(const QString &digits, int position, int expected)
{
    // Compares the digit at the 1-based position with the computed check digit.
    return CharDigitToValue(CharAt(digits, position)) == expected;
}

// The common tail of the amount and percentage parsers: blanks, no-break spaces and the
// thousands separator do not count.
QString withoutSeparators(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Dropped anywhere, not only between groups, so "1 2 3" reads as 123.
        if (c != Formats::ThousandSeparator && c != u' ' && c != NoBreakSpace)
            result.append(c);
    }
    return result;
}

[[noreturn]] void raiseNotANumber(const QString &text)
{
    // Throws EConvertError with a Polish message quoting the whole text.
    throw EConvertError(u"\"%1\" nie jest prawidłową liczbą."_s.arg(text));
}

// A rounded magnitude as decimal digits, ready for grouping.
struct TDecimalDigits
{
    bool negative = false;
    std::string integer; // at least one digit
    std::string fraction;
};

// The value taken to 15 significant digits, then rounded half away from zero to
// `decimals` decimals; exact decimal arithmetic on the digits, so that 1.005 (stored
// slightly below) still rounds up as the user reads it.
TDecimalDigits roundedDigits(double value, int decimals)
{
    std::array<char, 64> buffer{};
    // Scientific form with precision 14 gives one digit before the point and 14 after, 15
    // significant digits: 1.005 becomes "1.00500000000000e+00".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, 14);
    const std::string text(buffer.data(), result.ptr);

    TDecimalDigits out;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        out.negative = true;
        ++pos;
    }
    std::string mantissa;
    for (; pos < text.size() && text[pos] != 'e'; ++pos) {
        if (text[pos] != '.')
            mantissa += text[pos];
    }
    int exponent = 0;
    // from_chars does not take a leading '+', so it is stepped over; a '-' stays and makes the
    // exponent negative.
    std::from_chars(text.data() + pos + 1 + (text[pos + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);

    // pointPosition is how many mantissa digits stand before the decimal point. For 0.00123
    // ("1.23…e-03") it is -2, so the fraction gets two zeros and then the digits; for 1.5e20 it is
    // 21 and the integer is padded with zeros.
    const int pointPosition = exponent + 1;
    const int digitCount = static_cast<int>(mantissa.size());
    if (pointPosition <= 0) {
        out.integer.assign(1, '0');
        out.fraction.assign(static_cast<std::size_t>(-pointPosition), '0');
        out.fraction.append(mantissa);
    } else if (pointPosition >= digitCount) {
        out.integer = mantissa;
        out.integer.append(static_cast<std::size_t>(pointPosition - digitCount), '0');
    } else {
        out.integer = mantissa.substr(0, static_cast<std::size_t>(pointPosition));
        out.fraction = mantissa.substr(static_cast<std::size_t>(pointPosition));
    }

    const auto shown = static_cast<std::size_t>(decimals);
    if (out.fraction.size() > shown) {
        // Only the first dropped digit decides, since the digits already are the decimal reading:
        // for 1.005 at 2 decimals the fraction "005…" keeps "00" and the '5' rounds up to "01".
        const bool roundUp = out.fraction[shown] >= '5';
        out.fraction.resize(shown);
        if (roundUp) {
            // The carry runs over integer and fraction joined: 9.995 gives "999", then "1000",
            // split back into "10" and "00".
            std::string all = out.integer + out.fraction;
            int i = static_cast<int>(all.size()) - 1;
            for (; i >= 0 && all[static_cast<std::size_t>(i)] == '9'; --i)
                all[static_cast<std::size_t>(i)] = '0';
            if (i >= 0)
                ++all[static_cast<std::size_t>(i)];
            else
                all.insert(all.begin(), '1');
            out.integer = all.substr(0, all.size() - shown);
            out.fraction = all.substr(all.size() - shown);
        }
    }
    // Pads the fraction with zeros to exactly `decimals` digits; 2.5 at 2 decimals keeps "50".
    out.fraction.resize(shown, '0');

    // Leaves the integer part with no leading zeros, or a single "0" when it has no other digit.
    const auto firstSignificant = out.integer.find_first_not_of('0');
    if (firstSignificant == std::string::npos)
        out.integer.assign(1, '0');
    else
        out.integer.erase(0, firstSignificant);
    // A value shown as zero carries no minus sign.
    if (out.integer == std::string_view("0") && out.fraction.find_first_not_of('0') == std::string::npos)
        out.negative = false;
    return out;
}

// "#,##0.<decimals>" followed by `suffix`; optional decimals drop trailing zeros.
QString formatNumber(double value, int decimals, bool optionalDecimals, QStringView suffix)
{
    // NaN and infinities are handled before roundedDigits, which expects digits and an exponent in
    // its text.
    if (std::isnan(value))
        return u"NAN"_s;
    if (std::isinf(value))
        return value < 0 ? u"-INF"_s : u"INF"_s;

    TDecimalDigits digits = roundedDigits(value, decimals);
    if (optionalDecimals) {
        // With optional decimals 12.50 becomes 12.5 and 3.00 becomes 3, with no decimal separator.
        const auto lastNonZero = digits.fraction.find_last_not_of('0');
        digits.fraction.resize(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
    }

    QString result;
    if (digits.negative)
        result.append(u'-');
    const auto length = digits.integer.size();
    for (std::size_t i = 0; i < length; ++i) {
        // A separator goes before each digit that starts a group of three counted from the right:
        // "1234567" gives 1, 234, 567.
        if (i > 0 && (length - i) % 3 == 0)
            result.append(Formats::ThousandSeparator);
        result.append(QLatin1Char(digits.integer[i]));
    }
    if (!digits.fraction.empty()) {
        result.append(Formats::DecimalSeparator);
        // The fraction holds only ASCII digits, so a Latin-1 view of it is enough.
        result.append(QLatin1String(digits.fraction.data(), static_cast<qsizetype>(digits.fraction.size())));
    }
    result.append(suffix);
    return result;
}

// Reads one date number: up to four digits, blanks before it skipped.
bool scanDateNumber(QStringView text, qsizetype &pos, int &number, int &digitCount)
{
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    number = 0;
    digitCount = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        // A fifth digit fails the number outright instead of starting another one.
        if (digitCount == 4)
            return false;
        number = number * 10 + CharDigitToValue(text[pos]);
        ++digitCount;
        ++pos;
    }
    // No digit at all, for example a separator or end of text, also fails.
    return digitCount > 0;
}

// Reads the date separator, blanks before it skipped; leaves `pos` alone when absent.
bool scanDateSeparator(QStringView text, qsizetype &pos)
{
    // Works on a copy, so blanks before a missing separator are left unread for the caller.
    qsizetype p = pos;
    while (p < text.size() && text[p] == u' ')
        ++p;
    if (p < text.size() && text[p] == Formats::DateSeparator) {
        pos = p + 1;
        return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Texts

QStringList SplitText(const QString &separator, const QString &text)
{
    QStringList list;
    // An empty text gives an empty list, while an empty separator gives the whole text as its only
    // item.
    if (text.isEmpty())
        return list;
    if (separator.isEmpty())
        return {text};

    qsizetype start = 0;
    const qsizetype last = text.size() - separator.size();
    // Every position is tried, including ones inside a match just found; qMax keeps a piece's
    // length from going negative when matches overlap.
    for (qsizetype i = 0; i <= last; ++i) {
        if (QStringView(text).mid(i, separator.size()) == separator) {
            list.append(text.mid(start, qMax<qsizetype>(0, i - start)));
            start = i + separator.size();
        }
    }
    // The rest after the last match is always added, so "a,b," split on "," gives three items, the
    // last one empty.
    list.append(text.mid(start));
    return list;
}

QString JoinText(const QString &separator, const QStringList &list)
{
    return list.join(separator);
}

bool IsMoneyKey(QChar c)
{
    // Keys an amount may be typed with: digits, blank and hyphen, the comma, and the letters of
    // "PLN" and "zł" in either case.
    return SeparatedDigitSet.contains(c) || QStringView(u",LNPZlnpzŁł").contains(c);
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool AllInSet(const QString &text, const TCharSet &set)
{
    for (const QChar c : text) {
        if (!set.contains(c))
            return false;
    }
    return true;
}

QString FilterBySet(const QString &text, const TCharSet &set)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (set.contains(c))
            result.append(c);
    }
    return result;
}

QChar CharAt(const QString &text, int position)
{
    // Positions are 1-based; out of range gives char 0, which IsDigit rejects and CharDigitToValue
    // throws on.
    if (position < 1 || position > text.size())
        return QChar(0);
    return text.at(position - 1);
}

int CharDigitToValue(QChar c)
{
    // Throws instead of returning a flag, so callers test IsDigit first or pass filtered digits.
    if (!IsDigit(c))
        throw EError(u"CharDigitToValue() >> invalid char!"_s);
    return c.unicode() - '0';
}

// ---------------------------------------------------------------------------------------
// Numbers

bool TryParseDecimal(const QString &text, double *value)
{
    const qsizetype size = text.size();
    qsizetype pos = 0;
    // Returns char 0 past the end, so the scanning loops below stop there without their own bounds
    // checks.
    const auto at = [&](qsizetype i) { return i < size ? text.at(i) : QChar(0); };

    // Accepted: blanks, optional sign, digits, optional DecimalSeparator with digits, optional
    // exponent, blanks.
    while (at(pos) == u' ')
        ++pos;

    bool negative = false;
    if (at(pos) == u'+' || at(pos) == u'-') {
        negative = at(pos) == u'-';
        ++pos;
    }

    std::string integer;
    std::string fraction;
    while (IsDigit(at(pos)))
        integer += static_cast<char>(text.at(pos++).unicode());
    if (at(pos) == Formats::DecimalSeparator) {
        ++pos;
        while (IsDigit(at(pos)))
            fraction += static_cast<char>(text.at(pos++).unicode());
    }
    // At least one digit is needed before or after the separator: ".5" and "5." pass, "." and an
    // empty text fail.
    if (integer.empty() && fraction.empty())
        return false;

    std::string exponent;
    if (at(pos) == u'E' || at(pos) == u'e') {
        ++pos;
        if (at(pos) == u'+' || at(pos) == u'-') {
            if (at(pos) == u'-')
                exponent += '-';
            ++pos;
        }
        const auto digitsStart = exponent.size();
        while (IsDigit(at(pos)))
            exponent += static_cast<char>(text.at(pos++).unicode());
        // An 'e' with no digits, as in "1e" or "1e-", fails.
        if (exponent.size() == digitsStart)
            return false;
    }

    while (at(pos) == u' ')
        ++pos;
    // Anything left, such as a second separator or a thousands separator, fails the whole text.
    if (pos != size)
        return false;

    // A C-locale spelling of the same number; from_chars never looks at the locale.
    std::string spelled = negative ? "-" : "";
    // An empty integer part is written as "0", so ".5" is spelled "0.5".
    spelled += integer.empty() ? "0" : integer;
    if (!fraction.empty())
        spelled += '.' + fraction;
    if (!exponent.empty())
        spelled += 'e' + exponent;

    double result = 0.0;
    const auto [end, error] = std::from_chars(spelled.data(), spelled.data() + spelled.size(), result,
                                              std::chars_format::general);
    // from_chars must consume the whole spelling; a shorter read means the text is not one number.
    if (end != spelled.data() + spelled.size())
        return false;
    // magnitude is the decimal exponent of the leading significant digit plus one. For "1e400" it
    // is 1 - 0 + 400 = 401, so the value is too large and false comes back; for integer "0",
    // fraction "001" and exponent -400 it is 1 - 3 - 400 = -402, so the value underflowed and
    // becomes a signed zero.
    if (error == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is not a number the program can use.
        long long exponentValue = 0;
        for (const char c : exponent) {
            // Capping the accumulator near a billion keeps it from overflowing on a long exponent;
            // such an exponent is out of range either way.
            if (c != '-' && exponentValue < 1'000'000'000)
                exponentValue = exponentValue * 10 + (c - '0');
        }
        if (!exponent.empty() && exponent.front() == '-')
            exponentValue = -exponentValue;
        const std::string mantissa = integer + fraction;
        const auto firstSignificant = mantissa.find_first_not_of('0');
        const long long magnitude =
            static_cast<long long>(integer.size()) - static_cast<long long>(firstSignificant) + exponentValue;
        if (magnitude > 0)
            return false;
        result = negative ? -0.0 : 0.0;
    } else if (error != std::errc()) {
        return false;
    }
    // value may be null, to check the text only.
    if (value)
        *value = result;
    return true;
}

bool TryParseInteger(const QString &text, int *value)
{
    qsizetype pos = 0;
    bool negative = false;
    // No blanks are accepted; an empty text or a lone sign fails.
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        ++pos;
    }
    if (pos == text.size())
        return false;

    qint64 magnitude = 0;
    // A negative number may reach 2147483648, so INT_MIN parses; checking after each digit keeps
    // magnitude far inside qint64.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    for (; pos < text.size(); ++pos) {
        if (!IsDigit(text.at(pos)))
            return false;
        magnitude = magnitude * 10 + CharDigitToValue(text.at(pos));
        if (magnitude > limit)
            return false;
    }
    if (value)
        *value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

bool TryParseCash(const QString &text, double *value)
{
    QString rest = withoutSeparators(text);
    // The currency word is chopped first, then "PLN", both ignoring ASCII case: "1 234 pln"
    // reaches TryParseDecimal as "1234".
    if (asciiEndsWithIgnoreCase(rest, Formats::CurrencyString))
        rest.chop(Formats::CurrencyString.size());
    if (asciiEndsWithIgnoreCase(rest, u"PLN"))
        rest.chop(3);
    return TryParseDecimal(rest, value);
}

double ParseCash(const QString &text)
{
    double value = 0.0;
    if (!TryParseCash(text, &value))
        raiseNotANumber(text);
    return value;
}

double ParseCashOrZero(const QString &text)
{
    double value = 0.0;
    // Any unreadable text counts as zero.
    return TryParseCash(text, &value) ? value : 0.0;
}

bool TryParsePercent(const QString &text, double *value)
{
    QString rest = withoutSeparators(text);
    // Only a trailing '%' is dropped; a blank before it is already gone.
    if (rest.endsWith(u'%'))
        rest.chop(1);
    return TryParseDecimal(rest, value);
}

double ParsePercent(const QString &text)
{
    double value = 0.0;
    if (!TryParsePercent(text, &value))
        raiseNotANumber(text);
    return value;
}

QString FormatCash(double value)
{
    // Always two decimals, then a blank and Formats::CurrencyString.
    return formatNumber(value, 2, false, QString(QChar(u' ') + Formats::CurrencyString));
}

QString FormatPercent(double value)
{
    // 12.50 shows as "12.5 %" and 3 as "3 %".
    return formatNumber(value, 2, true, u" %");
}

// Amounts in grosze: the digits are read and written as digits, so that sums of any size stay
// exact. The number keeps the grammar of TryParseDecimal; only a number with an exponent goes
// through a double.
qint64 CashOrZeroInGrosze(const QString &text)
{
    // Beyond 9 000 000 billion zł a text is no amount anybody means (and no longer fits).
    constexpr qint64 limit = 900'000'000'000'000'000LL; // grosze
    double value = 0.0;
    // TryParseCash checks the whole grammar first, so the digit walk below may take the text as
    // well formed; non-finite values and ones past limit / 100 zł give 0.
    if (!TryParseCash(text, &value) || !std::isfinite(value) || std::fabs(value) > double(limit) / 100.0)
        return 0;
    // The same suffixes are stripped again, since only the double came back from the check.
    QString rest = withoutSeparators(text);
    if (asciiEndsWithIgnoreCase(rest, Formats::CurrencyString))
        rest.chop(Formats::CurrencyString.size());
    if (asciiEndsWithIgnoreCase(rest, u"PLN"))
        rest.chop(3);
    rest = rest.trimmed();
    // Only a number with an exponent is taken from the double, rounded to whole grosze.
    if (rest.contains(u'e', Qt::CaseInsensitive))
        return std::llround(value * 100.0);

    qsizetype pos = 0;
    bool negative = false;
    if (pos < rest.size() && (rest.at(pos) == u'+' || rest.at(pos) == u'-')) {
        negative = rest.at(pos) == u'-';
        ++pos;
    }
    qint64 grosze = 0;
    // The check above bounds the integer digits, so multiplying by 100 stays inside qint64.
    for (; pos < rest.size() && IsDigit(rest.at(pos)); ++pos)
        grosze = grosze * 10 + CharDigitToValue(rest.at(pos));
    grosze *= 100;
    if (pos < rest.size() && rest.at(pos) == Formats::DecimalSeparator) {
        ++pos;
        // place is 10, then 1 for the two grosze digits, then 0: "1234" and "567" give 123400 + 50
        // + 6 = 123456, and the 7 rounds that to 123457.
        int place = 10;
        for (; pos < rest.size() && IsDigit(rest.at(pos)); ++pos) {
            const int digit = CharDigitToValue(rest.at(pos));
            if (place > 0) {
                grosze += digit * place;
                place /= 10;
            } else {
                // The first digit beyond the grosze rounds half away from zero.
                if (digit >= 5)
                    ++grosze;
                break;
            }
        }
    }
    // min keeps one rounded-up grosz from passing limit; the sign comes last, so "-0" with "005"
    // as its fraction gives -1.
    return std::min(grosze, limit) * (negative ? -1 : 1);
}

QString FormatGrosze(qint64 grosze)
{
    const bool negative = grosze < 0;
    // The magnitude as unsigned digits (the most negative value included).
    quint64 magnitude = negative ? quint64(0) - quint64(grosze) : quint64(grosze);
    // Always two digits: 5 grosze becomes "05".
    const QString fraction = u"%1"_s.arg(magnitude % 100, 2, 10, QChar(u'0'));
    const QString digits = QString::number(magnitude / 100);
    QString result;
    result.reserve(digits.size() + digits.size() / 3 + 8);
    if (negative)
        result.append(u'-');
    // -123456 gives "-1", a separator, "234", DecimalSeparator, "56", a blank and the currency
    // word.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result.append(Formats::ThousandSeparator);
        result.append(digits.at(i));
    }
    result.append(Formats::DecimalSeparator);
    result.append(fraction);
    result.append(u' ');
    result.append(Formats::CurrencyString);
    return result;
}

// ---------------------------------------------------------------------------------------
// Dates

bool TryParseDate(const QString &text, QDate *date)
{
    qsizetype pos = 0;
    int n1 = 0, n2 = 0, n3 = 0;
    int l1 = 0, l2 = 0, l3 = 0; // digit counts
    // Accepts "Y-M-D" and "M-D" with DateSeparator, blanks allowed before numbers and separators;
    // without a year the current one is used.
    if (!scanDateNumber(text, pos, n1, l1) || !scanDateSeparator(text, pos) || !scanDateNumber(text, pos, n2, l2))
        return false;

    // A third number after another separator makes "Y-M-D"; a separator alone is the
    // optional trailing one of "M-D-".
    bool withYear = false;
    if (scanDateSeparator(text, pos)) {
        const qsizetype afterSeparator = pos;
        withYear = scanDateNumber(text, pos, n3, l3);
        // Rewinds to just after the separator, so "M-D-" followed by blanks still reaches the end
        // check.
        if (!withYear)
            pos = afterSeparator;
    }

    const int currentYear = QDate::currentDate().year();
    int year = currentYear;
    int month = n1;
    int day = n2;
    if (withYear) {
        year = n1;
        month = n2;
        day = n3;
        // One- and two-digit years are both short. With a window of 50 in 2025 the base is 1975:
        // 30 becomes 1930, below the base, so 2030; 80 stays 1980.
        if (l1 <= 2) {
            // A short year lies in the 100 years that start 50 years back.
            const int centuryBase = currentYear - Formats::TwoDigitYearCenturyWindow;
            year += centuryBase / 100 * 100;
            if (year < centuryBase)
                year += 100;
        }
        // An optional trailing separator after the day.
        scanDateSeparator(text, pos);
    }

    while (pos < text.size() && text.at(pos) == u' ')
        ++pos;
    if (pos != text.size())
        return false;
    // QDate::isValid rejects days a month lacks, such as 2023-02-29; the year bound also rejects a
    // year written as "0000".
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    // date may be null, to check the text only.
    if (date)
        *date = QDate(year, month, day);
    return true;
}

QString FormatDate(const QDate &date)
{
    // An invalid date gives an empty string.
    if (!date.isValid())
        return QString();
    const auto padded = [](int number, qsizetype width) {
        return QString::number(number).rightJustified(width, u'0');
    };
    // Year padded to four digits, month and day to two: 2024, 3, 7 becomes 2024, 03, 07 joined by
    // DateSeparator.
    return padded(date.year(), 4) + Formats::DateSeparator + padded(date.month(), 2) + Formats::DateSeparator
           + padded(date.day(), 2);
}

// ---------------------------------------------------------------------------------------
// Identifiers and contact data

bool IsValidNIP(const QString &text)
{
    // Blanks and hyphens may stand anywhere; exactly ten digits must remain, the tenth checked
    // against the nine before it.
    if (!AllInSet(text, SeparatedDigitSet))
        return false;
    const QString digits = FilterBySet(text, DigitSet);
    if (digits.size() != 10)
        return false;
    return hasCheckDigit(digits, 10, checkDigit(digits, std::array{6, 5, 7, 2, 3, 4, 5, 6, 7}));
}

bool IsValidREGON(const QString &text)
{
    if (!AllInSet(text, SeparatedDigitSet))
        return false;
    const QString digits = FilterBySet(text, DigitSet);
    // Seven digits are checked on the seventh; nine and fourteen on the ninth, and fourteen then
    // also on the fourteenth using all thirteen before it.
    switch (digits.size()) {
    case 7:
        return hasCheckDigit(digits, 7, checkDigit(digits, std::array{2, 3, 4, 5, 6, 7}));
    case 9:
    case 14:
        if (!hasCheckDigit(digits, 9, checkDigit(digits, std::array{8, 9, 2, 3, 4, 5, 6, 7})))
            return false;
        return digits.size() == 9
               || hasCheckDigit(digits, 14, checkDigit(digits, std::array{2, 4, 8, 5, 0, 9, 7, 3, 6, 1, 2, 4, 8}));
    default:
        return false;
    }
}

bool IsValidKRS(const QString &text)
{
    // Only blanks may separate the digits; a hyphen fails.
    if (!AllInSet(text, SpacedDigitSet))
        return false;
    const QString digits = FilterBySet(text, DigitSet);
    return digits.size() == 10 && digits.startsWith(u"000");
}

bool IsValidBankAccount(const QString &text)
{
    QString number = text;
    number.remove(u' ');
    // The "PL" prefix is recognised only in upper case, after the blanks are gone.
    if (number.startsWith(u"PL"))
        number.remove(0, 2);
    if (number.size() != 26 || !AllInSet(number, DigitSet))
        return false;

    // MOD 97-10 with the country code moved to the end, "PL" written as 25 21.
    const QString rearranged = number.mid(2) + u"2521"_s + number.left(2);
    int remainder = 0;
    for (const QChar c : rearranged)
        remainder = (remainder * 10 + CharDigitToValue(c)) % 97;
    return remainder == 1;
}

QString FormatBankAccount(const QString &text)
{
    QString number = text;
    number.remove(u' ');
    // "PL" is added only when the text starts with two digits.
    if (!number.startsWith(u"PL") && IsDigit(CharAt(number, 1)) && IsDigit(CharAt(number, 2)))
        number.prepend(u"PL"_s);

    QString result;
    // Each group of four, the first too, is preceded by a blank; a shorter last group is kept as
    // it is.
    for (qsizetype pos = 0; pos < number.size(); pos += 4) {
        result.append(u' ');
        result.append(QStringView(number).mid(pos, 4));
    }
    return result;
}

bool IsValidVoranNo(const QString &text)
{
    // "99A9999A9": which positions hold a letter; all others a digit.
    static constexpr std::array<bool, 9> isLetter{false, false, true, false, false, false, false, true, false};
    // Length and character set first, then each position: "22Q1234A8" passes, "22q1234A8" fails on
    // the lower-case letter.
    if (text.size() != static_cast<qsizetype>(isLetter.size()) || !AllInSet(text, DigitOrUpperLetterSet))
        return false;
    for (std::size_t i = 0; i < isLetter.size(); ++i) {
        const QChar c = text.at(static_cast<qsizetype>(i));
        if (isLetter[i] ? !UpperLetterSet.contains(c) : !DigitSet.contains(c))
            return false;
    }
    return true;
}

bool IsValidPhone(const QString &text)
{
    QStringView rest(text);
    // One leading '+' is allowed; the rest may hold only digits and blanks.
    if (rest.startsWith(u'+'))
        rest = rest.mid(1);
    for (const QChar c : rest) {
        if (!SpacedDigitSet.contains(c))
            return false;
    }
    return true;
}

bool IsValidEmail(const QString &text)
{
    const QStringList parts = SplitText(u"@"_s, text);
    if (parts.size() != 2)
        return false;
    for (const QString &part : parts) {
        // trimControls makes a part of only blanks or control characters count as empty.
        if (trimControls(part).isEmpty() || part.contains(u' '))
            return false;
    }
    // The domain part must contain at least one dot.
    if (!parts.at(1).contains(u'.'))
        return false;
    return AllInSet(text, EmailCharSet);
}

bool IsValidPostalCode(const QString &text)
{
    // Exactly the shape "99-999": two digits, a hyphen, three digits.
    return text.size() == 6 && IsDigit(text.at(0)) && IsDigit(text.at(1)) && text.at(2) == u'-'
           && IsDigit(text.at(3)) && IsDigit(text.at(4)) && IsDigit(text.at(5));
}

bool IsValidWebAddress(const QString &text)
{
    // Only the scheme is checked, ignoring ASCII case; whatever follows is not examined.
    return asciiStartsWithIgnoreCase(text, u"http://") || asciiStartsWithIgnoreCase(text, u"https://");
}

// ---------------------------------------------------------------------------------------
// Messages

QString CheckMessage(TCheck check)
{
    // A Polish explanation for each TCheck, its two lines joined by "\r\n".
    switch (check) {
    case TCheck::Date:
        return u"To nie jest prawidłowa data!\r\nPrawidłowa data składa się z trzech grup cyfr i dwóch separatorów \"-\", w formacie \"RRRR-MM-DD\"."_s;
    case TCheck::Cash:
        return u"To nie jest prawidłowa kwota pieniężna!\r\nPrawidłowa kwota pieniężna ma ma format \"9 999,00\", plus opcjonalnie \"zł\" lub \"PLN\"."_s;
    case TCheck::Integer:
        return u"To nie jest prawidłowa liczba!\r\nPrawidłowa liczba składa się ze cyfr i spacji, może też zawierać znak \"-\" na początku."_s;
    case TCheck::Percent:
        return u"To nie jest prawidłowy zapis procentów!\r\nprawidłowy zapis procentów składa się ze cyfr, spacji i znaku \",\", może też zawierać znak \"-\" na początku oraz znak \"%\" na końcu."_s;
    case TCheck::Email:
        return u"To nie jest prawidłowy adres e-mail!\r\nPrawidłowy adres e-mail ma format \"user@example.com\"."_s;
    case TCheck::Phone:
        return u"To nie jest prawidłowy numer telefoniczny!\r\nPrawidłowy numer telefoniczny składa się ze cyfr i spacji, może też zawierać znak \"+\" na początku."_s;
    case TCheck::BankAccount:
        return u"To nie jest prawidłowy numer polskiego rachunku bankowego!\r\nPrawidłowy numer powinien składać się z 26 cyfr (opcjonalnie rozdzielonych spacjami), plus opcjonalny kod Polski \"PL\" na początku."_s;
    case TCheck::NIP:
        return u"To nie jest prawidłowy NIP!\r\nPrawidłowy NIP zawiera dokładnie 10 cyfr, opcjonalnie rozdzielonych spacjami lub znakami \"-\". Ostatnia cyfra jest sumą kontrolną."_s;
    case TCheck::REGON:
        return u"To nie jest prawidłowy REGON!\r\nPrawidłowy REGON zawiera 9 lub 14 cyfr, opcjonalnie rozdzielonych spacjami lub znakami \"-\". Ostatnia cyfra jest sumą kontrolną."_s;
    case TCheck::KRS:
        return u"To nie jest prawidłowy numer KRS!\r\nPrawidłowy numer KRS zawiera dokładnie 10 cyfr, z czego pierwsze trzy są zawsze zerami."_s;
    case TCheck::VoranNo:
        return u"To nie jest prawidłowy numer rejestru VORAN!\r\nPrawidłowy numer rejestru VORAN składa się z dużych liter i cyfr, wg schematu dwie cyfry, litera, cztery cyfry, litera, dwie cyfry (np. 22Q1234A8)."_s;
    case TCheck::PostalCode:
        return u"To nie jest prawidłowy kod pocztowy!\r\nPrawidłowy kod pocztowy ma format \"XX-XXX\", gdzie X to cyfry od 0 do 9."_s;
    case TCheck::WebAddress:
        return u"To nie jest prawidłowy adres strony internetowej!\r\nPrawidłowy adres strony internetowej ma ma format \"http://domena.tld\" plus opcjonalnie nazwę podstrony."_s;
    }
    // A value outside the listed cases gives an empty string.
    return QString();
}

} // namespace qkw
