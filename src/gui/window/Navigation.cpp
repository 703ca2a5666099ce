/*
 * Turns the document's navigator tree into the window's tree widget and moves the chapter notebook
 * to the page, job and chapter a tree node stands for. A selection change starts a 500 ms
 * single-shot timer, and only when the selection has rested that long does
 * NavigatorSelectionSettled call navigate. navigate finds the node's top and second-level
 * ancestors, switches the page, selects the job and scrolls to the chapter header in small
 * repainted steps. TFeedback makes one navigation play at most one sound. HandleWheel, called from
 * the window's event filter, decides whether a wheel turn scrolls a focused box or the page's
 * scroll box.
 */
#include "gui/window/Navigation.h"

#include "core/common/Strings.h"
#include "gui/window/JobsPanel.h"
#include "gui/window/LayoutPass.h"
#include "gui/window/MainForm.h"

#include "core/document/Document.h"
#include "core/document/Navigator.h"
#include "gui/widgets/Sounds.h"
#include "gui/tables/StringGrid.h"
#include "gui/tables/StringGridEx.h"

#include <QApplication>
#include <QSet>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QWheelEvent>

#include <cmath>
#include <functional>

namespace qkw {

namespace {

QTreeWidgetItem *childByCaption(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &caption)
{
    // A null parent means the search covers the top-level items.
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *item = parent ? parent->child(i) : tree->topLevelItem(i);
        if (item->text(0) == caption)
            return item;
    }
    return nullptr;
}

QString itemPath(const QTreeWidgetItem *item)
{
    QStringList path;
    for (; item; item = item->parent())
        path.prepend(item->text(0));
    // Captions are joined with newlines, root first, so the path identifies a node across rebuilds
    // of the tree.
    return path.join(u'\n');
}

} // namespace

void TNavigation::TFeedback::Play()
{
    // However many steps of one navigation move something, the sound plays only once.
    if (played)
        return;
    played = true;
    PlayNavigationSound();
}

TNavigation::TNavigation(TMain &window) : m_window(window), m_tree(window.Navigator())
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(500);
    connect(&m_settle, &QTimer::timeout, this, &TNavigation::NavigatorSelectionSettled);
    // Each selection change restarts the timer, so a quick run of changes, such as arrow keys held
    // down, navigates only once.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { m_settle.start(); });
}

void TNavigation::Clear()
{
    {
        // The signals are blocked so clearing the tree does not start the settle timer; a pending
        // timer is then stopped.
        const QSignalBlocker blocker(m_tree);
        m_tree->clear();
    }
    m_settle.stop();
}

void TNavigation::ShowTree(const TNavigatorTree &tree)
{
    // What the user had open and selected stays so where the new content has it too.
    QSet<QString> expanded;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->isExpanded())
            expanded.insert(itemPath(*it));
    }
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    const QString selectedPath = selected.isEmpty() ? QString() : itemPath(selected.first());

    // The rebuild is done with signals blocked, so it does not start navigation.
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    QTreeWidgetItem *reselect = nullptr;
    // The lambda is a std::function so it can call itself for each child.
    std::function<void(const TNavigatorNode &, QTreeWidgetItem *)> add = [&](const TNavigatorNode &node,
                                                                           QTreeWidgetItem *parent) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.Caption);
        // A caption cut short by the navigator's width can be read whole.
        item->setToolTip(0, node.Caption);
        for (const TNavigatorNode &child : node.Children)
            add(child, item);
        const QString path = itemPath(item);
        // A node is expanded when the document asks for it or when a node with the same caption
        // path was expanded before.
        item->setExpanded(node.Expanded || expanded.contains(path));
        if (!selectedPath.isEmpty() && path == selectedPath)
            reselect = item;
    };
    for (const TNavigatorNode &root : tree.Roots)
        add(root, nullptr);
    if (reselect) {
        m_tree->setCurrentItem(reselect);
        reselect->setSelected(true);
    }
    // The view scrolls back to the top even when the earlier selection is restored.
    m_tree->scrollToTop();
}

void TNavigation::ShowJob(int index, const QStringList &path)
{
    Q_UNUSED(index);
    // The part-B box is scrolled home on both axes before the job's page is shown.
    scrollHome(m_window.control<QScrollArea>(PageDef(TPage::PartB).ScrollBox), true);
    PlayNavigationSound();
    m_window.MainNotebook()->setCurrentIndex(int(TPage::PartB));
    // The job's node: its absence means the navigator and the document disagree.
    QTreeWidgetItem *item = nullptr;
    for (int depth = 0; depth < path.size(); ++depth) {
        QTreeWidgetItem *next = childByCaption(m_tree, item, path.at(depth));
        if (!next)
            throw EError(u"TMain.SelectJob() - Error %1"_s.arg(qMin(depth + 1, 3)));
        item = next;
    }
    if (item) {
        m_tree->setCurrentItem(item);
        m_tree->scrollToItem(item);
    }
}

