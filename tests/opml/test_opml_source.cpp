// OPML documents fetched from a web address: a good document, answers that
// are no document, and a document that names other resources.

#include "core/opml/OpmlReader.h"
#include "core/opml/OpmlSource.h"
#include "platform/XmlDocument.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Builds a canned reply for the test server. The defaults give a 200 OK answer typed as XML, and
// callers change the status, reason or content type to make error pages or charset-labelled
// bodies. Content-Type is the only header it adds.
TestHttpServer::Response answer(const QByteArray& body, int status = 200,
                                const QByteArray& reason = "OK",
                                const QByteArray& contentType = "text/xml") {
    TestHttpServer::Response r;
    r.status = status;
    r.reason = reason;
    r.body = body;
    r.headers.append({"Content-Type", contentType});
    return r;
}

} // namespace

TEST(OpmlSource, FetchesADocumentFromAWebAddress) {
    TestHttpServer server;
    server.setResponse("/subs.opml", answer(testsupport::readFixture("opml/nested.opml")));
    XmlDocument document;
    XmlParseError error;
    // The same call that reads local paths accepts a web address. On failure, the parse error's
    // reason is printed beside the assertion.
    ASSERT_TRUE(opml::loadDocument(server.url("/subs.opml"), document, error))
        << error.reason.toStdString();
    const opml::Outline outline = opml::read(document);
    EXPECT_EQ(outline.title, QStringLiteral("Reader subscriptions"));
    // The nested fixture gives seven rows in document order. The fourth row, index 3, is the one
    // buried deepest.
    ASSERT_EQ(outline.rows.size(), 7);
    EXPECT_EQ(outline.rows[3].text, QStringLiteral("Four Levels Down"));
    // A count of exactly one shows the document was downloaded once for one load.
    EXPECT_EQ(server.requestCount("/subs.opml"), 1);

    // The address in capitals is a web address too; a charset named by the
    // answer decodes a body that names none.
    const QString latin = QStringLiteral("<opml><body><outline text='Caf\u00e9' xmlUrl='u'/>"
                                         "</body></opml>");
    // The body is encoded as Latin-1, so the é is a single byte that is not valid UTF-8. Only the
    // charset in the Content-Type header lets it decode to é.
    server.setResponse("/latin",
                       answer(latin.toLatin1(), 200, "OK", "text/xml; charset=ISO-8859-1"));
    // Upper-casing the whole address puts the scheme and host in capitals. The path is put back so
    // it still names the registered response.
    ASSERT_TRUE(opml::loadDocument(server.url("/latin").toUpper().replace("/LATIN", "/latin"),
                                   document, error));
    EXPECT_EQ(opml::read(document).rows.value(0).text, QStringLiteral("Caf\u00e9"));
}

TEST(OpmlSource, NotFoundAndHtmlAnswersAreErrors) {
    TestHttpServer server;
    server.setResponse("/missing",
                       answer("<html><body>gone</body></html>", 404, "Not Found", "text/html"));
    server.setResponse("/page", answer("<html><head><title>Sign in</title></head><body><p>Please"
                                       " sign in<br><input type=text></body></html>",
                                       200, "OK", "text/html"));
    XmlDocument document;
    XmlParseError error;
    ASSERT_FALSE(opml::loadDocument(server.url("/missing"), document, error));
    EXPECT_EQ(error.code, 404);
    EXPECT_EQ(error.line, 0);
    EXPECT_TRUE(error.reason.contains(QStringLiteral("404 Not Found")))
        << error.reason.toStdString();

    ASSERT_FALSE(opml::loadDocument(server.url("/page"), document, error));
    EXPECT_NE(error.code, 0);
    EXPECT_EQ(error.line, 1);
    EXPECT_FALSE(document.isLoaded());
    EXPECT_TRUE(opml::errorMessage(error).contains(QStringLiteral("Line Number: 1\r\n")));

    // Nobody listening: the transfer fails and says so.
    ASSERT_FALSE(opml::loadDocument(QStringLiteral("http://127.0.0.1:1/x"), document, error));
    EXPECT_NE(error.code, 0);
    EXPECT_FALSE(error.reason.isEmpty());
}

