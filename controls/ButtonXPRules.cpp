/*
 * Pure geometry and text helpers for a drawn button, with no widget involved. They find the access
 * key in a caption, the inner rectangle each style draws inside, the window shape each style
 * keeps, and where the caption and picture go. captionRoom and layoutCaption use the same gaps: 4
 * pixels beside the picture and 2 above or below it. So a caption measured in the room captionRoom
 * gives fits the place layoutCaption puts it.
 */
#include "controls/ButtonXPRules.h"

#include <QImage>
#include <QPainter>

namespace buttonXPRules {

QChar accessKey(const QString& caption) {
    // A caption needs at least the marker and one character to hold a key.
    if (caption.size() < 2)
        return {};
    qsizetype at = caption.indexOf(QLatin1Char('&'));
    // A lone "&" as the last character marks nothing.
    if (at < 0 || at + 1 >= caption.size())
        return {};
    if (caption.at(at + 1) == QLatin1Char('&')) {
        // The search resumes past the doubled pair. Only one doubled pair is skipped: "&&Save &As"
        // finds the "&" at 7 and returns 'a'.
        at = caption.indexOf(QLatin1Char('&'), at + 2);
        if (at < 0 || at + 1 >= caption.size() || caption.at(at + 1) == QLatin1Char('&'))
            return {};
    }
    return caption.at(at + 1).toLower();
}

QRect innerRect(qint16 buttonType, QSize size) {
    const QRect client(QPoint(0, 0), size);
    // Styles 7 to 13 share the 3-pixel inset.
    if (buttonType >= ThinBevel && buttonType <= Oval)
        return client.adjusted(3, 3, -3, -3);
    // Example: an 80x30 Gradient button gives (5,5) with size 70x20, then moves to (6,6).
    if (buttonType == Gradient)
        return client.adjusted(5, 5, -5, -5).translated(1, 1);
    return client.adjusted(4, 4, -4, -4);
}

namespace {
// The pixels of the oval the painter draws (outline included), row by row,
// so that the window's shape never clips its outline.
QRegion ovalRegion(QSize size) {
    QImage oval(size, QImage::Format_ARGB32);
    // The transparent fill means any pixel with nonzero alpha afterwards was painted.
    oval.fill(Qt::transparent);
    {
        // The painter ends at the block's close, before the scan lines are read.
        QPainter p(&oval);
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        // The rectangle is one pixel smaller than the image so that the outlined ellipse stays
        // inside it.
        p.drawEllipse(QRect(QPoint(0, 0), size - QSize(1, 1)));
    }
    QRegion region;
    // Each row keeps one span from its first to its last painted pixel.
    for (int y = 0; y < size.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(oval.constScanLine(y));
        int first = -1;
        int last = -1;
        for (int x = 0; x < size.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        // Rows the ellipse does not touch add nothing.
        if (first >= 0)
            region += QRect(first, y, last - first + 1, 1);
    }
    return region;
}
} // namespace

QRegion windowRegion(qint16 buttonType, QSize size) {
    const int w = size.width();
    const int h = size.height();
    QRegion region(0, 0, w, h);
    // An empty size has no corners to cut.
    if (w <= 0 || h <= 0)
        return region;
    // Removes a single pixel from the region.
    const auto cut = [&region](int x, int y) { region -= QRegion(x, y, 1, 1); };
    switch (buttonType) {
    case Shaded:
    case LightRounded:
        // Two pixels off the outer row, one off the next, at each corner.
        for (const auto& [x, dx] : {std::pair{0, 1}, std::pair{w - 1, -1}}) {
            // dx and dy point inward. At the top-right corner (w-1, 0) this removes (w-1,0),
            // (w-2,0) and (w-1,1).
            for (const auto& [y, dy] : {std::pair{0, 1}, std::pair{h - 1, -1}}) {
                cut(x, y);
                cut(x + dx, y);
                cut(x, y + dy);
            }
        }
        break;
    case DarkFramed:
    case Gradient:
        cut(0, 0);
        cut(w - 1, 0);
        cut(0, h - 1);
        cut(w - 1, h - 1);
        break;
    case Etched:
        // Only the bottom-left and top-right corners are cut.
        cut(0, h - 1);
        cut(w - 1, 0);
        break;
    case Oval:
        // Replaces the full rectangle, so the oval's region is the whole shape.
        region = ovalRegion(size);
        break;
    default:
        break;
    }
    return region;
}

QRect captionRoom(const QRect& inner, QSize pictureSize, qint16 position, bool captionBlank) {
    // With no picture, or nothing to wrap, the caption may use the whole inner rectangle.
    if (pictureSize.isEmpty() || captionBlank)
        return inner;
    switch (position) {
    case Left:
    case Right:
        // Only the width shrinks, by the picture's width plus the 4-pixel gap, whichever side the
        // picture is on.
        return inner.adjusted(0, 0, -(pictureSize.width() + 4), 0);
    case Above:
    case Below:
        return inner.adjusted(0, 0, 0, -(pictureSize.height() + 2));
    default:
        // Behind and unknown positions leave the picture under the caption, taking no room.
        return inner;
    }
}

CaptionLayout layoutCaption(const QRect& inner, QSize captionSize, QSize pictureSize,
                            qint16 position, bool captionBlank, bool pressed) {
    CaptionLayout out;
    const QPoint centre(inner.left() + inner.width() / 2, inner.top() + inner.height() / 2);
    const int cw = captionSize.width();
    const int ch = captionSize.height();
    const int pw = pictureSize.width();
    const int ph = pictureSize.height();
    const bool hasPicture = !pictureSize.isEmpty();
    // Behind (4) and any out-of-range position centre both on the button.
    if (!hasPicture || captionBlank || position < Left || position > Below) {
        out.caption = QRect(centre.x() - cw / 2, centre.y() - ch / 2, cw, ch);
        out.picture = QPoint(centre.x() - pw / 2, centre.y() - ph / 2);
    } else if (position == Left || position == Right) {
        // Example: inner (0,0,100,40), picture 16 wide, caption 50 wide. The centre x is 50 and
        // the total is 70, so the group starts at 15. Left puts the picture at 15 and the caption
        // at 35; Right puts the caption at 15 and the picture at 69.
        const int total = pw + 4 + cw;
        const int left = centre.x() - total / 2;
        const int capLeft = position == Left ? left + pw + 4 : left;
        const int picLeft = position == Left ? left : left + cw + 4;
        out.caption = QRect(capLeft, centre.y() - ch / 2, cw, ch);
        out.picture = QPoint(picLeft, centre.y() - ph / 2);
    } else {
        const int total = ph + 2 + ch;
        const int top = centre.y() - total / 2;
        const int capTop = position == Above ? top + ph + 2 : top;
        const int picTop = position == Above ? top : top + ch + 2;
        out.caption = QRect(centre.x() - cw / 2, capTop, cw, ch);
        out.picture = QPoint(centre.x() - pw / 2, picTop);
    }
    // The pressed offset is applied after placing, so it holds for every position.
    if (pressed) {
        out.caption.translate(1, 1);
        out.picture += QPoint(1, 1);
    }
    return out;
}

} // namespace buttonXPRules
