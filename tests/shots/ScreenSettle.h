#pragma once

// Screenshots are taken once the screen has settled: two grabs in a row show
// the same picture, so every paint and every page load before has reached it.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace screensettle {

// False when the screen still changed after `timeoutMs` (an animation).
inline bool settle(int timeoutMs = 5000) {
    QImage last;
    return QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents();
            const QImage now = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            const bool same = !last.isNull() && now == last;
            last = now;
            return same;
        },
        timeoutMs);
}

} // namespace screensettle
