/*
 * Band items form a tree in which panels own their children and each child points back to its
 * parent. Each setter that can change a size calls Changed, which calls Invalidate on the item and
 * on every ancestor, so a panel recomputes its cached layout at the next measurement. A panel
 * stacks its top-aligned children at full width and places the others at their own positions,
 * optionally stretched towards a right or bottom gap. Painting fills and frames an item's
 * rectangle, then draws its content inside the padding; a panel draws each visible child
 * translated into the content rectangle.
 */
#include "gui/printing/BandItems.h"

#include "core/common/Strings.h"
#include "gui/printing/PrintFonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace qkw::printing {

// --- TBandItem

TBandItem::TBandItem(QString name) : m_name(std::move(name)) {}

TBandItem::~TBandItem() = default;

void TBandItem::SetGeometry(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    Changed();
}

void TBandItem::SetHeight(int height)
{
    m_height = height;
    Changed();
}

void TBandItem::SetAlign(TAlign align)
{
    m_align = align;
    Changed();
}

void TBandItem::SetMargins(const QMargins &margins)
{
    m_margins = margins;
    Changed();
}

void TBandItem::SetAnchorRight(std::optional<int> gap)
{
    m_anchorRight = gap;
    Changed();
}

void TBandItem::SetAnchorBottom(std::optional<int> gap)
{
    m_anchorBottom = gap;
    Changed();
}

void TBandItem::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    Changed();
}

void TBandItem::SetVisible(bool visible)
{
    // Setting the same visibility again returns early, so the ancestors' layouts stay cached.
    if (m_visible == visible)
        return;
    m_visible = visible;
    Changed();
}

void TBandItem::SetPadding(const QMargins &padding)
{
    m_padding = padding;
    Changed();
}

void TBandItem::SetFrame(TFrameSide sides, QColor colour, int width)
{
    // Frame and fill only affect painting and never the size, so unlike the other setters these do
    // not call Changed.
    m_frame = sides;
    m_frameColour = colour;
    m_frameWidth = width;
}

void TBandItem::SetFill(QColor colour, Qt::BrushStyle style)
{
    m_fillColour = colour;
    m_fillStyle = style;
}

void TBandItem::Changed()
{
    // Walks up through m_parent until the root, whose parent is null.
    for (TBandItem *item = this; item; item = item->m_parent)
        item->Invalidate();
}

void TBandItem::Visit(const std::function<void(TBandItem &)> &visitor)
{
    // A leaf visits only itself; TPanel also visits its children.
    visitor(*this);
}

void TBandItem::Paint(QPainter &painter, const QRect &rect) const
{
    // The fill is drawn first so that the frame lies on top of it.
    if (m_fillStyle != Qt::NoBrush)
        painter.fillRect(rect, QBrush(m_fillColour, m_fillStyle));
    if (m_frame != TFrameSide::None && m_frameWidth > 0) {
        // Lines inside the item's rectangle: a frame never grows the item.
        const qreal half = m_frameWidth / 2.0;
        // Inset by half the pen width, so a 2 px frame is centred 1 px in and its stroke covers
        // exactly the outer 2 px of the rectangle.
        const QRectF edge = QRectF(rect).adjusted(half, half, -half, -half);
        // Saving the painter keeps the frame pen from reaching the content painted afterwards.
        painter.save();
        painter.setPen(QPen(m_frameColour, m_frameWidth, Qt::SolidLine, Qt::SquareCap));
        if (m_frame & TFrameSide::Left)
            painter.drawLine(edge.topLeft(), edge.bottomLeft());
        if (m_frame & TFrameSide::Top)
            painter.drawLine(edge.topLeft(), edge.topRight());
        if (m_frame & TFrameSide::Right)
            painter.drawLine(edge.topRight(), edge.bottomRight());
        if (m_frame & TFrameSide::Bottom)
            painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.restore();
    }
    // The frame is not subtracted here; only the padding keeps the content off it.
    PaintContent(painter, rect.marginsRemoved(m_padding));
}

// --- TLabel

TLabel::TLabel(QString name, QString caption)
    : TBandItem(std::move(name)), m_font(PrintFont(u"Times New Roman"_s, 15))
{
    // Goes through SetCaption so that the shown text is normalised from the start.
    SetCaption(caption);
}

QString TLabel::ClassName() const
{
    return u"TLabel"_s;
}

void TLabel::SetCaption(const QString &caption)
{
    m_caption = caption;
    m_shown = caption;
    // CRLF must be replaced before lone CRs; otherwise each CRLF would become two line breaks.
    m_shown.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    Changed();
}

void TLabel::SetFont(const QFont &font)
{
    m_font = font;
    Changed();
}

void TLabel::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
}

void TLabel::SetWordWrap(bool wordWrap)
{
    m_wordWrap = wordWrap;
    Changed();
}

int TLabel::textFlags() const
{
    return int(m_alignment) | (m_wordWrap ? Qt::TextWordWrap : 0);
}

int TLabel::LineHeight() const
{
    // One line of the font, rounded up to whole pixels.
    return int(std::ceil(QFontMetricsF(m_font).height()));
}

