#include "core/feed/FeedText.h"
#include "core/feed/clsRSS.h"
#include "platform/XmlDocument.h"
#include "support/FeedCompare.h"
#include "support/TestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

struct ItemSpec {
    const char* link;
    const char* date;
    const char* title;
    qint32 status = 0;
};
struct ChannelSpec {
    const char* title;
    std::initializer_list<ItemSpec> items;
};

void build(clsRSS& rss, std::initializer_list<ChannelSpec> channels) {
    for (const ChannelSpec& c : channels) {
        clsRSSChannel* ch = rss.objColChannels.Add();
        ch->strTitle = QString::fromUtf8(c.title);
        ch->strCopyright = QStringLiteral("(c) ") + ch->strTitle;
        ch->strDescription = QStringLiteral("about ") + ch->strTitle;
        for (const ItemSpec& i : c.items) {
            clsRSSItem* item = ch->objColItems.Add();
            item->strLink = QString::fromUtf8(i.link);
            item->strPubDate = QString::fromUtf8(i.date);
            item->strTitle = QString::fromUtf8(i.title);
            item->strDescription = QStringLiteral("text of ") + item->strTitle;
            item->intStatus = i.status;
        }
    }
}

// Items with a link are the same when their links are; items without one by
// guid, else enclosure address, else title and date.
bool sameItem(const clsRSSItem& a, const clsRSSItem& b) {
    if (!a.strLink.isEmpty() || !b.strLink.isEmpty())
        return a.strLink == b.strLink;
    if (!a.strGuid.isEmpty() || !b.strGuid.isEmpty())
        return a.strGuid == b.strGuid;
    if (!a.strEnclosureURL.isEmpty() || !b.strEnclosureURL.isEmpty())
        return a.strEnclosureURL == b.strEnclosureURL;
    return a.strTitle == b.strTitle &&
           feedtext::compareForm(a.strPubDate) == feedtext::compareForm(b.strPubDate);
}

// The merge rules exactly as stated, item by item over every stored item.
bool mergeByTheRules(clsRSS& stored, const clsRSS& fresh) {
    using feedtext::compareForm;
    bool changed = false;
    // One channel on each side: the same channel whatever the titles.
    const bool oneEach = stored.objColChannels.Count() == 1 && fresh.objColChannels.Count() == 1;
    for (const auto& n : fresh.objColChannels) {
        bool matched = false;
        for (qint32 c = 1; c <= stored.objColChannels.Count(); ++c) {
            clsRSSChannel* o = stored.objColChannels.Item(c);
            if (!oneEach && compareForm(n->strTitle) != compareForm(o->strTitle))
                continue;
            matched = true;
            o->copyFieldsFrom(*n);
            for (const auto& i : n->objColItems) {
                // Found without change: a stored item has this link and this date.
                bool unchanged = false;
                for (qint32 s = 1; s <= o->objColItems.Count(); ++s) {
                    const clsRSSItem* si = o->objColItems.Item(s);
                    if (sameItem(*si, *i) &&
                        compareForm(si->strPubDate) == compareForm(i->strPubDate))
                        unchanged = true;
                }
                if (unchanged)
                    continue;
                bool found = false;
                for (qint32 s = 1; s <= o->objColItems.Count(); ++s) {
                    clsRSSItem* si = o->objColItems.Item(s);
                    if (!sameItem(*si, *i))
                        continue;
                    found = true;
                    if (si->intStatus != 2 &&
                        compareForm(si->strPubDate) != compareForm(i->strPubDate)) {
                        si->copyTextsFrom(*i);
                        changed = true;
                    }
                }
                if (!found) {
                    clsRSSItem* added = o->objColItems.Add();
                    added->copyTextsFrom(*i);
                    changed = true;
                }
            }
        }
        if (!matched) {
            clsRSSChannel* added = stored.objColChannels.Add();
            added->copyFieldsFrom(*n);
            for (const auto& i : n->objColItems)
                added->objColItems.Add()->copyTextsFrom(*i);
            changed = true;
        }
    }
    return changed;
}

struct Outcome {
    bool changed;
    QStringList rows; // "channel|link|title|status" per stored item
};

Outcome mergeBothWays(std::initializer_list<ChannelSpec> storedSpec,
                      std::initializer_list<ChannelSpec> freshSpec) {
    clsRSS indexed, byRules, fresh;
    build(indexed, storedSpec);
    build(byRules, storedSpec);
    build(fresh, freshSpec);
    const bool a = indexed.mergeFresh(fresh);
    const bool b = mergeByTheRules(byRules, fresh);
    EXPECT_EQ(a, b);
    EXPECT_EQ(testsupport::feedDifference(indexed, byRules), QString());
    Outcome out{a, {}};
    for (const auto& ch : indexed.objColChannels)
        for (const auto& item : ch->objColItems)
            out.rows << QStringLiteral("%1|%2|%3|%4")
                            .arg(ch->strTitle, item->strLink, item->strTitle)
                            .arg(item->intStatus);
    return out;
}

} // namespace

