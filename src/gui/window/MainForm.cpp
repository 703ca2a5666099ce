// The main window: its layout, commands, start page, status bar, showing and closing,
// and the binding of its controls to the document.
#include "gui/window/MainForm.h"

#include "core/common/Prompt.h"
#include "core/common/Strings.h"
#include "core/config/Configuration.h"
#include "core/document/Document.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/Fade.h"
#include "gui/window/FormBuilder.h"
#include "gui/widgets/LinkLabel.h"
#include "gui/widgets/Sounds.h"
#include "gui/tables/StringGrid.h"
#include "gui/tables/ListTables.h"
#include "core/rules/TableRules.h"
#include "gui/input/FieldInput.h"
#include "gui/window/GoToControl.h"
#include "gui/messages/Notifications.h"
#include "gui/messages/VerificationList.h"
#include "gui/tables/StringGridEx.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

namespace qkw {

namespace {

// The window's commands: name, caption, menu caption, shortcut, hint, icon of the desktop
// theme and the picture shipped for desktops without one.
struct TActionDef
{
    QString name;
    QString caption;
    QString menuCaption;
    QKeySequence shortcut;
    QString hint;
    QString themeIcon;
    QString picture;
};

const QList<TActionDef> &actionDefs()
{
    static const QList<TActionDef> defs{
        {u"NewWniosek"_s, u"&Nowy wniosek"_s, u"&Nowy wniosek"_s, {}, u"Tworzy nowy wniosek QKW"_s, u"document-new"_s, u"new.png"_s},
        {u"OpenWniosek"_s, u"&Otwórz wniosek"_s, u"&Otwórz wniosek"_s, QKeySequence(Qt::CTRL | Qt::Key_O),
         u"Otwiera istniejący plik wniosku QKW"_s, u"document-open"_s, u"open.png"_s},
        {u"SaveWniosek"_s, u"Zapi&sz wniosek"_s, u"Zapi&sz wniosek"_s, QKeySequence(Qt::CTRL | Qt::Key_S),
         u"Zapisuje wniosek QKW."_s, u"document-save"_s, u"save.png"_s},
        {u"SaveWnisekAs"_s, u"&Zapisz wniosek jako..."_s, u"&Zapisz wniosek jako..."_s, {},
         u"Zapisuje wniosek QKW w pliku o innej nazwie."_s, u"document-save-as"_s, u"saveas.png"_s},
        {u"PrintPreview"_s, u"Podgląd wydruku"_s, u"&Podgląd wydruku"_s, {}, u"Wyświetla podgląd wydruku."_s,
         u"document-print-preview"_s, u"preview.png"_s},
        {u"TestPrint"_s, u"Wydruk próbny"_s, u"Wydruk próbny"_s, {},
         u"Pozwala na dokonanie próbnego wydruku dokumentu, nawet jeśli nie został on jeszcze zweryfikowany."_s, {},
         u"testprint.png"_s},
        {u"PrintWniosek"_s, u"Drukuj..."_s, u"&Drukuj..."_s, QKeySequence(Qt::CTRL | Qt::Key_P), u"Drukuje wniosek QKW"_s,
         u"document-print"_s, u"print.png"_s},
        {u"ExitApplication"_s, u"Za&kończ"_s, u"Za&kończ"_s, {}, u"Zamyka aplikację."_s, u"application-exit"_s, u"exit.png"_s},
        {u"EditCut"_s, u"&Wytnij"_s, u"&Wytnij"_s, QKeySequence(Qt::CTRL | Qt::Key_X),
         u"Wycina zaznaczenie i umieszcza je w schowku."_s, u"edit-cut"_s, u"cut.png"_s},
        {u"EditCopy"_s, u"&Kopiuj"_s, u"&Kopiuj"_s, QKeySequence(Qt::CTRL | Qt::Key_C),
         u"Kopiuje zaznaczenie i umieszcza je w schowku."_s, u"edit-copy"_s, u"copy.png"_s},
        {u"EditPaste"_s, u"&Wklej"_s, u"Wk&lej"_s, QKeySequence(Qt::CTRL | Qt::Key_V), u"Wstawia zawartość schowka."_s,
         u"edit-paste"_s, u"paste.png"_s},
        {u"EditClear"_s, u"Usuń"_s, u"&Usuń"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete), u"Kasuje zaznaczenie."_s, u"edit-delete"_s,
         u"clear.png"_s},
        {u"EditSelectAll"_s, u"Zaznacz wszystko"_s, u"&Zaznacz wszystko"_s, QKeySequence(Qt::CTRL | Qt::Key_A),
         u"Zaznacza całe pole."_s, u"edit-select-all"_s, u"selectall.png"_s},
        {u"EditNieDotyczy"_s, u"Wstaw \"(Nie dotyczy)\""_s, u"W&staw \"(Nie dotyczy)\""_s, QKeySequence(Qt::CTRL | Qt::Key_N),
         u"Wstawia tekst \"(Nie dotyczy)\" do aktualnego pola."_s, {}, {}},
        {u"EditVerify"_s, u"Weryfikacja"_s, u"W&eryfikacja"_s, {}, u"Weryfikuje poprawność dokumentu."_s, {}, u"verify.png"_s},
    };
    return defs;
}

// Buttons of the toolbar that show their caption instead of an icon.
const QHash<QString, QString> &toolbarCaptions()
{
    static const QHash<QString, QString> captions{
        {u"EditNieDotyczy"_s, u"Ws&taw \"(Nie dotyczy)\""_s},
        {u"EditVerify"_s, u"W&eryfikacja"_s},
    };
    return captions;
}

// The scroll boxes whose controls carry the selected job's number, in page order.
const QStringList &partBContainers()
{
    static const QStringList names = [] {
        QStringList boxes;
        for (const TPageDef &page : Pages()) {
            if (page.ShowsSelectedJob)
                boxes << page.ScrollBox;
        }
        return boxes;
    }();
    return names;
}

QString itemPath(const QTreeWidgetItem *item)
{
    QStringList path;
    for (; item; item = item->parent())
        path.prepend(item->text(0));
    return path.join(u'\n');
}

} // namespace

