// What ties a job's budget to its fields: the budget recomputed after a change, its results in
// the first-year fields of chapter B9, and the hint when the beneficiaries' part of the
// financial contribution exceeds the contribution.
#pragma once

#include "core/common/Strings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace qkw {

class TCellMeasure;
class TFieldValues;
struct TBudgetResults;

inline const QString BudgetGridName = u"BZ5_Grid"_s;
inline const QString BudgetSmallGridName = u"BZ5_GridSmall"_s;
inline const QString BudgetYearField = u"BZ5_Rok"_s;

// Whether `table` is one of the two budget tables.
bool IsBudgetTable(const QString &table);

// The first-year fields of chapter B9 that the budget fills, each with its value in grosze.
QList<std::pair<QString, qint64>> BudgetFieldValues(const TBudgetResults &results);

// Recomputes the job's budget (both budget tables must be typed tables of `values`, otherwise
// nothing happens) for the year chosen in BZ5_Rok and writes its results into the B9 fields.
// `measure` lets item rows grow to their texts (only a window can measure them).
void ApplyBudgetRules(TFieldValues &values, const TCellMeasure *measure = nullptr);

// The fields whose change shows the beneficiaries hint.
const QStringList &BeneficiaryHintFields();
// The hint for a change of `field` (one of BeneficiaryHintFields()) when the beneficiaries'
// part of the year's financial contribution exceeds the contribution; empty otherwise.
QString BeneficiaryHint(const TFieldValues &values, const QString &field);

} // namespace qkw
