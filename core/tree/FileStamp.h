#pragma once

// What a file was when looked at: its path, time of change (to the
// nanosecond, where the file system keeps it) and size. An entry keeps the
// stamp of its stored copy as it last read or wrote it, so that a file
// changed only by the entry itself is not read back again.

#include <QString>

#include <filesystem>

struct FileStamp {
    QString path;
    std::filesystem::file_time_type modified{};
    qint64 size = -1; // -1: no such file, or never looked at

    static FileStamp of(const QString& path);
    bool isValid() const { return size >= 0; }
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
