// Tests of the value formats and identifier checks: amounts, percentages, dates, the
// applicant's identifiers and the check messages.
#include "core/common/Error.h"
#include "core/values/ValueFormats.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace qkw;

// Lets TCheck be stored in a QTest data column; the identifiers test declares and fetches a TCheck
// column, and that needs this declaration.
Q_DECLARE_METATYPE(qkw::TCheck)

namespace {

using TValidator = bool (*)(const QString &);

// Maps a check kind to its boolean validator. Kinds with no case here, such as Date, Cash, Integer
// and Percent, fall to the default and get nullptr. The identifiers test then fails on QVERIFY
// instead of calling through a null pointer.
TValidator validatorFor(TCheck check)
{
    switch (check) {
    case TCheck::NIP:
        return IsValidNIP;
    case TCheck::REGON:
        return IsValidREGON;
    case TCheck::KRS:
        return IsValidKRS;
    case TCheck::BankAccount:
        return IsValidBankAccount;
    case TCheck::VoranNo:
        return IsValidVoranNo;
    case TCheck::Phone:
        return IsValidPhone;
    case TCheck::Email:
        return IsValidEmail;
    case TCheck::PostalCode:
        return IsValidPostalCode;
    case TCheck::WebAddress:
        return IsValidWebAddress;
    default:
        return nullptr;
    }
}

} // namespace

// Each private slot named X_data fills rows of named columns, and the slot X runs once per row,
// reading them back with QFETCH. QTest pairs them by name, so a renamed data slot stops feeding
// its test.
class TstFunctions : public QObject
{
    Q_OBJECT

private slots:
    void splitText_data();
    void splitText();
    void joinText_data();
    void joinText();
    void charSets();
    void charAt();
    void charDigitToValue_data();
    void charDigitToValue();

    void tryParseDecimal_data();
    void tryParseDecimal();
    void tryParseInteger_data();
    void tryParseInteger();
    void tryParseCash_data();
    void tryParseCash();
    void parseCashFailure();
    void tryParsePercent_data();
    void tryParsePercent();
    void formatCash_data();
    void formatCash();
    void formatPercent_data();
    void formatPercent();

    void tryParseDate_data();
    void tryParseDate();
    void formatDate_data();
    void formatDate();

    void identifiers_data();
    void identifiers();
    void formatBankAccount_data();
    void formatBankAccount();

    // Has no data slot: it loops over every check kind itself and asserts on the whole set of
    // messages.
    void checkMessages();
};

// --- texts ------------------------------------------------------------------------------

void TstFunctions::splitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");

    // Empty text splits into no pieces at all, not into one empty piece. Joining gives an empty
    // string both for no items and for one empty item (see joinText), so splitting has to settle
    // on one of the two; this row pins it to the empty list.
    QTest::newRow("empty text") << QString() << QStringList();
    // Every separator starts a new piece, so n separators always give n + 1 pieces. "a;b;" has two
    // separators and gives three pieces, the last one empty; ";;" gives three empty pieces.
    QTest::newRow("trailing separator") << u"a;b;"_s << QStringList{u"a"_s, u"b"_s, QString()};
    QTest::newRow("separator alone") << u";"_s << QStringList{QString(), QString()};
    QTest::newRow("two separators") << u";;"_s << QStringList{QString(), QString(), QString()};
    QTest::newRow("leading separator") << u";x"_s << QStringList{QString(), u"x"_s};
    QTest::newRow("no separator") << u"abc"_s << QStringList{u"abc"_s};
}

void TstFunctions::splitText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    // The split is checked against the expected pieces first. The round trip below then proves
    // that no separator was lost or doubled.
    QCOMPARE(SplitText(u";"_s, text), pieces);
    // What splitting takes apart, joining puts back together.
    if (!text.isEmpty())
        QCOMPARE(JoinText(u";"_s, pieces), text);
}

void TstFunctions::joinText_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty list") << QStringList() << QString();
    QTest::newRow("one empty item") << QStringList{QString()} << QString();
    QTest::newRow("one item") << QStringList{u"a"_s} << u"a"_s;
    // Two empty items joined give the separator alone, the mirror of the "separator alone" split
    // row.
    QTest::newRow("empty items") << QStringList{QString(), QString()} << u"|"_s;
    QTest::newRow("three items") << QStringList{u"a"_s, u"b"_s, u"c"_s} << u"a|b|c"_s;
}

