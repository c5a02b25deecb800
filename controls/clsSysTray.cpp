#include "controls/clsSysTray.h"

#include "controls/X11Events.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

#include <functional>

namespace {

// While a modal dialog is open, Qt drops every mouse event of the other
// windows, the notification-area icon's own included on X11 (where it is a
// window of ours embedded in the tray), so a click on the icon did nothing.
// Its clicks are seen here, before Qt drops them.
class TrayClickWhileModal : public QAbstractNativeEventFilter {
public:
    explicit TrayClickWhileModal(std::function<void()> clicked) : m_clicked(std::move(clicked)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || !QApplication::activeModalWidget())
            return false;
        const quint32 window = x11Events::leftReleaseWindow(message);
        if (window == 0)
            return false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qstrcmp(w->metaObject()->className(), "QSystemTrayIconSys") == 0 &&
                w->isVisible() && w->internalWinId() == window) {
                m_clicked();
                break;
            }
        return false; // Qt drops it as before
    }

private:
    std::function<void()> m_clicked;
};

} // namespace

clsSysTray::clsSysTray(QObject* parent) : QObject(parent), m_icon(new QSystemTrayIcon(this)) {
    m_modalClicks = std::make_unique<TrayClickWhileModal>([this] {
        // Not inside the platform's event handling: after it.
        QMetaObject::invokeMethod(this, &clsSysTray::restoreFromTray, Qt::QueuedConnection);
    });
    QCoreApplication::instance()->installNativeEventFilter(m_modalClicks.get());
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger) {
            emit MouseDown(1, 0, 0, 0);
            restoreFromTray();
        }
    });
}

clsSysTray::~clsSysTray() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(m_modalClicks.get());
}

void clsSysTray::setSourceWindow(QWidget* window) {
    m_window = window;
}

void clsSysTray::ChangeIcon(const QIcon& icon) {
    m_icon->setIcon(icon);
}

void clsSysTray::ChangeToolTip(const QString& strNewTip) {
    m_toolTip = strNewTip;
    m_icon->setToolTip(tipFieldText(strNewTip));
    if (m_window && m_window->isMinimized())
        m_window->setWindowTitle(strNewTip);
}

void clsSysTray::IconInSysTray() {
    m_icon->show();
}

void clsSysTray::RemoveFromSysTray() {
    m_icon->hide();
}

bool clsSysTray::isInSysTray() const {
    return m_icon->isVisible();
}

void clsSysTray::MinToSysTray() {
    if (!m_window)
        return;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        if (!m_window->isMinimized())
            m_window->showMinimized();
        return;
    }
    IconInSysTray();
    m_window->hide();
}

bool clsSysTray::takeLateMinimize(bool windowOnScreen) {
    if (!m_restoring)
        return false;
    if (windowOnScreen) {
        m_restoring = false;
        return false;
    }
    return true;
}

void clsSysTray::restoreFromTray() {
    if (m_window) {
        m_restoring = true;
        m_window->showMaximized();
        m_window->raise();
        m_window->activateWindow();
        // A dialog that was open goes and comes back with its window.
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->showNormal();
            dialog->raise();
            dialog->activateWindow();
        }
    }
    RemoveFromSysTray();
}
