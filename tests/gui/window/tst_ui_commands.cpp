// Tests of the document commands of the main window: the unsaved-changes questions, the file
// dialogs, refusals and failures, the close request, the clipboard commands, the caption,
// and a full round trip of every kind of field through a saved file.
#include "core/config/Configuration.h"
#include "core/document/Document.h"
#include "core/xml/XmlUtils.h"
#include "core/tables/GridModel.h"
#include "gui/window/BoundControls.h"
#include "gui/window/MainForm.h"
#include "support/WindowTest.h"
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

using namespace Qt::StringLiterals;

using namespace qkw;
using namespace qkw::test;

namespace {


// The three questions are compared word for word, line break \r\n included; the opening question
// differs from the new-document one only in its first word, and the closing question only in its
// second line, so a change to any of them must be made here too.
const QString NewQuestion = u"Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\n"
                              "Czy chcesz go zapisać teraz?"_s;
const QString OpenQuestion = u"Aktualny Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\n"
                               "Czy chcesz go zapisać teraz?"_s;
const QString CloseQuestion = u"Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\n"
                                "Czy chcesz go zapisać przed zamknięciem aplikacji?"_s;

// Runs the event loop until it has waited for events (when the idle pass runs) a few times.
void runIdle()
{
    // The timer has the loop as its context, so the quit reaches this loop only; the 30 ms is the
    // whole wait, and every check made after runIdle sees only what the idle passes within it
    // changed.
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

// A value as the saved file holds it.
QString storedValue(const QString &fileName, const QString &id)
{
    // The file is read through a fresh TDocument with a silent prompter, so loading it adds
    // nothing to m_prompter's recorded messages; an absent node gives "<missing>", which no stored
    // value in these tests equals, so such a failure shows plainly.
    TSilentPrompter quiet;
    TDocumentEnvironment env;
    env.Prompter = &quiet;
    std::unique_ptr<TDocument> document = TDocument::Create(fileName, env);
    const xmlNode *node = FindNodeById(document->XmlDocument(), id);
    return node ? GetNodeValue(node) : u"<missing>"_s;
}

} // namespace

// Each test opens a new window in init and closes it in cleanup; answers and file names are queued
// on m_prompter before a command is triggered and are used up in that order.
class TestCommands : public TWindowTest
{
    Q_OBJECT

private:
    // Made once for the whole run, so files written by earlier tests stay; each test uses its own
    // file names.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The questions asked so far (confirmation boxes).
    QStringList questions() const
    {
        // Only confirmation boxes count: information and error messages, such as the note after a
        // save, are left out.
        QStringList texts;
        for (const TRecordedMessage &message : m_prompter.Messages()) {
            if (message.kind == TMsgKind::Confirmation)
                texts << message.text;
        }
        return texts;
    }

    // Typing the title leaves the new document modified, which the tests rely on when they expect
    // a question on New, Open or close; a failing QVERIFY here returns from this helper only, not
    // from the test.
    void newDocumentWithTitle(const QString &title)
    {
        trigger(u"NewWniosek"_s);
        QVERIFY(window().Document());
        window().control<QLineEdit>(u"B1_TytulZadania"_s)->setText(title);
    }

    QString title() { return window().control<QLineEdit>(u"B1_TytulZadania"_s)->text(); }

private slots:
    // Runs once before all the tests, and the configuration change holds for every one of them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The schedule of every job is used, so that its grid is stored too.
        Configuration().GetItem(u"UseBZ4"_s).Value = u"Tak"_s;
    }

    void init()
    {
        QVERIFY(openWindow());
    }

    void cleanup() { closeWindow(); }

