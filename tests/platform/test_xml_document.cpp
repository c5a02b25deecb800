/*
 * Exercises XmlDocument's loading entry points: load() from a path or file address, loadBytes()
 * with an optional fallback charset, and loadXml() from text. It also covers the node accessors a
 * caller walks after a successful load. Each test builds a fresh XmlDocument and calls one load
 * method. On success it checks the tree through documentElement, childNodes, attributes and xml();
 * on failure it checks parseError()'s code, line, column and reason. Together the cases fix which
 * encoding wins, what may come before the declaration, how entity references resolve with and
 * without an external DTD, and that files named by entities or DTDs do not show up in the
 * document.
 */
#include "platform/XmlDocument.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::fixturePath;

// The scheme is matched without regard to case, so the plain path and all three file-address
// spellings must reach the same file.
TEST(XmlDocument, LoadsPathsAndFileAddressesInAnyCase) {
    QTemporaryDir dir;
    // The space in the file name checks that the path is used as written inside a file address,
    // with no percent-encoding needed.
    const QString path = dir.filePath(QStringLiteral("my feed.xml"));
    testsupport::writeFile(path, "<r><x>1</x></r>");
    for (const QString& address :
         {path, QStringLiteral("file://") + path, QStringLiteral("FILE://") + path,
          QStringLiteral("File://") + path}) {
        XmlDocument doc;
        // An ASSERT inside the loop stops at the first spelling that fails, and the streamed
        // address names which one it was.
        ASSERT_TRUE(doc.load(address)) << address.toStdString();
        EXPECT_EQ(doc.documentElement().localName(), QStringLiteral("r"));
        EXPECT_EQ(doc.documentElement().text(), QStringLiteral("1"));
    }
}

// Three different failures, a missing file, mismatched tags and empty input, must each leave a
// non-zero error code.
TEST(XmlDocument, ReportsMissingFilesAndMalformedText) {
    XmlDocument missing;
    EXPECT_FALSE(missing.load(QStringLiteral("/nonexistent/dir/feed.xml")));
    EXPECT_NE(missing.parseError().code, 0);
    EXPECT_FALSE(missing.parseError().reason.isEmpty());
    // A failed load leaves the document unloaded, not half-filled.
    EXPECT_FALSE(missing.isLoaded());

    XmlDocument bad;
    EXPECT_FALSE(bad.loadBytes("<r>\n  <a></b>\n</r>"));
    EXPECT_NE(bad.parseError().code, 0);
    EXPECT_EQ(bad.parseError().line, 2);
    EXPECT_GT(bad.parseError().column, 0);
    EXPECT_FALSE(bad.parseError().reason.isEmpty());

    XmlDocument empty;
    // Empty input is a parse failure, not an empty document.
    EXPECT_FALSE(empty.loadBytes(QByteArray()));
    EXPECT_NE(empty.parseError().code, 0);
}

TEST(XmlDocument, DeclaredGb2312ReadsGbkCharacters) {
    XmlDocument doc;
    // The expected text holds characters the test name calls GBK, so a GB2312 declaration must be
    // decoded with the wider character set.
    ASSERT_TRUE(doc.load(fixturePath(QStringLiteral("gbk_declared_gb2312.xml"))));
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("朱镕基 陶喆 中文"));
}

TEST(XmlDocument, FallbackEncodingOnlyWithoutDeclaration) {
    // There is no XML declaration here, so only the hint can decide how the two non-ASCII
    // characters are decoded.
    const QByteArray gbk = QByteArray("<t>") + QByteArray("\xD6\xD0\xCE\xC4") + "</t>"; // 中文
    XmlDocument withHint;
    ASSERT_TRUE(withHint.loadBytes(gbk, "GB2312"));
    EXPECT_EQ(withHint.documentElement().text(), QStringLiteral("中文"));

    // A declaration wins over the hint.
    XmlDocument declared;
    // The same characters in UTF-8 would not decode to the expected text under GB2312, so the
    // equality proves the declaration was used.
    ASSERT_TRUE(declared.loadBytes(QByteArray("<?xml version='1.0' encoding='UTF-8'?><t>") +
                                       QStringLiteral("中文").toUtf8() + "</t>",
                                   "GB2312"));
    EXPECT_EQ(declared.documentElement().text(), QStringLiteral("中文"));

    XmlDocument unknownHint;
    // An unrecognised hint does not fail the load; plain ASCII content parses regardless.
    ASSERT_TRUE(unknownHint.loadBytes("<t>a</t>", "no-such-charset"));
}

