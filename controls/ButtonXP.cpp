/*
 * A push button that draws itself through buttonXPPainter from a look built out of its own fields,
 * the container's palette and the system colours, painted into a cached pixmap that is rebuilt
 * only while painting is allowed. Setters store a value, emit propertyChanged with the property's
 * name and usually repaint through changed() or redraw(). The window mask and the hit test both
 * come from buttonXPRules::windowRegion, so clicks and hover follow the button's shape. For the
 * see-through type, a copy of the container's background is taken in a queued call after a resize,
 * move, show or type change. Mouse and key events are re-emitted as signals with codes from
 * eventCodes.
 */
#include "controls/ButtonXP.h"

#include "controls/ButtonXPRules.h"
#include "controls/EventCodes.h"
#include "controls/modGradient.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace {

// Builds Alt plus the key in upper case, so 'f' gives Alt+F; a null key gives an empty sequence,
// which clears any earlier shortcut.
QKeySequence accessSequence(QChar key) {
    if (key.isNull())
        return {};
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.toUpper().unicode())));
}

} // namespace

// With mouse tracking on, moves are seen with no button held, so pointerAt can track the hot state
// against the shaped region rather than the widget rectangle.
ButtonXP::ButtonXP(const QString& caption, QWidget* parent) : QPushButton(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
    setCaption(caption);
    connect(this, &QAbstractButton::clicked, this, &ButtonXP::onClicked);
}

void ButtonXP::setDialogLook(qint16 type) {
    setButtonType(type);
    setForeOver(0);
    setMousePointer(1);
}

// Each font and caption setter ends here; the repaint is dropped while painting is disabled, but
// the signal is still sent.
void ButtonXP::changed(const char* name) {
    emit propertyChanged(QString::fromLatin1(name));
    redraw();
}

// Painting is turned off by DisableRefresh and hideEvent and back on by Refresh and showEvent.
void ButtonXP::redraw() {
    if (m_paintAllowed)
        update();
}

// A type outside 1 to 14 is ignored with no signal. The mask is reshaped first; the background
// step then drops the copy for any type but SeeThrough.
void ButtonXP::setButtonType(qint16 type) {
    if (type < 1 || type > 14)
        return;
    m_buttonType = type;
    reshape();
    copyBackground();
    changed("ButtonType");
}

// The shortcut is replaced on every caption, so a caption with no access key removes the old one.
void ButtonXP::setCaption(const QString& caption) {
    setText(caption);
    // Our own access-key rule, not the toolkit's mnemonic reading of "&".
    setShortcut(accessSequence(buttonXPRules::accessKey(caption)));
    changed("Caption");
}

QChar ButtonXP::accessKey() const {
    return buttonXPRules::accessKey(text());
}

void ButtonXP::setFontBold(bool on) {
    QFont f = font();
    f.setBold(on);
    setFont(f);
    changed("FontBold");
}

void ButtonXP::setFontItalic(bool on) {
    QFont f = font();
    f.setItalic(on);
    setFont(f);
    changed("FontItalic");
}

void ButtonXP::setFontUnderline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
    changed("FontUnderline");
}

// Rounds the point size, so 9.5 points reads back as 10.
qint16 ButtonXP::FontSize() const {
    return qint16(qRound(font().pointSizeF()));
}

// Zero or negative sizes are ignored.
void ButtonXP::setFontSize(qint16 points) {
    if (points <= 0)
        return;
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
    changed("FontSize");
}

void ButtonXP::setFontName(const QString& name) {
    QFont f = font();
    f.setFamily(name);
    setFont(f);
    changed("FontName");
}

// Only the cursor changes, so there is no repaint.
void ButtonXP::setMousePointer(qint16 shape) {
    m_mousePointer = shape;
    applyCursor();
    emit propertyChanged(QStringLiteral("MousePointer"));
}

void ButtonXP::setMouseIcon(const QPixmap& icon) {
    m_mouseIcon = icon;
    applyCursor();
    emit propertyChanged(QStringLiteral("MouseIcon"));
}

// Turning the hand off also drops the custom icon and returns to the arrow (1); turning it on
// stores 99.
void ButtonXP::setHandPointer(bool on) {
    m_handPointer = on;
    if (!on) {
        m_mouseIcon = QPixmap();
        m_mousePointer = 1;
    } else {
        m_mousePointer = 99;
    }
    applyCursor();
    emit propertyChanged(QStringLiteral("HandPointer"));
}

