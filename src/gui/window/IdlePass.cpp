// TMain: the idle pass (caption, command states, dependent fields, layout of the visible
// page), run whenever the event loop is about to wait, and the layout pass that grows
// text boxes and tables to their content and colours fields by their state.
#include "gui/window/MainForm.h"
#include "core/common/Strings.h"

#include "core/config/Configuration.h"
#include "core/document/Document.h"
#include "core/rules/FieldRules.h"
#include "core/rules/RuleContext.h"
#include "core/rules/TableRules.h"
#include "core/tables/GridModel.h"
#include "gui/tables/StringGridEx.h"
#include "core/values/ValueFormats.h"
#include "gui/window/BoundControls.h"
#include "gui/tables/StringGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTextBlock>

namespace qkw {

namespace {

const QColor FocusedColor(255, 255, 204);
const QColor EmptyColor(255, 214, 214);

void enableAction(QAction *action, bool enabled)
{
    if (action && action->isEnabled() != enabled)
        action->setEnabled(enabled);
}

bool isReadOnly(const QWidget *widget)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->isReadOnly();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        return memo->isReadOnly();
    return false;
}

// The field colours: disabled or read-only, focused, filled, empty.
QColor fieldColour(const QWidget *widget, bool focused)
{
    if (!widget->isEnabled() || isReadOnly(widget))
        return widget->palette().color(QPalette::Active, QPalette::Button);
    if (focused)
        return FocusedColor;
    if (!ControlText(widget).trimmed().isEmpty())
        return QApplication::palette().color(QPalette::Active, QPalette::Base);
    return EmptyColor;
}

void setBaseColour(QWidget *widget, const QColor &colour)
{
    if (widget->palette().color(QPalette::Active, QPalette::Base) == colour
        && widget->palette().color(QPalette::Disabled, QPalette::Base) == colour)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

// One animation step from `current` towards `target`: a sixth of the way, at least 1.
int stepTowards(int current, int target, bool animated)
{
    const int d = target - current;
    if (d == 0 || !animated)
        return target;
    int step = d / 6;
    if (step == 0)
        step = d > 0 ? 1 : -1;
    return current + step;
}

// Lines as the box shows them (wrapped), laying blocks out where needed.
int displayedLineCount(QPlainTextEdit *memo)
{
    int lines = 0;
    QAbstractTextDocumentLayout *layout = memo->document()->documentLayout();
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        if (!block.layout() || block.layout()->lineCount() == 0)
            layout->blockBoundingRect(block);
        lines += qMax(block.layout() ? block.layout()->lineCount() : 1, 1);
    }
    return qMax(lines, 1);
}

// The tables that grow to their rows: the list tables and the schedules.
bool growsToItsRows(const QString &table)
{
    const TFieldDef *def = FindField(table);
    return IsListTable(table) || (def && def->Kind == TControlKind::Grid);
}

// The height all rows of a table need, one grid line each.
int rowsHeight(const QWidget *table)
{
    int height = 0;
    if (auto *typed = qobject_cast<const TStringGridEx *>(table)) {
        const TGridModel &model = typed->Model();
        for (int row = 0; row < model.RowCount(); ++row)
            height += model.RowHeight(row) + 1;
    } else if (auto *view = qobject_cast<const QTableView *>(table)) {
        for (int row = 0; row < view->model()->rowCount(); ++row)
            height += view->rowHeight(row) + 1;
        if (!view->horizontalHeader()->isHidden())
            height += view->horizontalHeader()->height();
    }
    return height;
}

// The scroll box holding `widget`: the walk stops at a scroll box, the notebook or the window.
QScrollArea *scrollBoxOf(QWidget *widget, const QWidget *notebook)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w && w != notebook && !w->isWindow();
         w = w->parentWidget()) {
        if (auto *box = qobject_cast<QScrollArea *>(w))
            return box;
    }
    return nullptr;
}

} // namespace

