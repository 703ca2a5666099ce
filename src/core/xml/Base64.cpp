/*
 * Encodes through Qt's Base64; decoding first keeps only alphabet digits, then hands them to Qt's
 * decoder.
 */
#include "core/xml/Base64.h"

namespace qkw {

QString Base64Encode(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray Base64Decode(const QString &text)
{
    QByteArray digits;
    digits.reserve(text.size());
    for (QChar c : text) {
        // A UTF-16 unit above 127 never matches, so it is skipped.
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/')
            digits.append(char(u));
    }
    return QByteArray::fromBase64(digits);
}

} // namespace qkw
