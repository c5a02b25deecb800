/*
 * Serializes the channel tree to OPML bytes. write makes a temporary Writer whose QXmlStreamWriter
 * fills a caller-owned QByteArray, which Qt's stream writer encodes as UTF-8. The Writer walks the
 * tree recursively, from document to entries to entry, and passes each attribute text through
 * xmlSafe first. channelSite finds a channel's site, either from its loaded feed or by reading its
 * stored copy from disk, and so can serve as the SiteOf that write takes.
 */
#include "core/opml/OpmlWriter.h"

#include "core/tree/clsItem.h"
#include "core/tree/modTypes.h"
#include "platform/XmlDocument.h"

#include <QLocale>
#include <QXmlStreamWriter>

namespace opml {

namespace {

// XML 1.0 allows tab, line feed, carriage return and everything from the
// space up except the two non-characters and unpaired surrogates.
QString xmlSafe(const QString& text) {
    // Keeps tab, line feed, carriage return and everything from the space up; drops other control
    // characters, lone surrogates, U+FFFE and U+FFFF. For example, "a", U+0001, "b" becomes "ab".
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair is tested first and copied whole, because each half on its own is a
        // surrogate and the test below would drop it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed = u == 0x9 || u == 0xA || u == 0xD ||
                             (u >= 0x20 && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF);
        if (allowed)
            out.append(c);
    }
    return out;
}

class Writer {
public:
    // m_siteOf is a reference, so the SiteOf must outlive the Writer; write keeps the Writer a
    // temporary inside its own call.
    Writer(QByteArray* bytes, const SiteOf& siteOf) : m_xml(bytes), m_siteOf(siteOf) {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    void document(const colItems& tree, const QDateTime& created) {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("opml"));
        m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
        m_xml.writeStartElement(QStringLiteral("head"));
        m_xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Kestrix RSS"));
        // The C locale gives English day and month names whatever the user's locale; the time is
        // converted to UTC and labelled GMT.
        m_xml.writeTextElement(
            QStringLiteral("dateCreated"),
            QLocale::c().toString(created.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) +
                QStringLiteral(" GMT"));
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("body"));
        entries(tree);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    void entries(const colItems& items) {
        for (const clsItemPtr& item : items) {
            // An entry with an empty key is skipped like a removed one; skipping a folder leaves
            // out its whole subtree.
            if (item->strKey.isEmpty() || item->isRemoved())
                continue;
            entry(*item);
        }
    }

    // The same name goes into both text and title, so a reader that takes either one finds it.
    void named(const QString& title) {
        m_xml.writeAttribute(QStringLiteral("text"), xmlSafe(title));
        m_xml.writeAttribute(QStringLiteral("title"), xmlSafe(title));
    }

    void entry(const clsItem& item) {
        switch (item.intType) {
        case clsItem::Folder: {
            // A folder with no children is written as a self-closing outline; otherwise the start
            // element stays open while its children are written inside it.
            const bool empty = item.objColItems.Count() == 0;
            if (empty)
                m_xml.writeEmptyElement(QStringLiteral("outline"));
            else
                m_xml.writeStartElement(QStringLiteral("outline"));
            named(item.strTitle);
            if (!empty) {
                entries(item.objColItems);
                m_xml.writeEndElement();
            }
            break;
        }
        case clsItem::RssChannel: {
            m_xml.writeEmptyElement(QStringLiteral("outline"));
            m_xml.writeAttribute(QStringLiteral("type"), QStringLiteral("rss"));
            named(item.strTitle);
            m_xml.writeAttribute(QStringLiteral("xmlUrl"), xmlSafe(item.strURL));
            // An unset SiteOf, or a site that is empty after trimming and filtering, leaves
            // htmlUrl out.
            const QString site = m_siteOf ? xmlSafe(m_siteOf(item).trimmed()) : QString();
            if (!site.isEmpty())
                m_xml.writeAttribute(QStringLiteral("htmlUrl"), site);
            break;
        }
        case clsItem::WebPage:
            m_xml.writeEmptyElement(QStringLiteral("outline"));
            m_xml.writeAttribute(QStringLiteral("type"), QStringLiteral("link"));
            named(item.strTitle);
            m_xml.writeAttribute(QStringLiteral("url"), xmlSafe(item.strURL));
            break;
        // Entries of any other kind write nothing.
        default:
            break;
        }
    }

    QXmlStreamWriter m_xml;
    const SiteOf& m_siteOf;
};

// Returns the first element child with that local name, or a null node when there is none.
XmlNode childElement(const XmlNode& parent, const char* name) {
    for (XmlNode c = parent.firstChild(); c; c = c.nextSibling())
        if (c.nodeType() == XmlNode::Element && c.localNameIs(name))
            return c;
    return XmlNode();
}

} // namespace

QByteArray write(const colItems& tree, const QDateTime& created, const SiteOf& siteOf) {
    QByteArray bytes;
    Writer(&bytes, siteOf).document(tree, created);
    return bytes;
}

QString channelSite(const clsItem& channel) {
    if (channel.intType != clsItem::RssChannel)
        return QString();
    // When the feed is loaded in memory, its channel's URL is used and no file is read.
    if (const clsRSSChannel* loaded = channel.objRSS.objColChannels.Item(1))
        return loaded->strURL;
    // The stored copy: rss/channel/link, or the RDF document's channel/link.
    XmlDocument stored;
    // The stored copy lives under the program folder, at "RSS/" plus the channel's local file;
    // when it cannot be loaded, the site is empty.
    if (!stored.load(modTypes::programDir() + QStringLiteral("/RSS/") + channel.LocalFile()))
        return QString();
    // channel is looked up as a child of the root, whatever the root is called, so both the rss
    // root and the RDF root are covered.
    const XmlNode link = childElement(childElement(stored.documentElement(), "channel"), "link");
    return link ? link.text().trimmed() : QString();
}

} // namespace opml
