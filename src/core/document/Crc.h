// The application's checksum: a CRC-32 variant over the stored texts of all checked nodes.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <libxml/tree.h>

namespace qkw {

class TXmlDocument;

// CRC-32 of IEEE 802.3, reflected, initial state 0xFFFFFFFF, no final inversion.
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

} // namespace qkw
