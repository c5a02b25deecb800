// Reader and writer of the tree file's entry elements.

#include "core/tree/TreeFileSink.h"
#include "core/tree/clsItem.h"
#include "core/tree/colItems.h"
#include "core/tree/modTypes.h"
#include "platform/XmlDocument.h"

namespace {

using namespace std::string_view_literals;

void writeValue(TreeFileSink& sink, std::string_view open, const QString& value,
                std::string_view close) {
    sink.put(open);
    modTypes::appendCData(sink.bytes, value);
    sink.put(close);
}

} // namespace

void colItems::Save(TreeFileSink& sink) const {
    for (const clsItemPtr& item : m_items) {
        if (item->isRemoved())
            continue;
        switch (item->intType) {
        case clsItem::Folder:
            sink.put("  <folder>\r\n"sv);
            writeValue(sink, "    <title>"sv, item->strTitle, "</title>\r\n"sv);
            sink.put("    <items>\r\n"sv);
            item->objColItems.Save(sink);
            sink.put("    </items>\r\n  </folder>\r\n"sv);
            break;
        case clsItem::WebPage:
            sink.put("  <webPage>\r\n"sv);
            writeValue(sink, "    <title>"sv, item->strTitle, "</title>\r\n"sv);
            writeValue(sink, "    <url>"sv, item->strURL, "</url>\r\n"sv);
            sink.put("  </webPage>\r\n"sv);
            break;
        case clsItem::RssChannel:
            sink.put("  <rss>\r\n"sv);
            writeValue(sink, "    <title>"sv, item->strTitle, "</title>\r\n"sv);
            writeValue(sink, "    <url>"sv, item->strURL, "</url>\r\n"sv);
            writeValue(sink, "    <newsup>"sv, item->newsup, "</newsup>\r\n"sv);
            writeValue(sink, "    <newstime>"sv, item->newstime, "</newstime>\r\n"sv);
            writeValue(sink, "    <localFile>"sv, item->LocalFile(), "</localFile>\r\n"sv);
            sink.put("  </rss>\r\n"sv);
            break;
        default:
            break; // an unknown kind has no element of its own
        }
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
            if (child.localNameIs("title"))
                item->strTitle = child.text();
            else if (child.localNameIs("url"))
                item->strURL = child.text();
            else if (child.localNameIs("user"))
                item->strUser = child.text();
            else if (child.localNameIs("password"))
                item->strPassword = child.text();
            else if (child.localNameIs("newstime"))
                item->newstime = child.text();
            else if (child.localNameIs("newsup"))
                item->newsup = child.text();
            else if (child.localNameIs("items") && item->intType == clsItem::Folder)
                result = item->objColItems.Load(child);
        }
        // Names of stored copies go to addresses in tree-file order, the
        // same in every run, whichever channel is opened first.
        if (item->intType == clsItem::RssChannel)
            item->LocalFile();
    }
    return result;
}
