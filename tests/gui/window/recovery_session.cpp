// recovery_session: the program's window started the way the program starts it (recovery
// copies in the user's data folder, the offer to restore, then the file), with a scripted
// prompter instead of dialogs, for tst_recovery_process. It can type a name into the
// applicant's field and stay running until it is killed.
//
//   recovery_session [--file F] [--answer yes|no|cancel] [--type TEXT] [--interval MS] [--stay]
//
// It prints "asked N" (the questions asked at start), "document FILE MODIFIED", "name TEXT",
// then "ready" once the typing is done.
#include "core/common/Strings.h"
#include "core/document/Document.h"
#include "core/document/RecoveryStore.h"
#include "gui/window/DocumentCommands.h"
#include "gui/window/MainForm.h"
#include "gui/window/Recovery.h"
#include "core/common/Prompt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPlainTextEdit>
#include <QTextStream>

using namespace qkw;

namespace {

// Answers every question with the scripted answer, and every message with its default.
class TAnsweringPrompter : public TSilentPrompter
{
public:
    TMsgResult answer = TMsgResult::Cancel;
    int questions = 0;

    TMsgResult Message(const QString &, TMsgKind kind, TMsgButtons, TMsgResult defaultButton) override
    {
        if (kind != TMsgKind::Confirmation)
            return defaultButton;
        ++questions;
        return answer;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(TMain::ApplicationTitle());
    QCommandLineParser parser;
    const QCommandLineOption file(u"file"_s, {}, u"file"_s);
    const QCommandLineOption answer(u"answer"_s, {}, u"answer"_s, u"cancel"_s);
    const QCommandLineOption type(u"type"_s, {}, u"text"_s);
    const QCommandLineOption interval(u"interval"_s, {}, u"ms"_s);
    const QCommandLineOption stay(u"stay"_s);
    parser.addOptions({file, answer, type, interval, stay});
    parser.process(app);

    TAnsweringPrompter prompter;
    const QString choice = parser.value(answer);
    prompter.answer = choice == u"yes"_s ? TMsgResult::Yes : choice == u"no"_s ? TMsgResult::No : TMsgResult::Cancel;

    TMain window(prompter);
    TRecovery recovery(window, TRecoveryStore::DefaultFolder());
    if (parser.isSet(interval))
        recovery.SetInterval(parser.value(interval).toInt());
    window.show();
    recovery.OfferRestore();
    if (parser.isSet(file))
        window.RunCommand([&] { window.Commands().OpenFile(parser.value(file)); });

    QTextStream out(stdout);
    out << "asked " << prompter.questions << '\n';
    if (TDocument *document = window.Document())
        out << "document " << document->FileName() << ' ' << (document->IsModified() ? 1 : 0) << '\n';
    auto *name = window.control<QPlainTextEdit>(u"A1_PelnaNazwa"_s);
    out << "name " << name->toPlainText() << '\n';
    if (parser.isSet(type))
        name->setPlainText(parser.value(type));
    out << "ready" << Qt::endl;
    return parser.isSet(stay) ? QApplication::exec() : 0;
}
