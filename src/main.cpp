// generator-qkw: entry point of the program.
#include "CommandLine.h"
#include "common/Prompt.h"
#include "ui/MainForm.h"
#include "ui/QtPrompter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <memory>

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

} // namespace

int main(int argc, char *argv[])
{
    // The uses without a window come first and need no display.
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
    if (toolkitTexts.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);

    TWindowPrompter prompter;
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
