#pragma once

// feedwork::run and feedwork::share: the worker pool's side of FeedWork.h.

#include "platform/EventWait.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace feedwork {

template <typename Step> auto run(Step step) -> decltype(step()) {
    return eventwait::result(QtConcurrent::run(std::move(step)));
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
