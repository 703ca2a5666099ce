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

TDocumentValues::TDocumentValues(TDocument &document, int job, const QStringList &taskNames)
    : m_document(document), m_job(job), m_taskNames(taskNames), m_nodes(document.NodesById())
{
}

TDocumentValues::~TDocumentValues() = default;

// A field is read from the document the first time it is asked for: a pass that needs only a
// job's fields does not read part A's tables again for every job.
TBoundControl *TDocumentValues::Control(const QString &designName) const
{
    if (const auto found = m_byDesignName.constFind(designName); found != m_byDesignName.cend())
        return found.value();
    const TFieldDef *def = FindField(designName);
    if (!def || def->Kind == TControlKind::Other)
        return nullptr;
    const QString binding = PageDef(def->Page).ShowsSelectedJob ? NumberIdForJob(def->Id, m_job + 1) : def->Id;
    auto holder = std::make_unique<TFieldHolder>(*def, binding, m_taskNames);
    if (xmlNode *node = m_nodes.value(binding))
        m_document.SyncSingleControlXmlToGui(*holder, node);
    TFieldHolder *result = holder.get();
    m_byDesignName.insert(designName, result);
    m_holders.push_back(std::move(holder));
    return result;
}

void TDocumentValues::ReadAll()
{
    for (const TFieldDef &def : Fields())
        Control(def.Id);
}

void TDocumentValues::Store()
{
    // Only the fields read are written back: the others hold what the document holds. Storing
    // a table rewrites its rows, but the fields' own elements stay where they are.
    for (const auto &holder : m_holders) {
        if (xmlNode *node = m_nodes.value(holder->BindingName()))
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
        values.ReadAll();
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
