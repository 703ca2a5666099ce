#include "core/xml/XmlDocument.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"

#include <QFile>
#include <QIODevice>

#include <libxml/parser.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlsave.h>

#include <limits>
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
// An element's text arrives in pieces (entity references split it), so its children are
// looked at when the element closes: by then its adjacent pieces are one text node.
void dropBlankChildren(xmlNode *element)
{
    xmlNode *child = element ? element->children : nullptr;
    while (child) {
        xmlNode *next = child->next;
        if (child->type == XML_TEXT_NODE && isBlank(child->content)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
        child = next;
    }
}

void onEndElement(void *ctx, const xmlChar *localname, const xmlChar *prefix, const xmlChar *uri)
{
    auto *ctxt = static_cast<xmlParserCtxt *>(ctx);
    xmlNode *closing = ctxt->node;
    xmlSAX2EndElementNs(ctx, localname, prefix, uri);
    dropBlankChildren(closing);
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
    // Written straight into the result (no second copy of a large document); indented where
    // an element holds elements only. Such indentation is dropped again when the file is
    // read, so loading the text gives back exactly this tree.
    QByteArray text;
    text.reserve(m_lastXmlSize + m_lastXmlSize / 8);
    xmlSaveCtxt *save = xmlSaveToIO(
        [](void *context, const char *buffer, int length) {
            static_cast<QByteArray *>(context)->append(buffer, length);
            return length;
        },
        nullptr, &text, "UTF-8", XML_SAVE_FORMAT);
    if (!save)
        throw EXmlError(u"Nie udało się przygotować zapisu dokumentu XML (brak pamięci)."_s);
    xmlSaveDoc(save, m_doc.get());
    xmlSaveClose(save);
    m_lastXmlSize = text.size();
    // Empty line breaks as XHTML writes them (the serialiser spells them out in full).
    if (text.contains("></br>"))
        text.replace("<br></br>", "<br/>");
    if (text.contains("></hr>"))
        text.replace("<hr></hr>", "<hr/>");
    return text;
}

void LoadXmlFromBytes(TXmlDocument &doc, const QByteArray &bytes)
{
    LoadXmlFromBytes(doc, QByteArrayView(bytes));
}

void LoadXmlFromBytes(TXmlDocument &doc, QByteArrayView bytes)
{
    installLoaderGuard();

    if (bytes.size() > std::numeric_limits<int>::max())
        throw EXmlError(u"Nie udało się odczytać dokumentu XML: dokument jest zbyt duży."_s);
    qsizetype offset = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        offset = 3; // byte-order mark: skip it, blanks before the declaration are not XML

    std::unique_ptr<xmlParserCtxt, ParserCtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        throw EXmlError(u"Nie udało się przygotować odczytu dokumentu XML (brak pamięci)."_s);
    ParseGuard guard;
    ctxt->_private = &guard;
    ctxt->sax->entityDecl = onEntityDecl;
    ctxt->sax->endElementNs = onEndElement;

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
    doc.reset(result.release());
    // Written again, the text will be about as long as it was.
    doc.m_lastXmlSize = bytes.size();
}

void LoadXmlFromStream(TXmlDocument &doc, QIODevice &stream)
{
    LoadXmlFromBytes(doc, stream.readAll());
}

void LoadXmlFromFile(TXmlDocument &doc, QFile &file)
{
    // A file that can be mapped is read where it lies, without a copy.
    if (file.pos() == 0) {
        if (const uchar *mapped = file.map(0, file.size())) {
            const QByteArrayView bytes(reinterpret_cast<const char *>(mapped), file.size());
            try {
                LoadXmlFromBytes(doc, bytes);
            } catch (...) {
                file.unmap(const_cast<uchar *>(mapped));
                throw;
            }
            file.unmap(const_cast<uchar *>(mapped));
            return;
        }
    }
    LoadXmlFromStream(doc, file);
}

} // namespace qkw
