// Tests of the document commands of the main window: the unsaved-changes questions, the file
// dialogs, refusals and failures, the close request, the clipboard commands, the caption,
// and a full round trip of every kind of field through a saved file.
#include "core/config/Configuration.h"
#include "core/document/Document.h"
#include "core/xml/XmlUtils.h"
#include "core/tables/GridModel.h"
#include "gui/window/BoundControls.h"
#include "gui/window/MainForm.h"
#include "support/ScriptedPrompter.h"
#include "gui/tables/StringGrid.h"
#include "gui/tables/StringGridEx.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QEventLoop>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace qkw;

namespace {

QString U(const char *text)
{
    return QString::fromUtf8(text);
}

const QString NewQuestion = U("Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\n"
                              "Czy chcesz go zapisać teraz?");
const QString OpenQuestion = U("Aktualny Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\n"
                               "Czy chcesz go zapisać teraz?");
const QString CloseQuestion = U("Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\n"
                                "Czy chcesz go zapisać przed zamknięciem aplikacji?");

// Runs the event loop until it has waited for events (when the idle pass runs) a few times.
void runIdle()
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

// A value as the saved file holds it.
QString storedValue(const QString &fileName, const QString &id)
{
    TSilentPrompter quiet;
    TDocumentEnvironment env;
    env.Prompter = &quiet;
    std::unique_ptr<TDocument> document = TDocument::Create(fileName, env);
    const xmlNode *node = FindNodeById(document->XmlDocument(), id);
    return node ? GetNodeValue(node) : QStringLiteral("<missing>");
}

} // namespace

class TestCommands : public QObject
{
    Q_OBJECT

private:
    TScriptedPrompter m_prompter;
    std::unique_ptr<TMain> m_window;
    QTemporaryDir m_dir;

    TMain &window() { return *m_window; }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void trigger(const char *action) { window().Action(QString::fromLatin1(action))->trigger(); }

    // The questions asked so far (confirmation boxes).
    QStringList questions() const
    {
        QStringList texts;
        for (const TRecordedMessage &message : m_prompter.Messages()) {
            if (message.kind == TMsgKind::Confirmation)
                texts << message.text;
        }
        return texts;
    }

    void newDocumentWithTitle(const QString &title)
    {
        trigger("NewWniosek");
        QVERIFY(window().Document());
        window().control<QLineEdit>(QStringLiteral("B1_TytulZadania"))->setText(title);
    }

    QString title() { return window().control<QLineEdit>(QStringLiteral("B1_TytulZadania"))->text(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The schedule of every job is used, so that its grid is stored too.
        Configuration().GetItem(QStringLiteral("UseBZ4")).Value = QStringLiteral("Tak");
    }

    void init()
    {
        m_prompter.Clear();
        m_window = std::make_unique<TMain>(m_prompter);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void newOnAnUnmodifiedDocumentAsksNothing()
    {
        newDocumentWithTitle(QStringLiteral("Warsztaty"));
        m_prompter.QueueFile(path(QStringLiteral("unmodified.qkw")));
        trigger("SaveWnisekAs");
        QCOMPARE(window().Document()->FileName(), path(QStringLiteral("unmodified.qkw")));
        QVERIFY(!window().Document()->IsModified());
        m_prompter.Clear();

        trigger("NewWniosek");
        QVERIFY(m_prompter.Messages().isEmpty());
        QVERIFY(window().Document()->FileName().isEmpty());
        QVERIFY(title().isEmpty());
        QCOMPARE(window().PageIndex(), 1);
    }

    void newOnAModifiedDocumentAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancel") << int(TMsgResult::Cancel) << false << false;
        QTest::newRow("no") << int(TMsgResult::No) << true << false;
        QTest::newRow("yes") << int(TMsgResult::Yes) << true << true;
    }

    void newOnAModifiedDocumentAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, saved);
        newDocumentWithTitle(QStringLiteral("Warsztaty"));
        TDocument *before = window().Document();
        window().MainNotebook()->setCurrentIndex(2);
        const QString file = path(QStringLiteral("new-%1.qkw").arg(answer));
        m_prompter.QueueAnswer(TMsgResult(answer));
        m_prompter.QueueFile(file);

