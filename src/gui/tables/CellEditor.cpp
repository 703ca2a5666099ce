// The in-place cell editor: its text box, the kind key filter, committing and the date button.
#include "gui/tables/CellEditor.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"
#include "gui/tables/StringGridEx.h"
#include "gui/widgets/DatePicker.h"
#include "gui/widgets/Sounds.h"
#include "core/values/ValueFormats.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>
#include <QToolButton>


namespace qkw {

namespace {

// Left wins when both Left and Right are set, and neither flag gives centring.
Qt::Alignment EditAlignment(TCellAlignment alignment)
{
    if (alignment.testFlag(SGE_A_Left))
        return Qt::AlignLeft;
    if (alignment.testFlag(SGE_A_Right))
        return Qt::AlignRight;
    return Qt::AlignHCenter;
}

// The date button's picture: a small calendar sheet with a red band and day squares.
QIcon CalendarGlyph()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(1, 2, 14, 13), Qt::white);
    painter.fillRect(QRect(1, 2, 14, 4), QColor(200, 40, 40));
    painter.setPen(QColor(60, 60, 60));
    painter.drawRect(QRect(1, 2, 13, 12));
    painter.fillRect(QRect(4, 1, 1, 3), QColor(60, 60, 60));
    painter.fillRect(QRect(11, 1, 1, 3), QColor(60, 60, 60));
    // Three rows of four day marks, each 2x1 px, spaced 3 px across and 2 px down from (3, 7).
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col)
            painter.fillRect(QRect(3 + 3 * col, 7 + 2 * row, 2, 1), QColor(90, 90, 90));
    }
    painter.end();
    return QIcon(pixmap);
}

// A null widget, such as the focus moving to no widget, counts as outside.
bool Contains(const QWidget *ancestor, const QWidget *widget)
{
    return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

} // namespace

// `text` is the box's whole current text. Keys below 32 (backspace, tab and other control
// characters) always pass, so editing keys are never refused.
bool CellKeyAllowed(TCellKind kind, const QString &text, QChar key)
{
    if (key.unicode() < 32)
        return true;
    switch (kind) {
    case SGE_K_Cash:
        return IsMoneyKey(key);
    case SGE_K_Date:
    case SGE_K_Integer:
        return key == u'-' || IsDigit(key);
    case SGE_K_Percent:
        return key == u'%' || key == u'-' || IsDigit(key);
    case SGE_K_Email:
        return EmailCharSet.contains(key);
    case SGE_K_Phone:
        return key == u' ' || key == u'+' || IsDigit(key);
    case SGE_K_IBAN:
        // The country code may be typed first; a blank only among the first two keys.
        if (text.isEmpty())
            return key == u' ' || key == u'P' || IsDigit(key);
        // Example: "" accepts "P", then "P" accepts "L", then "PL" accepts only digits, and so
        // does a box that holds a blank typed first.
        if (text == u"P"_s)
            return key == u' ' || key == u'L' || IsDigit(key);
        return IsDigit(key);
    case SGE_K_Text:
    case SGE_K_Empty:
        return true;
    }
    return true;
}

// --- TCellInplaceEdit

TCellInplaceEdit::TCellInplaceEdit(QWidget *parent) : QWidget(parent)
{
    // Box() holds a widget from construction on, which TCellEditor's constructor relies on when it
    // starts watching the box.
    CreateBox();
}

void TCellInplaceEdit::Configure(bool multiline, TCellAlignment alignment)
{
    // The first call always builds, since there is no box yet. Later calls build a new box only
    // when the kind of box or the alignment changes.
    if (m_box && multiline == m_multiline && alignment == m_alignment)
        return;
    m_multiline = multiline;
    m_alignment = alignment;
    CreateBox();
}

