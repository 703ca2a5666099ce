// Node operations shared by the document, the configuration and the task catalogue:
// lookup by id, class lists, reading and writing stored values, copying, model removal.
#pragma once

#include "core/xml/XmlDocument.h"

#include <QString>

#include <libxml/tree.h>

namespace qkw {

// The first element (pre-order, from the root element itself) whose `id` equals `id`.
xmlNode *FindNodeById(const TXmlDocument &document, const QString &id);
xmlNode *FindNodeById(xmlNode *root, const QString &id);

// True when the node's `class` list (split at single blanks) holds `name`, ignoring case.
bool HasClass(const xmlNode *node, const QString &name);

// An `input` with a `value`, or an element whose only child is text, CDATA or a value node.
bool IsValueNode(const xmlNode *node);

// The field value stored in the node, base64-decoded from Windows-1250 where marked.
QString GetNodeValue(const xmlNode *node);

// Stores `text` in the node as base64 of its Windows-1250 bytes, with the marker attribute.
void SetNodeValue(xmlNode *node, const QString &text);

// A new node of `destination` copied from `source` (deep: with its subtree), not inserted
// anywhere. Raises EError "CopyNode() >> unsupported " for node types it cannot copy.
XmlNodeOwner CopyNode(TXmlDocument &destination, const xmlNode *source, bool deep);

// Appends `child` as the last child of `parent` and gives up ownership; returns the node.
xmlNode *AppendChild(xmlNode *parent, XmlNodeOwner child);

// Removes every model of a repeatable section (class TEMPL_repeatable) below `root`.
void RemoveRepeatables(xmlNode *root);

} // namespace qkw
