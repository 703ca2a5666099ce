// The verification list: painting and following its lines, appending, counting and filtering them.
#include "gui/messages/VerificationList.h"
#include "core/common/Strings.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>


namespace qkw {

namespace {

// Shown in each counter before the first count and after Clear.
const QString NoCount = u"----"_s;

// Errors get their own follow sentence; every other kind shares the second one.
QString FollowText(int kind)
{
    return kind == MessageKind::Error ? u"Kliknij tutaj aby przejść do pola które musi byc poprawione."_s
                                      : u"Kliknij tutaj aby przejść do pola którego dotyczy ten komunikat."_s;
}

// Each channel multiplied by `factor`, rounded, at most 255.
QColor Scaled(const QColor &colour, double factor)
{
    // The result is clamped to 255 and not to 0, since both factors used are positive. Example:
    // yellow (255, 255, 204) times 1.05 gives (255, 255, 214); times 0.85 gives (217, 217, 173).
    auto channel = [factor](int value) { return std::min(255, static_cast<int>(std::lround(value * factor))); };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

} // namespace

// --- TWeryfikacjaElement

TWeryfikacjaElement::TWeryfikacjaElement(const TMessageRecord &record, TMessageTarget *owner, QWidget *parent)
    : TMessagePanel(record, FollowText(record.kind), Padding, parent)
    , m_owner(owner)
{
    // Only the text colour is set; the background comes from paintEvent's gradient, not from the
    // palette.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    if (!Record().field.isEmpty())
        setCursor(Qt::PointingHandCursor);
}

QColor TWeryfikacjaElement::Colour() const
{
    // Errors are light red (255, 204, 204); all other kinds, warnings included, are yellow.
    return Record().kind == MessageKind::Error ? QColor(255, 204, 204) : MessageYellow();
}

QColor TWeryfikacjaElement::TopColour() const
{
    return Scaled(Colour(), 1.05);
}

QColor TWeryfikacjaElement::BottomColour() const
{
    return Scaled(Colour(), 0.85);
}

void TWeryfikacjaElement::Follow()
{
    // Unlike a notification, the line stays after a click, and an exception from GoToControl
    // passes to the caller.
    if (!Record().field.isEmpty() && m_owner && m_owner->HasDocument())
        m_owner->GoToControl(Record().field, Record().job);
}

void TWeryfikacjaElement::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A vertical gradient over the full height: lighter at the top, darker at the bottom.
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, TopColour());
    shade.setColorAt(1, BottomColour());
    // The whole rectangle is filled; the mask set in resizeEvent cuts off the corners.
    painter.fillRect(rect(), shade);
    // The line the keyboard stands on is framed.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // Inset by 1 px so that the 2 px pen stays inside the masked shape.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

void TWeryfikacjaElement::resizeEvent(QResizeEvent *event)
{
    TMessagePanel::resizeEvent(event);
    // The mask depends on the size, so it is rebuilt after every resize, after the base class has
    // handled it.
    setMask(RoundedRegion(size(), 12));
}

// --- TLineColumn

void TLineColumn::Append(TWeryfikacjaElement *element)
{
    m_lines.append(element);
    // A placeholder bottom that placeFrom overwrites; only the new last line gets placed.
    m_bottoms.append(0);
    placeFrom(m_lines.size() - 1);
}

void TLineColumn::Remove(TWeryfikacjaElement *element)
{
    const qsizetype index = m_lines.indexOf(element);
    // A line not in the column is ignored.
    if (index < 0)
        return;
    m_lines.removeAt(index);
    m_bottoms.removeAt(index);
    // Every line below the removed one moves up; the lines above keep their places.
    placeFrom(index);
}

void TLineColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Positions depend only on the width, so a change of height alone leaves them as they are.
    if (event->size().width() != event->oldSize().width())
        placeFrom(0);
}

void TLineColumn::placeFrom(qsizetype first)
{
    // 1 px is left free at each side; widths under 2 give 0.
    const int lineWidth = qMax(0, width() - 2);
    int top = first > 0 ? m_bottoms.at(first - 1) + 1 : 0;
    for (qsizetype i = first; i < m_lines.size(); ++i) {
        const int height = m_lines.at(i)->heightForWidth(lineWidth);
        m_lines.at(i)->setGeometry(1, top, lineWidth, height);
        m_bottoms[i] = top + height;
        top += height + 1;
    }
    const int total = m_lines.isEmpty() ? 0 : m_bottoms.last() + 1;
    if (total != m_height) {
        m_height = total;
        // The scroll box reads the new sizeHint only after updateGeometry, and it is called only
        // when the height has changed.
        updateGeometry();
    }
}

