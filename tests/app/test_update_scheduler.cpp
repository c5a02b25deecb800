// The update scheduler's rules, driven by calling its ticks: no widgets, no
// timers, no waiting.

#include "app/UpdateScheduler.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"

#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

using Mode = UpdateScheduler::Mode;

namespace {

// The window as the scheduler sees it: a tree of entries, the rows of both
// walks by key, and a record of what was merged, shown and announced.
struct FakeHost : UpdateScheduler::Host {
    // findEntry searches this tree by key. Search also finds entries nested inside folders, which
    // the walk test relies on for "inner" and "deep".
    clsProject project;
    // The rows of the tree walk and the custom-list walk, in order. A key here may name no entry
    // at all.
    QStringList treeKeys, listKeys;
    QString selected;
    QStringList merged, announced, shown, statuses;
    QStringList news;                 // keys whose merge finds something new
    QHash<QString, QString> failures; // keys whose merge fails, and why
    std::function<void(const QString&)> duringMerge;
    // Each merge raises `depth` while it runs. `deepest` stays 1 only if no merge ever started
    // inside another, which is how the tests detect two fetches at once.
    int depth = 0, deepest = 0;

    qint32 walkCount(bool customList) override {
        return qint32((customList ? listKeys : treeKeys).size());
    }
    QString walkKey(bool customList, qint32 position) override {
        // Positions are 1-based. A position past the end gives an empty key, not a crash.
        return (customList ? listKeys : treeKeys).value(position - 1);
    }
    std::shared_ptr<clsItem> findEntry(const QString& key) override {
        return project.objColItems.Search(key);
    }
    QString selectedKey() override { return selected; }
    void setStatus(const QString& text) override { statuses << text; }
    // The hook runs while `depth` is raised, so a scheduler call made from inside it counts as a
    // call during a fetch.
    bool merge(clsItem& entry) override {
        merged << entry.strKey;
        deepest = qMax(deepest, ++depth);
        if (duringMerge)
            duringMerge(entry.strKey);
        --depth;
        return news.contains(entry.strKey);
    }
    // An empty string means the merge succeeded. Keys in `failures` report their text as the
    // failure reason.
    QString mergeFailure(const clsItem& entry) override { return failures.value(entry.strKey); }
    void announce(const QString& title) override { announced << title; }
    void showEntry(const QString& key) override { shown << key; }
    void stateChanged() override {}

    QString add(colItems& level, qint32 kind, const QString& title) {
        // The address is never fetched, because merge is faked. Only the returned key matters to
        // the tests.
        return level.Add(kind, title, QStringLiteral("http://127.0.0.1:9/") + title, {}, {})
            ->strKey;
    }
};

struct Scheduler {
    FakeHost host;
    UpdateScheduler s;
    // The scheduler reaches the window only through the host, so it must be set before any tick.
    Scheduler() { s.setHost(&host); }

    // Interval passes: the counter starts a walk.
    void startWalk() {
        // A counter of timenew * 60 + 1 (301 for the default 5 minutes) is the value at which the
        // next counterTick starts a walk, as the counter test shows.
        s.counter = s.timenew * 60 + 1;
        s.counterTick();
    }
    // Merge ticks until the walk is over (bounded).
    void finishWalk() {
        // The limit of 100 ticks keeps a walk that never ends from hanging the test. A passing
        // walk ends far sooner.
        for (int i = 0; i < 100 && s.mergeOn; ++i)
            s.mergeTick();
    }
};

} // namespace

