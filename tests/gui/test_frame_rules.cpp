// Pure rules of the window frame: pane layout, gradient lines, splitter
// arithmetic, tray tip length, and the header's text helpers.

#include "app/PaneLayout.h"
#include "controls/InfoHeader.h"
#include "controls/SpliterPictures.h"
#include "controls/SplitterRules.h"
#include "controls/X11Events.h"
#include "controls/clsSysTray.h"
#include "controls/modGradient.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

TEST(PaneLayoutRules, PlacesEveryPane) {
    const struct {
        const char* name;
        int spliterLeft, spliterTop;
        QRect tree, list, toolbar1, pane, status;
    } cases[] = {
        // Client 15000 x 9000 twips; bars: tlbMain 870, lblHeader 360, Toolbar1 330, status 255.
        {"normal", 3615, 3000, QRect(0, 1230, 3615, 7515), QRect(3705, 1230, 11295, 3000),
         QRect(3705, 4330, 11295, 330), QRect(3705, 4660, 11295, 4085), QRect(0, 8745, 15000, 255)},
        {"tree width 0", 0, 3000, QRect(0, 1230, 0, 7515), QRect(90, 1230, 14910, 3000),
         QRect(90, 4330, 14910, 330), QRect(90, 4660, 14910, 4085), QRect(0, 8745, 15000, 255)},
        {"list height 0", 3615, 0, QRect(0, 1230, 3615, 7515), QRect(3705, 1230, 11295, 0),
         QRect(3705, 1330, 11295, 330), QRect(3705, 1660, 11295, 7085), QRect(0, 8745, 15000, 255)},
    };
    for (const auto& c : cases) {
        PaneLayoutInput in;
        in.clientWidth = 15000;
        in.clientHeight = 9000;
        in.spliterLeft = c.spliterLeft;
        in.spliterTop = c.spliterTop;
        const PaneLayout out = layoutPanes(in);
        EXPECT_EQ(out.tree, c.tree) << c.name;
        EXPECT_EQ(out.headlineList, c.list) << c.name;
        EXPECT_EQ(out.toolbar1, c.toolbar1) << c.name;
        EXPECT_EQ(out.readingPane, c.pane) << c.name;
        EXPECT_EQ(out.summary, c.pane) << c.name;
        EXPECT_EQ(out.status, c.status) << c.name;
        EXPECT_EQ(out.combo1Width, c.toolbar1.width() - 5030) << c.name;
        EXPECT_EQ(out.splHorizontal.left(), c.spliterLeft + 90) << c.name;
    }
}

TEST(PaneLayoutRules, WindowSizeSnapsToTheMinimum) {
    EXPECT_EQ(snapWindowSize(11625, 7860), QSize(11625, 7860));
    EXPECT_EQ(snapWindowSize(5000, 20000), QSize(11625, 20000));
    EXPECT_EQ(snapWindowSize(20000, 100), QSize(20000, 7860));
    EXPECT_EQ(snapWindowSize(11626, 7861), QSize(11626, 7861));
    EXPECT_EQ(combo2Width(15000, 3600), 11380);
}

TEST(PaneLayoutRules, BarsStayAboveTheStatusLineAndInsideTheWidth) {
    // Client 15000 x 9000 twips: 7515 between the header and the status
    // line; the horizontal bar (100) and Toolbar1 (330) fit when the bar's
    // top is at most 7085; the vertical bar (90) when its left is at most 14910.
    const struct {
        const char* name;
        int clientWidth, clientHeight, left, top, keptLeft, keptTop;
    } cases[] = {
        {"inside", 15000, 9000, 3615, 3000, 3615, 3000},
        {"at both limits", 15000, 9000, 14910, 7085, 14910, 7085},
        {"bar low, window made smaller", 15000, 6000, 3615, 7085, 3615, 4085},
        {"tree wide, window made narrower", 8000, 9000, 12000, 3000, 7910, 3000},
        {"collapsed panes stay collapsed", 15000, 9000, 0, 0, 0, 0},
        {"no room at all", 50, 1000, 3615, 3000, 0, 0},
    };
    for (const auto& c : cases) {
        PaneLayoutInput in;
        in.clientWidth = c.clientWidth;
        in.clientHeight = c.clientHeight;
        in.spliterLeft = c.left;
        in.spliterTop = c.top;
        keepBarsInside(in);
        EXPECT_EQ(in.spliterLeft, c.keptLeft) << c.name;
        EXPECT_EQ(in.spliterTop, c.keptTop) << c.name;
        if (c.clientHeight < 3000)
            continue;
        const PaneLayout out = layoutPanes(in);
        EXPECT_LE(out.toolbar1.bottom() + 1, out.status.top()) << c.name;
        EXPECT_GE(out.readingPane.height(), 0) << c.name;
    }
}

