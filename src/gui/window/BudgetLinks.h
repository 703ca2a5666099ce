// TBudgetLinks: the window's side of the budget and the schedules: the budget recomputed after
// every edit of its tables and every change of its year, the layout pass before a year list
// opens, and the hints of chapter B9 about the beneficiaries' part of the contribution.
#pragma once

#include <QObject>

namespace qkw {

class TMain;
class TStringGridEx;

class TBudgetLinks : public QObject
{
public:
    // Wires the window's controls; lives as long as the window (its child).
    explicit TBudgetLinks(TMain &window);

    // Brings the selected job's budget and its B9 fields up to date; item rows grow to their
    // texts. Nothing without a document.
    void Recompute();

private:
    void showBeneficiaryHint(const QString &field);
    void fitSmallTable();

    TMain &m_window;
    TStringGridEx *m_grid = nullptr;
    TStringGridEx *m_small = nullptr;
};

} // namespace qkw
