/*
 * Finds elements by id or class, reads and writes form values, copies nodes across documents and
 * strips repeatable templates. Writing always stores Base64 of the text's ToWin1250 bytes and
 * marks any element it writes into with "base64" in value_encoding for an input or encoding
 * otherwise; reading decodes only where that marker is present. CopyNode builds detached copies
 * held by XmlNodeOwner, which AppendChild takes over when it links the copy as last child.
 */
#include "core/xml/XmlUtils.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"
#include "core/common/Win1250.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"
#include "core/xml/Base64.h"

#include <QStringList>

#include <cstring>
#include <vector>

namespace qkw {

namespace {

const QString Base64Marker = u"base64"_s;

QString decodeStored(const QString &stored)
{
    return FromWin1250(Base64Decode(stored));
}

QString encodeForStore(const QString &text)
{
    return Base64Encode(ToWin1250(text));
}

// Returns the single child of any node type, or nullptr when there are none or several.
xmlNode *onlyChild(const xmlNode *node)
{
    if (!node || !node->children || node->children->next)
        return nullptr;
    return node->children;
}

bool idEquals(const xmlNode *node, const QByteArray &id)
{
    const xmlAttr *attr = FindAttribute(node, "id");
    if (!attr)
        return false;
    const xmlNode *text = attr->children;
    // Usual shape, a single text child: its bytes are compared with the id's UTF-8 without
    // building a QString.
    if (text && !text->next && text->type == XML_TEXT_NODE)
        return std::strcmp(reinterpret_cast<const char *>(text->content), id.constData()) == 0;
    return GetAttribute(node, "id") == QString::fromUtf8(id);
}

xmlNs *matchingNamespace(TXmlDocument &destination, const xmlNs *sourceNs)
{
    // The copy uses the destination's own declaration with the same URI; without one, nullptr
    // leaves the copy unqualified.
    if (!sourceNs || !sourceNs->href)
        return nullptr;
    return xmlSearchNsByHref(destination.get(), destination.root(), sourceNs->href);
}

} // namespace

xmlNode *FindNodeById(xmlNode *root, const QString &id)
{
    if (!IsElement(root))
        return nullptr;
    const QByteArray utf8 = id.toUtf8();
    // Pre-order over elements only, following the tree's own links (no stack).
    xmlNode *node = root;
    for (;;) {
        if (idEquals(node, utf8))
            return node;
        xmlNode *next = node->children;
        while (next && next->type != XML_ELEMENT_NODE)
            next = next->next;
        if (next) {
            node = next;
            continue;
        }
        // No element child: climb until the node or an ancestor has a later element sibling;
        // reaching the root ends the search, so the root's siblings are never examined.
        for (;;) {
            if (node == root)
                return nullptr;
            next = node->next;
            while (next && next->type != XML_ELEMENT_NODE)
                next = next->next;
            if (next)
                break;
            node = node->parent;
        }
        node = next;
    }
}

xmlNode *FindNodeById(const TXmlDocument &document, const QString &id)
{
    return FindNodeById(document.root(), id);
}

bool HasClass(const xmlNode *node, const QString &name)
{
    if (!FindAttribute(node, "class"))
        return false;
    // Split on single spaces and compared case-insensitively: class="Field  templ_REPEATABLE"
    // yields Field, an empty piece and templ_REPEATABLE, and the last matches TEMPL_repeatable.
    const QStringList pieces = GetAttribute(node, "class").split(u' ');
    for (const QString &piece : pieces) {
        if (piece.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool IsValueNode(const xmlNode *node)
{
    if (!IsElement(node))
        return false;
    if (ElementIs(node, "input") && HasAttribute(node, "value"))
        return true;
    // Otherwise exactly one child, a text or CDATA node or a value node itself:
    // <td><span>5</span></td> qualifies through the span, <td>a<b/></td> does not.
    const xmlNode *child = onlyChild(node);
    return child && (IsTextOrCData(child) || IsValueNode(child));
}

QString GetNodeValue(const xmlNode *node)
{
    if (!IsElement(node))
        return {};
    if (ElementIs(node, "input")) {
        if (!HasAttribute(node, "value"))
            return {};
        const QString value = GetAttribute(node, "value");
        // The marker is compared exactly, so "BASE64" leaves the value undecoded.
        return GetAttribute(node, "value_encoding") == Base64Marker ? decodeStored(value) : value;
    }
    if (ElementIs(node, "textarea")) {
        const QString text = NodeText(node);
        return GetAttribute(node, "encoding") == Base64Marker ? decodeStored(text) : text;
    }
    // For a text or CDATA only child the marker is read from this element; for an element only
    // child both value and marker come from that child.
    const xmlNode *child = onlyChild(node);
    if (!child)
        return {};
    if (IsTextOrCData(child)) {
        const QString text = NodeText(child);
        return GetAttribute(node, "encoding") == Base64Marker ? decodeStored(text) : text;
    }
    if (IsValueNode(child))
        return GetNodeValue(child);
    return {};
}

void SetNodeValue(xmlNode *node, const QString &text)
{
    if (!node)
        return;
    const QString encoded = encodeForStore(text);
    if (IsTextOrCData(node)) {
        SetNodeText(node, encoded);
        return;
    }
    if (!IsElement(node))
        return;
    if (ElementIs(node, "input")) {
        SetAttribute(node, "value", encoded);
        SetAttribute(node, "value_encoding", Base64Marker);
        return;
    }
    if (ElementIs(node, "textarea")) {
        SetNodeText(node, encoded);
        SetAttribute(node, "encoding", Base64Marker);
        return;
    }
    // An element holding an input gives the value to its first direct input child; deeper inputs
    // are not searched.
    for (xmlNode *child = node->children; child; child = child->next) {
        if (ElementIs(child, "input")) {
            SetAttribute(child, "value", encoded);
            SetAttribute(child, "value_encoding", Base64Marker);
            return;
        }
    }
    if (!node->children) {
        SetNodeText(node, encoded);
        SetAttribute(node, "encoding", Base64Marker);
        return;
    }
    // Otherwise the first text or CDATA child is overwritten; an element with neither an input nor
    // a text child is left unchanged.
    for (xmlNode *child = node->children; child; child = child->next) {
        if (IsTextOrCData(child)) {
            SetNodeText(child, encoded);
            SetAttribute(node, "encoding", Base64Marker);
            return;
        }
    }
}

XmlNodeOwner CopyNode(TXmlDocument &destination, const xmlNode *source, bool deep)
{
    // A null source or destination, a node type not handled below, and a failed creation all throw
    // EError.
    if (!source || destination.isNull())
        throw EError(u"CopyNode() >> unsupported "_s);
    xmlDoc *doc = destination.get();
    XmlNodeOwner copy;
    switch (source->type) {
    case XML_ELEMENT_NODE:
        copy.reset(xmlNewDocNode(doc, matchingNamespace(destination, source->ns), source->name, nullptr));
        break;
    case XML_ATTRIBUTE_NODE: {
        // The value is flattened to one string with entity references replaced and returned as a
        // free attribute of the destination document.
        xmlChar *value = xmlNodeListGetString(source->doc, source->children, 1);
        xmlAttr *attr = xmlNewDocProp(doc, source->name, value);
        xmlFree(value);
        copy.reset(reinterpret_cast<xmlNode *>(attr));
        return copy; // attributes have no children of their own to copy
    }
    case XML_TEXT_NODE:
        copy.reset(xmlNewDocText(doc, source->content));
        break;
    case XML_CDATA_SECTION_NODE:
        copy.reset(xmlNewCDataBlock(doc, source->content, source->content ? int(xmlStrlen(source->content)) : 0));
        break;
    case XML_COMMENT_NODE:
        copy.reset(xmlNewDocComment(doc, source->content));
        break;
    case XML_ENTITY_REF_NODE:
        copy.reset(xmlNewReference(doc, source->name));
        return copy; // its content is the entity's, not its own
    default:
        throw EError(u"CopyNode() >> unsupported "_s);
    }
    if (!copy)
        throw EError(u"CopyNode() >> unsupported "_s);

    if (source->type == XML_ELEMENT_NODE) {
        for (const xmlAttr *attr = source->properties; attr; attr = attr->next) {
            xmlChar *value = xmlNodeListGetString(source->doc, attr->children, 1);
            if (attr->ns)
                xmlNewNsProp(copy.get(), matchingNamespace(destination, attr->ns), attr->name, value);
            else
                xmlNewProp(copy.get(), attr->name, value);
            xmlFree(value);
        }
        if (deep) {
            // A child of an unhandled type, such as a processing instruction, throws out of the
            // whole copy; the owners unwind and free every partial copy.
            for (const xmlNode *child = source->children; child; child = child->next)
                AppendChild(copy.get(), CopyNode(destination, child, true));
        }
    }
    return copy;
}

xmlNode *AppendChild(xmlNode *parent, XmlNodeOwner child)
{
    xmlNode *node = child.get();
    // With a null parent, the node is freed as the owner goes out of scope on return.
    if (!parent || !node)
        return nullptr;
    // Adjacent text nodes are not merged: add the node as it is.
    node->parent = parent;
    // The node's own links are overwritten, not unlinked, so it must not sit in a tree yet; its
    // doc stays as it was created.
    node->next = nullptr;
    node->prev = parent->last;
    if (parent->last)
        parent->last->next = node;
    else
        parent->children = node;
    parent->last = node;
    child.release();
    return node;
}

void RemoveRepeatables(xmlNode *root)
{
    std::vector<xmlNode *> models;
    for (TXmlterator it(root, u"TEMPL_repeatable"_s, {}, TXmlteratorFilter::ClassContains); !it.Eof();
         it.Next()) {
        models.push_back(it.Current());
        RemoveChildren(it.Current()); // nested models go with their parent
    }
    // Models are freed only after the walk, since freeing the current node would leave the
    // iterator's stack on freed memory; emptying it mid-walk is allowed.
    for (xmlNode *model : models)
        RemoveNode(model);
}

} // namespace qkw
