// TCellEditor and TCellInplaceEdit: the panel that edits one cell of a typed table in place, and the kind key filter.
#pragma once

#include "core/tables/GridCell.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace qkw {

class TStringGridEx;

// Whether a typed character may enter the text box of a cell of `kind` that holds `text`
// (the bank-account filter depends on what was typed so far). Control characters always
// pass.
bool CellKeyAllowed(TCellKind kind, const QString &text, QChar key);

// The borderless text box of the cell editor: a single-line QLineEdit that scrolls
// sideways, or a word-wrapping QPlainTextEdit with a vertical scroll bar. Changing the
// multi-line flag or the alignment recreates the box.
class TCellInplaceEdit : public QWidget
{
    Q_OBJECT

public:
    explicit TCellInplaceEdit(QWidget *parent = nullptr);

    bool Multiline() const { return m_multiline; }
    TCellAlignment Alignment() const { return m_alignment; }
    // Recreates the box when the flag or the alignment differ from the present ones.
    void Configure(bool multiline, TCellAlignment alignment);

    // The box itself and, for a single-line box, the QLineEdit (nullptr when multi-line).
    QWidget *Box() const { return m_box; }
    QLineEdit *LineEdit() const { return m_line; }
    QPlainTextEdit *TextEdit() const { return m_text; }

    QString Text() const;
    // Sets the text without raising a change notification.
    void SetText(const QString &text);
    void SelectAll();
    void MoveCaretToEnd();
    void FocusBox();

signals:
    // A new box was created (the owner installs its filters on it).
    void boxRecreated(QWidget *box);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreateBox();

    bool m_multiline = false;
    TCellAlignment m_alignment = SGE_A_Top | SGE_A_Left;
    QWidget *m_box = nullptr;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_text = nullptr;
};

// The table's one cell editor: a panel without border in the colour of its text box,
// laid over the cell being edited, holding the text box and, for date cells, a flat
// calendar button. Hiding it commits the text through the cell's check; a rejected text
// keeps it where it is.
class TCellEditor : public QWidget
{
    Q_OBJECT

public:
    explicit TCellEditor(TStringGridEx *grid);
    ~TCellEditor() override;

    // The cell being edited, or last edited.
    TCell *Cell() const { return m_cell; }
    // True between Show and a successful hide.
    bool IsEditing() const { return m_editing; }

    // Starts editing a cell: commits another cell being edited first (and stops silently
    // when that one rejects its text), then places the panel over the cell, puts the
    // value into the text box, selects it and focuses it. Raises EError without a cell.
    void Show(TCell *cell);
    // Commits the text and hides the panel; false when the cell rejected the text (the
    // panel then stays, takes the focus back and the error is shown).
    bool Hide();
    // Stops editing without committing (the table is being cleared).
    void Discard();
    // Places the panel over its cell again (after scrolling, resizing or row changes).
    void Place();

    TCellInplaceEdit *InplaceEdit() const { return m_edit; }
    QToolButton *DateButton() const { return m_dateButton; }

    // The colour of the text box; the panel takes the same.
    void SetColor(const QColor &color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void WatchBox(QWidget *box);
    bool BoxKeyPress(QKeyEvent *event);
    // Enter: commit, show the stored value or the error, and with `replace` recreate the
    // box and place the panel again. True when the text was accepted.
    bool Commit(bool replace);
    void PickCellDate();
    void OnFocusChanged(QWidget *old, QWidget *now);
    void TakeFocusBack();
    void SyncPanelColor();
    void LayOutChildren();
    bool StillEditing(const TCell *cell) const;

    TStringGridEx *m_grid;
    TCellInplaceEdit *m_edit;
    QToolButton *m_dateButton;
    TCell *m_cell = nullptr;
    bool m_editing = false;
    bool m_reconfiguring = false;
};

} // namespace qkw
