// What the printing tests share: a new application document, a recording printer with
// known margins, printer answers a test chooses, and small forms whose bands have heights
// the test gives and that log where they were placed.
#pragma once

#include "RecordingPrinter.h"

#include "core/common/Error.h"
#include "core/common/Strings.h"
#include "core/document/Document.h"
#include "core/xml/XmlUtils.h"
#include "gui/printing/Band.h"
#include "gui/printing/PrintFormBase.h"
#include "gui/printing/PrintManager.h"
#include "gui/printing/PrinterQuery.h"

#include <QPainter>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qkw::test {

using namespace qkw::printing;

// Printer answers chosen by the test.
class TTestQuery : public TPrinterQuery
{
public:
    std::optional<QList<QPageSize>> sizes = QList<QPageSize>{QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter)};
    bool duplexLongEdge = false;

    std::optional<QList<QPageSize>> SupportedPageSizes(const QPrinter &) const override { return sizes; }
    bool IsDuplexLongEdge(const QPrinter &) const override { return duplexLongEdge; }
};

// Where a band was painted: the page being made and the band's top-left corner on it.
struct TPlacement
{
    QString band;
    int page = 0; // 0-based
    QPoint at;
    int height = 0;
};

// An item that logs every place it is painted at; it fills its rectangle so it shows.
class TProbe : public TBandItem
{
public:
    TProbe(QString name, const TPrintManager &manager, std::vector<TPlacement> &log)
        : TBandItem(std::move(name)), m_manager(manager), m_log(log)
    {
    }
    QString ClassName() const override { return u"TProbe"_s; }
    int ContentHeight(int) const override { return 0; }

protected:
    void PaintContent(QPainter &painter, const QRect &rect) const override
    {
        const QPoint at = painter.transform().map(rect.topLeft());
        m_log.push_back({Name(), m_manager.PageCount(), at, rect.height()});
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }

private:
    const TPrintManager &m_manager;
    std::vector<TPlacement> &m_log;
};

// A form whose band i is filled with heights[i][0], heights[i][1], ... on its successive
// calls (asking to be called again while heights remain). A negative height first sets
// the page title to "Tytuł <band>" and breaks the page in landscape, then uses its absolute value.
class TStackForm : public TPrintFormBase
{
public:
    TStackForm(TPrintManager &manager, std::vector<std::vector<int>> heights, std::vector<TPlacement> &log)
        : TPrintFormBase(manager), m_heights(std::move(heights))
    {
        for (size_t i = 0; i < m_heights.size(); ++i) {
            TBand &band = AddBand(u"Band%1"_s.arg(i));
            band.SetAutoSize(false);
            auto &probe = band.Add<TProbe>(u"Probe%1"_s.arg(i), manager, log);
            probe.SetGeometry(0, 0, 0, 0);
            probe.SetAnchorRight(0);
            probe.SetAnchorBottom(0);
            m_calls.push_back(0);
        }
    }

    void QueueAll()
    {
        for (int i = 0; i < BandCount(); ++i)
            Manager().AddBand(Band(i));
    }

    int Calls(int band) const { return m_calls.at(size_t(band)); }
    int TotalCalls() const
    {
        int total = 0;
        for (int calls : m_calls)
            total += calls;
        return total;
    }

    void FillBand(TBand &band, bool &again) override
    {
        for (int i = 0; i < BandCount(); ++i) {
            if (&Band(i) != &band)
                continue;
            const std::vector<int> &heights = m_heights.at(size_t(i));
            const size_t call = size_t(m_calls[size_t(i)]++) % heights.size();
            int height = heights.at(call);
            if (height < 0) {
                SetPageTitle(u"Tytuł "_s + band.Name());
                BreakPage(TPaper::ppA4Landscape, &band);
                height = -height;
            }
            band.SetHeight(height);
            again = call + 1 < heights.size();
        }
    }

private:
    std::vector<std::vector<int>> m_heights;
    std::vector<int> m_calls;
};

// A new application and a 600 dpi recording printer with 5 mm margins all round.
struct TPrintFixture
{
    std::unique_ptr<TDocument> document = TDocument::Create(QString());
    TRecordingPrinter printer;
    TTestQuery query;
    std::vector<TPlacement> log;

    TPrintFixture() { printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter); }

    std::unique_ptr<TPrintManager> Manager(TPrintProgress *progress = nullptr)
    {
        return std::make_unique<TPrintManager>(*document, printer, progress, &query);
    }

    void SetValue(const QString &id, const QString &value)
    {
        xmlNode *node = FindNodeById(document->XmlDocument(), id);
        if (!node)
            throw EError(u"no element "_s + id);
        SetNodeValue(node, value);
    }
};

// The message of the failure `work` raises; empty when it succeeds.
inline QString FailureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const EError &error) {
        return error.message();
    }
    return {};
}

// A4 with 5 mm margins in layout units (1/96 inch): the printable area and the left offset.
inline constexpr int A4PrintableWidth = 755;   // floor(200 mm / 25.4 × 96)
inline constexpr int A4PrintableHeight = 1085; // floor((842 pt − 10 mm) / 72 × 96): Qt's A4 is 842 pt high
inline constexpr int A4Offset = 19;            // round(5 mm / 25.4 × 96)

} // namespace qkw::test
