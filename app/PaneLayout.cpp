/*
 * Computes every pane's rectangle in twips from a PaneLayoutInput. keepBarsInside clamps the
 * splitter positions in place, so that a later layoutPanes keeps both bars on screen.
 * snapWindowSize raises a window size to the minimum.
 */
#include "app/PaneLayout.h"

#include <algorithm>

PaneLayout layoutPanes(const PaneLayoutInput& in) {
    PaneLayout out;
    // The vertical splitter spans everything between the toolbars and the status line.
    const int vTop = in.tlbMainTop + in.tlbMainHeight + in.lblHeaderHeight;
    const int vLeft = 0;
    out.splVertical =
        QRect(vLeft, vTop, in.clientWidth - vLeft, in.clientHeight - vTop - in.statusHeight);

    // With the defaults, hLeft = 3615 + 90 = 3705.
    const int hLeft = vLeft + in.spliterLeft + in.spliterPictureWidth;
    out.splHorizontal = QRect(hLeft, vTop, in.clientWidth - hLeft, out.splVertical.height());

    out.tree = QRect(vLeft, vTop, in.spliterLeft, out.splVertical.height());

    // With the defaults, paneTop = 1230 + 3000 + 100 + 330 = 4660.
    const int paneTop = vTop + in.spliterTop + in.spliterPictureHeight + in.toolbar1Height;
    const int paneLeft = hLeft;
    const int paneHeight = in.clientHeight - paneTop - in.statusHeight;
    const int listWidth = in.clientWidth - paneLeft;
    out.headlineList = QRect(hLeft, vTop, listWidth, in.spliterTop);
    out.readingPane = QRect(paneLeft, paneTop, listWidth, paneHeight);

    const int toolbarTop = in.tlbMainHeight + in.lblHeaderHeight + in.spliterTop + 100;
    out.toolbar1 = QRect(hLeft, toolbarTop, in.clientWidth - paneLeft, in.toolbar1Height);
    out.combo1Width = out.toolbar1.width() - 5030;

    out.summary = out.readingPane;
    out.label11Width = out.readingPane.width();

    out.status =
        QRect(vLeft, vTop + out.splVertical.height(), out.splVertical.width(), in.statusHeight);
    return out;
}

void keepBarsInside(PaneLayoutInput& in) {
    const int area =
        in.clientHeight - (in.tlbMainTop + in.tlbMainHeight + in.lblHeaderHeight) - in.statusHeight;
    // With clientHeight 7860 and the defaults, area = 7860 - 1230 - 255 = 6375, and lowestTop =
    // 6375 - 100 - 330 = 5945. std::max keeps the upper limit at 0 or above, so clamp never
    // receives a range whose top is below its bottom.
    const int lowestTop = std::max(0, area - in.spliterPictureHeight - in.toolbar1Height);
    in.spliterTop = std::clamp(in.spliterTop, 0, lowestTop);
    const int rightmost = std::max(0, in.clientWidth - in.spliterPictureWidth);
    in.spliterLeft = std::clamp(in.spliterLeft, 0, rightmost);
}

QSize snapWindowSize(int widthTwips, int heightTwips) {
    // A width equal to the minimum also takes the minimum. For example, 10000 by 9000 becomes
    // 11625 by 9000.
    return QSize(widthTwips <= kMinWindowWidth ? kMinWindowWidth : widthTwips,
                 heightTwips <= kMinWindowHeight ? kMinWindowHeight : heightTwips);
}
