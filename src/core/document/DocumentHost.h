// TDocumentHost: the window that shows a document, as the document sees it. The main window
// implements it; without a window nothing is bound.
#pragma once

#include "core/fields/BoundControl.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace qkw {

class TGridModel;
class TNavigatorTree;

// What the document asks of the window that shows it.
class TDocumentHost
{
public:
    virtual ~TDocumentHost() = default;

    // The control whose binding name equals `name` ignoring letter case, or nullptr.
    virtual TBoundControl *FindControl(const QString &name) = 0;

    // Every control on the part-B page, the BZ4 page and the BZ5 page (in this order,
    // each control before its children), with its current binding name.
    virtual QList<TBoundControl *> PartBControls() = 0;
    // Gives a control a new binding name; the window keeps reaching it by its design name.
    virtual void RenameControl(TBoundControl *control, const QString &bindingName) = 0;

    // Empties every control: page 0, tree emptied, texts, choices, boxes, grids cut back.
    virtual void ResetGui() = 0;
    // The navigator content changed; the window shows the document's tree anew.
    virtual void NavigatorChanged(const TNavigatorTree &tree) = 0;
    // The budget tables go back to their empty structure.
    virtual void RebuildBudgetTables() = 0;
    // Shows part B of job `index` (scrolled home, navigation feedback, page 4) and selects
    // the navigator node at `path` (captions from the top).
    virtual void ShowJob(int index, const QStringList &path) = 0;
};

} // namespace qkw
