/*
 * Declares the program's computed fields as a fixed list of sum rules and evaluates that list
 * against any TFieldValues source. SumRules builds the list once: the beneficiaries sums for each
 * B3 prefix, then the budget-year sums for each B9 prefix. ApplySums walks the list in that order.
 * For each rule it reads every term's text, parses it as a whole number or as an amount in grosze,
 * and writes the total back through SetText. A9Totals adds two columns over the A9 table's data
 * rows, and ApplyA9Totals writes both results into their fields when the source has that table.
 */
#include "core/rules/Sums.h"

#include "core/rules/FieldValues.h"
#include "core/tables/GridModel.h"
#include "core/values/ValueFormats.h"


namespace qkw {

namespace {

// Columns of the A9 table holding the granted and the settled amounts.
constexpr int A9GrantedColumn = 3;
// Both column indices count from the first non-fixed column, so A9Totals adds FixedCols() before
// reading a cell.
constexpr int A9SettledColumn = 5;

// Appends six Count rules for one prefix. The row totals 1_5 and 2_5 come before the 3_x rules, so
// 3_5 adds totals that ApplySums has already refreshed in the same pass.
void addBeneficiarySums(QList<TSumRule> &rules, const QString &prefix)
{
    const auto field = [&prefix](const char16_t *cell) { return prefix + QString::fromUtf16(cell); };
    const auto sum = [&](const char16_t *target, std::initializer_list<const char16_t *> terms) {
        QStringList names;
        for (const char16_t *term : terms)
            names << field(term);
        rules.append({TSumRule::Count, field(target), names});
    };
    sum(u"1_5", {u"1_1", u"1_2", u"1_3", u"1_4"});
    sum(u"2_5", {u"2_2", u"2_3", u"2_4"});
    sum(u"3_2", {u"1_2", u"2_2"});
    sum(u"3_3", {u"1_3", u"2_3"});
    sum(u"3_4", {u"1_4", u"2_4"});
    sum(u"3_5", {u"1_5", u"2_5"});
}

// The order is needed: WartWkladuNiefinans is written before WkladWlasny2 reads it, and
// LaczneKoszty reads both WkladWlasny2 and WnioskowanaKwota, so each target comes before any rule
// that uses it as a term.
void addBudgetYearSums(QList<TSumRule> &rules, const QString &prefix)
{
    const auto sum = [&](const QString &target, const QString &first, const QString &second) {
        rules.append({TSumRule::Money, prefix + target, {prefix + first, prefix + second}});
    };
    sum(u"WartWkladuNiefinans"_s, u"WartWkladuNiefinansWolont"_s, u"WartWkladuRzecz"_s); // B.2
    sum(u"WkladWlasny2"_s, u"WysSrotFinans"_s, u"WartWkladuNiefinans"_s);               // B = B.1 + B.2
    sum(u"WnioskowanaKwota"_s, u"KosztyBiezace"_s, u"KosztyInwest"_s);                   // C = C.1 + C.2
    sum(u"LaczneKoszty"_s, u"WkladWlasny2"_s, u"WnioskowanaKwota"_s);                    // A = B + C
}

// Trims the text first. Empty text or text that is not a whole number counts as 0, e.g. " 12 "
// gives 12 and "abc" gives 0.
int integerOrZero(const QString &text)
{
    int value = 0;
    return TryParseInteger(text.trimmed(), &value) ? value : 0;
}

} // namespace

const QList<TSumRule> &SumRules()
{
    // The lambda runs on the first call only. All B3 rules come before the B9 rules, and each
    // prefix keeps the order its helper appends.
    static const QList<TSumRule> rules = [] {
        QList<TSumRule> list;
        for (const QString &prefix : {u"B3_"_s, u"B3R2_"_s, u"B3R3_"_s})
            addBeneficiarySums(list, prefix);
        for (const QString &prefix : {u"B9R2_"_s, u"B9R3_"_s})
            addBudgetYearSums(list, prefix);
        return list;
    }();
    return rules;
}

void ApplySums(TFieldValues &values)
{
    for (const TSumRule &rule : SumRules()) {
        if (rule.Kind == TSumRule::Count) {
            // The totals are qint64 so that adding many int terms cannot overflow.
            qint64 total = 0;
            for (const QString &term : rule.Terms)
                total += integerOrZero(values.Text(term));
            // The target is handed to SetText on every rule, even when no term changed.
            values.SetText(rule.Target, QString::number(total));
        } else {
            qint64 total = 0;
            for (const QString &term : rule.Terms)
                total += CashOrZeroInGrosze(values.Text(term));
            values.SetText(rule.Target, FormatGrosze(total));
        }
    }
}

TA9Totals A9Totals(const TGridModel &table)
{
    TA9Totals totals;
    // Rows before FixedRows() are the header, so only data rows are added.
    const int first = table.FixedCols();
    for (int row = table.FixedRows(); row < table.RowCount(); ++row) {
        totals.Granted += CashOrZeroInGrosze(table.Text(first + A9GrantedColumn, row));
        totals.Settled += CashOrZeroInGrosze(table.Text(first + A9SettledColumn, row));
    }
    return totals;
}

void ApplyA9Totals(TFieldValues &values)
{
    const TGridModel *table = values.Table(u"A9_InfoOKorzystaniu"_s);
    // A source without this typed table leaves both total fields as they are.
    if (!table)
        return;
    const TA9Totals totals = A9Totals(*table);
    values.SetText(u"A9_TotalPrzyznana"_s, FormatGrosze(totals.Granted));
    values.SetText(u"A9_TotalRozliczona"_s, FormatGrosze(totals.Settled));
}

} // namespace qkw
