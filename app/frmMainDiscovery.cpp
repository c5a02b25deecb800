// Subscribing by a site's address: the channel's first download was the
// site's page, and the page names its feeds.

#include "app/frmMain.h"
#include "core/tree/clsItem.h"

#include <QScopedValueRollback>

bool frmMain::followDiscoveredFeed(const std::shared_ptr<clsItem>& channel,
                                   const QString& caption) {
    const QStringList feeds = channel->discoveredFeeds();
    // One step only: a feed address that gives a page again is not followed
    // further, so that two pages naming each other end.
    if (feeds.isEmpty() || m_followingFeed || channel->isRemoved())
        return false;
    const QString found = feeds.first();
    if (found == channel->strURL)
        return false;
    channel->strURL = found;
    saveTree();
    {
        const QScopedValueRollback<bool> following(m_followingFeed, true);
        showEntry(channel->strKey, caption);
    }
    // Shown or not, the address found is the channel's now; the status line
    // says which (a failure of the feed itself was said by showEntry).
    if (m_shownKey == channel->strKey && channel->objRSS.objColChannels.Count() > 0)
        setStatus(QStringLiteral("已找到频道地址: ") + found);
    return true;
}
