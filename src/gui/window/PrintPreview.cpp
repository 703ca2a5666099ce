/*
 * Builds the print preview page: a menu bar, a row with the page tool bar, zoom combo, page label
 * and print tool bar, and a viewport that draws one page. Its own commands come from a static
 * definition table; fillBar looks each name up among them first and then among the window's, so
 * save and print are the main window's commands. Open takes ownership of the pages, resets zoom to
 * 100 % and shows page 0 on the top notebook; ClosePrintPreviewExecute drops them and returns to
 * the edit page, also when verification starts or the document changes. The combo's current index
 * is the zoom state, and updateActions recomputes the commands' enabled and checked state after
 * each change.
 */
#include "gui/window/PrintPreview.h"

#include "core/common/Strings.h"
#include "gui/printing/forms/PreparePrint.h"
#include "gui/window/MainForm.h"
#include "gui/window/PrintPreviewViewport.h"
#include "gui/window/PrintPreviewZoom.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qkw {

using namespace preview;

namespace {

// The name is both the object name and the key Action() searches by; checkable marks the three fit
// commands.
struct TPreviewActionDef
{
    QString name;
    QString caption;
    QString hint;
    QString themeIcon;
    bool checkable = false;
    // The style's picture where the desktop's icon theme has none.
    QStyle::StandardPixmap fallback = QStyle::SP_CustomBase;
};

// Built once on first use; the order here is the order of m_actions.
const QList<TPreviewActionDef> &PreviewActionDefs()
{
    static const QList<TPreviewActionDef> defs{
        {u"ClosePrintPreview"_s, u"Zamknij podgląd wydruku"_s,
         u"Zamyka podgląd wydruku, pozwalając na dalszą edycję dokumentu."_s, u"window-close"_s, false,
         QStyle::SP_DialogCloseButton},
        {u"PreviewZoomPlus"_s, u"Powiększ"_s, u"Zwiększa powiększenie podglądu strony"_s, u"zoom-in"_s},
        {u"PreviewZoomMinus"_s, u"Pomniejsz"_s, u"Zmniejsza powiększenie podglądu strony"_s, u"zoom-out"_s},
        {u"PreviewZoomWidth"_s, u"Dostosuj do szerokości strony"_s,
         u"Zmienia powiększenie podglądu strony tak, aby zajmowała sałą dostępną szerokość"_s, u"zoom-fit-width"_s,
         true},
        {u"PreviewZoomPage"_s, u"Pokaż całą stronę"_s,
         u"Zmienia powiększenie podglądu strony tak, aby pokazać calą stronę"_s, u"zoom-fit-best"_s, true},
        {u"PreviewZoom100"_s, u"Powiększenie 100%"_s,
         u"Zmienia powiększenie podglądu strony tak, aby odpowiadało ono rzeczywistemu rozmiarowi wydruku"_s,
         u"zoom-original"_s, true},
        {u"PreviewFirstPage"_s, u"Pierwsza strona"_s, u"Pierwsza strona"_s, u"go-first"_s, false,
         QStyle::SP_MediaSkipBackward},
        {u"PreviewPrevPage"_s, u"Poprzednia strona"_s, u"Poprzednia strona"_s, u"go-previous"_s, false,
         QStyle::SP_ArrowLeft},
        {u"PreviewNextPage"_s, u"Następna strona"_s, u"Następna strona"_s, u"go-next"_s, false,
         QStyle::SP_ArrowRight},
        {u"PreviewLastPage"_s, u"Ostatnia strona"_s, u"Ostatnia strona"_s, u"go-last"_s, false,
         QStyle::SP_MediaSkipForward},
    };
    return defs;
}

// The check-marked zoom commands and the entries they select.
const QList<std::pair<QString, int>> &FitCommands()
{
    // Each command selects a fixed combo entry; updateActions checks the one whose entry is
    // current.
    static const QList<std::pair<QString, int>> commands{
        {u"PreviewZoomWidth"_s, ZoomFitWidth}, {u"PreviewZoomPage"_s, ZoomWholePage}, {u"PreviewZoom100"_s, Zoom100}};
    return commands;
}

// An empty name gives a separator on a tool bar or menu; a name neither the preview nor the window
// knows is skipped.
void fillBar(QWidget *bar, const TPrintPreview &preview, const TMain &window, const QStringList &names)
{
    for (const QString &name : names) {
        QAction *action = preview.Action(name);
        if (!action)
            action = window.Action(name);
        if (auto *toolBar = qobject_cast<QToolBar *>(bar); toolBar && name.isEmpty())
            toolBar->addSeparator();
        else if (auto *menu = qobject_cast<QMenu *>(bar); menu && name.isEmpty())
            menu->addSeparator();
        else if (action)
            bar->addAction(action);
    }
}

} // namespace