TEST(UpdateSchedulerSetting, ParseAndWrite) {
    struct Case {
        const char* text;
        bool valid;
        qint32 position;
        Mode mode;
    };
    // From the table: "time" and "allc" keep a position only in 0..15 and otherwise read it as 0,
    // "canc" keeps any number, a non-numeric or missing number reads as 0, and only the exact
    // lower-case words are valid.
    const Case cases[] = {
        {"12 time", true, 12, Mode::CustomList},  {"0 allc", true, 0, Mode::AllChannels},
        {"15 allc", true, 15, Mode::AllChannels}, {"16 time", true, 0, Mode::CustomList},
        {"20 allc", true, 0, Mode::AllChannels},  {"-1 allc", true, 0, Mode::AllChannels},
        {"9 canc", true, 9, Mode::Stopped},       {"20 canc", true, 20, Mode::Stopped},
        {"-1 canc", true, -1, Mode::Stopped},     {"xx time", true, 0, Mode::CustomList},
        {"", false, 0, Mode::AllChannels},        {"3 tim", false, 0, Mode::AllChannels},
        {"3 TIME", false, 0, Mode::AllChannels},  {"time", true, 0, Mode::CustomList},
    };
    for (const Case& c : cases) {
        const auto setting = UpdateScheduler::parseSetting(QString::fromUtf8(c.text));
        EXPECT_EQ(setting.valid, c.valid) << c.text;
        if (!c.valid)
            continue;
        EXPECT_EQ(setting.position, c.position) << c.text;
        EXPECT_EQ(setting.mode, c.mode) << c.text;
    }
    // settingText writes the "position word" form that parseSetting reads.
    EXPECT_EQ(UpdateScheduler::settingText(3, Mode::CustomList), QStringLiteral("3 time"));
    EXPECT_EQ(UpdateScheduler::settingText(12, Mode::AllChannels), QStringLiteral("12 allc"));
    EXPECT_EQ(UpdateScheduler::settingText(-1, Mode::Stopped), QStringLiteral("-1 canc"));
}

TEST(UpdateSchedulerSetting, RestoreAppliesEachChannelInTurn) {
    {
        SCOPED_TRACE("nothing stored: all channels every 5 minutes");
        UpdateScheduler s;
        // An empty or unreadable setting leaves the default in place: all channels, position 0.
        s.restore(QString());
        s.restore(QStringLiteral("garbage"));
        EXPECT_EQ(s.mode, Mode::AllChannels);
        EXPECT_EQ(s.timenew, 5);
        EXPECT_EQ(s.position, 0);
        EXPECT_TRUE(s.upnew);
    }
    {
        SCOPED_TRACE("custom list, position 12: 17 minutes, counting");
        UpdateScheduler s;
        s.restore(QStringLiteral("12 time"));
        EXPECT_EQ(s.mode, Mode::CustomList);
        EXPECT_EQ(s.position, 12);
        // The interval in minutes is position + 5 (12 gives 17). The same rule gives 8 for 3 and
        // 20 for 15 in the tests below.
        EXPECT_EQ(s.timenew, 17);
        EXPECT_TRUE(s.counterOn);
        EXPECT_FALSE(s.mergeOn);
    }
    {
        SCOPED_TRACE("stopped: no timer runs, updates not allowed");
        UpdateScheduler s;
        // mergeOn is set first to show that restoring Stopped also turns a running merge timer
        // off.
        s.mergeOn = true;
        s.restore(QStringLiteral("9 canc"));
        EXPECT_EQ(s.mode, Mode::Stopped);
        EXPECT_EQ(s.position, 9);
        EXPECT_FALSE(s.upnew);
        EXPECT_FALSE(s.counterOn);
        EXPECT_FALSE(s.mergeOn);
        // In Stopped mode, enabling the merge timer has no effect.
        s.enableMergeTimer(true);
        EXPECT_FALSE(s.mergeOn);
    }
    {
        SCOPED_TRACE("several channels: the last one in tree order wins");
        UpdateScheduler s;
        s.restore(QStringLiteral("9 canc"));
        // restore runs once per channel, so each call replaces the mode of the one before.
        s.restore(QStringLiteral("4 time"));
        s.restore(QStringLiteral("20 allc"));
        EXPECT_EQ(s.mode, Mode::AllChannels);
        EXPECT_EQ(s.position, 0);
        EXPECT_EQ(s.timenew, 5);
        EXPECT_TRUE(s.upnew);
        EXPECT_TRUE(s.counterOn);
        s.restore(QStringLiteral("20 canc")); // out of range: the position stays
        EXPECT_EQ(s.mode, Mode::Stopped);
        EXPECT_EQ(s.position, 0);
    }
}

