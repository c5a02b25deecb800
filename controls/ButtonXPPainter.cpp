/*
 * Draws one frame of the button from a ButtonLook onto a QPainter. paint fills the face, then
 * drawFace draws the frame for the button's type and condition and decides how the caption is
 * drawn. paint then draws the caption with any special effect, the focus mark and the picture, in
 * that order, so each lies over the last. Colours come from drawingColors, and caption and picture
 * positions come from the layout rules in buttonXPRules. captionRect exposes those rules so the
 * caption rectangle can be found without painting. Canvas wraps the painter for single-pixel lines
 * with inclusive end points.
 */
#include "controls/ButtonXPPainter.h"

#include "controls/ButtonXPRules.h"
#include "controls/modGradient.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace buttonXPPainter {

namespace {

using buttonXPColors::ColorSet;
using enum buttonXPRules::ButtonStyle;

// Used both to measure and to draw, so the measured box matches the drawn text; the character
// after "&" is shown underlined.
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

using modGradient::toQColor;

// Pixel-exact drawing with inclusive end points.
class Canvas {
public:
    Canvas(QPainter& p, int w, int h) : m_p(p), w(w), h(h) {}
    // Each primitive fills whole pixels with fillRect, so nothing depends on pen width or
    // antialiasing.
    void pset(int x, int y, quint32 c) { m_p.fillRect(QRect(x, y, 1, 1), toQColor(c)); }
    // Draws nothing when x2 lies left of x1, which happens on buttons too small for an inset line;
    // for example hline(2, w - 3, ...) is empty when w is 4.
    void hline(int x1, int x2, int y, quint32 c) {
        if (x2 >= x1)
            m_p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), toQColor(c));
    }
    void vline(int x, int y1, int y2, quint32 c) {
        if (y2 >= y1)
            m_p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), toQColor(c));
    }
    void fill(const QRect& r, quint32 c) { m_p.fillRect(r, toQColor(c)); }
    void frame(const QRect& r, quint32 c) {
        hline(r.left(), r.right(), r.top(), c);
        hline(r.left(), r.right(), r.bottom(), c);
        vline(r.left(), r.top(), r.bottom(), c);
        vline(r.right(), r.top(), r.bottom(), c);
    }
    // One pixel raised rectangle: top and left in one colour, bottom and
    // right in the other.
    void bevel(const QRect& r, quint32 topLeft, quint32 bottomRight) {
        // Top and left stop one pixel short, so the bottom and right lines own the top-right and
        // bottom-left corners.
        hline(r.left(), r.right() - 1, r.top(), topLeft);
        vline(r.left(), r.top(), r.bottom() - 1, topLeft);
        hline(r.left(), r.right(), r.bottom(), bottomRight);
        vline(r.right(), r.top(), r.bottom(), bottomRight);
    }
    void twoTone(const QRect& r, quint32 outerTL, quint32 outerBR, quint32 innerTL,
                 quint32 innerBR) {
        bevel(r, outerTL, outerBR);
        bevel(r.adjusted(1, 1, -1, -1), innerTL, innerBR);
    }
    // Dotted rectangle, every other pixel, as focus rectangles are drawn.
    void dotted(const QRect& r, quint32 c) {
        // One counter runs round the whole border, so the on-off pattern carries across corners
        // instead of starting again on each side.
        int n = 0;
        const auto dot = [&](int x, int y) {
            if (n++ % 2 == 0)
                pset(x, y, c);
        };
        for (int x = r.left(); x <= r.right(); ++x)
            dot(x, r.top());
        for (int y = r.top() + 1; y <= r.bottom(); ++y)
            dot(r.right(), y);
        for (int x = r.right() - 1; x >= r.left(); --x)
            dot(x, r.bottom());
        // Stops below the top row so the first pixel is not visited twice.
        for (int y = r.bottom() - 1; y > r.top(); --y)
            dot(r.left(), y);
    }
    QPainter& painter() { return m_p; }
    QRect all() const { return QRect(0, 0, w, h); }

private:
    QPainter& m_p;

public:
    const int w;
    const int h;
};

// None leaves the caption undrawn; Engraved draws it twice, once in the engrave colour one pixel
// right and down, then in the front colour on top.
enum class CaptionStyle { Plain, Engraved, None };
struct CaptionPaint {
    CaptionStyle style = CaptionStyle::Plain;
    quint32 colour = 0;  // plain colour, or the engraving's front colour
    quint32 engrave = 0; // engraving's colour one pixel right and down
};

