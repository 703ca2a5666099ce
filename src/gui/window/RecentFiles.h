// TRecentFiles: the applications opened or saved last, kept in the settings, offered in the
// "Ostatnio otwierane" submenu of "Plik" and on the start page under its two big buttons.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QMenu;
class QSettings;
class QWidget;

namespace qkw {

class TMain;

class TRecentFiles : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxFiles = 8;
    // The settings key of the list.
    static QString SettingsKey();
    // `list` with `fileName` first, each file once, at most MaxFiles.
    static QStringList WithFirst(QStringList list, const QString &fileName);

    // Adds the submenu to the window's "Plik" menu and the list to its start page; the list
    // is read from and written to `settings`, which must outlive this object.
    TRecentFiles(TMain &window, QSettings &settings);

    QStringList Files() const;
    void Add(const QString &fileName);
    void Clear();
    // Opens one of the list as Open does with a chosen file. A file that is gone is
    // removed from the list, with a message.
    void OpenRecent(const QString &fileName);
    // The submenu; its items are made when it is about to show.
    QMenu *Menu() const { return m_menu; }
    // One look at the window's application: a file opened or saved since goes first.
    void Check();

private:
    void setFiles(const QStringList &files);
    void rebuildMenu();
    void rebuildStartPanel();

    TMain &m_window;
    QSettings &m_settings;
    QMenu *m_menu = nullptr;
    QWidget *m_startPanel = nullptr;
    QTimer m_timer;
    // The file and checksum of the application as last recorded.
    QString m_recorded;
};

} // namespace qkw
