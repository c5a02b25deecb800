/*
 * Reads feed documents into channels, writes them back as cache text, and copies or compares item
 * states. parseXML looks at each top-level element. An rss root loads its channel children, an RDF
 * root attaches image and item siblings to the last channel added, and an Atom feed goes to
 * atom::readFeed. copy makes a deep copy for another thread. itemStates, setItemStates, sameShape
 * and sameItemStates all walk items channel by channel in the same order, so a state list taken
 * from one document lines up with another of the same shape.
 */
#include "core/feed/clsRSS.h"

#include "core/feed/AtomReader.h"
#include "core/feed/FeedText.h"
#include "platform/XmlDocument.h"

qint32 clsRSS::parseXML(const XmlDocument& objDocument) {
    return parseXML(objDocument.documentNode());
}

qint32 clsRSS::parseXML(const XmlNode& documentNode) {
    qint32 result = 0;
    for (XmlNode root = documentNode.firstChild(); root; root = root.nextSibling()) {
        if (root.nodeType() != XmlNode::Element)
            continue;
        if (root.localNameIs("rss")) {
            // Stops at the first channel whose Load does not return 0; the channels already loaded
            // stay.
            for (XmlNode node = root.firstChild(); node && result == 0; node = node.nextSibling())
                if (node.nodeType() == XmlNode::Element && node.localNameIs("channel"))
                    result = objColChannels.Load(node);
        } else if (root.localNameIs("RDF") && root.prefixIs("rdf")) {
            // RSS 1.0: items and the image follow the channel as its siblings.
            for (XmlNode node = root.firstChild(); node && result == 0; node = node.nextSibling()) {
                if (node.nodeType() != XmlNode::Element)
                    continue;
                // Channels are numbered from 1, as the loops below number them, so this is the
                // last channel so far; the null check skips an image or item met before any
                // channel.
                clsRSSChannel* last = objColChannels.Item(objColChannels.Count());
                if (node.localNameIs("channel"))
                    result = objColChannels.Load(node);
                else if (node.localNameIs("image") && last)
                    result = last->objImage.Load(node);
                else if (node.localNameIs("item") && last)
                    result = last->objColItems.Load(node);
            }
        } else if (atom::isFeed(root)) {
            result = atom::readFeed(objColChannels, root);
        }
    }
    return result;
}

clsRSS clsRSS::copy() const {
    clsRSS to;
    // The key is copied first, then every table field through its member pointer; items are copied
    // whole. QString copies share their data until one side is changed.
    to.objColChannels.assignCopies(objColChannels, [](const clsRSSChannel& from) {
        auto channel = std::make_unique<clsRSSChannel>();
        channel->strKey = from.strKey;
        for (const Field<clsRSSChannel>& f : clsRSSChannel::fields())
            (*channel).*f.member = from.*f.member;
        channel->objImage = from.objImage;
        channel->objColItems.assignCopies(from.objColItems, [](const clsRSSItem& item) {
            return std::make_unique<clsRSSItem>(item);
        });
        return channel;
    });
    return to;
}

QList<qint32> clsRSS::itemStates() const {
    QList<qint32> states;
    states.reserve(qsizetype(itemCount()));
    for (const auto& channel : objColChannels)
        for (const auto& item : channel->objColItems)
            states.append(item->intStatus);
    return states;
}

void clsRSS::setItemStates(const QList<qint32>& states) {
    // A short list leaves the remaining items as they are; surplus states are ignored.
    qsizetype i = 0;
    for (const auto& channel : objColChannels)
        for (const auto& item : channel->objColItems)
            if (i < states.size())
                item->intStatus = states.at(i++);
}

bool clsRSS::sameShape(const clsRSS& other) const {
    if (objColChannels.Count() != other.objColChannels.Count())
        return false;
    // Channels are numbered from 1 to Count.
    for (qint32 c = 1; c <= objColChannels.Count(); ++c)
        if (objColChannels.Item(c)->objColItems.Count() !=
            other.objColChannels.Item(c)->objColItems.Count())
            return false;
    return true;
}

bool clsRSS::sameItemStates(const clsRSS& other) const {
    if (!sameShape(other))
        return false;
    for (qint32 c = 1; c <= objColChannels.Count(); ++c) {
        const colRSSItems& mine = objColChannels.Item(c)->objColItems;
        const colRSSItems& theirs = other.objColChannels.Item(c)->objColItems;
        // b moves in step with a; sameShape has already made both lists equally long.
        for (auto a = mine.begin(), b = theirs.begin(); a != mine.end(); ++a, ++b)
            if ((*a)->intStatus != (*b)->intStatus)
                return false;
    }
    return true;
}

qint64 clsRSS::itemCount() const {
    qint64 items = 0;
    for (const auto& channel : objColChannels)
        items += channel->objColItems.Count();
    return items;
}

QString clsRSS::getXML() const {
    QString out;
    // Only a guess at the capacity: 10 items reserve 512 + 6400 = 6912 characters, and the text
    // may grow past it.
    out.reserve(qsizetype(512 + itemCount() * 640));
    out += QLatin1String(" <rss version='2.0' "
                         "xmlns:content='http://purl.org/rss/1.0/modules/content/'>\r\n");
    objColChannels.appendXML(out);
    out += QLatin1String("</rss>");
    return out;
}

qint32 clsRSS::countNewItems() const {
    qint32 count = 0;
    for (const auto& channel : objColChannels)
        count += channel->countNewItems();
    return count;
}

bool clsRSS::markReadRSS(const QString& strURL) {
    bool matched = false;
    for (const auto& channel : objColChannels)
        for (const auto& item : channel->objColItems) {
            // Deleted items stay deleted even when their link matches.
            if (item->intStatus == clsRSSItem::Deleted)
                continue;
            // Every match is marked, not only the first, so the same link in several channels all
            // becomes read.
            if (feedtext::hasCompareForm(item->strLink, strURL)) {
                item->intStatus = clsRSSItem::Read;
                matched = true;
            }
        }
    return matched;
}
