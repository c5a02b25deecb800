/*
 * Tests two-stage feed reading. xmlrepair::repairReferences rewrites entity and character
 * references in raw bytes. XmlDocument::loadFeed and loadFeedBytes succeed through a second,
 * lenient reading when the strict parse fails, and readLeniently() records this. Each loaded
 * document is passed to clsRSS::parseXML, and its channel and item collections, indexed from 1 by
 * Item(), show what survived. Refusal cases check that HTML, truncated feeds, empty bodies and
 * plain text still fail. They also check that the lenient path neither pulls external entity files
 * into the document nor lifts the entity expansion limits.
 */
#include "core/feed/clsRSS.h"
#include "platform/XmlDocument.h"
#include "platform/XmlRepair.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds the path of a fixture under the "feeds/" directory.
QString fixture(const char* name) {
    return testsupport::fixturePath(QStringLiteral("feeds/") + QString::fromUtf8(name));
}

} // namespace

TEST(XmlRepair, ReferencesOutsideMarkupSections) {
    // The cases cover the following: named HTML entities become decimal references (&nbsp; to
    // &#160;) while the five predefined ones stay. References to code points 0, 0x1F, 0xD800 and
    // 1114112 are dropped, while 65, 0x10FFFF and 9 stay. Bare and malformed ampersands become
    // &amp;. CDATA, comments and processing instructions are left alone, as are entities declared
    // in the document.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<a>&nbsp;&eacute;&amp;&lt;&gt;&quot;&apos;</a>",
         "<a>&#160;&#233;&amp;&lt;&gt;&quot;&apos;</a>"},
        {"<a>x&#0;y&#x1F;z&#xD800;&#65;&#x10FFFF;&#1114112;&#9;</a>",
         "<a>xyz&#65;&#x10FFFF;&#9;</a>"},
        {"<a href='?a=1&b=2'>R&D & co</a>", "<a href='?a=1&amp;b=2'>R&amp;D &amp; co</a>"},
        {"<a>&bogus; &#; &#x; &#12a;</a>", "<a>&amp;bogus; &amp;#; &amp;#x; &amp;#12a;</a>"},
        {"<a><![CDATA[&nbsp; &#0; & ]]>&nbsp;</a>", "<a><![CDATA[&nbsp; &#0; & ]]>&#160;</a>"},
        {"<!-- &nbsp; & --><?pi & ?><a/>", "<!-- &nbsp; & --><?pi & ?><a/>"},
        {"<!DOCTYPE a [<!ENTITY me \"x&#38;y\">]><a>&me;&nbsp;</a>",
         "<!DOCTYPE a [<!ENTITY me \"x&#38;y\">]><a>&me;&#160;</a>"},
        // GBK, Shift_JIS and Big5 bytes never stand for '&', ';' or '<'.
        {"<a>\xb5\xda\x26nbsp;\x95\x5c&#0;</a>", "<a>\xb5\xda&#160;\x95\x5c</a>"},
    };
    for (const auto& c : cases) {
        bool changed = false;
        // The changed flag must be set exactly when the output differs from the input, which
        // qstrcmp checks.
        const QByteArray out = xmlrepair::repairReferences(c.in, &changed);
        EXPECT_EQ(out, QByteArray(c.out)) << c.in;
        EXPECT_EQ(changed, qstrcmp(c.in, c.out) != 0) << c.in;
    }
    // For libxml2's recovery, the predefined entities become character references too.
    EXPECT_EQ(
        xmlrepair::repairReferences(
            "<a b='&quot;&apos;'>&amp;&lt;&gt;&nbsp;&x; & <![CDATA[&amp;]]></a>", nullptr,
            xmlrepair::Predefined::Numeric),
        QByteArray("<a b='&#34;&#39;'>&#38;&#60;&#62;&#160;&#38;x; &#38; <![CDATA[&amp;]]></a>"));
    // UTF-16 is left alone.
    const QByteArray utf16("\xFF\xFE<\0a\0>\0&\0", 10);
    // A UTF-16 byte-order mark makes the function return its input unchanged.
    EXPECT_EQ(xmlrepair::repairReferences(utf16), utf16);
}

