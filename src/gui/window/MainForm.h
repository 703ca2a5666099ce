// TMain: the program's main window, with its chapter pages, navigator, commands and the document it shows.
#pragma once

#include "core/common/Error.h"
#include "core/config/TaskCatalogue.h"
#include "core/fields/Fields.h"
#include "core/document/DocumentHost.h"
#include "core/rules/RuleContext.h"
#include "gui/window/BoundControls.h"
#include "gui/window/WindowValues.h"
#include "gui/messages/MessageRecord.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QTableView;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWheelEvent;

namespace qkw {

class TBalloonHint;
class TDocument;
class TFormBuilder;
class TPrompter;
struct TDocumentEnvironment;
struct TPageDef;

class TFadeIn;
class TFieldInput;
class TFieldInputHost;
class TNotificationsStrip;
class TVerificationList;

class TMain : public QMainWindow, public TDocumentHost, public TMessageTarget
{
    Q_OBJECT

public:
    static constexpr int EditPage = 0;
    static constexpr int PrintPreviewPage = 1;

    // Verification states (the verification page sets them).
    enum TVerificationStatus { NotVerified = 0, VerificationRunning = 1, Verified = 2, VerificationFailed = 3 };

    // Every question, message and file dialog goes through `prompter`, which must outlive the
    // window.
    explicit TMain(TPrompter &prompter, QWidget *parent = nullptr);
    ~TMain() override;

    static QString ApplicationTitle();
    static QString InitialCaption();
    // The version text of status panel 0.
    static QString VersionText();
    static QString FundSiteAddress();

    // --- what the window shows
    TDocument *Document() const { return m_document.get(); }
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
    TBoundAdapter *Binding(const QString &designName) const { return m_index.ByDesignName(designName); }
    // Attaches adapters to named widgets inside the chapter notebook that have none yet and
    // indexes them; run again after adding named widgets.
    void IndexControls();

    int VerificationStatus() const { return m_verificationStatus; }
    // Stores the state and shows its text; 0 also empties the result list.
    void SetVerificationStatus(int status);
    static QString VerificationStatusText(int status);

    // --- messages: the notifications strip and the verification result list
    TNotificationsStrip *Notifications() const { return m_notifications; }
    TVerificationList *VerificationResults() const { return m_verificationList; }
    // TMessageTarget
    bool HasDocument() const override { return m_document != nullptr; }
    int SelectedJob() const override;
    void GoToControl(const QString &field, int job) override;

    // --- document commands: a refusal raises EAbort, a failure EError; the actions run them
    // through RunCommand
    void NewWniosekExecute();
    void OpenWniosekExecute();
    // Opens the named file as Open does after its dialog (a file given at start).
    void OpenFile(const QString &fileName);
    void SaveWniosekExecute();
    void SaveWnisekAsExecute();
    void ExitApplicationExecute();
    void EditCutExecute();
    void EditCopyExecute();
    void EditPasteExecute();
    void EditClearExecute();
    void EditSelectAllExecute();
    // Puts "(Nie dotyczy)" into the focused field (asking first when it holds a text).
    void EditNieDotyczyExecute();
    // Shows the verification page.
    void EditVerifyExecute();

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
    // Commits the text of every open table cell editor; false when one was rejected (its
    // balloon then tells why and the editor stays).
    bool CommitTableEditors();
    // The general error box.
    void ShowError(const QString &message);

    // --- jobs (JobsPanel.cpp)
    // Shows part B of job `index` and selects its navigator node.
    void SelectJob(int index);
    void AddJobExecute();
    void RemoveJobExecute();
    // The chosen task's description and subtasks; `userChoosing` clears the subtasks.
    void RefreshTaskDetails(bool userChoosing);
    // Idle pass: the jobs table, the remove button and the job count...
    void UpdateJobsPanel();
    // ...and the year tabs of B3 and B9.
    void UpdateYearTabs();

    // --- navigation
    // Selects the navigator node reached by `path` (captions from a root down); false when
    // there is none. The navigation follows once the selection has settled.
    bool SelectNavigatorNode(const QStringList &path);
    // What a settled selection of the navigator does (the timer calls it 500 ms after the
    // last change).
    void NavigatorSelectionSettled();
    // Scrolls the box step by step until the header stands at its top edge.
    void ScrollToChapter(QScrollArea *box, QWidget *header);
    // Opens the fund's web site; a failure is reported in a balloon at `clicked`.
    void OpenFundSite(QWidget *clicked);

