// generator-qkw: entry point of the program.
#include "Version.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "Generator Wniosków " << qkw::build::VersionMajor << '.' << qkw::build::VersionMinor << '.'
                        << qkw::build::VersionRelease << '.' << qkw::build::VersionBuild << '\n';
    return 0;
}