void TMain::TNavigationFeedback::Play()
{
    if (played)
        return;
    played = true;
    PlayNavigationSound();
}

TMain::TMain(TPrompter &prompter, QWidget *parent) : QMainWindow(parent), m_prompter(prompter)
{
    setObjectName(u"Main"_s);
    setWindowTitle(InitialCaption());
    setWindowIcon(QIcon(u":/gui/logo.png"_s));
    SetConfigurationErrorReporter([this](const QString &message) { m_prompter.Message(message, TMsgKind::Error); });

    createActions();
    // The task list of the job's task choice is loaded once, with the window.
    QStringList taskNames;
    loadTaskCatalogue(taskNames);

    m_topNotebook = new QStackedWidget(this);
    m_topNotebook->setObjectName(u"TopNotebook"_s);
    m_topNotebook->addWidget(createEditPage());
    auto *preview = new QWidget(m_topNotebook);
    preview->setObjectName(u"PrintPreview"_s);
    m_topNotebook->addWidget(preview);
    m_topNotebook->setCurrentIndex(EditPage);
    setCentralWidget(m_topNotebook);

    TFormBuilder builder(taskNames);
    for (const TPageDef &def : Pages())
        m_notebook->addWidget(def.Page == TPage::Start          ? createStartPage()
                              : def.Page == TPage::Verification ? createVerificationPage(def, builder)
                                                                : createChapterPage(def, builder));
    m_longTextMemos = builder.LongTextMemos();

    // Status bar: the version, then the hint under the mouse.
    for (int i = 0; i < 2; ++i) {
        m_statusPanels[i] = new QLabel(this);
        m_statusPanels[i]->setObjectName(u"StatusPanel%1"_s.arg(i));
        m_statusPanels[i]->setTextFormat(Qt::PlainText);
    }
    m_statusPanels[0]->setText(VersionText());
    // 235 px, or wider where the desktop's font needs it.
    m_statusPanels[0]->setFixedWidth(qMax(235, m_statusPanels[0]->sizeHint().width() + 8));
    m_statusPanels[1]->setMinimumWidth(400);
    SetVerificationStatus(NotVerified);
    m_statusPanels[1]->setText(u"Aby rozpocząć utwórz nowy Wniosek lub otwórz już istniejący."_s);
    statusBar()->addWidget(m_statusPanels[0]);
    statusBar()->addWidget(m_statusPanels[1], 1);

    m_balloon = new TBalloonHint(this);

    m_navigatorTimer.setSingleShot(true);
    m_navigatorTimer.setInterval(500);
    connect(&m_navigatorTimer, &QTimer::timeout, this, &TMain::NavigatorSelectionSettled);
    connect(m_navigator, &QTreeWidget::itemSelectionChanged, this, [this] { m_navigatorTimer.start(); });

    m_idleWake.setSingleShot(true);
    m_idleWake.setInterval(1100);
    m_fadeIn = new TFadeIn(this);

    IndexControls();
    setupTypedTables();
    connectJobsPanel();
    attachFieldInput();
    ResetGui();

    setMinimumSize(788, 546);
    resize(900, 700);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The clipboard is asked only when it changes: asking it is slow on some desktops.
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto readClipboard = [this, clipboard] {
        const QMimeData *data = clipboard->mimeData();
        m_clipboardHasText = data && data->hasText() && !data->text().isEmpty();
    };
    readClipboard();
    connect(clipboard, &QClipboard::dataChanged, this, readClipboard);

    // Wheel turns anywhere over the chapter notebook scroll its page.
    qApp->installEventFilter(this);
    m_notebookPanel->installEventFilter(this);
    connectIdlePass();
}

