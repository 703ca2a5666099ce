// The chapter header panel: caption label over a gradient with round top corners.
#include "gui/widgets/HeaderPanel.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qkw {

THeaderPanel::THeaderPanel(const QString &name, const QString &caption, THeaderStyle style, QWidget *parent)
    : QWidget(parent), m_style(style), m_label(new QLabel(this))
{
    setObjectName(name);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(caption);

    QFont font = m_label->font();
    QPalette palette = m_label->palette();
    auto *layout = new QVBoxLayout(this);
    if (style == THeaderStyle::PageTitle) {
        font.setPixelSize(19);
        font.setBold(false);
        palette.setColor(QPalette::WindowText, Qt::black);
        layout->setContentsMargins(12, 4, 12, 4);
        setMinimumHeight(PageTitleHeight);
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        font.setPixelSize(15);
        font.setBold(true);
        palette.setColor(QPalette::WindowText, Qt::white);
        layout->setContentsMargins(12, 6, 12, 6);
        m_label->setWordWrap(true);
    }
    m_label->setFont(font);
    m_label->setPalette(palette);
    layout->addWidget(m_label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString THeaderPanel::Caption() const
{
    return m_label->text();
}

void THeaderPanel::SetCaption(const QString &caption)
{
    m_label->setText(caption);
}

QColor THeaderPanel::BaseColor(THeaderStyle style)
{
    // The classic "sky blue" and "money green" of the desktop palette.
    return style == THeaderStyle::PageTitle ? QColor(166, 202, 240) : QColor(192, 220, 192);
}

void THeaderPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Round top corners only: a rounded rectangle united with a plain one from half the
    // corner height down.
    const QRectF area = rect();
    QPainterPath shape;
    shape.addRoundedRect(area, CornerSize / 2.0, CornerSize / 2.0);
    QPainterPath lower;
    lower.addRect(area.adjusted(0, CornerSize / 2.0, 0, 0));
    shape = shape.united(lower);

    const QColor base = BaseColor(m_style);
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    if (m_style == THeaderStyle::PageTitle) {
        gradient.setColorAt(0.0, base.lighter(115));
        gradient.setColorAt(1.0, base);
    } else {
        // Darker at the top, so that the white caption stays readable on the light green.
        gradient.setColorAt(0.0, base.darker(160));
        gradient.setColorAt(1.0, base.darker(120));
    }
    painter.fillPath(shape, gradient);
}

} // namespace qkw
