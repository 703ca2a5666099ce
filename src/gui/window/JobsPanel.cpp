// TMain: the window's side of jobs — the jobs page (table, add, remove), selecting a job,
// the task choice with its description and subtasks, the year tabs and the per-year sums
// of chapters B3 and B9, and the captions naming the job on the BZ4 and BZ5 pages.
#include "gui/window/MainForm.h"
#include "core/common/Strings.h"

#include "core/common/Prompt.h"
#include "core/document/Document.h"
#include "gui/tables/StringGrid.h"
#include "gui/window/FormBuilder.h"
#include "core/values/ValueFormats.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QStackedWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>

namespace qkw {

void TMain::SelectJob(int index)
{
    if (!m_document)
        return;
    m_document->SelectJob(index, true);
    ShowJob(index, {NavigatorCaptions::Wniosek, NavigatorCaptions::Zadania, NavigatorCaptions::Job(index + 1)});
}

void TMain::AddJobExecute()
{
    if (!m_document)
        return;
    SetVerificationStatus(NotVerified);
    const int index = m_document->AddJob();
    SelectJob(index);
    if (auto *jobs = control<TStringGrid>(u"Zadania"_s)) {
        jobs->SetRowCount(1 + m_document->JobCount());
        jobs->selectRow(jobs->RowCount() - 1);
    }
}

void TMain::RemoveJobExecute()
{
    auto *jobs = control<TStringGrid>(u"Zadania"_s);
    if (!m_document || !jobs)
        return;
    const int row = jobs->currentIndex().isValid() ? jobs->currentIndex().row() : -1;
    if (row < 1 || row > m_document->JobCount())
        return;
    const int index = row - 1;
    const QString name = m_document->GetJobName(index);
    const QString title = m_document->GetJobTitle(index);
    if (m_prompter.Message(u"Czy na pewno chcesz usunąć zadanie nr. %1?\r\n\r\nNazwa Zadania: \"%2\"\r\n"
                                          "Tytuł Zadania: \"%3\"\r\n\r\n"_s
                               .arg(index + 1)
                               .arg(name, title),
                           TMsgKind::Confirmation, TMsgButtons::YesNo, TMsgResult::Yes)
        != TMsgResult::Yes)
        return;
    if (name != NoJobName || title != NoJobTitle) {
        if (m_prompter.Message(u"Czy na pewno chcesz usunąć to zadanie?\r\n\r\nNumer Zadania: %1\r\n"
                                              "Nazwa Zadania: \"%2\"\r\nTytuł Zadania: \"%3\"\r\n\r\nPo usunięciu "
                                              "zadania szystkie dane z nim powiązane zostaną utracone!"_s
                                   .arg(index + 1)
                                   .arg(name, title),
                               TMsgKind::Warning, TMsgButtons::YesCancel, TMsgResult::Yes)
            != TMsgResult::Yes)
            return;
    }
    SetVerificationStatus(NotVerified);
    m_document->RemoveJob(index);
}

void TMain::RefreshTaskDetails(bool userChoosing)
{
    auto *choice = control<QComboBox>(u"B1_NazwaZadania"_s);
    if (!choice)
        return;
    const TTaskDetails task = m_tasks.FindTask(choice->currentText());
    auto *box = control<QScrollArea>(u"B_ScrollBox"_s);
    if (box)
        box->setUpdatesEnabled(false);

    if (auto *description = control<QLabel>(u"B1_NazwaZadania_Opis"_s)) {
        description->setVisible(task.Description != u"<brak opisu>"_s);
        description->setText(task.Description);
    }
    for (int k = 0; k < 3; ++k) {
        auto *subtask = control<QCheckBox>(u"B1_NazwaZadania_Podzadanie%1"_s.arg(k + 1));
        if (!subtask)
            continue;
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

void TMain::UpdateJobsPanel()
{
    if (!m_document)
        return;
    const int count = m_document->JobCount();
    // The table reads every job's name and title from the document, so it is refreshed
    // while it can be seen.
    if (PageIndex() != int(TPage::Jobs))
        return;
    if (QWidget *remove = control(u"Zadania_Usun"_s); remove && remove->isEnabled() != (count > 1))
        remove->setEnabled(count > 1);
    if (auto *jobs = control<TStringGrid>(u"Zadania"_s)) {
        if (jobs->RowCount() != 1 + count)
            jobs->SetRowCount(1 + count);
        const QList<std::pair<QString, QString>> labels = m_document->GetJobNamesAndTitles();
        for (int i = 0; i < count; ++i) {
            const QString cells[] = {u"Zadanie %1"_s.arg(i + 1), labels.at(i).first, labels.at(i).second};
            for (int col = 0; col < 3; ++col) {
                if (jobs->Cell(col, i + 1) != cells[col])
                    jobs->SetCell(col, i + 1, cells[col]);
            }
        }
    }
}

void TMain::UpdateYearTabs()
{
    // The tabs of the second and third year follow the number of years of the job.
    auto *years = control<QComboBox>(u"B1_IleLat"_s);
    const int yearIndex = years ? qMax(years->currentIndex(), 0) : 0;
    for (const QString &chapter : {u"B3"_s, u"B9"_s}) {
        auto *tabs = control<QTabWidget>(YearTabsName(chapter + u"_Chapter"_s));
        if (!tabs)
            continue;
        for (int year = 2; year <= 3; ++year) {
            QWidget *sheet = control(YearSheetName(chapter + u"_Chapter"_s, year));
            const int tab = sheet ? tabs->indexOf(sheet) : -1;
            const bool visible = yearIndex >= year - 1;
            if (tab >= 0 && tabs->isTabVisible(tab) != visible)
                tabs->setTabVisible(tab, visible);
        }
    }
}

void TMain::connectJobsPanel()
{
    if (auto *add = control<QAbstractButton>(u"Zadania_Dodaj"_s))
        connect(add, &QAbstractButton::clicked, this, [this] { RunCommand([this] { AddJobExecute(); }); });
    if (auto *remove = control<QAbstractButton>(u"Zadania_Usun"_s))
        connect(remove, &QAbstractButton::clicked, this, [this] { RunCommand([this] { RemoveJobExecute(); }); });
    if (auto *jobs = control<TStringGrid>(u"Zadania"_s)) {
        connect(jobs, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
            if (index.row() >= 1)
                RunCommand([this, row = index.row()] { SelectJob(row - 1); });
        });
    }
    if (auto *choice = control<QComboBox>(u"B1_NazwaZadania"_s)) {
        connect(choice, &QComboBox::activated, this, [this] { RefreshTaskDetails(true); });
        connect(choice, &QComboBox::currentIndexChanged, this, [this, choice] { RefreshTaskDetails(choice->hasFocus()); });
    }
}

bool TMain::jobsPanelEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && m_document) {
        // Leaving the task or the title stores the window, so names shown elsewhere follow.
        if (watched == control(u"B1_NazwaZadania"_s) || watched == control(u"B1_TytulZadania"_s))
            RunCommand([this] { m_document->SyncGuiToXml(); });
    } else if (event->type() == QEvent::MouseButtonPress) {
        // Opening these lists first lays out the whole window.
        if (watched == control(u"B1_NazwaZadania"_s) || watched == control(u"A1_Wojewodztwo"_s))
            UpdateLayout(m_notebook, false);
    }
    return false;
}

} // namespace qkw
