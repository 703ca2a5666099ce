// The behaviour of single-line value fields: key filters, the money Enter, the registry-number
// and date hints, the checks on leaving, the date button and the "(Nie dotyczy)" command.
// Keys are typed into real line edits of a shown, active window; a recording host stands in
// for the window's balloon, notifications strip and beep.
#include "core/common/Prompt.h"
#include "gui/tables/CellEditor.h"
#include "gui/tables/StringGridEx.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/DatePicker.h"
#include "support/ScriptedPrompter.h"
#include "gui/input/FieldInput.h"
#include "core/values/ValueFormats.h"
#include "gui/messages/Notifications.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

using namespace qkw;

using namespace std::chrono_literals;

// The declarations let these enums serve as columns of the data tables.
Q_DECLARE_METATYPE(qkw::TInputKind)
Q_DECLARE_METATYPE(qkw::TMsgResult)

namespace {

// The hint texts have to match what TFieldInput sends character for character, CRLF included.
const QString DigitHint = u"Oczekiwano cyfry!\r\nPrawidłowy numer rejestru VORAN składa się z dużych liter i cyfr, wg "
                          u"schematu dwie cyfry, litera, cztery cyfry, litera, dwie cyfry (np. 22Q1234A8)."_s;
const QString LetterHint = u"Oczekiwano litery!\r\nPrawidłowy numer rejestru VORAN składa się z dużych liter i cyfr, wg "
                           u"schematu dwie cyfry, litera, cztery cyfry, litera, dwie cyfry (np. 22Q1234A8)."_s;
const QString ValidHint = u"Numer VORAN jest prawidłowy."_s;
const QString DateHint = u"prawidłowy format Daty to \"RRRR-MM-DD\""_s;
// The question asked before the marker replaces text that is not empty.
const QString Question =
    u"Aktualna kontrolka nie jest pusta!\r\nCzy na pewno chcesz wypełnić ją tekstem \"(Nie dotyczy)\"?"_s;
// The marker text that InsertNieDotyczy writes and that several checks accept.
const QString Marker = u"(Nie dotyczy)"_s;

// The window as the fields see it: records hints, errors and beeps. Like the real balloon it
// remembers the field of the last hint as its target.
class TRecordingHost : public TFieldInputHost
{
public:
    // One recorded call, with the field it was about and the text sent.
    struct TReport
    {
        QWidget *field;
        QString text;
    };
    QList<TReport> hints;
    QList<TReport> errors;
    int beeps = 0;
    // ShowHint sets this and IsHintTarget reads it. Tests may also set it directly to behave as if
    // a balloon were already pointing at the field.
    QWidget *hintTarget = nullptr;

    void ShowHint(QWidget *field, const QString &text) override
    {
        hints.append({field, text});
        hintTarget = field;
    }
    // The "hint already showing" row of dateTypingHint expects no second hint while this returns
    // true for the field.
    bool IsHintTarget(const QWidget *field) const override { return field == hintTarget; }
    void ReportError(QWidget *field, const QString &message) override { errors.append({field, message}); }
    // Counts refused keys. Leaving with an error must not add to it.
    void Beep() override { ++beeps; }

