// Walking from a field up to its chapter page and scrolling it into view.
#include "gui/window/GoToControl.h"

#include "core/fields/Pages.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>



namespace qkw {

namespace {

// The tab widget whose page `widget` is, or null. A tab widget keeps its pages in a stack
// of its own.
QTabWidget *TabWidgetOfPage(QWidget *widget)
{
    auto *stack = qobject_cast<QStackedWidget *>(widget->parentWidget());
    return stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
}

void ScrollTo(QAbstractScrollArea *box, QWidget *target)
{
    // Pages and tabs just made current must be laid out before positions mean anything.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    box->horizontalScrollBar()->setValue(0);
    const int top = target->mapTo(box->viewport(), QPoint(0, 0)).y();
    QScrollBar *vertical = box->verticalScrollBar();
    vertical->setValue(vertical->value() + top - GoToControlTopOffset);
}

} // namespace

void GoToControl(QWidget *target, int job, QStackedWidget *chapterNotebook,
                 const QHash<QWidget *, int> &scrollBoxPages,
                 const std::function<void(int job)> &selectJobWithNavigation)
{
    selectJobWithNavigation(job);
    if (!target)
        return;
    for (QWidget *widget = target; widget && widget != chapterNotebook; widget = widget->parentWidget()) {
        if (QTabWidget *tabs = TabWidgetOfPage(widget))
            tabs->setCurrentWidget(widget);
        const auto box = scrollBoxPages.constFind(widget);
        if (box == scrollBoxPages.cend())
            continue;
        chapterNotebook->setCurrentIndex(box.value());
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
            ScrollTo(area, target);
        target->setFocus();
        break;
    }
}

QHash<QWidget *, int> ChapterScrollBoxPages(QStackedWidget *chapterNotebook)
{
    QHash<QWidget *, int> pages;
    for (const TPageDef &page : Pages()) {
        if (!page.ChapterPage)
            continue;
        if (auto *widget = chapterNotebook->findChild<QWidget *>(page.ScrollBox))
            pages.insert(widget, int(page.Page));
    }
    return pages;
}

} // namespace qkw
