// "导出OPML群组": the whole channel tree written out as an OPML document.

#include "app/MessageBoxes.h"
#include "app/frmMain.h"
#include "controls/modFileDialog.h"
#include "core/opml/OpmlWriter.h"
#include "platform/SafeFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

void frmMain::wireOpmlExport() {
    connect(actExportOpml, &QAction::triggered, this, &frmMain::exportOpml);
}

// The file goes in the user's Documents folder, or in the home folder when the platform names no
// Documents folder or it does not exist.
QString frmMain::defaultExportPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("KestrixRSS.opml"));
}

void frmMain::exportOpml() {
    const QString path = modFileDialog::ShowSaveFile(
        this, QStringLiteral("导出OPML群组"), defaultExportPath(),
        QStringLiteral("OPML 文件 (*.opml);;所有文件 (*)"), QStringLiteral("opml"));
    // An empty path writes nothing.
    if (!path.isEmpty())
        exportOpmlTo(path);
}

// Returns false when there is no project or the write fails. On failure the status line names only
// the file, while the warning box also shows the full path with native separators.
bool frmMain::exportOpmlTo(const QString& path) {
    if (!objProject)
        return false;
    QByteArray bytes;
    {
        // Sites come from the stored copies: a large tree takes a moment.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // The cursor is restored as soon as the bytes are built, so it does not stay busy while
        // the file is written or a warning is up.
        bytes = opml::write(objProject->objColItems, QDateTime::currentDateTimeUtc(),
                            opml::channelSite);
        QApplication::restoreOverrideCursor();
    }
    const QString shown = QDir::toNativeSeparators(path);
    if (!SafeFileWriter::writeFile(path, bytes)) {
        const QString failure = QStringLiteral("OPML群组无法导出: ") + QFileInfo(path).fileName();
        setStatus(failure);
        messageBoxes::warn(this, failure + QLatin1Char('\n') + shown);
        return false;
    }
    setStatus(QStringLiteral("OPML群组已导出: ") + shown);
    return true;
}
