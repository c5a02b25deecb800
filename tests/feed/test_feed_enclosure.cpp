/*
 * Follows an item's enclosure through each path it takes. It is read from an RSS fixture, written
 * to cp936 cache bytes and read back, rendered as a download row by writeHTML, and sized for
 * people by enclosuretext::details. The cache checks compare bytes, so the written form must stay
 * identical on a second write.
 */
#include "core/feed/EnclosureText.h"
#include "core/feed/PageFile.h"
#include "core/feed/clsRSS.h"
#include "platform/Cp936.h"
#include "platform/XmlDocument.h"
#include "support/FeedCompare.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

const QString kHead = QStringLiteral("<?xml version='1.0' encoding='GB2312'?>\r\n");

// parseXML runs only if the bytes loaded, and the result is true only when both steps succeed and
// parseXML returns 0.
bool parseBytes(clsRSS& rss, const QByteArray& bytes) {
    XmlDocument doc;
    return doc.loadBytes(bytes) && rss.parseXML(doc) == 0;
}

} // namespace

TEST(Enclosure, RssEnclosureIsReadStoredByteForByteAndReadBack) {
    clsRSS rss;
    ASSERT_TRUE(
        parseBytes(rss, testsupport::readFixture(QStringLiteral("feeds/rss_enclosure.xml"))));
    const clsRSSItem* item = rss.objColChannels.Item(1)->objColItems.Item(1);
    // The first enclosure; later ones are passed over.
    EXPECT_EQ(item->strEnclosureURL, QStringLiteral("http://pod.example/ep2.mp3?a=1&b='2'"));
    EXPECT_EQ(item->strEnclosureLength, QStringLiteral("34567890"));
    EXPECT_EQ(item->strEnclosureType, QStringLiteral("audio/mpeg"));
    EXPECT_EQ(item->strGuid, QStringLiteral("pod-ep-2"));

    // The written cache must equal the fixture byte for byte, so any change in how getXML quotes,
    // orders or ends its output fails here.
    const QByteArray cache = cp936::fromUnicode(kHead + rss.getXML());
    EXPECT_EQ(cache, testsupport::readFixture(QStringLiteral("feeds/cache_enclosure.xml")));
    clsRSS back;
    ASSERT_TRUE(parseBytes(back, cache));
    EXPECT_EQ(testsupport::feedDifference(rss, back), QString());
    // Writing the read-back feed again yields the same bytes, so read and write form a stable
    // cycle.
    EXPECT_EQ(cp936::fromUnicode(kHead + back.getXML()), cache);
}

TEST(Enclosure, AttributeValuesSurviveTheCacheFile) {
    clsRSS rss;
    clsRSSItem* item = rss.objColChannels.Add()->objColItems.Add();
    // Quotes, markup characters, tab, line breaks, non-BMP and Cyrillic text and a control
    // character together test attribute escaping.
    item->strEnclosureURL = QStringLiteral("http://x/a b&c<d>'e\"f\tg\r\nh😀й\x01");
    item->strEnclosureType = QStringLiteral("audio/ogg");
    clsRSS back;
    ASSERT_TRUE(parseBytes(back, cp936::fromUnicode(kHead + rss.getXML())));
    const clsRSSItem* read = back.objColChannels.Item(1)->objColItems.Item(1);
    // Only the control character, which XML cannot hold, is gone.
    EXPECT_EQ(read->strEnclosureURL, QStringLiteral("http://x/a b&c<d>'e\"f\tg\r\nh😀й"));
    EXPECT_EQ(read->strEnclosureType, QStringLiteral("audio/ogg"));
    EXPECT_TRUE(read->strEnclosureLength.isEmpty());

    // An item without enclosure writes no element at all.
    clsRSS plain;
    plain.objColChannels.Add()->objColItems.Add()->strTitle = QStringLiteral("t");
    EXPECT_FALSE(plain.getXML().contains(QStringLiteral("enclosure")));
}

TEST(Enclosure, PageOffersTheFileUnderTheDescription) {
    clsRSS rss;
    clsRSSItem* item = rss.objColChannels.Add()->objColItems.Add();
    item->strTitle = QStringLiteral("Ep");
    item->strDescription = QStringLiteral("<p>Show notes</p>");
    // On the page the surrounding blanks are trimmed. The href keeps the percent escapes but
    // writes & and ' as &amp; and &#39;. The link text is the path's file name with its escapes
    // decoded and the query dropped.
    item->strEnclosureURL =
        QStringLiteral(" http://pod.example/show/%E7%AC%AC1%E9%9B%86.mp3?x=1&y='2' ");
    item->strEnclosureLength = QStringLiteral("34567890");
    item->strEnclosureType = QStringLiteral("audio/mpeg");
    clsRSSItem* bare = rss.objColChannels.Item(1)->objColItems.Add();
    bare->strEnclosureURL = QStringLiteral("http://pod.example/");
    PageFile page;
    rss.writeHTML(page);
    const QString text = page.text();
    const QString row = QStringLiteral(
        "<DIV class='itemEnclosure'>附件:&nbsp;<A "
        "href='http://pod.example/show/%E7%AC%AC1%E9%9B%86.mp3?x=1&amp;y=&#39;2&#39;'>第1集.mp3</"
        "A>&nbsp;(audio/mpeg, 33.0 MB)</DIV>\r\n");
    // The row must follow the description directly and come before the item's closing DIV and its
    // itemDetails block.
    EXPECT_TRUE(text.contains(QStringLiteral("<p>Show notes</p>\r\n") + row +
                              QStringLiteral("</DIV>\r\n<p></p>\r\n<DIV class='itemDetails'>")))
        << qPrintable(text);
    // With no file name in the path, the link text is the whole address; with no type or length,
    // the details part is left out.
    EXPECT_TRUE(
        text.contains(QStringLiteral("<DIV class='itemEnclosure'>附件:&nbsp;<A "
                                     "href='http://pod.example/'>http://pod.example/</A></DIV>")));
    // An item without an enclosure has no such row.
    EXPECT_EQ(text.count(QStringLiteral("itemEnclosure")), 2);
}

// Lengths are scaled by 1024 with one decimal: 34567890 / 1048576 ≈ 32.97 gives 33.0 MB, 1536 /
// 1024 gives 1.5 KB, and 5368709120 / 1024³ gives 5.0 GB. Below 1024 the raw count is shown with
// its byte unit. A type alone gives just the type, a blank type is dropped, and a zero, negative,
// non-numeric or blank length with no type gives an empty string.
TEST(Enclosure, SizesAndDetailsForPeople) {
    const struct {
        const char* type;
        const char* length;
        const char* details;
    } cases[] = {
        {"audio/mpeg", "34567890", "(audio/mpeg, 33.0 MB)"},
        {"", "812", "(812 字节)"},
        {"video/mp4", "", "(video/mp4)"},
        {"", "1536", "(1.5 KB)"},
        {"audio/x-m4a", "5368709120", "(audio/x-m4a, 5.0 GB)"},
        {"", "0", ""},
        {"", "-5", ""},
        {"", "unknown", ""},
        {" ", " ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(enclosuretext::details(QString::fromUtf8(c.type), QString::fromUtf8(c.length)),
                  QString::fromUtf8(c.details))
            << c.type << " " << c.length;
}