    // --- TDocumentHost
    TBoundControl *FindControl(const QString &name) override;
    QList<TBoundControl *> PartBControls() override;
    void RenameControl(TBoundControl *control, const QString &bindingName) override;
    void ResetGui() override;
    void NavigatorChanged(const TNavigatorTree &tree) override;
    void RebuildBudgetTables() override;
    void ShowJob(int index, const QStringList &path) override;

    // ------------------------------------------------------------------------------------
    // Idle pass and layout pass (IdlePass.cpp). The idle pass runs each time the event loop
    // is about to wait; UpdateLayout grows boxes and tables and colours fields.
    void IdlePass();
    void UpdateLayout(QWidget *container, bool animated);
    void BeginUpdate();
    void EndUpdate();
    // What the rules of the core need besides the values: the jobs, the selected job.
    TRuleContext RuleContext() const;
    // The window's field values, as the rules read and write them.
    TFieldValues &Values() { return m_values; }

private:
    bool layoutChildren(QWidget *container, bool animated);
    bool layoutTable(QWidget *table, bool animated, int scrollBarHeight);

    int m_updateLock = 0;
    bool m_layoutDirty = false;
    QList<QPlainTextEdit *> m_longTextMemos;
    bool m_inIdlePass = false;
    QTimer m_idleWake; // single shot, a little over a second
    // ------------------------------------------------------------------------------------

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Plays the navigation sound at most once per navigation event.
    struct TNavigationFeedback
    {
        bool played = false;
        void Play();
    };

    void createActions();
    void connectJobsPanel();
    // Key filters, typing hints and checks on leaving of the single-line fields.
    void attachFieldInput();
    bool jobsPanelEvent(QObject *watched, QEvent *event);
    // Each typed table gets the balloon, the list tables their columns and change handlers.
    void setupTypedTables();
    QWidget *createEditPage();
    QWidget *createStartPage();
    QWidget *createChapterPage(const TPageDef &def, TFormBuilder &builder);
    QWidget *createVerificationPage(const TPageDef &def, TFormBuilder &builder);
    void loadTaskCatalogue(QStringList &names);
    TDocumentEnvironment environment();
    void connectIdlePass();

    // Shows a notebook page; true when the page changed (the caller plays the sound).
    bool showPage(int index, TNavigationFeedback &feedback);
    void scrollHome(QScrollArea *box, bool vertically);
    void scrollToChapter(QScrollArea *box, QWidget *header, TNavigationFeedback &feedback);
    bool handleWheel(QWidget *target, QWheelEvent *wheel);
    void navigate(QTreeWidgetItem *selected);

    // The unsaved-changes question; Yes saves first. Refusals raise EAbort.
    void askUnsavedChanges(const QString &question);
    void closeDocument();
    // Open after the question: the dialog's choice, or `fileName` when given.
    void openDocument(const std::optional<QString> &fileName);

    TPrompter &m_prompter;
    std::unique_ptr<TDocument> m_document;
    TTaskCatalogue m_tasks;
    TControlIndex m_index;
    TWindowValues m_values{m_index};
    QList<TBoundAdapter *> m_partBControls;
    int m_verificationStatus = NotVerified;

    QList<QAction *> m_actions;
    QStackedWidget *m_topNotebook = nullptr;
    QStackedWidget *m_notebook = nullptr;
    QTreeWidget *m_navigator = nullptr;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_statusPanels[2] = {nullptr, nullptr};
    QWidget *m_notebookPanel = nullptr;
    TNotificationsStrip *m_notifications = nullptr;
    std::unique_ptr<TFieldInputHost> m_fieldHost;
    TFieldInput *m_fieldInput = nullptr;
    TVerificationList *m_verificationList = nullptr;
    QHash<QWidget *, int> m_scrollBoxPages;
    TBalloonHint *m_balloon = nullptr;
    QTimer m_navigatorTimer;
    TFadeIn *m_fadeIn = nullptr;
    bool m_shownOnce = false;
    bool m_fadedOut = false;
    bool m_clipboardHasText = false;
};

} // namespace qkw