void TstFunctions::joinText()
{
    QFETCH(QStringList, list);
    QFETCH(QString, text);
    QCOMPARE(JoinText(u"|"_s, list), text);
}

void TstFunctions::charSets()
{
    // An empty string holds no character outside the set, so AllInSet has to accept it for every
    // set.
    for (const TCharSet *set : {&DigitSet, &SeparatedDigitSet, &SpacedDigitSet, &UpperLetterSet,
                                &DigitOrUpperLetterSet, &EmailCharSet})
        QVERIFY(AllInSet(QString(), *set));

    // The same text tells the two digit sets apart: SeparatedDigitSet takes the blank and the
    // hyphen in "12 3-4", and SpacedDigitSet refuses at least one of them.
    QVERIFY(AllInSet(u"12 3-4"_s, SeparatedDigitSet));
    QVERIFY(!AllInSet(u"12 3-4"_s, SpacedDigitSet));
    QVERIFY(!AllInSet(u"AZ@"_s, DigitOrUpperLetterSet));
    QVERIFY(!UpperLetterSet.contains(u'a'));
    // Characters beyond ASCII belong to no set, not even as their low byte.
    QVERIFY(!DigitSet.contains(QChar(0x0130)));
    QVERIFY(!EmailCharSet.contains(u'ł'));

    // Every one of these specials must be accepted in an e-mail address. The loop below lists the
    // characters that must be refused, and QVERIFY2 names the failing character.
    const QString emailSpecials = u"!#$%&'*+-./=?@^_`{|}~"_s;
    QVERIFY(AllInSet(emailSpecials, EmailCharSet));
    for (const QChar c : u" \"(),:;<>[\\]"_s)
        QVERIFY2(!EmailCharSet.contains(c), qPrintable(QString(c)));

    // FilterBySet keeps only members of the set, in their original order: "a1-2 b3" becomes "123".
    QCOMPARE(FilterBySet(u"a1-2 b3"_s, DigitSet), u"123"_s);
    // The lower-case "x" and all digits drop out of "22Q1234A8 x", which leaves "QA".
    QCOMPARE(FilterBySet(u"22Q1234A8 x"_s, UpperLetterSet), u"QA"_s);
}

void TstFunctions::charAt()
{
    const QString text = u"abc"_s;
    // CharAt counts from 1. In "abc", position 1 is 'a' and position 3 is 'c'. Positions 0 and 4
    // fall outside, and so does any position in an empty string; all of these yield QChar(0)
    // rather than raising.
    QCOMPARE(CharAt(text, 1), QChar(u'a'));
    QCOMPARE(CharAt(text, 3), QChar(u'c'));
    QCOMPARE(CharAt(text, 4), QChar(0));
    QCOMPARE(CharAt(text, 0), QChar(0));
    QCOMPARE(CharAt(QString(), 1), QChar(0));
}

void TstFunctions::charDigitToValue_data()
{
    QTest::addColumn<QChar>("c");
    // Rows with -1 expect CharDigitToValue to raise EError. Rows with 0..9 expect that value.
    QTest::addColumn<int>("value"); // -1: raises

    QTest::newRow("0") << QChar(u'0') << 0;
    QTest::newRow("7") << QChar(u'7') << 7;
    QTest::newRow("9") << QChar(u'9') << 9;
    QTest::newRow("before 0") << QChar(u'/') << -1;
    QTest::newRow("after 9") << QChar(u':') << -1;
    QTest::newRow("letter") << QChar(u'a') << -1;
    // U+0663 is a digit to Unicode, but only ASCII '0'..'9' may convert, and IsDigit has to agree.
    QTest::newRow("arabic-indic three") << QChar(0x0663) << -1;
    QTest::newRow("nul") << QChar(0) << -1;
}

void TstFunctions::charDigitToValue()
{
    QFETCH(QChar, c);
    QFETCH(int, value);
    // The two functions must agree: a char that converts is a digit, and one that raises is not.
    if (value >= 0) {
        QCOMPARE(CharDigitToValue(c), value);
        QVERIFY(IsDigit(c));
        return;
    }
    QVERIFY(!IsDigit(c));
    // The raise is checked by catching EError and comparing its exact message. QFAIL catches the
    // case where nothing is raised.
    try {
        CharDigitToValue(c);
        QFAIL("no failure raised");
    } catch (const EError &e) {
        QCOMPARE(e.message(), u"CharDigitToValue() >> invalid char!"_s);
    }
}

