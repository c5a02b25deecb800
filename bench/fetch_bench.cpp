// Channel fetch: Load(false) of a 10,000-item local feed file against a raw
// libxml2 parse of the same file, and the responsiveness of the event loop
// while a 20 MB feed downloads slowly from a local server.

#include "BenchSupport.h"
#include "ServerThread.h"

#include "core/feed/clsRSS.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "platform/Transfer.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using namespace benchsupport;

namespace {

testsupport::ProgramDir* g_dir = nullptr;

void BM_LoadFromLocalFile(benchmark::State& state) {
    clsProject project;
    const clsItemPtr channel = project.objColItems.Add(
        1, QStringLiteral("bench"), QStringLiteral("http://bench.example/feed"), {}, {});
    testsupport::writeFile(g_dir->file(QStringLiteral("RSS/") + channel->LocalFile()),
                           channelBytes());
    for (auto _ : state) {
        if (!channel->Load(false))
            state.SkipWithError("load failed");
    }
}

// Longest gap between ticks of a 10 ms timer while a slow 20 MB download runs.
void measureDownloadGaps() {
    clsRSS big;
    makeFeed(big, 36000);
    const QByteArray body = cacheFileBytes(big);
    TestHttpServer::Response r;
    r.body = body;
    r.chunkBytes = 256 * 1024;
    r.chunkDelayMs = 20;
    FeedServerThread server([r](TestHttpServer& s) { s.setResponse("/big", r); });
    server.start();
    server.ready.acquire();
    const QString url = server.baseUrl + QStringLiteral("/big");

    clsProject project;
    const clsItemPtr channel = project.objColItems.Add(1, QStringLiteral("big"), url, {}, {});
    QElapsedTimer clock;
    qint64 last = -1, worstDuringTransfer = 0, worstOverall = 0, ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (last >= 0 && Transfer::shared().busy())
            worstDuringTransfer = qMax(worstDuringTransfer, now - last);
        if (last >= 0)
            worstOverall = qMax(worstOverall, now - last);
        last = now;
        ++ticks;
    });
    clock.start();
    timer.start(10);
    const bool ok = channel->Load(false);
    std::printf("\n%.1f MB slow download: load %s in %lld ms, %lld timer ticks, longest gap while "
                "downloading %lld ms (bar 50 ms: %s)\n",
                body.size() / 1048576.0, ok ? "succeeded" : "FAILED", clock.elapsed(), ticks,
                worstDuringTransfer, worstDuringTransfer < 50 ? "met" : "NOT MET");
    // Covers the transfer and everything after it on the window thread.
    std::printf("longest gap over the whole load: %lld ms\n", worstOverall);
    server.quit();
    server.wait();
}

} // namespace

BENCHMARK(BM_RawParseChannel)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromLocalFile)->Repetitions(5)->Unit(benchmark::kMillisecond);
// The baseline again at the end: the fastest of both runs counts.
BENCHMARK(BM_RawParseChannel)->Repetitions(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::ProgramDir dir;
    g_dir = &dir;
    return runWithRatios(argc, argv, [](const RatioReporter& reporter) {
        reporter.printRatio("Load(false) of a 10,000-item local file / raw parse",
                            "BM_LoadFromLocalFile", "BM_RawParseChannel", 2.5);
        measureDownloadGaps();
    });
}
