#include "platform/EventWait.h"

#include <QCoreApplication>

namespace eventwait {

namespace {
quint64 g_waits = 0;
} // namespace

void until(const std::function<bool()>& done) {
    while (!done()) {
        ++g_waits;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

quint64 waits() {
    return g_waits;
}

} // namespace eventwait
