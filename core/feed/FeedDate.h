#pragma once

// Dates as feeds write them, read into instants so that headlines can be
// ordered by time. The text shown to the user stays the feed's own.

#include <QDateTime>

#include <optional>

namespace feeddate {

// The instant a feed's date text names, in UTC; nothing for an empty or
// unreadable text. Understood:
// - RFC 822 and its real-world variants: the weekday optional, full or short
//   month and day names in any letter case, two-digit years (00-49 are
//   20xx, 50-99 are 19xx), seconds optional, zones as +hhmm, +hh:mm, UT,
//   GMT, UTC, Z or a North American name; no zone is UTC.
// - ISO 8601 / Atom: yyyy-MM-ddTHH:mm[:ss[.fff]] with Z, +hh:mm, +hhmm or no
//   zone (UTC), and a bare yyyy-MM-dd.
// - "yyyy-MM-dd HH:mm[:ss]" and "yyyy/MM/dd HH:mm[:ss]", as UTC.
// - "yyyy年M月d日", optionally followed by a time of day.
std::optional<QDateTime> parse(const QString& text);

} // namespace feeddate
