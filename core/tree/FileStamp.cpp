/*
 * Records a file's path, last write time and size using std::filesystem.
 */
#include "core/tree/FileStamp.h"

#include <QFile>

FileStamp FileStamp::of(const QString& path) {
    FileStamp stamp;
    stamp.path = path;
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(file, error);
    // On either error only the path is set, and the time and size keep their defaults.
    if (error)
        return stamp;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return stamp;
    stamp.modified = modified;
    stamp.size = qint64(size);
    return stamp;
}
