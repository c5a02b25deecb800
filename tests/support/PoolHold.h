#pragma once

// Keeps every thread of a pool busy until released, so that a step handed to
// the pool cannot end before a handler the test posted has run inside the
// wait: without it, a short step on an idle machine may finish before the
// wait lets any event run, and the test would see no handler at all.

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace testsupport {

class PoolHold {
public:
    explicit PoolHold(QThreadPool& pool) : m_threads(pool.maxThreadCount()) {
        // One blocker per thread; a step queued after them starts only once
        // they are released (the pool starts tasks in the order given).
        for (int i = 0; i < m_threads; ++i)
            pool.start([go = m_go] { go->acquire(); });
    }
    ~PoolHold() { release(); }
    PoolHold(const PoolHold&) = delete;
    PoolHold& operator=(const PoolHold&) = delete;

    void release() {
        if (!m_released)
            m_go->release(m_threads);
        m_released = true;
    }

private:
    const int m_threads;
    const std::shared_ptr<QSemaphore> m_go = std::make_shared<QSemaphore>();
    bool m_released = false;
};

} // namespace testsupport