    // Returns the hint texts alone, in order, for comparison with a QStringList.
    QStringList HintTexts() const
    {
        QStringList texts;
        for (const TReport &hint : hints)
            texts.append(hint.text);
        return texts;
    }
};

// Types text key by key; characters beyond ASCII arrive as text without a key code of their own.
void Type(QWidget *widget, const QString &text)
{
    // Each QChar is sent as a separate event. ASCII characters go through keyClick with their key
    // code; any other character goes as Key_unknown carrying the character as event text.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A shown, active window with one field of a kind, holding a text and focused, and another
// field to leave it for.
struct TFixture
{
    // Members are built in declaration order. host has to exist before input, which is given a
    // reference to it, and window before the two line edits it parents and later deletes.
    QWidget window;
    TRecordingHost host;
    TFieldInput input{host};
    QLineEdit *field = new QLineEdit(&window);
    QLineEdit *other = new QLineEdit(&window);

    // The starting text is set before Attach, and the focus is given only after the window is
    // active.
    explicit TFixture(TInputKind kind, const QString &text = {})
    {
        window.setGeometry(100, 100, 400, 200);
        field->setGeometry(20, 20, 200, 24);
        other->setGeometry(20, 80, 200, 24);
        field->setText(text);
        input.Attach(field, kind);
        window.show();
        window.activateWindow();
        // A window that never becomes active is only warned about; the tests then wait for the
        // focus with QTRY_VERIFY and fail there.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the test window did not become active");
        field->setFocus(Qt::OtherFocusReason);
    }

    // Tab focus counts as leaving the field, unlike the activation and popup reasons tried in
    // deactivationIsNoLeaving.
    void Leave() { other->setFocus(Qt::TabFocusReason); }
};

} // namespace

class TestFieldInput : public QObject
{
    Q_OBJECT

private slots:
    void leavingChecksTheValue_data();
    void leavingChecksTheValue();
    void reformattingRunsTheChangeHandlers_data();
    void reformattingRunsTheChangeHandlers();
    void deactivationIsNoLeaving();
    void keyFilters_data();
    void keyFilters();
    void controlKeysAndCommandsPass_data();
    void controlKeysAndCommandsPass();
    void moneyEnter_data();
    void moneyEnter();
    void registryNumberKeys_data();
    void registryNumberKeys();
    void dateTypingHint_data();
    void dateTypingHint();
    void dateButton_data();
    void dateButton();
    void insertNieDotyczy_data();
    void insertNieDotyczy();
    void insertNieDotyczyIntoACellEditor();
    void windowHostUsesBalloonAndStrip();
};

void TestFieldInput::leavingChecksTheValue_data()
{
    QTest::addColumn<TInputKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error"); // empty: none
    QTest::addColumn<QString>("after");

    // CheckMessage supplies the message a kind's check reports, so the rows need not repeat its
    // text.
    const QString date = CheckMessage(TCheck::Date);
    // The 30th of February has the right shape but is no day, so leaving reports it and keeps the
    // text.
    QTest::newRow("date: no such day") << TInputKind::Date << u"2009-02-30"_s << date << u"2009-02-30"_s;
    QTest::newRow("date: valid") << TInputKind::Date << u"2009-03-15"_s << QString() << u"2009-03-15"_s;
    // The marker passes a date check only in its exact case; the lower-case variant in the last
    // date row is an error.
    QTest::newRow("date: marker") << TInputKind::Date << Marker << QString() << Marker;
    QTest::newRow("date: empty") << TInputKind::Date << QString() << QString() << QString();
    // Blank-only text is neither checked nor trimmed.
    QTest::newRow("date: only blanks") << TInputKind::Date << u"   "_s << QString() << u"   "_s;
    QTest::newRow("date: marker in other case") << TInputKind::Date << u"(nie dotyczy)"_s << date
                                                << u"(nie dotyczy)"_s;

    const QString cash = CheckMessage(TCheck::Cash);
    // A valid amount is rewritten on leaving, with groups of thousands separated by a space, two
    // decimals and the currency suffix: "1234,5" becomes "1 234,50 zł".
    QTest::newRow("money: reformatted") << TInputKind::Money << u"1234,5"_s << QString() << u"1 234,50 zł"_s;
    // Surrounding blanks are ignored and PLN counts as the currency, giving "10,00 zł".
    QTest::newRow("money: blanks around") << TInputKind::Money << u" 10 PLN "_s << QString() << u"10,00 zł"_s;
    // A decimal point is not accepted as the separator, so the amount is refused and left as
    // typed.
    QTest::newRow("money: point") << TInputKind::Money << u"12.50"_s << cash << u"12.50"_s;
    QTest::newRow("money: marker kept") << TInputKind::Money << Marker << QString() << Marker;

    const QString nip = CheckMessage(TCheck::NIP);
    // Unlike the date, money and REGON checks, the NIP check refuses the marker.
    QTest::newRow("NIP: marker is invalid") << TInputKind::NIP << Marker << nip << Marker;
    QTest::newRow("NIP: empty") << TInputKind::NIP << QString() << QString() << QString();
    QTest::newRow("NIP: valid") << TInputKind::NIP << u"123-456-32-18"_s << QString() << u"123-456-32-18"_s;
    // Only the last digit differs from the valid row above, and that difference is enough for the
    // check to fail.
    QTest::newRow("NIP: check digit") << TInputKind::NIP << u"123-456-32-19"_s << nip << u"123-456-32-19"_s;

    QTest::newRow("REGON") << TInputKind::REGON << u"12345678512348"_s << CheckMessage(TCheck::REGON)
                           << u"12345678512348"_s;
    QTest::newRow("REGON: marker") << TInputKind::REGON << Marker << QString() << Marker;
    QTest::newRow("KRS") << TInputKind::KRS << u"0012345678"_s << CheckMessage(TCheck::KRS) << u"0012345678"_s;
    QTest::newRow("postal code") << TInputKind::PostalCode << u"00950"_s << CheckMessage(TCheck::PostalCode)
                                 << u"00950"_s;
    QTest::newRow("postal code: valid") << TInputKind::PostalCode << u"00-950"_s << QString() << u"00-950"_s;
    QTest::newRow("e-mail") << TInputKind::Email << u"jan@example"_s << CheckMessage(TCheck::Email)
                            << u"jan@example"_s;
    QTest::newRow("phone") << TInputKind::Phone << u"(12) 345"_s << CheckMessage(TCheck::Phone) << u"(12) 345"_s;
    QTest::newRow("web address") << TInputKind::WebAddress << u"www.example.pl"_s
                                 << CheckMessage(TCheck::WebAddress) << u"www.example.pl"_s;
    // This text is left as it is, without an error.
    QTest::newRow("web address: design text") << TInputKind::WebAddress << u"http://"_s << QString()
                                              << u"http://"_s;
    QTest::newRow("registry number") << TInputKind::VoranNo << u"22q1234a8"_s << CheckMessage(TCheck::VoranNo)
                                     << u"22q1234a8"_s;
    // Count fields get no check on leaving; their digits-only rule comes from the key filter in
    // keyFilters.
    QTest::newRow("count: not checked") << TInputKind::Count << u"abc"_s << QString() << u"abc"_s;
}

void TestFieldInput::leavingChecksTheValue()
{
    QFETCH(TInputKind, kind);
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(QString, after);

    TFixture f(kind, text);
    // The focus arrives asynchronously after activation, so the test waits for it before leaving.
    QTRY_VERIFY(f.field->hasFocus());
    f.Leave();
    // A reported error does not hold the focus back.
    QVERIFY(f.other->hasFocus());

    if (error.isEmpty()) {
        QCOMPARE(f.host.errors.size(), 0);
    } else {
        QCOMPARE(f.host.errors.size(), 1);
        QCOMPARE(f.host.errors[0].field, f.field);
        QCOMPARE(f.host.errors[0].text, error);
    }
    // The text is kept on error and may be reformatted on success, as in the money rows.
    QCOMPARE(f.field->text(), after);
    QCOMPARE(f.host.beeps, 0); // the notification sounds its own
}

void TestFieldInput::reformattingRunsTheChangeHandlers_data()
{
    QTest::addColumn<bool>("enter"); // else: leaving the field
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");

    // Even when the formatted text equals the current one it is written again, so exactly one
    // change is signalled in every row.
    QTest::newRow("leaving, same text") << false << u"1 234,50 zł"_s << u"1 234,50 zł"_s;
    QTest::newRow("leaving, new text") << false << u"1234,5"_s << u"1 234,50 zł"_s;
    QTest::newRow("Enter, same text") << true << u"0,00 zł"_s << u"0,00 zł"_s;
    // Enter formats in place, just as leaving does: "7" becomes "7,00 zł".
    QTest::newRow("Enter, new text") << true << u"7"_s << u"7,00 zł"_s;
}

void TestFieldInput::reformattingRunsTheChangeHandlers()
{
    QFETCH(bool, enter);
    QFETCH(QString, text);
    QFETCH(QString, after);

    TFixture f(TInputKind::Money, text);
    QTRY_VERIFY(f.field->hasFocus());
    // The spy is created after the fixture, so the starting setText is not counted.
    QSignalSpy changes(f.field, &QLineEdit::textChanged);
    if (enter)
        QTest::keyClick(f.field, Qt::Key_Return);
    else
        f.Leave();
    QCOMPARE(f.field->text(), after);
    // Exactly one change, carrying the final text: the sums of the budget follow it.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), after);
}

void TestFieldInput::deactivationIsNoLeaving()
{
    TFixture f(TInputKind::Date, u"2009-02-30"_s);
    QTRY_VERIFY(f.field->hasFocus());
    // Another application or a message box taking over, or a context menu opening.
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        // Sending the event directly makes the reason the only difference from a real leave.
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(f.field, &out);
    }
    // Neither reason runs the check.
    QCOMPARE(f.host.errors.size(), 0);
    f.Leave();
    // A real leave afterwards reports the invalid date exactly once.
    QCOMPARE(f.host.errors.size(), 1);
}

