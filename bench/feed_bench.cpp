// Feed documents: parse, merge and cache text, against a raw libxml2 parse.

#include "BenchSupport.h"

#include "core/feed/clsRSS.h"
#include "platform/XmlDocument.h"

#include <libxml/parser.h>

#include <cstdio>

using namespace benchsupport;

namespace {

// Builds the cache file of an `items`-item feed once per count and keeps it for the whole process;
// cache[items] inserts an empty array on first use, and the isEmpty check is what triggers the
// build. Returned references stay valid because std::map does not move its elements.
QByteArray& storedBytes(int items) {
    static std::map<int, QByteArray> cache;
    QByteArray& bytes = cache[items];
    if (bytes.isEmpty()) {
        clsRSS rss;
        makeFeed(rss, items);
        bytes = cacheFileBytes(rss);
    }
    return bytes;
}

// An Atom 1.0 feed in UTF-8 shaped like real blog and release feeds: each
// entry with alternate and replies links, an html summary, content, dates,
// author and categories.
const QByteArray& atomBytes(int entries) {
    // Cached per entry count, the same way storedBytes does.
    static std::map<int, QByteArray> cache;
    QByteArray& bytes = cache[entries];
    if (!bytes.isEmpty())
        return bytes;
    QString text = QStringLiteral(
        "<?xml version='1.0' encoding='utf-8'?>\n"
        "<feed xmlns='http://www.w3.org/2005/Atom'>\n"
        "<title>基准 Atom</title><subtitle>Measuring 测量</subtitle>\n"
        "<link rel='self' href='http://bench.example/atom.xml'/>"
        "<link href='http://bench.example/'/><id>urn:bench</id>"
        "<updated>2026-12-11T08:00:00Z</updated><author><name>Bench</name></author>\n");
    // Dates follow makeFeed's minute pattern: entry 61 is published at 01:01:00 and updated at
    // 01:01:30.
    for (int n = 0; n < entries; ++n)
        text +=
            QStringLiteral(
                "<entry><title>第 %1 条新闻 headline number %1</title>"
                "<link rel='alternate' type='text/html' href='http://bench.example/news/%1.html'/>"
                "<link rel='replies' href='http://bench.example/news/%1.html#comments'/>"
                "<id>tag:bench.example,2026:%1</id>"
                "<published>2026-12-11T%2:%3:00Z</published>"
                "<updated>2026-12-11T%2:%3:30Z</updated>"
                "<author><name>editor</name></author>"
                "<category term='news'/><category term='bench'/>"
                "<summary type='html'>&lt;p&gt;Summary of item %1, 摘要 &amp;amp; "
                "more&lt;/p&gt;</summary>"
                "<content type='html'>&lt;p&gt;The whole story of item %1, "
                "全文.&lt;/p&gt;</content>"
                "</entry>\n")
                .arg(n)
                .arg(n / 60 % 24, 2, 10, QLatin1Char('0'))
                .arg(n % 60, 2, 10, QLatin1Char('0'));
    text += QStringLiteral("</feed>\n");
    // UTF-8, matching the declaration at the top of the text.
    bytes = text.toUtf8();
    return bytes;
}

// The XmlDocument lives only for this call; the result is held in rss.
void parseInto(clsRSS& rss, const QByteArray& bytes) {
    XmlDocument doc;
    doc.loadBytes(bytes);
    rss.parseXML(doc);
}

// A member-by-member copy, so that each merge starts from the same stored copy
// without a parse (and its allocator churn) right before the timed part.
void copyFeed(clsRSS& to, const clsRSS& from) {
    for (const auto& channel : from.objColChannels) {
        clsRSSChannel* c = to.objColChannels.Add();
        c->copyFieldsFrom(*channel);
        c->strCopyright = channel->strCopyright;
        for (const auto& item : channel->objColItems) {
            clsRSSItem* i = c->objColItems.Add();
            i->copyTextsFrom(*item);
            i->intStatus = item->intStatus;
        }
    }
}

void BM_RawParse(benchmark::State& state) {
    const QByteArray& bytes = storedBytes(int(state.range(0)));
    for (auto _ : state)
        rawLibxmlParse(bytes);
}

void BM_RawParseAtom(benchmark::State& state) {
    const QByteArray& bytes = atomBytes(int(state.range(0)));
    for (auto _ : state)
        rawLibxmlParse(bytes);
}

void BM_ParseAtom(benchmark::State& state) {
    const QByteArray& bytes = atomBytes(int(state.range(0)));
    for (auto _ : state) {
        clsRSS rss;
        parseInto(rss, bytes);
        // Item(1) is the parsed feed's channel; reading its item count keeps the parse result in
        // use.
        benchmark::DoNotOptimize(rss.objColChannels.Item(1)->objColItems.Count());
    }
}

void BM_ParseCacheFile(benchmark::State& state) {
    const QByteArray& bytes = storedBytes(int(state.range(0)));
    // The clsRSS is built and destroyed inside the loop, so its teardown is timed along with the
    // parse.
    for (auto _ : state) {
        clsRSS rss;
        parseInto(rss, bytes);
        benchmark::DoNotOptimize(rss.objColChannels.Count());
    }
}

// 500 fresh items: 250 already stored (half with a new date), 250 new.
void BM_Merge500(benchmark::State& state) {
    // With stored = 10,000 the fresh feed holds items 9750 to 10249: the first 250 are already
    // stored, the last 250 are new.
    const int stored = int(state.range(0));
    clsRSS fresh;
    makeFeed(fresh, 500, stored - 250, QString());
    // Fresh items 1 to 125, the first half of the overlap, get a changed date, so the merge meets
    // both changed and unchanged stored items.
    for (int i = 1; i <= 125; ++i)
        fresh.objColChannels.Item(1)->objColItems.Item(i)->strPubDate += QStringLiteral(" new");
    clsRSS prototype;
    // Parsed once, outside the loop; each iteration merges into a copy of it, so every merge
    // starts from the same state.
    parseInto(prototype, storedBytes(stored));
    for (auto _ : state) {
        // Only mergeFresh is timed; the copy before it is paused out.
        state.PauseTiming();
        auto rss = std::make_unique<clsRSS>();
        copyFeed(*rss, prototype);
        state.ResumeTiming();
        benchmark::DoNotOptimize(rss->mergeFresh(fresh));
        state.PauseTiming();
        // Freeing 10,000 or 20,000 items is paused out too, so it does not count toward the merge.
        rss.reset();
        state.ResumeTiming();
    }
}

void BM_GetXML(benchmark::State& state) {
    clsRSS rss;
    // Parsed once; each iteration only writes the feed back to text, with the size keeping the
    // result in use.
    parseInto(rss, storedBytes(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(rss.getXML().size());
}

} // namespace

// Cases run in registration order, five repetitions each, and the reporter keeps the fastest
// repetition per name.
BENCHMARK(BM_RawParse)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseCacheFile)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Merge500)->Arg(10000)->Arg(20000)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetXML)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawParseAtom)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAtom)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMillisecond);
// The baselines again at the end: the fastest of both runs counts.
BENCHMARK(BM_RawParse)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawParseAtom)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Each name must match the reporter's key, the function name then its argument such as
// "BM_Merge500/20000"; a misspelt name prints missing measurement instead of a ratio.
int main(int argc, char** argv) {
    return runWithRatios(argc, argv, [](const RatioReporter& reporter) {
        reporter.printRatio("parse 10,000-item cache file / raw parse", "BM_ParseCacheFile/10000",
                            "BM_RawParse/10000", 2.0);
        reporter.printRatio("merge 500 into 10,000 / raw parse of stored", "BM_Merge500/10000",
                            "BM_RawParse/10000", 0.5);
        // The 2.4 bar allows merging into twice as many stored items to take a little more than
        // twice as long.
        reporter.printRatio("merge into 20,000 / merge into 10,000", "BM_Merge500/20000",
                            "BM_Merge500/10000", 2.4);
        reporter.printRatio("getXML of 10,000 items / raw parse", "BM_GetXML/10000",
                            "BM_RawParse/10000", 1.0);
        reporter.printRatio("parse 10,000-entry Atom feed / raw parse of it", "BM_ParseAtom/10000",
                            "BM_RawParseAtom/10000", 2.0);
    });
}
