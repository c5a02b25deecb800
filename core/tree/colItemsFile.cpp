// Reader and writer of the tree file's entry elements.

#include "core/tree/TreeFileSink.h"
#include "core/tree/clsItem.h"
#include "core/tree/colItems.h"
#include "core/tree/modTypes.h"
#include "platform/XmlDocument.h"

using namespace std::string_view_literals;

void colItems::Save(TreeFileSink& sink) const {
    for (const clsItemPtr& item : m_items) {
        if (item->isRemoved())
            continue;
        std::string_view element;
        switch (item->intType) {
        case clsItem::Folder:
            element = "folder"sv;
            break;
        case clsItem::WebPage:
            element = "webPage"sv;
            break;
        case clsItem::RssChannel:
            element = "rss"sv;
            break;
        default:
            continue; // an unknown kind has no element of its own
        }
        sink.put("  <"sv);
        sink.put(element);
        sink.put(">\r\n"sv);
        for (const EntryField& field : clsItem::fields()) {
            if (!entryfields::writtenBy(field, item->intType))
                continue;
            const std::string_view name(field.name);
            sink.put("    <"sv);
            sink.put(name);
            sink.put(">"sv);
            modTypes::appendCData(sink.bytes,
                                  field.member ? (*item).*field.member : item->LocalFile());
            sink.put("</"sv);
            sink.put(name);
            sink.put(">\r\n"sv);
        }
        if (item->intType == clsItem::Folder) {
            sink.put("    <items>\r\n"sv);
            item->objColItems.Save(sink);
            sink.put("    </items>\r\n"sv);
        }
        sink.put("  </"sv);
        sink.put(element);
        sink.put(">\r\n"sv);
        sink.entryWritten();
    }
}

bool colItems::Load(const XmlNode& element) {
    bool result = true;
    for (XmlNode node = element.firstChild(); node && result; node = node.nextSibling()) {
        qint32 kind;
        if (node.localNameIs("rss"))
            kind = clsItem::RssChannel;
        else if (node.localNameIs("folder") || node.localNameIs("opml"))
            kind = clsItem::Folder;
        else if (node.localNameIs("webPage"))
            kind = clsItem::WebPage;
        else
            continue;

        clsItemPtr item = Add(clsItem::Folder, QString(), QString(), QString(), QString());
        if (!item)
            return false;
        item->intType = kind;

        for (XmlNode child = node.firstChild(); child; child = child.nextSibling()) {
            if (child.nodeType() != XmlNode::Element)
                continue;
            if (child.localNameIs("items")) {
                if (item->intType == clsItem::Folder)
                    result = item->objColItems.Load(child);
                continue;
            }
            for (const EntryField& field : clsItem::fields())
                if (field.member && child.localNameIs(field.name)) {
                    (*item).*field.member = child.text();
                    break;
                }
        }
        // Names of stored copies go to addresses in tree-file order, the
        // same in every run, whichever channel is opened first.
        if (item->intType == clsItem::RssChannel)
            item->LocalFile();
    }
    return result;
}
