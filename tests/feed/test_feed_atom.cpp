/*
 * Checks that Atom 1.0 and 0.3 documents fill the same channel and item model that RSS uses. Each
 * fixture is loaded into an XmlDocument and passed to clsRSS::parseXML, and the resulting channels
 * and items are compared field by field. A table of roots shows which namespaces make a feed. A
 * round trip writes each parsed feed as RSS 2.0 cache text, encodes it with cp936 under a GB2312
 * declaration, reads it back and requires no difference.
 */
#include "core/feed/clsRSS.h"
#include "platform/Cp936.h"
#include "platform/XmlDocument.h"
#include "support/FeedCompare.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Returns -1 when the fixture cannot be loaded and otherwise parseXML's own result, so a caller
// asserting 0 catches both a missing file and a failed parse.
qint32 parseFile(clsRSS& rss, const char* name) {
    XmlDocument doc;
    if (!doc.load(testsupport::fixturePath(QStringLiteral("feeds/") + QString::fromUtf8(name))))
        return -1;
    return rss.parseXML(doc);
}

// Expected texts for one item, in the order expectEntries checks them; an empty string means the
// field must come out empty.
struct EntrySpec {
    const char* title;
    const char* link;
    const char* description;
    const char* content;
    const char* date;
    const char* guid;
    const char* author;
    const char* category;
};

// Items are checked in feed order through the 1-based Item(n), and the count is asserted first so
// Item(n) is only asked for entries that exist. ASSERT_EQ here returns from this helper only. Keys
// run RSSItem1, RSSItem2 and so on in order, and every freshly parsed item has status 0.
void expectEntries(const clsRSSChannel& ch, std::initializer_list<EntrySpec> entries) {
    ASSERT_EQ(ch.objColItems.Count(), qint32(entries.size()));
    qint32 n = 1;
    for (const EntrySpec& e : entries) {
        const clsRSSItem* item = ch.objColItems.Item(n);
        const QString at = QStringLiteral("entry %1").arg(n);
        EXPECT_EQ(item->strKey, QStringLiteral("RSSItem%1").arg(n));
        EXPECT_EQ(item->strTitle, QString::fromUtf8(e.title)) << at.toStdString();
        EXPECT_EQ(item->strLink, QString::fromUtf8(e.link)) << at.toStdString();
        EXPECT_EQ(item->strDescription, QString::fromUtf8(e.description)) << at.toStdString();
        EXPECT_EQ(item->strContent, QString::fromUtf8(e.content)) << at.toStdString();
        EXPECT_EQ(item->strPubDate, QString::fromUtf8(e.date)) << at.toStdString();
        EXPECT_EQ(item->strGuid, QString::fromUtf8(e.guid)) << at.toStdString();
        EXPECT_EQ(item->strAuthor, QString::fromUtf8(e.author)) << at.toStdString();
        EXPECT_EQ(item->strCategory, QString::fromUtf8(e.category)) << at.toStdString();
        EXPECT_EQ(item->intStatus, 0);
        ++n;
    }
}

} // namespace

TEST(AtomFeed, Atom10ChannelAndEntries) {
    clsRSS rss;
    ASSERT_EQ(parseFile(rss, "atom10.xml"), 0);
    ASSERT_EQ(rss.objColChannels.Count(), 1);
    // Channels are also 1-based, with keys numbered from RSSChannel1.
    const clsRSSChannel* ch = rss.objColChannels.Item(1);
    EXPECT_EQ(ch->strKey, QStringLiteral("RSSChannel1"));
    EXPECT_EQ(ch->strTitle, QStringLiteral("Example & Blog"));
    EXPECT_EQ(ch->strURL, QStringLiteral("https://blog.example/")); // never rel="self"
    EXPECT_EQ(ch->strDescription, QStringLiteral("<b>Notes</b> on things"));
    EXPECT_EQ(ch->strPubDate, QStringLiteral("2026-12-10T18:30:02Z"));
    EXPECT_EQ(ch->strGenerator, QStringLiteral("Hexo"));
    expectEntries(*ch, {
                           // html title keeps its markup as text; alternate link, not replies or
                           // self; summary is plain text, escaped; published before updated; feed
                           // author not used when the entry has its own; every category term.
                           {"Fish &amp; <i>chips</i>", "https://blog.example/1",
                            "Plain &lt;text&gt; &amp; more", "<p>The <b>whole</b> story</p>",
                            "2026-12-09T08:00:00Z", "tag:blog.example,2026:1", "Ann", "food, uk"},
                           // xhtml content: the markup inside its div, as description too; a link
                           // without rel resolved against xml:base; media:title passed over.
                           {"XHTML content, relative link", "https://blog.example/posts/2",
                            "<p>Some <em>markup</em></p>", "<p>Some <em>markup</em></p>",
                            "2026-12-08T08:00:00Z", "tag:blog.example,2026:2", "Feed Author", ""},
                           // No link, no title.
                           {"", "", "An entry without link or title", "", "2026-12-07T08:00:00Z",
                            "tag:blog.example,2026:3", "Feed Author", ""},
                           // Only an enclosure link: it is the first link, so also the item's link.
                           {"Episode with an enclosure", "https://media.example/ep4.mp3", "", "",
                            "2026-12-06T08:00:00Z", "tag:blog.example,2026:4", "Feed Author", ""},
                       });
    // Entry 4 has only an enclosure link, so its URL, length and type land in the enclosure
    // fields, while entry 1, which has none, leaves them empty.
    const clsRSSItem* episode = ch->objColItems.Item(4);
    EXPECT_EQ(episode->strEnclosureURL, QStringLiteral("https://media.example/ep4.mp3"));
    EXPECT_EQ(episode->strEnclosureLength, QStringLiteral("12345678"));
    EXPECT_EQ(episode->strEnclosureType, QStringLiteral("audio/mpeg"));
    EXPECT_TRUE(ch->objColItems.Item(1)->strEnclosureURL.isEmpty());
}

