// What the tests of the printed application share: a filled application with budgets of a
// chosen length, printed through the print forms onto the recording printer.
#pragma once

#include "PrintFixture.h"
#include "support/SampleApplication.h"

#include "core/config/TaskCatalogue.h"
#include "core/document/DocumentValues.h"
#include "core/tables/Budget.h"
#include "gui/printing/forms/PreparePrint.h"

namespace qkw::test {

// Fills `items` items of job `job`'s budget, spread over its groups in turn, and brings the
// budget up to date as the window does after an edit.
inline void FillBudget(TDocument &document, int job, int items)
{
    TDocumentValues values(document, job, TTaskCatalogue().LoadTaskCatalogue());
    TGridModel *grid = values.Table(u"BZ5_Grid"_s);
    TGridModel *small = values.Table(u"BZ5_GridSmall"_s);
    if (!grid || !small)
        throw EError(u"no budget tables"_s);
    BuildBudgetTables(*grid, *small);
    for (int i = 0; i < items; ++i) {
        int seen = 0;
        for (int row = grid->FixedRows(); row < grid->RowCount(); ++row) {
            if (BudgetRowKind(*grid, row) != TBudgetRowKind::Item || !IsLastItemOfGroup(*grid, row))
                continue;
            if (seen++ != i % 10)
                continue;
            grid->GetCell(BudgetNameColumn, row)->ValidateEdit(u"Pozycja %1 — wydatek kwalifikowalny"_s.arg(i + 1));
            grid->GetCell(BudgetCalculationColumn, row)->ValidateEdit(u"%1 x 100 zł"_s.arg(i + 1));
            grid->GetCell(BudgetFundColumn, row)->ValidateEdit(u"%1,00"_s.arg(100 + i));
            break;
        }
        RecomputeBudget(*grid, small, u"2009"_s);
    }
    values.Store();
}

// A filled application of `jobs` jobs, each budget holding `items` items.
inline std::unique_ptr<TDocument> FilledApplication(int jobs, int items = 3)
{
    std::unique_ptr<TDocument> document = TDocument::Create(QString());
    FillApplication(*document, jobs);
    for (int job = 0; job < jobs; ++job)
        FillBudget(*document, job, items);
    return document;
}

inline void SetElement(TDocument &document, const QString &id, const QString &value)
{
    xmlNode *node = FindNodeById(document.XmlDocument(), id);
    if (!node)
        throw EError(u"no element "_s + id);
    SetNodeValue(node, value);
}

// The application printed (final) onto a recording printer with 5 mm margins; the sheets it
// received. Missing elements go into `report` when one is given.
inline std::vector<TRecordedSheet> PrintApplication(TDocument &document, printing::TPrintReport *report = nullptr)
{
    TRecordingPrinter printer;
    printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    TTestQuery query;
    SetElement(document, u"crc"_s, document.GetCRC());
    printing::TPrintManager manager(document, printer, nullptr, &query);
    printing::PreparePrint(manager, report, QDate(2009, 5, 10));
    manager.PrintPages(true);
    return printer.Sheets();
}

// The sheets on which a text item contains `text`, 0-based.
inline QList<int> SheetsWith(const std::vector<TRecordedSheet> &sheets, const QString &text)
{
    QList<int> found;
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i].Find(text))
            found.append(int(i));
    }
    return found;
}

// The first text painted on a sheet: the top of its body (header and footer come last).
inline QString FirstText(const TRecordedSheet &sheet)
{
    return sheet.texts.empty() ? QString() : sheet.texts.front().text;
}

} // namespace qkw::test
