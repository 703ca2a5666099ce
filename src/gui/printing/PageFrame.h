// TPageFrameForm: the header and footer of every printed page — date, page title and
// " Strona %d z %d " above, date, " Suma kontrolna: %s " and the page text below. They are
// filled once per page after all pages are made, so the page count is final.
#pragma once

#include "gui/printing/PrintFormBase.h"

#include <QDate>

namespace qkw::printing {

class TPageFrameForm : public TPrintFormBase
{
public:
    // `today` is the date the pages show (the current date when not given).
    explicit TPageFrameForm(TPrintManager &manager, QDate today = {});

    TBand &Header() const { return *m_header; }
    TBand &Footer() const { return *m_footer; }
    // Makes the two bands the manager's header and footer.
    void Install();

    void FillBand(TBand &band, bool &again) override;

    static constexpr int HeaderHeight = 25;
    static constexpr int FooterHeight = 28;

private:
    QDate m_today;
    TBand *m_header = nullptr;
    TBand *m_footer = nullptr;
    TLabel *m_hDate = nullptr;
    TLabel *m_hPages = nullptr;
    TLabel *m_pageTitle = nullptr;
    TLabel *m_fDate = nullptr;
    TLabel *m_fCrc = nullptr;
    TLabel *m_fPages = nullptr;
};

} // namespace qkw::printing
