// Lists filled aside and handed on: the window's lists end up exactly as if
// they had been filled directly, and hold nothing of what they held before.

#include "core/feed/DeferredLists.h"
#include "support/MemoryLists.h"

#include <gtest/gtest.h>

namespace {

// What a channel's fill does to the lists: rows (one refused as a second row
// with a listed key), dates, descriptions and the drawn list's captions.
void fillChannel(NewsLists lists) {
    lists.headlines.clear();
    lists.descriptions.clear();
    lists.lsmRSS.clear();
    const struct {
        const char *key, *title, *icon, *date, *description;
    } rows[] = {
        {"http://a/1", "一", "c", "Mon, 01 Jan 2024", "甲"}, {"http://a/2", "二", "b", "NON", ""},
        {"http://a/1", "一again", "c", "x", "never"},        {"", "no key", "d", nullptr, nullptr},
        {"", "no key either", "d", nullptr, nullptr},
    };
    for (const auto& r : rows) {
        if (!lists.headlines.addRow(QString::fromUtf8(r.key), QString::fromUtf8(r.title),
                                    QString::fromUtf8(r.icon)))
            continue;
        if (r.date)
            lists.headlines.setColumn2(QString::fromUtf8(r.date));
        if (r.description)
            lists.descriptions.addRow(QString::fromUtf8(r.description));
        lists.lsmRSS.setCaptionFont(QString::fromUtf8(r.key), true, 9);
        lists.lsmRSS.setCaption(QString::fromUtf8(r.key), true, 0xFF0000);
    }
}

} // namespace

TEST(DeferredLists, HandedOnTheyEqualListsFilledDirectly) {
    testsupport::MemoryLists direct;
    fillChannel(direct.lists);

    DeferredLists aside;
    aside.addRow(QStringLiteral("http://stale/"), QStringLiteral("left from before"),
                 QStringLiteral("c"));
    fillChannel(aside.lists());
    EXPECT_EQ(aside.headlineCount(), 4);

    testsupport::MemoryLists window;
    window.headlines.addRow(QStringLiteral("http://old/"), QStringLiteral("old"),
                            QStringLiteral("b"));
    window.descriptions.addRow(QStringLiteral("old"));
    NewsLists target = window.lists;
    aside.applyTo(target);
    EXPECT_EQ(window.headlines.rows, direct.headlines.rows);
    EXPECT_EQ(window.descriptions.rows, direct.descriptions.rows);
    EXPECT_EQ(window.drawn.clears, 1);
    EXPECT_EQ(window.drawn.lookups, direct.drawn.lookups);
}

TEST(DeferredLists, NothingFilledEmptiesTheTarget) {
    testsupport::MemoryLists window;
    fillChannel(window.lists);
    DeferredLists aside;
    NewsLists target = window.lists;
    aside.applyTo(target);
    EXPECT_TRUE(window.headlines.rows.isEmpty());
    EXPECT_TRUE(window.headlines.keys.isEmpty());
    EXPECT_TRUE(window.descriptions.rows.isEmpty());
}
