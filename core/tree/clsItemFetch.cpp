// Loading a channel from its local feed file or its address, the download on
// the shared transfer object, the feed cache file, and the update (merge).
//
// A download replaces the channel's local feed file only when it arrived
// whole and parsed as a feed, and then through the safe writer. A merge's
// fresh copy never replaces it at all, so the stored copy keeps its item
// states whatever the server answers.

#include "core/tree/EntryHold.h"
#include "core/tree/FetchFailure.h"
#include "core/tree/SaveFailures.h"
#include "core/tree/clsItem.h"
#include "core/tree/modTypes.h"
#include "platform/Cp936.h"
#include "platform/FeedLinks.h"
#include "platform/SafeFile.h"
#include "platform/Transfer.h"
#include "platform/XmlDocument.h"

#include <QUrl>

struct clsItem::Fetched {
    // Where the document came from: nowhere, the local feed file, a
    // download, or the file a "FILE://" address names.
    enum Source { None, LocalFile, Download, SourceFile };
    Source source = None;
    QString failure;        // why nothing usable came
    bool httpError = false; // the server answered, but not with the resource
    QByteArray body;        // a download, as it came
    QByteArray charset;     // of a download without an encoding declaration
    XmlDocument document;
};

namespace {

const QString kCacheHead = QStringLiteral("<?xml version='1.0' encoding='GB2312'?>\r\n");

} // namespace

QString clsItem::localPath() const {
    return modTypes::programDir() + QStringLiteral("/RSS/") + LocalFile();
}

clsItem::Fetched clsItem::fetchLocalFile(const QString& path) {
    Fetched fetched;
    fetched.source = Fetched::LocalFile; // also when it fails: then the file is the culprit
    fetched.document.load(path);
    return fetched;
}

clsItem::Fetched clsItem::fetchText(const QString& address, const QString& user,
                                    const QString& password) {
    if (XmlDocument::isFileAddress(address)) {
        Fetched fetched;
        if (fetched.document.loadFeed(address))
            fetched.source = Fetched::SourceFile;
        else
            fetched.failure = fetched.document.parseError().code == 0
                                  ? QStringLiteral("无法读取文件")
                                  : fetchFailure::notAFeed();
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
    const bool xml = fetched.document.loadFeedBytes(result.body, result.charset);
    // A web page instead of a feed (the channel's home page, perhaps) may
    // name its feeds; XHTML pages are XML, so the root decides too.
    if (!xml || fetched.document.documentElement().localNameIs("html"))
        m_discovered =
            feedlinks::inHtml(result.body, result.charset,
                              QUrl(result.finalUrl.isEmpty() ? address : result.finalUrl));
    if (!xml) {
        fetched.failure = fetchFailure::notAFeed();
        return fetched;
    }
    fetched.source = Fetched::Download;
    if (!XmlDocument::hasOwnEncoding(result.body))
        fetched.charset = result.charset;
    fetched.body = std::move(result.body);
    return fetched;
}

bool clsItem::parseText(const XmlDocument& document) {
    if (!document.isLoaded())
        return false;
    if (intType != RssChannel)
        return true;
    objRSS.Clear();
    return objRSS.parseXML(document) == 0;
}

bool clsItem::Load(bool blnFromWeb) {
    const EntryHold hold(*this);
    Clear();
    m_failure.clear();
    m_discovered.clear();
    const QString local = localPath();
    Fetched fetched;
    if (modTypes::fileExists(local) && !blnFromWeb) {
        fetched = fetchLocalFile(local);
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
            const bool ok = parseText(fetched.document) &&
                            (intType != RssChannel || objRSS.objColChannels.Count() > 0);
            bool stored = false;
            if (ok && (!fetched.charset.isEmpty() || fetched.document.readLeniently()))
                stored = writeXML();
            else if (ok && !(stored = SafeFileWriter::writeFile(local, fetched.body)))
                saveFailures::report(saveFailures::File::Channel, local);
            Transfer::shared().settleValidators(strURL,
                                                stored && objRSS.objColChannels.Count() > 0);
            objRSS.Clear();
            if (!ok) {
                m_failure = fetchFailure::notAFeed();
                return false;
            }
            const QString failure = stored ? QString() : QStringLiteral("无法保存本地文件");
            fetched = fetchLocalFile(local);
            fetched.failure = failure;
        } else if (fetched.source == Fetched::SourceFile && !m_freshCopyOnly &&
                   !modTypes::fileExists(local) && parseText(fetched.document)) {
            // A channel fed from a file on disk is read from its own copy.
            writeXML();
            objRSS.Clear();
            fetched = fetchLocalFile(local);
        }
    }
    if (hold.removed())
        return false;
    const bool ok = parseText(fetched.document);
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
    if (!ok) {
        // Only a local feed file that cannot be read as a feed is deleted;
        // a failed download or an unreadable source file leaves it alone.
        if (fetched.source == Fetched::LocalFile)
            modTypes::eraseFile(local);
        if (m_failure.isEmpty() && fetched.source != Fetched::None)
            m_failure = fetchFailure::notAFeed();
        objRSS.Clear();
        return false;
    }
    return true;
}

bool clsItem::writeXML() {
    if (m_removed || m_freshCopyOnly)
        return false;
    QString text = kCacheHead;
    if (intType == RssChannel)
        text += objRSS.getXML();
    return writeLocalFile(text);
}

bool clsItem::writeLocalFile(const QString& text) {
    if (SafeFileWriter::writeFile(localPath(), cp936::fromUnicode(text)))
        return true;
    saveFailures::report(saveFailures::File::Channel, localPath());
    return false;
}

std::shared_ptr<clsItem> clsItem::fetchFresh() {
    // The fresh copy is fetched by an entry of its own, with the channel's
    // own credentials, that never writes the channel's local feed file.
    auto fresh = std::make_shared<clsItem>();
    fresh->strURL = strURL;
    fresh->strKey = strKey;
    fresh->strUser = strUser;
    fresh->strPassword = strPassword;
    fresh->intType = RssChannel;
    fresh->m_names = m_names;
    fresh->setFreshCopyOnly(true);
    fresh->Load(true);
    return fresh;
}

bool clsItem::Merge() {
    const EntryHold hold(*this);
    m_failure.clear();
    m_discovered.clear();
    if (!modTypes::fileExists(localPath())) {
        Load(false); // first fetch: the download becomes the stored copy
        return false;
    }
    Transfer& transfer = Transfer::shared();
    transfer.waitUntilIdle();
    Clear();
    if (hold.removed() || intType != RssChannel)
        return false;
    // The fresh copy first: when nothing came ("not modified", a failure, no
    // feed) the stored copy is not even read, and no file changes.
    const std::shared_ptr<clsItem> fresh = fetchFresh();
    m_failure = fresh->m_failure;
    m_discovered = fresh->m_discovered;
    if (hold.removed() || fresh->objRSS.objColChannels.Count() == 0)
        return false; // a failure, "not modified", or a feed without a channel
    Load(false);      // an unreadable stored copy takes the fresh one whole
    bool changed = false;
    if (!hold.removed()) {
        changed = objRSS.mergeFresh(fresh->objRSS);
        // News that could not be stored must come again whole: "not
        // modified" would hide it.
        if (changed && (hold.removed() || !writeXML()))
            transfer.settleValidators(strURL, false);
    }
    Clear();
    return changed && !hold.removed();
}
