// Lays out a program folder's data for the start-up benchmark: the tree file
// with CHANNELS channels in folders of 50, a generated source feed per
// channel, and each channel's stored copy, written by the program's own fetch
// from that source (every fourth item read, so the captions get counts).
//
//   startup_tree PROGRAM_DIR CHANNELS ITEMS
//
// PROGRAM_DIR must hold Data/ and RSS/. The channels' addresses are file
// addresses of the source feeds, so nothing ever goes to the network.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace benchsupport;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROGRAM_DIR CHANNELS ITEMS\n", argv[0]);
        return 2;
    }
    const QString dir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const int channels = std::atoi(argv[2]);
    const int items = std::atoi(argv[3]);
    if (!layOutProgramDir(dir, channels, items))
        return 1;
    std::printf("%d channels of %d items in %s\n", channels, items, qPrintable(dir));
    return 0;
}
