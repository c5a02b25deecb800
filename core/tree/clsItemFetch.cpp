// Loading a channel from its local feed file or its address, the download on
// the shared transfer object, the feed cache file, and the update (merge).
//
// A download replaces the channel's local feed file only when it arrived
// whole and parsed as a feed, and then through the safe writer. A merge's
// fresh copy never replaces it at all, so the stored copy keeps its item
// states whatever the server answers.
//
// Parsing, merging and writing the cache file run on a worker (FeedWork.h)
// while window events run: a channel of tens of thousands of items never
// freezes the window. The entry's own feed document is only filled, read or
// emptied here, on the window thread.

#include "core/tree/EntryHold.h"
#include "core/tree/FeedWork.h"
#include "core/tree/FetchFailure.h"
#include "core/tree/SaveFailures.h"
#include "core/tree/clsItem.h"
#include "core/tree/modTypes.h"
#include "platform/Cp936.h"
#include "platform/EventWait.h"
#include "platform/SafeFile.h"
#include "platform/Transfer.h"
#include "platform/XmlDocument.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>

#include <tuple>
#include <utility>

struct clsItem::Fetched {
    // Where the document came from: nowhere, the local feed file, a
    // download, or the file a "FILE://" address names.
    enum Source { None, LocalFile, Download, SourceFile };
    Source source = None;
    QString failure;        // why nothing usable came
    bool httpError = false; // the server answered, but not with the resource
    QByteArray body;        // a download, as it came
    QByteArray charset;     // of a download without an encoding declaration
    feedwork::ParsedPtr parsed;
};

QString clsItem::localPath() const {
    return modTypes::programDir() + QStringLiteral("/RSS/") + LocalFile();
}

clsItem::Fetched clsItem::fetchLocalFile(const QString& path, bool withAside) {
    Fetched fetched;
    fetched.source = Fetched::LocalFile; // also when it fails: then the file is the culprit
    const bool channel = intType == RssChannel;
    // A write of the copy still on its way is waited for: what it holds
    // (a read mark, say) is newer than the file.
    const bool queued = feedwork::queued(path);
    const qint64 bytes = QFileInfo(path).size();
    // Only a large copy, read on a worker, is copied there as well.
    const bool withCopy = withAside && channel && (queued || bytes >= feedwork::kInlineBytes);
    const auto read = [path, channel, withCopy] {
        const FileStamp stamp = FileStamp::of(path);
        const feedwork::ParsedPtr parsed = feedwork::readFile(path, channel, false, withCopy);
        parsed->stamp = stamp;
        return parsed;
    };
    fetched.parsed = queued ? feedwork::inOrder(path, read) : feedwork::runFor(bytes, read);
    return fetched;
}

clsItem::Fetched clsItem::fetchText(const QString& address, const QString& user,
                                    const QString& password) {
    if (XmlDocument::isFileAddress(address)) {
        Fetched fetched;
        const bool channel = intType == RssChannel;
        fetched.parsed = feedwork::runFor(
            QFileInfo(XmlDocument::pathOfFileAddress(address)).size(),
            [address, channel] { return feedwork::readFile(address, channel, true); });
        if (fetched.parsed->xml)
            fetched.source = Fetched::SourceFile;
        else if (QFileInfo(XmlDocument::pathOfFileAddress(address)).isReadable())
            fetched.failure = fetchFailure::notAFeed();
        else
            fetched.failure = QStringLiteral("无法读取文件");
        return fetched;
    }
    Fetched fetched = download(address, user, password);
    // An answer without a body to store (an HTTP error): the stored copy,
    // if any, is read instead; it keeps saying why the download failed.
    if (fetched.httpError && !m_freshCopyOnly && !isRemoved() &&
        modTypes::fileExists(localPath())) {
        const QString failure = fetched.failure;
        fetched = fetchLocalFile(localPath());
        fetched.failure = failure;
    }
    return fetched;
}

