/*
 * Converts text between Unicode and code page 936. Encoding looks up a table built on first use:
 * every BMP code point is run through iconv's CP936 encoder, and only those whose bytes GB18030
 * decodes back to the same unit are kept. Anything the table lacks is written as a numeric
 * character reference. Decoding runs iconv's GB18030 decoder over the buffer, replaces each byte
 * it stops at with U+FFFD and resumes after it.
 */
#include "platform/Cp936.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// For every BMP code point: its code page bytes (one byte below 0x80, else two
// bytes as lead << 8 | trail), or 0 when it cannot be written and read back.
using Table = std::array<quint16, 0x10000>;

// Converts inLen bytes in one pass. The output doubles whenever iconv reports E2BIG, and *complete
// turns false on any other error or when the final flush fails.
QByteArray convert(iconv_t cd, const char* in, size_t inLen, bool* complete) {
    QByteArray out;
    // Four bytes per input byte, plus slack, covers most conversions without a resize.
    out.resize(qsizetype(inLen * 4 + 16));
    char* inPtr = const_cast<char*>(in);
    size_t inLeft = inLen;
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    *complete = true;
    // Resets the descriptor's shift state, because the table build reuses the same descriptors for
    // every code point.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            continue;
        if (errno == E2BIG) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        *complete = false;
        break;
    }
    // The closing flush runs only when all of the input was taken.
    if (inLeft == 0) {
        size_t r = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        if (r == size_t(-1))
            *complete = false;
    }
    out.resize(outPtr - out.data());
    return out;
}

const Table& table() {
    static std::unique_ptr<Table> t;
    static std::once_flag once;
    // call_once builds the table once, even with concurrent first callers; later callers get the
    // finished table.
    std::call_once(once, [] {
        t = std::make_unique<Table>();
        t->fill(0);
        // ASCII maps to itself without iconv, so these entries are filled even when iconv_open
        // fails.
        for (char32_t c = 1; c < 0x80; ++c)
            (*t)[c] = quint16(c);
        iconv_t enc = iconv_open("CP936", "UTF-16LE");
        iconv_t dec = iconv_open("UTF-16LE", "GB18030");
        if (enc == iconv_t(-1) || dec == iconv_t(-1))
            return; // only ASCII is then written as itself
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const char16_t u = char16_t(c);
            bool ok = false;
            const QByteArray bytes = convert(enc, reinterpret_cast<const char*>(&u), 2, &ok);
            // A table entry holds at most two bytes, so longer or empty results leave the code
            // point at 0.
            if (!ok || bytes.size() < 1 || bytes.size() > 2)
                continue;
            bool back = false;
            const QByteArray round = convert(dec, bytes.constData(), size_t(bytes.size()), &back);
            // The bytes must decode to exactly the one starting UTF-16 unit. Otherwise the entry
            // stays 0 and the character is written as a reference.
            if (!back || round.size() != 2 ||
                *reinterpret_cast<const char16_t*>(round.constData()) != u)
                continue;
            (*t)[c] = bytes.size() == 1 ? quint16(quint8(bytes[0]))
                                        : quint16(quint8(bytes[0]) << 8 | quint8(bytes[1]));
        }
        iconv_close(enc);
        iconv_close(dec);
    });
    return *t;
}

} // namespace

namespace cp936 {

bool canEncode(char32_t codePoint) {
    // Code point 0 and anything above the BMP never count as encodable.
    return codePoint < 0x10000 && codePoint != 0 && table()[codePoint] != 0;
}

QByteArray fromUnicode(QStringView text) {
    QByteArray out;
    appendFromUnicode(out, text);
    return out;
}

void appendFromUnicode(QByteArray& out, QStringView text) {
    const Table& t = table();
    const qsizetype n = text.size();
    const char16_t* s = reinterpret_cast<const char16_t*>(text.data());
    // Written through a raw cursor: pages and cache files run to megabytes.
    // Two bytes per UTF-16 unit hold everything but character references,
    // which make room for themselves.
    qsizetype pos = out.size();
    // n * 2 + 16 is enough for every character the table holds, because each UTF-16 unit yields at
    // most two bytes; only references need more room.
    out.resize(pos + n * 2 + 16);
    char* base = out.data();
    // Grows to fit the reference plus two bytes for each unit still left, so later plain writes
    // need no check; base is taken again because resize can move the buffer.
    const auto ensure = [&](qsizetype more) {
        if (pos + more > out.size()) {
            out.resize(std::max(out.size() * 2, pos + more));
            base = out.data();
        }
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i];
        // NUL is not written raw: table entry 0 is 0, so it becomes &#0;.
        if (u < 0x80 && u != 0) {
            base[pos++] = char(u);
            continue;
        }
        char32_t cp = u;
        // A valid pair gives a code point above the BMP, which the table cannot hold, so it is
        // written as a reference; for example, U+1F600 becomes &#128512;.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            cp = QChar::surrogateToUcs4(u, s[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(u)) {
            cp = 0xFFFD; // a lone surrogate carries no character
        }
        const quint16 code = cp < 0x10000 ? t[cp] : 0;
        if (code == 0) {
            const QByteArray ref = "&#" + QByteArray::number(quint32(cp)) + ';';
            ensure(ref.size() + 2 * (n - i));
            memcpy(base + pos, ref.constData(), size_t(ref.size()));
            pos += ref.size();
        } else if (code < 0x100) {
            base[pos++] = char(code);
        } else {
            base[pos++] = char(code >> 8);
            base[pos++] = char(code & 0xFF);
        }
    }
    out.resize(pos);
}

QString toUnicode(const QByteArray& bytes) {
    iconv_t dec = iconv_open("UTF-16LE", "GB18030");
    // Without a GB18030 decoder, the bytes are read as Latin-1.
    if (dec == iconv_t(-1))
        return QString::fromLatin1(bytes);
    QString result;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        bool ok = false;
        // Convert as much as possible; on a bad byte, emit U+FFFD and skip it.
        char* inPtr = const_cast<char*>(bytes.constData() + pos);
        size_t inLeft = size_t(bytes.size() - pos);
        QByteArray out;
        out.resize(qsizetype(inLeft * 4 + 16));
        char* outPtr = out.data();
        size_t outLeft = size_t(out.size());
        iconv(dec, nullptr, nullptr, nullptr, nullptr);
        const size_t r = iconv(dec, &inPtr, &inLeft, &outPtr, &outLeft);
        ok = r != size_t(-1);
        result.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(out.constData()),
                                         (outPtr - out.data()) / 2));
        // pos moves past everything iconv took. On an error, the byte at pos is the one it stopped
        // at, and it is replaced and skipped; for example, 41 FF 42 gives A, then U+FFFD, then B
        // on the next pass.
        pos = bytes.size() - qsizetype(inLeft);
        if (!ok) {
            result.append(QChar(0xFFFD));
            ++pos;
        }
    }
    iconv_close(dec);
    return result;
}

} // namespace cp936
