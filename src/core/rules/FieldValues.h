// TFieldValues: the application's field values as the rules read and write them, by the
// fields' design names. The window's controls and a document's nodes both provide them.
#pragma once

#include <QString>

namespace qkw {

class TBoundControl;
class TGridModel;

class TFieldValues
{
public:
    virtual ~TFieldValues() = default;

    // The text of an edit box, a multi-line box (lines joined with "\r\n"), a drop-down
    // list or a label; empty for any other field and for a field the source lacks.
    virtual QString Text(const QString &field) const = 0;
    // Writes the text when it differs from the one held.
    virtual void SetText(const QString &field, const QString &text) = 0;

    // A check box, or an option button named after its group and option ("A4_Zalega_Tak").
    virtual bool Checked(const QString &button) const = 0;
    virtual void SetChecked(const QString &button, bool checked) = 0;

    // The model of a typed table; nullptr for anything else.
    virtual TGridModel *Table(const QString &table) = 0;
    // A plain grid of texts (its Grid... accessors); nullptr for anything else.
    virtual TBoundControl *Grid(const QString &grid) = 0;

    // Whether a control can be used. Only a window greys controls; other sources ignore it.
    virtual void SetEnabled(const QString &control, bool enabled)
    {
        static_cast<void>(control);
        static_cast<void>(enabled);
    }
};

} // namespace qkw
