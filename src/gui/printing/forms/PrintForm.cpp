/*
 * Implements the report's text and TPrintForm's band bookkeeping. Each band made by NewBand is
 * kept by its design name for queueing and mapped to its fill action. The manager's calls to
 * FillBand run that action. A missing element during a fill is recorded under the document's id,
 * and the band keeps what it has or the label is cleared. Without a report the exception goes on
 * to the caller.
 */
#include "gui/printing/forms/PrintForm.h"

#include "core/common/Error.h"
#include "core/common/Strings.h"
#include "gui/printing/PrintManager.h"

namespace qkw::printing {

QString TPrintReport::Warning() const
{
    // Empty when nothing is missing; otherwise the ids are joined with commas.
    if (MissingElements.isEmpty())
        return {};
    return u"Plik Wniosku nie zawiera elementów: %1.\r\nWydruk zawiera pozostałe dane; brakujące miejsca są puste. "
           "Plik mógł zostać uszkodzony lub zapisany przez inną wersję programu."_s.arg(MissingElements.join(u", "_s));
}

// For example, with job number 1 (job "2"), "B1_Nazwa" becomes "B1_2_Nazwa" and "B1_2_Nazwa" stays
// as it is. Ids outside a job, not starting with B, or without an underscore are returned
// unchanged.
QString TPrintForm::missingId(const QString &id) const
{
    // A job's item that kept its design name: the element is named with the job's number.
    QStringList parts = id.split(u'_');
    const QString job = QString::number(JobNumber() + 1);
    if (JobNumber() < 0 || !id.startsWith(u'B') || parts.size() < 2 || parts.at(1) == job)
        return id;
    parts.insert(1, job);
    return parts.join(u'_');
}

void TPrintForm::FillBand(TBand &band, bool &again)
{
    const auto found = m_fills.find(&band);
    // A band without an action, or with an empty one, is left as it is and `again` is not touched.
    if (found == m_fills.end() || !found->second)
        return;
    try {
        found->second(again);
    } catch (const EMissingNode &missing) {
        if (!m_report)
            throw;
        // The band keeps what it has; nothing more comes of it.
        m_report->Missing(missingId(missing.Id()));
        // Clearing `again` stops a repeating band from asking for another pass after a failure.
        again = false;
    }
}

void TPrintForm::QueueAll()
{
    // Bands are queued in the order NewBand made them.
    for (const auto &[name, band] : m_designNames)
        Manager().AddBand(*band);
}

void TPrintForm::Queue(const QString &name)
{
    // The first band with that design name is queued; an unknown name throws.
    for (const auto &[designName, band] : m_designNames) {
        if (designName == name) {
            Manager().AddBand(*band);
            return;
        }
    }
    throw EError(u"TPrintForm.Queue() >> no band \"%1\"!"_s.arg(name));
}

TBand &TPrintForm::NewBand(const QString &name, TFill fill)
{
    TBand &band = AddBand(name);
    m_designNames.append({name, &band});
    // An empty fill action is not stored, so FillBand skips the band.
    if (fill)
        m_fills[&band] = std::move(fill);
    return band;
}

void TPrintForm::OnFill(TBand &band, TFill fill)
{
    // Replaces any action set before for this band.
    m_fills[&band] = std::move(fill);
}

void TPrintForm::FillValues(const QList<TLabel *> &labels) const
{
    // Each label is filled on its own, so a missing element clears only its own label.
    for (TLabel *label : labels) {
        try {
            GetTextsFor({label});
        } catch (const EMissingNode &missing) {
            if (!m_report)
                throw;
            m_report->Missing(missingId(missing.Id()));
            label->SetCaption(QString());
        }
    }
}

TBand &TPrintForm::LongTextBand(const QString &name, const QString &id)
{
    TBand &band = NewBand(name);
    TLabel &label = kit::Value(band, id);
    label.SetPadding(QMargins(6, 0, 6, 2));
    // The action holds references to the band and the label, which belong to this form.
    OnFill(band, [this, &band, &label](bool &again) { FillLongText(band, label, again); });
    return band;
}

TBand &TPrintForm::CaptionBand(const QString &name, const QString &caption)
{
    TBand &band = NewBand(name);
    kit::Gap(band, 4);
    kit::Text(band, caption);
    return band;
}

} // namespace qkw::printing
