// Subscribing by a site's address: a channel whose first download is a web
// page takes the first feed the page names, saves it, and shows the feed;
// a page that names none is reported as not a feed.

#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "controls/InfoHeader.h"
#include "core/tree/clsItem.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Only Content-Type is set, and that header is what tells the HTML page apart from the feeds.
TestHttpServer::Response answer(const QByteArray& body, const QByteArray& type) {
    TestHttpServer::Response r;
    r.headers = {{"Content-Type", type}};
    r.body = body;
    return r;
}

// The item title is the feed title plus " 新闻", which is what each case's listed column expects.
QByteArray rss(const QByteArray& title) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + title +
           "</title><item><title>" + title + " 新闻</title><link>http://n/" + title +
           "</link></item></channel></rss>";
}

// Discovery reads the page's head, so whatever a case names goes there.
QByteArray page(const QByteArray& head) {
    return "<!DOCTYPE html><html><head><title>Site</title>" + head +
           "</head><body><p>A blog</p></body></html>";
}

// The attributes are written in the order rel, type, href.
QByteArray alternate(const char* type, const QByteArray& href) {
    return QByteArray("<link rel=\"alternate\" type=\"") + type + "\" href=\"" + href + "\">";
}

// One discovery scenario, checked against the channel's stored address, the saved tree file, the
// headline list and the status line.
struct Case {
    const char* name;
    QByteArray head;    // what the site's page names; {server} stands for the server's address
    const char* found;  // path of the feed taken; null: none
    const char* listed; // title of the headline shown from it
};

} // namespace

// Each case gets its own server, program directory and tree file holding one channel that points
// at /blog/. Clicking that channel runs the first download.
TEST(FeedDiscovery, TheFirstFeedThePageNamesBecomesTheAddress) {
    const Case cases[] = {
        {"one feed", alternate("application/rss+xml", "{server}/feeds/one.xml"), "/feeds/one.xml",
         "one 新闻"},
        {"several, the first in page order",
         "<link rel=\"stylesheet\" href=\"/s.css\">" +
             alternate("application/rss+xml", "{server}/feeds/two.xml") +
             alternate("application/rss+xml", "{server}/feeds/one.xml"),
         "/feeds/two.xml", "two 新闻"},
        {"a relative address", alternate("application/rss+xml", "feed.xml"), "/blog/feed.xml",
         "blog 新闻"},
        {"none", "<link rel=\"icon\" href=\"/favicon.ico\">", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server;
        // The server address with an empty path replaces {server}, so absolute hrefs point here.
        // The relative href feed.xml resolves against /blog/ to /blog/feed.xml.
        const QByteArray base = server.url("").toUtf8();
        server.setResponse("/blog/", answer(page(QByteArray(c.head).replace("{server}", base)),
                                            "text/html; charset=utf-8"));
        // All three feeds are served in every case, so only the page's order decides which one is
        // taken.
        server.setResponse("/feeds/one.xml", answer(rss("one"), "application/rss+xml"));
        server.setResponse("/feeds/two.xml", answer(rss("two"), "application/rss+xml"));
        server.setResponse("/blog/feed.xml", answer(rss("blog"), "application/rss+xml"));

        testsupport::ProgramDir dir;
        const QString site = server.url("/blog/");
        const QString treeFile = dir.file(QStringLiteral("Data/KestrixRSS.xml"));
        testsupport::writeFile(treeFile, "<NewsProject><rss><title>Site</title><url>" +
                                             site.toUtf8() + "</url></rss></NewsProject>");
        frmMain window;
        window.formLoad();
        // The merge timer is stopped so that it cannot fire while the click's results are checked.
        window.tmrMergeRSS.stop();
        // This snapshot lets the no-feed case show that the tree file is left untouched.
        const QByteArray treeBefore = testsupport::readFile(treeFile);

        QTreeWidgetItem* node = window.trvProjects->topLevelItem(0);
        window.trvProjects->setCurrentItem(node);
        node->setSelected(true);
        // Emitting itemClicked directly runs the same handler a real click would.
        emit window.trvProjects->itemClicked(node, 0);

        const clsItemPtr channel = window.project()->objColItems.Item(1);
        // With no feed named, the address stays the site's, nothing is saved, no headlines are
        // listed, and the status reports an invalid feed.
        if (!c.found) {
            EXPECT_EQ(channel->strURL, site);
            EXPECT_EQ(testsupport::readFile(treeFile), treeBefore);
            EXPECT_EQ(window.ListView1->topLevelItemCount(), 0);
            EXPECT_EQ(window.lblStatus->Caption(),
                      QStringLiteral("  Site: 无法读取频道 (不是有效的频道)"));
            continue;
        }
        const QString found = server.url(c.found);
        EXPECT_EQ(channel->strURL, found);
        // The found feed is fetched once only, for the headlines now shown.
        EXPECT_EQ(server.requestCount(c.found), 1);
        // Saved at once: the tree file holds the feed's address, not the site's.
        const QString saved = QString::fromLocal8Bit(testsupport::readFile(treeFile));
        EXPECT_TRUE(saved.contains(found)) << saved.toStdString();
        // The site's address no longer appears as a CDATA url value in the saved file.
        EXPECT_FALSE(saved.contains(QStringLiteral("<![CDATA[") + site + QStringLiteral("]]>")));
        ASSERT_EQ(window.ListView1->topLevelItemCount(), 1);
        EXPECT_EQ(window.ListView1->topLevelItem(0)->text(0), QString::fromUtf8(c.listed));
        // The browser pane is pointed at the channel's page path, showing the feed.
        EXPECT_EQ(window.brwRSS->lastTarget(), clsItem::pagePath());
        EXPECT_EQ(window.lblStatus->Caption(), QStringLiteral("  已找到频道地址: ") + found);
    }
}

// A page whose named feed is a page again is not followed further.
TEST(FeedDiscovery, APageNamingAnotherPageEndsAfterOneStep) {
    // /a/ names /b/, and /b/ names /a/ again. The address becomes /b/ after one step, and /b/'s
    // own offer is only reported.
    TestHttpServer server;
    const QByteArray base = server.url("").toUtf8();
    server.setResponse("/a/",
                       answer(page(alternate("application/rss+xml", base + "/b/")), "text/html"));
    server.setResponse("/b/",
                       answer(page(alternate("application/rss+xml", base + "/a/")), "text/html"));
    testsupport::ProgramDir dir;
    testsupport::writeFile(dir.file(QStringLiteral("Data/KestrixRSS.xml")),
                           "<NewsProject><rss><title>Loop</title><url>" + base +
                               "/a/</url></rss></NewsProject>");
    frmMain window;
    window.formLoad();
    window.tmrMergeRSS.stop();
    QTreeWidgetItem* node = window.trvProjects->topLevelItem(0);
    window.trvProjects->setCurrentItem(node);
    node->setSelected(true);
    emit window.trvProjects->itemClicked(node, 0);
    EXPECT_EQ(window.project()->objColItems.Item(1)->strURL, server.url("/b/"));
    // One request each shows that the second page's named feed is not fetched.
    EXPECT_EQ(server.requestCount("/a/"), 1);
    EXPECT_EQ(server.requestCount("/b/"), 1);
    // The status line names what the second page offers, for the user to try.
    EXPECT_EQ(window.lblStatus->Caption(),
              QStringLiteral("  Loop: 无法读取频道 (不是有效的频道) - 此网页提供的频道地址: ") +
                  server.url("/a/"));
}
