/*
 * A splitter bar shown as a child frame of the parent, kept in twips and converted at 15 twips per
 * pixel. m_area is the control's rectangle in the parent. m_position is the bar's offset within it
 * along the axis, and m_barSize is its thickness; placeBar recomputes the bar's pixels whenever
 * any of these change. The bar's event filter drives a drag. A press shows the ghost, moves slide
 * it to clamped candidates, and a release commits the ghost's place and emits SpliterMoved. A
 * double click jumps to a place splitterRules chooses.
 */
#include "controls/SpliterBar.h"

#include "controls/SpliterPictures.h"
#include "controls/SplitterRules.h"
#include "controls/modGradient.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {
constexpr int kTwipsPerPixel = 15;
// Rounds to the nearest pixel: 120 twips gives 8, 40 gives 3 and 20 gives 1.
int px(int twips) {
    return int(std::lround(twips / double(kTwipsPerPixel)));
}

// A bar or ghost: its picture at the top left over its background colour,
// which shows wherever the picture does not reach.
class StripFrame : public QFrame {
public:
    // The picture is built once, when the frame is created.
    StripFrame(QWidget* parent, spliterPictures::Strip strip)
        : QFrame(parent), m_picture(spliterPictures::strip(strip)) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // This painter must end before QFrame::paintEvent opens its own on the same widget.
            QPainter painter(this);
            painter.drawImage(0, 0, m_picture);
        }
        QFrame::paintEvent(event); // the border, when there is one
    }

private:
    QImage m_picture;
};

using spliterPictures::Strip;
} // namespace

