/*
 * Reads an Atom 1.0 or Atom 0.3 feed into the RSS model: readFeed adds one channel, walks the
 * feed's direct children and hands each entry to readEntry, which fills one item. Elements count
 * only when they are in the namespace of the root, checked through Vocabulary. Text constructs go
 * through kindOf and become HTML for descriptions (asHtml) or text for titles (asTitle). Link
 * addresses are resolved against the xml:base chain that baseOf builds from feed to entry to link,
 * and the feed's author is read once before the walk and handed to every entry that names none.
 */
#include "core/feed/AtomReader.h"

#include "core/feed/MarkupEscape.h"
#include "core/feed/colRSSChannels.h"
#include "platform/XmlDocument.h"

#include <QUrl>

namespace {

const char kAtom10[] = "http://www.w3.org/2005/Atom";
const char kAtom03[] = "http://purl.org/atom/ns#";

// Only the feed's own vocabulary counts: a YouTube entry's media:title or an
// entry's thr:total must not fill the entry's members.
class Vocabulary {
public:
    explicit Vocabulary(const char* ns) : m_ns(ns) {}
    // Both the local name and the namespace must match; the prefix the document uses plays no
    // part.
    bool is(const XmlNode& node, const char* name) const {
        return node.localNameIs(name) && node.namespaceIs(m_ns);
    }

private:
    const char* m_ns;
};

// Builds no QString for the names it passes over: a large feed asks this of
// every link and text construct.
QString attr(const XmlNode& node, const char* name) {
    // A missing attribute and an empty one both give an empty text, so callers cannot tell them
    // apart.
    return node.attributeIgnoringCase(name).value_or(QString());
}

enum class TextKind { Text, Html, Xhtml };

// Atom 1.0 names the kind in `type`; Atom 0.3 gives a media type, and `mode`
// "escaped" for markup carried as text.
TextKind kindOf(const XmlNode& node) {
    const std::optional<QString> type = node.attributeIgnoringCase("type");
    // Without a type attribute the construct is plain text.
    if (!type)
        return TextKind::Text;
    const QString t = type->trimmed();
    const auto is = [&t](const char* word) {
        return t.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    // Atom 0.3 can carry XHTML as escaped text; mode "escaped" makes it HTML to be read from the
    // element's text instead of from child elements.
    if (is("xhtml") || is("application/xhtml+xml"))
        return attr(node, "mode")
                           .trimmed()
                           .compare(QLatin1String("escaped"), Qt::CaseInsensitive) == 0
                   ? TextKind::Html
                   : TextKind::Xhtml;
    if (is("html") || is("text/html"))
        return TextKind::Html;
    return TextKind::Text;
}

// The markup inside an xhtml text construct's `div` (inside the element
// itself when the div is missing).
QString innerMarkup(const XmlNode& node) {
    XmlNode holder = node;
    // Only the first element child is looked at: when it is a div its children are serialised,
    // otherwise the element's own children, that first element included.
    for (XmlNode child = node.firstChild(); child; child = child.nextSibling())
        if (child.nodeType() == XmlNode::Element) {
            if (child.localNameIs("div"))
                holder = child;
            break;
        }
    QString out;
    // Each child is serialised with its markup, so text nodes and nested elements come out as
    // written.
    for (XmlNode child = holder.firstChild(); child; child = child.nextSibling())
        out += child.xml();
    return out;
}

// A text construct as HTML for descriptions and contents.
QString asHtml(const XmlNode& node) {
    switch (kindOf(node)) {
    case TextKind::Html:
        // The element's text has its entities decoded, so escaped markup in the feed becomes real
        // markup here.
        return node.text();
    case TextKind::Xhtml:
        return innerMarkup(node);
    case TextKind::Text:
        break;
    }
    // Plain text is escaped so that characters such as < show as text inside the HTML.
    return markup::escaped(node.text());
}

// A text construct for titles: headline rows show titles as plain text, as
// they show RSS titles, so plain text stays as it is.
QString asTitle(const XmlNode& node) {
    // Only xhtml titles have their whitespace collapsed, since their text is gathered from
    // indented markup; text and html titles are the element's text unchanged.
    return kindOf(node) == TextKind::Xhtml ? node.text().simplified() : node.text();
}

// xml:base in force for the children of `node`, given the base of its parent.
QString baseOf(const XmlNode& node, const QString& parentBase) {
    // A relative xml:base is resolved against the parent's base and an absolute one replaces it;
    // with no parent base the own value is passed on as written, even when relative.
    const QString own = attr(node, "base").trimmed();
    if (own.isEmpty())
        return parentBase;
    return parentBase.isEmpty() ? own : QUrl(parentBase).resolved(QUrl(own)).toString();
}

QString resolved(const QString& base, const QString& href) {
    // With no base, or a base that is itself relative and so cannot anchor anything, the href is
    // returned unchanged.
    if (base.isEmpty())
        return href;
    const QUrl baseUrl(base);
    if (baseUrl.isRelative())
        return href;
    return baseUrl.resolved(QUrl(href)).toString();
}

bool isAlternate(const QString& rel) {
    // A link with no rel counts as alternate. Callers trim and lower-case rel before asking.
    return rel.isEmpty() || rel == QLatin1String("alternate") ||
           rel == QLatin1String("http://www.iana.org/assignments/relation/alternate");
}

bool isEnclosure(const QString& rel) {
    return rel == QLatin1String("enclosure") ||
           rel == QLatin1String("http://www.iana.org/assignments/relation/enclosure");
}

// The `name` inside an `author` element.
QString nameOf(const Vocabulary& atom, const XmlNode& author) {
    // An author element without a name child gives an empty name.
    for (XmlNode part = author.firstChild(); part; part = part.nextSibling())
        if (part.nodeType() == XmlNode::Element && atom.is(part, "name"))
            return part.text().trimmed();
    return QString();
}

// The `name` of the first `author` among the children of `parent`.
QString authorName(const Vocabulary& atom, const XmlNode& parent) {
    // Only the first author element is looked at, even when it has no name.
    for (XmlNode node = parent.firstChild(); node; node = node.nextSibling())
        if (node.nodeType() == XmlNode::Element && atom.is(node, "author"))
            return nameOf(atom, node);
    return QString();
}

void readEntry(const Vocabulary& atom, clsRSSItem& item, const XmlNode& entry,
               const QString& feedAuthor, const QString& parentBase) {
    const QString base = baseOf(entry, parentBase);
    QString alternate, firstLink, published, updated, summary, content;
    // The flags keep the first alternate link and the first link of any kind, and record whether
    // summary and content were present at all, since either may be present but empty.
    bool haveAlternate = false, haveFirst = false, haveSummary = false, haveContent = false;
    bool haveAuthor = false;
    for (XmlNode node = entry.firstChild(); node; node = node.nextSibling()) {
        if (node.nodeType() != XmlNode::Element)
            continue;
        if (atom.is(node, "title")) {
            item.strTitle = asTitle(node);
        } else if (atom.is(node, "link")) {
            const QString rel = attr(node, "rel").trimmed().toLower();
            // Each link is resolved against its own xml:base if it has one, else the entry's.
            const QString href = resolved(baseOf(node, base), attr(node, "href").trimmed());
            if (!haveFirst) {
                firstLink = href;
                haveFirst = true;
            }
            // The first alternate link wins; a link taken as alternate is never also an enclosure,
            // and only the first enclosure is kept.
            if (isAlternate(rel) && !haveAlternate) {
                alternate = href;
                haveAlternate = true;
            } else if (isEnclosure(rel) && item.strEnclosureURL.isEmpty()) {
                item.strEnclosureURL = href;
                item.strEnclosureLength = attr(node, "length").trimmed();
                item.strEnclosureType = attr(node, "type").trimmed();
            }
        } else if (atom.is(node, "summary")) {
            summary = asHtml(node);
            haveSummary = true;
        } else if (atom.is(node, "content")) {
            content = asHtml(node);
            haveContent = true;
        } else if (atom.is(node, "published") || atom.is(node, "issued")) {
            // Atom 0.3 names these issued and modified; when an element repeats, its last
            // occurrence wins.
            published = node.text().trimmed();
        } else if (atom.is(node, "updated") || atom.is(node, "modified")) {
            updated = node.text().trimmed();
        } else if (atom.is(node, "id")) {
            item.strGuid = node.text().trimmed();
        } else if (atom.is(node, "category")) {
            const QString term = attr(node, "term").trimmed();
            // Categories are joined with ", " in document order; an empty term is skipped.
            if (!term.isEmpty())
                item.strCategory +=
                    (item.strCategory.isEmpty() ? QString() : QStringLiteral(", ")) + term;
        } else if (atom.is(node, "author") && !haveAuthor) {
            item.strAuthor = nameOf(atom, node);
            haveAuthor = true;
        }
    }
    // Example: an entry whose only links are rel="self" and rel="enclosure" gets the self address
    // as its link, because that was the first link seen.
    item.strLink = haveAlternate ? alternate : firstLink;
    // A summary, even an empty one, takes precedence; with neither summary nor content the
    // description is empty.
    item.strDescription = haveSummary ? summary : content;
    if (haveContent)
        item.strContent = content;
    // The publication date is preferred; the update date is used when none was given.
    item.strPubDate = published.isEmpty() ? updated : published;
    // Done after the loop because an entry's author element without a name also leaves the author
    // empty, which falls back to the feed's author too.
    if (item.strAuthor.isEmpty())
        item.strAuthor = feedAuthor;
}

} // namespace

namespace atom {

// The root must be an element named feed in either of the two Atom namespaces.
bool isFeed(const XmlNode& root) {
    return root.nodeType() == XmlNode::Element && root.localNameIs("feed") &&
           (root.namespaceIs(kAtom10) || root.namespaceIs(kAtom03));
}

qint32 readFeed(colRSSChannels& channels, const XmlNode& feed) {
    clsRSSChannel* channel = channels.Add();
    // 3 is returned when the channel collection adds nothing.
    if (!channel)
        return 3;
    // Elements are matched only in the root's namespace, so a 1.0 feed's children in the 0.3
    // namespace are ignored.
    const Vocabulary atom(feed.namespaceIs(kAtom10) ? kAtom10 : kAtom03);
    // The feed's base comes only from its own xml:base; with none, relative addresses stay as
    // written.
    const QString base = baseOf(feed, QString());
    // Entries without an author of their own are the feed author's.
    const QString feedAuthor = authorName(atom, feed);
    bool haveAlternate = false, haveSubtitle = false;
    for (XmlNode node = feed.firstChild(); node; node = node.nextSibling()) {
        if (node.nodeType() != XmlNode::Element)
            continue;
        if (atom.is(node, "entry")) {
            // A failed add returns 3 with the items read so far kept in the channel.
            clsRSSItem* item = channel->objColItems.Add();
            if (!item)
                return 3;
            readEntry(atom, *item, node, feedAuthor, base);
        } else if (atom.is(node, "title")) {
            channel->strTitle = asTitle(node);
        } else if (atom.is(node, "link")) {
            // The site, never the feed's own address (rel="self").
            const QString rel = attr(node, "rel").trimmed().toLower();
            if (isAlternate(rel) && !haveAlternate) {
                channel->strURL = resolved(baseOf(node, base), attr(node, "href").trimmed());
                haveAlternate = true;
            }
        } else if ((atom.is(node, "subtitle") || atom.is(node, "tagline")) && !haveSubtitle) {
            channel->strDescription = asHtml(node);
            haveSubtitle = true;
        } else if (atom.is(node, "updated") || atom.is(node, "modified")) {
            // The last updated or modified element wins, while only the first subtitle or tagline
            // is kept.
            channel->strPubDate = node.text().trimmed();
        } else if (atom.is(node, "generator")) {
            channel->strGenerator = node.text().trimmed();
        } else if (atom.is(node, "rights") || atom.is(node, "copyright")) {
            channel->strCopyright = node.text();
        } else if (atom.is(node, "logo")) {
            // The logo is resolved against the feed's base, not against any xml:base on the logo
            // element itself.
            channel->objImage.strURL = resolved(base, node.text().trimmed());
        }
    }
    // Done after the walk so that a title or site link appearing after the logo is still copied
    // into the image.
    if (!channel->objImage.strURL.isEmpty()) {
        channel->objImage.strLink = channel->strURL;
        channel->objImage.strTitle = channel->strTitle;
    }
    return 0;
}

} // namespace atom
