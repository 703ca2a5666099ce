// The balloon hint: placement of the bubble and its stem, painting, the watchdog and the
// program-wide event filter that hides it.
#include "gui/widgets/BalloonHint.h"
#include "core/common/Strings.h"

#include "gui/widgets/Sounds.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

using namespace std::chrono;

namespace qkw {

namespace {

// Measures of the bubble, in pixels.
constexpr int Margin = 8;        // inside the bubble's edge
constexpr int IconGap = 6;       // between the icon and the title, the title and the close button
constexpr int LineGap = 4;       // between the title row and the text
constexpr int IconSize = 16;
constexpr int CloseSize = 16;
constexpr int Radius = 6;        // of the bubble's corners
constexpr int StemHeight = 14;
constexpr int StemWidth = 16;    // of the stem's base
constexpr int StemInset = 16;    // from the bubble's near side to the stem's tip
constexpr int MaxMove = 3;       // the target may move this far before the balloon goes

// Lays `text` out in paragraphs (split at '\n') wrapped at `width` pixels, breaking words that
// do not fit a line (long addresses); draws it at `origin` when a painter is given.
QSize LayOutText(const QString &text, const QFont &font, int width, QPainter *painter = nullptr,
                 QPoint origin = {})
{
    if (text.isEmpty())
        return {};
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal height = 0;
    qreal widest = 0;
    const QStringList paragraphs = text.split(u'\n');
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
        if (painter)
            layout.draw(painter, origin);
    }
    return {qCeil(widest), qCeil(height)};
}

QStyle::StandardPixmap PixmapOfIcon(int icon)
{
    switch (icon) {
    case BalloonIcon::Information:
        return QStyle::SP_MessageBoxInformation;
    case BalloonIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    default:
        return QStyle::SP_MessageBoxCritical;
    }
}

// A plain cross for the close button; the styles' title-bar glyphs are hard to see at this size.
QIcon CloseIcon(const QColor &colour)
{
    QPixmap pixmap(CloseSize * 2, CloseSize * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross(4.5, 4.5, CloseSize - 9, CloseSize - 9);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.end();
    return QIcon(pixmap);
}

bool IsHidingButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

} // namespace

TBalloonHint::TBalloonHint(QWidget *mainWindow, TBalloonOptions options)
    : QWidget(mainWindow, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_options(std::move(options))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());

    m_closeButton = new QToolButton(this);
    m_closeButton->setAutoRaise(true);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setFixedSize(CloseSize, CloseSize);
    m_closeButton->setIconSize(QSize(CloseSize, CloseSize));
    m_closeButton->setIcon(CloseIcon(palette().color(QPalette::ToolTipText)));
    m_closeButton->setToolTip(u"Zamknij"_s);
    connect(m_closeButton, &QToolButton::clicked, this, [this] { HideBalloonHint(); });

    m_watchdog.setInterval(m_options.watchdogInterval);
    connect(&m_watchdog, &QTimer::timeout, this, &TBalloonHint::CheckTarget);

    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TBalloonHint::~TBalloonHint()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    disconnect(m_targetGone);
}

void TBalloonHint::ShowBalloonHint(QWidget *control, const QString &title, bool focus, int icon,
                                   const QString &text)
{
    if (!control) {
        HideBalloonHint();
        return;
    }
    if (focus) {
        QWidget *focused = control->focusPolicy() != Qt::NoFocus ? control : control->parentWidget();
        if (focused)
            focused->setFocus(Qt::OtherFocusReason);
    }
    QPoint anchor;
    try {
        anchor = AnchorOf(ControlRect(control));
    } catch (...) {
        // A control whose rectangle cannot be had gets no balloon.
        HideBalloonHint();
        return;
    }
    ShowAt(anchor, title, icon, text);
    if (!IsShown())
        return;
    m_target = control;
    m_targetWasVisible = control->isVisible();
    m_targetGone = connect(control, &QObject::destroyed, this, [this] { HideBalloonHint(true); });
}

void TBalloonHint::HideBalloonHint(bool /*silent*/)
{
    m_watchdog.stop();
    disconnect(m_targetGone);
    m_target = nullptr;
    hide();
}

