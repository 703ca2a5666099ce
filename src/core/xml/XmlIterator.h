// TXmlterator: filtered pre-order walk over the descendants of one XML node.
#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <vector>

namespace qkw {

enum class TXmlteratorFilter : quint8 {
    AnyNode = 0,        // every node
    Element = 1,        // every element
    ElementName = 2,    // elements named `Name` (case-sensitive)
    HasAttribute = 3,   // nodes carrying the attribute `AttributeName`
    AttributeValue = 4, // nodes whose attribute `AttributeName` equals `Name`
    ClassContains = 5,  // nodes with a `class` list that holds `Name` (HasClass)
};

struct TXmlteratorStackElement
{
    xmlNode *Node = nullptr;
    xmlNode *Parent = nullptr;
    int Index = 0;
    bool ChildrenDone = false;
};

// Walks the descendants of `root` in document order, the root itself never reported.
// Stands on the first reported node after construction. The children of the current
// node are looked up anew at every step, so the caller may remove them before Next():
// the walk then goes on after the current node.
class TXmlterator
{
public:
    TXmlterator(xmlNode *root, const QString &name, const QString &attributeName, TXmlteratorFilter filter);

    // Convenience forms for the common filters.
    static TXmlterator elementsNamed(xmlNode *root, const QString &name)
    {
        return TXmlterator(root, name, {}, TXmlteratorFilter::ElementName);
    }
    static TXmlterator withAttribute(xmlNode *root, const QString &attributeName)
    {
        return TXmlterator(root, {}, attributeName, TXmlteratorFilter::HasAttribute);
    }

    xmlNode *Current() const { return m_eof ? nullptr : m_current; }
    bool Eof() const { return m_eof; }
    void Next();

private:
    bool step();
    bool passes(const xmlNode *node) const;

    xmlNode *m_root = nullptr;
    xmlNode *m_current = nullptr;
    TXmlteratorFilter m_filter;
    QString m_name;
    QByteArray m_nameUtf8;
    QByteArray m_attributeUtf8;
    bool m_eof = false;
    std::vector<TXmlteratorStackElement> m_stack; // back() is the top
};

} // namespace qkw