void TMain::IdlePass()
{
    if (m_updateLock > 0)
        return;

    // Caption: the file, the change mark and the checksum of the last save or load.
    const bool hasDocument = m_document != nullptr;
    const bool modified = hasDocument && m_document->IsModified();
    QString caption = InitialCaption();
    if (hasDocument) {
        const QString fileName = m_document->FileName();
        caption += fileName.isEmpty() ? u" - [Nowy Wniosek]"_s
                                      : u" - [%1]"_s.arg(QFileInfo(fileName).fileName());
        if (modified)
            caption += u" *"_s;
        if (!m_document->SavedCRC().isEmpty())
            caption += u" :: Suma Kontrolna: [%1]"_s.arg(m_document->SavedCRC());
    } else {
        caption += u" - [brak dokumentu]"_s;
    }
    if (windowTitle() != caption)
        setWindowTitle(caption);
    // The change check looks at most once a second; a change made just after a look must
    // show without waiting for the next mouse move, so the loop is woken once more.
    if (hasDocument && !modified && !m_idleWake.isActive())
        m_idleWake.start();

    for (const char *name : {"PrintWniosek", "PrintPreview", "TestPrint"})
        enableAction(Action(QString::fromLatin1(name)), hasDocument);
    enableAction(Action(u"OpenWniosek"_s), OnEditPage());
    if (!OnEditPage())
        return;

    // Editing commands follow the focused field.
    QWidget *focus = QApplication::focusWidget();
    auto *combo = qobject_cast<QComboBox *>(focus);
    if (!combo && focus)
        combo = qobject_cast<QComboBox *>(focus->parentWidget());
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(focus);
    auto *memo = qobject_cast<QPlainTextEdit *>(focus);
    const bool textField = edit || memo || combo;
    bool hasSelection = false;
    if (edit)
        hasSelection = edit->hasSelectedText();
    else if (memo)
        hasSelection = memo->textCursor().hasSelection();
    for (const char *name : {"EditCopy", "EditCut", "EditSelectAll", "EditNieDotyczy"})
        enableAction(Action(QString::fromLatin1(name)), textField);
    enableAction(Action(u"EditClear"_s), textField && hasSelection);
    enableAction(Action(u"EditPaste"_s), textField && m_clipboardHasText);
    enableAction(Action(u"SaveWniosek"_s), modified);
    enableAction(Action(u"SaveWnisekAs"_s), hasDocument);
    enableAction(Action(u"EditVerify"_s), hasDocument);

    // The rules by which values follow other values, then what only the window shows of them.
    if (hasDocument)
        ApplyFieldRules(m_values, RuleContext());
    UpdateJobsPanel();
    UpdateYearTabs();

    // Layout of the visible chapter page; after a resize in one step, without redrawing
    // until it is done.
    const int page = PageIndex();
    const bool dirty = m_layoutDirty;
    if (dirty)
        setUpdatesEnabled(false);
    if (page >= int(TPage::Wstep) && page <= int(TPage::BZ5)) {
        if (QScrollArea *box = PageScrollBox(page))
            UpdateLayout(box, !dirty);
    }
    if (dirty) {
        setUpdatesEnabled(true);
        repaint();
    }
    m_layoutDirty = false;
}

TRuleContext TMain::RuleContext() const
{
    TRuleContext context;
    if (!m_document)
        return context;
    context.JobCount = m_document->JobCount();
    context.Job = m_document->SelectedJob();
    if (context.Job >= 0) {
        context.JobName = m_document->GetJobName(context.Job);
        context.JobTitle = m_document->GetJobTitle(context.Job);
    }
    return context;
}

