/*
 * Connects the main window's jobs page, task choice and year tabs to the document. Button clicks
 * and table double-clicks go through the window's RunCommand into SelectJob, AddJobExecute and
 * RemoveJobExecute, which change the document's jobs and its selected job. UpdateJobsPanel and
 * UpdateYearTabs are called again and again by the idle pass and write only cells, heights and tab
 * states that differ, so a pass that finds nothing changed touches nothing. m_shownJob remembers
 * which job's row was last scrolled into view. The event filter stores the task and title when the
 * focus leaves them and lays the window out before two drop-down lists open.
 */
#include "gui/window/JobsPanel.h"

#include "core/common/Strings.h"
#include "gui/window/LayoutPass.h"
#include "gui/window/MainForm.h"
#include "gui/window/Navigation.h"

#include "core/common/Prompt.h"
#include "core/document/Document.h"
#include "gui/tables/StringGrid.h"
#include "gui/window/FormBuilder.h"
#include "core/values/ValueFormats.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QStackedWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>

namespace qkw {

// Each control is looked up by name, and a control that is not found is skipped without a
// connection.
TJobsPanel::TJobsPanel(TMain &window) : m_window(window)
{
    if (auto *add = m_window.control<QAbstractButton>(u"Zadania_Dodaj"_s))
        connect(add, &QAbstractButton::clicked, this, [this] { m_window.RunCommand([this] { AddJobExecute(); }); });
    if (auto *remove = m_window.control<QAbstractButton>(u"Zadania_Usun"_s))
        connect(remove, &QAbstractButton::clicked, this, [this] { m_window.RunCommand([this] { RemoveJobExecute(); }); });
    if (auto *jobs = m_window.control<TStringGrid>(u"Zadania"_s)) {
        connect(jobs, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
            // Row 0 of the table is its header, so row r shows job r - 1: a double-click on row 3
            // selects job 2, and one on the header does nothing.
            if (index.row() >= 1)
                m_window.RunCommand([this, row = index.row()] { SelectJob(row - 1); });
        });
    }
    if (auto *choice = m_window.control<QComboBox>(u"B1_NazwaZadania"_s)) {
        // activated fires only on the user's own choice, so the subtasks are cleared;
        // currentIndexChanged also fires when the value is set by code, such as on loading, and
        // clears them only while the list has the focus.
        connect(choice, &QComboBox::activated, this, [this] { RefreshTaskDetails(true); });
        connect(choice, &QComboBox::currentIndexChanged, this, [this, choice] { RefreshTaskDetails(choice->hasFocus()); });
        choice->installEventFilter(this);
    }
    if (QWidget *title = m_window.control(u"B1_TytulZadania"_s))
        title->installEventFilter(this);
    if (QWidget *voivodeship = m_window.control(u"A1_Wojewodztwo"_s))
        voivodeship->installEventFilter(this);
}

void TJobsPanel::SelectJob(int index)
{
    TDocument *document = m_window.Document();
    if (!document)
        return;
    document->SelectJob(index, true);
    // The navigator path ends at the job numbered from 1, so job index 0 selects the node for job
    // 1.
    m_window.Navigation().ShowJob(index, {NavigatorCaptions::Wniosek, NavigatorCaptions::Zadania, NavigatorCaptions::Job(index + 1)});
}

void TJobsPanel::AddJobExecute()
{
    TDocument *document = m_window.Document();
    if (!document)
        return;
    m_window.SetVerificationStatus(NotVerified);
    // The new job's index becomes the selected job before the table grows by one row and its last
    // row, the one for job JobCount - 1, is selected.
    const int index = document->AddJob();
    SelectJob(index);
    if (auto *jobs = m_window.control<TStringGrid>(u"Zadania"_s)) {
        jobs->SetRowCount(1 + document->JobCount());
        jobs->selectRow(jobs->RowCount() - 1);
    }
}

