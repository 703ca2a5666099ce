// generator-qkw: entry point of the program.
#include "CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (const std::optional<int> code = qkw::RunHeadlessCommand(app.arguments().mid(1), out, err))
        return *code;
    // The window comes with the main-window work; until then the program tells its version.
    qkw::RunHeadlessCommand({QStringLiteral("--version")}, out, err);
    return 0;
}