    void newOnAnUnmodifiedDocumentAsksNothing()
    {
        newDocumentWithTitle(u"Warsztaty"_s);
        m_prompter.QueueFile(path(u"unmodified.qkw"_s));
        trigger(u"SaveWnisekAs"_s);
        QCOMPARE(window().Document()->FileName(), path(u"unmodified.qkw"_s));
        QVERIFY(!window().Document()->IsModified());
        // Clear drops the save's messages and file requests, so the check after New sees only what
        // New itself did.
        m_prompter.Clear();

        trigger(u"NewWniosek"_s);
        QVERIFY(m_prompter.Messages().isEmpty());
        QVERIFY(window().Document()->FileName().isEmpty());
        QVERIFY(title().isEmpty());
        // A new document opens at page 1; the row "cancel" of the next test checks that page 2 is
        // kept instead.
        QCOMPARE(window().PageIndex(), 1);
    }

    // Cancel keeps the old document and saves nothing; No replaces it without a file; Yes saves to
    // the queued file, then replaces it.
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
        newDocumentWithTitle(u"Warsztaty"_s);
        TDocument *before = window().Document();
        // Page 2 tells the cases apart: a replaced document goes back to page 1, a kept one stays
        // at 2.
        window().MainNotebook()->setCurrentIndex(2);
        // The answer's number keeps each row's file apart in the shared folder; only "yes" uses
        // the queued name, since a never-saved document is asked a name before saving.
        const QString file = path(u"new-%1.qkw"_s.arg(answer));
        m_prompter.QueueAnswer(TMsgResult(answer));
        m_prompter.QueueFile(file);

