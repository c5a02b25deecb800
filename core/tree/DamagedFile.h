#pragma once

// A file the program cannot read is moved out of the way before anything is
// written in its place, so that what it held can still be recovered by hand.

#include <QDateTime>
#include <QString>

namespace damagedFile {

// Renames `path` to "<path>.damaged-yyyyMMdd-HHmmss" (with "-2", "-3", … when
// that name is taken) and returns the new path; empty when there was nothing
// to rename or the rename failed.
QString setAside(const QString& path, const QDateTime& when = QDateTime::currentDateTime());

} // namespace damagedFile
