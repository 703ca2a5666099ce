#include "core/common/Win1250.h"

#include <QStringDecoder>

#include <array>
#include <memory>

namespace qkw {

namespace {

// Both directions of the code page as tables, made once from the toolkit's codec: the
// character of every byte, and the byte of every character of the Basic Multilingual Plane,
// "?" for a character the code page lacks. (The codec has no fallbacks for this code page:
// every character it encodes is one the code page decodes to; a test holds it to that.)
struct TCodePage
{
    std::array<char, 0x10000> byteOf{};
    std::array<char16_t, 256> charOf{};

    TCodePage()
    {
        QByteArray every(256, '\0');
        for (int b = 0; b < 256; ++b)
            every[b] = char(b);
        QStringDecoder decoder("windows-1250");
        const QString decoded = decoder.decode(every);
        byteOf.fill('?');
        for (int b = 0; b < 256; ++b) {
            charOf[size_t(b)] = b < decoded.size() ? decoded.at(b).unicode() : char16_t(0xFFFD);
            if (charOf[size_t(b)] != 0xFFFD)
                byteOf[charOf[size_t(b)]] = char(b);
        }
    }
};

const TCodePage &codePage()
{
    static const TCodePage table;
    return table;
}

} // namespace

QByteArray ToWin1250(const QString &text)
{
    const TCodePage &table = codePage();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            bytes.append(char(c));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            bytes.append('?'); // one character beyond the plane the code page covers
            ++i;
        } else {
            bytes.append(table.byteOf[c]);
        }
    }
    return bytes;
}

void AppendWin1250FromUtf8(const char *utf8, qsizetype size, QByteArray &out)
{
    const TCodePage &table = codePage();
    const auto *p = reinterpret_cast<const unsigned char *>(utf8);
    const unsigned char *end = p + size;
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            out.append(char(lead));
            ++p;
            continue;
        }
        // The length of the sequence and the bits of its lead byte; anything malformed is
        // one "?" per byte, as a replacement character would be.
        int length = 0;
        char32_t cp = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
        }
        bool valid = length > 0 && end - p >= length;
        for (int k = 1; valid && k < length; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (p[k] & 0x3F);
        }
        if (!valid) {
            out.append('?');
            ++p;
            continue;
        }
        out.append(cp < 0x10000 ? table.byteOf[cp] : '?');
        p += length;
    }
}

QString FromWin1250(const QByteArray &bytes)
{
    const TCodePage &table = codePage();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = table.charOf[static_cast<unsigned char>(bytes.at(i))];
    return text;
}

} // namespace qkw