clsItem::Fetched clsItem::download(const QString& address, const QString& user,
                                   const QString& password) {
    TransferRequest request;
    request.url = address;
    request.user = user;
    request.password = password;
    // Only a merge's fresh copy may be answered "not modified": the stored
    // copy it is merged into is then current.
    request.conditional = m_freshCopyOnly;
    TransferResult result = Transfer::shared().fetch(request);

    Fetched fetched;
    fetched.failure = fetchFailure::text(result);
    fetched.httpError = result.answered() && !fetched.failure.isEmpty();
    if (!result.hasBody())
        return fetched; // a failure, an HTTP error or "not modified"
    const QByteArray body = result.body;
    const QByteArray charset = result.charset;
    const QUrl page(result.finalUrl.isEmpty() ? address : result.finalUrl);
    const bool channel = intType == RssChannel;
    fetched.parsed = feedwork::runFor(body.size(), [body, charset, page, channel] {
        return feedwork::readBytes(body, charset, page, channel);
    });
    m_discovered = fetched.parsed->discovered;
    if (!fetched.parsed->xml) {
        fetched.failure = fetchFailure::notAFeed();
        return fetched;
    }
    fetched.source = Fetched::Download;
    if (!XmlDocument::hasOwnEncoding(body))
        fetched.charset = charset;
    fetched.body = body;
    return fetched;
}

bool clsItem::parseText(Fetched& fetched) {
    releaseFeed();
    if (!fetched.parsed || !fetched.parsed->xml)
        return false;
    if (intType != RssChannel)
        return true;
    objRSS = std::move(fetched.parsed->rss);
    m_aside = std::move(fetched.parsed->aside);
    return fetched.parsed->feed;
}

bool clsItem::Load(bool blnFromWeb) {
    const EntryHold hold(*this);
    ++m_busy;
    const auto idle = qScopeGuard([this] { --m_busy; });
    Clear();
    quint64 mine = ++m_loads;
    // Asked for by this call's caller only, not by loads nested in its waits.
    const bool withAside = std::exchange(m_wantAside, false);
    if (m_mergeWrite && m_loads != m_mergeWrite->ownLoad()) {
        const std::shared_ptr<feedwork::WriteGate> gate = m_mergeWrite;
        eventwait::until([&gate] { return gate->tryCallOff(); });
    }
    m_failure.clear();
    m_discovered.clear();
    const QString local = localPath();
    Fetched fetched;
    if (modTypes::fileExists(local) && !blnFromWeb) {
        fetched = fetchLocalFile(local, withAside);
    } else {
        fetched = fetchText(strURL, strUser, strPassword);
        if (hold.removed())
            return false;
        if (fetched.source == Fetched::Download && !m_freshCopyOnly) {
            // A whole body that reads as a feed becomes the local feed file:
            // as it came, or as the cache file when it was decoded with the
            // server's charset (the cache file declares its encoding) or read
            // only leniently (the cache file is well-formed). XML without a
            // channel (an error document) is no feed to keep.
            const feedwork::ParsedPtr parsed = fetched.parsed;
            const bool channel = intType == RssChannel;
            const bool ok = parsed->feed && (!channel || parsed->rss.objColChannels.Count() > 0);
            bool stored = false;
            if (ok) {
                const QByteArray body = fetched.body;
                const bool asCache = !fetched.charset.isEmpty() || parsed->lenient;
                stored = feedwork::runFor(body.size(), [parsed, body, asCache, channel, local] {
                    return feedwork::store(
                        local,
                        asCache ? feedwork::cacheBytes(channel ? &parsed->rss : nullptr) : body);
                });
                if (!stored)
                    saveFailures::report(saveFailures::File::Channel, local);
            }
            Transfer::shared().settleValidators(
                strURL, stored && (!channel || parsed->rss.objColChannels.Count() > 0));
            if (!ok) {
                m_failure = fetchFailure::notAFeed();
                return false;
            }
            const QString failure = stored ? QString() : QStringLiteral("无法保存本地文件");
            fetched = fetchLocalFile(local, withAside);
            fetched.failure = failure;
        } else if (fetched.source == Fetched::SourceFile && !m_freshCopyOnly &&
                   !modTypes::fileExists(local) && parseText(fetched)) {
            // A channel fed from a file on disk is read from its own copy.
            writeXML();
            releaseFeed();
            fetched = fetchLocalFile(local, withAside);
        }
    }
    // A later load of this entry ran while this one waited (the user opened
    // the channel again and may have marked headlines in it, which are on
    // disk now): what this one read is older, so it reads again.
    while (fetched.source == Fetched::LocalFile && m_loads != mine && !hold.removed()) {
        mine = m_loads;
        fetched = fetchLocalFile(local, withAside);
    }
    if (hold.removed())
        return false;
    const bool ok = parseText(fetched);
    m_failure = fetched.failure;
    if (fetched.source == Fetched::Download) {
        // A merge's fresh copy that reads as a feed with a channel may be
        // answered "not modified" later (the merge forgets that again when it
        // cannot store it); anything else is fetched whole next time.
        const bool feed = ok && objRSS.objColChannels.Count() > 0;
        Transfer::shared().settleValidators(strURL, feed);
        if (ok && !feed)
            m_failure = fetchFailure::notAFeed();
    }
    if (ok && fetched.source == Fetched::LocalFile)
        m_stored = fetched.parsed->stamp;
    if (!ok) {
        // Only a local feed file that cannot be read as a feed is deleted;
        // a failed download or an unreadable source file leaves it alone.
        if (fetched.source == Fetched::LocalFile)
            modTypes::eraseFile(local);
        if (m_failure.isEmpty() && fetched.source != Fetched::None)
            m_failure = fetchFailure::notAFeed();
        releaseFeed();
        return false;
    }
    return true;
}