// --- numbers ----------------------------------------------------------------------------

void TstFunctions::tryParseDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    // Decimal parsing takes a comma as the decimal mark, an optional sign, blanks only around the
    // whole number, digits on either side of the comma (or only one side), and an exponent with E
    // or e.
    QTest::newRow("integer") << u"42"_s << true << 42.0;
    QTest::newRow("decimal comma") << u"-3,25"_s << true << -3.25;
    QTest::newRow("plus sign") << u"+3,5"_s << true << 3.5;
    QTest::newRow("blanks around") << u"  7,5 "_s << true << 7.5;
    QTest::newRow("comma last") << u"5,"_s << true << 5.0;
    QTest::newRow("comma first") << u",5"_s << true << 0.5;
    QTest::newRow("exponent") << u"1,5E3"_s << true << 1500.0;
    QTest::newRow("negative exponent") << u"25e-2"_s << true << 0.25;
    QTest::newRow("exponent with plus") << u"1e+2"_s << true << 100.0;
    QTest::newRow("exact tenth") << u"0,1"_s << true << 0.1;
    // Underflow rounds quietly to zero and is accepted. Overflow ("1E400") is refused.
    QTest::newRow("underflow is zero") << u"1E-400"_s << true << 0.0;
    // A decimal point is refused whatever the locale, so text written under one locale reads the
    // same under another.
    QTest::newRow("point") << u"1.5"_s << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("blank") << u" "_s << false << 0.0;
    QTest::newRow("comma alone") << u","_s << false << 0.0;
    QTest::newRow("sign alone") << u"-"_s << false << 0.0;
    QTest::newRow("two signs") << u"--5"_s << false << 0.0;
    QTest::newRow("blank after sign") << u"- 5"_s << false << 0.0;
    QTest::newRow("blank inside") << u"1 000"_s << false << 0.0;
    QTest::newRow("two commas") << u"1,2,3"_s << false << 0.0;
    QTest::newRow("exponent without digits") << u"1e"_s << false << 0.0;
    QTest::newRow("exponent without mantissa") << u"e5"_s << false << 0.0;
    QTest::newRow("overflow") << u"1E400"_s << false << 0.0;
    QTest::newRow("hexadecimal") << u"0x10"_s << false << 0.0;
    QTest::newRow("infinity") << u"inf"_s << false << 0.0;
    QTest::newRow("full-width digit") << u"\uFF15"_s << false << 0.0;
}

void TstFunctions::tryParseDecimal()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);

    // The sentinel shows whether a failed parse wrote to the output: on failure it must still be
    // -999.
    double parsed = -999.0;
    QCOMPARE(TryParseDecimal(text, &parsed), ok);
    if (ok)
        QCOMPARE(parsed, value);
    else
        QCOMPARE(parsed, -999.0); // a failed conversion leaves the output alone
}

void TstFunctions::tryParseInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("zero") << u"0"_s << true << 0;
    QTest::newRow("signed") << u"-17"_s << true << -17;
    QTest::newRow("plus") << u"+17"_s << true << 17;
    // The int range is accepted exactly up to its limits. One past either end, or a far longer
    // digit string, fails instead of wrapping.
    QTest::newRow("maximum") << u"2147483647"_s << true << 2147483647;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int; negating it
    // would start from a wider type.
    QTest::newRow("minimum") << u"-2147483648"_s << true << int(-2147483647 - 1);
    QTest::newRow("above maximum") << u"2147483648"_s << false << 0;
    QTest::newRow("below minimum") << u"-2147483649"_s << false << 0;
    QTest::newRow("far too long") << u"99999999999999999999"_s << false << 0;
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("sign alone") << u"-"_s << false << 0;
    QTest::newRow("decimal") << u"1,0"_s << false << 0;
    QTest::newRow("letter") << u"12a"_s << false << 0;
}

void TstFunctions::tryParseInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);

    // Unlike decimals, a failed integer parse makes no promise about the output, so it is compared
    // only on success.
    int parsed = -999;
    QCOMPARE(TryParseInteger(text, &parsed), ok);
    if (ok)
        QCOMPARE(parsed, value);
}

