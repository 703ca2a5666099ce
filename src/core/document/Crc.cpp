#include "core/document/Crc.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"
#include "core/common/Win1250.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"

#include <array>
#include <cstring>

namespace qkw {

namespace {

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

// The single text node holding an element's value or attribute, nullptr for none.
const xmlNode *singleText(const xmlNode *first)
{
    return first && !first->next && IsTextOrCData(first) ? first : nullptr;
}

// Appends the value of a node as it stands in the file (never decoded), in UTF-8; false
// when the node holds no single value.
bool appendStoredText(const xmlNode *node, QByteArray &out)
{
    if (!IsElement(node))
        return false;
    if (ElementIs(node, "input")) {
        const xmlAttr *value = FindAttribute(node, "value");
        if (!value)
            return true;
        if (const xmlNode *text = singleText(value->children)) {
            out.append(reinterpret_cast<const char *>(text->content));
            return true;
        }
        out.append(GetAttribute(node, "value").toUtf8());
        return true;
    }
    if (ElementIs(node, "textarea")) {
        if (const xmlNode *text = singleText(node->children))
            out.append(reinterpret_cast<const char *>(text->content));
        else
            out.append(NodeText(node).toUtf8());
        return true;
    }
    if (!node->children)
        return true;
    if (node->children->next)
        return false;
    const xmlNode *child = node->children;
    if (IsTextOrCData(child)) {
        out.append(reinterpret_cast<const char *>(child->content));
        return true;
    }
    return appendStoredText(child, out);
}

bool isAscii(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Keeps the bytes `keep` accepts. Only ASCII bytes are ever kept, so filtering the UTF-8
// text gives the same bytes as filtering its Windows-1250 form.
void keepOnly(QByteArray &bytes, bool (*keep)(char))
{
    qsizetype kept = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (keep(bytes[i]))
            bytes[kept++] = bytes[i];
    }
    bytes.truncate(kept);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Amounts keep their digits, sign and the decimal separator (",").
bool isAmountChar(char c)
{
    return isDigit(c) || c == '-' || c == ',';
}

// The node's checksum kind as stored (UTF-8), empty when it is not a single text.
const char *kindOf(const xmlNode *node)
{
    const xmlAttr *attr = FindAttribute(node, "crc");
    const xmlNode *text = attr ? singleText(attr->children) : nullptr;
    return text && text->content ? reinterpret_cast<const char *>(text->content) : "";
}

enum class TCrcKind { CheckBox, Amount, Digits, Text };

TCrcKind crcKind(const xmlNode *node)
{
    const char *kind = kindOf(node);
    if (std::strcmp(kind, "checkbox") == 0)
        return TCrcKind::CheckBox;
    if (std::strcmp(kind, "cash") == 0 || std::strcmp(kind, "percent") == 0)
        return TCrcKind::Amount;
    if (std::strcmp(kind, "tele") == 0 || std::strcmp(kind, "nip") == 0 || std::strcmp(kind, "regon") == 0)
        return TCrcKind::Digits;
    return TCrcKind::Text;
}

[[noreturn]] void unableToRetrieve(int variant, const xmlNode *node)
{
    throw EError(u"TDocument.GetCRC() >> unable to rertieve node value for CRC %1!\r\n%2"_s
                     .arg(variant)
                     .arg(NodeXml(node)));
}

// The Windows-1250 bytes one node contributes, written into `out` (which is cleared first).
void contribution(const xmlNode *node, QByteArray &out)
{
    out.clear();
    switch (crcKind(node)) {
    case TCrcKind::CheckBox:
        out = HasAttribute(node, "checked") ? ToWin1250(GetAttribute(node, "checked")) : QByteArrayLiteral("not checked");
        return;
    case TCrcKind::Amount:
        if (!appendStoredText(node, out))
            unableToRetrieve(2, node);
        keepOnly(out, isAmountChar);
        return;
    case TCrcKind::Digits:
        if (!appendStoredText(node, out))
            unableToRetrieve(3, node);
        keepOnly(out, isDigit);
        return;
    case TCrcKind::Text:
        if (!appendStoredText(node, out))
            unableToRetrieve(1, node);
        if (!isAscii(out))
            out = ToWin1250(QString::fromUtf8(out));
        return;
    }
}

} // namespace

quint32 CrcInit()
{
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
    return u"%1"_s.arg(value, 8, 16, QChar(u'0')).toUpper();
}

QString CrcNodeText(const xmlNode *node)
{
    QByteArray bytes;
    contribution(node, bytes);
    return FromWin1250(bytes);
}

QString GetCRC(const TXmlDocument &document)
{
    quint32 state = CrcInit();
    QByteArray bytes; // reused: no allocation per node once it is large enough
    for (TXmlterator it = TXmlterator::withAttribute(document.root(), u"crc"_s); !it.Eof(); it.Next()) {
        contribution(it.Current(), bytes);
        state = CrcUpdate(state, bytes);
    }
    return CrcText(state);
}

} // namespace qkw
