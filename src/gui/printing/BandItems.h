// What a band of a print form is made of: labels and panels placed in layout units, each
// knowing its height for a given width and painting itself with a QPainter, so pages are
// made without any window.
#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace qkw::printing {

class TPanel;

// Which edges of an item carry a frame line.
enum class TFrameSide { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
inline TFrameSide operator|(TFrameSide a, TFrameSide b) { return TFrameSide(int(a) | int(b)); }
inline bool operator&(TFrameSide a, TFrameSide b) { return (int(a) & int(b)) != 0; }

// How an item is placed in its parent: at its own position, or stacked below the items
// before it across the parent's whole width.
enum class TAlign { None, Top };

class TBandItem
{
public:
    explicit TBandItem(QString name);
    virtual ~TBandItem();

    TBandItem(const TBandItem &) = delete;
    TBandItem &operator=(const TBandItem &) = delete;

    // The kind of item, as messages name it ("TLabel", "TPanel", ...).
    virtual QString ClassName() const = 0;

    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    TPanel *Parent() const { return m_parent; }

    // Designed position and size in the parent, in layout units.
    void SetGeometry(int left, int top, int width, int height);
    void SetHeight(int height);
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int DesignHeight() const { return m_height; }

    void SetAlign(TAlign align);
    TAlign Align() const { return m_align; }
    // Gaps around a stacked item (left and right inside the parent, top and bottom to its neighbours).
    void SetMargins(const QMargins &margins);
    // The item keeps `gap` units to its parent's right (bottom) edge: its width (height) follows the parent.
    void SetAnchorRight(std::optional<int> gap);
    void SetAnchorBottom(std::optional<int> gap);
    // The height follows the content for the width the item gets.
    void SetAutoSize(bool autoSize);
    bool AutoSize() const { return m_autoSize; }
    void SetVisible(bool visible);
    bool Visible() const { return m_visible; }
    // Space between the frame and the content.
    void SetPadding(const QMargins &padding);
    const QMargins &Padding() const { return m_padding; }
    void SetFrame(TFrameSide sides, QColor colour = Qt::black, int width = 1);
    void SetFill(QColor colour, Qt::BrushStyle style = Qt::SolidPattern);

    // Where the last layout of the parent put the item, relative to the parent.
    const QRect &Rect() const { return m_rect; }

    // The height the content needs at `width`, padding included.
    virtual int ContentHeight(int width) const = 0;
    // The height the item takes at `width`: its content's when it sizes itself, else its own.
    int HeightFor(int width) const { return m_autoSize ? ContentHeight(width) : m_height; }
    // Paints the item into `rect` (the painter's coordinates).
    void Paint(QPainter &painter, const QRect &rect) const;

    // Depth first: the item, then its children.
    virtual void Visit(const std::function<void(TBandItem &)> &visitor);

protected:
    virtual void PaintContent(QPainter &painter, const QRect &contentRect) const = 0;
    // Something that decides the item's size changed: the layouts above are redone.
    void Changed();
    virtual void Invalidate() {}

private:
    friend class TPanel;

    QString m_name;
    TPanel *m_parent = nullptr;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    TAlign m_align = TAlign::None;
    QMargins m_margins;
    std::optional<int> m_anchorRight;
    std::optional<int> m_anchorBottom;
    bool m_autoSize = false;
    bool m_visible = true;
    QMargins m_padding;
    TFrameSide m_frame = TFrameSide::None;
    QColor m_frameColour = Qt::black;
    int m_frameWidth = 1;
    QColor m_fillColour;
    Qt::BrushStyle m_fillStyle = Qt::NoBrush;
    mutable QRect m_rect;
};

// A text: font, colour, alignment, word wrap or an ellipsis at the end.
class TLabel : public TBandItem
{
public:
    explicit TLabel(QString name, QString caption = {});

    QString ClassName() const override;

    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    void SetFont(const QFont &font);
    const QFont &Font() const { return m_font; }
    void SetColour(QColor colour) { m_colour = colour; }
    // Qt::AlignLeft / AlignHCenter / AlignRight combined with AlignTop / AlignVCenter / AlignBottom.
    void SetAlignment(Qt::Alignment alignment);
    void SetWordWrap(bool wordWrap);
    bool WordWrap() const { return m_wordWrap; }
    void SetEllipsis(bool ellipsis) { m_ellipsis = ellipsis; }

    // The height `text` takes at `width` (padding not included) in this label's font and wrapping.
    int TextHeight(const QString &text, int width) const;
    // One line of this label's font.
    int LineHeight() const;

    int ContentHeight(int width) const override;

protected:
    void PaintContent(QPainter &painter, const QRect &contentRect) const override;
    void Invalidate() override { m_cachedWidth = -1; }

private:
    int textFlags() const;

    QString m_caption;
    QString m_shown; // the caption with CR LF line ends as Qt draws them
    QFont m_font;
    QColor m_colour = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_wordWrap = false;
    bool m_ellipsis = false;
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};

// A container: its children are stacked (TAlign::Top) or placed at their own positions;
// it can carry a frame and a fill, and sizes itself to its children when asked to.
class TPanel : public TBandItem
{
public:
    explicit TPanel(QString name);
    ~TPanel() override;

    QString ClassName() const override;

    template <class T, class... Args>
    T &Add(Args &&...args)
    {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        T &added = *item;
        adopt(std::move(item));
        return added;
    }

    int ChildCount() const { return int(m_children.size()); }
    TBandItem &Child(int index) const { return *m_children.at(size_t(index)); }
    // The first item below this one (depth first) named `name`.
    TBandItem *Find(const QString &name) const;

    int ContentHeight(int width) const override;
    void Visit(const std::function<void(TBandItem &)> &visitor) override;

protected:
    void PaintContent(QPainter &painter, const QRect &contentRect) const override;
    void Invalidate() override;

private:
    void adopt(std::unique_ptr<TBandItem> item);
    // Places the children for an inner width; returns the height they take.
    int layout(int innerWidth) const;

    std::vector<std::unique_ptr<TBandItem>> m_children;
    mutable int m_laidWidth = -1;
    mutable int m_laidHeight = 0;
};

} // namespace qkw::printing
