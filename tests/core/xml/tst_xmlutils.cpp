// Node values, class lists, lookup, copying, the filtered walk, model removal, base64 and
// the Windows-1250 conversion.
#include "core/common/Error.h"
#include "core/common/Win1250.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"
#include "core/xml/Base64.h"

#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace qkw;

namespace {

// The document is returned by value. LoadXmlFromBytes throws EXmlError on bad input, so a
// malformed literal fails the calling test.
TXmlDocument parse(const char *xml)
{
    TXmlDocument doc;
    LoadXmlFromBytes(doc, QByteArray(xml));
    return doc;
}

// Builds the stored form of a text: its Windows-1250 bytes, then base64. For example, "A" gives
// one byte and then "QQ==", the value used in several rows below.
QString b64(const QString &text)
{
    return Base64Encode(ToWin1250(text));
}

// Element names are recorded as they are, and any other node as "#" plus its text. So "#t" is the
// text node t, and "#!" is the comment holding "!".
QStringList walk(xmlNode *root, TXmlteratorFilter filter, const QString &name = {}, const QString &attribute = {})
{
    QStringList seen;
    // The iterator is positioned on its first match when it is constructed, so Eof is tested
    // before the first Current is read.
    for (TXmlterator it(root, name, attribute, filter); !it.Eof(); it.Next()) {
        xmlNode *node = it.Current();
        seen << (IsElement(node) ? NodeName(node) : u"#"_s + NodeText(node));
    }
    return seen;
}

} // namespace

class TestXmlUtils : public QObject
{
    Q_OBJECT

private slots:
    void readsStoredValues_data();
    void readsStoredValues();
    void writesStoredValues_data();
    void writesStoredValues();
    void writeThenReadGivesTheText_data();
    void writeThenReadGivesTheText();
    void isValueNode_data();
    void isValueNode();
    void hasClass_data();
    void hasClass();
    void findNodeById();
    void iteratorFilters_data();
    void iteratorFilters();
    void iteratorOverChildlessRootIsAtEof();
    void iteratorSkipsChildrenClearedBeforeNext();
    void removeRepeatables();
    void copyNodeCopiesIntoAnotherDocument();
    void copyNodeRefusesUnsupportedTypes();
    void base64_data();
    void base64();
    void base64DecodeIsLenient_data();
    void base64DecodeIsLenient();
    void win1250();
    void win1250AsTheCodecEncodes();
    void serialisationRewritesBreaksAndRoundTrips();
};

void TestXmlUtils::readsStoredValues_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("expected");

    // The same encoded value feeds every row that needs a stored value.
    const QByteArray ala = b64(u"Ala ma kota"_s).toLatin1();
    // An input keeps its value in the value attribute, and value_encoding marks it as base64.
    QTest::newRow("input, encoded") << "<input value=\"" + ala + "\" value_encoding=\"base64\"/>"
                                    << u"Ala ma kota"_s;
    // Without the marker, the attribute is returned as written, not decoded.
    QTest::newRow("input, unmarked value reads as is") << "<input value=\"" + ala + "\"/>" << QString::fromLatin1(ala);
    QTest::newRow("input without value") << QByteArray("<input type=\"text\"/>") << QString();
    // A span, like a textarea, keeps its value in its text child, marked by an encoding attribute.
    QTest::newRow("span, encoded") << "<span encoding=\"base64\">" + ala + "</span>" << u"Ala ma kota"_s;
    QTest::newRow("span, plain (hand-written file)") << QByteArray("<span>zwykły tekst</span>")
                                                     << u"zwykły tekst"_s;
    QTest::newRow("empty span") << QByteArray("<span encoding=\"base64\"></span>") << QString();
    QTest::newRow("textarea, encoded") << "<textarea encoding=\"base64\">" + ala + "</textarea>"
                                       << u"Ala ma kota"_s;
    // A td with an input as its single child reads through to the input's value.
    QTest::newRow("td holding an encoded input")
        << "<td><input value=\"" + ala + "\" value_encoding=\"base64\"/></td>" << u"Ala ma kota"_s;
    // A CDATA section counts as the text child and is read as it stands.
    QTest::newRow("CDATA child") << QByteArray("<span><![CDATA[a<b]]></span>") << u"a<b"_s;
    // Two children mean that the element holds no value, and a null string is returned.
    QTest::newRow("two children: no value") << QByteArray("<span>a<b/></span>") << QString();
    // The marker value is compared case-sensitively, so "BASE64" leaves the text undecoded.
    QTest::newRow("wrong marker value reads plain") << "<span encoding=\"BASE64\">" + ala + "</span>"
                                                    << QString::fromLatin1(ala);
}

