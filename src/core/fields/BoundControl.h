// TBoundControl: one control that shows a field's value, as the binding and the rules see it;
// the kinds of control that take part in copying values.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace qkw {

class TGridModel;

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

} // namespace qkw