void TJobsPanel::RemoveJobExecute()
{
    auto *jobs = m_window.control<TStringGrid>(u"Zadania"_s);
    TDocument *document = m_window.Document();
    if (!document || !jobs)
        return;
    // With no current cell the row is -1. The header row and rows past the job count are refused,
    // so index is always a valid job.
    const int row = jobs->currentIndex().isValid() ? jobs->currentIndex().row() : -1;
    if (row < 1 || row > document->JobCount())
        return;
    const int index = row - 1;
    const QString name = document->GetJobName(index);
    const QString title = document->GetJobTitle(index);
    // The first confirmation is asked for every removal; answering anything but Yes keeps the job.
    if (m_window.Prompter().Message(u"Czy na pewno chcesz usunąć zadanie nr. %1?\r\n\r\nNazwa Zadania: \"%2\"\r\n"
                                          "Tytuł Zadania: \"%3\"\r\n\r\n"_s
                               .arg(index + 1)
                               .arg(name, title),
                           TMsgKind::Confirmation, TMsgButtons::YesNo, TMsgResult::Yes)
        != TMsgResult::Yes)
        return;
    // The second warning is given only for a job whose name or title differs from the
    // placeholders, so a job never filled in needs one confirmation.
    if (name != NoJobName || title != NoJobTitle) {
        if (m_window.Prompter().Message(u"Czy na pewno chcesz usunąć to zadanie?\r\n\r\nNumer Zadania: %1\r\n"
                                              "Nazwa Zadania: \"%2\"\r\nTytuł Zadania: \"%3\"\r\n\r\nPo usunięciu "
                                              "zadania szystkie dane z nim powiązane zostaną utracone!"_s
                                   .arg(index + 1)
                                   .arg(name, title),
                               TMsgKind::Warning, TMsgButtons::YesCancel, TMsgResult::Yes)
            != TMsgResult::Yes)
            return;
    }
    m_window.SetVerificationStatus(NotVerified);
    // The table is not resized here; UpdateJobsPanel shrinks it on a later pass while the jobs
    // page is shown.
    document->RemoveJob(index);
}

void TJobsPanel::RefreshTaskDetails(bool userChoosing)
{
    auto *choice = m_window.control<QComboBox>(u"B1_NazwaZadania"_s);
    if (!choice)
        return;
    const TTaskDetails task = m_window.TaskCatalogue().FindTask(choice->currentText());
    // Repainting of the part B scroll box is held while labels and check boxes are shown and
    // hidden, and resumed with one update at the end.
    auto *box = m_window.control<QScrollArea>(u"B_ScrollBox"_s);
    if (box)
        box->setUpdatesEnabled(false);

    if (auto *description = m_window.control<QLabel>(u"B1_NazwaZadania_Opis"_s)) {
        // The description label is hidden when the task has only the placeholder description.
        description->setVisible(task.Description != u"<brak opisu>"_s);
        description->setText(task.Description);
    }
    for (int k = 0; k < 3; ++k) {
        auto *subtask = m_window.control<QCheckBox>(u"B1_NazwaZadania_Podzadanie%1"_s.arg(k + 1));
        if (!subtask)
            continue;
        // The three check boxes Podzadanie1 to Podzadanie3 read the task's subtasks by position,
        // so the task must carry at least three subtask entries.
        const TTaskDetails::TSubtask &details = task.Subtasks.at(size_t(k));
        subtask->setVisible(details.Present);
        subtask->setText(details.Present ? details.Text : QString());
        // A task the user picks right now starts with its subtasks cleared; a loaded one
        // keeps the states it was saved with.
        if (userChoosing)
            subtask->setChecked(false);
    }
    if (box) {
        box->setUpdatesEnabled(true);
        box->update();
    }
}