// The hand pointer wins over every other setting. Codes 0, 4 and any code not listed unset the
// cursor, so the parent's cursor shows; 99 uses the custom icon or, without one, also unsets it.
void ButtonXP::applyCursor() {
    if (m_handPointer) {
        setCursor(Qt::PointingHandCursor);
        return;
    }
    switch (m_mousePointer) {
    case 1:
        setCursor(Qt::ArrowCursor);
        break;
    case 2:
        setCursor(Qt::CrossCursor);
        break;
    case 3:
        setCursor(Qt::IBeamCursor);
        break;
    case 5:
    case 15:
        setCursor(Qt::SizeAllCursor);
        break;
    case 6:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case 7:
        setCursor(Qt::SizeVerCursor);
        break;
    case 8:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case 9:
        setCursor(Qt::SizeHorCursor);
        break;
    case 10:
        setCursor(Qt::UpArrowCursor);
        break;
    case 11:
        setCursor(Qt::WaitCursor);
        break;
    case 12:
        setCursor(Qt::ForbiddenCursor);
        break;
    case 13:
        setCursor(Qt::BusyCursor);
        break;
    case 14:
        setCursor(Qt::WhatsThisCursor);
        break;
    case 99:
        if (!m_mouseIcon.isNull())
            setCursor(QCursor(m_mouseIcon));
        else
            unsetCursor();
        break;
    default:
        unsetCursor();
        break;
    }
}

// The over picture only shows while hot, so there is a repaint only then.
void ButtonXP::setPictureOver(const QPixmap& picture) {
    m_pictureOver = picture;
    emit propertyChanged(QStringLiteral("PictureOver"));
    if (m_hot)
        redraw();
}

// The mask colour only matters when a picture is set.
void ButtonXP::setUseMaskColor(bool on) {
    m_useMaskColor = on;
    emit propertyChanged(QStringLiteral("UseMaskColor"));
    if (!m_pictureNormal.isNull() || !m_pictureOver.isNull())
        redraw();
}

void ButtonXP::setUseGreyscale(bool on) {
    m_useGreyscale = on;
    emit propertyChanged(QStringLiteral("UseGreyscale"));
    if (!m_pictureNormal.isNull() || !m_pictureOver.isNull())
        redraw();
}

void ButtonXP::setCheckBoxBehaviour(bool on) {
    m_checkBoxBehaviour = on; // the one write the host is not told of
    redraw();
}

// The value is drawn as pressed only in check-box mode (see look()).
void ButtonXP::setValue(bool on) {
    m_value = on;
    emit propertyChanged(QStringLiteral("Value"));
    if (m_checkBoxBehaviour)
        redraw();
}

// Reads WA_ForceDisabled, which is set only when this button itself was disabled; a button
// disabled only through its parent still reports true.
bool ButtonXP::Enabled() const {
    return !testAttribute(Qt::WA_ForceDisabled);
}

// Turns painting back on and rebuilds the mask and the background copy before repainting.
void ButtonXP::Refresh() {
    m_paintAllowed = true;
    reshape();
    copyBackground();
    update();
}

void ButtonXP::DisableRefresh() {
    m_paintAllowed = false;
}

// The container is the parent, or the button itself when it has none. Pressed covers a left-button
// hold, another button's hold (m_otherDown) and a checked value in check-box mode.
buttonXPPainter::ButtonLook ButtonXP::look() const {
    using modGradient::translateColor;
    buttonXPPainter::ButtonLook look;
    auto& in = look.colors;
    in.scheme = m_colorScheme;
    in.buttonType = m_buttonType;
    in.softBevel = m_softBevel;
    in.backColor = translateColor(m_backColor);
    in.backOver = translateColor(m_backOver);
    in.foreColor = translateColor(m_foreColor);
    in.foreOver = translateColor(m_foreOver);
    in.maskColor = translateColor(m_maskColor);
    const QWidget* container = parentWidget() ? parentWidget() : this;
    const QPalette palette = container->palette();
    in.containerBack = modGradient::fromQColor(palette.color(container->backgroundRole()));
    in.containerText = modGradient::fromQColor(palette.color(container->foregroundRole()));
    in.system = buttonXPColors::currentSystemColors();
    look.enabled = isEnabled();
    look.pressed = isDown() || m_otherDown || (m_checkBoxBehaviour && m_value);
    look.hot = m_hot;
    look.focused = hasFocus();
    look.isDefault = isDefault();
    look.showFocusRectangle = m_showFocusRectangle;
    look.caption = text();
    look.font = font();
    look.pictureNormal = m_pictureNormal;
    look.pictureOver = m_pictureOver;
    look.picturePosition = m_picturePosition;
    look.useMaskColor = m_useMaskColor;
    look.useGreyscale = m_useGreyscale;
    look.specialEffect = m_specialEffect;
    look.background = m_background;
    return look;
}

