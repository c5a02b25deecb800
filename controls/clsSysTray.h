#pragma once

// The notification-area icon: while it is there the main window is hidden
// and off the taskbar; a left click on it brings the window back maximized.

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QAbstractNativeEventFilter;
class QSystemTrayIcon;
class QWidget;

class clsSysTray : public QObject {
    Q_OBJECT
public:
    // The tip field holds 64 characters with its terminating zero.
    static constexpr int kTipChars = 63;
    static QString tipFieldText(const QString& text) { return text.left(kTipChars); }

    explicit clsSysTray(QObject* parent = nullptr);
    ~clsSysTray() override;

    void setSourceWindow(QWidget* window);
    QWidget* SourceWindow() const { return m_window; }
    void ChangeIcon(const QIcon& icon);
    void ChangeToolTip(const QString& strNewTip);
    QString ToolTip() const { return m_toolTip; }
    bool DefaultDblClk() const { return m_defaultDblClk; }
    void setDefaultDblClk(bool on) { m_defaultDblClk = on; }

    void IconInSysTray();
    void RemoveFromSysTray();
    // Into the notification area. Where the desktop has none, the window is
    // only minimized and stays on the taskbar, so it can always come back.
    void MinToSysTray();
    bool isInSysTray() const;

    // What a left click on the icon does.
    void restoreFromTray();
    // A minimized state reported after restoreFromTray: true when it is the
    // late report of the minimizing that sent the window to the tray (the
    // window is not on screen yet), which the window then ignores. A
    // minimizing while the window is on screen is the user's, and ends the
    // restore.
    bool takeLateMinimize(bool windowOnScreen);

signals:
    void MouseDown(int intButton, int intShift, float sngX, float sngY);

private:
    QSystemTrayIcon* m_icon;
    QPointer<QWidget> m_window;
    QString m_toolTip;
    bool m_defaultDblClk = true;
    bool m_restoring = false;
    std::unique_ptr<QAbstractNativeEventFilter> m_modalClicks;
};
