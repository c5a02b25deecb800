/*
 * Rewrites the references in a byte string so that a feed which is not well-formed can be read a
 * second time, leniently. repairReferences scans the bytes once. Any '<' that starts a CDATA
 * section, comment, processing instruction or DOCTYPE is copied whole up to the end that
 * sectionEnd finds. A DOCTYPE also passes through collectDeclared, which records the entity names
 * whose references must stay as written. Every '&' is treated as a numeric reference, a named
 * reference or a bare ampersand, and is then kept, converted, dropped or escaped. The input comes
 * back unchanged when nothing was rewritten.
 */
#include "platform/XmlRepair.h"

#include "platform/XmlDocument.h"

#include <QSet>
#include <QStringDecoder>

#include <cstring>

namespace {

// The XML 1.0 Char ranges: surrogates, U+FFFE, U+FFFF and most control characters fail, so "&#0;"
// and "&#xD800;" are rejected while "&#x1F600;" passes.
bool isXmlChar(quint64 c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// ASCII only. A byte of a multibyte letter is negative as a char and fails, so in "&café;" the
// name stops at "caf" and the ampersand is escaped.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The character of a predefined entity, or 0.
char predefinedChar(const QByteArray& name) {
    if (name == "amp")
        return '&';
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "quot")
        return '"';
    if (name == "apos")
        return '\'';
    return 0;
}

// Where the section that starts at `pos` ("<![CDATA[", "<!--", "<?",
// "<!DOCTYPE") ends, one past its last byte; -1 when none starts there.
qsizetype sectionEnd(const QByteArray& s, qsizetype pos) {
    // The length check comes before memcmp, so the comparison never reads past the end of the
    // bytes.
    const auto startsAt = [&](const char* what) {
        return s.size() - pos >= qsizetype(std::strlen(what)) &&
               std::memcmp(s.constData() + pos, what, std::strlen(what)) == 0;
    };
    // When a section is never closed, it runs to the end of the input, and nothing after an
    // unclosed "<!--" is repaired.
    const auto until = [&](const char* end) {
        const qsizetype at = s.indexOf(end, pos);
        return at < 0 ? s.size() : at + qsizetype(std::strlen(end));
    };
    if (startsAt("<![CDATA["))
        return until("]]>");
    if (startsAt("<!--"))
        return until("-->");
    if (startsAt("<?"))
        return until("?>");
    // Example: in "<!DOCTYPE r [<!ENTITY a 'x>'>]>" the two '>' inside the brackets are at depth 1
    // and are passed over, so the section ends only at the final '>'.
    if (startsAt("<!DOCTYPE")) {
        // The internal subset in brackets may hold '>' of its own.
        int depth = 0;
        for (qsizetype i = pos; i < s.size(); ++i) {
            if (s[i] == '[')
                ++depth;
            else if (s[i] == ']')
                --depth;
            else if (s[i] == '>' && depth <= 0)
                return i + 1;
        }
        // An unterminated DOCTYPE swallows the rest of the input, as other unclosed sections do.
        return s.size();
    }
    // An ordinary tag or end tag returns -1, so the caller copies only its '<' and keeps scanning
    // the attribute values for references.
    return -1;
}

// The general entities an internal subset declares: their references stay.
void collectDeclared(const QByteArray& s, qsizetype from, qsizetype to, QSet<QByteArray>& names) {
    // The step of 8 is the length of "<!ENTITY". A parameter entity ("<!ENTITY % p") has '%' where
    // the name would start, so it is not recorded, because only general-entity references appear
    // in content.
    for (qsizetype at = s.indexOf("<!ENTITY", from); at >= 0 && at < to;
         at = s.indexOf("<!ENTITY", at + 8)) {
        qsizetype j = at + 8;
        while (j < to && (s[j] == ' ' || s[j] == '\t' || s[j] == '\r' || s[j] == '\n'))
            ++j;
        const qsizetype start = j;
        while (j < to && isNameChar(s[j]))
            ++j;
        if (j > start)
            names.insert(s.mid(start, j - start));
    }
}

} // namespace