// The surface is redrawn at device pixels (100x30 at ratio 2 gives 200x60) when painting is
// allowed or nothing is cached yet; otherwise the last surface is shown again, so changes made
// while painting is off appear only after Refresh.
void ButtonXP::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (m_paintAllowed || m_surface.isNull()) {
        if (m_surface.size() != pixels)
            m_surface = QPixmap(pixels);
        m_surface.setDevicePixelRatio(ratio);
        m_surface.fill(Qt::transparent);
        QPainter p(&m_surface);
        buttonXPPainter::paint(p, size(), look());
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_surface);
}

// With a zero width or height there is nothing to shape, and the mask is left as it was.
void ButtonXP::reshape() {
    if (width() > 0 && height() > 0)
        setMask(buttonXPRules::windowRegion(m_buttonType, size()));
}

void ButtonXP::copyBackground() {
    if (m_buttonType != buttonXPRules::SeeThrough || !parentWidget()) {
        m_background = QPixmap();
        return;
    }
    // Rendering the container sends it and its children pending move and
    // resize events, so the copy is taken later, never inside one of them.
    if (m_backgroundPending || m_copyingBackground)
        return;
    // The pending flag merges repeated requests into one queued call, and the copying flag ignores
    // the requests that render() itself sets off through resize and move events.
    m_backgroundPending = true;
    QMetaObject::invokeMethod(this, &ButtonXP::takeBackground, Qt::QueuedConnection);
}

// The type, parent and size are checked again, because any of them may have changed before the
// queued call runs.
void ButtonXP::takeBackground() {
    m_backgroundPending = false;
    QWidget* container = parentWidget();
    if (m_buttonType != buttonXPRules::SeeThrough || !container || size().isEmpty())
        return;
    // The container's own drawing behind the button, without its children
    // (this button among them).
    QPixmap copy(size());
    // The pre-fill shows wherever render leaves the pixmap unpainted.
    copy.fill(container->palette().color(container->backgroundRole()));
    m_copyingBackground = true;
    // The button's geometry in container coordinates is drawn at the pixmap's origin, with the
    // window background only and no children.
    container->render(&copy, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    m_copyingBackground = false;
    m_background = copy;
    redraw();
}

void ButtonXP::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    reshape();
    copyBackground();
}

// Only the see-through type depends on what lies behind it, so only that type takes a new copy
// after a move.
void ButtonXP::moveEvent(QMoveEvent* event) {
    QPushButton::moveEvent(event);
    if (m_buttonType == buttonXPRules::SeeThrough)
        copyBackground();
}

// Painting is allowed before the reshape, so the redraw at the end of the queued takeBackground is
// not dropped.
void ButtonXP::showEvent(QShowEvent* event) {
    m_paintAllowed = true;
    reshape();
    copyBackground();
    QPushButton::showEvent(event);
    update();
}

void ButtonXP::hideEvent(QHideEvent* event) {
    m_paintAllowed = false;
    QPushButton::hideEvent(event);
}

void ButtonXP::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::EnabledChange:
        // Disabling clears the hot and other-button states, so the button is drawn plain and does
        // not stay lit after it is enabled again.
        if (!isEnabled()) {
            m_hot = false;
            m_otherDown = false;
        }
        emit propertyChanged(QStringLiteral("Enabled"));
        redraw();
        break;
    case QEvent::FontChange:
        redraw();
        break;
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        // Palette and parent changes repaint unless m_colorScheme is 2.
        if (m_colorScheme != 2)
            redraw();
        break;
    default:
        break;
    }
    QPushButton::changeEvent(event);
}

bool ButtonXP::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        // The access key clicks at once (the toolkit would animate first); a
        // key that several buttons share only moves the focus among them.
        setFocus(Qt::ShortcutFocusReason);
        if (!static_cast<QShortcutEvent*>(event)->isAmbiguous())
            click();
        return true;
    }
    return QPushButton::event(event);
}

// Uses the same region as the mask, so corners outside the shape neither click nor make the button
// hot.
bool ButtonXP::hitButton(const QPoint& pos) const {
    return buttonXPRules::windowRegion(m_buttonType, size()).contains(pos);
}

