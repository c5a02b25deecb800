#pragma once

// The channel tree: the one top-level collection and the tree file.

#include "core/tree/colItems.h"

#include <QString>
#include <QStringList>

class BrowserPane;
struct NewsLists;

class clsProject {
public:
    colItems objColItems; // empty when the project is made

    // Removes every entry; tree keys keep counting.
    void Clear() { objColItems.Clear(); }

    // Appends the tree file's entries; false when the file is missing,
    // malformed, has no NewsProject root or reading failed.
    bool Load(const QString& strFileName);
    // Writes the whole tree through the safe writer; a failed save keeps the
    // previous file, returns false and is reported to saveFailures.
    bool Save(const QString& strFileName) const;
    // The tree file's bytes, as Save writes them.
    QByteArray toBytes() const;

    // Fills the main window's lists from the entry; false when not found.
    bool loadList(const QString& strKey, NewsLists& lists);
    // Shows the entry in the pane: a web page by its address, a folder or a
    // channel as the generated page. False when not found or not written.
    bool loadHTML(const QString& strKey, BrowserPane& brwRSS);

    // The address of the news item a headline key names, or "".
    QString getURL(const QString& strKey) const;
    // Marks every loaded item with that address read, tree-wide, and writes
    // the cache file of every channel that matched.
    void markReadRSS(const QString& strURL);
    // Marks one news item deleted and writes its channel's cache file.
    void removeRSSItem(const QString& strKey, const QString& strChannel, const QString& strNew);

    // The user's own commands on headlines (the headline list and the tree's
    // context menus); each changed channel's cache file is written once.
    //
    // Marks every loaded, not deleted item with one of these addresses read
    // (as markReadRSS does for one), or new again: the counterpart, and the
    // one way back to New. Tree-wide; every channel that matched is written.
    void markReadRSS(const QStringList& strURLs);
    void markUnreadRSS(const QStringList& strURLs);
    // Marks every not deleted item of the channel, or of every channel inside
    // the folder and its subfolders, read. A channel not loaded is read from
    // its stored copy, marked, written and unloaded again; one that was never
    // fetched has nothing to mark. Returns the keys of the channels written.
    QStringList markAllReadRSS(const QString& strKey);
    // The channel entry with its feed document loaded (from the stored copy
    // when it is empty, as after a merge); null for anything but a channel.
    clsItemPtr loadedChannel(const QString& strKey);
    // The headline keys (tree key "?" channel key "?" item key) of the not
    // deleted items of the channel whose address is `strURL`, loading the
    // channel when needed: what one headline row of the list stands for.
    QStringList headlineKeys(const QString& strKey, const QString& strURL);

    // Empties the entry: children and feed document cleared, key set empty.
    void removeItem(const QString& strKey);
};
