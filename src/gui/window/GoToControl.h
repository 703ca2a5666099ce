// Leading the user to a field: the right job, the right tab, the right chapter page and a scroll to the field.
#pragma once

#include <QHash>

#include <functional>

class QStackedWidget;
class QWidget;

namespace qkw {

// Shows `target` as it is in job `job`:
// 1. `selectJobWithNavigation(job)` first (the document's job selection with navigation; it
//    raises EError for a job the document no longer has, and that passes to the caller);
// 2. walking up from the target to the chapter notebook, every tab page met becomes its tab
//    widget's current page, and the first chapter scroll box met (a key of `scrollBoxPages`,
//    with its page of `chapterNotebook`) ends the walk: its page is shown, the box is scrolled
//    horizontally to 0 and vertically so that the target's top edge is 35 px below the box's
//    visible top, and the target gets the keyboard focus.
void GoToControl(QWidget *target, int job, QStackedWidget *chapterNotebook,
                 const QHash<QWidget *, int> &scrollBoxPages,
                 const std::function<void(int job)> &selectJobWithNavigation);

// The nine chapter scroll boxes of the window with their pages of the chapter notebook,
// found by their names among the notebook's descendants; names not found are left out.
QHash<QWidget *, int> ChapterScrollBoxPages(QStackedWidget *chapterNotebook);

// How far below the visible top of its chapter a field is placed.
constexpr int GoToControlTopOffset = 35;

} // namespace qkw
