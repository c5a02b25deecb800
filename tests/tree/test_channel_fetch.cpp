/*
 * Exercises a channel's fetch through Load against TestHttpServer, usually with a fresh
 * ProgramDir, and checks the stored copy under RSS/. The cases cover which statuses store, basic
 * authentication with redirects, slow, cut, large, compressed and oversized bodies, file
 * addresses, charset from Content-Type, objects removed or fetches started during the wait, and
 * the Accept-Language sent. The expectations show that Load(false) reads an existing stored copy,
 * while Load(true) fetches and falls back to that copy when the answer's status is not a success.
 */
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "core/tree/modTypes.h"
#include "platform/Transfer.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using testsupport::readFile;

namespace {

QByteArray feedBody(const QByteArray& title, int items) {
    QByteArray body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>" +
        title + "</title>";
    for (int i = 1; i <= items; ++i)
        body += "<item><title>Item " + QByteArray::number(i) + "</title><link>http://n/" +
                QByteArray::number(i) + "</link><pubDate>d" + QByteArray::number(i) +
                "</pubDate></item>";
    return body + "</channel></rss>\n";
}

// No headers are set, so the server adds Content-Type application/xml. Only 206 gets its own
// reason.
TestHttpServer::Response ok(const QByteArray& body, int status = 200) {
    TestHttpServer::Response r;
    r.status = status;
    r.reason = status == 206 ? "Partial Content" : "OK";
    r.body = body;
    return r;
}

// The first argument to Add is 1 for every channel in these tests; the folder in the reentrancy
// test passes 0.
clsItemPtr channelFor(clsProject& project, const QString& url) {
    return project.objColItems.Add(1, QStringLiteral("C"), url, {}, {});
}

QString localPathOf(const testsupport::ProgramDir& dir, const clsItemPtr& item) {
    return dir.file(QStringLiteral("RSS/") + item->LocalFile());
}

// Only files are listed; the tests use it to show that no download file is left next to the stored
// copies.
QStringList rssFolder(const testsupport::ProgramDir& dir) {
    return QDir(dir.file(QStringLiteral("RSS"))).entryList(QDir::Files);
}

} // namespace

TEST(ChannelFetch, Status200And206StoreTheBodyUnchanged) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    // Both statuses share one directory but use different paths and therefore different local
    // names, so 727 expects exactly two files.
    for (int status : {200, 206}) {
        const QByteArray path = "/feed" + QByteArray::number(status);
        const QByteArray body = feedBody("Fetched " + QByteArray::number(status), 3);
        server.setResponse(path, ok(body, status));
        clsProject project;
        const clsItemPtr item = channelFor(project, server.url(path));
        ASSERT_TRUE(item->Load(false)) << status;
        EXPECT_EQ(readFile(localPathOf(dir, item)), body);
        EXPECT_EQ(item->objRSS.objColChannels.Item(1)->objColItems.Count(), 3);
        // On a first load, every item counts as new.
        EXPECT_EQ(item->countNewItems(), 3);
    }
    EXPECT_EQ(rssFolder(dir).size(), 2); // no download file left behind
}

TEST(ChannelFetch, OtherStatusesStoreNothingAndKeepTheFile) {
    for (int status : {204, 401, 404, 500}) {
        testsupport::ProgramDir dir;
        TestHttpServer server;
        // Each error answer still carries a valid feed body, so the failure can only come from the
        // status.
        server.setResponse("/f", ok(feedBody("error page", 1), status));
        clsProject project;
        const clsItemPtr item = channelFor(project, server.url("/f"));
        EXPECT_FALSE(item->Load(false)) << status;
        EXPECT_TRUE(rssFolder(dir).isEmpty()) << status;

        // With a stored file, Load(true) keeps it and reads it instead.
        const QByteArray stored = feedBody("stored", 2);
        testsupport::writeFile(localPathOf(dir, item), stored);
        // The fetch (the second request) fails on its status, and Load(true) then reads the stored
        // copy and succeeds.
        EXPECT_TRUE(item->Load(true)) << status;
        EXPECT_EQ(server.requestCount("/f"), 2) << status;
        EXPECT_EQ(readFile(localPathOf(dir, item)), stored) << status;
        EXPECT_EQ(item->objRSS.objColChannels.Item(1)->strTitle, QStringLiteral("stored"));
    }
}

