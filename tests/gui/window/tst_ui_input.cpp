// Field input in the real window: checks on leaving become notifications in the strip,
// money fields reformat, Ctrl+N inserts the marker, typed tables commit before saving.
#include "core/document/Document.h"
#include "gui/tables/StringGridEx.h"
#include "gui/window/MainForm.h"
#include "support/WindowTest.h"
#include "core/values/ValueFormats.h"
#include "gui/messages/Notifications.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace qkw;
using namespace qkw::test;

class TestInput : public TWindowTest
{
    Q_OBJECT

private:

    QLineEdit *edit(const char *name) { return window().control<QLineEdit>(QString::fromLatin1(name)); }
    // Types into a field and leaves it for another field.
    void typeAndLeave(QLineEdit *field, const QString &text, QLineEdit *next)
    {
        // Focus moves through events, so each change is waited for with QTRY_VERIFY; the check on
        // leaving runs only once focus has really reached the next field.
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // Selecting everything first makes the typed text replace what the field holds, so a
        // second value typed into A5_DataRejestru replaces the first instead of being appended.
        field->selectAll();
        QTest::keyClicks(field, text);
        next->setFocus();
        QTRY_VERIFY(next->hasFocus());
    }

private slots:
    void init()
    {
        QVERIFY(openWindow());
        window().Commands().NewWniosekExecute();
        window().MainNotebook()->setCurrentIndex(int(TPage::PartA));
        // Processing events lets the switch to part A take effect before any test types into its
        // fields.
        QCoreApplication::processEvents();
    }
    void cleanup() { closeWindow(); }

    void twoErrorsInARow()
    {
        TNotificationsStrip *strip = window().Notifications();
        QVERIFY(strip->isHidden());
        // There is no 30 February in 2009, so leaving the field adds exactly one notification.
        typeAndLeave(edit("A5_DataRejestru"), u"2009-02-30"_s, edit("A5_Organ"));
        QCOMPARE(strip->Notifications().size(), 1);
        typeAndLeave(edit("A1_KodPocztowy"), u"00950"_s, edit("A1_Gmina"));
        QCOMPARE(strip->Notifications().size(), 2);
        QVERIFY(strip->isVisible());
        // The newest is on top, and the strip lets the older one peek out.
        QCOMPARE(strip->Notifications().first()->Record().text, CheckMessage(TCheck::PostalCode));
        QCOMPARE(strip->Notifications().last()->Record().text, CheckMessage(TCheck::Date));
        QCOMPARE(strip->Notifications().first()->Record().title, u"Błąd weryfikacji!"_s);
        // The strip reaches its height over later events, so the positions are measured only after
        // the height equals TargetHeight.
        QTRY_COMPARE(strip->height(), strip->TargetHeight());
        TNotification *older = strip->Notifications().last();
        // The older notification's top, mapped into the viewport, lying above the viewport's
        // bottom means part of it shows under the newest one.
        const int olderTop = older->mapTo(strip->ScrollBox()->viewport(), QPoint(0, 0)).y();
        QVERIFY(olderTop < strip->ScrollBox()->viewport()->height());
        // A valid value and the marker leave no notification.
        typeAndLeave(edit("A5_DataRejestru"), u"2009-03-15"_s, edit("A5_Organ"));
        typeAndLeave(edit("A5_DataRejestru"), u"(Nie dotyczy)"_s, edit("A5_Organ"));
        // The count stays at 2: the valid date and the marker add nothing, and the two earlier
        // notifications stay.
        QCOMPARE(strip->Notifications().size(), 2);
    }

    void moneyReformatsOnLeaving()
    {
        window().MainNotebook()->setCurrentIndex(int(TPage::PartB));
        QLineEdit *money = edit("B9_WysSrotFinansBenefi");
        typeAndLeave(money, u"1234,5"_s, edit("B9_WartWkladuRzecz"));
        // "1234,5" becomes "1 234,50 zł": thousands grouped with a space, two decimal places, and
        // the currency suffix.
        QCOMPARE(money->text(), u"1 234,50 zł"_s);
        QVERIFY(window().Notifications()->Notifications().isEmpty());
    }

    void insertMarkerWithCtrlN()
    {
        QLineEdit *street = edit("A1_Ulica");
        street->setFocus();
        QTRY_VERIFY(street->hasFocus());
        // Without this pass Ctrl+N would not reach the field, because the idle pass is what
        // enables the command for the focused control.
        window().Idle().Run(); // enables the command for the focused field
        QTest::keyClick(street, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(street->text(), u"(Nie dotyczy)"_s);
        QVERIFY(m_prompter.Messages().isEmpty()); // an empty field is filled at once

        street->setText(u"Długa"_s);
        // Cancel answers the question and leaves "Długa" as it was; the question itself is still
        // recorded.
        m_prompter.QueueAnswer(TMsgResult::Cancel);
        QTest::keyClick(street, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(street->text(), u"Długa"_s);
        QCOMPARE(m_prompter.Messages().size(), 1);
        QCOMPARE(m_prompter.Messages().first().text,
                 u"Aktualna kontrolka nie jest pusta!\r\nCzy na pewno chcesz wypełnić ją tekstem "
                                "\"(Nie dotyczy)\"?"_s);
        m_prompter.QueueAnswer(TMsgResult::Yes);
        QTest::keyClick(street, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(street->text(), u"(Nie dotyczy)"_s);
    }

    // The cell editor is still open when Save As runs, so the typed name reaches the model and the
    // file only if saving commits the open cell first.
    void saveCommitsTheOpenCell()
    {
        QTemporaryDir dir;
        auto *people = window().control<TStringGridEx>(u"A2_Reprezentanci"_s);
        people->BeginEdit(people->Model().GetCell(0, 1));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor);
        QTest::keyClicks(editor, u"Anna Nowak"_s);
        const QString file = dir.filePath(u"komorka.qkw"_s);
        m_prompter.QueueFile(file);
        // Triggering the window's action goes the way a menu choice would, rather than calling the
        // command directly.
        window().Action(u"SaveWnisekAs"_s)->trigger();
        QCOMPARE(window().Document()->FileName(), file);
        QCOMPARE(people->Model().Text(0, 1), u"Anna Nowak"_s);
        QVERIFY(QFile(file).open(QIODevice::ReadOnly));
    }
};

QTEST_MAIN(TestInput)
#include "tst_ui_input.moc"