TPrintPreview::TPrintPreview(TMain &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    setObjectName(u"PrintPreview"_s);
    createActions();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *menu = new QMenuBar(this);
    menu->setObjectName(u"PrintPreviewMenu"_s);
    // The {} entries are empty names, i.e. separators.
    fillBar(menu->addMenu(u"P&lik"_s), *this, window,
               {u"SaveWniosek"_s, {}, u"TestPrint"_s, u"PrintWniosek"_s, {}, u"ClosePrintPreview"_s});
    fillBar(menu->addMenu(u"&Widok"_s), *this, window,
               {u"PreviewZoomPlus"_s, u"PreviewZoomMinus"_s, {}, u"PreviewZoomWidth"_s, u"PreviewZoomPage"_s,
                u"PreviewZoom100"_s, {}, u"PreviewFirstPage"_s, u"PreviewPrevPage"_s, u"PreviewNextPage"_s,
                u"PreviewLastPage"_s});
    layout->setMenuBar(menu);

    auto *toolRow = new QWidget(this);
    toolRow->setObjectName(u"PrintPreviewToolRow"_s);
    auto *row = new QHBoxLayout(toolRow);
    row->setContentsMargins(0, 0, 4, 0);
    auto *pagesBar = new QToolBar(toolRow);
    pagesBar->setObjectName(u"PrintPreviewPagesToolBar"_s);
    pagesBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    fillBar(pagesBar, *this, window,
            {u"PreviewFirstPage"_s, u"PreviewPrevPage"_s, u"PreviewNextPage"_s, u"PreviewLastPage"_s});
    row->addWidget(pagesBar);
    row->addWidget(new QLabel(u"  Powiększenie:"_s, toolRow));
    m_zoom = new QComboBox(toolRow);
    m_zoom->setObjectName(u"PrintPreviewZoomCombo"_s);
    // The combo index is the zoom entry number, so the Zoom* constants can be passed to
    // setCurrentIndex and SetZoomEntry alike.
    for (const TZoomLevel &level : ZoomLevels())
        m_zoom->addItem(level.Text);
    row->addWidget(m_zoom);
    m_info = new QLabel(toolRow);
    m_info->setObjectName(u"PrinPreviewInfoLabel"_s);
    m_info->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch lets the page label take the spare width and pushes the print tool bar to the
    // right edge.
    row->addWidget(m_info, 1);
    auto *printBar = new QToolBar(toolRow);
    printBar->setObjectName(u"PrintPreviewPrintToolBar"_s);
    printBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    fillBar(printBar, *this, window, {u"TestPrint"_s, u"PrintWniosek"_s, {}, u"ClosePrintPreview"_s});
    // Closing is what the user looks for here: it keeps its caption.
    if (auto *close = qobject_cast<QToolButton *>(printBar->widgetForAction(Action(u"ClosePrintPreview"_s))))
        close->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->addWidget(printBar);
    layout->addWidget(toolRow);

    m_viewport = new TPrintPreviewViewport(this);
    layout->addWidget(m_viewport, 1);

    // The signal fires only on a real change of index, including changes made by code, such as in
    // selectZoom.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this](int entry) {
        m_viewport->SetZoomEntry(entry);
        updateActions();
    });
    // Zoom requests from the viewport go the same way as the menu commands, including the
    // fit-to-level conversion.
    connect(m_viewport, &TPrintPreviewViewport::zoomRequested, this, [this](bool in) {
        if (in)
            ZoomIn();
        else
            ZoomOut();
    });
    // The verification shows its page in the "Edit" page; another application has other pages.
    connect(window.Action(u"EditVerify"_s), &QAction::triggered, this, [this] {
        if (IsOpen())
            ClosePrintPreviewExecute();
    });
    connect(&window, &TMain::documentChanged, this, [this] {
        if (IsOpen())
            ClosePrintPreviewExecute();
    });
    // Nothing is open yet, so updateActions leaves every page and zoom command disabled.
    m_zoom->setCurrentIndex(Zoom100);
    updateActions();
}

TPrintPreview::~TPrintPreview() = default;

void TPrintPreview::createActions()
{
    for (const TPreviewActionDef &def : PreviewActionDefs()) {
        // SP_CustomBase means "no fallback": an empty icon is used when the theme lacks the name.
        const QIcon fallback = def.fallback == QStyle::SP_CustomBase ? QIcon() : style()->standardIcon(def.fallback);
        auto *action = new QAction(QIcon::fromTheme(def.themeIcon, fallback), def.caption, this);
        action->setObjectName(def.name);
        action->setToolTip(def.hint);
        action->setStatusTip(def.hint);
        action->setCheckable(def.checkable);
        m_actions.append(action);
    }
    const auto on = [this](const QString &name, auto handler) {
        connect(Action(name), &QAction::triggered, this, handler);
    };
    on(u"ClosePrintPreview"_s, [this] { ClosePrintPreviewExecute(); });
    on(u"PreviewZoomPlus"_s, [this] { ZoomIn(); });
    on(u"PreviewZoomMinus"_s, [this] { ZoomOut(); });
    for (const auto &[name, entry] : FitCommands())
        on(name, [this, entry] { selectZoom(entry); });
    on(u"PreviewFirstPage"_s, [this] { ShowPreviewPage(0); });
    // With zero pages this asks for page -1, which ShowPreviewPage rejects.
    on(u"PreviewLastPage"_s, [this] {
        if (const printing::TPrintManager *manager = Manager())
            ShowPreviewPage(manager->PageCount() - 1);
    });
    on(u"PreviewNextPage"_s, [this] {
        if (Manager() && m_pageIndex < Manager()->PageCount() - 1)
            ShowPreviewPage(m_pageIndex + 1);
    });
    on(u"PreviewPrevPage"_s, [this] {
        if (m_pageIndex > 0)
            ShowPreviewPage(m_pageIndex - 1);
    });
}