TEST(ChannelFetch, AnswersBasicAuthenticationAndFollowsRedirects) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    TestHttpServer::Response secret = ok(feedBody("secret", 1));
    // The server expects "Basic " followed by the Base64 of this text.
    secret.basicAuth = "alice:s3cret";
    server.setResponse("/private", secret);
    TestHttpServer::Response moved;
    moved.status = 302;
    moved.reason = "Found";
    moved.headers = {{"Location", server.url("/private").toLatin1()}};
    server.setResponse("/moved", moved);

    clsProject project;
    const clsItemPtr item =
        project.objColItems.Add(1, QStringLiteral("P"), server.url("/moved"),
                                QStringLiteral("alice"), QStringLiteral("s3cret"));
    // Success means the request to /private after the 302 also carried the credentials, since the
    // server would otherwise answer 401.
    ASSERT_TRUE(item->Load(false));
    EXPECT_EQ(item->objRSS.objColChannels.Item(1)->strTitle, QStringLiteral("secret"));

    const clsItemPtr wrong =
        project.objColItems.Add(1, QStringLiteral("W"), server.url("/private"),
                                QStringLiteral("alice"), QStringLiteral("nope"));
    // The wrong password gets a 401, and no file is created.
    EXPECT_FALSE(wrong->Load(false));
    EXPECT_FALSE(QFile::exists(localPathOf(dir, wrong)));
}

TEST(ChannelFetch, SlowBodyKeepsTimersRunning) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    TestHttpServer::Response slow = ok(feedBody("slow", 200));
    slow.chunkBytes = 1000;
    // Two hundred items arrive in 1000-byte pieces, 15 ms apart.
    slow.chunkDelayMs = 15;
    server.setResponse("/slow", slow);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    clsProject project;
    const clsItemPtr item = channelFor(project, server.url("/slow"));
    ASSERT_TRUE(item->Load(false));
    EXPECT_EQ(readFile(localPathOf(dir, item)), slow.body);
    // More than three ticks of a 10 ms timer show that events kept running while Load waited for
    // the body.
    EXPECT_GT(ticks, 3); // the timer kept firing while the body arrived
}

TEST(ChannelFetch, BrokenOrNonXmlBodiesNeverReplaceTheStoredFile) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    TestHttpServer::Response cut = ok(feedBody("cut", 100));
    // The connection resets after 700 bytes of a 100-item feed, so the document is never complete.
    cut.cutAfterBytes = 700;
    server.setResponse("/cut", cut);
    server.setResponse("/html", ok("<html><body>Not XML<br></body></html>"));

    for (const QByteArray path : {QByteArray("/cut"), QByteArray("/html")}) {
        clsProject project;
        const clsItemPtr item = channelFor(project, server.url(path));
        EXPECT_FALSE(item->Load(false)) << path.constData();
        EXPECT_TRUE(rssFolder(dir).isEmpty()) << path.constData(); // nothing stored or left over

        const QByteArray stored = feedBody("stored", 1);
        testsupport::writeFile(localPathOf(dir, item), stored);
        // Unlike an error status, a cut or non-XML body makes Load(true) return false, while the
        // stored copy stays as it was.
        EXPECT_FALSE(item->Load(true)) << path.constData();
        EXPECT_EQ(readFile(localPathOf(dir, item)), stored) << path.constData();
        EXPECT_EQ(rssFolder(dir).size(), 1);
        // The file is removed so the next path starts with the empty folder that 806 checks.
        QFile::remove(localPathOf(dir, item));
    }
}

