// TDocumentValues: the field values of one job of a document (and of its part A), for the
// rules of the core, read and stored through the binding as the window's would be.
#pragma once

#include "core/rules/ControlValues.h"

#include <QHash>
#include <QStringList>

#include <libxml/tree.h>

#include <memory>
#include <vector>

namespace qkw {

class TDocument;
class TFieldHolder;

struct TRuleContext;

class TDocumentValues : public TControlValues
{
public:
    // The fields of part A and of job `job` (0-based) of the document, each read when first
    // asked for. `taskNames` are the entries of the job's task choice (the catalogue's names).
    TDocumentValues(TDocument &document, int job, const QStringList &taskNames);
    ~TDocumentValues() override;

    // Reads every field now, so that Store writes them all, as the window's save does.
    void ReadAll();
    // Writes the fields read back into the document, as the window's save does.
    void Store();

    // What the rules need of the document for this job.
    TRuleContext Context() const;

protected:
    TBoundControl *Control(const QString &designName) const override;

private:
    TDocument &m_document;
    int m_job;
    QStringList m_taskNames;
    // The document's elements by identifier as they were when the values were made.
    QHash<QString, xmlNode *> m_nodes;
    // The fields read so far, in the order they were first asked for.
    mutable std::vector<std::unique_ptr<TFieldHolder>> m_holders;
    mutable QHash<QString, TFieldHolder *> m_byDesignName;
};

// Applies the field rules to every job of the document, as the window's idle pass would
// with each job selected in turn.
void ApplyFieldRules(TDocument &document);

// A new application as New followed by one idle pass and Save As writes it, without a
// window. Raises the document's failures.
void WriteNewApplication(const QString &fileName);

} // namespace qkw