void TestFieldInput::keyFilters_data()
{
    QTest::addColumn<TInputKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // Each refused key beeps once, so this column counts the refused keys.
    QTest::addColumn<int>("beeps");

    // The slash is refused, and the digits before it stay.
    QTest::newRow("date: slash") << TInputKind::Date << u"2009/"_s << u"2009"_s << 1;
    QTest::newRow("date: full date") << TInputKind::Date << u"2009-03-15"_s << u"2009-03-15"_s << 0;
    QTest::newRow("date: letter") << TInputKind::Date << u"R"_s << QString() << 1;

    // A blank: refused in e-mail, date, postal-code and court-register fields, accepted in
    // phone, NIP, REGON and money fields.
    QTest::newRow("blank: e-mail") << TInputKind::Email << u"a b"_s << u"ab"_s << 1;
    QTest::newRow("blank: date") << TInputKind::Date << u"1 2"_s << u"12"_s << 1;
    QTest::newRow("blank: postal code") << TInputKind::PostalCode << u"1 2"_s << u"12"_s << 1;
    QTest::newRow("blank: KRS") << TInputKind::KRS << u"1 2"_s << u"12"_s << 1;
    QTest::newRow("blank: phone") << TInputKind::Phone << u"1 2"_s << u"1 2"_s << 0;
    QTest::newRow("blank: NIP") << TInputKind::NIP << u"1 2"_s << u"1 2"_s << 0;
    QTest::newRow("blank: REGON") << TInputKind::REGON << u"1 2"_s << u"1 2"_s << 0;
    QTest::newRow("blank: money") << TInputKind::Money << u"1 2"_s << u"1 2"_s << 0;

    QTest::newRow("phone: international") << TInputKind::Phone << u"+48 12"_s << u"+48 12"_s << 0;
    // Dash and bracket are refused, two beeps in all, while digits, blanks and "+" pass.
    QTest::newRow("phone: dash and bracket") << TInputKind::Phone << u"12-(3"_s << u"123"_s << 2;
    // Only digits pass: "a", "-" and the blank are refused, giving three beeps.
    QTest::newRow("count: digits only") << TInputKind::Count << u"1a-2 "_s << u"12"_s << 3;
    QTest::newRow("e-mail: address") << TInputKind::Email << u"jan.k+x@example.pl"_s << u"jan.k+x@example.pl"_s
                                     << 0;
    // The Polish letter, the quote and the bracket are refused, leaving only "a".
    QTest::newRow("e-mail: Polish letter, quote, bracket") << TInputKind::Email << u"ą\"(a"_s << u"a"_s << 3;
    QTest::newRow("postal code: dash") << TInputKind::PostalCode << u"00-950"_s << u"00-950"_s << 0;
    // KRS refuses the dash that postal codes accept.
    QTest::newRow("KRS: dash") << TInputKind::KRS << u"000-1"_s << u"0001"_s << 1;
    // Dashes pass in NIP and the point is refused.
    QTest::newRow("NIP: dashes, point") << TInputKind::NIP << u"123-45.6"_s << u"123-456"_s << 1;
    // REGON accepts dashes but not letters.
    QTest::newRow("REGON: dash, letter") << TInputKind::REGON << u"12-3x"_s << u"12-3"_s << 1;
    QTest::newRow("money: amount with currency") << TInputKind::Money << u"-1 234,50 zł"_s << u"-1 234,50 zł"_s << 0;
    // The letters of the currency words pass in either case.
    QTest::newRow("money: currency letters") << TInputKind::Money << u"PLNplnZŁzł"_s << u"PLNplnZŁzł"_s << 0;
    // The point, the plus and the letter are refused, three beeps, leaving "15".
    QTest::newRow("money: point, plus, other letter") << TInputKind::Money << u"1.5+a"_s << u"15"_s << 3;
    // Web address fields filter no keys at all.
    QTest::newRow("web address: anything") << TInputKind::WebAddress << u"http://ą b"_s << u"http://ą b"_s << 0;
}

