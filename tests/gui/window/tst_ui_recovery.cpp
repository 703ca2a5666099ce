// Tests of the window's recovery copies: a changed application is copied (never into the
// user's file), the copy goes once the application is saved, discarded or the program ends,
// nothing is written while the window is busy, and at start the copies of a run that did not
// end cleanly are offered: restored, deleted, kept, or reported as damaged.
#include "core/document/Document.h"
#include "core/document/RecoveryStore.h"
#include "core/verification/Message.h"
#include "gui/window/Recovery.h"
#include "core/xml/XmlUtils.h"
#include "support/Files.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace qkw;
using namespace qkw::test;

namespace {

// The applicant's name a file (a copy or the user's file) stores.
QString nameIn(const QString &fileName)
{
    const std::unique_ptr<TDocument> document = TDocument::Create(fileName);
    return GetNodeValue(FindNodeById(document->XmlDocument(), u"A1_PelnaNazwa"_s));
}

} // namespace

class TestRecovery : public TWindowTest
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TRecovery> m_recovery;
    QString m_userFile;
    QByteArray m_userBytes;

    QString folder() const { return m_dir.filePath(u"recovery"_s); }
    TRecoveryStore &store() { return *m_recovery->Store(); }

    void startRecovery()
    {
        m_recovery = std::make_unique<TRecovery>(window(), folder());
        QVERIFY(m_recovery->Store());
        m_recovery->SetInterval(0);
    }

    // The user's application, opened in the window.
    void openUsersFile()
    {
        m_prompter.Clear();
        window().Commands().OpenFile(m_userFile);
        QVERIFY(window().Document());
        m_prompter.Clear();
    }

    void typeName(const QString &name)
    {
        field<QPlainTextEdit>(u"A1_PelnaNazwa"_s)->setPlainText(name);
    }

    // Looks as the timer does, with the change check's second gone by each time.
    void check(int times = 2)
    {
        for (int i = 0; i < times; ++i) {
            m_now += 2000;
            m_recovery->Check();
        }
        store().WaitForWrites();
    }

    // A changed application copied once.
    void changeAndCopy(const QString &name)
    {
        openUsersFile();
        typeName(name);
        check();
        QVERIFY(QFileInfo::exists(store().CopyFile()));
    }

    // What a run that died leaves: its copy and record, under its own name, without a lock.
    void leaveCrashedRun(const QString &name, const QString &typed)
    {
        changeAndCopy(typed);
        QVERIFY(QFile::copy(store().CopyFile(), folder() + u'/' + name + u".qkw"_s));
        QVERIFY(QFile::copy(store().RecordFile(), folder() + u'/' + name + u".json"_s));
        m_recovery.reset();
        closeWindow();
    }

    void userFileUnchanged()
    {
        QCOMPARE(readAll(m_userFile), m_userBytes);
        QVERIFY(!QFileInfo::exists(m_dir.filePath(u"user.bak"_s)));
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(folder()).removeRecursively();
        m_userFile = m_dir.filePath(u"user.qkw"_s);
        QFile::remove(m_userFile);
        QFile::remove(m_dir.filePath(u"user.bak"_s));
        QVERIFY(QFile::copy(QKW_TEST_FILES u"/applications/two-jobs.qkw"_s, m_userFile));
        QFile::setPermissions(m_userFile, QFile::ReadOwner | QFile::WriteOwner);
        m_userBytes = readAll(m_userFile);
        QVERIFY(openWindow(true));
        startRecovery();
    }

    void cleanup()
    {
        m_recovery.reset();
        closeWindow();
    }

    // A change is copied in the save's format beside, never into, the user's file; an
    // unchanged application has no copy.
    void changedApplicationIsCopied()
    {
        openUsersFile();
        check();
        QVERIFY(!store().HasCopy());
        QVERIFY(!QFileInfo::exists(store().CopyFile()));

        typeName(u"Fundacja Źródło"_s);
        check();
        QCOMPARE(nameIn(store().CopyFile()), u"Fundacja Źródło"_s);
        QVERIFY(readAll(store().RecordFile()).contains(QFileInfo(m_userFile).fileName().toUtf8()));
        QVERIFY(m_recovery->LastPrepareMs() > 0);
        userFileUnchanged();

        // A later change replaces the copy.
        typeName(u"Fundacja Ujście"_s);
        check();
        QCOMPARE(nameIn(store().CopyFile()), u"Fundacja Ujście"_s);
        QVERIFY(m_prompter.Messages().isEmpty());
    }

    // The copy goes once the work is safe or given up: saved, discarded with "Nie" at New,
    // or the program ending cleanly.
    void copyGoesWhenNoLongerNeeded_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("saved") << u"save"_s;
        QTest::newRow("discarded at New") << u"new"_s;
        QTest::newRow("clean end") << u"end"_s;
    }
    void copyGoesWhenNoLongerNeeded()
    {
        QFETCH(QString, how);
        changeAndCopy(u"Fundacja Zapis"_s);
        const QString copy = store().CopyFile();
        if (how == u"save"_s) {
            trigger(u"SaveWniosek"_s);
            QVERIFY(!window().Document()->IsModified());
            check(1);
        } else if (how == u"new"_s) {
            m_prompter.QueueAnswer(TMsgResult::No);
            trigger(u"NewWniosek"_s);
            QCOMPARE(m_prompter.PendingAnswers(), 0);
            store().WaitForWrites();
        } else {
            m_recovery.reset();
            QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
            return;
        }
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(!QFileInfo::exists(store().RecordFile()));
    }

    // Nothing is written while a dialog is open, the verification runs or a long operation
    // holds the window; the copy follows once it is free.
    void noCopyWhileTheWindowIsBusy_data()
    {
        QTest::addColumn<QString>("busy");
        QTest::newRow("update lock") << u"lock"_s;
        QTest::newRow("verification running") << u"verification"_s;
        QTest::newRow("modal dialog") << u"dialog"_s;
    }
    void noCopyWhileTheWindowIsBusy()
    {
        QFETCH(QString, busy);
        openUsersFile();
        typeName(u"Fundacja Czekanie"_s);
        QDialog dialog(&window());
        if (busy == u"lock"_s) {
            window().Idle().BeginUpdate();
        } else if (busy == u"verification"_s) {
            window().SetVerificationStatus(VerificationRunning);
        } else {
            dialog.setModal(true);
            dialog.show();
            QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
        }
        check(3);
        QVERIFY(!QFileInfo::exists(store().CopyFile()));

        window().Idle().EndUpdate();
        window().SetVerificationStatus(NotVerified);
        dialog.hide();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        check();
        QCOMPARE(nameIn(store().CopyFile()), u"Fundacja Czekanie"_s);
    }

    // At start each copy of a run that is gone is offered: "Tak" restores it as the user's
    // changed application (no checksum box), "Nie" deletes it, "Anuluj" keeps it for the
    // next start. The user's file is not touched by any of them.
    void copyOfACrashedRunIsOffered_data()
    {
        QTest::addColumn<TMsgResult>("answer");
        QTest::newRow("restore") << TMsgResult::Yes;
        QTest::newRow("discard") << TMsgResult::No;
        QTest::newRow("keep for later") << TMsgResult::Cancel;
    }
    void copyOfACrashedRunIsOffered()
    {
        QFETCH(TMsgResult, answer);
        leaveCrashedRun(u"crashed"_s, u"Fundacja Awaria"_s);

        QVERIFY(openWindow(true));
        startRecovery();
        m_prompter.QueueAnswer(answer);
        m_recovery->OfferRestore();
        QCOMPARE(m_prompter.Messages().size(), 1);
        const TRecordedMessage question = m_prompter.Messages().first();
        QCOMPARE(question.kind, TMsgKind::Confirmation);
        QCOMPARE(question.defaultButton, TMsgResult::Cancel);
        QVERIFY2(question.text.contains(QDir::toNativeSeparators(m_userFile)), qPrintable(question.text));
        QVERIFY(question.text.startsWith(u"Poprzednia praca z Generatorem Wniosków nie została zakończona prawidłowo."_s));
        userFileUnchanged();

        const bool kept = QFileInfo::exists(folder() + u"/crashed.qkw"_s);
        if (answer == TMsgResult::Yes) {
            QVERIFY(window().Document());
            QCOMPARE(window().Document()->FileName(), m_userFile);
            QCOMPARE(field<QPlainTextEdit>(u"A1_PelnaNazwa"_s)->toPlainText(), u"Fundacja Awaria"_s);
            idle();
            QVERIFY(window().windowTitle().endsWith(u"[user.qkw] *"_s));
            // The copy is this run's now, until the application is saved.
            QVERIFY(!kept);
            QCOMPARE(nameIn(store().CopyFile()), u"Fundacja Awaria"_s);
            trigger(u"SaveWniosek"_s);
            QCOMPARE(m_prompter.Messages().last().text, u"Dokument zapisany!"_s);
            check(1);
            QVERIFY(!QFileInfo::exists(store().CopyFile()));
            QCOMPARE(nameIn(m_userFile), u"Fundacja Awaria"_s);
        } else {
            QVERIFY(!window().Document());
            QCOMPARE(kept, answer == TMsgResult::Cancel);
        }
        // Nothing more is offered in this run.
        m_prompter.Clear();
        TRecoveryStore other(folder());
        QCOMPARE(other.ClaimOrphans().size(), answer == TMsgResult::Cancel ? 1 : 0);
    }

    // A damaged copy is reported and set aside without a question; the next copy is still
    // offered.
    void damagedCopyIsReportedAndSkipped()
    {
        leaveCrashedRun(u"good"_s, u"Fundacja Cała"_s);
        QFile damaged(folder() + u"/broken.qkw"_s);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(readAll(folder() + u"/good.qkw"_s).left(3000));
        damaged.close();

        QVERIFY(openWindow(true));
        startRecovery();
        m_prompter.QueueAnswer(TMsgResult::Ok);
        m_prompter.QueueAnswer(TMsgResult::Yes);
        m_recovery->OfferRestore();
        const auto messages = m_prompter.KindsAndTexts();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0).first, TMsgKind::Error);
        QVERIFY2(messages.at(0).second.contains(u"jest uszkodzona i nie może zostać przywrócona"_s),
                 qPrintable(messages.at(0).second));
        QVERIFY(messages.at(0).second.contains(QDir::toNativeSeparators(folder() + u"/damaged/broken.qkw"_s)));
        QCOMPARE(messages.at(1).first, TMsgKind::Confirmation);
        QCOMPARE(field<QPlainTextEdit>(u"A1_PelnaNazwa"_s)->toPlainText(), u"Fundacja Cała"_s);
        QVERIFY(QFileInfo::exists(folder() + u"/damaged/broken.qkw"_s));
        QVERIFY(!QFileInfo::exists(folder() + u"/broken.qkw"_s));
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_ui_recovery.moc"