TMain::~TMain()
{
    // The fields lose their focus while they are torn down: their checks go first.
    delete m_fieldInput;
    m_fieldInput = nullptr;
    qApp->removeEventFilter(this);
    SetConfigurationErrorReporter({});
    if (m_balloon)
        m_balloon->HideBalloonHint(true);
    // The document gives the part-B controls their design names back while they exist.
    m_document.reset();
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
    return u"Wersja Generatora Wniosków: %1.%2.%3.%4"_s
        .arg(version.Major)
        .arg(version.Minor)
        .arg(version.Release, 3, 10, QChar(u'0'))
        .arg(version.Build, 3, 10, QChar(u'0'));
}

QString TMain::FundSiteAddress()
{
    return u"https://www.voran.example.org/"_s;
}

void TMain::loadTaskCatalogue(QStringList &names)
{
    try {
        names = m_tasks.LoadTaskCatalogue();
    } catch (const EError &error) {
        // The window still works without a task list; the user learns why it is empty.
        ShowError(error.message());
    }
}

void TMain::createActions()
{
    for (const TActionDef &def : actionDefs()) {
        auto *action = new QAction(def.menuCaption, this);
        action->setObjectName(def.name);
        action->setProperty("caption", def.caption);
        action->setIconText(toolbarCaptions().value(action->objectName(), def.caption));
        action->setStatusTip(def.hint);
        action->setToolTip(UnescapeMnemonic(def.caption));
        action->setShortcut(def.shortcut);
        if (!def.picture.isEmpty()) {
            const QIcon fallback(u":/gui/"_s + def.picture);
            action->setIcon(def.themeIcon.isEmpty() ? fallback : QIcon::fromTheme(def.themeIcon, fallback));
        }
        m_actions.append(action);
    }
    // Shortcuts work on both pages of the window, whatever shows the menu.
    addActions(m_actions);

    struct TCommand
    {
        QString name;
        void (TMain::*handler)();
    };
    for (const TCommand &command : {TCommand{u"NewWniosek"_s, &TMain::NewWniosekExecute},
                                    TCommand{u"OpenWniosek"_s, &TMain::OpenWniosekExecute},
                                    TCommand{u"SaveWniosek"_s, &TMain::SaveWniosekExecute},
                                    TCommand{u"SaveWnisekAs"_s, &TMain::SaveWnisekAsExecute},
                                    TCommand{u"ExitApplication"_s, &TMain::ExitApplicationExecute},
                                    TCommand{u"EditCut"_s, &TMain::EditCutExecute},
                                    TCommand{u"EditCopy"_s, &TMain::EditCopyExecute},
                                    TCommand{u"EditPaste"_s, &TMain::EditPasteExecute},
                                    TCommand{u"EditClear"_s, &TMain::EditClearExecute},
                                    TCommand{u"EditSelectAll"_s, &TMain::EditSelectAllExecute},
                                    TCommand{u"EditNieDotyczy"_s, &TMain::EditNieDotyczyExecute},
                                    TCommand{u"EditVerify"_s, &TMain::EditVerifyExecute}}) {
        const auto handler = command.handler;
        connect(Action(command.name), &QAction::triggered, this, [this, handler] { RunCommand([&] { (this->*handler)(); }); });
    }
}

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
    auto addMenu = [&](const QString &title, const QStringList &names) {
        QMenu *submenu = menu->addMenu(title);
        for (const QString &name : names) {
            if (name.isEmpty())
                submenu->addSeparator();
            else
                submenu->addAction(Action(name));
        }
    };
    addMenu(u"P&lik"_s, {u"NewWniosek"_s, u"OpenWniosek"_s,
                                      u"SaveWniosek"_s, u"SaveWnisekAs"_s, QString(),
                                      u"PrintPreview"_s, u"TestPrint"_s,
                                      u"PrintWniosek"_s, QString(), u"ExitApplication"_s});
    addMenu(u"&Edycja"_s,
            {u"EditCut"_s, u"EditCopy"_s, u"EditPaste"_s,
             u"EditClear"_s, u"EditSelectAll"_s, QString(), u"EditNieDotyczy"_s,
             QString(), u"EditVerify"_s});
    layout->setMenuBar(menu);

    m_toolBar = new QToolBar(page);
    m_toolBar->setObjectName(u"MainToolBar"_s);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const QString &name :
         {u"NewWniosek"_s, u"OpenWniosek"_s, u"SaveWniosek"_s, QString(),
          u"PrintWniosek"_s, u"TestPrint"_s, u"PrintPreview"_s, QString(),
          u"EditCut"_s, u"EditCopy"_s, u"EditPaste"_s,
          u"EditClear"_s, QString(), u"EditNieDotyczy"_s, QString(),
          u"EditVerify"_s}) {
        if (name.isEmpty()) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction *action = Action(name);
        m_toolBar->addAction(action);
        if (toolbarCaptions().contains(name)) {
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
    m_navigator->setMouseTracking(true); // hot tracking
    m_navigator->setFocusPolicy(Qt::ClickFocus); // not in the Tab chain
    // The selection stays visible while the focus is elsewhere.
    QPalette treePalette = m_navigator->palette();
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
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({233, 663});
    layout->addWidget(splitter, 1);
    return page;
}

QWidget *TMain::createStartPage()
{
    auto *page = new QWidget(m_notebook);
    page->setObjectName(u"VoranLogo"_s);
    page->setAutoFillBackground(true);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    page->setPalette(white);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 16);

    auto *logo = new TLinkLabel(page);
    logo->setObjectName(u"VoranLogoImage"_s);
    logo->SetHoverColour(false);
    logo->setPixmap(QPixmap(u":/gui/logo.png"_s));
    logo->setToolTip(u"Strona internetowa VORAN: "_s + FundSiteAddress());
    logo->setStatusTip(logo->toolTip());
    connect(logo, &TLinkLabel::clicked, this, [this, logo] { OpenFundSite(logo); });
    layout->addWidget(logo, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto &[name, action] : {std::pair{u"StartNewWniosek"_s, u"NewWniosek"_s},
                                       std::pair{u"StartOpenWniosek"_s, u"OpenWniosek"_s}}) {
        auto *button = new QToolButton(page);
        button->setObjectName(name);
        button->setDefaultAction(Action(action));
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(32, 32));
        button->setMinimumSize(220, 56);
        QFont font = button->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.4);
        button->setFont(font);
        buttons->addWidget(button);
        buttons->addSpacing(24);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(2);

    auto *notice = new TLinkLabel(page);
    notice->setObjectName(u"VORANLabel"_s);
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    notice->setText(u"Generator Wniosków QKW jest udostępniany nieodpłatnie przez VORAN. "
                      "Wszelkie prawa zastrzeżone. "_s +
                    FundSiteAddress());
    notice->setToolTip(logo->toolTip());
    notice->setStatusTip(logo->toolTip());
    connect(notice, &TLinkLabel::clicked, this, [this, notice] { OpenFundSite(notice); });
    layout->addWidget(notice);
    return page;
}

