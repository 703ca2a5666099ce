// TGridItem: a band item that draws a typed table from its table model — the header rows and
// one portion of the data rows, columns scaled to the band's width — so a long table goes on
// over pages with its header repeated.
#pragma once

#include "gui/printing/BandItems.h"

namespace qkw {
class TGridModel;
}

namespace qkw::printing {

class TGridItem : public TBandItem
{
public:
    // Draws `model` (kept alive by the caller) in `font`.
    TGridItem(QString name, const TGridModel &model, QFont font);

    QString ClassName() const override;

    const TGridModel &Model() const { return m_model; }
    // Columns scaled down proportionally to fit `width` (never widened), and every row as
    // high as the texts of its one-row cells need at those widths (never lower than stored).
    void FitTo(int width);
    // The data rows drawn: [first, first + count).
    void ShowRows(int first, int count);
    int FirstRow() const { return m_first; }
    int ShownRows() const { return m_count; }
    // How many data rows from `first` on fit in `height` below the header rows (at least 0).
    int RowsFitting(int first, int height) const;
    // The height of the header rows and of rows [first, first + count), with the frame.
    int HeightOf(int first, int count) const;

    int ContentHeight(int width) const override;

protected:
    void PaintContent(QPainter &painter, const QRect &contentRect) const override;

private:
    int rowHeight(int row) const;
    int colWidth(int col) const;
    int fixedHeight() const;
    bool shown(int row) const;

    const TGridModel &m_model;
    QFont m_font;
    QList<int> m_colWidths;
    QList<int> m_rowHeights;
    int m_first = 0;
    int m_count = 0;
};

} // namespace qkw::printing
