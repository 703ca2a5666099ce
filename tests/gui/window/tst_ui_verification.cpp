// The verification in the window: the pass over every job on the window's controls, the
// locked window while it runs, the verdict and the offer to save and print, the same lines
// as the pass without a window, and a pass that fails on the way.
#include "core/config/Configuration.h"
#include "core/document/DocumentValues.h"
#include "core/document/DocumentVerification.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"
#include "gui/messages/VerificationList.h"
#include "gui/window/VerificationRun.h"
#include "support/SampleApplication.h"
#include "support/WindowTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <tuple>

using namespace Qt::StringLiterals;
using namespace qkw;
using namespace qkw::test;

namespace {

const QString SaveAndPrint =
    u"Plik Wniosku został poprawnie zweryfikowany!\r\n\r\nCzy chcesz go teraz zapisać i wydrukować?"_s;

using TLineKey = std::tuple<int, QString, int, QString>; // kind, target, job, text

QList<TLineKey> listLines(const TVerificationList &list)
{
    QList<TLineKey> lines;
    for (const TWeryfikacjaElement *element : list.Elements()) {
        const TMessageRecord &record = element->Record();
        lines.append({record.kind, record.field, record.job, record.text});
    }
    return lines;
}

// What the pass without a window gives for the saved file, as `--verify` runs it.
QList<TLineKey> fileLines(const QString &fileName)
{
    TSilentPrompter quiet;
    TDocumentEnvironment env;
    env.Prompter = &quiet;
    const std::unique_ptr<TDocument> document = TDocument::Create(fileName, env);
    QList<TLineKey> lines;
    for (const TVerificationLine &line : VerifyDocument(*document).Lines)
        lines.append({line.Kind, line.Target, line.Job, line.Text});
    return lines;
}

} // namespace

class TestVerificationRun : public TWindowTest
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    void run() { window().Verification().RunButton()->click(); }
    int status() { return window().VerificationStatus(); }
    QStringList questions() const
    {
        QStringList texts;
        for (const TRecordedMessage &message : m_prompter.Messages()) {
            if (message.kind == TMsgKind::Confirmation)
                texts << message.text;
        }
        return texts;
    }
    // Whatever locks the window for the pass is free again.
    void verifyUnlocked()
    {
        QVERIFY(window().Verification().RunButton()->isEnabled());
        QVERIFY(window().Navigator()->isEnabled());
        QVERIFY(window().ToolBar()->isEnabled());
        QVERIFY(window().findChild<QMenuBar *>(u"MainMenu"_s)->isEnabled());
        QVERIFY(!window().Idle().Locked());
        QVERIFY(enabled(u"OpenWniosek"_s));
    }