QWidget *TMain::createChapterPage(const TPageDef &def, TFormBuilder &builder)
{
    auto *page = new QWidget(m_notebook);
    page->setObjectName(def.PageName);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *box = new QScrollArea(page);
    box->setObjectName(def.ScrollBox);
    box->setWidgetResizable(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *content = new QWidget(box);
    content->setMinimumWidth(520);
    builder.BuildPage(def.Page, content);
    box->setWidget(content);
    layout->addWidget(box);
    return page;
}

QWidget *TMain::createVerificationPage(const TPageDef &def, TFormBuilder &builder)
{
    // Title, the run button, the state, the progress, then the result list with its
    // statistics line (the list's own scroll box is the page's scroll box).
    auto *page = new QWidget(m_notebook);
    page->setObjectName(def.PageName);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    auto *top = new QWidget(page);
    builder.BuildPage(def.Page, top);
    layout->addWidget(top);
    auto *run = new QToolButton(page);
    run->setObjectName(u"WeryfikujSpeedButton"_s);
    run->setText(u"Weryfikuj Wniosek"_s);
    run->setAutoRaise(true);
    QFont bold = run->font();
    bold.setBold(true);
    run->setFont(bold);
    layout->addWidget(run, 0, Qt::AlignLeft);
    auto *status = new QLabel(page);
    status->setObjectName(u"WeryfikacjaStatus"_s);
    status->setFont(bold);
    layout->addWidget(status);
    auto *progress = new QProgressBar(page);
    progress->setObjectName(u"WeryfikacjaProgress"_s);
    progress->setTextVisible(false);
    progress->setRange(0, 1);
    progress->setValue(0);
    layout->addWidget(progress);
    m_verificationList = new TVerificationList(this, page);
    layout->addWidget(m_verificationList, 1);
    return page;
}

QString TMain::VerificationStatusText(int status)
{
    switch (status) {
    case NotVerified:
        return u"Wniosek nie został jeszcze zweryfikowany."_s;
    case VerificationRunning:
        return u"Trwa weryfikacja..."_s;
    case Verified:
        return u"Weryfikacja zakończona sukcesem."_s;
    case VerificationFailed:
        return u"Weryfikacja zakończona z błędami."_s;
    default:
        return u"Nieznany kod statusu!"_s;
    }
}

int TMain::SelectedJob() const
{
    return m_document ? m_document->SelectedJob() : -1;
}

void TMain::GoToControl(const QString &field, int job)
{
    if (m_scrollBoxPages.isEmpty())
        m_scrollBoxPages = ChapterScrollBoxPages(m_notebook);
    qkw::GoToControl(control(field), job, m_notebook, m_scrollBoxPages, [this](int index) {
        if (m_document)
            m_document->SelectJob(index, true);
    });
}

QLabel *TMain::StatusPanel(int index) const
{
    return index >= 0 && index < 2 ? m_statusPanels[index] : nullptr;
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
    const QList<TPageDef> &pages = Pages();
    if (page < 0 || page >= pages.size() || pages.at(page).ScrollBox.isEmpty())
        return nullptr;
    return control<QScrollArea>(pages.at(page).ScrollBox);
}

QWidget *TMain::control(const QString &designName) const
{
    const TBoundAdapter *adapter = m_index.ByDesignName(designName);
    return adapter ? adapter->Widget() : nullptr;
}

void TMain::IndexControls()
{
    m_index.Clear();
    QHash<QString, QList<TBoundAdapter *>> partB;

    // Pre-order walk: each control before its children. Item views and combo boxes are
    // leaves; Qt's own parts (named "qt_...") are passed through.
    std::function<void(QWidget *, QList<TBoundAdapter *> *)> walk = [&](QWidget *widget,
                                                                        QList<TBoundAdapter *> *collector) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith(u"qt_"_s)) {
            TBoundAdapter *adapter = TBoundAdapter::Attach(widget);
            if (!m_index.Add(adapter))
                qWarning("Two controls are named %s", qPrintable(name));
            if (collector)
                collector->append(adapter);
        }
        if (qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractItemView *>(widget) ||
            qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTabBar *>(widget) ||
            qobject_cast<QAbstractButton *>(widget))
            return;
        QList<TBoundAdapter *> *below = partBContainers().contains(name) ? &partB[name] : collector;
        for (QObject *child : widget->children()) {
            if (auto *childWidget = qobject_cast<QWidget *>(child); childWidget && !childWidget->isWindow())
                walk(childWidget, below);
        }
    };
    for (int i = 0; i < m_notebook->count(); ++i) {
        for (QObject *child : m_notebook->widget(i)->children()) {
            if (auto *widget = qobject_cast<QWidget *>(child))
                walk(widget, nullptr);
        }
    }
    m_partBControls.clear();
    for (const QString &container : partBContainers())
        m_partBControls += partB.value(container);
}

