#include "core/tree/EntryFields.h"

#include "core/tree/clsItem.h"

namespace {

using F = EntryField;

// In the order the tree file writes them.
const EntryField kEntryFields[] = {
    {"title", &clsItem::strTitle, F::All},
    {"url", &clsItem::strURL, F::Channels | F::WebPages, true},
    // Read when a hand-edited file has them, kept for the run, never saved.
    {"user", &clsItem::strUser, F::None, true},
    {"password", &clsItem::strPassword, F::None, true},
    {"newsup", &clsItem::newsup, F::Channels},
    {"newstime", &clsItem::newstime, F::Channels},
    {"localFile", nullptr, F::Channels},
};

} // namespace

EntryFields clsItem::fields() {
    return kEntryFields;
}

namespace entryfields {

bool writtenBy(const EntryField& field, qint32 kind) {
    switch (kind) {
    case clsItem::Folder:
        return field.written & EntryField::Folders;
    case clsItem::RssChannel:
        return field.written & EntryField::Channels;
    case clsItem::WebPage:
        return field.written & EntryField::WebPages;
    default:
        return false;
    }
}

} // namespace entryfields
