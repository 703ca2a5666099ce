// Fuzzes the whole load path of an application file: bytes -> document load (version,
// checksum, jobs, attachments) -> typed tables read into their models and written back ->
// checksum. Every failure must be an EError with a message; anything else is a bug.
#include "support/FakeWindow.h"
#include "support/ScriptedPrompter.h"

#include "core/common/Error.h"
#include "core/document/Document.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

using namespace qkw;
using namespace qkw::test;

namespace {

// A window holding just the typed tables, so that their stored content is read and written.
struct TablesWindow : FakeWindow
{
    TablesWindow()
    {
        for (const char *name : {"A2_Reprezentanci", "A3_OsobyUpowaznione", "A9_InfoOKorzystaniu", "AZ3_Rachunki"})
            table(QString::fromLatin1(name), false);
        for (const char *name : {"BZ5_Grid", "BZ5_GridSmall"})
            table(QString::fromLatin1(name), true);
        add(TControlKind::Edit, u"B1_TytulZadania"_s, true);
        radio(u"A4_Zobowiazany"_s, {u"Tak"_s, u"Nie"_s});
        grid(u"BZ4_Grid"_s, 13, 1, 1, true);
    }
    void table(const QString &name, bool partB)
    {
        add(TControlKind::TypedTable, name, partB).model = std::make_unique<TGridModel>();
    }
};

QString fuzzFile()
{
    return u"/dev/shm/qkw-fuzz-%1.qkw"_s.arg(QCoreApplication::applicationPid());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(fuzzFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    TablesWindow window;
    TScriptedPrompter prompter;
    TDocumentEnvironment env;
    env.Host = &window;
    env.Prompter = &prompter;
    try {
        std::unique_ptr<TDocument> document = TDocument::Create(fuzzFile(), env);
        document->SetModified(false); // the window (tables included) back into the document
        document->GetCRC();
        if (document->JobCount() > 1) {
            document->SelectJob(document->JobCount() - 1, false);
            document->RemoveJob(0);
        }
        document->AddJob();
        document->GetCRC();
    } catch (const EError &) {
        // A refused file: fine, as long as it was refused with a message.
    }
    return 0;
}
