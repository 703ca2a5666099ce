/*
 * Declares the notebook's pages once, as a list built on first call, and finds them either by page
 * value, which indexes the list, or by scroll-box name, which scans it in order.
 */
#include "core/fields/Pages.h"

namespace qkw {

const QList<TPageDef> &Pages()
{
    static const QList<TPageDef> pages{
        {TPage::Start, u"VoranLogo"_s, {}, false, false},
        {TPage::Wstep, u"Wstep"_s, u"W_ScrollBox"_s, false, true},
        {TPage::PartA, u"DaneWnioskodawcy"_s, u"A_ScrollBox"_s, false, true},
        {TPage::Jobs, u"Zadania"_s, u"B_Top_ScrollBox"_s, false, true},
        {TPage::PartB, u"JednoZadanie"_s, u"B_ScrollBox"_s, true, true},
        {TPage::AZ2, u"Zalacznik2"_s, u"AZ2_ScrollBox"_s, false, true},
        {TPage::AZ3, u"Zalacznik3"_s, u"AZ3_ScrollBox"_s, false, true},
        {TPage::AZ4, u"Zalacznik4A"_s, u"AZ4_ScrollBox"_s, false, true},
        {TPage::BZ4, u"Zalacznik4B"_s, u"BZ4_ScrollBox"_s, true, true},
        {TPage::BZ5, u"Zalacznik5"_s, u"BZ5_ScrollBox"_s, true, true},
        {TPage::Verification, u"Walidacja"_s, u"WerifikacjaScrollBox"_s, false, false},
    };
    return pages;
}

const TPageDef &PageDef(TPage page)
{
    // Relies on each page sitting at the index of its TPage value, from Start at 0 to Verification
    // at 10, so reordering the list breaks every lookup.
    return Pages().at(int(page));
}

const TPageDef *PageByScrollBox(const QString &scrollBox)
{
    for (const TPageDef &def : Pages()) {
        // The empty check stops a query for an empty name from matching the start page.
        if (!def.ScrollBox.isEmpty() && def.ScrollBox == scrollBox)
            return &def;
    }
    return nullptr;
}

} // namespace qkw
