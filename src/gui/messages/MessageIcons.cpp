// Drawing of the message pictures: a round blue "i", a yellow triangle with "!", a round red cross.
#include "gui/messages/MessageIcons.h"

#include "gui/messages/MessageRecord.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace qkw {

namespace {

// A shaded disc filling the picture with a 1 px darker rim.
void PaintDisc(QPainter &painter, const QColor &light, const QColor &dark)
{
    // The light centre (12,10) sits above and left of the disc centre (16,16), so the upper-left
    // is brightest.
    QRadialGradient shade(QPointF(12, 10), 22);
    shade.setColorAt(0, light);
    shade.setColorAt(1, dark);
    painter.setPen(QPen(dark.darker(130), 1));
    painter.setBrush(shade);
    // The 1.5 offset with a 1 px pen puts the rim exactly on pixel 1 to 2, keeping it sharp under
    // antialiasing.
    painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
}

void PaintInformation(QPainter &painter)
{
    PaintDisc(painter, QColor(120, 180, 255), QColor(20, 80, 190));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The dot spans x 13.5 to 18.5, centred on 16 like the stem below it.
    painter.drawEllipse(QRectF(13.5, 6, 5, 5));
    painter.drawRoundedRect(QRectF(13.5, 13, 5, 13), 1.5, 1.5);
}

void PaintWarning(QPainter &painter)
{
    QPainterPath triangle;
    triangle.moveTo(16, 2.5);
    triangle.lineTo(30, 28.5);
    triangle.lineTo(2, 28.5);
    triangle.closeSubpath();
    // A vertical gradient runs from light yellow at the apex to orange at the base.
    QLinearGradient shade(0, 2, 0, 29);
    shade.setColorAt(0, QColor(255, 235, 120));
    shade.setColorAt(1, QColor(240, 170, 0));
    painter.setPen(QPen(QColor(150, 100, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(shade);
    painter.drawPath(triangle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 30, 0));
    painter.drawRoundedRect(QRectF(14, 10, 4, 11), 1.5, 1.5);
    painter.drawEllipse(QRectF(14, 22.5, 4, 4));
}

void PaintError(QPainter &painter)
{
    PaintDisc(painter, QColor(255, 120, 110), QColor(190, 20, 20));
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    painter.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
}

} // namespace

QPixmap MessageIcon(int kind)
{
    // Premultiplied ARGB filled transparent keeps everything outside the drawn shape see-through.
    QImage image(MessageIconSize, MessageIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case MessageKind::Warning:
        PaintWarning(painter);
        break;
    case MessageKind::Error:
        PaintError(painter);
        break;
    // Information and any unknown kind share this sign.
    default:
        PaintInformation(painter);
        break;
    }
    // The painter must finish before the image is turned into a pixmap.
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace qkw
