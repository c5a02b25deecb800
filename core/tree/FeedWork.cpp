/*
 * Carries out the worker steps of FeedWork.h: parsing a file or downloaded bytes into a Parsed,
 * building cache bytes as cp936 text under a fixed XML declaration, and writing them. readFile and
 * readBytes share readDocument, which fills the Parsed flags. The ordered write lane is a
 * single-thread pool plus a per-path count, kept on the window thread, that queued consults.
 * mergeAndStore joins the merge, the cache bytes and the WriteGate.
 */
#include "core/tree/FeedWork.h"

#include "platform/Cp936.h"
#include "platform/FeedLinks.h"
#include "platform/SafeFile.h"
#include "platform/XmlDocument.h"

#include <QHash>

namespace feedwork {

namespace {

const QString kCacheHead = QStringLiteral("<?xml version='1.0' encoding='GB2312'?>\r\n");

// When loading failed, every flag stays false. For a document that is not a channel, being loaded
// counts as a feed; for a channel, parseXML must return 0.
void readDocument(Parsed& parsed, const XmlDocument& document, bool channel) {
    parsed.xml = document.isLoaded();
    if (!parsed.xml)
        return;
    parsed.lenient = document.readLeniently();
    parsed.htmlRoot = document.documentElement().localNameIs("html");
    parsed.feed = !channel || parsed.rss.parseXML(document) == 0;
}

} // namespace

ParsedPtr readFile(const QString& pathOrFileAddress, bool channel, bool asFeed, bool withCopy) {
    const ParsedPtr parsed = share(new Parsed);
    XmlDocument document;
    if (asFeed)
        document.loadFeed(pathOrFileAddress);
    else
        document.load(pathOrFileAddress);
    readDocument(*parsed, document, channel);
    // The copy is made only when parsing succeeded, so a failed parse leaves aside null.
    if (withCopy && parsed->feed)
        parsed->aside = share(new clsRSS(parsed->rss.copy()));
    return parsed;
}

ParsedPtr readBytes(const QByteArray& bytes, const QByteArray& charset, const QUrl& page,
                    bool channel) {
    const ParsedPtr parsed = share(new Parsed);
    XmlDocument document;
    document.loadFeedBytes(bytes, charset);
    readDocument(*parsed, document, channel);
    // XHTML pages are XML, so the root decides too.
    if (!parsed->xml || parsed->htmlRoot)
        parsed->discovered = feedlinks::inHtml(bytes, charset, page);
    return parsed;
}

QByteArray cacheBytes(const clsRSS* rss) {
    QString text = kCacheHead;
    // A null document yields the declaration line alone.
    if (rss)
        text += rss->getXML();
    return cp936::fromUnicode(text);
}

bool store(const QString& path, const QByteArray& bytes) {
    return SafeFileWriter::writeFile(path, bytes);
}

namespace lane {

namespace {
// Touched on the window thread only, where every lane step is asked for.
QHash<QString, int>& queuedPaths() {
    // A count rather than a set, because one path may be entered again before an earlier step
    // leaves.
    static QHash<QString, int> paths;
    return paths;
}
} // namespace

QThreadPool& pool() {
    // One thread: steps run in the order they were started. Never deleted,
    // so that a step still running at exit has its pool.
    static QThreadPool* const lanePool = [] {
        auto* made = new QThreadPool;
        // A single thread runs the steps one at a time, in the order they were started.
        made->setMaxThreadCount(1);
        return made;
    }();
    return *lanePool;
}

void enter(const QString& path) {
    ++queuedPaths()[path];
}

void leave(const QString& path) {
    // Leaving a path that was never entered does nothing; at zero the entry is erased, so queued
    // reports false.
    const auto at = queuedPaths().find(path);
    if (at != queuedPaths().end() && --at.value() <= 0)
        queuedPaths().erase(at);
}

} // namespace lane

bool queued(const QString& path) {
    return lane::queuedPaths().contains(path);
}

Merged mergeAndStore(clsRSS& stored, const clsRSS& fresh, const QString& path, WriteGate& gate) {
    Merged merged;
    merged.changed = stored.mergeFresh(fresh);
    // When the merge changed nothing, no bytes are built or written and written stays false.
    if (!merged.changed)
        return merged;
    // The bytes are built before the gate's lock is taken, so the lock is held only during the
    // file write.
    const QByteArray bytes = cacheBytes(&stored);
    // calledOff is true only when the gate refused the write, and then written stays false.
    merged.calledOff = !gate.writeUnlessCalledOff([&] { merged.written = store(path, bytes); });
    return merged;
}

} // namespace feedwork
