// The idle pass and the layout pass: caption and command states, dependent fields, growing
// text boxes, the resize case, and that a saved file opens unchanged.
#include "core/document/Document.h"
#include "core/document/Crc.h"
#include "core/document/DocumentValues.h"
#include "gui/window/MainForm.h"
#include "support/ScriptedPrompter.h"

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

class TestIdlePass : public QObject
{
    Q_OBJECT

private:
    TScriptedPrompter m_prompter;
    std::unique_ptr<TMain> m_window;
    QTemporaryDir m_dir;

    TMain &window() { return *m_window; }
    bool enabled(const char *action) { return window().Action(QString::fromLatin1(action))->isEnabled(); }
    template<class T>
    T *field(const char *name)
    {
        return window().control<T>(QString::fromLatin1(name));
    }
    // Idle passes until the layout no longer changes (animations take a few steps).
    void settle()
    {
        for (int i = 0; i < 200; ++i) {
            window().IdlePass();
            QCoreApplication::processEvents();
        }
    }
    int clientHeight(QPlainTextEdit *memo) { return memo->viewport()->height(); }

private slots:
    void init()
    {
        m_prompter.Clear();
        m_window = std::make_unique<TMain>(m_prompter);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void startState()
    {
        window().IdlePass();
        QCOMPARE(window().windowTitle(), u"VORAN - Generator Wniosków QKW - [brak dokumentu]"_s);
        QCOMPARE(window().Navigator()->topLevelItemCount(), 0);
        for (const char *name : {"SaveWniosek", "SaveWnisekAs", "PrintWniosek", "PrintPreview", "TestPrint", "EditVerify"})
            QVERIFY2(!enabled(name), name);
        QVERIFY(enabled("NewWniosek"));
        QVERIFY(enabled("OpenWniosek"));
    }

    void captionFollowsTheDocument()
    {
        window().NewWniosekExecute();
        window().IdlePass();
        // A new application counts as changed until it is saved.
        QCOMPARE(window().windowTitle(), u"VORAN - Generator Wniosków QKW - [Nowy Wniosek] *"_s);
        QVERIFY(enabled("SaveWniosek"));
        QVERIFY(enabled("SaveWnisekAs"));

        const QString file = m_dir.filePath(u"tytuł.qkw"_s);
        m_prompter.QueueFile(file);
        window().SaveWnisekAsExecute();
        window().IdlePass();
        const QString crc = window().Document()->SavedCRC();
        QCOMPARE(window().windowTitle(),
                 u"VORAN - Generator Wniosków QKW - [tytuł.qkw] :: Suma Kontrolna: [%1]"_s.arg(crc));
        QVERIFY(!enabled("SaveWniosek"));
    }

    void changeMarkShowsWithoutFurtherInput()
    {
        window().NewWniosekExecute();
        window().IdlePass(); // the dependent fields take their values first
        m_prompter.QueueFile(m_dir.filePath(u"znak.qkw"_s));
        window().SaveWnisekAsExecute();
        QEventLoop settle;
        QTimer::singleShot(1500, &settle, &QEventLoop::quit);
        settle.exec(); // the idle pass runs whenever the loop waits
        QVERIFY(!window().windowTitle().contains(u" *"_s));
        // One keystroke's worth of change, then no input at all: the mark still comes.
        field<QLineEdit>("B1_TytulZadania")->setText(u"Kurs"_s);
        // Nothing has the focus and no input follows.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        QEventLoop wait;
        QTimer::singleShot(2500, &wait, &QEventLoop::quit);
        wait.exec();
        QVERIFY2(window().windowTitle().contains(u" *"_s), qPrintable(window().windowTitle()));
    }

    void dependentFields()
    {
        window().NewWniosekExecute();
        auto *zobowiazany = field<QRadioButton>("A4_Zobowiazany_Tak");
        auto *zalegaTak = field<QRadioButton>("A4_Zalega_Tak");
        auto *zalegaNie = field<QRadioButton>("A4_Zalega_Nie");
        auto *zalegaNd = field<QRadioButton>("A4_Zalega_NieDotyczy");
        auto *kwota = field<QLineEdit>("A4_Kwota");
        auto *idVoran = field<QLineEdit>("A4_IdVoran");

        window().IdlePass();
        // Not obliged: the questions that follow do not apply.
        QVERIFY(!zalegaTak->isEnabled());
        QVERIFY(zalegaNd->isChecked());
        QVERIFY(!idVoran->isEnabled());
        QCOMPARE(idVoran->text(), u"(Nie dotyczy)"_s);

        zobowiazany->setChecked(true);
        window().IdlePass();
        QVERIFY(zalegaTak->isEnabled() && zalegaNie->isEnabled());
        QVERIFY(idVoran->isEnabled());
        QCOMPARE(idVoran->text(), QString()); // the marker is cleared
        zalegaTak->setChecked(true);
        window().IdlePass();
        QVERIFY(kwota->isEnabled());
        QCOMPARE(kwota->text(), QString());
        kwota->setText(u"1 000,00 zł"_s);

        // Unchecking the obligation clears the choice and makes the amount not applicable...
        field<QRadioButton>("A4_Zobowiazany_Nie")->setChecked(true);
        window().IdlePass();
        window().IdlePass();
        QVERIFY(!zalegaTak->isChecked() && !zalegaTak->isEnabled() && !zalegaNie->isEnabled());
        QVERIFY(zalegaNd->isChecked());
        QVERIFY(!kwota->isEnabled());
        QCOMPARE(kwota->text(), u"(Nie dotyczy)"_s);
        // ...and checking it again clears the marker without bringing the old amount back.
        zobowiazany->setChecked(true);
        zalegaTak->setChecked(true);
        window().IdlePass();
        QCOMPARE(kwota->text(), QString());

        // Statements that always hold, and the second statement of B12.
        QVERIFY(field<QRadioButton>("A10_OswONieposiadaniu_Tak")->isChecked());
        field<QWidget>("B12_NieDotyczy")->setProperty("checked", true);
        window().IdlePass();
        QVERIFY(!field<QWidget>("B12_Miejscowosc2")->isEnabled());
        QVERIFY(!field<QWidget>("B12_Data2_Btn")->isEnabled());
    }

    void textBoxesGrowToTheirContent()
    {
        window().NewWniosekExecute();
        window().MainNotebook()->setCurrentIndex(int(TPage::PartA));
        auto *longText = field<QPlainTextEdit>("A6_Nieodplatna"); // one of the long-text boxes
        auto *ordinary = field<QPlainTextEdit>("A1_PelnaNazwa");
        const int line = longText->fontMetrics().lineSpacing();
        settle();
        QCOMPARE(clientHeight(longText), 3 * line + 8); // at least three lines
        QCOMPARE(clientHeight(ordinary), line + 4);

        QStringList lines;
        for (int i = 0; i < 60; ++i)
            lines << u"wiersz %1"_s.arg(i);
        longText->setPlainText(lines.mid(0, 5).join(u'\n'));
        window().IdlePass();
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
        window().NewWniosekExecute();
        window().MainNotebook()->setCurrentIndex(int(TPage::PartA));
        settle();
        auto *longText = field<QPlainTextEdit>("A6_Nieodplatna");
        const int line = longText->fontMetrics().lineSpacing();
        QStringList lines;
        for (int i = 0; i < 20; ++i)
            lines << u"wiersz %1"_s.arg(i);
        longText->setPlainText(lines.join(u'\n'));
        window().resize(window().width() + 40, window().height());
        QCoreApplication::processEvents();
        window().IdlePass();
        QCOMPARE(clientHeight(longText), 21 * line + 8);
    }

    void coreWritesWhatTheWindowWrites()
    {
        // New, one idle pass and Save As in the window...
        const QString throughWindow = m_dir.filePath(u"okno.qkw"_s);
        window().NewWniosekExecute();
        window().IdlePass();
        m_prompter.QueueFile(throughWindow);
        window().SaveWnisekAsExecute();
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

        window().OpenFile(file);
        QVERIFY(window().Document());
        for (int i = 0; i < 3; ++i)
            window().IdlePass();
        TDocument &document = *window().Document();
        document.SyncGuiToXml();
        QCOMPARE(document.GetCRC(), document.SavedCRC());
        QCOMPARE(document.SavedCRC(), document.LoadedStoredCRC());
        QVERIFY(!window().windowTitle().contains(u" *"_s));
    }
};

QTEST_MAIN(TestIdlePass)
#include "tst_ui_idle.moc"