void TJobsPanel::UpdateJobsPanel()
{
    TDocument *document = m_window.Document();
    if (!document)
        return;
    const int count = document->JobCount();
    // The table reads every job's name and title from the document, so it is refreshed
    // while it can be seen.
    if (m_window.PageIndex() != int(TPage::Jobs))
        return;
    // The remove button is enabled only with more than one job, so the last job cannot be removed:
    // with one job the button is disabled.
    if (QWidget *remove = m_window.control(u"Zadania_Usun"_s); remove && remove->isEnabled() != (count > 1))
        remove->setEnabled(count > 1);
    if (auto *jobs = m_window.control<TStringGrid>(u"Zadania"_s)) {
        // One header row plus one row per job: three jobs give four rows.
        if (jobs->RowCount() != 1 + count)
            jobs->SetRowCount(1 + count);
        const QList<std::pair<QString, QString>> labels = document->GetJobNamesAndTitles();
        for (int i = 0; i < count; ++i) {
            // Column 0 numbers jobs from 1, column 1 holds the name and column 2 the title; a cell
            // is written only when its text differs.
            const QString cells[] = {u"Zadanie %1"_s.arg(i + 1), labels.at(i).first, labels.at(i).second};
            for (int col = 0; col < 3; ++col) {
                if (jobs->Cell(col, i + 1) != cells[col])
                    jobs->SetCell(col, i + 1, cells[col]);
            }
        }
        fitJobsTable(*jobs, document->SelectedJob());
    }
}

void TJobsPanel::fitJobsTable(TStringGrid &jobs, int selectedJob)
{
    // As high as its rows, up to the visible height of the page; it scrolls only beyond that.
    int height = 2 * jobs.frameWidth() + (jobs.horizontalHeader()->isHidden() ? 0 : jobs.horizontalHeader()->height());
    // The height is the frame on both sides, the header if shown, and every row. For example, a
    // frame of 1, a header of 25 and five rows of 30 give 177.
    for (int row = 0; row < jobs.model()->rowCount(); ++row)
        height += jobs.rowHeight(row);
    if (const QScrollArea *box = m_window.PageScrollBox(int(TPage::Jobs)))
        height = qMin(height, qMax(JobsTableMinimumHeight, box->viewport()->height() - JobsTableMargin));
    height = qMax(height, JobsTableMinimumHeight);
    if (jobs.height() != height)
        jobs.setFixedHeight(height);
    // The selected job's row can always be seen.
    if (selectedJob >= 0 && selectedJob != m_shownJob) {
        m_shownJob = selectedJob;
        // The fixed header rows are skipped to reach the job's row.
        jobs.scrollTo(jobs.model()->index(selectedJob + jobs.FixedRows(), 0));
    }
}

void TJobsPanel::UpdateYearTabs()
{
    // The tabs of the second and third year follow the number of years of the job.
    auto *years = m_window.control<QComboBox>(u"B1_IleLat"_s);
    // With nothing chosen, the index -1 counts as 0.
    const int yearIndex = years ? qMax(years->currentIndex(), 0) : 0;
    for (const QString &chapter : {u"B3"_s, u"B9"_s}) {
        auto *tabs = m_window.control<QTabWidget>(YearTabsName(chapter + u"_Chapter"_s));
        if (!tabs)
            continue;
        for (int year = 2; year <= 3; ++year) {
            QWidget *sheet = m_window.control(YearSheetName(chapter + u"_Chapter"_s, year));
            const int tab = sheet ? tabs->indexOf(sheet) : -1;
            // Year y's tab is shown when the chosen index is at least y - 1. Index 0 hides years 2
            // and 3, index 1 shows year 2 only, and index 2 shows both.
            const bool visible = yearIndex >= year - 1;
            if (tab >= 0 && tabs->isTabVisible(tab) != visible)
                tabs->setTabVisible(tab, visible);
        }
    }
}

bool TJobsPanel::eventFilter(QObject *watched, QEvent *event)
{
    TDocument *document = m_window.Document();
    // The stored pointer goes into the command, which copies the window's values into the
    // document.
    if (event->type() == QEvent::FocusOut && document) {
        // Leaving the task or the title stores the window, so names shown elsewhere follow.
        if (watched == m_window.control(u"B1_NazwaZadania"_s) || watched == m_window.control(u"B1_TytulZadania"_s))
            m_window.RunCommand([document] { document->SyncGuiToXml(); });
    } else if (event->type() == QEvent::MouseButtonPress) {
        // Opening these lists first lays out the whole window.
        if (watched == m_window.control(u"B1_NazwaZadania"_s) || watched == m_window.control(u"A1_Wojewodztwo"_s))
            m_window.Layout().UpdateLayout(m_window.MainNotebook(), false);
    }
    // Every event is passed on; the filter never consumes one.
    return QObject::eventFilter(watched, event);
}

} // namespace qkw
