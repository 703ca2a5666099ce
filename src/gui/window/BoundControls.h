// The window's controls as the document sees them: TBoundControl adapters over widgets, and their name index.
#pragma once

#include "core/document/DocumentHost.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QRadioButton;

namespace qkw {

// An adapter lives as a child object of its widget and carries the widget's binding name.
// The widget's objectName stays its design name, by which the window's code reaches it.
class TBoundAdapter : public QObject, public TBoundControl
{
    Q_OBJECT

public:
    TBoundAdapter(QWidget *widget, TControlKind kind);

    QWidget *Widget() const { return m_widget; }
    QString DesignName() const { return m_designName; }

    TControlKind Kind() const override { return m_kind; }
    QString BindingName() const override { return m_bindingName; }
    void SetBindingName(const QString &name) { m_bindingName = name; }

    // The adapter attached to `widget`, or nullptr.
    static TBoundAdapter *Of(const QWidget *widget);
    // Attaches the adapter of a control kind to a widget of the matching type: QLabel,
    // QLineEdit, QPlainTextEdit, QComboBox, QCheckBox, a panel of QRadioButton children,
    // TStringGridEx, TStringGrid. Anything else, and TControlKind::Other, gets an adapter
    // that the document never copies. A widget keeps the adapter it already has.
    static TBoundAdapter *Attach(QWidget *widget, TControlKind kind = TControlKind::Other);

private:
    QWidget *m_widget;
    QString m_designName;
    QString m_bindingName;
    TControlKind m_kind;
};

class TStringGridEx;

// A typed table back to its empty structure: a list table to its header and one empty row,
// a budget table to an empty table.
void ResetTypedTable(TStringGridEx &table);

// The text of a single- or multi-line box or a combo box; empty for other controls.
QString ControlText(const QWidget *widget);
// Sets the text of a single- or multi-line box or a label, when it differs (the idle pass
// writes often).
void SetControlText(QWidget *widget, const QString &text);

// Empties one control the way a window reset does: texts and lists emptied, boxes and
// options cleared, scroll boxes scrolled home, grids cut back to one empty row.
void ResetControl(QWidget *widget);

// The radio buttons among the direct children of a panel, in child order.
QList<QRadioButton *> PanelRadioButtons(const QWidget *panel);
// Unchecks a radio button even when it is the checked one of its exclusive group.
void UncheckRadio(QRadioButton *button);

// Texts shown on buttons lose a single "&" to the mnemonic; these keep captions literal.
QString EscapeMnemonic(const QString &caption);
QString UnescapeMnemonic(const QString &text);

// Finds adapters by design name and, ignoring letter case, by their current binding name.
class TControlIndex
{
public:
    // Adds an adapter under its design and binding names; a design name already present
    // keeps its first adapter (and the call returns false).
    bool Add(TBoundAdapter *adapter);
    void Clear();

    TBoundAdapter *ByDesignName(const QString &name) const { return m_byDesign.value(name); }
    TBoundAdapter *ByBindingName(const QString &name) const { return m_byBinding.value(name.toLower()); }
    void Rename(TBoundAdapter *adapter, const QString &bindingName);

    int Count() const { return int(m_byDesign.size()); }

private:
    QHash<QString, QPointer<TBoundAdapter>> m_byDesign;
    QHash<QString, QPointer<TBoundAdapter>> m_byBinding; // keys lower-cased
};

} // namespace qkw