TEST(XmlDocument, NodesGiveNamesPrefixesTextAttributesAndXml) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadBytes(
        "<?xml version='1.0'?><!-- c --><rdf:RDF xmlns:rdf='urn:r' xmlns:content='urn:c'>"
        "<item id='7'><content:encoded><![CDATA[<b>x</b>]]> &amp; y</content:encoded></item>"
        "<undeclared:tag/></rdf:RDF>"));
    // The XML declaration is not a child node, but the comment and the root element are, which
    // gives exactly 2.
    const QList<XmlNode> top = doc.documentNode().childNodes();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0].nodeType(), int(XmlNode::Comment));
    const XmlNode root = top[1];
    EXPECT_EQ(root.localName(), QStringLiteral("RDF"));
    EXPECT_EQ(root.prefix(), QStringLiteral("rdf"));
    // localNameIs compares case-sensitively and ignores the prefix.
    EXPECT_TRUE(root.localNameIs("RDF"));
    EXPECT_FALSE(root.localNameIs("rdf"));

    const XmlNode item = root.firstChild();
    EXPECT_EQ(item.attribute(QStringLiteral("id")), QStringLiteral("7"));
    // attributeIgnoringCase returns something testable as a bool. A name that only partly matches
    // ("i" for "id") counts as absent.
    EXPECT_EQ(item.attributeIgnoringCase("ID"), QStringLiteral("7"));
    EXPECT_FALSE(item.attributeIgnoringCase("i"));
    EXPECT_EQ(item.parent().localName(), QStringLiteral("RDF"));
    const XmlNode encoded = item.firstChild();
    EXPECT_EQ(encoded.localName(), QStringLiteral("encoded"));
    EXPECT_EQ(encoded.prefix(), QStringLiteral("content"));
    // text() joins CDATA content as it stands with the surrounding text, where &amp; becomes a
    // plain ampersand.
    EXPECT_EQ(encoded.text(), QStringLiteral("<b>x</b> & y"));
    EXPECT_EQ(encoded.firstChild().nodeType(), int(XmlNode::CData));
    // xml() writes attributes in double quotes, keeps the CDATA section and escapes the ampersand
    // again.
    EXPECT_EQ(item.xml(),
              QStringLiteral("<item id=\"7\"><content:encoded><![CDATA[<b>x</b>]]> &amp; "
                             "y</content:encoded></item>"));

    // A prefix with no xmlns declaration is not an error; the name is still split into prefix and
    // local name.
    const XmlNode undeclared = item.nextSibling();
    EXPECT_EQ(undeclared.localName(), QStringLiteral("tag"));
    EXPECT_EQ(undeclared.prefix(), QStringLiteral("undeclared"));

    // The document's own text loads again as the same document.
    XmlDocument again;
    // Reloading xml() must give the same content, checked on the CDATA-carrying element.
    ASSERT_TRUE(again.loadXml(doc.xml()));
    EXPECT_EQ(again.documentElement().firstChild().firstChild().text(), encoded.text());
}

TEST(XmlDocument, BillionLaughsIsRejectedOrInert) {
    XmlDocument doc;
    // Either outcome passes: a refusal with an error code, or a load whose expanded text stays
    // under a million characters.
    if (doc.load(fixturePath(QStringLiteral("billion_laughs.xml"))))
        EXPECT_LT(doc.documentElement().text().size(), 1000000);
    else
        EXPECT_NE(doc.parseError().code, 0);
}

// Two routes name the same file: a SYSTEM entity in the internal subset and an external DTD.
// Contents are checked only when the load succeeds, so a refusal also passes.
TEST(XmlDocument, ExternalEntitiesAreNeverRead) {
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    testsupport::writeFile(secret, "TOP-SECRET");
    const QByteArray withEntity = "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY s SYSTEM 'file://" +
                                  secret.toUtf8() + "'>]><r>&s;</r>";
    const QByteArray withDtd =
        "<?xml version='1.0'?><!DOCTYPE r SYSTEM 'file://" + secret.toUtf8() + "'><r>x</r>";
    for (const QByteArray& bytes : {withEntity, withDtd}) {
        XmlDocument doc;
        if (doc.loadBytes(bytes)) {
            EXPECT_FALSE(doc.xml().contains(QStringLiteral("TOP-SECRET")));
            EXPECT_FALSE(doc.documentElement().text().contains(QStringLiteral("TOP-SECRET")));
        }
    }
}