void TestXmlUtils::readsStoredValues()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, expected);
    const TXmlDocument doc = parse(xml.constData());
    QCOMPARE(GetNodeValue(doc.root()), expected);
}

void TestXmlUtils::writesStoredValues_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArray>("expected");

    // The expected serialisations are built from the same encoded text that SetNodeValue is
    // expected to produce.
    const QByteArray e = b64(u"żółw"_s).toLatin1();
    QTest::newRow("input") << QByteArray("<input type=\"text\" value=\"\"/>")
                           << "<input type=\"text\" value=\"" + e + "\" value_encoding=\"base64\"/>";
    QTest::newRow("textarea") << QByteArray("<textarea rows=\"5\"></textarea>")
                              << "<textarea rows=\"5\" encoding=\"base64\">" + e + "</textarea>";
    QTest::newRow("empty span gets one text child")
        << QByteArray("<span id=\"x\"></span>") << "<span id=\"x\" encoding=\"base64\">" + e + "</span>";
    QTest::newRow("td with input: the input takes it, the td no marker")
        << QByteArray("<td><input value=\"\"/></td>") << "<td><input value=\"" + e + "\" value_encoding=\"base64\"/></td>";
    QTest::newRow("first text child of mixed content")
        << QByteArray("<p><b/>stary<i/></p>") << "<p encoding=\"base64\"><b/>" + e + "<i/></p>";
    // With no text child and no input there is nowhere to write, so the element is left untouched
    // and gets no marker.
    QTest::newRow("only elements, no input: unchanged") << QByteArray("<p><b/><i/></p>") << QByteArray("<p><b/><i/></p>");
}

void TestXmlUtils::writesStoredValues()
{
    QFETCH(QByteArray, xml);
    QFETCH(QByteArray, expected);
    TXmlDocument doc = parse(xml.constData());
    SetNodeValue(doc.root(), u"żółw"_s);
    QCOMPARE(NodeXml(doc.root()).toUtf8(), expected);
}

void TestXmlUtils::writeThenReadGivesTheText_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("span") << QByteArray("<span/>");
    QTest::newRow("input") << QByteArray("<input value=\"\"/>");
    QTest::newRow("textarea") << QByteArray("<textarea/>");
    QTest::newRow("td with input") << QByteArray("<td><input/></td>");
    QTest::newRow("span with old value") << QByteArray("<span encoding=\"base64\">QQ==</span>");
}

// Each shape is written four times in turn and read back after each write, so a later write has to
// replace the earlier value rather than add to it.
void TestXmlUtils::writeThenReadGivesTheText()
{
    QFETCH(QByteArray, xml);
    TXmlDocument doc = parse(xml.constData());
    // The texts cover Polish letters, a CRLF line break, the empty string, and characters that XML
    // has to escape.
    for (const QString &text : {u"ą ł ż Ą Ł Ż"_s, u"wiersz 1\r\nwiersz 2"_s, QString(),
                                u"a & b < c \"d\""_s}) {
        SetNodeValue(doc.root(), text);
        QCOMPARE(GetNodeValue(doc.root()), text);
    }
}

