// What a new user sees: captions shown whole and never twice on a page, the notes and the
// warning that explain a page, the jobs table as tall as its jobs, the navigator's captions
// readable and its width kept.
#include "core/config/TaskCatalogue.h"
#include "gui/widgets/LinkLabel.h"
#include "gui/widgets/WrapCheckBox.h"
#include "gui/tables/StringGrid.h"
#include "gui/window/FormBuilder.h"
#include "support/WindowTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;
using namespace qkw;
using namespace qkw::test;

class TestWindowLayout : public TWindowTest
{
    Q_OBJECT

private:
    void showPage(TPage page)
    {
        window().MainNotebook()->setCurrentIndex(int(page));
        settle(5);
    }

    // The caption a field shows: its label, or the hint inside a field that stands in a sentence.
    QString shownCaption(const TFieldDef &def)
    {
        if (auto *label = field<QLabel>(def.Id + u"_Caption"_s))
            return label->text().chopped(label->text().endsWith(u':') ? 1 : 0);
        if (auto *edit = field<QLineEdit>(def.Id); edit && !edit->placeholderText().isEmpty())
            return edit->placeholderText();
        if (auto *box = field<QAbstractButton>(def.Id))
            return box->text();
        return {};
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        QVERIFY(openWindow());
        window().Commands().NewWniosekExecute();
        settle(5);
    }
    void cleanup() { closeWindow(); }

    // Every subtask of every task of the catalogue is shown whole, however long.
    void subtaskCaptionsWhole()
    {
        showPage(TPage::PartB);
        auto *task = field<QComboBox>(u"B1_NazwaZadania"_s);
        QVERIFY(task);
        int subtasksSeen = 0;
        for (int index = 0; index < task->count(); ++index) {
            task->setCurrentIndex(index);
            settle(3);
            for (int k = 1; k <= 3; ++k) {
                auto *box = field<TWrapCheckBox>(u"B1_NazwaZadania_Podzadanie%1"_s.arg(k));
                QVERIFY(box);
                if (!box->isVisible())
                    continue;
                ++subtasksSeen;
                QVERIFY2(box->height() >= box->TextHeight(), qPrintable(box->text()));
                QVERIFY2(box->TextRect().right() < box->width(), qPrintable(box->text()));
            }
        }
        QVERIFY(subtasksSeen > 0);
    }

    // No page shows two fields under the same caption; the statements keep their step names.
    void captionsOncePerPage()
    {
        QHash<QString, QString> seen; // page/year/caption -> field
        for (const TFieldDef &def : Fields()) {
            if (def.Kind == TControlKind::Other || def.Kind == TControlKind::Label || !field(def.Id))
                continue;
            const QString caption = shownCaption(def);
            if (caption.isEmpty())
                continue;
            const QString key = u"%1/%2/%3"_s.arg(int(def.Page)).arg(def.Year).arg(caption);
            QVERIFY2(!seen.contains(key), qPrintable(def.Id + u" and "_s + seen.value(key) + u": "_s + caption));
            seen.insert(key, def.Id);
        }
        QCOMPARE(FindField(u"AZ2_DataOsw"_s)->StepName, u"Oświadczenie: Data"_s);
        QCOMPARE(FindField(u"AZ2_Data"_s)->StepName, u"Oświadczenie: Data"_s);
    }

    // The statements read as their paper: the fields stand inside the sentence.
    void statementSentences()
    {
        for (const TStatementDef &statement : Statements()) {
            showPage(statement.Page);
            QWidget *sentence = window().MainNotebook()->findChild<QWidget *>(PageDef(statement.Page).PageName + u"_Statement"_s);
            QVERIFY(sentence);
            for (const QString &id : statement.SentenceFields) {
                QWidget *control = field(id);
                QVERIFY2(control && sentence->isAncestorOf(control), qPrintable(id));
                QVERIFY(control->isVisible());
            }
            QStringList words;
            for (QLabel *label : sentence->findChildren<QLabel *>())
                words << label->text();
            QVERIFY(words.join(u' ').startsWith(u"Oświadczam, iż na dzień ,"_s));
        }
    }

    // The notes above the list tables and the warning above the task choice.
    void notesAndWarning()
    {
        for (const QString &table : {u"A2_Reprezentanci"_s, u"A3_OsobyUpowaznione"_s}) {
            auto *note = field<QLabel>(table + u"_Note"_s);
            QVERIFY2(note, qPrintable(table));
            QCOMPARE(note->text(), FindField(table)->Note);
            QVERIFY(note->text().contains(u"nowy, pusty wiersz"_s));
        }
        auto *warning = window().findChild<TLinkLabel *>(u"Label41"_s);
        QVERIFY(warning);
        QVERIFY(warning->text().startsWith(u"(Uwaga! Proszę sprawdzić w komunikacie o ogłoszeniu konkursu"_s));
        QVERIFY(warning->text().contains(TMain::FundSiteAddress()));
        // The job's statement reads as it prints: the opening words and the points before each
        // question above it.
        const QList<TStatementPoint> &points = JobStatementPoints();
        const QStringList before4{JobStatementIntro, points.at(0).Text, points.at(1).Text, points.at(2).Text};
        QCOMPARE(field<QLabel>(u"B12_Pt4_Lead"_s)->text(), before4.join(u'\n'));
        QCOMPARE(field<QLabel>(u"B12_Pt7_Lead"_s)->text(),
                 points.at(4).Text + u'\n' + points.at(5).Text);
    }

    void jobsTableFollowsItsJobs_data()
    {
        QTest::addColumn<int>("jobs");
        QTest::newRow("3 jobs") << 3;
        QTest::newRow("20 jobs") << 20;
    }

    // The jobs table is as tall as its rows up to the page's height; the selected job's row
    // can always be seen.
    void jobsTableFollowsItsJobs()
    {
        QFETCH(int, jobs);
        while (window().Document()->JobCount() < jobs)
            window().Jobs().AddJobExecute();
        showPage(TPage::Jobs);
        auto *table = field<TStringGrid>(u"Zadania"_s);
        QVERIFY(table);
        const QScrollArea *box = window().PageScrollBox(int(TPage::Jobs));
        QVERIFY(table->height() <= qMax(160, box->viewport()->height()));
        int rows = 0;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            rows += table->rowHeight(row);
        if (rows + 2 * table->frameWidth() <= table->height())
            QCOMPARE(table->verticalScrollBar()->maximum(), 0);
        else
            QVERIFY(table->height() >= box->viewport()->height() - 100);
        const QRect selected = table->visualRect(table->model()->index(window().Document()->SelectedJob() + 1, 0));
        QVERIFY(table->viewport()->rect().contains(selected));
    }

    // A caption cut short in the navigator can be read whole; its width stays as the user left it.
    void navigatorCaptionsAndWidth()
    {
        for (QTreeWidgetItemIterator it(window().Navigator()); *it; ++it)
            QCOMPARE((*it)->toolTip(0), (*it)->text(0));

        auto *splitter = window().findChild<QSplitter *>(u"MainSplitter"_s);
        QVERIFY(splitter);
        QSplitterHandle *handle = splitter->handle(1);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(60, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(60, 0));
        const int width = splitter->sizes().value(0);
        QCOMPARE(QSettings().value(TMain::NavigatorWidthKey).toInt(), width);

        closeWindow();
        QVERIFY(openWindow());
        QCOMPARE(window().findChild<QSplitter *>(u"MainSplitter"_s)->sizes().value(0), width);
        QSettings().remove(TMain::NavigatorWidthKey);
    }
};

QTEST_MAIN(TestWindowLayout)
#include "tst_ui_layout.moc"
