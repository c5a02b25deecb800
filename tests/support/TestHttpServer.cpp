/*
 * Serves one canned answer per path on a local port chosen by the system. Each accepted socket
 * collects bytes in m_pending until the blank line that ends the request head. That head is parsed
 * for the path and three headers, and the per-path counters are updated. The answer is then
 * written: 404 when no answer is set, 401 when basic authentication does not match, 304 when a
 * validator matches, otherwise the status line and headers followed by sendBody. sendBody may
 * deliver the body in timed pieces or reset the connection partway. Every answer ends with
 * "Connection: close", so each socket serves one request.
 */
#include "support/TestHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

TestHttpServer::TestHttpServer() {
    // Port 0 lets the system pick a free port; url() reads it back through serverPort().
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::onConnection);
}

TestHttpServer::~TestHttpServer() {
    // Connections still open (a client that gave up mid-body) go first, while
    // the table their signals touch is still there.
    m_server.close();
    // Accepted sockets are children of m_server, so findChildren reaches every one still open.
    qDeleteAll(m_server.findChildren<QTcpSocket*>());
}

void TestHttpServer::setResponse(const QByteArray& path, const Response& response) {
    m_responses.insert(path, response);
}

QString TestHttpServer::url(const QByteArray& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2")
        .arg(m_server.serverPort())
        .arg(QString::fromLatin1(path));
}

void TestHttpServer::onConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // readyRead can arrive several times before the head is complete; onReadable keeps what
        // has come so far in m_pending.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Dropping the buffer entry on destruction means a later socket at the same address starts
        // with an empty buffer.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
    }
}

void TestHttpServer::onReadable(QTcpSocket* socket) {
    // operator[] inserts an empty buffer on the first read from a socket.
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    // Only the head is used; any request body is ignored. An incomplete head returns and waits for
    // the next readyRead.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray head = buffer.left(end);
    buffer.remove(0, end + 4);
    const QList<QByteArray> lines = head.split('\n');
    // For example, "GET /feed HTTP/1.1" gives the path "/feed". A query string stays part of the
    // path, so setResponse must include it.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QByteArray path = requestLine.value(1);
    QByteArray authorization, ifNoneMatch, ifModifiedSince;
    for (const QByteArray& line : lines) {
        const QByteArray lower = line.toLower();
        // Names are matched on a lowered copy, but values are cut from the original line. The
        // offsets 14, 14 and 18 are the lengths of the three prefixes. trimmed() also strips the
        // '\r' left by splitting on '\n'.
        if (lower.startsWith("authorization:"))
            authorization = line.mid(14).trimmed();
        else if (lower.startsWith("if-none-match:"))
            ifNoneMatch = line.mid(14).trimmed();
        else if (lower.startsWith("if-modified-since:"))
            ifModifiedSince = line.mid(18).trimmed();
    }
    // Requests are counted before the authentication and 304 checks, so rejected and unchanged
    // requests count too. m_heads keeps only the latest head.
    m_counts[path] += 1;
    m_heads[path] = head;

    Response r = m_responses.value(path, Response{404, "Not Found", {}, "missing", {}, 0, 0, -1});
    // The expected header is "Basic " plus the Base64 of the stored "user:password". A mismatch
    // replaces the whole answer with a 401 that carries a challenge.
    if (!r.basicAuth.isEmpty() && authorization != "Basic " + r.basicAuth.toBase64()) {
        r = Response{
            401, "Unauthorized", {{"WWW-Authenticate", "Basic realm=\"feeds\""}}, "no", {}, 0, 0,
            -1};
    }
    if (r.status == 200) {
        QByteArray etag, lastModified;
        for (const auto& h : r.headers) {
            if (h.first.toLower() == "etag")
                etag = h.second;
            else if (h.first.toLower() == "last-modified")
                lastModified = h.second;
        }
        // If-None-Match takes precedence: when it is present, Last-Modified is not consulted. For
        // example, If-None-Match "v1" against ETag "v1" gives 304, while If-None-Match "v0" gives
        // the full body even if the dates match.
        const bool same = !ifNoneMatch.isEmpty()
                              ? ifNoneMatch == etag && !etag.isEmpty()
                              : !ifModifiedSince.isEmpty() && ifModifiedSince == lastModified;
        if (same) {
            // The 304 repeats the answer's headers but has no body and no Content-Length, and it
            // is not added to m_bodies.
            QByteArray out = "HTTP/1.1 304 Not Modified\r\n";
            for (const auto& h : r.headers)
                out += h.first + ": " + h.second + "\r\n";
            socket->write(out + "Connection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
    }
    m_bodies[path] += 1;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + r.reason + "\r\n";
    bool hasType = false;
    for (const auto& h : r.headers) {
        out += h.first + ": " + h.second + "\r\n";
        hasType = hasType || h.first.toLower() == "content-type";
    }
    if (!hasType)
        out += "Content-Type: application/xml\r\n";
    // Without Content-Length, the client can only find the end of the body when the connection
    // closes.
    if (r.announceLength)
        out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    socket->write(out);
    sendBody(socket, r, 0);
}

void TestHttpServer::sendBody(QTcpSocket* socket, const Response& r, qint64 offset) {
    qint64 end = r.body.size();
    if (r.chunkBytes > 0)
        end = qMin<qint64>(offset + r.chunkBytes, end);
    // Example: a 20000-byte body with cutAfterBytes 1000 and no chunking gives end 20000, which is
    // at least 1000, so only bytes 0 to 999 are written. With chunkBytes 1000 and a cut at 2500,
    // the third call writes bytes 2000 to 2499.
    if (r.cutAfterBytes >= 0 && end >= r.cutAfterBytes) {
        socket->write(r.body.mid(offset, r.cutAfterBytes - offset));
        // abort() discards unsent write data, so flush first pushes the partial body out before
        // the reset.
        socket->flush();
        socket->abort();
        return;
    }
    socket->write(r.body.mid(offset, end - offset));
    // The last piece closes gracefully, after the buffered bytes have been sent.
    if (end >= r.body.size()) {
        socket->disconnectFromHost();
        return;
    }
    // The socket may be deleted while the timer waits, through deleteLater on disconnect or the
    // destructor. The QPointer then reads null and the piece is skipped. r is captured by value
    // because the caller's Response does not outlive this call.
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(r.chunkDelayMs, this, [this, guard, r, end] {
        if (guard)
            sendBody(guard, r, end);
    });
}
