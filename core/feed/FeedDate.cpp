/*
 * Turns a feed's date text into a UTC QDateTime for ordering headlines. parse trims the text and
 * chooses readers by whether it opens with four digits: parseNumeric and then parseChinese for
 * year-first texts, parseRfc822 for the rest. Each reader matches one regular expression, turns
 * zone text into seconds through zoneOffset and passes the fields to build, which validates them,
 * places them at that offset and converts the result to UTC. Every failure along the way gives
 * nothing rather than a guessed instant.
 */
#include "core/feed/FeedDate.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace feeddate {

namespace {

// 1-12 for an English month name or its first three letters; 0 otherwise.
int monthNumber(QStringView name) {
    static const char* const kMonths[] = {"january",   "february", "march",    "april",
                                          "may",       "june",     "july",     "august",
                                          "september", "october",  "november", "december"};
    // At least three letters are needed; the three-letter prefixes of the twelve names are all
    // different, so any accepted name picks one month. A name longer than the full name, such as
    // "Mayday", matches none.
    if (name.size() < 3)
        return 0;
    const QString lower = name.toString().toLower();
    for (int m = 0; m < 12; ++m) {
        const QLatin1String full(kMonths[m]);
        // "Sept" is common enough to accept any leading part of the name.
        if (full.startsWith(lower))
            return m + 1;
    }
    return 0;
}

// Offset east of UTC in seconds for a zone text; nothing when it is not one.
std::optional<int> zoneOffset(const QString& zone) {
    if (zone.isEmpty())
        return 0;
    static const QRegularExpression numeric(
        QStringLiteral("^(?:GMT|UTC|UT)?([+-])(\\d{1,2})(?::?(\\d{2}))?$"),
        QRegularExpression::CaseInsensitiveOption);
    // Example: "+0530" gives 5 hours and 30 minutes, 19800 seconds; "GMT-8" gives -28800.
    const QRegularExpressionMatch m = numeric.match(zone);
    if (m.hasMatch()) {
        const int hours = m.captured(2).toInt();
        const int minutes = m.captured(3).toInt();
        // More than 14 hours or 59 minutes is no real offset, so the whole date is rejected.
        if (hours > 14 || minutes > 59)
            return std::nullopt;
        const int seconds = hours * 3600 + minutes * 60;
        return m.captured(1) == QLatin1String("-") ? -seconds : seconds;
    }
    static const QHash<QString, int> named = {
        {QStringLiteral("UT"), 0},          {QStringLiteral("UTC"), 0},
        {QStringLiteral("GMT"), 0},         {QStringLiteral("Z"), 0},
        {QStringLiteral("EST"), -5 * 3600}, {QStringLiteral("EDT"), -4 * 3600},
        {QStringLiteral("CST"), -6 * 3600}, {QStringLiteral("CDT"), -5 * 3600},
        {QStringLiteral("MST"), -7 * 3600}, {QStringLiteral("MDT"), -6 * 3600},
        {QStringLiteral("PST"), -8 * 3600}, {QStringLiteral("PDT"), -7 * 3600}};
    // The lookup is upper-cased, so "gmt" and "est" are accepted as well.
    const auto it = named.find(zone.toUpper());
    if (it != named.end())
        return *it;
    // Other letters (military zones, local names) carry no reliable offset:
    // the time is taken as UTC, as mail readers do.
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{1,5}$"));
    if (letters.match(zone).hasMatch())
        return 0;
    return std::nullopt;
}

std::optional<QDateTime> build(int year, int month, int day, int hour, int minute, int second,
                               int offsetSeconds, int msecs = 0) {
    // QTime rejects second 60, so a leap second is folded into the second before it.
    if (second == 60)
        second = 59; // a leap second
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msecs);
    // Impossible fields such as 31 April or hour 25 give nothing.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The fields are read as local time at the given offset and converted to UTC below.
    QDateTime at(date, time, Qt::OffsetFromUTC, offsetSeconds);
    if (!at.isValid())
        return std::nullopt;
    return at.toUTC();
}

std::optional<QDateTime> parseRfc822(const QString& text) {
    // The weekday is optional and may be followed by a dot or a comma, the parts of the date may
    // be separated by spaces or hyphens, and a parenthesised comment after the zone is ignored.
    static const QRegularExpression re(
        QStringLiteral("^(?:[A-Za-z]+\\.?\\s*,?\\s*)?"                          // weekday
                       "(\\d{1,2})[\\s-]+([A-Za-z]+)\\.?[\\s-]+(\\d{2}|\\d{4})" // date
                       "(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?"             // time
                       "\\s*([^\\s(]*)\\s*(?:\\(.*\\))?$"));                    // zone, comment
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int month = monthNumber(m.capturedView(2));
    if (month == 0)
        return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.capturedLength(3) == 2)
        year += year < 50 ? 2000 : 1900;
    const std::optional<int> offset = zoneOffset(m.captured(7));
    if (!offset)
        return std::nullopt;
    // Time groups that did not match are empty and read as 0, so a date without a time is
    // midnight.
    return build(year, month, m.captured(1).toInt(), m.captured(4).toInt(), m.captured(5).toInt(),
                 m.captured(6).toInt(), *offset);
}

// ISO 8601 and the numeric forms with a space or slashes.
std::optional<QDateTime> parseNumeric(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})([-/])(\\d{1,2})\\2(\\d{1,2})"
                       "(?:[T\\s]\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?)?"
                       "\\s*(Z|[+-]\\d{2}(?::?\\d{2})?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Upper-casing lets a lower-case "z" count as UTC.
    const std::optional<int> offset = zoneOffset(m.captured(9).toUpper());
    if (!offset)
        return std::nullopt;
    // Fractions of a second to the millisecond: ".5" is 500.
    const int msecs = (m.captured(8) + QStringLiteral("00")).left(3).toInt();
    return build(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                 m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt(), *offset,
                 msecs);
}

std::optional<QDateTime> parseChinese(const QString& text) {
    // Both ASCII and full-width colons are accepted in the time; these texts carry no zone and are
    // read as UTC.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})\\s*年\\s*(\\d{1,2})\\s*月\\s*(\\d{1,2})\\s*[日号]"
                       "(?:\\s*(\\d{1,2})[:：](\\d{2})(?:[:：](\\d{2}))?)?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return build(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                 m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), 0);
}

} // namespace

std::optional<QDateTime> parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Four digits open the numeric and Chinese forms; RFC 822 opens with a
    // weekday or a day of one or two digits.
    const bool yearFirst = trimmed.size() > 4 && std::all_of(trimmed.begin(), trimmed.begin() + 4,
                                                             [](QChar c) { return c.isDigit(); });
    if (yearFirst) {
        // A year-first text that is not numeric gets one more try as the Chinese form.
        if (std::optional<QDateTime> at = parseNumeric(trimmed))
            return at;
        return parseChinese(trimmed);
    }
    return parseRfc822(trimmed);
}

} // namespace feeddate
