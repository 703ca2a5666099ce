// TXmlDocument: owning handle of one libxml2 document, with safe loading and serialisation.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <libxml/tree.h>

#include <memory>

class QFile;
class QIODevice;

namespace qkw {

struct XmlDocFree
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};

// A node that belongs to no tree yet (for instance a fresh copy); freed unless released.
struct XmlNodeFree
{
    void operator()(xmlNode *node) const { xmlFreeNode(node); }
};
using XmlNodeOwner = std::unique_ptr<xmlNode, XmlNodeFree>;

class TXmlDocument
{
public:
    TXmlDocument() = default;
    explicit TXmlDocument(xmlDoc *doc) : m_doc(doc) {}

    xmlDoc *get() const { return m_doc.get(); }
    bool isNull() const { return !m_doc; }
    // The root element, or nullptr for an empty document.
    xmlNode *root() const;

    void reset(xmlDoc *doc = nullptr) { m_doc.reset(doc); }
    // A deep, independent copy of the whole document.
    TXmlDocument clone() const;

    // UTF-8 text of the document, with every "<br></br>" written as "<br/>" and every
    // "<hr></hr>" as "<hr/>". Loading the text again gives exactly the same tree.
    QByteArray toXml() const;

private:
    friend void LoadXmlFromBytes(TXmlDocument &doc, QByteArrayView bytes);

    std::unique_ptr<xmlDoc, XmlDocFree> m_doc;
    mutable qsizetype m_lastXmlSize = 0; // the size of the last text, to reserve the next one
};

// Reads a whole document from bytes. A leading UTF-8 byte-order mark is skipped, the
// encoding comes from the declaration, text nodes holding only blanks and line breaks
// (indentation) are dropped. Files come from other people, so the parser never
// touches the network or any file, refuses entity declarations (which also stops entity
// expansion bombs) and keeps libxml2's own limits. Failure raises EXmlError with the
// parser's message and line; `doc` is left unchanged then.
void LoadXmlFromBytes(TXmlDocument &doc, const QByteArray &bytes);
void LoadXmlFromBytes(TXmlDocument &doc, QByteArrayView bytes);

// As LoadXmlFromBytes, reading the rest of `stream`.
void LoadXmlFromStream(TXmlDocument &doc, QIODevice &stream);
// As LoadXmlFromBytes, with the whole of an open file (mapped into memory where possible).
void LoadXmlFromFile(TXmlDocument &doc, QFile &file);

} // namespace qkw
