/*
 * Holds one level of the channel tree. Add names each entry from a process-wide counter unless a
 * key is given, and gives it this level's shared table of local names. Removal takes the entry out
 * of the collection and marks it removed, so an operation still holding it learns that it left the
 * tree. Search and Item skip marked entries; Search also follows folders depth-first.
 */
#include "core/tree/colItems.h"

#include "core/tree/LocalNames.h"
#include "core/tree/clsItem.h"

namespace {
// Shared by every collection and reset only by resetKeyCounter.
qint32 g_keyCounter = 0;
} // namespace

colItems::~colItems() {
    Clear();
}

QString colItems::newKey() {
    // Incremented before use, so the first key is "RSS1"; after "RSS1" and "RSS2", the next is
    // "RSS3".
    return QStringLiteral("RSS") + QString::number(++g_keyCounter);
}

void colItems::resetKeyCounter() {
    g_keyCounter = 0;
}

clsItemPtr colItems::Add(qint32 intType, const QString& strTitle, const QString& strURL,
                         const QString& strUser, const QString& strPassword,
                         const QString& strKey) {
    const QString key = strKey.isEmpty() ? newKey() : strKey;
    // Checked on this level only. An entry emptied by removeItem still stands under its old key,
    // so that key is refused too.
    if (m_items.contains(key))
        return nullptr;
    auto item = std::make_shared<clsItem>();
    item->strKey = key;
    item->strTitle = strTitle;
    item->strURL = strURL;
    item->strUser = strUser;
    item->strPassword = strPassword;
    item->intType = intType;
    item->newstime.clear();
    item->newsup.clear();
    // Made at the first Add unless setLocalNames gave one.
    if (!m_names)
        m_names = std::make_shared<LocalNames>();
    item->setLocalNames(m_names);
    return m_items.insert(key, std::move(item));
}

clsItemPtr colItems::Item(const QString& key) const {
    clsItemPtr item = m_items.Item(key);
    return item && !item->isRemoved() ? item : nullptr;
}

void colItems::Remove(const QString& key) {
    const clsItemPtr target = m_items.Item(key);
    // Positions are 1-based. The entry is found by identity; when the key is absent, target is
    // null and the loop never runs.
    for (qint32 i = 1; target && i <= Count(); ++i)
        if (m_items.Item(i) == target) {
            Remove(i);
            return;
        }
}

void colItems::Remove(qint32 index) {
    // The entry leaves the collection before it is released; an operation
    // still holding it (a fetch waiting for its download) keeps it alive
    // until it ends, and learns from the mark that it left the tree.
    if (const clsItemPtr item = m_items.Remove(index))
        item->markRemoved();
}

void colItems::Clear() {
    // Removing from the end keeps the positions of the remaining entries unchanged, and each entry
    // gets its removed mark.
    while (Count() > 0)
        Remove(Count());
}

clsItemPtr colItems::Search(const QString& strKey) const {
    if (strKey.isEmpty())
        return nullptr;
    // For "RSS4?ch?item" the wanted key is "RSS4"; a key starting with "?" yields an empty key and
    // finds nothing.
    const qsizetype q = strKey.indexOf(QLatin1Char('?'));
    const QString wanted = q < 0 ? strKey : strKey.left(q);
    if (wanted.isEmpty())
        return nullptr;
    for (const clsItemPtr& item : m_items) {
        if (item->isRemoved())
            continue; // an emptied entry is never found
        if (item->strKey == wanted)
            return item;
        // The recursion gets the key without "?", so it is split only once.
        if (item->intType == clsItem::Folder)
            if (clsItemPtr found = item->objColItems.Search(wanted))
                return found;
    }
    return nullptr;
}
