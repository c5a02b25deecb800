#include "core/tree/DamagedFile.h"

#include <QFile>
#include <QFileInfo>

namespace damagedFile {

QString setAside(const QString& path, const QDateTime& when) {
    if (!QFileInfo(path).isFile())
        return {};
    const QString stem =
        path + QStringLiteral(".damaged-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    // An earlier damaged file of the same second is never replaced.
    for (int n = 2; QFileInfo::exists(target) && n < 1000; ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    // QFile::rename never replaces an existing file.
    return QFile::rename(path, target) ? target : QString();
}

} // namespace damagedFile
