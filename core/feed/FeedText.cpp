/*
 * Text helpers for feed data: a compare form for matching titles, links and dates, the mapping
 * between item status numbers and their words, and builders that append cache-file lines to a
 * caller's string. The append functions only concatenate. appendElement and appendGuid each write
 * a whole line ending in CR LF. openEmptyElement leaves the tag open for appendAttribute calls and
 * a closing "/>" that the caller adds.
 */
#include "core/feed/FeedText.h"

#include "core/feed/MarkupEscape.h"

#include "core/tree/modTypes.h"

#include <algorithm>

namespace feedtext {

QString compareForm(const QString& text) {
    return modTypes::trimSpaces(text).toUpper();
}

bool hasCompareForm(const QString& text, const QString& form) {
    const QStringView view = modTypes::trimSpacesView(text);
    const auto ascii = [](QChar c) { return c.unicode() < 0x80; };
    // Outside ASCII, upper case may change the length (a sharp s): the whole rule.
    if (!std::all_of(view.begin(), view.end(), ascii))
        return compareForm(text) == form;
    if (view.size() != form.size())
        return false;
    for (qsizetype i = 0; i < view.size(); ++i) {
        const char16_t c = view[i].unicode();
        const char16_t upper = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
        if (upper != form[i].unicode())
            return false;
    }
    return true;
}

qint32 statusFromWord(const QString& word) {
    const QString w = modTypes::trimSpaces(word);
    // " read " and "READ" give 1; "New", an empty text or an unknown word give 0.
    if (w.compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0)
        return 1;
    if (w.compare(QLatin1String("Deleted"), Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

// Inverse of statusFromWord for 1 and 2; every other number, including 0 and out-of-range values,
// is written as "New".
QLatin1String statusWord(qint32 status) {
    switch (status) {
    case 1:
        return QLatin1String("Read");
    case 2:
        return QLatin1String("Deleted");
    default:
        return QLatin1String("New");
    }
}

void appendElement(QString& out, const char* indent, const char* name, const QString& value) {
    out += QLatin1String(indent);
    out += QLatin1Char('<');
    out += QLatin1String(name);
    out += QLatin1Char('>');
    modTypes::appendCData(out, value);
    out += QLatin1String("</");
    out += QLatin1String(name);
    out += QLatin1String(">\r\n");
}

void appendGuid(QString& out, const char* indent, const char* name, const QString& value) {
    out += QLatin1String(indent);
    out += QLatin1Char('<');
    out += QLatin1String(name);
    out += QLatin1String(" isPermaLink='false'>");
    modTypes::appendCData(out, value);
    out += QLatin1String("</");
    out += QLatin1String(name);
    out += QLatin1String(">\r\n");
}

void openEmptyElement(QString& out, const char* indent, const char* name) {
    out += QLatin1String(indent);
    out += QLatin1Char('<');
    out += QLatin1String(name);
}

void appendAttribute(QString& out, const char* name, const QString& value) {
    out += QLatin1Char(' ');
    out += QLatin1String(name);
    out += QLatin1String("='");
    out += markup::escaped(value, markup::Place::AttributeValue);
    out += QLatin1Char('\'');
}

} // namespace feedtext
