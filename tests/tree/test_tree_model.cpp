/*
 * Tests the in-memory tree: key numbering, removing entries, lookup by index and key, Search and
 * LocalFile names. Automatic keys come from one counter shared by every colItems, and
 * colItems::resetKeyCounter restarts it. A key only has to be unique within one collection. The
 * TreeSearch fixture builds a small tree with keys given by hand, so the lookups can name them.
 */
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Drops the first three characters ("RSS") and parses the rest, so "RSS12" gives 12.
qint32 keyNumber(const clsItemPtr& item) {
    return item->strKey.mid(3).toInt();
}
} // namespace

// Two separate collections draw RSS1 and then RSS2 from the shared counter. A hand-given RSS3 does
// not advance the counter, so the next automatic key is also RSS3. That is allowed in another
// collection, but the same key again in one collection makes Add return nullptr.
TEST(TreeKeys, NumberingStartsAtRSS1AndCountsOnAcrossCollections) {
    colItems::resetKeyCounter();
    colItems items;
    EXPECT_EQ(items.Add(0, {}, {}, {}, {})->strKey, QStringLiteral("RSS1"));
    colItems other;
    EXPECT_EQ(other.Add(0, {}, {}, {}, {})->strKey, QStringLiteral("RSS2"));
    // A key given by hand is kept and not counted.
    EXPECT_EQ(items.Add(0, {}, {}, {}, {}, QStringLiteral("RSS3"))->strKey, QStringLiteral("RSS3"));
    EXPECT_EQ(items.Add(0, {}, {}, {}, {}, QStringLiteral("RSS3")), nullptr);
    EXPECT_EQ(other.Add(0, {}, {}, {}, {})->strKey, QStringLiteral("RSS3")); // other level
}

// removeItem marks the entry removed. Item(key) and Search skip it and toBytes leaves it out, but
// Count still includes it.
TEST(TreeCollection, AnEmptiedEntryIsFoundByNoLookup) {
    clsProject project;
    const clsItemPtr folder = project.objColItems.Add(0, QStringLiteral("F"), {}, {}, {});
    const clsItemPtr channel = folder->objColItems.Add(1, QStringLiteral("C"), {}, {}, {});
    const QString key = channel->strKey;
    project.removeItem(key);
    EXPECT_TRUE(channel->isRemoved());
    EXPECT_EQ(folder->objColItems.Item(key), nullptr);
    EXPECT_EQ(project.objColItems.Search(key), nullptr);
    EXPECT_EQ(folder->objColItems.Count(), 1); // dropped at the next save and reload
    EXPECT_FALSE(project.toBytes().contains("<rss>"));
    // Its key is still taken on this level until the entry really goes.
    EXPECT_EQ(folder->objColItems.Add(1, {}, {}, {}, {}, key), nullptr);
    // Only Remove takes the entry out and frees its key for a new Add on this level.
    folder->objColItems.Remove(key);
    EXPECT_EQ(folder->objColItems.Count(), 0);
    EXPECT_NE(folder->objColItems.Add(1, {}, {}, {}, {}, key), nullptr);
}

// Load assigns keys in document order: the folder gets n, then A and B get n+1 and n+2.
TEST(TreeKeys, FollowDocumentOrderAndNeverRepeat) {
    testsupport::ProgramDir dir;
    const QString file = dir.file(QStringLiteral("Data/KestrixRSS.xml"));
    testsupport::writeFile(file, "<NewsProject><folder><title>F</title><items>"
                                 "<rss><title>A</title></rss><rss><title>B</title></rss>"
                                 "</items></folder></NewsProject>");
    clsProject project;
    ASSERT_TRUE(project.Load(file));
    const clsItemPtr folder = project.objColItems.Item(1);
    const qint32 first = keyNumber(folder);
    EXPECT_EQ(keyNumber(folder->objColItems.Item(1)), first + 1);
    EXPECT_EQ(keyNumber(folder->objColItems.Item(2)), first + 2);

    // Clear does not reset the counter. The reload therefore starts at n+3, and B gets n+5.
    project.Clear();
    ASSERT_TRUE(project.Load(file));
    EXPECT_EQ(keyNumber(project.objColItems.Item(1)), first + 3);
    EXPECT_EQ(keyNumber(project.objColItems.Item(1)->objColItems.Item(2)), first + 5);
}