// Types that mark focus with a dotted rectangle on their inner rect; the rest show no focus or
// mark it their own way.
bool showsFocusRectangle(qint16 type) {
    switch (type) {
    case DarkFramed:
    case TwoTone:
    case DoubleBevel:
    case ThinBevel:
    case FlatThinBevel:
    case FlatSelection:
    case SeeThrough:
    case FlatTwoTone:
        return true;
    default:
        return false;
    }
}

QImage maskedPicture(const ButtonLook& look, const ColorSet& c, bool pressed, qint16 type) {
    // The over picture replaces the normal one only while hot, and only if one is set.
    const QPixmap& chosen =
        look.hot && !look.pictureOver.isNull() ? look.pictureOver : look.pictureNormal;
    // ARGB32 lets each pixel be read and written as a QRgb and made transparent.
    QImage img = chosen.toImage().convertToFormat(QImage::Format_ARGB32);
    // Only RGB is compared, so a pixel in the mask colour is cleared whatever its alpha.
    const QRgb mask = toQColor(c.mask).rgb() & 0xFFFFFF;
    // Greyscale applies at rest, and also to a pressed Shaded button; hot or pressed pictures of
    // other types keep their colours.
    const bool grey = look.useGreyscale && ((!pressed && !look.hot) || (pressed && type == Shaded));
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            QRgb& px = line[x];
            if (look.useMaskColor && (px & 0xFFFFFF) == mask) {
                px = 0;
                continue;
            }
            if (grey) {
                const int g = qGray(px);
                px = qRgba(g, g, g, qAlpha(px));
            }
        }
    }
    return img;
}

// A disabled picture: its darker pixels as one colour, embossed.
QImage silhouette(const QImage& picture, quint32 colour) {
    // Pixels with alpha of at least 128 and a grey level under 192 take the single colour; all
    // others stay transparent, so the light parts of the picture vanish.
    QImage out(picture.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const QRgb solid = toQColor(colour).rgb();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(in[x]) >= 128 && qGray(in[x]) < 192)
                line[x] = solid;
    }
    return out;
}

// Only a Gradient button that is the default button gets bold text; captionRect measures with this
// same font, so the layout matches what is drawn.
QFont captionFont(const ButtonLook& look, qint16 type) {
    QFont font = look.font;
    if (type == Gradient && look.isDefault)
        font.setBold(true);
    return font;
}

