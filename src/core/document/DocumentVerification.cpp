/*
 * Runs the verification pass without a window: it loads the task catalogue, takes the part-A and
 * part-B options from the document's configuration and collects every line the verifier emits into
 * a report through a sink that only appends them. Part A is checked once, then each job in turn
 * gets fresh values with the field rules applied before its steps run. A job whose part-B chapter
 * is missing gets a single line giving the reason instead of its steps.
 */
#include "core/document/DocumentVerification.h"

#include "core/config/Configuration.h"
#include "core/config/TaskCatalogue.h"
#include "core/document/Document.h"
#include "core/document/DocumentValues.h"
#include "core/rules/FieldRules.h"
#include "core/rules/RuleContext.h"

namespace qkw {

namespace {

class TReportSink : public TVerificationSink
{
public:
    explicit TReportSink(TVerificationReport &report) : m_report(report) {}

    void Line(const TVerificationLine &line) override
    {
        m_report.Lines.append(line);
    }

private:
    TVerificationReport &m_report;
};

} // namespace

QString UnreadableJobReason(const TDocument &document, int job)
{
    // Identifiers number jobs from 1, so job 0 looks for "B_1_Chapter".
    if (!document.NodesById().contains(u"B_%1_Chapter"_s.arg(job + 1)))
        return u"W pliku Wniosku brakuje części B tego zadania."_s;
    return {};
}

TVerificationReport VerifyDocument(TDocument &document)
{
    TTaskCatalogue catalogue;
    const QStringList taskNames = catalogue.LoadTaskCatalogue();
    TVerificationOptions options;
    options.UseAZ4 = document.Config().Bool(u"UseAZ4"_s);
    options.UseBZ4 = document.Config().Bool(u"UseBZ4"_s);
    options.Tasks = &catalogue;

    TVerificationReport report;
    TReportSink sink(report);
    TVerifier verifier(options, sink);
    // The values as the window shows them: with the dependent fields' rules applied (they
    // change only the values here, never the document).
    {
        // Job 0 only supplies the rule context here; part-A fields are bound by their plain
        // identifier whatever the job.
        TDocumentValues values(document, 0, taskNames);
        ApplyFieldRules(values, values.Context());
        verifier.RunApplicationSteps(values);
    }
    for (int job = 0; job < document.JobCount(); ++job) {
        if (const QString reason = UnreadableJobReason(document, job); !reason.isEmpty()) {
            sink.Line(UnreadableJobLine(job, reason));
            continue;
        }
        TDocumentValues values(document, job, taskNames);
        ApplyFieldRules(values, values.Context());
        verifier.RunJobSteps(values, job);
    }
    return report;
}

} // namespace qkw
