/*
 * Builds the synthetic feeds and program folders the benchmarks run on, the raw libxml2 parse they
 * are measured against, and the reporter that turns timings into ratios. makeFeed fills a clsRSS,
 * cacheFileBytes encodes it as a cache file, and layOutProgramDir writes such files as channel
 * sources and saves a tree over them. runWithRatios sends every run through a RatioReporter, which
 * keeps the fastest time per name, and only then calls the ratio printer, so each ratio compares
 * timings from one run.
 */
#include "BenchSupport.h"

#include "core/feed/clsRSS.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "core/tree/modTypes.h"
#include "platform/Cp936.h"
#include "platform/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <libxml/parser.h>

#include <cstdio>

namespace benchsupport {

// Link and guid come from n = i + linkOffset, so two feeds overlap where their ranges do: offset
// 9750 with 500 items gives items 9750 to 10249, of which 250 match a 10,000-item feed made at
// offset 0.
void makeFeed(clsRSS& rss, int items, int linkOffset, const QString& dateTag) {
    clsRSSChannel* ch = rss.objColChannels.Add();
    ch->strTitle = QStringLiteral("基准频道 Benchmark channel");
    ch->strURL = QStringLiteral("http://bench.example/");
    ch->strDescription = QStringLiteral("A channel for measuring 测量");
    ch->strLanguage = QStringLiteral("zh-cn");
    for (int i = 0; i < items; ++i) {
        const int n = i + linkOffset;
        clsRSSItem* item = ch->objColItems.Add();
        item->strTitle = QStringLiteral("第 %1 条新闻 headline number %1").arg(n);
        item->strLink = QStringLiteral("http://bench.example/news/%1.html").arg(n);
        item->strAuthor = QStringLiteral("editor@bench.example");
        // n = 125 gives 02:05; times wrap every 1,440 items, so only dateTag can tell two copies'
        // dates apart.
        item->strPubDate = QStringLiteral("Fri, 11 Dec 2026 %1:%2:00 GMT%3")
                               .arg(n / 60 % 24, 2, 10, QLatin1Char('0'))
                               .arg(n % 60, 2, 10, QLatin1Char('0'))
                               .arg(dateTag);
        item->strCategory = QStringLiteral("新闻");
        item->strGuid = item->strLink;
        item->strDescription =
            QStringLiteral("<p>这是第 %1 条新闻的摘要。The summary of item %1 runs for a couple "
                           "of sentences, as real feeds do, with <a href=\"%2\">a link</a>.</p>")
                .arg(n)
                .arg(item->strLink);
        // Status follows i, not n, so the same positions start with status 1 whatever the offset.
        item->intStatus = i % 4 == 0 ? 1 : 0;
    }
}

QByteArray cacheFileBytes(const clsRSS& rss) {
    return cp936::fromUnicode(QStringLiteral("<?xml version='1.0' encoding='GB2312'?>\r\n") +
                              rss.getXML());
}

bool layOutProgramDir(const QString& dir, int channels, int items) {
    modTypes::setProgramDir(dir);
    QDir().mkpath(dir + QStringLiteral("/feeds"));

    clsProject project;
    clsItemPtr folder;
    for (int i = 0; i < channels; ++i) {
        // A folder opens at channels 0, 50, 100 and so on, so channel 120 goes into folder 3 (120
        // / 50 + 1).
        if (i % 50 == 0)
            folder = project.objColItems.Add(
                clsItem::Folder, QStringLiteral("文件夹 %1").arg(i / 50 + 1), {}, {}, {});
        const QString source = dir + QStringLiteral("/feeds/channel%1.xml").arg(i);
        clsRSS rss;
        // With 50 items, channel 2 holds items 100 to 149, so no two channels share links.
        makeFeed(rss, items, i * items);
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || file.write(cacheFileBytes(rss)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(source));
            return false;
        }
        file.close();
        const clsItemPtr channel =
            folder->objColItems.Add(clsItem::RssChannel, QStringLiteral("频道 %1").arg(i + 1),
                                    QUrl::fromLocalFile(source).toString(), {}, {});
        // The first load of a channel fed from a file stores its own copy.
        if (!channel || !channel->Load(false)) {
            std::fprintf(stderr, "cannot store channel %d\n", i);
            return false;
        }
        // Clearing the parsed feed once its copy is stored keeps only one channel's items loaded
        // at a time.
        channel->objRSS.Clear();
    }
    if (!project.Save(dir + QStringLiteral("/Data/KestrixRSS.xml"))) {
        std::fprintf(stderr, "cannot write the tree file\n");
        return false;
    }
    return true;
}

void rawLibxmlParse(const QByteArray& bytes) {
    // Same encoding set-up as the program's parser (its GB2312 alias), so
    // that only the work after the parse differs.
    static const XmlDocument init;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    // The document is only built and freed, never walked, so the baseline is the bare parse.
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                          XML_PARSE_COMPACT);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
}

// Built on the first call, which each benchmark makes before its timed loop, then shared by every
// later call.
const QByteArray& channelBytes() {
    static const QByteArray bytes = [] {
        clsRSS rss;
        makeFeed(rss, 10000);
        return cacheFileBytes(rss);
    }();
    return bytes;
}

void BM_RawParseChannel(benchmark::State& state) {
    const QByteArray& bytes = channelBytes();
    for (auto _ : state)
        rawLibxmlParse(bytes);
}

int runWithRatios(int argc, char** argv, const std::function<void(const RatioReporter&)>& ratios) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (same run):\n");
    ratios(reporter);
    benchmark::Shutdown();
    return 0;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    // With repetitions, the fastest one counts: it is the least disturbed by
    // the allocator and the other core.
    for (const Run& run : runs) {
        // Aggregate rows such as mean or median, and failed runs, do not compete for the minimum.
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        // The key leaves out the repetitions part of the name, so all five repetitions of
        // "BM_Merge500/10000" share one entry.
        const std::string name =
            run.run_name.function_name +
            (run.run_name.args.empty() ? std::string() : "/" + run.run_name.args);
        // Converted to seconds: 12.5 in kMillisecond, whose multiplier is 1000, gives 0.0125.
        const double value =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const auto it = m_seconds.find(name);
        m_seconds[name] = it == m_seconds.end() ? value : std::min(it->second, value);
    }
    ConsoleReporter::ReportRuns(runs);
}

// An unknown name gives 0.0, which printRatio reports as a missing measurement.
double RatioReporter::seconds(const std::string& name) const {
    const auto it = m_seconds.find(name);
    return it == m_seconds.end() ? 0.0 : it->second;
}

void RatioReporter::printRatio(const std::string& label, const std::string& a, const std::string& b,
                               double bar) const {
    const double x = seconds(a);
    const double y = seconds(b);
    if (x <= 0 || y <= 0) {
        std::printf("%-58s missing measurement\n", label.c_str());
        return;
    }
    // A ratio equal to the bar counts as met: 2.0 against bar 2.0 prints met, 2.1 prints NOT MET.
    const double ratio = x / y;
    std::printf("%-58s %7.3f  (bar %.2f: %s)\n", label.c_str(), ratio, bar,
                ratio <= bar ? "met" : "NOT MET");
}

} // namespace benchsupport
