// TMain: navigation from the navigator tree to the chapter pages, animated scrolling to a
// chapter, and wheel scrolling of the chapter pages.
#include "gui/window/MainForm.h"
#include "core/common/Strings.h"

#include "core/document/Document.h"
#include "core/document/Navigator.h"
#include "gui/widgets/Sounds.h"
#include "gui/tables/StringGrid.h"
#include "gui/tables/StringGridEx.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QWheelEvent>

#include <cmath>

namespace qkw {

namespace {

QTreeWidgetItem *childByCaption(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &caption)
{
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *item = parent ? parent->child(i) : tree->topLevelItem(i);
        if (item->text(0) == caption)
            return item;
    }
    return nullptr;
}

} // namespace

bool TMain::SelectNavigatorNode(const QStringList &path)
{
    QTreeWidgetItem *item = nullptr;
    for (const QString &caption : path) {
        item = childByCaption(m_navigator, item, caption);
        if (!item)
            return false;
    }
    if (!item)
        return false;
    m_navigator->setCurrentItem(item);
    item->setSelected(true);
    m_navigator->scrollToItem(item);
    return true;
}

void TMain::NavigatorSelectionSettled()
{
    m_navigatorTimer.stop();
    const QList<QTreeWidgetItem *> selected = m_navigator->selectedItems();
    RunCommand([&] { navigate(selected.isEmpty() ? nullptr : selected.first()); });
}

bool TMain::showPage(int index, TNavigationFeedback &feedback)
{
    if (m_notebook->currentIndex() == index)
        return false;
    feedback.Play();
    m_notebook->setCurrentIndex(index);
    return true;
}

void TMain::scrollHome(QScrollArea *box, bool vertically)
{
    if (!box)
        return;
    box->horizontalScrollBar()->setValue(0);
    if (vertically)
        box->verticalScrollBar()->setValue(0);
}

void TMain::navigate(QTreeWidgetItem *selected)
{
    using namespace NavigatorCaptions;
    if (!selected)
        return;
    TNavigationFeedback feedback;

    // The top node T and the node N on the second level that S lies under.
    QTreeWidgetItem *top = nullptr;
    QTreeWidgetItem *second = nullptr;
    if (!selected->parent()) {
        top = selected;
        if (top->text(0) == Wniosek)
            second = m_navigator->topLevelItem(0)->child(0);
        else if (top->text(0) == Weryfikacja)
            second = top;
        else
            return;
    } else {
        second = selected;
        while (second->parent()->parent())
            second = second->parent();
        top = second->parent();
    }
    if (!second)
        return;

    const QString topCaption = top->text(0);
    const QString secondCaption = second->text(0);
    if (topCaption == Wniosek) {
        if (secondCaption == Wstep) {
            showPage(int(TPage::Wstep), feedback);
            auto *box = PageScrollBox(int(TPage::Wstep));
            scrollHome(box, false);
            if (selected == second)
                scrollToChapter(box, control(u"W_Chapter0"_s), feedback);
            else if (selected->parent() == second && selected->text(0) == Pouczenie)
                scrollToChapter(box, control(u"W_Chapter1"_s), feedback);
        } else if (secondCaption == DaneWnioskodawcy) {
            showPage(int(TPage::PartA), feedback);
            auto *box = PageScrollBox(int(TPage::PartA));
            scrollHome(box, false);
            UpdateLayout(box, false);
            if (selected->parent() == second) {
                const int chapter = second->indexOfChild(selected) + 1;
                scrollToChapter(box, control(u"A_Chapter%1"_s.arg(chapter)), feedback);
            }
        } else if (secondCaption == Zadania) {
            if (selected == second) {
                showPage(int(TPage::Jobs), feedback);
                scrollHome(PageScrollBox(int(TPage::Jobs)), false);
                RefreshTaskDetails(false);
            } else {
                // A job node, or a chapter node under a job node.
                QTreeWidgetItem *job = selected->parent() == second ? selected : selected->parent();
                const int number = job->text(0).mid(8).toInt();
                if (m_document)
                    m_document->SelectJob(number - 1, false);
                auto *box = PageScrollBox(int(TPage::PartB));
                UpdateLayout(box, false);
                showPage(int(TPage::PartB), feedback);
                scrollHome(box, false);
                RefreshTaskDetails(false);
                if (selected != job && selected->parent() == job) {
                    const int chapter = job->indexOfChild(selected) + 1;
                    scrollToChapter(box, control(u"B_Chapter%1"_s.arg(chapter)), feedback);
                }
            }
        }
    } else if (topCaption == Zalaczniki) {
        TAttachment *attachment = m_document ? m_document->GetAttachmentByName(selected->text(0)) : nullptr;
        if (!attachment)
            return;
        if (attachment->JobIndex != -1)
            m_document->SelectJob(attachment->JobIndex, false);
        showPage(attachment->PageIndex, feedback);
        if (auto *box = control<QScrollArea>(attachment->ScrollBox)) {
            scrollHome(box, true);
            UpdateLayout(box, false);
        }
    } else if (topCaption == Weryfikacja) {
        showPage(int(TPage::Verification), feedback);
        // So that the same node can be chosen again.
        m_navigator->clearSelection();
    }
}

