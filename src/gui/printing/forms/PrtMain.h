// TPMain: the page header and footer of every page and the cover — the fund's registration
// box, the title and the competition the application answers.
#pragma once

#include "gui/printing/PageFrame.h"
#include "gui/printing/forms/PrintForm.h"

#include <QDate>

namespace qkw::printing {

class TPMain : public TPageFrameForm
{
public:
    explicit TPMain(TPrintManager &manager, QDate today = {});

    TBand &WypelniaVORAN() const { return *m_box; }
    TBand &Chapter0() const { return *m_chapter; }

    void FillBand(TBand &band, bool &again) override;
    void SetReport(TPrintReport *report) { m_report = report; }

private:
    TPrintReport *m_report = nullptr;
    TBand *m_box = nullptr;
    TBand *m_chapter = nullptr;
    TLabel *m_competition = nullptr;
};

} // namespace qkw::printing
