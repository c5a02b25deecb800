// The main window: start-up, tree view fill, status line, the frame's
// controls, and a second instance.

#include "app/MessageBoxes.h"
#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "controls/InfoHeader.h"
#include "controls/SpliterBar.h"
#include "controls/SpliterPictures.h"
#include "core/tree/clsItem.h"
#include "core/tree/modTypes.h"
#include "platform/Cp936.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Test fixture: a fresh program directory and a main window loaded from it. The directory is
// declared before the window, so it is built first and still exists while the window is destroyed.
struct Window {
    testsupport::ProgramDir dir;
    std::unique_ptr<frmMain> window;

    // The default null array writes no tree file at all; any non-null array, even an empty one, is
    // written to Data/KestrixRSS.xml.
    explicit Window(const QByteArray& treeFile = QByteArray()) {
        if (!treeFile.isNull())
            testsupport::writeFile(dir.file(QStringLiteral("Data/KestrixRSS.xml")), treeFile);
        // The tree file is written before the window is constructed and formLoad runs, so the load
        // sees it.
        window = std::make_unique<frmMain>();
        window->formLoad();
    }
    // Resetting here destroys the window in the destructor body, before any member, the program
    // directory included, is torn down.
    ~Window() { window.reset(); }
};

// Scans the top-level widgets for a visible QMessageBox, to show that a warning went to the
// responder and opened no real dialog.
bool anyMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w) && w->isVisible())
            return true;
    return false;
}

} // namespace

TEST(MainWindowStartUp, NoTreeFile) {
    Window w;
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("Kestrix RSS"));
    EXPECT_EQ(w.window->trvProjects->topLevelItemCount(), 0);
    EXPECT_EQ(w.window->brwRSS->lastTarget(), QStringLiteral("about:blank"));
    // The caption is two spaces, four characters, a space and three dots, which makes the 10
    // characters the next check pins down, leading blanks included.
    EXPECT_EQ(w.window->lblStatus->Caption(), QStringLiteral("  准备状态 ..."));
    EXPECT_EQ(w.window->lblStatus->Caption().size(), 10);
    EXPECT_TRUE(w.window->isVisible());
    EXPECT_TRUE(w.window->actUpdateSettings->isEnabled());
    // At start-up the merge timer runs and Timer1 does not; the address box holds a single entry,
    // and Label1 and ListView2 stay hidden.
    EXPECT_TRUE(w.window->tmrMergeRSS.isActive());
    EXPECT_FALSE(w.window->Timer1.isActive());
    EXPECT_EQ(w.window->Combo1->count(), 1);
    EXPECT_FALSE(w.window->Label1->isVisible());
    EXPECT_FALSE(w.window->ListView2->isVisible());
}

TEST(MainWindowStartUp, FolderWithChannelGetsImagesAndColours) {
    Window w("<NewsProject><folder><title>新闻</title><items>"
             "<rss><title>频道</title><url>http://x/rss</url></rss>"
             "<webPage><title>网页</title><url>http://x/</url></webPage>"
             "</items></folder></NewsProject>");
    // One folder sits at top level, and its two entries become its children in file order: channel
    // first, web page second.
    ASSERT_EQ(w.window->trvProjects->topLevelItemCount(), 1);
    const QTreeWidgetItem* folder = w.window->trvProjects->topLevelItem(0);
    EXPECT_EQ(folder->text(0), QStringLiteral("新闻"));
    // Image indices follow the node kind: 4 for the folder, 3 for the channel, 6 for the web page.
    // Only the folder is drawn blue (0,0,255), and the web page is drawn black.
    EXPECT_EQ(folder->data(0, frmMain::NodeImageRole).toInt(), 4);
    EXPECT_EQ(folder->foreground(0).color(), QColor(0, 0, 255));
    const QTreeWidgetItem* channel = folder->child(0);
    EXPECT_EQ(channel->text(0), QStringLiteral("频道"));
    EXPECT_EQ(channel->data(0, frmMain::NodeImageRole).toInt(), 3);
    EXPECT_NE(channel->foreground(0).color(), QColor(0, 0, 255));
    const QTreeWidgetItem* page = folder->child(1);
    EXPECT_EQ(page->data(0, frmMain::NodeImageRole).toInt(), 6);
    EXPECT_EQ(page->foreground(0).color(), QColor(0, 0, 0));
    // The node key ties the tree item to the project model. The test expects Item(1) at each level
    // to be the entry shown by topLevelItem(0) and child(0).
    EXPECT_EQ(channel->data(0, frmMain::NodeKeyRole).toString(),
              w.window->project()->objColItems.Item(1)->objColItems.Item(1)->strKey);
}

