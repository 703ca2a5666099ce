#include "core/document/DocumentValues.h"

#include "core/config/TaskCatalogue.h"
#include "core/document/Document.h"
#include "core/document/FieldHolder.h"
#include "core/document/JobIds.h"
#include "core/fields/Fields.h"
#include "core/rules/FieldRules.h"
#include "core/rules/RuleContext.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"

namespace qkw {

namespace {

// The first element of each identifier, as FindNodeById finds it.
QHash<QString, xmlNode *> nodesById(const TXmlDocument &document)
{
    QHash<QString, xmlNode *> nodes;
    for (TXmlterator it = TXmlterator::withAttribute(document.root(), u"id"_s); !it.Eof(); it.Next()) {
        const QString id = GetAttribute(it.Current(), "id");
        if (!nodes.contains(id))
            nodes.insert(id, it.Current());
    }
    return nodes;
}

} // namespace

TDocumentValues::TDocumentValues(TDocument &document, int job, const QStringList &taskNames)
    : m_document(document), m_job(job)
{
    const QHash<QString, xmlNode *> nodes = nodesById(document.XmlDocument());
    for (const TFieldDef &def : Fields()) {
        if (def.Kind == TControlKind::Other)
            continue;
        const QString binding = PageDef(def.Page).ShowsSelectedJob ? NumberIdForJob(def.Id, job + 1) : def.Id;
        auto holder = std::make_unique<TFieldHolder>(def, binding, taskNames);
        if (xmlNode *node = nodes.value(binding))
            document.SyncSingleControlXmlToGui(*holder, node);
        m_byDesignName.insert(def.Id, holder.get());
        m_holders.push_back(std::move(holder));
    }
}

TDocumentValues::~TDocumentValues() = default;

TBoundControl *TDocumentValues::Control(const QString &designName) const
{
    return m_byDesignName.value(designName);
}

void TDocumentValues::Store()
{
    const QHash<QString, xmlNode *> nodes = nodesById(m_document.XmlDocument());
    for (const auto &holder : m_holders) {
        if (xmlNode *node = nodes.value(holder->BindingName()))
            m_document.SyncSingleControlGuiToXml(*holder, node, holder->BindingName());
    }
}

TRuleContext TDocumentValues::Context() const
{
    TRuleContext context;
    context.JobCount = m_document.JobCount();
    context.Job = m_job;
    context.JobName = m_document.GetJobName(m_job);
    context.JobTitle = m_document.GetJobTitle(m_job);
    return context;
}

void ApplyFieldRules(TDocument &document)
{
    TTaskCatalogue catalogue;
    const QStringList taskNames = catalogue.LoadTaskCatalogue();
    for (int job = 0; job < document.JobCount(); ++job) {
        TDocumentValues values(document, job, taskNames);
        ApplyFieldRules(values, values.Context());
        values.Store();
    }
}

void WriteNewApplication(const QString &fileName)
{
    const std::unique_ptr<TDocument> document = TDocument::Create(QString());
    ApplyFieldRules(*document);
    document->SaveAs(fileName);
}

} // namespace qkw