        trigger("NewWniosek");
        const TRecordedMessage &question = m_prompter.Messages().first();
        QCOMPARE(question.text, NewQuestion);
        QCOMPARE(question.kind, TMsgKind::Confirmation);
        QCOMPARE(question.buttons, TMsgButtons::YesNoCancel);
        QCOMPARE(question.defaultButton, TMsgResult::Cancel);
        QVERIFY(window().Document());
        if (!replaced)
            QCOMPARE(window().Document(), before);
        QCOMPARE(title().isEmpty(), replaced);
        QCOMPARE(window().PageIndex(), replaced ? 1 : 2);
        QCOMPARE(QFileInfo::exists(file), saved);
        if (saved)
            QCOMPARE(storedValue(file, QStringLiteral("B1_1_TytulZadania")), QStringLiteral("Warsztaty"));
    }

    void openCancelledAfterNoLeavesNoDocument()
    {
        newDocumentWithTitle(QStringLiteral("Warsztaty"));
        m_prompter.QueueAnswer(TMsgResult::No);
        m_prompter.QueueFileCancel();
        trigger("OpenWniosek");
        QCOMPARE(questions(), QStringList{OpenQuestion});
        QCOMPARE(m_prompter.FileRequests(), QList<TFilePurpose>{TFilePurpose::OpenApplication});
        QVERIFY(!window().Document());
        QCOMPARE(window().PageIndex(), 0);
        QCOMPARE(window().Navigator()->topLevelItemCount(), 0);
        QVERIFY(title().isEmpty());
    }

    void openWithYesOnANeverSavedDocumentSavesFirst()
    {
        newDocumentWithTitle(QStringLiteral("Warsztaty"));
        TDocument *before = window().Document();
        m_prompter.QueueAnswer(TMsgResult::Yes);
        m_prompter.QueueFileCancel();
        trigger("OpenWniosek");
        // The save dialog came first; cancelling it ended the command before the open dialog.
        QCOMPARE(m_prompter.FileRequests(), QList<TFilePurpose>{TFilePurpose::SaveApplication});
        QCOMPARE(window().Document(), before);
        QCOMPARE(title(), QStringLiteral("Warsztaty"));
        QCOMPARE(window().PageIndex(), 1);
        QCOMPARE(questions(), QStringList{OpenQuestion});
    }

    void saveOnALoadedDocumentWritesWithoutDialog()
    {
        const QString file = path(QStringLiteral("loaded.qkw"));
        newDocumentWithTitle(QStringLiteral("Warsztaty"));
        m_prompter.QueueFile(file);
        trigger("SaveWnisekAs");
        m_prompter.QueueFile(file);
        trigger("OpenWniosek");
        QCOMPARE(window().Document()->FileName(), file);
        QCOMPARE(title(), QStringLiteral("Warsztaty"));
        m_prompter.Clear();

        window().control<QLineEdit>(QStringLiteral("B1_TytulZadania"))->setText(QStringLiteral("Szkolenia"));
        trigger("SaveWniosek");
        QVERIFY(m_prompter.FileRequests().isEmpty());
        QCOMPARE(m_prompter.Messages().size(), 1);
        QCOMPARE(m_prompter.Messages().first().text, QStringLiteral("Dokument zapisany!"));
        QCOMPARE(storedValue(file, QStringLiteral("B1_1_TytulZadania")), QStringLiteral("Szkolenia"));
        QCOMPARE(storedValue(path(QStringLiteral("loaded.bak")), QStringLiteral("B1_1_TytulZadania")),
                 QStringLiteral("Warsztaty"));
    }

    void saveOfANewDocumentAsksForAName()
    {
        newDocumentWithTitle(QStringLiteral("Warsztaty"));
        m_prompter.QueueFileCancel();
        trigger("SaveWniosek");
        QVERIFY(window().Document()->FileName().isEmpty());
        QVERIFY(m_prompter.Messages().isEmpty());

        const QString file = path(QStringLiteral("named.qkw"));
        m_prompter.QueueFile(file);
        trigger("SaveWniosek");
        QCOMPARE(window().Document()->FileName(), file);
        QVERIFY(QFileInfo::exists(file));
    }

    void saveAsCancelledDoesNothing()
    {
        newDocumentWithTitle(QStringLiteral("Warsztaty"));
        m_prompter.QueueFileCancel();
        trigger("SaveWnisekAs");
        QCOMPARE(m_prompter.FileRequests(), QList<TFilePurpose>{TFilePurpose::SaveApplication});
        QVERIFY(window().Document()->FileName().isEmpty());
        QVERIFY(m_prompter.Messages().isEmpty());
    }

    void commandsOfThePreviewPage()
    {
        newDocumentWithTitle(QStringLiteral("Warsztaty"));
        TDocument *before = window().Document();
        window().TopNotebook()->setCurrentIndex(TMain::PrintPreviewPage);
        trigger("NewWniosek");
        trigger("OpenWniosek");
        trigger("SaveWnisekAs");
        QCOMPARE(window().Document(), before);
        QVERIFY(m_prompter.Messages().isEmpty());
        QVERIFY(m_prompter.FileRequests().isEmpty());
        // Save works there too.
        m_prompter.QueueFile(path(QStringLiteral("preview.qkw")));
        trigger("SaveWniosek");
        QVERIFY(QFileInfo::exists(path(QStringLiteral("preview.qkw"))));
    }

    void openAFileThatCannotBeReadShowsTheError()
    {
        const QString file = path(QStringLiteral("broken.qkw"));
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("<?xml version=\"1.0\"?><html><body><p>bez sumy</p></body></html>");
        broken.close();
        m_prompter.QueueFile(file);
        trigger("OpenWniosek");
        QVERIFY(!window().Document());
        QCOMPARE(m_prompter.Messages().size(), 1);
        QCOMPARE(m_prompter.Messages().first().kind, TMsgKind::Error);
        QCOMPARE(m_prompter.Messages().first().text,
                 U("Nie udało się odczytać sumy kontrolnej z pliku wniosku!\r\n"
                   "Plik może być uszkodzony lub zmodyfikowany.\r\nWczytywanie wniosku zostało wstrzymane!"));
        QCOMPARE(window().PageIndex(), 0);
    }

    void closeRequest()
    {
        newDocumentWithTitle(QStringLiteral("Warsztaty"));
        window().SetVerificationStatus(TMain::VerificationRunning);
        QVERIFY(!window().close());
        QVERIFY(window().isVisible());
        QVERIFY(m_prompter.Messages().isEmpty());

        window().SetVerificationStatus(TMain::VerificationFailed);
        m_prompter.QueueAnswer(TMsgResult::Cancel);
        QVERIFY(!window().close());
        QCOMPARE(questions(), QStringList{CloseQuestion});

        // A save that fails shows its error and keeps the window open.
        m_prompter.QueueAnswer(TMsgResult::Yes);
        m_prompter.QueueFile(path(QStringLiteral("no-such-folder/wniosek.qkw")));
        QVERIFY(!window().close());
        QCOMPARE(m_prompter.Messages().last().kind, TMsgKind::Error);
        QVERIFY(window().isVisible());

        m_prompter.QueueAnswer(TMsgResult::No);
        trigger("ExitApplication");
        QVERIFY(!window().isVisible());
        QCOMPARE(questions().size(), 3);
    }

    void closeWithoutChangesAsksNothing()
    {
        QVERIFY(window().close());
        QVERIFY(m_prompter.Messages().isEmpty());
    }

    void clipboardCommands()
    {
        newDocumentWithTitle(QStringLiteral("Warsztaty"));
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        window().MainNotebook()->setCurrentIndex(4);
        auto *edit = window().control<QLineEdit>(QStringLiteral("B1_TytulZadania"));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        // Not on the preview page.
        window().TopNotebook()->setCurrentIndex(TMain::PrintPreviewPage);
        window().EditSelectAllExecute();
        QVERIFY(!edit->hasSelectedText());
        window().TopNotebook()->setCurrentIndex(TMain::EditPage);

        window().EditSelectAllExecute();
        QCOMPARE(edit->selectedText(), QStringLiteral("Warsztaty"));
        window().EditCopyExecute();
        window().EditClearExecute();
        QVERIFY(edit->text().isEmpty());
        window().EditClearExecute(); // nothing selected: nothing happens
        QVERIFY(edit->text().isEmpty());
        if (QGuiApplication::clipboard()->text() != QStringLiteral("Warsztaty"))
            QSKIP("this platform keeps no clipboard");
        window().EditPasteExecute();
        QCOMPARE(edit->text(), QStringLiteral("Warsztaty"));
        edit->setSelection(0, 5);
        window().EditCutExecute();
        QCOMPARE(edit->text(), QStringLiteral("taty"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Warsz"));
    }

    void idlePassSetsCaptionAndCommands()
    {
        // Run by the event loop whenever it is about to wait.
        runIdle();
        QCOMPARE(window().windowTitle(), U("VORAN - Generator Wniosków QKW - [brak dokumentu]"));
        for (const char *name : {"SaveWniosek", "SaveWnisekAs", "PrintWniosek", "PrintPreview", "TestPrint",
                                 "EditVerify"})
            QVERIFY2(!window().Action(QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(window().Action(QStringLiteral("NewWniosek"))->isEnabled());

        trigger("NewWniosek");
        runIdle();
        QCOMPARE(window().windowTitle(), U("VORAN - Generator Wniosków QKW - [Nowy Wniosek] *"));
        QVERIFY(window().Action(QStringLiteral("SaveWniosek"))->isEnabled());
        QVERIFY(window().Action(QStringLiteral("PrintWniosek"))->isEnabled());

        m_prompter.QueueFile(path(QStringLiteral("caption.qkw")));
        trigger("SaveWnisekAs");
        runIdle();
        const QRegularExpression saved(QStringLiteral(
            "^VORAN - Generator Wniosk\u00f3w QKW - \\[caption\\.qkw\\] :: Suma Kontrolna: \\[[0-9A-F]{8}\\]$"));
        QVERIFY2(saved.match(window().windowTitle()).hasMatch(), qPrintable(window().windowTitle()));
        QVERIFY(!window().Action(QStringLiteral("SaveWniosek"))->isEnabled());

        // Held still while an update is open.
        window().BeginUpdate();
        trigger("NewWniosek");
        runIdle();
        QVERIFY(saved.match(window().windowTitle()).hasMatch());
        window().EndUpdate();
        runIdle();
        QCOMPARE(window().windowTitle(), U("VORAN - Generator Wniosków QKW - [Nowy Wniosek] *"));
    }

    // Every kind of field, two jobs, through a file and back into a fresh window.
    void roundTrip()
    {
        const QString file = path(QStringLiteral("round.qkw"));
        trigger("NewWniosek");
        TDocument *document = window().Document();
        window().control<QLineEdit>(QStringLiteral("A1_Miejscowosc"))->setText(U("Łódź"));
        window().control<QPlainTextEdit>(QStringLiteral("A1_PelnaNazwa"))->setPlainText(U("Fundacja\nPomocy\n\nRazem"));
        auto *province = window().control<QComboBox>(QStringLiteral("A1_Wojewodztwo"));
        province->setCurrentIndex(province->findText(U("Łódzkie")));
        window().control<QRadioButton>(QStringLiteral("A4_Zalega_NieDotyczy"))->setChecked(true);
        // The list table keeps one empty row after the filled ones.
        TGridModel *people = &window().control<TStringGridEx>(QStringLiteral("A2_Reprezentanci"))->Model();
        people->GetCell(0, 1)->SetText(QStringLiteral("Jan Kowalski"));
        people->GetCell(1, 1)->SetText(QStringLiteral("Skarbnik"));
        window().control<QLineEdit>(QStringLiteral("B1_TytulZadania"))->setText(QStringLiteral("Warsztaty"));
        window().control<QComboBox>(QStringLiteral("B1_IleLat"))->setCurrentIndex(1);
        window().control<QRadioButton>(QStringLiteral("B1_CharakterZad_ciagly"))->setChecked(true);
        window().control<QCheckBox>(QStringLiteral("B12_NieDotyczy"))->setChecked(true);
        auto *schedule = window().control<TStringGrid>(QStringLiteral("BZ4_Grid"));
        schedule->SetRowCount(4);
        schedule->SetCell(0, 1, QStringLiteral("Rekrutacja"));
        schedule->SetCell(3, 1, QStringLiteral("x"));
        schedule->SetCell(0, 3, QStringLiteral("Zajęcia"));
        schedule->SetCell(7, 3, QStringLiteral("x"));

        document->AddJob();
        document->SelectJob(1, false);
        window().control<QLineEdit>(QStringLiteral("B1_TytulZadania"))->setText(QStringLiteral("Szkolenia"));
        window().control<QRadioButton>(QStringLiteral("B1_CharakterZad_cykliczny"))->setChecked(true);

        m_prompter.QueueFile(file);
        trigger("SaveWnisekAs");
        QCOMPARE(document->FileName(), file);

        TScriptedPrompter prompter;
        TMain fresh(prompter);
        prompter.QueueFile(file);
        fresh.Action(QStringLiteral("OpenWniosek"))->trigger();
        QVERIFY(fresh.Document());
        QCOMPARE(prompter.Messages().size(), 1);
        QCOMPARE(prompter.Messages().first().kind, TMsgKind::Information);
        QVERIFY(prompter.Messages().first().text.startsWith(U("Suma kontrolna poprawna!")));

        QCOMPARE(fresh.control<QLineEdit>(QStringLiteral("A1_Miejscowosc"))->text(), U("Łódź"));
        QCOMPARE(fresh.Binding(QStringLiteral("A1_PelnaNazwa"))->Text(), U("Fundacja\r\nPomocy\r\n\r\nRazem"));
        QCOMPARE(fresh.control<QComboBox>(QStringLiteral("A1_Wojewodztwo"))->currentText(), U("Łódzkie"));
        QVERIFY(fresh.control<QRadioButton>(QStringLiteral("A4_Zalega_NieDotyczy"))->isChecked());
        QVERIFY(!fresh.control<QRadioButton>(QStringLiteral("A4_Zalega_Tak"))->isChecked());
        TGridModel *loadedPeople = &fresh.control<TStringGridEx>(QStringLiteral("A2_Reprezentanci"))->Model();
        QCOMPARE(loadedPeople->RowCount(), 3);
        QCOMPARE(loadedPeople->Text(0, 1), QStringLiteral("Jan Kowalski"));
        QCOMPARE(loadedPeople->Text(1, 1), QStringLiteral("Skarbnik"));
        QCOMPARE(loadedPeople->Text(1, 0), QStringLiteral("Funkcja"));

        // Job 1 is shown after opening.
        QCOMPARE(fresh.Document()->SelectedJob(), 0);
        QCOMPARE(fresh.control<QLineEdit>(QStringLiteral("B1_TytulZadania"))->text(), QStringLiteral("Warsztaty"));
        QCOMPARE(fresh.control<QComboBox>(QStringLiteral("B1_IleLat"))->currentIndex(), 1);
        QVERIFY(fresh.control<QRadioButton>(QStringLiteral("B1_CharakterZad_ciagly"))->isChecked());
        QVERIFY(fresh.control<QCheckBox>(QStringLiteral("B12_NieDotyczy"))->isChecked());
        auto *loadedSchedule = fresh.control<TStringGrid>(QStringLiteral("BZ4_Grid"));
        // The empty row between is not stored: the filled rows close up, one empty row follows.
        QCOMPARE(loadedSchedule->RowCount(), 4);
        QCOMPARE(loadedSchedule->Cell(0, 1), QStringLiteral("Rekrutacja"));
        QCOMPARE(loadedSchedule->Cell(3, 1), QStringLiteral("x"));
        QCOMPARE(loadedSchedule->Cell(0, 2), U("Zajęcia"));
        QCOMPARE(loadedSchedule->Cell(7, 2), QStringLiteral("x"));
        QVERIFY(loadedSchedule->Cell(0, 3).isEmpty());
        QCOMPARE(loadedSchedule->Cell(5, 0), QStringLiteral("V"));

        fresh.Document()->SelectJob(1, false);
        QCOMPARE(fresh.control<QLineEdit>(QStringLiteral("B1_TytulZadania"))->text(), QStringLiteral("Szkolenia"));
        QVERIFY(fresh.control<QRadioButton>(QStringLiteral("B1_CharakterZad_cykliczny"))->isChecked());
        QVERIFY(!fresh.control<QCheckBox>(QStringLiteral("B12_NieDotyczy"))->isChecked());
        QCOMPARE(fresh.control<TStringGrid>(QStringLiteral("BZ4_Grid"))->RowCount(), 2);
        QVERIFY(fresh.control<TStringGrid>(QStringLiteral("BZ4_Grid"))->Cell(0, 1).isEmpty());
    }
};

QTEST_MAIN(TestCommands)
#include "tst_ui_commands.moc"
