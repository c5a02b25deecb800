// Screenshots of the pop-up and the search windows for a person to look at:
//   xvfb-run -a -s "-screen 0 1280x800x24" ./tests/gui_shots OUTPUT_DIR
// Not a test: it asserts nothing and is not run by ctest.

#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "core/tree/modTypes.h"
#include "dialogs/SearchWindow.h"
#include "dialogs/frmAlert.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

#include "ScreenSettle.h"
#include <QApplication>

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace {

// The whole screen, and optionally a part of it twice as large.
void saveScreen(const QString& path, const QRect& zoom = QRect()) {
    // The settle result is ignored: a screen that keeps changing is still captured after the
    // timeout.
    screensettle::settle();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    std::printf("%s %s\n", qPrintable(path), shot.save(path) ? "saved" : "NOT SAVED");
    if (zoom.isValid()) {
        QString zoomed = path;
        zoomed.replace(QStringLiteral(".png"), QStringLiteral("_zoom.png"));
        // The crop is written beside the full shot as "_zoom.png", scaled to twice its size.
        shot.copy(zoom).scaled(zoom.size() * 2).save(zoomed);
    }
}

QRect bottomRight() {
    const QRect work = QGuiApplication::primaryScreen()->geometry();
    // Spans from right()-260 to right() inclusive, which is 261 by 201 pixels at the screen's
    // bottom-right corner.
    return QRect(work.right() - 260, work.bottom() - 200, 261, 201);
}

void alertShot(const QString& dir) {
    QPointer<frmAlert> alert = new frmAlert;
    alert->DisplayMessage(QStringLiteral("新浪科技 - 互联网新闻 (RSS 2.0 频道) 有 12 条新标题"), 4,
                          true, true, false);
    // The animation is stepped by calling tick() directly, so the picture does not depend on timer
    // timing.
    for (int n = 0; n < 50; ++n)
        alert->tick(); // faded in
    saveScreen(dir + QStringLiteral("/alert_fade.png"), bottomRight());
    // Each pop-up is deleted before the next one is shown, so the two shots never overlap.
    delete alert;

    QPointer<frmAlert> click = new frmAlert;
    click->DisplayMessage(QStringLiteral("人民网"), 0, false, true, true);
    for (int n = 0; n < 40; ++n)
        click->tick(); // risen
    saveScreen(dir + QStringLiteral("/alert_slide_click_square.png"), bottomRight());
    delete click;
}

// Both search windows over a main window with a small tree and headline
// list, each with a hit shown red (the blinking selection switched off).
void searchShots(const QString& dir) {
    QTemporaryDir program;
    for (const char* sub : {"Data", "RSS", "Images"})
        QDir(program.path()).mkpath(QString::fromLatin1(sub));
    QFile tree(program.filePath(QStringLiteral("Data/KestrixRSS.xml")));
    tree.open(QIODevice::WriteOnly);
    tree.write("<NewsProject><folder><title>新闻</title><items>"
               "<rss><title>新浪新闻</title><url>http://127.0.0.1:9/a</url></rss>"
               "<folder><title>科技</title><items>"
               "<rss><title>RSS 技术博客</title><url>http://127.0.0.1:9/b</url></rss>"
               "<rss><title>开源 RSS 周刊</title><url>http://127.0.0.1:9/c</url></rss>"
               "</items></folder></items></folder>"
               "<rss><title>人民网 RSS</title><url>http://127.0.0.1:9/d</url></rss>"
               "<webPage><title>首页</title><url>http://127.0.0.1:9/</url></webPage>"
               "</NewsProject>");
    tree.close();
    // setProgramDir is called after the tree file is written and before frmMain is built and
    // loaded.
    modTypes::setProgramDir(program.path());
    frmMain window;
    window.formLoad();
    window.trvProjects->expandAll();
    // Rows are added straight to the headline list, so no feed is fetched; two titles contain
    // "rss" in different cases.
    for (const char* title : {"RSS 2.0 规范发布", "今日要闻", "如何订阅 rss 频道", "天气预报"})
        window.ListView1->addRow(QString(), QString::fromUtf8(title), QStringLiteral("a"));

    // The action opens the channel search window, which is then reached through objForm1.
    window.actChannelSearch->trigger();
    Form1* form = window.objForm1;
    form->txtName->setText(QStringLiteral("rss"));
    form->find();
    form->find();
    form->blink();
    form->Timer1.stop(); // hold the blinking with the hit unselected
    saveScreen(dir + QStringLiteral("/search_form1.png"));
    form->close();

    window.actHeadlineSearch->trigger();
    RSSCHA* rss = window.objRSSCHA;
    rss->txtName->setText(QStringLiteral("RSS"));
    rss->find();
    rss->find();
    rss->blink();
    rss->Timer1.stop();
    saveScreen(dir + QStringLiteral("/search_rsscha.png"));
    rss->close();
    // Waits for the headline search window to close before the main window goes out of scope.
    QTest::qWaitFor([&] { return !rss->isVisible(); });
}

// The headline list's context menu over a channel with read and new
// headlines, and the tree's context menu on a folder.
void headlineMenuShots(const QString& dir) {
    QTemporaryDir program;
    for (const char* sub : {"Data", "RSS", "Images"})
        QDir(program.path()).mkpath(QString::fromLatin1(sub));
    QFile feed(program.filePath(QStringLiteral("news.xml")));
    feed.open(QIODevice::WriteOnly);
    // The channel file has five items; the wait further down counts these rows.
    feed.write("<rss><channel><title>科技新闻</title>");
    for (const char* title : {"新款笔记本电脑发布", "开源软件大会今日开幕", "芯片产能继续提升",
                              "手机市场第三季度报告", "云服务价格下调"})
        feed.write(QByteArray("<item><title>") + title + "</title><link>http://news.example/" +
                   QByteArray::number(qHash(QByteArray(title))) +
                   "</link><pubDate>Sun, 13 Dec 2026 06:00:00 +0800</pubDate>"
                   "<description><![CDATA[<p><b>摘要</b>：开源 &amp; 社区 &lt;标签&gt;</p>"
                   "<p>第二段<br/>换行<img src=\"http://news.example/p.png\"></p>]]>"
                   "</description></item>");
    feed.write("</channel></rss>");
    feed.close();
    QFile tree(program.filePath(QStringLiteral("Data/KestrixRSS.xml")));
    tree.open(QIODevice::WriteOnly);
    tree.write(
        "<NewsProject><folder><title>新闻</title><items><rss><title>科技新闻</title><url>file://" +
        feed.fileName().toUtf8() + "</url></rss></items></folder></NewsProject>");
    tree.close();
    modTypes::setProgramDir(program.path());
    frmMain window;
    window.formLoad();
    window.trvProjects->expandAll();
    QTreeWidgetItem* folder = window.trvProjects->topLevelItem(0);
    QTreeWidgetItem* channel = folder->child(0);
    window.trvProjects->setCurrentItem(channel);
    // setCurrentItem does not emit itemClicked, so it is emitted by hand to load the channel. The
    // code then waits until the list holds the five headlines.
    emit window.trvProjects->itemClicked(channel, 0);
    QTest::qWaitFor([&] { return window.ListView1->topLevelItemCount() == 5; });

    HeadlineListView* list = window.ListView1;
    // The first row gets the "b" icon, so the list shows rows in more than one state.
    list->setRowIcon(0, QStringLiteral("b"));
    // The centre of the second row is used for the right click here and the left click further
    // down.
    const QPoint row = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, row);
    const QRect listArea(list->mapToGlobal(QPoint(0, 0)), QSize(420, 220));
    saveScreen(dir + QStringLiteral("/headline_menu.png"), listArea);
    // Each context menu is closed before the next click, so only one menu appears in each shot.
    window.mnuHeadline->close();

    const QRect node = window.trvProjects->visualItemRect(folder);
    QTest::mouseClick(window.trvProjects->viewport(), Qt::RightButton, {}, node.center());
    const QRect treeArea(window.trvProjects->mapToGlobal(QPoint(0, 0)), QSize(360, 320));
    saveScreen(dir + QStringLiteral("/tree_menu.png"), treeArea);
    window.mnuTree->close();

    // The summary panel: a description with markup and entities, as text.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    const QRect paneArea(window.Label1->mapToGlobal(QPoint(0, 0)), QSize(480, 140));
    saveScreen(dir + QStringLiteral("/summary_panel.png"), paneArea);
}

} // namespace

int main(int argc, char** argv) {
    // Both settings must be made before QApplication is constructed: the sandbox variable for
    // QtWebEngine, and the shared OpenGL contexts attribute it needs.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(dir);
    // The shot groups run in a fixed order, and each one creates and deletes its own windows and
    // temporary program directory.
    alertShot(dir);
    searchShots(dir);
    headlineMenuShots(dir);
    return 0;
}
