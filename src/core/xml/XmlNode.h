// Small helpers over libxml2 nodes that speak QString: names, attributes, texts, children.
#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

namespace qkw {

inline QString XmlString(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

inline bool IsElement(const xmlNode *node)
{
    return node && node->type == XML_ELEMENT_NODE;
}

inline bool IsTextOrCData(const xmlNode *node)
{
    return node && (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE);
}

// True for an element whose (case-sensitive) name is `name`, given as ASCII.
bool ElementIs(const xmlNode *node, const char *name);

QString NodeName(const xmlNode *node);

// The attribute `name` without namespace prefix, or nullptr.
xmlAttr *FindAttribute(const xmlNode *node, const char *name);
inline bool HasAttribute(const xmlNode *node, const char *name) { return FindAttribute(node, name) != nullptr; }
// Value of the attribute, empty when it is absent.
QString GetAttribute(const xmlNode *node, const char *name);
void SetAttribute(xmlNode *node, const char *name, const QString &value);
void RemoveAttribute(xmlNode *node, const char *name);

// The node's text: for an element the concatenated text of its descendants, for a text,
// CDATA or comment node its content.
QString NodeText(const xmlNode *node);
// Text, CDATA and comment nodes get `text` as content; an element loses its children and
// gets one text child holding `text` (no child for an empty text, as a reloaded file has).
void SetNodeText(xmlNode *node, const QString &text);

int ChildCount(const xmlNode *node);
void RemoveChildren(xmlNode *node);
// Unlinks the node from its tree and frees it with its subtree.
void RemoveNode(xmlNode *node);

// The node serialised as XML text (for messages).
QString NodeXml(const xmlNode *node);

} // namespace qkw
