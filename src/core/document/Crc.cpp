#include "core/document/Crc.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"
#include "core/common/Win1250.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlNode.h"

#include <algorithm>
#include <cstring>

#include <zlib.h>

namespace qkw {

namespace {

// The single text node holding an element's value or attribute, nullptr for none.
const xmlNode *singleText(const xmlNode *first)
{
    return first && !first->next && IsTextOrCData(first) ? first : nullptr;
}

// Whether a name (of an element or an attribute) is `expected`; the checksum asks this of
// every node, so it is spelled out instead of calling strcmp.
template<size_t N>
bool nameIs(const xmlChar *name, const char (&expected)[N])
{
    if (!name)
        return false;
    for (size_t i = 0; i < N; ++i) { // the terminating zero included
        if (name[i] != static_cast<xmlChar>(expected[i]))
            return false;
    }
    return true;
}

template<size_t N>
bool elementIs(const xmlNode *node, const char (&name)[N])
{
    return node->type == XML_ELEMENT_NODE && nameIs(node->name, name);
}

// The node's own `crc` attribute (not in a namespace), or nullptr.
const xmlAttr *crcAttribute(const xmlNode *node)
{
    for (const xmlAttr *attr = node->properties; attr; attr = attr->next) {
        if (!attr->ns && nameIs(attr->name, "crc"))
            return attr;
    }
    return nullptr;
}

QByteArrayView view(const xmlChar *text)
{
    return text ? QByteArrayView(reinterpret_cast<const char *>(text)) : QByteArrayView("");
}

// The value of a node as it stands in the file (never decoded), in UTF-8: a view into the
// tree where it is one text (the usual case), else a copy made in `scratch`; false when the
// node holds no single value.
bool storedText(const xmlNode *node, QByteArray &scratch, QByteArrayView &text)
{
    if (!IsElement(node))
        return false;
    if (elementIs(node, "input")) {
        const xmlAttr *value = FindAttribute(node, "value");
        if (!value) {
            text = QByteArrayView("");
        } else if (const xmlNode *single = singleText(value->children)) {
            text = view(single->content);
        } else {
            scratch = GetAttribute(node, "value").toUtf8();
            text = scratch;
        }
        return true;
    }
    if (elementIs(node, "textarea")) {
        if (const xmlNode *single = singleText(node->children)) {
            text = view(single->content);
        } else {
            scratch = NodeText(node).toUtf8();
            text = scratch;
        }
        return true;
    }
    if (!node->children) {
        text = QByteArrayView("");
        return true;
    }
    if (node->children->next)
        return false;
    const xmlNode *child = node->children;
    if (IsTextOrCData(child)) {
        text = view(child->content);
        return true;
    }
    return storedText(child, scratch, text);
}

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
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

// The bytes of `text` that `keep` accepts. Only ASCII bytes are ever kept, so filtering the
// UTF-8 text gives the same bytes as filtering its Windows-1250 form.
void keepOnly(QByteArrayView text, bool (*keep)(char), QByteArray &out)
{
    out.clear();
    for (char c : text) {
        if (keep(c))
            out.append(c);
    }
}

enum class TCrcKind : quint8 { CheckBox, Amount, Digits, Text };

// The kind a node's `crc` attribute names; Text for anything else.
TCrcKind crcKind(const xmlAttr *crc)
{
    const xmlNode *text = crc ? singleText(crc->children) : nullptr;
    const char *kind = text && text->content ? reinterpret_cast<const char *>(text->content) : "";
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

// Buffers reused from node to node: no allocation per node once they are large enough.
struct TScratch
{
    QByteArray copy;
    QByteArray bytes;
};

// The checksum of many short texts: they are gathered and hashed in large pieces.
class TCrcStream
{
public:
    void Add(QByteArrayView bytes)
    {
        m_pending.append(bytes);
        if (m_pending.size() >= 1 << 16)
            flush();
    }
    quint32 Finish()
    {
        flush();
        return m_state;
    }

private:
    void flush()
    {
        m_state = CrcUpdate(m_state, m_pending);
        m_pending.clear();
    }

    quint32 m_state = CrcInit();
    QByteArray m_pending;
};

// The Windows-1250 bytes one node contributes: a view of the tree or of `scratch`.
QByteArrayView contribution(const xmlNode *node, TCrcKind kind, TScratch &scratch)
{
    QByteArrayView text;
    switch (kind) {
    case TCrcKind::CheckBox:
        if (!HasAttribute(node, "checked"))
            return QByteArrayView("not checked");
        scratch.bytes = ToWin1250(GetAttribute(node, "checked"));
        return scratch.bytes;
    case TCrcKind::Amount:
        if (!storedText(node, scratch.copy, text))
            unableToRetrieve(2, node);
        keepOnly(text, isAmountChar, scratch.bytes);
        return scratch.bytes;
    case TCrcKind::Digits:
        if (!storedText(node, scratch.copy, text))
            unableToRetrieve(3, node);
        keepOnly(text, isDigit, scratch.bytes);
        return scratch.bytes;
    case TCrcKind::Text:
        if (!storedText(node, scratch.copy, text))
            unableToRetrieve(1, node);
        if (isAscii(text))
            return text;
        scratch.bytes.clear();
        AppendWin1250FromUtf8(text.data(), text.size(), scratch.bytes);
        return scratch.bytes;
    }
    return {};
}

} // namespace

quint32 CrcInit()
{
    return 0xFFFFFFFFu;
}

quint32 CrcUpdate(quint32 state, QByteArrayView bytes)
{
    // zlib inverts the state before and after; the program's variant keeps it as it is.
    uLong crc = ~uLong(state) & 0xFFFFFFFFu;
    const auto *data = reinterpret_cast<const Bytef *>(bytes.data());
    for (qsizetype left = bytes.size(); left > 0;) {
        const uInt chunk = uInt(std::min<qsizetype>(left, 1 << 30));
        crc = crc32(crc, data, chunk);
        data += chunk;
        left -= chunk;
    }
    return ~quint32(crc);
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
    TScratch scratch;
    return FromWin1250(contribution(node, crcKind(crcAttribute(node)), scratch).toByteArray());
}

namespace {

// A typed table or a grid: its content is replaced whenever it is stored. (Its class list
// names it, in any letter case.)
bool isRegion(const xmlNode *node)
{
    for (const xmlAttr *attr = node->properties; attr; attr = attr->next) {
        if (attr->ns || !nameIs(attr->name, "class"))
            continue;
        const xmlNode *text = singleText(attr->children);
        if (!text)
            return false;
        const QByteArrayView classes = view(text->content);
        for (qsizetype start = 0; start <= classes.size();) {
            qsizetype end = classes.indexOf(' ', start);
            if (end < 0)
                end = classes.size();
            const QByteArrayView piece = classes.sliced(start, end - start);
            if (piece.compare("TStringGridEx", Qt::CaseInsensitive) == 0
                || piece.compare("TEMPL_grid", Qt::CaseInsensitive) == 0)
                return true;
            start = end + 1;
        }
        return false;
    }
    return false;
}

// Adds every checked element below `parent`, in document order.
void addCheckedBelow(TCrcStream &crc, const xmlNode *parent, TScratch &scratch)
{
    for (const xmlNode *child = parent->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (const xmlAttr *attr = crcAttribute(child))
            crc.Add(contribution(child, crcKind(attr), scratch));
        if (child->children)
            addCheckedBelow(crc, child, scratch);
    }
}

void collect(const xmlNode *parent, std::vector<TCheckedNodes::TItem> &items)
{
    for (const xmlNode *child = parent->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (const xmlAttr *crc = crcAttribute(child))
            items.push_back({child, quint8(crcKind(crc)), false});
        if (isRegion(child))
            items.push_back({child, 0, true});
        else
            collect(child, items);
    }
}

} // namespace

QString TCheckedNodes::Checksum(const TXmlDocument &document)
{
    const xmlNode *root = document.root();
    if (!root)
        return CrcText(CrcInit());
    if (!m_valid) {
        m_items.clear();
        collect(root, m_items);
        m_valid = true;
    }
    TCrcStream crc;
    TScratch scratch;
    for (const TItem &item : m_items) {
        if (item.Region)
            addCheckedBelow(crc, item.Node, scratch);
        else
            crc.Add(contribution(item.Node, TCrcKind(item.Kind), scratch));
    }
    return CrcText(crc.Finish());
}

QString GetCRC(const TXmlDocument &document)
{
    TCrcStream crc;
    TScratch scratch;
    if (const xmlNode *root = document.root())
        addCheckedBelow(crc, root, scratch);
    return CrcText(crc.Finish());
}

} // namespace qkw
