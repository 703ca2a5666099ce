// The print preview page: its zoom list and the steps between levels, the fit modes with their
// check marks, page navigation and its label, the wheel, the drawn page with frame and shadow,
// and closing back to the editable window.
#include "core/config/Configuration.h"
#include "gui/printing/Page.h"
#include "gui/printing/PrintManager.h"
#include "gui/window/PrintPreview.h"
#include "gui/window/PrintPreviewViewport.h"
#include "gui/window/PrintPreviewZoom.h"
#include "support/SampleApplication.h"
#include "support/WindowTest.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QWheelEvent>

using namespace qkw;
using namespace qkw::preview;
using namespace qkw::test;

// Each slot gets a fresh window in init and closes it in cleanup; only the temporary directory and
// the configuration set in initTestCase are kept for the whole run.
class TestPrintPreview : public TWindowTest
{
    Q_OBJECT

private:
    // Holds the files of the filled application opened by each test; it is removed when the test
    // object goes.
    QTemporaryDir m_dir;

    TPrintPreview &preview()
    {
        // The preview is the widget at the print preview index of the top notebook, next to the
        // edit page.
        return *qobject_cast<TPrintPreview *>(window().TopNotebook()->widget(TMain::PrintPreviewPage));
    }
    QAction *previewAction(const QString &name) { return preview().Action(name); }
    int pageCount() { return preview().Manager()->PageCount(); }

