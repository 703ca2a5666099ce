// The window's print commands: the refusals and questions of the final print, the test print
// that needs no verification, the print dialog through the prompter, the export to PDF, and
// the window unlocked after a print, a cancelled dialog or a failure.
#include "core/config/Configuration.h"
#include "core/document/Document.h"
#include "core/verification/Message.h"
#include "gui/window/IdlePass.h"
#include "support/SampleApplication.h"
#include "support/WindowTest.h"

#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

using namespace qkw;
using namespace qkw::test;

namespace {

// The expected texts are compared verbatim with what the prompter recorded, so every character and
// each \r\n pair must match the window's message exactly.
const QString NotVerifiedText = u"Plik Wniosku nie został jeszcze zweryfikowany!\r\n\r\nAby możliwy był wydruk Wniosku, "
                                "musi on najpierw przejść bezbłędnie procedurę Weryfikacji.\r\n\r\nCzy chcesz teraz "
                                "przejść do Weryfikacji?"_s;
const QString RunningText =
    u"Plik Wniosku jest właśnie weryfikowany!\r\nProszę poczekać z wydrukiem do końca Weryfikacji!"_s;
const QString FailedText = u"Plik Wniosku nie został jeszcze poprawnie zweryfikowany!\r\n\r\nAby możliwy był wydruk "
                           "Wniosku, musi on najpierw przejść bezbłędnie procedurę Weryfikacji!\r\n\r\nCzy chcesz "
                           "teraz przejść do Weryfikacji?"_s;
const QString UnsavedText = u"Plik Wniosku nie został jeszcze zapisany od czasu ostatniej modyfikacji!\r\n\r\nZapisana, "
                            "elekronicza wersja Wniosku musi mieć takią samą sumę kontrolną jak wydruk. Dlatego "
                            "zalecane jest zapisanie pliku Wniosku przed wydrukiem.\r\n\r\nCzy chcesz teraz zapisać "
                            "plik Wniosku?"_s;

// The print dialog's answer: a printer writing the PDF file `file`.
std::function<void(QPrinter &)> pdfPrinter(const QString &file)
{
    // The lambda captures the path by value, so it stays valid after pdfPrinter returns. The
    // prompter applies it to the printer in place of a real print dialog.
    return [file](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    };
}

QString pdfText(const QString &file)
{
    // Runs pdftotext with "-" as the output name so the text arrives on standard output. It waits
    // at most 30000 ms, and if the tool fails or times out, whatever was read (possibly nothing)
    // comes back, so the callers' contains checks then fail. Callers first skip when the tool is
    // not found.
    QProcess process;
    process.start(u"pdftotext"_s, {file, u"-"_s});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestPrintCommands : public TWindowTest
{
    Q_OBJECT

private:
    // One folder serves every test function and data row, so files written earlier stay there
    // unless a test removes them.
    QTemporaryDir m_dir;

    // Looked up by object name on each call; a missing action gives a null pointer, which the
    // callers dereference.
    QAction *exportAction() { return window().findChild<QAction *>(u"ExportPdf"_s); }

    // After any command ends, whether by refusal, cancel, success or failure, the idle lock must
    // be released and the notebook, navigator, toolbar, main menu and the listed actions enabled
    // again.
    void verifyUnlocked()
    {
        QVERIFY(!window().Idle().Locked());
        QVERIFY(window().MainNotebook()->isEnabled());
        QVERIFY(window().Navigator()->isEnabled());
        QVERIFY(window().ToolBar()->isEnabled());
        QVERIFY(window().findChild<QMenuBar *>(u"MainMenu"_s)->isEnabled());
        for (const QString &action : {u"OpenWniosek"_s, u"SaveWnisekAs"_s, u"PrintWniosek"_s, u"EditVerify"_s})
            QVERIFY2(enabled(action), qPrintable(action));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Both settings are set to "Nie" once, before any window opens, so they hold for every
        // test in this class.
        Configuration().GetItem(u"UseAZ4"_s).Value = u"Nie"_s;
        Configuration().GetItem(u"UseBZ4"_s).Value = u"Nie"_s;
    }
    // Each test function and each data row gets a freshly opened window, which cleanup closes
    // again.
    void init() { QVERIFY(openWindow(true)); }
    void cleanup() { closeWindow(); }

    void refusalsAndQuestions_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dialog");
        // -1 marks rows where no message is expected; the test function checks it with kind < 0.
        const int none = -1;
        QTest::newRow("print, not verified") << u"PrintWniosek"_s << int(NotVerified) << int(TMsgKind::Information)
                                             << NotVerifiedText << false;
        QTest::newRow("print, verifying") << u"PrintWniosek"_s << int(VerificationRunning) << int(TMsgKind::Error)
                                          << RunningText << false;
        QTest::newRow("print, failed") << u"PrintWniosek"_s << int(VerificationFailed) << int(TMsgKind::Warning)
                                       << FailedText << false;
        QTest::newRow("export, failed") << u"ExportPdf"_s << int(VerificationFailed) << int(TMsgKind::Warning)
                                        << FailedText << false;
        // A test print is still offered the print dialog when the application is not verified or
        // failed; only a running verification stops it.
        QTest::newRow("test print, not verified") << u"TestPrint"_s << int(NotVerified) << none << QString() << true;
        QTest::newRow("test print, failed") << u"TestPrint"_s << int(VerificationFailed) << none << QString() << true;
        QTest::newRow("test print, verifying") << u"TestPrint"_s << int(VerificationRunning) << int(TMsgKind::Error)
                                               << RunningText << false;
        QTest::newRow("print, verified and saved") << u"PrintWniosek"_s << int(Verified) << none << QString() << true;
    }
    void refusalsAndQuestions()
    {
        QFETCH(QString, command);
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, dialog);
        openFilledApplication(m_dir.path(), 1);
        window().SetVerificationStatus(status);
        // Only the Information and Warning kinds are questions, so only they get a queued answer.
        // "No" keeps the command from starting verification.
        if (kind == int(TMsgKind::Information) || kind == int(TMsgKind::Warning))
            m_prompter.QueueAnswer(TMsgResult::No); // not to the verification now
        // QAction::trigger does nothing on a disabled action, so the export action is enabled
        // first, and the "export, failed" row reaches the check.
        exportAction()->setEnabled(true);
        if (command == u"ExportPdf"_s)
            exportAction()->trigger();
        else
            trigger(command);
        if (kind < 0) {
            QVERIFY(m_prompter.Messages().isEmpty());
        } else {
            QCOMPARE(m_prompter.Messages().size(), 1);
            QCOMPARE(int(m_prompter.Messages().first().kind), kind);
            QCOMPARE(m_prompter.Messages().first().text, text);
        }
        // The print dialog (cancelled: nothing printed, nothing said).
        QCOMPARE(m_prompter.PrinterRequests(), dialog ? 1 : 0);
        // Whether refused or printed, the command leaves the verification status set above
        // unchanged.
        QCOMPARE(window().VerificationStatus(), status);
        verifyUnlocked();
    }