int TLabel::TextHeight(const QString &text, int width) const
{
    // Empty text measures 0, so ContentHeight falls back to a single line's height.
    if (text.isEmpty())
        return 0;
    QString shown = text;
    shown.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    // A rectangle 1e6 high leaves the height unlimited and a width of at least 1 avoids an empty
    // box; vertical alignment bits are masked out so they cannot shift the measured bounds.
    const QRectF bounds = QFontMetricsF(m_font).boundingRect(QRectF(0, 0, std::max(1, width), 1e6),
                                                             textFlags() & ~Qt::AlignVertical_Mask, shown);
    // The 0.01 absorbs rounding noise: 20.004 gives ceil(19.994) = 20, while 20.5 still gives 21.
    return int(std::ceil(bounds.height() - 0.01));
}

int TLabel::ContentHeight(int width) const
{
    // The height is cached for the last width asked.
    if (width != m_cachedWidth) {
        const int inner = width - Padding().left() - Padding().right();
        // Example: a line height of 17 with an empty caption and padding of 2 top and 2 bottom
        // gives 21.
        m_cachedHeight = std::max(LineHeight(), TextHeight(m_caption, inner)) + Padding().top() + Padding().bottom();
        m_cachedWidth = width;
    }
    return m_cachedHeight;
}

void TLabel::PaintContent(QPainter &painter, const QRect &contentRect) const
{
    if (m_shown.isEmpty())
        return;
    painter.setFont(m_font);
    painter.setPen(m_colour);
    // Eliding applies only to unwrapped text: a single line is drawn, cut at the right with an
    // ellipsis.
    if (m_ellipsis && !m_wordWrap) {
        const QString elided = QFontMetricsF(m_font).elidedText(m_shown, Qt::ElideRight, contentRect.width());
        painter.drawText(QRectF(contentRect), int(m_alignment) | Qt::TextSingleLine, elided);
        return;
    }
    painter.drawText(QRectF(contentRect), textFlags(), m_shown);
}

// --- TPanel

TPanel::TPanel(QString name) : TBandItem(std::move(name)) {}

TPanel::~TPanel() = default;

QString TPanel::ClassName() const
{
    return u"TPanel"_s;
}

void TPanel::adopt(std::unique_ptr<TBandItem> item)
{
    // Setting the parent lets the child's later Changed calls reach this panel.
    item->m_parent = this;
    m_children.push_back(std::move(item));
    Changed();
}

TBandItem *TPanel::Find(const QString &name) const
{
    // Depth first: a child's own name is checked before its subtree, so with duplicate names the
    // first match in child order wins.
    for (const auto &child : m_children) {
        if (child->Name() == name)
            return child.get();
        if (const auto *panel = dynamic_cast<const TPanel *>(child.get())) {
            if (TBandItem *found = panel->Find(name))
                return found;
        }
    }
    return nullptr;
}

void TPanel::Visit(const std::function<void(TBandItem &)> &visitor)
{
    visitor(*this);
    // Pre-order: the panel is visited before its children.
    for (const auto &child : m_children)
        child->Visit(visitor);
}

void TPanel::Invalidate()
{
    // -1 marks the cached layout stale for any non-negative width.
    m_laidWidth = -1;
}

int TPanel::layout(int innerWidth) const
{
    if (innerWidth == m_laidWidth)
        return m_laidHeight;
    int stackY = 0;
    int bottom = 0;
    for (const auto &child : m_children) {
        if (!child->Visible())
            continue;
        if (child->Align() == TAlign::Top) {
            const QMargins &m = child->m_margins;
            const int width = innerWidth - m.left() - m.right();
            // Example: inner width 500, margins 5 left, 5 right, 2 top and 3 bottom, height 20
            // give the rect (5, 2, 490, 20) and move stackY on by 25.
            const int height = child->HeightFor(width);
            child->m_rect = QRect(m.left(), stackY + m.top(), width, height);
            stackY += m.top() + height + m.bottom();
            bottom = std::max(bottom, stackY);
            continue;
        }
        // Anchored right, the width stretches to keep the gap: inner 500, left 100 and a gap of 20
        // give 380.
        const int width = child->m_anchorRight ? innerWidth - child->Left() - *child->m_anchorRight : child->Width();
        // A bottom-anchored child gets its height only when painting, once the content height is
        // known, so it never adds to the panel's own height.
        const int height = child->m_anchorBottom ? 0 : child->HeightFor(width);
        child->m_rect = QRect(child->Left(), child->Top(), width, height);
        if (!child->m_anchorBottom)
            bottom = std::max(bottom, child->Top() + height);
    }
    m_laidWidth = innerWidth;
    m_laidHeight = bottom;
    return bottom;
}

int TPanel::ContentHeight(int width) const
{
    return layout(width - Padding().left() - Padding().right()) + Padding().top() + Padding().bottom();
}

void TPanel::PaintContent(QPainter &painter, const QRect &contentRect) const
{
    // Recomputes the layout only when the content width differs from the cached one.
    layout(contentRect.width());
    for (const auto &child : m_children) {
        if (!child->Visible())
            continue;
        if (child->m_anchorBottom)
            child->m_rect.setHeight(std::max(0, contentRect.height() - child->Top() - *child->m_anchorBottom));
        if (child->m_rect.isEmpty())
            continue;
        // Child rectangles are relative to the content area, so they are moved to painter
        // coordinates.
        child->Paint(painter, child->m_rect.translated(contentRect.topLeft()));
    }
}

} // namespace qkw::printing
