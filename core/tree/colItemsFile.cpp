// Reader and writer of the tree file's entry elements.

#include "core/tree/TreeFileSink.h"
#include "core/tree/clsItem.h"
#include "core/tree/colItems.h"
#include "core/tree/modTypes.h"
#include "platform/XmlDocument.h"

#include <string>
#include <vector>

using namespace std::string_view_literals;

namespace {

// Each field's element tags as the file writes them, made once from the
// field table: a save of thousands of entries puts them whole.
struct FieldTags {
    std::string open, close;
};

// Builds the table once, on the first call, by walking clsItem::fields() in order, so tags[i]
// belongs to fields()[i]. Save relies on this by indexing both with the same i, which holds only
// while fields() keeps one order for the whole run.
const std::vector<FieldTags>& fieldTags() {
    static const std::vector<FieldTags> tags = [] {
        std::vector<FieldTags> made;
        for (const EntryField& field : clsItem::fields())
            made.push_back({"    <" + std::string(field.name) + ">",
                            "</" + std::string(field.name) + ">\r\n"});
        return made;
    }();
    return tags;
}

} // namespace

// Writes each entry that is not removed as one element, with a child element for every field that
// writtenBy allows for its kind. A folder's children are written, by recursion, inside an items
// element before the folder's own closing tag. Removed entries and entries of unknown kind are
// skipped whole, and a skipped folder's children go with it. entryWritten is called once per
// written entry, so a nested entry reports before the folder that holds it.
void colItems::Save(TreeFileSink& sink) const {
    const EntryFields fields = clsItem::fields();
    const std::vector<FieldTags>& tags = fieldTags();
    for (const clsItemPtr& item : m_items) {
        if (item->isRemoved())
            continue;
        std::string_view open, close;
        switch (item->intType) {
        case clsItem::Folder:
            open = "  <folder>\r\n"sv;
            close = "  </folder>\r\n"sv;
            break;
        case clsItem::WebPage:
            open = "  <webPage>\r\n"sv;
            close = "  </webPage>\r\n"sv;
            break;
        case clsItem::RssChannel:
            open = "  <rss>\r\n"sv;
            close = "  </rss>\r\n"sv;
            break;
        default:
            continue; // an unknown kind has no element of its own
        }
        sink.put(open);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const EntryField& field = fields[i];
            if (!entryfields::writtenBy(field, item->intType))
                continue;
            sink.put(tags[i].open);
            // A field with no member pointer takes its value from LocalFile() instead. Every value
            // is wrapped by appendCData, so markup characters and "]]>" inside the text cannot end
            // the element early.
            modTypes::appendCData(sink.bytes,
                                  field.member ? (*item).*field.member : item->LocalFile());
            sink.put(tags[i].close);
        }
        if (item->intType == clsItem::Folder) {
            sink.put("    <items>\r\n"sv);
            item->objColItems.Save(sink);
            sink.put("    </items>\r\n"sv);
        }
        sink.put(close);
        sink.entryWritten();
    }
}

// Reads each child element as one entry. An opml element is read as a folder as well, and any
// other name is skipped. The loop condition stops at the next sibling once a nested load fails.
// Returns false as soon as Add gives no item, and otherwise returns the result of the last nested
// load.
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

        // The entry is added before its children are read, so a failure further down leaves it in
        // the collection, partly filled in.
        clsItemPtr item = Add(clsItem::Folder, QString(), QString(), QString(), QString());
        if (!item)
            return false;
        item->intType = kind;

        for (XmlNode child = node.firstChild(); child; child = child.nextSibling()) {
            if (child.nodeType() != XmlNode::Element)
                continue;
            // An items element fills the folder's own collection. For any other kind it is
            // ignored, and the rest of this node's children are still read after a failed nested
            // load.
            if (child.localNameIs("items")) {
                if (item->intType == clsItem::Folder)
                    result = item->objColItems.Load(child);
                continue;
            }
            // A child is matched against the fields that have a member pointer, and the first
            // field with its name wins. A child that matches no field is dropped, and so is a
            // field with no member, which is only ever written from LocalFile().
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