void TMain::UpdateLayout(QWidget *container, bool animated)
{
    if (!container)
        return;
    // The field being edited keeps its place on screen while heights above it change.
    QWidget *active = m_document ? QApplication::focusWidget() : nullptr;
    QScrollArea *activeBox = active && isAncestorOf(active) ? scrollBoxOf(active, m_notebook) : nullptr;
    QPoint before;
    if (activeBox)
        before = active->mapTo(activeBox->viewport(), QPoint(0, 0));

    const bool changed = layoutChildren(container, animated);

    if (activeBox && changed) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (activeBox->widget() && activeBox->widget()->layout())
            activeBox->widget()->layout()->activate();
        const QPoint after = active->mapTo(activeBox->viewport(), QPoint(0, 0));
        if (after.y() != before.y()) {
            QScrollBar *bar = activeBox->verticalScrollBar();
            bar->setValue(bar->value() + after.y() - before.y());
        }
    }
}

bool TMain::layoutChildren(QWidget *container, bool animated)
{
    bool changed = false;
    const int scrollBarHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (QObject *child : container->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;

        if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
            // The line advance of the box (the font's height with its leading).
            const int lineHeight = memo->fontMetrics().lineSpacing();
            int target;
            if (memo->lineWrapMode() == QPlainTextEdit::NoWrap)
                target = qMin(qMax(memo->document()->blockCount(), 1) * lineHeight + scrollBarHeight + 10, 350);
            else if (m_longTextMemos.contains(memo))
                target = qMin(qMax(displayedLineCount(memo) + 1, 3) * lineHeight + 8, 550);
            else
                target = qMin(qMax(displayedLineCount(memo), 1) * lineHeight + 4, 150);
            const int frame = memo->height() - memo->viewport()->height();
            const int client = memo->viewport()->height();
            const int next = stepTowards(client, target, animated);
            if (next != client || memo->minimumHeight() != memo->maximumHeight()) {
                memo->setFixedHeight(next + frame);
                changed = true;
            }
            setBaseColour(memo, fieldColour(memo, memo->hasFocus()));
            continue;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            setBaseColour(edit, fieldColour(edit, edit->hasFocus()));
            continue;
        }
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            const bool focused = combo->hasFocus() || (combo->lineEdit() && combo->lineEdit()->hasFocus());
            const QColor colour = fieldColour(combo, focused);
            setBaseColour(combo, colour);
            if (!combo->isEditable()) {
                // A closed drop-down list paints its button face; give it the colour too.
                QPalette palette = combo->palette();
                if (palette.color(QPalette::Active, QPalette::Button) != colour && combo->isEnabled()) {
                    palette.setColor(QPalette::Button, colour);
                    combo->setPalette(palette);
                }
            }
            continue;
        }
        if (qobject_cast<QTableView *>(widget) || qobject_cast<TStringGridEx *>(widget)) {
            if (growsToItsRows(widget->objectName()))
                changed = layoutTable(widget, animated, scrollBarHeight) || changed;
            if (qobject_cast<TStringGrid *>(widget)) {
                setBaseColour(widget, widget->isEnabled() ? QApplication::palette().color(QPalette::Active, QPalette::Base)
                                                          : widget->palette().color(QPalette::Active, QPalette::Button));
            }
            continue;
        }
        if (qobject_cast<QAbstractButton *>(widget))
            continue;
        changed = layoutChildren(widget, animated) || changed;
    }
    return changed;
}

bool TMain::layoutTable(QWidget *table, bool animated, int scrollBarHeight)
{
    if (qobject_cast<TStringGrid *>(table) && m_document) {
        TRuleContext context;
        if (table->objectName() == u"AZ4_Grid"_s)
            context.Jobs = m_document->GetJobNamesAndTitles();
        ApplyGridRules(m_values, table->objectName(), context);
    }
    const int target = qBound(50, scrollBarHeight + 10 + rowsHeight(table), 350);
    const int next = stepTowards(table->height(), target, animated);
    if (next == table->height() && table->minimumHeight() == table->maximumHeight())
        return false;
    table->setFixedHeight(next);
    return true;
}

void TMain::BeginUpdate()
{
    ++m_updateLock;
}

void TMain::EndUpdate()
{
    if (m_updateLock == 0)
        return;
    if (--m_updateLock == 0)
        update();
}

} // namespace qkw
