// Value formats and identifier checks: how amounts, percentages, dates and the applicant's
// identifiers are parsed, checked and written. Pure functions, independent of the
// machine's locale (the program's own formats: blank thousands separator, decimal comma,
// "zł", dates "yyyy-MM-dd").
#pragma once

#include "core/common/Strings.h"
#include <QDate>
#include <QString>
#include <QStringList>

#include <bitset>
#include <initializer_list>

namespace qkw {

// The program's process-wide number and date formats.
namespace Formats {
inline constexpr QChar ThousandSeparator = u' ';
inline constexpr QChar DecimalSeparator = u',';
inline constexpr QChar DateSeparator = u'-';
inline const QString CurrencyString = u"zł"_s;
inline const QString ShortDateFormat = u"yyyy-MM-dd"_s;
inline const QString LongDateFormat = u"d MMMM yyyy"_s;
inline constexpr int TwoDigitYearCenturyWindow = 50;
} // namespace Formats

// The marker a user may put into a field instead of a value.
inline const QString NieDotyczy = u"(Nie dotyczy)"_s;

// A set of single ASCII characters.
class TCharSet
{
public:
    constexpr TCharSet() = default;
    TCharSet(std::initializer_list<char> chars);
    static TCharSet range(char first, char last);
    TCharSet operator+(const TCharSet &other) const;
    bool contains(QChar c) const { return c.unicode() < 128 && m_bits.test(c.unicode()); }

private:
    std::bitset<128> m_bits;
};

extern const TCharSet DigitSet;              // "0".."9"
extern const TCharSet SeparatedDigitSet;     // blank, "-", digits
extern const TCharSet SpacedDigitSet;        // blank, digits
extern const TCharSet UpperLetterSet;        // "A".."Z"
extern const TCharSet DigitOrUpperLetterSet; // digits, "A".."Z"
extern const TCharSet EmailCharSet;          // characters allowed in an e-mail address

// --- texts
QStringList SplitText(const QString &separator, const QString &text);
QString JoinText(const QString &separator, const QStringList &list);
bool IsDigit(QChar c);
// A character an amount may be typed with: digits, blank, ",", "-" and the letters of
// "zł" and "PLN" in either case.
bool IsMoneyKey(QChar c);
bool AllInSet(const QString &text, const TCharSet &set);
QString FilterBySet(const QString &text, const TCharSet &set);
// 1-based; the character with code 0 beyond the end (or before the start).
QChar CharAt(const QString &text, int position);
// "0".."9" give 0..9; anything else raises EError "CharDigitToValue() >> invalid char!".
int CharDigitToValue(QChar c);

// --- numbers
// The program's decimal conversion: optional sign, digits with an optional decimal comma,
// optional exponent; blanks around the number are allowed, nothing else.
bool TryParseDecimal(const QString &text, double *value = nullptr);
// A whole number in 32 bits: optional sign and decimal digits.
bool TryParseInteger(const QString &text, int *value = nullptr);

double ParseCash(const QString &text); // raises EConvertError
double ParseCashOrZero(const QString &text);
bool TryParseCash(const QString &text, double *value = nullptr);
double ParsePercent(const QString &text); // raises EConvertError
bool TryParsePercent(const QString &text, double *value = nullptr);
QString FormatCash(double value);    // "#,##0.00 zł"
QString FormatPercent(double value); // "#,##0.## %"
// An amount in grosze (hundredths of a złoty), read digit by digit; 0 for a text that is no
// amount (and for "(Nie dotyczy)").
qint64 CashOrZeroInGrosze(const QString &text);
// "#,##0.00 zł" of an amount in grosze, exact for every value.
QString FormatGrosze(qint64 grosze);

// --- dates
bool TryParseDate(const QString &text, QDate *date = nullptr);
QString FormatDate(const QDate &date); // "yyyy-MM-dd"; empty for a null date

// --- identifiers and contact data
bool IsValidNIP(const QString &text);
bool IsValidREGON(const QString &text);
bool IsValidKRS(const QString &text);
bool IsValidBankAccount(const QString &text);
QString FormatBankAccount(const QString &text);
bool IsValidVoranNo(const QString &text);
bool IsValidPhone(const QString &text);
bool IsValidEmail(const QString &text);
bool IsValidPostalCode(const QString &text);
bool IsValidWebAddress(const QString &text);

// --- the one message of each check, shown by fields, table cells and verification
enum class TCheck {
    Date,
    Cash,
    Integer,
    Percent,
    Email,
    Phone,
    BankAccount,
    NIP,
    REGON,
    KRS,
    VoranNo,
    PostalCode,
    WebAddress,
};
QString CheckMessage(TCheck check);

} // namespace qkw
