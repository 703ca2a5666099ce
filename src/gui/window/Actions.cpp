/*
 * Keeps the window's commands as static tables built on first use. ActionDefs gives each command's
 * name, captions, shortcut, hint and icons. MenuDefs and ToolbarActions refer to commands only by
 * name, with empty entries as separators. CreateActions turns each definition into a QAction owned
 * by the given object and named after its command. The name is the only link between these tables
 * and the actions, so a name used in a menu or the toolbar must be spelled exactly as in
 * ActionDefs, as with "SaveWnisekAs".
 */
#include "gui/window/Actions.h"

#include "core/common/Strings.h"
#include "gui/window/BoundControls.h"

#include <QAction>
#include <QHash>
#include <QIcon>

namespace qkw {

const QList<TActionDef> &ActionDefs()
{
    // Field order is name, caption, menu caption, shortcut, hint, theme icon and shipped picture.
    // A command with no picture gets no icon at all, as with EditNieDotyczy. A command with a
    // picture but no theme icon always shows the shipped picture.
    static const QList<TActionDef> defs{
        {u"NewWniosek"_s, u"&Nowy wniosek"_s, u"&Nowy wniosek"_s, {}, u"Tworzy nowy wniosek QKW"_s,
         u"document-new"_s, u"new.png"_s},
        {u"OpenWniosek"_s, u"&Otwórz wniosek"_s, u"&Otwórz wniosek"_s, QKeySequence(Qt::CTRL | Qt::Key_O),
         u"Otwiera istniejący plik wniosku QKW"_s, u"document-open"_s, u"open.png"_s},
        {u"SaveWniosek"_s, u"Zapi&sz wniosek"_s, u"Zapi&sz wniosek"_s, QKeySequence(Qt::CTRL | Qt::Key_S),
         u"Zapisuje wniosek QKW."_s, u"document-save"_s, u"save.png"_s},
        {u"SaveWnisekAs"_s, u"&Zapisz wniosek jako..."_s, u"&Zapisz wniosek jako..."_s, {},
         u"Zapisuje wniosek QKW w pliku o innej nazwie."_s, u"document-save-as"_s, u"saveas.png"_s},
        {u"PrintPreview"_s, u"Podgląd wydruku"_s, u"&Podgląd wydruku"_s, {}, u"Wyświetla podgląd wydruku."_s,
         u"document-print-preview"_s, u"preview.png"_s},
        {u"TestPrint"_s, u"Wydruk próbny"_s, u"Wydruk próbny"_s, {},
         u"Pozwala na dokonanie próbnego wydruku dokumentu, nawet jeśli nie został on jeszcze zweryfikowany."_s, {},
         u"testprint.png"_s},
        {u"PrintWniosek"_s, u"Drukuj..."_s, u"&Drukuj..."_s, QKeySequence(Qt::CTRL | Qt::Key_P),
         u"Drukuje wniosek QKW"_s, u"document-print"_s, u"print.png"_s},
        {u"ExitApplication"_s, u"Za&kończ"_s, u"Za&kończ"_s, {}, u"Zamyka aplikację."_s, u"application-exit"_s,
         u"exit.png"_s},
        {u"EditCut"_s, u"&Wytnij"_s, u"&Wytnij"_s, QKeySequence(Qt::CTRL | Qt::Key_X),
         u"Wycina zaznaczenie i umieszcza je w schowku."_s, u"edit-cut"_s, u"cut.png"_s},
        {u"EditCopy"_s, u"&Kopiuj"_s, u"&Kopiuj"_s, QKeySequence(Qt::CTRL | Qt::Key_C),
         u"Kopiuje zaznaczenie i umieszcza je w schowku."_s, u"edit-copy"_s, u"copy.png"_s},
        {u"EditPaste"_s, u"&Wklej"_s, u"Wk&lej"_s, QKeySequence(Qt::CTRL | Qt::Key_V), u"Wstawia zawartość schowka."_s,
         u"edit-paste"_s, u"paste.png"_s},
        {u"EditClear"_s, u"Usuń"_s, u"&Usuń"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete), u"Kasuje zaznaczenie."_s,
         u"edit-delete"_s, u"clear.png"_s},
        {u"EditSelectAll"_s, u"Zaznacz wszystko"_s, u"&Zaznacz wszystko"_s, QKeySequence(Qt::CTRL | Qt::Key_A),
         u"Zaznacza całe pole."_s, u"edit-select-all"_s, u"selectall.png"_s},
        {u"EditNieDotyczy"_s, u"Wstaw \"(Nie dotyczy)\""_s, u"W&staw \"(Nie dotyczy)\""_s,
         QKeySequence(Qt::CTRL | Qt::Key_N), u"Wstawia tekst \"(Nie dotyczy)\" do aktualnego pola."_s, {}, {}},
        {u"EditVerify"_s, u"Weryfikacja"_s, u"W&eryfikacja"_s, {}, u"Weryfikuje poprawność dokumentu."_s, {},
         u"verify.png"_s},
    };
    return defs;
}