// The empty tree must not cost the subscriptions the file still holds: the
// file is kept aside before the first change writes a new one, and the user
// is told once, with where it went.
TEST(MainWindowStartUp, MalformedTreeFileGivesAnEmptyTreeAndIsKeptAndSaid) {
    // Its elements are left unclosed, so the file cannot be parsed.
    const QByteArray broken = "<NewsProject><folder><title>broken</title>";
    QStringList boxes;
    // The responder takes each message box the load raises. It records the text, checks that the
    // box is a warning and answers true, so no real dialog blocks the test.
    messageBoxes::setResponder([&](messageBoxes::Kind kind, const QString& text) {
        boxes << text;
        EXPECT_EQ(kind, messageBoxes::Kind::Warning);
        return true;
    });
    Window w(broken);
    // Cleared at once, because the lambda captures the local list by reference and must not run
    // after this test.
    messageBoxes::setResponder(nullptr);
    EXPECT_EQ(w.window->trvProjects->topLevelItemCount(), 0);
    EXPECT_FALSE(anyMessageBox());
    // The damaged file is set aside in the same Data folder under a name starting
    // KestrixRSS.xml.damaged-. Exactly one such copy and exactly one message are expected.
    const QStringList kept = QDir(w.dir.file(QStringLiteral("Data")))
                                 .entryList({QStringLiteral("KestrixRSS.xml.damaged-*")});
    ASSERT_EQ(kept.size(), 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("无法读取")));
    // The message names both the tree file's path and the kept copy's path, each in native
    // separators.
    EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(w.window->treeFilePath())));
    EXPECT_TRUE(boxes[0].contains(
        QDir::toNativeSeparators(w.dir.file(QStringLiteral("Data/") + kept.first()))));

    // The first change writes a new tree file. The kept copy must still match the broken input
    // byte for byte, and the new file must hold the group name as CP936 bytes.
    w.window->newopml(QStringLiteral("新组"));
    EXPECT_EQ(testsupport::readFile(w.dir.file(QStringLiteral("Data/") + kept.first())), broken);
    EXPECT_TRUE(testsupport::readFile(w.dir.file(QStringLiteral("Data/KestrixRSS.xml")))
                    .contains(cp936::fromUnicode(u"新组")));
}

