// TPrintPreview: the window's "PrintPreview" page — its menu and tool rows, the page label,
// the zoom list and the viewport — showing the pages of one preview run until it is closed.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QLabel;

namespace qkw::printing {
class TPage;
class TPreviewPages;
class TPrintManager;
} // namespace qkw::printing

namespace qkw {

class TMain;
class TPrintPreviewViewport;

class TPrintPreview : public QWidget
{
    Q_OBJECT

public:
    // The page of `window`'s top notebook; its actions are the window's children.
    TPrintPreview(TMain &window, QWidget *parent);
    ~TPrintPreview() override;

    // Shows `pages` from the first page at 100 %, replacing what was shown.
    void Open(std::unique_ptr<printing::TPreviewPages> pages);
    // Lets the pages go and returns to the "Edit" page.
    void ClosePrintPreviewExecute();
    bool IsOpen() const { return m_pages != nullptr; }
    const printing::TPrintManager *Manager() const;

    void ShowPreviewPage(int index);
    int PreviewPageIndex() const { return m_pageIndex; }
    const printing::TPage *CurrentPage() const;

    // Zoom in and out step through the fixed levels, starting from the one nearest to a fit.
    void ZoomIn();
    void ZoomOut();
    // On a fit mode: the fixed level nearest to the zoom the page is drawn at.
    void SyncZoomCombo();

    QComboBox *ZoomCombo() const { return m_zoom; }
    QLabel *InfoLabel() const { return m_info; }
    TPrintPreviewViewport *Viewport() const { return m_viewport; }
    QAction *Action(const QString &name) const;

private:
    void createActions();
    void selectZoom(int entry);
    // Enabling and check marks of the preview's commands.
    void updateActions();

    TMain &m_window;
    std::unique_ptr<printing::TPreviewPages> m_pages;
    int m_pageIndex = 0;
    QList<QAction *> m_actions;
    QLabel *m_info = nullptr;
    QComboBox *m_zoom = nullptr;
    TPrintPreviewViewport *m_viewport = nullptr;
};

} // namespace qkw