const QList<TMenuDef> &MenuDefs()
{
    // The empty {} entries are empty strings and mark separators.
    static const QList<TMenuDef> menus{
        {u"P&lik"_s,
         {u"NewWniosek"_s, u"OpenWniosek"_s, u"SaveWniosek"_s, u"SaveWnisekAs"_s, {}, u"PrintPreview"_s,
          u"TestPrint"_s, u"PrintWniosek"_s, {}, u"ExitApplication"_s}},
        {u"&Edycja"_s,
         {u"EditCut"_s, u"EditCopy"_s, u"EditPaste"_s, u"EditClear"_s, u"EditSelectAll"_s, {}, u"EditNieDotyczy"_s,
          {}, u"EditVerify"_s}},
    };
    return menus;
}

const QStringList &ToolbarActions()
{
    static const QStringList actions{u"NewWniosek"_s,   u"OpenWniosek"_s,  u"SaveWniosek"_s,    {},
                                     u"PrintWniosek"_s, u"TestPrint"_s,    u"PrintPreview"_s,   {},
                                     u"EditCut"_s,      u"EditCopy"_s,     u"EditPaste"_s,      u"EditClear"_s,
                                     {},                u"EditNieDotyczy"_s, {},               u"EditVerify"_s};
    return actions;
}

QString ToolbarCaption(const QString &name)
{
    // Only these two commands have a toolbar caption; value() returns an empty string for every
    // other name.
    static const QHash<QString, QString> captions{
        {u"EditNieDotyczy"_s, u"Ws&taw \"(Nie dotyczy)\""_s},
        {u"EditVerify"_s, u"W&eryfikacja"_s},
    };
    return captions.value(name);
}

QList<QAction *> CreateActions(QObject *owner)
{
    QList<QAction *> actions;
    for (const TActionDef &def : ActionDefs()) {
        // Menus show the menu caption, while the plain caption is kept as the dynamic property
        // "caption".
        auto *action = new QAction(def.menuCaption, owner);
        action->setObjectName(def.name);
        action->setProperty("caption", def.caption);
        const QString toolbarCaption = ToolbarCaption(def.name);
        // The toolbar caption is used when one is defined, otherwise the plain caption, so
        // EditVerify gets "W&eryfikacja".
        action->setIconText(toolbarCaption.isEmpty() ? def.caption : toolbarCaption);
        action->setStatusTip(def.hint);
        // Mnemonic ampersands are removed from the tooltip, so "Za&kończ" becomes "Zakończ".
        action->setToolTip(UnescapeMnemonic(def.caption));
        action->setShortcut(def.shortcut);
        if (!def.picture.isEmpty()) {
            // The theme icon is tried first, with the shipped picture as the fallback when the
            // theme lacks that icon.
            const QIcon fallback(u":/gui/"_s + def.picture);
            action->setIcon(def.themeIcon.isEmpty() ? fallback : QIcon::fromTheme(def.themeIcon, fallback));
        }
        actions.append(action);
    }
    return actions;
}

} // namespace qkw