// Linear search by object name; null for unknown names, so updateActions depends on every name it
// uses being in the table.
QAction *TPrintPreview::Action(const QString &name) const
{
    for (QAction *action : m_actions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

const printing::TPrintManager *TPrintPreview::Manager() const
{
    return m_pages ? &m_pages->Manager() : nullptr;
}

const printing::TPage *TPrintPreview::CurrentPage() const
{
    return m_viewport->Page();
}

void TPrintPreview::Open(std::unique_ptr<printing::TPreviewPages> pages)
{
    // The viewport lets the old page go before its manager does.
    m_viewport->SetPage(nullptr);
    // Replacing the pointer destroys the previous pages, after the viewport has let go of their
    // page.
    m_pages = std::move(pages);
    m_viewport->ScrollHome();
    m_zoom->setCurrentIndex(Zoom100);
    // setCurrentIndex emits nothing when the combo already shows 100 %, so the entry is applied to
    // the viewport explicitly.
    m_viewport->SetZoomEntry(Zoom100);
    ShowPreviewPage(0);
    m_window.TopNotebook()->setCurrentIndex(TMain::PrintPreviewPage);
    m_viewport->setFocus();
}

void TPrintPreview::ClosePrintPreviewExecute()
{
    // The page is released before its pages are destroyed, and the index returns to 0 for the next
    // opening.
    m_viewport->SetPage(nullptr);
    m_pages.reset();
    m_pageIndex = 0;
    m_info->clear();
    m_window.TopNotebook()->setCurrentIndex(TMain::EditPage);
    updateActions();
}

// Out-of-range indices and a missing document leave everything unchanged. Example: with 3 pages,
// index 2 shows "Strona 3 z 3" and index 3 is ignored.
void TPrintPreview::ShowPreviewPage(int index)
{
    const printing::TPrintManager *manager = Manager();
    if (!manager || !m_window.Document() || index < 0 || index >= manager->PageCount())
        return;
    m_pageIndex = index;
    m_viewport->SetPage(&manager->Page(index));
    m_info->setText(u"Strona %1 z %2"_s.arg(index + 1).arg(manager->PageCount()));
    updateActions();
}

void TPrintPreview::SyncZoomCombo()
{
    // A fit entry has no fixed level, so it is replaced by the level nearest the viewport's actual
    // zoom and stepping starts from there.
    const int entry = m_zoom->currentIndex();
    if (entry == ZoomFitWidth || entry == ZoomWholePage)
        m_zoom->setCurrentIndex(NearestLevel(m_viewport->PreviewZoom()));
}

void TPrintPreview::ZoomIn()
{
    SyncZoomCombo();
    const int entry = m_zoom->currentIndex();
    // Steps one entry up only within the level range, so the last level stays the maximum.
    if (entry >= ZoomFirstLevel && entry < ZoomLastLevel)
        selectZoom(entry + 1);
}

void TPrintPreview::ZoomOut()
{
    SyncZoomCombo();
    const int entry = m_zoom->currentIndex();
    if (entry > ZoomFirstLevel)
        selectZoom(entry - 1);
}

// The combo is set before the zoom is applied explicitly, covering the case where its index did
// not change and no signal came.
void TPrintPreview::selectZoom(int entry)
{
    m_zoom->setCurrentIndex(entry);
    m_viewport->SetZoomEntry(entry);
    updateActions();
}

void TPrintPreview::updateActions()
{
    const int entry = m_zoom->currentIndex();
    const bool fit = entry == ZoomFitWidth || entry == ZoomWholePage;
    const bool open = IsOpen();
    // last is 0 when nothing is open; open also guards every command below.
    const int last = open ? Manager()->PageCount() - 1 : 0;
    // A fit entry keeps both zoom steps enabled, since SyncZoomCombo turns it into a level first.
    Action(u"PreviewZoomPlus"_s)->setEnabled(open && (fit || entry < ZoomLastLevel));
    Action(u"PreviewZoomMinus"_s)->setEnabled(open && (fit || entry > ZoomFirstLevel));
    for (const auto &[name, fitEntry] : FitCommands()) {
        Action(name)->setEnabled(open);
        Action(name)->setChecked(entry == fitEntry);
    }
    // Example: a single page gives last = 0, so all four page commands are disabled.
    for (const QString &name : {u"PreviewFirstPage"_s, u"PreviewPrevPage"_s})
        Action(name)->setEnabled(open && m_pageIndex > 0);
    for (const QString &name : {u"PreviewNextPage"_s, u"PreviewLastPage"_s})
        Action(name)->setEnabled(open && m_pageIndex < last);
}

} // namespace qkw