// Each fixture fails a strict load, then must load through both loadFeed and loadFeedBytes, with
// identical results from the path and from the bytes.
TEST(XmlLenient, NotQuiteXmlFeedsReadOnTheSecondReading) {
    const struct {
        const char* name;
        const char* channelTitle;
        const char* firstTitle;
        int items;
    } cases[] = {
        {"lenient_char_refs.xml", "Null reference", "AB  C D A", 2},
        {"lenient_html_entities.xml", "Non\u00a0breaking & \u00e9t\u00e9", "caf\u00e9\u2014\u2026",
         1},
        {"lenient_latin1.xml", "Caf\u00e9 \u201cquoted\u201d \u20ac", "Na\u00efve r\u00e9sum\u00e9",
         1},
        {"lenient_recover.xml", "Broken", "Twice the same attribute", 2},
    };
    for (const auto& c : cases) {
        XmlDocument strict;
        EXPECT_FALSE(strict.load(fixture(c.name))) << c.name; // the strict reading refuses it
        for (bool fromBytes : {false, true}) {
            XmlDocument doc;
            const bool loaded =
                fromBytes
                    ? doc.loadFeedBytes(testsupport::readFixture(QStringLiteral("feeds/") + c.name))
                    : doc.loadFeed(fixture(c.name));
            ASSERT_TRUE(loaded) << c.name << " " << qPrintable(doc.parseError().reason);
            EXPECT_TRUE(doc.readLeniently()) << c.name;
            // After the lenient success, the strict reading's error is no longer reported.
            EXPECT_EQ(doc.parseError().code, 0) << c.name;
            clsRSS rss;
            // parseXML must return 0 for every fixture, and each must yield exactly one channel.
            ASSERT_EQ(rss.parseXML(doc), 0) << c.name;
            ASSERT_EQ(rss.objColChannels.Count(), 1) << c.name;
            const clsRSSChannel* ch = rss.objColChannels.Item(1);
            EXPECT_EQ(ch->strTitle, QString::fromUtf8(c.channelTitle)) << c.name;
            ASSERT_EQ(ch->objColItems.Count(), c.items) << c.name;
            // Both sides are compared after simplified(), so line breaks and runs of spaces in the
            // fixtures do not matter.
            EXPECT_EQ(ch->objColItems.Item(1)->strTitle.simplified(),
                      QString::fromUtf8(c.firstTitle).simplified())
                << c.name;
        }
    }
    // The stray ampersand of an address is kept as an ampersand.
    XmlDocument doc;
    // In the second item of this fixture, the bare ampersand in the link must come through as one
    // literal '&'.
    ASSERT_TRUE(doc.loadFeed(fixture("lenient_recover.xml")));
    clsRSS rss;
    rss.parseXML(doc);
    EXPECT_EQ(rss.objColChannels.Item(1)->objColItems.Item(2)->strLink,
              QStringLiteral("http://broken.example/2?a=1&b=2"));
}

TEST(XmlLenient, WellFormedFeedsAndOtherDocumentsAreNotReadLeniently) {
    // A well-formed feed is read strictly, exactly as before.
    XmlDocument feed;
    ASSERT_TRUE(feed.loadFeed(fixture("rss091_entities.xml")));
    EXPECT_FALSE(feed.readLeniently());
    // Declared UTF-8 decides; the HTTP charset decides over Windows-1252.
    XmlDocument charset;
    // The body has no declaration, and &nbsp; keeps it from being well-formed. The title must come
    // out as é followed by U+00A0, decoded by the given charset.
    ASSERT_TRUE(charset.loadFeedBytes("<rss><channel><title>\xe9&nbsp;</title></channel></rss>",
                                      "ISO-8859-2"));
    clsRSS rss;
    rss.parseXML(charset);
    EXPECT_EQ(rss.objColChannels.Item(1)->strTitle, QStringLiteral("\u00e9\u00a0"));

    const struct {
        const char* what;
        QByteArray bytes;
    } refused[] = {
        {"an HTML page", "<html><body>Not XML<br>&nbsp;</body></html>"},
        {"a truncated feed", "<?xml version='1.0'?><rss><channel><title>T</title><item><tit"},
        {"a truncated feed with a stray ampersand",
         "<rss><channel><title>A & B</title><item><title>x</title></item>"},
        {"an empty body", ""},
        {"plain text", "Service unavailable"},
    };
    // For every refused input the load fails, nothing is loaded, readLeniently stays false and an
    // error code remains. A repaired ampersand cannot make up for missing end tags.
    for (const auto& r : refused) {
        XmlDocument doc;
        EXPECT_FALSE(doc.loadFeedBytes(r.bytes)) << r.what;
        EXPECT_FALSE(doc.isLoaded()) << r.what;
        EXPECT_FALSE(doc.readLeniently()) << r.what;
        EXPECT_NE(doc.parseError().code, 0) << r.what;
    }
}

TEST(XmlLenient, NothingIsFetchedAndEntityLimitsHold) {
    // An external entity in a feed that also needs the lenient reading: the
    // file it names is never read into the document.
    const QByteArray xxe = "<?xml version='1.0'?><!DOCTYPE rss [<!ENTITY x SYSTEM "
                           "'file:///etc/hostname'>]><rss><channel><title>&x;&nbsp;&#0;</title>"
                           "</channel></rss>";
    XmlDocument doc;
    // &nbsp; and &#0; force the lenient reading. The expected title below is just U+00A0 because
    // &#0; is dropped and &x; contributes nothing.
    ASSERT_TRUE(doc.loadFeedBytes(xxe));
    EXPECT_TRUE(doc.readLeniently());
    clsRSS rss;
    rss.parseXML(doc);
    ASSERT_EQ(rss.objColChannels.Count(), 1);
    EXPECT_EQ(rss.objColChannels.Item(1)->strTitle, QStringLiteral("\u00a0"));

    // Exponential entities stay refused on the second reading too.
    XmlDocument laughs;
    // The billion-laughs fixture is refused as a feed as well as a plain document.
    EXPECT_FALSE(laughs.loadFeed(testsupport::fixturePath(QStringLiteral("billion_laughs.xml"))));
    EXPECT_FALSE(laughs.isLoaded());
    const QByteArray feedLaughs = testsupport::readFixture(QStringLiteral("billion_laughs.xml"))
                                      .replace("<lolz>", "<rss><channel><title>")
                                      .replace("</lolz>", "&#0;</title></channel></rss>");
    // Guards that the replacement really happened; otherwise the refusal below would prove
    // nothing.
    ASSERT_TRUE(feedLaughs.contains("<rss>"));
    XmlDocument feed;
    EXPECT_FALSE(feed.loadFeedBytes(feedLaughs));
    EXPECT_FALSE(feed.isLoaded());
}
