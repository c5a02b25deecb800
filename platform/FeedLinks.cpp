/*
 * Finds feed addresses in an HTML page. The page is parsed with the HTML loader and walked
 * depth-first from its root element, and each link whose rel includes alternate and whose type is
 * a feed type adds its href. The first non-empty base href, resolved against the page address,
 * becomes the base for every link, including links that came before it. Resolved addresses that
 * are invalid or still relative are dropped, and a duplicate keeps its first position.
 */
#include "platform/FeedLinks.h"

#include "platform/XmlDocument.h"

namespace feedlinks {

namespace {

// The HTML parser gives element and attribute names in lower case.
QString attribute(const XmlNode& node, const char* name) {
    return node.attribute(QString::fromLatin1(name)).trimmed();
}

bool isFeedType(const QString& type) {
    // A parameter ("; charset=utf-8") does not change the kind.
    const QString kind = type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return kind == QLatin1String("application/rss+xml") ||
           kind == QLatin1String("application/atom+xml") ||
           kind == QLatin1String("application/rdf+xml");
}

bool isAlternate(const QString& rel) {
    // rel is a list of tokens separated by spaces, so "Alternate stylesheet" also matches.
    const QStringList tokens = rel.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return tokens.contains(QLatin1String("alternate"));
}

bool nameIs(const XmlNode& node, const char* name) {
    return node.nodeType() == XmlNode::Element && node.localNameIs(name);
}

// Depth-first in document order, without recursion: a hostile page may nest
// deeper than the stack allows.
template <typename Visit> void walk(const XmlNode& root, Visit visit) {
    XmlNode node = root;
    while (node) {
        visit(node);
        if (const XmlNode child = node.firstChild()) {
            node = child;
            continue;
        }
        // A node with no children climbs until an ancestor has a next sibling; reaching root ends
        // the walk, so the root's own siblings are never visited.
        while (node && node != root && !node.nextSibling())
            node = node.parent();
        if (!node || node == root)
            break;
        node = node.nextSibling();
    }
}

} // namespace

QStringList inHtml(const QByteArray& html, const QByteArray& charset, const QUrl& pageUrl) {
    if (html.isEmpty())
        return {};
    XmlDocument page;
    if (!page.loadHtmlBytes(html, charset))
        return {};
    const XmlNode root = page.documentElement();
    if (!root)
        return {};

    QUrl base = pageUrl;
    bool baseSeen = false;
    QStringList hrefs;
    walk(root, [&](const XmlNode& node) {
        if (!baseSeen && nameIs(node, "base")) {
            const QString href = attribute(node, "href");
            if (!href.isEmpty()) {
                base = pageUrl.resolved(QUrl(href));
                baseSeen = true;
            }
        } else if (nameIs(node, "link") && isAlternate(attribute(node, "rel")) &&
                   isFeedType(attribute(node, "type"))) {
            const QString href = attribute(node, "href");
            if (!href.isEmpty())
                hrefs << href;
        }
    });
    QStringList feeds;
    for (const QString& href : hrefs) {
        // Uses the final base, even for links that appeared before the base element.
        const QUrl url = base.resolved(QUrl(href));
        if (!url.isValid() || url.isRelative())
            continue;
        const QString address = url.toString();
        if (!feeds.contains(address))
            feeds << address;
    }
    return feeds;
}

} // namespace feedlinks
