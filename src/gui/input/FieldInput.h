// TFieldInput: what the window's single-line value fields do while they are typed into and left, and the "(Nie dotyczy)" command.
#pragma once

#include "core/fields/Fields.h"

#include <QHash>
#include <QObject>
#include <QString>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;

namespace qkw {

class TBalloonHint;
class TNotificationsStrip;
class TPrompter;

// The window as the field behaviour sees it: a balloon for hints, the notifications strip for
// errors and the beep of a refused key.
class TFieldInputHost
{
public:
    virtual ~TFieldInputHost() = default;

    // A hint balloon pointing at `field`: title "Wskazówka", information icon, the keyboard
    // focus stays where it is.
    virtual void ShowHint(QWidget *field, const QString &text) = 0;
    // True while the balloon points at `field` (a hint for it is showing).
    virtual bool IsHintTarget(const QWidget *field) const = 0;
    // An error notification about `field` (kept by its name, the field's design name): kind
    // error, title "Błąd weryfikacji!". The notification sounds its own beep.
    virtual void ReportError(QWidget *field, const QString &message) = 0;
    // The plain system beep of a refused key.
    virtual void Beep() = 0;
};

// The host of the main window: hints go to its balloon, errors to its notifications strip,
// beeps to the program's sounds. Either part may be missing; what it would show is then
// dropped.
class TWindowFieldInputHost : public TFieldInputHost
{
public:
    TWindowFieldInputHost(TBalloonHint *balloon, TNotificationsStrip *strip);

    void ShowHint(QWidget *field, const QString &text) override;
    bool IsHintTarget(const QWidget *field) const override;
    void ReportError(QWidget *field, const QString &message) override;
    void Beep() override;

private:
    TBalloonHint *m_balloon;
    TNotificationsStrip *m_strip;
};

// The text of a single- or multi-line text box with blanks and control characters removed at
// both ends; empty for any other control.
QString GetFieldText(const QWidget *control);

// Sets the text of a single- or multi-line text box (nothing for other controls) so that the
// box always reports a change: a QLineEdit that already holds `text` still emits textChanged
// once, as the box's change handlers must run after every set (the budget sums rely on it
// when a money field is reformatted to the text it already shows).
void SetFieldText(QWidget *control, const QString &text);

// Gives single-line fields their behaviour by input kind. One object serves all fields of a
// window; each field is attached once after it is created:
//   - a key filter refuses characters that never belong to the value (with a beep); control
//     keys, keys without text and Ctrl or Alt combinations always pass, and pasted text is
//     not filtered;
//   - money fields reformat their amount on Enter; the registry number upper-cases letters and
//     tells, in the balloon, which character is expected;
//   - date fields point at the first character that breaks "RRRR-MM-DD" on every change;
//   - leaving a field (focus moving to another control of the program; not a deactivation of
//     the window or an opened menu) checks the value and reports an invalid one as an error
//     notification. Money fields are rewritten in the money format when their amount is valid.
// An invalid value always stays in its field.
class TFieldInput : public QObject
{
    Q_OBJECT

public:
    explicit TFieldInput(TFieldInputHost &host, QObject *parent = nullptr);

    // Installs the behaviour of `kind` on `field`; attaching again changes the kind, and
    // TInputKind::None removes the behaviour.
    void Attach(QLineEdit *field, TInputKind kind);
    // The kind `field` was attached with; None for a field not attached.
    TInputKind KindOf(const QLineEdit *field) const;

    // Connects a date field's calendar button: a click opens the date picker owned by the
    // field's window and hung under the button; OK writes the date into the field (and runs
    // its change handlers, also when the date is the one it held).
    static void AttachDateButton(QAbstractButton *button, QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool KeyPress(QLineEdit *field, TInputKind kind, QKeyEvent *event);
    bool VoranNoKeyPress(QLineEdit *field, QKeyEvent *event, QChar key);
    bool Refuse(QWidget *field, const QString &hint = {});
    void DateEditChange(QLineEdit *field);
    void CheckOnLeaving(QLineEdit *field, TInputKind kind);

    TFieldInputHost &m_host;
    QHash<const QObject *, TInputKind> m_kinds;
};

// The command "Wstaw \"(Nie dotyczy)\"" for the focused control: a single-line or multi-line
// text box, the text box of an editable drop-down list, or the text box of a table's cell
// editor. A box that holds some other text first asks for confirmation (Yes or Cancel, Cancel
// ends silently). The marker is then set with SetFieldText, so the box's change handlers run;
// a cell editor commits it like typed text when it is left. True when the marker was written;
// false for other controls, for none, and when the user cancelled.
bool InsertNieDotyczy(QWidget *focused, TPrompter &prompter);

} // namespace qkw
