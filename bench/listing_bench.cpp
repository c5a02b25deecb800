// How long the window stops handling events while a huge channel is shown:
// its headline and description lists filled and its page written.
//
//   listing_bench [ITEMS]        (default 40,000 items in one channel)
//
// First each step on its own, timed by the clock: the stored copy read; then,
// the channel loaded, the feed's walk into lists held in memory (the
// baseline: work no window can avoid), the same walk into the window's list
// widgets until they are laid out, and the page. Then the whole click on the channel in
// the window (offscreen, the browser already started): a zero timer beats
// until the lists hold every row and the pane was sent to the page; the
// longest gap between beats is the longest freeze, set against the whole.

#include "BenchSupport.h"

#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "support/MemoryLists.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// The window's headline and description lists, shown and laid out.
struct ListWidgets {
    HeadlineListView headlines;
    DescriptionListView descriptions;
    testsupport::MemoryDrawnList drawn;
    NewsLists lists{headlines, descriptions, drawn};

    ListWidgets() {
        headlines.setDescriptionList(&descriptions);
        headlines.resize(800, 300);
        headlines.show();
        QCoreApplication::processEvents();
    }
    // The channel's rows, as a click on it lists them.
    void list(const clsItem& channel) {
        headlines.clear();
        descriptions.clear();
        channel.objRSS.loadList(channel.strKey, lists);
        headlines.endOfRows();
        descriptions.endOfRows();
    }
};

struct Steps {
    qint64 read = 0;
    qint64 memoryLists = 0;
    qint64 widgetLists = 0;
    qint64 page = 0;
};

// The fastest of three runs of each step.
Steps timeSteps(const QString& treeFile) {
    clsProject project;
    project.Load(treeFile);
    const clsItemPtr channel = project.objColItems.Item(1)->objColItems.Item(1);
    Steps best{1 << 30, 1 << 30, 1 << 30, 1 << 30};
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        channel->Load(false);
        best.read = std::min(best.read, clock.elapsed());

        testsupport::MemoryLists memory;
        clock.restart();
        channel->objRSS.loadList(channel->strKey, memory.lists);
        best.memoryLists = std::min(best.memoryLists, clock.elapsed());

        ListWidgets widgets;
        clock.restart();
        widgets.list(*channel);
        QCoreApplication::processEvents(); // the view lays its rows out
        widgets.headlines.repaint();
        best.widgetLists = std::min(best.widgetLists, clock.elapsed());

        testsupport::MemoryPane pane;
        clock.restart();
        project.loadHTML(channel->strKey, pane);
        best.page = std::min(best.page, clock.elapsed());
    }
    return best;
}

struct Gaps {
    qint64 longest = 0;
    qint64 total = 0;
};

// A zero timer beating from start() on: the longest time between two beats
// (or since the last one) is the longest the event loop stood still. It
// stops beating once `until` holds.
class Beat {
public:
    explicit Beat(std::function<bool()> until = {}) : m_until(std::move(until)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = std::max(m_longest, now - m_previous);
            m_previous = now;
            if (m_until && m_until())
                m_timer.stop();
        });
    }
    void start() {
        m_clock.start();
        m_timer.start(0);
    }
    bool beating() const { return m_timer.isActive(); }
    Gaps gaps() const {
        const qint64 now = m_clock.elapsed();
        return {std::max(m_longest, now - m_previous), now};
    }

private:
    std::function<bool()> m_until;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_previous = 0;
    qint64 m_longest = 0;
};

// The loaded channel listed into the window's list widgets while a zero
// timer beats, until every row is shown; `atOnce` shows every row when the
// listing ends instead of in slices (the way the list filled before).
Gaps listingGaps(const clsItem& channel, bool atOnce) {
    ListWidgets widgets;
    HeadlineListView& headlines = widgets.headlines;
    bool done = false;
    Beat beat([&] { return done; });
    QObject::connect(&headlines, &HeadlineListView::allRowsShown, [&] { done = true; });
    QTimer::singleShot(0, [&] {
        beat.start();
        widgets.list(channel);
        if (atOnce)
            headlines.showAllRows();
    });
    while (!done || beat.beating())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return beat.gaps();
}

} // namespace

