#pragma once

// The heavy steps of a channel's load and merge, as plain functions that run
// on a worker thread: parsing a download or a stored copy, merging a fresh
// copy into a stored one, and building and writing the feed cache file. They
// touch only what they are given (detached feed documents, bytes, a path):
// never a tree entry, never a QObject of the window thread; each libxml2
// document they make lives and dies inside the call.
//
// clsItem runs them through `run`, which lets window events run meanwhile
// (platform/EventWait.h).

#include "core/feed/clsRSS.h"
#include "core/tree/FileStamp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <mutex>

namespace feedwork {

struct Parsed {
    bool xml = false;      // read as XML (leniently, for a feed, if need be)
    bool feed = false;     // ... that the feed parser read without failure
    bool htmlRoot = false; // ... whose root element is "html" (an XHTML page)
    bool lenient = false;  // ... read only by the lenient second reading
    clsRSS rss;            // what was read (empty unless a channel was parsed)
    // A copy of `rss` made on the worker when asked for (readFile), for the
    // listing and page: the window thread then copies nothing.
    std::shared_ptr<const clsRSS> aside;
    QStringList discovered; // feeds a web page in place of a feed links to
    FileStamp stamp;        // of a file read, taken just before reading it
};
using ParsedPtr = std::shared_ptr<Parsed>;

// A stored copy (always well-formed), or with `asFeed` a file that a
// "file://" address names, read as feeds are (see XmlDocument::loadFeed);
// `channel` parses the feed, otherwise well-formed XML is enough.
ParsedPtr readFile(const QString& pathOrFileAddress, bool channel, bool asFeed = false,
                   bool withCopy = false);
// A download's body from `page`, read as feeds are; `charset` decodes a body
// that names no encoding. A web page instead of a feed yields the feeds it links to.
ParsedPtr readBytes(const QByteArray& bytes, const QByteArray& charset, const QUrl& page,
                    bool channel);

// The feed cache file's bytes for a feed document (null: the head alone).
QByteArray cacheBytes(const clsRSS* rss);
// Writes through the safe writer; false leaves the previous file whole.
bool store(const QString& path, const QByteArray& bytes);

// Lets the window thread call off a worker's write of a stored copy. A user
// who opens the channel while its merge waits reads the copy from before and
// may mark items in it at once; the merge's write, made from that older copy,
// would then lose the marks. Once called off, the worker writes nothing and
// the window thread merges again into what the user has.
class WriteGate {
public:
    // `ownLoad`: the number of the merge's own load of the stored copy.
    explicit WriteGate(quint64 ownLoad) : m_ownLoad(ownLoad) {}
    quint64 ownLoad() const { return m_ownLoad; }
    // False, and nothing changed, while the write is under way: the caller
    // lets events run until it is done (the merge's own wait wakes the loop
    // when its step ends) rather than stop the window for it.
    bool tryCallOff() {
        const std::unique_lock<std::mutex> guard(m_lock, std::try_to_lock);
        if (!guard.owns_lock())
            return false;
        m_calledOff = true;
        return true;
    }
    // Runs `write` unless the write was called off; false when it was.
    template <typename Write> bool writeUnlessCalledOff(Write write) {
        const std::lock_guard<std::mutex> guard(m_lock);
        if (m_calledOff)
            return false;
        write();
        return true;
    }

private:
    const quint64 m_ownLoad;
    std::mutex m_lock;
    bool m_calledOff = false;
};

struct Merged {
    bool changed = false;   // news or changed items
    bool written = false;   // ... and the stored copy holds them
    bool calledOff = false; // ... but the write was called off (see WriteGate)
};
// Merges `fresh` into `stored` and, when anything changed, writes `stored`
// as the cache file at `path` unless `gate` was called off meanwhile.
Merged mergeAndStore(clsRSS& stored, const clsRSS& fresh, const QString& path, WriteGate& gate);

// Runs a step on the worker pool, letting window events run until it ends.
template <typename Step> auto run(Step step) -> decltype(step());
// The same for a step over `bytes` bytes; a small one runs at once on the
// calling thread: the hop would let events run for no gain, and most
// channels are small, so code reading them sees no handler run meanwhile.
template <typename Step> auto runFor(qint64 bytes, Step step) -> decltype(step());
constexpr qint64 kInlineBytes = 512 * 1024;

// Writes of a file, and reads of a file that a write is still queued or
// under way for, run one at a time on a lane of their own, in the order they
// were asked for, with window events running meanwhile: of two writes of one
// file the one asked for last is what stays, whichever wait ends first, and
// a read sees every write asked for before it.
template <typename Step> auto inOrder(const QString& path, Step step) -> decltype(step());
// Whether anything for `path` waits on the lane: a caller that would write
// or read it at once (a small file) takes the lane too, to keep the order.
bool queued(const QString& path);
// A document of this many items or more is written, listed and paged on a
// worker from a copy (clsRSS::copy); a smaller one at once.
constexpr qint64 kInlineItems = 1000;
// Whether writing `items` items to `path` takes the lane (inOrder): a large
// write, or any write while another for the same file waits there.
inline bool onLane(const QString& path, qint64 items) {
    return items >= kInlineItems || queued(path);
}

// Shares a detached object whose release, when it happens on the window
// thread, is left to the worker pool: freeing a document of tens of
// thousands of items takes long enough to be seen.
template <typename T> std::shared_ptr<T> share(T* object);
// Lets go of a container (a list of texts a worker made) on the worker pool,
// for the same reason.
template <typename T> void releaseOnWorker(T value);

} // namespace feedwork

#include "core/tree/FeedWorkRun.h"
