// A window without widgets for document tests: controls with binding names and values, and
// a host that finds them by name.
#pragma once

#include "core/common/Prompt.h"
#include "core/document/DocumentHost.h"
#include "core/document/Navigator.h"
#include "core/tables/GridModel.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

namespace qkw::test {

// One struct stands in for every control kind, and which fields matter depends on `kind`. Each
// control holds two names: `name` is what the host's lookup matches, while `design` is what tests
// use through the window's operator[].
struct FakeControl : TBoundControl
{
    // `design` starts out equal to the binding name and never changes afterwards, so RenameControl
    // alters only `name` and tests can still reach the control by its original name.
    FakeControl(TControlKind kind, QString name) : kind(kind), name(name), design(name) {}

    TControlKind Kind() const override { return kind; }
    QString BindingName() const override { return name; }

    QString Text() const override { return text; }
    void SetText(const QString &value) override
    {
        // A combo box with no items behaves like a plain text field.
        if (kind != TControlKind::ComboBox || items.isEmpty()) {
            text = value;
            return;
        }
        // A drop-down list shows only its own items.
        text.clear();
        // Matching ignores case but stores the item's own spelling. With items {"Fundacja"},
        // SetText("fundacja") stores "Fundacja" and SetText("Spółka") leaves the text empty; if
        // several items match, the last one wins.
        for (const QString &item : items) {
            if (item.compare(value, Qt::CaseInsensitive) == 0)
                text = item;
        }
    }
    bool Checked() const override { return checked; }
    void SetChecked(bool value) override { checked = value; }
    QString Caption() const override { return caption; }
    void SetCaption(const QString &value) override { caption = value; }
    QList<std::pair<QString, bool>> RadioButtons() const override { return radios; }
    // Changes only the given entry, and other buttons keep their state; the index must be within
    // `radios`.
    void SetRadioChecked(int index, bool value) override { radios[index].second = value; }
    TGridModel *GridModel() override { return model.get(); }

    int GridColCount() const override { return cols; }
    int GridRowCount() const override { return int(rows.size()); }
    int GridFixedCols() const override { return fixedCols; }
    int GridFixedRows() const override { return fixedRows; }
    // `at(row)` needs an existing row, but `value(col)` yields an empty string past the row's end.
    // SetGridCell indexes both, so both must be in range there.
    QString GridCell(int col, int row) const override { return rows.at(row).value(col); }
    void SetGridCell(int col, int row, const QString &value) override { rows[row][col] = value; }
    // Existing rows keep their contents. Shrinking drops rows from the end, and growing appends
    // rows of `cols` empty strings, using the current `cols`.
    void SetGridRowCount(int count) override
    {
        while (int(rows.size()) < count)
            rows.append(QStringList(cols, QString()));
        while (int(rows.size()) > count)
            rows.removeLast();
    }

    // Caption, items and model are left as they are. For a grid, the rows above `fixedRows` are
    // dropped first and then one is added, so the data row is always new and blank. With fixedRows
    // 1 and four rows, the grid goes to 1 row and then 2, while the fixed rows keep their text.
    void reset()
    {
        text.clear();
        checked = false;
        for (auto &radio : radios)
            radio.second = false;
        if (kind == TControlKind::Grid)
            SetGridRowCount(fixedRows), SetGridRowCount(fixedRows + 1);
    }

    TControlKind kind;
    QString name;   // binding name
    QString design; // the name the window's code knows it by
    QString text;
    QStringList items;
    bool checked = false;
    QString caption;
    QList<std::pair<QString, bool>> radios;
    // Owned by the control and null unless a test sets it; GridModel hands out the raw pointer.
    std::unique_ptr<TGridModel> model;
    int cols = 0;
    int fixedCols = 0;
    int fixedRows = 0;
    QList<QStringList> rows;
};

// Owns the controls, serves them to the document code through the host interface, and records the
// host callbacks in public fields for tests to check.
class FakeWindow : public TDocumentHost
{
public:
    // Controls are held by unique_ptr, so the returned reference and the `partBControls` pointers
    // stay valid as more are added. Names are not checked for duplicates.
    FakeControl &add(TControlKind kind, const QString &name, bool partB = false)
    {
        controls.push_back(std::make_unique<FakeControl>(kind, name));
        if (partB)
            partBControls.append(controls.back().get());
        return *controls.back();
    }
    FakeControl &radio(const QString &name, const QStringList &captions, bool partB = false)
    {
        // Every button starts unchecked.
        FakeControl &panel = add(TControlKind::RadioPanel, name, partB);
        for (const QString &caption : captions)
            panel.radios.append({caption, false});
        return panel;
    }
    FakeControl &grid(const QString &name, int cols, int fixedCols, int fixedRows, bool partB = false)
    {
        FakeControl &grid = add(TControlKind::Grid, name, partB);
        grid.cols = cols;
        grid.fixedCols = fixedCols;
        grid.fixedRows = fixedRows;
        // A new grid has its fixed rows plus one empty data row, the same shape reset leaves it
        // in.
        grid.SetGridRowCount(fixedRows + 1);
        return grid;
    }
    // The control by its design name (what the window's code uses), whatever it is bound as.
    FakeControl &operator[](const QString &designName)
    {
        // The match is exact and case-sensitive, and an unknown name aborts the test through
        // qFatal.
        for (auto &control : controls) {
            if (control->design == designName)
                return *control;
        }
        qFatal("no control %s", qPrintable(designName));
    }

    TBoundControl *FindControl(const QString &name) override
    {
        // The match is case-insensitive on the current binding name, the first match wins, and
        // null means no control is bound under that name.
        for (auto &control : controls) {
            if (control->name.compare(name, Qt::CaseInsensitive) == 0)
                return control.get();
        }
        return nullptr;
    }
    QList<TBoundControl *> PartBControls() override
    {
        QList<TBoundControl *> result;
        for (FakeControl *control : partBControls)
            result.append(control);
        return result;
    }
    void RenameControl(TBoundControl *control, const QString &bindingName) override
    {
        // Assumes the control came from this window, since every control it hands out is a
        // FakeControl.
        static_cast<FakeControl *>(control)->name = bindingName;
    }
    void ResetGui() override
    {
        // Counted before the controls are cleared so tests can assert how often the GUI was reset.
        ++resets;
        for (auto &control : controls)
            control->reset();
    }
    void NavigatorChanged(const TNavigatorTree &tree) override { navigator = tree; }
    void RebuildBudgetTables() override { ++budgetRebuilds; }
    void ShowJob(int index, const QStringList &path) override { shownJobs.append({index, path}); }

    std::vector<std::unique_ptr<FakeControl>> controls;
    QList<FakeControl *> partBControls;
    TNavigatorTree navigator;
    int resets = 0;
    int budgetRebuilds = 0;
    QList<std::pair<int, QStringList>> shownJobs;
};

} // namespace qkw::test