void TstFunctions::tryParseCash_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    // Cash text accepts blank grouping and a trailing "zł" or "PLN". The suffix may be glued on
    // and may be lower case. "Zł" passes but "ZŁ" does not, so the suffix match is not a full case
    // fold.
    QTest::newRow("grouped with zł") << u"1 234,50 zł"_s << true << 1234.5;
    QTest::newRow("PLN glued") << u"1234,50PLN"_s << true << 1234.5;
    QTest::newRow("pln lower case") << u"1 234,50 pln"_s << true << 1234.5;
    QTest::newRow("Zł") << u"1 234,50 Zł"_s << true << 1234.5;
    QTest::newRow("ZŁ not folded") << u"1 234,50 ZŁ"_s << false << 0.0;
    QTest::newRow("point") << u"1.234,50"_s << false << 0.0;
    QTest::newRow("negative") << u"-5"_s << true << -5.0;
    // Both suffixes may appear only in the order PLN then zł, and each at most once ("zł zł"
    // fails). Neither may stand in front of the number or alone.
    QTest::newRow("PLN then zł") << u"10 PLN zł"_s << true << 10.0;
    QTest::newRow("zł then PLN") << u"10 zł PLN"_s << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("negative formatted") << u"-1 234 567,89 zł"_s << true << -1234567.89;
    // No-break spaces (U+00A0) count as blanks, both between groups and before the currency. A tab
    // does not (see the last row).
    QTest::newRow("no-break spaces") << u"1\u00A0234\u00A0567,00\u00A0zł"_s << true << 1234567.0;
    // A blank between the sign and the digits is accepted here, although plain decimal parsing
    // refuses "- 5".
    QTest::newRow("blank in the sign") << u"- 5 zł"_s << true << -5.0;
    QTest::newRow("currency alone") << u"zł"_s << false << 0.0;
    QTest::newRow("currency twice") << u"5 zł zł"_s << false << 0.0;
    QTest::newRow("currency in front") << u"zł 5"_s << false << 0.0;
    QTest::newRow("percent sign") << u"5 %"_s << false << 0.0;
    QTest::newRow("tab is no blank") << u"5\t"_s << false << 0.0;
}

void TstFunctions::tryParseCash()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);

    double parsed = -999.0;
    QCOMPARE(TryParseCash(text, &parsed), ok);
    // ParseCashOrZero gives the amount or 0.0 on failure, which is why every failing row carries
    // 0.0.
    QCOMPARE(ParseCashOrZero(text), value);
    if (ok) {
        QCOMPARE(parsed, value);
        QCOMPARE(ParseCash(text), value);
    } else {
        // On failure the raising variant must throw EConvertError, whereas the Try variant only
        // returns false.
        QVERIFY_THROWS_EXCEPTION(EConvertError, ParseCash(text));
    }
}

void TstFunctions::parseCashFailure()
{
    try {
        ParseCash(u"abc"_s);
        QFAIL("no failure raised");
    } catch (const EConvertError &e) {
        // The message quotes the input exactly as given and then says it is not a valid number.
        // The percent parser uses the same message, as the second block shows.
        QCOMPARE(e.message(), u"\"abc\" nie jest prawidłową liczbą."_s);
    }
    try {
        ParsePercent(u"%"_s);
        QFAIL("no failure raised");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), u"\"%\" nie jest prawidłową liczbą."_s);
    }
}

void TstFunctions::tryParsePercent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    // The percent sign is optional, may be glued on or follow a blank, must come last, and may
    // appear only once. Grouping and the comma follow the cash rules.
    QTest::newRow("with blank") << u"12,5 %"_s << true << 12.5;
    QTest::newRow("glued") << u"12,5%"_s << true << 12.5;
    QTest::newRow("without sign") << u"12,5"_s << true << 12.5;
    QTest::newRow("sign alone") << u"%"_s << false << 0.0;
    QTest::newRow("grouped") << u"1 500 %"_s << true << 1500.0;
    QTest::newRow("negative") << u"-0,5 %"_s << true << -0.5;
    QTest::newRow("two signs") << u"5 %%"_s << false << 0.0;
    QTest::newRow("sign in front") << u"% 5"_s << false << 0.0;
    QTest::newRow("point") << u"12.5 %"_s << false << 0.0;
    QTest::newRow("currency") << u"12 zł"_s << false << 0.0;
}

