// TWindowBinding: the window's controls as the document and the rules see them — the
// document host, the index of bound controls by design and binding name, and the values.
#pragma once

#include "core/document/DocumentHost.h"
#include "gui/window/BoundControls.h"
#include "gui/window/WindowValues.h"

#include <QList>

namespace qkw {

class TMain;

class TWindowBinding : public TDocumentHost
{
public:
    // Attaches adapters to the named widgets of the window's chapter notebook, indexes them,
    // and wires the typed tables (the balloon, the list tables' rules).
    explicit TWindowBinding(TMain &window);

    // The adapter of the control with this design name, whatever binding name it carries.
    TBoundAdapter *Adapter(const QString &designName) const { return m_index.ByDesignName(designName); }
    QWidget *Control(const QString &designName) const;
    // The window's field values, as the rules read and write them.
    TWindowValues &Values() { return m_values; }
    // Indexes the named widgets anew (after named widgets were added).
    void IndexControls();
    // Commits the text of every open table cell editor; false when one was rejected (its
    // balloon then tells why and the editor stays).
    bool CommitTableEditors();

    // --- TDocumentHost
    TBoundControl *FindControl(const QString &name) override;
    QList<TBoundControl *> PartBControls() override;
    void RenameControl(TBoundControl *control, const QString &bindingName) override;
    void ResetGui() override;
    void NavigatorChanged(const TNavigatorTree &tree) override;
    void RebuildBudgetTables() override;
    void ShowJob(int index, const QStringList &path) override;

private:
    void setupTypedTables();

    TMain &m_window;
    TControlIndex m_index;
    TWindowValues m_values{m_index};
    QList<TBoundAdapter *> m_partBControls;
};

} // namespace qkw
