// The program's sounds: the navigation click, the notification chime and the beeps.
#pragma once

namespace qkw {

// Which beep: the plain one of refused keys, or the exclamation of an error notification.
enum class TBeepKind { Default, Exclamation };

// All three go through the desktop's event-sound player when it is installed and never
// wait for the sound. Without the player only the beep is heard (the toolkit's bell);
// on the offscreen platform of the tests no process is ever started.
void PlayNavigationSound();
void PlayNotificationSound();
void Beep(TBeepKind kind = TBeepKind::Default);

} // namespace qkw
