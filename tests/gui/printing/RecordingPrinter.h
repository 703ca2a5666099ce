// TRecordingPrinter: a printer for tests that prints nothing but records, page by page, what
// reaches it — texts with their place and size on the sheet, lines, ellipses and outlined
// paths — in device units. Its page layout and resolution are those of a PDF printer; it
// can be told to refuse the print job or a page, like a failing printer.
#pragma once

#include <QFont>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPrintEngine>
#include <QPrinter>
#include <QTransform>

#include <cmath>
#include <optional>
#include <vector>

namespace qkw::test {

struct TRecordedText
{
    QString text;
    QPointF position;   // baseline start on the sheet, device units
    double size = 0;    // character height on the sheet, device units
    QTransform transform;
};

enum class TShapeKind { Line, Rect, Path, Polygon, Ellipse };

struct TRecordedShape
{
    TShapeKind kind = TShapeKind::Line;
    QRectF bounds;      // on the sheet, device units
    QColor pen;
    double penWidth = 0; // device units
};

struct TRecordedSheet
{
    std::vector<TRecordedText> texts;
    std::vector<TRecordedShape> shapes;

    // The shapes drawn with a pen of `colour`; of one kind, or of any but ellipses.
    std::vector<TRecordedShape> Drawn(const QColor &colour, std::optional<TShapeKind> kind = std::nullopt) const
    {
        std::vector<TRecordedShape> found;
        for (const TRecordedShape &shape : shapes) {
            const bool kindMatches = kind ? shape.kind == *kind : shape.kind != TShapeKind::Ellipse;
            if (kindMatches && shape.pen.rgb() == colour.rgb())
                found.push_back(shape);
        }
        return found;
    }

    QStringList Texts() const
    {
        QStringList list;
        for (const TRecordedText &text : texts)
            list.append(text.text);
        return list;
    }
    // The texts joined in drawing order (words of one label come as one item).
    QString AllText() const { return Texts().join(u'|'); }
    const TRecordedText *Find(const QString &text) const
    {
        for (const TRecordedText &recorded : texts) {
            if (recorded.text.contains(text))
                return &recorded;
        }
        return nullptr;
    }
};

class TRecordingPaintEngine : public QPaintEngine
{
public:
    TRecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<TRecordedSheet> sheets;
    bool refuseBegin = false;

    bool begin(QPaintDevice *) override
    {
        if (refuseBegin)
            return false;
        sheets.clear();
        sheets.emplace_back();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyPen)
            m_pen = state.pen();
    }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        const QFont font = item.font();
        const double height = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
        sheets.back().texts.push_back({item.text(), m_transform.map(p), height * scale, m_transform});
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            record(TShapeKind::Line, QRectF(lines[i].p1(), lines[i].p2()).normalized());
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            record(TShapeKind::Line, QRectF(QPointF(lines[i].p1()), QPointF(lines[i].p2())).normalized());
    }
    void drawEllipse(const QRectF &rect) override { record(TShapeKind::Ellipse, rect); }
    void drawEllipse(const QRect &rect) override { drawEllipse(QRectF(rect)); }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            record(TShapeKind::Rect, rects[i]);
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            record(TShapeKind::Rect, QRectF(rects[i]));
    }
    void drawPath(const QPainterPath &path) override { record(TShapeKind::Path, path.boundingRect()); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        record(TShapeKind::Polygon, QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

    void NewSheet() { sheets.emplace_back(); }

private:
    void record(TShapeKind kind, const QRectF &rect)
    {
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        sheets.back().shapes.push_back(
            {kind, m_transform.mapRect(rect), m_pen.color(), (m_pen.widthF() > 0 ? m_pen.widthF() : 1) * scale});
    }

    QTransform m_transform;
    QPen m_pen;
};

// Answers every question about the page layout as a PDF printer does.
class TRecordingPrintEngine : public QPrintEngine
{
public:
    TRecordingPrintEngine(QPrintEngine &layout, TRecordingPaintEngine &paint) : m_layout(layout), m_paint(paint) {}

    QString name = QStringLiteral("Drukarka testowa");
    int refuseNewPageAt = 0; // 1-based sheet number whose start is refused (0: none)
    int abortCalls = 0;

    void setProperty(PrintEnginePropertyKey key, const QVariant &value) override { m_layout.setProperty(key, value); }
    QVariant property(PrintEnginePropertyKey key) const override
    {
        if (key == PPK_PrinterName)
            return name;
        return m_layout.property(key);
    }
    bool newPage() override
    {
        if (refuseNewPageAt > 0 && int(m_paint.sheets.size()) + 1 == refuseNewPageAt) {
            m_state = QPrinter::Error;
            return false;
        }
        m_paint.NewSheet();
        return true;
    }
    bool abort() override
    {
        ++abortCalls;
        m_state = QPrinter::Aborted;
        return true;
    }
    int metric(QPaintDevice::PaintDeviceMetric metric) const override { return m_layout.metric(metric); }
    QPrinter::PrinterState printerState() const override
    {
        if (m_state != QPrinter::Idle)
            return m_state;
        return m_paint.isActive() ? QPrinter::Active : QPrinter::Idle;
    }

private:
    QPrintEngine &m_layout;
    TRecordingPaintEngine &m_paint;
    QPrinter::PrinterState m_state = QPrinter::Idle;
};

// The engines outlive the printer that uses them.
struct TRecordingEngines
{
    explicit TRecordingEngines(int resolution) : m_layout(QPrinter::HighResolution), m_print(layoutEngine(resolution), m_paint) {}

    QPrintEngine &layoutEngine(int resolution)
    {
        m_layout.setOutputFormat(QPrinter::PdfFormat);
        m_layout.setResolution(resolution);
        m_layout.setPageSize(QPageSize(QPageSize::A4));
        return *m_layout.printEngine();
    }

    QPrinter m_layout;
    TRecordingPaintEngine m_paint;
    TRecordingPrintEngine m_print;
};

class TRecordingPrinter : private TRecordingEngines, public QPrinter
{
public:
    explicit TRecordingPrinter(int resolution = 600)
        : TRecordingEngines(resolution), QPrinter(QPrinter::HighResolution)
    {
        setEngines(&m_print, &m_paint);
    }

    const std::vector<TRecordedSheet> &Sheets() const { return m_paint.sheets; }
    TRecordingPaintEngine &Paint() { return m_paint; }
    TRecordingPrintEngine &Print() { return m_print; }
    // The layout answers, for setting margins before printing.
    QPrinter &Layout() { return m_layout; }
};

} // namespace qkw::test
