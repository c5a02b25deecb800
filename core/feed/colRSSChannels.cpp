/*
 * Loads a channel element into a new channel and writes every channel back as cache text. Table
 * fields are read first; image and item children go to the channel's image record and item list.
 */
#include "core/feed/colRSSChannels.h"

#include "platform/XmlDocument.h"

qint32 colRSSChannels::Load(const XmlNode& objDocument) {
    clsRSSChannel* channel = Add();
    // 3 when Add gives no channel to fill.
    if (!channel)
        return 3;
    qint32 result = 0;
    MemberFill fill;
    // Reading stops at the first image or item that fails; the channel keeps what was read before
    // it.
    for (XmlNode node = objDocument.firstChild(); node && result == 0; node = node.nextSibling()) {
        if (node.nodeType() != XmlNode::Element)
            continue;
        // A child the table takes is finished; only the others are tried as image or item.
        if (fieldtable::read(*channel, clsRSSChannel::fields(), fill, node))
            continue;
        if (node.localNameIs("image"))
            result = channel->objImage.Load(node);
        else if (node.localNameIs("item"))
            result = channel->objColItems.Load(node);
    }
    return result;
}

void colRSSChannels::appendXML(QString& out) const {
    for (const auto& channel : *this) {
        out += QLatin1String("<channel>\r\n");
        fieldtable::append(out, "  ", *channel, clsRSSChannel::fields());
        // The image block is written for every channel, so reading the file back always finds one.
        out += QLatin1String("  <image>\r\n");
        fieldtable::append(out, "    ", channel->objImage, clsRSSImage::fields());
        out += QLatin1String("  </image>\r\n");
        channel->objColItems.appendXML(out);
        out += QLatin1String("</channel>\r\n");
    }
}
