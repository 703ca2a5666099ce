// The print manager: page geometry from the printer, bands stacked onto pages, the second
// pass's header, footer and binding marks, and pages played onto portrait sheets at their
// real size, turned when landscape, with the watermark only on a test print.
#include "PrintFixture.h"

#include "core/common/Error.h"
#include "gui/printing/Page.h"
#include "gui/printing/PageFrame.h"

#include <QTest>

using namespace qkw;
using namespace qkw::test;

namespace {

using THeights = std::vector<std::vector<int>>;

} // namespace

// Each case builds a manager on the fixture's recording printer. Most queue TStackForm bands and
// check placements from fixture.log or the sheets the printer recorded.
class TestPrintManager : public QObject
{
    Q_OBJECT

private slots:
    void geometryFollowsThePrinter_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<int>("offset");
        QTest::newRow("portrait") << int(TPaper::ppA4Portrait) << A4PrintableWidth << A4PrintableHeight << A4Offset;
        QTest::newRow("landscape") << int(TPaper::ppA4Landscape) << A4PrintableHeight << A4PrintableWidth << A4Offset;
    }
    void geometryFollowsThePrinter()
    {
        QFETCH(int, paper);
        QFETCH(int, pageWidth);
        QFETCH(int, pageHeight);
        QFETCH(int, offset);
        TPrintFixture fixture;
        // The printer starts on Letter paper. SetPaper must switch it to A4 portrait even for
        // landscape, because landscape pages are later turned onto portrait sheets.
        fixture.printer.setPageSize(QPageSize(QPageSize::Letter));
        auto manager = fixture.Manager();
        manager->SetPaper(TPaper(paper));
        QCOMPARE(fixture.printer.pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(fixture.printer.pageLayout().orientation(), QPageLayout::Portrait);
        QCOMPARE(manager->PageWidth(), pageWidth);
        QCOMPARE(manager->PageHeight(), pageHeight);
        QCOMPARE(manager->PhysicalOffsetX(), offset);
        // The left margin is 55 layout units counted from the paper edge, minus the part the
        // printer cannot reach. The band width is what remains of the page width.
        QCOMPARE(manager->LeftMargin(), 55 - offset);
        QCOMPARE(manager->BandWidth(), pageWidth - (55 - offset));
        QCOMPARE(manager->BodyHeight(), pageHeight);
        // At 96 units per inch, 80 mm is 80 / 25.4 * 96 ≈ 302.4, rounded down to 302.
        QCOMPARE(manager->HoleSpacing(), 302); // 80 mm
        // ppCurrent keeps the paper chosen last instead of changing it.
        manager->SetPaper(TPaper::ppCurrent);
        QCOMPARE(manager->Paper(), TPaper(paper));
    }

    void printerPaperChecks()
    {
        TPrintFixture fixture;
        // The printer reports only Letter and Legal, so A4 is refused. The page geometry stays
        // unset, with a width of -1.
        fixture.query.sizes = QList<QPageSize>{QPageSize(QPageSize::Letter), QPageSize(QPageSize::Legal)};
        auto manager = fixture.Manager();
        QCOMPARE(FailureOf([&] { manager->SetPaper(TPaper::ppA4Portrait); }), u"Ta drukarka nie wspiera papieru A4!"_s);
        QCOMPARE(manager->PageWidth(), -1);

        // A printer that tells no sizes is used with its own paper, unchecked.
        fixture.query.sizes.reset();
        fixture.printer.setPageSize(QPageSize(QPageSize::Letter));
        manager->SetPaper(TPaper::ppA4Portrait);
        QCOMPARE(fixture.printer.pageLayout().pageSize().id(), QPageSize::Letter);
        QCOMPARE(manager->PageWidth(), int(std::floor((215.9 - 10) / 25.4 * 96)));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("no bands") << u"Brak danych do wydruku."_s;
        QTest::newRow("unknown paper") << u"TPrintManager.SetPaper() >> unknown TPaper!"_s;
        QTest::newRow("page for the current paper") << u"TPage.Create() >> error 1"_s;
        QTest::newRow("drawing on a finished page") << u"TPage.GetCanvas() >> Page already finalized!"_s;
        QTest::newRow("band of another manager") << u"TPrintManager.AddBand() >> band \"Band0\" belongs to no form of this manager!"_s;
    }
    void failures()
    {
        QFETCH(QString, message);
        TPrintFixture fixture;
        auto manager = fixture.Manager();
        auto other = fixture.Manager();
        // Each data row's tag is the key of its action. at() looks the action up by the current
        // tag, so tag and key must match exactly.
        const std::map<QString, std::function<void()>> work{
            {u"no bands"_s, [&] { manager->BuildPages(); }},
            {u"unknown paper"_s, [&] { manager->SetPaper(TPaper(7)); }},
            {u"page for the current paper"_s, [&] { printing::TPage page(10, TPaper::ppCurrent, u"x"_s, 10); }},
            {u"drawing on a finished page"_s,
             [&] {
                 // Finalize closes the page. Asking for a canvas afterwards must fail.
                 printing::TPage page(10, TPaper::ppA4Portrait, u"x"_s, 10);
                 page.Finalize();
                 page.GetCanvas();
             }},
            {u"band of another manager"_s,
             [&] {
                 // The band belongs to a form of the other manager, so adding it to this one is
                 // refused.
                 auto &form = other->CreateForm<TStackForm>(THeights{{10}}, fixture.log);
                 manager->AddBand(form.Band(0));
             }},
        };
        QCOMPARE(FailureOf(work.at(QString::fromUtf8(QTest::currentDataTag()))), message);
        // After any of these failures the manager holds no pages and is not built.
        QCOMPARE(manager->PageCount(), 0);
        QVERIFY(!manager->Built());
    }

    // Pages of A4PrintableHeight layout units without header or footer.
    void bandsStackOntoPages_data()
    {
        QTest::addColumn<THeights>("heights");
        // Each inner list holds one band's heights for the successive calls of that band.
        QTest::addColumn<QList<int>>("pages");   // page of each placement
        QTest::addColumn<QList<int>>("tops");    // top of each placement
        QTest::addColumn<int>("pageCount");
        const int body = A4PrintableHeight;
        // A band exactly as tall as the room left stays on the page. One unit more moves it to the
        // top of a new page.
        QTest::newRow("exactly the room left stays") << THeights{{100}, {body - 100}} << QList<int>{0, 0} << QList<int>{0, 100} << 1;
        QTest::newRow("one unit more starts a page") << THeights{{100}, {body - 99}} << QList<int>{0, 1} << QList<int>{0, 0} << 2;
        QTest::newRow("a whole page fits an empty page") << THeights{{10}, {body}} << QList<int>{0, 1} << QList<int>{0, 0} << 2;
        QTest::newRow("height 0 is left out, again still honoured")
            << THeights{{50}, {0, 30, 0, 20}, {10}} << QList<int>{0, 0, 0, 0} << QList<int>{0, 50, 80, 100} << 1;
        QTest::newRow("called again continues on a new page")
            << THeights{{body - 40, 30, 30}} << QList<int>{0, 0, 1} << QList<int>{0, body - 40, 0} << 2;
    }
    void bandsStackOntoPages()
    {
        QFETCH(THeights, heights);
        QFETCH(QList<int>, pages);
        QFETCH(QList<int>, tops);
        QFETCH(int, pageCount);
        TPrintFixture fixture;
        auto manager = fixture.Manager();
        manager->CreateForm<TStackForm>(heights, fixture.log).QueueAll();
        manager->BuildPages();
        QCOMPARE(manager->PageCount(), pageCount);
        QCOMPARE(int(fixture.log.size()), pages.size());
        for (size_t i = 0; i < fixture.log.size(); ++i) {
            QCOMPARE(fixture.log[i].page, pages[qsizetype(i)]);
            // Every placement starts at the left margin, and its top is the expected offset within
            // its page.
            QCOMPARE(fixture.log[i].at, QPoint(manager->LeftMargin(), tops[qsizetype(i)]));
        }
    }

    void bandTallerThanAPageEndsTheBuild()
    {
        TPrintFixture fixture;
        auto manager = fixture.Manager();
        // The first two bands fit. The third is one unit taller than an empty page, so no page can
        // ever hold it.
        manager->CreateForm<TStackForm>(THeights{{1000}, {1000}, {A4PrintableHeight + 1}}, fixture.log).QueueAll();
        QCOMPARE(FailureOf([&] { manager->BuildPages(); }), u"Band Height is bigger than available space! Can't continue!"_s);
        // The failure discards the pages already made, so PageCount is 0 and Built is false.
        QCOMPARE(manager->PageCount(), 0); // no half-made set of pages is left to print
        QVERIFY(!manager->Built());
        // PrintPages builds again, fails the same way, and sends no sheet to the printer.
        QCOMPARE(FailureOf([&] { manager->PrintPages(true); }), u"Band Height is bigger than available space! Can't continue!"_s);
        QVERIFY(fixture.printer.Sheets().empty()); // nothing printed
    }

    void headerAndFooterCarryFinalPageNumbersAndChecksum()
    {
        TPrintFixture fixture;
        fixture.SetValue(u"crc"_s, u"0A1B2C3D"_s);
        auto manager = fixture.Manager();
        auto &frame = manager->CreateForm<TPageFrameForm>(QDate(2024, 5, 17));
        // Install makes the frame form's header and footer take room on every page. The test then
        // expects the first band below the header.
        frame.Install();
        manager->SetCurrentTitle(u"Wniosek QKW"_s);
        auto &form = manager->CreateForm<TStackForm>(THeights{{600}, {600}, {600}}, fixture.log);
        form.QueueAll();
        manager->PrintPages(true);

        QCOMPARE(manager->HeaderHeight(), TPageFrameForm::HeaderHeight);
        QCOMPARE(manager->FooterHeight(), TPageFrameForm::FooterHeight);
        // The body is the printable height less the header's 25 and the footer's 28 units.
        QCOMPARE(manager->BodyHeight(), A4PrintableHeight - 25 - 28);
        QCOMPARE(fixture.log.front().at.y(), 25); // the first band right below the header
        const auto &sheets = fixture.printer.Sheets();
        QCOMPARE(int(sheets.size()), 3);
        for (int i = 0; i < 3; ++i) {
            const QStringList texts = sheets[size_t(i)].Texts();
            // The page number and the date each appear twice on every sheet. The total of 3 is
            // known only after all three pages are laid out.
            QCOMPARE(texts.count(u" Strona %1 z 3 "_s.arg(i + 1)), 2);
            QVERIFY2(texts.contains(u" Suma kontrolna: 0A1B2C3D "_s), qPrintable(texts.join(u'|')));
            QCOMPARE(texts.count(u" 2024-05-17 "_s), 2);
            QVERIFY(texts.contains(u"Wniosek QKW"_s));
        }
    }

    void bindingMarks_data()
    {
        QTest::addColumn<bool>("duplex");
        QTest::newRow("one-sided") << false;
        QTest::newRow("long-edge duplex") << true;
    }
    void bindingMarks()
    {
        QFETCH(bool, duplex);
        TPrintFixture fixture;
        fixture.query.duplexLongEdge = duplex;
        auto manager = fixture.Manager();
        manager->CreateForm<TStackForm>(THeights{{1000}, {1000}, {1000}}, fixture.log).QueueAll();
        manager->PrintPages(true);
        // The recording printer's device pixels per layout unit, 600 dpi over 96.
        const double scale = 600.0 / 96;
        const int leftMargin = 55 - A4Offset;
        const auto &sheets = fixture.printer.Sheets();
        QCOMPARE(int(sheets.size()), 3);
        for (int page = 0; page < 3; ++page) {
            // With long-edge duplex the odd pages are back sides. Their bands start at x = 0 and
            // the binding mark moves to the right edge.
            const bool back = duplex && page % 2 == 1;
            const TRecordedSheet &sheet = sheets[size_t(page)];
            QCOMPARE(fixture.log[size_t(page)].at.x(), back ? 0 : leftMargin);
            const std::vector<TRecordedShape> marks = sheet.Drawn(QColor(204, 204, 204));
            const std::vector<TRecordedShape> holes = sheet.Drawn(QColor(204, 204, 204), TShapeKind::Ellipse);
            QCOMPARE(int(marks.size()), 1);
            // The mark sits 3 units left of the band on a front side. On a back side it sits 3
            // units in from the right, mirrored about the page.
            const double x = back ? A4PrintableWidth - leftMargin + 3 : leftMargin - 3;
            QCOMPARE(qRound(marks[0].bounds.left() / scale), qRound(x));
            QCOMPARE(qRound(marks[0].bounds.top() / scale), 10);
            QCOMPARE(int(holes.size()), back ? 0 : 2);
            if (!back) {
                const QRectF upper = holes[0].bounds;
                const QRectF lower = holes[1].bounds;
                // The holes' left edge is at 26 units from the paper edge, less the unprintable
                // offset, and each hole is 20 units wide.
                QCOMPARE(qRound(upper.left() / scale), 26 - A4Offset);
                QCOMPARE(qRound(upper.width() / scale), 20);
                // Centres 80 mm apart, symmetric about the middle of the page.
                QCOMPARE(qRound((lower.center().y() - upper.center().y()) / 600 * 25.4), 80);
                // The midpoint of the two hole centres lies within one layout unit of the page's
                // vertical middle.
                QVERIFY(qAbs((upper.center().y() + lower.center().y()) / 2 - A4PrintableHeight * scale / 2) < scale);
            }
        }
    }

    void bandsKeepTheirSizeOnPaper_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("1200 dpi") << 1200;
    }
    void bandsKeepTheirSizeOnPaper()
    {
        QFETCH(int, resolution);
        TPrintFixture fixture;
        TRecordingPrinter printer(resolution);
        printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        TPrintManager manager(*fixture.document, printer, nullptr, &fixture.query);
        auto &form = manager.CreateForm<TStackForm>(THeights{{96}, {48}}, fixture.log);
        auto &label = form.Band(1).Add<TLabel>(u"Tekst"_s, u"Zażółć gęślą jaźń"_s);
        label.SetGeometry(0, 0, 300, 20);
        form.QueueAll();
        manager.PrintPages(true);
        const TRecordedSheet &sheet = printer.Sheets().at(0);
        // The first band's outline: one inch tall and the band width wide.
        const QRectF outline = sheet.Drawn(Qt::black).at(0).bounds;
        // The outline's bounds fall one layout unit short of the band. At 300 dpi, a band of 96
        // units is 300 pixels, and the bounds measure 300 - 3.125.
        QCOMPARE(qRound(outline.height() + 1.0 * resolution / 96), resolution);
        QCOMPARE(qRound((outline.width() + 1.0 * resolution / 96) * 96 / resolution), manager.BandWidth());
        // Text of 15 layout units is 15/96 inch high, one inch below the first band.
        const TRecordedText *text = sheet.Find(u"Zażółć"_s);
        QVERIFY(text);
        // A font of 15 layout units is 15/96 inch tall, e.g. 46.875 pixels at 300 dpi.
        QCOMPARE(qRound(text->size * 96 / resolution), 15);
        // The label sits in the second band, which starts one inch down. So its baseline lies
        // between 1 and 1.25 inches.
        QVERIFY(text->position.y() > resolution && text->position.y() < resolution * 1.25);
    }

    void landscapePagesTurnOntoPortraitSheets_data()
    {
        QTest::addColumn<bool>("final");
        QTest::newRow("final print") << true;
        QTest::newRow("test print") << false;
    }
    void landscapePagesTurnOntoPortraitSheets()
    {
        QFETCH(bool, final);
        TPrintFixture fixture;
        auto manager = fixture.Manager();
        // The negative height asks for the second band on a landscape page, which that page's
        // title and paper confirm below.
        auto &form = manager->CreateForm<TStackForm>(THeights{{100}, {-100}}, fixture.log);
        form.Band(1).Add<TLabel>(u"Poziomo"_s, u"Strona pozioma"_s).SetGeometry(0, 0, 300, 20);
        form.Band(0).Add<TLabel>(u"Pionowo"_s, u"Strona pionowa"_s).SetGeometry(0, 0, 300, 20);
        form.QueueAll();
        manager->PrintPages(final);

        QCOMPARE(manager->PageCount(), 2);
        QCOMPARE(manager->Page(0).Paper(), TPaper::ppA4Portrait);
        QCOMPARE(manager->Page(1).Paper(), TPaper::ppA4Landscape);
        QCOMPARE(manager->Page(1).Title(), u"Tytuł Band1"_s);
        QCOMPARE(manager->Page(0).Title(), QString());
        // The printer itself stays in portrait. The turn is applied when each page is drawn.
        QCOMPARE(fixture.printer.pageLayout().orientation(), QPageLayout::Portrait);

        const auto &sheets = fixture.printer.Sheets();
        QCOMPARE(int(sheets.size()), 2);
        const TRecordedText *upright = sheets[0].Find(u"Strona pionowa"_s);
        const TRecordedText *turned = sheets[1].Find(u"Strona pozioma"_s);
        QVERIFY(upright && turned);
        QVERIFY(qFuzzyIsNull(upright->transform.m12()));
        // m11 of zero and a positive m12 mean a quarter turn clockwise, not a mirror or a half
        // turn.
        QVERIFY(turned->transform.m12() > 0); // a quarter turn clockwise: text runs down the sheet
        QVERIFY(qFuzzyIsNull(turned->transform.m11()));
        // The landscape page's top edge runs down the right side of the sheet.
        const double sheetWidth = fixture.printer.pageRect(QPrinter::DevicePixel).width();
        QVERIFY(turned->position.x() > sheetWidth * 0.9);

        for (int i = 0; i < 2; ++i) {
            const std::vector<TRecordedShape> watermarks = sheets[size_t(i)].Drawn(QColor(170, 170, 170));
            QCOMPARE(int(watermarks.size()), final ? 0 : 1);
            if (!final) {
                // Across the middle of the page, turned with it.
                QCOMPARE(watermarks[0].kind, TShapeKind::Path);
                QCOMPARE(qRound(watermarks[0].penWidth), 5);
                const QRectF mark = watermarks[0].bounds;
                // On the portrait sheet the watermark is wider than tall. On the turned page it is
                // taller than wide, because it turns with the page.
                QCOMPARE(mark.width() > mark.height(), i == 0);
                const QRectF sheet = fixture.printer.pageRect(QPrinter::DevicePixel);
                // Both centres lie within a tenth of the sheet's width and height of its middle.
                QVERIFY(qAbs(mark.center().x() - sheet.width() / 2) < sheet.width() / 10);
                QVERIFY(qAbs(mark.center().y() - sheet.height() / 2) < sheet.height() / 10);
            }
        }
    }

    void printingAfterPreviewDoesNotLayOutAgain()
    {
        TPrintFixture fixture;
        auto manager = fixture.Manager();
        auto &form = manager->CreateForm<TStackForm>(THeights{{300, 300}, {700}}, fixture.log);
        form.QueueAll();
        manager->BuildPages();
        // The fill calls and the first page's address are kept. A second build or a print must
        // reuse these pages rather than lay them out again.
        const int calls = form.TotalCalls();
        const printing::TPage *first = &manager->Page(0);
        manager->BuildPages();
        manager->PrintPages(false);
        QCOMPARE(form.TotalCalls(), calls);
        QCOMPARE(&manager->Page(0), first);
        QCOMPARE(int(fixture.printer.Sheets().size()), manager->PageCount());
    }

    void pageRangeChosenOnThePrinter()
    {
        TPrintFixture fixture;
        auto manager = fixture.Manager();
        manager->CreateForm<TPageFrameForm>(QDate(2024, 1, 2)).Install();
        manager->CreateForm<TStackForm>(THeights{{900}, {900}, {900}, {900}}, fixture.log).QueueAll();
        // Only pages 2 and 3 of 4 are printed. Their numbers still count all four pages.
        fixture.printer.setPrintRange(QPrinter::PageRange);
        fixture.printer.setFromTo(2, 3);
        manager->PrintPages(true);
        const auto &sheets = fixture.printer.Sheets();
        QCOMPARE(int(sheets.size()), 2);
        QVERIFY(sheets[0].Texts().contains(u" Strona 2 z 4 "_s));
        QVERIFY(sheets[1].Texts().contains(u" Strona 3 z 4 "_s));
    }

    void failedPrinterEndsThePrint()
    {
        TPrintFixture fixture;
        fixture.printer.Print().name = u"Biuro"_s;
        auto manager = fixture.Manager();
        manager->CreateForm<TStackForm>(THeights{{900}, {900}, {900}}, fixture.log).QueueAll();

        // The printer refuses to begin. The built pages are kept, so a later PrintPages can try
        // again.
        fixture.printer.Paint().refuseBegin = true;
        QCOMPARE(FailureOf([&] { manager->PrintPages(true); }), u"Nie można rozpocząć wydruku na drukarce \"Biuro\"."_s);
        QVERIFY(manager->Built()); // the pages stay for another try

        fixture.printer.Paint().refuseBegin = false;
        // The printer fails on the second page. The print stops, and the job is aborted exactly
        // once.
        fixture.printer.Print().refuseNewPageAt = 2;
        QCOMPARE(FailureOf([&] { manager->PrintPages(true); }),
                 u"Drukarka \"Biuro\" zgłosiła błąd przy stronie 2 z 3. Wydruk przerwano."_s);
        QCOMPARE(fixture.printer.Print().abortCalls, 1);
    }

    void pdfFileThatCannotBeWritten()
    {
        TPrintFixture fixture;
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the PDF file cannot be created and the message names the
        // path.
        const QString path = u"/nonexistent-folder/wniosek.pdf"_s;
        pdf.setOutputFileName(path);
        TPrintManager manager(*fixture.document, pdf);
        manager.CreateForm<TStackForm>(THeights{{100}}, fixture.log).QueueAll();
        QCOMPARE(FailureOf([&] { manager.PrintPages(true); }), u"Nie można utworzyć pliku \"%1\"."_s.arg(path));
    }

    void progressIsReportedForEachPass()
    {
        struct TLog : TPrintProgress
        {
            QStringList events;
            void Open(int maximum, const QString &text) override { events << u"open %1 %2"_s.arg(maximum).arg(text); }
            void SetActionText(const QString &text) override { events << text; }
            void SetMaximum(int maximum) override { events << u"max %1"_s.arg(maximum); }
            void Advance() override { events << u"+"_s; }
            void Close() override { events << u"close"_s; }
        } progress;
        TPrintFixture fixture;
        auto manager = fixture.Manager(&progress);
        manager->CreateForm<TStackForm>(THeights{{800}, {800}}, fixture.log).QueueAll();
        manager->PrintPages(true);
        // The events are two open–advance–close passes. The first opens with 2, advances twice,
        // switches to the formatting text with a maximum of 2, advances twice and closes. The
        // print pass opens with 2, advances twice and closes.
        QCOMPARE(progress.events,
                 QStringList({u"open 2 Przygotowywanie danych..."_s, u"+"_s, u"+"_s, u"Formatowanie stron..."_s,
                              u"max 2"_s, u"+"_s, u"+"_s, u"close"_s, u"open 2 Drukowanie..."_s, u"+"_s, u"+"_s,
                              u"close"_s}));
    }
};

QTEST_MAIN(TestPrintManager)
#include "tst_printmanager.moc"