void TBalloonHint::ShowAt(const QPoint &anchor, const QString &title, int icon, const QString &text)
{
    HideBalloonHint();
    // A field scrolled out of the window gets no balloon floating somewhere beside it.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner && !owner->frameGeometry().contains(anchor))
        return;

    if (m_options.sound)
        m_options.sound();
    else
        PlayNotificationSound();

    m_title = title;
    m_text = QString(text).replace(u"\r\n"_s, u"\n"_s);
    m_icon = icon >= BalloonIcon::Information && icon <= BalloonIcon::Error ? icon : BalloonIcon::None;
    m_anchor = anchor;
    PlaceAt(anchor);
    show();
    raise();
    update();
    m_expiry = Now() + m_options.lifetime;
    m_watchdog.start();
}

void TBalloonHint::PlaceAt(const QPoint &anchor)
{
    QFont titleFont = font();
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);

    const int iconPart = m_icon != BalloonIcon::None ? IconSize + IconGap : 0;
    const int titleWidth = m_title.isEmpty() ? 0 : titleMetrics.horizontalAdvance(m_title);
    const int rowHeight = std::max({m_icon != BalloonIcon::None ? IconSize : 0, titleMetrics.height(), CloseSize});
    m_textSize = LayOutText(m_text, font(), TextWidthLimit);

    const int contentWidth = std::max(iconPart + titleWidth + IconGap + CloseSize, m_textSize.width());
    const int bubbleWidth = contentWidth + 2 * Margin;
    const int bubbleHeight = Margin + rowHeight + (m_text.isEmpty() ? 0 : LineGap + m_textSize.height()) + Margin;
    const int height = bubbleHeight + StemHeight;

    // The bubble hangs below the anchor with the stem near its left side; near the screen's
    // bottom or right edge it flips above or to the left.
    const QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(anchor - QPoint(2000, 2000), QSize(4000, 4000));
    const bool below = anchor.y() + height - 1 <= area.bottom() || anchor.y() - height + 1 < area.top();
    const bool stemAtLeft = anchor.x() - StemInset + bubbleWidth - 1 <= area.right();
    int left = stemAtLeft ? anchor.x() - StemInset : anchor.x() + StemInset - bubbleWidth + 1;
    left = std::clamp(left, area.left(), std::max(area.left(), area.right() - bubbleWidth + 1));
    const int top = below ? anchor.y() : anchor.y() - height + 1;

    m_bubble = QRect(0, below ? StemHeight : 0, bubbleWidth, bubbleHeight);
    const QPoint tip(anchor.x() - left, below ? 0 : height - 1);
    // The base sits a little inside the bubble so that the two shapes join without a seam.
    const int baseY = below ? m_bubble.top() + 2 : m_bubble.bottom() - 2;
    const int baseFrom = std::clamp(stemAtLeft ? tip.x() : tip.x() - StemWidth, Radius,
                                    std::max(Radius, bubbleWidth - Radius - StemWidth));
    m_stem = QPolygon({tip, QPoint(baseFrom, baseY), QPoint(baseFrom + StemWidth, baseY)});

    const int rowTop = m_bubble.top() + Margin;
    const int contentLeft = m_bubble.left() + Margin;
    m_iconRect = m_icon != BalloonIcon::None
                     ? QRect(contentLeft, rowTop + (rowHeight - IconSize) / 2, IconSize, IconSize)
                     : QRect();
    m_titleRect = QRect(contentLeft + iconPart, rowTop, titleWidth, rowHeight);
    m_textOrigin = QPoint(contentLeft, rowTop + rowHeight + LineGap);
    m_closeButton->move(contentLeft + contentWidth - CloseSize, rowTop + (rowHeight - CloseSize) / 2);

    setGeometry(left, top, bubbleWidth, height);

    // The window takes the bubble's shape; the mask is drawn with the same path and pen as
    // the border, so the border is exactly its edge.
    QBitmap mask(size());
    mask.fill(Qt::color0);
    QPainter maskPainter(&mask);
    maskPainter.setPen(QPen(Qt::color1, 1));
    maskPainter.setBrush(Qt::color1);
    maskPainter.drawPath(Shape());
    maskPainter.end();
    setMask(mask);
}

QPainterPath TBalloonHint::Shape() const
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(m_bubble).adjusted(0, 0, -1, -1), Radius, Radius);
    QPainterPath stem;
    stem.addPolygon(QPolygonF(m_stem));
    stem.closeSubpath();
    return bubble.united(stem);
}

