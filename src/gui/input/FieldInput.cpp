#include "gui/input/FieldInput.h"
#include "core/common/Strings.h"

#include "core/common/Prompt.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/DatePicker.h"
#include "gui/widgets/Sounds.h"
#include "core/values/ValueFormats.h"
#include "gui/messages/Notifications.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>


namespace qkw {

namespace {

const QString HintTitle = u"Wskazówka"_s;
const QString ErrorTitle = u"Błąd weryfikacji!"_s;

const QString VoranNoPattern =
    u"Prawidłowy numer rejestru VORAN składa się z dużych liter i cyfr, wg schematu dwie cyfry, litera, "
    u"cztery cyfry, litera, dwie cyfry (np. 22Q1234A8)."_s;
const QString DigitExpected = u"Oczekiwano cyfry!\r\n"_s + VoranNoPattern;
const QString LetterExpected = u"Oczekiwano litery!\r\n"_s + VoranNoPattern;
const QString VoranNoValid = u"Numer VORAN jest prawidłowy."_s;
const QString DateHint = u"prawidłowy format Daty to \"RRRR-MM-DD\""_s;
const QString NotEmptyQuestion =
    u"Aktualna kontrolka nie jest pusta!\r\nCzy na pewno chcesz wypełnić ją tekstem \"(Nie dotyczy)\"?"_s;

// The shape every date is typed in; "-" stands for itself, every other position for a digit.
constexpr QStringView DatePattern = u"RRRR-MM-DD";

// The registry number: a digit is expected at every position but these.
constexpr int VoranNoLength = 9;
constexpr int VoranNoLetterPositions[] = {2, 7}; // 0-based

bool IsControlChar(QChar c)
{
    // Delete arrives as code 127 on some platforms; it edits, as the control keys do.
    return c.unicode() < 32 || c.unicode() == 127;
}

// Ctrl or Alt combinations are commands, not characters. Ctrl and Alt together are AltGr on
// some platforms, which types characters.
bool IsCommandChord(Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    return (ctrl != alt) || modifiers.testFlag(Qt::MetaModifier);
}

bool IsEnter(const QKeyEvent *event)
{
    // Ctrl+Enter is a line feed, not Enter.
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(event->modifiers() & chord);
}

// The characters a field of `kind` accepts from the keyboard besides the control keys.
bool KeyAllowed(TInputKind kind, QChar c)
{
    switch (kind) {
    case TInputKind::Date:
    case TInputKind::PostalCode:
        return IsDigit(c) || c == u'-';
    case TInputKind::Phone:
        return SpacedDigitSet.contains(c) || c == u'+';
    case TInputKind::Count:
    case TInputKind::KRS:
        return IsDigit(c);
    case TInputKind::Email:
        return EmailCharSet.contains(c);
    case TInputKind::NIP:
    case TInputKind::REGON:
        return SeparatedDigitSet.contains(c);
    case TInputKind::Money:
        // Digits with blanks and a comma, a minus, and the letters of "zł" and "PLN".
        return IsMoneyKey(c);
    case TInputKind::None:
    case TInputKind::WebAddress:
    case TInputKind::VoranNo: // its own filter
        break;
    }
    return true;
}

// The check each kind runs when its field is left, and the message of a failure.
struct TLeaveCheck
{
    TInputKind kind;
    bool (*valid)(const QString &text);
    TCheck message;
};

const TLeaveCheck LeaveChecks[] = {
    {TInputKind::Date, [](const QString &text) { return TryParseDate(text); }, TCheck::Date},
    {TInputKind::Money, [](const QString &text) { return TryParseCash(text); }, TCheck::Cash},
    {TInputKind::Phone, IsValidPhone, TCheck::Phone},
    {TInputKind::Email, IsValidEmail, TCheck::Email},
    {TInputKind::WebAddress, IsValidWebAddress, TCheck::WebAddress},
    {TInputKind::PostalCode, IsValidPostalCode, TCheck::PostalCode},
    {TInputKind::KRS, IsValidKRS, TCheck::KRS},
    {TInputKind::NIP, IsValidNIP, TCheck::NIP},
    {TInputKind::REGON, IsValidREGON, TCheck::REGON},
    {TInputKind::VoranNo, IsValidVoranNo, TCheck::VoranNo},
};

QString TrimBlanksAndControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

// The text box behind a focused control: the control itself, or an editable drop-down
// list's line edit.
QWidget *TextBoxOf(QWidget *focused)
{
    if (!focused)
        return nullptr;
    if (auto *combo = qobject_cast<QComboBox *>(focused))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    if (qobject_cast<QLineEdit *>(focused) || qobject_cast<QPlainTextEdit *>(focused))
        return focused;
    return nullptr;
}

QString RawText(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(box))
        return memo->toPlainText();
    return {};
}

} // namespace