SpliterBar::SpliterBar(Axis axis, QWidget* parent, int startPosition, int barSize)
    : QObject(parent), m_axis(axis), m_parent(parent),
      m_bar(new StripFrame(parent,
                           axis == Axis::Horizontal ? Strip::HorizontalBar : Strip::VerticalBar)),
      m_ghost(new StripFrame(parent, axis == Axis::Horizontal ? Strip::HorizontalGhost
                                                              : Strip::VerticalGhost)),
      m_position(startPosition), m_barSize(splitterRules::clampBarSize(barSize)) {
    // A horizontal bar moves up and down, hence the vertical resize cursor.
    m_bar->setCursor(axis == Axis::Horizontal ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    m_bar->setAutoFillBackground(true);
    // Routes the bar's mouse events to eventFilter.
    m_bar->installEventFilter(this);
    m_ghost->setAutoFillBackground(true);
    QPalette ghost = m_ghost->palette();
    ghost.setColor(QPalette::Window,
                   axis == Axis::Horizontal ? Qt::black : QColor(0x80, 0x80, 0x80));
    m_ghost->setPalette(ghost);
    // The ghost stays hidden until a left press.
    m_ghost->hide();
    // m_area is still empty here, so the bar has no size until move or Resize is called.
    setBarBackColor(m_barColour);
}

QWidget* SpliterBar::bar() const {
    return m_bar;
}

void SpliterBar::setPosition(int twips) {
    m_position = twips;
    placeBar();
}

void SpliterBar::setBorderStyle(qint32 style) {
    m_borderStyle = style;
    // Only style 1 draws a plain box; every other value means no frame.
    m_bar->setFrameStyle(style == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void SpliterBar::setBarBackColor(quint32 colour) {
    m_barColour = colour;
    QPalette palette = m_bar->palette();
    palette.setColor(QPalette::Window, modGradient::toQColor(colour));
    m_bar->setPalette(palette);
}

void SpliterBar::setBarSize(int twips) {
    m_barSize = splitterRules::clampBarSize(twips);
    placeBar();
}

void SpliterBar::move(int leftTwips, int topTwips) {
    m_area.moveTo(leftTwips, topTwips);
    placeBar();
}

void SpliterBar::Resize(int widthTwips, int heightTwips) {
    // The parent's pixel size is converted to twips: a 400-pixel-wide parent gives 6000.
    if (widthTwips == -1)
        widthTwips = m_parent->width() * kTwipsPerPixel;
    if (heightTwips == -1)
        heightTwips = m_parent->height() * kTwipsPerPixel;
    // Negative sizes become 0.
    m_area.setSize(QSize(std::max(0, widthTwips), std::max(0, heightTwips)));
    placeBar();
}

void SpliterBar::bringToFront() {
    m_bar->raise();
    // The ghost is raised only during a drag, so that it stays above the bar.
    if (m_ghost->isVisible())
        m_ghost->raise();
}

void SpliterBar::setVisible(bool visible) {
    m_bar->setVisible(visible);
}

bool SpliterBar::isGhostVisible() const {
    return m_ghost->isVisible();
}

void SpliterBar::cancelDrag() {
    m_dragging = false;
    if (m_ghost->isVisible()) {
        m_ghost->hide();
        // Repaints the parent where the ghost was.
        m_parent->update();
    }
}

void SpliterBar::placeBar() {
    // Example: with area y 300 and position 1500, the horizontal bar's top is px(1800), which is
    // 120 pixels.
    if (m_axis == Axis::Horizontal)
        m_bar->setGeometry(px(m_area.x()), px(m_area.y() + m_position), px(m_area.width()),
                           px(m_barSize));
    else
        m_bar->setGeometry(px(m_area.x() + m_position), px(m_area.y()), px(m_barSize),
                           px(m_area.height()));
}

int SpliterBar::pointerTwips(const QPointF& local) const {
    // The pointer's offset from the bar's own edge is in pixels; adding it to m_position gives the
    // candidate within the area.
    return int(std::lround((m_axis == Axis::Horizontal ? local.y() : local.x()) * kTwipsPerPixel));
}

bool SpliterBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_bar)
        return false;
    const bool horizontal = m_axis == Axis::Horizontal;
    // The area's extent along the axis the bar moves on.
    const int size = horizontal ? m_area.height() : m_area.width();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Only the left button starts a drag.
        m_dragging = e->button() == Qt::LeftButton;
        if (!m_dragging) {
            // Another button during a drag ends it: no ghost may stay behind.
            cancelDrag();
            return true;
        }
        // The ghost starts where the bar is, so a release without movement keeps the position.
        m_ghostPos = m_position;
        const QRect b = m_bar->geometry();
        // The ghost is 40 twips shorter than the bar; a vertical ghost is also half as wide and
        // starts 20 twips down. Each side is at least 1 pixel.
        if (horizontal)
            m_ghost->setGeometry(b.x(), b.y(), b.width(), std::max(1, b.height() - px(40)));
        else
            m_ghost->setGeometry(b.x(), b.y() + px(20), std::max(1, b.width() / 2),
                                 std::max(1, b.height() - px(40)));
        m_ghost->show();
        m_ghost->raise();
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // A move with any other button state, or without a press seen, drops the drag instead of
        // moving the ghost.
        if (e->buttons() != Qt::LeftButton || !m_dragging) {
            cancelDrag();
            return true;
        }
        const int candidate =
            splitterRules::clampCandidate(m_position + pointerTwips(e->position()), m_minimo, size);
        // The ghost moves and the parent repaints only when the clamped candidate changes.
        if (candidate != m_ghostPos) {
            m_ghostPos = candidate;
            if (horizontal)
                m_ghost->move(m_ghost->x(), px(m_area.y() + candidate));
            else
                m_ghost->move(px(m_area.x() + candidate), m_ghost->y());
            m_parent->update();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A release with no drag is still swallowed.
        if (!m_dragging)
            return true;
        m_dragging = false;
        m_ghost->hide();
        // The position is committed before the signal, so handlers read the new value.
        setPosition(m_ghostPos);
        emit SpliterMoved(qint16(m_position));
        return true;
    case QEvent::MouseButtonDblClick:
        // A double click needs no drag; the new position comes from splitterRules for the bar's
        // axis.
        setPosition(horizontal ? splitterRules::horizontalDoubleClick(m_position, m_minimo, size)
                               : splitterRules::verticalDoubleClick(m_position, m_minimo, size));
        emit SpliterMoved(qint16(m_position));
        return true;
    default:
        // Other events reach the bar as usual.
        return false;
    }
}

SpliterHorizontal::SpliterHorizontal(QWidget* parent)
    : SpliterBar(Axis::Horizontal, parent, 0, 120) {
    Resize(-1, -1);
    // After filling the parent, the bar moves to half its height: a 300-pixel parent gives 4500
    // twips and a top of 2250.
    setSpliterTop(int(std::lround(Height() / 2.0)));
}

SpliterVertical::SpliterVertical(QWidget* parent)
    : SpliterBar(Axis::Vertical, parent, splitterRules::kVerticalHome, 120) {
    Resize(-1, -1);
}