namespace xmlrepair {

bool isValidUtf8(const QByteArray& bytes) {
    // The whole input is decoded at once and the text is thrown away. Only the decoder's error
    // flag gives the result.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

QByteArray repairReferences(const QByteArray& s, bool* changed, Predefined predefined) {
    if (changed)
        *changed = false;
    // UTF-16 with a byte-order mark, or a zero byte among the first four (UTF-16 or UTF-32 without
    // one), is returned untouched with `changed` false, because the ASCII byte scan does not apply
    // to it.
    if (s.startsWith("\xFF\xFE") || s.startsWith("\xFE\xFF") || s.left(4).contains('\0'))
        return s;
    QByteArray out;
    // The extra 64 bytes make room for the few bytes each conversion adds, such as "&" growing to
    // "&amp;".
    out.reserve(s.size() + 64);
    const QByteArray ampersand = predefined == Predefined::Numeric ? "&#38;" : "&amp;";
    bool any = false;
    QSet<QByteArray> declared;
    qsizetype i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '<') {
            const qsizetype end = sectionEnd(s, i);
            if (end > i) {
                // Names are collected when the DOCTYPE is passed, so only references after it are
                // kept for a declared entity.
                if (s.mid(i, 9) == "<!DOCTYPE")
                    collectDeclared(s, i, end, declared);
                out.append(s.constData() + i, end - i);
                i = end;
                continue;
            }
            out += c;
            ++i;
            continue;
        }
        if (c != '&') {
            out += c;
            ++i;
            continue;
        }
        // A reference "&#N;", "&#xH;" or "&name;".
        qsizetype j = i + 1;
        if (j < s.size() && s[j] == '#') {
            ++j;
            const bool hex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
            if (hex)
                ++j;
            const qsizetype digits = j;
            quint64 value = 0;
            // Digits are capped at 12, so even 16^12 fits in quint64. A longer run stops on a
            // digit rather than ';' and falls through to escaping the ampersand.
            while (j < s.size() && j - digits < 12) {
                const char d = s[j];
                int v = -1;
                if (d >= '0' && d <= '9')
                    v = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    v = d - 'A' + 10;
                if (v < 0)
                    break;
                value = value * (hex ? 16 : 10) + quint64(v);
                ++j;
            }
            // Only digits followed directly by ';' count. "&#;" (no digits) and "&#12a;" leave the
            // loop and have their ampersand escaped, giving "&amp;#;".
            if (j > digits && j < s.size() && s[j] == ';') {
                // A well-formed reference to a forbidden character is dropped along with its '&#',
                // digits and ';'. Example: "a&#0;b" becomes "ab".
                if (isXmlChar(value))
                    out.append(s.constData() + i, j + 1 - i);
                else
                    any = true; // a character XML cannot hold: dropped
                i = j + 1;
                continue;
            }
        } else if (j < s.size() && isNameStart(s[j])) {
            // A name is cut off once it reaches 39 bytes. A longer name is then not followed by
            // ';', so only its ampersand is escaped and the name stays as text.
            while (j < s.size() && isNameChar(s[j]) && j - i < 40)
                ++j;
            if (j < s.size() && s[j] == ';') {
                const QByteArray name = s.mid(i + 1, j - i - 1);
                // In Numeric mode "&lt;" becomes "&#60;", the decimal value of the character that
                // predefinedChar returns.
                if (const char c = predefinedChar(name); c && predefined == Predefined::Numeric) {
                    out += "&#" + QByteArray::number(int(c)) + ';';
                    any = true;
                } else if (c || declared.contains(name)) {
                    out.append(s.constData() + i, j + 1 - i);
                } else if (const int code = XmlDocument::htmlEntityCodePoint(name)) {
                    out += "&#" + QByteArray::number(code) + ';';
                    any = true;
                } else {
                    // A name that is neither predefined, declared nor an HTML entity is escaped
                    // and shows as text. Example: "&foo;" becomes "&amp;foo;".
                    out += ampersand + name + ';';
                    any = true;
                }
                i = j + 1;
                continue;
            }
        }
        // Every '&' that does not complete a reference ends up here. Example: "?a=1&b=2" gives
        // "?a=1&amp;b=2", because after "b" comes '=' and not ';'.
        out += ampersand;
        any = true;
        ++i;
    }
    if (changed)
        *changed = any;
    // When nothing changed, the original array is returned rather than the copy that was built up.
    return any ? out : s;
}

} // namespace xmlrepair
