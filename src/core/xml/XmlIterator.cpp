/*
 * Walks a subtree in pre-order with an explicit stack holding one entry per depth; moving to a
 * sibling overwrites the top entry instead of pushing a new one. The constructor seeds the stack
 * with the root and calls Next(), so the root is stepped past and the first match is current at
 * once. Next() repeats step() until passes() accepts the node or the walk ends.
 */
#include "core/xml/XmlIterator.h"

#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"

#include <cstring>

namespace qkw {

TXmlterator::TXmlterator(xmlNode *root, const QString &name, const QString &attributeName, TXmlteratorFilter filter)
    : m_root(root), m_filter(filter), m_name(name), m_nameUtf8(name.toUtf8()), m_attributeUtf8(attributeName.toUtf8())
{
    if (!root) {
        m_eof = true;
        return;
    }
    m_stack.push_back({root, nullptr, 0, false});
    m_current = root;
    Next();
}

void TXmlterator::Next()
{
    while (!m_eof) {
        if (!step())
            return;
        if (passes(m_current))
            return;
    }
}

// One move of the pre-order walk; false when the walk is over.
bool TXmlterator::step()
{
    for (;;) {
        if (m_stack.empty()) {
            m_eof = true;
            return false;
        }
        TXmlteratorStackElement &top = m_stack.back();
        // Descend before moving sideways; ChildrenDone keeps a parent that was just returned to
        // from being entered again.
        if (top.Node->children && !top.ChildrenDone && top.Node->type != XML_ATTRIBUTE_NODE) {
            xmlNode *first = top.Node->children;
            m_stack.push_back({first, top.Node, 0, false});
            m_current = first;
            return true;
        }
        // Only the root entry has no parent, so the walk never reaches the root's siblings.
        if (!top.Parent) {
            m_eof = true;
            return false;
        }
        ++top.Index;
        if (xmlNode *next = top.Node->next) {
            top.Node = next;
            top.ChildrenDone = false;
            m_current = next;
            return true;
        }
        m_stack.pop_back();
        if (m_stack.empty()) {
            m_eof = true;
            return false;
        }
        // Its children are finished; the next turn moves on to its sibling or climbs further.
        m_stack.back().ChildrenDone = true;
    }
}

bool TXmlterator::passes(const xmlNode *node) const
{
    switch (m_filter) {
    case TXmlteratorFilter::AnyNode:
        return true;
    case TXmlteratorFilter::Element:
        return IsElement(node);
    case TXmlteratorFilter::ElementName:
        return IsElement(node) && node->name
            && std::strcmp(reinterpret_cast<const char *>(node->name), m_nameUtf8.constData()) == 0;
    case TXmlteratorFilter::HasAttribute:
        return FindAttribute(node, m_attributeUtf8.constData()) != nullptr;
    case TXmlteratorFilter::AttributeValue:
        return FindAttribute(node, m_attributeUtf8.constData())
            && GetAttribute(node, m_attributeUtf8.constData()) == m_name;
    case TXmlteratorFilter::ClassContains:
        return FindAttribute(node, "class") && HasClass(node, m_name);
    }
    return false;
}

} // namespace qkw
