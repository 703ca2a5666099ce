/*
 * Sizes and colours the window's fields in one recursive walk of a container. Plain text boxes get
 * heights from their line counts and the tables of a fixed list from their rows. Both step a sixth
 * of the way towards their target on each animated pass, or jump to it at once. Line edits, combo
 * boxes, text boxes and string grids get base colours by their state. Before a table is measured,
 * the core's grid rules are applied to it, with the live job names for AZ4_Grid. UpdateLayout
 * keeps the focused field at the same place in its scroll box while heights above it change.
 */
#include "gui/window/LayoutPass.h"

#include "core/document/Document.h"
#include "core/fields/Fields.h"
#include "core/rules/RuleContext.h"
#include "core/rules/FieldValues.h"
#include "core/rules/TableRules.h"
#include "core/tables/GridModel.h"
#include "gui/tables/StringGrid.h"
#include "gui/tables/StringGridEx.h"
#include "gui/window/BoundControls.h"
#include "gui/window/MainForm.h"
#include "gui/window/WindowBinding.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTextBlock>

namespace qkw {

namespace {

// Base colours for the focused field and for an editable field left empty.
const QColor FocusedColor(255, 255, 204);
const QColor EmptyColor(255, 214, 214);

// Only line edits and plain text boxes can be read-only here; every other widget counts as
// editable.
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
    // The order decides precedence: disabled or read-only wins over focus, and focus wins over
    // content. Text made only of spaces counts as empty.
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
    // setPalette is skipped when the Active and Disabled base colours already match, so repeated
    // passes cause no palette changes; setColor without a group sets every group.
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
    // For example, from 100 towards 160, d is 60 and the step is 10, giving 110; from 158, d is 2
    // and the step rounds to 0, so it becomes 1, giving 159. Without animation the target is
    // returned at once.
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
    // Hidden blocks are skipped. A block with no laid-out lines is laid out through
    // blockBoundingRect before counting, each visible block counts at least one line, and the
    // total is at least 1.
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        if (!block.layout() || block.layout()->lineCount() == 0)
            layout->blockBoundingRect(block);
        lines += qMax(block.layout() ? block.layout()->lineCount() : 1, 1);
    }
    return qMax(lines, 1);
}

// The tables that grow to their rows (the bank accounts of AZ3 keep their height).
bool growsToItsRows(const QString &table)
{
    // Tables not named here keep their height and are only coloured.
    static const QStringList tables{u"A2_Reprezentanci"_s, u"A3_OsobyUpowaznione"_s, u"A9_InfoOKorzystaniu"_s,
                                    u"AZ4_Grid"_s, u"BZ4_Grid"_s};
    return tables.contains(table);
}

// The height all rows of a table need, one grid line each.
int rowsHeight(const QWidget *table)
{
    int height = 0;
    // Each row adds its height plus 1 for its grid line. Typed grids are measured through their
    // model without a header; other table views add their header when shown. Any other widget
    // gives 0.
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
    // The walk starts at the parent, so a scroll area is never its own box. It returns null when
    // it reaches the notebook or a window first.
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w && w != notebook && !w->isWindow();
         w = w->parentWidget()) {
        if (auto *box = qobject_cast<QScrollArea *>(w))
            return box;
    }
    return nullptr;
}

} // namespace

TLayoutPass::TLayoutPass(TMain &window, QList<QPlainTextEdit *> longTextMemos)
    : m_window(window), m_longTextMemos(std::move(longTextMemos))
{
}

void TLayoutPass::UpdateLayout(QWidget *container, bool animated)
{
    if (!container)
        return;
    // The field being edited keeps its place on screen while heights above it change.
    QWidget *active = m_window.Document() ? QApplication::focusWidget() : nullptr;
    QScrollArea *activeBox = active && m_window.isAncestorOf(active) ? scrollBoxOf(active, m_window.MainNotebook()) : nullptr;
    QPoint before;
    if (activeBox)
        before = active->mapTo(activeBox->viewport(), QPoint(0, 0));

    const bool changed = layoutChildren(container, animated);

    if (activeBox && changed) {
        // Posted layout requests are flushed and the box's content layout is activated, so the
        // second position reflects the new heights.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (activeBox->widget() && activeBox->widget()->layout())
            activeBox->widget()->layout()->activate();
        const QPoint after = active->mapTo(activeBox->viewport(), QPoint(0, 0));
        // The scroll bar moves by the shift. A box above that grew by 60 moves the field from y
        // 200 to 260, and the bar goes 60 further, so the field stays at 200.
        if (after.y() != before.y()) {
            QScrollBar *bar = activeBox->verticalScrollBar();
            bar->setValue(bar->value() + after.y() - before.y());
        }
    }
}

