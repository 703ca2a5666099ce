// Tests of the recent files: the list's order and length, files recorded when opened or
// saved, the "Ostatnio otwierane" submenu of "Plik" and the start page's list, and a file
// that is gone.
#include "core/document/Document.h"
#include "gui/window/RecentFiles.h"
#include "support/WindowTest.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using namespace qkw;
using namespace qkw::test;

class TestRecentFiles : public TWindowTest
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    TRecentFiles *m_recent = nullptr;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString application(const QString &name)
    {
        const QString file = path(name);
        QFile::remove(file);
        QFile::copy(QKW_TEST_FILES u"/applications/two-jobs.qkw"_s, file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        return file;
    }

    // The submenu's items as they show, with whether each is enabled.
    QList<std::pair<QString, bool>> menuItems()
    {
        emit m_recent->Menu()->aboutToShow();
        QList<std::pair<QString, bool>> items;
        for (QAction *action : m_recent->Menu()->actions()) {
            if (!action->isSeparator())
                items.append({action->text(), action->isEnabled()});
        }
        return items;
    }

    QList<QToolButton *> startPageButtons()
    {
        return window().findChild<QWidget *>(u"RecentFilesPanel"_s)->findChildren<QToolButton *>(u"RecentFile"_s);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_settings = std::make_unique<QSettings>(path(u"settings.ini"_s), QSettings::IniFormat);
        m_settings->clear();
        QVERIFY(openWindow());
        m_recent = new TRecentFiles(window(), *m_settings);
    }

    void cleanup()
    {
        closeWindow();
        m_settings.reset();
    }

    void listKeepsTheLastEightOnce_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("into an empty list") << QStringList{} << u"/a.qkw"_s << QStringList{u"/a.qkw"_s};
        QTest::newRow("a new one goes first")
            << QStringList{u"/a.qkw"_s, u"/b.qkw"_s} << u"/c.qkw"_s
            << QStringList{u"/c.qkw"_s, u"/a.qkw"_s, u"/b.qkw"_s};
        QTest::newRow("a known one moves up, once")
            << QStringList{u"/a.qkw"_s, u"/b.qkw"_s, u"/c.qkw"_s} << u"/c.qkw"_s
            << QStringList{u"/c.qkw"_s, u"/a.qkw"_s, u"/b.qkw"_s};
        QStringList eight;
        for (int i = 1; i <= 8; ++i)
            eight << u"/%1.qkw"_s.arg(i);
        QTest::newRow("the oldest of eight drops out")
            << eight << u"/new.qkw"_s << (QStringList{u"/new.qkw"_s} + eight.mid(0, 7));
        QTest::newRow("written the same way")
            << QStringList{u"/x/a.qkw"_s} << u"/x/./y/../a.qkw"_s << QStringList{u"/x/a.qkw"_s};
    }
    void listKeepsTheLastEightOnce()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, added);
        QFETCH(QStringList, expected);
        QCOMPARE(TRecentFiles::WithFirst(list, added), expected);
    }

    // Opening and saving put the file first; a new application that was never saved and a
    // failed Save As put nothing.
    void openedAndSavedFilesAreRecorded()
    {
        const QString opened = application(u"opened.qkw"_s);
        trigger(u"NewWniosek"_s);
        m_recent->Check();
        QCOMPARE(m_recent->Files(), QStringList());

        m_prompter.QueueAnswer(TMsgResult::No); // the new application is given up
        window().Commands().OpenFile(opened);
        QCOMPARE(m_recent->Files(), QStringList{opened});

        m_prompter.QueueFile(path(u"missing-folder/x.qkw"_s));
        trigger(u"SaveWnisekAs"_s);
        m_recent->Check();
        QCOMPARE(m_recent->Files(), QStringList{opened});

        const QString saved = path(u"saved.qkw"_s);
        m_prompter.QueueFile(saved);
        trigger(u"SaveWnisekAs"_s);
        m_recent->Check();
        QCOMPARE(m_recent->Files(), (QStringList{saved, opened}));
        // Kept in the settings for the next run.
        QCOMPARE(m_settings->value(TRecentFiles::SettingsKey()).toStringList(), (QStringList{saved, opened}));
    }

    // The submenu stands in "Plik" right after "Zapisz wniosek jako..."; a file that is gone
    // shows disabled there and on the start page, and when chosen anyway it leaves the list
    // with a message. An existing one opens.
    void menuAndStartPage()
    {
        const QString there = application(u"there.qkw"_s);
        const QString gone = path(u"gone.qkw"_s);
        m_recent->Add(there);
        m_recent->Add(gone); // as an earlier run left the list: a file since deleted, first

        QMenu *fileMenu = nullptr;
        for (QAction *item : window().findChild<QMenuBar *>(u"MainMenu"_s)->actions()) {
            if (item->text() == u"P&lik"_s)
                fileMenu = item->menu();
        }
        QVERIFY(fileMenu);
        const QList<QAction *> items = fileMenu->actions();
        const qsizetype saveAs = items.indexOf(window().Action(u"SaveWnisekAs"_s));
        QCOMPARE(items.value(saveAs + 1)->menu(), m_recent->Menu());
        QCOMPARE(m_recent->Menu()->title(), u"Ostatnio otwierane"_s);

        const auto shown = menuItems();
        QCOMPARE(shown.size(), 3);
        QVERIFY(shown.at(0).first.startsWith(u"&1 gone.qkw"_s));
        QVERIFY(shown.at(0).first.endsWith(u" - brak pliku"_s));
        QCOMPARE(shown.at(0).second, false);
        QVERIFY(shown.at(1).first.startsWith(u"&2 there.qkw"_s));
        QCOMPARE(shown.at(1).second, true);
        QCOMPARE(shown.at(2), (std::pair{u"Wyczyść listę"_s, true}));

        QVERIFY(window().findChild<QWidget *>(u"RecentFilesPanel"_s)->isVisible());
        QList<QToolButton *> buttons = startPageButtons();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->isEnabled(), false);
        QCOMPARE(buttons.at(1)->toolTip(), QDir::toNativeSeparators(there));

        m_recent->OpenRecent(gone);
        QCOMPARE(m_prompter.Messages().size(), 1);
        QCOMPARE(m_prompter.Messages().first().kind, TMsgKind::Warning);
        QVERIFY(m_prompter.Messages().first().text.contains(QDir::toNativeSeparators(gone)));
        QCOMPARE(m_recent->Files(), QStringList{there});
        QVERIFY(!window().Document());

        QCoreApplication::processEvents();
        buttons = startPageButtons();
        QCOMPARE(buttons.size(), 1);
        buttons.first()->click();
        QVERIFY(window().Document());
        QCOMPARE(window().Document()->FileName(), there);
    }

    void clearedListHidesTheStartPagePanel()
    {
        m_recent->Add(application(u"one.qkw"_s));
        m_recent->Clear();
        QCOMPARE(m_recent->Files(), QStringList());
        QVERIFY(!window().findChild<QWidget *>(u"RecentFilesPanel"_s)->isVisible());
        QCOMPARE(menuItems(), (QList<std::pair<QString, bool>>{{u"(brak)"_s, false}}));
    }
};

QTEST_MAIN(TestRecentFiles)
#include "tst_ui_recentfiles.moc"
