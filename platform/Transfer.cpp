#include "platform/Transfer.h"

#include "platform/EventWait.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <algorithm>

// One request under way: its reply, what it has received, and its result
// once it ended.
struct Transfer::Running {
    QPointer<QNetworkReply> reply;
    QString url;
    QString user, password;
    bool authAnswered = false;
    bool done = false;
    bool replyFinished = false; // the reply has all of the body; some may be unread
    bool sliceQueued = false;   // a read of what the reply still holds is posted
    TransferResult result;
};

namespace {

TransferResult::Failure failureOf(QNetworkReply::NetworkError error) {
    using F = TransferResult::Failure;
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return F::Refused;
    case QNetworkReply::RemoteHostClosedError:
        return F::Reset;
    case QNetworkReply::HostNotFoundError:
        return F::HostNotFound;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // only the idle time-out cancels on its own
        return F::Timeout;
    default:
        return F::Other;
    }
}

QByteArray charsetOf(const QString& contentType) {
    QByteArray charset;
    for (const QString& part : contentType.split(QLatin1Char(';'))) {
        const QString p = part.trimmed();
        if (p.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) {
            QString value = p.mid(8).trimmed();
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
                value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            charset = value.toLatin1();
        }
    }
    return charset;
}

// Reads what the reply holds, up to `most` bytes, straight onto the end of
// `body`: one copy, where readAll() and += made two. False when the reply
// said it held bytes but gave none.
bool appendAvailable(QByteArray& body, QIODevice& reply, qint64 most) {
    const qint64 available = std::min(reply.bytesAvailable(), most);
    if (available <= 0)
        return true;
    const qsizetype start = body.size();
    body.resize(start + qsizetype(available));
    const qint64 read = reply.read(body.data() + start, available);
    body.resize(start + qsizetype(std::max<qint64>(read, 0)));
    return read > 0;
}

} // namespace

Transfer& Transfer::shared() {
    static QPointer<Transfer> instance;
    if (!instance)
        instance = new Transfer(QCoreApplication::instance());
    return *instance;
}

Transfer::Transfer(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // Redirects are followed, but never from HTTPS down to HTTP.
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(m_manager, &QNetworkAccessManager::authenticationRequired, this,
            &Transfer::onAuthenticationRequired);
}

TransferResult Transfer::fetch(const TransferRequest& request) {
    // The request asked for now goes before any still running.
    cancel();
    auto running = std::make_shared<Running>();
    running->url = request.url;
    running->user = request.user;
    running->password = request.password;

    const QUrl url = QUrl::fromUserInput(request.url);
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        running->result.failure = TransferResult::Failure::NotHttp;
        running->result.error = QStringLiteral("not an HTTP address: %1").arg(request.url);
        return running->result;
    }
    // Credentials the manager remembers from an earlier request must not
    // answer for different ones.
    if (request.user != m_lastUser || request.password != m_lastPassword)
        m_manager->clearAccessCache();
    m_lastUser = request.user;
    m_lastPassword = request.password;
    QNetworkRequest http(url);
    m_pending.remove(request.url); // an answer never settled is not kept later
    if (request.conditional) {
        const Validators v = m_validators.value(request.url);
        if (!v.etag.isEmpty())
            http.setRawHeader("If-None-Match", v.etag);
        if (!v.lastModified.isEmpty())
            http.setRawHeader("If-Modified-Since", v.lastModified);
    }
    // The interface speaks Chinese: servers that localise their feeds should too.
    http.setRawHeader("Accept-Language", "zh-CN,zh;q=0.9,en;q=0.5");
    http.setTransferTimeout(kIdleTimeoutMs);
    http.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    running->reply = m_manager->get(http);
    running->reply->setReadBufferSize(kReadBufferBytes);
    m_running = running;
    connect(running->reply, &QNetworkReply::readyRead, this,
            [this, running] { onReadyRead(running); });
    connect(running->reply, &QNetworkReply::finished, this,
            [this, running] { onFinished(running); });
    eventwait::until([&running] { return running->done; });
    return std::move(running->result);
}

void Transfer::onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* auth) {
    // Answer once per request: wrong credentials then end in a 401.
    const std::shared_ptr<Running> running = m_running;
    if (!running || reply != running->reply || running->authAnswered ||
        (running->user.isEmpty() && running->password.isEmpty()))
        return;
    running->authAnswered = true;
    auth->setUser(running->user);
    auth->setPassword(running->password);
}

void Transfer::onReadyRead(const std::shared_ptr<Running>& running) {
    if (running->done || !running->reply)
        return;
    QByteArray& body = running->result.body;
    if (body.isEmpty()) {
        // Room for the announced body at once: growing a large buffer step by
        // step copies it again and again.
        const qint64 announced =
            running->reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > 0 && announced <= kMaxBodyBytes)
            body.reserve(qsizetype(announced));
    }
    readSlice(running);
}

