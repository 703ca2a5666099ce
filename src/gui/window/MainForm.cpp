// The main window's frame: menus, toolbar, navigator and chapter notebook, status bar,
// showing and closing; its parts do the rest.
#include "gui/window/MainForm.h"

#include "core/common/Prompt.h"
#include "core/config/Configuration.h"
#include "core/document/Document.h"
#include "core/fields/Fields.h"
#include "gui/input/FieldInput.h"
#include "gui/messages/Notifications.h"
#include "gui/messages/VerificationList.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/Fade.h"
#include "gui/widgets/LinkLabel.h"
#include "gui/widgets/Sounds.h"
#include "gui/window/Actions.h"
#include "gui/window/BudgetLinks.h"
#include "gui/window/DocumentCommands.h"
#include "gui/window/FormBuilder.h"
#include "gui/window/GoToControl.h"
#include "gui/window/IdlePass.h"
#include "gui/window/JobsPanel.h"
#include "gui/window/KeyboardAccess.h"
#include "gui/window/LayoutPass.h"
#include "gui/window/Navigation.h"
#include "gui/window/PrintCommands.h"
#include "gui/window/PrintPreview.h"
#include "gui/window/StartPage.h"
#include "gui/window/VerificationPage.h"
#include "gui/window/VerificationRun.h"
#include "gui/window/WindowBinding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace qkw {

// The order of construction matters: the actions exist before the edit page, whose menus and
// toolbar look them up by name. The edit page creates the chapter notebook before its pages are
// added. The verification page exists before the status bar connects to it. The binding exists
// before attachFieldInput looks controls up through control(). The layout pass is given the
// long-text memos the form builder collected.
TMain::TMain(TPrompter &prompter, QWidget *parent) : QMainWindow(parent), m_prompter(prompter)
{
    setObjectName(u"Main"_s);
    setWindowTitle(InitialCaption());
    setWindowIcon(QIcon(u":/gui/logo.png"_s));
    // The reporter captures this, so the destructor clears it before the window goes.
    SetConfigurationErrorReporter([this](const QString &message) { m_prompter.Message(message, TMsgKind::Error); });

    createActions();
    // The task list of the job's task choice is loaded once, with the window.
    QStringList taskNames;
    // When loading fails, taskNames stays empty and the form is built with no task choices.
    loadTaskCatalogue(taskNames);

    m_topNotebook = new QStackedWidget(this);
    m_topNotebook->setObjectName(u"TopNotebook"_s);
    // The edit page is added first and the print preview second, so their indexes match EditPage
    // (0) and PrintPreviewPage (1).
    m_topNotebook->addWidget(createEditPage());
    m_topNotebook->addWidget(new TPrintPreview(*this, m_topNotebook));
    m_topNotebook->setCurrentIndex(EditPage);
    setCentralWidget(m_topNotebook);

    // The chapter notebook's pages, in notebook order.
    TFormBuilder builder(taskNames);
    // Pages are added in the order of Pages(), so a page's notebook index is its position there.
    // PageScrollBox and the int(TPage::...) indexes used elsewhere rely on this.
    for (const TPageDef &def : Pages()) {
        if (def.Page == TPage::Start) {
            auto *start = new TStartPage(Action(u"NewWniosek"_s), Action(u"OpenWniosek"_s), FundSiteAddress(), m_notebook);
            connect(start, &TStartPage::siteClicked, this, &TMain::OpenFundSite);
            m_notebook->addWidget(start);
        } else if (def.Page == TPage::Verification) {
            // This must come before createStatusBar, which connects to the page's statusChanged
            // signal.
            m_verificationPage = new TVerificationPage(this, builder, m_notebook);
            m_notebook->addWidget(m_verificationPage);
        } else {
            m_notebook->addWidget(builder.BuildChapterPage(def.Page, m_notebook));
        }
    }
    createStatusBar();
    // The warning above a job's task choice leads to the fund's site, as the start page does.
    if (auto *warning = findChild<TLinkLabel *>(u"Label41"_s))
        connect(warning, &TLinkLabel::clicked, this, [this, warning] { OpenFundSite(warning); });
    m_balloon = new TBalloonHint(this);
    m_fadeIn = new TFadeIn(this);

    m_navigation = std::make_unique<TNavigation>(*this);
    m_binding = std::make_unique<TWindowBinding>(*this);
    m_jobs = std::make_unique<TJobsPanel>(*this);
    m_commands = std::make_unique<TDocumentCommands>(*this);
    m_layout = std::make_unique<TLayoutPass>(*this, builder.LongTextMemos());
    new TBudgetLinks(*this);
    // This needs m_binding to find the line edits by design name, and m_balloon and
    // m_notifications for its host.
    attachFieldInput();
    m_binding->ResetGui();

    // The minimum is 788 x 546 and the first size is 900 x 700. The move places the window's
    // centre on the centre of the primary screen's available area.
    setMinimumSize(788, 546);
    resize(900, 700);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    watchClipboard();
    // Wheel turns anywhere over the chapter notebook scroll its page.
    qApp->installEventFilter(this);
    // Resizes of the notebook panel resize the budget table in eventFilter.
    m_notebookPanel->installEventFilter(this);
    m_idle = std::make_unique<TIdlePass>(*this);
    m_verificationRun = std::make_unique<TVerificationRun>(*this);
    new TPrintCommands(*this);
    m_keyboard = std::make_unique<TKeyboardAccess>(*this);
}

