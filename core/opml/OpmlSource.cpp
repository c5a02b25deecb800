/*
 * Loads an OPML document from a local path or file address, or downloads it over HTTP or HTTPS,
 * and turns every failure into an XmlParseError that errorMessage formats for the user. A web
 * address goes through download, which holds g_downloading set while the shared transfer runs.
 * cancelLoad, called while that fetch waits, cancels the transfer only then. A local source that
 * exists but is not a regular file is refused before any read.
 */
#include "core/opml/OpmlSource.h"

#include "platform/Transfer.h"
#include "platform/XmlDocument.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace opml {

namespace {

// Whether loadDocument is waiting for a download that cancelLoad may end.
bool g_downloading = false;

// Starting from a fresh error clears the line, column and any other field, so a reused error
// carries no position from an earlier parse.
void fail(XmlParseError& error, int code, const QString& reason) {
    error = XmlParseError();
    error.code = code;
    error.reason = reason;
}

// The request is never conditional (only channel merges send validators),
// so every answer carries its body.
bool download(const QString& address, TransferResult* fetched, XmlParseError& error) {
    g_downloading = true;
    // The guard clears the flag on every return path, so a cancelLoad after this download has
    // ended does nothing.
    const auto done = qScopeGuard([] { g_downloading = false; });
    TransferRequest request;
    request.url = address;
    *fetched = Transfer::shared().fetch(request);
    // Checked before answered(), so an interruption gets its own message rather than the general
    // fetch error.
    if (fetched->failure == TransferResult::Failure::Cancelled) {
        fail(error, XmlParseError::CannotLoad,
             QStringLiteral("the download of \"%1\" was interrupted").arg(address));
        return false;
    }
    if (!fetched->answered()) {
        fail(error, XmlParseError::CannotLoad,
             QStringLiteral("cannot fetch \"%1\": %2").arg(address, fetched->error));
        return false;
    }
    // The HTTP status becomes the error code; for example, status 404 with reason "Not Found"
    // gives "the server answered "404 Not Found" for …", and an empty reason leaves just "404".
    if (!fetched->hasBody()) {
        const QString status = QString::number(fetched->status);
        const QString reason = QString::fromLatin1(fetched->reason).trimmed();
        fail(error, fetched->status,
             QStringLiteral("the server answered \"%1\" for \"%2\"")
                 .arg(reason.isEmpty() ? status : status + QLatin1Char(' ') + reason, address));
        return false;
    }
    return true;
}

} // namespace

bool isWebAddress(const QString& source) {
    return source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool loadDocument(const QString& source, XmlDocument& document, XmlParseError& error) {
    if (!isWebAddress(source)) {
        // A named pipe, a device or a folder: opening one can wait forever
        // for a writer, or read without end.
        const QFileInfo file(XmlDocument::pathOfFileAddress(source));
        // A source that does not exist passes this check and is left to document.load, whose
        // failure is reported through parseError.
        if (file.exists() && !file.isFile()) {
            fail(error, XmlParseError::CannotLoad,
                 QStringLiteral("\"%1\" is not a regular file").arg(file.filePath()));
            return false;
        }
        if (document.load(source))
            return true;
        error = document.parseError();
        return false;
    }
    TransferResult fetched;
    if (!download(source, &fetched, error))
        return false;
    // The body is parsed with the charset the transfer reported.
    if (document.loadBytes(fetched.body, fetched.charset))
        return true;
    error = document.parseError();
    return false;
}

// Does nothing unless a download started by loadDocument is pending, so it leaves other transfers
// running.
void cancelLoad() {
    if (g_downloading)
        Transfer::shared().cancel();
}

// One message: a heading, a blank line, then the code, line, position and reason, each on its own
// CRLF-ended line.
QString errorMessage(const XmlParseError& error) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("无法获取您指定的OPML文档") + crlf + crlf +
           QStringLiteral("Error Code: ") + QString::number(error.code) + crlf +
           QStringLiteral("Line Number: ") + QString::number(error.line) + crlf +
           QStringLiteral("Line Position: ") + QString::number(error.column) + crlf +
           QStringLiteral("Reason: ") + error.reason + crlf;
}

} // namespace opml
