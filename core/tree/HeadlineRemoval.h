#pragma once

// Deleting several headlines at once: what removeRSSItem does for one, with
// each channel's cache file written once however many of its items go (a
// selection of thousands in a large channel must not rewrite it thousands
// of times).

#include <QStringList>

class clsProject;

namespace headlineRemoval {

// Marks the items named by headline keys (tree key "?" channel key "?" item
// key) deleted; keys that name nothing are passed over.
void removeItems(clsProject& project, const QStringList& headlineKeys);

} // namespace headlineRemoval
