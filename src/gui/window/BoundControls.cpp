// The adapters between the window's widgets and the document's binding, and their index.
#include "gui/window/BoundControls.h"
#include "core/common/Strings.h"

#include "core/tables/GridModel.h"
#include "gui/tables/StringGrid.h"
#include "core/rules/TableRules.h"
#include "gui/tables/StringGridEx.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextDocument>

namespace qkw {

namespace {

// The maximum length a single-line edit was designed with; loading a longer value lifts
// the limit for that value instead of cutting it, a reset restores it.
const char *const DesignMaxLength = "qkwDesignMaxLength";

// Line breaks are stored as CR LF but shown as LF: a stored "a\r\nb" shows as "a\nb" and reads
// back as "a\r\nb".
class TLabelAdapter : public TBoundAdapter
{
public:
    explicit TLabelAdapter(QLabel *label) : TBoundAdapter(label, TControlKind::Label), m_label(label) {}
    // Captions keep their "\r\n" line breaks; the label shows them as line breaks.
    QString Text() const override { return QString(m_label->text()).replace(u'\n', u"\r\n"_s); }
    void SetText(const QString &text) override
    {
        const QString shown = QString(text).replace(u"\r\n"_s, u"\n"_s);
        if (m_label->text() != shown)
            m_label->setText(shown);
    }

private:
    QLabel *m_label;
};

class TEditAdapter : public TBoundAdapter
{
public:
    explicit TEditAdapter(QLineEdit *edit) : TBoundAdapter(edit, TControlKind::Edit), m_edit(edit)
    {
        // The design limit is recorded only the first time, so a limit raised by an earlier load
        // is never taken for it. For example, a design limit of 20 becomes 35 while a 35-character
        // value is loaded, and ResetControl restores 20.
        if (!edit->property(DesignMaxLength).isValid())
            edit->setProperty(DesignMaxLength, edit->maxLength());
    }
    QString Text() const override { return m_edit->text(); }
    void SetText(const QString &text) override
    {
        const int designMax = m_edit->property(DesignMaxLength).toInt();
        // QLineEdit cuts text to its maxLength, so the limit is raised before the text is set.
        m_edit->setMaxLength(qMax(designMax, int(text.size())));
        m_edit->setText(text);
    }

private:
    QLineEdit *m_edit;
};

class TMemoAdapter : public TBoundAdapter
{
public:
    explicit TMemoAdapter(QPlainTextEdit *memo) : TBoundAdapter(memo, TControlKind::Memo), m_memo(memo) {}
    // The lines joined with CR LF; the raw text keeps every character (no-break spaces too).
    QString Text() const override
    {
        // toRawText keeps characters such as no-break spaces unchanged; the paragraph and line
        // separators it returns are then turned into CR LF.
        QString text = m_memo->document()->toRawText();
        text.replace(QChar::ParagraphSeparator, u"\r\n"_s);
        text.replace(QChar::LineSeparator, u"\r\n"_s);
        return text;
    }
    void SetText(const QString &text) override
    {
        QString lines = text;
        // CR LF is replaced before a lone CR, so "a\r\nb" gives one line break and not two.
        lines.replace(u"\r\n"_s, u"\n"_s);
        lines.replace(u'\r', u'\n');
        m_memo->setPlainText(lines);
    }

private:
    QPlainTextEdit *m_memo;
};

class TComboAdapter : public TBoundAdapter
{
public:
    explicit TComboAdapter(QComboBox *combo) : TBoundAdapter(combo, TControlKind::ComboBox), m_combo(combo) {}
    QString Text() const override { return m_combo->currentText(); }
    // The first item equal to the text ignoring case, else the text itself (a list that
    // takes only its items then shows nothing).
    void SetText(const QString &text) override
    {
        // A case-insensitive match means the items "Tak", "Nie" with the text "tak" select index
        // 0.
        for (int i = 0; i < m_combo->count(); ++i) {
            if (m_combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
                m_combo->setCurrentIndex(i);
                return;
            }
        }
        // Index -1 clears the selection; a non-editable combo then shows nothing.
        m_combo->setCurrentIndex(-1);
        if (m_combo->isEditable())
            m_combo->setEditText(text);
    }

private:
    QComboBox *m_combo;
};

class TCheckAdapter : public TBoundAdapter
{
public:
    explicit TCheckAdapter(QCheckBox *box) : TBoundAdapter(box, TControlKind::CheckBox), m_box(box) {}
    bool Checked() const override { return m_box->isChecked(); }
    void SetChecked(bool checked) override { m_box->setChecked(checked); }
    // Ampersands are escaped on the way in and unescaped on the way out, so the caption "A & B" is
    // stored as "A && B" and read back as "A & B".
    QString Caption() const override { return UnescapeMnemonic(m_box->text()); }
    void SetCaption(const QString &caption) override { m_box->setText(EscapeMnemonic(caption)); }

private:
    QCheckBox *m_box;
};

class TRadioPanelAdapter : public TBoundAdapter
{
public:
    TRadioPanelAdapter(QWidget *panel, TControlKind kind) : TBoundAdapter(panel, kind) {}
    QList<std::pair<QString, bool>> RadioButtons() const override
    {
        QList<std::pair<QString, bool>> result;
        // Only direct child radio buttons are listed, each as its unescaped caption and checked
        // state, in the order findChildren returns them.
        for (const QRadioButton *button : PanelRadioButtons(Widget()))
            result.append({UnescapeMnemonic(button->text()), button->isChecked()});
        return result;
    }
    void SetRadioChecked(int index, bool checked) override
    {
        // value() returns null for an index out of range, and such a call does nothing.
        QRadioButton *button = PanelRadioButtons(Widget()).value(index);
        if (!button)
            return;
        if (checked)
            button->setChecked(true);
        else
            UncheckRadio(button);
    }
};

class TTypedTableAdapter : public TBoundAdapter
{
public:
    explicit TTypedTableAdapter(TStringGridEx *table) : TBoundAdapter(table, TControlKind::TypedTable), m_table(table)
    {
    }
    TGridModel *GridModel() override { return &m_table->Model(); }
    // A table whose node holds no stored table keeps what it shows; starting from the empty
    // structure keeps one job's rows out of another job's table.
    void PrepareForLoad() override { ResetTypedTable(*m_table); }

private:
    TStringGridEx *m_table;
};

class TGridAdapter : public TBoundAdapter
{
public:
    explicit TGridAdapter(TStringGrid *grid) : TBoundAdapter(grid, TControlKind::Grid), m_grid(grid) {}
    int GridColCount() const override { return m_grid->ColCount(); }
    int GridRowCount() const override { return m_grid->RowCount(); }
    int GridFixedCols() const override { return m_grid->FixedCols(); }
    int GridFixedRows() const override { return m_grid->FixedRows(); }
    QString GridCell(int col, int row) const override { return m_grid->Cell(col, row); }
    void SetGridCell(int col, int row, const QString &text) override { m_grid->SetCell(col, row, text); }
    void SetGridRowCount(int count) override { m_grid->SetRowCount(count); }

private:
    TStringGrid *m_grid;
};

// The adapter must match the declared kind; a widget of the wrong type gets a warning and a plain
// Other adapter. Each adapter becomes a QObject child of its widget through the base constructor,
// so it is destroyed together with the widget.
TBoundAdapter *createAdapter(QWidget *widget, TControlKind kind)
{
    switch (kind) {
    case TControlKind::Label:
        if (auto *label = qobject_cast<QLabel *>(widget))
            return new TLabelAdapter(label);
        break;
    case TControlKind::Edit:
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            return new TEditAdapter(edit);
        break;
    case TControlKind::Memo:
        if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
            return new TMemoAdapter(memo);
        break;
    case TControlKind::ComboBox:
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            return new TComboAdapter(combo);
        break;
    case TControlKind::CheckBox:
        if (auto *box = qobject_cast<QCheckBox *>(widget))
            return new TCheckAdapter(box);
        break;
    case TControlKind::TypedTable:
        if (auto *table = qobject_cast<TStringGridEx *>(widget))
            return new TTypedTableAdapter(table);
        break;
    case TControlKind::Grid:
        if (auto *grid = qobject_cast<TStringGrid *>(widget))
            return new TGridAdapter(grid);
        break;
    case TControlKind::RadioPanel:
    case TControlKind::FlowRadioPanel:
        // Radio panels accept any widget, because their buttons are looked up as direct children.
        return new TRadioPanelAdapter(widget, kind);
    case TControlKind::Other:
        return new TBoundAdapter(widget, TControlKind::Other);
    }
    qWarning("Control %s is no widget of its kind; it is not bound", qPrintable(widget->objectName()));
    return new TBoundAdapter(widget, TControlKind::Other);
}

} // namespace

// Having the widget as parent is what lets Of() find the adapter. The binding name starts out
// equal to the design name.
TBoundAdapter::TBoundAdapter(QWidget *widget, TControlKind kind)
    : QObject(widget), m_widget(widget), m_designName(widget->objectName()), m_bindingName(m_designName), m_kind(kind)
{
}

TBoundAdapter *TBoundAdapter::Of(const QWidget *widget)
{
    // Returns the first direct child that is a TBoundAdapter; a null widget gives null.
    return widget ? widget->findChild<TBoundAdapter *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TBoundAdapter *TBoundAdapter::Attach(QWidget *widget, TControlKind kind)
{
    // A second Attach returns the existing adapter and ignores the new kind.
    if (TBoundAdapter *existing = Of(widget))
        return existing;
    return createAdapter(widget, kind);
}

QList<QRadioButton *> PanelRadioButtons(const QWidget *panel)
{
    return panel->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
}

void UncheckRadio(QRadioButton *button)
{
    if (!button->isChecked())
        return;
    // An exclusive button refuses to be unchecked while it is the checked one.
    const bool exclusive = button->autoExclusive();
    // Exclusivity is switched off only for the uncheck and then restored, which can leave the
    // group with no checked button.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
}

QString EscapeMnemonic(const QString &caption)
{
    QString text = caption;
    // Each ampersand is doubled so none becomes a mnemonic: "R&D" becomes "R&&D".
    return text.replace(u'&', u"&&"_s);
}

QString UnescapeMnemonic(const QString &text)
{
    QString caption;
    caption.reserve(text.size());
    // "&Plik" gives "Plik" and "A && B" gives "A & B"; a lone "&" at the very end is kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i; // "&&" is one ampersand, "&x" a mnemonic for x
        caption.append(text.at(i));
    }
    return caption;
}

// Reads plain widgets directly. Unlike TMemoAdapter, a memo's text comes from toPlainText with LF
// breaks; any other widget type gives an empty string.
QString ControlText(const QWidget *widget)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        return memo->toPlainText();
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText();
    return {};
}