TEST(FeedMerge, NewItemsAppendedStatesKept) {
    const Outcome o = mergeBothWays({{"News", {{"A", "d1", "A", 1}, {"B", "d2", "B", 0}}}},
                                    {{"News", {{"B", "d2", "B"}, {"C", "d3", "C"}}}});
    EXPECT_TRUE(o.changed);
    EXPECT_EQ(o.rows, (QStringList{"News|A|A|1", "News|B|B|0", "News|C|C|0"}));
}

TEST(FeedMerge, IdenticalFreshCopyChangesNothing) {
    const Outcome o = mergeBothWays({{"News", {{"A", "d1", "A", 1}, {"B", "d2", "B", 2}}}},
                                    {{"News", {{"A", "d1", "A"}, {"B", "d2", "B"}}}});
    EXPECT_FALSE(o.changed);
    EXPECT_EQ(o.rows, (QStringList{"News|A|A|1", "News|B|B|2"}));
}

TEST(FeedMerge, DatesDecideUpdatesOfReadAndDeletedItems) {
    const Outcome o = mergeBothWays(
        {{"News",
          {{"A", "Mon 1", "old A", 1}, {"B", "Mon 1", "old B", 1}, {"D", "x", "old D", 2}}}},
        {{"News", {{"A", "  mon 1 ", "new A"}, {"B", "Tue 2", "new B"}, {"D", "y", "new D"}}}});
    EXPECT_TRUE(o.changed);
    EXPECT_EQ(o.rows, (QStringList{"News|A|old A|1", "News|B|new B|1", "News|D|old D|2"}));
}

TEST(FeedMerge, ChannelsMatchByTrimmedUpperCasedTitle) {
    clsRSS stored, fresh;
    build(stored, {{"Tech News", {{"A", "1", "A"}}}});
    build(fresh, {{"  tech NEWS ", {{"B", "2", "B"}}}, {"Other", {{"C", "3", "C"}}}});
    ASSERT_TRUE(stored.mergeFresh(fresh));
    ASSERT_EQ(stored.objColChannels.Count(), 2);
    const clsRSSChannel* first = stored.objColChannels.Item(1);
    EXPECT_EQ(first->strTitle, QStringLiteral("  tech NEWS "));      // fields copied...
    EXPECT_EQ(first->strCopyright, QStringLiteral("(c) Tech News")); // ...but not the copyright
    EXPECT_EQ(first->objColItems.Count(), 2);
    const clsRSSChannel* second = stored.objColChannels.Item(2);
    EXPECT_EQ(second->strKey, QStringLiteral("RSSChannel2"));
    EXPECT_TRUE(second->strCopyright.isEmpty());
    EXPECT_EQ(second->objColItems.Item(1)->intStatus, 0);
}

TEST(FeedMerge, EdgeCasesAgreeWithTheRules) {
    // Duplicate links in the fresh copy, matched channel: the first is appended, the second updates
    // it.
    Outcome o =
        mergeBothWays({{"N", {{"A", "1", "A"}}}}, {{"N", {{"X", "1", "X1"}, {"X", "2", "X2"}}}});
    EXPECT_EQ(o.rows, (QStringList{"N|A|A|0", "N|X|X2|0"}));
    // ...and in an unmatched channel both are appended.
    o = mergeBothWays({{"N", {}}, {"O", {}}}, {{"M", {{"X", "1", "X1"}, {"X", "2", "X2"}}}});
    EXPECT_EQ(o.rows, (QStringList{"M|X|X1|0", "M|X|X2|0"}));
    // Duplicate links in the stored copy: every live one is updated, the deleted one is not.
    o = mergeBothWays({{"N", {{"X", "1", "a", 1}, {"X", "1", "b", 2}, {"X", "1", "c", 0}}}},
                      {{"N", {{"X", "2", "z"}}}});
    EXPECT_EQ(o.rows, (QStringList{"N|X|z|1", "N|X|b|2", "N|X|z|0"}));
    // Items without link, guid or enclosure are told apart by title and date.
    o = mergeBothWays({{"N", {{"", "1", "e", 1}}}},
                      {{"N", {{"", "2", "f"}, {"", "3", "g"}, {"", " 1", "e"}}}});
    EXPECT_EQ(o.rows, (QStringList{"N||e|1", "N||f|0", "N||g|0"}));
    // Two stored channels with the same title both take the fresh items.
    o = mergeBothWays({{"N", {}}, {"n ", {{"A", "1", "A"}}}}, {{"N", {{"A", "1", "A"}}}});
    EXPECT_EQ(o.rows, (QStringList{"N|A|A|0", "N|A|A|0"}));
    // A fresh channel appended early in the merge takes a later fresh channel of its title.
    o = mergeBothWays({}, {{"N", {{"A", "1", "A"}}}, {"N", {{"A", "2", "A2"}, {"B", "1", "B"}}}});
    EXPECT_EQ(o.rows, (QStringList{"N|A|A2|0", "N|B|B|0"}));
    // Nothing stored, nothing fresh.
    o = mergeBothWays({}, {});
    EXPECT_FALSE(o.changed);
}

