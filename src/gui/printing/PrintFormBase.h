// TPrintFormBase: the common base of the print forms. A form owns bands; labels named after
// element ids of the application show those elements' values. The base reads the document
// through the manager, flows long texts over pages paragraph by paragraph, binds a form to
// one job by giving its "B…" items the job's ids, and starts pages or sets their titles.
#pragma once

#include "core/common/Error.h"
#include "core/common/Strings.h"
#include "gui/printing/Band.h"
#include "gui/printing/Paper.h"

#include <QString>
#include <QStringList>

#include <libxml/tree.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace qkw::printing {

class TPrintManager;

// An element a form needs is not in the document (a damaged or older file).
class EMissingNode : public EError
{
public:
    explicit EMissingNode(const QString &id)
        : EError(u"Printing >> Node \"%1\" not found!"_s.arg(id)), m_id(id)
    {
    }
    const QString &Id() const { return m_id; }

private:
    QString m_id;
};

class TPrintFormBase
{
public:
    explicit TPrintFormBase(TPrintManager &manager);
    virtual ~TPrintFormBase();

    TPrintFormBase(const TPrintFormBase &) = delete;
    TPrintFormBase &operator=(const TPrintFormBase &) = delete;

    TPrintManager &Manager() const { return m_manager; }
    // 0-based job the form prints; -1 when it prints none.
    int JobNumber() const { return m_jobNumber; }

    // Called once the job number is set and the job's items carry their job ids.
    virtual void JobNumberSet() {}
    // Fills `band` (one of this form's) just before the manager places it; setting `again`
    // asks to be called once more for the same band after it has been placed.
    virtual void FillBand(TBand &band, bool &again) = 0;

    // Binds the form to job `number` (0-based); only once.
    void SetJobNumber(int number);

    // The element with `id`; fails with "Printing >> Node "id" not found!" when there is none.
    xmlNode *GetNode(const QString &id) const;
    // The value the entry window shows for the element `id`.
    QString GetNodeText(const QString &id) const;
    // Each label shows the value of the element its name names; every entry must be a label.
    void GetTextsFor(std::initializer_list<TBandItem *> controls) const;
    // Places the next paragraph of the element named like `label` in `band`; `again` says
    // whether paragraphs remain. A paragraph that does not fit in the room left on the page
    // is split after its last whole word that fits.
    void FillLongText(TBand &band, TLabel &label, bool &again);
    // Ends the page and starts a new one on `paper`; `panel` is fitted to the new band width.
    void BreakPage(TPaper paper, TBand *panel = nullptr);
    // Title of the pages started from now on.
    void SetPageTitle(const QString &text);

    int BandCount() const { return int(m_bands.size()); }
    TBand &Band(int index) const { return *m_bands.at(size_t(index)); }
    // The form's band or item named `name`, or nullptr.
    TBandItem *FindItem(const QString &name) const;

protected:
    // A new band of this form, laid out by the form.
    TBand &AddBand(const QString &name);

private:
    TPrintManager &m_manager;
    std::vector<std::unique_ptr<TBand>> m_bands;
    int m_jobNumber = -1;
    std::optional<QStringList> m_pendingLines;
};

} // namespace qkw::printing