// With the default 5 minutes, 301 ticks only count. The 302nd tick starts the walk and resets the
// counter to 0.
TEST(UpdateSchedulerCounter, WalkStartsWhenTheIntervalHasPassed) {
    Scheduler t;
    t.s.counterOn = true;
    for (int i = 0; i < 301; ++i)
        t.s.counterTick();
    EXPECT_FALSE(t.s.mergeOn);
    EXPECT_EQ(t.s.counter, 301);
    t.s.counterTick();
    EXPECT_TRUE(t.s.mergeOn);
    EXPECT_TRUE(t.s.blnWalking);
    EXPECT_EQ(t.s.counter, 0);
}

TEST(UpdateSchedulerWalk, ArmingTickFetchesNothing) {
    Scheduler t;
    t.host.treeKeys << t.host.add(t.host.project.objColItems, clsItem::RssChannel, "a");
    t.s.enableMergeTimer(true); // start-up, and every page load or dialog afterwards
    // The first merge tick with no walk under way fetches nothing. It turns the merge timer off
    // and hands over to the counter.
    t.s.mergeTick();
    EXPECT_TRUE(t.host.merged.isEmpty());
    EXPECT_FALSE(t.s.mergeOn);
    EXPECT_TRUE(t.s.counterOn);
    // Later page loads and dialogs resume only a walk under way.
    t.s.enableMergeTimer(false);
    // With no walk under way, enabling the timer again does not start a merge, and a single update
    // can still be requested.
    t.s.enableMergeTimer(true);
    EXPECT_FALSE(t.s.mergeOn);
    t.s.requestSingleUpdate();
    EXPECT_TRUE(t.s.singleOn);
}

TEST(UpdateSchedulerWalk, EveryChannelOnceWhateverTheTreeShape) {
    Scheduler t;
    FakeHost& h = t.host;
    colItems& top = h.project.objColItems;
    // Tree view order: channel first, folder with a channel, a web page, a
    // node without entry, a nested folder, a channel last.
    const QString first = h.add(top, clsItem::RssChannel, "first");
    const QString folder = h.add(top, clsItem::Folder, "folder");
    const clsItemPtr folderEntry = top.Search(folder);
    const QString inner = h.add(folderEntry->objColItems, clsItem::RssChannel, "inner");
    const QString page = h.add(top, clsItem::WebPage, "page");
    const QString nested = h.add(folderEntry->objColItems, clsItem::Folder, "nested");
    const QString deep = h.add(top.Search(nested)->objColItems, clsItem::RssChannel, "deep");
    const QString last = h.add(top, clsItem::RssChannel, "last");
    h.treeKeys = {first, folder, inner, nested, deep, page, QStringLiteral("http://dropped/"),
                  last};
    h.news = {inner, last};

    // The walk runs twice to show that a second walk starts again from the first row.
    for (int walk = 0; walk < 2; ++walk) {
        SCOPED_TRACE(walk);
        h.merged.clear();
        h.announced.clear();
        t.startWalk();
        t.finishWalk();
        // Folders, the web page and the key without an entry are passed over without a fetch.
        EXPECT_EQ(h.merged, QStringList({first, inner, deep, last}));
        EXPECT_EQ(h.announced, QStringList({"inner", "last"}));
        EXPECT_FALSE(t.s.mergeOn);
        EXPECT_FALSE(t.s.blnWalking);
        EXPECT_TRUE(t.s.counterOn);
        EXPECT_EQ(h.statuses.last(), QString());
    }
    // A status text naming the channel being fetched appears while "deep" is merged. The last
    // status after a walk is empty.
    EXPECT_TRUE(h.statuses.contains(QStringLiteral("正在更新此频道:deep")));
}

