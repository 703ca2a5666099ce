// The program's command-line uses that need no window: checking and verifying files,
// writing a new application, telling the version.
#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace qkw {

// Runs a headless command when `arguments` (without the program name) ask for one and
// returns its exit code; nothing when the window is wanted.
//   --check FILE...  loads each file, prints its stored and computed checksum;
//                    0 all match, 1 some differ, 2 some cannot be loaded
//   --verify [--json] FILE...
//                    runs the verification on each file, prints its error lines and verdict
//                    (with --json one JSON document with every line); 0 all pass, 1 some
//                    fail, 2 some cannot be loaded
//   --new [--force] FILE
//                    writes a new, empty application (as New, then Save As, in the window);
//                    an existing file only with --force
//   --export-pdf FILE OUT.pdf [--test]
//                    the printed application as a PDF file (final only when it passes the
//                    verification)
//   --version        prints the program's version
//   --help, -h       prints how the program is used
std::optional<int> RunHeadlessCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

// What the window is started with.
struct TWindowStart
{
    std::optional<int> ExitCode; // set: do not start the window, end with this code
    QString FileName;            // the application to open at start; empty: none
};

// Reads the arguments of the window (`arguments` with the program name): at most one file
// name. An unknown option or a second file prints the usage on `err` (exit 2). Without a
// graphical session the window cannot start: one line on `err` says so (exit 2).
TWindowStart ParseWindowArguments(const QStringList &arguments, QTextStream &err);

// How the program is used, in every mode.
QString UsageText();

} // namespace qkw