// Each branch writes only when the text differs; widgets of other types are left unchanged.
void SetControlText(QWidget *widget, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->text() != text)
            label->setText(text);
    }
}

void ResetTypedTable(TStringGridEx &table)
{
    // Any open cell editor is closed before the model is rebuilt from the table's object name.
    table.HideEditor();
    BuildTypedTable(table.objectName(), table.Model());
}

void ResetControl(QWidget *widget)
{
    // The branch order matters. Typed tables are tested before plain grids, and combo boxes before
    // line edits. QPlainTextEdit is a QAbstractScrollArea, so memos are cleared here before they
    // could reach the scroll-only branch at the end.
    if (auto *table = qobject_cast<TStringGridEx *>(widget)) {
        ResetTypedTable(*table);
    } else if (auto *grid = qobject_cast<TStringGrid *>(widget)) {
        grid->CutBack();
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->clearEditText();
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // The editor inside a combo box belongs to the combo box.
        if (qobject_cast<QComboBox *>(edit->parentWidget()))
            return;
        edit->clear();
        const QVariant designMax = edit->property(DesignMaxLength);
        // Restores the limit recorded by TEditAdapter; an edit that never had an adapter has no
        // such property and keeps its current limit.
        if (designMax.isValid())
            edit->setMaxLength(designMax.toInt());
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
        memo->clear();
    } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
        UncheckRadio(radio);
    } else if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        box->setChecked(false);
    } else if (auto *scroll = qobject_cast<QAbstractScrollArea *>(widget)) {
        scroll->horizontalScrollBar()->setValue(0);
        scroll->verticalScrollBar()->setValue(0);
    }
}

// Design names are unique: an adapter whose design name is already indexed is refused with false
// and nothing is inserted. Binding names are keyed in lower case, so lookups by binding name
// ignore case.
bool TControlIndex::Add(TBoundAdapter *adapter)
{
    if (m_byDesign.value(adapter->DesignName()))
        return false;
    m_byDesign.insert(adapter->DesignName(), adapter);
    m_byBinding.insert(adapter->BindingName().toLower(), adapter);
    return true;
}

void TControlIndex::Clear()
{
    m_byDesign.clear();
    m_byBinding.clear();
}

void TControlIndex::Rename(TBoundAdapter *adapter, const QString &bindingName)
{
    const QString oldKey = adapter->BindingName().toLower();
    // The old key is removed only while it still points at this adapter, so another adapter that
    // has since taken that name keeps its entry.
    if (m_byBinding.value(oldKey) == adapter)
        m_byBinding.remove(oldKey);
    adapter->SetBindingName(bindingName);
    // Renaming "Foo" to "Bar" removes the key "foo", sets the name and inserts the key "bar".
    m_byBinding.insert(bindingName.toLower(), adapter);
}

} // namespace qkw
