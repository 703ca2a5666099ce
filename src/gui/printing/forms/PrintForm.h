// TPrintForm: a print form whose bands are made with their fill actions beside them, so a
// form reads as its list of bands; long-text bands and value bands come ready made.
#pragma once

#include "gui/printing/PrintFormBase.h"
#include "gui/printing/forms/FormKit.h"

#include <functional>
#include <unordered_map>

namespace qkw::printing {

// What a print run found missing: the elements the forms needed but the document lacks. The
// pages are printed with what there is; the caller tells the user what was left out.
struct TPrintReport
{
    QStringList MissingElements;

    void Missing(const QString &id)
    {
        if (!MissingElements.contains(id))
            MissingElements.append(id);
    }
    // "Wydruk nie zawiera ..." with the missing elements, or empty when nothing is missing.
    QString Warning() const;
};

class TPrintForm : public TPrintFormBase
{
public:
    using TFill = std::function<void(bool &again)>;

    explicit TPrintForm(TPrintManager &manager) : TPrintFormBase(manager) {}

    void FillBand(TBand &band, bool &again) override;

    // Missing elements are reported there and printed empty; without a report a missing
    // element ends the print.
    void SetReport(TPrintReport *report) { m_report = report; }

    // Queues every band of the form, in order.
    void QueueAll();
    // Queues the band named `name` (its design name).
    void Queue(const QString &name);

protected:
    // A new band and what fills it (nothing: fixed text only).
    TBand &NewBand(const QString &name, TFill fill = {});
    // A band flowing the long text of element `id` paragraph by paragraph.
    TBand &LongTextBand(const QString &name, const QString &id);
    // A band with a question or caption in plain text.
    TBand &CaptionBand(const QString &name, const QString &caption);
    // Sets the fill action of a band made before.
    void OnFill(TBand &band, TFill fill);
    // Fills the labels from the elements they are named after.
    void FillValues(const QList<TLabel *> &labels) const;

private:
    // The element's id as the document names it.
    QString missingId(const QString &id) const;

    TPrintReport *m_report = nullptr;
    std::unordered_map<const TBand *, TFill> m_fills;
    QList<QPair<QString, TBand *>> m_designNames;
};

} // namespace qkw::printing
