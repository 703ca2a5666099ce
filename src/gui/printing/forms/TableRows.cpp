/*
 * Turns the tables stored in the application's XML into the row lists the print forms take.
 * ReadTableRows is the common reader: each "tr" becomes a list of its "td" values. The list, entry
 * and schedule readers each filter that list their own way, and put a placeholder row in its place
 * when nothing is left. AnswerWords picks the wording of a Tak/Nie statement.
 */
#include "gui/printing/forms/TableRows.h"

#include "core/common/Strings.h"
#include "core/values/ValueFormats.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlUtils.h"

namespace qkw::printing {

namespace {

// A schedule task row: cell 0 names the task and cells 1-12 are the months.
constexpr int ScheduleCells = 13;

} // namespace

TRowList ReadTableRows(xmlNode *table, bool trim)
{
    TRowList rows;
    if (!table)
        return rows;
    for (TXmlterator row = TXmlterator::elementsNamed(table, u"tr"_s); !row.Eof(); row.Next()) {
        QStringList cells;
        for (TXmlterator cell = TXmlterator::elementsNamed(row.Current(), u"td"_s); !cell.Eof(); cell.Next()) {
            const QString value = GetNodeValue(cell.Current());
            cells.append(trim ? value.trimmed() : value);
        }
        rows.append(cells);
    }
    return rows;
}

bool IsBlankRow(const QStringList &cells)
{
    // Example: {" ", "\r\n", ""} joins to " \r\n", which is empty once trimmed, so the row counts
    // as blank.
    return cells.join(QString()).remove(u'\r').remove(u'\n').trimmed().isEmpty();
}

TRowList ListTableRows(xmlNode *table, int cells)
{
    TRowList taken;
    for (const QStringList &row : ReadTableRows(table, true)) {
        // Rows with any other cell count are dropped, among them header rows that read as having
        // no cells.
        if (row.size() == cells && !IsBlankRow(row))
            taken.append(row);
    }
    if (taken.isEmpty())
        taken.append(QStringList(cells, NieDotyczy));
    return taken;
}

TRowList EntryTableRows(xmlNode *table)
{
    TRowList taken;
    for (const QStringList &row : ReadTableRows(table, false)) {
        if (!row.isEmpty())
            taken.append(row);
    }
    // Example: three rows with cells keep the first two, while a single row is kept as it is.
    if (taken.size() > 1)
        taken.removeLast();
    return taken;
}

TScheduleRows ScheduleTableRows(xmlNode *table)
{
    TScheduleRows schedule;
    for (const QStringList &row : ReadTableRows(table, false)) {
        // The month marks come from every row read, including rows the filter below drops. Cell k
        // (1-12) marks month k-1.
        for (int k = 1; k < row.size() && k <= 12; ++k) {
            if (!row.at(k).isEmpty())
                schedule.UsedMonths[size_t(k - 1)] = true;
        }
        if (row.size() == ScheduleCells && !IsBlankRow(row))
            schedule.Rows.append(row);
    }
    if (schedule.Rows.isEmpty()) {
        QStringList none(ScheduleCells, QString());
        none[0] = u"(Brak danych!)"_s;
        schedule.Rows.append(none);
    }
    return schedule;
}

TAnswerWords AnswerWords(const QString &value)
{
    const bool tak = value.compare(u"Tak"_s, Qt::CaseInsensitive) == 0;
    const bool nie = value.compare(u"Nie"_s, Qt::CaseInsensitive) == 0;
    // Examples: "tak" gives {true, false, false}, "NIE" gives {false, true, false}, and an empty
    // or other answer gives all three true.
    return {!nie, !tak, !tak && !nie};
}

} // namespace qkw::printing
