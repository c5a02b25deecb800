/*
 * Turns a feed description into plain text for a label. readableText parses the description as
 * HTML into an XmlDocument and hands the tree to a TextWriter, whose walk visits nodes depth-first
 * with an explicit stack. enter and leave add line breaks around block elements. Text nodes go
 * through words, which folds blanks unless they are inside pre or, for input without tags, keeps
 * newlines. Everything builds up in m_out, which result trims line by line; when parsing fails the
 * trimmed description comes back as it was.
 */
#include "core/feed/ReadableText.h"

#include "platform/XmlDocument.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// The five HTML blank characters; a no-break space is not among them, so folding keeps it and only
// result turns it into a space.
bool isBlank(QChar ch) {
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u'\f';
}

// An exact, case-sensitive match; every caller lower-cases the element name first.
bool nameIn(const QString& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// Elements that stand on lines of their own.
bool isBlock(const QString& name) {
    return nameIn(name, {"p",          "div",      "li",      "ul",     "ol",         "dl",
                         "dt",         "dd",       "h1",      "h2",     "h3",         "h4",
                         "h5",         "h6",       "tr",      "table",  "blockquote", "pre",
                         "hr",         "section",  "article", "header", "footer",     "figure",
                         "figcaption", "address",  "aside",   "nav",    "main",       "center",
                         "form",       "fieldset", "caption", "thead",  "tbody",      "tfoot"});
}

// Elements whose content is never text for the reader.
bool isHidden(const QString& name) {
    return nameIn(name, {"script", "style", "template", "head", "noscript", "iframe", "object",
                         "embed", "svg", "math"});
}

class TextWriter {
public:
    explicit TextWriter(bool keepLineBreaks) : m_keepLineBreaks(keepLineBreaks) {}

    // Depth-first in document order, without recursion: a hostile
    // description may nest deeper than the stack allows.
    void walk(const XmlNode& root) {
        // pre is true when an ancestor is a pre element; entered marks the entry pushed back after
        // enter, so leave runs once for each entered element.
        struct Open {
            XmlNode node;
            bool pre;
            bool entered;
        };
        std::vector<Open> stack;
        pushChildren(stack, root, false);
        while (!stack.empty()) {
            // Copied before pop_back, which destroys the entry.
            Open open = stack.back();
            stack.pop_back();
            if (open.entered) {
                leave(open.node);
                continue;
            }
            switch (open.node.nodeType()) {
            case XmlNode::Text:
            case XmlNode::CData:
                words(open.node.text(), open.pre);
                break;
            case XmlNode::Element:
                if (enter(open.node)) {
                    // The element's own children take its pre state, while its marker keeps the
                    // outer flag.
                    const bool pre = open.pre || open.node.localName().toLower() == u"pre";
                    // The marker lies under the children, so it is popped only after every
                    // descendant, which puts leave's break after the content.
                    stack.push_back({open.node, open.pre, true});
                    pushChildren(stack, open.node, pre);
                }
                break;
            default:
                break; // comments, processing instructions
            }
        }
    }

    QString result() const {
        // Lines trimmed; blank runs of lines folded to one empty line.
        QStringList lines;
        // Example: "a \n\n\n b\n" splits into "a ", "", "", " b", ""; the second empty line is
        // skipped and the trailing one removed, giving "a\n\nb". Empty lines at the start are
        // skipped as well.
        for (const QString& line : m_out.split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty() && (lines.isEmpty() || lines.back().isEmpty()))
                continue;
            lines << trimmed;
        }
        while (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        // A no-break space reads as a space.
        return lines.join(QLatin1Char('\n')).replace(QChar(0x00A0), QLatin1Char(' '));
    }

private:
    // The element's start: false when its content is not read at all.
    bool enter(const XmlNode& node) {
        // A hidden element returns false before any break, so it adds no line, no children and no
        // leave marker.
        const QString name = node.localName().toLower();
        if (isHidden(name))
            return false;
        // br returns false, so it never gets a leave marker and adds only this one break.
        if (name == QLatin1String("br")) {
            m_out += QLatin1Char('\n');
            return false;
        }
        // The alt text, with its blanks folded, stands in for the picture; a picture without alt
        // text adds nothing.
        if (name == QLatin1String("img")) {
            const QString alt = node.attribute(QStringLiteral("alt")).simplified();
            if (!alt.isEmpty())
                words(alt, false);
            return false;
        }
        if (isBlock(name))
            lineBreak(isParagraph(name));
        return true;
    }

    void leave(const XmlNode& node) {
        const QString name = node.localName().toLower();
        // Blocks end with the same break they start with; a table cell ends with a space so that
        // the words of two cells do not join.
        if (isBlock(name))
            lineBreak(isParagraph(name));
        else if (nameIn(name, {"td", "th"}))
            m_out += QLatin1Char(' ');
    }

    // These get an empty line before and after; other blocks get only a line break.
    static bool isParagraph(const QString& name) {
        return nameIn(name, {"p", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre", "table",
                             "ul", "ol"});
    }

    // Pushes the node's children so that the first is taken next.
    template <typename Stack>
    static void pushChildren(Stack& stack, const XmlNode& node, bool pre) {
        // Example: children a, b, c are pushed as a, b, c and then reversed to c, b, a, so a is at
        // the back and is popped first.
        const qsizetype first = qsizetype(stack.size());
        for (XmlNode child = node.firstChild(); child; child = child.nextSibling())
            stack.push_back({child, pre, false});
        std::reverse(stack.begin() + first, stack.end());
    }

    // Blocks start and end lines of their own; nested blocks share breaks.
    void lineBreak(bool emptyLine) {
        // A break at the very start is skipped so that a leading block adds no empty lines. The
        // endsWith checks let nested blocks share breaks: in "<div><p>x</p></div>", p leaves
        // "x\n\n" and div adds nothing.
        if (m_out.isEmpty())
            return;
        if (!m_out.endsWith(QLatin1Char('\n')))
            m_out += QLatin1Char('\n');
        if (emptyLine && !m_out.endsWith(QLatin1String("\n\n")))
            m_out += QLatin1Char('\n');
    }

    void words(const QString& text, bool pre) {
        if (pre) {
            // Only CRLF is turned into LF; result still trims the ends of each line, pre lines
            // included.
            m_out += QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
            return;
        }
        // blank holds a pending space, written only before the next character that is not blank
        // and only when m_out does not already end in a blank. Example: after "x", "  a \t b "
        // adds " a b ".
        bool blank = false;
        for (const QChar ch : text) {
            // For text without tags, each \n becomes a line break and \r is dropped, so CRLF and
            // LF both give one break; blanks pending before the break are dropped.
            if (m_keepLineBreaks && (ch == u'\n' || ch == u'\r')) {
                if (ch == u'\n')
                    m_out += QLatin1Char('\n');
                blank = false;
                continue;
            }
            if (isBlank(ch)) {
                blank = true;
                continue;
            }
            if (blank && !m_out.isEmpty() && !isBlank(m_out.back()))
                m_out += QLatin1Char(' ');
            blank = false;
            m_out += ch;
        }
        // A trailing blank becomes one space so that the next text node's first word does not join
        // this one's last.
        if (blank && !m_out.isEmpty() && !isBlank(m_out.back()))
            m_out += QLatin1Char(' ');
    }

    // True only when the description holds nothing that looks like a tag.
    bool m_keepLineBreaks;
    QString m_out;
};

} // namespace

namespace feedtext {

QString readableText(const QString& description) {
    // Blank input gives a null string without parsing.
    if (description.trimmed().isEmpty())
        return QString();
    // Something that looks like a tag, a comment or a declaration.
    static const QRegularExpression tag(QStringLiteral("<[A-Za-z!/?]"));
    // Only "<" followed by a letter, "!", "/" or "?" counts as markup, so "a < b" stays plain text
    // and keeps its line breaks.
    const bool markup = description.contains(tag);
    XmlDocument document;
    if (!document.loadHtml(description))
        return description.trimmed(); // never lose the text
    TextWriter writer(!markup);
    writer.walk(document.documentNode());
    return writer.result();
}

} // namespace feedtext
