/*
 * Builds the fund's registration box and the cover chapter of the application as two bands, then
 * fills only the cover chapter when the printer asks for it. The constructor lays out static
 * panels and labels and keeps pointers to the two bands and the competition label, so that
 * FillBand can tell them apart by address. Every other band is handed on to the page-frame base
 * class. A report object may be set so that missing document elements are recorded instead of
 * stopping the print.
 */
#include "gui/printing/forms/PrtMain.h"

#include "core/common/Strings.h"
#include "gui/printing/PrintManager.h"
#include "gui/printing/forms/FormKit.h"

namespace qkw::printing {

using namespace kit;

namespace {

// Width of the registration box; its height grows with its content.
constexpr int BoxWidth = 420;

} // namespace

TPMain::TPMain(TPrintManager &manager, QDate today) : TPageFrameForm(manager, today)
{
    // The box band holds only fixed text and blank lines to write on; FillBand leaves it
    // untouched.
    m_box = &AddBand(u"WypelniaVORAN"_s);
    auto &frame = m_box->Add<TPanel>(u"VoranBox"_s);
    frame.SetAutoSize(true);
    frame.SetGeometry(0, 0, BoxWidth, 0);
    frame.SetAnchorRight(SideMargin);
    frame.SetFrame(TFrameSide::All);
    frame.SetPadding(QMargins(6, 6, 6, 4));
    // Left column: where and when the application was filed, with dotted lines to write on, 200
    // wide.
    TPanel &columns = Row(frame);
    columns.SetMargins(QMargins());
    TLabel &left = Cell(columns, 0, 200,
                        u"Wniosek złożono\r\nw dniu...................................................\r\n"
                        "w...............................................VORAN"_s,
                        TStyle::Note);
    left.SetFont(FontOf(TStyle::Text));
    // Right column: starts at 210, 10 past the left column, with a rule on its left side and a
    // 44-high space where the case number is written by hand.
    auto &number = columns.Add<TPanel>(QString());
    number.SetGeometry(210, 0, 0, 60);
    number.SetAnchorRight(0);
    number.SetFrame(TFrameSide::Left);
    auto &caption = number.Add<TLabel>(QString(), u"Nr sprawy:"_s);
    caption.SetGeometry(8, 0, 150, 20);
    // A 1-high black line at y 44, stopping 4 short of the right edge, to write the number on.
    auto &rule = number.Add<TPanel>(QString());
    rule.SetGeometry(8, 44, 0, 1);
    rule.SetAnchorRight(4);
    rule.SetFill(Qt::black);
    Text(frame, u"Wypełnia VORAN "_s, TStyle::Note, QString(), Qt::AlignRight).SetMargins(QMargins());
    Gap(*m_box, 10);

    // The cover band: fixed titles, and one label whose caption depends on the document.
    m_chapter = &AddBand(u"W_Chapter0"_s);
    Gap(*m_chapter, 60);
    Text(*m_chapter, u"Wniosek"_s, TStyle::Cover, QString(), Qt::AlignHCenter);
    Gap(*m_chapter, 12);
    Text(*m_chapter,
         u"o zlecenie realizacji zadań w ramach art. 36 ustawy z dnia 27 sierpnia 1997r. o rehabilitacji "
         "zawodowej i społecznej oraz zatrudnianiu osób niepełnosprawnych."_s,
         TStyle::Subtitle, QString(), Qt::AlignHCenter);
    Gap(*m_chapter, 24);
    // Caption left empty here; FillBand builds it from the competition's number and date.
    m_competition = &Text(*m_chapter, QString(), TStyle::Competition, u"WniosekDataLabel"_s, Qt::AlignHCenter);
    Gap(*m_chapter, 10);
    Rule(*m_chapter, 2, QColor(128, 128, 128));
    Gap(*m_chapter, 10);
}

// Compares band addresses, not names, to pick the cover chapter and the box; anything else goes to
// the base class.
void TPMain::FillBand(TBand &band, bool &again)
{
    if (&band == m_chapter) {
        SetPageTitle(u"Wniosek QKW"_s);
        // Reads one element's text. When it is missing and a report is set, it is recorded there
        // and the competition line gets an empty slot; without a report the exception goes on to
        // the caller.
        const auto value = [this](const QString &id) {
            try {
                return GetNodeText(id);
            } catch (const EMissingNode &) {
                if (!m_report)
                    throw;
                m_report->Missing(id);
                return QString();
            }
        };
        m_competition->SetCaption(u"Wniosek dotyczy zadań wskazanych w ogłoszeniu o konkursie nr %1 z dnia %2"_s.arg(
            value(u"W_NumerKonkursu"_s), value(u"W_DataKonkursu"_s)));
        return;
    }
    // Returning here keeps the base class from filling the box, which has no data of its own.
    if (&band == m_box)
        return;
    TPageFrameForm::FillBand(band, again);
}

} // namespace qkw::printing
