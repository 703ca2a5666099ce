// generator-qkw: entry point of the program.
#include "app/CommandLine.h"
#include "core/common/Strings.h"
#include "core/common/Prompt.h"
#include "core/document/Document.h"
#include "gui/window/MainForm.h"
#include "gui/widgets/QtPrompter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace qkw {
namespace {

// The window asks through a prompter whose dialogs belong to the window, which exists
// only once the window does; until then (while it is built) dialogs stand on their own.
class TWindowPrompter : public qkw::TPrompter
{
public:
    void AttachTo(QWidget *window) { m_windowPrompter = std::make_unique<qkw::TQtPrompter>(window); }

    qkw::TMsgResult Message(const QString &text, qkw::TMsgKind kind, qkw::TMsgButtons buttons,
                            qkw::TMsgResult defaultButton) override
    {
        return current().Message(text, kind, buttons, defaultButton);
    }
    std::optional<QString> ChooseFile(qkw::TFilePurpose purpose) override { return current().ChooseFile(purpose); }

private:
    qkw::TPrompter &current() { return m_windowPrompter ? *m_windowPrompter : m_standalone; }

    qkw::TQtPrompter m_standalone;
    std::unique_ptr<qkw::TQtPrompter> m_windowPrompter;
};

// Answers the window of `--new` without showing anything: the save dialog chooses the
// given file, messages are kept (errors are printed by the caller).
class TNewFilePrompter : public qkw::TPrompter
{
public:
    explicit TNewFilePrompter(QString fileName) : m_fileName(std::move(fileName)) {}

    qkw::TMsgResult Message(const QString &text, qkw::TMsgKind kind, qkw::TMsgButtons,
                            qkw::TMsgResult defaultButton) override
    {
        if (kind == qkw::TMsgKind::Error)
            errors.append(text);
        return defaultButton;
    }
    std::optional<QString> ChooseFile(qkw::TFilePurpose purpose) override
    {
        if (purpose == qkw::TFilePurpose::SaveApplication)
            return m_fileName;
        return std::nullopt;
    }

    QStringList errors;

private:
    QString m_fileName;
};

// `--new OUT.qkw`: the window, off screen, runs New, one idle pass and Save As, so the
// file is exactly the one a person gets from New followed by Save As.
int newThroughWindow(int argc, char *argv[], const QString &fileName)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit's chatter about the missing desktop session is not the command's output.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            QTextStream(stderr) << message << '\n';
    });
    QApplication app(argc, argv);
    TNewFilePrompter prompter(fileName);
    qkw::TMain window(prompter);
    window.RunCommand([&] { window.NewWniosekExecute(); });
    window.IdlePass();
    window.RunCommand([&] { window.SaveWnisekAsExecute(); });
    QTextStream err(stderr);
    for (const QString &error : prompter.errors)
        err << QString(error).replace(u"\r\n"_s, u"\n"_s) << '\n';
    const bool saved = window.Document() && window.Document()->FileName() == fileName && prompter.errors.isEmpty();
    return saved ? 0 : 2;
}

} // namespace
} // namespace qkw

int main(int argc, char *argv[])
{
    using namespace qkw;
    // `--new` runs the window off screen; the other uses without a window need no display.
    if (argc >= 2 && qstrcmp(argv[1], "--new") == 0) {
        if (argc != 3) {
            QTextStream(stderr) << "Użycie: generator-qkw --new PLIK.qkw\n";
            return 2;
        }
        return qkw::newThroughWindow(argc, argv, QString::fromLocal8Bit(argv[2]));
    }
    {
        QCoreApplication core(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (const std::optional<int> code = qkw::RunHeadlessCommand(core.arguments().mid(1), out, err))
            return *code;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(qkw::TMain::ApplicationTitle());
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // The toolkit's own texts (standard buttons, dialogs) in Polish where the system has them.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Polish, QLocale::Poland), u"qtbase"_s, u"_"_s,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);

    qkw::TWindowPrompter prompter;
    qkw::TMain window(prompter);
    prompter.AttachTo(&window);
    window.show();

    // A file named on the command line is opened at start.
    QCommandLineParser parser;
    parser.parse(QCoreApplication::arguments());
    if (!parser.positionalArguments().isEmpty()) {
        const QString fileName = parser.positionalArguments().first();
        QTimer::singleShot(0, &window, [&window, fileName] { window.RunCommand([&] { window.OpenFile(fileName); }); });
    }
    return QApplication::exec();
}
