/*
 * Adds imported OPML rows to the project tree under a chosen folder. addRows makes one subfolder
 * for each distinct path of folder names and keeps it in a hash, so later rows with the same path
 * reuse it. It then adds each row's channel through addChannel, which accepts only a folder as its
 * target.
 */
#include "core/opml/OpmlGroup.h"

#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"

#include <QHash>

namespace opml {

clsItemPtr addChannel(const clsProject& project, const QString& folderKey, const QString& address,
                      const QString& title) {
    // A missing key, or an entry that is not a folder, gives null.
    const clsItemPtr folder = project.objColItems.Search(folderKey);
    if (!folder || folder->intType != clsItem::Folder)
        return nullptr; // channels and web pages hold no entries
    return folder->objColItems.Add(clsItem::RssChannel, title, address, {}, {});
}

QList<Added> addRows(const clsProject& project, const QString& folderKey, const QList<Row>& rows) {
    QList<Added> added;
    const clsItemPtr group = project.objColItems.Search(folderKey);
    if (!group || group->intType != clsItem::Folder)
        return added;
    // The folder made for each path of names below the group.
    QHash<QStringList, QString> made;
    for (const Row& row : rows) {
        QString into = folderKey;
        // Each prefix of the row's folder list is one path: folders {A, B} look up {A}, then {A,
        // B}, and any not yet made is made inside the one before it.
        for (qsizetype depth = 1; depth <= row.folders.size(); ++depth) {
            const QStringList path = row.folders.first(depth);
            auto it = made.find(path);
            if (it == made.end()) {
                const clsItemPtr parent = project.objColItems.Search(into);
                const clsItemPtr folder =
                    parent ? parent->objColItems.Add(clsItem::Folder, path.last(), {}, {}, {})
                           : nullptr;
                // When a folder cannot be made, the row's channel goes into the deepest folder
                // reached so far.
                if (!folder)
                    break;
                added.append({folder, into});
                // Later rows with this path reuse the folder's key instead of making a new folder.
                it = made.insert(path, folder->strKey);
            }
            into = *it;
        }
        if (const clsItemPtr channel = addChannel(project, into, row.address, row.text))
            added.append({channel, into});
    }
    return added;
}

} // namespace opml