bool clsItem::writeXML() {
    // The document changed: that is why it is written. A copy aside differs
    // from it only in states, and serves a large write as its base.
    const std::shared_ptr<const clsRSS> base = std::exchange(m_aside, nullptr);
    if (m_removed || m_freshCopyOnly)
        return false;
    const QString path = localPath();
    const bool channel = intType == RssChannel;
    const quint64 loads = m_loads;
    const quint64 mine = ++m_writes;
    // What the file is once written, looked at on the thread that wrote it.
    const auto store = [path](const QByteArray& bytes) {
        return feedwork::store(path, bytes) ? FileStamp::of(path) : FileStamp();
    };
    FileStamp written;
    if (channel && base && base->sameShape(objRSS) && feedwork::onLane(path, objRSS.itemCount())) {
        // A large channel is written on the lane, so that a read mark never
        // stops the window for the whole cache text, and so that the mark
        // made last is the one on disk. The window thread takes only the
        // states; the copy brought up to date with them is the new copy aside.
        std::shared_ptr<const clsRSS> copy;
        std::tie(written, copy) =
            feedwork::inOrder(path, [base, states = objRSS.itemStates(), store] {
                const std::shared_ptr<clsRSS> copy = feedwork::share(new clsRSS(base->copy()));
                copy->setItemStates(states);
                return std::make_pair(store(feedwork::cacheBytes(copy.get())),
                                      std::shared_ptr<const clsRSS>(copy));
            });
        // Unless the document was read again or changed meanwhile.
        if (!m_aside && m_loads == loads && copy->sameItemStates(objRSS))
            m_aside = copy;
    } else if (feedwork::onLane(path, channel ? objRSS.itemCount() : 0)) {
        // Without a copy aside the window thread copies the document, once:
        // the copy stays aside for the writes that follow.
        const std::shared_ptr<const clsRSS> copy = channel ? asideOrCopy() : nullptr;
        written = feedwork::inOrder(
            path, [copy, store] { return store(feedwork::cacheBytes(copy.get())); });
    } else {
        written = store(feedwork::cacheBytes(channel ? &objRSS : nullptr));
    }
    if (!written.isValid()) {
        saveFailures::report(saveFailures::File::Channel, path);
        return false;
    }
    // The file now holds the document, unless it was read again or written
    // once more meanwhile (those keep their own stamp).
    if (m_loads == loads && m_writes == mine && objRSS.objColChannels.Count() > 0)
        m_stored = written;
    return true;
}

