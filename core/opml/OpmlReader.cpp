#include "core/opml/OpmlReader.h"

#include "platform/XmlDocument.h"

#include <vector>

namespace opml {

namespace {

const QLatin1String kTitleWord("title");

bool hasElementChild(const XmlNode& node) {
    for (XmlNode c = node.firstChild(); c; c = c.nextSibling())
        if (c.nodeType() == XmlNode::Element)
            return true;
    return false;
}

// An element's name as a row or a group: TEXT, or TITLE when TEXT is
// missing or blank (several readers export feeds named by "title" alone).
std::optional<QString> nameOf(const XmlNode& element) {
    std::optional<QString> text = element.attributeIgnoringCase("text");
    if (!text || QStringView(*text).trimmed().isEmpty()) {
        if (std::optional<QString> title = element.attributeIgnoringCase("title"))
            text = std::move(title);
    }
    return text;
}

// The row an element makes, if any; `folders` names the elements above it.
bool rowOf(const XmlNode& element, const QStringList& folders, Row* row) {
    std::optional<QString> text = nameOf(element);
    if (!text)
        return false;
    // A web page's outline ("link", as this program exports them) is no feed.
    if (std::optional<QString> type = element.attributeIgnoringCase("type");
        type &&
        QStringView(*type).trimmed().compare(QLatin1String("link"), Qt::CaseInsensitive) == 0)
        return false;
    std::optional<QString> address = element.attributeIgnoringCase("xmlurl");
    // Blanks around an address are no part of it (a hand-edited export, or a
    // line break the parser turned into a space) and would break its fetch.
    // An empty address is no address: such an outline holding others is a folder.
    if (address) {
        *address = std::move(*address).trimmed();
        if (address->isEmpty())
            address.reset();
    }
    if (!address && hasElementChild(element))
        return false; // a folder of feeds, not a feed
    row->text = std::move(*text);
    row->address = address ? std::move(*address) : QString();
    row->folders = folders;
    return true;
}

QList<Row> readRows(const XmlDocument& document) {
    QList<Row> rows;
    const XmlNode top = document.documentNode();
    // The names of the elements above each level of the walk, outermost
    // first: the rows of one folder share one list.
    QList<QStringList> folders{QStringList()};
    // Depth first, in document order, without recursion.
    XmlNode node = top.firstChild();
    while (node) {
        if (node.nodeType() == XmlNode::Element) {
            Row row;
            if (rowOf(node, folders.constLast(), &row))
                rows.append(std::move(row));
            if (XmlNode child = node.firstChild()) {
                QStringList inner = folders.constLast();
                if (std::optional<QString> name = nameOf(node))
                    inner.append(std::move(*name));
                folders.append(std::move(inner));
                node = child;
                continue;
            }
        }
        while (node && !node.nextSibling()) {
            node = node.parent();
            folders.removeLast(); // the walk leaves that element's children
            if (!node || node.nodeType() == XmlNode::Document)
                return rows;
        }
        if (node)
            node = node.nextSibling();
    }
    return rows;
}

// The document outline as the import dialog builds it: the document's
// children, then one expansion pass over the nodes made so far. Only the
// texts matter here, so the walk stops at the first one that names a title.
class TitleSearch {
public:
    bool find(const XmlDocument& document, QString* title) {
        for (XmlNode c = document.documentNode().firstChild(); c; c = c.nextSibling()) {
            if (c.nodeType() == XmlNode::Comment) {
                if (add(XmlNode(), c.text(), title))
                    return true;
                continue;
            }
            const int index = int(m_nodes.size());
            if (add(c, c.localName(), title))
                return true;
            if (c.nodeType() == XmlNode::Element && readChildren(index, title))
                return true;
        }
        const size_t made = m_nodes.size();
        for (size_t i = 0; i < made; ++i) {
            const std::vector<int> children = m_nodes[i].elementChildren;
            for (int child : children)
                if (readChildren(child, title))
                    return true;
        }
        return false;
    }

private:
    struct Node {
        XmlNode element;
        std::vector<int> elementChildren;
    };

    // True when the node's text begins with "title": that text, less the
    // word, is the folder title.
    bool add(const XmlNode& element, const QString& text, QString* title) {
        m_nodes.push_back({element, {}});
        if (!text.startsWith(kTitleWord, Qt::CaseInsensitive))
            return false;
        *title = text.mid(5);
        return true;
    }

    bool readChildren(int index, QString* title) {
        const XmlNode parent = m_nodes[size_t(index)].element;
        for (XmlNode c = parent.firstChild(); c; c = c.nextSibling()) {
            switch (c.nodeType()) {
            case XmlNode::Text: {
                // Blank text between elements makes no node.
                const QString text = c.text().trimmed();
                if (!text.isEmpty() && add(XmlNode(), text, title))
                    return true;
                break;
            }
            case XmlNode::Element: {
                const QString name = c.localName();
                m_nodes[size_t(index)].elementChildren.push_back(int(m_nodes.size()));
                // The element's whole text matters only when its name could
                // begin the word.
                const bool needsText = kTitleWord.startsWith(name, Qt::CaseInsensitive);
                if (add(c,
                        needsText || name.startsWith(kTitleWord, Qt::CaseInsensitive)
                            ? name + c.text().trimmed()
                            : name,
                        title))
                    return true;
                break;
            }
            case XmlNode::Comment:
                if (add(XmlNode(), c.text(), title))
                    return true;
                break;
            default:
                break;
            }
        }
        return false;
    }

    std::vector<Node> m_nodes;
};

} // namespace

Outline read(const XmlDocument& document) {
    Outline outline;
    if (!document.isLoaded())
        return outline;
    outline.rows = readRows(document);
    TitleSearch search;
    outline.hasTitle = search.find(document, &outline.title);
    return outline;
}

} // namespace opml
