#include "core/tree/FeedWork.h"

#include "platform/Cp936.h"
#include "platform/FeedLinks.h"
#include "platform/SafeFile.h"
#include "platform/XmlDocument.h"

namespace feedwork {

namespace {

const QString kCacheHead = QStringLiteral("<?xml version='1.0' encoding='GB2312'?>\r\n");

void readDocument(Parsed& parsed, const XmlDocument& document, bool channel) {
    parsed.xml = document.isLoaded();
    if (!parsed.xml)
        return;
    parsed.lenient = document.readLeniently();
    parsed.htmlRoot = document.documentElement().localNameIs("html");
    parsed.feed = !channel || parsed.rss.parseXML(document) == 0;
}

} // namespace

ParsedPtr readFile(const QString& pathOrFileAddress, bool channel, bool asFeed) {
    const ParsedPtr parsed = share(new Parsed);
    XmlDocument document;
    if (asFeed)
        document.loadFeed(pathOrFileAddress);
    else
        document.load(pathOrFileAddress);
    readDocument(*parsed, document, channel);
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
    if (rss)
        text += rss->getXML();
    return cp936::fromUnicode(text);
}

bool store(const QString& path, const QByteArray& bytes) {
    return SafeFileWriter::writeFile(path, bytes);
}

Merged mergeAndStore(clsRSS& stored, const clsRSS& fresh, const QString& path, WriteGate& gate) {
    Merged merged;
    merged.changed = stored.mergeFresh(fresh);
    if (!merged.changed)
        return merged;
    const QByteArray bytes = cacheBytes(&stored);
    merged.calledOff = !gate.writeUnlessCalledOff([&] { merged.written = store(path, bytes); });
    return merged;
}

} // namespace feedwork
