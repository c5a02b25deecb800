#pragma once

// The one place where the core and the platform let window events run while
// they wait. Any handler of the window (a click, a timer) can run inside the
// wait, so whoever waits holds what it touches afterwards and checks whether
// it was removed meanwhile (core/tree/EntryHold.h).

#include <QFuture>
#include <QFutureWatcher>

#include <functional>

namespace eventwait {

// Lets events run until `done` holds; returns at once when it already does.
// Never spins: it sleeps until the next event arrives.
void until(const std::function<bool()>& done);

// The result of work running on another thread, with events running meanwhile.
template <typename T> T result(QFuture<T> future) {
    // The watcher posts its "finished" to this thread, which wakes the wait.
    QFutureWatcher<T> watcher;
    watcher.setFuture(future);
    until([&future] { return future.isFinished(); });
    return future.result();
}

} // namespace eventwait
