// How long the main window stops handling events while the tree's captions
// are counted at start-up, against the whole count, in the same run.
//
//   caption_bench [CHANNELS] [ITEMS]        (default 1000 channels of 50 items)
//
// The program folder is laid out as for the start-up benchmark; the window
// starts offscreen, and a zero timer beats for as long as counts are still
// missing. The longest gap between beats is the longest freeze.

#include "BenchSupport.h"

#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Every channel of the laid-out tree has unread items, so every channel
// caption ends in its count once it has been read.
bool allCounted(const QTreeWidget& tree) {
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        if ((*it)->parent() && !(*it)->text(0).endsWith(QLatin1Char(')')))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    testsupport::prepareWindowedRun();
    QApplication app(argc, argv);
    const int channels = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int items = argc > 2 ? std::atoi(argv[2]) : 50;

    testsupport::ProgramDir dir;
    if (!benchsupport::layOutProgramDir(dir.path(), channels, items))
        return 1;

    frmMain window;
    QElapsedTimer clock;
    clock.start();
    window.formLoad();
    const qint64 loaded = clock.elapsed();

    qint64 previous = loaded;
    qint64 longest = 0;
    bool done = false;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - previous);
        previous = now;
        if (allCounted(*window.trvProjects)) {
            done = true;
            app.quit();
        }
    });
    beat.start(0);
    QTimer::singleShot(300000, &app, &QCoreApplication::quit);
    app.exec();
    if (!done) {
        std::printf("the captions were not all counted within 300 s\n");
        return 1;
    }
    const qint64 total = clock.elapsed();
    std::printf("%d channels of %d items\n", channels, items);
    std::printf("window loaded (tree read, before any count)  %lld ms\n",
                static_cast<long long>(loaded));
    std::printf("all captions counted                        %lld ms\n",
                static_cast<long long>(total));
    std::printf("longest freeze meanwhile                    %lld ms\n",
                static_cast<long long>(longest));
    const double ratio = double(longest) / double(std::max<qint64>(1, total - loaded));
    std::printf("\nRatio (same run):\nlongest freeze / time to count every caption   %.3f  (bar "
                "0.10: %s)\n",
                ratio, ratio < 0.10 ? "met" : "NOT MET");
    return 0;
}