TEST(FeedMerge, FoundWithoutChangeWhenLinkAndDateMatchAStoredItem) {
    // Two stored items of one link with different dates, fresh copy the same: nothing changes
    // (before, each was copied into the other and one headline was lost).
    Outcome o = mergeBothWays({{"N", {{"X", "d1", "one", 1}, {"X", "d2", "two", 0}}}},
                              {{"N", {{"X", "d1", "one"}, {"X", " D2 ", "two"}}}});
    EXPECT_FALSE(o.changed);
    EXPECT_EQ(o.rows, (QStringList{"N|X|one|1", "N|X|two|0"}));
    // A date no stored item of the link has still updates every live one.
    o = mergeBothWays({{"N", {{"X", "d1", "one", 1}, {"X", "d2", "two", 0}}}},
                      {{"N", {{"X", "d1", "one"}, {"X", "d3", "three"}}}});
    EXPECT_TRUE(o.changed);
    EXPECT_EQ(o.rows, (QStringList{"N|X|three|1", "N|X|three|0"}));
    // A deleted stored item with the date also counts: the live one keeps its texts.
    o = mergeBothWays({{"N", {{"X", "d1", "gone", 2}, {"X", "d2", "live", 0}}}},
                      {{"N", {{"X", "d1", "gone"}}}});
    EXPECT_FALSE(o.changed);
    EXPECT_EQ(o.rows, (QStringList{"N|X|gone|2", "N|X|live|0"}));
    // Two fresh items of one link and no stored one still give one item.
    o = mergeBothWays({{"N", {}}}, {{"N", {{"X", "1", "X1"}, {"X", "2", "X2"}, {"X", "1", "X1"}}}});
    EXPECT_EQ(o.rows, (QStringList{"N|X|X1|0"}));
}

TEST(FeedMerge, RealFeedsMergedIntoThemselvesChangeNothing) {
    for (const char* name :
         {"duplicate_links.xml", "namespaced_members.xml", "atom10.xml", "rss_enclosure.xml"}) {
        XmlDocument doc;
        ASSERT_TRUE(
            doc.load(testsupport::fixturePath(QStringLiteral("feeds/") + QString::fromUtf8(name))))
            << name;
        clsRSS fresh, stored;
        ASSERT_EQ(fresh.parseXML(doc), 0) << name;
        ASSERT_TRUE(stored.mergeFresh(fresh)) << name; // the first merge stores every item
        const QString first = stored.getXML();
        EXPECT_EQ(testsupport::feedDifference(stored, fresh), QString()) << name;
        EXPECT_FALSE(stored.mergeFresh(fresh)) << name;
        EXPECT_EQ(stored.getXML(), first) << name;
        QSet<QString> titles;
        for (const auto& item : stored.objColChannels.Item(1)->objColItems)
            titles.insert(item->strTitle);
        EXPECT_EQ(titles.size(), fresh.objColChannels.Item(1)->objColItems.Count()) << name;
    }
}

