// The user's own marks on headlines, done by the tree: unread again, every
// headline of a channel or folder read, and the items a headline row stands for.

#include "core/tree/HeadlineRemoval.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using testsupport::readFile;

namespace {

// A copy of the fixture feed in the program directory, as a file address.
QString feedCopy(const testsupport::ProgramDir& dir, const QString& name) {
    const QString path = dir.file(name);
    testsupport::writeFile(path, testsupport::readFixture(QStringLiteral("marks/news.xml")));
    return QStringLiteral("file://") + path;
}

// States of the channel's items in feed order: N(ew), R(ead), D(eleted).
QString states(const clsItem& channel) {
    QString out;
    for (const auto& feed : channel.objRSS.objColChannels)
        for (const auto& item : feed->objColItems)
            out += QLatin1Char("NRD"[item->intStatus]);
    return out;
}

// The tree: top channel A (loaded), folder F { channel B (stored copy only),
// folder G { channel C (loaded) , web page W }, channel N (never fetched) }.
struct MarkedTree {
    testsupport::ProgramDir dir;
    clsProject project;
    clsItemPtr a, folder, b, inner, c, page, never;

    MarkedTree() {
        auto& top = project.objColItems;
        a = top.Add(1, QStringLiteral("A"), feedCopy(dir, QStringLiteral("a.xml")), {}, {});
        folder = top.Add(0, QStringLiteral("F"), {}, {}, {});
        b = folder->objColItems.Add(1, QStringLiteral("B"), feedCopy(dir, QStringLiteral("b.xml")),
                                    {}, {});
        inner = folder->objColItems.Add(0, QStringLiteral("G"), {}, {}, {});
        c = inner->objColItems.Add(1, QStringLiteral("C"), feedCopy(dir, QStringLiteral("c.xml")),
                                   {}, {});
        page = inner->objColItems.Add(2, QStringLiteral("W"), QStringLiteral("http://w/"), {}, {});
        // An address that would read as a feed: marking must not fetch it.
        never = folder->objColItems.Add(1, QStringLiteral("N"),
                                        feedCopy(dir, QStringLiteral("never.xml")), {}, {});
        for (const clsItemPtr& channel : {a, b, c})
            EXPECT_TRUE(channel->Load(false));
        b->objRSS.Clear(); // stored, not loaded
    }
    QByteArray stored(const clsItemPtr& channel) const { return readFile(channel->localPath()); }
};

} // namespace

TEST(HeadlineMarks, UnreadIsTheCounterpartOfReadAndLeavesDeletedAlone) {
    MarkedTree t;
    t.project.markReadRSS(
        QStringList{QStringLiteral("http://m.example/1"), QStringLiteral("http://m.example/2")});
    EXPECT_EQ(states(*t.a), QStringLiteral("RRRN"));
    EXPECT_EQ(states(*t.c), QStringLiteral("RRRN"));
    EXPECT_TRUE(t.b->objRSS.objColChannels.Count() == 0); // only loaded channels change

    t.project.removeRSSItem(t.a->strKey, QStringLiteral("RSSChannel1"), QStringLiteral("RSSItem1"));
    // The address in any case and with blanks, as the list's row keys may hold it.
    t.project.markUnreadRSS(
        QStringList{QStringLiteral(" HTTP://M.EXAMPLE/1"), QStringLiteral("http://m.example/2")});
    EXPECT_EQ(states(*t.a), QStringLiteral("DNNN"));
    EXPECT_EQ(states(*t.c), QStringLiteral("NNNN"));

    // What was written is what a fresh read of the stored copy gives.
    for (const clsItemPtr& channel : {t.a, t.c}) {
        const QString before = states(*channel);
        channel->Load(false);
        EXPECT_EQ(states(*channel), before) << channel->strTitle.toStdString();
    }
    // An address no channel holds writes nothing.
    const QDateTime stamp = QFileInfo(t.a->localPath()).lastModified();
    const QByteArray bytes = t.stored(t.a);
    t.project.markUnreadRSS(QStringList{QStringLiteral("http://elsewhere/")});
    EXPECT_EQ(t.stored(t.a), bytes);
    EXPECT_EQ(QFileInfo(t.a->localPath()).lastModified(), stamp);
}