void TCellInplaceEdit::CreateBox()
{
    QWidget *old = m_box;
    const QString text = old ? Text() : QString();
    const bool hadFocus = old && old->hasFocus();

    // The vertical scroll bar is always on, which is why Place widens the panel for multiline
    // cells. Tab changes focus so that no tab character is typed into the text.
    if (m_multiline) {
        m_line = nullptr;
        m_text = new QPlainTextEdit(this);
        m_text->setFrameShape(QFrame::NoFrame);
        m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_text->setTabChangesFocus(true);
        m_text->document()->setDocumentMargin(1);
        QTextOption option = m_text->document()->defaultTextOption();
        option.setAlignment(EditAlignment(m_alignment));
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_text->document()->setDefaultTextOption(option);
        m_box = m_text;
    } else {
        m_text = nullptr;
        m_line = new QLineEdit(this);
        m_line->setFrame(false);
        m_line->setAlignment(EditAlignment(m_alignment) | Qt::AlignVCenter);
        m_box = m_line;
    }
    m_box->setFocusPolicy(Qt::ClickFocus); // no tab stop: the table moves between cells
    m_box->setGeometry(rect());
    // SetText blocks the box's signals, so carrying the old text over emits no change.
    SetText(text);
    m_box->show();
    if (old) {
        // The new box takes the focus before the old one goes, so that it never wanders off.
        if (hadFocus)
            m_box->setFocus(Qt::OtherFocusReason);
        old->hide();
        old->deleteLater();
    }
    // TCellEditor answers this by filtering the new box and making it its focus proxy (WatchBox).
    emit boxRecreated(m_box);
}

QString TCellInplaceEdit::Text() const
{
    if (m_line)
        return m_line->text();
    if (m_text)
        return m_text->toPlainText();
    return {};
}

void TCellInplaceEdit::SetText(const QString &text)
{
    // Text set by code, whether from showing a cell, Escape or a commit, emits no change signals
    // from the box.
    const QSignalBlocker blocker(m_box);
    if (m_line)
        m_line->setText(text);
    else if (m_text)
        m_text->setPlainText(text);
}

void TCellInplaceEdit::SelectAll()
{
    if (m_line)
        m_line->selectAll();
    else if (m_text)
        m_text->selectAll();
}

void TCellInplaceEdit::MoveCaretToEnd()
{
    if (m_line)
        m_line->end(false);
    else if (m_text)
        m_text->moveCursor(QTextCursor::End);
}

void TCellInplaceEdit::FocusBox()
{
    if (m_box)
        m_box->setFocus(Qt::OtherFocusReason);
}

void TCellInplaceEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_box)
        m_box->setGeometry(rect());
}

// --- TCellEditor

TCellEditor::TCellEditor(TStringGridEx *grid)
    : QWidget(grid->viewport()), m_grid(grid), m_edit(new TCellInplaceEdit(this)), m_dateButton(new QToolButton(this))
{
    // The panel's Window colour follows the box's Base colour (SyncPanelColor), so the 2 px strips
    // above and below the box show the box's colour.
    setAutoFillBackground(true);
    QWidget::hide();
    // Until a cell is edited (then it names the cell).
    m_edit->LineEdit()->setAccessibleName(u"Komórka tabeli"_s);
    m_dateButton->setAccessibleName(u"Wybierz datę komórki"_s);

    m_dateButton->setAutoRaise(true);
    // Clicking the button leaves the focus in the box, so OnFocusChanged does not take the click
    // as leaving the cell.
    m_dateButton->setFocusPolicy(Qt::NoFocus);
    m_dateButton->setIcon(CalendarGlyph());
    m_dateButton->setIconSize(QSize(16, 16));
    m_dateButton->setToolTip(u"Wybierz datę"_s);
    m_dateButton->hide();
    connect(m_dateButton, &QToolButton::clicked, this, &TCellEditor::PickCellDate);

    connect(m_edit, &TCellInplaceEdit::boxRecreated, this, &TCellEditor::WatchBox);
    WatchBox(m_edit->Box());
    // Watching focus across the whole application is how leaving the panel commits the cell.
    connect(qApp, &QApplication::focusChanged, this, &TCellEditor::OnFocusChanged);
}

TCellEditor::~TCellEditor() = default;

void TCellEditor::WatchBox(QWidget *box)
{
    // Clicks on the panel (its date button) leave the focus in the box.
    setFocusProxy(box);
    // A QPlainTextEdit gets its mouse and wheel events on its viewport, so the viewport is
    // filtered too.
    box->installEventFilter(this);
    if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        text->viewport()->installEventFilter(this);
    SyncPanelColor();
}

void TCellEditor::SetColor(const QColor &color)
{
    QWidget *box = m_edit->Box();
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, color);
    box->setPalette(palette);
    SyncPanelColor();
}

void TCellEditor::SyncPanelColor()
{
    const QColor color = m_edit->Box()->palette().color(QPalette::Base);
    // The panel's palette is left alone when it already matches.
    if (palette().color(QPalette::Window) == color)
        return;
    QPalette own = palette();
    own.setColor(QPalette::Window, color);
    setPalette(own);
}