bool TLayoutPass::layoutChildren(QWidget *container, bool animated)
{
    bool changed = false;
    const int scrollBarHeight = m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (QObject *child : container->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;

        if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
            // The line advance of the box (the font's height with its leading).
            const int lineHeight = memo->fontMetrics().lineSpacing();
            // No-wrap boxes take one line per paragraph plus a scroll bar and 10, up to 350.
            // Long-text boxes take their wrapped lines plus 1, at least 3, plus 8, up to 550.
            // Others take their wrapped lines, at least 1, plus 4, up to 150; for example, 4 lines
            // of 16 give 68.
            int target;
            if (memo->lineWrapMode() == QPlainTextEdit::NoWrap)
                target = qMin(qMax(memo->document()->blockCount(), 1) * lineHeight + scrollBarHeight + 10, 350);
            else if (m_longTextMemos.contains(memo))
                target = qMin(qMax(displayedLineCount(memo) + 1, 3) * lineHeight + 8, 550);
            else
                target = qMin(qMax(displayedLineCount(memo), 1) * lineHeight + 4, 150);
            // Targets are viewport heights, so the frame is added back when the widget's height is
            // fixed.
            const int frame = memo->height() - memo->viewport()->height();
            const int client = memo->viewport()->height();
            const int next = stepTowards(client, target, animated);
            // A box whose height is not yet fixed is fixed even when its viewport is already at
            // the target.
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
                // The button colour is changed only while the list is enabled, so a disabled list
                // keeps its own disabled face.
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
        // Buttons are neither sized nor searched for children.
        if (qobject_cast<QAbstractButton *>(widget))
            continue;
        changed = layoutChildren(widget, animated) || changed;
    }
    return changed;
}

QList<std::pair<QString, QString>> TLayoutPass::jobLabels() const
{
    // The document knows the jobs as last copied from the window; the selected job's name
    // and title are the ones its fields show now.
    TDocument &document = *m_window.Document();
    // The document is dereferenced without a check, so a document must be open; layoutTable checks
    // this before calling.
    QList<std::pair<QString, QString>> jobs = document.GetJobNamesAndTitles();
    const int selected = document.SelectedJob();
    if (selected >= 0 && selected < jobs.size()) {
        const TFieldValues &values = m_window.Controls().Values();
        const auto shown = [](const QString &text, const QString &whenEmpty) {
            const QString trimmed = text.trimmed();
            return trimmed.isEmpty() ? whenEmpty : trimmed;
        };
        // A blank name or title is shown as the placeholder, as the document would store it.
        jobs[selected] = {shown(values.Text(u"B1_NazwaZadania"_s), NoJobName),
                          shown(values.Text(u"B1_TytulZadania"_s), NoJobTitle)};
    }
    return jobs;
}

bool TLayoutPass::layoutTable(QWidget *table, bool animated, int scrollBarHeight)
{
    if (qobject_cast<TStringGrid *>(table) && m_window.Document()) {
        TRuleContext context;
        if (table->objectName() == u"AZ4_Grid"_s)
            context.Jobs = jobLabels();
        ApplyGridRules(m_window.Controls().Values(), table->objectName(), context);
    }
    // The target is the scroll bar, 10 and the rows, held between 50 and 350. For example, 16 + 10
    // + five rows of 21 gives 131.
    const int target = qBound(50, scrollBarHeight + 10 + rowsHeight(table), 350);
    const int next = stepTowards(table->height(), target, animated);
    // Nothing changes, and false is returned, when the table is at its target and its height is
    // already fixed.
    if (next == table->height() && table->minimumHeight() == table->maximumHeight())
        return false;
    table->setFixedHeight(next);
    return true;
}

} // namespace qkw
