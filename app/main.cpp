#include "app/MessageBoxes.h"
#include "app/QtTranslations.h"
#include "app/frmMain.h"
#include "core/tree/modTypes.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The name gives the user's data folder (~/.local/share/Quillfeed) and the
    // window class the desktop entry matches; the desktop file name is how
    // Wayland desktops match it.
    QCoreApplication::setApplicationName(QStringLiteral("Quillfeed"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quillfeed.Quillfeed"));
    const QtTranslations qtTexts;

    const QString folderFailure = modTypes::programDirFailure();
    if (!folderFailure.isEmpty()) {
        messageBoxes::warn(nullptr, folderFailure);
        return 1;
    }
    // One instance per program folder (so per user when installed): a second
    // one ends at once, silently. A lock that cannot be written at all is no
    // second instance, and is said.
    QLockFile lock(modTypes::programDir() + QStringLiteral("/quillfeed.lock"));
    if (!lock.tryLock(0)) {
        if (lock.error() == QLockFile::LockFailedError)
            return 0;
        messageBoxes::warn(nullptr, QStringLiteral("无法写入数据文件夹: ") +
                                        QDir::toNativeSeparators(modTypes::programDir()));
        return 1;
    }
    int result = 0;
    {
        frmMain window;
        window.formLoad();
        result = app.exec();
    }
    return result;
}
