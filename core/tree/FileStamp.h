#pragma once

// What a file was when looked at: its path, time of change and size. An
// entry keeps the stamp of its stored copy as it last read or wrote it, so
// that a file changed only by the entry itself is not read back again.

#include <QDateTime>
#include <QString>

struct FileStamp {
    QString path;
    QDateTime modified;
    qint64 size = -1; // -1: no such file, or never looked at

    static FileStamp of(const QString& path);
    bool isValid() const { return size >= 0; }
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
