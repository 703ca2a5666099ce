// Sounds through the freedesktop event-sound player (canberra-gtk-play), found once per process.
#include "gui/widgets/Sounds.h"
#include "core/common/Strings.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>


namespace qkw {

namespace {

// True when sounds may start a process: there is a GUI application and it runs on a real
// display (not the offscreen or minimal platforms of tests and headless runs).
bool PlayerAllowed()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen"_s && platform != u"minimal"_s;
}

// The player's full path, or empty when it is not installed; looked up once.
const QString &PlayerPath()
{
    static const QString path = QStandardPaths::findExecutable(u"canberra-gtk-play"_s);
    return path;
}

// Starts the player for a freedesktop sound name and returns at once; false when no
// process could be started (then the caller decides on a fallback).
bool PlayEvent(const QString &soundName)
{
    if (!PlayerAllowed() || PlayerPath().isEmpty())
        return false;
    QProcess player;
    player.setProgram(PlayerPath());
    player.setArguments({u"-i"_s, QString(soundName)});
    // The player complains on stderr when the desktop has no sound server; that is not ours to show.
    player.setStandardOutputFile(QProcess::nullDevice());
    player.setStandardErrorFile(QProcess::nullDevice());
    return player.startDetached();
}

} // namespace

void PlayNavigationSound()
{
    PlayEvent(u"button-pressed"_s);
}

void PlayNotificationSound()
{
    PlayEvent(u"message"_s);
}

void Beep(TBeepKind kind)
{
    if (!PlayEvent(kind == TBeepKind::Exclamation ? u"dialog-warning"_s : u"bell"_s))
        QApplication::beep();
}

} // namespace qkw