TEST(UpdateSchedulerWalk, CustomListOfOneAndOfSeveral) {
    Scheduler t;
    FakeHost& h = t.host;
    const QString a = h.add(h.project.objColItems, clsItem::RssChannel, "a");
    const QString b = h.add(h.project.objColItems, clsItem::RssChannel, "b");
    const QString f = h.add(h.project.objColItems, clsItem::Folder, "f");
    h.treeKeys = {a, b, f};
    // Position 3 gives an interval of 3 + 5 = 8 minutes.
    t.s.apply(Mode::CustomList, 3);
    EXPECT_EQ(t.s.timenew, 8);

    h.listKeys = {b};
    t.startWalk();
    t.finishWalk();
    EXPECT_EQ(h.merged, QStringList({b}));

    h.merged.clear();
    // In custom-list mode only listKeys are walked. The folder and the unknown key are skipped,
    // and a and b are merged in list order.
    h.listKeys = {f, a, QStringLiteral("RSS999999"), b}; // a folder row is passed over
    t.startWalk();
    t.finishWalk();
    EXPECT_EQ(h.merged, QStringList({a, b}));
}

TEST(UpdateSchedulerWalk, PausedWalkResumesWhereItStopped) {
    Scheduler t;
    FakeHost& h = t.host;
    for (const char* name : {"a", "b", "c"})
        h.treeKeys << h.add(h.project.objColItems, clsItem::RssChannel, name);
    t.startWalk();
    t.s.mergeTick();
    // A pause between ticks leaves the walk's place intact, so resuming fetches each channel once
    // and in order.
    t.s.enableMergeTimer(false); // a page load
    EXPECT_FALSE(t.s.mergeOn);
    t.s.enableMergeTimer(true);
    t.finishWalk();
    EXPECT_EQ(h.merged, h.treeKeys);
}

TEST(UpdateSchedulerWalk, StopDuringAFetchEndsTheWalkAndReleaseResumesCounting) {
    Scheduler t;
    FakeHost& h = t.host;
    for (const char* name : {"a", "b", "c"})
        h.treeKeys << h.add(h.project.objColItems, clsItem::RssChannel, name);
    t.startWalk();
    // The stop arrives while the first fetch is running. That fetch completes, but the walk ends
    // after it.
    h.duringMerge = [&](const QString&) { t.s.stopPressed(); };
    t.s.mergeTick();
    h.duringMerge = nullptr;
    EXPECT_EQ(h.merged.size(), 1);
    EXPECT_EQ(t.s.mode, Mode::Stopped);
    EXPECT_FALSE(t.s.upnew);
    EXPECT_FALSE(t.s.mergeOn);
    EXPECT_FALSE(t.s.counterOn);
    EXPECT_FALSE(t.s.blnWalking);
    // Neither a late counter tick nor enabling the merge timer restarts anything while stopped.
    t.s.counterTick(); // a stray tick of a stopped counter
    t.s.enableMergeTimer(true);
    EXPECT_FALSE(t.s.mergeOn);

    t.s.counter = 40;
    // Releasing stop switches back to all channels and counts from 0 again, whatever the counter
    // held.
    t.s.stopReleased();
    EXPECT_EQ(t.s.mode, Mode::AllChannels);
    EXPECT_TRUE(t.s.upnew);
    EXPECT_TRUE(t.s.counterOn);
    EXPECT_FALSE(t.s.mergeOn);
    EXPECT_EQ(t.s.counter, 0);
    h.merged.clear();
    t.startWalk();
    t.finishWalk();
    EXPECT_EQ(h.merged, h.treeKeys); // a fresh walk, from the first channel
}