// --- the window's host

TWindowFieldInputHost::TWindowFieldInputHost(TBalloonHint *balloon, TNotificationsStrip *strip)
    : m_balloon(balloon)
    , m_strip(strip)
{
}

void TWindowFieldInputHost::ShowHint(QWidget *field, const QString &text)
{
    if (m_balloon)
        m_balloon->ShowBalloonHint(field, HintTitle, false, BalloonIcon::Information, text);
}

bool TWindowFieldInputHost::IsHintTarget(const QWidget *field) const
{
    return m_balloon && field && m_balloon->Target() == field;
}

void TWindowFieldInputHost::ReportError(QWidget *field, const QString &message)
{
    if (m_strip)
        m_strip->CreateNotification(MessageKind::Error, field ? field->objectName() : QString(), message, ErrorTitle);
}

void TWindowFieldInputHost::Beep()
{
    qkw::Beep(TBeepKind::Default);
}

// --- field texts

QString GetFieldText(const QWidget *control)
{
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control))
        return TrimBlanksAndControls(RawText(control));
    return {};
}

void SetFieldText(QWidget *control, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(control)) {
        // QLineEdit stays silent when the text does not change; empty it quietly first so
        // that setting the text is a change. An empty text is always new after that.
        if (line->text() == text && !text.isEmpty()) {
            const QSignalBlocker quiet(line);
            line->clear();
        }
        line->setText(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        memo->setPlainText(text); // reports a change even for the same text
    }
}

// --- the field behaviour

TFieldInput::TFieldInput(TFieldInputHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

void TFieldInput::Attach(QLineEdit *field, TInputKind kind)
{
    if (!field)
        return;
    const bool attached = m_kinds.contains(field);
    if (kind == TInputKind::None) {
        if (attached) {
            m_kinds.remove(field);
            field->removeEventFilter(this);
            disconnect(field, nullptr, this, nullptr);
        }
        return;
    }
    m_kinds.insert(field, kind);
    if (attached)
        return;
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this, field] {
        if (KindOf(field) == TInputKind::Date)
            DateEditChange(field);
    });
    connect(field, &QObject::destroyed, this, [this](QObject *gone) { m_kinds.remove(gone); });
}

TInputKind TFieldInput::KindOf(const QLineEdit *field) const
{
    return m_kinds.value(field, TInputKind::None);
}

void TFieldInput::AttachDateButton(QAbstractButton *button, QLineEdit *field)
{
    if (!button || !field)
        return;
    connect(button, &QAbstractButton::clicked, field, [button, field] {
        const QString before = field->text();
        // The picker writes with setText, which stays silent for the date the field held.
        if (PickDate(field->window(), field, button) && field->text() == before)
            SetFieldText(field, before);
    });
}

bool TFieldInput::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = m_kinds.constFind(watched);
    if (found == m_kinds.cend())
        return QObject::eventFilter(watched, event);
    auto *field = static_cast<QLineEdit *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        return KeyPress(field, *found, static_cast<QKeyEvent *>(event));
    case QEvent::FocusOut: {
        // Only moving to another control leaves the field; a menu or another application
        // taking the focus for a while does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            CheckOnLeaving(field, *found);
        break;
    }
    default:
        break;
    }
    return false;
}

