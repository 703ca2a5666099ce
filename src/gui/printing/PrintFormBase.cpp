/*
 * Holds a form's bands and resolves element values through the printed document's index of
 * identifiers. FillLongText keeps the paragraphs still to place in m_pendingLines between calls:
 * each call places one paragraph, or as much of it as fits, and sets `again` while text remains;
 * the state is cleared once the last piece is placed. SetJobNumber renames the "B…" items for one
 * job, once, and then calls JobNumberSet.
 */
#include "gui/printing/PrintFormBase.h"

#include "core/common/Error.h"
#include "core/common/Strings.h"
#include "core/document/Document.h"
#include "core/xml/XmlUtils.h"
#include "gui/printing/PrintManager.h"


namespace qkw::printing {

namespace {

const QString NotApplicable = u"(Nie dotyczy)"_s;

} // namespace

TPrintFormBase::TPrintFormBase(TPrintManager &manager) : m_manager(manager) {}

TPrintFormBase::~TPrintFormBase() = default;

TBand &TPrintFormBase::AddBand(const QString &name)
{
    auto band = std::make_unique<TBand>(name);
    band->m_form = this;
    // The bands are held through unique_ptr, so the returned reference keeps pointing at the same
    // band when the vector grows.
    m_bands.push_back(std::move(band));
    return *m_bands.back();
}

TBandItem *TPrintFormBase::FindItem(const QString &name) const
{
    // Each band's own name is checked before its items, band by band, so the first match in band
    // order wins.
    for (const auto &band : m_bands) {
        if (band->Name() == name)
            return band.get();
        if (TBandItem *item = band->Find(name))
            return item;
    }
    return nullptr;
}

xmlNode *TPrintFormBase::GetNode(const QString &id) const
{
    // The document's index of identifiers: one walk for the whole print, not one per label.
    xmlNode *node = m_manager.PrintedDocument().NodesById().value(id);
    // value() gives a null pointer for an unknown id; that case is turned into EMissingNode.
    if (!node)
        throw EMissingNode(id);
    return node;
}

QString TPrintFormBase::GetNodeText(const QString &id) const
{
    return GetNodeValue(GetNode(id));
}

void TPrintFormBase::GetTextsFor(std::initializer_list<TBandItem *> controls) const
{
    for (TBandItem *control : controls) {
        // Null entries and items that are not labels are errors, not skipped.
        if (!control)
            throw EError(u"TPrintFormBase.GetTextsFor >> VType is not vtObject!"_s);
        auto *label = dynamic_cast<TLabel *>(control);
        if (!label)
            throw EError(u"TPrintFormBase.GetTextsFor >> Unsupported control \"%1\""_s.arg(control->ClassName()));
        label->SetCaption(GetNodeText(label->Name()));
    }
}

void TPrintFormBase::FillLongText(TBand &band, TLabel &label, bool &again)
{
    // Only the first call for a text reads and splits it; later calls go on with the paragraphs
    // that remain.
    if (!m_pendingLines) {
        QString text = GetNodeText(label.Name());
        // CR LF is replaced before lone CR, so all three line-end styles split alike: "a\r\nb\rc"
        // gives "a", "b", "c".
        text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        m_pendingLines = text.isEmpty() ? QStringList{} : text.split(u'\n');
        // An empty text would leave nothing to place, so NotApplicable is shown in its place.
        if (m_pendingLines->isEmpty())
            m_pendingLines->append(NotApplicable);
    }
    // The caption is cleared before measuring, so the band height taken next counts the label
    // without the previous piece.
    label.SetCaption(QString());
    label.SetWordWrap(true);
    label.SetAutoSize(true);

    // The room left on the page, less what the rest of the band needs.
    const int bandHeight = band.Height(); // lays the band out at its width: the label gets its place
    // Before the band's first layout the label's rect is empty, so the band width stands in for
    // it.
    const int labelWidth = label.Rect().width() > 0 ? label.Rect().width() : band.BandWidth();
    const int labelHeight = label.HeightFor(labelWidth);
    const int width = labelWidth - label.Padding().left() - label.Padding().right();
    // Room for the label is what is left on the page minus the rest of the band: 300 left, with a
    // band of 60 whose label takes 20, gives 260.
    int room = m_manager.SpaceLeft() - (bandHeight - labelHeight);

    QString &first = m_pendingLines->first();
    // Not even the first word fits below what the page holds: the paragraph goes on at the
    // top of the next page rather than leaving an empty line there.
    const QString firstWord = first.section(u' ', 0, 0);
    // A page break is only taken when the paragraph has more than one word, the page already holds
    // something, and the first word will not fit.
    if (!first.isEmpty() && first.contains(u' ') && m_manager.SpaceLeft() < m_manager.BodyHeight()
        && label.TextHeight(firstWord + u' ', width) > room) {
        BreakPage(TPaper::ppCurrent);
        room = m_manager.SpaceLeft() - (bandHeight - labelHeight);
    }

    bool complete = true;
    QString caption;
    if (!first.isEmpty()) {
        const QStringList words = first.split(u' ');
        QString taken;
        for (qsizetype i = 0; i < words.size(); ++i) {
            // Reaching the last word means all earlier words fit, so the whole paragraph is taken
            // without measuring it.
            if (i == words.size() - 1) {
                caption = first;
                break;
            }
            const QString candidate = taken + words.at(i) + u' ';
            // Example: for "one two three", when "one " fits but "one two " does not, the caption
            // is "one ", the paragraph becomes "two three" and `again` is set.
            if (label.TextHeight(candidate, width) > room) {
                caption = taken;
                // The remainder is written back through the reference `first`, so the next call
                // starts with it.
                first = words.mid(i).join(u' ');
                complete = false;
                break;
            }
            taken = candidate;
        }
    }
    label.SetCaption(caption);
    if (complete) {
        m_pendingLines->removeFirst();
        again = !m_pendingLines->isEmpty();
    } else {
        again = true;
    }
    if (!again)
        m_pendingLines.reset();
}

void TPrintFormBase::SetJobNumber(int number)
{
    // Setting the same number again does nothing; any other number after the first throws.
    if (number == m_jobNumber)
        return;
    if (m_jobNumber != -1)
        throw EError(u"Job number in TPrintFormBase can be set only once!"_s);
    m_jobNumber = number;
    const QString jobText = QString::number(number + 1);
    const QHash<QString, xmlNode *> &nodes = m_manager.PrintedDocument().NodesById();
    for (const auto &band : m_bands) {
        band->Visit([&](TBandItem &item) {
            if (!item.Name().startsWith(u'B'))
                return;
            QStringList parts = item.Name().split(u'_');
            if (parts.size() < 2)
                return;
            parts.insert(1, jobText);
            const QString id = parts.join(u'_');
            // Example: for job 0, "Bx_y" becomes "Bx_1_y"; an item is renamed only when the
            // document has that id, otherwise it keeps its name.
            if (nodes.contains(id))
                item.SetName(id);
        });
    }
    JobNumberSet();
}

void TPrintFormBase::BreakPage(TPaper paper, TBand *panel)
{
    m_manager.FinishPage();
    m_manager.NewPage(paper);
    // The panel is fitted only after NewPage, so it takes the new page's band width.
    if (panel)
        m_manager.FitBandWidth(*panel);
}

void TPrintFormBase::SetPageTitle(const QString &text)
{
    // Only the manager's current title changes, so pages already made keep their titles.
    m_manager.SetCurrentTitle(text);
}

} // namespace qkw::printing