bool TNavigation::SelectNavigatorNode(const QStringList &path)
{
    QTreeWidgetItem *item = nullptr;
    // Each caption is looked up among the children of the node found so far.
    for (const QString &caption : path) {
        item = childByCaption(m_tree, item, caption);
        if (!item)
            return false;
    }
    // An empty path leaves item null and also returns false.
    if (!item)
        return false;
    // This goes through the normal selection signal, so the settle timer starts as it would for a
    // click.
    m_tree->setCurrentItem(item);
    item->setSelected(true);
    m_tree->scrollToItem(item);
    return true;
}

void TNavigation::NavigatorSelectionSettled()
{
    // The timer is stopped so a direct call does not lead to a second navigation.
    m_settle.stop();
    // A selection made just before the navigator was locked (the verification runs) leads
    // nowhere: the window stays on the page the user is working with.
    if (!m_tree->isEnabled())
        return;
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    // RunCommand turns an EError thrown during navigation into the error box.
    m_window.RunCommand([&] { navigate(selected.isEmpty() ? nullptr : selected.first()); });
}

bool TNavigation::showPage(int index, TFeedback &feedback)
{
    // When the page is already shown, nothing changes and no sound plays.
    if (m_window.MainNotebook()->currentIndex() == index)
        return false;
    feedback.Play();
    m_window.MainNotebook()->setCurrentIndex(index);
    return true;
}

void TNavigation::scrollHome(QScrollArea *box, bool vertically)
{
    if (!box)
        return;
    // The horizontal position is always reset; the vertical one only when asked.
    box->horizontalScrollBar()->setValue(0);
    if (vertically)
        box->verticalScrollBar()->setValue(0);
}

void TNavigation::navigate(QTreeWidgetItem *selected)
{
    using namespace NavigatorCaptions;
    if (!selected)
        return;
    TFeedback feedback;

    // The top node T and the node N on the second level that S lies under.
    QTreeWidgetItem *top = nullptr;
    QTreeWidgetItem *second = nullptr;
    // When a top-level node is selected, its second-level node is chosen by its caption. Any top
    // node other than the two handled here leads nowhere.
    if (!selected->parent()) {
        top = selected;
        if (top->text(0) == Wniosek)
            second = m_tree->topLevelItem(0)->child(0);
        else if (top->text(0) == Weryfikacja)
            second = top;
        else
            return;
    } else {
        second = selected;
        // The loop climbs until second's parent is a top-level node.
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
            auto *box = m_window.PageScrollBox(int(TPage::Wstep));
            scrollHome(box, false);
            if (selected == second)
                scrollToChapter(box, m_window.control(u"W_Chapter0"_s), feedback);
            else if (selected->parent() == second && selected->text(0) == Pouczenie)
                scrollToChapter(box, m_window.control(u"W_Chapter1"_s), feedback);
        } else if (secondCaption == DaneWnioskodawcy) {
            showPage(int(TPage::PartA), feedback);
            auto *box = m_window.PageScrollBox(int(TPage::PartA));
            scrollHome(box, false);
            m_window.Layout().UpdateLayout(box, false);
            if (selected->parent() == second) {
                // The chapter number is the node's position under its second-level node plus one.
                // For example, the third child scrolls to "A_Chapter3".
                const int chapter = second->indexOfChild(selected) + 1;
                scrollToChapter(box, m_window.control(u"A_Chapter%1"_s.arg(chapter)), feedback);
            }
        } else if (secondCaption == Zadania) {
            if (selected == second) {
                showPage(int(TPage::Jobs), feedback);
                scrollHome(m_window.PageScrollBox(int(TPage::Jobs)), false);
                m_window.Jobs().RefreshTaskDetails(false);
            } else {
                // A job node, or a chapter node under a job node.
                QTreeWidgetItem *job = selected->parent() == second ? selected : selected->parent();
                // The job number is read from the caption after its first eight characters. For
                // example, 3 selects job index 2.
                const int number = job->text(0).mid(8).toInt();
                if (TDocument *document = m_window.Document())
                    document->SelectJob(number - 1, false);
                auto *box = m_window.PageScrollBox(int(TPage::PartB));
                // The layout is done before the page is shown, so the chapter header's position is
                // final when it is scrolled to.
                m_window.Layout().UpdateLayout(box, false);
                showPage(int(TPage::PartB), feedback);
                scrollHome(box, false);
                m_window.Jobs().RefreshTaskDetails(false);
                // Only a chapter node under the job scrolls to a chapter; the job node itself
                // stays at the top of the page.
                if (selected != job && selected->parent() == job) {
                    const int chapter = job->indexOfChild(selected) + 1;
                    scrollToChapter(box, m_window.control(u"B_Chapter%1"_s.arg(chapter)), feedback);
                }
            }
        }
    } else if (topCaption == Zalaczniki) {
        TDocument *document = m_window.Document();
        TAttachment *attachment = document ? document->GetAttachmentByName(selected->text(0)) : nullptr;
        if (!attachment)
            return;
        // A JobIndex of -1 marks an attachment that belongs to no job.
        if (attachment->JobIndex != -1)
            document->SelectJob(attachment->JobIndex, false);
        showPage(attachment->PageIndex, feedback);
        if (auto *box = m_window.control<QScrollArea>(attachment->ScrollBox)) {
            scrollHome(box, true);
            m_window.Layout().UpdateLayout(box, false);
        }
    } else if (topCaption == Weryfikacja) {
        showPage(int(TPage::Verification), feedback);
        // So that the same node can be chosen again.
        m_tree->clearSelection();
    }
}

