// Tests of the main window as built: a control for every declared field, exact captions of
// options, headers and commands, the binding adapters and the window reset.
#include "core/config/TaskCatalogue.h"
#include "core/document/Document.h"
#include "core/fields/Fields.h"
#include "core/tables/GridModel.h"
#include "gui/window/BoundControls.h"
#include "gui/widgets/FlowLayout.h"
#include "gui/window/FormBuilder.h"
#include "gui/widgets/HeaderPanel.h"
#include "gui/widgets/LinkLabel.h"
#include "gui/window/MainForm.h"
#include "support/WindowTest.h"
#include "gui/tables/StringGrid.h"
#include "core/rules/TableRules.h"
#include "gui/tables/StringGridEx.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace Qt::StringLiterals;

using namespace qkw;
using namespace qkw::test;

namespace {


// The widget of a page's content that holds `widget` (the row it stands in).
QWidget *rowOf(QWidget *widget, QWidget *content)
{
    // Climbs from the widget through its parents and stops at the one whose parent is `content`,
    // the row it stands in. A widget that is already a direct child of `content` is returned as it
    // is. If `content` is not among its ancestors, the climb goes past the top-level widget and
    // ends with null.
    while (widget && widget->parentWidget() != content)
        widget = widget->parentWidget();
    // Null only when `widget` is not under `content`. everyFieldHasItsControl first checks that
    // the control lies inside the scroll box's content, so the `->y()` it calls on this result
    // always has a row.
    return widget;
}

// Receives the web addresses the program asks the desktop to open.
class TUrlCatcher : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this slot by its name, "open", for each URL with the scheme it is
    // registered for. Each address is appended in the order it arrives, and duplicates are kept.
    void open(const QUrl &url) { urls.append(url); }

public:
    // In the order the desktop was asked to open them. fundSiteLinks compares the whole list, so
    // one click that opens twice would fail.
    QList<QUrl> urls;
};

} // namespace

