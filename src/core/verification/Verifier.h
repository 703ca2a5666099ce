// TVerifier: the verification pass over field values — the steps of part A once, the steps
// of every job — writing one result line per examined item.
#pragma once

#include "core/verification/Steps.h"

#include <QString>

namespace qkw {

class TFieldValues;
class TTaskCatalogue;

// One line of the verification's result.
struct TVerificationLine
{
    int Kind = 0;        // MessageKind: 0 correct, 2 error
    QString Step;        // the step name
    QString Target;      // design name of the field, table or option group; empty: leads nowhere
    int Job = -1;        // the job the line is about; -1 for part A and its attachments
    QString Title;
    QString Text;
    // Error lines: the failed rule's description; cell lines also the table row (1 for the
    // first row under the header) and the column's header caption.
    QString Description;
    int Row = 0;
    QString Column;
};

// Receives the pass as it goes.
class TVerificationSink
{
public:
    virtual ~TVerificationSink() = default;
    // A step begins (before its lines).
    virtual void StepStarted(const TStepDef &step) { static_cast<void>(step); }
    virtual void Line(const TVerificationLine &line) = 0;
};

struct TVerificationOptions
{
    bool UseAZ4 = false; // the project's schedule is an attachment
    bool UseBZ4 = false; // every job has a schedule
    // The tasks' subtasks decide whether a subtask must be chosen; without a catalogue none is.
    const TTaskCatalogue *Tasks = nullptr;
};

class TVerifier
{
public:
    TVerifier(TVerificationOptions options, TVerificationSink &sink) : m_options(options), m_sink(sink) {}

    // Steps 1 to 62 on the values of part A and its attachments.
    void RunApplicationSteps(TFieldValues &values);
    // Steps J1 to J76 on the values of job `job` (0-based).
    void RunJobSteps(TFieldValues &values, int job);

    // Whether a step runs for these values.
    bool StepRuns(const TStepDef &step, TFieldValues &values) const;

private:
    void runStep(const TStepDef &step, TFieldValues &values, int job);
    void checkField(const TStepItem &item, const QString &step, TFieldValues &values, int job);
    void checkChoice(const TStepItem &item, const QString &step, TFieldValues &values, int job);
    void checkTable(const QString &table, const QString &step, TFieldValues &values, int job);
    void line(int kind, const QString &step, const QString &target, int job, const QString &title,
              const QString &text, const QString &description = {}, int row = 0, const QString &column = {});

    TVerificationOptions m_options;
    TVerificationSink &m_sink;
};

// The error line of a job whose values cannot be read (a damaged file): its steps are left
// out and the pass goes on with the next job.
TVerificationLine UnreadableJobLine(int job, const QString &reason);

// The description of the first of `rules` (in the order they are applied) that `text` fails;
// empty when it passes them all. `b1` is the "B.1" amount an "at most B.1" rule compares with.
QString FailedRule(unsigned rules, const QString &text, const QString &b1 = {});

// The item index of a job's "B1_IleLat" (0 for one year and for no choice).
int YearsIndex(const TFieldValues &values);

// The progress bar's maximum for a pass over `jobs` jobs (`yearsIndex` of the selected job).
int VerificationProgressMaximum(int jobs, int yearsIndex, bool useAZ4, bool useBZ4);

} // namespace qkw
