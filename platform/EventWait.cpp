/*
 * Pumps the event loop, sleeping between events, until the predicate holds.
 */
#include "platform/EventWait.h"

#include <QCoreApplication>

namespace eventwait {

void until(const std::function<bool()>& done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace eventwait