// One TMain is built in initTestCase and shared by every slot, because there is no per-test init
// or cleanup. Changes one slot makes to controls (checked radios, renamed bindings, filled grids)
// are still there for the slots that follow. Qt Test runs the slots in declaration order, so
// resetEmptiesEveryControl, which changes the most, comes last.
class TestWindow : public TWindowTest
{
    Q_OBJECT

private:


private slots:
    // Runs once before every other slot. The window must be shown and exposed so that layouts have
    // run before slots read positions, heights and widths.
    void initTestCase()
    {
        // Built with the shared scripted prompter, so any message the window raises while these
        // tests run is recorded there.
        m_window = std::make_unique<TMain>(m_prompter);
        m_window->show();
        // If the window is not exposed in time, this check fails initTestCase, and Qt Test then
        // runs none of the slots.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Destroys the shared window after the last slot, while the application object still exists.
    void cleanupTestCase() { m_window.reset(); }

    // Builds its own window and prompter instead of using the shared one. The values checked are
    // therefore those right after construction, untouched by earlier slots, and the empty message
    // list shows that construction asks nothing.
    void freshWindow()
    {
        TScriptedPrompter prompter;
        TMain fresh(prompter);
        QCOMPARE(fresh.windowTitle(), u"VORAN - Generator Wniosków QKW"_s);
        // The minimum size and the starting size are separate: the window opens larger than the
        // smallest size it can be shrunk to.
        QCOMPARE(fresh.minimumSize(), QSize(788, 546));
        QCOMPARE(fresh.size(), QSize(900, 700));
        QCOMPARE(fresh.StatusPanel(0)->text(), u"Wersja Generatora Wniosków: 1.1.004.101"_s);
        QCOMPARE(fresh.StatusPanel(1)->text(), u"Aby rozpocząć utwórz nowy Wniosek lub otwórz już istniejący."_s);
        // Only a lower bound on the first status panel's width is required, not an exact width.
        QVERIFY(fresh.StatusPanel(0)->width() >= 235);
        // Index 0 of the main notebook is the logo page, as `pages` lists. A window with no
        // document starts there.
        QCOMPARE(fresh.PageIndex(), 0);
        QCOMPARE(fresh.Navigator()->topLevelItemCount(), 0);
        QVERIFY(!fresh.Document());
        QVERIFY(prompter.Messages().isEmpty());
    }

    // `names` and `boxes` line up by page index. An empty string in `boxes` marks a page with no
    // scroll box (the first one), and that page gets only its name checked.
    void pages()
    {
        const QStringList names{u"VoranLogo"_s,  u"Wstep"_s,
                                u"DaneWnioskodawcy"_s, u"Zadania"_s,
                                u"JednoZadanie"_s, u"Zalacznik2"_s,
                                u"Zalacznik3"_s, u"Zalacznik4A"_s,
                                u"Zalacznik4B"_s, u"Zalacznik5"_s,
                                u"Walidacja"_s};
        const QStringList boxes{QString(),
                                u"W_ScrollBox"_s,
                                u"A_ScrollBox"_s,
                                u"B_Top_ScrollBox"_s,
                                u"B_ScrollBox"_s,
                                u"AZ2_ScrollBox"_s,
                                u"AZ3_ScrollBox"_s,
                                u"AZ4_ScrollBox"_s,
                                u"BZ4_ScrollBox"_s,
                                u"BZ5_ScrollBox"_s,
                                u"WerifikacjaScrollBox"_s};
        // Eleven pages, from the logo page to the verification page. The count must match `names`
        // exactly, so an added or removed page fails here.
        QStackedWidget *notebook = window().MainNotebook();
        QCOMPARE(notebook->objectName(), u"MainNotebook"_s);
        QCOMPARE(notebook->count(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(notebook->widget(i)->objectName(), names.at(i));
            // Skips the scroll-box checks for a page that has none.
            if (boxes.at(i).isEmpty())
                continue;
            // QVERIFY2 prints the missing box's name, so a failure says which page lacks its box.
            auto *box = window().control<QScrollArea>(boxes.at(i));
            QVERIFY2(box, qPrintable(boxes.at(i)));
            // The box must be inside page `i` itself, not merely somewhere in the window.
            QVERIFY(notebook->widget(i)->isAncestorOf(box));
            // PageScrollBox(i) must hand back the same object found by name, so code that scrolls
            // a page by index reaches the right box.
            QCOMPARE(window().PageScrollBox(i), box);
        }
        // The top notebook is separate from the main one and is indexed by TMain's page constants
        // rather than by plain numbers.
        QCOMPARE(window().TopNotebook()->widget(TMain::EditPage)->objectName(), u"Edit"_s);
        QCOMPARE(window().TopNotebook()->widget(TMain::PrintPreviewPage)->objectName(), u"PrintPreview"_s);
        QWidget *notifications = window().findChild<QWidget *>(u"NotificationsPanel"_s);
        // Hidden at start. If the panel were missing, this check would fail and return before the
        // next line dereferences it.
        QVERIFY(notifications && notifications->isHidden());
        QCOMPARE(notifications->parentWidget()->objectName(), u"MainNotebookPanel"_s);
    }

    // One data row per field definition, named by the field id, so a failure report names the
    // field.
    void everyFieldHasItsControl_data()
    {
        QTest::addColumn<QString>("id");
        for (const TFieldDef &def : Fields())
            QTest::newRow(qPrintable(def.Id)) << def.Id;
    }

    // For each declared field, checks that the window built a control with that object name and an
    // attached adapter of the same kind. It then checks what the kind requires and finally where
    // the control sits on its page.
    void everyFieldHasItsControl()
    {
        QFETCH(QString, id);
        const TFieldDef &def = *FindField(id);
        QWidget *control = window().control(id);
        QVERIFY(control);
        QCOMPARE(control->objectName(), id);
        // The binding adapter attached to the widget. Every field's control must have one, because
        // the document reads and writes controls through it.
        TBoundAdapter *adapter = TBoundAdapter::Of(control);
        QVERIFY(adapter);
        QCOMPARE(adapter->Kind(), def.Kind);

        // Each case checks the widget class for the kind and the properties the definition sets
        // for that kind.
        switch (def.Kind) {
        case TControlKind::Label:
            QVERIFY(qobject_cast<QLabel *>(control));
            break;
        case TControlKind::Edit: {
            auto *edit = qobject_cast<QLineEdit *>(control);
            QVERIFY(edit);
            QCOMPARE(edit->isReadOnly(), def.ReadOnly);
            // A MaxLength of zero or less means the definition sets no limit, and then the
            // widget's own default is left unchecked.
            if (def.MaxLength > 0)
                QCOMPARE(edit->maxLength(), def.MaxLength);
            // A companion control named id plus "_Btn" exists exactly for date inputs.
            // partBControlsInOrder relies on "B1_Od_Btn", for example.
            QCOMPARE(bool(window().control(id + u"_Btn"_s)), def.Input == TInputKind::Date);
            break;
        }
        case TControlKind::Memo:
            QVERIFY(qobject_cast<QPlainTextEdit *>(control));
            QCOMPARE(qobject_cast<QPlainTextEdit *>(control)->isReadOnly(), def.ReadOnly);
            break;
        case TControlKind::ComboBox: {
            auto *combo = qobject_cast<QComboBox *>(control);
            QVERIFY(combo);
            // A fixed list is not editable, and any other list is.
            QCOMPARE(combo->isEditable(), !def.FixedList);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            // Only the task name list takes its items from the window's task catalogue. Every
            // other combo must hold exactly the items of its definition, in order.
            QCOMPARE(items, id == u"B1_NazwaZadania"_s ? window().TaskCatalogue().TaskNames() : def.Items);
            break;
        }
        case TControlKind::CheckBox:
            QVERIFY(qobject_cast<QCheckBox *>(control));
            break;
        case TControlKind::RadioPanel:
        case TControlKind::FlowRadioPanel: {
            // The buttons are compared one by one with the definition's options, so both their
            // order and their count matter.
            const QList<QRadioButton *> buttons = PanelRadioButtons(control);
            QCOMPARE(buttons.size(), def.Options.size());
            for (int i = 0; i < buttons.size(); ++i) {
                // Each button's object name is the field id followed by the option's suffix. For
                // example, "A4_Zalega" with its first option gives "A4_Zalega_Tak".
                QCOMPARE(buttons.at(i)->objectName(), id + def.Options.at(i).Suffix);
                // The adapter's list holds caption and checked pairs in the same order as the
                // buttons.
                QCOMPARE(adapter->RadioButtons().at(i).first, def.Options.at(i).Caption);
            }
            // A flow layout is used only for the flow kind of radio panel. A plain radio panel
            // with a flow layout fails, and so does the reverse.
            QCOMPARE(bool(dynamic_cast<TFlowLayout *>(control->layout())), def.Kind == TControlKind::FlowRadioPanel);
            break;
        }
        case TControlKind::TypedTable: {
            auto *table = qobject_cast<TStringGridEx *>(control);
            QVERIFY(table);
            TGridModel *model = adapter->GridModel();
            QCOMPARE(model, &table->Model());
            if (!IsListTable(id))
                break; // the budget tables get their structure from the budget
            // A list table starts with one fixed header row and one empty data row, 2 rows in all.
            // It keeps at least one column even when its definition declares none.
            QCOMPARE(model->FixedRows(), 1);
            QCOMPARE(model->RowCount(), 2);
            QCOMPARE(model->ColCount(), qMax(1, int(def.Columns.size())));
            // Text takes the column first, so row 0 holds one caption per declared column.
            for (int col = 0; col < def.Columns.size(); ++col)
                QCOMPARE(model->Text(col, 0), def.Columns.at(col).Caption);
            break;
        }
        case TControlKind::Grid: {
            auto *grid = qobject_cast<TStringGrid *>(control);
            QVERIFY(grid);
            // The schedules: three fixed rows, the project's labels in a fixed column.
            QCOMPARE(adapter->GridFixedRows(), 3);
            // Only the project's schedule has a fixed label column. The others have none.
            QCOMPARE(adapter->GridFixedCols(), id == u"AZ4_Grid"_s ? 1 : 0);
            // Arguments are column then row: row 0 runs across columns 1 to 12 (see the "XII"
            // header), while column 0 carries the row labels checked in the next lines.
            QCOMPARE(adapter->GridRowCount(), 4);
            QCOMPARE(adapter->GridColCount(), 13);
            QCOMPARE(adapter->GridCell(0, 0), u"Miesiąc"_s);
            QCOMPARE(adapter->GridCell(0, 1), u"Czas trwania całego zadania"_s);
            QCOMPARE(adapter->GridCell(0, 2), id == u"AZ4_Grid"_s ? u"Nazwa zadania"_s : u"Nazwa podzadania"_s);
            QCOMPARE(adapter->GridCell(12, 0), u"XII"_s);
            break;
        }
        case TControlKind::Other:
            break;
        }

        // On its page, below its chapter header and above the next header of the page.
        const TPageDef &page = Pages().at(int(def.Page));
        auto *box = window().control<QScrollArea>(page.ScrollBox);
        // Guarantees that rowOf below finds a row and does not return null.
        QVERIFY(box && box->widget()->isAncestorOf(control));
        // Fields with no chapter, or whose chapter is not a header panel, get no position check.
        if (def.Chapter.isEmpty() || !window().control<THeaderPanel>(def.Chapter))
            return;
        QWidget *content = box->widget();
        // The control's own y is relative to its direct parent, such as a tab sheet or panel. Its
        // row inside the page content is measured instead.
        const int y = rowOf(control, content)->y();
        const int headerY = window().control(def.Chapter)->y();
        QVERIFY2(y > headerY, "below its chapter header");
        // Every header lower than the field's chapter header must also be lower than the field's
        // row. For example, with the chapter at 100 and the next header at 400, a row at 250
        // passes, while a row at 450 fails and names that header.
        for (THeaderPanel *other : content->findChildren<THeaderPanel *>()) {
            if (other->y() > headerY)
                QVERIFY2(y < other->y(), qPrintable(u"above %1"_s.arg(other->objectName())));
        }
    }

    // Loads the catalogue independently of the window and expects the task name combo to match it
    // in size and first item. The combo must be a fixed list showing 20 rows when open.
    void taskChoiceFromCatalogue()
    {
        TTaskCatalogue catalogue;
        const QStringList names = catalogue.LoadTaskCatalogue();
        QVERIFY(!names.isEmpty());
        auto *combo = window().control<QComboBox>(u"B1_NazwaZadania"_s);
        QVERIFY(combo);
        QCOMPARE(combo->count(), names.size());
        QCOMPARE(combo->itemText(0), names.first());
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->maxVisibleItems(), 20);
    }

    // `names` and `captions` line up by button. The captions keep their trailing spaces exactly,
    // because the comparisons are exact and a trimmed caption would fail.
    void optionCaptions_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("yes/no") << "B8_Udzial" << QStringList{"B8_Udzial_Tak", "B8_Udzial_Nie"}
                                << QStringList{"Tak", "Nie"};
        QTest::newRow("not applicable")
            << "A4_Zalega" << QStringList{"A4_Zalega_Tak", "A4_Zalega_Nie", "A4_Zalega_NieDotyczy"}
            << QStringList{"Tak", "Nie", "Nie dotyczy"};
        QTest::newRow("A5_JestNieupraw")
            << "A5_JestNieupraw"
            << QStringList{"A5_JestNieupraw_Tak", "A5_JestNieupraw_Nie", "A5_JestNieupraw_NieDotyczy"}
            << QStringList{"Tak", "Nie", "Nie dotyczy"};
        QTest::newRow("character")
            << "B1_CharakterZad"
            << QStringList{"B1_CharakterZad_ciagly", "B1_CharakterZad_cykliczny", "B1_CharakterZad_jednorazowy"}
            << QStringList{u"ciągły "_s, "cykliczny", "jednorazowy"};
        QTest::newRow("paid") << "B1_RealizWRamach"
                              << QStringList{"B1_RealizWRamach_Nieodpl", "B1_RealizWRamach_Odplat"}
                              << QStringList{u"nieodpłatnej "_s, u"odpłatnej  "_s};
        QTest::newRow("territory")
            << "B1_ZakresTeryt"
            << QStringList{"B1_ZakresTeryt_Ponad", "B1_ZakresTeryt_Reg", "B1_ZakresTeryt_Lok"}
            << QStringList{"ponadregionalne", "regionalne ", "lokalne  "};
        QTest::newRow("flow") << "B12_Pt7" << QStringList{"B12_Pt7_Tak", "B12_Pt7_Nie"} << QStringList{"Tak", "Nie"};
        QTest::newRow("single yes") << "B11_Budzet" << QStringList{"B11_Budzet_Tak"} << QStringList{"Tak"};
        QTest::newRow("single yes A10")
            << "A10_OswOPosiadaniuRachunku" << QStringList{"A10_OswOPosiadaniuRachunku_Tak"} << QStringList{"Tak"};
    }

