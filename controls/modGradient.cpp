/*
 * Works out and paints the lines of a two-colour gradient bar, and converts between the program's
 * 0x00BBGGRR colour values and QColor. gradientLines turns the percentage and the area's width or
 * height into a whole number of steps, then moves each byte channel evenly from the start colour
 * to the end colour; paintGradient draws one line per step. toQColor passes every value through
 * translateColor first, so a value with the top bit set becomes the current palette colour before
 * its bytes are split.
 */
#include "controls/modGradient.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace modGradient {

QList<GradientLine> gradientLines(quint32 startColour, quint32 endColour, int percent, int style,
                                  int widthPx, int heightPx) {
    QList<GradientLine> lines;
    // Percentages above 100 are capped, so the bar never runs past the area; a negative percentage
    // gives a length of zero or less and so draws nothing.
    const double fill = std::min(percent, 100);
    double length = 0;
    if (style == Horizontal)
        length = fill * (widthPx / 100.0);
    else if (style == Vertical)
        length = fill * (heightPx / 100.0);
    // Example: percent 50 over a width of 301 gives 150.5, which nearbyint under the default
    // rounding mode turns into 150. A style other than 0 or 1 keeps length at 0 and returns no
    // lines.
    const int n = int(std::nearbyint(length));
    if (n <= 0)
        return lines;
    // Row 0 is the low byte (red), row 1 green, row 2 blue; each row holds the start and end value
    // of one channel.
    const int channels[3][2] = {
        {int(startColour & 0xFF), int(endColour & 0xFF)},
        {int(startColour >> 8 & 0xFF), int(endColour >> 8 & 0xFF)},
        {int(startColour >> 16 & 0xFF), int(endColour >> 16 & 0xFF)},
    };
    // d runs to n inclusive, so n + 1 lines are made and the last one is exactly the end colour.
    // Example: red from 0 to 255 with n = 4 gives 128 at d = 2 (127.5 rounded to even).
    for (int d = 0; d <= n; ++d) {
        quint32 colour = 0;
        for (int c = 0; c < 3; ++c) {
            const double value = channels[c][0] + double(channels[c][1] - channels[c][0]) / n * d;
            // The clamp keeps each channel in 0-255 before it is shifted back into its own byte.
            colour |= quint32(std::clamp(int(std::nearbyint(value)), 0, 255)) << (8 * c);
        }
        lines.append({d, colour});
    }
    return lines;
}

void paintGradient(QPainter& painter, int widthPx, int heightPx, quint32 startColour,
                   quint32 endColour, int percent, int style) {
    for (const GradientLine& line :
         gradientLines(startColour, endColour, percent, style, widthPx, heightPx)) {
        painter.setPen(toQColor(line.colour));
        // Style 0 draws vertical lines across the full height; only style 1 reaches the other
        // branch, because gradientLines returns no lines for any other style.
        if (style == Horizontal)
            painter.drawLine(line.d, 0, line.d, heightPx);
        else
            painter.drawLine(0, line.d, widthPx, line.d);
    }
}

QColor toQColor(quint32 colour) {
    const quint32 plain = translateColor(colour);
    return QColor(int(plain & 0xFF), int(plain >> 8 & 0xFF), int(plain >> 16 & 0xFF));
}

// The inverse of toQColor's byte split; the alpha channel is dropped.
quint32 fromQColor(const QColor& colour) {
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

quint32 translateColor(quint32 colour) {
    // A plain colour has the top bit clear; any other high bits are discarded.
    if (!(colour & 0x80000000u))
        return colour & 0xFFFFFF;
    // The system colours the program uses, taken from the desktop's palette.
    const QPalette palette = QApplication::palette();
    // Only the low byte picks the system colour; the bits between it and the top bit are ignored.
    switch (colour & 0xFF) {
    case 5: // window background
        return fromQColor(palette.color(QPalette::Base));
    case 8: // window text
        return fromQColor(palette.color(QPalette::Text));
    case 15: // button face
        return fromQColor(palette.color(QPalette::Button));
    case 16: // button shadow
        return fromQColor(palette.color(QPalette::Mid));
    case 18: // button text
        return fromQColor(palette.color(QPalette::ButtonText));
    case 20: // button highlight
        return fromQColor(palette.color(QPalette::Light));
    case 21: // 3-D dark shadow
        return fromQColor(palette.color(QPalette::Shadow));
    case 22: // 3-D light
        return fromQColor(palette.color(QPalette::Midlight));
    case 13: // highlight
        return fromQColor(palette.color(QPalette::Highlight));
    case 14: // highlighted text
        return fromQColor(palette.color(QPalette::HighlightedText));
    // An unknown system colour index becomes 0, which is black.
    default:
        return 0;
    }
}

} // namespace modGradient
