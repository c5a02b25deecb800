/*
 * Draws every picture with QPainter on a 32 by 32 grid. pixmap makes a transparent square of the
 * asked size, scales the painter by size / 32 and hands it to draw, which builds each Picture from
 * a few shared shape helpers and fixed colours. icon and appIcon gather several sizes of the same
 * drawing into one QIcon. The three list functions map the main window's 1-based image numbers to
 * Pictures and give Blank for any number out of range. The helpers leave their pen and brush set
 * on the painter, so each overlay in draw sets its own before drawing.
 */
#include "app/Artwork.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace artwork {

namespace {

// The shared palette. Edge and highlight shades come from these through darker and lighter.
const QColor kOrange(236, 112, 20);
const QColor kBlue(40, 96, 180);
const QColor kGreen(40, 150, 70);
const QColor kRed(200, 40, 40);
const QColor kGrey(110, 110, 110);
const QColor kYellow(240, 196, 60);

// Draws a tab outline filled with c and edged a shade darker. A lighter front panel then covers y
// 15 to 27, so only the tab and the strip above it keep the base colour.
void folder(QPainter& p, const QColor& c) {
    p.setPen(QPen(c.darker(150), 1.5));
    p.setBrush(c);
    QPainterPath path;
    path.moveTo(3, 9);
    path.lineTo(12, 9);
    path.lineTo(15, 12);
    path.lineTo(29, 12);
    path.lineTo(29, 27);
    path.lineTo(3, 27);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(c.lighter(120));
    p.drawRect(QRectF(3, 15, 26, 12));
}

// Draws a rounded square in c with a white dot at (10, 22) and two white quarter arcs. Qt measures
// arc angles in sixteenths of a degree, so 90 * 16 is a quarter turn from three o'clock,
// counter-clockwise.
void rss(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 6, 6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(10, 22), 3, 3);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Both arcs share the dot's centre. The first rectangle spans -1..21 by 11..33, giving centre
    // (10, 22) and radius 11. The second spans -8..28 by 4..40, giving the same centre and radius
    // 18.
    p.drawArc(QRectF(-1, 11, 22, 22), 0, 90 * 16);
    p.drawArc(QRectF(-8, 4, 36, 36), 0, 90 * 16);
}

// Draws a white page with its top right corner cut from (20, 3) to (26, 9), always outlined in
// grey. c colours only the text lines.
void document(QPainter& p, const QColor& c) {
    p.setPen(QPen(kGrey, 1.5));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(20, 3);
    path.lineTo(26, 9);
    path.lineTo(26, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    p.drawPath(path);
    p.setPen(QPen(c, 2));
    // Four text lines, at y 12, 16, 20 and 24.
    for (int y = 12; y <= 24; y += 4)
        p.drawLine(11, y, 22, y);
}

void arrow(QPainter& p, const QColor& c, bool right) {
    QPainterPath path;
    path.moveTo(4, 16);
    path.lineTo(15, 5);
    path.lineTo(15, 11);
    path.lineTo(28, 11);
    path.lineTo(28, 21);
    path.lineTo(15, 21);
    path.lineTo(15, 27);
    path.closeSubpath();
    // The arrow is built pointing left with its tip at (4, 16). The transform maps x to 32 - x, so
    // the mirrored tip lands at (28, 16) and the shape stays on the grid.
    if (right)
        path = QTransform(-1, 0, 0, 1, 32, 0).map(path);
    p.setPen(QPen(c.darker(140), 1.5));
    p.setBrush(c);
    p.drawPath(path);
}

// Two round-capped diagonals spanning 8..24 on both axes.
void cross(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(8, 8, 24, 24);
    p.drawLine(24, 8, 8, 24);
}

// Always blue, whatever the caller wants. A narrow inner ellipse and the four lines stand for a
// meridian and the latitudes.
void globe(QPainter& p) {
    p.setPen(QPen(kBlue.darker(130), 1.5));
    p.setBrush(QColor(120, 180, 240));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(10, 3, 12, 26));
    p.drawLine(3, 16, 29, 16);
    p.drawLine(16, 3, 16, 29);
    p.drawLine(6, 9, 26, 9);
    p.drawLine(6, 23, 26, 23);
}

// The lens is centred at (12.5, 12.5). The handle is drawn afterwards, so it sits over the rim.
void magnifier(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 3));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QRectF(4, 4, 17, 17));
    p.setPen(QPen(c.darker(130), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(19, 19, 27, 27);
}

// Draws eight teeth 45 degrees apart. Each tooth is drawn about the origin after moving to (16,
// 16) and rotating, so it reaches 6 to 14 units out. save and restore reset the transform on each
// pass, so the rotations do not add up. The hub, radius 10, hides the inner 4 units of each tooth,
// and a white hole of radius 4 is cut in its middle.
void gear(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(16, 16);
        p.rotate(i * 45);
        p.drawRect(QRectF(-3, -14, 6, 8));
        p.restore();
    }
    p.drawEllipse(QPointF(16, 16), 10, 10);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 16), 4, 4);
}

