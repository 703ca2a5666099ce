// TJobsPanel: the window's side of jobs — the jobs page (table, add, remove), selecting a
// job, the task choice with its description and subtasks, and the year tabs of B3 and B9.
#pragma once

#include <QObject>

namespace qkw {

class TMain;
class TStringGrid;

class TJobsPanel : public QObject
{
    Q_OBJECT

public:
    // Connects the jobs page's buttons and table and the task choice of the window.
    explicit TJobsPanel(TMain &window);

    // Shows part B of job `index` and selects its navigator node.
    void SelectJob(int index);
    void AddJobExecute();
    void RemoveJobExecute();
    // The chosen task's description and subtasks; `userChoosing` clears the subtasks.
    void RefreshTaskDetails(bool userChoosing);
    // Idle pass: the jobs table and the remove button, while the jobs page is shown...
    void UpdateJobsPanel();
    // ...and the year tabs of B3 and B9, which follow the number of years of the job.
    void UpdateYearTabs();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The jobs table's height follows its rows; the selected job's row is scrolled into view.
    void fitJobsTable(TStringGrid &jobs, int selectedJob);

    static constexpr int JobsTableMinimumHeight = 160;
    // What the page keeps visible beside the table: its bar and a little air.
    static constexpr int JobsTableMargin = 90;

    TMain &m_window;
    int m_shownJob = -1;
};

} // namespace qkw
