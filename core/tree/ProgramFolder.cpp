#include "core/tree/ProgramFolder.h"

#include "platform/Cp936.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace programFolder {
namespace {

const QString kTreeFile = QStringLiteral("Data/KestrixRSS.xml");

QString withoutTrailingSeparator(QString dir) {
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    return dir;
}

// The installed tree names the sample feeds by a marker; the user's copy names
// the installed files. The path is written in the encoding the file declares
// (UTF-8 when it declares none), since the tree reader takes it literally.
QByteArray withSampleFolder(QByteArray tree, const QString& samplesDir) {
    const qsizetype declarationEnd = tree.startsWith("<?xml") ? tree.indexOf("?>") : -1;
    const QByteArray declaration = tree.left(declarationEnd < 0 ? 0 : declarationEnd).toLower();
    QByteArray path;
    if (declaration.contains("gb2312") || declaration.contains("gbk") ||
        declaration.contains("gb18030"))
        cp936::appendFromUnicode(path, samplesDir);
    else
        path = samplesDir.toUtf8();
    return tree.replace(kSamplesMarker.toLatin1(), path);
}

// Lays out Data/ in a staging folder first and renames it into place, so that
// an interrupted first start is begun again instead of leaving an empty tree.
bool layOutData(QDir user, const QDir& defaults) {
    const QString staging = QStringLiteral("Data.part");
    QDir(user.filePath(staging)).removeRecursively();
    if (!user.mkpath(staging))
        return false;
    QFile source(defaults.filePath(kTreeFile));
    if (source.open(QIODevice::ReadOnly)) {
        const QByteArray tree =
            withSampleFolder(source.readAll(), QDir::cleanPath(defaults.filePath("samples")));
        if (!SafeFileWriter::writeFile(user.filePath(staging + QStringLiteral("/KestrixRSS.xml")),
                                       tree))
            return false;
    }
    // Without installed defaults the user starts with an empty tree.
    return user.rename(staging, QStringLiteral("Data"));
}

// Pictures the page refers to; copied where missing, never replaced.
bool layOutImages(const QDir& user, const QDir& defaults) {
    if (!user.mkpath(QStringLiteral("Images")))
        return false;
    const QDir source(defaults.filePath(QStringLiteral("Images")));
    bool ok = true;
    for (const QString& name : source.entryList(QDir::Files)) {
        const QString target = user.filePath(QStringLiteral("Images/") + name);
        if (QFileInfo::exists(target))
            continue;
        QFile picture(source.filePath(name));
        ok = picture.open(QIODevice::ReadOnly) &&
             SafeFileWriter::writeFile(target, picture.readAll()) && ok;
    }
    return ok;
}

} // namespace

bool ownsWritableData(const QString& dir) {
    const QFileInfo data(QDir(dir).filePath(QStringLiteral("Data")));
    return data.isDir() && data.isWritable();
}

Choice choose(const Places& places, const std::function<bool(const QString&)>& canWrite) {
    const QString binary = withoutTrailingSeparator(places.binaryDir);
    if (canWrite(binary))
        return {binary, {}};

    Choice choice{withoutTrailingSeparator(places.userDir), {}};
    const QString cannotLayOut =
        QStringLiteral("无法建立数据文件夹: ") + QDir::toNativeSeparators(choice.dir);
    if (choice.dir.isEmpty()) {
        choice.dir = binary;
        choice.failure = QStringLiteral("找不到用户的数据文件夹");
        return choice;
    }
    if (!QDir().mkpath(choice.dir)) {
        choice.failure = cannotLayOut;
        return choice;
    }
    const QDir user(choice.dir);
    const QDir defaults(places.defaultsDir);
    bool ok = user.mkpath(QStringLiteral("RSS"));
    ok = layOutImages(user, defaults) && ok;
    if (!user.exists(QStringLiteral("Data")))
        ok = layOutData(user, defaults) && ok;
    if (!ok)
        choice.failure = cannotLayOut;
    return choice;
}

Places runningPlaces() {
    const QString binary =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return {binary, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QDir::cleanPath(binary + QLatin1Char('/') + QStringLiteral(QF_DEFAULTS_FROM_BIN))};
}

} // namespace programFolder
