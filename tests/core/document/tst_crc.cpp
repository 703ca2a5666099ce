// The checksum: the CRC itself, what each node kind contributes, and the whole-document walk.
#include "core/common/Error.h"
#include "core/common/Win1250.h"
#include "core/document/Crc.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlUtils.h"
#include "core/xml/Base64.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace qkw;

namespace {

// Lets each data row be written as raw XML text.
TXmlDocument parse(const QByteArray &xml)
{
    TXmlDocument doc;
    LoadXmlFromBytes(doc, xml);
    return doc;
}

// Converts text to Windows-1250 bytes and then to base64, the form the rows use for encoded stored
// values. The result is returned as Latin-1 bytes so it can be spliced into XML text.
QByteArray encoded(const QString &text)
{
    return Base64Encode(ToWin1250(text)).toLatin1();
}

} // namespace

class TestCrc : public QObject
{
    Q_OBJECT

private slots:
    void checkValues_data();
    void checkValues();
    void listIsOneStream();
    void nodeContributions_data();
    void nodeContributions();
    void unretrievableNodes_data();
    void unretrievableNodes();
    void documentWalk();
    void valuesChangeTheChecksum();
};

void TestCrc::checkValues_data()
{
    // Each row gives the list of texts that is hashed and the expected hex text of the result.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("crc");
    QTest::newRow("123456789") << QStringList{"123456789"} << u"340BC6D9"_s;
    QTest::newRow("abc") << QStringList{"abc"} << u"CADBBE3D"_s;
    // An empty list and a single empty text give the same value, so an empty text adds nothing to
    // the stream.
    QTest::newRow("empty list") << QStringList{} << u"FFFFFFFF"_s;
    QTest::newRow("empty text") << QStringList{QString()} << u"FFFFFFFF"_s;
    // Polish letters are hashed as their Windows-1250 bytes: "ł" is the byte B3.
    QTest::newRow("one Windows-1250 byte") << QStringList{u"ł"_s}
                                           << CrcText(CrcUpdate(CrcInit(), QByteArray("\xb3")));
}

void TestCrc::checkValues()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, crc);
    // CrcOfList hashes the whole list, and CrcText turns the result into hex text.
    QCOMPARE(CrcText(CrcOfList(texts)), crc);
}

void TestCrc::listIsOneStream()
{
    // No separators: the split between texts does not matter, the order does.
    QCOMPARE(CrcOfList({"1234", "56789"}), CrcOfList({"123456789"}));
    QVERIFY(CrcOfList({"ab", "c"}) != CrcOfList({"c", "ab"}));
    // CrcText always writes eight uppercase hex digits and pads with leading zeros.
    QCOMPARE(CrcText(0x0000ABCD), u"0000ABCD"_s);
}