void TestXmlUtils::isValueNode_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("expected");
    // An input counts as a value node when it has a value attribute, even an empty one.
    QTest::newRow("input with value") << QByteArray("<input value=\"\"/>") << true;
    QTest::newRow("input without value") << QByteArray("<input/>") << false;
    QTest::newRow("text child") << QByteArray("<td>x</td>") << true;
    // An element with one child counts when that child is text or is itself a value node.
    QTest::newRow("nested value node") << QByteArray("<td><span>x</span></td>") << true;
    QTest::newRow("empty element") << QByteArray("<td/>") << false;
    QTest::newRow("two children") << QByteArray("<td>x<b/></td>") << false;
    // The single child is an input without a value, so the td fails too.
    QTest::newRow("input without value inside td") << QByteArray("<td><input/></td>") << false;
}

void TestXmlUtils::isValueNode()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, expected);
    QCOMPARE(IsValueNode(parse(xml.constData()).root()), expected);
}

void TestXmlUtils::hasClass_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    QTest::newRow("second class, other case")
        << QByteArray("<li class=\"TEMPL_repeatable TEMPL_ChapterB\"/>") << u"templ_chapterb"_s << true;
    QTest::newRow("double blank gives empty piece")
        << QByteArray("<li class=\"a  b\"/>") << u"b"_s << true;
    // Only a whole piece matches; a prefix of a piece does not.
    QTest::newRow("no substring match") << QByteArray("<li class=\"TEMPL_repeatable\"/>") << u"TEMPL"_s << false;
    QTest::newRow("no class attribute") << QByteArray("<li/>") << u"x"_s << false;
    // The character reference puts a real tab into the attribute, so the only piece is a, tab, b.
    QTest::newRow("tab is not a separator") << QByteArray("<li class=\"a&#9;b\"/>") << u"b"_s << false;
}

void TestXmlUtils::hasClass()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, name);
    QFETCH(bool, expected);
    QCOMPARE(HasClass(parse(xml.constData()).root(), name), expected);
    QVERIFY(!HasClass(nullptr, name));
}

void TestXmlUtils::findNodeById()
{
    // The search runs in pre-order and includes the root itself.
    const TXmlDocument doc = parse("<html id=\"root\"><body><p id=\"a\"><b id=\"x\">1</b></p><i id=\"x\">2</i>"
                                   "<u ID=\"y\"/></body></html>");
    QCOMPARE(FindNodeById(doc, u"root"_s), doc.root());
    // Two elements carry id x. The b inside p precedes the i in document order, so the one holding
    // "1" wins.
    QCOMPARE(NodeText(FindNodeById(doc, u"x"_s)), u"1"_s); // first in pre-order
    QVERIFY(!FindNodeById(doc, u"X"_s));                                 // case-sensitive
    // Only the lower-case attribute name id is looked at.
    QVERIFY(!FindNodeById(doc, u"y"_s));                                 // attribute name too
    // A default-constructed document has no root, and the lookup returns null.
    QVERIFY(!FindNodeById(TXmlDocument(), u"a"_s));
}

void TestXmlUtils::iteratorFilters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QStringList>("expected");

    // The root a is never visited, only its descendants in document order.
    QTest::newRow("AnyNode: b, c, d, never a")
        << int(TXmlteratorFilter::AnyNode) << QString() << QString()
        << QStringList{"b", "c", "d", "#t", "e", "#!"};
    QTest::newRow("Element") << int(TXmlteratorFilter::Element) << QString() << QString()
                             << QStringList{"b", "c", "d", "e"};
    QTest::newRow("ElementName is case-sensitive")
        << int(TXmlteratorFilter::ElementName) << u"d"_s << QString() << QStringList{"d"};
    // a also carries crc, but as the root it is never visited, so c and e remain.
    QTest::newRow("HasAttribute") << int(TXmlteratorFilter::HasAttribute) << QString() << u"crc"_s
                                  << QStringList{"c", "e"};
    // For AttributeValue, the name column carries the wanted value and the attribute column
    // carries the attribute, so this row matches crc equal to cash.
    QTest::newRow("AttributeValue") << int(TXmlteratorFilter::AttributeValue) << u"cash"_s
                                    << u"crc"_s << QStringList{"e"};
    // "X" matches class x on b and on d ("y x"). a is the root, and c has no class.
    QTest::newRow("ClassContains ignores case") << int(TXmlteratorFilter::ClassContains) << u"X"_s
                                                << QString() << QStringList{"b", "d"};
}