void TMain::ScrollToChapter(QScrollArea *box, QWidget *header)
{
    TNavigationFeedback feedback;
    scrollToChapter(box, header, feedback);
}

void TMain::scrollToChapter(QScrollArea *box, QWidget *header, TNavigationFeedback &feedback)
{
    if (!box || !header || !box->widget() || !box->widget()->isAncestorOf(header))
        return;
    QScrollBar *bar = box->verticalScrollBar();
    // The header's top relative to the visible area of the box.
    auto offset = [&] { return header->mapTo(box->viewport(), QPoint(0, 0)).y(); };

    int t = offset();
    if (box->horizontalScrollBar()->value() != 0 || t != 0)
        feedback.Play();
    box->horizontalScrollBar()->setValue(0);

    // Far away: jump to 450 px before the header first.
    if (std::abs(t) > 450) {
        bar->setValue(bar->value() + (t > 0 ? t - 450 : t + 450));
        t = offset();
    }
    while (t != 0) {
        const int step = qMin(qMax(std::abs(t) / 3, 2), std::abs(t));
        const int before = bar->value();
        bar->setValue(before + (t > 0 ? step : -step));
        box->viewport()->repaint();
        if (bar->value() == before)
            break; // the end of the scroll range
        t = offset();
    }
}

bool TMain::handleWheel(QWidget *target, QWheelEvent *wheel)
{
    // Scroll bars take their own turns (the boxes below hand theirs to them).
    if (qobject_cast<QScrollBar *>(target))
        return false;
    const QPoint global = wheel->globalPosition().toPoint();
    if (!m_notebook->rect().contains(m_notebook->mapFromGlobal(global)))
        return false;

    // A focused multi-line box or table under the cursor scrolls itself, and only itself:
    // the turn goes to its own scroll bar, as it would without this filter, and the page
    // stays where it is even when the box is at its end.
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == target || focus->isAncestorOf(target))) {
        for (QWidget *w = target; w; w = w->parentWidget()) {
            if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<TStringGridEx *>(w) ||
                qobject_cast<TStringGrid *>(w)) {
                auto *area = static_cast<QAbstractScrollArea *>(w);
                const QPoint delta = wheel->angleDelta();
                QScrollBar *bar = std::abs(delta.x()) > std::abs(delta.y()) ? area->horizontalScrollBar()
                                                                            : area->verticalScrollBar();
                QCoreApplication::sendEvent(bar, wheel);
                return true;
            }
            if (w == focus)
                break;
        }
    }

    // The page's own child: the control whose grandparent is the notebook.
    QWidget *pageChild = target;
    while (pageChild && pageChild->parentWidget() && pageChild->parentWidget()->parentWidget() != m_notebook)
        pageChild = pageChild->parentWidget();
    auto *box = qobject_cast<QScrollArea *>(pageChild);
    if (!box)
        return true;

    QScrollBar *bar = box->verticalScrollBar();
    const int start = bar->value();
    const int delta = wheel->angleDelta().y();
    for (int k = 1; k <= 3; ++k) {
        const int before = bar->value();
        bar->setValue(start - qRound(k * delta / 3.0));
        box->repaint();
        if (bar->value() == before)
            break;
    }
    return true;
}

} // namespace qkw
