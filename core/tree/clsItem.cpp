#include "core/tree/clsItem.h"

#include "core/tree/FeedWork.h"
#include "core/tree/LocalNames.h"

void clsItem::Clear() {
    objColItems.Clear();
    releaseFeed();
}

void clsItem::releaseFeed() {
    m_aside.reset();
    m_stored = {};
    // The document leaves the entry at once; freeing it is the worker's.
    if (objRSS.objColChannels.Count() > 0)
        feedwork::share(new clsRSS(std::move(objRSS)));
}

void clsItem::markRemoved() {
    m_removed = true;
    for (const clsItemPtr& child : objColItems)
        child->markRemoved();
}

qint32 clsItem::countNewItems() const {
    return intType == RssChannel ? objRSS.countNewItems() : 0;
}

bool clsItem::holdsStoredCopy() const {
    return objRSS.objColChannels.Count() > 0 && m_stored.isValid() &&
           FileStamp::of(localPath()) == m_stored;
}

QString clsItem::kindWord() const {
    return intType == RssChannel ? QStringLiteral("RSS") : QString();
}

QString clsItem::LocalFile() const {
    // The address's letters, digits and dots, then "." and the kind word, in
    // one buffer: the tree file writes one of these per channel.
    const QString kind = kindWord();
    QString name(strURL.size() + 1 + kind.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(name.data());
    qsizetype n = 0;
    for (const QChar ch : strURL) {
        const char16_t u = ch.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
            u == u'.')
            out[n++] = u;
    }
    out[n++] = u'.';
    for (const QChar ch : kind)
        out[n++] = ch.unicode();
    name.truncate(n);
    return m_names ? m_names->nameFor(name, strURL, kind, this, strKey) : name;
}

void clsItem::setLocalNames(const std::shared_ptr<LocalNames>& names) {
    m_names = names;
    objColItems.setLocalNames(names);
}
