/*
 * Computes a checksum over the document's values marked with a `crc` attribute. GetCRC walks the
 * elements that carry that attribute in iterator order and normalises each value by its crc kind
 * through CrcNodeText. Each value becomes Windows-1250 bytes that feed one running state, and the
 * result is printed as eight upper-case hex digits. CrcInit, CrcUpdate and CrcOfList expose the
 * same state for plain string lists. Values are joined with no separator, so "12","3" and "1","23"
 * give the same result.
 */
#include "document/Crc.h"

#include "common/Error.h"
#include "common/Win1250.h"
#include "document/XmlDocument.h"
#include "document/XmlIterator.h"
#include "document/XmlNode.h"

#include <array>
#include <optional>

namespace qkw {

namespace {

// Entry n is n pushed through eight one-bit steps, each shifting right and xoring the constant
// when the dropped bit was 1; entry 0 stays 0.
constexpr std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<quint32, 256> CrcTable = makeCrcTable();

// The value of a node as it stands in the file (never decoded); nullopt when the node
// holds no single value.
std::optional<QString> storedText(const xmlNode *node)
{
    if (!IsElement(node))
        return std::nullopt;
    if (ElementIs(node, "input"))
        return GetAttribute(node, "value");
    // A textarea's value is taken from its own text, whatever its children are.
    if (ElementIs(node, "textarea"))
        return NodeText(node);
    // An element with no children stores an empty value, not a missing one.
    if (!node->children)
        return QString();
    // Two or more children give no single value; CrcNodeText turns that into an error.
    if (node->children->next)
        return std::nullopt;
    const xmlNode *child = node->children;
    if (IsTextOrCData(child))
        return NodeText(child);
    // A lone element child is examined in turn, so <td><span>x</span></td> yields "x".
    return storedText(child);
}

QString keepOnly(const QString &text, bool (*keep)(char16_t))
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (keep(c.unicode()))
            result.append(c);
    }
    return result;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Amounts keep their digits, sign and the decimal separator (",").
bool isAmountChar(char16_t c)
{
    // With keepOnly this turns "-1 234,50 zł" into "-1234,50".
    return isDigit(c) || c == u'-' || c == u',';
}

[[noreturn]] void unableToRetrieve(int variant, const xmlNode *node)
{
    throw EError(QStringLiteral("TDocument.GetCRC() >> unable to rertieve node value for CRC %1!\r\n%2")
                     .arg(variant)
                     .arg(NodeXml(node)));
}

} // namespace

quint32 CrcInit()
{
    // The final state is formatted as it stands, with no closing inversion.
    return 0xFFFFFFFFu;
}

quint32 CrcUpdate(quint32 state, QByteArrayView bytes)
{
    for (char b : bytes)
        state = CrcTable[(state ^ static_cast<unsigned char>(b)) & 0xFFu] ^ (state >> 8);
    return state;
}

quint32 CrcOfList(const QStringList &texts)
{
    quint32 state = CrcInit();
    for (const QString &text : texts)
        state = CrcUpdate(state, ToWin1250(text));
    return state;
}

QString CrcText(quint32 value)
{
    // Zero-padded to eight digits: 0xABC gives "00000ABC".
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

QString CrcNodeText(const xmlNode *node)
{
    const QString kind = GetAttribute(node, "crc");
    if (kind == QLatin1String("checkbox"))
        return HasAttribute(node, "checked") ? GetAttribute(node, "checked") : QStringLiteral("not checked");

    const std::optional<QString> stored = storedText(node);
    if (kind == QLatin1String("cash") || kind == QLatin1String("percent")) {
        // The number in the error tells the branch: 2 for amounts, 3 for digit-only kinds, 1 for
        // the rest.
        if (!stored)
            unableToRetrieve(2, node);
        return keepOnly(*stored, isAmountChar);
    }
    if (kind == QLatin1String("tele") || kind == QLatin1String("nip") || kind == QLatin1String("regon")) {
        if (!stored)
            unableToRetrieve(3, node);
        return keepOnly(*stored, isDigit);
    }
    if (!stored)
        unableToRetrieve(1, node);
    return *stored;
}

QString GetCRC(const TXmlDocument &document)
{
    quint32 state = CrcInit();
    for (TXmlterator it = TXmlterator::withAttribute(document.root(), QStringLiteral("crc")); !it.Eof(); it.Next())
        state = CrcUpdate(state, ToWin1250(CrcNodeText(it.Current())));
    return CrcText(state);
}

} // namespace qkw
