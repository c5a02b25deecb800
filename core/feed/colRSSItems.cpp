/*
 * Loads an item element into a new item and writes every item back as cache text, with the item's
 * state as a status element after its fields.
 */
#include "core/feed/colRSSItems.h"

#include "platform/XmlDocument.h"

qint32 colRSSItems::Load(const XmlNode& objDocument) {
    clsRSSItem* item = Add();
    if (!item)
        return 3;
    const FieldTable<clsRSSItem> fields = clsRSSItem::fields();
    // The status element takes the index one past the table's last, so the fill record tracks it
    // beside the fields: the 13 entries of itemFields put it at 13.
    const int statusIndex = int(fields.size());
    MemberFill fill;
    for (XmlNode node = objDocument.firstChild(); node; node = node.nextSibling()) {
        if (node.nodeType() != XmlNode::Element)
            continue;
        if (fieldtable::read(*item, fields, fill, node))
            continue;
        if (node.localNameIs("status") && fill.mayFill(statusIndex, node))
            item->intStatus = feedtext::statusFromWord(node.text());
    }
    return 0;
}

void colRSSItems::appendXML(QString& out) const {
    for (const auto& item : *this) {
        out += QLatin1String("<item>\r\n");
        fieldtable::append(out, "    ", *item, clsRSSItem::fields());
        out += QLatin1String("    <status>");
        // Deleted items are written too, so their state is still there after the file is read
        // back.
        out += feedtext::statusWord(item->intStatus);
        out += QLatin1String("</status>\r\n</item>\r\n");
    }
}