TEST(ChannelFetch, LocalFileIsReadUntilLoadFromWeb) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    server.setResponse("/f", ok(feedBody("v1", 1)));
    clsProject project;
    const clsItemPtr item = channelFor(project, server.url("/f"));
    ASSERT_TRUE(item->Load(false));
    server.setResponse("/f", ok(feedBody("v2 longer", 5)));
    ASSERT_TRUE(item->Load(false));
    // The second Load(false) read the stored copy: the server saw only one request, and the title
    // is still v1.
    EXPECT_EQ(server.requestCount("/f"), 1);
    EXPECT_EQ(item->objRSS.objColChannels.Item(1)->strTitle, QStringLiteral("v1"));
    ASSERT_TRUE(item->Load(true));
    EXPECT_EQ(server.requestCount("/f"), 2);
    EXPECT_EQ(readFile(localPathOf(dir, item)), feedBody("v2 longer", 5));

    // A shorter body replaces a longer file exactly.
    server.setResponse("/f", ok(feedBody("v3", 0)));
    // A zero-item feed is shorter than the stored v2 file, so exact equality shows the old tail
    // was truncated.
    ASSERT_TRUE(item->Load(true));
    EXPECT_EQ(readFile(localPathOf(dir, item)), feedBody("v3", 0));

    // A broken local file is deleted and the next load fetches again.
    testsupport::writeFile(localPathOf(dir, item), "<rss><channel>");
    // A broken local copy makes Load(false) fail and delete it.
    EXPECT_FALSE(item->Load(false));
    EXPECT_FALSE(QFile::exists(localPathOf(dir, item)));
    EXPECT_TRUE(item->Load(false));
    // Four requests in total: at 823, 828, 834 and 841.
    EXPECT_EQ(server.requestCount("/f"), 4);
}

TEST(ChannelFetch, FileAddressesKeepTheirOwnCopy) {
    testsupport::ProgramDir dir;
    const QString source = dir.file(QStringLiteral("my feed.xml"));
    testsupport::writeFile(source, feedBody("on disk", 2));
    // Both spellings of the scheme must be recognised.
    for (const QString& scheme : {QStringLiteral("FILE://"), QStringLiteral("file://")}) {
        clsProject project;
        const clsItemPtr item = channelFor(project, scheme + source);
        ASSERT_TRUE(item->Load(false)) << scheme.toStdString();
        const QString copy = localPathOf(dir, item);
        ASSERT_TRUE(QFile::exists(copy));
        // The copy is rewritten in the program's own format with a GB2312 declaration, not copied
        // byte for byte from the source.
        EXPECT_TRUE(readFile(copy).startsWith("<?xml version='1.0' encoding='GB2312'?>\r\n <rss"));
        // Status 1 on the first of two items is written to the copy. Reading back from the copy
        // leaves one new item, which shows the source file was not read again.
        item->objRSS.objColChannels.Item(1)->objColItems.Item(1)->intStatus = 1;
        item->writeXML();
        ASSERT_TRUE(item->Load(false)); // read from its own copy: the mark is kept
        EXPECT_EQ(item->countNewItems(), 1);
        QFile::remove(copy);
    }
    clsProject project;
    const clsItemPtr missing =
        channelFor(project, QStringLiteral("file://") + dir.file("nope.xml"));
    // A file address that points to nothing fails.
    EXPECT_FALSE(missing->Load(false));
}

TEST(ChannelFetch, MissingRssFolderMeansNothingCanBeStored) {
    testsupport::ProgramDir dir;
    // Without RSS/, neither a web fetch nor a file address can store anything, and Load must not
    // recreate the folder.
    QDir(dir.path()).rmdir(QStringLiteral("RSS"));
    TestHttpServer server;
    server.setResponse("/f", ok(feedBody("x", 1)));
    const QString source = dir.file(QStringLiteral("feed.xml"));
    testsupport::writeFile(source, feedBody("disk", 1));
    clsProject project;
    EXPECT_FALSE(channelFor(project, server.url("/f"))->Load(false));
    EXPECT_FALSE(channelFor(project, QStringLiteral("file://") + source)->Load(false));
    EXPECT_FALSE(QDir(dir.file(QStringLiteral("RSS"))).exists());
}

