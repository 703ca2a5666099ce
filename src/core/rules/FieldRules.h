// The rules by which fields follow the answers they depend on, the job's fields that the
// program keeps, and the sums; declared as data and applied to any source of field values.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qkw {

class TFieldValues;
struct TRuleContext;

// When a dependent rule applies.
struct TCondition
{
    enum TKind {
        Checked,            // the button or check box `Subject` is checked
        NotChecked,         // ... is not checked
        ConfigSwitch,       // the configuration switch `Subject` is on
        NoFilledTableRow,   // the typed table `Subject` has no data row with a text
        Always,
    };
    TKind Kind = Always;
    QString Subject;
};

// What a dependent rule does to the fields it controls.
enum class TDependentEffect {
    // A field that does not apply is disabled and holds "(Nie dotyczy)"; when it applies
    // again the marker is cleared (the old value is not restored).
    Applicable,
    // An option group whose "_Tak" and "_Nie" answers apply only under the condition:
    // answers that do not apply are disabled and unchecked, and with neither chosen the
    // group's "_NieDotyczy" answer is.
    DependentChoice,
    // The controls are enabled exactly under the condition.
    Enable,
    // The buttons are always checked.
    AlwaysChecked,
};

struct TDependentRule
{
    TDependentEffect Effect;
    QStringList Controlled; // design names: fields, option groups, buttons, labels
    TCondition When;
};

// Every dependent rule, in the order they are applied.
const QList<TDependentRule> &DependentRules();

// Applies the dependent rules, then keeps the job's fields (the job count, the captions
// naming the selected job) and the sums of B3 and of the later years of B9. What the
// window's idle pass does to values; idempotent.
void ApplyFieldRules(TFieldValues &values, const TRuleContext &context);

// The dependent rules alone.
void ApplyDependentRules(TFieldValues &values, const TRuleContext &context);

// The dependent-field rule for one field: enabled exactly when `applies`; a field that does
// not apply holds `text`, one that applies again loses it.
void SetApplicable(TFieldValues &values, const QString &field, bool applies, const QString &text);

// "Zadanie %d: %s\r\nzatytułowane: %s": the caption naming a job on its attachment pages.
QString JobCaption(int job, const QString &name, const QString &title);

} // namespace qkw
