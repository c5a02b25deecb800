#include "core/tree/clsItem.h"

void clsItem::Clear() {
    objColItems.Clear();
    objRSS.Clear();
}

void clsItem::markRemoved() {
    m_removed = true;
    for (const clsItemPtr& child : objColItems)
        child->markRemoved();
}

qint32 clsItem::countNewItems() const {
    return intType == RssChannel ? objRSS.countNewItems() : 0;
}

QString clsItem::fileNameChars(const QString& text) {
    // Through a raw cursor: the tree file writes one of these per channel.
    QString kept(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(kept.data());
    qsizetype n = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
            u == u'.')
            out[n++] = u;
    }
    kept.truncate(n);
    return kept;
}

QString clsItem::kindWord() const {
    return intType == RssChannel ? QStringLiteral("RSS") : QString();
}

QString clsItem::LocalFile() const {
    return fileNameChars(strURL) + QLatin1Char('.') + kindWord();
}