void TstFunctions::tryParsePercent()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);

    double parsed = -999.0;
    QCOMPARE(TryParsePercent(text, &parsed), ok);
    if (ok) {
        QCOMPARE(parsed, value);
        QCOMPARE(ParsePercent(text), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(EConvertError, ParsePercent(text));
    }
}

void TstFunctions::formatCash_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // Amounts always get two decimals, a blank between each group of three integer digits, a
    // comma, and " zł".
    QTest::newRow("zero") << 0.0 << u"0,00 zł"_s;
    QTest::newRow("grouping") << 1234.5 << u"1 234,50 zł"_s;
    QTest::newRow("negative") << -1234567.891 << u"-1 234 567,89 zł"_s;
    QTest::newRow("three digits") << 123.0 << u"123,00 zł"_s;
    QTest::newRow("six digits") << 123456.0 << u"123 456,00 zł"_s;
    QTest::newRow("seven digits") << 1234567.0 << u"1 234 567,00 zł"_s;
    QTest::newRow("below one") << 0.07 << u"0,07 zł"_s;
    // The double nearest 1.005 lies slightly below it, yet the text shows 1,01. The cent rounding
    // therefore does more than round the stored binary value half-up.
    QTest::newRow("half cent stored low") << 1.005 << u"1,01 zł"_s;
    // -0.125 is exact in binary and rounds away from zero to -0,13.
    QTest::newRow("half cent away from zero") << -0.125 << u"-0,13 zł"_s;
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << u"0,30 zł"_s;
    // Rounding up 999999.995 carries into a seventh digit, which needs a new group: "1 000
    // 000,00".
    QTest::newRow("carry into a new group") << 999999.995 << u"1 000 000,00 zł"_s;
    // A negative value that rounds to zero cents is shown without a minus sign; so is -0.0.
    QTest::newRow("negative rounds to zero") << -0.004 << u"0,00 zł"_s;
    QTest::newRow("negative zero") << -0.0 << u"0,00 zł"_s;
    QTest::newRow("large") << 12345678901.23 << u"12 345 678 901,23 zł"_s;
}

void TstFunctions::formatCash()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatCash(value), text);

    // What the program writes it must read back as the amount shown.
    double parsed = 0.0;
    // The text is compared, not the double. 1234567.891 reads back as 1234567.89, and that must
    // format to the same text.
    QVERIFY(TryParseCash(text, &parsed));
    QCOMPARE(FormatCash(parsed), text);
}

void TstFunctions::formatPercent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // Percentages keep up to two decimals with trailing zeros dropped: 12.5 gives "12,5" and 0
    // gives "0". They are grouped like amounts and end in " %". The value is never multiplied by
    // 100, so 0.25 stays "0,25 %".
    QTest::newRow("zero") << 0.0 << u"0 %"_s;
    QTest::newRow("one decimal") << 12.5 << u"12,5 %"_s;
    QTest::newRow("third") << 100.0 / 3.0 << u"33,33 %"_s;
    QTest::newRow("grouping") << 1500.0 << u"1 500 %"_s;
    QTest::newRow("not multiplied") << 0.25 << u"0,25 %"_s;
    // 2.999 rounds to 3.00, and the dropped zeros leave "3 %".
    QTest::newRow("rounds to whole") << 2.999 << u"3 %"_s;
    QTest::newRow("two thirds") << 200.0 / 3.0 << u"66,67 %"_s;
    QTest::newRow("negative") << -7.5 << u"-7,5 %"_s;
    QTest::newRow("negative rounds to zero") << -0.001 << u"0 %"_s;
}

void TstFunctions::formatPercent()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatPercent(value), text);
    double parsed = 0.0;
    QVERIFY(TryParsePercent(text, &parsed));
    QCOMPARE(FormatPercent(parsed), text);
}

// --- dates ------------------------------------------------------------------------------

