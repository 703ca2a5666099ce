#include "gui/window/KeyboardAccess.h"

#include "core/common/Strings.h"
#include "core/fields/Pages.h"
#include "gui/messages/Notifications.h"
#include "gui/messages/VerificationList.h"
#include "gui/window/GoToControl.h"
#include "gui/window/MainForm.h"
#include "gui/window/Navigation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTreeWidget>

namespace qkw {

namespace {

// Room kept above and below a field scrolled into view, so that its caption shows too; less
// than the place a followed message scrolls its field to, so that the two agree.
constexpr int FocusMarginX = 20;
constexpr int FocusMarginY = GoToControlTopOffset - 5;

} // namespace

TKeyboardAccess::TKeyboardAccess(TMain &window) : m_window(window)
{
    m_window.Navigator()->setAccessibleName(u"Spis części Wniosku"_s);
    m_window.Navigator()->setAccessibleDescription(
        u"Enter otwiera wybraną część; F6 przechodzi między spisem a stroną."_s);
    if (QWidget *jobs = m_window.control(u"Zadania"_s))
        jobs->setAccessibleName(u"Zadania Wniosku"_s);
    m_window.Notifications()->setAccessibleName(u"Powiadomienia"_s);
    m_window.VerificationResults()->setAccessibleName(u"Wyniki weryfikacji"_s);
    m_window.VerificationResults()->ScrollBox()->setAccessibleName(u"Wyniki weryfikacji"_s);

    // The navigator is reached with F6 and clicks, not in the Tab chain of the fields.
    m_window.Navigator()->installEventFilter(this);
    auto *switchArea = new QShortcut(QKeySequence(Qt::Key_F6), &m_window);
    switchArea->setContext(Qt::WindowShortcut);
    connect(switchArea, &QShortcut::activated, this, &TKeyboardAccess::SwitchArea);
    connect(qApp, &QApplication::focusChanged, this, &TKeyboardAccess::focusChanged);
}

QWidget *TKeyboardAccess::FirstField() const
{
    QWidget *page = m_window.MainNotebook()->currentWidget();
    if (!page)
        return nullptr;
    // The first widget of the page in the Tab chain.
    QWidget *first = page->nextInFocusChain();
    for (QWidget *widget = first; widget && widget != page; widget = widget->nextInFocusChain()) {
        if (page->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus) && !qobject_cast<QScrollArea *>(widget))
            return widget;
        if (widget->nextInFocusChain() == first)
            break;
    }
    return nullptr;
}

void TKeyboardAccess::SwitchArea()
{
    QTreeWidget *navigator = m_window.Navigator();
    if (!navigator->hasFocus()) {
        if (navigator->isEnabled())
            navigator->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    if (QWidget *field = FirstField())
        field->setFocus(Qt::ShortcutFocusReason);
}

bool TKeyboardAccess::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window.Navigator() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The chosen chapter at once, its first field focused.
            m_window.Navigation().NavigatorSelectionSettled();
            if (QWidget *field = FirstField())
                field->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TKeyboardAccess::focusChanged(QWidget *, QWidget *now)
{
    // A field reached by the keyboard is scrolled into view with its caption.
    if (!now || !m_window.MainNotebook()->isAncestorOf(now))
        return;
    for (QWidget *widget = now->parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *box = qobject_cast<QScrollArea *>(widget); box && box->widget() && box->widget()->isAncestorOf(now)) {
            box->ensureWidgetVisible(now, FocusMarginX, FocusMarginY);
            return;
        }
    }
}

} // namespace qkw
