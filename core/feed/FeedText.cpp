#include "core/feed/FeedText.h"

#include "core/tree/modTypes.h"

namespace feedtext {

QString compareForm(const QString& text) {
    return modTypes::trimSpaces(text).toUpper();
}

qint32 statusFromWord(const QString& word) {
    const QString w = modTypes::trimSpaces(word);
    if (w.compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0)
        return 1;
    if (w.compare(QLatin1String("Deleted"), Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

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
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '\'':
            out += QLatin1String("&apos;");
            break;
        // A parser folds raw line breaks and tabs in attributes to blanks.
        case '\t':
            out += QLatin1String("&#9;");
            break;
        case '\n':
            out += QLatin1String("&#10;");
            break;
        case '\r':
            out += QLatin1String("&#13;");
            break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() < 0xFFFE)
                out += c; // other control characters are no XML characters
        }
    }
    out += QLatin1Char('\'');
}

} // namespace feedtext
