#include "app/CommandLine.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"
#include "core/document/Document.h"
#include "core/document/DocumentValues.h"
#include "core/document/DocumentVerification.h"
#include "core/verification/Message.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

QString oneLine(const QString &text)
{
    return QString(text).replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ');
}

QString verdictText(const TVerificationReport &report)
{
    return report.Passed() ? u"Weryfikacja zakończona sukcesem."_s : u"Weryfikacja zakończona z błędami."_s;
}

// "Zadanie 2: "Tytuł zadania…", wiersz 1, kolumna "Funkcja": Pole nie zostało wypełnione!"
QString errorLineText(const TVerificationLine &line)
{
    QString text;
    if (line.Job >= 0)
        text += u"Zadanie %1: "_s.arg(line.Job + 1);
    text += u'"' + line.Step + u'"';
    if (line.Row > 0)
        text += u", wiersz %1, kolumna \"%2\""_s.arg(line.Row).arg(line.Column);
    return text + u": "_s + oneLine(line.Description);
}

QJsonObject lineToJson(const TVerificationLine &line)
{
    QJsonObject object{{u"kind"_s, line.Kind == MessageKind::Error ? u"error"_s : u"correct"_s},
                       {u"step"_s, line.Step},
                       {u"target"_s, line.Target},
                       {u"text"_s, line.Text}};
    if (line.Job >= 0)
        object.insert(u"job"_s, line.Job + 1);
    if (!line.Description.isEmpty())
        object.insert(u"description"_s, line.Description);
    if (line.Row > 0) {
        object.insert(u"row"_s, line.Row);
        object.insert(u"column"_s, line.Column);
    }
    return object;
}

// `--verify [--json] FILE...`: the verification pass on each file, as the window runs it.
int verifyFiles(QStringList files, QTextStream &out, QTextStream &err)
{
    const bool json = files.removeAll(u"--json"_s) > 0;
    if (files.isEmpty()) {
        err << "Użycie: generator-qkw --verify [--json] PLIK...\n";
        return 2;
    }
    int result = 0;
    QJsonArray reports;
    for (const QString &file : files) {
        try {
            const std::unique_ptr<TDocument> document = TDocument::Create(file);
            const TVerificationReport report = VerifyDocument(*document);
            if (!report.Passed())
                result = qMax(result, 1);
            if (json) {
                QJsonArray lines;
                for (const TVerificationLine &line : report.Lines)
                    lines.append(lineToJson(line));
                reports.append(QJsonObject{{u"file"_s, file},
                                           {u"storedCrc"_s, document->LoadedStoredCRC()},
                                           {u"computedCrc"_s, document->LoadedComputedCRC()},
                                           {u"passed"_s, report.Passed()},
                                           {u"all"_s, report.All},
                                           {u"correct"_s, report.Correct},
                                           {u"errors"_s, report.Errors},
                                           {u"lines"_s, lines}});
                continue;
            }
            for (const TVerificationLine &line : report.Lines) {
                if (line.Kind == MessageKind::Error)
                    out << file << ": " << errorLineText(line) << '\n';
            }
            out << file << ": " << verdictText(report) << " Łącznie: " << report.All << ", poprawne: "
                << report.Correct << ", błędne: " << report.Errors << '\n';
        } catch (const EError &e) {
            err << file << ": " << oneLine(e.message()) << '\n';
            if (json)
                reports.append(QJsonObject{{u"file"_s, file}, {u"error"_s, e.message()}});
            result = 2;
        }
    }
    if (json)
        out << QString::fromUtf8(QJsonDocument(reports).toJson(QJsonDocument::Indented));
    return result;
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
    if (command == u"--verify"_s)
        return verifyFiles(rest, out, err);
    if (command == u"--new"_s)
        return newFile(rest, err);
    if (command == u"--version"_s) {
        out << versionText() << '\n';
        return 0;
    }
    return std::nullopt;
}

} // namespace qkw
