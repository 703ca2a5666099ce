// The program without a window: --new writes a new application, --check verifies files
// with its exit codes, and neither needs a display.
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlUtils.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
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
    const QString path = m_dir.filePath(QStringLiteral("nowy.qkw"));
    const Run created = run({QStringLiteral("--new"), path});
    QCOMPARE(created.exitCode, 0);
    QVERIFY2(created.err.isEmpty(), qPrintable(created.err));
    QVERIFY(created.out.isEmpty()); // no "Dokument zapisany!" box, no chatter
    QVERIFY(QFile::exists(path));

    const Run checked = run({QStringLiteral("--check"), path});
    QCOMPARE(checked.exitCode, 0);
    QVERIFY2(checked.out.startsWith(path + QStringLiteral(": [")), qPrintable(checked.out));
    QVERIFY(checked.out.contains(QStringLiteral("Suma kontrolna poprawna")));
    // The stored and the computed checksum are both printed, eight hexadecimal digits each.
    QVERIFY(checked.out.contains(QRegularExpression(QStringLiteral("\\[([0-9A-F]{8})\\].*\\[\\1\\]"))));
}

void TestCommandLine::exitCodes()
{
    const QString good = m_dir.filePath(QStringLiteral("dobry.qkw"));
    const QString changed = m_dir.filePath(QStringLiteral("zmieniony.qkw"));
    const QString broken = m_dir.filePath(QStringLiteral("uszkodzony.qkw"));
    QCOMPARE(run({QStringLiteral("--new"), good}).exitCode, 0);
    QVERIFY(QFile::copy(good, changed));
    tamperValue(changed, QStringLiteral("B1_1_TytulZadania"), QStringLiteral("dopisane ręcznie"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body>");
    }

    Run result = run({QStringLiteral("--check"), good, changed});
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.out.contains(changed + QStringLiteral(": [")));
    QVERIFY(result.out.contains(QStringLiteral("Błędna suma kontrolna")));

    result = run({QStringLiteral("--check"), changed, broken, good});
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(broken + QStringLiteral(": Nie udało się odczytać dokumentu XML")), qPrintable(result.err));
    QVERIFY(result.out.contains(good + QStringLiteral(": [")));

    result = run({QStringLiteral("--check"), m_dir.filePath(QStringLiteral("brak.qkw"))});
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains(QStringLiteral("nie istnieje")));

    QCOMPARE(run({QStringLiteral("--check")}).exitCode, 2);
}

void TestCommandLine::newIntoImpossibleFolder()
{
    const QString blocker = m_dir.filePath(QStringLiteral("plik"));
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const Run result = run({QStringLiteral("--new"), blocker + QStringLiteral("/nowy.qkw")});
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains(QStringLiteral("Nie udało się zapisać wniosku")));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