// --- TVerificationList

TVerificationList::TVerificationList(TMessageTarget *owner, QWidget *parent)
    : QWidget(parent)
    , m_owner(owner)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto *stats = new QHBoxLayout;
    stats->setSpacing(0);
    // Adds a caption label, then a named count label showing the placeholder, and returns the
    // count label.
    auto addCounter = [&](const QString &caption, const QString &name) {
        stats->addWidget(new QLabel(caption, this));
        auto *count = new QLabel(NoCount, this);
        count->setObjectName(name);
        stats->addWidget(count);
        return count;
    };
    m_allCount = addCounter(u"  Łącznie: "_s, u"WerAllCount"_s);
    m_okCount = addCounter(u"   Poprawne: "_s, u"WerOkCount"_s);
    m_errCount = addCounter(u"   Błędne: "_s, u"WerErrCount"_s);
    stats->addStretch(1);
    m_showOnlyErrors = new QToolButton(this);
    m_showOnlyErrors->setObjectName(u"WerShowOnlyErrors"_s);
    m_showOnlyErrors->setText(u"Pokaż tylko błędy"_s);
    m_showOnlyErrors->setAutoRaise(true);
    m_showOnlyErrors->setEnabled(false);
    connect(m_showOnlyErrors, &QToolButton::clicked, this, &TVerificationList::ShowOnlyErrors);
    stats->addWidget(m_showOnlyErrors);
    layout->addLayout(stats);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"WerifikacjaScrollBox"_s);
    // The column follows the viewport's width, which re-places all lines on each width change;
    // without a horizontal bar the lines wrap instead of scrolling sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column = new TLineColumn;
    m_scroll->setWidget(m_column);
    layout->addWidget(m_scroll, 1);
}

TWeryfikacjaElement *TVerificationList::CreateVerificationElement(int kind, const QString &field, const QString &text, const QString &title)
{
    return AppendRecord(MakeMessageRecord(kind, field, text, title, m_owner));
}

TWeryfikacjaElement *TVerificationList::AppendRecord(const TMessageRecord &record)
{
    // The element is parented to the column before Append places it, so it is shown at its final
    // geometry.
    auto *element = new TWeryfikacjaElement(record, m_owner, m_column);
    m_column->Append(element);
    m_elements.append(element);
    element->show();

    SettleLayouts();
    // The maximum is current only after SettleLayouts; read earlier, it would stop short of the
    // new line.
    m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
    return element;
}

void TVerificationList::UpdateVerificationStats()
{
    // Counts lines of one kind; the total below also includes warnings.
    const auto count = [this](int kind) {
        return std::count_if(m_elements.cbegin(), m_elements.cend(),
                             [kind](const TWeryfikacjaElement *element) { return element->Record().kind == kind; });
    };
    m_allCount->setText(QString::number(m_elements.size()));
    m_okCount->setText(QString::number(count(MessageKind::Information)));
    m_errCount->setText(QString::number(count(MessageKind::Error)));
    // The counters take the width of their new numbers before they are drawn.
    layout()->activate();
    repaint();
}

void TVerificationList::Clear()
{
    // Removing from the end makes each column removal re-place nothing below it; updates stay off
    // until all are gone.
    m_scroll->setUpdatesEnabled(false);
    while (!m_elements.isEmpty())
        RemoveElement(m_elements.last());
    m_scroll->setUpdatesEnabled(true);
    // The button keeps its enabled state.
    for (QLabel *counter : {m_allCount, m_okCount, m_errCount})
        counter->setText(NoCount);
}

void TVerificationList::ShowOnlyErrors()
{
    m_scroll->setUpdatesEnabled(false);
    // A copy is iterated because RemoveElement shrinks m_elements.
    const QList<TWeryfikacjaElement *> elements = m_elements;
    for (TWeryfikacjaElement *element : elements)
        if (element->Record().kind == MessageKind::Information)
            RemoveElement(element);
    m_scroll->setUpdatesEnabled(true);
}

void TVerificationList::RemoveElement(TWeryfikacjaElement *element)
{
    // The element leaves both lists before it is deleted, so neither keeps a dangling pointer.
    m_elements.removeOne(element);
    m_column->Remove(element);
    delete element;
}

// Brings the scroll range up to date at once, so that the list can be scrolled to its end.
void TVerificationList::SettleLayouts()
{
    // The column's new height reaches the scroll box through its viewport.
    for (QObject *object : {static_cast<QObject *>(m_column), static_cast<QObject *>(m_scroll->viewport()),
                            static_cast<QObject *>(m_scroll)})
        QCoreApplication::sendPostedEvents(object, QEvent::LayoutRequest);
}

} // namespace qkw
