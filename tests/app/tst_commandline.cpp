// The program without a window: --new writes a new application, --check verifies files
// with its exit codes, and neither needs a display.
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlUtils.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace qkw;

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QKW_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

void tamperValue(const QString &path, const QString &id, const QString &value)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    TXmlDocument doc;
    LoadXmlFromBytes(doc, file.readAll());
    file.close();
    SetNodeValue(FindNodeById(doc, id), value);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(doc.toXml());
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void newThenCheck();
    void exitCodes();
    void newIntoImpossibleFolder();

private:
    QTemporaryDir m_dir;
};

void TestCommandLine::newThenCheck()
{
    const QString path = m_dir.filePath(u"nowy.qkw"_s);
    const Run created = run({u"--new"_s, path});
    QCOMPARE(created.exitCode, 0);
    QVERIFY2(created.err.isEmpty(), qPrintable(created.err));
    QVERIFY(created.out.isEmpty()); // no "Dokument zapisany!" box, no chatter
    QVERIFY(QFile::exists(path));

    const Run checked = run({u"--check"_s, path});
    QCOMPARE(checked.exitCode, 0);
    QVERIFY2(checked.out.startsWith(path + u": ["_s), qPrintable(checked.out));
    QVERIFY(checked.out.contains(u"Suma kontrolna poprawna"_s));
    // The stored and the computed checksum are both printed, eight hexadecimal digits each.
    QVERIFY(checked.out.contains(QRegularExpression(u"\\[([0-9A-F]{8})\\].*\\[\\1\\]"_s)));
}

void TestCommandLine::exitCodes()
{
    const QString good = m_dir.filePath(u"dobry.qkw"_s);
    const QString changed = m_dir.filePath(u"zmieniony.qkw"_s);
    const QString broken = m_dir.filePath(u"uszkodzony.qkw"_s);
    QCOMPARE(run({u"--new"_s, good}).exitCode, 0);
    QVERIFY(QFile::copy(good, changed));
    tamperValue(changed, u"B1_1_TytulZadania"_s, u"dopisane ręcznie"_s);
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body>");
    }

    Run result = run({u"--check"_s, good, changed});
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.out.contains(changed + u": ["_s));
    QVERIFY(result.out.contains(u"Błędna suma kontrolna"_s));

    result = run({u"--check"_s, changed, broken, good});
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(broken + u": Nie udało się odczytać dokumentu XML"_s), qPrintable(result.err));
    QVERIFY(result.out.contains(good + u": ["_s));

    result = run({u"--check"_s, m_dir.filePath(u"brak.qkw"_s)});
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains(u"nie istnieje"_s));

    QCOMPARE(run({u"--check"_s}).exitCode, 2);
}

void TestCommandLine::newIntoImpossibleFolder()
{
    const QString blocker = m_dir.filePath(u"plik"_s);
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const Run result = run({u"--new"_s, blocker + u"/nowy.qkw"_s});
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains(u"Nie udało się zapisać wniosku"_s));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
