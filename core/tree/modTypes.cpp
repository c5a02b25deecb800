/*
 * Holds helpers used by the tree code: finding the program folder, writing text as CDATA sections,
 * trimming blanks and checking or deleting files. The program folder is an override set by
 * setProgramDir, or else a choice made once per run by programFolder. appendCData first scans the
 * text cheaply with goesInAsItIs and copies it whole when it can. Otherwise it makes a slower pass
 * over each character, splitting sections around "]]>" and turning characters that cannot go in as
 * they are into numeric references. The byte overload builds the QString form in that case and
 * then encodes it.
 */
#include "core/tree/modTypes.h"

#include "core/tree/ProgramFolder.h"
#include "platform/Cp936.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Empty until setProgramDir stores something, and an empty value means there is no override.
QString& programDirOverride() {
    static QString dir;
    return dir;
}

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Plain text goes into the section as it is.
bool isPlain(char32_t c) {
    // A carriage return is never plain. It goes out as &#13; so that the parser's line-end
    // handling does not turn it into a line feed.
    return c != 0xD && isXmlChar(c) && (c < 0x80 || cp936::canEncode(c));
}

// True when the text needs no splitting and no character references.
bool goesInAsItIs(const QString& text) {
    // Printable ASCII, tab and line feed pass at once. Any surrogate sends the text down the slow
    // path, even a valid pair the code page could hold. For example, "a]]>b" returns false at
    // index 1.
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = s[i];
        if (u == u']') {
            if (i + 2 < size && s[i + 1] == u']' && s[i + 2] == u'>')
                return false;
        } else if (!((u >= 0x20 && u < 0x80) || u == 0x9 || u == 0xA)) {
            if (QChar::isSurrogate(u) || !isPlain(u))
                return false;
        }
    }
    return true;
}

} // namespace

namespace modTypes {

// Decided once per run, when first asked after the application object exists
// (the user's data folder is named after the application).
const programFolder::Choice& runningChoice() {
    // A static local, so programFolder::choose runs once, on the first call. It is only reached
    // from programDir and programDirFailure after they have checked that the application object
    // exists.
    static const programFolder::Choice choice =
        programFolder::choose(programFolder::runningPlaces());
    return choice;
}

QString programDir() {
    QString dir = programDirOverride();
    if (dir.isEmpty())
        dir = QCoreApplication::instance() ? runningChoice().dir : QDir::currentPath();
    // Strips trailing separators but never the last character, so "C:\Data\\" becomes "C:\Data"
    // while "/" stays "/".
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    return dir;
}

QString programDirFailure() {
    if (!programDirOverride().isEmpty() || !QCoreApplication::instance())
        return {};
    return runningChoice().failure;
}

void setProgramDir(const QString& dir) {
    programDirOverride() = dir;
}

void appendCData(QString& out, const QString& text) {
    static const QLatin1String open("<![CDATA[");
    static const QLatin1String close("]]>");

    out += open;
    if (goesInAsItIs(text)) {
        out += text;
        out += close;
        return;
    }
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        char32_t cp = u;
        qsizetype width = 1;
        // A high surrogate followed by a low one becomes one code point of width 2. A surrogate
        // without its partner is skipped.
        if (QChar::isHighSurrogate(u) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(u, text.at(i + 1).unicode());
            width = 2;
        } else if (QChar::isSurrogate(u)) {
            continue; // a lone surrogate is no character
        }
        // Ends the section after "]]" and opens a new one with ">". For example, "x]]>y" gives
        // <![CDATA[x]]]]><![CDATA[>y]]>, which reads back as "x]]>y".
        if (u == u']' && QStringView(text).mid(i, 3) == close) {
            out += QLatin1String("]]]]><![CDATA[>");
            i += 2;
            continue;
        }
        if (isXmlChar(cp)) {
            if (isPlain(cp)) {
                out += QStringView(text).mid(i, width);
            } else {
                out += close;
                // A carriage return, for example, becomes "]]>&#13;<![CDATA[". The text "\r" alone
                // therefore gives two empty sections around the reference.
                out += QLatin1String("&#") + QString::number(quint32(cp)) + QLatin1Char(';');
                out += open;
            }
        }
        // Skips the low surrogate of a pair that has already been written.
        i += width - 1;
    }
    out += close;
}

void appendCData(QByteArray& out, const QString& text) {
    // The slow-path result holds only ASCII references and characters that cp936::canEncode
    // accepted, so the whole section can be converted to bytes.
    if (!goesInAsItIs(text)) {
        QString section;
        appendCData(section, text);
        cp936::appendFromUnicode(out, section);
        return;
    }
    appendBytes(out, "<![CDATA[");
    cp936::appendFromUnicode(out, text);
    appendBytes(out, "]]>");
}

QString wrapCData(const QString& text) {
    QString out;
    appendCData(out, text);
    return out;
}

QStringView trimSpacesView(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.sliced(start, end - start);
}

QString trimSpaces(const QString& text) {
    const QStringView trimmed = trimSpacesView(text);
    // When nothing was trimmed, the original string is returned instead of a new one built from
    // the view.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

bool fileExists(const QString& path) {
    const QFileInfo info(path);
    // A directory at the path counts as not existing.
    return info.exists() && info.isFile();
}

void eraseFile(const QString& path) {
    QFile::remove(path);
}

} // namespace modTypes
