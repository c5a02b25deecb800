#pragma once

// Where the program keeps its files. A program folder that holds a Data
// folder the user can write (the build folder, an unpacked archive) is used as
// it is. An installed program cannot write beside its binary, so each user
// gets a folder of their own, laid out at the first start from the installed
// defaults. The rule is plain logic over three folders; modTypes::programDir
// applies it once to the running program.

#include <QString>

#include <functional>

namespace programFolder {

struct Places {
    QString binaryDir;   // the folder of the program binary
    QString userDir;     // the user's own data folder
    QString defaultsDir; // installed defaults: Data/, Images/, samples/
};

struct Choice {
    QString dir;     // the program folder, without a trailing separator
    QString failure; // why the user's folder could not be laid out (Chinese); empty when ready
};

// Written in the installed default tree where the sample feeds' folder goes.
inline const QString kSamplesMarker = QStringLiteral("@QF_SAMPLES@");

// True when `dir` holds a Data folder that this user can write.
bool ownsWritableData(const QString& dir);

// Picks the program folder; when that is the user's folder, creates whatever
// of it is missing from the defaults. Nothing that exists is ever replaced:
// a Data folder that is there already is left as it is, and pictures are
// copied only where missing. `canWrite` tells whether a folder qualifies as
// the program's own (ownsWritableData, or a stand-in in tests).
Choice choose(const Places& places,
              const std::function<bool(const QString&)>& canWrite = ownsWritableData);

// The places of the running program: the binary's folder, the platform's
// application data folder, and the defaults installed beside the binary
// (../share/quillfeed).
Places runningPlaces();

} // namespace programFolder
