// The flow layout of the option groups whose buttons wrap.
#include "gui/widgets/FlowLayout.h"

#include <QWidget>

namespace qkw {

TFlowLayout::TFlowLayout(QWidget *parent, int spacing) : QLayout(parent)
{
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

TFlowLayout::~TFlowLayout()
{
    // Deleting a layout item removes only its wrapper; the widgets stay with their parent.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *TFlowLayout::takeAt(int index)
{
    // An index out of range gives null, which ends the destructor's loop.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize TFlowLayout::minimumSize() const
{
    // The minimum is the largest single item's minimum, since any item may end up alone on its
    // line.
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TFlowLayout::sizeHint() const
{
    // One line with everything side by side.
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : m_items) {
        const QSize hint = item->sizeHint();
        width += hint.width() + (width > 0 ? spacing() : 0);
        height = qMax(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void TFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int TFlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        // Hidden widgets take no place and cause no wrap.
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize hint = item->sizeHint();
        // An item wraps when its right edge would pass the area's right edge, but the first item
        // of a line is placed even when wider. For example, with an area from 0 to 99, items 60
        // wide and spacing 6, the second item at 66 ends at 126 and moves to a new line.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + spacing();
            lineHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spacing();
        lineHeight = qMax(lineHeight, hint.height());
    }
    const QMargins margins = contentsMargins();
    // This is the height from the top of the rectangle to the bottom of the last line, plus the
    // bottom margin. The top margin is already in y through the area.
    return y + lineHeight - rect.y() + margins.bottom();
}

} // namespace qkw