void TBalloonHint::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor border = palette().color(QPalette::ToolTipText);
    border.setAlpha(150);
    painter.setPen(QPen(border, 1));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPath(Shape());

    if (m_icon != BalloonIcon::None)
        style()->standardIcon(PixmapOfIcon(m_icon), nullptr, this).paint(&painter, m_iconRect);

    painter.setPen(palette().color(QPalette::ToolTipText));
    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.drawText(m_titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_title);

    painter.setFont(font());
    LayOutText(m_text, font(), TextWidthLimit, &painter, m_textOrigin);
}

QPoint TBalloonHint::StemTip() const
{
    return m_stem.isEmpty() ? QPoint() : geometry().topLeft() + m_stem.first();
}

void TBalloonHint::CheckTarget()
{
    if (!IsShown())
        return;
    QWidget *target = m_target;
    // A target that was deleted, or that went away with its page, has nothing to point at.
    if (!target || (m_targetWasVisible && !target->isVisible())) {
        HideBalloonHint();
        return;
    }
    QPoint anchor;
    try {
        anchor = AnchorOf(ControlRect(target));
    } catch (...) {
        HideBalloonHint();
        return;
    }
    if (std::abs(anchor.x() - m_anchor.x()) > MaxMove || std::abs(anchor.y() - m_anchor.y()) > MaxMove
        || Now() > m_expiry)
        HideBalloonHint();
}

QPoint TBalloonHint::AnchorOf(const QRect &screenRect)
{
    return {screenRect.x() + screenRect.width() / 2, screenRect.y() + screenRect.height() - 5};
}

QRect TBalloonHint::SelectedCellRect(const QAbstractItemView &view)
{
    const QAbstractItemModel *model = view.model();
    if (!model)
        return {};
    int top = -1;
    int left = -1;
    int right = -1;
    QModelIndex parent = view.rootIndex();
    if (const QItemSelectionModel *selection = view.selectionModel()) {
        const QItemSelection ranges = selection->selection();
        for (const QItemSelectionRange &range : ranges) {
            if (!range.isValid())
                continue;
            top = top < 0 ? range.top() : std::min(top, range.top());
            left = left < 0 ? range.left() : std::min(left, range.left());
            right = std::max(right, range.right());
            parent = range.parent();
        }
    }
    if (top < 0) {
        const QModelIndex current = view.currentIndex();
        return current.isValid() ? view.visualRect(current) : QRect();
    }
    return view.visualRect(model->index(top, left == right ? left : 0, parent));
}

QRect TBalloonHint::ControlRect(QWidget *control) const
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(control)) {
        const QRect cell = SelectedCellRect(*view);
        if (cell.isValid())
            return {view->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }
    if (control->isWindow()) {
        const QWidget *active = control->focusWidget();
        if (active && active != control)
            return {active->mapToGlobal(QPoint(0, 0)), active->size()};
        return {control->mapToGlobal(QPoint(0, 0)), QSize(16, 16)};
    }
    return {control->mapToGlobal(QPoint(0, 0)), control->size()};
}

milliseconds TBalloonHint::Now() const
{
    if (m_options.clock)
        return m_options.clock();
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
}

bool TBalloonHint::eventFilter(QObject *watched, QEvent *event)
{
    if (IsShown() && HidesOn(watched, event))
        HideBalloonHint(true);
    return false;
}

bool TBalloonHint::HidesOn(QObject *watched, QEvent *event) const
{
    switch (event->type()) {
    case QEvent::ApplicationDeactivate:
        return true;
    case QEvent::ApplicationStateChange:
        return static_cast<QApplicationStateChangeEvent *>(event)->applicationState() != Qt::ApplicationActive;
    default:
        break;
    }
    if (!watched->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(watched);
    if (widget == this || isAncestorOf(widget))
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return IsHidingButton(static_cast<QMouseEvent *>(event)->button());
    case QEvent::Wheel:
        return true;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // Windows only: fields grow and move inside the window all the time (the watchdog
        // sees those that matter), and ordinary tool tips come and go under the mouse.
        return widget->isWindow() && widget->windowType() != Qt::ToolTip;
    case QEvent::Hide:
    case QEvent::Close:
        return parentWidget() && widget == parentWidget()->window();
    default:
        return false;
    }
}

} // namespace qkw