bool TFieldInput::KeyPress(QLineEdit *field, TInputKind kind, QKeyEvent *event)
{
    if (kind == TInputKind::Money && IsEnter(event)) {
        const QString text = GetFieldText(field);
        if (text.isEmpty() || text == NieDotyczy)
            return false;
        SetFieldText(field, FormatCash(ParseCashOrZero(text)));
        return true;
    }
    // Keys without a character (arrows, Home, Delete), and text that is not a single
    // character (composed input), are not filtered, nor are commands.
    const QString text = event->text();
    if (text.size() != 1 || IsCommandChord(event->modifiers()))
        return false;
    const QChar key = text.front();
    if (IsControlChar(key))
        return false;
    if (kind == TInputKind::VoranNo)
        return VoranNoKeyPress(field, event, key);
    return KeyAllowed(kind, key) ? false : Refuse(field);
}

bool TFieldInput::VoranNoKeyPress(QLineEdit *field, QKeyEvent *event, QChar key)
{
    const QChar upper = key >= u'a' && key <= u'z' ? key.toUpper() : key;
    // The position is that of the next character whatever the caret and the selection.
    const QString text = GetFieldText(field);
    const qsizetype length = text.size();
    if (length >= VoranNoLength)
        return Refuse(field, IsValidVoranNo(text) ? VoranNoValid : QString());
    const bool letterExpected = std::find(std::begin(VoranNoLetterPositions), std::end(VoranNoLetterPositions),
                                          length) != std::end(VoranNoLetterPositions);
    if (letterExpected && !UpperLetterSet.contains(upper))
        return Refuse(field, LetterExpected);
    if (!letterExpected && !IsDigit(upper))
        return Refuse(field, DigitExpected);
    if (upper == key)
        return false;
    // The field types the upper-case letter instead (this filter lets that one pass).
    QKeyEvent replacement(event->type(), event->key(), event->modifiers(), QString(upper), event->isAutoRepeat(),
                          event->count());
    QCoreApplication::sendEvent(field, &replacement);
    return true;
}

bool TFieldInput::Refuse(QWidget *field, const QString &hint)
{
    m_host.Beep();
    if (!hint.isEmpty())
        m_host.ShowHint(field, hint);
    return true;
}

void TFieldInput::DateEditChange(QLineEdit *field)
{
    const QString text = GetFieldText(field);
    if (text == NieDotyczy || m_host.IsHintTarget(field))
        return;
    const qsizetype compared = std::min(text.size(), DatePattern.size());
    for (qsizetype i = 0; i < compared; ++i) {
        const bool fits = DatePattern[i] == u'-' ? text[i] == u'-' : IsDigit(text[i]);
        if (!fits) {
            m_host.ShowHint(field, DateHint);
            return;
        }
    }
}

void TFieldInput::CheckOnLeaving(QLineEdit *field, TInputKind kind)
{
    const auto check = std::find_if(std::begin(LeaveChecks), std::end(LeaveChecks),
                                    [kind](const TLeaveCheck &c) { return c.kind == kind; });
    if (check == std::end(LeaveChecks))
        return;
    const QString text = GetFieldText(field);
    // The marker is no tax number: it is reported there.
    if (text.isEmpty() || (text == NieDotyczy && kind != TInputKind::NIP))
        return;
    if (!check->valid(text)) {
        m_host.ReportError(field, CheckMessage(check->message));
        return;
    }
    if (kind == TInputKind::Money)
        SetFieldText(field, FormatCash(ParseCashOrZero(text)));
}

// --- "(Nie dotyczy)"

bool InsertNieDotyczy(QWidget *focused, TPrompter &prompter)
{
    QWidget *box = TextBoxOf(focused);
    if (!box)
        return false;
    const QString text = RawText(box);
    if (!text.isEmpty() && text != NieDotyczy &&
        prompter.Message(NotEmptyQuestion, TMsgKind::Confirmation, TMsgButtons::YesCancel, TMsgResult::Cancel) !=
            TMsgResult::Yes)
        return false;
    SetFieldText(box, NieDotyczy);
    return true;
}

} // namespace qkw
