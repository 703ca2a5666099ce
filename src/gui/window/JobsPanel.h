// TJobsPanel: the window's side of jobs — the jobs page (table, add, remove), selecting a
// job, the task choice with its description and subtasks, and the year tabs of B3 and B9.
#pragma once

#include <QObject>

namespace qkw {

class TMain;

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
    TMain &m_window;
};

} // namespace qkw