    // Checks each radio panel's buttons in order: their object names, their visible texts and the
    // captions its adapter reports.
    void optionCaptions()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, names);
        QFETCH(QStringList, captions);
        QWidget *panel = window().control(group);
        QVERIFY2(panel, qPrintable(group));
        const QList<QRadioButton *> buttons = PanelRadioButtons(panel);
        QStringList shownNames;
        for (QRadioButton *button : buttons) {
            shownNames << button->objectName();
            // The visible text shows the caption as it is (no mnemonic eats a letter).
            QCOMPARE(UnescapeMnemonic(button->text()), captions.at(shownNames.size() - 1));
            // Each button can also be looked up by its own name, not only through its panel.
            QCOMPARE(window().control(button->objectName()), button);
        }
        QCOMPARE(shownNames, names);
        QStringList bound;
        // The adapter must report the same captions as the widgets show, trailing spaces included.
        for (const auto &[caption, checked] : TBoundAdapter::Of(panel)->RadioButtons())
            bound << caption;
        QCOMPARE(bound, captions);
    }

    // The flag chooses the expected style: page title or chapter. The captions include a no-break
    // space and a trailing space exactly as the window sets them.
    void headers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("pageTitle");
        QTest::newRow("W_Chapter") << "W_Chapter" << u"Wstęp"_s << true;
        QTest::newRow("W_Chapter1") << "W_Chapter1" << "Pouczenie" << false;
        QTest::newRow("A_Chapter") << "A_Chapter" << "A: Dane i informacje o Wnioskodawcy" << true;
        QTest::newRow("A_Chapter9")
            << "A_Chapter9"
            << u"9. Informacja o korzystaniu ze środków VORAN (za okres ostatnich 3 lat, licząc od daty złożenia "
                 "wniosku) "_s
            << false;
        QTest::newRow("B_Top_Chapter") << "B_Top_Chapter" << u"B: Informacje dotyczące zadań"_s << true;
        QTest::newRow("B_Chapter3")
            << "B_Chapter3"
            << u"3. Przewidywana liczba beneficjentów ostatecznych objętych wsparciem w\u00A0ramach realizacji "
                 "zadania"_s
            << false;
        QTest::newRow("B_Chapter12") << "B_Chapter12" << u"12. Oświadczenie"_s << false;
        QTest::newRow("AZ4_Chapter") << "AZ4_Chapter" << "Harmonogram Realizacji Projektu" << true;
        QTest::newRow("BZ5_Chapter") << "BZ5_Chapter"
                                     << u"Budżet zadania - kalkulacja wydatków kwalifikowalnych zadania"_s << true;
        QTest::newRow("Wer_Chapter") << "Wer_Chapter" << "Weryfikacja Wniosku" << true;
    }

    // Checks each header's caption and style, then the font size, weight and text colour that the
    // style gives its caption label.
    void headers()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, pageTitle);
        auto *header = window().control<THeaderPanel>(name);
        QVERIFY(header);
        QCOMPARE(header->Caption(), caption);
        QCOMPARE(header->Style(), pageTitle ? THeaderStyle::PageTitle : THeaderStyle::Chapter);
        const QFont font = header->CaptionLabel()->font();
        const QColor text = header->CaptionLabel()->palette().color(QPalette::WindowText);
        // A page title is 42 pixels high, with 19-pixel plain black text. A chapter header has
        // 15-pixel bold white text that wraps.
        if (pageTitle) {
            QCOMPARE(header->height(), 42);
            QCOMPARE(font.pixelSize(), 19);
            QVERIFY(!font.bold());
            QCOMPARE(text, QColor(Qt::black));
        } else {
            QCOMPARE(font.pixelSize(), 15);
            QVERIFY(font.bold());
            QCOMPARE(text, QColor(Qt::white));
            QVERIFY(header->CaptionLabel()->wordWrap());
        }
    }

    // Every header in the chapter list must exist with its listed caption. "W_Chapter0" is checked
    // separately, for existence only.
    void everyHeaderExists()
    {
        for (const THeaderDef &def : ChapterHeaders()) {
            auto *header = window().control<THeaderPanel>(def.Name);
            QVERIFY2(header, qPrintable(def.Name));
            QCOMPARE(header->Caption(), def.Caption);
        }
        QVERIFY(window().control(u"W_Chapter0"_s));
    }

    // The two chapters with per-year data each have three tabs, and the widget on tab `year - 1`
    // must be the sheet named for that year.
    void yearTabsAndBeneficiaries()
    {
        for (const QString &chapter : {u"B_Chapter3"_s, u"B_Chapter9"_s}) {
            auto *tabs = window().control<QTabWidget>(YearTabsName(chapter));
            QVERIFY(tabs);
            QCOMPARE(tabs->count(), 3);
            QCOMPARE(tabs->tabText(0), u"Rok pierwszy"_s);
            QCOMPARE(tabs->tabText(1), u"Rok drugi"_s);
            QCOMPARE(tabs->tabText(2), u"Rok trzeci"_s);
            for (int year = 1; year <= 3; ++year)
                QCOMPARE(tabs->widget(year - 1), window().control(YearSheetName(chapter, year)));
        }
        // The fields of a year sit on its tab.
        QVERIFY(window().control(u"B3_Sheet2"_s)->isAncestorOf(window().control(u"B3R2_1_4"_s)));
        // The digit after "R" in a field name matches the year of the sheet that holds it, as in
        // the "B3R2" field on sheet 2 just above.
        QVERIFY(window().control(u"B9_Sheet3"_s)
                    ->isAncestorOf(window().control(u"B9R3_KosztyInwest"_s)));
        // The 3 x 5 table: rows 2 and 3 have no first column, rows line up across columns.
        window().MainNotebook()->setCurrentIndex(4);
        window().control<QTabWidget>(u"B3_Tabs"_s)->setCurrentIndex(0);
        QCoreApplication::processEvents();
        // Rows 2 and 3 have no first-column field, so no control with those names exists.
        QVERIFY(!window().control(u"B3_2_1"_s));
        QVERIFY(!window().control(u"B3_3_1"_s));
        // Maps each widget's origin into the first sheet's coordinates, so widgets inside
        // different parent panels can be compared.
        auto top = [&](const char *id) {
            QWidget *w = window().control(QString::fromLatin1(id));
            return w->mapTo(window().control(u"B3_Sheet1"_s), QPoint()).y();
        };
        auto left = [&](const char *id) {
            QWidget *w = window().control(QString::fromLatin1(id));
            return w->mapTo(window().control(u"B3_Sheet1"_s), QPoint()).x();
        };
        // Cells of one row share a top, cells of one column share a left, and rows and columns
        // advance downward and rightward.
        QCOMPARE(top("B3_1_1"), top("B3_1_5"));
        QVERIFY(top("B3_2_2") > top("B3_1_2"));
        QVERIFY(top("B3_3_2") > top("B3_2_2"));
        QCOMPARE(left("B3_1_3"), left("B3_3_3"));
        QVERIFY(left("B3_1_5") > left("B3_1_4"));
    }

    // The jobs grid has one fixed header row and one fixed label column, followed by columns for
    // the job name and the title.
    void jobsPage()
    {
        auto *jobs = window().control<TStringGrid>(u"Zadania"_s);
        QVERIFY(jobs);
        QCOMPARE(jobs->ColCount(), 3);
        QCOMPARE(jobs->FixedCols(), 1);
        QCOMPARE(jobs->FixedRows(), 1);
        QCOMPARE(jobs->Cell(1, 0), u"Nazwa zadania"_s);
        QCOMPARE(jobs->Cell(2, 0), u"Tytuł"_s);
        QCOMPARE(jobs->columnWidth(0), 85);
        // Uses the model's (row, column) index. The data cell at row 1, column 1 must not be
        // editable in place.
        QVERIFY(!(jobs->GridModel()->flags(jobs->GridModel()->index(1, 1)) & Qt::ItemIsEditable));
        QCOMPARE(window().control<QPushButton>(u"Zadania_Dodaj"_s)->text(), u"Dodaj zadanie"_s);
        QCOMPARE(window().control<QPushButton>(u"Zadania_Usun"_s)->text(), u"Usuń zadanie"_s);
        QCOMPARE(window().control<QLabel>(u"Label176"_s)->text(), u"  Zadań: "_s);
        QVERIFY(window().control<QLabel>(u"Zadania_Count"_s));
    }

    // Each row gives an action's object name, its `caption` property, its menu text, its shortcut
    // and its status tip. The caption and the menu text can differ only in the mnemonic mark, as
    // for the print preview.
    void actions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("menuCaption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("hint");
        // Names are plain ASCII and read as Latin-1, while the texts hold Polish letters and are
        // read as UTF-8.
        auto row = [](const char *name, const char *caption, const char *menu, QKeySequence key, const char *hint) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << QString::fromUtf8(menu) << key << QString::fromUtf8(hint);
        };
        row("NewWniosek", "&Nowy wniosek", "&Nowy wniosek", {}, "Tworzy nowy wniosek QKW");
        row("OpenWniosek", "&Otwórz wniosek", "&Otwórz wniosek", QKeySequence(u"Ctrl+O"_s),
            "Otwiera istniejący plik wniosku QKW");
        row("SaveWniosek", "Zapi&sz wniosek", "Zapi&sz wniosek", QKeySequence(u"Ctrl+S"_s),
            "Zapisuje wniosek QKW.");
        row("SaveWnisekAs", "&Zapisz wniosek jako...", "&Zapisz wniosek jako...", {},
            "Zapisuje wniosek QKW w pliku o innej nazwie.");
        row("PrintPreview", "Podgląd wydruku", "&Podgląd wydruku", {}, "Wyświetla podgląd wydruku.");
        row("TestPrint", "Wydruk próbny", "Wydruk próbny", {},
            "Pozwala na dokonanie próbnego wydruku dokumentu, nawet jeśli nie został on jeszcze zweryfikowany.");
        row("PrintWniosek", "Drukuj...", "&Drukuj...", QKeySequence(u"Ctrl+P"_s), "Drukuje wniosek QKW");
        row("ExitApplication", "Za&kończ", "Za&kończ", {}, "Zamyka aplikację.");
        row("EditCut", "&Wytnij", "&Wytnij", QKeySequence(u"Ctrl+X"_s),
            "Wycina zaznaczenie i umieszcza je w schowku.");
        row("EditCopy", "&Kopiuj", "&Kopiuj", QKeySequence(u"Ctrl+C"_s),
            "Kopiuje zaznaczenie i umieszcza je w schowku.");
        row("EditPaste", "&Wklej", "Wk&lej", QKeySequence(u"Ctrl+V"_s), "Wstawia zawartość schowka.");
        row("EditClear", "Usuń", "&Usuń", QKeySequence(u"Ctrl+Del"_s), "Kasuje zaznaczenie.");
        row("EditSelectAll", "Zaznacz wszystko", "&Zaznacz wszystko", QKeySequence(u"Ctrl+A"_s),
            "Zaznacza całe pole.");
        row("EditNieDotyczy", "Wstaw \"(Nie dotyczy)\"", "W&staw \"(Nie dotyczy)\"",
            QKeySequence(u"Ctrl+N"_s), "Wstawia tekst \"(Nie dotyczy)\" do aktualnego pola.");
        row("EditVerify", "Weryfikacja", "W&eryfikacja", {}, "Weryfikuje poprawność dokumentu.");
    }

    // The action's text is its menu caption. The separate `caption` property holds the other text
    // and is checked on its own.
    void actions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, menuCaption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, hint);
        QAction *action = window().Action(name);
        QVERIFY(action);
        QCOMPARE(action->text(), menuCaption);
        QCOMPARE(action->property("caption").toString(), caption);
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(action->statusTip(), hint);
    }

    // Checks the two menus and the toolbar: which actions each holds, in which order and where the
    // separators fall.
    void menusAndToolbar()
    {
        auto *menuBar = window().findChild<QMenuBar *>(u"MainMenu"_s);
        QVERIFY(menuBar);
        const QList<QAction *> menus = menuBar->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus.at(0)->text(), u"P&lik"_s);
        QCOMPARE(menus.at(1)->text(), u"&Edycja"_s);
        // Separators become "-", so their positions are compared together with the action order.
        auto names = [](const QList<QAction *> &actions) {
            QStringList result;
            for (const QAction *action : actions)
                result << (action->isSeparator() ? u"-"_s : action->objectName());
            return result;
        };
        QCOMPARE(names(menus.at(0)->menu()->actions()),
                 (QStringList{"NewWniosek", "OpenWniosek", "SaveWniosek", "SaveWnisekAs", "-", "PrintPreview",
                              "TestPrint", "PrintWniosek", "-", "ExitApplication"}));
        QCOMPARE(names(menus.at(1)->menu()->actions()),
                 (QStringList{"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll", "-",
                              "EditNieDotyczy", "-", "EditVerify"}));
        QToolBar *toolBar = window().ToolBar();
        QCOMPARE(names(toolBar->actions()),
                 (QStringList{"NewWniosek", "OpenWniosek", "SaveWniosek", "-", "PrintWniosek", "TestPrint",
                              "PrintPreview", "-", "EditCut", "EditCopy", "EditPaste", "EditClear", "-",
                              "EditNieDotyczy", "-", "EditVerify"}));
        // Icons everywhere but on the two text buttons.
        for (QAction *action : toolBar->actions()) {
            // Separators have no button of their own to check.
            if (action->isSeparator())
                continue;
            // The toolbar's widget for each action must be a tool button.
            auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action));
            QVERIFY(button);
            // The two text-only buttons have their own texts. This one's mnemonic sits on a
            // different letter than its action's menu text.
            if (action->objectName() == u"EditNieDotyczy"_s) {
                QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
                QCOMPARE(button->text(), u"Ws&taw \"(Nie dotyczy)\""_s);
            } else if (action->objectName() == u"EditVerify"_s) {
                QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
                QCOMPARE(button->text(), u"W&eryfikacja"_s);
            } else {
                // Every other toolbar button must show an icon. The action's name is printed when
                // one is missing.
                QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
            }
        }
    }

    // The navigator has no root decoration and no in-place editing, selects whole rows, and is not
    // reached with Tab.
    void navigatorTree()
    {
        QTreeWidget *tree = window().Navigator();
        QCOMPARE(tree->objectName(), u"NavigatorTreeView"_s);
        QVERIFY(!tree->rootIsDecorated());
        QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(tree->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(!(tree->focusPolicy() & Qt::TabFocus));
        // The inactive highlight equals the active one, so the selected row keeps its colour when
        // the tree loses focus.
        QCOMPARE(tree->palette().color(QPalette::Inactive, QPalette::Highlight),
                 tree->palette().color(QPalette::Active, QPalette::Highlight));
        // The tree's parent panel is 233 pixels wide.
        QCOMPARE(tree->parentWidget()->width(), 233);
    }

    // The start page buttons use the window's actions as their default actions, so they trigger
    // those actions and follow their enabled state.
    void startPage()
    {
        QWidget *start = window().MainNotebook()->widget(0);
        auto *newButton = start->findChild<QToolButton *>(u"StartNewWniosek"_s);
        auto *openButton = start->findChild<QToolButton *>(u"StartOpenWniosek"_s);
        QVERIFY(newButton && openButton);
        QCOMPARE(newButton->defaultAction(), window().Action(u"NewWniosek"_s));
        QCOMPARE(openButton->defaultAction(), window().Action(u"OpenWniosek"_s));
        QVERIFY(newButton->autoRaise() && newButton->font().bold());
        QVERIFY(window().control(u"VORANLabel"_s));
    }

    void fundSiteLinks()
    {
        TUrlCatcher catcher;
        // Redirects every https address opened through QDesktopServices to the catcher, so
        // clicking the links records them instead of starting a browser.
        QDesktopServices::setUrlHandler(u"https"_s, &catcher, "open");
        auto *logo = window().control<TLinkLabel>(u"VoranLogoImage"_s);
        auto *notice = window().control<TLinkLabel>(u"VORANLabel"_s);
        QVERIFY(logo && notice);
        QCOMPARE(logo->cursor().shape(), Qt::PointingHandCursor);
        // Page 0 is shown, so both labels are visible and receive the clicks.
        window().MainNotebook()->setCurrentIndex(0);
        QTest::mouseClick(logo, Qt::LeftButton);
        QTest::mouseClick(notice, Qt::LeftButton);
        // Removed before the comparisons, so a failing check does not leave the handler installed.
        QDesktopServices::unsetUrlHandler(u"https"_s);
        // Each of the two clicks opens the same fund site address once.
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl(TMain::FundSiteAddress()), QUrl(TMain::FundSiteAddress())}));
        QVERIFY(QUrl(TMain::FundSiteAddress()).host().endsWith(u".example.org"_s));

        // Blue while the mouse is over the notice, then the colour of its panel again.
        const QColor normal = notice->palette().color(QPalette::WindowText);
        // An enter event at local point (2, 2) stands in for the mouse moving onto the label, and
        // the plain leave event stands in for it moving away.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), notice->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(notice, &enter);
        QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(notice, &leave);
        QCOMPARE(notice->palette().color(QPalette::WindowText), normal);
    }

    // The adapters read and write their widgets the way the document expects.
    void adapters()
    {
        // Lines are joined with CR LF. The text "pierwsza", "druga…", an empty line and "czwarta"
        // makes 4 blocks, because the empty line counts as a block. Reading it back gives the same
        // CR LF text with the no-break space kept.
        TBoundAdapter *memo = window().Controls().Adapter(u"A6_Nieodplatna"_s);
        memo->SetText(u"pierwsza\r\ndruga w\u00A0tekście\r\n\r\nczwarta"_s);
        QCOMPARE(qobject_cast<QPlainTextEdit *>(memo->Widget())->blockCount(), 4);
        QCOMPARE(memo->Text(), u"pierwsza\r\ndruga w\u00A0tekście\r\n\r\nczwarta"_s);

        // A list that takes only its items: an item ignoring case, else nothing; an open list
        // shows any text.
        for (const bool editable : {false, true}) {
            // A fresh standalone combo each time round the loop, so the two runs do not affect
            // each other.
            QComboBox combo;
            combo.setObjectName(u"X1_Lista"_s);
            combo.setEditable(editable);
            combo.addItems({u"1 rok"_s, u"2 lata"_s, u"3 lata"_s});
            // Attaches an adapter to a widget that is not in the window.
            TBoundAdapter *adapter = TBoundAdapter::Attach(&combo, TControlKind::ComboBox);
            // "2 LATA" matches item 1 when case is ignored, and reading back returns the item's
            // own spelling.
            adapter->SetText(u"2 LATA"_s);
            QCOMPARE(combo.currentIndex(), 1);
            QCOMPARE(adapter->Text(), u"2 lata"_s);
            // No item matches. An editable combo keeps the typed text, while a fixed list shows
            // nothing.
            adapter->SetText(u"pięć lat"_s);
            QCOMPARE(combo.currentIndex(), -1);
            QCOMPARE(adapter->Text(), editable ? u"pięć lat"_s : QString());
        }
    }

    // These changes to the shared window stay until resetEmptiesEveryControl runs.
    void radioPanelUnchecksItsCheckedButton()
    {
        TBoundAdapter *panel = window().Controls().Adapter(u"A4_Zalega"_s);
        // Checking button 0 unchecks button 1, so only one option is chosen at a time.
        panel->SetRadioChecked(1, true);
        QCOMPARE(panel->RadioButtons().at(1).second, true);
        panel->SetRadioChecked(0, true);
        QCOMPARE(panel->RadioButtons().at(1).second, false);
        // The checked button of an exclusive group can be cleared: no button chosen.
        panel->SetRadioChecked(0, false);
        for (const auto &[caption, checked] : panel->RadioButtons())
            QVERIFY2(!checked, qPrintable(caption));
    }

    void checkBoxAndEditKeepTheirTexts()
    {
        // The caption must come back exactly as set, ampersand included.
        TBoundAdapter *box = window().Controls().Adapter(u"B12_NieDotyczy"_s);
        box->SetCaption(u"Zakupy & usługi"_s);
        QCOMPARE(box->Caption(), u"Zakupy & usługi"_s);
        box->SetChecked(true);
        QVERIFY(box->Checked());

        // A stored value longer than the limit of its field is shown whole; a reset restores
        // the limit.
        QLineEdit edit;
        // The adapter's SetText must show the whole 15-character stored value even though the
        // edit's limit is 6.
        edit.setObjectName(u"X1_Kod"_s);
        edit.setMaxLength(6);
        TBoundAdapter *adapter = TBoundAdapter::Attach(&edit, TControlKind::Edit);
        adapter->SetText(u"00-950 Warszawa"_s);
        QCOMPARE(adapter->Text(), u"00-950 Warszawa"_s);
        // After the reset the edit is empty and its limit is back at 6.
        ResetControl(&edit);
        QVERIFY(edit.text().isEmpty());
        QCOMPARE(edit.maxLength(), 6);
    }

    // FindControl looks controls up by binding name and ignores case. Renaming changes the binding
    // name only, and the old name is then not found.
    void lookupByBindingNameIgnoresCase()
    {
        TBoundAdapter *title = window().Controls().Adapter(u"B1_TytulZadania"_s);
        QCOMPARE(window().Controls().FindControl(u"b1_tytulzadania"_s), title);
        window().Controls().RenameControl(title, u"B1_7_TytulZadania"_s);
        QCOMPARE(window().Controls().FindControl(u"B1_7_TYTULZADANIA"_s), title);
        QVERIFY(!window().Controls().FindControl(u"B1_TytulZadania"_s));
        // The design name still reaches it.
        QCOMPARE(window().control(u"B1_TytulZadania"_s), title->Widget());
        // Restores the original binding name, so later slots find the title under it.
        window().Controls().RenameControl(title, u"B1_TytulZadania"_s);
        QCOMPARE(window().Controls().FindControl(u"B1_TytulZadania"_s), title);
    }

    void partBControlsInOrder()
    {
        // The controls of part B in the order the window holds them. `position` gives -1 for a
        // name not in the list.
        const QList<TBoundControl *> controls = window().Controls().PartBControls();
        QStringList names;
        for (TBoundControl *control : controls)
            names << control->BindingName();
        auto position = [&](const char *name) { return names.indexOf(QString::fromLatin1(name)); };
        // Containers in order, each control before its children, buttons included.
        QVERIFY(position("B1_NazwaZadania") >= 0);
        QVERIFY(position("B_Chapter1") >= 0);
        QVERIFY(position("B1_Od_Btn") >= 0);
        // A radio panel comes before its buttons, a tab widget before its sheets, and a sheet
        // before its fields. Part B's last field comes before the two part B grids.
        QVERIFY(position("B1_CharakterZad") < position("B1_CharakterZad_ciagly"));
        QVERIFY(position("B3_Tabs") < position("B3_Sheet1"));
        QVERIFY(position("B3_Sheet1") < position("B3_1_1"));
        QVERIFY(position("B12_Podpis2") < position("BZ4_Grid"));
        QVERIFY(position("BZ4_Grid") < position("BZ5_Grid"));
        // The page's scroll box, the part A fields and the jobs grid are not part B controls.
        QCOMPARE(position("B_ScrollBox"), -1);
        QCOMPARE(position("A1_PelnaNazwa"), -1);
        QCOMPARE(position("Zadania"), -1);
        // A field is in the list exactly when its page is part B or one of the two part B grid
        // pages.
        for (const TFieldDef &def : Fields()) {
            const bool partB = def.Page == TPage::PartB || def.Page == TPage::BZ4 || def.Page == TPage::BZ5;
            QCOMPARE(names.contains(def.Id), partB);
        }
    }

    // Puts each kind of control into a state other than its empty one, then checks that one
    // ResetGui empties them all, restores the headers, shows the start page and scrolls back to
    // the top.
    void resetEmptiesEveryControl()
    {
        auto *edit = window().control<QLineEdit>(u"A1_Miejscowosc"_s);
        auto *memo = window().control<QPlainTextEdit>(u"A1_PelnaNazwa"_s);
        auto *combo = window().control<QComboBox>(u"B1_IleLat"_s);
        auto *box = window().control<QCheckBox>(u"B12_NieDotyczy"_s);
        auto *radio = window().control<QRadioButton>(u"B8_Udzial_Tak"_s);
        auto *grid = window().control<TStringGrid>(u"AZ4_Grid"_s);
        auto *table = window().control<TStringGridEx>(u"A2_Reprezentanci"_s);
        auto *scroll = window().control<QScrollArea>(u"A_ScrollBox"_s);
        edit->setText(u"Kraków"_s);
        memo->setPlainText(u"Fundacja"_s);
        combo->setCurrentIndex(1);
        box->setChecked(true);
        radio->setChecked(true);
        // The grid gets five rows and a filled cell. The reset must bring back four rows, clear
        // the cell and rebuild its header labels.
        grid->SetRowCount(5);
        grid->SetCell(3, 3, u"X"_s);
        // Text takes the column first. The table grows to five rows with a value in column 1, and
        // the reset must bring back two rows with the header restored.
        table->Model().SetRowCount(5);
        table->Model().SetText(1, 3, u"Prezes"_s);
        // Page 2 is scrolled down. The reset must return to page 0 with this box's scroll bar at
        // 0.
        window().MainNotebook()->setCurrentIndex(2);
        scroll->verticalScrollBar()->setValue(300);

        window().Controls().ResetGui();
        QCOMPARE(window().PageIndex(), 0);
        QCOMPARE(window().Navigator()->topLevelItemCount(), 0);
        QVERIFY(edit->text().isEmpty());
        QVERIFY(memo->toPlainText().isEmpty());
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(combo->currentText().isEmpty());
        QVERIFY(!box->isChecked());
        QVERIFY(!radio->isChecked());
        QCOMPARE(grid->RowCount(), 4);
        QVERIFY(grid->Cell(3, 3).isEmpty());
        QCOMPARE(grid->Cell(1, 0), u" I "_s);
        QCOMPARE(grid->Cell(0, 1), u"Czas trwania całego zadania"_s);
        QCOMPARE(table->Model().RowCount(), 2);
        QVERIFY(table->Model().Text(1, 1).isEmpty());
        QCOMPARE(table->Model().Text(1, 0), u"Funkcja"_s);
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    }
};

// Creates the application and runs every private slot of TestWindow in declaration order. The moc
// include is needed because both Q_OBJECT classes are declared in this file.
QTEST_MAIN(TestWindow)
#include "tst_ui_window.moc"