TEST(ChannelFetch, CharsetFromContentTypeDecodesUndeclaredFeeds) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    TestHttpServer::Response gb =
        ok(QByteArray("<rss><channel><title>") + "\xD6\xD0\xCE\xC4\xD0\xC2\xCE\xC5" + // 中文新闻
           "</title></channel></rss>");
    // The body has no XML declaration, so the charset is known only from Content-Type.
    gb.headers = {{"Content-Type", "text/xml; charset=GB2312"}};
    server.setResponse("/gb", gb);
    clsProject project;
    const clsItemPtr item = channelFor(project, server.url("/gb"));
    ASSERT_TRUE(item->Load(false));
    EXPECT_EQ(item->objRSS.objColChannels.Item(1)->strTitle, QStringLiteral("中文新闻"));
    // The second Load(false) reads the stored copy; the same title shows the decoding carried into
    // what was stored.
    ASSERT_TRUE(item->Load(false)); // and so it stays when read back from disk
    EXPECT_EQ(item->objRSS.objColChannels.Item(1)->strTitle, QStringLiteral("中文新闻"));
}

// Most servers compress feeds when asked; the stored copy is the feed itself.
TEST(ChannelFetch, CompressedBodiesAreStoredDecoded) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    TestHttpServer::Response gz =
        ok(testsupport::readFixture(QStringLiteral("feeds/gzipped.xml.gz")));
    // With Content-Encoding gzip, the stored file must equal the uncompressed fixture, not the
    // bytes that were sent.
    gz.headers = {{"Content-Type", "application/rss+xml"}, {"Content-Encoding", "gzip"}};
    server.setResponse("/gz", gz);
    clsProject project;
    const clsItemPtr item = channelFor(project, server.url("/gz"));
    ASSERT_TRUE(item->Load(false));
    EXPECT_EQ(readFile(localPathOf(dir, item)),
              testsupport::readFixture(QStringLiteral("feeds/gzipped.xml")));
    EXPECT_EQ(item->objRSS.objColChannels.Item(1)->strTitle, QStringLiteral("压缩的频道 Gzipped"));
    EXPECT_EQ(item->countNewItems(), 2);
}

// A body several times what the window takes at a time arrives whole, in
// order: with its length announced, without it (it ends with the
// connection), and sent in pieces.
TEST(ChannelFetch, LargeBodiesArriveWholeInSlices) {
    // 40000 items give a body that must exceed three read buffers, or the test stops.
    const QByteArray body = feedBody("Large", 40000);
    ASSERT_GT(body.size(), 3 * Transfer::kReadBufferBytes);
    // The four runs combine length announced or not with the whole body or 256 KiB pieces; 0 means
    // a single write.
    for (const bool announced : {true, false})
        for (const int pieces : {0, 256 * 1024}) {
            SCOPED_TRACE(testing::Message() << "length " << announced << ", pieces " << pieces);
            testsupport::ProgramDir dir;
            TestHttpServer server;
            TestHttpServer::Response r = ok(body);
            r.announceLength = announced;
            r.chunkBytes = pieces;
            server.setResponse("/large", r);
            clsProject project;
            const clsItemPtr item = channelFor(project, server.url("/large"));
            ASSERT_TRUE(item->Load(false));
            EXPECT_TRUE(readFile(localPathOf(dir, item)) == body);
        }
}

// Decoded, this body is larger than what the network thread may hold before
// the window reads it: it still arrives whole.
TEST(ChannelFetch, ALargeCompressedBodyArrivesWhole) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    TestHttpServer::Response gz =
        ok(testsupport::readFixture(QStringLiteral("feeds/large_gzipped.xml.gz")));
    gz.headers = {{"Content-Type", "application/rss+xml"}, {"Content-Encoding", "gzip"}};
    server.setResponse("/gz", gz);
    clsProject project;
    const clsItemPtr item = channelFor(project, server.url("/gz"));
    ASSERT_TRUE(item->Load(false));
    const QByteArray stored = readFile(localPathOf(dir, item));
    // The size and the closing tags together show the whole decoded fixture arrived, not just the
    // first part.
    EXPECT_EQ(stored.size(), 1179896);
    EXPECT_GT(stored.size(), Transfer::kReadBufferBytes);
    EXPECT_TRUE(stored.endsWith("</channel></rss>"));
    EXPECT_EQ(item->countNewItems(), 3000);
}

