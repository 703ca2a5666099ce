// Small text helpers shared by the table sources (not used outside src/tables).
#pragma once

#include <QString>

#include <optional>

namespace qkw::grid_detail {

// Equality that folds only the letters A to Z.
bool SameTextAscii(const QString &a, const QString &b);

// The marker "(Nie dotyczy)", letters A to Z in any case.
bool IsNieDotyczyText(const QString &text);

// Removes characters up to the blank (codes 0 to 32) at both ends.
QString TrimBlanks(const QString &text);

// A whole number as stored in a file: blanks around it, an optional sign, decimal digits.
// Values beyond +-10^12 are saturated there (callers clamp or refuse them); nullopt for
// anything else, the empty text included.
std::optional<qint64> ParseStoredInteger(const QString &text);

// At most `limit` characters of a text quoted in a message.
QString Abbreviated(const QString &text, int limit = 40);

} // namespace qkw::grid_detail
