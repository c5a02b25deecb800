#pragma once

// One entry of the channel tree: a folder, an RSS channel or a web page.

#include "core/feed/clsRSS.h"
#include "core/tree/EntryFields.h"
#include "core/tree/FileStamp.h"
#include "core/tree/colItems.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class LocalNames;
class PageFile;
namespace feedwork {
class WriteGate;
}
struct NewsLists;

class clsItem : public std::enable_shared_from_this<clsItem> {
public:
    enum Kind : qint32 { Folder = 0, RssChannel = 1, WebPage = 2 };

    QString strKey; // empty once the entry has been removed
    qint32 intType = Folder;
    QString strTitle;
    QString strURL;
    QString strUser;     // kept for this run only, never saved
    QString strPassword; // kept for this run only, never saved
    QString newsup;
    QString newstime;
    colItems objColItems;
    clsRSS objRSS; // the channel's feed document, empty until loaded

    // Every field the tree file and a merge's fetch carry (EntryFields.h).
    static EntryFields fields();

    // Empties the child collection and the feed document.
    void Clear();

    // File name of the channel's local feed file, derived from the address:
    // its letters, digits and dots, unless another address of the tree took
    // that name first (see LocalNames).
    QString LocalFile() const;
    // The tree's table of local file names, shared by this entry and its
    // children; set by the collection that adds the entry.
    void setLocalNames(const std::shared_ptr<LocalNames>& names);
    // Where that file lives: the program's RSS directory.
    QString localPath() const;

    // Fills the feed document from the local feed file (when it exists and
    // `blnFromWeb` is false) or from the address. True when a feed was read.
    bool Load(bool blnFromWeb);
    // Updates the channel from its address into its stored copy; true when
    // new or changed items were stored.
    bool Merge();
    // Writes the feed document as the feed cache file. False when nothing was
    // written: the entry has left the tree, or the file could not be written
    // (reported to saveFailures; the previous file stays).
    bool writeXML();
    // Why the last Load or Merge brought no feed; empty when it did. Chinese,
    // for the status line: "HTTP 500", "连接超时", "连接被拒绝", "连接被重置",
    // "无法解析主机", "不是有效的频道", ... A Load that fell back to the
    // stored copy because the download failed still names the failure.
    QString lastFailure() const { return m_failure; }
    // When the last download was an HTML page instead of a feed: the feed
    // addresses its <link rel="alternate"> elements name, absolute, in page
    // order; otherwise empty.
    QStringList discoveredFeeds() const { return m_discovered; }

    // New and deleted items of a loaded channel; 0 for anything else.
    qint32 countNewItems() const;
    // The channel's document is loaded and its stored copy is as the entry
    // last read or wrote it: reading the file again would bring nothing new.
    // A file that another entry or program changed since is not.
    bool holdsStoredCopy() const;

    // Writes the whole page for this entry; a folder loads its direct
    // channels to show them.
    bool writeHTML(PageFile& file);
    // What the page shows, taken in two steps so that the second may run on
    // a worker: the documents (a channel's own, or a folder's channels,
    // loaded), as copies; then the page of a title and those copies.
    using PageDocuments = std::vector<std::shared_ptr<const clsRSS>>;
    PageDocuments pageDocuments();
    static void writePage(PageFile& file, const QString& title, const PageDocuments& documents);
    // Fills the main window's lists from the entry; always true.
    bool loadList(NewsLists& lists);
    // The generated page in the program directory.
    static QString pagePath();

    // Set by the tree when the entry leaves it, so that an operation still
    // waiting for a download writes nothing for it afterwards. The one test
    // of "removed" (an emptied key means the same, but is not asked).
    void markRemoved();
    bool isRemoved() const { return m_removed; }
    // A Load or Merge of the entry is under way (waiting for a download or
    // a worker): another read of it now would make that one read again.
    bool isBusy() const { return m_busy > 0; }

    // An entry that only fetches a fresh copy for a merge: its download goes
    // to a file of its own and it never writes the channel's local feed file.
    void setFreshCopyOnly(bool on) { m_freshCopyOnly = on; }

private:
    struct Fetched;
    Fetched fetchText(const QString& address, const QString& user, const QString& password);
    // `withAside`: a large copy is also copied on the worker (m_aside).
    Fetched fetchLocalFile(const QString& path, bool withAside = false);
    Fetched download(const QString& address, const QString& user, const QString& password);
    std::shared_ptr<clsItem> fetchFresh();
    // How often a merge that a user's load called off runs again on the
    // worker before it merges into the user's copy on the window thread.
    static constexpr int kMergeReruns = 3;
    bool parseText(Fetched& fetched);
    // Empties the feed document.
    void releaseFeed();
    static void writeStyle(PageFile& file);
    // The channel's rows, made on a worker from a copy of its document.
    bool listAside(NewsLists& lists);
    QString kindWord() const;

    // A copy of objRSS that a worker may read (clsRSS::copy), made by the
    // worker that read the stored copy when a listing asked for it. It
    // differs from the document at most in item states: a large write brings
    // it up to date on the lane, and whatever else changes the document drops
    // it (Load and Clear replace the document, a merge drops it first). Null
    // when there is none.
    std::shared_ptr<const clsRSS> asideCopy();
    // That copy, made now from the document when there is none.
    std::shared_ptr<const clsRSS> asideOrCopy();
    std::shared_ptr<const clsRSS> m_aside;
    bool m_wantAside = false; // the next Load keeps a copy aside

    std::shared_ptr<LocalNames> m_names; // null for entries outside a tree
    quint64 m_loads = 0;  // Loads begun, so that a merge sees one made while it waited
    quint64 m_writes = 0; // writeXML calls begun, so that a write sees a later one
    FileStamp m_stored;   // the stored copy as last read or written here
    // The write of a merge under way on the worker, which a load calls off.
    std::shared_ptr<feedwork::WriteGate> m_mergeWrite;
    QString m_failure;
    QStringList m_discovered;
    bool m_removed = false;
    int m_busy = 0; // Loads and Merges under way, nested ones included
    bool m_freshCopyOnly = false;
};
