// TControlValues: field values read from and written to bound controls found by design name.
#pragma once

#include "core/rules/FieldValues.h"

namespace qkw {

class TBoundControl;

// The rules' view of a set of bound controls: option buttons are the options of their
// group's control, check boxes their own control. Subclasses say where a design name's
// control is.
class TControlValues : public TFieldValues
{
public:
    QString Text(const QString &field) const override;
    void SetText(const QString &field, const QString &text) override;
    bool Checked(const QString &button) const override;
    void SetChecked(const QString &button, bool checked) override;
    TGridModel *Table(const QString &table) override;
    TBoundControl *Grid(const QString &grid) override;

protected:
    // The control with this design name, or nullptr.
    virtual TBoundControl *Control(const QString &designName) const = 0;
};

} // namespace qkw
