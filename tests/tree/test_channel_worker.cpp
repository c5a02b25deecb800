// Large channels are parsed, merged and written on a worker while window
// events run; small ones are read at once, with no handler running inside.

#include "core/feed/PageFile.h"
#include "core/tree/FeedWork.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "platform/Cp936.h"
#include "platform/EventWait.h"
#include "support/MemoryLists.h"
#include "support/PoolHold.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QTimer>

#include <gtest/gtest.h>

using testsupport::readFile;

namespace {

// A feed of `items` items from number `first`, about 300 bytes each.
QByteArray feed(int items, int first = 1) {
    QByteArray body = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Big</title>";
    for (int i = first; i < first + items; ++i) {
        const QByteArray n = QByteArray::number(i);
        body += "<item><title>Headline " + n + "</title><link>http://n/" + n +
                "</link><pubDate>d</pubDate><description>" + QByteArray(200, 'x') +
                "</description></item>";
    }
    return body + "</channel></rss>";
}

qint32 itemCount(const clsItem& item) {
    return item.objRSS.objColChannels.Count() == 1
               ? item.objRSS.objColChannels.Item(1)->objColItems.Count()
               : -1;
}

struct Stored {
    testsupport::ProgramDir dir;
    clsProject project;
    clsItemPtr channel;
    QString local;

    explicit Stored(const QByteArray& bytes) {
        channel = project.objColItems.Add(1, QStringLiteral("C"),
                                          QStringLiteral("http://127.0.0.1:1/feed"), {}, {});
        local = dir.file(QStringLiteral("RSS/") + channel->LocalFile());
        testsupport::writeFile(local, bytes);
    }
};

} // namespace

TEST(ChannelWorker, LargeCopiesAreReadWhileEventsRunSmallOnesAtOnce) {
    for (const int items : {10, 4000}) {
        SCOPED_TRACE(items);
        Stored s(feed(items));
        const quint64 before = eventwait::waits();
        bool ticked = false;
        QObject context; // the tick dies with this round
        QTimer::singleShot(0, &context, [&] { ticked = true; });
        ASSERT_TRUE(s.channel->Load(false));
        EXPECT_EQ(itemCount(*s.channel), items);
        const bool large = items > 10;
        EXPECT_EQ(eventwait::waits() != before, large);
        EXPECT_EQ(ticked, large);
    }
}

TEST(ChannelWorker, AnEntryRemovedWhileItsCopyIsParsedGetsNothing) {
    Stored s(feed(4000));
    const QByteArray before = readFile(s.local);
    const QString key = s.channel->strKey;
    clsItem* raw = s.channel.get();
    s.channel.reset(); // only the tree holds it now
    QTimer::singleShot(0, [&] { s.project.removeItem(key); });
    EXPECT_FALSE(raw->Load(false));
    EXPECT_EQ(raw->objRSS.objColChannels.Count(), 0);
    EXPECT_EQ(readFile(s.local), before);
}

TEST(ChannelWorker, AChannelOpenedDuringItsMergeShowsTheMergedCopy) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    TestHttpServer::Response r;
    r.body = feed(4000);
    server.setResponse("/big", r);
    clsProject project;
    const clsItemPtr channel =
        project.objColItems.Add(1, QStringLiteral("B"), server.url("/big"), {}, {});
    EXPECT_FALSE(channel->Merge()); // the first fetch stores the feed
    channel->Clear();
    r.body = feed(4100); // 100 new at the end
    server.setResponse("/big", r);

    // The user opens the channel while the merge waits for its steps.
    int opened = 0;
    QTimer open;
    QObject::connect(&open, &QTimer::timeout, [&] {
        if (server.requestCount("/big") == 2 && opened == 0) {
            ++opened;
            channel->Load(false);
        }
    });
    open.start(1);
    EXPECT_TRUE(channel->Merge());
    open.stop();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(itemCount(*channel), 4100); // the merged copy, not the one from before
    EXPECT_EQ(channel->countNewItems(), 4100);
}

namespace {

clsRSSItem* news(const clsItem& channel, int index) {
    return channel.objRSS.objColChannels.Item(1)->objColItems.Item(index);
}

} // namespace

