// The merge of a fresh copy of a feed into the stored copy.
//
// The rules compare every fresh item with every stored item of a matching
// channel. An index by identity per stored channel gives the same results in
// linear time: its lists keep stored order, and items appended during the
// merge join them at once, so a later fresh item of the same identity sees them.
//
// An item is identified by its link. Items without one (podcast episodes often
// carry only a guid and their audio file) would otherwise all be one item, so
// that every episode after the first was dropped: they are identified by their
// guid, else their enclosure's address, else their title and date.

#include "core/feed/FeedText.h"
#include "core/feed/clsRSS.h"

#include <QHash>
#include <QVarLengthArray>

#include <unordered_map>

namespace {

using LinkIndex = QHash<QString, QVarLengthArray<clsRSSItem*, 1>>;

// The item's identity. An item with a link is keyed by the link alone, as
// stored copies always keyed it; for the others a control character, which
// XML text never holds, and a letter keep the kinds apart.
QString identity(const clsRSSItem& item) {
    if (!item.strLink.isEmpty())
        return item.strLink;
    if (!item.strGuid.isEmpty())
        return QLatin1String("\x01g") + item.strGuid;
    if (!item.strEnclosureURL.isEmpty())
        return QLatin1String("\x01e") + item.strEnclosureURL;
    return QLatin1String("\x01t") + item.strTitle + QLatin1Char('\x01') +
           feedtext::compareForm(item.strPubDate);
}

LinkIndex buildIndex(const clsRSSChannel& channel) {
    LinkIndex index;
    index.reserve(channel.objColItems.Count() + 64);
    for (const auto& item : channel.objColItems)
        index[identity(*item)].append(item.get());
    return index;
}

clsRSSItem* appendCopy(clsRSSChannel& channel, const clsRSSItem& source) {
    clsRSSItem* item = channel.objColItems.Add();
    item->copyTextsFrom(source);
    item->intStatus = clsRSSItem::New;
    return item;
}

} // namespace

bool clsRSS::mergeFresh(const clsRSS& fresh) {
    bool changed = false;
    std::unordered_map<const clsRSSChannel*, LinkIndex> indexes;

    // A feed of one channel is the same channel whatever its title: a feed
    // that renamed its channel would otherwise get every item again, as a
    // second channel. The stored channel takes the fresh title.
    const bool oneChannelEach = objColChannels.Count() == 1 && fresh.objColChannels.Count() == 1;
    for (const auto& freshChannel : fresh.objColChannels) {
        const QString title = feedtext::compareForm(freshChannel->strTitle);
        bool matched = false;
        // Every stored channel with that title takes the fresh one, including
        // channels appended earlier in this merge.
        for (qint32 c = 1; c <= objColChannels.Count(); ++c) {
            clsRSSChannel* stored = objColChannels.Item(c);
            if (!oneChannelEach && feedtext::compareForm(stored->strTitle) != title)
                continue;
            matched = true;
            stored->copyFieldsFrom(*freshChannel);

            auto found = indexes.find(stored);
            if (found == indexes.end())
                found = indexes.emplace(stored, buildIndex(*stored)).first;
            LinkIndex& index = found->second;

            for (const auto& item : freshChannel->objColItems) {
                const QString id = identity(*item);
                auto same = index.find(id);
                if (same == index.end() || same->isEmpty()) {
                    index[id].append(appendCopy(*stored, *item));
                    changed = true;
                    continue;
                }
                const QString date = feedtext::compareForm(item->strPubDate);
                // A stored item of this identity and this date means the fresh
                // item is already there unchanged. Without this, two items
                // sharing a link but not a date would each be copied over the
                // other, losing one headline on every merge.
                bool unchanged = false;
                for (const clsRSSItem* old : *same)
                    if (feedtext::compareForm(old->strPubDate) == date) {
                        unchanged = true;
                        break;
                    }
                if (unchanged)
                    continue;
                for (clsRSSItem* old : *same) {
                    if (old->intStatus == clsRSSItem::Deleted)
                        continue;
                    if (feedtext::compareForm(old->strPubDate) != date) {
                        old->copyTextsFrom(*item);
                        changed = true;
                    }
                }
            }
        }
        if (!matched) {
            clsRSSChannel* added = objColChannels.Add();
            added->copyFieldsFrom(*freshChannel);
            for (const auto& item : freshChannel->objColItems)
                appendCopy(*added, *item);
            changed = true;
        }
    }
    return changed;
}
