#pragma once

// A feed document: the channels, images and items of a feed as last read.

#include "core/feed/colRSSChannels.h"

#include <QString>

#include <memory>

class clsItem;

class PageFile;
struct NewsLists;
class XmlDocument;
class XmlNode;

class clsRSS {
public:
    colRSSChannels objColChannels;

    clsRSS() = default;
    clsRSS(clsRSS&&) = default;
    clsRSS& operator=(clsRSS&&) = default;

    void Clear() { objColChannels.Clear(); }

    // A copy of every channel, image and item, keys and states included,
    // that shares its texts with this one: a worker thread reads it while
    // the window thread goes on changing this document.
    clsRSS copy() const;
    // Every item's state, channel by channel in document order: a copy that
    // differs from this document only in states is brought up to date with
    // these instead of being copied again.
    QList<qint32> itemStates() const;
    // Sets states taken from a document with the same channels and items.
    void setItemStates(const QList<qint32>& states);
    // Whether `other` has as many channels, each with as many items.
    bool sameShape(const clsRSS& other) const;
    // ... and every item in the same state.
    bool sameItemStates(const clsRSS& other) const;

    // Reads an RSS 0.9x/2.0, RDF, Atom 1.0/0.3 or cache-file document into this one; 0 when
    // read, 3 when reading failed (what was read so far stays).
    qint32 parseXML(const XmlDocument& objDocument);
    qint32 parseXML(const XmlNode& documentNode);

    // The cache file text after its declaration line: root, channels, "</rss>".
    QString getXML() const;

    qint32 countNewItems() const;
    // Every item of every channel, deleted ones included.
    qint64 itemCount() const;
    // Marks every not-deleted item whose trimmed, upper-cased link equals
    // `strURL` (already trimmed and upper-cased) as read; true on any match.
    bool markReadRSS(const QString& strURL);

    // Brings a fresh copy of the feed into this stored copy without touching
    // item states; true when any channel or item was added or updated.
    bool mergeFresh(const clsRSS& fresh);

    // The page blocks of every channel and its items.
    void writeHTML(PageFile& file) const;
    // Adds a headline row (keyed by link), column 2 and a description row for
    // every item that is not deleted; always true.
    bool loadList(const QString& strKeyItem, NewsLists& lists) const;
};