TEST(ChannelWorker, ACopySharesNothingTheWindowChangesLater) {
    Stored s(feed(3));
    ASSERT_TRUE(s.channel->Load(false));
    news(*s.channel, 2)->intStatus = clsRSSItem::Deleted;
    const QString before = s.channel->objRSS.getXML();
    const clsRSS copy = s.channel->objRSS.copy();
    EXPECT_EQ(copy.getXML(), before); // keys and states too
    news(*s.channel, 1)->intStatus = clsRSSItem::Read;
    news(*s.channel, 1)->strTitle += QStringLiteral("!");
    s.channel->objRSS.objColChannels.Item(1)->objColItems.Remove(3);
    EXPECT_EQ(copy.getXML(), before);
}

// The rows and the page of a large channel, made on a worker while events
// run, are those the document gives when written at once.
TEST(ChannelWorker, ALargeChannelIsListedAndPagedAsideAsItIsAtOnce) {
    Stored s(feed(2000)); // over 512 KB: read, and copied, on a worker
    ASSERT_TRUE(s.channel->Load(false));
    news(*s.channel, 3)->intStatus = clsRSSItem::Read;
    news(*s.channel, 5)->intStatus = clsRSSItem::Deleted;
    news(*s.channel, 7)->strLink = news(*s.channel, 6)->strLink; // a second row for one link
    ASSERT_TRUE(s.channel->writeXML());
    testsupport::MemoryLists expected;
    s.channel->objRSS.loadList(s.channel->strKey, expected.lists);

    quint64 before = eventwait::waits();
    testsupport::MemoryLists got;
    ASSERT_TRUE(s.project.loadList(s.channel->strKey, got.lists));
    EXPECT_NE(eventwait::waits(), before);
    EXPECT_EQ(got.headlines.rows.size(), 2000 - 2);
    EXPECT_EQ(got.headlines.rows, expected.headlines.rows);
    EXPECT_EQ(got.descriptions.rows, expected.descriptions.rows);
    EXPECT_EQ(got.drawn.lookups, expected.drawn.lookups);

    // A change made since, even one not stored yet, shows on the page.
    news(*s.channel, 9)->intStatus = clsRSSItem::Read;
    PageFile page;
    clsItem::writePage(page, s.channel->strTitle,
                       {std::make_shared<clsRSS>(s.channel->objRSS.copy())});
    before = eventwait::waits();
    testsupport::MemoryPane pane;
    ASSERT_TRUE(s.project.loadHTML(s.channel->strKey, pane));
    EXPECT_NE(eventwait::waits(), before);
    EXPECT_EQ(pane.navigations, QStringList{clsItem::pagePath()});
    EXPECT_EQ(readFile(clsItem::pagePath()), cp936::fromUnicode(page.text()));
}

// A large channel is written from its copy aside brought up to date with the
// document's states: the copy the listing made, or for a channel loaded
// without one, the copy its first write made. The file is the document's,
// mark after mark, and the page made after them shows every mark.
TEST(ChannelWorker, MarksOfALargeChannelAreWrittenAsTheDocumentIs) {
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "listed" : "loaded");
        Stored s(feed(2000)); // over 512 KB: read, and copied aside, on a worker
        testsupport::MemoryLists lists;
        if (listed)
            ASSERT_TRUE(s.project.loadList(s.channel->strKey, lists.lists));
        else
            ASSERT_TRUE(s.channel->Load(false));
        s.project.markReadRSS(news(*s.channel, 2)->strLink);
        EXPECT_EQ(readFile(s.local), feedwork::cacheBytes(&s.channel->objRSS));
        const clsRSSItem* third = news(*s.channel, 3);
        s.project.removeRSSItem(s.channel->strKey, s.channel->objRSS.objColChannels.Item(1)->strKey,
                                third->strKey);
        EXPECT_EQ(news(*s.channel, 3)->intStatus, clsRSSItem::Deleted);
        EXPECT_EQ(readFile(s.local), feedwork::cacheBytes(&s.channel->objRSS));
        s.project.markReadRSS(news(*s.channel, 4)->strLink);
        EXPECT_EQ(readFile(s.local), feedwork::cacheBytes(&s.channel->objRSS));

        PageFile page;
        clsItem::writePage(page, s.channel->strTitle,
                           {std::make_shared<clsRSS>(s.channel->objRSS.copy())});
        testsupport::MemoryPane pane;
        ASSERT_TRUE(s.project.loadHTML(s.channel->strKey, pane));
        EXPECT_EQ(readFile(clsItem::pagePath()), cp936::fromUnicode(page.text()));
    }
}