// Add stores type, title, URL and credentials as given, and newsup/newstime start empty.
TEST(TreeCollection, AddItemRemoveClearAndOrder) {
    colItems items;
    const clsItemPtr a = items.Add(1, QStringLiteral("A"), QStringLiteral("http://a"),
                                   QStringLiteral("u"), QStringLiteral("p"));
    const clsItemPtr b = items.Add(2, QStringLiteral("B"), {}, {}, {}, QStringLiteral("KEYB"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->intType, 1);
    EXPECT_EQ(a->strUser, QStringLiteral("u"));
    EXPECT_TRUE(a->newsup.isEmpty() && a->newstime.isEmpty());
    EXPECT_EQ(items.Add(0, {}, {}, {}, {}, QStringLiteral("KEYB")), nullptr); // duplicate key
    EXPECT_EQ(items.Count(), 2);

    EXPECT_EQ(items.Item(1), a);
    EXPECT_EQ(items.Item(QStringLiteral("KEYB")), b);
    // Index lookups are 1-based. Index 0 and any index past Count give nullptr.
    EXPECT_EQ(items.Item(0), nullptr);
    EXPECT_EQ(items.Item(3), nullptr);
    EXPECT_EQ(items.Item(QStringLiteral("nope")), nullptr);

    QStringList order;
    for (const clsItemPtr& item : items)
        order << item->strTitle;
    EXPECT_EQ(order, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // Removing an unknown key or index changes nothing.
    items.Remove(QStringLiteral("nope"));
    items.Remove(99);
    EXPECT_EQ(items.Count(), 2);
    items.Remove(QStringLiteral("KEYB"));
    EXPECT_EQ(items.Count(), 1);
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    // Clear empties the collection, but an entry still held through a clsItemPtr stays usable.
    EXPECT_EQ(a->strTitle, QStringLiteral("A")); // a holder keeps a removed entry alive
}

// RSS1 is a folder holding the RSS2 channel, and RSS3 is a top-level page. RSS4 and RSS5 sit under
// the channel and the page, where Search never looks.
class TreeSearch : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            project.objColItems.Add(0, QStringLiteral("F"), {}, {}, {}, QStringLiteral("RSS1"));
        channel =
            folder->objColItems.Add(1, QStringLiteral("C"), {}, {}, {}, QStringLiteral("RSS2"));
        page = project.objColItems.Add(2, QStringLiteral("W"), {}, {}, {}, QStringLiteral("RSS3"));
        // Children of channels and web pages are never searched.
        channel->objColItems.Add(0, {}, {}, {}, {}, QStringLiteral("RSS4"));
        page->objColItems.Add(0, {}, {}, {}, {}, QStringLiteral("RSS5"));
    }
    clsProject project;
    clsItemPtr folder, channel, page;
};

// Only the part before the first "?" is matched, so "RSS2?RSSChannel1?RSSItem3" finds C and
// "RSS3?x" finds W. Matching is case-sensitive. An empty key or one starting with "?" finds
// nothing.
TEST_F(TreeSearch, FindsByKeyOrHeadlineKey) {
    const struct {
        const char* key;
        const char* title; // empty: nothing found
    } cases[] = {
        {"RSS2?RSSChannel1?RSSItem3", "C"},
        {"RSS2", "C"},
        {"RSS1", "F"},
        {"RSS3?x", "W"},
        {"rss2", ""},
        {"RSS4", ""},
        {"RSS5", ""},
        {"", ""},
        {"?RSS2", ""},
    };
    for (const auto& c : cases) {
        const clsItemPtr found = project.objColItems.Search(QString::fromUtf8(c.key));
        EXPECT_EQ(found ? found->strTitle : QString(), QString::fromUtf8(c.title)) << c.key;
    }
}

// Removing RSS2 empties its key and children but leaves it counted in the folder.
TEST_F(TreeSearch, RemovedEntryIsEmptiedNotTakenOut) {
    project.removeItem(QStringLiteral("RSS2"));
    EXPECT_EQ(project.objColItems.Search(QStringLiteral("RSS2")), nullptr);
    EXPECT_EQ(folder->objColItems.Count(), 1);
    EXPECT_TRUE(channel->strKey.isEmpty());
    EXPECT_EQ(channel->objColItems.Count(), 0);
    // An emptied entry is never found, not even by an empty wanted key.
    EXPECT_EQ(project.objColItems.Search(QStringLiteral("?")), nullptr);

    // Removing a folder clears the folder's own collection, and toBytes then writes only the
    // webPage.
    project.removeItem(QStringLiteral("RSS1"));
    EXPECT_EQ(folder->objColItems.Count(), 0); // a folder's children go with it
    EXPECT_FALSE(project.toBytes().contains("<folder>"));
    EXPECT_TRUE(project.toBytes().contains("<webPage>"));
}

TEST(TreeLocalFile, KeepsLettersDigitsAndDots) {
    const struct {
        qint32 kind;
        const char* url;
        const char* expected;
    } cases[] = {
        {1, "FILE://C:\\Feeds\\my feed.xml", "FILECFeedsmyfeed.xml.RSS"},
        {1, "http://example.com/rss.php?id=3&x=中文", "httpexample.comrss.phpid3x.RSS"},
        {1, "", ".RSS"},
        {2, "http://example.com/", "httpexample.com."},
        {0, "", "."},
    };
    for (const auto& c : cases) {
        clsItem item;
        item.intType = c.kind;
        item.strURL = QString::fromUtf8(c.url);
        EXPECT_EQ(item.LocalFile(), QString::fromUtf8(c.expected)) << c.url;
    }
}