// Frame and face of the button's type for its condition; returns how the
// caption is to be drawn over them.
CaptionPaint drawFace(QPainter& painter, Canvas& cv, const ButtonLook& look, const ColorSet& c,
                      bool pressed, bool hot) {
    const int w = cv.w;
    const int h = cv.h;
    const QRect r = cv.all();
    const qint16 type = look.colors.buttonType;
    const bool soft = look.colors.softBevel;
    const bool disabled = !look.enabled;
    // plus shifts all channels evenly, while blue uses the proportional blue rule that Shaded's
    // palette is built with.
    const auto plus = [soft](quint32 colour, int n) {
        return buttonXPColors::add(colour, n, soft, false);
    };
    const auto blue = [soft](quint32 colour, int n) {
        return buttonXPColors::add(colour, n, soft, true);
    };

    CaptionPaint cap;
    // Pressed or hot buttons use the hot text colour. A disabled button instead gets shadow
    // engraved over highlight, which several types below replace with plain text.
    cap.colour = pressed || hot ? c.hotText : c.text;
    if (disabled) {
        cap.style = CaptionStyle::Engraved;
        cap.engrave = c.highlight;
        cap.colour = c.shadow;
    }

    switch (type) {
    // Pressed adds only a shadow line inside the bottom and right edges, so the face reads as
    // sunk; at rest a full bevel sits inside the dark frame.
    case DarkFramed:
        cv.frame(r, c.darkShadow);
        if (pressed) {
            cv.hline(2, w - 3, h - 2, c.shadow);
            cv.vline(w - 2, 2, h - 3, c.shadow);
        } else {
            cv.bevel(r.adjusted(1, 1, -1, -1), c.highlight, c.shadow);
        }
        break;
    case Shaded: {
        // A disabled Shaded button is flat: one fill, a frame, four corner pixels and a plain
        // caption, all taken from lightFace with the blue rule.
        if (disabled) {
            cv.fill(r, blue(c.lightFace, -24));
            cv.frame(r, blue(c.lightFace, -84));
            const quint32 corner = blue(c.lightFace, -72);
            cv.pset(1, 1, corner);
            cv.pset(1, h - 2, corner);
            cv.pset(w - 2, 1, corner);
            cv.pset(w - 2, h - 2, corner);
            cap.style = CaptionStyle::Plain;
            cap.colour = blue(c.lightFace, -104);
            break;
        }
        // Gives the darkening for a row, rising in a straight line to 25 at the full height; with
        // h 50, row 10 is darkened by 5 and row 50 by 25.
        const auto shade = [h](int i) { return int(std::lround(25.0 / h * i)); };
        // Pressed reverses the gradient over a base 32 darker than lightFace: row h − i gets
        // shade(i), so the bottom row is darkened least and row 0 by the full 25.
        if (pressed) {
            const quint32 base = blue(c.lightFace, -32);
            for (int i = 1; i <= h; ++i)
                cv.hline(0, w - 1, h - i, blue(base, -shade(i)));
            // The frame and corner pixels use fixed colours that do not follow the scheme.
            cv.frame(r, 0x733C00);
            for (const QPoint& p :
                 {QPoint(1, 1), QPoint(1, h - 2), QPoint(w - 2, 1), QPoint(w - 2, h - 2)})
                cv.pset(p.x(), p.y(), 0x7B4D10);
            // The inner bottom and right lines are lighter than the base, and the top and left
            // lines are darker, which gives a sunken edge.
            cv.hline(2, w - 3, h - 2, blue(base, 16));
            cv.hline(2, w - 3, h - 3, blue(base, 10));
            cv.vline(w - 2, 2, h - 3, blue(base, 5));
            cv.vline(w - 3, 2, h - 3, c.lightFace);
            cv.hline(2, w - 3, 1, blue(base, -32));
            cv.hline(2, w - 3, 2, blue(base, -24));
            cv.vline(1, 2, h - 3, blue(base, -32));
            cv.vline(2, 2, h - 3, blue(base, -22));
            break;
        }
        // At rest the rows run from lightFace at the top down to 25 darker at the bottom.
        for (int y = 1; y <= h; ++y)
            cv.hline(0, w - 1, y, blue(c.lightFace, -shade(y)));
        cv.frame(r, 0x733C00);
        for (const QPoint& p :
             {QPoint(1, 1), QPoint(1, h - 2), QPoint(w - 2, 1), QPoint(w - 2, h - 2)})
            cv.pset(p.x(), p.y(), 0x7B4D10);
        // Coloured inner edge drawn in place of the plain one, in one set of colours for hot and
        // another for a focused or default button. The second set shows only while focus
        // rectangles are on, since Shaded draws no dotted focus rectangle.
        const auto edge = [&](quint32 frame, quint32 bottom, quint32 top, quint32 second,
                              quint32 columns) {
            cv.frame(QRect(1, 2, w - 2, h - 4), frame);
            cv.hline(2, w - 3, h - 2, bottom);
            cv.hline(2, w - 3, 1, top);
            cv.hline(1, w - 2, 2, second);
            cv.vline(2, 3, h - 4, columns);
            cv.vline(w - 3, 3, h - 4, columns);
        };
        if (hot) {
            edge(0x31B2FF, 0x0096E7, 0xCEF3FF, 0x8CDBFF, 0x6BCBFF);
        } else if ((look.focused || look.isDefault) && look.showFocusRectangle) {
            edge(0xE7AE8C, 0xEF826B, 0xFFE7CE, 0xF7D7BD, 0xF0D1B5);
        } else {
            // Plain edge: the top rows are lighter, the left columns slightly darker, and the
            // bottom and right darker still.
            cv.hline(2, w - 3, h - 2, blue(c.lightFace, -48));
            cv.hline(1, w - 2, h - 3, blue(c.lightFace, -32));
            cv.vline(w - 2, 2, h - 3, blue(c.lightFace, -36));
            cv.vline(w - 3, 2, h - 3, blue(c.lightFace, -24));
            cv.hline(2, w - 3, 1, blue(c.lightFace, 16));
            cv.hline(1, w - 2, 2, blue(c.lightFace, 10));
            cv.vline(1, 2, h - 3, blue(c.lightFace, -5));
            cv.vline(2, 2, h - 3, blue(c.lightFace, -10));
        }
        break;
    }
    case LightRounded: {
        const QRect inside = r.adjusted(1, 1, -1, -1);
        if (pressed) {
            // Pressed fills below the shadow colour and adds two still darker frames.
            cv.fill(inside, plus(c.shadow, -16));
            cv.frame(inside, plus(c.shadow, -32));
            cv.frame(inside.adjusted(1, 1, -1, -1), plus(c.shadow, -24));
        } else {
            cv.fill(inside, c.light);
            // A disabled button keeps the flat light fill without the highlight and face edges.
            if (!disabled) {
                cv.hline(2, w - 3, 1, c.highlight);
                cv.vline(1, 2, h - 3, c.highlight);
                cv.hline(2, w - 3, h - 2, c.face);
                cv.vline(w - 2, 2, h - 3, c.face);
            }
        }
        // The dark outer frame plus dark inner corner pixels round off the corners.
        cv.frame(r, c.darkShadow);
        for (const QPoint& p :
             {QPoint(1, 1), QPoint(1, h - 2), QPoint(w - 2, 1), QPoint(w - 2, h - 2)})
            cv.pset(p.x(), p.y(), c.darkShadow);
        break;
    }
    case Etched:
        // A disabled Etched button shows only a shadow frame and plain shadow text, replacing the
        // engraving.
        if (disabled) {
            cv.frame(r, c.shadow);
            cap.style = CaptionStyle::Plain;
            cap.colour = c.shadow;
        } else if (pressed) {
            // Pressed draws a dark frame one pixel short at the right and bottom, with highlight
            // lines along the last row and column.
            cv.fill(r, plus(c.shadow, 16));
            cv.frame(QRect(0, 0, w - 1, h - 1), plus(c.shadow, -26));
            cv.hline(1, w - 1, h - 1, c.highlight);
            cv.vline(w - 1, 1, h - 1, c.highlight);
        } else {
            // At rest the fill and highlight frame sit one pixel right and down, and the dark
            // frame one pixel up and left overlaps them, which makes a double line. The two points
            // where the frames cross are reset to a lighter shadow.
            const QRect lower(1, 1, w - 1, h - 1);
            cv.fill(lower, plus(c.face, 12));
            cv.frame(lower, c.highlight);
            cv.frame(QRect(0, 0, w - 1, h - 1), plus(c.shadow, -26));
            cv.pset(1, h - 2, plus(c.shadow, 26));
            cv.pset(w - 2, 1, plus(c.shadow, 26));
        }
        break;
    case DoubleBevel: {
        // Two nested bevels in the same pair of colours; pressing swaps the pair.
        const quint32 lit = plus(c.light, 8);
        const quint32 tl = pressed ? c.shadow : lit;
        const quint32 br = pressed ? lit : c.shadow;
        cv.bevel(r, tl, br);
        cv.bevel(r.adjusted(1, 1, -1, -1), tl, br);
        if (disabled) {
            cap.style = CaptionStyle::Plain;
            cap.colour = c.shadow;
        }
        break;
    }
    case ThinBevel:
        if (pressed)
            cv.bevel(r, c.shadow, c.highlight);
        else
            cv.bevel(r, c.highlight, c.shadow);
        break;
    case FlatThinBevel:
        // Flat at rest: a bevel appears only when hot, and inverted when pressed; FlatTwoTone
        // below follows the same rule.
        if (pressed)
            cv.bevel(r, c.shadow, c.highlight);
        else if (hot)
            cv.bevel(r, c.highlight, c.shadow);
        break;
    case FlatSelection:
        if (disabled) {
            cap.style = CaptionStyle::Plain;
            cap.colour = c.shadow;
        } else if (pressed) {
            // Scheme 2 darkens its selectionLight, which is its face, by 32; the other schemes
            // lighten the selection colour with a floor of 128.
            const quint32 fill = look.colors.scheme == 2
                                     ? plus(c.selectionLight, -32)
                                     : buttonXPColors::lighten(c.selection, 128);
            cv.fill(r, fill);
            cv.frame(r, c.selection);
        } else if (hot) {
            cv.fill(r, c.selectionLight);
            cv.frame(r, c.selection);
        }
        break;
    case PictureOnly:
        cap.style = CaptionStyle::None;
        break;
    case SeeThrough:
        // With no captured background, the face fill shows instead.
        if (!look.background.isNull())
            painter.drawPixmap(0, 0, look.background);
        break;
    case FlatTwoTone:
        if (pressed)
            cv.twoTone(r, c.darkShadow, c.highlight, c.shadow, c.light);
        else if (hot)
            cv.twoTone(r, c.highlight, c.darkShadow, c.light, c.shadow);
        break;
    case Oval:
        // The pen draws the outline: dark when pressed, shadow when hot, and otherwise the face
        // colour, so no outline shows.
        if (disabled) {
            painter.setPen(toQColor(c.face));
            painter.setBrush(toQColor(c.face));
        } else if (pressed) {
            painter.setPen(toQColor(c.darkShadow));
            painter.setBrush(toQColor(plus(c.face, -32)));
        } else {
            painter.setPen(toQColor(hot ? c.shadow : c.face));
            painter.setBrush(toQColor(c.face));
        }
        painter.drawEllipse(QRect(0, 0, w - 1, h - 1));
        break;
    case Gradient:
        // Pressed is flat and gives an engraved caption even when the button is enabled.
        if (pressed) {
            cv.fill(r, plus(c.face, -9));
            cv.frame(r, plus(c.shadow, -48));
            cv.hline(2, w - 3, h - 3, c.highlight);
            cv.vline(w - 3, 2, h - 3, c.highlight);
            cap.style = CaptionStyle::Engraved;
            cap.engrave = c.highlight;
            cap.colour = c.darkShadow;
        } else {
            if (hot) {
                cv.fill(r, c.light);
            } else {
                // Rows darken from the highlight by round(58 × y / h); with h 29, row 0 is the
                // highlight itself and row 28 is 56 darker.
                for (int y = 0; y < h; ++y)
                    cv.hline(0, w - 1, y, plus(c.highlight, -int(std::lround(58.0 * y / h))));
            }
            cv.frame(r, plus(c.shadow, -50));
            cv.frame(r.adjusted(1, 1, -1, -1), plus(c.face, -9));
            cv.hline(2, w - 3, 2, c.highlight);
            cv.vline(2, 2, h - 3, c.highlight);
            // Keeps the engraved style set above, with the face colour in front.
            if (disabled) {
                cap.engrave = c.highlight;
                cap.colour = c.face;
            }
        }
        break;
    case TwoTone:
    // Also draws any type that has no case of its own. A default button with focus rectangles on
    // gets an extra dark outer frame with the usual bevel one pixel in; when pressed it shows just
    // two flat frames.
    default: {
        const bool asDefault = look.isDefault && look.showFocusRectangle && !disabled;
        if (pressed && asDefault) {
            cv.frame(r, c.darkShadow);
            cv.frame(r.adjusted(1, 1, -1, -1), c.shadow);
        } else if (pressed) {
            cv.twoTone(r, c.darkShadow, c.highlight, c.shadow, c.light);
        } else if (asDefault) {
            cv.frame(r, c.darkShadow);
            cv.twoTone(r.adjusted(1, 1, -1, -1), c.highlight, c.darkShadow, c.light, c.shadow);
        } else {
            cv.twoTone(r, c.highlight, c.darkShadow, c.light, c.shadow);
        }
        break;
    }
    }

    return cap;
}

} // namespace