void TestCrc::nodeContributions_data()
{
    // Each row holds one element carrying a crc attribute, with the text CrcNodeText must return
    // for it. The attribute's value selects the filter, and the match is case-sensitive.
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("contribution");

    // A checkbox gives "true" when its checked attribute is true and "not checked" otherwise. Its
    // content and style play no part.
    QTest::newRow("checkbox checked") << QByteArray("<input crc=\"checkbox\" checked=\"true\">Tak</input>")
                                      << u"true"_s;
    QTest::newRow("checkbox not checked") << QByteArray("<input crc=\"checkbox\" style=\"display: none\">Tak</input>")
                                          << u"not checked"_s;
    QTest::newRow("checkbox with odd content is never rejected")
        << QByteArray("<span crc=\"checkbox\">a<b/>c</span>") << u"not checked"_s;
    // 123456789 is stored as MTIzNDU2Nzg5: only the digits 2 and 5 remain.
    QTest::newRow("nip keeps the digits of the stored form")
        << "<input crc=\"nip\" value=\"" + encoded(u"123456789"_s) + "\" value_encoding=\"base64\"/>"
        << u"25"_s;
    // regon and tele keep digits only: "12-34 5" gives 12345, and "+48 (12) 3" gives 48123.
    QTest::newRow("regon, plain value") << QByteArray("<input crc=\"regon\" value=\"12-34 5\"/>") << u"12345"_s;
    QTest::newRow("tele") << QByteArray("<span crc=\"tele\">+48 (12) 3</span>") << u"48123"_s;
    // "1 000,00 zł" in base64 has no digit, minus or comma.
    QTest::newRow("cash of 1 000,00 zł contributes nothing")
        << "<input crc=\"cash\" value=\"" + encoded(u"1 000,00 zł"_s) + "\" value_encoding=\"base64\"/>"
        << QString();
    QTest::newRow("same node as text contributes its stored text")
        << "<input crc=\"text\" value=\"" + encoded(u"1 000,00 zł"_s) + "\" value_encoding=\"base64\"/>"
        << QString::fromLatin1(encoded(u"1 000,00 zł"_s));
    // cash keeps digits, minus and comma, so "-1 234,50 zł" gives "-1234,50".
    QTest::newRow("cash, plain") << QByteArray("<td crc=\"cash\">-1 234,50 zł</td>") << u"-1234,50"_s;
    // percent keeps digits and the comma but drops the point, so "12,5 % 1.5" gives "12,515".
    QTest::newRow("percent keeps the comma, drops the point")
        << QByteArray("<td crc=\"percent\">12,5 % 1.5</td>") << u"12,515"_s;
    QTest::newRow("kinds are case-sensitive: CASH is text") << QByteArray("<td crc=\"CASH\">1 a</td>")
                                                            << u"1 a"_s;
    QTest::newRow("textarea text") << QByteArray("<textarea crc=\"text\">abc</textarea>") << u"abc"_s;
    QTest::newRow("empty element") << QByteArray("<span crc=\"text\"/>") << QString();
    QTest::newRow("input without value") << QByteArray("<input crc=\"text\"/>") << QString();
    // A td wrapping an input yields the input's value attribute, still in its encoded form.
    QTest::newRow("td holding an input")
        << QByteArray("<td crc=\"text\"><input value=\"QQ==\" value_encoding=\"base64\"/></td>") << u"QQ=="_s;
    // A chain of single children is followed down to the text at the bottom.
    QTest::newRow("nested single children") << QByteArray("<td crc=\"text\"><b><i>x</i></b></td>") << u"x"_s;
    QTest::newRow("CDATA") << QByteArray("<td crc=\"text\"><![CDATA[a b]]></td>") << u"a b"_s;
    // An encoding attribute on the element itself does not make the filter decode the text.
    QTest::newRow("stored text is never decoded")
        << QByteArray("<span crc=\"text\" encoding=\"base64\">QQ==</span>") << u"QQ=="_s;
}

void TestCrc::nodeContributions()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, contribution);
    // First the element on its own, as document root.
    const TXmlDocument doc = parse(xml);
    QCOMPARE(CrcNodeText(doc.root()), contribution);

    // The same node inside a document gives the checksum of that one text.
    const TXmlDocument wrapped = parse("<html>" + xml + "</html>");
    QCOMPARE(GetCRC(wrapped), CrcText(CrcOfList({contribution})));
}

void TestCrc::unretrievableNodes_data()
{
    // variant is the number the error message carries. Text and unknown kinds report 1, cash and
    // percent report 2, and tele, nip and regon report 3. Every node here has content that cannot
    // be reduced to a single text, such as two children or a lone comment.
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("variant");
    QTest::newRow("text with two children") << QByteArray("<span crc=\"text\">a<b/></span>") << 1;
    QTest::newRow("unknown kind") << QByteArray("<span crc=\"weird\"><b/><b/></span>") << 1;
    QTest::newRow("cash") << QByteArray("<td crc=\"cash\">1<b/></td>") << 2;
    QTest::newRow("percent") << QByteArray("<td crc=\"percent\"><b/><b/></td>") << 2;
    QTest::newRow("tele") << QByteArray("<td crc=\"tele\"><b/>1</td>") << 3;
    QTest::newRow("nip") << QByteArray("<td crc=\"nip\"><b>1</b><b/></td>") << 3;
    QTest::newRow("regon") << QByteArray("<td crc=\"regon\"><!--c--><b/></td>") << 3;
    QTest::newRow("nested element with two children") << QByteArray("<td crc=\"text\"><b>1<i/></b></td>") << 1;
    QTest::newRow("comment alone") << QByteArray("<td crc=\"text\"><!--c--></td>") << 1;
}

