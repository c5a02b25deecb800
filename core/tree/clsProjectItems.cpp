// Operations of the tree on single news items: their address, read marks and
// deletion, each stored at once in the channel's feed cache file.

#include "core/feed/FeedText.h"
#include "core/tree/HeadlineRemoval.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "core/tree/modTypes.h"

#include <QSet>

#include <algorithm>

QString clsProject::getURL(const QString& strKey) const {
    const clsItemPtr item = objColItems.Search(strKey);
    if (!item || item->intType != clsItem::RssChannel)
        return QString();
    const QStringList parts = strKey.split(QLatin1Char('?'));
    if (parts.size() != 3)
        return QString();
    const clsRSSChannel* channel = item->objRSS.objColChannels.Item(parts[1]);
    const clsRSSItem* news = channel ? channel->objColItems.Item(parts[2]) : nullptr;
    return news ? news->strLink : QString();
}

void clsProject::markReadRSS(const QString& strURL) {
    objColItems.markReadRSS(feedtext::compareForm(strURL));
}

void colItems::markReadRSS(const QString& strURL) {
    // A copy of the level: writing a file never runs events today, but the
    // walk must not depend on that.
    const std::vector<clsItemPtr> items(m_items.begin(), m_items.end());
    for (const clsItemPtr& item : items) {
        if (item->intType == clsItem::Folder)
            item->objColItems.markReadRSS(strURL);
        else if (item->intType == clsItem::RssChannel && item->objRSS.markReadRSS(strURL))
            item->writeXML();
    }
}

namespace {

// The item a removal names, marked deleted; its entry, or null when the
// names lead nowhere.
clsItemPtr markDeleted(const colItems& top, const QString& strKey, const QString& strChannel,
                       const QString& strNew) {
    const clsItemPtr item = top.Search(strKey);
    if (!item)
        return nullptr;
    clsRSSChannel* channel = item->objRSS.objColChannels.Item(strChannel);
    clsRSSItem* news = channel ? channel->objColItems.Item(strNew) : nullptr;
    if (!news)
        return nullptr;
    news->intStatus = clsRSSItem::Deleted;
    return item;
}

} // namespace

void clsProject::removeRSSItem(const QString& strKey, const QString& strChannel,
                               const QString& strNew) {
    if (const clsItemPtr item = markDeleted(objColItems, strKey, strChannel, strNew))
        item->writeXML();
}

void headlineRemoval::removeItems(clsProject& project, const QStringList& headlineKeys) {
    std::vector<clsItemPtr> changed;
    for (const QString& key : headlineKeys) {
        const QStringList parts = key.split(QLatin1Char('?'));
        if (parts.size() != 3)
            continue;
        const clsItemPtr item = markDeleted(project.objColItems, parts[0], parts[1], parts[2]);
        if (item && std::find(changed.begin(), changed.end(), item) == changed.end())
            changed.push_back(item);
    }
    for (const clsItemPtr& item : changed)
        item->writeXML();
}

namespace {

// Sets every loaded, not deleted item whose address is one of `links`
// (compare forms) to `status`, tree-wide; each channel that matched is
// written once.
void markLinks(const colItems& top, const QSet<QString>& links, qint32 status) {
    // Copies of each level: writing a file must not change the walk.
    std::vector<clsItemPtr> pending(top.begin(), top.end());
    while (!pending.empty()) {
        const clsItemPtr item = pending.back();
        pending.pop_back();
        if (item->intType == clsItem::Folder) {
            pending.insert(pending.end(), item->objColItems.begin(), item->objColItems.end());
            continue;
        }
        if (item->intType != clsItem::RssChannel)
            continue;
        bool matched = false;
        for (const auto& channel : item->objRSS.objColChannels)
            for (const auto& news : channel->objColItems)
                if (news->intStatus != clsRSSItem::Deleted &&
                    links.contains(feedtext::compareForm(news->strLink))) {
                    news->intStatus = status;
                    matched = true;
                }
        if (matched)
            item->writeXML();
    }
}

QSet<QString> compareForms(const QStringList& urls) {
    QSet<QString> forms;
    for (const QString& url : urls)
        forms.insert(feedtext::compareForm(url));
    return forms;
}

} // namespace

void clsProject::markReadRSS(const QStringList& strURLs) {
    markLinks(objColItems, compareForms(strURLs), clsRSSItem::Read);
}

void clsProject::markUnreadRSS(const QStringList& strURLs) {
    markLinks(objColItems, compareForms(strURLs), clsRSSItem::New);
}

clsItemPtr clsProject::loadedChannel(const QString& strKey) {
    const clsItemPtr item = objColItems.Search(strKey);
    if (!item || item->intType != clsItem::RssChannel || item->strKey.isEmpty())
        return nullptr;
    // Only the stored copy is read: a headline command never downloads.
    if (item->objRSS.objColChannels.Count() == 0 && modTypes::fileExists(item->localPath()))
        item->Load(false);
    return item->isRemoved() ? nullptr : item;
}

QStringList clsProject::headlineKeys(const QString& strKey, const QString& strURL) {
    QStringList keys;
    const clsItemPtr item = loadedChannel(strKey);
    if (!item)
        return keys;
    // The list shows one row per address: every item behind it is meant.
    const QString wanted = feedtext::compareForm(strURL);
    for (const auto& channel : item->objRSS.objColChannels)
        for (const auto& news : channel->objColItems)
            if (news->intStatus != clsRSSItem::Deleted &&
                feedtext::hasCompareForm(news->strLink, wanted))
                keys << item->strKey + QLatin1Char('?') + channel->strKey + QLatin1Char('?') +
                            news->strKey;
    return keys;
}

namespace {

// Marks the channel's items read; true when any item changed.
bool markChannelRead(clsItem& channel) {
    bool changed = false;
    for (const auto& feed : channel.objRSS.objColChannels)
        for (const auto& news : feed->objColItems)
            if (news->intStatus == clsRSSItem::New) {
                news->intStatus = clsRSSItem::Read;
                changed = true;
            }
    return changed;
}

} // namespace

QStringList clsProject::markAllReadRSS(const QString& strKey) {
    QStringList written;
    const clsItemPtr top = objColItems.Search(strKey);
    if (!top || top->strKey.isEmpty())
        return written;
    // Channels in tree order; the entries are held while a load may let
    // window events change the tree.
    std::vector<clsItemPtr> channels;
    std::vector<clsItemPtr> pending{top};
    while (!pending.empty()) {
        const clsItemPtr item = pending.front();
        pending.erase(pending.begin());
        if (item->intType == clsItem::RssChannel)
            channels.push_back(item);
        else if (item->intType == clsItem::Folder)
            pending.insert(pending.begin(), item->objColItems.begin(), item->objColItems.end());
    }
    for (const clsItemPtr& channel : channels) {
        if (channel->strKey.isEmpty() || channel->isRemoved())
            continue;
        const bool wasLoaded = channel->objRSS.objColChannels.Count() > 0;
        if (!wasLoaded) {
            // Only the stored copy is read: a channel never fetched has no
            // headlines to mark, and marking must not download anything.
            if (!modTypes::fileExists(channel->localPath()))
                continue;
            channel->Load(false);
        }
        if (!channel->isRemoved() && markChannelRead(*channel) && channel->writeXML())
            written << channel->strKey;
        if (!wasLoaded)
            channel->Clear(); // frees a large document on the worker
    }
    return written;
}