// An entry holds its stored copy as it read or wrote it, small or large (a
// large one listed, so written from its copy aside); a file another program
// changed, a new address or an emptied entry is not held.
TEST(ChannelWorker, AnEntryKnowsWhetherItHoldsItsStoredCopy) {
    for (const int items : {3, 2000}) {
        SCOPED_TRACE(items);
        Stored s(feed(items));
        EXPECT_FALSE(s.channel->holdsStoredCopy());
        testsupport::MemoryLists lists;
        ASSERT_TRUE(s.project.loadList(s.channel->strKey, lists.lists));
        EXPECT_TRUE(s.channel->holdsStoredCopy());
        s.project.markReadRSS(news(*s.channel, 2)->strLink);
        EXPECT_EQ(readFile(s.local), feedwork::cacheBytes(&s.channel->objRSS));
        EXPECT_TRUE(s.channel->holdsStoredCopy());

        testsupport::writeFile(s.local, feed(items + 1));
        EXPECT_FALSE(s.channel->holdsStoredCopy());
        ASSERT_TRUE(s.channel->Load(false));
        EXPECT_TRUE(s.channel->holdsStoredCopy());
        s.channel->strURL += QStringLiteral("?moved");
        EXPECT_FALSE(s.channel->holdsStoredCopy());
        s.channel->strURL.chop(6);
        EXPECT_TRUE(s.channel->holdsStoredCopy());
        s.channel->Clear();
        EXPECT_FALSE(s.channel->holdsStoredCopy());
    }
}

// Marks of a large channel are written on a worker; a mark made, and a read
// of the stored copy begun, while an earlier write waits, lose nothing.
TEST(ChannelWorker, MarksMadeWhileALargeCopyIsWrittenAreAllKept) {
    Stored s(feed(1500));
    ASSERT_TRUE(s.channel->Load(false));
    bool handled = false;
    QObject context;
    testsupport::PoolHold hold(feedwork::lane::pool());
    QTimer::singleShot(0, &context, [&] {
        hold.release();
        // The user opens the channel again and marks another headline.
        ASSERT_TRUE(s.channel->Load(false));
        EXPECT_EQ(news(*s.channel, 1)->intStatus, clsRSSItem::Read);
        news(*s.channel, 2)->intStatus = clsRSSItem::Read;
        EXPECT_TRUE(s.channel->writeXML());
        handled = true;
    });
    news(*s.channel, 1)->intStatus = clsRSSItem::Read;
    const quint64 before = eventwait::waits();
    EXPECT_TRUE(s.channel->writeXML());
    EXPECT_NE(eventwait::waits(), before);
    EXPECT_TRUE(handled);

    clsItem again;
    again.strURL = s.channel->strURL;
    again.intType = clsItem::RssChannel;
    ASSERT_TRUE(again.Load(false));
    EXPECT_EQ(news(again, 1)->intStatus, clsRSSItem::Read);
    EXPECT_EQ(news(again, 2)->intStatus, clsRSSItem::Read);
    EXPECT_EQ(again.countNewItems(), 1498);
}

// While its read waits, the entry says it is busy: a caption count passes it
// over instead of reading it again (which would make this read start over).
TEST(ChannelWorker, AnEntryIsBusyWhileItsReadWaits) {
    Stored s(feed(4000));
    bool busyMeanwhile = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] { busyMeanwhile = s.channel->isBusy(); });
    EXPECT_FALSE(s.channel->isBusy());
    ASSERT_TRUE(s.channel->Load(false));
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_FALSE(s.channel->isBusy());
}