void TestCrc::unretrievableNodes()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, variant);
    // The node is placed two levels below the root to show that the walk reaches nested nodes.
    const TXmlDocument doc = parse("<html><p>" + xml + "</p></html>");
    try {
        GetCRC(doc);
        QFAIL("the checksum was computed");
    } catch (const EError &e) {
        // The message is compared by its prefix, spelling and CRLF included. Changing the message
        // text in the library breaks this test.
        const QString expected = u"TDocument.GetCRC() >> unable to rertieve node value for CRC %1!\r\n"_s
                                     .arg(variant);
        QVERIFY2(e.message().startsWith(expected), qPrintable(e.message()));
        // The node's XML follows, so the damaged place can be found.
        QVERIFY2(e.message().contains(u"crc="_s), qPrintable(e.message()));
    }
}

void TestCrc::documentWalk()
{
    // Only nodes below the root with a crc attribute count, in document order; the crc
    // node and the version spans carry none. The root's own attribute is not read.
    const TXmlDocument doc = parse("<html crc=\"text\"><input id=\"crc\" value=\"DEADBEEF\"/>"
                                   "<span id=\"VersionMajor\">1</span>"
                                   "<input crc=\"checkbox\" checked=\"true\"/>"
                                   "<div><input crc=\"checkbox\"/><span crc=\"text\">x</span></div></html>");
    // The contributions are taken in document order: the checked checkbox, the unchecked one
    // inside the div, and then the span.
    QCOMPARE(GetCRC(doc), CrcText(CrcOfList({"true", "not checked", "x"})));
    // A document with no crc-marked node, and an empty document, both give FFFFFFFF, the same
    // value as an empty list.
    QCOMPARE(GetCRC(parse("<html><p>nothing checked here</p></html>")), u"FFFFFFFF"_s);
    QCOMPARE(GetCRC(TXmlDocument()), u"FFFFFFFF"_s);
}

void TestCrc::valuesChangeTheChecksum()
{
    // Two text nodes and a crc node without a crc attribute. The checksum starts from the value of
    // two empty texts.
    TXmlDocument doc = parse("<html><input id=\"a\" crc=\"text\" value=\"\"/><input id=\"b\" crc=\"text\" value=\"\"/>"
                             "<input id=\"crc\" value=\"\"/></html>");
    const QString empty = GetCRC(doc);
    xmlNode *a = FindNodeById(doc, u"a"_s);
    xmlNode *b = FindNodeById(doc, u"b"_s);

    // Typing into a give changes the checksum.
    SetNodeValue(a, u"wartość"_s);
    const QString typed = GetCRC(doc);
    QVERIFY(typed != empty);
    SetNodeValue(a, QString());
    SetNodeValue(a, QString()); // typing removed again: the checksum is back...
    // ...apart from the marker attribute, which the checksum does not read.
    QCOMPARE(GetCRC(doc), empty);

    // Swapping two values changes it.
    SetNodeValue(a, u"1"_s);
    // The order of texts matters: the values 1 and 2 form the stream "12", while after swapping
    // them it is "21".
    SetNodeValue(b, u"2"_s);
    const QString ordered = GetCRC(doc);
    SetNodeValue(a, u"2"_s);
    SetNodeValue(b, u"1"_s);
    QVERIFY(GetCRC(doc) != ordered);

    // Stamping the crc node changes nothing.
    SetNodeValue(FindNodeById(doc, u"crc"_s), u"PRÓBA"_s);
    // Computing twice in a row gives the same result.
    QCOMPARE(GetCRC(doc), GetCRC(doc));
    const QString before = GetCRC(doc);
    SetNodeValue(FindNodeById(doc, u"crc"_s), u"--------"_s);
    QCOMPARE(GetCRC(doc), before);
}

QTEST_GUILESS_MAIN(TestCrc)
#include "tst_crc.moc"
