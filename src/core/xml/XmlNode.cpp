/*
 * Bridges libxml2 nodes and QString: names and texts are converted from UTF-8, and strings libxml2
 * allocates for a result are converted and then released. Each function that takes a node accepts
 * null and then returns an empty value or does nothing.
 */
#include "core/xml/XmlNode.h"

#include <cstring>

namespace qkw {

namespace {
const xmlChar *asXml(const char *ascii)
{
    return reinterpret_cast<const xmlChar *>(ascii);
}
} // namespace

bool ElementIs(const xmlNode *node, const char *name)
{
    return IsElement(node) && node->name && std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

QString NodeName(const xmlNode *node)
{
    return node ? XmlString(node->name) : QString();
}

xmlAttr *FindAttribute(const xmlNode *node, const char *name)
{
    if (!IsElement(node))
        return nullptr;
    // Only an attribute outside any namespace matches, even when a namespaced one shares its local
    // name.
    for (xmlAttr *attr = node->properties; attr; attr = attr->next) {
        if (!attr->ns && attr->name && std::strcmp(reinterpret_cast<const char *>(attr->name), name) == 0)
            return attr;
    }
    return nullptr;
}

QString GetAttribute(const xmlNode *node, const char *name)
{
    const xmlAttr *attr = FindAttribute(node, name);
    if (!attr)
        return {};
    // The usual shape: one text child holding the whole value.
    if (attr->children && !attr->children->next && attr->children->type == XML_TEXT_NODE)
        return XmlString(attr->children->content);
    // Any other shape, such as text split by entity references, is joined into one
    // libxml2-allocated string with references replaced, then freed.
    xmlChar *value = xmlNodeListGetString(attr->doc, attr->children, 1);
    QString result = XmlString(value);
    xmlFree(value);
    return result;
}

void SetAttribute(xmlNode *node, const char *name, const QString &value)
{
    if (!IsElement(node))
        return;
    const QByteArray utf8 = value.toUtf8();
    // xmlSetProp replaces an existing value or adds the attribute.
    xmlSetProp(node, asXml(name), asXml(utf8.constData()));
}

void RemoveAttribute(xmlNode *node, const char *name)
{
    if (xmlAttr *attr = FindAttribute(node, name))
        xmlRemoveProp(attr);
}

QString NodeText(const xmlNode *node)
{
    if (!node)
        return {};
    if (IsTextOrCData(node) || node->type == XML_COMMENT_NODE)
        return XmlString(node->content);
    // An element's text comes from xmlNodeGetContent, a new string freed after conversion.
    xmlChar *content = xmlNodeGetContent(node);
    QString result = XmlString(content);
    xmlFree(content);
    return result;
}

void SetNodeText(xmlNode *node, const QString &text)
{
    if (!node)
        return;
    const QByteArray utf8 = text.toUtf8();
    if (IsTextOrCData(node) || node->type == XML_COMMENT_NODE) {
        // Raw content: no entity parsing of "&" in the text.
        xmlNodeSetContentLen(node, nullptr, 0);
        xmlNodeAddContentLen(node, asXml(utf8.constData()), int(utf8.size()));
        return;
    }
    if (!IsElement(node))
        return;
    // The text replaces every existing child, elements included.
    RemoveChildren(node);
    if (!utf8.isEmpty())
        xmlAddChild(node, xmlNewDocTextLen(node->doc, asXml(utf8.constData()), int(utf8.size())));
}

int ChildCount(const xmlNode *node)
{
    int count = 0;
    if (node) {
        // Every child counts, text and comment nodes included.
        for (const xmlNode *child = node->children; child; child = child->next)
            ++count;
    }
    return count;
}

void RemoveChildren(xmlNode *node)
{
    // Attribute nodes are skipped.
    if (!node || node->type == XML_ATTRIBUTE_NODE)
        return;
    xmlNode *child = node->children;
    while (child) {
        // The sibling is read before the child is freed, since its links go with it.
        xmlNode *next = child->next;
        xmlUnlinkNode(child);
        xmlFreeNode(child);
        child = next;
    }
}

void RemoveNode(xmlNode *node)
{
    if (!node)
        return;
    xmlUnlinkNode(node);
    xmlFreeNode(node);
}

QString NodeXml(const xmlNode *node)
{
    if (!node)
        return {};
    xmlBuffer *buffer = xmlBufferCreate();
    // Level 0 and no formatting: the node is written as it stands, with no indentation added.
    xmlNodeDump(buffer, node->doc, const_cast<xmlNode *>(node), 0, 0);
    QString result = XmlString(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
    return result;
}

} // namespace qkw