TEST(XmlDocument, UndeclaredEntitiesUnderAnExternalDtd) {
    // Known to HTML 4: expanded (see the feed parser's tests); unknown: the load fails and says
    // why.
    XmlDocument unknown;
    // With an external DTD present, an undeclared entity outside the HTML set still fails, and the
    // reason names the entity.
    EXPECT_FALSE(unknown.load(fixturePath(QStringLiteral("feeds/rss091_unknown_entity.xml"))));
    EXPECT_EQ(unknown.parseError().code, 26); // XML_ERR_UNDECLARED_ENTITY
    EXPECT_EQ(unknown.parseError().line, 6);
    EXPECT_TRUE(unknown.parseError().reason.contains(QStringLiteral("notanentity")))
        << unknown.parseError().reason.toStdString();

    // The document's own declaration wins over the HTML set.
    XmlDocument own;
    // Here eacute is declared in the internal subset, so it expands to "E" rather than to the HTML
    // character.
    ASSERT_TRUE(own.loadBytes("<!DOCTYPE r SYSTEM 'r.dtd' [<!ENTITY eacute 'E'>]><r>&eacute;</r>"));
    EXPECT_EQ(own.documentElement().text(), QStringLiteral("E"));
    // Entities in attribute values too.
    XmlDocument attribute;
    // With an external DTD, HTML entities are also expanded inside attribute values, for both
    // attribute lookups.
    ASSERT_TRUE(attribute.loadBytes("<!DOCTYPE r SYSTEM 'r.dtd'><r a='&copy;'/>"));
    EXPECT_EQ(attribute.documentElement().attribute(QStringLiteral("a")), QStringLiteral("©"));
    EXPECT_EQ(attribute.documentElement().attributeIgnoringCase("A"), QStringLiteral("©"));
    // Without an external DTD nothing changes: an undeclared entity is a fatal error.
    for (const QByteArray& bytes : {QByteArray("<r>&eacute;</r>"),
                                    QByteArray("<!DOCTYPE r [<!ELEMENT r ANY>]><r>&eacute;</r>")}) {
        // Both inputs lack an external DTD: one has no DOCTYPE at all, and the other has only an
        // internal subset.
        XmlDocument plain;
        EXPECT_FALSE(plain.loadBytes(bytes)) << bytes.constData();
        EXPECT_EQ(plain.parseError().code, 26) << bytes.constData();
    }
    // The document still reads back as itself.
    XmlDocument expanded;
    // A PUBLIC identifier also counts as an external DTD, so &eacute; and &nbsp; expand to é and
    // U+00A0.
    ASSERT_TRUE(expanded.loadBytes("<!DOCTYPE r PUBLIC 'p' 'r.dtd'><r>Caf&eacute;&nbsp;</r>"));
    XmlDocument again;
    // Whatever xml() writes for the expanded entities, loading it again must yield the same text.
    ASSERT_TRUE(again.loadXml(expanded.xml())) << expanded.xml().toStdString();
    EXPECT_EQ(again.documentElement().text(), QStringLiteral("Café\u00A0"));
}

// Only whitespace, optionally after a byte-order mark, may come before the declaration. Any text
// or comment before it fails the load.
TEST(XmlDocument, BlanksBeforeTheDeclarationOnly) {
    const QByteArray chinese = QStringLiteral("中文").toUtf8();
    const struct {
        QByteArray bytes;
        bool loads;
        // The default hint is applied to each case that names none, and a declaration after the
        // blanks must still win over it.
        QByteArray hint = "GB2312"; // must not override a declaration behind the blanks
    } cases[] = {
        {"\n\n<?xml version='1.0' encoding='UTF-8'?><t>" + chinese + "</t>", true},
        {"\xEF\xBB\xBF \t\r\n<?xml version='1.0' encoding='UTF-8'?><t>" + chinese + "</t>", true},
        {"\n<t>" + chinese + "</t>", true, "UTF-8"},
        {"x\n<?xml version='1.0'?><t/>", false},
        {"\n<!-- c --><?xml version='1.0'?><t/>", false},
        {"\n \n", false},
    };
    // In the third case there is no declaration and the hint is UTF-8, so the hint decides the
    // decoding.
    for (const auto& c : cases) {
        XmlDocument doc;
        EXPECT_EQ(doc.loadBytes(c.bytes, c.hint), c.loads) << c.bytes.constData();
        if (c.loads)
            EXPECT_EQ(doc.documentElement().text(), QStringLiteral("中文")) << c.bytes.constData();
    }
    // UTF-16 with its byte-order mark.
    const QString text = QStringLiteral("\r\n<?xml version='1.0' encoding='UTF-16'?><t>中文</t>");
    // The FF FE mark comes first, followed by the raw UTF-16 code units of the text.
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    XmlDocument doc;
    // No hint is passed, so the byte-order mark and the UTF-16 declaration alone must decode the
    // text.
    ASSERT_TRUE(doc.loadBytes(utf16)) << doc.parseError().reason.toStdString();
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("中文"));
}

TEST(XmlDocument, ReportsTheErrorThatStoppedTheParse) {
    XmlDocument doc;
    EXPECT_FALSE(doc.load(fixturePath(QStringLiteral("feeds/fatal_then_namespace.xml"))));
    EXPECT_EQ(doc.parseError().code, 76); // XML_ERR_TAG_NAME_MISMATCH, not the namespace warning
    EXPECT_EQ(doc.parseError().line, 5);
    EXPECT_GT(doc.parseError().column, 0);
    EXPECT_TRUE(doc.parseError().reason.contains(QStringLiteral("title")))
        << doc.parseError().reason.toStdString();
}