TEST(ChannelFetch, BodiesOverTheSizeLimitFail) {
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "length given" : "no length");
        testsupport::ProgramDir dir;
        TestHttpServer server;
        // The body is 1024 bytes over the limit. The case without Content-Length shows the limit
        // is enforced on the bytes received, not only on the announced length.
        TestHttpServer::Response r = ok(QByteArray(Transfer::kMaxBodyBytes + 1024, ' '));
        r.announceLength = announced;
        server.setResponse("/huge", r);
        clsProject project;
        EXPECT_FALSE(channelFor(project, server.url("/huge"))->Load(false));
        EXPECT_TRUE(rssFolder(dir).isEmpty());
    }
}

TEST(ChannelFetchReentrancy, RemovingTheEntryDuringTheWaitWritesNothing) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    // Twenty items in 200-byte pieces 20 ms apart keep the fetch running when the 30 ms timer
    // fires.
    TestHttpServer::Response slow = ok(feedBody("slow", 20));
    slow.chunkBytes = 200;
    slow.chunkDelayMs = 20;
    server.setResponse("/slow", slow);

    for (bool clearTree : {false, true}) {
        clsProject project;
        const clsItemPtr folder = project.objColItems.Add(0, QStringLiteral("F"), {}, {}, {});
        clsItemPtr item =
            folder->objColItems.Add(1, QStringLiteral("C"), server.url("/slow"), {}, {});
        const QString key = item->strKey;
        // The call goes through raw, because item no longer owns the object after reset.
        clsItem* raw = item.get();
        item.reset(); // only the tree holds it now
        // The timer fires from events run during the wait inside Load, removing the entry or
        // clearing the whole tree while the fetch is in progress.
        QTimer::singleShot(30, [&] {
            if (clearTree)
                project.Clear();
            else
                project.removeItem(key);
        });
        // The interrupted Load returns false and writes nothing under RSS/.
        EXPECT_FALSE(raw->Load(false));
        EXPECT_TRUE(rssFolder(dir).isEmpty());
    }
}

TEST(ChannelFetchReentrancy, ALaterFetchCancelsTheEarlierOne) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    TestHttpServer::Response slow = ok(feedBody("first", 20));
    // 100-byte pieces 20 ms apart keep the first fetch in progress while the second one runs.
    slow.chunkBytes = 100;
    slow.chunkDelayMs = 20;
    server.setResponse("/first", slow);
    server.setResponse("/second", ok(feedBody("second", 1)));
    clsProject project;
    const clsItemPtr first = channelFor(project, server.url("/first"));
    const clsItemPtr second =
        project.objColItems.Add(1, QStringLiteral("S"), server.url("/second"), {}, {});
    bool secondLoaded = false;
    // The second fetch starts once the first one's request reached the server
    // (a fixed delay could fire before it did on a loaded machine).
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (server.requestCount("/first") == 0)
            return;
        poll.stop();
        // The second Load starts inside the first one's wait. It is expected to succeed, while the
        // first returns false, stores no file and ends with no channels.
        secondLoaded = second->Load(false);
    });
    poll.start();
    EXPECT_FALSE(first->Load(false));
    EXPECT_TRUE(secondLoaded);
    EXPECT_FALSE(QFile::exists(localPathOf(dir, first)));
    EXPECT_EQ(readFile(localPathOf(dir, second)), feedBody("second", 1));
    EXPECT_EQ(first->objRSS.objColChannels.Count(), 0);
}

TEST(ChannelFetch, RequestsNameChineseFirst) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    server.setResponse("/f", ok(feedBody("lang", 1)));
    clsProject project;
    const clsItemPtr item = channelFor(project, server.url("/f"));
    ASSERT_TRUE(item->Load(false));
    const QByteArray head = server.lastRequestHead("/f");
    // Searching with the leading CRLF matches only at the start of a header line; 18 is the length
    // of that search text.
    const qsizetype at = head.toLower().indexOf("\r\naccept-language:");
    ASSERT_GE(at, 0) << head.toStdString();
    // The value runs from after the colon to the end of the line. For example, "Accept-Language:
    // zh-CN, en" gives "zh-CN, en".
    const QByteArray value = head.mid(at + 18, head.indexOf("\r\n", at + 2) - at - 18).trimmed();
    EXPECT_TRUE(value.startsWith("zh-CN")) << value.toStdString();
}