void TestFieldInput::keyFilters()
{
    QFETCH(TInputKind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    TFixture f(kind);
    Type(f.field, typed);
    QCOMPARE(f.field->text(), text);
    QCOMPARE(f.host.beeps, beeps);
    // Refused keys only beep; none of these kinds shows a hint while typing.
    QCOMPARE(f.host.hints.size(), 0);
}

void TestFieldInput::controlKeysAndCommandsPass_data()
{
    QTest::addColumn<TInputKind>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("date") << TInputKind::Date << u"2009-03-15"_s;
    QTest::newRow("money") << TInputKind::Money << u"1234"_s;
    QTest::newRow("count") << TInputKind::Count << u"1234"_s;
    QTest::newRow("e-mail") << TInputKind::Email << u"a@b.c"_s;
    QTest::newRow("postal code") << TInputKind::PostalCode << u"00-950"_s;
    QTest::newRow("KRS") << TInputKind::KRS << u"0000123456"_s;
    QTest::newRow("registry number, full") << TInputKind::VoranNo << u"22Q1234A8"_s;
}

void TestFieldInput::controlKeysAndCommandsPass()
{
    QFETCH(TInputKind, kind);
    QFETCH(QString, text);

    TFixture f(kind, text);
    QTRY_VERIFY(f.field->hasFocus());
    // These keys move the cursor without a beep and leave it before the last character: Home goes
    // to 0, Right to 1, End to the end, Left one back.
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Right, Qt::Key_End, Qt::Key_Left})
        QTest::keyClick(f.field, key);
    // The last character; Delete carries the character 127 on X11.
    QTest::sendKeyEvent(QTest::Click, f.field, Qt::Key_Delete, QString(QChar(127)), Qt::NoModifier);
    QTest::keyClick(f.field, Qt::Key_Backspace); // the one before
    // Delete removes the last character and Backspace the one before it, so two characters are
    // gone.
    QCOMPARE(f.field->text(), text.chopped(2));
    // Ctrl+A has to pass every filter as a command and select everything; the Backspace that
    // follows then clears the selection.
    QTest::keyClick(f.field, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(f.field->hasSelectedText());
    QTest::keyClick(f.field, Qt::Key_Backspace);
    QCOMPARE(f.field->text(), QString());
    // The full registry number row shows that editing keys never bring up the tenth-key hint.
    QCOMPARE(f.host.beeps, 0);
    QCOMPARE(f.host.hints.size(), 0);
}