TEST(HeadlineMarks, AllReadOfAFolderReachesEveryChannelInsideAndFetchesNothing) {
    MarkedTree t;
    t.project.removeRSSItem(t.c->strKey, QStringLiteral("RSSChannel1"), QStringLiteral("RSSItem4"));

    const QStringList written = t.project.markAllReadRSS(t.folder->strKey);
    EXPECT_EQ(written, QStringList({t.b->strKey, t.c->strKey}));
    // The loaded channel is marked in memory, the stored one read, marked,
    // written and unloaded again; the channel outside the folder is untouched.
    EXPECT_EQ(states(*t.c), QStringLiteral("RRRD"));
    EXPECT_EQ(t.b->objRSS.objColChannels.Count(), 0);
    EXPECT_EQ(states(*t.a), QStringLiteral("NNNN"));
    EXPECT_EQ(t.stored(t.c),
              testsupport::readFixture(QStringLiteral("marks/all_read_one_deleted.xml")));
    EXPECT_EQ(t.stored(t.b), testsupport::readFixture(QStringLiteral("marks/all_read.xml")));
    // The channel never fetched got no stored copy: nothing was downloaded.
    EXPECT_FALSE(QFile::exists(t.never->localPath()));
    EXPECT_EQ(t.never->objRSS.objColChannels.Count(), 0);

    // Again: nothing is new any more, so nothing is written.
    EXPECT_TRUE(t.project.markAllReadRSS(t.folder->strKey).isEmpty());
    // A single channel; a web page or an unknown key marks nothing.
    EXPECT_EQ(t.project.markAllReadRSS(t.a->strKey), QStringList{t.a->strKey});
    EXPECT_EQ(states(*t.a), QStringLiteral("RRRR"));
    EXPECT_TRUE(t.project.markAllReadRSS(t.page->strKey).isEmpty());
    EXPECT_TRUE(t.project.markAllReadRSS(QStringLiteral("RSS999999")).isEmpty());
}

TEST(HeadlineMarks, HeadlineKeysNameEveryItemBehindARowAndLoadTheChannel) {
    MarkedTree t;
    const QString prefix = t.b->strKey + QStringLiteral("?RSSChannel1?");
    // B is not loaded (as after a merge): its stored copy is read.
    EXPECT_EQ(
        t.project.headlineKeys(t.b->strKey, QStringLiteral("http://m.example/2")),
        QStringList({prefix + QStringLiteral("RSSItem2"), prefix + QStringLiteral("RSSItem3")}));
    EXPECT_EQ(states(*t.b), QStringLiteral("NNNN"));

    t.project.removeRSSItem(t.b->strKey, QStringLiteral("RSSChannel1"), QStringLiteral("RSSItem2"));
    EXPECT_EQ(t.project.headlineKeys(t.b->strKey, QStringLiteral("http://m.example/2")),
              QStringList({prefix + QStringLiteral("RSSItem3")}));
    EXPECT_TRUE(t.project.headlineKeys(t.b->strKey, QStringLiteral("http://none/")).isEmpty());
    EXPECT_TRUE(
        t.project.headlineKeys(t.folder->strKey, QStringLiteral("http://m.example/1")).isEmpty());
    EXPECT_EQ(t.project.loadedChannel(t.page->strKey), nullptr);
}

TEST(HeadlineMarks, SeveralHeadlinesDeletedTogetherAcrossChannels) {
    MarkedTree t;
    const auto key = [](const clsItemPtr& channel, int item) {
        return channel->strKey + QStringLiteral("?RSSChannel1?RSSItem") + QString::number(item);
    };
    headlineRemoval::removeItems(t.project, {key(t.a, 1), key(t.c, 2), key(t.c, 3),
                                             QStringLiteral("RSS999999?RSSChannel1?RSSItem1"),
                                             key(t.a, 9), t.a->strKey, QString()});
    EXPECT_EQ(states(*t.a), QStringLiteral("DNNN"));
    EXPECT_EQ(states(*t.c), QStringLiteral("NDDN"));
    // The stored copies read back as marked.
    for (const clsItemPtr& channel : {t.a, t.c}) {
        const QString before = states(*channel);
        channel->Load(false);
        EXPECT_EQ(states(*channel), before) << channel->strTitle.toStdString();
    }
}
