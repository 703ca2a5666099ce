// TDocumentValues: the field values of one job of a document (and of its part A), for the
// rules of the core, read and stored through the binding as the window's would be.
#pragma once

#include "core/rules/ControlValues.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace qkw {

class TDocument;
class TFieldHolder;
struct TRuleContext;

class TDocumentValues : public TControlValues
{
public:
    // Reads every field of part A and of job `job` (0-based) from the document. `taskNames`
    // are the entries of the job's task choice (the catalogue's names).
    TDocumentValues(TDocument &document, int job, const QStringList &taskNames);
    ~TDocumentValues() override;

    // Writes every field back into the document, as the window's save does.
    void Store();

    // What the rules need of the document for this job.
    TRuleContext Context() const;

protected:
    TBoundControl *Control(const QString &designName) const override;

private:
    TDocument &m_document;
    int m_job;
    std::vector<std::unique_ptr<TFieldHolder>> m_holders;
    QHash<QString, TFieldHolder *> m_byDesignName;
};

// Applies the field rules to every job of the document, as the window's idle pass would
// with each job selected in turn.
void ApplyFieldRules(TDocument &document);

// A new application as New followed by one idle pass and Save As writes it, without a
// window. Raises the document's failures.
void WriteNewApplication(const QString &fileName);

} // namespace qkw