        trigger(u"NewWniosek"_s);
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
            QCOMPARE(storedValue(file, u"B1_1_TytulZadania"_s), u"Warsztaty"_s);
    }

    // No discards the document before the open dialog, so cancelling the dialog leaves no document
    // at all: page 0 and an empty navigator.
    void openCancelledAfterNoLeavesNoDocument()
    {
        newDocumentWithTitle(u"Warsztaty"_s);
        m_prompter.QueueAnswer(TMsgResult::No);
        m_prompter.QueueFileCancel();
        trigger(u"OpenWniosek"_s);
        QCOMPARE(questions(), QStringList{OpenQuestion});
        QCOMPARE(m_prompter.FileRequests(), QList<TFilePurpose>{TFilePurpose::OpenApplication});
        QVERIFY(!window().Document());
        QCOMPARE(window().PageIndex(), 0);
        QCOMPARE(window().Navigator()->topLevelItemCount(), 0);
        QVERIFY(title().isEmpty());
    }

    // Yes on a document without a file name needs the save dialog; the one queued cancel is taken
    // by it, so the open dialog is never asked for.
    void openWithYesOnANeverSavedDocumentSavesFirst()
    {
        newDocumentWithTitle(u"Warsztaty"_s);
        TDocument *before = window().Document();
        m_prompter.QueueAnswer(TMsgResult::Yes);
        m_prompter.QueueFileCancel();
        trigger(u"OpenWniosek"_s);
        // The save dialog came first; cancelling it ended the command before the open dialog.
        QCOMPARE(m_prompter.FileRequests(), QList<TFilePurpose>{TFilePurpose::SaveApplication});
        QCOMPARE(window().Document(), before);
        QCOMPARE(title(), u"Warsztaty"_s);
        QCOMPARE(window().PageIndex(), 1);
        QCOMPARE(questions(), QStringList{OpenQuestion});
    }

    // Saved and opened again, the document has a file name and no changes, so the Open needs no
    // queued answer.
    void saveOnALoadedDocumentWritesWithoutDialog()
    {
        const QString file = path(u"loaded.qkw"_s);
        newDocumentWithTitle(u"Warsztaty"_s);
        m_prompter.QueueFile(file);
        trigger(u"SaveWnisekAs"_s);
        m_prompter.QueueFile(file);
        trigger(u"OpenWniosek"_s);
        QCOMPARE(window().Document()->FileName(), file);
        QCOMPARE(title(), u"Warsztaty"_s);
        m_prompter.Clear();

        window().control<QLineEdit>(u"B1_TytulZadania"_s)->setText(u"Szkolenia"_s);
        trigger(u"SaveWniosek"_s);
        QVERIFY(m_prompter.FileRequests().isEmpty());
        QCOMPARE(m_prompter.Messages().size(), 1);
        QCOMPARE(m_prompter.Messages().first().text, u"Dokument zapisany!"_s);
        // Before writing, the old file is kept beside it with the extension .bak: loaded.qkw gives
        // loaded.bak, still holding the first title.
        QCOMPARE(storedValue(file, u"B1_1_TytulZadania"_s), u"Szkolenia"_s);
        QCOMPARE(storedValue(path(u"loaded.bak"_s), u"B1_1_TytulZadania"_s),
                 u"Warsztaty"_s);
    }

    // A document with no file name asks for one even on plain Save; a cancelled dialog leaves the
    // name empty and shows no message.
    void saveOfANewDocumentAsksForAName()
    {
        newDocumentWithTitle(u"Warsztaty"_s);
        m_prompter.QueueFileCancel();
        trigger(u"SaveWniosek"_s);
        QVERIFY(window().Document()->FileName().isEmpty());
        QVERIFY(m_prompter.Messages().isEmpty());

        const QString file = path(u"named.qkw"_s);
        m_prompter.QueueFile(file);
        trigger(u"SaveWniosek"_s);
        QCOMPARE(window().Document()->FileName(), file);
        QVERIFY(QFileInfo::exists(file));
    }

    void saveAsCancelledDoesNothing()
    {
        newDocumentWithTitle(u"Warsztaty"_s);
        m_prompter.QueueFileCancel();
        trigger(u"SaveWnisekAs"_s);
        QCOMPARE(m_prompter.FileRequests(), QList<TFilePurpose>{TFilePurpose::SaveApplication});
        QVERIFY(window().Document()->FileName().isEmpty());
        QVERIFY(m_prompter.Messages().isEmpty());
    }

    // On the preview page New, Open and Save As do nothing: no question and no dialog; plain Save
    // still asks this new document for its name.
    void commandsOfThePreviewPage()
    {
        newDocumentWithTitle(u"Warsztaty"_s);
        TDocument *before = window().Document();
        window().TopNotebook()->setCurrentIndex(TMain::PrintPreviewPage);
        trigger(u"NewWniosek"_s);
        trigger(u"OpenWniosek"_s);
        trigger(u"SaveWnisekAs"_s);
        QCOMPARE(window().Document(), before);
        QVERIFY(m_prompter.Messages().isEmpty());
        QVERIFY(m_prompter.FileRequests().isEmpty());
        // Save works there too.
        m_prompter.QueueFile(path(u"preview.qkw"_s));
        trigger(u"SaveWniosek"_s);
        QVERIFY(QFileInfo::exists(path(u"preview.qkw"_s)));
    }

    // The file is well-formed XML but has no checksum, so loading stops with an error, no document
    // is left and page 0 is shown.
    void openAFileThatCannotBeReadShowsTheError()
    {
        const QString file = path(u"broken.qkw"_s);
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("<?xml version=\"1.0\"?><html><body><p>bez sumy</p></body></html>");
        broken.close();
        m_prompter.QueueFile(file);
        trigger(u"OpenWniosek"_s);
        QVERIFY(!window().Document());
        QCOMPARE(m_prompter.Messages().size(), 1);
        QCOMPARE(m_prompter.Messages().first().kind, TMsgKind::Error);
        QCOMPARE(m_prompter.Messages().first().text,
                 u"Nie udało się odczytać sumy kontrolnej z pliku wniosku!\r\n"
                   "Plik może być uszkodzony lub zmodyfikowany.\r\nWczytywanie wniosku zostało wstrzymane!"_s);
        QCOMPARE(window().PageIndex(), 0);
    }

    // One document walks through every answer: no question while verification runs, then Cancel, a
    // failing Yes and finally No, so three close questions are recorded.
    void closeRequest()
    {
        newDocumentWithTitle(u"Warsztaty"_s);
        window().SetVerificationStatus(VerificationRunning);
        QVERIFY(!window().close());
        QVERIFY(window().isVisible());
        QVERIFY(m_prompter.Messages().isEmpty());

        window().SetVerificationStatus(VerificationFailed);
        m_prompter.QueueAnswer(TMsgResult::Cancel);
        QVERIFY(!window().close());
        QCOMPARE(questions(), QStringList{CloseQuestion});

        // A save that fails shows its error and keeps the window open.
        m_prompter.QueueAnswer(TMsgResult::Yes);
        // The folder is never made inside m_dir, so writing there fails and the close is refused.
        m_prompter.QueueFile(path(u"no-such-folder/wniosek.qkw"_s));
        QVERIFY(!window().close());
        QCOMPARE(m_prompter.Messages().last().kind, TMsgKind::Error);
        QVERIFY(window().isVisible());

        m_prompter.QueueAnswer(TMsgResult::No);
        trigger(u"ExitApplication"_s);
        QVERIFY(!window().isVisible());
        QCOMPARE(questions().size(), 3);
    }

    // init opens the window with no document, so closing has nothing to ask.
    void closeWithoutChangesAsksNothing()
    {
        QVERIFY(window().close());
        QVERIFY(m_prompter.Messages().isEmpty());
    }

    // The commands act on the widget with the focus, hence the wait for the window to be active
    // and the edit to hold the focus before any of them.
    void clipboardCommands()
    {
        newDocumentWithTitle(u"Warsztaty"_s);
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        window().MainNotebook()->setCurrentIndex(4);
        auto *edit = window().control<QLineEdit>(u"B1_TytulZadania"_s);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        // Not on the preview page.
        window().TopNotebook()->setCurrentIndex(TMain::PrintPreviewPage);
        window().Commands().EditSelectAllExecute();
        QVERIFY(!edit->hasSelectedText());
        window().TopNotebook()->setCurrentIndex(TMain::EditPage);

        window().Commands().EditSelectAllExecute();
        QCOMPARE(edit->selectedText(), u"Warsztaty"_s);
        window().Commands().EditCopyExecute();
        window().Commands().EditClearExecute();
        QVERIFY(edit->text().isEmpty());
        window().Commands().EditClearExecute(); // nothing selected: nothing happens
        QVERIFY(edit->text().isEmpty());
        // The paste and cut checks need the copy to have reached the system clipboard; where it
        // did not, the rest is skipped.
        if (QGuiApplication::clipboard()->text() != u"Warsztaty"_s)
            QSKIP("this platform keeps no clipboard");
        window().Commands().EditPasteExecute();
        QCOMPARE(edit->text(), u"Warsztaty"_s);
        // The first five characters are selected, so cutting "Warsz" from "Warsztaty" leaves
        // "taty" and puts "Warsz" on the clipboard.
        edit->setSelection(0, 5);
        window().Commands().EditCutExecute();
        QCOMPARE(edit->text(), u"taty"_s);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Warsz"_s);
    }

    void idlePassSetsCaptionAndCommands()
    {
        // Run by the event loop whenever it is about to wait.
        runIdle();
        // With no document the caption says so, and every command that needs a document is off
        // while New stays on.
        QCOMPARE(window().windowTitle(), u"VORAN - Generator Wniosków QKW - [brak dokumentu]"_s);
        for (const char *name : {"SaveWniosek", "SaveWnisekAs", "PrintWniosek", "PrintPreview", "TestPrint",
                                 "EditVerify"})
            QVERIFY2(!window().Action(QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(window().Action(u"NewWniosek"_s)->isEnabled());

        trigger(u"NewWniosek"_s);
        runIdle();
        // The trailing asterisk marks a modified document; saving it removes the mark and turns
        // Save off.
        QCOMPARE(window().windowTitle(), u"VORAN - Generator Wniosków QKW - [Nowy Wniosek] *"_s);
        QVERIFY(window().Action(u"SaveWniosek"_s)->isEnabled());
        QVERIFY(window().Action(u"PrintWniosek"_s)->isEnabled());

        m_prompter.QueueFile(path(u"caption.qkw"_s));
        trigger(u"SaveWnisekAs"_s);
        runIdle();
        // The saved caption shows the file name and the checksum as eight upper-case hexadecimal
        // digits, which change with the contents, so it is matched by pattern rather than
        // compared.
        const QRegularExpression saved(u"^VORAN - Generator Wniosk\u00f3w QKW - \\[caption\\.qkw\\] :: Suma Kontrolna: \\[[0-9A-F]{8}\\]$"_s);
        QVERIFY2(saved.match(window().windowTitle()).hasMatch(), qPrintable(window().windowTitle()));
        QVERIFY(!window().Action(u"SaveWniosek"_s)->isEnabled());

        // Held still while an update is open.
        window().Idle().BeginUpdate();
        trigger(u"NewWniosek"_s);
        runIdle();
        QVERIFY(saved.match(window().windowTitle()).hasMatch());
        window().Idle().EndUpdate();
        runIdle();
        QCOMPARE(window().windowTitle(), u"VORAN - Generator Wniosków QKW - [Nowy Wniosek] *"_s);
    }

    // Every kind of field, two jobs, through a file and back into a fresh window.
    void roundTrip()
    {
        const QString file = path(u"round.qkw"_s);
        trigger(u"NewWniosek"_s);
        TDocument *document = window().Document();
        window().control<QLineEdit>(u"A1_Miejscowosc"_s)->setText(u"Łódź"_s);
        window().control<QPlainTextEdit>(u"A1_PelnaNazwa"_s)->setPlainText(u"Fundacja\nPomocy\n\nRazem"_s);
        auto *province = window().control<QComboBox>(u"A1_Wojewodztwo"_s);
        province->setCurrentIndex(province->findText(u"Łódzkie"_s));
        window().control<QRadioButton>(u"A4_Zalega_NieDotyczy"_s)->setChecked(true);
        // The list table keeps one empty row after the filled ones.
        TGridModel *people = &window().control<TStringGridEx>(u"A2_Reprezentanci"_s)->Model();
        people->GetCell(0, 1)->SetText(u"Jan Kowalski"_s);
        people->GetCell(1, 1)->SetText(u"Skarbnik"_s);
        window().control<QLineEdit>(u"B1_TytulZadania"_s)->setText(u"Warsztaty"_s);
        window().control<QComboBox>(u"B1_IleLat"_s)->setCurrentIndex(1);
        window().control<QRadioButton>(u"B1_CharakterZad_ciagly"_s)->setChecked(true);
        window().control<QCheckBox>(u"B12_NieDotyczy"_s)->setChecked(true);
        auto *schedule = window().control<TStringGrid>(u"BZ4_Grid"_s);
        // Rows 3 and 5 are filled and row 4 is left empty, so the loaded schedule shows how empty
        // rows are dropped.
        schedule->SetRowCount(6);
        schedule->SetCell(0, 3, u"Rekrutacja"_s);
        schedule->SetCell(3, 3, u"X"_s);
        schedule->SetCell(0, 5, u"Zajęcia"_s);
        schedule->SetCell(7, 5, u"X"_s);

        // The second job gets only a title and a kind; its schedule is never touched and comes
        // back with the default four rows.
        document->AddJob();
        document->SelectJob(1, false);
        window().control<QLineEdit>(u"B1_TytulZadania"_s)->setText(u"Szkolenia"_s);
        window().control<QRadioButton>(u"B1_CharakterZad_cykliczny"_s)->setChecked(true);

        m_prompter.QueueFile(file);
        trigger(u"SaveWnisekAs"_s);
        QCOMPARE(document->FileName(), file);

        // The fresh window has its own prompter, so its only message, the checksum note on
        // opening, is checked apart from this window's messages.
        TScriptedPrompter prompter;
        TMain fresh(prompter);
        prompter.QueueFile(file);
        fresh.Action(u"OpenWniosek"_s)->trigger();
        QVERIFY(fresh.Document());
        QCOMPARE(prompter.Messages().size(), 1);
        QCOMPARE(prompter.Messages().first().kind, TMsgKind::Information);
        QVERIFY(prompter.Messages().first().text.startsWith(u"Suma kontrolna poprawna!"_s));

        QCOMPARE(fresh.control<QLineEdit>(u"A1_Miejscowosc"_s)->text(), u"Łódź"_s);
        // The multi-line text comes back with \r\n line breaks, and the empty line between is
        // kept: "Pomocy\n\nRazem" is read as "Pomocy\r\n\r\nRazem".
        QCOMPARE(fresh.Controls().Adapter(u"A1_PelnaNazwa"_s)->Text(), u"Fundacja\r\nPomocy\r\n\r\nRazem"_s);
        QCOMPARE(fresh.control<QComboBox>(u"A1_Wojewodztwo"_s)->currentText(), u"Łódzkie"_s);
        QVERIFY(fresh.control<QRadioButton>(u"A4_Zalega_NieDotyczy"_s)->isChecked());
        QVERIFY(!fresh.control<QRadioButton>(u"A4_Zalega_Tak"_s)->isChecked());
        TGridModel *loadedPeople = &fresh.control<TStringGridEx>(u"A2_Reprezentanci"_s)->Model();
        // Three rows: the header row, the one filled row and the empty row kept after it.
        QCOMPARE(loadedPeople->RowCount(), 3);
        QCOMPARE(loadedPeople->Text(0, 1), u"Jan Kowalski"_s);
        QCOMPARE(loadedPeople->Text(1, 1), u"Skarbnik"_s);
        QCOMPARE(loadedPeople->Text(1, 0), u"Funkcja"_s);

        // Job 1 is shown after opening.
        QCOMPARE(fresh.Document()->SelectedJob(), 0);
        QCOMPARE(fresh.control<QLineEdit>(u"B1_TytulZadania"_s)->text(), u"Warsztaty"_s);
        QCOMPARE(fresh.control<QComboBox>(u"B1_IleLat"_s)->currentIndex(), 1);
        QVERIFY(fresh.control<QRadioButton>(u"B1_CharakterZad_ciagly"_s)->isChecked());
        QVERIFY(fresh.control<QCheckBox>(u"B12_NieDotyczy"_s)->isChecked());
        auto *loadedSchedule = fresh.control<TStringGrid>(u"BZ4_Grid"_s);
        // The empty row between is not stored: the filled rows close up, one empty row follows.
        QCOMPARE(loadedSchedule->RowCount(), 6);
        QCOMPARE(loadedSchedule->Cell(0, 3), u"Rekrutacja"_s);
        QCOMPARE(loadedSchedule->Cell(3, 3), u"X"_s);
        QCOMPARE(loadedSchedule->Cell(0, 4), u"Zajęcia"_s);
        QCOMPARE(loadedSchedule->Cell(7, 4), u"X"_s);
        QVERIFY(loadedSchedule->Cell(0, 5).isEmpty());
        // Row 0 holds the month headers; column 5 is the fifth month.
        QCOMPARE(loadedSchedule->Cell(5, 0), u" V"_s);

        // Only selecting the second job shows its fields, so its values are checked after this.
        fresh.Document()->SelectJob(1, false);
        QCOMPARE(fresh.control<QLineEdit>(u"B1_TytulZadania"_s)->text(), u"Szkolenia"_s);
        QVERIFY(fresh.control<QRadioButton>(u"B1_CharakterZad_cykliczny"_s)->isChecked());
        QVERIFY(!fresh.control<QCheckBox>(u"B12_NieDotyczy"_s)->isChecked());
        QCOMPARE(fresh.control<TStringGrid>(u"BZ4_Grid"_s)->RowCount(), 4);
        QVERIFY(fresh.control<TStringGrid>(u"BZ4_Grid"_s)->Cell(0, 3).isEmpty());
    }
};

// QTEST_MAIN creates the application and runs every private slot in order, with init before and
// cleanup after each test; the .moc include is needed because the Q_OBJECT class lives in this
// file.
QTEST_MAIN(TestCommands)
#include "tst_ui_commands.moc"