void TestFieldInput::moneyEnter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("passes"); // the key reaches the field

    // Text that is not an amount is replaced with a zero amount, and the Return is consumed.
    QTest::newRow("not an amount") << u"abc"_s << u"0,00 zł"_s << false;
    QTest::newRow("amount") << u"1234,5"_s << u"1 234,50 zł"_s << false;
    QTest::newRow("negative with PLN") << u"-5 PLN"_s << u"-5,00 zł"_s << false;
    // Empty, blank-only and marker texts are left alone, and Return passes on to the field.
    QTest::newRow("empty") << QString() << QString() << true;
    QTest::newRow("only blanks") << u"  "_s << u"  "_s << true;
    QTest::newRow("marker") << Marker << Marker << true;
}

void TestFieldInput::moneyEnter()
{
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(bool, passes);

    TFixture f(TInputKind::Money, text);
    QTRY_VERIFY(f.field->hasFocus());
    QSignalSpy returned(f.field, &QLineEdit::returnPressed);
    QTest::keyClick(f.field, Qt::Key_Return);
    QCOMPARE(f.field->text(), after);
    // returnPressed is emitted only when the key reaches the line edit, so a consumed Return
    // leaves the spy empty.
    QCOMPARE(returned.count(), passes ? 1 : 0);
    QCOMPARE(f.host.beeps, 0);
    QCOMPARE(f.host.errors.size(), 0);
}

void TestFieldInput::registryNumberKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QStringList>("hints");

    // The number starts with digits. "q" in the first place is refused with the digit hint, and
    // then "2" is accepted.
    QTest::newRow("q2 into an empty field") << QString() << false << u"q2"_s << u"2"_s << 1 << QStringList{DigitHint};
    // A lower-case letter is accepted where a letter belongs and turned to upper case.
    QTest::newRow("22q") << QString() << false << u"22q"_s << u"22Q"_s << 0 << QStringList();
    QTest::newRow("whole number in lower case") << QString() << false << u"22q1234a8"_s << u"22Q1234A8"_s << 0
                                                << QStringList();
    // The third place wants a letter, so a digit there gets the letter hint.
    QTest::newRow("digit where a letter belongs") << u"22"_s << false << u"3"_s << u"22"_s << 1
                                                  << QStringList{LetterHint};
    // A Polish capital letter is refused in a letter position with the letter hint.
    QTest::newRow("Polish letter where a letter belongs") << u"22Q1234"_s << false << u"Ł"_s << u"22Q1234"_s << 1
                                                          << QStringList{LetterHint};
    QTest::newRow("letter where a digit belongs") << u"22Q"_s << false << u"A"_s << u"22Q"_s << 1
                                                  << QStringList{DigitHint};
    // A blank in the first place is treated like any other non-digit.
    QTest::newRow("blank first") << QString() << false << u" "_s << QString() << 1 << QStringList{DigitHint};
    // At nine characters the field is full. A tenth key is refused with a beep, and for a valid
    // number the valid hint follows.
    QTest::newRow("tenth key, valid number") << u"22Q1234A8"_s << false << u"1"_s << u"22Q1234A8"_s << 1
                                             << QStringList{ValidHint};
    // For a full but invalid number the tenth key only beeps.
    QTest::newRow("tenth key, invalid number") << u"22Q1234AB"_s << false << u"1"_s << u"22Q1234AB"_s << 1
                                               << QStringList();
    // Even with everything selected, where the key would replace the text, the tenth key is
    // refused the same way.
    QTest::newRow("tenth key over a selection") << u"22Q1234A8"_s << true << u"3"_s << u"22Q1234A8"_s << 1
                                                << QStringList{ValidHint};
}

