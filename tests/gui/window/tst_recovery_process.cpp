// Recovery copies across real processes: a window that typed into a field and was killed
// with SIGKILL is restored by the next start with the typed value, the user's file byte for
// byte unchanged; two windows running at once each keep and restore only their own copy.
// The windows are recovery_session processes (the program's start with scripted answers),
// their data folder a temporary one.

#include "support/Files.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using qkw::test::readAll;

} // namespace

class TestRecoveryProcess : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_running;

    QString recoveryFolder() const { return m_dir.filePath(u"data/Generator Wniosków QKW/recovery"_s); }

    QStringList copies() const
    {
        return QDir(recoveryFolder()).entryList({u"*.qkw"_s}, QDir::Files, QDir::Name);
    }

    // The user's application `name`, a copy of a golden file.
    QString usersFile(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        if (!QFile::copy(QKW_TEST_FILES u"/applications/two-jobs.qkw"_s, path))
            return {};
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    std::unique_ptr<QProcess> start(const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"XDG_DATA_HOME"_s, m_dir.filePath(u"data"_s));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(QKW_RECOVERY_SESSION), arguments);
        return process;
    }

    // A window that opened `file`, typed `text` and keeps running; returns once its copy is
    // on the disk (one more copy in the folder than before).
    QProcess *startTyping(const QString &file, const QString &text)
    {
        const qsizetype before = copies().size();
        m_running.push_back(
            start({u"--file"_s, file, u"--type"_s, text, u"--interval"_s, u"300"_s, u"--stay"_s}));
        QProcess *process = m_running.back().get();
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && copies().size() <= before && process->state() != QProcess::NotRunning)
            QTest::qWait(100);
        return copies().size() > before ? process : nullptr;
    }

    void kill(QProcess *process)
    {
        process->kill(); // SIGKILL: nothing of the program runs any more
        QVERIFY(process->waitForFinished(10000));
        QCOMPARE(process->exitStatus(), QProcess::CrashExit);
    }

    // A new start answering "Tak" to the offer; what it printed.
    QStringList restoreRun()
    {
        std::unique_ptr<QProcess> process = start({u"--answer"_s, u"yes"_s});
        if (!process->waitForFinished(60000) || process->exitCode() != 0)
            return {u"failed"_s};
        return QString::fromUtf8(process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void cleanup()
    {
        for (auto &process : m_running) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
        m_running.clear();
        QDir(m_dir.filePath(u"data"_s)).removeRecursively();
    }

    void killedWindowIsRestored()
    {
        const QString file = usersFile(u"user.qkw"_s);
        const QByteArray original = readAll(file);
        QProcess *window = startTyping(file, u"Fundacja Po Awarii"_s);
        QVERIFY(window);
        QCOMPARE(readAll(file), original);
        kill(window);
        QCOMPARE(copies().size(), 1);

        const QStringList printed = restoreRun();
        QCOMPARE(printed, (QStringList{u"asked 1"_s, u"document %1 1"_s.arg(file), u"name Fundacja Po Awarii"_s,
                                       u"ready"_s}));
        QCOMPARE(readAll(file), original);
        QVERIFY(!QFile::exists(m_dir.filePath(u"user.bak"_s)));
        // That start ended cleanly (as after "Nie" on closing): nothing is left to offer.
        QCOMPARE(copies(), QStringList());
        QCOMPARE(restoreRun(), (QStringList{u"asked 0"_s, u"name "_s, u"ready"_s}));
    }

    void twoWindowsKeepTheirOwnCopies()
    {
        const QString first = usersFile(u"first.qkw"_s);
        const QString second = usersFile(u"second.qkw"_s);
        QProcess *firstWindow = startTyping(first, u"Pierwsza Fundacja"_s);
        QVERIFY(firstWindow);
        QProcess *secondWindow = startTyping(second, u"Druga Fundacja"_s);
        QVERIFY(secondWindow);
        QCOMPARE(copies().size(), 2);

        // While the second window runs, only the first one's copy is offered.
        kill(firstWindow);
        QCOMPARE(restoreRun(), (QStringList{u"asked 1"_s, u"document %1 1"_s.arg(first),
                                            u"name Pierwsza Fundacja"_s, u"ready"_s}));
        QCOMPARE(copies().size(), 1);
        QCOMPARE(secondWindow->state(), QProcess::Running);

        kill(secondWindow);
        QCOMPARE(restoreRun(), (QStringList{u"asked 1"_s, u"document %1 1"_s.arg(second),
                                            u"name Druga Fundacja"_s, u"ready"_s}));
        QCOMPARE(copies(), QStringList());
        QCOMPARE(readAll(first), readAll(QKW_TEST_FILES u"/applications/two-jobs.qkw"_s));
        QCOMPARE(readAll(second), readAll(QKW_TEST_FILES u"/applications/two-jobs.qkw"_s));
    }
};

QTEST_GUILESS_MAIN(TestRecoveryProcess)
#include "tst_recovery_process.moc"
#include "support/Files.h"
