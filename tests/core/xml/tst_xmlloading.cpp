// Loading documents that come from other people: encodings, byte-order mark, and every
// way a file can try to be more than a file (external entities, DTDs, expansion bombs).
#include "core/common/Error.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"

#include <QBuffer>
#include <QFile>
#include <QUrl>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace qkw;

class TestXmlLoading : public QObject
{
    Q_OBJECT

private slots:
    void loadsWithByteOrderMark();
    void encodingComesFromTheDeclaration();
    void loadsFromStream();
    void xhtmlDoctypeIsNotFetched();
    void refusesBrokenFiles_data();
    void refusesBrokenFiles();
    void neverReadsOutsideFiles_data();
    void neverReadsOutsideFiles();
    void failedLoadKeepsThePreviousDocument();
    void indentationIsNotContent();
};

// The three leading bytes are the UTF-8 byte-order mark. The loader has to skip them and still
// read the declaration after them, or the element text would not come out as the four expected
// characters.
void TestXmlLoading::loadsWithByteOrderMark()
{
    TXmlDocument doc;
    LoadXmlFromBytes(doc, QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a id=\"x\">żółw</a>"));
    QCOMPARE(NodeText(doc.root()), u"żółw"_s);
}

// The element text is given in a single-byte code page, not in UTF-8. The expected characters
// appear only if the loader decodes with the encoding named in the declaration rather than
// assuming UTF-8.
void TestXmlLoading::encodingComesFromTheDeclaration()
{
    TXmlDocument doc;
    LoadXmlFromBytes(doc, QByteArray("<?xml version=\"1.0\" encoding=\"windows-1250\"?><a>\xbf\xf3\xb3w</a>"));
    QCOMPARE(NodeText(doc.root()), u"żółw"_s);
}

void TestXmlLoading::loadsFromStream()
{
    // The buffer wraps this local array without taking it over, so the array has to outlive the
    // read.
    QByteArray bytes("<a><b id=\"q\">1</b></a>");
    QBuffer buffer(&bytes);
    // The buffer has to be open before the loader reads from it. A non-null FindNodeById result
    // below shows that the tree was built and that its id lookup works.
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    TXmlDocument doc;
    LoadXmlFromStream(doc, buffer);
    QVERIFY(FindNodeById(doc, u"q"_s));
}

void TestXmlLoading::xhtmlDoctypeIsNotFetched()
{
    // The application files name the XHTML DTD by its web address; it is never loaded and
    // the file still reads (there is no network here, and none is wanted).
    TXmlDocument doc;
    // The numeric reference for code 160 and the predefined &amp; resolve without any DTD. A named
    // entity such as &nbsp; would not resolve; the "undeclared entity" row of refusesBrokenFiles
    // expects that case to be refused.
    LoadXmlFromBytes(doc, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                     "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                     "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
                                     "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>&#160;&amp;</body></html>"));
    // The root's name proves that the load finished and that the DOCTYPE did not displace the root
    // element.
    QCOMPARE(NodeName(doc.root()), u"html"_s);
}

// Each row pairs bytes that must be rejected with a fragment the error message must contain. The
// fragment is either a line number showing where parsing stopped or the name of the offending
// entity.
void TestXmlLoading::refusesBrokenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("not XML") << QByteArray("PK\x03\x04 this is a zip archive") << u"wiersz 1"_s;
    // Empty input has no line to point at, so only the general failure text is expected.
    QTest::newRow("empty") << QByteArray() << u"Nie udało się odczytać dokumentu XML"_s;
    // The input ends inside the fourth line with elements still open, so the message must name
    // that line.
    QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?>\n<html>\n<body>\n<p>abc")
                               << u"wiersz 4"_s;
    // The closing tag for a comes on the third line while b is still open.
    QTest::newRow("mismatched tags") << QByteArray("<a>\n\n<b></a>") << u"wiersz 3"_s;
    // With standalone="yes" and no DTD, nbsp is never declared, and the message must name it.
    QTest::newRow("undeclared entity") << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><a>&nbsp;</a>")
                                       << u"nbsp"_s;
    // Each entity definition repeats the previous one ten times. The expected line is the one
    // holding the first entity declaration, so the refusal comes before any expansion takes place.
    QTest::newRow("billion laughs")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
                      " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
                      " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
                      " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
                      " <!ENTITY lol9 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
                      "]>\n<lolz>&lol9;</lolz>")
        << u"wiersz 3"_s;
    // One 100000-character entity referenced 2000 times would expand to 100000 × 2000 = 200
    // million characters, while the file itself holds only a few hundred kilobytes.
    QTest::newRow("quadratic blowup: one huge internal entity")
        << QByteArray("<!DOCTYPE a [<!ENTITY x \"") + QByteArray(100000, 'x') + "\">]><a>" + QByteArray("&x;").repeated(2000)
               + "</a>"
        << u"encji"_s;
}

void TestXmlLoading::refusesBrokenFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mentions);
    TXmlDocument doc;
    try {
        LoadXmlFromBytes(doc, bytes);
        // Reaching this line means the bytes loaded, and the row fails.
        QFAIL("the document was accepted");
    } catch (const EXmlError &e) {
        // The actual message is passed along so that a mismatch shows what the loader reported.
        QVERIFY2(e.message().contains(mentions), qPrintable(e.message()));
    }
    // The fresh document must still be null after the failure, so no partial tree may be left
    // behind.
    QVERIFY(doc.isNull());
}