// The arc starts at 60 degrees and runs 280 degrees to 340. That leaves an 80-degree gap on the
// upper right, where the filled triangle sits as the arrowhead.
void circleArrow(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 280 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPolygonF head({QPointF(18, 2), QPointF(26, 7), QPointF(18, 12)});
    p.drawPolygon(head);
}

// The font's pixel size is in grid units, so the glyph scales with the rest of the picture.
void badge(QPainter& p, const QColor& c, const QString& glyph) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 6, 6);
    QFont f = p.font();
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, glyph);
}

// Overlays are drawn after their base helper so they land on top of it. Next and Forward share the
// right-pointing arrow.
void draw(QPainter& p, Picture picture) {
    switch (picture) {
    case Picture::Folder:
        folder(p, kYellow);
        break;
    case Picture::RssChannel:
        rss(p, kOrange);
        break;
    case Picture::RssChannelNews:
        rss(p, kOrange);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        // A red dot at the top right corner, over the feed square.
        p.drawEllipse(QPointF(25, 7), 6, 6);
        break;
    case Picture::WebPage:
        globe(p);
        break;
    case Picture::NewHeadline:
        document(p, kOrange);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QPointF(24, 24), 6, 6);
        break;
    case Picture::ReadHeadline:
        document(p, QColor(180, 180, 180));
        break;
    case Picture::New:
        document(p, kBlue);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        // A green plus: a 12 by 4 bar and a 4 by 12 bar, both centred on (25, 17).
        p.drawRect(QRectF(19, 15, 12, 4));
        p.drawRect(QRectF(23, 11, 4, 12));
        break;
    case Picture::Properties:
        document(p, kGrey);
        p.setPen(QPen(kBlue, 3));
        p.drawLine(14, 26, 28, 12);
        break;
    case Picture::Delete:
        cross(p, kRed);
        break;
    case Picture::Back:
        arrow(p, kBlue, false);
        break;
    case Picture::Next:
    case Picture::Forward:
        arrow(p, kBlue, true);
        break;
    case Picture::Exit:
        p.setPen(QPen(kGrey, 2));
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(QRectF(6, 3, 16, 26));
        // A brown door with the red outgoing arrow drawn over it.
        arrow(p, kRed, true);
        break;
    case Picture::Drag:
        document(p, kBlue);
        break;
    case Picture::DragNo:
        document(p, kGrey);
        p.setPen(QPen(kRed, 3));
        p.setBrush(Qt::NoBrush);
        // A no-entry sign, a ring centred at (20, 20) with radius 8 and a slash, drawn over the
        // grey page.
        p.drawEllipse(QRectF(12, 12, 16, 16));
        p.drawLine(15, 25, 25, 15);
        break;
    case Picture::Refresh:
        circleArrow(p, kGreen);
        break;
    case Picture::Print:
        p.setPen(QPen(kGrey.darker(), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(kGrey);
        p.drawRoundedRect(QRectF(3, 12, 26, 12), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 20, 14, 9));
        break;
    case Picture::FullScreen:
        p.setPen(QPen(kBlue, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 6, 24, 20));
        p.drawLine(8, 10, 14, 16);
        p.drawLine(24, 22, 18, 16);
        break;
    // The braces give roof a scope of its own inside the switch.
    case Picture::Home: {
        p.setPen(QPen(kBlue.darker(130), 1.5));
        p.setBrush(kBlue.lighter(150));
        QPolygonF roof({QPointF(3, 16), QPointF(16, 4), QPointF(29, 16)});
        p.drawPolygon(roof);
        p.drawRect(QRectF(7, 16, 18, 13));
        p.setBrush(kOrange);
        p.drawRect(QRectF(13, 20, 6, 9));
        break;
    }
    case Picture::WidenPage:
        p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(4, 16, 28, 16);
        p.drawLine(4, 16, 10, 10);
        p.drawLine(4, 16, 10, 22);
        p.drawLine(28, 16, 22, 10);
        p.drawLine(28, 16, 22, 22);
        break;
    case Picture::Stop:
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(QPen(Qt::white, 4));
        p.drawLine(9, 16, 23, 16);
        break;
    case Picture::PageProperties:
        globe(p);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(kGreen);
        p.drawEllipse(QRectF(17, 17, 13, 13));
        break;
    case Picture::Collapse:
        p.setPen(QPen(kGrey, 2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 5, 22, 22));
        p.setPen(QPen(kBlue, 3));
        p.drawLine(10, 16, 22, 16);
        break;
    case Picture::Expand:
        p.setPen(QPen(kGrey, 2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 5, 22, 22));
        p.setPen(QPen(kBlue, 3));
        p.drawLine(10, 16, 22, 16);
        p.drawLine(16, 10, 16, 22);
        break;
    case Picture::Go:
        arrow(p, kGreen, true);
        break;
    case Picture::LiveUpdate:
        circleArrow(p, kOrange);
        break;
    case Picture::Settings:
        gear(p, kGrey);
        break;
    case Picture::SummaryTips: {
        p.setPen(QPen(kBlue.darker(130), 1.5));
        p.setBrush(QColor(255, 255, 200));
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(3, 4, 26, 18), 6, 6);
        bubble.moveTo(9, 21);
        bubble.lineTo(7, 29);
        bubble.lineTo(16, 21);
        // simplified merges the tail triangle with the rounded rectangle into one outline, so no
        // seam shows where they meet.
        p.drawPath(bubble.simplified());
        p.setPen(QPen(kBlue, 2));
        p.drawLine(9, 10, 23, 10);
        p.drawLine(9, 15, 19, 15);
        break;
    }
    case Picture::SearchChannels:
        magnifier(p, kBlue);
        break;
    case Picture::StopUpdates:
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawRoundedRect(QRectF(7, 5, 7, 22), 2, 2);
        p.drawRoundedRect(QRectF(18, 5, 7, 22), 2, 2);
        break;
    case Picture::SearchHeadlines:
        document(p, kGrey);
        // The magnifier is drawn over the grey page.
        magnifier(p, kBlue);
        break;
    // Draws nothing, so the pixmap stays fully transparent.
    case Picture::Blank:
        break;
    }
}

} // namespace

