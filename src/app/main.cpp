// generator-qkw: entry point of the program.
#include "app/CommandLine.h"
#include "core/common/Strings.h"
#include "core/common/Prompt.h"
#include "gui/window/DocumentCommands.h"
#include "gui/window/MainForm.h"
#include "gui/window/RecentFiles.h"
#include "gui/window/Recovery.h"
#include "core/document/RecoveryStore.h"
#include "gui/widgets/QtPrompter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace qkw {
namespace {

// The window asks through a prompter whose dialogs belong to the window, which exists
// only once the window does; until then (while it is built) dialogs stand on their own.
class TWindowPrompter : public TPrompter
{
public:
    void AttachTo(QWidget *window) { m_windowPrompter = std::make_unique<TQtPrompter>(window); }

    TMsgResult Message(const QString &text, TMsgKind kind, TMsgButtons buttons,
                            TMsgResult defaultButton) override
    {
        return current().Message(text, kind, buttons, defaultButton);
    }
    std::optional<QString> ChooseFile(TFilePurpose purpose) override { return current().ChooseFile(purpose); }
    bool ChoosePrinter(QPrinter &printer) override { return current().ChoosePrinter(printer); }

private:
    TPrompter &current() { return m_windowPrompter ? *m_windowPrompter : m_standalone; }

    TQtPrompter m_standalone;
    std::unique_ptr<TQtPrompter> m_windowPrompter;
};

} // namespace
} // namespace qkw

int main(int argc, char *argv[])
{
    using namespace qkw;
    // The uses without a window need no display; the window's arguments are read before
    // anything of the window exists, so that a wrong one or a missing display ends cleanly.
    QString fileName;
    {
        // The PDF export draws text, so it needs the fonts of a GUI application (on the platform
        // without a screen).
        const bool needsFonts = argc > 1 && qstrcmp(argv[1], "--export-pdf") == 0;
        if (needsFonts)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        const std::unique_ptr<QCoreApplication> application =
            needsFonts ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
        QCoreApplication &core = *application;
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (const std::optional<int> code = RunHeadlessCommand(core.arguments().mid(1), out, err))
            return *code;
        const TWindowStart start = ParseWindowArguments(core.arguments(), err);
        if (start.ExitCode)
            return *start.ExitCode;
        fileName = start.FileName;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(TMain::ApplicationTitle());
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // The toolkit's own texts (standard buttons, dialogs) in Polish where the system has them.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Polish, QLocale::Poland), u"qtbase"_s, u"_"_s,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);

    TWindowPrompter prompter;
    QSettings settings;
    TMain window(prompter);
    prompter.AttachTo(&window);
    // The files opened last, and recovery copies of a changed application in the user's data
    // folder: those of a run that did not end cleanly are offered first, then a file named
    // on the command line is opened.
    new TRecentFiles(window, settings);
    TRecovery recovery(window, TRecoveryStore::DefaultFolder());
    window.show();
    QTimer::singleShot(0, &window, [&window, &recovery, fileName] {
        window.RunCommand([&] { recovery.OfferRestore(); });
        if (!fileName.isEmpty())
            window.RunCommand([&] { window.Commands().OpenFile(fileName); });
    });
    return QApplication::exec();
}