void TestFieldInput::registryNumberKeys()
{
    QFETCH(QString, text);
    QFETCH(bool, selectAll);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, beeps);
    QFETCH(QStringList, hints);

    TFixture f(TInputKind::VoranNo, text);
    QTRY_VERIFY(f.field->hasFocus());
    if (selectAll)
        f.field->selectAll();
    Type(f.field, typed);
    QCOMPARE(f.field->text(), after);
    QCOMPARE(f.host.beeps, beeps);
    QCOMPARE(f.host.HintTexts(), hints);
    // Every hint has to point at the field being typed in.
    for (const TRecordingHost::TReport &hint : std::as_const(f.host.hints))
        QCOMPARE(hint.field, f.field);
}

void TestFieldInput::dateTypingHint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("alreadyShowing");
    QTest::addColumn<bool>("hint");

    // Inserted text never passes the key filter, so the hint is decided from the text after
    // insertion.
    QTest::newRow("slashes") << QString() << u"2009/03/15"_s << false << true;
    QTest::newRow("valid date") << QString() << u"2009-03-15"_s << false << false;
    // An incomplete but well-formed beginning gets no hint.
    QTest::newRow("begun well") << QString() << u"2009-0"_s << false << false;
    // In "2009-3-15" the dash lands in the seventh place, where the month's second digit belongs,
    // so the hint comes there.
    QTest::newRow("short month, caught at the dash") << QString() << u"2009-3-15"_s << false << true;
    QTest::newRow("letter first") << QString() << u"x"_s << false << true;
    // Text longer than ten characters gets no hint.
    QTest::newRow("beyond ten characters") << QString() << u"2009-03-15 r."_s << false << false;
    QTest::newRow("marker") << QString() << Marker << false << false;
    // The same slashes as the first row, but the balloon already targets the field, so no second
    // hint is shown.
    QTest::newRow("hint already showing") << QString() << u"2009/03/15"_s << true << false;
    // Inserting at 4 turns "2009-15" into "2009/03-15", and the slash in the fifth place brings
    // the hint.
    QTest::newRow("pasted into the middle") << u"2009-15"_s << u"/03"_s << false << true;
}

void TestFieldInput::dateTypingHint()
{
    QFETCH(QString, text);
    QFETCH(QString, pasted);
    QFETCH(bool, alreadyShowing);
    QFETCH(bool, hint);

    TFixture f(TInputKind::Date, text);
    QTRY_VERIFY(f.field->hasFocus());
    if (alreadyShowing)
        f.host.hintTarget = f.field;
    f.field->setCursorPosition(4);
    f.field->insert(pasted); // as pasting does: the key filter is not asked
    // For an empty starting text, left(4) and mid(4) are both empty, so the expected text is
    // simply the inserted one.
    QCOMPARE(f.field->text(), text.left(4) + pasted + text.mid(4));
    QCOMPARE(f.host.HintTexts(), hint ? QStringList{DateHint} : QStringList());
    if (hint)
        QCOMPARE(f.host.hints[0].field, f.field);
    QCOMPARE(f.host.beeps, 0);
}

void TestFieldInput::dateButton_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("changes");

    // OK is pressed without picking a day, so these rows expect today's date in the field.
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    QTest::newRow("empty field, OK") << QString() << true << today << 1;
    // The date is written even when it equals the current text, so one change is still signalled.
    QTest::newRow("same date, OK") << today << true << today << 1;
    QTest::newRow("cancelled") << u"2009-03-15"_s << false << u"2009-03-15"_s << 0;
}

void TestFieldInput::dateButton()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, after);
    QFETCH(int, changes);

    TFixture f(TInputKind::Date, text);
    auto *button = new QToolButton(&f.window);
    button->setGeometry(222, 20, 22, 24);
    button->show();
    TFieldInput::AttachDateButton(button, f.field);
    QSignalSpy changed(f.field, &QLineEdit::textChanged);

    bool seen = false;
    QRect formGeometry;
    // The picker is modal, and click() returns only after it closes. The zero-delay timer fires
    // inside its loop, finds the form and presses the chosen button.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TDatePickerForm *>(QApplication::activeModalWidget());
        // Without a modal picker, seen stays false and the check after click() fails.
        if (!form)
            return;
        seen = true;
        formGeometry = form->frameGeometry();
        (ok ? form->OkButton() : form->CancelButton())->click();
    });
    button->click();
    QVERIFY(seen);
    QCOMPARE(f.field->text(), after);
    QCOMPARE(changed.count(), changes);
    // Hung under its own button, owned by the field's window.
    const QRect anchor(button->mapToGlobal(QPoint(0, 0)), button->size());
    // The form's right edge lines up with the button's. Its top is the row just under the button,
    // and 1 is added because QRect's bottom is inclusive.
    QCOMPARE(formGeometry.right(), anchor.right());
    QCOMPARE(formGeometry.top(), anchor.bottom() + 1);
}