// Teardown runs in a fixed order before the members are destroyed in reverse order of declaration.
TMain::~TMain()
{
    // The fields lose their focus while they are torn down: their checks go first.
    delete m_fieldInput;
    // The pointer is nulled so nothing reaches the deleted input handler during the rest of
    // teardown.
    m_fieldInput = nullptr;
    // After this, eventFilter is no longer called while the parts it uses are being destroyed.
    qApp->removeEventFilter(this);
    SetConfigurationErrorReporter({});
    // The balloon is a child widget, so it can still be hidden here.
    if (m_balloon)
        m_balloon->HideBalloonHint(true);
    // The document gives the part-B controls their design names back while they exist.
    m_document.reset();
    m_idle.reset();
}

QString TMain::ApplicationTitle()
{
    return u"Generator Wniosków QKW"_s;
}

QString TMain::InitialCaption()
{
    return u"VORAN - Generator Wniosków QKW"_s;
}

QString TMain::VersionText()
{
    const TProgramVersion version = TDocument::BuildVersion();
    return u"Wersja Generatora Wniosków: %1.%2.%3.%4"_s.arg(version.Major)
        .arg(version.Minor)
        .arg(version.Release, 3, 10, QChar(u'0'))
        .arg(version.Build, 3, 10, QChar(u'0'));
}

QString TMain::FundSiteAddress()
{
    return u"https://www.voran.example.org/"_s;
}

// --- building the frame

void TMain::createActions()
{
    m_actions = CreateActions(this);
    // Shortcuts work on both pages of the window, whatever shows the menu.
    addActions(m_actions);

    // Each entry pairs an action's object name with the TDocumentCommands member that runs it.
    struct TCommand
    {
        QString name;
        void (TDocumentCommands::*handler)();
    };
    using C = TDocumentCommands;
    for (const TCommand &command :
         {TCommand{u"NewWniosek"_s, &C::NewWniosekExecute}, TCommand{u"OpenWniosek"_s, &C::OpenWniosekExecute},
          TCommand{u"SaveWniosek"_s, &C::SaveWniosekExecute}, TCommand{u"SaveWnisekAs"_s, &C::SaveWnisekAsExecute},
          TCommand{u"ExitApplication"_s, &C::ExitApplicationExecute}, TCommand{u"EditCut"_s, &C::EditCutExecute},
          TCommand{u"EditCopy"_s, &C::EditCopyExecute}, TCommand{u"EditPaste"_s, &C::EditPasteExecute},
          TCommand{u"EditClear"_s, &C::EditClearExecute}, TCommand{u"EditSelectAll"_s, &C::EditSelectAllExecute},
          TCommand{u"EditNieDotyczy"_s, &C::EditNieDotyczyExecute},
          TCommand{u"EditVerify"_s, &C::EditVerifyExecute}}) {
        // The handler is copied into the lambda, because the loop's temporary list is gone by the
        // time the action fires.
        const auto handler = command.handler;
        // m_commands is created later in the constructor. The lambda dereferences it only when the
        // action is triggered, through RunCommand, so a refusal or error from the command is
        // handled there.
        connect(Action(command.name), &QAction::triggered, this,
                [this, handler] { RunCommand([&] { ((*m_commands).*handler)(); }); });
    }
}

