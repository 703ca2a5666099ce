/*
 * Headless commands and the window's arguments are handled here. Each headless command loads files
 * through TDocument::Create, writes its Polish report to `out` and its failures to `err`, and
 * catches EError for each file, so that one bad file does not stop the others. The exit codes are
 * 0 for all correct, 1 for errors in a file and 2 for a file that cannot be read or written; where
 * several files are given, the worst code is kept. Only the first argument chooses a command;
 * anything else is left to ParseWindowArguments.
 */
#include "app/CommandLine.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"
#include "core/document/Document.h"
#include "core/document/DocumentValues.h"
#include "core/document/DocumentVerification.h"
#include "core/verification/Message.h"
#include "gui/printing/forms/PreparePrint.h"

#include <QCommandLineParser>
#include <QFileInfo>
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

// The code only grows: qMax keeps an earlier 2 from being lowered to 1 by a later checksum
// mismatch.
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
            // An empty stored checksum always counts as wrong, even when the computed checksum is
            // empty too.
            const bool matches = !stored.isEmpty() && stored == computed;
            out << file << ": [" << stored << "] - suma z pliku, [" << computed << "] - suma obliczona: "
                << (matches ? "Suma kontrolna poprawna" : "Błędna suma kontrolna") << '\n';
            if (!matches)
                result = qMax(result, 1);
        } catch (const EError &e) {
            // CRLF line ends in the message are turned into LF for the terminal.
            err << file << ": " << QString(e.message()).replace(u"\r\n"_s, u"\n"_s) << '\n';
            result = 2;
        }
    }
    return result;
}

// `--new [--force] OUT.qkw`: the file New, one idle pass and Save As write in the window.
// An existing file is replaced only with --force (its content then goes to the backup).
int newFile(QStringList arguments, QTextStream &err)
{
    // removeAll drops every "--force", wherever it stands and however often it appears, so the
    // flag may come before or after the file name.
    const bool force = arguments.removeAll(u"--force"_s) > 0;
    if (arguments.size() != 1) {
        err << "Użycie: generator-qkw --new [--force] PLIK.qkw\n";
        return 2;
    }
    const QString &fileName = arguments.first();
    // isFile tests for a regular file, so only an existing file needs --force.
    if (!force && QFileInfo(fileName).isFile()) {
        err << fileName << ": plik już istnieje i nie został zmieniony; aby zastąpić go nowym, pustym wnioskiem "
                           "(z kopią poprzedniej zawartości w pliku .bak), dodaj --force\n";
        return 2;
    }
    try {
        WriteNewApplication(fileName);
        return 0;
    } catch (const EError &e) {
        err << fileName << ": " << QString(e.message()).replace(u"\r\n"_s, u"\n"_s) << '\n';
        return 2;
    }
}

QString oneLine(const QString &text)
{
    // CRLF is replaced before lone LF, so "a\r\nb" becomes "a b", not "a  b".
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
    // Job is zero-based and is shown one-based; a negative Job means the line belongs to no job.
    // For example, Job 1, Row 3 and Column "Funkcja" give "Zadanie 2: "…", wiersz 3, kolumna
    // "Funkcja": …".
    if (line.Job >= 0)
        text += u"Zadanie %1: "_s.arg(line.Job + 1);
    text += u'"' + line.Step + u'"';
    if (line.Row > 0)
        text += u", wiersz %1, kolumna \"%2\""_s.arg(line.Row).arg(line.Column);
    return text + u": "_s + oneLine(line.Description);
}

QJsonObject lineToJson(const TVerificationLine &line)
{
    // Every kind other than Error is written as "correct".
    QJsonObject object{{u"kind"_s, line.Kind == MessageKind::Error ? u"error"_s : u"correct"_s},
                       {u"step"_s, line.Step},
                       {u"target"_s, line.Target},
                       {u"text"_s, line.Text}};
    if (line.Job >= 0)
        object.insert(u"job"_s, line.Job + 1);
    if (!line.Description.isEmpty())
        object.insert(u"description"_s, line.Description);
    // Row and column appear only for lines tied to a table row, that is, when Row > 0.
    if (line.Row > 0) {
        object.insert(u"row"_s, line.Row);
        object.insert(u"column"_s, line.Column);
    }
    return object;
}

// `--verify [--json] FILE...`: the verification pass on each file, as the window runs it.
int verifyFiles(QStringList files, QTextStream &out, QTextStream &err)
{
    // "--json" may stand anywhere among the file names.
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
                                           {u"all"_s, report.All()},
                                           {u"correct"_s, report.Correct()},
                                           {u"errors"_s, report.Errors()},
                                           {u"lines"_s, lines}});
                // In JSON mode no text lines are printed; all reports are written once, as a
                // single array, after the loop.
                continue;
            }
            for (const TVerificationLine &line : report.Lines) {
                if (line.Kind == MessageKind::Error)
                    out << file << ": " << errorLineText(line) << '\n';
            }
            out << file << ": " << verdictText(report) << " Łącznie: " << report.All() << ", poprawne: "
                << report.Correct() << ", błędne: " << report.Errors() << '\n';
        } catch (const EError &e) {
            err << file << ": " << oneLine(e.message()) << '\n';
            // A file that cannot be loaded still gets an entry in the JSON array. That entry keeps
            // the message with its line breaks, while `err` gets it on one line.
            if (json)
                reports.append(QJsonObject{{u"file"_s, file}, {u"error"_s, e.message()}});
            result = 2;
        }
    }
    if (json)
        out << QString::fromUtf8(QJsonDocument(reports).toJson(QJsonDocument::Indented));
    return result;
}

