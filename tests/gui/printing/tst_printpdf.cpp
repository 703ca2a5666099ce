// A PDF written through the print manager, read back with poppler's tools: the page count,
// A4 portrait sheets, "Strona i z N" and the checksum on every page, text kept as text in
// embedded fonts.
#include "PrintFixture.h"

#include "gui/printing/PageFrame.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qkw;
using namespace qkw::test;

namespace {

// Runs a tool and returns its standard output decoded as UTF-8. A tool that cannot start, runs
// past 30 s or exits non-zero yields "<tool failed>" instead; no check below matches that text,
// and the failing check prints it as its message.
QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return u"<%1 failed>"_s.arg(tool);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestPrintPdf : public QObject
{
    Q_OBJECT

private slots:
    // Each row runs the whole test once, once as a final print and once as a test print, and both
    // must read back the same way.
    void pdfReadsBackAsPrinted_data()
    {
        QTest::addColumn<bool>("final");
        QTest::newRow("final print") << true;
        QTest::newRow("test print") << false;
    }
    void pdfReadsBackAsPrinted()
    {
        QFETCH(bool, final);
        // Only pdftotext is looked for; pdfinfo and pdffonts, used below, come from the same
        // package.
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("poppler-utils is not installed (scripts/install-deps.sh installs it)");
        QTemporaryDir dir;
        const QString path = dir.filePath(u"wniosek.pdf"_s);
        TPrintFixture fixture;
        fixture.SetValue(u"crc"_s, u"5E6F7A8B"_s);
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
        pdf.setPageSize(QPageSize(QPageSize::Letter)); // the manager prints on A4 whatever was set
        TPrintManager manager(*fixture.document, pdf);
        manager.CreateForm<TPageFrameForm>(QDate(2024, 5, 17)).Install();
        // Three bands, which the page count check below expects to come out as three pages.
        auto &form = manager.CreateForm<TStackForm>(std::vector<std::vector<int>>{{700}, {700}, {-300}}, fixture.log);
        // The label's Polish letters must come back from pdftotext at the end, which holds only
        // when they are written as text with a usable character mapping.
        form.Band(0).Add<TLabel>(u"Tekst"_s, u"Zażółć gęślą jaźń"_s).SetGeometry(10, 10, 400, 20);
        form.QueueAll();
        manager.PrintPages(final);

        const QString info = run(u"pdfinfo"_s, {path});
        // "3" followed at once by the line end admits exactly three pages, so 13 or 30 do not
        // match.
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+3\\n"_s)), qPrintable(info));
        // 595 x 841 or 842 points, with any fraction, which pdfinfo names A4; the Letter size set
        // above would fail here.
        QVERIFY2(info.contains(QRegularExpression(u"Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"_s)), qPrintable(info));

        // Each page is extracted on its own, with -f and -l at the same number, so the footer and
        // the checksum are proved on every page and not just somewhere in the file.
        for (int page = 1; page <= 3; ++page) {
            const QString text = run(u"pdftotext"_s, {u"-f"_s, QString::number(page), u"-l"_s, QString::number(page),
                                                     u"-layout"_s, path, u"-"_s});
            QVERIFY2(text.contains(u"Strona %1 z 3"_s.arg(page)), qPrintable(text));
            QVERIFY2(text.contains(u"Suma kontrolna: 5E6F7A8B"_s), qPrintable(text));
            QCOMPARE(text.contains(u"WYDRUK"_s), false); // the watermark is outlined, not text
        }
        QVERIFY(run(u"pdftotext"_s, {path, u"-"_s}).contains(u"Zażółć gęślą jaźń"_s));
        const QString fonts = run(u"pdffonts"_s, {path});
        QVERIFY2(fonts.contains(u"LiberationSans"_s), qPrintable(fonts));
        // Every font embedded (the column after the encoding).
        for (const QString &line : fonts.split(u'\n').mid(2)) {
            // mid(2) skips the heading and rule lines of the pdffonts table, and the blank
            // trailing line is passed over. The pattern needs "yes" in the emb column, followed by
            // the sub and uni columns and the object and generation numbers that close the line.
            if (!line.trimmed().isEmpty())
                QVERIFY2(line.contains(QRegularExpression(u"\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"_s)), qPrintable(line));
        }
    }
};

QTEST_MAIN(TestPrintPdf)
#include "tst_printpdf.moc"
