// A download that brings no feed leaves the stored copy as it was, says why
// through lastFailure(), and never counts as news; a web page in place of a
// feed names the feeds it links to.

#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "platform/FeedLinks.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTcpServer>

#include <gtest/gtest.h>

using testsupport::readFile;

namespace {

// The items are placed inside a channel titled "News".
QByteArray feed(const QByteArray& items) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>" + items +
           "</channel></rss>";
}

// The link doubles as the title, so items with distinct links differ in both fields.
QByteArray item(const char* link) {
    return QByteArray("<item><title>") + link + "</title><link>" + link + "</link></item>";
}

// Any status other than 200 gets the reason "Trouble". The expected failure texts name only the
// code, so the reason is never checked.
TestHttpServer::Response answer(const QByteArray& body, int status = 200,
                                const QByteArray& type = "application/rss+xml") {
    TestHttpServer::Response r;
    r.status = status;
    r.reason = status == 200 ? "OK" : "Trouble";
    r.body = body;
    r.headers = {{"Content-Type", type}};
    return r;
}

// An address on this machine where nothing listens.
QString refusingUrl() {
    // Listening without a port lets the system choose a free one. Closing it leaves that port with
    // no listener, so a connection there is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/feed").arg(port);
}

} // namespace

TEST(ChannelFailures, EachFailureIsNamedAndTheStoredCopyStays) {
    // The padding makes the body far longer than the 1000-byte cut, so the connection resets in
    // the middle of the document.
    TestHttpServer::Response cut = answer(feed(item("http://n/x") + QByteArray(20000, ' ')));
    cut.cutAfterBytes = 1000;
    // When refused is true, the channel's address changes instead of the server's answer, and
    // response is not used.
    const struct Case {
        const char* name;
        TestHttpServer::Response response;
        bool refused;
        QString failure;
    } cases[] = {
        {"500", answer("<html>oops</html>", 500, "text/html"), false, QStringLiteral("HTTP 500")},
        {"404", answer("", 404), false, QStringLiteral("HTTP 404")},
        {"html", answer("<html><p>maintenance</html>", 200, "text/html"), false,
         QStringLiteral("不是有效的频道")},
        {"XML but no feed", answer("<?xml version=\"1.0\"?><note>hi</note>"), false,
         QStringLiteral("不是有效的频道")},
        {"cut", cut, false, QStringLiteral("连接被重置")},
        {"refused", {}, true, QStringLiteral("连接被拒绝")},
    };
    // Each case gets its own directory, server and project, so no stored copy or counter carries
    // over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ProgramDir dir;
        TestHttpServer server;
        server.setResponse("/feed", answer(feed(item("http://n/a"))));
        clsProject project;
        const clsItemPtr channel =
            project.objColItems.Add(1, QStringLiteral("C"), server.url("/feed"), {}, {});
        // The first load stores a good copy; stored keeps its bytes to show later that the file
        // was left alone.
        ASSERT_TRUE(channel->Load(false));
        EXPECT_TRUE(channel->lastFailure().isEmpty());
        const QString local = dir.file(QStringLiteral("RSS/") + channel->LocalFile());
        const QByteArray stored = readFile(local);

        if (c.refused)
            channel->strURL = refusingUrl();
        else
            server.setResponse("/feed", c.response);
        // The name is read after any address change, because the name depends on the address.
        const QString localName = channel->LocalFile();
        if (c.refused) // a new address makes a new name: keep the stored copy in view
            QFile::copy(local, dir.file(QStringLiteral("RSS/") + localName));
        const QString stillLocal = dir.file(QStringLiteral("RSS/") + localName);
        const QByteArray before = readFile(stillLocal);

        // Each failure case expects Merge to report no news.
        EXPECT_FALSE(channel->Merge()); // never news
        EXPECT_EQ(channel->lastFailure(), c.failure);
        EXPECT_EQ(readFile(stillLocal), before);
        // In the refused case, local is the copy under the old name; it must be unchanged as well.
        EXPECT_EQ(readFile(local), stored);

        // A channel without a stored copy fails its first load the same way.
        QFile::remove(stillLocal);
        // After the stored copy is removed, Load has nothing to fall back on, and it must report
        // the same failure text.
        EXPECT_FALSE(channel->Load(false));
        EXPECT_EQ(channel->lastFailure(), c.failure);
        // A failed first load leaves no file behind.
        EXPECT_FALSE(QFile::exists(stillLocal));
    }
}

