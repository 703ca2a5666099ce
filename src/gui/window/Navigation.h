// TNavigation: the way through the application — the navigator tree and its content, the
// pages it opens, the animated scrolling to a chapter, and the wheel over the chapter pages.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;
class QWheelEvent;
class QWidget;

namespace qkw {

class TMain;
class TNavigatorTree;

class TNavigation : public QObject
{
    Q_OBJECT

public:
    // Works on the window's navigator tree and chapter notebook.
    explicit TNavigation(TMain &window);

    // Shows the document's navigator content anew; what the user had expanded and selected
    // stays so where the new content has it too.
    void ShowTree(const TNavigatorTree &tree);
    // Empties the tree (no document).
    void Clear();
    // Shows part B of job `index` (scrolled home, the navigation sound, page 4) and selects the
    // navigator node at `path` (captions from the top); a missing node raises
    // "TMain.SelectJob() - Error n".
    void ShowJob(int index, const QStringList &path);

    // Selects the navigator node reached by `path` (captions from a root down); false when
    // there is none. The navigation follows once the selection has settled.
    bool SelectNavigatorNode(const QStringList &path);
    // What a settled selection of the navigator does (the timer calls it 500 ms after the
    // last change).
    void NavigatorSelectionSettled();
    // Forgets a selection that has not settled yet: its navigation does not follow.
    void CancelPendingNavigation() { m_settle.stop(); }
    // Scrolls the box step by step until the header stands at its top edge.
    void ScrollToChapter(QScrollArea *box, QWidget *header);
    // A wheel turn over the chapter notebook: true when it scrolled something.
    bool HandleWheel(QWidget *target, QWheelEvent *wheel);

private:
    // Plays the navigation sound at most once per navigation event.
    struct TFeedback
    {
        bool played = false;
        void Play();
    };

    bool showPage(int index, TFeedback &feedback);
    void scrollHome(QScrollArea *box, bool vertically);
    void scrollToChapter(QScrollArea *box, QWidget *header, TFeedback &feedback);
    void navigate(QTreeWidgetItem *selected);

    TMain &m_window;
    QTreeWidget *m_tree;
    QTimer m_settle;
};

} // namespace qkw
