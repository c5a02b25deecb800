#pragma once

// Making the channels of an imported group in the tree.

#include "core/opml/OpmlReader.h"
#include "core/tree/colItems.h"

#include <QString>

class clsProject;

namespace opml {

// Adds an RSS channel with that address and title, and no user name or
// password, at the end of the folder's entries. Nothing is saved. Null when
// the key names no folder.
clsItemPtr addChannel(const clsProject& project, const QString& folderKey, const QString& address,
                      const QString& title);

// An entry the import made and the key of the folder it went into.
struct Added {
    clsItemPtr entry;
    QString folderKey;
};

// Adds a channel for each row at the end of the folder, inside folders
// named as the row's folders (made at their first use, in document order,
// so that a group keeps its shape). Nothing is saved. The entries made,
// folders and channels, in the order they were made; empty when the key
// names no folder.
QList<Added> addRows(const clsProject& project, const QString& folderKey, const QList<Row>& rows);

} // namespace opml
