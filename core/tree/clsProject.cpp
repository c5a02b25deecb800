/*
 * Reads and writes the tree file and empties single entries. Load hands the first NewsProject
 * element among the document's top-level nodes to the collection. Save and toBytes produce the
 * same bytes through writeTree: Save streams them in pieces of about 64 KB to the safe writer and
 * commits only after every piece was written, while toBytes keeps them in memory.
 */
#include "core/tree/clsProject.h"

#include "core/tree/SaveFailures.h"
#include "core/tree/TreeFileSink.h"
#include "core/tree/clsItem.h"
#include "platform/SafeFile.h"
#include "platform/XmlDocument.h"

bool clsProject::Load(const QString& strFileName) {
    XmlDocument doc;
    if (!doc.load(strFileName))
        return false;
    // Only top-level nodes are checked, and the first NewsProject element wins.
    for (XmlNode node = doc.documentNode().firstChild(); node; node = node.nextSibling()) {
        if (node.nodeType() == XmlNode::Element && node.localNameIs("NewsProject"))
            return objColItems.Load(node);
    }
    return false;
}

namespace {

constexpr std::string_view kTreeHead =
    "<?xml version='1.0' encoding='GB2312' ?>\r\n<NewsProject>\r\n";
constexpr std::string_view kTreeTail = "</NewsProject>\r\n";

// Hands the bytes to the file about every 64 KB, through one buffer that is
// reused, not grown to the whole file.
class SavingSink : public TreeFileSink {
public:
    // Twice the piece size leaves room for the entry that pushes the buffer past 64 KB before
    // entryWritten hands it on.
    explicit SavingSink(SafeFileWriter& writer) : m_writer(writer) { bytes.reserve(kPiece * 2); }

    void entryWritten() override {
        if (bytes.size() >= kPiece)
            handOn();
    }

    bool finish() {
        // Also hands on the tail that writeTree puts after the last entry.
        handOn();
        return m_ok;
    }

private:
    static constexpr qsizetype kPiece = 64 * 1024;

    void handOn() {
        // After one failed write, later pieces are skipped and finish reports false.
        m_ok = m_ok && m_writer.write(bytes);
        bytes.resize(0); // keeps the buffer
    }

    SafeFileWriter& m_writer;
    bool m_ok = true;
};

void writeTree(const colItems& items, TreeFileSink& sink) {
    sink.put(kTreeHead);
    items.Save(sink);
    sink.put(kTreeTail);
}

} // namespace

QByteArray clsProject::toBytes() const {
    TreeFileSink sink;
    writeTree(objColItems, sink);
    return sink.bytes;
}

bool clsProject::Save(const QString& strFileName) const {
    SafeFileWriter writer(strFileName);
    bool saved = writer.open();
    if (saved) {
        SavingSink sink(writer);
        writeTree(objColItems, sink);
        // The writer is committed only when every piece was written.
        saved = sink.finish() && writer.commit();
    }
    if (saved)
        return true;
    saveFailures::report(saveFailures::File::Tree, strFileName);
    return false;
}

void clsProject::removeItem(const QString& strKey) {
    clsItemPtr item = objColItems.Search(strKey);
    if (!item)
        return;
    // The entry stays in its collection, but with its key emptied and the removed mark set, Search
    // and Item no longer return it.
    item->Clear();
    item->strKey.clear();
    item->markRemoved();
}