int main(int argc, char** argv) {
    testsupport::prepareWindowedRun();
    QApplication app(argc, argv);
    const int items = argc > 1 ? std::atoi(argv[1]) : 40000;

    testsupport::ProgramDir dir;
    if (!benchsupport::layOutProgramDir(dir.path(), 1, items))
        return 1;
    const QString treeFile = dir.file(QStringLiteral("Data/KestrixRSS.xml"));
    const Steps steps = timeSteps(treeFile);
    Gaps sliced{1 << 30, 0}, atOnce{1 << 30, 0};
    {
        clsProject project;
        project.Load(treeFile);
        const clsItemPtr channel = project.objColItems.Item(1)->objColItems.Item(1);
        channel->Load(false);
        for (int run = 0; run < 3; ++run) {
            const Gaps a = listingGaps(*channel, true);
            if (a.longest < atOnce.longest)
                atOnce = a;
            const Gaps b = listingGaps(*channel, false);
            if (b.longest < sliced.longest)
                sliced = b;
        }
    }

    frmMain window;
    window.formLoad();
    const clsItemPtr channel = window.project()->objColItems.Item(1)->objColItems.Item(1);
    // The browser engine starts with the pane's first page; that start is
    // not part of showing a channel.
    {
        const QString warmUp = dir.file(QStringLiteral("warm.html"));
        testsupport::writeFile(warmUp, "<html><body>warm</body></html>");
        bool loaded = false;
        QObject::connect(window.brwRSS, &QWebEngineView::loadFinished, [&] { loaded = true; });
        window.brwRSS->navigate(warmUp);
        QElapsedTimer wait;
        wait.start();
        while (!loaded && wait.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    const int expectedRows = items;
    const QString page = clsItem::pagePath();
    // One click on the channel while a zero timer beats: the whole time and
    // the longest gap until the lists hold every row and the pane was sent
    // to the page. The second click also lets go of the first one's rows.
    const auto click = [&](Gaps& gaps) {
        bool done = false;
        Beat beat([&] {
            done = window.ListView1->topLevelItemCount() == expectedRows &&
                   window.ListView2->count() == expectedRows &&
                   window.brwRSS->lastTarget() == page && window.ListView1->rowsToShow() == 0;
            return done;
        });
        window.brwRSS->navigate(QStringLiteral("about:blank"));
        QTimer::singleShot(0, [&] {
            beat.start();
            window.showEntry(channel->strKey, channel->strTitle);
        });
        QElapsedTimer limit;
        limit.start();
        while (!done && limit.elapsed() < 300000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        gaps = beat.gaps();
        return done;
    };
    Gaps firstClick, secondClick;
    if (!click(firstClick) || !click(secondClick)) {
        std::printf("the channel was not shown within 300 s\n");
        return 1;
    }
    // A click on a column's header sorts every row; the view lays the rows
    // out again afterwards, so the beat goes on for a while after the call.
    const auto sortGap = [&](int column) {
        Beat beat;
        beat.start();
        window.ListView1->sortByHeader(column);
        QElapsedTimer after;
        after.start();
        while (after.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return beat.gaps().longest;
    };
    const qint64 byDate = sortGap(HeadlineListView::DateColumn);
    const qint64 byTitle = sortGap(HeadlineListView::TitleColumn);
    std::printf("one channel of %d items\n", items);
    std::printf("steps (fastest of 3):\n");
    std::printf("  stored copy read                          %lld ms\n",
                static_cast<long long>(steps.read));
    std::printf("  walk into lists in memory (baseline)      %lld ms\n",
                static_cast<long long>(steps.memoryLists));
    std::printf("  walk into the list widgets, laid out      %lld ms\n",
                static_cast<long long>(steps.widgetLists));
    std::printf("  page written                              %lld ms\n",
                static_cast<long long>(steps.page));
    std::printf("the loaded channel listed in the list widgets (fastest of 3):\n");
    std::printf("  every row at once: longest freeze         %lld ms of %lld ms\n",
                static_cast<long long>(atOnce.longest), static_cast<long long>(atOnce.total));
    std::printf("  in slices: longest freeze                 %lld ms of %lld ms\n",
                static_cast<long long>(sliced.longest), static_cast<long long>(sliced.total));
    std::printf("the click in the window (stored copy read, lists filled, page sent):\n");
    std::printf("  whole time                                %lld ms\n",
                static_cast<long long>(firstClick.total));
    std::printf("  longest freeze                            %lld ms\n",
                static_cast<long long>(firstClick.longest));
    std::printf("the same click again (the rows shown before let go of):\n");
    std::printf("  whole time                                %lld ms\n",
                static_cast<long long>(secondClick.total));
    std::printf("  longest freeze                            %lld ms\n",
                static_cast<long long>(secondClick.longest));
    std::printf("sorted by a header's click, longest freeze:\n");
    std::printf("  by date                                   %lld ms\n",
                static_cast<long long>(byDate));
    std::printf("  by title                                  %lld ms\n",
                static_cast<long long>(byTitle));
    std::printf("\nRatios (same run):\n");
    std::printf("list widgets / lists in memory             %.2f\n",
                double(steps.widgetLists) / double(std::max<qint64>(1, steps.memoryLists)));
    std::printf("listing, longest freeze in slices / at once %.2f\n",
                double(sliced.longest) / double(std::max<qint64>(1, atOnce.longest)));
    const double ratio = double(std::max(firstClick.longest, secondClick.longest)) /
                         double(std::max<qint64>(1, std::min(firstClick.total, secondClick.total)));
    std::printf("longest freeze / whole time to show        %.3f\n", ratio);
    return 0;
}
