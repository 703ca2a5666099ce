// A saving process for the tests of interrupted saves: loads an application, gives its first
// job a new title, saves it, and dies by SIGKILL at the given step of the save (a number of
// TSaveStep; any other number saves to the end). Exit code 0 after a complete save, 2 after
// an error (on stderr).
//
//     save_interrupted FILE TITLE STEP
#include "core/common/Error.h"
#include "core/common/Strings.h"
#include "core/document/Document.h"
#include "core/document/SafeSave.h"
#include "core/xml/XmlUtils.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>

using namespace qkw;

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream err(stderr);
    if (arguments.size() != 4) {
        err << "usage: save_interrupted FILE TITLE STEP\n";
        return 2;
    }
    const int stopAt = arguments.at(3).toInt();
    TDocumentEnvironment environment;
    environment.SaveHooks.OnStep = [stopAt](TSaveStep step) {
        if (int(step) == stopAt)
            std::raise(SIGKILL);
    };
    try {
        const std::unique_ptr<TDocument> document = TDocument::Create(arguments.at(1), environment);
        SetNodeValue(FindNodeById(document->XmlDocument(), u"B1_1_TytulZadania"_s), arguments.at(2));
        document->Save();
    } catch (const EError &e) {
        err << e.message() << '\n';
        return 2;
    }
    return 0;
}
