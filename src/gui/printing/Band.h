// TBand: one rectangle of a print form that the print manager stacks onto pages; its form
// fills it just before it is placed, and it paints itself at the width the manager gives it.
#pragma once

#include "gui/printing/BandItems.h"

class QPoint;

namespace qkw::printing {

class TPrintFormBase;

class TBand : public TPanel
{
public:
    // A band that sizes itself to its content unless given a height with SetAutoSize(false).
    explicit TBand(QString name);

    QString ClassName() const override;

    // The form that fills it (set when the form adds the band).
    TPrintFormBase *Form() const { return m_form; }

    // The width the manager gives every band of a page.
    void SetBandWidth(int width);
    int BandWidth() const { return m_bandWidth; }
    // The height at the current band width; 0 leaves the band out.
    int Height() const;
    // Paints the band with its top-left corner at `topLeft`.
    void PaintAt(QPainter &painter, const QPoint &topLeft) const;

private:
    friend class TPrintFormBase;

    TPrintFormBase *m_form = nullptr;
    int m_bandWidth = 0;
};

} // namespace qkw::printing