TEST(SpliterPictureRules, StripsOfTheirSizesShadedAcrossTheShortSide) {
    using spliterPictures::Strip;
    const struct {
        Strip strip;
        QSize size;
    } cases[] = {
        {Strip::HorizontalBar, QSize(322, 7)},
        {Strip::VerticalBar, QSize(7, 256)},
        {Strip::HorizontalGhost, QSize(1024, 4)},
        {Strip::VerticalGhost, QSize(4, 1024)},
    };
    for (const auto& c : cases) {
        const QImage image = spliterPictures::strip(c.strip);
        ASSERT_EQ(image.size(), c.size);
        const bool across = c.size.width() > c.size.height();
        const QPoint first(0, 0);
        const QPoint last = across ? QPoint(0, c.size.height() - 1) : QPoint(c.size.width() - 1, 0);
        const QPoint along =
            across ? QPoint(c.size.width() - 1, 0) : QPoint(0, c.size.height() - 1);
        // Light edge first, darker across; the same all along.
        EXPECT_GT(qGray(image.pixel(first)), qGray(image.pixel(last)) + 40) << int(c.strip);
        EXPECT_EQ(image.pixel(first), image.pixel(along)) << int(c.strip);
    }
    // A ghost is darker than its bar, so it shows over the panes it crosses.
    EXPECT_LT(qGray(spliterPictures::strip(Strip::HorizontalGhost).pixel(0, 0)),
              qGray(spliterPictures::strip(Strip::HorizontalBar).pixel(0, 0)));
}

TEST(GradientRules, StatusLineOf17PixelsPaintsTwoRows) {
    const auto lines = modGradient::gradientLines(8673602, 14933984, 5, 1, 300, 17);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], (modGradient::GradientLine{0, 8673602u}));
    EXPECT_EQ(lines[1], (modGradient::GradientLine{1, 14933984u}));
}

TEST(GradientRules, FillLengthsAndEdgeCases) {
    const auto full = modGradient::gradientLines(0x000000, 0xFFFFFF, 100, 0, 200, 17);
    ASSERT_EQ(full.size(), 201);
    EXPECT_EQ(full.last(), (modGradient::GradientLine{200, 0xFFFFFFu}));
    EXPECT_EQ(full[100].colour, 0x7F7F7Fu); // 255 / 200 * 100 is just below 127.5
    const auto halves = modGradient::gradientLines(0x000000, 0x030303, 100, 0, 2, 2);
    ASSERT_EQ(halves.size(), 3);
    EXPECT_EQ(halves[1].colour, 0x020202u); // 1.5 rounds half to even
    EXPECT_EQ(modGradient::gradientLines(0, 0xFFFFFF, 150, 0, 10, 10).size(),
              11); // clamped to 100 %
    EXPECT_TRUE(modGradient::gradientLines(0, 0xFFFFFF, -5, 0, 200, 17).isEmpty());
    EXPECT_TRUE(
        modGradient::gradientLines(0, 0xFFFFFF, 0, 1, 200, 17).isEmpty()); // no division by 0
    EXPECT_TRUE(
        modGradient::gradientLines(0, 0xFFFFFF, 100, 7, 200, 17).isEmpty()); // unknown style
}

TEST(SplitterRules, DragsStopAtMinimoFromEitherEnd) {
    EXPECT_EQ(splitterRules::clampCandidate(-400, 1500, 9000), 1500);
    EXPECT_EQ(splitterRules::clampCandidate(8000, 1500, 9000), 7500);
    EXPECT_EQ(splitterRules::clampCandidate(4000, 1500, 9000), 4000);
    // A control smaller than twice Minimo: Minimo above it, height - Minimo otherwise.
    EXPECT_EQ(splitterRules::clampCandidate(100, 1500, 2000), 1500);
    EXPECT_EQ(splitterRules::clampCandidate(1600, 1500, 2000), 500);
}