bool TCellEditor::StillEditing(const TCell *cell) const
{
    if (!m_editing || m_cell != cell || !cell)
        return false;
    // The pointer must still sit in its slot of the model. A change handler that removed the row
    // leaves it there no longer.
    return m_grid->Model().Slot(cell->Col(), cell->Row()) == cell;
}

void TCellEditor::Show(TCell *cell)
{
    // A null cell is an error and throws EError.
    if (!cell)
        throw EError(u"TCellEditor.Show() >> error 1"_s);
    // Moving to another cell first commits the current one. If that fails validation, the editor
    // stays on the old cell and this call does nothing.
    if (m_editing && m_cell != cell && !Hide())
        return;
    m_cell = cell;
    m_editing = true;
    m_dateButton->setVisible(cell->Kind() == SGE_K_Date);
    // Rebuilding the box moves the focus, and OnFocusChanged would otherwise take that as leaving
    // the panel and commit.
    m_reconfiguring = true;
    m_edit->Configure(cell->Multiline(), cell->Alignment());
    m_reconfiguring = false;
    // A screen reader names the cell being edited: its table, row and column.
    const QString name = u"%1, wiersz %2, kolumna %3"_s.arg(m_grid->accessibleName()).arg(cell->Row()).arg(cell->Col() + 1);
    if (m_edit->LineEdit()->accessibleName() != name) {
        m_edit->LineEdit()->setAccessibleName(name);
        m_edit->Box()->setAccessibleName(name);
    }
    Place();
    m_edit->SetText(cell->GetText());
    // Everything is selected so that typing replaces the cell's value.
    m_edit->SelectAll();
    show();
    raise();
    m_edit->FocusBox();
}

// Returns true when nothing is being edited or the editor closed. It returns false when the text
// fails validation, and then the editor stays up with the focus back in it and the cell's error
// shown.
bool TCellEditor::Hide()
{
    if (!m_editing)
        return true;
    TCell *cell = m_cell;
    // A null cell closes without any validation.
    if (!cell || cell->ValidateEdit(m_edit->Text())) {
        // The change handler may already have hidden the editor (its row went away).
        if (m_editing) {
            m_editing = false;
            // The grid takes the focus only when the focus was inside the panel, so hiding never
            // pulls it from another control.
            if (Contains(this, QApplication::focusWidget()))
                m_grid->setFocus(Qt::OtherFocusReason);
            QWidget::hide();
        }
        return true;
    }
    raise();
    TakeFocusBack();
    m_grid->ShowCellError(*cell);
    return false;
}

void TCellEditor::Discard()
{
    // Closes without validating, which drops the typed text and forgets the cell.
    const bool hadFocus = Contains(this, QApplication::focusWidget());
    m_editing = false;
    m_cell = nullptr;
    if (hadFocus && m_grid->isVisible())
        m_grid->setFocus(Qt::OtherFocusReason);
    QWidget::hide();
}

void TCellEditor::TakeFocusBack()
{
    // Queued: the focus may just be moving elsewhere (a click on the table).
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The editor may have closed before the queued call runs.
            if (!m_editing)
                return;
            raise();
            m_edit->FocusBox();
        },
        Qt::QueuedConnection);
}

void TCellEditor::Place()
{
    if (!m_cell || !m_editing || !m_grid)
        return;
    QRect rect = m_grid->GetCellRect(*m_cell);
    if (rect.isEmpty()) {
        // Scrolled out of view: the panel keeps its text and the focus, out of sight.
        setGeometry(QRect(QPoint(-10000, -10000), size()));
        return;
    }
    if (m_cell->Multiline())
        rect.setWidth(rect.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2);
    setGeometry(rect);
    LayOutChildren();
}

void TCellEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayOutChildren();
}

void TCellEditor::LayOutChildren()
{
    // The date button is as wide as the panel is high, kept within 16-22 px. Example: a height of
    // 30 gives 22, and a height of 12 gives 16. The width is 0 when the cell is not a date.
    const int buttonWidth = m_dateButton->isVisibleTo(this) ? std::clamp(height(), 16, 22) : 0;
    if (buttonWidth > 0)
        m_dateButton->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
    // The box is inset 2 px at top and bottom, and neither size goes below 0.
    m_edit->setGeometry(0, 2, std::max(0, width() - buttonWidth), std::max(0, height() - 4));
}

