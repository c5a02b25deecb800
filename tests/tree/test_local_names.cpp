// Two addresses that make the same local file name, and channels without an
// address, never share a stored copy; every other address keeps the name it
// always had.

#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QByteArray feed(const QByteArray& title) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + title +
           "</title><item><title>" + title + " news</title><link>http://n/" + title +
           "</link></item></channel></rss>";
}

clsItemPtr channel(colItems& items, const QString& url) {
    return items.Add(clsItem::RssChannel, QStringLiteral("C"), url, {}, {});
}

} // namespace

TEST(LocalNames, ClashingAddressesGetDistinctNamesAndTheFirstKeepsItsOwn) {
    clsProject project;
    const clsItemPtr first = channel(project.objColItems, QStringLiteral("http://h/feed?id=1"));
    const clsItemPtr folder =
        project.objColItems.Add(clsItem::Folder, QStringLiteral("F"), {}, {}, {});
    const clsItemPtr second = channel(folder->objColItems, QStringLiteral("http://h/feed/id1"));
    const clsItemPtr same = channel(project.objColItems, QStringLiteral("http://h/feed?id=1"));
    const clsItemPtr alone = channel(project.objColItems, QStringLiteral("http://h/other"));

    EXPECT_EQ(first->LocalFile(), QStringLiteral("httphfeedid1.RSS"));
    EXPECT_EQ(alone->LocalFile(), QStringLiteral("httphother.RSS"));
    EXPECT_EQ(same->LocalFile(), first->LocalFile()); // one address, one feed
    const QString distinct = second->LocalFile();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^httphfeedid1_[0-9a-f]{8}\\.RSS$"))
                    .match(distinct)
                    .hasMatch())
        << distinct.toStdString();
    EXPECT_EQ(second->LocalFile(), distinct); // asked again, the same
    // Another tree decides for itself.
    clsProject other;
    EXPECT_EQ(channel(other.objColItems, QStringLiteral("http://h/feed/id1"))->LocalFile(),
              QStringLiteral("httphfeedid1.RSS"));
}

TEST(LocalNames, ChannelsWithoutAnAddressEachHaveTheirOwn) {
    clsProject project;
    const clsItemPtr a = channel(project.objColItems, QString());
    const clsItemPtr b = channel(project.objColItems, QString());
    const clsItemPtr c = channel(project.objColItems, QString());
    EXPECT_EQ(a->LocalFile(), QStringLiteral(".RSS"));
    EXPECT_NE(b->LocalFile(), a->LocalFile());
    EXPECT_NE(c->LocalFile(), a->LocalFile());
    EXPECT_NE(c->LocalFile(), b->LocalFile());
}

TEST(LocalNames, TreeFileOrderDecidesWhoKeepsThePlainName) {
    // Whichever channel is opened first after loading, the one earlier in
    // the tree file keeps the plain name, as it did in the run that saved it.
    testsupport::ProgramDir dir;
    const QString treeFile = dir.file(QStringLiteral("Data/tree.xml"));
    {
        clsProject project;
        channel(project.objColItems, QStringLiteral("http://h/feed?id=1"));
        channel(project.objColItems, QStringLiteral("http://h/feed/id1"));
        ASSERT_TRUE(project.Save(treeFile));
    }
    clsProject project;
    ASSERT_TRUE(project.Load(treeFile));
    const clsItemPtr later = project.objColItems.Item(2);
    EXPECT_NE(later->LocalFile(), QStringLiteral("httphfeedid1.RSS"));
    EXPECT_EQ(project.objColItems.Item(1)->LocalFile(), QStringLiteral("httphfeedid1.RSS"));
    EXPECT_TRUE(project.toBytes().contains("<localFile><![CDATA[" + later->LocalFile().toLatin1() +
                                           "]]></localFile>"));
}

TEST(LocalNames, ClashingChannelsKeepTheirItemsApart) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    TestHttpServer::Response r;
    r.body = feed("One");
    server.setResponse("/feed?id=1", r);
    r.body = feed("Two");
    server.setResponse("/feed/id1", r);
    clsProject project;
    const clsItemPtr one = channel(project.objColItems, server.url("/feed?id=1"));
    const clsItemPtr two = channel(project.objColItems, server.url("/feed/id1"));
    ASSERT_TRUE(one->Load(false));
    ASSERT_TRUE(two->Load(false));
    EXPECT_EQ(server.requestCount("/feed/id1"), 1); // not read from the other's copy
    EXPECT_EQ(two->objRSS.objColChannels.Item(1)->strTitle, QStringLiteral("Two"));
    EXPECT_FALSE(two->Merge());
    ASSERT_TRUE(one->Load(false));
    EXPECT_EQ(one->objRSS.objColChannels.Count(), 1);
    EXPECT_EQ(one->objRSS.objColChannels.Item(1)->strTitle, QStringLiteral("One"));
}
