// `generator-qkw --export-pdf` run as the user runs it, its PDF read back with poppler: a
// final export carries the saved checksum on every page, a test export "PRÓBA"; an
// application that fails the verification or cannot be read gives no PDF.
#include "PrintedApplication.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qkw;
using namespace qkw::test;

namespace {

// The outcome of one run of the command: its exit code, or -1 when the process did not exit
// normally, and everything it wrote to standard error.
struct TRun
{
    int exitCode = -1;
    QString err;
};

// Starts the program with "--export-pdf" put before `arguments` and waits at most 120 seconds; a
// crash gives -1, so it can never equal the expected codes 0, 1 or 2.
TRun exportPdf(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_s); // the command needs no display of its own
    environment.remove(u"DISPLAY"_s);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QKW_PROGRAM), QStringList{u"--export-pdf"_s} + arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// Runs a poppler tool and returns its standard output. The exit code is not checked, so a failing
// tool yields empty or partial text, and the assertions that follow fail on that text.
QString tool(const QString &name, const QStringList &arguments)
{
    QProcess process;
    process.start(name, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestExportPdf : public QObject
{
    Q_OBJECT

private slots:
    // Skips the whole test when poppler is missing. Saves one filled two-job application once,
    // shared by every row. The checksum is read after SaveAs, because the final export must print
    // the saved value.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("poppler-utils is not installed (scripts/install-deps.sh installs it)");
        QVERIFY(m_dir.isValid());
        std::unique_ptr<TDocument> document = FilledApplication(2);
        m_file = m_dir.filePath(u"wniosek.qkw"_s);
        QVERIFY(document->SaveAs(m_file));
        m_crc = document->SavedCRC();
    }

    void everyPageCarriesItsNumberAndTheMark_data()
    {
        QTest::addColumn<bool>("test");
        QTest::newRow("final") << false;
        QTest::newRow("test") << true;
    }
    // Each page is extracted on its own with -f/-l, so "Strona N z count" is proved per page and
    // not just somewhere in the file.
    void everyPageCarriesItsNumberAndTheMark()
    {
        QFETCH(bool, test);
        const QString pdf = m_dir.filePath(test ? u"proba.pdf"_s : u"wniosek.pdf"_s);
        const TRun run = exportPdf(test ? QStringList{m_file, pdf, u"--test"_s} : QStringList{m_file, pdf});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        const QString info = tool(u"pdfinfo"_s, {pdf});
        const QRegularExpressionMatch pages = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
        QVERIFY2(pages.hasMatch(), qPrintable(info));
        const int count = pages.captured(1).toInt();
        QVERIFY(count > 10);
        // Accepts an A4 height of 841 or 842 pt, with an optional fraction.
        QVERIFY2(info.contains(QRegularExpression(u"Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"_s)),
                 qPrintable(info));
        QVERIFY2(info.contains(u"Title:           Wniosek QKW - wniosek"_s), qPrintable(info));
        QVERIFY2(info.contains(u"Creator:         Generator Wniosków QKW 1.1.4.101"_s), qPrintable(info));

        // A test export carries "PRÓBA" where a final export carries the saved checksum.
        const QString mark = test ? u"PRÓBA"_s : m_crc;
        for (int page = 1; page <= count; ++page) {
            const QString text = tool(u"pdftotext"_s, {u"-f"_s, QString::number(page), u"-l"_s, QString::number(page),
                                                        u"-layout"_s, pdf, u"-"_s});
            QVERIFY2(text.contains(u"Strona %1 z %2"_s.arg(page).arg(count)), qPrintable(text));
            QVERIFY2(text.contains(u"Suma kontrolna: "_s + mark), qPrintable(text));
        }
        const QString fonts = tool(u"pdffonts"_s, {pdf});
        // mid(2) drops pdffonts' header and rule lines. Each remaining row must show "yes"
        // followed by two yes/no columns and the object and generation numbers, so every font is
        // embedded.
        for (const QString &line : fonts.split(u'\n').mid(2)) {
            if (!line.trimmed().isEmpty())
                QVERIFY2(line.contains(QRegularExpression(u"\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"_s)),
                         qPrintable(line));
        }
    }

    // Exit code 1 means the verification failed, and 2 means the input could not be read; `said`
    // must appear in standard error.
    void refusedExports_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("not verified") << u"new"_s << 1 << u"Weryfikacja zakończona z błędami."_s;
        QTest::newRow("unreadable") << u"damaged"_s << 2 << u"uszkodzony.qkw"_s;
        QTest::newRow("missing file") << u"missing"_s << 2 << u"brak.qkw"_s;
    }
    void refusedExports()
    {
        QFETCH(QString, input);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QString file;
        if (input == u"new"_s) {
            file = m_dir.filePath(u"nowy.qkw"_s);
            QVERIFY(TDocument::Create(QString())->SaveAs(file));
        } else if (input == u"damaged"_s) {
            file = m_dir.filePath(u"uszkodzony.qkw"_s);
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            // The file is HTML, not an application, so reading it fails.
            damaged.write("<html><body><form>");
        } else {
            // This path is never created.
            file = m_dir.filePath(u"brak.qkw"_s);
        }
        // All rows share one output path, and each row must leave no file there.
        const QString pdf = m_dir.filePath(u"odmowa.pdf"_s);
        const TRun run = exportPdf({file, pdf});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        QVERIFY(!QFile::exists(pdf));
    }

private:
    // The directory lives as long as the test object, so the application saved in initTestCase
    // stays available to every test function.
    QTemporaryDir m_dir;
    QString m_file;
    QString m_crc;
};

QTEST_MAIN(TestExportPdf)
#include "tst_exportpdf.moc"
