#pragma once

// The program's XML document object: a small wrapper over libxml2 that loads a
// whole document at once and hands out read-only node handles.
//
// Safety: nothing is ever fetched while parsing. The network is off, no DTD or
// external entity is loaded (a global loader refuses every request), and
// libxml2's entity-expansion limits stay in force.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct _xmlDoc;
struct _xmlNode;

struct XmlParseError {
    int code = 0;   // libxml2 error code, 0 when the last load succeeded
    int line = 0;   // 1-based, 0 when unknown
    int column = 0; // 1-based, 0 when unknown
    QString reason; // libxml2's message, trimmed
    // libxml2's "failed to load external entity": what a document that could
    // not even be read (a missing file, a failed download) reports.
    static const int CannotLoad;
};

class XmlNode {
public:
    // DOM node type numbers, as libxml2 also uses them.
    enum Type {
        Element = 1,
        Attribute = 2,
        Text = 3,
        CData = 4,
        EntityReference = 5,
        ProcessingInstruction = 7,
        Comment = 8,
        Document = 9,
    };

    XmlNode() = default;
    explicit XmlNode(_xmlNode* node) : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    // The same node of the same document.
    bool operator==(const XmlNode& other) const = default;

    int nodeType() const;
    // Name without namespace prefix; empty for text, CDATA and comment nodes.
    QString localName() const;
    QString prefix() const;
    // Fast checks that avoid building a QString; exact and case-sensitive.
    bool localNameIs(const char* name) const;
    bool prefixIs(const char* prefix) const;
    bool hasPrefix() const;
    // True when the element or attribute is in the namespace named `uri`.
    bool namespaceIs(const char* uri) const;

    // Text content of the node and all its descendants (CDATA included).
    QString text() const;
    QString attribute(const QString& name) const;
    // The value of the first attribute whose whole name is `asciiName`,
    // letters in any case; nothing when there is none. Builds no list: an
    // OPML document asks this of thousands of elements.
    std::optional<QString> attributeIgnoringCase(const char* asciiName) const;

    XmlNode parent() const;
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    QList<XmlNode> childNodes() const;

    // The node serialised as XML text.
    QString xml() const;

private:
    _xmlNode* m_node = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;

    // Loads a file given as a path or as a "file://" address (any letter case;
    // everything after "file://" is the path, taken literally). The document's
    // encoding declaration decides how its bytes are decoded.
    bool load(const QString& pathOrFileAddress);
    // Loads from bytes. `fallbackEncoding` (for example an HTTP charset) is
    // used only when the bytes carry neither a byte-order mark nor an encoding
    // declaration of their own.
    bool loadBytes(const QByteArray& bytes, const QByteArray& fallbackEncoding = {});
    // The same for a feed: a feed that is not well-formed is read a second
    // time, leniently, before the load fails (see readLeniently). Nothing
    // well-formed reads differently.
    bool loadFeed(const QString& pathOrFileAddress);
    bool loadFeedBytes(const QByteArray& bytes, const QByteArray& fallbackEncoding = {});
    // True when the last load succeeded only on the lenient reading: undeclared
    // HTML entities taken from the HTML set, references to characters XML
    // forbids dropped, stray ampersands escaped, bytes without an encoding
    // declaration that are not UTF-8 read as Windows-1252, and libxml2's
    // recovery as the last resort. Such a document is no file to keep as it came.
    bool readLeniently() const { return m_lenient; }
    // Loads from text already decoded to Unicode; an encoding declaration in
    // the text is ignored.
    bool loadXml(const QString& text);
    // Loads text as HTML with libxml2's forgiving HTML parser: any text reads
    // as some document (element names in lower case, entities decoded).
    // False only for empty text.
    bool loadHtml(const QString& text);
    // The same for bytes in `charset` (empty: the page's own declaration, or
    // libxml2's guess).
    bool loadHtmlBytes(const QByteArray& bytes, const QByteArray& charset = {});

    bool isLoaded() const { return m_doc != nullptr; }
    const XmlParseError& parseError() const { return m_error; }

    // The document node; its children are the declaration-less top-level nodes.
    XmlNode documentNode() const;
    XmlNode documentElement() const;
    // The whole document as text (declared as UTF-8).
    QString xml() const;

    // The path part of a "file://" address, or the text unchanged when it is not one.
    static QString pathOfFileAddress(const QString& address);
    static bool isFileAddress(const QString& address);
    // True when the bytes name their own encoding (byte-order mark or declaration).
    static bool hasOwnEncoding(const QByteArray& bytes);
    // The code point HTML 4 gives the entity `name` ("eacute"), 0 when none.
    static int htmlEntityCodePoint(const QByteArray& name);

private:
    enum class Reading { Strict, Recover };
    bool readFile(const QString& pathOrFileAddress, QByteArray* bytes, QByteArray* url);
    bool parse(const QByteArray& bytes, const char* encoding, const QByteArray& url,
               Reading reading = Reading::Strict);
    bool parseLeniently(const QByteArray& bytes, const char* encoding, const QByteArray& url);
    void reset();

    _xmlDoc* m_doc = nullptr;
    XmlParseError m_error;
    bool m_lenient = false;
};