QPixmap pixmap(Picture picture, int size) {
    QPixmap out(size, size);
    // A new QPixmap's contents are undefined, so it is cleared first.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Dividing by 32.0 keeps the scale fractional. Size 16 gives 0.5, so grid point (28, 16) lands
    // on pixel (14, 8). Integer division would give 0 for any size under 32.
    p.scale(size / 32.0, size / 32.0);
    draw(p, picture);
    return out;
}

QIcon icon(Picture picture) {
    QIcon out;
    // Both 16 and 32 pixel drawings are stored, so QIcon picks the closer one instead of scaling a
    // single image.
    out.addPixmap(pixmap(picture, 16));
    out.addPixmap(pixmap(picture, 32));
    return out;
}

QIcon appIcon() {
    QIcon out;
    // The window icon is the feed picture at five sizes.
    for (int size : {16, 24, 32, 48, 64})
        out.addPixmap(pixmap(Picture::RssChannel, size));
    return out;
}

Picture imlButtons(int index) {
    static const Picture list[] = {Picture::Delete,     Picture::Refresh, Picture::New,
                                   Picture::Properties, Picture::Back,    Picture::Next,
                                   Picture::Exit,       Picture::Drag,    Picture::DragNo};
    // Index 1 gives Delete and 9 gives DragNo. 0, negatives and anything above 9 give Blank.
    return index >= 1 && index <= 9 ? list[index - 1] : Picture::Blank;
}

Picture imageList1(int index) {
    static const Picture list[] = {
        Picture::Folder,
        Picture::Print,
        Picture::Refresh,
        Picture::FullScreen,
        Picture::Home,
        Picture::WidenPage,
        Picture::Stop,
        Picture::PageProperties,
        Picture::Collapse,
        Picture::WebPage,
        Picture::Back,
        Picture::Forward,
        Picture::Go,
        Picture::Expand,
        Picture::RssChannel,
        Picture::LiveUpdate,
        Picture::Drag,
        Picture::ReadHeadline,
        Picture::Properties,
        Picture::NewHeadline,
        Picture::Blank,
        Picture::Blank,
        Picture::Settings,
        Picture::SummaryTips,
        Picture::SearchChannels,
        Picture::StopUpdates,
        Picture::SearchHeadlines,
    };
    // Positions 21 and 22 hold Blank, as do all numbers outside 1..27. For example, 10 gives
    // WebPage.
    return index >= 1 && index <= 27 ? list[index - 1] : Picture::Blank;
}

Picture imlRSS(TreeImage image) {
    // TreeImage counts from 1, so WebPage (6) reads list[5]. A value cast from outside 1..6 gives
    // Blank.
    const int index = int(image);
    static const Picture list[] = {Picture::NewHeadline,    Picture::ReadHeadline,
                                   Picture::RssChannel,     Picture::Folder,
                                   Picture::RssChannelNews, Picture::WebPage};
    return index >= 1 && index <= 6 ? list[index - 1] : Picture::Blank;
}

} // namespace artwork