void TMain::SetVerificationStatus(int status)
{
    auto *label = control<QLabel>(u"WeryfikacjaStatus"_s);
    if (status != m_verificationStatus || (label && label->text().isEmpty())) {
        m_verificationStatus = status;
        if (label)
            label->setText(VerificationStatusText(status));
    }
    if (status == NotVerified) {
        if (auto *progress = control<QProgressBar>(u"WeryfikacjaProgress"_s))
            progress->setValue(progress->minimum());
        if (m_verificationList)
            m_verificationList->Clear();
    }
    if (m_statusPanels[1])
        m_statusPanels[1]->setText(VerificationStatusText(status));
    if (m_verificationList)
        m_verificationList->ShowOnlyErrorsButton()->setEnabled(status == VerificationFailed);
    update();
}

void TMain::ShowError(const QString &message)
{
    m_prompter.Message(message, TMsgKind::Error, TMsgButtons::Ok);
}

TDocumentEnvironment TMain::environment()
{
    TDocumentEnvironment env;
    env.Host = this;
    env.Prompter = &m_prompter;
    return env;
}

// --- TDocumentHost

TBoundControl *TMain::FindControl(const QString &name)
{
    return m_index.ByBindingName(name);
}

QList<TBoundControl *> TMain::PartBControls()
{
    QList<TBoundControl *> controls;
    controls.reserve(m_partBControls.size());
    for (TBoundAdapter *adapter : m_partBControls)
        controls.append(adapter);
    return controls;
}

