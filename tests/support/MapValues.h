// TMapValues: field values held in a few maps, for rule tests without a document; it
// remembers what the rules enable and disable.
#pragma once

#include "core/fields/Fields.h"
#include "core/rules/FieldValues.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace qkw::test {

class TMapValues : public TFieldValues
{
public:
    QString Text(const QString &field) const override { return texts.value(field); }
    void SetText(const QString &field, const QString &text) override { texts.insert(field, text); }
    bool Checked(const QString &button) const override { return checked.contains(button); }
    void SetChecked(const QString &button, bool on) override
    {
        if (!on) {
            checked.remove(button);
            return;
        }
        // Option buttons of one group exclude each other.
        if (const TOptionRef option = FindOption(button); option.Group) {
            for (const TOption &other : option.Group->Options)
                checked.remove(option.Group->Id + other.Suffix);
        }
        checked.insert(button);
    }
    TGridModel *Table(const QString &table) override { return tables.value(table); }
    TBoundControl *Grid(const QString &grid) override { return grids.value(grid); }
    void SetEnabled(const QString &control, bool on) override { enabled.insert(control, on); }

    QHash<QString, QString> texts;
    QSet<QString> checked;
    QHash<QString, TGridModel *> tables;
    QHash<QString, TBoundControl *> grids;
    QHash<QString, bool> enabled;
};

} // namespace qkw::test
