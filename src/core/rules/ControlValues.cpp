/*
 * Maps the rules' field operations onto bound controls that a subclass's Control finds by design
 * name. Texts are read from and written to text-holding kinds only, and a check box is its own
 * control. FindOption resolves an option button's name to its group's control and the option's
 * index. Tables and grids are handed out only when the control has the matching kind.
 */
#include "core/rules/ControlValues.h"

#include "core/fields/BoundControl.h"
#include "core/fields/Fields.h"

namespace qkw {

namespace {

bool holdsText(const TBoundControl *control)
{
    if (!control)
        return false;
    switch (control->Kind()) {
    case TControlKind::Label:
    case TControlKind::Edit:
    case TControlKind::Memo:
    case TControlKind::ComboBox:
        return true;
    default:
        return false;
    }
}

} // namespace

QString TControlValues::Text(const QString &field) const
{
    const TBoundControl *control = Control(field);
    // Any other kind, or a missing control, reads as an empty string, and SetText ignores it.
    return holdsText(control) ? control->Text() : QString();
}

void TControlValues::SetText(const QString &field, const QString &text)
{
    TBoundControl *control = Control(field);
    // Writing only on a change leaves a control untouched when a pass sets the text it already
    // shows.
    if (holdsText(control) && control->Text() != text)
        control->SetText(text);
}

bool TControlValues::Checked(const QString &button) const
{
    if (const TOptionRef option = FindOption(button); option.Group) {
        const TBoundControl *group = Control(option.Group->Id);
        // QList::value returns a default pair for an index out of range, so such an option reads
        // as unchecked.
        return group && group->RadioButtons().value(option.Index).second;
    }
    const TBoundControl *box = Control(button);
    return box && box->Kind() == TControlKind::CheckBox && box->Checked();
}

void TControlValues::SetChecked(const QString &button, bool checked)
{
    if (const TOptionRef option = FindOption(button); option.Group) {
        TBoundControl *group = Control(option.Group->Id);
        if (group && group->RadioButtons().value(option.Index).second != checked)
            group->SetRadioChecked(option.Index, checked);
        return;
    }
    TBoundControl *box = Control(button);
    if (box && box->Kind() == TControlKind::CheckBox && box->Checked() != checked)
        box->SetChecked(checked);
}

TGridModel *TControlValues::Table(const QString &table)
{
    TBoundControl *control = Control(table);
    return control && control->Kind() == TControlKind::TypedTable ? control->GridModel() : nullptr;
}

TBoundControl *TControlValues::Grid(const QString &grid)
{
    TBoundControl *control = Control(grid);
    return control && control->Kind() == TControlKind::Grid ? control : nullptr;
}

} // namespace qkw
