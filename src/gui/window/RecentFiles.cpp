/*
 * Keeps the list of recent files in the settings under one key and shows it in a submenu and on
 * the start panel. Every change goes through setFiles, which writes the settings and rebuilds the
 * start panel; the submenu is rebuilt whenever it is about to show. Check, run on documentChanged
 * and every 500 ms, puts the window's file first once per file and checksum pair. OpenRecent drops
 * a file that is gone, or else runs the window's open command on it.
 */
#include "gui/window/RecentFiles.h"

#include "core/common/Prompt.h"
#include "core/common/Strings.h"
#include "core/document/Document.h"
#include "gui/window/DocumentCommands.h"
#include "gui/window/MainForm.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace qkw {

namespace {

// The menu of the menu bar that holds `action`.
QMenu *menuHolding(TMain &window, QAction *action)
{
    // Only the top-level menus of each menu bar are searched; the first one holding the action
    // wins.
    for (QMenuBar *bar : window.findChildren<QMenuBar *>()) {
        for (QAction *item : bar->actions()) {
            if (item->menu() && item->menu()->actions().contains(action))
                return item->menu();
        }
    }
    return nullptr;
}

QString folderOf(const QString &fileName)
{
    return QDir::toNativeSeparators(QFileInfo(fileName).absolutePath());
}

} // namespace

QString TRecentFiles::SettingsKey()
{
    return u"OstatnioOtwierane/Pliki"_s;
}

QStringList TRecentFiles::WithFirst(QStringList list, const QString &fileName)
{
    // Entries are compared as exact absolute paths, so the same file given relatively is still
    // found once.
    const QString file = QFileInfo(fileName).absoluteFilePath();
    list.removeAll(file);
    list.prepend(file);
    // A file already listed is moved, not added, so the list only grows past MaxFiles for a new
    // file, and then its oldest entry goes.
    while (list.size() > MaxFiles)
        list.removeLast();
    return list;
}

TRecentFiles::TRecentFiles(TMain &window, QSettings &settings)
    : QObject(&window), m_window(window), m_settings(settings)
{
    m_menu = new QMenu(u"Ostatnio otwierane"_s, &m_window);
    m_menu->setObjectName(u"RecentFilesMenu"_s);
    // Files come and go while the program runs: the menu looks again each time it opens.
    connect(m_menu, &QMenu::aboutToShow, this, &TRecentFiles::rebuildMenu);
    QAction *saveAs = m_window.Action(u"SaveWnisekAs"_s);
    if (QMenu *fileMenu = menuHolding(m_window, saveAs)) {
        const QList<QAction *> items = fileMenu->actions();
        const qsizetype after = items.indexOf(saveAs) + 1;
        // Goes in right after "Save as"; with that item last, a null before-action appends.
        // Without such a menu no submenu is inserted.
        fileMenu->insertMenu(after < items.size() ? items.at(after) : nullptr, m_menu);
    }
    // The panel is looked up by object name; without it rebuildStartPanel does nothing.
    m_startPanel = m_window.findChild<QWidget *>(u"RecentFilesPanel"_s);
    connect(&m_window, &TMain::documentChanged, this, &TRecentFiles::Check);
    connect(&m_timer, &QTimer::timeout, this, &TRecentFiles::Check);
    m_timer.start(500);
    rebuildMenu();
    rebuildStartPanel();
}

QStringList TRecentFiles::Files() const
{
    // Trimmed on reading too, so a longer list in the settings shows only its first MaxFiles.
    return m_settings.value(SettingsKey()).toStringList().mid(0, MaxFiles);
}

void TRecentFiles::setFiles(const QStringList &files)
{
    m_settings.setValue(SettingsKey(), files);
    // The menu is made anew when it opens next (not under the item being chosen).
    rebuildStartPanel();
}

void TRecentFiles::Add(const QString &fileName)
{
    // Blank or whitespace-only names are ignored.
    if (!fileName.trimmed().isEmpty())
        setFiles(WithFirst(Files(), fileName));
}