void TestXmlUtils::iteratorFilters()
{
    // Data tables carry the filter as an int, which is cast back to the enum below.
    QFETCH(int, filter);
    QFETCH(QString, name);
    QFETCH(QString, attribute);
    QFETCH(QStringList, expected);
    const TXmlDocument doc = parse("<a class=\"x\" crc=\"text\"><b class=\"x\"/><c crc=\"text\"><d class=\"y x\"/>t</c>"
                                   "<e crc=\"cash\"/><!--!--></a>");
    QCOMPARE(walk(doc.root(), TXmlteratorFilter(filter), name, attribute), expected);
}

void TestXmlUtils::iteratorOverChildlessRootIsAtEof()
{
    const TXmlDocument doc = parse("<a/>");
    // A root without children starts at Eof, Current gives null, and a null root behaves the same
    // way.
    TXmlterator it(doc.root(), {}, {}, TXmlteratorFilter::AnyNode);
    QVERIFY(it.Eof());
    QVERIFY(!it.Current());
    QVERIFY(TXmlterator(nullptr, {}, {}, TXmlteratorFilter::AnyNode).Eof());
}

void TestXmlUtils::iteratorSkipsChildrenClearedBeforeNext()
{
    const TXmlDocument doc = parse("<a><b><x/><y/></b><c/></a>");
    QStringList seen;
    for (TXmlterator it(doc.root(), {}, {}, TXmlteratorFilter::Element); !it.Eof(); it.Next()) {
        seen << NodeName(it.Current());
        // The children of b are removed while b is current. The walk then goes straight on to c,
        // so Next reads b's children only when it advances.
        if (ElementIs(it.Current(), "b"))
            RemoveChildren(it.Current());
    }
    QCOMPARE(seen, (QStringList{"b", "c"}));
}

void TestXmlUtils::removeRepeatables()
{
    TXmlDocument doc = parse("<html><div class=\"TEMPL_repeatable\"><p class=\"TEMPL_repeatable\"/></div>"
                             "<table class=\"TEMPL_grid\"><tr><th>h</th></tr><tr class=\"x TEMPL_REPEATABLE\"><td/></tr>"
                             "</table><ul class=\"TEMPL_repeatableX\"/></html>");
    // Every element below the root whose class list contains the piece TEMPL_repeatable, in any
    // case, is removed together with its subtree.
    RemoveRepeatables(doc.root());
    // The div goes along with its p, and the tr marked "TEMPL_REPEATABLE" goes as well.
    // "TEMPL_repeatableX" is a different piece and stays, as do the table and its header row.
    QCOMPARE(NodeXml(doc.root()),
             u"<html><table class=\"TEMPL_grid\"><tr><th>h</th></tr></table>"
                            "<ul class=\"TEMPL_repeatableX\"/></html>"_s);

    // The root itself is never removed, only what lies below it.
    TXmlDocument model = parse("<li class=\"TEMPL_repeatable\"><b class=\"TEMPL_repeatable\"/><c/></li>");
    RemoveRepeatables(model.root());
    // The root is kept despite its marker, while its marked child b is removed.
    QCOMPARE(NodeXml(model.root()), u"<li class=\"TEMPL_repeatable\"><c/></li>"_s);
}

