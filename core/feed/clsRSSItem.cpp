/*
 * Holds the item field table: element names paired with the text members they fill, in cache file
 * order.
 */
#include "core/feed/clsRSSItem.h"

namespace {

using F = Field<clsRSSItem>;

// The three enclosure entries each read one attribute of the same element into their own member;
// guid and content:encoded carry the kinds Guid and Optional instead of the plain element kind.
const F itemFields[] = {
    {"title", &clsRSSItem::strTitle},
    {"link", &clsRSSItem::strLink},
    {"comments", &clsRSSItem::strComments},
    {"author", &clsRSSItem::strAuthor},
    {"pubDate", &clsRSSItem::strPubDate},
    {"category", &clsRSSItem::strCategory},
    {"subject", &clsRSSItem::strSubject},
    {"guid", &clsRSSItem::strGuid, F::Guid},
    {"description", &clsRSSItem::strDescription},
    {"content:encoded", &clsRSSItem::strContent, F::Optional},
    {"enclosure", &clsRSSItem::strEnclosureURL, F::Attribute, "url"},
    {"enclosure", &clsRSSItem::strEnclosureLength, F::Attribute, "length"},
    {"enclosure", &clsRSSItem::strEnclosureType, F::Attribute, "type"},
};

} // namespace

FieldTable<clsRSSItem> clsRSSItem::fields() {
    return itemFields;
}