TEST(FeedMerge, OneChannelEachIsTheSameChannelWhateverItsTitle) {
    // A feed that renamed its channel: the stored channel takes the new title
    // and only the new item is added.
    clsRSS stored, before, after;
    XmlDocument doc;
    ASSERT_TRUE(doc.load(testsupport::fixturePath(QStringLiteral("feeds/renamed_before.xml"))));
    ASSERT_EQ(before.parseXML(doc), 0);
    ASSERT_TRUE(doc.load(testsupport::fixturePath(QStringLiteral("feeds/renamed_after.xml"))));
    ASSERT_EQ(after.parseXML(doc), 0);
    ASSERT_TRUE(stored.mergeFresh(before));
    stored.objColChannels.Item(1)->strCopyright = QStringLiteral("kept");
    stored.objColChannels.Item(1)->objColItems.Item(1)->intStatus = clsRSSItem::Read;

    ASSERT_TRUE(stored.mergeFresh(after));
    ASSERT_EQ(stored.objColChannels.Count(), 1);
    const clsRSSChannel* ch = stored.objColChannels.Item(1);
    EXPECT_EQ(ch->strTitle, QStringLiteral("New Name"));
    EXPECT_EQ(ch->strCopyright, QStringLiteral("kept"));
    QStringList rows;
    for (const auto& item : ch->objColItems)
        rows << item->strTitle + QLatin1Char('|') + QString::number(item->intStatus);
    EXPECT_EQ(rows, (QStringList{"One|1", "Two|0", "Three|0"}));
    EXPECT_FALSE(stored.mergeFresh(after));

    // Several channels on either side keep matching by title.
    Outcome o = mergeBothWays({{"A", {{"x", "1", "x"}}}, {"B", {}}}, {{"C", {{"x", "1", "x"}}}});
    EXPECT_EQ(o.rows, (QStringList{"A|x|x|0", "C|x|x|0"}));
    o = mergeBothWays({{"A", {{"x", "1", "x"}}}}, {{"C", {{"y", "1", "y"}}}, {"D", {}}});
    EXPECT_EQ(o.rows, (QStringList{"A|x|x|0", "C|y|y|0"}));
    o = mergeBothWays({{"A", {{"x", "1", "x", 1}}}}, {{"renamed", {{"x", "1", "x"}}}});
    EXPECT_EQ(o.rows, (QStringList{"renamed|x|x|1"}));
}

TEST(FeedMerge, EpisodesWithoutLinksAreToldApartAndKeepTheirFiles) {
    // Episodes carry a guid, an enclosure only, or neither: each is its own item.
    clsRSS stored, first, later;
    XmlDocument doc;
    ASSERT_TRUE(doc.load(testsupport::fixturePath(QStringLiteral("feeds/podcast_guids.xml"))));
    ASSERT_EQ(first.parseXML(doc), 0);
    ASSERT_TRUE(
        doc.load(testsupport::fixturePath(QStringLiteral("feeds/podcast_guids_later.xml"))));
    ASSERT_EQ(later.parseXML(doc), 0);
    ASSERT_TRUE(stored.mergeFresh(first));
    stored.objColChannels.Item(1)->objColItems.Item(1)->intStatus = clsRSSItem::Read;

    ASSERT_TRUE(stored.mergeFresh(later));
    QStringList rows;
    for (const auto& item : stored.objColChannels.Item(1)->objColItems)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(item->strTitle, item->strEnclosureURL)
                    .arg(item->intStatus);
    EXPECT_EQ(rows, (QStringList{"Episode 1|http://pod.example/1.mp3|1",
                                 "Episode 3|http://pod.example/3.mp3|0",
                                 "Episode 2|http://pod.example/2.mp3|0", "Bonus||0", "Bonus||0"}));
    // The feed merged into itself again changes nothing.
    const QString text = stored.getXML();
    EXPECT_FALSE(stored.mergeFresh(later));
    EXPECT_EQ(stored.getXML(), text);

    // An episode whose date changes takes the fresh enclosure with its texts
    // and keeps its state.
    clsRSS fresh;
    clsRSSChannel* ch = fresh.objColChannels.Add();
    ch->strTitle = QStringLiteral("Only Guids");
    clsRSSItem* moved = ch->objColItems.Add();
    moved->strTitle = QStringLiteral("Episode 1 (fixed)");
    moved->strGuid = QStringLiteral("ep-1");
    moved->strPubDate = QStringLiteral("Fri, 11 Dec 2026 06:00:00 GMT");
    moved->strEnclosureURL = QStringLiteral("http://pod.example/1-fixed.mp3");
    moved->strEnclosureLength = QStringLiteral("101");
    moved->strEnclosureType = QStringLiteral("audio/mp4");
    ASSERT_TRUE(stored.mergeFresh(fresh));
    const clsRSSItem* updated = stored.objColChannels.Item(1)->objColItems.Item(1);
    EXPECT_EQ(updated->strTitle, QStringLiteral("Episode 1 (fixed)"));
    EXPECT_EQ(updated->strEnclosureURL, QStringLiteral("http://pod.example/1-fixed.mp3"));
    EXPECT_EQ(updated->strEnclosureLength, QStringLiteral("101"));
    EXPECT_EQ(updated->strEnclosureType, QStringLiteral("audio/mp4"));
    EXPECT_EQ(updated->intStatus, clsRSSItem::Read);
    EXPECT_EQ(stored.objColChannels.Item(1)->objColItems.Count(), 5);
}
