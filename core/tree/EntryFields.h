#pragma once

// The fields of a tree entry, listed once: the tree file's writer and reader
// and the copy a merge fetches with all walk this table, so that a field is
// added in one place.

#include <QString>

#include <span>

class clsItem;

struct EntryField {
    // Which entries write the field to the tree file, by kind (clsItem::Kind).
    enum Kinds : unsigned {
        None = 0,
        Folders = 1u << 0,
        Channels = 1u << 1,
        WebPages = 1u << 2,
        All = Folders | Channels | WebPages,
    };
    const char* name;         // the element in the tree file
    QString clsItem::*member; // null: computed when written (the local file), never read
    unsigned written = All;   // Kinds
    bool fetch = false;       // needed to fetch the channel: the merge's fresh copy takes it
};
using EntryFields = std::span<const EntryField>;

namespace entryfields {
// Whether entries of `kind` (clsItem::Kind) write `field`.
bool writtenBy(const EntryField& field, qint32 kind);
} // namespace entryfields
