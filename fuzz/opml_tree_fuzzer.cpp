// Reads arbitrary bytes as an OPML document, makes the group its rows give,
// writes the tree file's text, reads that again and checks that every folder
// title, channel title and address came back the same.

#include "core/opml/OpmlGroup.h"
#include "core/opml/OpmlReader.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "platform/XmlDocument.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Prints both texts of the value that changed, then aborts so the fuzzer keeps the input.
[[noreturn]] void fail(const char* what, const QString& expected, const QString& actual) {
    std::fprintf(stderr, "%s changed: [%s] became [%s]\n", what, expected.toUtf8().constData(),
                 actual.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XmlDocument doc;
    // Input that does not parse, or parses to no rows, returns 0 without any check.
    if (!doc.loadBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    const opml::Outline outline = opml::read(doc);
    if (outline.rows.isEmpty())
        return 0;

    clsProject project;
    // One folder titled from the outline holds every row as a channel; any row that addChannel
    // refuses aborts the run.
    const clsItemPtr folder = project.objColItems.Add(clsItem::Folder, outline.title, {}, {}, {});
    for (const opml::Row& row : outline.rows)
        if (!opml::addChannel(project, folder->strKey, row.address, row.text))
            std::abort();

    // Static, so one temporary directory serves every run in the process, and each run overwrites
    // the same file.
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("KestrixRSS.xml"));
    if (!project.Save(file))
        std::abort();
    clsProject again;
    if (!again.Load(file)) {
        std::fprintf(stderr, "tree file does not read back:\n%s\n", project.toBytes().constData());
        std::abort();
    }
    // Indexes start at 1: Item(1) is the folder made above, and channel i is the folder's Item(i +
    // 1).
    const clsItemPtr folderAgain = again.objColItems.Item(1);
    if (!folderAgain || folderAgain->intType != clsItem::Folder)
        std::abort();
    if (folderAgain->strTitle != outline.title)
        fail("folder title", outline.title, folderAgain->strTitle);
    // A count mismatch aborts straight away, since there is no single text to report.
    if (folderAgain->objColItems.Count() != outline.rows.size())
        std::abort();
    for (qsizetype i = 0; i < outline.rows.size(); ++i) {
        const clsItemPtr channel = folderAgain->objColItems.Item(qint32(i + 1));
        if (channel->strTitle != outline.rows[i].text)
            fail("channel title", outline.rows[i].text, channel->strTitle);
        if (channel->strURL != outline.rows[i].address)
            fail("address", outline.rows[i].address, channel->strURL);
    }
    return 0;
}
