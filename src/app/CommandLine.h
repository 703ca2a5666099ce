// The program's command-line uses that need no window: checking files, telling the version.
// (`--new OUT.qkw` runs the window off screen; main() handles it.)
#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace qkw {

// Runs a headless command when `arguments` (without the program name) ask for one and
// returns its exit code; nothing when the window is wanted.
//   --check FILE...  loads each file, prints its stored and computed checksum;
//                    0 all match, 1 some differ, 2 some cannot be loaded
//   --version        prints the program's version
std::optional<int> RunHeadlessCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace qkw
