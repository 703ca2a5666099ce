#include "core/common/Win1250.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace qkw {

namespace {

bool isAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool isAscii(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// The code page's encoder substitutes 0x1A (SUB) for a character it cannot map, one
// byte per code point. We write "?" instead, as the stored format expects.
constexpr char EncoderSubstitute = 0x1A;

} // namespace

QByteArray ToWin1250(const QString &text)
{
    if (isAscii(text))
        return text.toLatin1();

    QStringEncoder encoder("windows-1250");
    QByteArray bytes = encoder.encode(text);
    if (!bytes.contains(EncoderSubstitute))
        return bytes;

    // Walk the code points alongside the bytes: each code point gave exactly one byte.
    const QList<uint> codePoints = text.toUcs4();
    if (codePoints.size() != bytes.size()) {
        // Not the one-byte-per-code-point shape we expect: encode point by point.
        QByteArray result;
        result.reserve(codePoints.size());
        for (uint cp : codePoints) {
            const QByteArray one = encoder.encode(QString::fromUcs4(reinterpret_cast<const char32_t *>(&cp), 1));
            result.append(one.size() == 1 && (one[0] != EncoderSubstitute || cp == 0x1A) ? one[0] : '?');
        }
        return result;
    }
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == EncoderSubstitute && codePoints[i] != 0x1A)
            bytes[i] = '?';
    }
    return bytes;
}

QString FromWin1250(const QByteArray &bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder("windows-1250");
    return decoder.decode(bytes);
}

} // namespace qkw