// Validates the text and keeps editing. It returns whether the text was accepted, or true when
// nothing is being edited.
bool TCellEditor::Commit(bool replace)
{
    TCell *cell = m_cell;
    if (!m_editing || !cell)
        return true;
    const bool accepted = cell->ValidateEdit(m_edit->Text());
    // The change handler may have removed the cell's row, which hid the editor.
    if (!StillEditing(cell))
        return accepted;
    // Configure rebuilds the box only when the cell's multiline or alignment now differ from the
    // box's.
    if (replace) {
        m_reconfiguring = true;
        m_edit->Configure(cell->Multiline(), cell->Alignment());
        m_reconfiguring = false;
    }
    if (accepted) {
        // The box then shows the cell's text as the cell now holds it, all selected.
        m_edit->SetText(cell->GetText());
        m_edit->SelectAll();
    } else {
        m_grid->ShowCellError(*cell);
    }
    if (replace) {
        Place();
        show();
        raise();
        m_edit->FocusBox();
    }
    return accepted;
}

void TCellEditor::PickCellDate()
{
    if (!m_editing || !m_cell)
        return;
    // The picker starts from the box's current text and is placed by the date button. Nothing
    // happens when no date comes back.
    const std::optional<QDate> date = AskDate(window(), m_edit->Text(), m_dateButton);
    // The editor may have closed while the picker was open.
    if (!date || !m_editing)
        return;
    // The chosen date is committed at once, as Enter would do.
    m_edit->SetText(FormatDate(*date));
    Commit(true);
}

void TCellEditor::OnFocusChanged(QWidget *old, QWidget *now)
{
    // Leaving the panel for another control of the same window commits the cell; another
    // window (the date picker, a message box) or a deactivation does not.
    if (!m_editing || m_reconfiguring || !Contains(this, old) || Contains(this, now))
        return;
    if (!now || now->window() != window())
        return;
    // Hide may refuse invalid text, and then the editor stays open and takes the focus back.
    Hide();
}

// Returns true for a key it has consumed, and false for one the box should handle.
bool TCellEditor::BoxKeyPress(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // With Alt held the key is passed on.
        if (modifiers.testFlag(Qt::AltModifier))
            return false;
        // As Enter without placing the panel again, then on to the next position.
        if (Commit(false))
            m_grid->TabKey(event->key() == Qt::Key_Backtab || modifiers.testFlag(Qt::ShiftModifier),
                           modifiers.testFlag(Qt::ControlModifier));
        return true;
    case Qt::Key_Escape:
        // Escape restores the cell's stored text and clears the shown error, but editing goes on.
        if (m_cell)
            m_edit->SetText(m_cell->GetText());
        m_edit->SelectAll();
        m_grid->HideCellError();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Commit(true);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // These navigation keys go to the grid even in the middle of an edit.
        m_grid->NavigationKey(event);
        return true;
    case Qt::Key_Insert:
        // Shift+Insert (paste) reaches the box, while Insert without Shift is swallowed.
        return !modifiers.testFlag(Qt::ShiftModifier); // the table's key, which it does not use
    case Qt::Key_Delete:
        // Ctrl+Delete is swallowed, while a plain Delete reaches the box.
        return modifiers.testFlag(Qt::ControlModifier);
    case Qt::Key_F2:
        m_edit->MoveCaretToEnd();
        return true;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty() || !m_cell)
        return false;
    const QChar key = text.at(0);
    // Non-printing keys and allowed characters reach the box. A refused printable key beeps and is
    // swallowed; for example "a" in an Integer cell.
    if (!key.isPrint() || CellKeyAllowed(m_cell->Kind(), m_edit->Text(), key))
        return false;
    Beep();
    return true;
}

bool TCellEditor::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *box = m_edit->Box();
    const bool inBox = watched == box || (m_edit->TextEdit() && watched == m_edit->TextEdit()->viewport());
    if (!inBox)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // Accepting the override makes these keys arrive as key presses in the box instead of firing
    // window shortcuts.
    case QEvent::ShortcutOverride: {
        // The keys the editor handles are not shortcuts of the window while it edits.
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_F2:
            event->accept();
            return true;
        default:
            return false;
        }
    }
    case QEvent::KeyPress:
        // Only key presses sent to the box itself are checked, not those sent to a text edit's
        // viewport.
        return watched == box && BoxKeyPress(static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonDblClick:
        // A double click is passed on as the grid's doubleClicked and never reaches the box.
        emit m_grid->doubleClicked();
        return true;
    case QEvent::Wheel:
        // The wheel scrolls the grid, not the box.
        QCoreApplication::sendEvent(m_grid->viewport(), event);
        return true;
    case QEvent::PaletteChange:
        // The box still handles its palette change, since false is returned.
        SyncPanelColor();
        return false;
    default:
        return false;
    }
}

} // namespace qkw