void TMain::RenameControl(TBoundControl *control, const QString &bindingName)
{
    if (auto *adapter = dynamic_cast<TBoundAdapter *>(control))
        m_index.Rename(adapter, bindingName);
}

void TMain::ResetGui()
{
    m_notebook->setCurrentIndex(int(TPage::Start));
    {
        const QSignalBlocker blocker(m_navigator);
        m_navigator->clear();
    }
    m_navigatorTimer.stop();
    for (QWidget *widget : m_notebook->findChildren<QWidget *>())
        ResetControl(widget);
}

void TMain::NavigatorChanged(const TNavigatorTree &tree)
{
    // What the user had open and selected stays so where the new content has it too.
    QSet<QString> expanded;
    for (QTreeWidgetItemIterator it(m_navigator); *it; ++it) {
        if ((*it)->isExpanded())
            expanded.insert(itemPath(*it));
    }
    const QList<QTreeWidgetItem *> selected = m_navigator->selectedItems();
    const QString selectedPath = selected.isEmpty() ? QString() : itemPath(selected.first());

    const QSignalBlocker blocker(m_navigator);
    m_navigator->clear();
    QTreeWidgetItem *reselect = nullptr;
    std::function<void(const TNavigatorNode &, QTreeWidgetItem *)> add = [&](const TNavigatorNode &node,
                                                                           QTreeWidgetItem *parent) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_navigator);
        item->setText(0, node.Caption);
        for (const TNavigatorNode &child : node.Children)
            add(child, item);
        const QString path = itemPath(item);
        item->setExpanded(node.Expanded || expanded.contains(path));
        if (!selectedPath.isEmpty() && path == selectedPath)
            reselect = item;
    };
    for (const TNavigatorNode &root : tree.Roots)
        add(root, nullptr);
    if (reselect) {
        m_navigator->setCurrentItem(reselect);
        reselect->setSelected(true);
    }
    m_navigator->scrollToTop();
}

void TMain::attachFieldInput()
{
    m_fieldHost = std::make_unique<TWindowFieldInputHost>(m_balloon, m_notifications);
    m_fieldInput = new TFieldInput(*m_fieldHost, this);
    for (const TFieldDef &def : Fields()) {
        if (def.Input == TInputKind::None)
            continue;
        auto *edit = control<QLineEdit>(def.Id);
        if (!edit)
            continue;
        m_fieldInput->Attach(edit, def.Input);
        if (def.Input == TInputKind::Date) {
            if (auto *button = control<QAbstractButton>(def.Id + u"_Btn"_s))
                TFieldInput::AttachDateButton(button, edit);
        }
    }
}

