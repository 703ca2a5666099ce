/*
 * Attaches adapters to the named widgets of every notebook page and indexes them by design and
 * binding name. It also collects, in page order, the adapters under the scroll boxes that show the
 * selected job; these are the part B controls. The document host calls are served by the index,
 * the navigation and the notebook. The index must be built before the typed tables are set up,
 * because the list tables read values through the index.
 */
#include "gui/window/WindowBinding.h"

#include "core/fields/Pages.h"
#include "core/rules/TableRules.h"
#include "gui/tables/ListTables.h"
#include "gui/tables/StringGridEx.h"
#include "gui/window/MainForm.h"
#include "gui/window/Navigation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>

#include <functional>

namespace qkw {

namespace {

// The scroll boxes whose controls carry the selected job's number, in page order.
const QStringList &partBContainers()
{
    // Built once on first use, keeping the order of Pages().
    static const QStringList names = [] {
        QStringList boxes;
        for (const TPageDef &page : Pages()) {
            if (page.ShowsSelectedJob)
                boxes << page.ScrollBox;
        }
        return boxes;
    }();
    return names;
}

} // namespace

TWindowBinding::TWindowBinding(TMain &window) : m_window(window)
{
    IndexControls();
    setupTypedTables();
}

QWidget *TWindowBinding::Control(const QString &designName) const
{
    const TBoundAdapter *adapter = m_index.ByDesignName(designName);
    return adapter ? adapter->Widget() : nullptr;
}

void TWindowBinding::IndexControls()
{
    // Re-indexing starts from empty, so renamed or removed widgets leave no stale entries.
    m_index.Clear();
    QHash<QString, QList<TBoundAdapter *>> partB;

    // Pre-order walk: each control before its children. Item views and combo boxes are
    // leaves; Qt's own parts (named "qt_...") are passed through.
    std::function<void(QWidget *, QList<TBoundAdapter *> *)> walk = [&](QWidget *widget,
                                                                        QList<TBoundAdapter *> *collector) {
        const QString name = widget->objectName();
        // Unnamed widgets are not indexed, but their children are still walked.
        if (!name.isEmpty() && !name.startsWith(u"qt_"_s)) {
            TBoundAdapter *adapter = TBoundAdapter::Attach(widget);
            // On a duplicate name only a warning is printed; the adapter still goes to the
            // collector.
            if (!m_index.Add(adapter))
                qWarning("Two controls are named %s", qPrintable(name));
            if (collector)
                collector->append(adapter);
        }
        // The children of these widgets are never walked, so their inner parts are not indexed.
        if (qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractItemView *>(widget)
            || qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTabBar *>(widget)
            || qobject_cast<QAbstractButton *>(widget))
            return;
        // Inside a part B container, descendants go to that container's list while the container
        // itself goes to the outer collector. A nested container takes over from there.
        QList<TBoundAdapter *> *below = partBContainers().contains(name) ? &partB[name] : collector;
        for (QObject *child : widget->children()) {
            // Separate windows parented here, such as dialogs, are skipped.
            if (auto *childWidget = qobject_cast<QWidget *>(child); childWidget && !childWidget->isWindow())
                walk(childWidget, below);
        }
    };
    QStackedWidget *notebook = m_window.MainNotebook();
    // The walk starts at each page's children, so the page widgets themselves are not indexed.
    for (int i = 0; i < notebook->count(); ++i) {
        for (QObject *child : notebook->widget(i)->children()) {
            if (auto *widget = qobject_cast<QWidget *>(child))
                walk(widget, nullptr);
        }
    }
    m_partBControls.clear();
    // A container that held no named controls adds nothing.
    for (const QString &container : partBContainers())
        m_partBControls += partB.value(container);
}

void TWindowBinding::setupTypedTables()
{
    // Every typed table gets the window's balloon; only list tables get rules, which work on the
    // window's values.
    for (TStringGridEx *table : m_window.MainNotebook()->findChildren<TStringGridEx *>()) {
        table->SetBalloon(m_window.Balloon());
        if (IsListTable(table->objectName()))
            SetupListTable(*table, table->objectName(), m_values);
    }
}

bool TWindowBinding::CommitTableEditors()
{
    for (TStringGridEx *table : m_window.MainNotebook()->findChildren<TStringGridEx *>()) {
        // The loop stops at the first rejected editor, so editors of later tables stay open.
        if (!table->HideEditor())
            return false;
    }
    return true;
}

TBoundControl *TWindowBinding::FindControl(const QString &name)
{
    return m_index.ByBindingName(name);
}

QList<TBoundControl *> TWindowBinding::PartBControls()
{
    QList<TBoundControl *> controls;
    controls.reserve(m_partBControls.size());
    for (TBoundAdapter *adapter : m_partBControls)
        controls.append(adapter);
    return controls;
}

void TWindowBinding::RenameControl(TBoundControl *control, const QString &bindingName)
{
    // Controls that are not adapters are ignored.
    if (auto *adapter = dynamic_cast<TBoundAdapter *>(control))
        m_index.Rename(adapter, bindingName);
}

void TWindowBinding::ResetGui()
{
    // Returns to the start page before clearing the navigation and resetting every widget of the
    // notebook.
    m_window.MainNotebook()->setCurrentIndex(int(TPage::Start));
    m_window.Navigation().Clear();
    for (QWidget *widget : m_window.MainNotebook()->findChildren<QWidget *>())
        ResetControl(widget);
}

void TWindowBinding::NavigatorChanged(const TNavigatorTree &tree)
{
    m_window.Navigation().ShowTree(tree);
}

void TWindowBinding::RebuildBudgetTables()
{
    for (const QString &name : {u"BZ5_Grid"_s, u"BZ5_GridSmall"_s}) {
        // A name that is missing or is not a typed table is skipped.
        if (auto *table = qobject_cast<TStringGridEx *>(Control(name)))
            ResetTypedTable(*table);
    }
}

void TWindowBinding::ShowJob(int index, const QStringList &path)
{
    m_window.Navigation().ShowJob(index, path);
}

} // namespace qkw
