// The fund's page (TPF) and the attachments: the statements on liabilities (TPZA2) and on
// bank accounts (TPZA3), the schedules of the project and of a job (TPZA4, TPZB4), and a
// job's budget calculation on landscape pages (TPZB5).
#pragma once

#include "gui/printing/forms/PrintForm.h"
#include "gui/printing/forms/RowBand.h"

#include <array>
#include <memory>
#include <optional>

namespace qkw {
class TGridModel;
}

namespace qkw::printing {

class TGridItem;

class TPF : public TPrintForm
{
public:
    explicit TPF(TPrintManager &manager);
};

// Attachment 2 (`bankAccounts` false) or 3 (true): a statement of the applicant.
class TPStatement : public TPrintForm
{
public:
    TPStatement(TPrintManager &manager, bool bankAccounts);

private:
    std::unique_ptr<TRowBand> m_accounts;
};

// Attachment 4: the schedule of the project (`job` false, TPZA4) or of a job (TPZB4).
class TPSchedule : public TPrintForm
{
public:
    TPSchedule(TPrintManager &manager, bool job);

private:
    void fillHeading();
    void fillRow(bool &again);

    bool m_job;
    std::array<TBandItem *, 12> m_headingMarks{};
    std::array<TBandItem *, 12> m_rowMarks{};
    TLabel *m_task = nullptr;
    TBand *m_row = nullptr;
    std::optional<TRowList> m_rows;
};

// Attachment 5: a job's budget, continued over as many landscape pages as it needs, then the
// small table and the signatures.
class TPZB5 : public TPrintForm
{
public:
    explicit TPZB5(TPrintManager &manager);
    ~TPZB5() override;

private:
    void fillGrid(TBand &band, bool &again);
    void fillSmall(TBand &band);
    std::unique_ptr<TGridModel> loadTable(const QString &format) const;

    std::unique_ptr<TGridModel> m_grid;
    std::unique_ptr<TGridModel> m_small;
    TGridItem *m_gridItem = nullptr;
    TGridItem *m_smallItem = nullptr;
    int m_nextRow = -1;
};

} // namespace qkw::printing
