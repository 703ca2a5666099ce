#include "app/CommandLine.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"
#include "core/document/Document.h"
#include "core/document/DocumentValues.h"

namespace qkw {

namespace {

QString versionText()
{
    const TProgramVersion v = TDocument::BuildVersion();
    return u"Generator Wniosków QKW %1.%2.%3.%4"_s.arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build);
}

int checkFiles(const QStringList &files, QTextStream &out, QTextStream &err)
{
    if (files.isEmpty()) {
        err << "Użycie: generator-qkw --check PLIK...\n";
        return 2;
    }
    int result = 0;
    for (const QString &file : files) {
        try {
            const std::unique_ptr<TDocument> document = TDocument::Create(file);
            const QString stored = document->LoadedStoredCRC();
            const QString computed = document->LoadedComputedCRC();
            const bool matches = !stored.isEmpty() && stored == computed;
            out << file << ": [" << stored << "] - suma z pliku, [" << computed << "] - suma obliczona: "
                << (matches ? "Suma kontrolna poprawna" : "Błędna suma kontrolna") << '\n';
            if (!matches)
                result = qMax(result, 1);
        } catch (const EError &e) {
            err << file << ": " << QString(e.message()).replace(u"\r\n"_s, u"\n"_s) << '\n';
            result = 2;
        }
    }
    return result;
}

// `--new OUT.qkw`: the file New, one idle pass and Save As write in the window.
int newFile(const QStringList &arguments, QTextStream &err)
{
    if (arguments.size() != 1) {
        err << "Użycie: generator-qkw --new PLIK.qkw\n";
        return 2;
    }
    try {
        WriteNewApplication(arguments.first());
        return 0;
    } catch (const EError &e) {
        err << arguments.first() << ": " << QString(e.message()).replace(u"\r\n"_s, u"\n"_s) << '\n';
        return 2;
    }
}

} // namespace

std::optional<int> RunHeadlessCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.isEmpty())
        return std::nullopt;
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == u"--check"_s)
        return checkFiles(rest, out, err);
    if (command == u"--new"_s)
        return newFile(rest, err);
    if (command == u"--version"_s) {
        out << versionText() << '\n';
        return 0;
    }
    return std::nullopt;
}

} // namespace qkw
