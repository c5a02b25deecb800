// Feed dates read into instants, and the orders the headline list sorts by.

#include "core/feed/FeedDate.h"
#include "core/feed/HeadlineOrder.h"

#include <gtest/gtest.h>

namespace {

// Expected instants are written as UTC in ISO form; an empty one means the
// text must not be read as a date.
struct DateCase {
    const char* text;
    const char* utc;
};

TEST(FeedDate, RealWorldTexts) {
    const DateCase cases[] = {
        // RFC 822 as RSS 2.0 feeds write it.
        {"Sun, 13 Dec 2026 06:00:00 GMT", "2026-12-13T06:00:00"},
        {"Sun, 13 Dec 2026 14:00:00 +0800", "2026-12-13T06:00:00"},
        {"Sat, 12 Dec 2026 22:00:00 -0800", "2026-12-13T06:00:00"},
        // The variants feeds really use.
        {"13 Dec 2026 06:00:00 GMT", "2026-12-13T06:00:00"},      // no weekday
        {"Sun, 13 Dec 26 06:00:00 GMT", "2026-12-13T06:00:00"},   // two-digit year
        {"Mon, 13 Dec 99 06:00:00 GMT", "1999-12-13T06:00:00"},   // 19xx
        {"Sun, 3 Jan 2027 06:00 +0000", "2027-01-03T06:00:00"},   // one-digit day, no seconds
        {"Sun, 13 Dec 2026 01:00:00 EST", "2026-12-13T06:00:00"}, // named zones
        {"Sun, 13 Dec 2026 00:00:00 CST", "2026-12-13T06:00:00"},
        {"Sat, 12 Dec 2026 22:00:00 PST", "2026-12-13T06:00:00"},
        {"Sun, 13 Dec 2026 06:00:00 UT", "2026-12-13T06:00:00"},
        {"Sun, 13 Dec 2026 06:00:00 Z", "2026-12-13T06:00:00"},
        {"Sun, 13 Dec 2026 14:00:00 +08:00", "2026-12-13T06:00:00"}, // colon in the zone
        {"Sun, 13 Dec 2026 14:00:00 GMT+8", "2026-12-13T06:00:00"},
        {"Sun, 13 Dec 2026 14:00:00 +0800 (CST)", "2026-12-13T06:00:00"}, // comment
        {"Sunday, 13 December 2026 06:00:00 GMT", "2026-12-13T06:00:00"}, // full names
        {"sun, 13 dec 2026 06:00:00 gmt", "2026-12-13T06:00:00"},         // lower case
        {"Sun, 13 Sept 2026 06:00:00 GMT", "2026-09-13T06:00:00"},
        {"Sun, 13 Dec 2026 06:00:00", "2026-12-13T06:00:00"}, // no zone: UTC
        {"  Sun, 13 Dec 2026 06:00:00 GMT \r\n", "2026-12-13T06:00:00"},
        {"Sun,13 Dec 2026 06:00:00 GMT", "2026-12-13T06:00:00"},
        {"31 Dec 2026 23:59:60 GMT", "2026-12-31T23:59:59"}, // a leap second
        // ISO 8601 / Atom.
        {"2026-12-13T06:00:00Z", "2026-12-13T06:00:00"},
        {"2026-12-13T14:00:00+08:00", "2026-12-13T06:00:00"},
        {"2026-12-13T01:00:00-05:00", "2026-12-13T06:00:00"},
        {"2026-12-13T14:00:00+0800", "2026-12-13T06:00:00"},
        {"2026-12-13T06:00:00.123456Z", "2026-12-13T06:00:00.123"},
        {"2026-12-13T06:00:00,5+00:00", "2026-12-13T06:00:00.500"},
        {"2026-12-13T06:00:00", "2026-12-13T06:00:00"}, // no zone: UTC
        {"2026-12-13T06:00Z", "2026-12-13T06:00:00"},
        {"2026-12-13", "2026-12-13T00:00:00"},
        // The common numeric and Chinese forms.
        {"2026-12-13 06:00:00", "2026-12-13T06:00:00"},
        {"2026-12-13 6:05", "2026-12-13T06:05:00"},
        {"2026/12/13 06:00:00", "2026-12-13T06:00:00"},
        {"2026/1/3", "2026-01-03T00:00:00"},
        {"2026年12月13日", "2026-12-13T00:00:00"},
        {"2026年1月3日", "2026-01-03T00:00:00"},
        {"2026年12月13日 14:30", "2026-12-13T14:30:00"},
        {"2026 年 12 月 13 日", "2026-12-13T00:00:00"},
        // Not dates.
        {"", ""},
        {"NON", ""},
        {"   ", ""},
        {"yesterday", ""},
        {"32 Dec 2026 06:00:00 GMT", ""},
        {"30 Feb 2026 06:00:00 GMT", ""},
        {"13 Foo 2026 06:00:00 GMT", ""},
        {"13 Dec 2026 25:00:00 GMT", ""},
        {"13 Dec 2026 06:00:00 +9999", ""},
        {"2026-13-01", ""},
        {"2026-12-13T06:00:00 nonsense", ""},
        {"2026-12/13", ""},
        {"2026年13月1日", ""},
        {"20261213", ""},
        {"<b>Sun, 13 Dec 2026</b>", ""},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QDateTime> at = feeddate::parse(QString::fromUtf8(c.text));
        if (*c.utc == '\0') {
            EXPECT_FALSE(at.has_value()) << at->toString(Qt::ISODateWithMs).toStdString();
            continue;
        }
        ASSERT_TRUE(at.has_value());
        EXPECT_EQ(at->timeSpec(), Qt::UTC);
        QDateTime expected = QDateTime::fromString(QString::fromUtf8(c.utc), Qt::ISODateWithMs);
        expected.setTimeSpec(Qt::UTC);
        EXPECT_EQ(at->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch())
            << at->toString(Qt::ISODateWithMs).toStdString();
    }
}

QList<QString> texts(std::initializer_list<const char*> list) {
    QList<QString> out;
    for (const char* t : list)
        out << QString::fromUtf8(t);
    return out;
}

TEST(HeadlineOrder, DatesNewestFirstUndatedLastEitherWay) {
    const QList<QString> dates = texts({
        "NON",                           // 0
        "Sun, 13 Dec 2026 06:00:00 GMT", // 1: same instant as 3
        "2026-12-14T08:00:00+08:00",     // 2: 00:00 UTC on the 14th, newest
        "2026-12-13 06:00:00",           // 3
        "garbage",                       // 4
        "2026年12月1日",                 // 5: oldest
        "Sat, 12 Dec 26 23:00:00 -0800", // 6: 07:00 UTC on the 13th
    });
    EXPECT_EQ(headlineorder::order(dates, headlineorder::Column::Date, false),
              (QList<qsizetype>{2, 6, 1, 3, 5, 0, 4}));
    EXPECT_EQ(headlineorder::order(dates, headlineorder::Column::Date, true),
              (QList<qsizetype>{5, 1, 3, 6, 2, 0, 4}));
}

TEST(HeadlineOrder, TitlesByCollationReversible) {
    const QList<QString> titles =
        texts({"banana", "Apple", "北京", "apple", "10 things", "2 things", "安全"});
    // Numbers by value, then Chinese by pinyin (an'quan before bei'jing), as
    // Chinese collation orders scripts, then Latin without regard to case,
    // equal titles in their present order.
    EXPECT_EQ(headlineorder::order(titles, headlineorder::Column::Title, false),
              (QList<qsizetype>{5, 4, 6, 2, 1, 3, 0}));
    EXPECT_EQ(headlineorder::order(titles, headlineorder::Column::Title, true),
              (QList<qsizetype>{0, 1, 3, 2, 6, 4, 5}));
}

TEST(HeadlineOrder, EmptyAndAllUndatedKeepFeedOrder) {
    EXPECT_TRUE(headlineorder::order({}, headlineorder::Column::Date, false).isEmpty());
    EXPECT_EQ(headlineorder::order(texts({"NON", "", "x"}), headlineorder::Column::Date, false),
              (QList<qsizetype>{0, 1, 2}));
}

} // namespace