TEST(ChannelFailures, SuccessAndNotModifiedNameNoFailure) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    TestHttpServer::Response r = answer(feed(item("http://n/a")));
    r.headers.append(qMakePair(QByteArray("ETag"), QByteArray("\"v1\"")));
    server.setResponse("/feed", r);
    clsProject project;
    const clsItemPtr channel =
        project.objColItems.Add(1, QStringLiteral("C"), server.url("/feed"), {}, {});
    // The 503 is set before the first Load, so the channel's very first fetch fails.
    server.setResponse("/feed", answer("", 503));
    EXPECT_FALSE(channel->Load(false));
    EXPECT_EQ(channel->lastFailure(), QStringLiteral("HTTP 503"));
    server.setResponse("/feed", r);
    // The first successful Merge stores the feed and still reports no news.
    EXPECT_FALSE(channel->Merge()); // the first fetch stores the feed
    EXPECT_TRUE(channel->lastFailure().isEmpty());
    const int bodies = server.bodyCount("/feed");
    // The server answers 304 only when the request's If-None-Match equals "v1". An unchanged
    // bodyCount therefore shows the channel sent back the ETag it received.
    EXPECT_FALSE(channel->Merge()); // 304: nothing new, nothing wrong
    EXPECT_EQ(server.bodyCount("/feed"), bodies);
    EXPECT_TRUE(channel->lastFailure().isEmpty());
    // A new ETag plus an extra item makes the next fetch a full answer with news.
    r.body = feed(item("http://n/a") + item("http://n/b"));
    r.headers = {{"ETag", "\"v2\""}};
    server.setResponse("/feed", r);
    EXPECT_TRUE(channel->Merge());
    EXPECT_TRUE(channel->lastFailure().isEmpty());
}

TEST(ChannelFailures, AWebPageInPlaceOfAFeedNamesItsFeeds) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    server.setResponse("/blog/", answer(testsupport::readFixture("pages/autodiscovery.html"), 200,
                                        "text/html; charset=utf-8"));
    TestHttpServer::Response moved;
    moved.status = 301;
    moved.reason = "Moved Permanently";
    // The 301 points to the page's absolute address; relative links must then resolve against
    // /blog/, not /old.
    moved.headers = {{"Location", server.url("/blog/").toLatin1()}};
    server.setResponse("/old", moved);
    clsProject project;
    const clsItemPtr channel =
        project.objColItems.Add(1, QStringLiteral("B"), server.url("/old"), {}, {});
    EXPECT_FALSE(channel->Load(false));
    EXPECT_EQ(channel->lastFailure(), QStringLiteral("不是有效的频道"));
    // Relative addresses resolve against where the page really was.
    EXPECT_EQ(channel->discoveredFeeds(),
              QStringList({server.url("/blog/feed/rss.xml"), server.url("/atom.xml"),
                           QStringLiteral("http://other.example/index.rdf")}));
    // A page that is not a feed leaves the RSS folder without any file.
    EXPECT_TRUE(QDir(dir.file(QStringLiteral("RSS"))).entryList(QDir::Files).isEmpty());

    // An update that meets the page says the same; a feed found again clears it.
    server.setResponse("/old", answer(feed(item("http://n/a"))));
    // With a feed at the address again, the list of discovered feeds is emptied.
    EXPECT_FALSE(channel->Merge());
    EXPECT_TRUE(channel->discoveredFeeds().isEmpty());
    server.setResponse("/old", moved);
    // Meeting the page again fills the same three discovered addresses and sets the same failure
    // text.
    EXPECT_FALSE(channel->Merge());
    EXPECT_EQ(channel->discoveredFeeds().size(), 3);
    EXPECT_EQ(channel->lastFailure(), QStringLiteral("不是有效的频道"));
}

TEST(FeedLinks, PagesOfEveryShape) {
    const QUrl page(QStringLiteral("http://site.example/a/b.html"));
    // XHTML is XML: a <base> anywhere in the head counts for every link.
    EXPECT_EQ(
        feedlinks::inHtml(testsupport::readFixture("pages/autodiscovery_base.xhtml"), {}, page),
        QStringList({QStringLiteral("http://cdn.example/blog/entries.atom")}));
    // Empty input, a page without links, and binary bytes each give an empty list.
    EXPECT_TRUE(feedlinks::inHtml("", {}, page).isEmpty());
    EXPECT_TRUE(feedlinks::inHtml("<html><body>no links</body></html>", {}, page).isEmpty());
    EXPECT_TRUE(feedlinks::inHtml("\x00\x01\xff garbage", {}, page).isEmpty());
    // A page in GBK, named by the answer only.
    const QByteArray gbk = "<html><head><link rel=alternate type=application/rss+xml "
                           "href='\xd6\xd0\xce\xc4.xml'></head></html>";
    // The charset comes from the second argument, since the page declares none itself.
    EXPECT_EQ(feedlinks::inHtml(gbk, "GBK", page),
              QStringList({QStringLiteral("http://site.example/a/中文.xml")}));
}