    // The filled one-job application, opened and shown in the preview.
    void openPreview()
    {
        // The filled application with one job, written under the temporary directory.
        openFilledApplication(m_dir.path(), 1);
        trigger(u"PrintPreview"_s);
        QVERIFY(preview().IsOpen());
        // An empty prompter means the preview opened without any message to the user.
        QVERIFY(m_prompter.Messages().isEmpty());
    }
    void wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        // The event goes to the inner viewport of the preview at its centre, with no pixel delta
        // and a vertical angle delta; positive values turn away from the user.
        QWidget *target = preview().Viewport()->viewport();
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set once, before any window opens, so every test's printout is built with both items set
        // to Nie.
        Configuration().GetItem(u"UseAZ4"_s).Value = u"Nie"_s;
        Configuration().GetItem(u"UseBZ4"_s).Value = u"Nie"_s;
    }
    void init() { QVERIFY(openWindow(true)); }
    void cleanup() { closeWindow(); }

    void zoomList()
    {
        QComboBox *combo = preview().ZoomCombo();
        QCOMPARE(combo->objectName(), u"PrintPreviewZoomCombo"_s);
        // Two fit modes come first, then eleven fixed levels from 25 % to 400 %.
        QCOMPARE(combo->count(), 13);
        QCOMPARE(combo->itemText(0), u"Dopasuj do szerokości"_s);
        QCOMPARE(combo->itemText(1), u"Cala strona"_s);
        QCOMPARE(combo->itemText(2), u"Powiększenie   25 %"_s);
        QCOMPARE(combo->itemText(5), u"Powiększenie 100 %"_s);
        QCOMPARE(combo->itemText(12), u"Powiększenie 400 %"_s);
        // Zoom is counted in hundredths of a percent, and the level list shares the combo's
        // indices: entry 5 is 10000, that is 100 %, and entry 10 is 250 %.
        QCOMPARE(ZoomLevels().at(Zoom100).Zoom, 10000);
        QCOMPARE(ZoomLevels().at(10).Zoom, 25000);
    }

    void zoomForEntry_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<int>("zoom");
        // A4 in pixels at 96 dots per inch.
        const QSize a4(794, 1123);
        // (826 - 26 - 16) × 10000 ÷ 794 = 9874.06
        QTest::newRow("fit width") << int(ZoomFitWidth) << QSize(826, 400) << a4 << 9874;
        // the height decides: (500 - 26) × 10000 ÷ 1123 = 4220.8
        QTest::newRow("whole page, tall page") << int(ZoomWholePage) << QSize(846, 500) << a4 << 4221;
        // the width decides: (400 - 26) × 10000 ÷ 1123 = 3330.4
        QTest::newRow("whole page, landscape") << int(ZoomWholePage) << QSize(400, 2000) << QSize(1123, 794) << 3330;
        // A fixed level ignores the viewport and the page.
        QTest::newRow("fixed 250 %") << 10 << QSize(100, 100) << a4 << 25000;
        // With no entry chosen the zoom falls back to 100 %.
        QTest::newRow("no selection") << -1 << QSize(826, 400) << a4 << 10000;
        // When the margins take the whole viewport the zoom stays at 1, the smallest positive
        // value.
        QTest::newRow("viewport smaller than the margins") << int(ZoomFitWidth) << QSize(20, 20) << a4 << 1;
        // A page of zero size gives 100 % instead of a ratio against zero.
        QTest::newRow("empty page") << int(ZoomWholePage) << QSize(826, 400) << QSize(0, 0) << 10000;
    }
    void zoomForEntry()
    {
        QFETCH(int, entry);
        QFETCH(QSize, client);
        QFETCH(QSize, page);
        QFETCH(int, zoom);
        // The last argument, 16, is taken off the width in fit-width mode only; the whole-page
        // rows above count just the 26 px margin.
        QCOMPARE(ZoomFor(entry, client, page, 16), zoom);
    }

    void nearestLevel_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("entry");
        // Zooms below the first level map to the 25 % entry and those above the last to the 400 %
        // entry; an exact tie between two levels takes the lower one.
        QTest::newRow("below 25 %") << 100 << 2;
        QTest::newRow("tie 25/50 goes down") << 3750 << 2;
        QTest::newRow("just above the tie") << 3751 << 3;
        QTest::newRow("tie 100/125 goes down") << 11250 << 5;
        // The fit-width zoom of 9874 lies nearer to 100 % than to 75 %.
        QTest::newRow("nearer to 100") << 9874 << 5;
        QTest::newRow("tie 300/400 goes down") << 35000 << 11;
        QTest::newRow("above 400 %") << 90000 << 12;
    }
    void nearestLevel()
    {
        QFETCH(int, zoom);
        QFETCH(int, entry);
        QCOMPARE(NearestLevel(zoom), entry);
    }

    void opensAtRealSizeOnTheFirstPage()
    {
        openPreview();
        QCOMPARE(window().TopNotebook()->currentIndex(), TMain::PrintPreviewPage);
        QVERIFY(pageCount() > 2);
        // The preview opens at 100 % with its menu action checked, showing page 1 of all pages in
        // the label.
        QCOMPARE(preview().ZoomCombo()->currentIndex(), int(Zoom100));
        QCOMPARE(preview().Viewport()->PreviewZoom(), 10000);
        QCOMPARE(preview().InfoLabel()->text(), u"Strona 1 z %1"_s.arg(pageCount()));
        QCOMPARE(preview().CurrentPage(), &preview().Manager()->Page(0));
        QVERIFY(previewAction(u"PreviewZoom100"_s)->isChecked());

        // Opened again after a change of zoom and page: back to 100 % and the first page.
        previewAction(u"PreviewLastPage"_s)->trigger();
        // Zoom and page are both changed before opening again, so the reset of each can be seen.
        previewAction(u"PreviewZoomPage"_s)->trigger();
        // Idle processing runs before the preview command is triggered again.
        idle();
        trigger(u"PrintPreview"_s);
        QCOMPARE(window().TopNotebook()->currentIndex(), TMain::PrintPreviewPage);
        QCOMPARE(preview().PreviewPageIndex(), 0);
        QCOMPARE(preview().ZoomCombo()->currentIndex(), int(Zoom100));
    }

    void fitModesCarryTheirCheckMark_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("entry");
        QTest::newRow("fit width") << u"PreviewZoomWidth"_s << int(ZoomFitWidth);
        QTest::newRow("whole page") << u"PreviewZoomPage"_s << int(ZoomWholePage);
        QTest::newRow("100 %") << u"PreviewZoom100"_s << int(Zoom100);
    }
    void fitModesCarryTheirCheckMark()
    {
        QFETCH(QString, command);
        QFETCH(int, entry);
        openPreview();
        // Entry 9 is a fixed level, so none of the three fit actions may be checked before the
        // command.
        preview().ZoomCombo()->setCurrentIndex(9);
        for (const char *name : {"PreviewZoomWidth", "PreviewZoomPage", "PreviewZoom100"})
            QVERIFY2(!previewAction(QString::fromLatin1(name))->isChecked(), name);
        previewAction(command)->trigger();
        QCOMPARE(preview().ZoomCombo()->currentIndex(), entry);
        for (const char *name : {"PreviewZoomWidth", "PreviewZoomPage", "PreviewZoom100"})
            QCOMPARE(previewAction(QString::fromLatin1(name))->isChecked(), command == QString::fromLatin1(name));
        // Triggered again it stays checked.
        previewAction(command)->trigger();
        QVERIFY(previewAction(command)->isChecked());
    }

    void fitWidthFillsTheViewport()
    {
        openPreview();
        TPrintPreviewViewport *viewport = preview().Viewport();
        previewAction(u"PreviewZoomWidth"_s)->trigger();
        QCoreApplication::processEvents();
        // The page, its frame, shadow and margins fit the width: nothing to scroll sideways.
        QCOMPARE(viewport->horizontalScrollBar()->maximum(), 0);
        // The page with its frame, shadow and margins fits the viewport width, leaving less than
        // 20 px to spare.
        QVERIFY(viewport->PageRect().width() + PageSurround <= viewport->viewport()->width());
        QVERIFY(viewport->PageRect().width() + PageSurround + 20 > viewport->viewport()->width());
        previewAction(u"PreviewZoomPage"_s)->trigger();
        QCoreApplication::processEvents();
        // In whole-page mode nothing scrolls vertically either.
        QCOMPARE(viewport->verticalScrollBar()->maximum(), 0);
        QVERIFY(viewport->PageRect().height() + PageSurround <= viewport->viewport()->height());
    }

    void zoomStepsFromAFitModeToTheNearestLevel()
    {
        openPreview();
        previewAction(u"PreviewZoomPage"_s)->trigger();
        const int fitted = preview().Viewport()->PreviewZoom();
        QVERIFY(previewAction(u"PreviewZoomPlus"_s)->isEnabled());
        QVERIFY(previewAction(u"PreviewZoomMinus"_s)->isEnabled());
        previewAction(u"PreviewZoomPlus"_s)->trigger();
        // From a fit mode, zooming in goes one level above the fixed level nearest to the fitted
        // zoom.
        QCOMPARE(preview().ZoomCombo()->currentIndex(), NearestLevel(fitted) + 1);
        QCOMPARE(preview().Viewport()->PreviewZoom(), ZoomLevels().at(NearestLevel(fitted) + 1).Zoom);

        previewAction(u"PreviewZoomWidth"_s)->trigger();
        const int width = preview().Viewport()->PreviewZoom();
        previewAction(u"PreviewZoomMinus"_s)->trigger();
        // Zooming out goes one level below the nearest one, but never below the first fixed level.
        QCOMPARE(preview().ZoomCombo()->currentIndex(), std::max(NearestLevel(width) - 1, int(ZoomFirstLevel)));

        // The ends of the fixed levels.
        preview().ZoomCombo()->setCurrentIndex(ZoomLastLevel);
        // At 400 % zooming in is disabled, and triggering it leaves level and zoom unchanged.
        QVERIFY(!previewAction(u"PreviewZoomPlus"_s)->isEnabled());
        previewAction(u"PreviewZoomPlus"_s)->trigger();
        QCOMPARE(preview().ZoomCombo()->currentIndex(), int(ZoomLastLevel));
        QCOMPARE(preview().Viewport()->PreviewZoom(), 40000);
        preview().ZoomCombo()->setCurrentIndex(ZoomFirstLevel);
        QVERIFY(!previewAction(u"PreviewZoomMinus"_s)->isEnabled());
        // ZoomOut is called directly, past the disabled action, and still stays at 25 %.
        preview().ZoomOut();
        QCOMPARE(preview().ZoomCombo()->currentIndex(), int(ZoomFirstLevel));
        QCOMPARE(preview().Viewport()->PreviewZoom(), 2500);
    }

    void pageNavigation()
    {
        openPreview();
        const int count = pageCount();
        const auto enabledOnes = [this] {
            QStringList names;
            for (const char *name : {"PreviewFirstPage", "PreviewPrevPage", "PreviewNextPage", "PreviewLastPage"}) {
                if (previewAction(QString::fromLatin1(name))->isEnabled())
                    names.append(QString::fromLatin1(name));
            }
            return names;
        };
        // On the first page only next and last are enabled, and previous changes nothing.
        QCOMPARE(enabledOnes(), (QStringList{u"PreviewNextPage"_s, u"PreviewLastPage"_s}));
        previewAction(u"PreviewPrevPage"_s)->trigger(); // nothing before the first page
        QCOMPARE(preview().PreviewPageIndex(), 0);

        previewAction(u"PreviewNextPage"_s)->trigger();
        QCOMPARE(preview().InfoLabel()->text(), u"Strona 2 z %1"_s.arg(count));
        // On a middle page all four page commands are enabled.
        QCOMPARE(enabledOnes().size(), 4);

        previewAction(u"PreviewLastPage"_s)->trigger();
        QCOMPARE(preview().PreviewPageIndex(), count - 1);
        QCOMPARE(preview().InfoLabel()->text(), u"Strona %1 z %1"_s.arg(count));
        QCOMPARE(preview().CurrentPage(), &preview().Manager()->Page(count - 1));
        // On the last page only first and previous stay enabled.
        QCOMPARE(enabledOnes(), (QStringList{u"PreviewFirstPage"_s, u"PreviewPrevPage"_s}));
        // An index past the last page is ignored, so the shown page stays.
        preview().ShowPreviewPage(count); // past the end: nothing changes
        QCOMPARE(preview().PreviewPageIndex(), count - 1);

        previewAction(u"PreviewPrevPage"_s)->trigger();
        QCOMPARE(preview().InfoLabel()->text(), u"Strona %1 z %2"_s.arg(count - 1).arg(count));
        previewAction(u"PreviewFirstPage"_s)->trigger();
        QCOMPARE(preview().InfoLabel()->text(), u"Strona 1 z %1"_s.arg(count));
    }

    void wheelScrollsAndZooms()
    {
        openPreview();
        QScrollBar *bar = preview().Viewport()->verticalScrollBar();
        QVERIFY(bar->maximum() > 240); // a page at 100 % is taller than the window
        wheel(-120, Qt::NoModifier);
        // Without modifiers one notch scrolls 120 px: down to 120, then two notches to 360, then
        // one back up to 240, with the zoom untouched.
        QCOMPARE(bar->value(), 120);
        wheel(-240, Qt::NoModifier);
        QCOMPARE(bar->value(), 360);
        wheel(120, Qt::NoModifier);
        QCOMPARE(bar->value(), 240);
        QCOMPARE(preview().ZoomCombo()->currentIndex(), int(Zoom100));

        // With Control the wheel steps the zoom level: away from the user goes from 100 % to 125
        // %, two notches back land on 75 %, that is 7500.
        wheel(120, Qt::ControlModifier);
        QCOMPARE(preview().ZoomCombo()->currentIndex(), 6);
        wheel(-120, Qt::ControlModifier);
        wheel(-120, Qt::ControlModifier);
        QCOMPARE(preview().ZoomCombo()->currentIndex(), 4);
        QCOMPARE(preview().Viewport()->PreviewZoom(), 7500);
    }

    void pageFrameShadowAndCentring()
    {
        openPreview();
        previewAction(u"PreviewZoomPage"_s)->trigger();
        QCoreApplication::processEvents(); // the scroll bars go
        TPrintPreviewViewport *viewport = preview().Viewport();
        // The grab of the viewport is read pixel by pixel for the frame and shadow checks below.
        const QImage image = viewport->viewport()->grab().toImage();
        const QRect page = viewport->PageRect();
        const QSize client = viewport->viewport()->size();
        // Smaller than the viewport: centred, with the margin counted on the left and top.
        QCOMPARE(page.left(), PageMargin + (client.width() - (page.width() + PageSurround)) / 2);
        QCOMPARE(page.top(), PageMargin + (client.height() - (page.height() + PageSurround)) / 2);

        const QColor workspace = viewport->palette().color(QPalette::Dark);
        const int y = page.top() + page.height() / 2;
        const int right = page.left() + page.width(); // first column right of the page
        // A black line of one pixel frames the page on its left, right and top.
        QCOMPARE(image.pixelColor(page.left() - 1, y), QColor(Qt::black));
        QCOMPARE(image.pixelColor(right, y), QColor(Qt::black));
        QCOMPARE(image.pixelColor(page.left() + page.width() / 2, page.top() - 1), QColor(Qt::black));
        // Five shadow lines fading from near black into the workspace colour.
        for (int step = 1; step <= 5; ++step) {
            // Shadow column step has each channel at step sixths of the workspace colour; a
            // channel of 120 gives 20, 40, 60, 80 and 100, and the sixth column is the workspace
            // colour itself.
            const QColor expected(MulDiv(workspace.red(), step, 6), MulDiv(workspace.green(), step, 6),
                                  MulDiv(workspace.blue(), step, 6));
            QCOMPARE(image.pixelColor(right + step, y), expected);
            QCOMPARE(image.pixelColor(page.left() + page.width() / 2, page.top() + page.height() + step), expected);
        }
        QCOMPARE(image.pixelColor(right + 6, y).rgb(), workspace.rgb());
        // No shadow on the left: three columns out the workspace shows.
        QCOMPARE(image.pixelColor(page.left() - 3, y).rgb(), workspace.rgb());
        // The page itself is white where nothing is printed (its top left corner).
        QCOMPARE(image.pixelColor(page.left() + 1, page.top() + 1), QColor(Qt::white));
    }

    void closeReturnsToTheEditableWindow()
    {
        openPreview();
        previewAction(u"ClosePrintPreview"_s)->trigger();
        // Closing goes back to the edit page and clears the preview's page and index.
        QCOMPARE(window().TopNotebook()->currentIndex(), TMain::EditPage);
        QVERIFY(!preview().IsOpen());
        QVERIFY(!preview().CurrentPage());
        QCOMPARE(preview().PreviewPageIndex(), 0);
        idle();
        // After idle processing the window is no longer locked and its notebook, navigator, tool
        // bar and menu are usable again.
        QVERIFY(!window().Idle().Locked());
        QVERIFY(window().MainNotebook()->isEnabled());
        QVERIFY(window().Navigator()->isEnabled());
        QVERIFY(window().ToolBar()->isEnabled());
        QVERIFY(window().findChild<QMenuBar *>(u"MainMenu"_s)->isEnabled());
        for (const QString &action : {u"OpenWniosek"_s, u"SaveWnisekAs"_s, u"PrintWniosek"_s, u"PrintPreview"_s,
                                      u"TestPrint"_s, u"EditVerify"_s})
            QVERIFY2(enabled(action), qPrintable(action));
        // With the preview closed its page and zoom commands are disabled.
        for (const char *name : {"PreviewNextPage", "PreviewLastPage", "PreviewZoomPlus"})
            QVERIFY2(!previewAction(QString::fromLatin1(name))->isEnabled(), name);
    }

    void verificationClosesThePreview()
    {
        openPreview();
        // Verification is run from the preview and brings the edit page back, closing the preview.
        trigger(u"EditVerify"_s);
        QCOMPARE(window().TopNotebook()->currentIndex(), TMain::EditPage);
        QVERIFY(!preview().IsOpen());
    }

    void noPreviewWithoutAnApplication()
    {
        idle();
        // Without an application the preview command is disabled.
        QVERIFY(!enabled(u"PrintPreview"_s));
        window().Action(u"PrintPreview"_s)->setEnabled(true);
        // Even when forced on, the command opens no preview and shows no message.
        trigger(u"PrintPreview"_s);
        QCOMPARE(window().TopNotebook()->currentIndex(), TMain::EditPage);
        QVERIFY(!preview().IsOpen());
        QVERIFY(m_prompter.Messages().isEmpty());
        // Without pages the commands of the page do nothing.
        previewAction(u"PreviewLastPage"_s)->trigger();
        // With no pages, the page commands keep index 0 and the label stays empty.
        previewAction(u"PreviewNextPage"_s)->trigger();
        QCOMPARE(preview().PreviewPageIndex(), 0);
        QVERIFY(preview().InfoLabel()->text().isEmpty());
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_ui_preview.moc"
