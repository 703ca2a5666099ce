// The forms of part B, each bound to one job: TPB1 (sections 1-2, with the job heading and
// the chosen sub-tasks), TPB2 (sections 3-5, beneficiaries per year), TPB3 (sections 6-8),
// TPB4 (section 9 for one year of the job), TPB5 (sections 10-11), TPB6 (the statements).
#pragma once

#include "core/config/TaskCatalogue.h"
#include "gui/printing/forms/PrintForm.h"

#include <optional>

namespace qkw::printing {

class TPB1 : public TPrintForm
{
public:
    explicit TPB1(TPrintManager &manager);
    void JobNumberSet() override;

private:
    // The catalogue's description and sub-tasks of the task named `taskName`.
    TTaskDetails TaskDetails(const QString &taskName);

    TLabel *m_jobHeading = nullptr;
    std::optional<TTaskCatalogue> m_catalogue;
};

class TPB2 : public TPrintForm
{
public:
    explicit TPB2(TPrintManager &manager);
};

class TPB3 : public TPrintForm
{
public:
    explicit TPB3(TPrintManager &manager);
};

// Section 9 for year 1, 2 or 3 of the job (TPB4, TPB4r2, TPB4r3).
class TPB4 : public TPrintForm
{
public:
    TPB4(TPrintManager &manager, int year);
};

class TPB5 : public TPrintForm
{
public:
    explicit TPB5(TPrintManager &manager);
};

class TPB6 : public TPrintForm
{
public:
    explicit TPB6(TPrintManager &manager);
};

// The number of years of a job: the first character of its "B1_%d_IleLat" value, 1 for
// anything but "2" and "3".
int JobYears(const QString &ileLat);

} // namespace qkw::printing