// In scheme 2 the hot colour replaces the back colour before derivation, so the bevel shades
// follow the hover colour too; derive reads backColor only in scheme 2.
buttonXPColors::ColorSet drawingColors(const ButtonLook& look) {
    buttonXPColors::ColorInputs in = look.colors;
    if (in.scheme == 2 && look.hot)
        in.backColor = in.backOver;
    return buttonXPColors::derive(in);
}

// Runs the same layout as paint without drawing. It measures the wrapped text in the drawing font
// within the room the picture leaves. A caption of only spaces, or a PictureOnly button, counts as
// blank and gets no measured size.
QRect captionRect(QSize size, const ButtonLook& look) {
    const qint16 type = look.colors.buttonType;
    const QRect inner = buttonXPRules::innerRect(type, size);
    const QPixmap& picture = look.pictureNormal;
    const bool blank = look.caption.trimmed().isEmpty() || type == PictureOnly;
    const QRect room =
        buttonXPRules::captionRoom(inner, picture.size(), look.picturePosition, blank);
    const QFontMetrics metrics(captionFont(look, type));
    const QSize measured =
        blank ? QSize() : metrics.boundingRect(room, kTextFlags, look.caption).size();
    // The caption shifts while pressed, except on type 5 and on disabled buttons.
    const bool shift = look.pressed && look.enabled && type != 5;
    return buttonXPRules::layoutCaption(inner, measured, picture.size(), look.picturePosition,
                                        blank, shift)
        .caption;
}

