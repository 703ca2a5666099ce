// The idle pass and the layout pass: caption and command states, dependent fields, growing
// text boxes, the resize case, and that a saved file opens unchanged.
#include "core/document/Document.h"
#include "core/document/Crc.h"
#include "core/document/DocumentValues.h"
#include "gui/window/MainForm.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

using namespace qkw;
using namespace qkw::test;

class TestIdlePass : public TWindowTest
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    int clientHeight(QPlainTextEdit *memo) { return memo->viewport()->height(); }
    // Lets the event loop wait for events for a moment, as it does between inputs (the idle
    // pass runs whenever it is about to wait; the wake timer wakes it every 10 ms).
    void runLoop()
    {
        QEventLoop loop;
        QTimer::singleShot(60, &loop, &QEventLoop::quit);
        loop.exec();
    }

private slots:
    void init()
    {
        QVERIFY(openWindow());
    }
    void cleanup() { closeWindow(); }

    void startState()
    {
        window().Idle().Run();
        QCOMPARE(window().windowTitle(), u"VORAN - Generator Wniosków QKW - [brak dokumentu]"_s);
        QCOMPARE(window().Navigator()->topLevelItemCount(), 0);
        for (const char *name : {"SaveWniosek", "SaveWnisekAs", "PrintWniosek", "PrintPreview", "TestPrint", "EditVerify"})
            QVERIFY2(!enabled(name), qPrintable(name));
        QVERIFY(enabled(u"NewWniosek"_s));
        QVERIFY(enabled(u"OpenWniosek"_s));
    }

    void captionFollowsTheDocument()
    {
        window().Commands().NewWniosekExecute();
        window().Idle().Run();
        // A new application counts as changed until it is saved.
        QCOMPARE(window().windowTitle(), u"VORAN - Generator Wniosków QKW - [Nowy Wniosek] *"_s);
        QVERIFY(enabled(u"SaveWniosek"_s));
        QVERIFY(enabled(u"SaveWnisekAs"_s));

        const QString file = m_dir.filePath(u"tytuł.qkw"_s);
        m_prompter.QueueFile(file);
        window().Commands().SaveWnisekAsExecute();
        window().Idle().Run();
        const QString crc = window().Document()->SavedCRC();
        QCOMPARE(window().windowTitle(),
                 u"VORAN - Generator Wniosków QKW - [tytuł.qkw] :: Suma Kontrolna: [%1]"_s.arg(crc));
        QVERIFY(!enabled(u"SaveWniosek"_s));
    }

    void changeMarkShowsWithoutFurtherInput()
    {
        // The documents read the test's clock; the loop is woken 10 ms after a change check.
        closeWindow();
        QVERIFY(openWindow(true));
        window().Commands().NewWniosekExecute();
        idle(); // the dependent fields take their values first
        m_prompter.QueueFile(m_dir.filePath(u"znak.qkw"_s));
        window().Commands().SaveWnisekAsExecute();
        m_now += 1500;
        runLoop(); // the idle pass runs whenever the loop waits
        QVERIFY(!window().windowTitle().contains(u" *"_s));
        // One keystroke's worth of change, then no input at all: the mark comes once the
        // change check may look again.
        field<QLineEdit>(u"B1_TytulZadania"_s)->setText(u"Kurs"_s);
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        runLoop();
        QVERIFY(!window().windowTitle().contains(u" *"_s)); // within the second: not looked yet
        m_now += 1100; // past the second the change check waits
        runLoop();
        QVERIFY2(window().windowTitle().contains(u" *"_s), qPrintable(window().windowTitle()));
    }

    void dependentFields()
    {
        window().Commands().NewWniosekExecute();
        auto *zobowiazany = field<QRadioButton>(u"A4_Zobowiazany_Tak"_s);
        auto *zalegaTak = field<QRadioButton>(u"A4_Zalega_Tak"_s);
        auto *zalegaNie = field<QRadioButton>(u"A4_Zalega_Nie"_s);
        auto *zalegaNd = field<QRadioButton>(u"A4_Zalega_NieDotyczy"_s);
        auto *kwota = field<QLineEdit>(u"A4_Kwota"_s);
        auto *idVoran = field<QLineEdit>(u"A4_IdVoran"_s);

        window().Idle().Run();
        // Not obliged: the questions that follow do not apply.
        QVERIFY(!zalegaTak->isEnabled());
        QVERIFY(zalegaNd->isChecked());
        QVERIFY(!idVoran->isEnabled());
        QCOMPARE(idVoran->text(), u"(Nie dotyczy)"_s);

        zobowiazany->setChecked(true);
        window().Idle().Run();
        QVERIFY(zalegaTak->isEnabled() && zalegaNie->isEnabled());
        QVERIFY(idVoran->isEnabled());
        QCOMPARE(idVoran->text(), QString()); // the marker is cleared
        zalegaTak->setChecked(true);
        window().Idle().Run();
        QVERIFY(kwota->isEnabled());
        QCOMPARE(kwota->text(), QString());
        kwota->setText(u"1 000,00 zł"_s);

        // Unchecking the obligation clears the choice and makes the amount not applicable...
        field<QRadioButton>(u"A4_Zobowiazany_Nie"_s)->setChecked(true);
        window().Idle().Run();
        window().Idle().Run();
        QVERIFY(!zalegaTak->isChecked() && !zalegaTak->isEnabled() && !zalegaNie->isEnabled());
        QVERIFY(zalegaNd->isChecked());
        QVERIFY(!kwota->isEnabled());
        QCOMPARE(kwota->text(), u"(Nie dotyczy)"_s);
        // ...and checking it again clears the marker without bringing the old amount back.
        zobowiazany->setChecked(true);
        zalegaTak->setChecked(true);
        window().Idle().Run();
        QCOMPARE(kwota->text(), QString());

        // Statements that always hold, and the second statement of B12.
        QVERIFY(field<QRadioButton>(u"A10_OswONieposiadaniu_Tak"_s)->isChecked());
        field<QWidget>(u"B12_NieDotyczy"_s)->setProperty("checked", true);
        window().Idle().Run();
        QVERIFY(!field<QWidget>(u"B12_Miejscowosc2"_s)->isEnabled());
        QVERIFY(!field<QWidget>(u"B12_Data2_Btn"_s)->isEnabled());
    }

    void textBoxesGrowToTheirContent()
    {
        window().Commands().NewWniosekExecute();
        window().MainNotebook()->setCurrentIndex(int(TPage::PartA));
        auto *longText = field<QPlainTextEdit>(u"A6_Nieodplatna"_s); // one of the long-text boxes
        auto *ordinary = field<QPlainTextEdit>(u"A1_PelnaNazwa"_s);
        const int line = longText->fontMetrics().lineSpacing();
        settle();
        QCOMPARE(clientHeight(longText), 3 * line + 8); // at least three lines
        QCOMPARE(clientHeight(ordinary), line + 4);

        QStringList lines;
        for (int i = 0; i < 60; ++i)
            lines << u"wiersz %1"_s.arg(i);
        longText->setPlainText(lines.mid(0, 5).join(u'\n'));
        window().Idle().Run();
        QVERIFY(clientHeight(longText) > 3 * line + 8); // one animation step...
        QVERIFY(clientHeight(longText) < 6 * line + 8); // ...not the whole way
        settle();
        QCOMPARE(clientHeight(longText), 6 * line + 8); // lines + 1
        longText->setPlainText(lines.join(u'\n'));
        ordinary->setPlainText(lines.join(u'\n'));
        settle();
        QCOMPARE(clientHeight(longText), 550);
        QCOMPARE(clientHeight(ordinary), 150);
        // What fits shows without a scroll bar.
        ordinary->setPlainText(u"Fundacja"_s);
        settle();
        QVERIFY(!ordinary->verticalScrollBar()->isVisible());
    }

    void resizeLaysOutInOneStep()
    {
        window().Commands().NewWniosekExecute();
        window().MainNotebook()->setCurrentIndex(int(TPage::PartA));
        settle();
        auto *longText = field<QPlainTextEdit>(u"A6_Nieodplatna"_s);
        const int line = longText->fontMetrics().lineSpacing();
        QStringList lines;
        for (int i = 0; i < 20; ++i)
            lines << u"wiersz %1"_s.arg(i);
        longText->setPlainText(lines.join(u'\n'));
        window().resize(window().width() + 40, window().height());
        QCoreApplication::processEvents();
        window().Idle().Run();
        QCOMPARE(clientHeight(longText), 21 * line + 8);
    }

    void coreWritesWhatTheWindowWrites()
    {
        // New, one idle pass and Save As in the window...
        const QString throughWindow = m_dir.filePath(u"okno.qkw"_s);
        window().Commands().NewWniosekExecute();
        window().Idle().Run();
        m_prompter.QueueFile(throughWindow);
        window().Commands().SaveWnisekAsExecute();
        // ...and the same without a window: the same bytes.
        const QString throughCore = m_dir.filePath(u"rdzen.qkw"_s);
        WriteNewApplication(throughCore);
        QFile window(throughWindow);
        QFile core(throughCore);
        QVERIFY(window.open(QIODevice::ReadOnly));
        QVERIFY(core.open(QIODevice::ReadOnly));
        const QByteArray windowBytes = window.readAll();
        QVERIFY(windowBytes.contains("(Nie dotyczy)") || windowBytes.contains("KE5pZSBkb3R5Y3p5KQ=="));
        QCOMPARE(core.readAll(), windowBytes);
    }

    void savedFileOpensUnchanged()
    {
        // The file --new writes (New, one idle pass, Save As) is a fixed point of opening it,
        // an idle pass and the change check.
        const QString file = m_dir.filePath(u"nowy.qkw"_s);
        QProcess program;
        program.start(QStringLiteral(QKW_PROGRAM), {u"--new"_s, file});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);

        window().Commands().OpenFile(file);
        QVERIFY(window().Document());
        for (int i = 0; i < 3; ++i)
            window().Idle().Run();
        TDocument &document = *window().Document();
        document.SyncGuiToXml();
        QCOMPARE(document.GetCRC(), document.SavedCRC());
        QCOMPARE(document.SavedCRC(), document.LoadedStoredCRC());
        QVERIFY(!window().windowTitle().contains(u" *"_s));
    }
};

QTEST_MAIN(TestIdlePass)
#include "tst_ui_idle.moc"
