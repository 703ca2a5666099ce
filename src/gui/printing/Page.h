// TPage: one printed page recorded once as vectors, in layout units, with its header title
// and orientation; the same recording is played onto the preview, a printer or a PDF file.
#pragma once

#include "gui/printing/Paper.h"

#include <QPicture>
#include <QString>

#include <memory>

class QPainter;
class QRectF;

namespace qkw::printing {

class TPage
{
public:
    // A page `width` × `height` layout units; `paper` must be portrait or landscape.
    TPage(int width, TPaper paper, QString title, int height);
    ~TPage();

    TPage(const TPage &) = delete;
    TPage &operator=(const TPage &) = delete;

    // The surface bands are painted on, in layout units. Refused once the page is finalized.
    QPainter &GetCanvas();
    // Closes the recording; afterwards the page can only be played.
    void Finalize();

    bool Finalized() const { return m_finalized; }
    const QString &Title() const { return m_title; }
    TPaper Paper() const { return m_paper; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Bytes the recording holds.
    qsizetype RecordedSize() const { return m_picture.size(); }

    // Plays the finalized page stretched into `target` (in the painter's coordinates), on
    // any device and at any scale.
    void Play(QPainter &painter, const QRectF &target) const;

private:
    int m_width;
    int m_height;
    TPaper m_paper;
    QString m_title;
    QPicture m_picture;
    std::unique_ptr<QPainter> m_canvas;
    bool m_finalized = false;
};

} // namespace qkw::printing
