// The window side of the document, seen from the document: bound controls and the host
// that owns them. The main window implements these; without a window nothing is bound.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace qkw {

class TGridModel;
class TNavigatorTree;

// The kinds of control that take part in copying values between window and document.
enum class TControlKind {
    Label,
    Edit,
    Memo,
    ComboBox,
    CheckBox,
    TypedTable,
    Grid,
    RadioPanel,
    FlowRadioPanel,
    Other, // buttons, plain panels, pictures: never copied
};

// One control of the window as the document sees it. Each kind uses its own accessors;
// the others are never called for it.
class TBoundControl
{
public:
    virtual ~TBoundControl() = default;

    virtual TControlKind Kind() const = 0;
    // The name by which the document finds the control (carries the job number for the
    // part-B controls while a job is selected).
    virtual QString BindingName() const = 0;

    // Label: caption; Edit, ComboBox: text; Memo: its lines joined with "\r\n".
    virtual QString Text() const { return {}; }
    // ComboBox: selects the first item equal to `text` ignoring case, else sets the text.
    virtual void SetText(const QString &) {}

    // CheckBox.
    virtual bool Checked() const { return false; }
    virtual void SetChecked(bool) {}
    virtual QString Caption() const { return {}; }
    virtual void SetCaption(const QString &) {}

    // RadioPanel, FlowRadioPanel: the captions of the radio buttons among the panel's
    // direct children, in child order, with their checked state.
    virtual QList<std::pair<QString, bool>> RadioButtons() const { return {}; }
    virtual void SetRadioChecked(int /*index*/, bool /*checked*/) {}

    // TypedTable: the table model that reads and writes itself.
    virtual TGridModel *GridModel() { return nullptr; }
    // Called before a typed table loads from the document (the budget table rebuilds
    // its empty structure first).
    virtual void PrepareForLoad() {}

    // Grid: a plain string grid.
    virtual int GridColCount() const { return 0; }
    virtual int GridRowCount() const { return 0; }
    virtual int GridFixedCols() const { return 0; }
    virtual int GridFixedRows() const { return 0; }
    virtual QString GridCell(int /*col*/, int /*row*/) const { return {}; }
    virtual void SetGridCell(int /*col*/, int /*row*/, const QString &) {}
    virtual void SetGridRowCount(int) {}
};

// What the document asks of the window that shows it.
class TDocumentHost
{
public:
    virtual ~TDocumentHost() = default;

    // The control whose binding name equals `name` ignoring letter case, or nullptr.
    virtual TBoundControl *FindControl(const QString &name) = 0;

    // Every control on the part-B page, the BZ4 page and the BZ5 page (in this order,
    // each control before its children), with its current binding name.
    virtual QList<TBoundControl *> PartBControls() = 0;
    // Gives a control a new binding name; the window keeps reaching it by its design name.
    virtual void RenameControl(TBoundControl *control, const QString &bindingName) = 0;

    // Empties every control: page 0, tree emptied, texts, choices, boxes, grids cut back.
    virtual void ResetGui() = 0;
    // The navigator content changed; the window shows the document's tree anew.
    virtual void NavigatorChanged(const TNavigatorTree &tree) = 0;
    // The budget tables go back to their empty structure.
    virtual void RebuildBudgetTables() = 0;
    // Shows part B of job `index` (scrolled home, navigation feedback, page 4) and selects
    // the navigator node at `path` (captions from the top).
    virtual void ShowJob(int index, const QStringList &path) = 0;
};

} // namespace qkw