// A fetched document is only parsed: entities and document types it names
// on the network or on disk are never fetched.
TEST(OpmlSource, FetchedDocumentFetchesNothingItNames) {
    TestHttpServer server;
    // Served as the external document type, this would define an entity holding the secret text.
    server.setResponse("/secret", answer("<!ENTITY leak 'SECRET'>"));
    server.setResponse("/secret.txt", answer("SECRET"));
    // The document names one resource on the server and one on local disk, and uses both entities
    // inside the title.
    const QByteArray body = "<?xml version='1.0'?>\n<!DOCTYPE opml SYSTEM '" +
                            server.url("/secret").toUtf8() + "' [\n<!ENTITY ext SYSTEM '" +
                            server.url("/secret.txt").toUtf8() +
                            "'>\n<!ENTITY local SYSTEM 'file:///etc/hostname'>\n]>\n"
                            "<opml><head><title>T&ext;&local;</title></head><body>"
                            "<outline text='feed' xmlUrl='http://f'/></body></opml>";
    server.setResponse("/doc.opml", answer(body));
    XmlDocument document;
    XmlParseError error;
    ASSERT_TRUE(opml::loadDocument(server.url("/doc.opml"), document, error))
        << error.reason.toStdString();
    const opml::Outline outline = opml::read(document);
    // Zero requests to either address, and no secret text in the title, show that nothing external
    // was fetched or substituted.
    EXPECT_EQ(outline.rows.size(), 1);
    EXPECT_FALSE(outline.title.contains(QStringLiteral("SECRET")));
    EXPECT_EQ(server.requestCount("/secret"), 0);
    EXPECT_EQ(server.requestCount("/secret.txt"), 0);
}

TEST(OpmlSource, CancelEndsAWaitingDownload) {
    TestHttpServer server;
    // The reply is 4103 bytes sent 16 at a time every 200 ms, which is 257 chunks or about 51
    // seconds. Cancelling at 100 ms therefore lands while the download is still waiting.
    TestHttpServer::Response slow = answer(QByteArray(4096, ' ') + "<opml/>");
    slow.chunkBytes = 16;
    slow.chunkDelayMs = 200;
    server.setResponse("/slow", slow);
    // The timer can only fire if the load processes events while it waits. The test therefore also
    // depends on that behaviour.
    QTimer::singleShot(100, [] { opml::cancelLoad(); });
    XmlDocument document;
    XmlParseError error;
    EXPECT_FALSE(opml::loadDocument(server.url("/slow"), document, error));
    EXPECT_NE(error.code, 0);
}

// Opening a named pipe waits for a writer that never comes; such files, and
// folders, are refused with the import's message instead.
TEST(OpmlSource, FilesThatAreNotRegularAreRefused) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("subscriptions.opml"));
    // Creates a named pipe readable and writable by the owner. Everything after this depends on it
    // existing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The pipe is tried as a bare path and with the file scheme in both letter cases, and the
    // temporary folder itself is tried as well.
    for (const QString& source :
         {pipe, QStringLiteral("file://") + pipe, QStringLiteral("FILE://") + pipe, dir.path()}) {
        SCOPED_TRACE(source.toStdString());
        XmlDocument document;
        XmlParseError error;
        EXPECT_FALSE(opml::loadDocument(source, document, error));
        EXPECT_NE(error.code, 0);
        EXPECT_TRUE(error.reason.contains(QStringLiteral("not a regular file")))
            << error.reason.toStdString();
        // The refusal uses the import's usual message heading, like every other load failure.
        EXPECT_TRUE(
            opml::errorMessage(error).startsWith(QStringLiteral("无法获取您指定的OPML文档")));
    }
    // A regular file beside it still loads.
    const QString plain = dir.filePath(QStringLiteral("plain.opml"));
    // The regular file sits in the same folder as the pipe. This shows the refusal depends on the
    // file's kind, not its location.
    testsupport::writeFile(plain,
                           "<opml><body><outline text='a' xmlUrl='http://a'/></body></opml>");
    XmlDocument document;
    XmlParseError error;
    EXPECT_TRUE(opml::loadDocument(plain, document, error));
}