void paint(QPainter& painter, QSize size, const ButtonLook& look) {
    const int w = size.width();
    const int h = size.height();
    // Draws nothing for a zero or negative size.
    if (w <= 0 || h <= 0)
        return;
    // save and restore keep the caller's painter state, since pen, brush, font and antialiasing
    // are changed below.
    painter.save();
    // Antialiasing is off so single-pixel lines and the ellipse land on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    Canvas cv(painter, w, h);
    const ColorSet c = drawingColors(look);
    const qint16 type = look.colors.buttonType;
    const bool soft = look.colors.softBevel;
    const auto plus = [soft](quint32 colour, int n) {
        return buttonXPColors::add(colour, n, soft, false);
    };
    const bool disabled = !look.enabled;
    // A disabled button never looks pressed or hot, whatever the look says.
    const bool pressed = !disabled && look.pressed;
    const bool hot = !disabled && look.hot;

    // The face goes first because flat types draw nothing else at rest and SeeThrough falls back
    // to it.
    cv.fill(cv.all(), c.face);

    const CaptionPaint cap = drawFace(painter, cv, look, c, pressed, hot);

    // The caption.
    const QFont font = captionFont(look, type);
    painter.setFont(font);
    const QRect capRect = captionRect(size, look);
    const auto text = [&](const QRect& at, quint32 colour) {
        painter.setPen(toQColor(colour));
        painter.drawText(at, kTextFlags, look.caption);
    };
    if (cap.style != CaptionStyle::None && !look.caption.isEmpty()) {
        if (cap.style == CaptionStyle::Engraved) {
            text(capRect.translated(1, 1), cap.engrave);
            text(capRect, cap.colour);
        } else {
            if (!disabled) {
                // Special effects draw offset copies 40 lighter or darker than the face before the
                // caption itself; disabled buttons skip them.
                switch (look.specialEffect) {
                case Raised:
                    text(capRect.translated(1, 1), plus(c.face, -40));
                    text(capRect.translated(-1, -1), plus(c.face, 40));
                    break;
                case Sunken:
                    text(capRect.translated(1, 1), plus(c.face, 40));
                    text(capRect.translated(-1, -1), plus(c.face, -40));
                    break;
                case Shadow:
                    text(capRect.translated(1, 1), plus(c.face, -40));
                    break;
                default:
                    break;
                }
            }
            text(capRect, cap.colour);
        }
    }

    // Focus: a dotted rectangle for the types that show it that way; type 5
    // frames its caption, type 3 did it with its edges above.
    if (look.focused && look.showFocusRectangle && !disabled) {
        // The dotted rectangle is drawn in the text colour on the type's inner rect. Type 5
        // instead frames its caption in a fixed colour, two pixels wider on each side and one
        // pixel taller above and below.
        if (showsFocusRectangle(type))
            cv.dotted(buttonXPRules::innerRect(type, size), c.text);
        else if (type == Etched)
            cv.frame(capRect.adjusted(-2, -1, 2, 1), 0xCC9999);
    }

    // The picture.
    const QPixmap& chosen =
        look.hot && !look.pictureOver.isNull() ? look.pictureOver : look.pictureNormal;
    if (!chosen.isNull()) {
        // The picture is placed by the normal picture's size, even when the over picture is the
        // one drawn.
        const QRect inner = buttonXPRules::innerRect(type, size);
        const bool blank = look.caption.trimmed().isEmpty() || type == PictureOnly;
        // A blank caption gives no size, so the picture is laid out alone.
        const QSize measured = blank ? QSize() : capRect.size();
        const QPoint at =
            buttonXPRules::layoutCaption(inner, measured, look.pictureNormal.size(),
                                         look.picturePosition, blank, pressed && type != 5)
                .picture;
        // A disabled button turns the picture into two silhouettes, highlight one pixel right and
        // down under shadow, which embosses it.
        const QImage img = maskedPicture(look, c, pressed, type);
        if (disabled) {
            painter.drawImage(at + QPoint(1, 1), silhouette(img, c.highlight));
            painter.drawImage(at, silhouette(img, c.shadow));
        } else {
            painter.drawImage(at, img);
        }
    }
    painter.restore();
}

} // namespace buttonXPPainter
