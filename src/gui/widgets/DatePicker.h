// TDatePickerForm and PickDate: the small calendar dialog behind every date button and date cell.
#pragma once

#include <QDate>
#include <QDialog>
#include <QTimer>

#include <optional>

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace qkw {

class TFadeIn;

// "Wybierz datę": a month calendar with week numbers and the buttons "OK" and "Anuluj".
// Anchored under a button it has no border; otherwise it is a tool window. Where the
// platform can make windows translucent it fades in when first painted and fades out
// when closed.
class TDatePickerForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize{205, 176};

    TDatePickerForm(QWidget *owner, bool anchored);

    QCalendarWidget *Calendar() const { return m_calendar; }
    QPushButton *OkButton() const { return m_okButton; }
    QPushButton *CancelButton() const { return m_cancelButton; }
    QDate SelectedDate() const;
    void SetSelectedDate(const QDate &date);

    // Puts the form's top-right corner under the anchor's bottom-right corner.
    void PlaceUnder(const QWidget *anchor);
    // Centres the form on a window.
    void CentreOn(const QWidget *window);

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCalendarWidget *m_calendar;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    TFadeIn *m_fadeIn;
    bool m_fadeStarted = false;
    bool m_closing = false;
};

// Asks for a date, starting from the date in `text` when it is one, else today. With an
// anchor the form hangs under it. The chosen date, or nothing when the user cancelled.
std::optional<QDate> AskDate(QWidget *owner, const QString &text, QWidget *anchor = nullptr);

// The date button of a text box: on OK the box receives the date in the short date format
// (which runs its change handler); on "Anuluj" or closing nothing changes. True on OK.
bool PickDate(QWidget *owner, QLineEdit *target, QWidget *anchor = nullptr);

} // namespace qkw
