// How long the window's event loop can stand still while a huge channel goes
// through the core: a 5 ms timer ticks while a channel of 40,000 items
// (about 20 MB) is first downloaded from a local server, read back from its
// stored copy, merged with a fresh copy that brings 500 new items, listed,
// paged, and one of its headlines marked read. Each
// phase prints its longest gap between ticks against its whole time, after
// the same for an idle event loop as the baseline; the goal is a longest gap
// under 50 ms.
//
//   ./bench/freeze_bench [items]

#include "BenchSupport.h"
#include "ServerThread.h"

#include "core/feed/DeferredLists.h"
#include "core/feed/clsRSS.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "platform/EventWait.h"
#include "support/MemoryLists.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace benchsupport;

namespace {

struct Phase {
    qint64 wholeMs = 0;
    qint64 longestGapMs = 0;
    qint64 ticks = 0;
    bool ok = false;
};

// Runs `work` while a 5 ms timer ticks; the gaps count from the start of the
// work to its end, the first and last stretch included.
Phase measure(const std::function<bool()>& work) {
    Phase phase;
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        phase.longestGapMs = qMax(phase.longestGapMs, now - last);
        last = now;
        ++phase.ticks;
    });
    timer.start(5);
    clock.start();
    phase.ok = work();
    phase.wholeMs = clock.elapsed();
    phase.longestGapMs = qMax(phase.longestGapMs, phase.wholeMs - last);
    return phase;
}

void print(const char* name, const Phase& phase) {
    std::printf("%-28s %s  whole %6lld ms  ticks %5lld  longest gap %5lld ms  gap/whole %.3f  "
                "(goal < 50 ms: %s)\n",
                name, phase.ok ? "ok    " : "FAILED", phase.wholeMs, phase.ticks,
                phase.longestGapMs,
                phase.wholeMs > 0 ? double(phase.longestGapMs) / double(phase.wholeMs) : 0.0,
                phase.longestGapMs < 50 ? "met" : "NOT MET");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? QByteArray(argv[1]).toInt() : 40000;
    testsupport::ProgramDir dir;

    clsRSS first;
    makeFeed(first, items);
    const QByteArray firstBody = cacheFileBytes(first);
    clsRSS second;
    makeFeed(second, items, 500); // 500 new at the end, the rest as before
    const QByteArray freshBody = cacheFileBytes(second);
    TestHttpServer::Response r;
    r.body = firstBody;
    FeedServerThread server([r](TestHttpServer& s) { s.setResponse("/big", r); });
    server.start();
    server.ready.acquire();

    clsProject project;
    const clsItemPtr channel = project.objColItems.Add(
        1, QStringLiteral("big"), server.baseUrl + QStringLiteral("/big"), {}, {});
    std::printf("channel of %d items, %.1f MB as served\n", items, firstBody.size() / 1048576.0);

    // Baseline in the same run: the longest gap of an idle loop shows what
    // the machine's load alone costs.
    print("idle event loop (baseline)", measure([] {
              QElapsedTimer idle;
              idle.start();
              eventwait::until([&idle] { return idle.elapsed() >= 2000; });
              return true;
          }));
    print("first download (Load)", measure([&] { return channel->Load(false); }));
    // Many servers announce no length (a feed made on the fly): the body
    // grows as it comes.
    channel->Clear();
    QFile::remove(channel->localPath());
    r.announceLength = false;
    server.inServer([r](TestHttpServer& s) { s.setResponse("/big", r); });
    print("  ... with no length given", measure([&] { return channel->Load(false); }));
    channel->Clear();
    print("stored copy (Load)", measure([&] { return channel->Load(false); }));
    channel->Clear();
    r.body = freshBody;
    server.inServer([r](TestHttpServer& s) { s.setResponse("/big", r); });
    print("merge with 500 new (Merge)", measure([&] { return channel->Merge(); }));
    const bool merged = channel->Load(false) && channel->objRSS.objColChannels.Count() == 1 &&
                        channel->objRSS.objColChannels.Item(1)->objColItems.Count() == items + 500;
    std::printf("merged copy holds %d items: %s\n", items + 500, merged ? "yes" : "NO");

    // What a click on the channel and a headline opened in it cost: the
    // listing as the window takes it (whole, made on a worker), the page, and
    // a read mark with its write of the stored copy.
    const qsizetype rows = items + 500;
    print("listed (loadList)", measure([&] {
              DeferredLists aside;
              std::shared_ptr<const DeferredLists> whole;
              NewsLists lists = aside.lists();
              lists.whole = &whole;
              return project.loadList(channel->strKey, lists) &&
                     (whole ? whole->headlineCount() : aside.headlineCount()) == rows;
          }));
    testsupport::MemoryPane pane;
    print("paged (loadHTML)", measure([&] {
              return project.loadHTML(channel->strKey, pane) && !pane.navigations.isEmpty();
          }));
    const QString link = channel->objRSS.objColChannels.Item(1)->objColItems.Item(10)->strLink;
    print("one headline marked read", measure([&] {
              project.markReadRSS(link);
              return true;
          }));
    channel->Clear();
    const bool marked =
        channel->Load(false) &&
        channel->objRSS.objColChannels.Item(1)->objColItems.Item(10)->intStatus == clsRSSItem::Read;
    std::printf("the mark is stored: %s\n", marked ? "yes" : "NO");

    server.quit();
    server.wait();
    return merged && marked ? 0 : 1;
}
