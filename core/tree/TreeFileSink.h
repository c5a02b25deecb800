#pragma once

// Where the tree file's bytes go as they are written. The plain sink gathers
// them whole; a saving sink hands them to the file in pieces between entries,
// so that saving a tree of thousands of entries holds only a piece at a time.

#include "core/tree/modTypes.h"

#include <QByteArray>

#include <string_view>

class TreeFileSink {
public:
    virtual ~TreeFileSink() = default;

    QByteArray bytes; // written and not yet handed on

    void put(std::string_view markup) { modTypes::appendBytes(bytes, markup); }

    // Called after each entry is written whole.
    virtual void entryWritten() {}
};