void TNavigation::ScrollToChapter(QScrollArea *box, QWidget *header)
{
    // The public entry has its own feedback, so a scroll from elsewhere plays the sound at most
    // once.
    TFeedback feedback;
    scrollToChapter(box, header, feedback);
}

void TNavigation::scrollToChapter(QScrollArea *box, QWidget *header, TFeedback &feedback)
{
    // There is nothing to scroll unless the header lies inside the box's content.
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
        // For example, t = 1000 moves the bar down by 550 px, leaving the header 450 px below the
        // top; t = -1000 moves it up by 550 px.
        bar->setValue(bar->value() + (t > 0 ? t - 450 : t + 450));
        t = offset();
    }
    while (t != 0) {
        // Each step covers a third of the distance, at least 2 px and never past the header. For
        // example, t = 30 steps 10 px, t = 4 steps 2 px and t = 1 steps 1 px.
        const int step = qMin(qMax(std::abs(t) / 3, 2), std::abs(t));
        const int before = bar->value();
        bar->setValue(before + (t > 0 ? step : -step));
        // The repaint after each step makes the scrolling visible instead of a single jump.
        box->viewport()->repaint();
        // Without this check, a header that can never reach the top would keep the loop running
        // forever.
        if (bar->value() == before)
            break; // the end of the scroll range
        t = offset();
    }
}

bool TNavigation::HandleWheel(QWidget *target, QWheelEvent *wheel)
{
    // Scroll bars take their own turns (the boxes below hand theirs to them).
    if (qobject_cast<QScrollBar *>(target))
        return false;
    const QPoint global = wheel->globalPosition().toPoint();
    // A turn outside the notebook returns false, so the widget under the cursor handles it
    // normally.
    if (!m_window.MainNotebook()->rect().contains(m_window.MainNotebook()->mapFromGlobal(global)))
        return false;

    // A focused multi-line box or table under the cursor scrolls itself, and only itself:
    // the turn goes to its own scroll bar, as it would without this filter, and the page
    // stays where it is even when the box is at its end.
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == target || focus->isAncestorOf(target))) {
        // The search climbs from the target to the focus widget, looking for a multi-line box or a
        // grid.
        for (QWidget *w = target; w; w = w->parentWidget()) {
            if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<TStringGridEx *>(w) ||
                qobject_cast<TStringGrid *>(w)) {
                auto *area = static_cast<QAbstractScrollArea *>(w);
                const QPoint delta = wheel->angleDelta();
                // The axis with the larger turn chooses between the horizontal and vertical bar.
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
    // The climb stops at the page's direct child; a page's scroll box sits there.
    while (pageChild && pageChild->parentWidget() && pageChild->parentWidget()->parentWidget() != m_window.MainNotebook())
        pageChild = pageChild->parentWidget();
    auto *box = qobject_cast<QScrollArea *>(pageChild);
    // A page with no scroll box still swallows the turn.
    if (!box)
        return true;

    QScrollBar *bar = box->verticalScrollBar();
    const int start = bar->value();
    const int delta = wheel->angleDelta().y();
    for (int k = 1; k <= 3; ++k) {
        const int before = bar->value();
        // The turn is applied in three thirds, each repainted. For example, delta 120 from 500
        // gives 460, 420 and 380; the loop stops early when the bar stops moving.
        bar->setValue(start - qRound(k * delta / 3.0));
        box->repaint();
        if (bar->value() == before)
            break;
    }
    return true;
}

} // namespace qkw
