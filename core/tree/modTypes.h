#pragma once

// Free helpers shared by the tree, the feed documents and the page writer.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstring>
#include <string_view>

namespace modTypes {

// Folder that holds Data/, RSS/, Images/ and the generated page, without a
// trailing separator: the program's own folder when it holds a writable Data
// folder, else the user's data folder, laid out from the installed defaults
// at the first start (core/tree/ProgramFolder.h). setProgramDir overrides it.
QString programDir();
// Why the user's data folder could not be laid out (Chinese); empty when fine.
QString programDirFailure();
void setProgramDir(const QString& dir);

// One CDATA section around the text. Characters the code page cannot hold,
// and carriage returns (which parsers turn into line feeds), are written as
// numeric character references between two sections; a "]]>" inside the text
// is split over two sections; characters XML cannot carry at all are dropped.
// Reading the result back gives the text unchanged.
QString wrapCData(const QString& text);
// The same, appended to `out` (for building large texts without copies).
void appendCData(QString& out, const QString& text);
// The same, appended to `out` already in code page 936 bytes.
void appendCData(QByteArray& out, const QString& text);

// Appends bytes by a plain copy: QByteArray's own append takes a general and
// much slower path, which shows when files are written piece by piece.
inline void appendBytes(QByteArray& out, std::string_view bytes) {
    const qsizetype at = out.size();
    out.resize(at + qsizetype(bytes.size()));
    std::memcpy(out.data() + at, bytes.data(), bytes.size());
}

// Removes leading and trailing blanks (U+0020 only, not other white space).
QString trimSpaces(const QString& text);
// The same, as a view into `text`: nothing is copied.
QStringView trimSpacesView(QStringView text);

// True when the file exists and its length can be read.
bool fileExists(const QString& path);
// Deletes the file; any failure is ignored.
void eraseFile(const QString& path);

} // namespace modTypes