TEST(UpdateSchedulerWalk, NeverTwoFetchesAtOnce) {
    Scheduler t;
    FakeHost& h = t.host;
    for (const char* name : {"a", "b", "c"})
        h.treeKeys << h.add(h.project.objColItems, clsItem::RssChannel, name);
    h.selected = h.treeKeys[2];
    t.startWalk();
    // While the walk's first fetch waits: the user asks for the single
    // update and its tick comes; the interval passes again and the merge
    // timer ticks.
    int inner = 0;
    h.duringMerge = [&](const QString&) {
        // The guard makes the hook act only on the first merge, so the nested calls cannot
        // recurse.
        if (inner++)
            return;
        t.s.requestSingleUpdate();
        t.s.singleTick();
        // The single update waits for the walk's fetch to finish instead of fetching alongside it.
        EXPECT_TRUE(t.s.singleOn); // waits for the walk's fetch
        t.startWalk();
        EXPECT_TRUE(t.s.mergeOn);
        // A walk is already under way, so starting one again and ticking from inside the fetch
        // must not begin a second merge.
        t.s.mergeTick();
    };
    t.s.mergeTick();
    EXPECT_EQ(h.deepest, 1);
    EXPECT_EQ(h.merged, QStringList({h.treeKeys[0]}));

    // The walk paused by a page load, the single update runs; the walk's
    // tick while it merges waits.
    t.s.enableMergeTimer(false);
    t.s.requestSingleUpdate();
    ASSERT_TRUE(t.s.singleOn);
    h.duringMerge = [&](const QString&) {
        // The nested tick is tried only while the selected channel is being fetched.
        if (t.s.blnUpdatingSelected) {
            t.s.enableMergeTimer(true);
            t.s.mergeTick();
        }
    };
    t.s.singleTick();
    EXPECT_EQ(h.deepest, 1);
    EXPECT_EQ(h.merged, QStringList({h.treeKeys[0], h.treeKeys[2]}));
    EXPECT_FALSE(t.s.singleOn);
    h.duringMerge = nullptr;
    t.finishWalk();
    // The resumed walk continues at the second row. The third channel is fetched again, because
    // the single update does not count as part of the walk.
    EXPECT_EQ(h.merged.mid(2), QStringList({h.treeKeys[1], h.treeKeys[2]}));
}

TEST(UpdateSchedulerSingle, UpdatesShowsAndAnnouncesTheSelectedChannel) {
    Scheduler t;
    FakeHost& h = t.host;
    const QString a = h.add(h.project.objColItems, clsItem::RssChannel, "a");
    const QString f = h.add(h.project.objColItems, clsItem::Folder, "f");
    const QString gone = h.add(h.project.objColItems, clsItem::RssChannel, "gone");
    h.treeKeys = {a, f, gone};

    h.selected = a;
    t.s.requestSingleUpdate();
    EXPECT_TRUE(t.s.singleOn);
    t.s.singleTick();
    EXPECT_EQ(h.merged, QStringList({a}));
    EXPECT_EQ(h.shown, QStringList({a}));
    // A single update is always announced and shown, even when the merge finds nothing new, and it
    // leaves both busy flags cleared.
    EXPECT_EQ(h.announced, QStringList({"a"})); // announced with nothing new
    EXPECT_FALSE(t.s.singleOn);
    EXPECT_FALSE(t.s.blnUpdatingSelected);
    EXPECT_FALSE(t.s.blnSelectedTickBusy);

    SCOPED_TRACE("ignored while a walk runs");
    t.startWalk();
    // A single update requested while a walk runs is not queued.
    t.s.requestSingleUpdate();
    EXPECT_FALSE(t.s.singleOn);
    t.finishWalk();

    SCOPED_TRACE("a folder is not fetched; a channel deleted meanwhile is not announced");
    h.merged.clear();
    h.announced.clear();
    h.shown.clear();
    h.selected = f;
    t.s.requestSingleUpdate();
    t.s.singleTick();
    EXPECT_TRUE(h.merged.isEmpty());
    EXPECT_FALSE(t.s.singleOn);
    h.selected = gone;
    // The entry is removed during its own fetch, so afterwards findEntry has nothing to show or
    // announce.
    h.duringMerge = [&](const QString& key) { h.project.removeItem(key); };
    t.s.requestSingleUpdate();
    t.s.singleTick();
    EXPECT_EQ(h.merged, QStringList({gone}));
    EXPECT_TRUE(h.announced.isEmpty());
    EXPECT_TRUE(h.shown.isEmpty());
    EXPECT_TRUE(h.selected.size() > 0);
}

