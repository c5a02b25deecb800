/*
 * Builds each splitter strip at a fixed size and fills it with a two-stop linear gradient across
 * its short side, grey for bars and darker for ghosts.
 */
#include "controls/SpliterPictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace spliterPictures {

QSize stripSize(Strip strip) {
    switch (strip) {
    case Strip::HorizontalBar:
        return QSize(322, 7);
    case Strip::VerticalBar:
        return QSize(7, 256);
    case Strip::HorizontalGhost:
        return QSize(1024, 4);
    case Strip::VerticalGhost:
        return QSize(4, 1024);
    }
    // Reached only by a value outside the enum, which gets an empty size.
    return QSize();
}

QImage strip(Strip which) {
    const QSize size = stripSize(which);
    // Horizontal strips shade from top to bottom, vertical ones from left to right.
    const bool across = size.width() > size.height(); // shaded from top to bottom
    const bool ghost = which == Strip::HorizontalGhost || which == Strip::VerticalGhost;
    // A bar is light grey turning darker; a ghost is dark grey turning black.
    QLinearGradient shade(0, 0, across ? 0 : size.width(), across ? size.height() : 0);
    shade.setColorAt(0.0, ghost ? QColor(0x70, 0x70, 0x70) : QColor(0xFA, 0xFA, 0xFA));
    shade.setColorAt(1.0, ghost ? QColor(0x10, 0x10, 0x10) : QColor(0x9A, 0x9A, 0x9A));
    // fillRect paints every pixel, so the image has no unset areas.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), shade);
    return image;
}

} // namespace spliterPictures