// Whether or not a row loads, the secret file content must never reach the error message or the
// tree.
void TestXmlLoading::neverReadsOutsideFiles_data()
{
    QTest::addColumn<QString>("pattern"); // %1 is the URL of a local file holding a secret
    QTest::addColumn<bool>("refused");

    QTest::newRow("external general entity")
        << u"<!DOCTYPE a [<!ENTITY s SYSTEM \"%1\">]><a>&s;</a>"_s << true;
    // The parameter entity is referenced only inside the internal subset, not in the content, and
    // is refused all the same.
    QTest::newRow("external parameter entity in the internal subset")
        << u"<!DOCTYPE a [<!ENTITY % p SYSTEM \"%1\"> %p;]><a/>"_s << true;
    // The external DTD is not read, so its entity stays an unresolved reference.
    QTest::newRow("external DTD defining the entity used")
        << u"<!DOCTYPE a SYSTEM \"%1.dtd\"><a>&s;</a>"_s << false;
    // XInclude is not processed: the element is just an element.
    QTest::newRow("XInclude")
        << u"<a xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"%1\" parse=\"text\"/></a>"_s
        << false;
}

void TestXmlLoading::neverReadsOutsideFiles()
{
    QFETCH(QString, pattern);
    QFETCH(bool, refused);
    // QTemporaryDir removes the directory, and both files in it, when the test returns.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString secretPath = dir.filePath(u"secret.txt"_s);
    {
        QFile secret(secretPath);
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("TOP-SECRET-CONTENT");
        // The DTD sits at the secret's path with ".dtd" appended, which matches the "%1.dtd"
        // system identifier of the third row, and it defines s as the secret text.
        QFile dtd(secretPath + u".dtd"_s);
        QVERIFY(dtd.open(QIODevice::WriteOnly));
        dtd.write("<!ENTITY s \"TOP-SECRET-CONTENT\">");
    }
    // fromLocalFile gives a file: URL, the form a system identifier takes.
    const QString url = QUrl::fromLocalFile(secretPath).toString();
    const QByteArray xml = pattern.arg(url).toUtf8();

    TXmlDocument doc;
    try {
        LoadXmlFromBytes(doc, xml);
        // Only rows that are not marked refused may get past the load.
        QVERIFY2(!refused, "a document declaring an external entity was accepted");
    } catch (const EXmlError &e) {
        QVERIFY2(refused, qPrintable(e.message()));
        QVERIFY2(e.message().contains(u"encji"_s), qPrintable(e.message()));
        // A refusal must name the entity problem without echoing the file's content.
        QVERIFY(!e.message().contains(u"TOP-SECRET"_s));
        // There is no tree to inspect after a refusal, so the serialisation check is skipped.
        return;
    }
    // For accepted rows the whole serialised tree is searched. An unresolved reference or an
    // unprocessed element is fine there, but any expansion of the file's content fails the test.
    QVERIFY(!doc.toXml().contains("TOP-SECRET"));
}

void TestXmlLoading::failedLoadKeepsThePreviousDocument()
{
    TXmlDocument doc;
    // The document is first loaded successfully.
    LoadXmlFromBytes(doc, QByteArray("<keep/>"));
    QVERIFY_THROWS_EXCEPTION(EXmlError, LoadXmlFromBytes(doc, QByteArray("<broken>")));
    // The later failed load must leave the tree from the earlier load in place.
    QCOMPARE(NodeName(doc.root()), u"keep"_s);
}

void TestXmlLoading::indentationIsNotContent()
{
    // An indented file has the same tree as a compact one: a value element holds only its
    // value, blanks inside text are kept.
    TXmlDocument indented;
    // This version has newline-and-blank text between the elements, a tab before p, and a CRLF as
    // the only content of p. The compact version below has none of these.
    LoadXmlFromBytes(indented, QByteArray("<html>\n  <body>\n    <td crc=\"text\">\n      <input value=\"QQ==\"/>\n"
                                          "    </td>\n    <span> a  b </span>\n\t<p>\r\n</p>\n  </body>\n</html>\n"));
    TXmlDocument compact;
    LoadXmlFromBytes(compact, QByteArray("<html><body><td crc=\"text\"><input value=\"QQ==\"/></td>"
                                         "<span> a  b </span><p/></body></html>"));
    // Equal serialisations show that whitespace-only text nodes were dropped, including p's CRLF,
    // which is why p serialises as the empty <p/>.
    QCOMPARE(indented.toXml(), compact.toXml());
    // With the indentation nodes gone, td's only child is the input, so IsValueNode sees exactly
    // one child.
    QVERIFY(IsValueNode(indented.root()->children->children)); // html > body > td
    // The next sibling of td is span. Its text is not whitespace-only, so it is kept whole, blanks
    // included.
    QCOMPARE(NodeText(indented.root()->children->children->next), u" a  b "_s);
}

// No application object with widgets is created, as none of these tests needs one.
QTEST_GUILESS_MAIN(TestXmlLoading)
#include "tst_xmlloading.moc"