void Transfer::readSlice(const std::shared_ptr<Running>& running) {
    QNetworkReply* reply = running->reply;
    QByteArray& body = running->result.body;
    if (!appendAvailable(body, *reply, kReadBufferBytes)) {
        // Reading again would spin: the body cannot be had whole.
        finish(running, TransferResult::Failure::Other, reply->errorString());
        reply->abort();
        return;
    }
    if (body.size() > kMaxBodyBytes) {
        finish(running, TransferResult::Failure::TooLarge,
               QStringLiteral("the body is larger than 64 MiB"));
        reply->abort();
        return;
    }
    // The network thread does not always keep to the read buffer (a body
    // of unknown length came in one piece of 27 MB): the rest is read a
    // slice at a time, with the window's events in between, and the
    // transfer ends once the reply has finished and nothing is left.
    if (reply->bytesAvailable() > 0) {
        if (!running->sliceQueued) {
            running->sliceQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this, running] {
                    running->sliceQueued = false;
                    if (!running->done && running->reply)
                        readSlice(running);
                },
                Qt::QueuedConnection);
        }
        return;
    }
    if (running->replyFinished)
        complete(running);
}

void Transfer::onFinished(const std::shared_ptr<Running>& running) {
    if (running->done || !running->reply)
        return;
    running->replyFinished = true;
    readSlice(running);
}

void Transfer::complete(const std::shared_ptr<Running>& running) {
    QNetworkReply* reply = running->reply;
    TransferResult& result = running->result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    result.headers = reply->rawHeaderPairs();
    result.charset = charsetOf(reply->header(QNetworkRequest::ContentTypeHeader).toString());
    result.finalUrl = reply->url().toString();
    // Here the body counts as whole when no error came with it. Known limit
    // of the HTTP stack: Qt 6.4 ends a chunked answer that the server cut
    // before its last chunk without an error, so such a body passes as
    // whole. Callers store only a body that parses as a whole document, so
    // what is kept is always a complete feed.
    // An HTTP error status (4xx, 5xx) is an answer, not a transfer failure.
    // Anything else that went wrong (a broken body, a protocol error, a
    // time-out, a refused connection) fails the transfer, whatever status
    // came before it.
    const QNetworkReply::NetworkError error = reply->error();
    const bool contentError =
        error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError;
    const bool serverError =
        error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError;
    const bool httpAnswer = result.status >= 400 && (contentError || serverError);
    const bool failed = error != QNetworkReply::NoError && !httpAnswer;
    if (!failed && result.status == 200)
        takeValidators(running->url, reply);
    finish(running, failed ? failureOf(error) : TransferResult::Failure::None,
           failed ? reply->errorString() : QString());
}

void Transfer::takeValidators(const QString& url, QNetworkReply* reply) {
    Validators v;
    v.etag = reply->rawHeader("ETag");
    // A Last-Modified less than a second before the answer's Date is weak:
    // the resource may change again within that same second without the
    // date changing, and a 304 would then hide the change.
    const QByteArray lastModified = reply->rawHeader("Last-Modified");
    const QDateTime modified =
        reply->header(QNetworkRequest::LastModifiedHeader).toDateTime().toUTC();
    const QDateTime read =
        QLocale::c().toDateTime(QString::fromLatin1(reply->rawHeader("Date")).trimmed(),
                                QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    const QDateTime date(read.date(), read.time(), Qt::UTC);
    if (!lastModified.isEmpty() && modified.isValid() && date.isValid() &&
        modified.secsTo(date) >= 1)
        v.lastModified = lastModified;
    m_pending.insert(url, v);
}

void Transfer::settleValidators(const QString& url, bool stored) {
    if (!stored) {
        m_pending.remove(url);
        m_validators.remove(url);
        return;
    }
    const auto pending = m_pending.constFind(url);
    if (pending == m_pending.constEnd())
        return; // no 200 answer waiting (a 304 keeps what was remembered)
    if (pending->etag.isEmpty() && pending->lastModified.isEmpty())
        m_validators.remove(url);
    else
        m_validators.insert(url, *pending);
    m_pending.erase(pending);
}

void Transfer::finish(const std::shared_ptr<Running>& running, TransferResult::Failure failure,
                      const QString& error) {
    if (running->done)
        return;
    running->done = true;
    if (failure != TransferResult::Failure::None) {
        running->result.failure = failure;
        running->result.error = error;
        running->result.body.clear(); // never half a body
    }
    if (m_running == running)
        m_running.reset();
    if (QNetworkReply* reply = running->reply) {
        reply->disconnect(this);
        reply->deleteLater();
    }
}

void Transfer::cancel() {
    const std::shared_ptr<Running> running = m_running;
    if (!running)
        return;
    QNetworkReply* reply = running->reply;
    finish(running, TransferResult::Failure::Cancelled, QStringLiteral("cancelled"));
    if (reply)
        reply->abort();
}

void Transfer::waitUntilIdle() {
    eventwait::until([this] { return m_running == nullptr; });
}
