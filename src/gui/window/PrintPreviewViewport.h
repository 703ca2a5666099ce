// TPrintPreviewViewport: the scroll box of the print preview — one page drawn at the chosen
// zoom on the workspace colour, framed and shadowed, centred while it is smaller than the box;
// the wheel scrolls it, with Ctrl it asks for another zoom.
#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>

namespace qkw::printing {
class TPage;
}

namespace qkw {

class TPrintPreviewViewport : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TPrintPreviewViewport(QWidget *parent = nullptr);

    // The page shown (nullptr: none); it must live as long as it is shown.
    void SetPage(const printing::TPage *page);
    const printing::TPage *Page() const { return m_page; }
    // The entry of the zoom list the page is drawn at (-1: the real size).
    void SetZoomEntry(int entry);
    int ZoomEntry() const { return m_entry; }
    // The zoom of the last layout, 10000 = 100 %.
    int PreviewZoom() const { return m_zoom; }
    // Where the page lies in the viewport, in pixels.
    QRect PageRect() const;
    // Back to the top left corner.
    void ScrollHome();

    // The image is made again before the next paint.
    void MarkDirty();
    bool Dirty() const { return m_dirty; }

signals:
    // The wheel was turned with Ctrl held: away from the user (`in`) or towards.
    void zoomRequested(bool in);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Zoom, scaled page and scroll ranges for the current page, entry and size.
    void layOut();
    void render();

    const printing::TPage *m_page = nullptr;
    int m_entry = -1;
    int m_zoom = 10000;
    QSize m_scaled;
    bool m_dirty = true;
    // Grows with the viewport and never shrinks.
    QPixmap m_buffer;
};

} // namespace qkw