// `--export-pdf FILE.qkw OUT.pdf [--test]`: the pages a print gives, into a PDF file. A final
// export, like a final print, needs an application that passes the verification.
int exportPdf(QStringList arguments, QTextStream &err)
{
    // "--test" may stand anywhere; the two remaining arguments are the input file and the PDF
    // file.
    const bool test = arguments.removeAll(u"--test"_s) > 0;
    if (arguments.size() != 2) {
        err << "Użycie: generator-qkw --export-pdf PLIK.qkw WYNIK.pdf [--test]\n";
        return 2;
    }
    const QString &file = arguments.at(0);
    std::unique_ptr<TDocument> document;
    // Load failures are reported under the input file's name. Failures after loading, in
    // verification or in writing, are reported under the PDF's name.
    try {
        document = TDocument::Create(file);
    } catch (const EError &e) {
        err << file << ": " << oneLine(e.message()) << '\n';
        return 2;
    }
    try {
        // A test export skips the verification. A final export of an application with errors lists
        // its error lines, writes no PDF and ends with 1.
        if (!test) {
            const TVerificationReport report = VerifyDocument(*document);
            if (!report.Passed()) {
                for (const TVerificationLine &line : report.Lines) {
                    if (line.Kind == MessageKind::Error)
                        err << file << ": " << errorLineText(line) << '\n';
                }
                err << file << ": " << verdictText(report) << " Plik PDF nie został zapisany.\n";
                return 1;
            }
        }
        // The third argument is true for a final export.
        const printing::TPrintReport report = printing::ExportPdf(*document, arguments.at(1), !test);
        // Missing elements only give a warning; the PDF still counts as written, and the exit code
        // is 0.
        if (!report.MissingElements.isEmpty())
            err << file << ": " << oneLine(report.Warning()) << '\n';
        return 0;
    } catch (const EError &e) {
        err << arguments.at(1) << ": " << oneLine(e.message()) << '\n';
        return 2;
    }
}

} // namespace

QString UsageText()
{
    return u"Użycie:\n"
           u"  generator-qkw [PLIK.qkw]                  okno programu, opcjonalnie z otwartym Wnioskiem\n"
           u"  generator-qkw --check PLIK...             sumy kontrolne plików (zapisana i obliczona)\n"
           u"  generator-qkw --verify [--json] PLIK...   weryfikacja Wniosków bez okna\n"
           u"  generator-qkw --new [--force] PLIK.qkw    nowy, pusty Wniosek (istniejący plik tylko z --force)\n"
           u"  generator-qkw --export-pdf PLIK.qkw WYNIK.pdf [--test]\n"
           u"                                            wydruk Wniosku do pliku PDF (--test: wydruk próbny)\n"
           u"  generator-qkw --version                   wersja programu\n"
           u"  generator-qkw --help                      ten opis\n"
           u"Kody wyjścia poleceń bez okna: 0 wszystko poprawne, 1 błędy w plikach, 2 pliku nie można "
           u"odczytać lub zapisać.\n"_s;
}

namespace {

// Whether the window can be shown: a platform that needs no screen was chosen, or the
// session names an X or Wayland display.
bool graphicalSessionAvailable()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // A platform chosen explicitly, such as offscreen, needs no screen. For xcb, wayland or no
    // platform at all, the display variables decide.
    if (!platform.isEmpty() && !platform.startsWith(u"xcb"_s) && !platform.startsWith(u"wayland"_s))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

TWindowStart ParseWindowArguments(const QStringList &arguments, QTextStream &err)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(u"PLIK.qkw"_s, u"Wniosek otwierany przy starcie"_s);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // The option's dash is put back: one letter gets "-" and a longer name gets "--", so "x"
        // becomes "-x" and "foo" becomes "--foo". Other parse errors use the parser's own text.
        const QString option = unknown.isEmpty() ? QString() : (unknown.first().size() > 1 ? u"--"_s : u"-"_s) + unknown.first();
        err << (option.isEmpty() ? parser.errorText() : u"Nieznana opcja: "_s + option) << '\n' << UsageText();
        return {2, {}};
    }
    if (parser.positionalArguments().size() > 1) {
        err << "Można otworzyć tylko jeden plik.\n" << UsageText();
        return {2, {}};
    }
    if (!graphicalSessionAvailable()) {
        err << "Okno programu wymaga sesji graficznej (nie ma ekranu: zmienne DISPLAY i WAYLAND_DISPLAY są "
               "puste); bez okna działają --check, --verify, --new i --export-pdf (zob. --help).\n";
        return {2, {}};
    }
    // An empty ExitCode means the window starts; value(0) gives an empty name when no file was
    // given.
    return {std::nullopt, parser.positionalArguments().value(0)};
}

std::optional<int> RunHeadlessCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // With no arguments the window starts.
    if (arguments.isEmpty())
        return std::nullopt;
    const QString command = arguments.first();
    // Only the first argument names a command. An unknown first word returns nothing, so the
    // caller goes on to ParseWindowArguments, which rejects unknown options.
    const QStringList rest = arguments.mid(1);
    if (command == u"--help"_s || command == u"-h"_s) {
        out << UsageText();
        return 0;
    }
    if (command == u"--check"_s)
        return checkFiles(rest, out, err);
    if (command == u"--verify"_s)
        return verifyFiles(rest, out, err);
    if (command == u"--new"_s)
        return newFile(rest, err);
    if (command == u"--export-pdf"_s)
        return exportPdf(rest, err);
    if (command == u"--version"_s) {
        out << versionText() << '\n';
        return 0;
    }
    return std::nullopt;
}

} // namespace qkw
