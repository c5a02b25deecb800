/*
 * Non-native Qt file dialogs for opening and saving, each centred when first shown by a temporary
 * event filter. The open dialog starts from the last choice, which is kept for the whole process
 * in a function-local static. resultFor turns the selected paths into one folder plus bare file
 * names, and the stored choice is rebuilt from those.
 */
#include "controls/modFileDialog.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace modFileDialog {

namespace {

// Only the last choice is kept: the next dialog starts from it.
QString& lastChoice() {
    // Empty until an open dialog is first accepted.
    static QString choice;
    return choice;
}

// Moves the dialog to the middle of its owner or of the screen when it is
// first shown, then lets it be.
class CentreOnFirstShow : public QObject {
public:
    CentreOnFirstShow(QWidget* owner, bool overOwner) : m_owner(owner), m_overOwner(overOwner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Acts only on the first Show event the dialog sends.
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* dialog = static_cast<QWidget*>(watched);
        // Removing itself lets later shows keep wherever the user moved the dialog.
        dialog->removeEventFilter(this);
        QRect area;
        // Uses the owner's top-level frame, or else the owner's screen; with no owner it uses the
        // primary screen.
        if (m_overOwner && m_owner)
            area = m_owner->window()->frameGeometry();
        else if (QScreen* screen = m_owner ? m_owner->screen() : QGuiApplication::primaryScreen())
            area = screen->geometry();
        // With no screen the area stays invalid and the dialog is not moved.
        if (area.isValid())
            dialog->move(centredTopLeft(area, dialog->frameGeometry().size()));
        return false;
    }

private:
    QWidget* m_owner;
    bool m_overOwner;
};

} // namespace

QPoint centredTopLeft(const QRect& area, const QSize& size) {
    // Example: area (0,0,1920,1080) and size 600x400 give (660,340). A size larger than the area
    // gives negative offsets.
    return QPoint(area.left() + (area.width() - size.width()) / 2,
                  area.top() + (area.height() - size.height()) / 2);
}

OpenFileResult resultFor(const QStringList& paths) {
    OpenFileResult result;
    // An empty list returns the default result untouched.
    if (paths.isEmpty())
        return result;
    result.Cancelled = false;
    QString folder = QFileInfo(paths.first()).absolutePath();
    for (const QString& path : paths)
        result.FileNames.append(QFileInfo(path).fileName());
    // The count is capped at 32767 to fit qint16.
    result.FileCount = qint16(qMin<qsizetype>(paths.size(), 32767));
    // With one file, Folder ends with "/" so that Folder plus the name is the full path. With
    // several, a trailing slash is dropped except for the root "/": "/home/a/x.txt" alone gives
    // "/home/a/".
    if (paths.size() == 1) {
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
    } else if (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    result.Folder = folder;
    return result;
}

QString previousChoice() {
    return lastChoice();
}

OpenFileResult ShowOpenFile(QWidget* owner, bool blnCenterOwner) {
    // Qt's own dialog, so that it can be placed like any other window.
    QFileDialog dialog(owner, kTitle);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    const QString previous = lastChoice();
    // A stored folder opens there; a stored file is selected.
    if (!previous.isEmpty()) {
        if (QFileInfo(previous).isDir())
            dialog.setDirectory(previous);
        else
            dialog.selectFile(previous);
    }
    // The filter lives on the stack for as long as exec runs.
    CentreOnFirstShow centre(owner, blnCenterOwner);
    dialog.installEventFilter(&centre);
    // A cancel leaves the last choice unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return OpenFileResult();
    const OpenFileResult result = resultFor(dialog.selectedFiles());
    if (!result.Cancelled)
        lastChoice() =
            result.FileCount == 1 ? result.Folder + result.FileNames.first() : result.Folder;
    return result;
}

QString ShowSaveFile(QWidget* owner, const QString& title, const QString& initialPath,
                     const QString& filter, const QString& suffix) {
    QFileDialog dialog(owner, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.setDirectory(QFileInfo(initialPath).absolutePath());
    dialog.selectFile(QFileInfo(initialPath).fileName());
    // A save dialog is always centred over its owner.
    CentreOnFirstShow centre(owner, true);
    dialog.installEventFilter(&centre);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) yields an empty string if nothing was selected.
    return dialog.selectedFiles().value(0);
}

} // namespace modFileDialog
