// TMain: the program's main window — its frame (menus, toolbar, navigator, chapter notebook,
// status bar), the document it shows, and the parts that do its work.
#pragma once

#include "core/common/Error.h"
#include "core/config/TaskCatalogue.h"
#include "core/verification/Message.h"
#include "gui/messages/MessageRecord.h"

#include <QList>
#include <QMainWindow>

#include <exception>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolBar;
class QTreeWidget;

namespace qkw {

class TBalloonHint;
class TDocument;
class TDocumentCommands;
class TFadeIn;
class TFieldInput;
class TFieldInputHost;
class TIdlePass;
class TJobsPanel;
class TKeyboardAccess;
class TLayoutPass;
class TNavigation;
class TNotificationsStrip;
class TPrompter;
class TVerificationList;
class TVerificationPage;
class TVerificationRun;
class TWindowBinding;
struct TDocumentEnvironment;

class TMain : public QMainWindow, public TMessageTarget
{
    Q_OBJECT

public:
    static constexpr int EditPage = 0;
    static constexpr int PrintPreviewPage = 1;
    // The navigator's width as the user left it (settings key) and at first.
    static inline const QString NavigatorWidthKey = QStringLiteral("Okno/SzerokoscNawigatora");
    static constexpr int DefaultNavigatorWidth = 233;

    // Every question, message and file dialog goes through `prompter`, which must outlive the
    // window.
    explicit TMain(TPrompter &prompter, QWidget *parent = nullptr);
    ~TMain() override;

    static QString ApplicationTitle();
    static QString InitialCaption();
    // The version text of status panel 0.
    static QString VersionText();
    static QString FundSiteAddress();

    // --- the document
    TDocument *Document() const { return m_document.get(); }
    // Shows `document` (nullptr: none); the window's controls are bound to it by its creation.
    void SetDocument(std::unique_ptr<TDocument> document);
    // What a document of this window works with: the window as its host, the prompter, the
    // clock.
    TDocumentEnvironment Environment();
    // The clock (milliseconds of a steady clock) of the documents made from now on; empty: the
    // system's. Tests move time on themselves instead of waiting.
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // --- the parts
    TWindowBinding &Controls() const { return *m_binding; }
    TNavigation &Navigation() const { return *m_navigation; }
    TJobsPanel &Jobs() const { return *m_jobs; }
    TDocumentCommands &Commands() const { return *m_commands; }
    TLayoutPass &Layout() const { return *m_layout; }
    TIdlePass &Idle() const { return *m_idle; }
    TVerificationPage &Verification() const { return *m_verificationPage; }
    TVerificationRun &VerificationRun() const { return *m_verificationRun; }
    TKeyboardAccess &Keyboard() const { return *m_keyboard; }

    // --- what the frame holds
    TPrompter &Prompter() const { return m_prompter; }
    TBalloonHint *Balloon() const { return m_balloon; }
    const TTaskCatalogue &TaskCatalogue() const { return m_tasks; }
    QAction *Action(const QString &name) const;
    QList<QAction *> Actions() const { return m_actions; }
    QTreeWidget *Navigator() const { return m_navigator; }
    QStackedWidget *MainNotebook() const { return m_notebook; }
    QStackedWidget *TopNotebook() const { return m_topNotebook; }
    QToolBar *ToolBar() const { return m_toolBar; }
    QLabel *StatusPanel(int index) const;
    TNotificationsStrip *Notifications() const { return m_notifications; }
    TVerificationList *VerificationResults() const;
    int PageIndex() const;
    bool OnEditPage() const;
    // The scroll box of a notebook page (nullptr for the start page).
    QScrollArea *PageScrollBox(int page) const;
    // The control with this design name, whatever binding name it carries now.
    QWidget *control(const QString &designName) const;
    template<class T>
    T *control(const QString &designName) const
    {
        return qobject_cast<T *>(control(designName));
    }
    bool ClipboardHasText() const { return m_clipboardHasText; }

    // --- verification state (the verification page shows it, the status bar too)
    int VerificationStatus() const;
    void SetVerificationStatus(int status);

    // Runs a command: a refusal ends it silently, a failure shows the general error box.
    template<class F>
    void RunCommand(F &&command)
    {
        try {
            command();
        } catch (const EAbort &) {
        } catch (const EError &error) {
            ShowError(error.message());
        } catch (const std::exception &error) {
            ShowError(QString::fromUtf8(error.what()));
        }
    }
    // The general error box.
    void ShowError(const QString &message);
    // Opens the fund's web site; a failure is reported in a balloon at `clicked`.
    void OpenFundSite(QWidget *clicked);

    // --- TMessageTarget
    bool HasDocument() const override { return m_document != nullptr; }
    int SelectedJob() const override;
    void GoToControl(const QString &field, int job) override;

signals:
    // Another application (or none) is shown: after New, Open, a restore, a failed open.
    void documentChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createActions();
    QWidget *createEditPage();
    void createStatusBar();
    void loadTaskCatalogue(QStringList &names);
    // Key filters, typing hints and checks on leaving of the single-line fields.
    void attachFieldInput();
    void watchClipboard();

    TPrompter &m_prompter;
    std::function<qint64()> m_clock;
    std::unique_ptr<TDocument> m_document;
    TTaskCatalogue m_tasks;

    QList<QAction *> m_actions;
    QStackedWidget *m_topNotebook = nullptr;
    QStackedWidget *m_notebook = nullptr;
    QTreeWidget *m_navigator = nullptr;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_statusPanels[2] = {nullptr, nullptr};
    QWidget *m_notebookPanel = nullptr;
    TNotificationsStrip *m_notifications = nullptr;
    TVerificationPage *m_verificationPage = nullptr;
    TBalloonHint *m_balloon = nullptr;
    TFadeIn *m_fadeIn = nullptr;
    std::unique_ptr<TFieldInputHost> m_fieldHost;
    TFieldInput *m_fieldInput = nullptr;

    std::unique_ptr<TWindowBinding> m_binding;
    std::unique_ptr<TNavigation> m_navigation;
    std::unique_ptr<TJobsPanel> m_jobs;
    std::unique_ptr<TDocumentCommands> m_commands;
    std::unique_ptr<TLayoutPass> m_layout;
    std::unique_ptr<TIdlePass> m_idle;
    std::unique_ptr<TVerificationRun> m_verificationRun;
    std::unique_ptr<TKeyboardAccess> m_keyboard;

    bool m_shownOnce = false;
    bool m_fadedOut = false;
    bool m_clipboardHasText = false;
};

} // namespace qkw
