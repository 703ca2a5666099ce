// The verification's steps as data: their order, what each examines and when it runs. The
// step names and the rules of each field come from the field list.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace qkw {

// What one part of a step examines.
enum class TStepItemKind {
    Field,  // a single field: its rules from the field list, stopping at the first that fails
    Choice, // an option group (one control) or check boxes (several): one must be chosen
    Table,  // a typed table or a grid: the rules of its columns on every data row
    Note,   // nothing to examine: the step always passes
};

// When a part of a step runs (besides the step's own condition).
enum class TStepItemWhen {
    Always,
    A9Used,           // "A9_CzyKorzystal_Tak" is checked
    TaskHasSubtasks,  // the chosen task has two or three subtasks
};

struct TStepItem
{
    TStepItem(TStepItemKind kind, QStringList controls, TStepItemWhen when = TStepItemWhen::Always)
        : Kind(kind), Controls(std::move(controls)), When(when)
    {
    }

    TStepItemKind Kind;
    QStringList Controls; // design names
    TStepItemWhen When;
    QString ErrorTarget; // where a failed "at most B.1" leads; empty: the field itself
};

// When a whole step runs.
enum class TStepWhen {
    Always,
    SecondYear,       // the job lasts two or three years ("B1_IleLat" item index above 0)
    ThirdYear,        // the job lasts three years (item index above 1)
    SecondStatement,  // "B12_NieDotyczy" is clear
    ProjectSchedule,  // the configuration's "UseAZ4" is on
    JobSchedule,      // the configuration's "UseBZ4" is on
};

struct TStepDef
{
    QString Number; // "1" .. "62" for the application, "J1" .. "J76" for every job
    TStepWhen When;
    QList<TStepItem> Items;

    // The name every line of the step carries: the step name of its first control.
    QString Name() const;
    bool PerJob() const { return Number.startsWith(u'J'); }
};

// The steps of part A and its attachments, in order (run once).
const QList<TStepDef> &ApplicationSteps();
// The steps of one job and of the attachments shown with it, in order (run for every job).
const QList<TStepDef> &JobSteps();

} // namespace qkw