void TMain::setupTypedTables()
{
    for (TStringGridEx *table : m_notebook->findChildren<TStringGridEx *>()) {
        table->SetBalloon(m_balloon);
        if (IsListTable(table->objectName()))
            SetupListTable(*table, table->objectName(), m_values);
    }
}

bool TMain::CommitTableEditors()
{
    for (TStringGridEx *table : m_notebook->findChildren<TStringGridEx *>()) {
        if (!table->HideEditor())
            return false;
    }
    return true;
}

void TMain::RebuildBudgetTables()
{
    for (const QString &name : {u"BZ5_Grid"_s, u"BZ5_GridSmall"_s}) {
        if (auto *table = control<TStringGridEx>(name))
            ResetTypedTable(*table);
    }
}

void TMain::ShowJob(int index, const QStringList &path)
{
    Q_UNUSED(index);
    scrollHome(control<QScrollArea>(u"B_ScrollBox"_s), true);
    PlayNavigationSound();
    m_notebook->setCurrentIndex(int(TPage::PartB));
    // The job's node: its absence means the navigator and the document disagree.
    QTreeWidgetItem *item = nullptr;
    for (int depth = 0; depth < path.size(); ++depth) {
        QTreeWidgetItem *next = nullptr;
        const int count = item ? item->childCount() : m_navigator->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *candidate = item ? item->child(i) : m_navigator->topLevelItem(i);
            if (candidate->text(0) == path.at(depth))
                next = candidate;
        }
        if (!next)
            throw EError(u"TMain.SelectJob() - Error %1"_s.arg(qMin(depth + 1, 3)));
        item = next;
    }
    if (item) {
        m_navigator->setCurrentItem(item);
        m_navigator->scrollToItem(item);
    }
}

// --- showing and closing

void TMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_fadeIn->Start();
}

void TMain::closeEvent(QCloseEvent *event)
{
    m_balloon->HideBalloonHint(true);
    if (m_fadedOut) {
        event->accept();
        return;
    }
    if (m_verificationStatus == VerificationRunning) {
        Beep();
        event->ignore();
        return;
    }
    bool agreed = false;
    RunCommand([&] {
        askUnsavedChanges(u"Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\n"
                            "Czy chcesz go zapisać przed zamknięciem aplikacji?"_s);
        agreed = true;
    });
    if (!agreed) {
        event->ignore();
        return;
    }
    if (FadingSupported() && isVisible()) {
        // Fade out, then close for good.
        event->ignore();
        m_fadedOut = true;
        m_fadeIn->Stop();
        FadeOut(this, [this] { close(); });
        return;
    }
    event->accept();
}

void TMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_document)
        m_layoutDirty = true;
}

bool TMain::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Status panel 1 shows the hint of whatever is under the mouse.
        m_statusPanels[1]->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TMain::eventFilter(QObject *watched, QEvent *event)
{
    jobsPanelEvent(watched, event);
    if (event->type() == QEvent::Wheel) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && m_notebook->isAncestorOf(widget) && handleWheel(widget, static_cast<QWheelEvent *>(event)))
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

void TMain::connectIdlePass()
{
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_inIdlePass)
                return;
            m_inIdlePass = true;
            try {
                IdlePass();
            } catch (...) {
                // An idle pass that fails is tried again at the next one; nothing may escape
                // into the event loop.
            }
            m_inIdlePass = false;
        });
    }
}

void TMain::OpenFundSite(QWidget *clicked)
{
    const QString address = FundSiteAddress();
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    // The desktop gives no reason; the likeliest one is that no browser is associated.
    m_balloon->ShowBalloonHint(clicked, u"Błąd"_s, false, BalloonIcon::Error,
                               u"Otworzenie strony \""_s + address + u"\" się niepowiodło.\r\nOpis błędu:\r\n"_s +
                                   u"Nie aplikacji powiązanej z rozszerzeniem nazwy danego pliku."_s);
}

} // namespace qkw