void TestFieldInput::insertNieDotyczy_data()
{
    // "none" leaves focused null, so InsertNieDotyczy gets no control at all.
    QTest::addColumn<QString>("control"); // line, memo, combo, list, none
    QTest::addColumn<QString>("text");
    QTest::addColumn<TMsgResult>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("after");

    QTest::newRow("filled, Cancel") << u"line"_s << u"abc"_s << TMsgResult::Cancel << true << u"abc"_s;
    QTest::newRow("filled, Yes") << u"line"_s << u"abc"_s << TMsgResult::Yes << true << Marker;
    // An empty control takes the marker without a question being asked.
    QTest::newRow("empty") << u"line"_s << QString() << TMsgResult::Cancel << false << Marker;
    // The marker is written again, without a question, and still counts as one change.
    QTest::newRow("already the marker") << u"line"_s << Marker << TMsgResult::Cancel << false << Marker;
    QTest::newRow("multi-line, Yes") << u"memo"_s << u"a\nb"_s << TMsgResult::Yes << true << Marker;
    QTest::newRow("multi-line, Cancel") << u"memo"_s << u"a\nb"_s << TMsgResult::Cancel << true << u"a\nb"_s;
    QTest::newRow("multi-line, empty") << u"memo"_s << QString() << TMsgResult::Cancel << false << Marker;
    QTest::newRow("editable list, Yes") << u"combo"_s << u"Warszawa"_s << TMsgResult::Yes << true << Marker;
    // A non-editable combo cannot take free text, so nothing is asked and nothing is written.
    QTest::newRow("fixed list") << u"list"_s << u"Opolskie"_s << TMsgResult::Yes << false << u"Opolskie"_s;
    QTest::newRow("no focused control") << u"none"_s << QString() << TMsgResult::Yes << false << QString();
}

void TestFieldInput::insertNieDotyczy()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(TMsgResult, answer);
    QFETCH(bool, asked);
    QFETCH(QString, after);

    QWidget window;
    QWidget *focused = nullptr;
    // Reads the control's text whatever its type, and stays empty for "none".
    std::function<QString()> current = [] { return QString(); };
    int changes = 0;
    if (control == u"line") {
        auto *line = new QLineEdit(text, &window);
        // The text is given in the constructor before the connection is made, so only the later
        // writes are counted.
        connect(line, &QLineEdit::textChanged, this, [&changes] { ++changes; });
        focused = line;
        current = [line] { return line->text(); };
    } else if (control == u"memo") {
        auto *memo = new QPlainTextEdit(text, &window);
        connect(memo, &QPlainTextEdit::textChanged, this, [&changes] { ++changes; });
        focused = memo;
        current = [memo] { return memo->toPlainText(); };
    } else if (control == u"combo" || control == u"list") {
        auto *combo = new QComboBox(&window);
        combo->addItems({u"Lubuskie"_s, u"Opolskie"_s});
        combo->setEditable(control == u"combo");
        // Set before the connection, for the same reason as the line edit.
        combo->setCurrentText(text);
        connect(combo, &QComboBox::currentTextChanged, this, [&changes] { ++changes; });
        focused = combo;
        current = [combo] { return combo->currentText(); };
    }

    // The scripted prompter records every message and answers with the queued result instead of
    // showing a box.
    TScriptedPrompter prompter;
    prompter.QueueAnswer(answer);
    const bool written = InsertNieDotyczy(focused, prompter);

    QCOMPARE(current(), after);
    // The return value tells whether the marker ended up in the control.
    QCOMPARE(written, after == Marker);
    // Writing the marker runs the change handlers, also when it was there already.
    QCOMPARE(changes, written ? 1 : 0);
    QCOMPARE(prompter.Messages().size(), asked ? 1 : 0);
    if (asked) {
        const TRecordedMessage &message = prompter.Messages().front();
        QCOMPARE(message.text, Question);
        QCOMPARE(message.kind, TMsgKind::Confirmation);
        QCOMPARE(message.buttons, TMsgButtons::YesCancel);
    }
}

