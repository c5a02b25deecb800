#include "core/tree/FileStamp.h"

#include <QFileInfo>

FileStamp FileStamp::of(const QString& path) {
    const QFileInfo file(path);
    FileStamp stamp;
    stamp.path = path;
    if (file.exists()) {
        stamp.modified = file.lastModified();
        stamp.size = file.size();
    }
    return stamp;
}
