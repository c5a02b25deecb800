#pragma once

// feedwork::run and feedwork::share: the worker pool's side of FeedWork.h.

#include "platform/EventWait.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QString>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace feedwork {

template <typename Step> auto run(Step step) -> decltype(step()) {
    return eventwait::result(QtConcurrent::run(std::move(step)));
}

template <typename Step> auto runFor(qint64 bytes, Step step) -> decltype(step()) {
    if (bytes < kInlineBytes)
        return step();
    return run(std::move(step));
}

namespace lane {
QThreadPool& pool();
void enter(const QString& path);
void leave(const QString& path);
} // namespace lane

template <typename Step> auto inOrder(const QString& path, Step step) -> decltype(step()) {
    lane::enter(path);
    // Counted until the wait returns: a nested wait that ends first sees
    // this write as still queued, which only sends it down the lane too.
    const auto leave = qScopeGuard([&path] { lane::leave(path); });
    return eventwait::result(QtConcurrent::run(&lane::pool(), std::move(step)));
}

template <typename T> void releaseOnWorker(T value) {
    if (value.isEmpty())
        return; // nothing to free: no task
    QThreadPool::globalInstance()->start([held = std::move(value)]() mutable { held = T(); });
}

template <typename T> std::shared_ptr<T> share(T* object) {
    return std::shared_ptr<T>(object, [](T* released) {
        const QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread())
            QThreadPool::globalInstance()->start([released] { delete released; });
        else
            delete released;
    });
}

} // namespace feedwork
