// The pop-up on a desktop with a window manager and a compositor, with its
// own timer: a screenshot in each phase (fading in, staying, fading out) and
// the opacity the compositor reads, from the pop-up's window and from the
// window manager's frame around it, if it has one.
//   eval "$(bash /work/shared/tools/desktop.sh start :55)"
//   ./tests/alert_desktop_shots OUTPUT_DIR
// Not a test: it asserts nothing and is not run by ctest.

#include "dialogs/frmAlert.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(5000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The opacity property of a window, as a percentage; "-" when not set.
QString opacityOf(const QString& id) {
    const QString out = run(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_OPACITY")});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("= (\\d+)")).match(out);
    if (!m.hasMatch())
        return QStringLiteral("-");
    return QString::number(m.captured(1).toDouble() / 4294967295.0 * 100.0, 'f', 1) +
           QLatin1Char('%');
}

QString parentOf(const QString& id) {
    const QString out =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), id});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(out);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Runs the program's own event loop (as the program does, so that requests
// to the X server go out whenever it waits) until the condition holds.
void runUntil(const std::function<bool()>& condition) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(2);
    loop.exec();
}

// The pop-up held still for a moment, so the compositor has painted it.
void shot(const QString& path, frmAlert* alert) {
    alert->Timer1.stop();
    QElapsedTimer held;
    held.start();
    runUntil([&] { return held.elapsed() >= 400; });
    const QString id = QStringLiteral("0x") + QString::number(alert->winId(), 16);
    const QString frame = parentOf(id);
    const QString root = run(QStringLiteral("xwininfo"), {QStringLiteral("-root")})
                             .section(QStringLiteral("Window id: "), 1)
                             .section(QLatin1Char(' '), 0, 0);
    // What the compositor shows, read from the root window by ImageMagick.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    run(QStringLiteral("import"),
        {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
         QStringLiteral("301x241+%1+%2").arg(screen.right() - 300).arg(screen.bottom() - 240),
         path});
    std::printf("%s: phase alpha %d, window opacity %s, frame %s opacity %s\n", qPrintable(path),
                alert->phases().lngAlpha, qPrintable(opacityOf(id)),
                qPrintable(frame == root ? QStringLiteral("(none: the root)") : frame),
                qPrintable(frame == root ? QStringLiteral("-") : opacityOf(frame)));
    alert->Timer1.start();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(dir);
    QPointer<frmAlert> alert = new frmAlert;
    alert->DisplayMessage(QStringLiteral("新浪科技 - 互联网新闻 有新标题"), 4, true, true, false);
    using Phase = AlertPhases::Phase;
    const auto until = [&](const std::function<bool()>& condition) {
        runUntil([&] { return !alert || condition(); });
    };
    until([&] {
        return alert->phases().phase() == Phase::Entering && alert->phases().lngAlpha >= 128;
    });
    if (alert)
        shot(dir + QStringLiteral("/alert_1_fading_in.png"), alert);
    until([&] { return alert->phases().phase() == Phase::Staying; });
    if (alert)
        shot(dir + QStringLiteral("/alert_2_staying.png"), alert);
    until([&] {
        return alert->phases().phase() == Phase::Leaving && alert->phases().lngAlpha <= 128;
    });
    if (alert)
        shot(dir + QStringLiteral("/alert_3_fading_out.png"), alert);
    // The taskbar's entries: a pop-up must not be one of them.
    std::printf("client list: %s\n",
                qPrintable(run(QStringLiteral("xprop"),
                               {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")})));
    if (alert)
        std::printf("pop-up window: 0x%llx\n", (unsigned long long)alert->winId());
    until([] { return false; });
    return 0;
}
