#include "core/xml/XmlDocument.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"

#include <QIODevice>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlsave.h>

#include <mutex>

namespace qkw {

namespace {

struct ParserCtxtFree
{
    void operator()(xmlParserCtxt *ctxt) const { xmlFreeParserCtxt(ctxt); }
};

// No document the program reads may pull anything in from outside: whatever asks
// libxml2 for an external resource gets nothing.
xmlParserInputPtr refuseExternalEntity(const char *, const char *, xmlParserCtxtPtr ctxt)
{
    if (ctxt)
        xmlStopParser(ctxt);
    return nullptr;
}

void installLoaderGuard()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
    });
}

// Per-parse state reachable from the SAX hook.
struct ParseGuard
{
    bool entityDeclared = false;
    int entityLine = 0;
    QString entityName;
};

// The documents of this program never declare entities. A declaration means either an
// attempt to read outside files (external entity) or an expansion bomb: stop at once.
void onEntityDecl(void *ctx, const xmlChar *name, int, const xmlChar *, const xmlChar *, xmlChar *)
{
    auto *ctxt = static_cast<xmlParserCtxt *>(ctx);
    auto *guard = static_cast<ParseGuard *>(ctxt->_private);
    if (guard && !guard->entityDeclared) {
        guard->entityDeclared = true;
        guard->entityLine = xmlSAX2GetLineNumber(ctxt);
        guard->entityName = QString::fromUtf8(reinterpret_cast<const char *>(name));
    }
    xmlStopParser(ctxt);
}

bool isBlank(const xmlChar *text)
{
    if (!text)
        return true;
    for (; *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    }
    return true;
}

// Text nodes that hold only blanks and line breaks are layout, not content: they are
// dropped as the document is read, so that an indented file (by hand or by another
// program) has the same tree as a compact one, and a value element holds its value only.
void dropBlankTextNodes(xmlNode *node)
{
    xmlNode *child = node->children;
    while (child) {
        xmlNode *next = child->next;
        if (child->type == XML_TEXT_NODE && isBlank(child->content)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            dropBlankTextNodes(child);
        }
        child = next;
    }
}

constexpr int SafeParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

} // namespace

xmlNode *TXmlDocument::root() const
{
    return m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr;
}

TXmlDocument TXmlDocument::clone() const
{
    return TXmlDocument(m_doc ? xmlCopyDoc(m_doc.get(), 1) : nullptr);
}

QByteArray TXmlDocument::toXml() const
{
    if (!m_doc)
        return {};
    xmlChar *buffer = nullptr;
    int size = 0;
    // Indented where an element holds elements only; such indentation is dropped again
    // when the file is read, so loading the text gives back exactly this tree.
    xmlDocDumpFormatMemoryEnc(m_doc.get(), &buffer, &size, "UTF-8", 1);
    QByteArray text(reinterpret_cast<const char *>(buffer), size);
    xmlFree(buffer);
    text.replace("<br></br>", "<br/>");
    text.replace("<hr></hr>", "<hr/>");
    return text;
}

void LoadXmlFromBytes(TXmlDocument &doc, const QByteArray &bytes)
{
    installLoaderGuard();

    qsizetype offset = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        offset = 3; // byte-order mark: skip it, blanks before the declaration are not XML

    std::unique_ptr<xmlParserCtxt, ParserCtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        throw EXmlError(u"Nie udało się przygotować odczytu dokumentu XML (brak pamięci)."_s);
    ParseGuard guard;
    ctxt->_private = &guard;
    ctxt->sax->entityDecl = onEntityDecl;

    xmlDoc *parsed = xmlCtxtReadMemory(ctxt.get(), bytes.constData() + offset, int(bytes.size() - offset),
                                       nullptr, nullptr, SafeParseOptions);
    std::unique_ptr<xmlDoc, XmlDocFree> result(parsed);

    if (guard.entityDeclared) {
        throw EXmlError(u"Nie udało się odczytać dokumentu XML: deklaracje encji (\"%1\") "
                                       "są niedozwolone (wiersz %2)."_s
                            .arg(guard.entityName)
                            .arg(guard.entityLine));
    }
    if (!result || !ctxt->wellFormed || ctxt->disableSAX || !xmlDocGetRootElement(result.get())) {
        const xmlError *error = xmlCtxtGetLastError(ctxt.get());
        QString reason = error && error->message ? QString::fromUtf8(error->message).trimmed()
                                                 : u"dokument jest pusty lub nieprawidłowy"_s;
        const int line = error ? error->line : 0;
        throw EXmlError(u"Nie udało się odczytać dokumentu XML: %1 (wiersz %2)."_s.arg(reason).arg(line));
    }
    dropBlankTextNodes(xmlDocGetRootElement(result.get()));
    doc.reset(result.release());
}

void LoadXmlFromStream(TXmlDocument &doc, QIODevice &stream)
{
    LoadXmlFromBytes(doc, stream.readAll());
}

} // namespace qkw
