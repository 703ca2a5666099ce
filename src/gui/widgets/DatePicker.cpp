// The date picker dialog: layout, the calendar's colours, placement and the fading.
#include "gui/widgets/DatePicker.h"
#include "core/common/Strings.h"

#include "gui/widgets/Fade.h"
#include "core/values/ValueFormats.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTextCharFormat>
#include <QVBoxLayout>


namespace qkw {

namespace {

constexpr QSize ButtonSize(75, 23);

// Anchored under a button, the form is a frameless dialog. Otherwise it is a tool window with only
// a title and a close button.
Qt::WindowFlags FormFlags(bool anchored)
{
    if (anchored)
        return Qt::Dialog | Qt::FramelessWindowHint;
    return Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

} // namespace

// The dialog's parent is the owner's top-level window, not the owner itself, so it stays with the
// whole window. A null owner gives a dialog with no parent.
TDatePickerForm::TDatePickerForm(QWidget *owner, bool anchored)
    : QDialog(owner ? owner->window() : nullptr, FormFlags(anchored))
{
    setWindowTitle(u"Wybierz datę"_s);
    setObjectName(u"DatePickerForm"_s);
    setFixedSize(ClientSize);
    setBackgroundRole(QPalette::Window);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    QPalette framePalette = frame->palette();
    // The box line of the frame takes the form's Dark colour.
    framePalette.setColor(QPalette::WindowText, palette().color(QPalette::Dark));
    frame->setPalette(framePalette);

    m_calendar = new QCalendarWidget(frame);
    m_calendar->setObjectName(u"MonthCalendar"_s);
    // The Polish locale fixes the month and day names whatever the system locale is.
    m_calendar->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendar->setGridVisible(false);
    // Eight columns and seven lines fit the small form in a small font.
    QFont calendarFont = m_calendar->font();
    calendarFont.setPointSizeF(7);
    m_calendar->setFont(calendarFont);
    // Days of the neighbouring months are drawn in the calendar's disabled text colour: the
    // shadow of buttons. No day is marked as today.
    QPalette calendarPalette = m_calendar->palette();
    calendarPalette.setColor(QPalette::Disabled, QPalette::Text, palette().color(QPalette::Dark));
    m_calendar->setPalette(calendarPalette);
    m_calendar->setDateTextFormat(QDate::currentDate(), QTextCharFormat());
    // The title (month and year) on the shadow colour.
    if (auto *title = m_calendar->findChild<QWidget *>(u"qt_calendar_navigationbar"_s)) {
        QPalette titlePalette = title->palette();
        titlePalette.setColor(QPalette::Highlight, palette().color(QPalette::Dark));
        titlePalette.setColor(QPalette::Window, palette().color(QPalette::Dark));
        titlePalette.setColor(QPalette::HighlightedText, Qt::white);
        titlePalette.setColor(QPalette::ButtonText, Qt::white);
        title->setPalette(titlePalette);
    }
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(m_calendar);

    // OK is the default button, so Enter accepts the form.
    m_okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), u"OK"_s, this);
    m_okButton->setObjectName(u"OkButton"_s);
    m_okButton->setFixedSize(ButtonSize);
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    m_cancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), u"Anuluj"_s, this);
    m_cancelButton->setObjectName(u"CancelButton"_s);
    m_cancelButton->setFixedSize(ButtonSize);
    // Cancel never takes over as default when it has focus, so OK stays the default button.
    m_cancelButton->setAutoDefault(false);
    // accept and reject both end in the overridden done, so both close with the fade-out.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on a day chooses it, as OK does.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    // The calendar's frame takes all the height the button row leaves.
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    // Almost transparent until its first paint starts the fade-in.
    m_fadeIn = new TFadeIn(this);
    // The form is nearly transparent before its first paint, so it does not show at full opacity
    // before the fade-in resets it to 0 and raises it.
    if (FadingSupported())
        setWindowOpacity(10 / 255.0);
}

QDate TDatePickerForm::SelectedDate() const
{
    return m_calendar->selectedDate();
}

void TDatePickerForm::SetSelectedDate(const QDate &date)
{
    // Showing the page of the date's year and month keeps the selected day visible even when it
    // lies far from the page shown before.
    m_calendar->setSelectedDate(date);
    m_calendar->setCurrentPage(date.year(), date.month());
}

void TDatePickerForm::PlaceUnder(const QWidget *anchor)
{
    const QRect box = anchor->geometry();
    // The geometry is in the parent's coordinates. For example, an anchor at x 100, width 23, y
    // 40, height 21 with a form 205 wide gives (-82, 61), which is then mapped to the screen. A
    // top-level anchor's geometry is already on the screen.
    const QPoint topLeft(box.x() + box.width() - width(), box.y() + box.height());
    const QWidget *parent = anchor->parentWidget();
    move(parent ? parent->mapToGlobal(topLeft) : topLeft);
}

void TDatePickerForm::CentreOn(const QWidget *window)
{
    // With no window, the form keeps its position.
    if (!window)
        return;
    // The frame counts: the platform window is made first so that its margins are known.
    create();
    const QRect owner = window->frameGeometry();
    const QSize frame = frameGeometry().size();
    // For a window, move places the frame. For example, an owner frame centred on (500, 400) and a
    // form frame of 215×200 gives (393, 300).
    move(owner.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void TDatePickerForm::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The flag lets only the first paint start the fade-in; later repaints leave it alone.
    if (!m_fadeStarted) {
        m_fadeStarted = true;
        m_fadeIn->Start();
    }
}

void TDatePickerForm::done(int result)
{
    // While the fade-out runs, any further accept or reject is ignored, so the dialog is not
    // closed twice.
    if (m_closing)
        return;
    if (!FadingSupported() || !isVisible()) {
        QDialog::done(result);
        return;
    }
    m_closing = true;
    // The fade-in timer is stopped so that it cannot raise the opacity while the fade-out lowers
    // it.
    m_fadeIn->Stop();
    // The dialog really closes only when the fade ends. Clearing the flag then lets the same form
    // be shown and closed again.
    FadeOut(this, [this, result] {
        QDialog::done(result);
        m_closing = false;
    });
}

std::optional<QDate> AskDate(QWidget *owner, const QString &text, QWidget *anchor)
{
    TDatePickerForm form(owner, anchor != nullptr);
    if (anchor)
        form.PlaceUnder(anchor);
    else
        form.CentreOn(owner ? owner->window() : nullptr);
    QDate date;
    // Text that does not parse, or parses to an invalid date, falls back to today.
    if (!TryParseDate(text, &date) || !date.isValid())
        date = QDate::currentDate();
    form.SetSelectedDate(date);
    // Any result other than Accepted gives no date, whether from Anuluj, Escape or closing the
    // window.
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.SelectedDate();
}

bool PickDate(QWidget *owner, QLineEdit *target, QWidget *anchor)
{
    // A null target shows no form and returns false.
    if (!target)
        return false;
    const std::optional<QDate> date = AskDate(owner, target->text(), anchor);
    if (!date)
        return false;
    target->setText(FormatDate(*date));
    return true;
}

} // namespace qkw