void TestXmlUtils::copyNodeCopiesIntoAnotherDocument()
{
    const TXmlDocument source = parse("<html xmlns=\"http://www.w3.org/1999/xhtml\"><li id=\"m\" class=\"TEMPL_repeatable\">"
                                      "a<!--c--><![CDATA[d]]><span crc=\"text\">x</span></li></html>");
    TXmlDocument target = parse("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>");
    xmlNode *model = FindNodeById(source, u"m"_s);

    // The copy belongs to the target document and is held by the returned XmlNodeOwner until it is
    // appended. A shallow copy has the attributes but no children.
    XmlNodeOwner shallow = CopyNode(target, model, false);
    QCOMPARE(NodeXml(shallow.get()), u"<li id=\"m\" class=\"TEMPL_repeatable\"/>"_s);

    // AppendChild takes the owner and returns the node now linked into the tree.
    xmlNode *deep = AppendChild(target.root(), CopyNode(target, model, true));
    QCOMPARE(deep->doc, target.get());
    // The copy is bound to a namespace that has a URI, so serialising it adds no empty default
    // namespace, as checked below.
    QVERIFY(deep->ns && deep->ns->href);
    const QByteArray text = target.toXml();
    QVERIFY2(text.contains("<li id=\"m\" class=\"TEMPL_repeatable\">a<!--c--><![CDATA[d]]><span crc=\"text\">x</span></li>"),
             text.constData());
    QVERIFY(!text.contains("xmlns=\"\""));
    // The four children are the text a, the comment, the CDATA section and the span.
    QCOMPARE(ChildCount(deep), 4); // the copy keeps its text nodes separate, as the source has them

    // The source is untouched.
    QCOMPARE(ChildCount(model), 4);
}

void TestXmlUtils::copyNodeRefusesUnsupportedTypes()
{
    const TXmlDocument source = parse("<a><?pi data?></a>");
    TXmlDocument target = parse("<b/>");
    try {
        // A processing instruction is not a supported node type, and CopyNode throws EError with
        // this fixed message.
        CopyNode(target, source.root()->children, true);
        QFAIL("a processing instruction was copied");
    } catch (const EError &e) {
        QCOMPARE(e.message(), u"CopyNode() >> unsupported "_s);
    }
    // An element holding one is refused as a whole.
    QVERIFY_THROWS_EXCEPTION(EError, CopyNode(target, source.root(), true));
}

// Rows give bytes with their standard padded base64, checked in both directions.
void TestXmlUtils::base64_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("empty") << QByteArray() << QString();
    // Padding by example: 1 byte gives 2 characters and "==", 2 bytes give 3 characters and "=",
    // and 3 bytes give 4 characters with no padding.
    QTest::newRow("one byte") << QByteArray("f") << u"Zg=="_s;
    QTest::newRow("two bytes") << QByteArray("fo") << u"Zm8="_s;
    QTest::newRow("three bytes") << QByteArray("foo") << u"Zm9v"_s;
    QTest::newRow("Funkcja") << QByteArray("Funkcja") << u"RnVua2NqYQ=="_s;
    // Bytes with the high bit set have to be taken as unsigned to give these characters.
    QTest::newRow("high bytes") << QByteArray("\xff\xfe\xfd") << u"//79"_s;
}

void TestXmlUtils::base64()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoded);
    QCOMPARE(Base64Encode(bytes), encoded);
    QCOMPARE(Base64Decode(encoded), bytes);
}

void TestXmlUtils::base64DecodeIsLenient_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Blanks, CR and LF around and inside the text are skipped.
    QTest::newRow("blanks and line breaks") << u" Rn Vu\r\na2Nq YQ== "_s << QByteArray("Funkcja");
    // Missing padding is tolerated.
    QTest::newRow("missing padding") << u"RnVua2NqYQ"_s << QByteArray("Funkcja");
    // An "=" in the middle is dropped, so the two four-character groups join into six bytes.
    QTest::newRow("padding in the middle is dropped") << u"Zm9v=Zm9v"_s << QByteArray("foofoo");
    // Dropping "ą" and "!" leaves "Zm9v", which decodes to "foo".
    QTest::newRow("foreign characters dropped") << u"Zm9vą!"_s << QByteArray("foo");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestXmlUtils::base64DecodeIsLenient()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Base64Decode(text), bytes);
}