void TestFieldInput::insertNieDotyczyIntoACellEditor()
{
    QWidget window;
    window.setGeometry(50, 50, 500, 300);
    auto *grid = new TStringGridEx(&window);
    grid->setGeometry(10, 10, 480, 200);
    auto *other = new QLineEdit(&window);
    other->setGeometry(10, 250, 120, 24);
    grid->ConfigureColumns({u"Tekst"_s, u"Kwota"_s}, {150, 150});
    // The cash template makes column 1 a money column, as in the budget grids.
    TCell templ(grid->Model().DefaultCell(), 1, 1, -1, -1);
    templ.SetKind(SGE_K_Cash);
    grid->SetColumnTemplate(1, templ);
    grid->Model().SetRowCount(3);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    TCell *cell = grid->Model().Slot(1, 1);
    // The focus reaches the editor's box only later, hence the QTRY_VERIFY.
    grid->BeginEdit(cell);
    TCellEditor &editor = grid->Editor();
    QTRY_VERIFY(editor.IsEditing() && editor.InplaceEdit()->Box()->hasFocus());
    Type(editor.InplaceEdit()->Box(), u"12"_s);

    TScriptedPrompter prompter;
    prompter.QueueAnswer(TMsgResult::Yes);
    // The focus widget is the editor's box rather than the grid. It holds "12", so the question is
    // asked once.
    QVERIFY(InsertNieDotyczy(QApplication::focusWidget(), prompter));
    QCOMPARE(prompter.Messages().size(), 1);
    QCOMPARE(editor.InplaceEdit()->Text(), Marker);

    // Committed like typed text when the editor is left.
    other->setFocus(Qt::TabFocusReason);
    // Leaving ends the edit asynchronously, after which the cell holds the marker as its committed
    // text.
    QTRY_VERIFY(!editor.IsEditing());
    QCOMPARE(cell->GetText(), Marker);
}

void TestFieldInput::windowHostUsesBalloonAndStrip()
{
    QWidget window;
    window.setGeometry(100, 100, 500, 300);
    TBalloonHint balloon(&window, {8000ms, 300ms, {}, [] {}});
    // Empty pause and sound hooks keep the strip silent and instant.
    TNotificationOptions quiet;
    quiet.stepPause = [] {};
    quiet.errorSound = [] {};
    quiet.otherSound = [] {};
    auto *strip = new TNotificationsStrip(nullptr, &window, quiet);
    strip->setGeometry(0, 0, 500, 40);
    auto *field = new QLineEdit(&window);
    field->setObjectName(u"A5_DataRejestru"_s);
    field->setGeometry(20, 150, 200, 24);
    auto *other = new QLineEdit(&window);
    other->setGeometry(20, 200, 200, 24);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The focus is on the other field, to show that showing the hint does not move it.
    other->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(other->hasFocus());

    // Hints go to the balloon and errors go to the strip.
    TWindowFieldInputHost host(&balloon, strip);
    QVERIFY(!host.IsHintTarget(field));
    host.ShowHint(field, DigitHint);
    QVERIFY(balloon.IsShown());
    QCOMPARE(balloon.Target(), field);
    QCOMPARE(balloon.Title(), u"Wskazówka"_s);
    QCOMPARE(balloon.Icon(), BalloonIcon::Information);
    // The balloon shows the hint with CRLF turned into LF.
    QCOMPARE(balloon.Text(), QString(DigitHint).replace(u"\r\n"_s, u"\n"_s));
    QVERIFY(host.IsHintTarget(field));
    QVERIFY(!host.IsHintTarget(other));
    QVERIFY(other->hasFocus()); // the hint does not take the focus
    balloon.HideBalloonHint();
    // Once the balloon is hidden the field is no longer the target, so IsHintTarget follows the
    // balloon's state.
    QVERIFY(!host.IsHintTarget(field));

    const QString message = CheckMessage(TCheck::Date);
    host.ReportError(field, message);
    QCOMPARE(strip->Notifications().size(), 1);
    const TMessageRecord &record = strip->Notifications().front()->Record();
    // Errors go to the strip as error records with a fixed title.
    QCOMPARE(record.kind, MessageKind::Error);
    QCOMPARE(record.title, u"Błąd weryfikacji!"_s);
    QCOMPARE(record.text, message);
    QCOMPARE(record.field, u"A5_DataRejestru"_s); // the field by its name, not its widget
}

// The widget tests need a full QApplication, which QTEST_MAIN creates here.
QTEST_MAIN(TestFieldInput)
#include "tst_fieldinput.moc"