TEST(MainWindowFrame, SplitterDragsAndDoubleClicksRelayTheLayout) {
    Window w;
    // Resizing and then processing events lets the layout settle before the bar's positions are
    // read.
    w.window->resize(1000, 700);
    QApplication::processEvents();
    SpliterVertical* bar = w.window->splVertical;
    QSignalSpy moved(bar, &SpliterBar::SpliterMoved);
    QWidget* handle = bar->bar();
    // A left press near the bar's left edge starts a drag.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 50));
    // This move is built by hand so that it carries the held left button. It goes 2000 pixels
    // left, far past the bar's lower limit.
    QMouseEvent far(QEvent::MouseMove, QPointF(-2000, 50), handle->mapToGlobal(QPointF(-2000, 50)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &far);
    // During the drag only the ghost moves. The bar moves on release, which emits SpliterMoved
    // once.
    EXPECT_TRUE(bar->isGhostVisible());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-2000, 50));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(bar->SpliterLeft(), bar->Minimo()); // stopped at the left limit
    // Splitter positions are in units of 15 per pixel, so the tree's width in pixels is Minimo
    // divided by 15.
    EXPECT_EQ(w.window->trvProjects->width(), bar->Minimo() / 15);
    EXPECT_FALSE(bar->isGhostVisible());

    QTest::mouseDClick(bar->bar(), Qt::LeftButton, {}, QPoint(2, 50));
    EXPECT_EQ(bar->SpliterLeft(), bar->Width() - bar->Minimo()); // within 60 of Minimo: far end
    QTest::mouseDClick(bar->bar(), Qt::LeftButton, {}, QPoint(2, 50));
    // A second double click, now far from Minimo, puts the bar back at 3615, the same left that
    // the tree toggle restores.
    EXPECT_EQ(bar->SpliterLeft(), 3615);
    // One drag plus two double clicks give three SpliterMoved signals.
    EXPECT_EQ(moved.size(), 3);

    // A right-button press neither shows nor moves the ghost.
    QTest::mousePress(bar->bar(), Qt::RightButton, {}, QPoint(2, 50));
    EXPECT_FALSE(bar->isGhostVisible());
    QTest::mouseRelease(bar->bar(), Qt::RightButton, {}, QPoint(2, 50));
    EXPECT_EQ(moved.size(), 3);

    // The right button pressed during a drag ends it: no ghost stays, no move.
    for (SpliterBar* spliter :
         {static_cast<SpliterBar*>(bar), static_cast<SpliterBar*>(w.window->splHorizontal)}) {
        // Both bars go through the same steps via their common base class.
        QSignalSpy spliterMoved(spliter, &SpliterBar::SpliterMoved);
        const int before = spliter->position();
        QTest::mousePress(spliter->bar(), Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_TRUE(spliter->isGhostVisible());
        QTest::mousePress(spliter->bar(), Qt::RightButton, {}, QPoint(2, 2));
        EXPECT_FALSE(spliter->isGhostVisible());
        // The left release after the cancel must neither finish the drag nor move the bar.
        QTest::mouseRelease(spliter->bar(), Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(spliter->bar(), Qt::RightButton, {}, QPoint(2, 2));
        EXPECT_FALSE(spliter->isGhostVisible());
        EXPECT_EQ(spliterMoved.size(), 0);
        EXPECT_EQ(spliter->position(), before);
    }
}

// Each bar shows its shaded strip from its top left corner, and its
// background colour beyond the strip's end.
TEST(MainWindowFrame, SplitterBarsShowTheirStripsOverTheirColour) {
    Window w;
    w.window->resize(1000, 700);
    QApplication::processEvents();
    const struct {
        SpliterBar* spliter;
        spliterPictures::Strip strip;
    } cases[] = {
        {w.window->splHorizontal, spliterPictures::Strip::HorizontalBar},
        {w.window->splVertical, spliterPictures::Strip::VerticalBar},
    };
    for (const auto& c : cases) {
        const QImage strip = spliterPictures::strip(c.strip);
        const QImage shown = c.spliter->bar()->grab().toImage();
        ASSERT_FALSE(shown.isNull());
        // Only the area that the grabbed bar and the strip share is compared, at its top left and
        // bottom right pixels.
        const QSize inside = shown.size().boundedTo(strip.size());
        for (const QPoint& p : {QPoint(0, 0), QPoint(inside.width() - 1, inside.height() - 1)})
            EXPECT_EQ(shown.pixel(p), strip.pixel(p)) << int(c.strip);
        // The bar must reach more than 2 pixels past the strip in width or height, so that its
        // bottom right pixel lies beyond the strip.
        ASSERT_GT(std::max(shown.width() - strip.width(), shown.height() - strip.height()), 2);
        const QPoint far(shown.width() - 1, shown.height() - 1); // past the strip's end
        EXPECT_EQ(QColor(shown.pixel(far)), c.spliter->bar()->palette().color(QPalette::Window))
            << int(c.strip);
    }
}

TEST(MainWindowFrame, StatusHeaderProperties) {
    InfoHeader header;
    header.setMaxFill(150);
    // A fill above the limit is clamped, so 150 reads back as 100.
    EXPECT_EQ(header.MaxFill(), 100);
    header.setMultiLine(true);
    // In multi-line mode the | separator reads back as CRLF. Switching the mode off gives back the
    // | form, so the caption is stored as it was set.
    header.setCaption(QStringLiteral("one|two"));
    EXPECT_EQ(header.Caption(), QStringLiteral("one\r\ntwo"));
    header.setMultiLine(false);
    EXPECT_EQ(header.Caption(), QStringLiteral("one|two"));
    header.setAlignment(InfoHeader::UnderIcon);
    header.setHasIcon(false);
    // Without an icon, UnderIcon falls back to Left. This holds both when the icon is removed and
    // when UnderIcon is asked for again.
    EXPECT_EQ(header.Alignment(), InfoHeader::Left);
    header.setAlignment(InfoHeader::UnderIcon);
    EXPECT_EQ(header.Alignment(), InfoHeader::Left);
}

TEST(MainWindowProcess, SecondInstanceEndsAtOnce) {
    // QF_PROGRAM is the path of the built program, given at compile time.
    const QString binary = QStringLiteral(QF_PROGRAM);
    ASSERT_TRUE(QFile::exists(binary));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets both instances start with no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The single-instance lock file lies beside the binary.
    const QString lock = QFileInfo(binary).absolutePath() + QStringLiteral("/quillfeed.lock");
    QFile::remove(lock); // a lock left by a killed earlier run must not be taken for this one
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(binary, {});
    ASSERT_TRUE(first.waitForStarted());
    // Returns the pid recorded in the lock file, or 0 when the lock info cannot be read.
    const auto lockHolder = [&lock] {
        qint64 pid = 0;
        QString host, app;
        return QLockFile(lock).getLockInfo(&pid, &host, &app) ? pid : 0;
    };
    // The second instance starts only once the first holds the lock, with a wait of up to 30
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lockHolder() == first.processId(); }, 30000));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(binary, {});
    // The second instance must end on its own within 20 seconds with exit code 0, while the first
    // keeps running.
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    // Killed and waited for so that the first instance does not outlive the test.
    first.kill();
    first.waitForFinished();
}

TEST(MainWindowFrame, MinimizingWithoutANotificationAreaKeepsTheWindowReachable) {
    // The check only means something on a desktop with no notification area.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a notification area";
    Window w;
    w.window->showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(w.window->isVisible()); // minimized on the taskbar, not hidden
}
