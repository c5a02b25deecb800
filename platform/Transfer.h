#pragma once

// The program's one HTTP transfer object and its one call: a request goes in
// (address, credentials, conditional or not), a result comes out (status,
// reason, headers, body, or why it failed), while window events run. One
// request runs at a time: a new one cancels any still running, whose caller
// then gets a cancelled result, never the later request's answer.
//
// The whole body is held until the request ends, so a caller knows whether it
// arrived whole before storing any of it. A request fails when nothing has
// arrived for 60 seconds or when the body grows past 64 MiB.
//
// Polite polling: for the run, the object remembers each address's ETag and
// Last-Modified and, for a conditional request, sends them back
// (If-None-Match, If-Modified-Since), so an unchanged feed costs a 304 without
// a body. The validators of a 200 answer wait until the caller says whether
// it stored the body: only a stored body may later be answered "not modified".

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;

struct TransferRequest {
    QString url;
    QString user;
    QString password;
    // Sends the validators remembered for the address.
    bool conditional = false;
};

struct TransferResult {
    // Why no answer came; an HTTP error status is an answer, not a failure.
    enum class Failure {
        None,
        NotHttp,      // the address is not an http or https address
        Cancelled,    // cancelled, or replaced by a later request
        Timeout,      // nothing arrived for the idle time-out
        Refused,      // the connection was refused
        Reset,        // the connection was closed or reset before the end
        HostNotFound, // the host name could not be resolved
        TooLarge,     // the body grew past the size limit
        Other,        // any other network, TLS or protocol error
    };
    Failure failure = Failure::None;
    QString error; // the network stack's text, for logs and messages
    int status = 0;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray charset; // named by Content-Type, if any
    QString finalUrl;   // after redirects

    bool answered() const { return failure == Failure::None && status > 0; }
    // An answer that carries the resource (200 or 206).
    bool hasBody() const { return answered() && (status == 200 || status == 206); }
};

class Transfer : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBodyBytes = 64LL * 1024 * 1024;
    static constexpr int kIdleTimeoutMs = 60000;
    // What the network thread may hold before the window thread takes it,
    // and the most the window thread takes at a time: from a fast server an
    // unbounded buffer handed over many megabytes at once, and copying them
    // stood out as a pause of the window.
    static constexpr qint64 kReadBufferBytes = 1024 * 1024;

    // The process-wide instance; it lives as long as the application object.
    static Transfer& shared();

    // Runs the request, letting window events run until it ends.
    TransferResult fetch(const TransferRequest& request);
    // Ends the running request, if any: its caller gets a cancelled result.
    void cancel();
    bool busy() const { return m_running != nullptr; }
    // Waits, letting events run, until no request is running.
    void waitUntilIdle();

    // After the caller handled a 200 answer for `url`: true keeps its
    // validators for later requests (once its body is stored or about to
    // be); false forgets every validator of the address, so the next request
    // asks for the whole body again.
    void settleValidators(const QString& url, bool stored);
    // Validators remembered for an address, as they will be sent.
    QByteArray rememberedETag(const QString& url) const { return m_validators.value(url).etag; }
    QByteArray rememberedLastModified(const QString& url) const {
        return m_validators.value(url).lastModified;
    }

private:
    struct Running;
    explicit Transfer(QObject* parent);
    void onReadyRead(const std::shared_ptr<Running>& running);
    // Takes at most kReadBufferBytes of the body; the rest later, and the
    // result once the reply has finished.
    void readSlice(const std::shared_ptr<Running>& running);
    void complete(const std::shared_ptr<Running>& running);
    void onFinished(const std::shared_ptr<Running>& running);
    void onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* auth);
    void finish(const std::shared_ptr<Running>& running, TransferResult::Failure failure,
                const QString& error);

    struct Validators {
        QByteArray etag, lastModified;
    };
    void takeValidators(const QString& url, QNetworkReply* reply);

    QHash<QString, Validators> m_validators; // of stored bodies, by address
    QHash<QString, Validators> m_pending;    // of 200 answers not yet settled
    QNetworkAccessManager* m_manager = nullptr;
    std::shared_ptr<Running> m_running;
    QString m_lastUser, m_lastPassword;
};
