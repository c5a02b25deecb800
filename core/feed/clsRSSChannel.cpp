/*
 * Holds the channel's field table, which reads, writes, copies and merges its text fields, along
 * with the count of items not read and the merge copy of channel and image fields.
 */
#include "core/feed/clsRSSChannel.h"

namespace {

using F = Field<clsRSSChannel>;

// Each entry pairs an element name with the member it fills; the "link" element fills strURL.
const F channelFields[] = {
    {"title", &clsRSSChannel::strTitle},
    {"link", &clsRSSChannel::strURL},
    {"description", &clsRSSChannel::strDescription},
    {"language", &clsRSSChannel::strLanguage},
    // The stored copy keeps the copyright it was first given.
    {"copyright", &clsRSSChannel::strCopyright, F::Element, nullptr, F::Kept},
    {"lastBuildDate", &clsRSSChannel::strLastBuildDate},
    {"pubDate", &clsRSSChannel::strPubDate},
    {"generator", &clsRSSChannel::strGenerator},
    {"ttl", &clsRSSChannel::strTtl},
};

} // namespace

FieldTable<clsRSSChannel> clsRSSChannel::fields() {
    return channelFields;
}

qint32 clsRSSChannel::countNewItems() const {
    qint32 count = 0;
    // Only Read is left out, so Deleted items count too: items with states New, Read and Deleted
    // give 2.
    for (const auto& item : objColItems)
        if (item->intStatus != clsRSSItem::Read)
            ++count;
    return count;
}

void clsRSSChannel::copyFieldsFrom(const clsRSSChannel& other) {
    // The key and the items are in neither table, so a merge leaves them as they are.
    fieldtable::copy(*this, other, fields());
    fieldtable::copy(objImage, other.objImage, clsRSSImage::fields());
}
