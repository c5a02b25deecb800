#pragma once

// The local server of the fetch benches.

#include "support/TestHttpServer.h"

#include <QSemaphore>
#include <QThread>

#include <functional>

namespace benchsupport {

// A local server in a thread of its own, so that only the program's own work
// in the bench's thread can delay its timers; `configure` runs in the
// server's thread.
class FeedServerThread : public QThread {
public:
    explicit FeedServerThread(std::function<void(TestHttpServer&)> configure)
        : m_configure(std::move(configure)) {}
    QString baseUrl;
    TestHttpServer* server = nullptr;
    QSemaphore ready;

    // Runs `call` in the server's thread and waits for it.
    void inServer(const std::function<void(TestHttpServer&)>& call) {
        QMetaObject::invokeMethod(
            server, [this, &call] { call(*server); }, Qt::BlockingQueuedConnection);
    }

protected:
    void run() override {
        TestHttpServer s;
        server = &s;
        m_configure(s);
        baseUrl = s.url("");
        ready.release();
        exec();
        server = nullptr;
    }

private:
    std::function<void(TestHttpServer&)> m_configure;
};

} // namespace benchsupport
