// Large channels are parsed, merged and written on a worker while window
// events run; small ones are read at once, with no handler running inside.

#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "platform/EventWait.h"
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
