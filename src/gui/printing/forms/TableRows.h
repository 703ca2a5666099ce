// The rows of the application's stored tables as the print forms take them: the list tables
// with their "(Nie dotyczy)" row, the entry tables without their empty last row, the
// schedules with their month marks; and the Tak/Nie wording of the statements.
#pragma once

#include <QList>
#include <QStringList>

#include <libxml/tree.h>

#include <array>

namespace qkw::printing {

using TRowList = QList<QStringList>;

// Every "tr" element below `table`, in document order, with the values of the "td" elements
// below it (trimmed of surrounding blanks when `trim`). Header rows ("th" only) have no cells.
TRowList ReadTableRows(xmlNode *table, bool trim);

// A list table (representatives, authorised persons): its rows of exactly `cells` cells that
// are not blank; one row of "(Nie dotyczy)" cells when there is none.
TRowList ListTableRows(xmlNode *table, int cells);

// An entry table (section 9, bank accounts): every row with a cell, without the last row (the
// empty one for new input) when there are more than one.
TRowList EntryTableRows(xmlNode *table);

// A schedule: its task rows (13 cells, not blank; one "(Brak danych!)" row when there is
// none) and the months (0-11) any row marks.
struct TScheduleRows
{
    TRowList Rows;
    std::array<bool, 12> UsedMonths{};
};
TScheduleRows ScheduleTableRows(xmlNode *table);

// True when the cells hold nothing but blanks and line breaks.
bool IsBlankRow(const QStringList &cells);

// Which words of a "Tak / Nie" statement are printed for the answer `value`: the "Tak"
// variant unless the answer is "Nie", the "Nie" variant unless it is "Tak", the " / "
// between them only for an answer that is neither (case ignored).
struct TAnswerWords
{
    bool Tak = true;
    bool Nie = true;
    bool Separator = true;
};
TAnswerWords AnswerWords(const QString &value);

} // namespace qkw::printing
