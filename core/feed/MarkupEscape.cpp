/*
 * Escapes text character by character into a new string, with the five markup characters always
 * becoming references.
 */
#include "core/feed/MarkupEscape.h"

namespace markup {

QString escaped(const QString& text, Place place) {
    const bool attribute = place == Place::AttributeValue;
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\t':
        case '\n':
        case '\r':
            // In an attribute, "a\tb" becomes "a&#9;b"; in text the character is kept as it is.
            if (attribute)
                out += QLatin1String("&#") + QString::number(c.unicode()) + QLatin1Char(';');
            else
                out += c;
            break;
        default:
            // Attribute values drop other characters below 0x20 as well as U+FFFE and U+FFFF; text
            // keeps everything.
            if (!attribute || (c.unicode() >= 0x20 && c.unicode() < 0xFFFE))
                out += c;
        }
    }
    return out;
}

} // namespace markup
