#pragma once

// The textual repairs of a second, lenient reading of a feed that is not
// well-formed XML. Only references are touched, and only outside CDATA
// sections, comments, processing instructions and the DOCTYPE:
//  - an HTML entity the document cannot declare ("&nbsp;", "&eacute;")
//    becomes its numeric character reference;
//  - a character reference to a character XML forbids ("&#0;") is dropped;
//  - an ampersand that starts no reference ("?a=1&b=2") is escaped, and so
//    is an entity that neither XML nor HTML knows, which stays visible as text.
// Works on the bytes of any encoding in which '&', ';' and '<' are the ASCII
// bytes and never part of another character (UTF-8, the ISO and Windows code
// pages, GBK, Big5, Shift_JIS, EUC); UTF-16 is returned unchanged.

#include <QByteArray>

namespace xmlrepair {

enum class Predefined {
    Kept,   // "&amp;" and its four siblings stay as they are
    Numeric // ...become "&#38;" and so on: libxml2's recovery drops every
            // entity reference once the document is found not well-formed
};

// The repaired bytes; `changed` tells whether anything was rewritten.
QByteArray repairReferences(const QByteArray& bytes, bool* changed = nullptr,
                            Predefined predefined = Predefined::Kept);

// True when the bytes are valid UTF-8 throughout.
bool isValidUtf8(const QByteArray& bytes);

} // namespace xmlrepair
