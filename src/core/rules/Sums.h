// The sums the program keeps in fields: the beneficiaries tables of B3, the later years of the
// B9 budget and the totals of the A9 table, declared as data.
#pragma once

#include "core/values/ValueFormats.h" // CashOrZeroInGrosze, FormatGrosze

#include <QList>
#include <QString>
#include <QStringList>

namespace qkw {

class TFieldValues;
class TGridModel;

// A field that holds the sum of other fields.
struct TSumRule
{
    enum TKind {
        Count, // whole numbers; anything else counts as 0; written as a plain number
        Money, // amounts; anything else counts as 0; written as "#,##0.00 zł"
    };
    TKind Kind;
    QString Target;
    QStringList Terms;
};

// Every sum, in the order they are computed (a sum may be a term of a later one).
const QList<TSumRule> &SumRules();

// Computes every sum of SumRules(), writing only results that differ.
void ApplySums(TFieldValues &values);

// The granted and the settled amounts of the A9 table's data rows, in grosze.
struct TA9Totals
{
    qint64 Granted = 0;
    qint64 Settled = 0;
};
TA9Totals A9Totals(const TGridModel &table);
// Writes the A9 totals into their two fields.
void ApplyA9Totals(TFieldValues &values);

} // namespace qkw