void ButtonXP::pointerAt(const QPoint& pos, Qt::MouseButtons buttons) {
    // Outside the shaped region counts as leaving, even while the pointer is still inside the
    // widget rectangle.
    if (!hitButton(pos)) {
        pointerLeft();
        return;
    }
    m_inside = true;
    // The button turns hot only with no button held, and MouseOver is sent once each time it turns
    // hot.
    if (buttons == Qt::NoButton && !m_hot) {
        m_hot = true;
        redraw();
        emit MouseOver();
    }
}

void ButtonXP::pointerLeft() {
    // The guard sends MouseOut once for each entry, although both leaveEvent and moves outside the
    // shape call this.
    if (!m_inside)
        return;
    m_inside = false;
    m_hot = false;
    m_otherDown = false; // leaving draws normal whatever the button held
    redraw();
    emit MouseOut();
}

void ButtonXP::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // MouseDown is sent for every button before the hit test and before the press is handled.
    emit MouseDown(eventCodes::mouseButtons(event->button()),
                   eventCodes::shiftState(event->modifiers()), float(event->position().x()),
                   float(event->position().y()));
    event->accept();
    if (hitButton(pos))
        m_inside = true; // so that leaving afterwards is seen
    switch (event->button()) {
    case Qt::RightButton:
        return; // neither drawn pressed nor a click
    case Qt::LeftButton:
        QPushButton::mousePressEvent(event);
        return;
    // Middle and other buttons draw the button pressed until release or leaving, but never click.
    default:
        m_otherDown = true;
        redraw();
        return;
    }
}

void ButtonXP::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(eventCodes::mouseButtons(event->button()),
                 eventCodes::shiftState(event->modifiers()), float(event->position().x()),
                 float(event->position().y()));
    event->accept();
    switch (event->button()) {
    case Qt::RightButton:
        return;
    case Qt::LeftButton:
        // Clicks only when released over the button (hitButton).
        QPushButton::mouseReleaseEvent(event);
        return;
    default:
        m_otherDown = false;
        redraw();
        return;
    }
}

void ButtonXP::mouseMoveEvent(QMouseEvent* event) {
    // Moves report every button held, while press and release report only the button that changed.
    emit MouseMove(eventCodes::mouseButtons(event->buttons()),
                   eventCodes::shiftState(event->modifiers()), float(event->position().x()),
                   float(event->position().y()));
    pointerAt(event->position().toPoint(), event->buttons());
    QPushButton::mouseMoveEvent(event);
}

void ButtonXP::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is a new press.
    mousePressEvent(event);
}

void ButtonXP::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    pointerAt(event->position().toPoint(), QApplication::mouseButtons());
}

void ButtonXP::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    pointerLeft();
}

void ButtonXP::keyPressEvent(QKeyEvent* event) {
    const qint16 shift = eventCodes::shiftState(event->modifiers());
    emit KeyDown(eventCodes::keyCode(event->key()), shift);
    // The arrow keys move the focus to the previous or next control instead of going to the
    // toolkit.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        event->accept();
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        event->accept();
        break;
    default:
        QPushButton::keyPressEvent(event);
        break;
    }
    const QString typed = event->text();
    // KeyPress follows KeyDown only for a single printable character, Enter, Backspace or Escape,
    // never for Delete (0x7F).
    if (typed.size() == 1 && typed.at(0).unicode() != 0x7F &&
        (typed.at(0).isPrint() || typed.at(0) == QLatin1Char('\r') ||
         typed.at(0) == QLatin1Char('\b') || typed.at(0) == QChar(27)))
        emit KeyPress(qint16(typed.at(0).unicode()));
}

void ButtonXP::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeated releases send no KeyUp, so each held key gives one KeyUp.
    if (!event->isAutoRepeat())
        emit KeyUp(eventCodes::keyCode(event->key()), eventCodes::shiftState(event->modifiers()));
    // Space released after a Space press clicks (the toolkit tracks the press).
    QPushButton::keyReleaseEvent(event);
}

void ButtonXP::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    redraw();
}

void ButtonXP::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    redraw();
}

void ButtonXP::onClicked() {
    // Every click goes through here, whether by mouse, Space or access key, so check-box mode
    // flips the value once per click.
    if (m_checkBoxBehaviour) {
        m_value = !m_value;
        emit propertyChanged(QStringLiteral("Value"));
    }
    redraw();
}
