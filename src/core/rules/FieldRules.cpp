/*
 * Applies the declared dependent rules to any TFieldValues. Each rule's condition is evaluated
 * against the current values and configuration, and its effect then goes to every design name it
 * controls, rule after rule in list order. ApplyFieldRules runs that pass, then writes the job
 * count and the sums and, when a job is given, the captions naming it.
 */
#include "core/rules/FieldRules.h"

#include "core/config/Configuration.h"
#include "core/rules/FieldValues.h"
#include "core/rules/RuleContext.h"
#include "core/rules/Sums.h"
#include "core/rules/TableRules.h"
#include "core/values/ValueFormats.h"

namespace qkw {

namespace {

using E = TDependentEffect;
using C = TCondition;

bool holds(const TCondition &condition, TFieldValues &values, const TRuleContext &context)
{
    switch (condition.Kind) {
    case C::Checked:
        return values.Checked(condition.Subject);
    case C::NotChecked:
        return !values.Checked(condition.Subject);
    case C::ConfigSwitch:
        // Without a configuration in the context, a default-constructed Configuration is asked.
        return (context.Config ? *context.Config : Configuration()).Bool(condition.Subject);
    case C::NoFilledTableRow: {
        const TGridModel *table = values.Table(condition.Subject);
        // A table that is not among the values counts as having no filled row.
        return !table || !HasFilledDataRow(*table);
    }
    case C::Always:
        return true;
    }
    // Reached only for a kind outside the enum, and such a condition holds.
    return true;
}

// When applies is false, both answers are disabled and unchecked, so the group falls to
// "_NieDotyczy". When it applies and neither is answered, it also falls there, while a chosen
// answer stays. The "_NieDotyczy" button is never disabled or unchecked here.
void dependentChoice(TFieldValues &values, const QString &group, bool applies)
{
    bool anyChecked = false;
    for (const QString &suffix : {u"_Tak"_s, u"_Nie"_s}) {
        const QString button = group + suffix;
        values.SetEnabled(button, applies);
        if (!applies)
            values.SetChecked(button, false);
        anyChecked = anyChecked || values.Checked(button);
    }
    if (!anyChecked)
        values.SetChecked(group + u"_NieDotyczy"_s, true);
}

} // namespace

const QList<TDependentRule> &DependentRules()
{
    // The A4_Zalega and A5_JestNieupraw choice rules come before the rules that read their "_Tak"
    // buttons, so an answer cleared by a dependent choice disables A4_Kwota or A5_PodstawaNieObniz
    // in the same pass.
    static const QList<TDependentRule> rules{
        {E::Applicable, {u"A4_IdVoran"_s}, {C::Checked, u"A4_Zobowiazany_Tak"_s}},
        {E::DependentChoice, {u"A4_Zalega"_s}, {C::Checked, u"A4_Zobowiazany_Tak"_s}},
        {E::Applicable, {u"A4_Kwota"_s}, {C::Checked, u"A4_Zalega_Tak"_s}},
        {E::Applicable, {u"A5_PodstawaZw"_s}, {C::Checked, u"A5_JestPodatnikiem_Nie"_s}},
        {E::DependentChoice, {u"A5_JestNieupraw"_s}, {C::Checked, u"A5_JestPodatnikiem_Tak"_s}},
        {E::Applicable, {u"A5_PodstawaNieObniz"_s}, {C::Checked, u"A5_JestNieupraw_Tak"_s}},
        {E::Applicable, {u"A8_Data"_s}, {C::Checked, u"A8_Prowadzi_Tak"_s}},
        {E::Enable, {u"A8_Data_Btn"_s}, {C::Checked, u"A8_Prowadzi_Tak"_s}},
        {E::Applicable, {u"A8_Opis"_s}, {C::Checked, u"A8_Prowadzi_Tak"_s}},
        {E::Enable, {u"A9_CzyKorzystal_Nie"_s}, {C::NoFilledTableRow, u"A9_InfoOKorzystaniu"_s}},
        {E::Enable, {u"A9_InfoOKorzystaniu"_s}, {C::Checked, u"A9_CzyKorzystal_Tak"_s}},
        {E::AlwaysChecked, {u"A10_OswONieposiadaniu_Tak"_s, u"A10_OswOPosiadaniuRachunku_Tak"_s}, {}},
        {E::Applicable, {u"B8_Opis"_s}, {C::Checked, u"B8_Udzial_Tak"_s}},
        {E::Applicable, {u"B10_Opis"_s}, {C::Checked, u"B10_Powiazane_Tak"_s}},
        {E::Enable,
         {u"B11_Harmonogram"_s, u"B11_Harmonogram_Label1"_s, u"B11_Harmonogram_Label2"_s, u"B11_Harmonogram_Tak"_s},
         {C::ConfigSwitch, u"UseBZ4"_s}},
        {E::AlwaysChecked, {u"B11_Harmonogram_Tak"_s, u"B11_Budzet_Tak"_s, u"B11_Uzasadnienie_Tak"_s}, {}},
        {E::Enable,
         {u"B12_Miejscowosc2"_s, u"B12_Data2"_s, u"B12_Data2_Btn"_s, u"B12_Podpis2"_s},
         {C::NotChecked, u"B12_NieDotyczy"_s}},
    };
    return rules;
}

void SetApplicable(TFieldValues &values, const QString &field, bool applies, const QString &text)
{
    values.SetEnabled(field, applies);
    const QString current = values.Text(field);
    // Only the marker is managed. A field that stops applying gets `text` and loses what it held.
    // One that applies again is emptied only while it still holds `text`, so any other text stays.
    if (!applies && current != text)
        values.SetText(field, text);
    else if (applies && current == text)
        values.SetText(field, QString());
}

void ApplyDependentRules(TFieldValues &values, const TRuleContext &context)
{
    for (const TDependentRule &rule : DependentRules()) {
        const bool applies = holds(rule.When, values, context);
        for (const QString &controlled : rule.Controlled) {
            switch (rule.Effect) {
            case E::Applicable:
                SetApplicable(values, controlled, applies, NieDotyczy);
                break;
            case E::DependentChoice:
                dependentChoice(values, controlled, applies);
                break;
            case E::Enable:
                values.SetEnabled(controlled, applies);
                break;
            // AlwaysChecked ignores the rule's condition, which its entries leave empty.
            case E::AlwaysChecked:
                values.SetChecked(controlled, true);
                break;
            }
        }
    }
}

QString JobCaption(int job, const QString &name, const QString &title)
{
    // `job` counts from zero: job 0 named "X" and titled "Y" reads "Zadanie 1: X", a CR LF, then
    // "zatytułowane: Y".
    return u"Zadanie %1: %2\r\nzatytułowane: %3"_s.arg(job + 1).arg(name, title);
}

void ApplyFieldRules(TFieldValues &values, const TRuleContext &context)
{
    ApplyDependentRules(values, context);
    values.SetText(u"Zadania_Count"_s, QString::number(context.JobCount));
    ApplySums(values);
    // With a negative job, the two captions are left as they are.
    if (context.Job >= 0) {
        const QString caption = JobCaption(context.Job, context.JobName, context.JobTitle);
        values.SetText(u"BZ4_NazwaZadania"_s, caption);
        values.SetText(u"BZ5_NazwaZadania"_s, caption);
    }
}

} // namespace qkw