void TestXmlUtils::win1250AsTheCodecEncodes()
{
    // The program's table gives every character of the plane the byte the toolkit's codec
    // gives it, "?" where the codec has none (or drops the character).
    QStringEncoder encoder("windows-1250");
    // Every code point of the Basic Multilingual Plane except 0 and the surrogates is checked; a
    // surrogate is no character on its own.
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        if (QChar::isSurrogate(cp))
            continue;
        const QString text = QString(QChar(char16_t(cp)));
        const QByteArray codec = encoder.encode(text);
        // A single byte from the codec is expected as is. Zero or several bytes give "?", and so
        // does a 0x1A byte for any code point other than U+001A itself.
        const char expected = codec.size() == 1 && (codec.at(0) != 0x1A || cp == 0x1A) ? codec.at(0) : '?';
        if (ToWin1250(text) != QByteArray(1, expected))
            QFAIL(qPrintable(u"U+%1"_s.arg(quint32(cp), 4, 16, QChar(u'0'))));
        QByteArray viaUtf8;
        // The UTF-8 path has to give the same byte as the QString path.
        AppendWin1250FromUtf8(text.toUtf8().constData(), text.toUtf8().size(), viaUtf8);
        if (viaUtf8 != QByteArray(1, expected))
            QFAIL(qPrintable(u"U+%1 from UTF-8"_s.arg(quint32(cp), 4, 16, QChar(u'0'))));
    }
    QByteArray emoji;
    // The 7 bytes are a, a four-byte sequence, b, and a lead byte whose continuation is missing;
    // each of the last two yields one "?".
    AppendWin1250FromUtf8("a\xF0\x9D\x84\x9E" "b\xC3", 7, emoji);
    QCOMPARE(emoji, QByteArray("a?b?")); // beyond the plane; a sequence cut short
}

void TestXmlUtils::win1250()
{
    // Polish letters have their code page bytes.
    QCOMPARE(ToWin1250(u"ąłżĄŁŻ"_s), QByteArray("\xb9\xb3\xbf\xa5\xa3\xaf"));
    QCOMPARE(FromWin1250(QByteArray("\xb9\xb3\xbf\xa5\xa3\xaf")), u"ąłżĄŁŻ"_s);
    // A character outside the code page becomes "?", one per character (also outside the BMP).
    QCOMPARE(ToWin1250(u"a☃b𝄞c"_s), QByteArray("a?b?c"));
    // A real SUB character stays itself.
    QCOMPARE(ToWin1250(u"ł\x1a"_s), QByteArray("\xb3\x1a"));
    // Every byte decodes and comes back unchanged, the undefined ones included.
    QByteArray all;
    // All 256 byte values, the undefined ones included, decode to one character each and encode
    // back unchanged. So FromWin1250 followed by ToWin1250 returns any byte array as it was.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = FromWin1250(all);
    QCOMPARE(decoded.size(), 256);
    QCOMPARE(ToWin1250(decoded), all);
}

void TestXmlUtils::serialisationRewritesBreaksAndRoundTrips()
{
    const QByteArray source = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                              "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n  <body><p>a<br/>b</p><hr/>"
                              "<span id=\"s\"></span>\n  <td><input value=\"\"/></td></body>\n</html>\n";
    TXmlDocument doc;
    LoadXmlFromBytes(doc, source);
    // A br created through libxml2 without children is added to the empty span. Like the parsed br
    // and hr, it must serialise as a self-closing tag.
    XmlNodeOwner br(xmlNewDocNode(doc.get(), nullptr, reinterpret_cast<const xmlChar *>("br"), nullptr));
    AppendChild(FindNodeById(doc, u"s"_s), std::move(br));
    const QByteArray text = doc.toXml();
    QVERIFY(!text.contains("<br></br>"));
    QVERIFY(!text.contains("<hr></hr>"));
    // The declaration is written back with its standalone attribute.
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));

    // Saving adds no whitespace: the reloaded tree serialises to the very same text.
    TXmlDocument again;
    LoadXmlFromBytes(again, text);
    // The newlines of the source were dropped as whitespace-only text when it loaded, so the saved
    // text has none of them to lose on the second round.
    QCOMPARE(again.toXml(), text);
}

QTEST_GUILESS_MAIN(TestXmlUtils)
#include "tst_xmlutils.moc"
