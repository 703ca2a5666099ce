/*
 * Builds the header and footer bands once in the constructor and refills their captions for each
 * page in FillBand. The header has the date on the left, the page text on the right and the title
 * between them, cut with an ellipsis, over a grey rule. The footer has a rule at its top, then the
 * date, the checksum text and the page text. Install hands both bands to the manager, and FillBand
 * reads the page number, the page count and the title from it at fill time.
 */
#include "gui/printing/PageFrame.h"

#include "core/common/Strings.h"
#include "gui/printing/PrintFonts.h"
#include "gui/printing/PrintManager.h"

namespace qkw::printing {

namespace {

const QColor RuleColour(128, 128, 128);
constexpr int TextHeight = 12;
constexpr int SideWidth = 150;  // room for the date and the page text at the sides

// Every frame label is one 12-unit text line plus 4 units high, in italic, vertically centred and
// grey; callers choose only the horizontal alignment.
TLabel &frameLabel(TBand &band, const QString &name, int left, int top, int width, Qt::Alignment alignment)
{
    auto &label = band.Add<TLabel>(name);
    label.SetGeometry(left, top, width, TextHeight + 4);
    label.SetFont(PrintFont(u"Arial"_s, TextHeight, TFontStyle::Italic));
    label.SetAlignment(alignment | Qt::AlignVCenter);
    label.SetColour(RuleColour);
    return label;
}

} // namespace

TPageFrameForm::TPageFrameForm(TPrintManager &manager, QDate today)
    : TPrintFormBase(manager), m_today(today.isValid() ? today : QDate::currentDate())
{
    m_header = &AddBand(u"Header"_s);
    m_header->SetAutoSize(false);
    m_header->SetHeight(HeaderHeight);
    m_hDate = &frameLabel(*m_header, u"hDate"_s, 0, 4, SideWidth, Qt::AlignLeft);
    m_hPages = &frameLabel(*m_header, u"hPages"_s, 0, 4, SideWidth, Qt::AlignRight);
    // With left 0 and a right gap of 0 the label's width follows the band, so its right-aligned
    // text ends at the band's right edge.
    m_hPages->SetAnchorRight(0);
    m_pageTitle = &frameLabel(*m_header, u"PageTitle"_s, SideWidth, 4, 0, Qt::AlignHCenter);
    // The title starts at SideWidth and keeps SideWidth to the right edge, leaving 150 units on
    // each side for the date and the page text.
    m_pageTitle->SetAnchorRight(SideWidth);
    m_pageTitle->SetEllipsis(true);
    auto &headerRule = m_header->Add<TPanel>(u"HeaderRule"_s);
    // A filled panel 1 unit high at 25 − 3 = 22 draws the rule across the band's whole width.
    headerRule.SetGeometry(0, HeaderHeight - 3, 0, 1);
    headerRule.SetAnchorRight(0);
    headerRule.SetFill(RuleColour);

    m_footer = &AddBand(u"Footer"_s);
    m_footer->SetAutoSize(false);
    m_footer->SetHeight(FooterHeight);
    auto &footerRule = m_footer->Add<TPanel>(u"FooterRule"_s);
    footerRule.SetGeometry(0, 3, 0, 1);
    footerRule.SetAnchorRight(0);
    footerRule.SetFill(RuleColour);
    m_fDate = &frameLabel(*m_footer, u"fDate"_s, 0, 8, 90, Qt::AlignLeft);
    m_fCrc = &frameLabel(*m_footer, u"fCRC"_s, 90, 8, 0, Qt::AlignLeft);
    // The checksum runs from 90, after the 90-unit date, to SideWidth before the right edge, so it
    // never overlaps the page text.
    m_fCrc->SetAnchorRight(SideWidth);
    m_fPages = &frameLabel(*m_footer, u"fPages"_s, 0, 8, SideWidth, Qt::AlignRight);
    m_fPages->SetAnchorRight(0);
}

void TPageFrameForm::Install()
{
    Manager().SetHeaderBand(m_header);
    Manager().SetFooterBand(m_footer);
}

void TPageFrameForm::FillBand(TBand &band, bool & /*again*/)
{
    const TPrintManager &manager = Manager();
    const QString pages = u" Strona %1 z %2 "_s.arg(manager.PageNumber()).arg(manager.PageCount());
    const QString date = u" "_s + m_today.toString(u"yyyy-MM-dd"_s) + u" "_s;
    // The band is told apart by its address; any band other than these two is left untouched and
    // `again` stays unset.
    if (&band == m_header) {
        m_hPages->SetCaption(pages);
        m_hDate->SetCaption(date);
        m_pageTitle->SetCaption(manager.CurrentTitle());
    } else if (&band == m_footer) {
        m_fPages->SetCaption(pages);
        m_fDate->SetCaption(date);
        // GetNodeText throws EMissingNode when the document has no "crc" element.
        m_fCrc->SetCaption(u" Suma kontrolna: %1 "_s.arg(GetNodeText(u"crc"_s)));
    }
}

} // namespace qkw::printing
