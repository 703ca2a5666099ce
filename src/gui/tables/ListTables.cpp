// The list tables of part A: their column tables and change handlers.
#include "gui/tables/ListTables.h"
#include "core/common/Strings.h"

#include "gui/tables/StringGridEx.h"
#include "core/values/ValueFormats.h"

#include <QLineEdit>

#include <algorithm>


namespace qkw {

namespace {

struct TListTableInfo
{
    TListTable table;
    QString name;
    QList<TListColumn> columns;
};

const QList<TListTableInfo> &ListTables()
{
    static const QList<TListTableInfo> tables{
        {TListTable::Reprezentanci,
         u"A2_Reprezentanci"_s,
         {{u"Imię i nazwisko"_s, 200, SGE_K_Text, false}, {u"Funkcja"_s, 200, SGE_K_Text, false}}},
        {TListTable::OsobyUpowaznione,
         u"A3_OsobyUpowaznione"_s,
         {{u"Imię i nazwisko"_s, 200, SGE_K_Text, false},
          {u"nr telefonu"_s, 100, SGE_K_Phone, false},
          {u"e-mail"_s, 150, SGE_K_Email, false}}},
        {TListTable::InfoOKorzystaniu,
         u"A9_InfoOKorzystaniu"_s,
         {{u"Cel"_s, 250, SGE_K_Text, true},
          {u"Numer umowy"_s, 120, SGE_K_Text, true},
          {u"Data umowy"_s, 95, SGE_K_Date, false},
          {u"Kwota przyznana"_s, 95, SGE_K_Cash, false},
          {u"Termin Rozliczenia"_s, 99, SGE_K_Date, false},
          {u"Kwota rozliczona"_s, 95, SGE_K_Cash, false}}},
        {TListTable::Rachunki,
         u"AZ3_Rachunki"_s,
         {{u"Nazwa banku"_s, 200, SGE_K_Text, false},
          {u"nr rachunku"_s, 150, SGE_K_IBAN, false},
          {u"informacja o ewentualnych obciążeniach"_s, 200, SGE_K_Text, false}}},
    };
    return tables;
}

const TListTableInfo &Info(TListTable table)
{
    const auto &tables = ListTables();
    return *std::find_if(tables.begin(), tables.end(), [table](const TListTableInfo &info) { return info.table == table; });
}

// Columns of A9 holding the granted and the settled amounts, counted from the first
// non-fixed column.
constexpr int A9GrantedColumn = 3;
constexpr int A9SettledColumn = 5;

void SetIfDifferent(QLineEdit *field, const QString &text)
{
    if (field && field->text() != text)
        field->setText(text);
}

void ConfigureHeader(TStringGridEx &grid, TListTable table)
{
    QStringList captions;
    QList<int> widths;
    for (const TListColumn &column : Info(table).columns) {
        captions.append(column.caption);
        widths.append(column.width);
    }
    grid.ConfigureColumns(captions, widths);
}

} // namespace

QString ListTableName(TListTable table)
{
    return Info(table).name;
}

std::optional<TListTable> ListTableByName(const QString &name)
{
    for (const TListTableInfo &info : ListTables()) {
        if (info.name == name)
            return info.table;
    }
    return std::nullopt;
}

QList<TListColumn> ListTableColumns(TListTable table)
{
    return Info(table).columns;
}

void SetupListTable(TStringGridEx &grid, TListTable table, TA9Totals totals)
{
    ConfigureHeader(grid, table);
    TGridModel &model = grid.Model();
    const QList<TListColumn> columns = Info(table).columns;
    for (int col = 0; col < columns.size(); ++col) {
        TCell templ(model.DefaultCell(), 1, 1, -1, -1);
        templ.SetKind(columns[col].kind);
        templ.SetMultiline(columns[col].multiline);
        grid.SetColumnTemplate(col, templ);
    }
    if (table == TListTable::InfoOKorzystaniu) {
        grid.SetOnChange([totals](TStringGridEx &changed) {
            KeepOneEmptyRow(changed);
            UpdateA9Totals(changed, totals);
        });
    } else {
        grid.SetOnChange([](TStringGridEx &changed) { KeepOneEmptyRow(changed); });
    }
}

void ResetListTable(TStringGridEx &grid, TListTable table)
{
    grid.BeginUpdate();
    grid.Model().Clear();
    ConfigureHeader(grid, table);
    grid.EndUpdate();
}

bool IsListRowEmpty(TStringGridEx &grid, int row)
{
    TGridModel &model = grid.Model();
    for (int col = model.FixedCols(); col < model.ColCount(); ++col) {
        if (!model.GetCell(col, row)->IsEmpty())
            return false;
    }
    return true;
}

void KeepOneEmptyRow(TStringGridEx &grid)
{
    TGridModel &model = grid.Model();
    grid.BeginUpdate();
    int row = model.FixedRows();
    while (row < model.RowCount() - 1) {
        if (IsListRowEmpty(grid, row))
            grid.DeleteRow(row);
        else
            ++row;
    }
    if (!IsListRowEmpty(grid, model.RowCount() - 1))
        model.SetRowCount(model.RowCount() + 1);
    grid.EndUpdate();
}

void UpdateA9Totals(TStringGridEx &grid, const TA9Totals &totals)
{
    TGridModel &model = grid.Model();
    const int first = model.FixedCols();
    double granted = 0;
    double settled = 0;
    for (int row = model.FixedRows(); row < model.RowCount(); ++row) {
        granted += ParseCashOrZero(model.Text(first + A9GrantedColumn, row));
        settled += ParseCashOrZero(model.Text(first + A9SettledColumn, row));
        // Rows grow to their texts, never shrink.
        int height = model.RowHeight(row);
        for (int col = first; col < model.ColCount(); ++col) {
            const TCell *cell = model.GetCell(col, row);
            if (cell->Fixed() || cell->RowSpan() != 1)
                continue;
            const QRect measured = grid.MeasureText(*cell);
            if (model.ColWidth(col) > 0 && model.RowHeight(row) > 0)
                height = std::max(height, measured.height());
        }
        if (model.RowHeight(row) < height)
            model.SetRowHeight(row, height);
    }
    SetIfDifferent(totals.przyznana, FormatCash(granted));
    SetIfDifferent(totals.rozliczona, FormatCash(settled));
}

} // namespace qkw