// A failed download is never announced: the status line names the channel
// and the reason, and nothing writes over it before the next status text.
TEST(UpdateSchedulerFailures, AreToldOnTheStatusLineNotAnnounced) {
    Scheduler t;
    FakeHost& h = t.host;
    const QString ok = h.add(h.project.objColItems, clsItem::RssChannel, "ok");
    const QString bad = h.add(h.project.objColItems, clsItem::RssChannel, "坏");
    h.treeKeys = {ok, bad};
    h.news = QStringList{ok, bad}; // a failing merge that claimed news still is no news
    h.failures.insert(bad, QStringLiteral("HTTP 500"));

    SCOPED_TRACE("a walk");
    t.startWalk();
    t.finishWalk();
    EXPECT_EQ(h.merged, QStringList({ok, bad}));
    EXPECT_EQ(h.announced, QStringList({"ok"}));
    ASSERT_FALSE(h.statuses.isEmpty());
    // The failure text stays last: the empty status that follows a fetch does not overwrite it.
    EXPECT_EQ(h.statuses.last(), QStringLiteral("坏: 更新失败 (HTTP 500)"));
    EXPECT_EQ(h.statuses.mid(h.statuses.size() - 3, 2),
              QStringList({QString(), QStringLiteral("正在更新此频道:坏")}));

    SCOPED_TRACE("the single update: shown as stored, then the failure named");
    h.statuses.clear();
    h.announced.clear();
    h.failures[bad] = QStringLiteral("连接超时");
    h.selected = bad;
    t.s.requestSingleUpdate();
    t.s.singleTick();
    EXPECT_EQ(h.shown, QStringList({bad}));
    EXPECT_TRUE(h.announced.isEmpty());
    // A failed single update sets only two statuses: the fetching text, then the failure. There is
    // no empty status between them.
    EXPECT_EQ(h.statuses, QStringList({QStringLiteral("正在更新此频道:坏"),
                                       QStringLiteral("坏: 更新失败 (连接超时)")}));

    SCOPED_TRACE("the single update that works is announced as before");
    h.statuses.clear();
    h.selected = ok;
    t.s.requestSingleUpdate();
    t.s.singleTick();
    EXPECT_EQ(h.announced, QStringList({"ok"}));
    // A successful fetch sets the fetching text and then clears the status line.
    EXPECT_EQ(h.statuses, QStringList({QStringLiteral("正在更新此频道:ok"), QString()}));
}

TEST(UpdateSchedulerSingle, AWalkTickDropsAPendingSingleUpdate) {
    Scheduler t;
    t.host.treeKeys << t.host.add(t.host.project.objColItems, clsItem::RssChannel, "a");
    t.s.requestSingleUpdate();
    t.startWalk();
    // A merge tick of a walk cancels a single update that was waiting.
    t.s.mergeTick();
    EXPECT_FALSE(t.s.singleOn);
}

TEST(UpdateSchedulerApply, ModesTakeEffect) {
    UpdateScheduler s;
    // Stopping turns every timer off and keeps the given position.
    s.apply(Mode::Stopped, 7);
    EXPECT_FALSE(s.upnew);
    EXPECT_FALSE(s.counterOn);
    EXPECT_FALSE(s.mergeOn);
    EXPECT_EQ(s.position, 7);
    s.counter = 99;
    // Position 15 gives 20 minutes, and the counter starts again from 0.
    s.apply(Mode::AllChannels, 15);
    EXPECT_TRUE(s.upnew);
    EXPECT_TRUE(s.counterOn);
    EXPECT_EQ(s.counter, 0);
    EXPECT_EQ(s.timenew, 20);
    s.apply(Mode::CustomList, -1); // no interval chosen keeps the last one
    EXPECT_EQ(s.timenew, 20);
    EXPECT_EQ(s.mode, Mode::CustomList);
}