void TstFunctions::tryParseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // null: not a date

    // The expected dates for years written with one or two digits, and for month-day text, come
    // from the current year. The same rows therefore hold on any run date.
    const int year = QDate::currentDate().year();
    QTest::newRow("full") << u"2009-03-15"_s << QDate(2009, 3, 15);
    QTest::newRow("single digits") << u"2009-3-5"_s << QDate(2009, 3, 5);
    // Blanks are allowed around each number and each hyphen. Slashes and points are not
    // separators.
    QTest::newRow("blanks around") << u" 2009 - 03 - 15 "_s << QDate(2009, 3, 15);
    // One trailing hyphen is tolerated after a full date or a month-day pair. Two trailing
    // hyphens, a leading hyphen or a fourth number make the text invalid.
    QTest::newRow("trailing separator") << u"2009-03-15-"_s << QDate(2009, 3, 15);
    QTest::newRow("leap day") << u"2008-02-29"_s << QDate(2008, 2, 29);
    QTest::newRow("no leap day") << u"2009-02-29"_s << QDate();
    QTest::newRow("century no leap") << u"1900-02-29"_s << QDate();
    QTest::newRow("slashes") << u"2009/03/15"_s << QDate();
    QTest::newRow("points") << u"2009.03.15"_s << QDate();
    // A date with only month and day falls in the current year.
    QTest::newRow("month and day") << u"03-15"_s << QDate(year, 3, 15);
    QTest::newRow("month and day, trailing separator") << u"3-15-"_s << QDate(year, 3, 15);
    QTest::newRow("two trailing separators") << u"2009-03-15--"_s << QDate();
    QTest::newRow("month 13") << u"2009-13-01"_s << QDate();
    QTest::newRow("day 0") << u"2009-03-00"_s << QDate();
    // QDate has no year 0, so "0000" is refused. "0001" is the first valid year.
    QTest::newRow("year 0") << u"0000-01-01"_s << QDate();
    QTest::newRow("year 1") << u"0001-01-01"_s << QDate(1, 1, 1);
    // A year written with four digits is taken as written, so "0009" is year 9. Windowing applies
    // only to years written with one or two digits; "999" stays 999 as well.
    QTest::newRow("four-digit year 9 stays") << u"0009-01-02"_s << QDate(9, 1, 2);
    QTest::newRow("last day") << u"9999-12-31"_s << QDate(9999, 12, 31);
    // More than four digits in the year, or a day written "00015", makes the text invalid even
    // though the number itself would be in range.
    QTest::newRow("five-digit year") << u"20090-03-15"_s << QDate();
    QTest::newRow("five-digit day") << u"2009-03-00015"_s << QDate();
    QTest::newRow("one number") << u"2009"_s << QDate();
    QTest::newRow("four numbers") << u"2009-03-15-1"_s << QDate();
    QTest::newRow("leading separator") << u"-03-15"_s << QDate();
    QTest::newRow("text after") << u"2009-03-15x"_s << QDate();
    QTest::newRow("empty") << QString() << QDate();

    // Short years fall into the 100 years starting 50 years back.
    const int base = year - Formats::TwoDigitYearCenturyWindow;
    // Renders the last two digits of y, zero-padded, as the year part of a test text.
    const auto twoDigits = [](int y) { return u"%1"_s.arg(y % 100, 2, 10, QChar(u'0')); };
    QTest::newRow("two-digit year, window start") << twoDigits(base) + u"-06-30"_s << QDate(base, 6, 30);
    // Window years run from base to base + 99. base - 1 has the same last two digits as base + 99
    // and so maps to the end of the window. With base 1975, "75" gives 1975 and "74" gives 2074.
    QTest::newRow("two-digit year, window end") << twoDigits(base - 1) + u"-06-30"_s << QDate(base + 99, 6, 30);
    QTest::newRow("two-digit year, this year") << twoDigits(year) + u"-06-30"_s << QDate(year, 6, 30);
    // The one year of the window that ends in the digits written.
    const auto inWindow = [base](int digits) {
        // Any 100 consecutive years hold each remainder 0..99 exactly once, so for digits 0..99
        // the loop always finds one year and never reaches the return of 0.
        for (int y = base; y < base + 100; ++y) {
            if (y % 100 == digits)
                return y;
        }
        return 0;
    };
    QTest::newRow("one-digit year") << u"7-01-01"_s << QDate(inWindow(7), 1, 1);
    QTest::newRow("two-digit year 00") << u"00-01-01"_s << QDate(inWindow(0), 1, 1);
    QTest::newRow("three-digit year stays") << u"999-01-01"_s << QDate(999, 1, 1);
}

void TstFunctions::tryParseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);

    QDate parsed;
    // The result must be true exactly when the expected date is valid. The parsed date is compared
    // only then, because a failed parse promises nothing about it.
    QCOMPARE(TryParseDate(text, &parsed), date.isValid());
    if (date.isValid())
        QCOMPARE(parsed, date);
}