private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Configuration().GetItem(u"UseAZ4"_s).Value = u"Nie"_s;
        Configuration().GetItem(u"UseBZ4"_s).Value = u"Nie"_s;
    }
    void init() { QVERIFY(openWindow(true)); }
    void cleanup() { closeWindow(); }

    void withoutDocument()
    {
        QVERIFY(!window().Document());
        run();
        QCOMPARE(m_prompter.KindsAndTexts(), (QList<std::pair<TMsgKind, QString>>{{TMsgKind::Error, u"Brak Wniosku!"_s}}));
        QCOMPARE(status(), int(NotVerified));
    }

    // A new application with two jobs fails; the window shows the same lines as the pass
    // over the saved file, part A first, and keeps the last job selected.
    void newApplicationFails()
    {
        trigger(u"NewWniosek"_s);
        window().Jobs().AddJobExecute();
        field<QLineEdit>(u"B1_TytulZadania"_s)->setText(u"Drugie zadanie"_s);
        window().Jobs().SelectJob(0);
        settle(5);
        run();

        QCOMPARE(status(), int(VerificationFailed));
        QCOMPARE(window().Document()->SelectedJob(), 1);
        verifyUnlocked();
        const TVerificationList &list = *window().VerificationResults();
        QCOMPARE(list.ScrollBox()->verticalScrollBar()->value(), 0);
        QCOMPARE(window().Verification().Progress()->value(), window().Verification().Progress()->maximum());
        QVERIFY(list.ShowOnlyErrorsButton()->isEnabled());
        QVERIFY(questions().isEmpty());
        QCOMPARE(window().Verification().Progress()->maximum(), VerificationProgressMaximum(2, 0, false, false));

        // The title typed into the second job was stored before the pass bound other jobs.
        const QString fileName = m_dir.filePath(u"nowy.qkw"_s);
        m_prompter.QueueFile(fileName);
        trigger(u"SaveWnisekAs"_s);
        QCOMPARE(window().Document()->GetJobTitle(1), u"Drugie zadanie"_s);
        QCOMPARE(listLines(list), fileLines(fileName));
        int errors = 0;
        for (const TWeryfikacjaElement *element : list.Elements())
            errors += element->Record().kind == MessageKind::Error;
        QCOMPARE(list.findChild<QLabel *>(u"WerErrCount"_s)->text(), QString::number(errors));
    }

    // A line of a job leads to its field in that job; a line of part A leaves the job as it is.
    void linesLeadToTheirFields()
    {
        trigger(u"NewWniosek"_s);
        window().Jobs().AddJobExecute();
        trigger(u"EditVerify"_s);
        settle(5);
        run();
        TWeryfikacjaElement *partA = nullptr;
        TWeryfikacjaElement *firstJob = nullptr;
        for (TWeryfikacjaElement *element : window().VerificationResults()->Elements()) {
            const TMessageRecord &record = element->Record();
            if (!partA && record.field == u"A1_Ulica"_s)
                partA = element;
            if (!firstJob && record.field == u"B1_TytulZadania"_s && record.job == 0)
                firstJob = element;
        }
        QVERIFY(partA && firstJob);
        QCOMPARE(window().Document()->SelectedJob(), 1);
        const auto click = [](TWeryfikacjaElement *element) {
            QTest::mouseClick(element->TextLabel(), Qt::LeftButton, {}, element->TextLabel()->rect().center());
        };
        click(partA);
        QCOMPARE(window().Document()->SelectedJob(), 1);
        QCOMPARE(window().PageIndex(), int(TPage::PartA));
        QCOMPARE(window().focusWidget(), field(u"A1_Ulica"_s));
        click(firstJob);
        QCOMPARE(window().Document()->SelectedJob(), 0);
        QCOMPARE(window().PageIndex(), int(TPage::PartB));
        QCOMPARE(window().focusWidget(), field(u"B1_TytulZadania"_s));
    }

    // While the pass runs the window is locked and cannot be closed; the list grows as it goes.
    // A navigator selection still pending when the pass starts (a job just added) does not
    // take the window away from the verification page.
    void staysOnTheVerificationPage()
    {
        trigger(u"NewWniosek"_s);
        window().Jobs().AddJobExecute();
        trigger(u"EditVerify"_s);
        QCOMPARE(window().PageIndex(), int(TPage::Verification));
        window().VerificationRun().SetStepHook([this](const QString &step) {
            // The navigator's selection settles while the pass runs.
            if (step == u"1"_s)
                window().Navigation().NavigatorSelectionSettled();
        });
        run();
        QCOMPARE(window().PageIndex(), int(TPage::Verification));
        // Nor one that would have settled after it.
        window().VerificationRun().SetStepHook({});
        window().Jobs().AddJobExecute();
        trigger(u"EditVerify"_s);
        run();
        QTest::qWait(600); // longer than the navigator waits for a selection to settle
        QCOMPARE(window().PageIndex(), int(TPage::Verification));
    }

    void lockedWhileRunning()
    {
        trigger(u"NewWniosek"_s);
        settle(5);
        QStringList steps;
        window().VerificationRun().SetStepHook([&](const QString &step) {
            steps.append(step);
            if (step != u"J5"_s)
                return;
            QCOMPARE(status(), int(VerificationRunning));
            QVERIFY(!window().Verification().RunButton()->isEnabled());
            QVERIFY(!window().Navigator()->isEnabled());
            QVERIFY(!window().ToolBar()->isEnabled());
            QVERIFY(!window().findChild<QMenuBar *>(u"MainMenu"_s)->isEnabled());
            QVERIFY(!enabled(u"NewWniosek"_s));
            QVERIFY(window().Idle().Locked());
            QVERIFY(!window().close());
            QVERIFY(window().isVisible());
        });
        run();
        QVERIFY(steps.contains(u"J5"_s));
        QCOMPARE(steps.first(), u"1"_s);
        QCOMPARE(steps.last(), u"J76"_s);
        QCOMPARE(status(), int(VerificationFailed));
        verifyUnlocked();
    }

    void passedOffersSaveAndPrint_data()
    {
        QTest::addColumn<TMsgResult>("answer");
        QTest::newRow("No") << TMsgResult::No;
        QTest::newRow("Yes") << TMsgResult::Yes;
    }

    void passedOffersSaveAndPrint()
    {
        QFETCH(TMsgResult, answer);
        openFilledApplication(m_dir.path(), 2);
        // A change not saved yet: "Yes" saves it first.
        field<QLineEdit>(u"A1_Ulica"_s)->setText(u"Piotrkowska 2"_s);
        settle(3);
        QSignalSpy print(window().Action(u"PrintWniosek"_s), &QAction::triggered);
        m_prompter.QueueAnswer(answer);
        run();
        QCOMPARE(questions(), QStringList{SaveAndPrint});
        QCOMPARE(status(), int(Verified));
        QCOMPARE(window().Document()->SelectedJob(), 1);
        const bool yes = answer == TMsgResult::Yes;
        QCOMPARE(print.count(), yes ? 1 : 0);
        m_now += 2000;
        QCOMPARE(window().Document()->IsModified(), !yes);
        verifyUnlocked();
        QCOMPARE(window().VerificationResults()->findChild<QLabel *>(u"WerErrCount"_s)->text(), u"0"_s);
    }

    // A job the document cannot bind is one error line; the other jobs are still verified.
    void unreadableJobIsReported()
    {
        trigger(u"NewWniosek"_s);
        window().Jobs().AddJobExecute();
        window().Jobs().AddJobExecute();
        settle(5);
        xmlNode *chapter = FindNodeById(window().Document()->XmlDocument(), u"B_2_Chapter"_s);
        QVERIFY(chapter);
        RemoveNode(chapter);
        window().Jobs().SelectJob(0);
        run();
        QCOMPARE(status(), int(VerificationFailed));
        QSet<int> jobs;
        int unreadable = 0;
        for (const TWeryfikacjaElement *element : window().VerificationResults()->Elements()) {
            jobs.insert(element->Record().job);
            unreadable += element->Record().text.startsWith(u"Zadanie 2 nie mogło zostać zweryfikowane."_s);
        }
        QCOMPARE(unreadable, 1);
        QVERIFY(jobs.contains(2));
        verifyUnlocked();
    }

    // An error that stops the pass frees the window and leaves the state "not verified".
    void failingPassReleasesTheWindow()
    {
        trigger(u"NewWniosek"_s);
        settle(5);
        window().VerificationRun().SetStepHook([](const QString &step) {
            if (step == u"J3"_s)
                throw EError(u"Awaria w trakcie weryfikacji"_s);
        });
        m_prompter.Clear();
        run();
        QCOMPARE(status(), int(NotVerified));
        verifyUnlocked();
        QCOMPARE(m_prompter.KindsAndTexts(),
                 (QList<std::pair<TMsgKind, QString>>{{TMsgKind::Error, u"Awaria w trakcie weryfikacji"_s}}));
        QVERIFY(window().VerificationResults()->Elements().isEmpty());
    }
};

QTEST_MAIN(TestVerificationRun)
#include "tst_ui_verification.moc"
