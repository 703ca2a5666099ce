// The window's commands as data: names, captions, shortcuts, hints and pictures, and where
// the menus and the toolbar show them.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QObject;

namespace qkw {

struct TActionDef
{
    QString name;
    QString caption;
    QString menuCaption;
    QKeySequence shortcut;
    QString hint;
    QString themeIcon; // of the desktop's icon theme; empty: the shipped picture only
    QString picture;   // shipped under ":/gui/"; empty: no icon
};

// Every command, in the order they are created.
const QList<TActionDef> &ActionDefs();

// A menu of the menu bar: its title and its commands (an empty name is a separator).
struct TMenuDef
{
    QString title;
    QStringList actions;
};
const QList<TMenuDef> &MenuDefs();
// The commands of the toolbar (an empty name is a separator).
const QStringList &ToolbarActions();
// The caption a toolbar button shows instead of its icon; empty for buttons with an icon.
QString ToolbarCaption(const QString &name);

// The actions of ActionDefs(), owned by `owner`, named after their commands.
QList<QAction *> CreateActions(QObject *owner);

} // namespace qkw