void TstFunctions::formatDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    // Dates format as a four-digit zero-padded year, then month and day with two digits each. A
    // null date gives an empty string.
    QTest::newRow("ordinary") << QDate(2009, 3, 15) << u"2009-03-15"_s;
    QTest::newRow("padded year") << QDate(9, 1, 2) << u"0009-01-02"_s;
    QTest::newRow("null") << QDate() << QString();
}

void TstFunctions::formatDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(FormatDate(date), text);
    // Valid dates must read back unchanged. The padded "0009-01-02" comes back as year 9 because a
    // four-digit year is not windowed.
    if (date.isValid()) {
        QDate parsed;
        QVERIFY(TryParseDate(text, &parsed));
        QCOMPARE(parsed, date);
    }
}

// --- identifiers ------------------------------------------------------------------------

void TstFunctions::identifiers_data()
{
    QTest::addColumn<TCheck>("check");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    // One entry per check: the check kind, the name used in row tags, texts that must pass and
    // texts that must fail. The loop below turns each text into its own row.
    const struct
    {
        TCheck check;
        const char16_t *name;
        std::initializer_list<const char16_t *> valid;
        // Many invalid texts differ from a valid one only in the last digit, such as NIP
        // 123-456-32-19 or REGON 1234563. These show that check digits are verified, not just
        // length. Lower-case letters, dots, hyphens where only blanks are allowed, a leading blank
        // for VORAN or postal code, and an empty string where the valid list lacks one are all
        // refused.
        std::initializer_list<const char16_t *> invalid;
    } cases[] = {
        {TCheck::NIP, u"NIP",
         {u"123-456-32-18", u"1234563218", u"1234560020", u"123 456 32 18"},
         {u"123-456-32-19", u"123-456-32-17", u"123.456.32.18", u"123456321", u"12345632180", u"", u"PL1234563218"}},
        {TCheck::REGON, u"REGON",
         {u"1234562", u"123456785", u"12345678512347", u"123-456-785"},
         {u"1234563", u"123456786", u"12345678512348", u"12345678", u"12345678612342", u"1234567851234", u""}},
        {TCheck::KRS, u"KRS",
         {u"0000123456", u"000 012 3456"},
         {u"000-012-3456", u"0012345678", u"000012345", u"00001234567"}},
        {TCheck::BankAccount, u"account",
         {u"04123456789012345678901234", u"PL04 1234 5678 9012 3456 7890 1234", u"04 1234 5678 9012 3456 7890 1234",
          u" PL04 1234 5678 9012 3456 7890 1234"},
         {u"pl04 1234 5678 9012 3456 7890 1234", u"04-1234-5678-9012-3456-7890-1234", u"04123456789012345678901235",
          u"40123456789012345678901234", u"0412345678901234567890123", u"DE04123456789012345678901234", u""}},
        {TCheck::VoranNo, u"VORAN",
         {u"22Q1234A8", u"00A0000Z0"},
         {u"22q1234a8", u"22Q1234A89", u" 22Q1234A8", u"22Q12345A", u"2QQ1234A8", u"22Q1234AA", u""}},
        {TCheck::Phone, u"phone",
         {u"+48 12 345 67 89", u"+", u"12 345 67 89", u""},
         {u"(12) 345", u"12-345", u"++48", u"48+"}},
        {TCheck::Email, u"e-mail",
         {u"a@b.c", u"jan.kowalski+wniosek@example.com.pl", u"a@.c"},
         {u"a@bc", u"a b@c.d", u"a@@b.c", u"a@b@c.d", u"ą@b.c", u"a@b.ł", u"@b.c", u"a@", u"a.b.c", u"a@b.c ",
          u"\"a\"@b.c", u"a@b,c"}},
        {TCheck::PostalCode, u"postal",
         {u"00-950", u"99-999"},
         {u"00950", u"00-95", u"00-9500", u"0-0950", u"a0-950", u" 00-950", u"00 950"}},
        {TCheck::WebAddress, u"web",
         {u"http://", u"HTTPS://anything at all", u"https://www.example.pl", u"Http://x"},
         {u"www.example.pl", u"ftp://example.pl", u"http:/", u"https:/x", u" http://x", u""}},
    };

    for (const auto &c : cases) {
        for (const bool valid : {true, false}) {
            for (const char16_t *text : valid ? c.valid : c.invalid) {
                const QString input = QString::fromUtf16(text);
                // The tag holds the check name, valid or invalid, and the input in quotes. This
                // keeps tags unique even where an empty string is valid for one check (phone) and
                // invalid for another (NIP).
                const QByteArray tag = (QString::fromUtf16(c.name) + (valid ? u" valid \""_s : u" invalid \""_s)
                                        + input + u'"')
                                           .toUtf8();
                QTest::newRow(tag.constData()) << c.check << input << valid;
            }
        }
    }
}