    void finalPrintOfChangedApplication_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved first") << true;
        QTest::newRow("printed as it is") << false;
    }
    void finalPrintOfChangedApplication()
    {
        QFETCH(bool, save);
        openFilledApplication(m_dir.path(), 1);
        window().SetVerificationStatus(Verified);
        // Each row types a different place, so the text check on the PDF proves it holds this
        // row's value.
        const QString place = save ? u"Łódź-Bałuty"_s : u"Łódź-Widzew"_s;
        field<QLineEdit>(u"A1_Miejscowosc"_s)->setText(place);
        m_now += 2000; // past the second between two change checks
        settle(5);
        // A second 2000 ms step after settling, so the print command sees the change as already
        // detected.
        m_now += 2000;
        const QString pdf = m_dir.filePath(u"wydruk.pdf"_s);
        // The folder is shared between rows, so the old file is removed; otherwise QFile::exists
        // below could be satisfied by the previous row's PDF.
        QFile::remove(pdf);
        // "Yes" answers the unsaved question by saving first, "No" prints as it is. The queued
        // printer then answers the print dialog that follows either way.
        m_prompter.QueueAnswer(save ? TMsgResult::Yes : TMsgResult::No);
        m_prompter.QueuePrinter(pdfPrinter(pdf));
        trigger(u"PrintWniosek"_s);
        // value(0) gives an empty message when nothing was recorded, so this fails cleanly instead
        // of crashing.
        QCOMPARE(m_prompter.Messages().value(0).text, UnsavedText);
        // Saving says so itself.
        QCOMPARE(m_prompter.Messages().size(), save ? 2 : 1);
        // The document stays modified only when the save was declined.
        QCOMPARE(window().Document()->IsModified(), !save);
        QVERIFY(QFile::exists(pdf));
        verifyUnlocked();
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("poppler-utils is not installed");
        // The checksum of the values printed, saved or not.
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(place));
        // The failure message shows only the first 300 characters of the extracted text.
        QVERIFY2(text.contains(u"Suma kontrolna: "_s + window().Document()->GetCRC()), qPrintable(text.left(300)));
    }

    void testPrintCarriesTheMark()
    {
        openFilledApplication(m_dir.path(), 1);
        const QString pdf = m_dir.filePath(u"proba.pdf"_s);
        m_prompter.QueuePrinter(pdfPrinter(pdf));
        trigger(u"TestPrint"_s);
        QVERIFY(m_prompter.Messages().isEmpty());
        QVERIFY(QFile::exists(pdf));
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("poppler-utils is not installed");
        // The test print puts "PRÓBA" where the final print puts the checksum.
        QVERIFY(pdfText(pdf).contains(u"Suma kontrolna: PRÓBA"_s));
    }

    void failedPrintUnlocksTheWindow()
    {
        openFilledApplication(m_dir.path(), 1);
        // The subfolders do not exist, so writing the PDF fails. That failure must give exactly
        // one Error message and still release the window.
        m_prompter.QueuePrinter(pdfPrinter(m_dir.filePath(u"brak/folderu/wydruk.pdf"_s)));
        trigger(u"TestPrint"_s);
        QCOMPARE(m_prompter.Messages().size(), 1);
        QCOMPARE(m_prompter.Messages().first().kind, TMsgKind::Error);
        verifyUnlocked();
    }

    void exportToPdf()
    {
        openFilledApplication(m_dir.path(), 1);
        window().SetVerificationStatus(Verified);
        const QString pdf = m_dir.filePath(u"eksport.pdf"_s);
        m_prompter.QueueFile(pdf);
        exportAction()->trigger();
        // Export asks for a file name with the ExportPdf purpose and, with verification set to
        // Verified, says nothing.
        QCOMPARE(m_prompter.FileRequests(), QList<TFilePurpose>{TFilePurpose::ExportPdf});
        QVERIFY(m_prompter.Messages().isEmpty());
        QVERIFY(QFile::exists(pdf));
        verifyUnlocked();
        // Next to the print command in its menu.
        bool inMenu = false;
        // Every menu in the window is scanned; once found, the || keeps inMenu true without
        // further contains calls.
        for (QMenu *menu : window().findChildren<QMenu *>())
            inMenu = inMenu || menu->actions().contains(exportAction());
        QVERIFY(inMenu);
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPrintCommands)
#include "tst_ui_print.moc"