TEST(SplitterRules, DoubleClickSequences) {
    int top = 3000;
    top = splitterRules::horizontalDoubleClick(top, 1500, 9000);
    EXPECT_EQ(top, 1500);
    top = splitterRules::horizontalDoubleClick(top, 1500, 9000);
    EXPECT_EQ(top, 7500);
    EXPECT_EQ(splitterRules::horizontalDoubleClick(1560, 1500, 9000), 7500); // within 60
    EXPECT_EQ(splitterRules::horizontalDoubleClick(1561, 1500, 9000), 1500);

    EXPECT_EQ(splitterRules::verticalDoubleClick(5000, 1500, 15000), 3615);
    EXPECT_EQ(splitterRules::verticalDoubleClick(3615, 1500, 15000), 3615);
    EXPECT_EQ(splitterRules::verticalDoubleClick(1500, 1500, 15000), 13500);
    EXPECT_EQ(splitterRules::clampBarSize(10), 80);
    EXPECT_EQ(splitterRules::clampBarSize(900), 500);
}

TEST(TrayRules, TipIsCutToItsField) {
    EXPECT_EQ(clsSysTray::tipFieldText(QString(100, QLatin1Char('x'))).size(), 63);
    EXPECT_EQ(clsSysTray::tipFieldText(QStringLiteral("Kestrix RSS")),
              QStringLiteral("Kestrix RSS"));
    EXPECT_EQ(clsSysTray::tipFieldText(QString(63, QChar(0x65B0))).size(), 63);
}

TEST(HeaderText, MultiLiningAndLineBreaks) {
    EXPECT_EQ(InfoHeader::DoMultiLining(QStringLiteral("one|two")), QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(InfoHeader::DoMultiLining(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(InfoHeader::RemoveCRLF(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a|bc|d"));
}

// Clicks on the tray icon are read from the X11 events themselves while a
// modal dialog makes Qt drop them: only a left-button release counts.
TEST(TrayRules, LeftReleasesAreReadFromCoreAndXInputEvents) {
    using Event = std::array<std::uint8_t, 32>;
    const auto put32 = [](Event& e, int at, std::uint32_t v) { std::memcpy(e.data() + at, &v, 4); };
    const auto put16 = [](Event& e, int at, std::uint16_t v) { std::memcpy(e.data() + at, &v, 2); };
    const auto core = [&](std::uint8_t type, std::uint8_t button) {
        Event e{};
        e[0] = type;
        e[1] = button;
        put32(e, 8, 0x111);  // root
        put32(e, 12, 0xabc); // event window
        return e;
    };
    const auto xi2 = [&](std::uint16_t type, std::uint32_t button) {
        Event e{};
        e[0] = 35;
        put16(e, 8, type);
        put32(e, 16, button);
        put32(e, 20, 0x111); // root
        put32(e, 24, 0xdef); // event window
        return e;
    };
    const struct {
        const char* name;
        Event event;
        quint32 window;
    } cases[] = {
        {"core release, left", core(5, 1), 0xabc},
        {"core release sent by a client", core(5 | 0x80, 1), 0xabc},
        {"core release, right", core(5, 3), 0},
        {"core press, left", core(4, 1), 0},
        {"XI2 release, left", xi2(5, 1), 0xdef},
        {"XI2 release, middle", xi2(5, 2), 0},
        {"XI2 press, left", xi2(4, 1), 0},
        {"XI2 motion", xi2(6, 1), 0},
        {"expose", core(12, 1), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(x11Events::leftReleaseWindow(c.event.data()), c.window) << c.name;
}

// Brought back from the tray, the window may still be told of the
// minimizing that sent it there, before it is on screen: that report is
// ignored; one while the window is on screen is the user's, and ends the
// restore.
TEST(TrayRules, ALateMinimizeAfterARestoreIsIgnoredOnlyUntilTheWindowIsOnScreen) {
    QWidget window;
    clsSysTray tray;
    tray.setSourceWindow(&window);
    EXPECT_FALSE(tray.takeLateMinimize(false)); // no restore: a minimize is a minimize
    tray.restoreFromTray();
    EXPECT_TRUE(tray.takeLateMinimize(false));
    EXPECT_TRUE(tray.takeLateMinimize(false));
    EXPECT_FALSE(tray.takeLateMinimize(true));
    EXPECT_FALSE(tray.takeLateMinimize(false));
}