void TstFunctions::identifiers()
{
    QFETCH(TCheck, check);
    QFETCH(QString, text);
    QFETCH(bool, valid);

    // A null validator means the row's kind has no case in validatorFor, and the row fails here.
    const TValidator validator = validatorFor(check);
    QVERIFY(validator);
    QCOMPARE(validator(text), valid);
}

void TstFunctions::formatBankAccount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");

    // Formatting puts a blank in front, adds "PL" when there is none, and groups the digits after
    // the country code and the first two digits in fours.
    const QString grouped = u" PL04 1234 5678 9012 3456 7890 1234"_s;
    QTest::newRow("digits only") << u"04123456789012345678901234"_s << grouped;
    QTest::newRow("with code") << u"PL04123456789012345678901234"_s << grouped;
    QTest::newRow("already grouped") << grouped << grouped;
    QTest::newRow("odd blanks") << u"0 4123 4567890123456789 01234"_s << grouped;
    // A lower-case code is kept as it is, and no second "PL" is added in front of it.
    QTest::newRow("lower-case code kept") << u"pl04 1234"_s << u" pl04 1234"_s;
    // A letter after the first digit leaves the text as given, apart from the leading blank.
    QTest::newRow("letter after digit") << u"0X12"_s << u" 0X12"_s;
    // Five digits get "PL" and the first two digits, then a short group: " PL12 345".
    QTest::newRow("short rest") << u"12345"_s << u" PL12 345"_s;
    // A single digit gets only the leading blank, with no "PL". An empty text stays empty, without
    // a blank.
    QTest::newRow("one digit") << u"1"_s << u" 1"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TstFunctions::formatBankAccount()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    QCOMPARE(FormatBankAccount(text), formatted);
    // Formatting a valid account must keep it valid. This relies on the validator accepting the
    // leading blank, as one of its valid rows shows.
    if (IsValidBankAccount(text))
        QVERIFY(IsValidBankAccount(formatted));
}

// --- messages ---------------------------------------------------------------------------

void TstFunctions::checkMessages()
{
    // Every message, including those of kinds that have no boolean validator, must start with the
    // title phrase. It must hold exactly one CR LF and no other line feed, and must differ from
    // every other message.
    const TCheck checks[] = {TCheck::Date,  TCheck::Cash,  TCheck::Integer,     TCheck::Percent, TCheck::Email,
                             TCheck::Phone, TCheck::BankAccount, TCheck::NIP,   TCheck::REGON,   TCheck::KRS,
                             TCheck::VoranNo, TCheck::PostalCode, TCheck::WebAddress};
    QSet<QString> seen;
    for (const TCheck check : checks) {
        const QString message = CheckMessage(check);
        // A title line, a CR LF break and one line of explanation.
        QVERIFY2(message.startsWith(u"To nie jest "), qPrintable(message));
        // A count of one "\r\n" plus a count of one '\n' rules out a bare LF anywhere in the
        // message.
        QCOMPARE(message.count(u"\r\n"_s), 1);
        QCOMPARE(message.count(u'\n'), 1);
        QVERIFY2(!seen.contains(message), qPrintable(message));
        seen.insert(message);
    }

    // These two texts are pinned word for word, so any change to their wording has to be made here
    // too.
    QCOMPARE(CheckMessage(TCheck::Cash),
             u"To nie jest prawidłowa kwota pieniężna!\r\nPrawidłowa kwota pieniężna ma ma format \"9 999,00\", plus opcjonalnie \"zł\" lub \"PLN\"."_s);
    QCOMPARE(CheckMessage(TCheck::Date),
             u"To nie jest prawidłowa data!\r\nPrawidłowa data składa się z trzech grup cyfr i dwóch separatorów \"-\", w formacie \"RRRR-MM-DD\"."_s);
}

QTEST_GUILESS_MAIN(TstFunctions)
#include "tst_valueformats.moc"
