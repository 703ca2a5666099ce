/*
 * Ties the budget tables to chapter B9. ApplyBudgetRules finds both budget tables among the values
 * and recomputes the budget for the chosen year. It then writes each result, formatted from
 * grosze, into the B9 field that BudgetFieldValues pairs with it. BeneficiaryHint compares a
 * year's financial contribution with the beneficiaries' part of it and words its warning for
 * whichever of the two fields was changed.
 */
#include "core/rules/BudgetRules.h"

#include "core/rules/FieldValues.h"
#include "core/tables/Budget.h"
#include "core/values/ValueFormats.h"

namespace qkw {

bool IsBudgetTable(const QString &table)
{
    return table == BudgetGridName || table == BudgetSmallGridName;
}

QList<std::pair<QString, qint64>> BudgetFieldValues(const TBudgetResults &r)
{
    return {
        {u"B9_CalkowityKoszt"_s, r.TotalCosts},
        {u"B9_WkladWlasny"_s, r.OwnContribution},
        {u"B9_LaczneKoszty"_s, r.EligibleCosts},
        {u"B9_WkladWlasny2"_s, r.OwnEligibleContribution},
        {u"B9_WysSrotFinans"_s, r.OwnFinancial},
        {u"B9_WartWkladuNiefinans"_s, r.OwnNonFinancial},
        {u"B9_WnioskowanaKwota"_s, r.Requested},
        {u"B9_KosztyBiezace"_s, r.CurrentCosts},
        {u"B9_KosztyInwest"_s, r.InvestmentCosts},
    };
}

void ApplyBudgetRules(TFieldValues &values, const TCellMeasure *measure)
{
    TGridModel *grid = values.Table(BudgetGridName);
    TGridModel *small = values.Table(BudgetSmallGridName);
    // Without either table nothing is recomputed and the B9 fields keep their texts; the same
    // happens when RecomputeBudget gives no result.
    if (!grid || !small)
        return;
    const std::optional<TBudgetResults> results = RecomputeBudget(*grid, small, values.Text(BudgetYearField), measure);
    if (!results)
        return;
    for (const auto &[field, grosze] : BudgetFieldValues(*results))
        values.SetText(field, FormatGrosze(grosze));
}

const QStringList &BeneficiaryHintFields()
{
    static const QStringList fields{u"B9_WysSrotFinansBenefi"_s, u"B9R2_WysSrotFinansBenefi"_s,
                                    u"B9R2_WysSrotFinans"_s, u"B9R3_WysSrotFinansBenefi"_s,
                                    u"B9R3_WysSrotFinans"_s};
    return fields;
}

QString BeneficiaryHint(const TFieldValues &values, const QString &field)
{
    static const QString beneficiaries = u"WysSrotFinansBenefi"_s;
    static const QString financial = u"WysSrotFinans"_s;
    if (!BeneficiaryHintFields().contains(field))
        return {};
    const bool changedBeneficiaries = field.endsWith(beneficiaries);
    // Cuts off the suffix that was matched to get the year's prefix: "B9R2_WysSrotFinans" (18
    // characters) less 13 gives "B9R2_", and "B9_WysSrotFinansBenefi" (22) less 19 gives "B9_".
    const QString prefix = field.left(field.size() - (changedBeneficiaries ? beneficiaries : financial).size());
    const qint64 contribution = CashOrZeroInGrosze(values.Text(prefix + financial));
    const qint64 fromBeneficiaries = CashOrZeroInGrosze(values.Text(prefix + beneficiaries));
    // Equal amounts pass; only a beneficiaries' part above the contribution produces a hint.
    if (contribution >= fromBeneficiaries)
        return {};
    if (changedBeneficiaries)
        return u"Suma w tym polu nie może być wyższa niż suma w polu \"B.1. Wysokość środków finansowych:\"."_s;
    return u"Suma w tym polu nie może być niższa niż suma w polu \"W tym wpłaty i opłaty beneficjentów "
           u"ostatecznych zadania:\"."_s;
}

} // namespace qkw