void TRecentFiles::Clear()
{
    setFiles({});
}

void TRecentFiles::Check()
{
    // A file counts once it holds the application: loaded, or saved with this checksum.
    const TDocument *document = m_window.Document();
    // An application with no saved checksum, or whose file does not exist as a regular file, is
    // not recorded yet.
    if (!document || document->SavedCRC().isEmpty() || !QFileInfo(document->FileName()).isFile())
        return;
    const QString recorded = document->FileName() + u'\n' + document->SavedCRC();
    // The same file and checksum were recorded already; saving again with a new checksum moves the
    // file to the front again.
    if (recorded == m_recorded)
        return;
    m_recorded = recorded;
    Add(document->FileName());
}

void TRecentFiles::OpenRecent(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile()) {
        QStringList files = Files();
        // Removed by the exact string that was offered, which is the stored entry.
        files.removeAll(fileName);
        setFiles(files);
        m_window.Prompter().Message(u"Plik wniosku \"%1\" nie istnieje (został przeniesiony lub usunięty).\r\n"
                                    u"Usunięto go z listy ostatnio otwieranych plików."_s
                                        .arg(QDir::toNativeSeparators(fileName)),
                                    TMsgKind::Warning);
        return;
    }
    // Runs inside the window's command wrapper, like a file chosen through Open.
    m_window.RunCommand([&] { m_window.Commands().OpenFile(fileName); });
}

void TRecentFiles::rebuildMenu()
{
    const QStringList files = Files();
    m_menu->clear();
    int number = 1;
    for (const QString &file : files) {
        const bool exists = QFileInfo(file).isFile();
        // The number becomes the item's keyboard accelerator (&1 to &8).
        QString caption = u"&%1 %2   (%3)"_s.arg(number++).arg(QFileInfo(file).fileName(), folderOf(file));
        if (!exists)
            caption += u" - brak pliku"_s;
        QAction *action = m_menu->addAction(caption);
        action->setEnabled(exists);
        action->setStatusTip(QDir::toNativeSeparators(file));
        // The path is captured by value, so each item keeps its own file after the list changes.
        connect(action, &QAction::triggered, this, [this, file] { OpenRecent(file); });
    }
    if (files.isEmpty()) {
        m_menu->addAction(u"(brak)"_s)->setEnabled(false);
    } else {
        m_menu->addSeparator();
        connect(m_menu->addAction(u"Wyczyść listę"_s), &QAction::triggered, this, &TRecentFiles::Clear);
    }
}

void TRecentFiles::rebuildStartPanel()
{
    if (!m_startPanel)
        return;
    const QStringList files = Files();
    auto *layout = qobject_cast<QVBoxLayout *>(m_startPanel->layout());
    if (!layout) {
        // Made on the first rebuild when the panel has no vertical layout yet.
        layout = new QVBoxLayout(m_startPanel);
        layout->setContentsMargins(0, 12, 0, 0);
        layout->setSpacing(2);
    }
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Taken out now, deleted later: the button clicked may be among them.
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    // With no files the panel is hidden, its caption and buttons already gone.
    m_startPanel->setVisible(!files.isEmpty());
    if (files.isEmpty())
        return;
    auto *caption = new QLabel(u"Ostatnio otwierane:"_s, m_startPanel);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    for (const QString &file : files) {
        auto *button = new QToolButton(m_startPanel);
        button->setObjectName(u"RecentFile"_s);
        button->setAutoRaise(true);
        button->setText(u"%1   (%2)"_s.arg(QFileInfo(file).fileName(), folderOf(file)));
        button->setToolTip(QDir::toNativeSeparators(file));
        button->setStatusTip(QDir::toNativeSeparators(file));
        // A file that is gone still shows, but greyed out.
        button->setEnabled(QFileInfo(file).isFile());
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this, file] { OpenRecent(file); });
        layout->addWidget(button, 0, Qt::AlignLeft);
    }
}

} // namespace qkw