std::shared_ptr<clsItem> clsItem::fetchFresh() {
    // The fresh copy is fetched by an entry of its own, with the channel's
    // own credentials, that never writes the channel's local feed file.
    auto fresh = std::make_shared<clsItem>();
    for (const EntryField& field : fields())
        if (field.fetch)
            (*fresh).*field.member = (*this).*field.member;
    fresh->strKey = strKey;
    fresh->intType = RssChannel;
    fresh->m_names = m_names;
    fresh->setFreshCopyOnly(true);
    fresh->Load(true);
    return fresh;
}

bool clsItem::Merge() {
    const EntryHold hold(*this);
    ++m_busy;
    const auto idle = qScopeGuard([this] { --m_busy; });
    m_failure.clear();
    m_discovered.clear();
    if (!modTypes::fileExists(localPath())) {
        Load(false); // first fetch: the download becomes the stored copy
        return false;
    }
    Transfer& transfer = Transfer::shared();
    transfer.waitUntilIdle();
    Clear();
    const quint64 loads = m_loads;
    if (hold.removed() || intType != RssChannel)
        return false;
    // The fresh copy first: when nothing came ("not modified", a failure, no
    // feed) the stored copy is not even read, and no file changes.
    const std::shared_ptr<clsItem> fresh = fetchFresh();
    m_failure = fresh->m_failure;
    m_discovered = fresh->m_discovered;
    if (hold.removed() || fresh->objRSS.objColChannels.Count() == 0)
        return false; // a failure, "not modified", or a feed without a channel
    const QString path = localPath();
    feedwork::Merged merged;
    // The user opened the channel while the merge waited (for the fresh copy, or below).
    bool userLoaded = m_loads != loads;
    // A user who opens the channel while the merge waits may mark headlines
    // at once: the merge's write, from the copy read before, is called off
    // and the merge runs again from the stored copy, which holds those
    // marks by then (a load reads every write asked for before it).
    for (int round = 0; round <= kMergeReruns; ++round) {
        // From the merge's own load of the stored copy on, any other load
        // calls off the worker's write.
        const auto gate = std::make_shared<feedwork::WriteGate>(m_loads + 1);
        m_mergeWrite = gate;
        const auto endGate = qScopeGuard([this] { m_mergeWrite.reset(); });
        Load(false); // an unreadable stored copy takes the fresh one whole
        if (hold.removed())
            break;
        // The merge and the cache file on the worker, on documents no one
        // else sees: the stored copy leaves the entry for the time.
        const std::shared_ptr<clsRSS> stored = feedwork::share(new clsRSS(std::move(objRSS)));
        merged = feedwork::runFor(QFileInfo(path).size(), [stored, fresh, path, gate] {
            return feedwork::mergeAndStore(*stored, fresh->objRSS, path, *gate);
        });
        userLoaded = userLoaded || m_loads != gate->ownLoad();
        if (!merged.calledOff || hold.removed())
            break;
    }
    if (merged.calledOff && !hold.removed()) {
        // Called off every time: merge here, into the copy the user has,
        // with whatever they marked in it. Its marks are on disk too,
        // should it have been let go since.
        if (objRSS.objColChannels.Count() == 0)
            Load(false);
        if (!hold.removed()) {
            m_aside.reset(); // the merge changes more than states
            merged.changed = objRSS.mergeFresh(fresh->objRSS);
            merged.written = !merged.changed || writeXML();
            fresh->Clear();
            if (merged.changed && !merged.written)
                transfer.settleValidators(strURL, false);
            return merged.changed && merged.written && !hold.removed();
        }
    }
    // A write called off for an entry deleted meanwhile is no failure.
    if (merged.changed && !merged.written && !merged.calledOff)
        saveFailures::report(saveFailures::File::Channel, path);
    // News that could not be stored must come again whole: "not modified"
    // would hide it.
    if (merged.changed && (hold.removed() || !merged.written))
        transfer.settleValidators(strURL, false);
    // A load of this channel while the merge waited (the user opened it)
    // read a copy from before: it gets the merged one.
    if (userLoaded && !hold.removed())
        Load(false);
    else
        Clear();
    fresh->Clear();
    return merged.changed && merged.written && !hold.removed();
}