TEST(AtomFeed, Atom03ChannelAndEntries) {
    clsRSS rss;
    ASSERT_EQ(parseFile(rss, "atom03.xml"), 0);
    ASSERT_EQ(rss.objColChannels.Count(), 1);
    const clsRSSChannel* ch = rss.objColChannels.Item(1);
    EXPECT_EQ(ch->strTitle, QStringLiteral("Old &lt;Atom&gt;")); // escaped mode: markup as text
    EXPECT_EQ(ch->strURL, QStringLiteral("http://old.example/"));
    EXPECT_EQ(ch->strDescription, QStringLiteral("Still out there"));
    EXPECT_EQ(ch->strPubDate, QStringLiteral("2005-07-31T12:29:29Z"));
    expectEntries(
        *ch, {
                 {"First 0.3 entry", "http://old.example/2005/07/31/first", "Short",
                  "Long <b>text</b>", "2005-07-31T12:00:00Z", "tag:old.example,2005:1", "Mark", ""},
                 // No issued date: modified; no summary: the content.
                 {"Second", "http://old.example/2005/07/30/second", "<p>Escaped</p>",
                  "<p>Escaped</p>", "2005-07-30T09:00:00Z", "tag:old.example,2005:2", "Mark", ""},
             });
}

// The root counts as a feed by its namespace, not by its name alone. The 1.0 namespace, with or
// without a prefix, and the 0.3 namespace each give one channel even when there are no entries; no
// namespace or another one gives none. parseXML still returns 0 in every row, so an unrecognised
// root is an empty result, not an error.
TEST(AtomFeed, OnlyTheAtomNamespacesMakeAFeed) {
    const struct {
        const char* text;
        int channels;
    } cases[] = {
        {"<feed xmlns='http://www.w3.org/2005/Atom'><entry/></feed>", 1},
        {"<a:feed xmlns:a='http://www.w3.org/2005/Atom'><a:title>T</a:title></a:feed>", 1},
        {"<feed xmlns='http://purl.org/atom/ns#'/>", 1},
        {"<feed><entry><title>no namespace</title></entry></feed>", 0},
        {"<feed xmlns='urn:other'><entry/></feed>", 0},
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        ASSERT_TRUE(doc.loadBytes(c.text)) << c.text;
        clsRSS rss;
        EXPECT_EQ(rss.parseXML(doc), 0) << c.text;
        EXPECT_EQ(rss.objColChannels.Count(), c.channels) << c.text;
    }
}

TEST(AtomFeed, StoredAsTheCacheFileAndReadBackUnchanged) {
    for (const char* name : {"atom10.xml", "atom03.xml"}) {
        clsRSS atom;
        ASSERT_EQ(parseFile(atom, name), 0) << name;
        // The declaration names GB2312 while cp936 does the encoding, so loadBytes must decode
        // these bytes correctly for the round trip to hold.
        const QByteArray cache = cp936::fromUnicode(
            QStringLiteral("<?xml version='1.0' encoding='GB2312'?>\r\n") + atom.getXML());
        // The cache is written as RSS 2.0 even for Atom input.
        EXPECT_TRUE(cache.contains("<rss version='2.0'")) << name;
        XmlDocument doc;
        ASSERT_TRUE(doc.loadBytes(cache)) << name;
        clsRSS back;
        ASSERT_EQ(back.parseXML(doc), 0) << name;
        // feedDifference gives an empty string when the two feeds match and a non-empty one
        // otherwise, so any field lost in the RSS form fails here.
        EXPECT_EQ(testsupport::feedDifference(atom, back), QString()) << name;
    }
}
