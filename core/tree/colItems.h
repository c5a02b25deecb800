#pragma once

// One level of the channel tree: entries in insertion order, each stored
// under the tree key it had when it was added, on the same keyed collection
// as the feed documents. Entries are shared, so that an operation waiting
// for a download keeps its entry alive when the tree lets it go.

#include "core/feed/KeyedCollection.h"

#include <QString>

#include <memory>

class clsItem;
class LocalNames;
class TreeFileSink;
class XmlNode;
using clsItemPtr = std::shared_ptr<clsItem>;

class colItems {
public:
    colItems() = default;
    ~colItems();
    colItems(const colItems&) = delete;
    colItems& operator=(const colItems&) = delete;

    // Appends a new entry. An empty key makes a fresh tree key; a key already
    // in this collection fails and yields null.
    clsItemPtr Add(qint32 intType, const QString& strTitle, const QString& strURL,
                   const QString& strUser, const QString& strPassword,
                   const QString& strKey = QString());
    // This level only; null when the key or 1-based position is not present,
    // and for an entry emptied by clsProject::removeItem.
    clsItemPtr Item(const QString& key) const;
    clsItemPtr Item(qint32 index) const { return m_items.Item(index); }
    qint32 Count() const { return m_items.Count(); }
    void Remove(const QString& key);
    void Remove(qint32 index);
    void Clear();
    // Depth-first through folders; takes the text before the first "?".
    clsItemPtr Search(const QString& strKey) const;

    // Tree file: reads the entry elements below `element`; writes the entry
    // elements of this level to `sink`.
    bool Load(const XmlNode& element);
    void Save(TreeFileSink& sink) const;

    // Tree walk of the read marks; `strURL` already trimmed and upper-cased.
    void markReadRSS(const QString& strURL);

    // The table of local file names that entries added here share; a
    // collection that is no entry's child makes its own at the first Add.
    void setLocalNames(const std::shared_ptr<LocalNames>& names) { m_names = names; }

    // Tree keys are numbered once per process ("RSS1", "RSS2", ...);
    // reloading never reuses a number. Tests start the numbering again.
    static void resetKeyCounter();

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    static QString newKey();

    std::shared_ptr<LocalNames> m_names;
    KeyedCollection<clsItem, clsItemPtr> m_items;
};
