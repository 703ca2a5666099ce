// The application's checksum: a CRC-32 variant over the stored texts of all checked nodes.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <libxml/tree.h>

#include <vector>

namespace qkw {

class TXmlDocument;

// CRC-32 of IEEE 802.3, reflected, initial state 0xFFFFFFFF, no final inversion (zlib's
// crc32 without its inversions).
quint32 CrcInit();
quint32 CrcUpdate(quint32 state, QByteArrayView bytes);
// The texts' Windows-1250 bytes in list order, no separators.
quint32 CrcOfList(const QStringList &texts);
// Eight upper-case hexadecimal digits.
QString CrcText(quint32 value);

// The text one node contributes (its `crc` kind decides the normalisation). Raises
// EError "TDocument.GetCRC() >> unable to rertieve node value for CRC n!..." when the
// node holds no single value.
QString CrcNodeText(const xmlNode *node);

// The checksum of the whole document: every node below the root element that carries a
// `crc` attribute, in document order.
QString GetCRC(const TXmlDocument &document);

// The checked nodes of one document in document order, kept from one checksum to the next.
// The typed tables and grids are stored by replacing their content, so the checked nodes
// inside them are looked up at every checksum; the rest of the list is rebuilt only after
// Invalidate (a change of the document's structure: loading, jobs, attachments).
class TCheckedNodes
{
public:
    void Invalidate() { m_valid = false; }
    // The same text as GetCRC(document).
    QString Checksum(const TXmlDocument &document);

    struct TItem
    {
        const xmlNode *Node;
        quint8 Kind; // how the node's text is normalised (its `crc` attribute)
        bool Region; // a table or grid: its checked descendants, found at every checksum
    };

private:
    std::vector<TItem> m_items;
    bool m_valid = false;
};

} // namespace qkw