// This is a linear search by object name. It returns nullptr when no action has that name.
QAction *TMain::Action(const QString &name) const
{
    for (QAction *action : m_actions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

QWidget *TMain::createEditPage()
{
    auto *page = new QWidget(m_topNotebook);
    page->setObjectName(u"Edit"_s);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *menu = new QMenuBar(page);
    menu->setObjectName(u"MainMenu"_s);
    // In a menu definition, an empty action name stands for a separator.
    for (const TMenuDef &def : MenuDefs()) {
        QMenu *submenu = menu->addMenu(def.title);
        for (const QString &name : def.actions) {
            if (name.isEmpty())
                submenu->addSeparator();
            else
                submenu->addAction(Action(name));
        }
    }
    layout->setMenuBar(menu);

    m_toolBar = new QToolBar(page);
    m_toolBar->setObjectName(u"MainToolBar"_s);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The toolbar follows the same rule: an empty name adds a separator.
    for (const QString &name : ToolbarActions()) {
        if (name.isEmpty()) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction *action = Action(name);
        m_toolBar->addAction(action);
        // Actions that have a toolbar caption show their text instead of an icon.
        if (!ToolbarCaption(name).isEmpty()) {
            if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
    }
    layout->addWidget(m_toolBar);

    auto *splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(u"MainSplitter"_s);
    splitter->setHandleWidth(4);
    splitter->setChildrenCollapsible(false);

    auto *navigatorPanel = new QWidget(splitter);
    navigatorPanel->setObjectName(u"NavigatorPanel"_s);
    navigatorPanel->setMinimumWidth(50);
    auto *navigatorLayout = new QVBoxLayout(navigatorPanel);
    navigatorLayout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new QTreeWidget(navigatorPanel);
    m_navigator->setObjectName(u"NavigatorTreeView"_s);
    m_navigator->setHeaderHidden(true);
    m_navigator->setColumnCount(1);
    m_navigator->setRootIsDecorated(false);
    m_navigator->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_navigator->setSelectionMode(QAbstractItemView::SingleSelection);
    m_navigator->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_navigator->setMouseTracking(true);         // hot tracking
    m_navigator->setFocusPolicy(Qt::ClickFocus); // not in the Tab chain
    // The selection stays visible while the focus is elsewhere.
    QPalette treePalette = m_navigator->palette();
    // The Inactive colours are copied from the Active ones, so the highlight looks the same with
    // or without focus.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        treePalette.setColor(QPalette::Inactive, role, treePalette.color(QPalette::Active, role));
    m_navigator->setPalette(treePalette);
    navigatorLayout->addWidget(m_navigator);

    m_notebookPanel = new QWidget(splitter);
    m_notebookPanel->setObjectName(u"MainNotebookPanel"_s);
    auto *notebookLayout = new QVBoxLayout(m_notebookPanel);
    notebookLayout->setContentsMargins(0, 0, 0, 0);
    notebookLayout->setSpacing(0);
    m_notifications = new TNotificationsStrip(this, m_notebookPanel);
    notebookLayout->addWidget(m_notifications);
    m_notebook = new QStackedWidget(m_notebookPanel);
    m_notebook->setObjectName(u"MainNotebook"_s);
    notebookLayout->addWidget(m_notebook, 1);

    splitter->addWidget(navigatorPanel);
    splitter->addWidget(m_notebookPanel);
    // On resize, only the notebook side grows or shrinks; the navigator keeps its width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // The navigator keeps the width the user gave it, from one run to the next.
    const int navigatorWidth = QSettings().value(NavigatorWidthKey, DefaultNavigatorWidth).toInt();
    // The saved width is kept between 50 and 800. For example, a saved 1200 gives 800. The
    // notebook side starts at 663 px.
    splitter->setSizes({qBound(navigatorPanel->minimumWidth(), navigatorWidth, 800), 663});
    // The width is saved on every drag of the handle, not only when the application exits.
    connect(splitter, &QSplitter::splitterMoved, this,
            [splitter] { QSettings().setValue(NavigatorWidthKey, splitter->sizes().value(0)); });
    layout->addWidget(splitter, 1);
    return page;
}

void TMain::createStatusBar()
{
    // The version, then the hint under the mouse (or the verification state).
    for (int i = 0; i < 2; ++i) {
        m_statusPanels[i] = new QLabel(this);
        m_statusPanels[i]->setObjectName(u"StatusPanel%1"_s.arg(i));
        m_statusPanels[i]->setTextFormat(Qt::PlainText);
    }
    m_statusPanels[0]->setText(VersionText());
    // 235 px, or wider where the desktop's font needs it.
    m_statusPanels[0]->setFixedWidth(qMax(235, m_statusPanels[0]->sizeHint().width() + 8));
    m_statusPanels[1]->setMinimumWidth(400);
    // From here on, every status text the verification page sends lands in panel 1.
    connect(m_verificationPage, &TVerificationPage::statusChanged, m_statusPanels[1], &QLabel::setText);
    SetVerificationStatus(NotVerified);
    // This is set after the status, so it is the first text panel 1 shows.
    m_statusPanels[1]->setText(u"Aby rozpocząć utwórz nowy Wniosek lub otwórz już istniejący."_s);
    statusBar()->addWidget(m_statusPanels[0]);
    statusBar()->addWidget(m_statusPanels[1], 1);
}

// Only EError is caught here; any other exception leaves the constructor.
void TMain::loadTaskCatalogue(QStringList &names)
{
    try {
        names = m_tasks.LoadTaskCatalogue();
    } catch (const EError &error) {
        // The window still works without a task list; the user learns why it is empty.
        ShowError(error.message());
    }
}

void TMain::attachFieldInput()
{
    m_fieldHost = std::make_unique<TWindowFieldInputHost>(m_balloon, m_notifications);
    m_fieldInput = new TFieldInput(*m_fieldHost, this);
    // A field is skipped when it has input kind None or when its control is not a QLineEdit.
    for (const TFieldDef &def : Fields()) {
        if (def.Input == TInputKind::None)
            continue;
        auto *edit = control<QLineEdit>(def.Id);
        if (!edit)
            continue;
        m_fieldInput->Attach(edit, def.Input);
        if (def.Input == TInputKind::Date) {
            // A date field's picker button carries the field's id with "_Btn" added.
            if (auto *button = control<QAbstractButton>(def.Id + u"_Btn"_s))
                TFieldInput::AttachDateButton(button, edit);
        }
    }
}

void TMain::watchClipboard()
{
    // The clipboard is asked only when it changes: asking it is slow on some desktops.
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto readClipboard = [this, clipboard] {
        const QMimeData *data = clipboard->mimeData();
        m_clipboardHasText = data && data->hasText() && !data->text().isEmpty();
    };
    // The clipboard is read once at start, so ClipboardHasText is right before the first change.
    readClipboard();
    connect(clipboard, &QClipboard::dataChanged, this, readClipboard);
}

// --- the document

void TMain::SetDocument(std::unique_ptr<TDocument> document)
{
    // Replacing the pointer destroys the previous document before documentChanged is emitted.
    m_document = std::move(document);
    emit documentChanged();
}

TDocumentEnvironment TMain::Environment()
{
    TDocumentEnvironment env;
    env.Host = m_binding.get();
    env.Prompter = &m_prompter;
    // The clock is copied, so a later SetClock changes only documents made after that call.
    env.Clock = m_clock;
    return env;
}

// --- what the frame holds

QLabel *TMain::StatusPanel(int index) const
{
    // An index outside 0..1 gives nullptr.
    return index >= 0 && index < 2 ? m_statusPanels[index] : nullptr;
}

TVerificationList *TMain::VerificationResults() const
{
    return m_verificationPage->List();
}

int TMain::PageIndex() const
{
    return m_notebook->currentIndex();
}

bool TMain::OnEditPage() const
{
    return m_topNotebook->currentIndex() == EditPage;
}

QScrollArea *TMain::PageScrollBox(int page) const
{
    // An index outside Pages(), or a page with no scroll box name, gives nullptr.
    if (page < 0 || page >= Pages().size() || Pages().at(page).ScrollBox.isEmpty())
        return nullptr;
    return control<QScrollArea>(Pages().at(page).ScrollBox);
}

QWidget *TMain::control(const QString &designName) const
{
    // Before m_binding is created in the constructor, this gives nullptr.
    return m_binding ? m_binding->Control(designName) : nullptr;
}

int TMain::VerificationStatus() const
{
    return m_verificationPage->Status();
}

void TMain::SetVerificationStatus(int status)
{
    m_verificationPage->SetStatus(status);
}

void TMain::ShowError(const QString &message)
{
    m_prompter.Message(message, TMsgKind::Error, TMsgButtons::Ok);
}

void TMain::OpenFundSite(QWidget *clicked)
{
    const QString address = FundSiteAddress();
    // Nothing is shown when the browser opens; only a failure produces the balloon.
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    // The desktop gives no reason; the likeliest one is that no browser is associated.
    m_balloon->ShowBalloonHint(clicked, u"Błąd"_s, false, BalloonIcon::Error,
                               u"Otworzenie strony \""_s + address + u"\" się niepowiodło.\r\nOpis błędu:\r\n"_s
                                   + u"Nie aplikacji powiązanej z rozszerzeniem nazwy danego pliku."_s);
}

// --- TMessageTarget

int TMain::SelectedJob() const
{
    // Without a document, no job is selected and the result is -1.
    return m_document ? m_document->SelectedJob() : -1;
}

void TMain::GoToControl(const QString &field, int job)
{
    // The callback receives the job index that qkw::GoToControl works out for the field.
    qkw::GoToControl(control(field), job, m_notebook, ChapterScrollBoxPages(m_notebook), [this](int index) {
        // A line of part A or its attachments belongs to no job.
        if (m_document && index >= 0)
            m_document->SelectJob(index, true);
    });
}

// --- showing and closing

void TMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The fade-in plays only on the first show, not when the window is shown again after being
    // hidden.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_fadeIn->Start();
}

// A close passes through several checks in this order: a running verification, unsaved changes,
// then an optional fade-out.
void TMain::closeEvent(QCloseEvent *event)
{
    m_balloon->HideBalloonHint(true);
    // This is the second close, issued when the fade-out ends; it is accepted at once.
    if (m_fadedOut) {
        event->accept();
        return;
    }
    // The window cannot close while a verification is running; the user hears a beep instead.
    if (VerificationStatus() == VerificationRunning) {
        Beep();
        event->ignore();
        return;
    }
    bool agreed = false;
    RunCommand([&] {
        m_commands->AskUnsavedChanges(u"Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\n"
                                      u"Czy chcesz go zapisać przed zamknięciem aplikacji?"_s);
        // agreed becomes true only if AskUnsavedChanges returns normally. A refusal (EAbort) or a
        // failure caught by RunCommand leaves it false, and the window stays open.
        agreed = true;
    });
    if (!agreed) {
        event->ignore();
        return;
    }
    if (FadingSupported() && isVisible()) {
        // Fade out, then close for good.
        event->ignore();
        // m_fadedOut makes the close() at the end of the fade pass the check above.
        m_fadedOut = true;
        // A fade-in that is still running is stopped before the fade-out begins.
        m_fadeIn->Stop();
        FadeOut(this, [this] { close(); });
        return;
    }
    event->accept();
}

void TMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Nothing is marked before a document exists or before the layout pass is created.
    if (m_document && m_layout)
        m_layout->SetLayoutDirty(true);
}

bool TMain::event(QEvent *event)
{
    // The tip is handled here rather than by QMainWindow, so it goes to panel 1 instead of the
    // status bar's temporary message.
    if (event->type() == QEvent::StatusTip) {
        // Status panel 1 shows the hint of whatever is under the mouse.
        m_statusPanels[1]->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Returning true from the filter swallows the turn; otherwise it goes on to the widget as
        // usual.
        if (widget && m_notebook->isAncestorOf(widget)
            && m_navigation->HandleWheel(widget, static_cast<QWheelEvent *>(event)))
            return true;
    } else if (watched == m_notebookPanel && event->type() == QEvent::Resize) {
        // The budget table takes most of its page.
        auto *budget = control(u"BZ5_Grid"_s);
        auto *box = PageScrollBox(int(TPage::BZ5));
        if (budget && box)
            budget->setFixedHeight(qMax(300, box->height() * 3 / 4));
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace qkw
