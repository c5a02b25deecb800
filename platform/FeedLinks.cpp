#include "platform/FeedLinks.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>

namespace feedlinks {

namespace {

QString attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return QString();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value)).trimmed();
    xmlFree(value);
    return text;
}

bool isFeedType(const QString& type) {
    // A parameter ("; charset=utf-8") does not change the kind.
    const QString kind = type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return kind == QLatin1String("application/rss+xml") ||
           kind == QLatin1String("application/atom+xml") ||
           kind == QLatin1String("application/rdf+xml");
}

bool isAlternate(const QString& rel) {
    const QStringList tokens = rel.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return tokens.contains(QLatin1String("alternate"));
}

bool nameIs(xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE &&
           xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Depth-first in document order, without recursion: a hostile page may nest
// deeper than the stack allows.
template <typename Visit> void walk(xmlNode* root, Visit visit) {
    xmlNode* node = root;
    while (node) {
        visit(node);
        if (node->children) {
            node = node->children;
            continue;
        }
        while (node && node != root && !node->next)
            node = node->parent;
        if (!node || node == root)
            break;
        node = node->next;
    }
}

} // namespace

QStringList inHtml(const QByteArray& html, const QByteArray& charset, const QUrl& pageUrl) {
    if (html.isEmpty())
        return {};
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                        HTML_PARSE_NOWARNING | HTML_PARSE_NOBLANKS;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(html.constData(), int(html.size()), nullptr,
                       charset.isEmpty() ? nullptr : charset.constData(), options),
        &xmlFreeDoc);
    if (!doc)
        return {};
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root)
        return {};

    QUrl base = pageUrl;
    bool baseSeen = false;
    QStringList hrefs;
    walk(root, [&](xmlNode* node) {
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
