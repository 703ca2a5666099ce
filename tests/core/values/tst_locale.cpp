// The test harness itself: the Polish-locale runs must really run under a Polish locale,
// or they would prove nothing about locale independence.
#include "core/values/ValueFormats.h"

#include <QLocale>
#include <QTest>

#include <clocale>

using namespace Qt::StringLiterals;

class TestLocale : public QObject
{
    Q_OBJECT

private slots:
    void polishRunsAreReallyPolish()
    {
        const QByteArray lang = qgetenv("LANG");
        if (!lang.startsWith("pl_PL"))
            QSKIP("this run uses the C locale");
        QVERIFY2(std::setlocale(LC_ALL, "") != nullptr, "the pl_PL.UTF-8 locale is not available to the C library");
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
        QCOMPARE(QLocale::system().decimalPoint(), u","_s);
        // ...and the program's own formats stay what they are.
        QCOMPARE(qkw::FormatCash(1234.5), u"1 234,50 zł"_s);
        double value = 0;
        QVERIFY(qkw::TryParseCash(u"1 234,50 zł"_s, &value));
        QCOMPARE(value, 1234.5);
        QVERIFY(!qkw::TryParseCash(u"1234.50"_s));
    }
};

QTEST_GUILESS_MAIN(TestLocale)
#include "tst_locale.moc"
