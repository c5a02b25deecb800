// Which entry the lists and the page show: a slow first download left for
// another channel, deletion of the entry shown, the home button, the summary
// panel and the read marks of headlines opened by the user.

#include "app/MessageBoxes.h"
#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "controls/InfoHeader.h"
#include "core/tree/clsItem.h"
#include "dialogs/frmAlert.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::readFile;

QByteArray rss(const QByteArray& title, const QByteArray& items) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + title + "</title>" +
           items + "</channel></rss>";
}

QByteArray item(const QByteArray& title, const QByteArray& link,
                const QByteArray& description = QByteArray()) {
    return "<item><title>" + title + "</title><link>" + link + "</link><description>" +
           description + "</description></item>";
}

struct Shown {
    TestHttpServer server;
    testsupport::ProgramDir sources;
    testsupport::ProgramDir dir; // the program's directory (set last)
    std::unique_ptr<frmMain> window;
    QStringList boxes;

    // The tree: a slow channel "Slow" at /slow, a channel "Local" read from a
    // file, and a folder "F" holding a channel "Inner" read from another.
    Shown() {
        const QString file = sources.file(QStringLiteral("local.xml"));
        testsupport::writeFile(file, rss("Local", item("本地一", "http://l/1", "摘要一") +
                                                      item("本地二", "http://l/2", "摘要二")));
        const QByteArray local = "file://" + file.toUtf8();
        const QString innerFile = sources.file(QStringLiteral("inner.xml"));
        testsupport::writeFile(innerFile, rss("Inner", item("内一", "http://i/1", "内摘要一") +
                                                           item("内二", "http://i/2")));
        const QByteArray inner = "file://" + innerFile.toUtf8();
        testsupport::writeFile(dir.file(QStringLiteral("Data/KestrixRSS.xml")),
                               "<NewsProject><rss><title>Slow</title><url>" +
                                   server.url("/slow").toUtf8() +
                                   "</url></rss><rss><title>Local</title><url>" + local +
                                   "</url></rss><folder><title>F</title><items><rss><title>"
                                   "Inner</title><url>" +
                                   inner + "</url></rss></items></folder></NewsProject>");
        messageBoxes::setResponder([this](messageBoxes::Kind, const QString& text) {
            boxes << text;
            return true;
        });
        window = std::make_unique<frmMain>();
        window->formLoad();
        window->tmrMergeRSS.stop();
    }
    ~Shown() {
        window.reset();
        messageBoxes::setResponder(nullptr);
    }
    void slowAnswer(int status, const QByteArray& body) {
        TestHttpServer::Response r;
        r.status = status;
        r.reason = status == 200 ? "OK" : "Internal Server Error";
        r.headers = {{"Content-Type", "application/rss+xml"}};
        r.body = body;
        r.chunkBytes = 16;
        r.chunkDelayMs = 20;
        server.setResponse("/slow", r);
    }
    QTreeWidgetItem* node(int i) const { return window->trvProjects->topLevelItem(i); }
    QString key(QTreeWidgetItem* n) const { return frmMain::nodeKey(n); }
    void open(QTreeWidgetItem* n) {
        window->trvProjects->setCurrentItem(n);
        n->setSelected(true);
        emit window->trvProjects->itemClicked(n, 0);
    }
    QStringList titles() const {
        QStringList t;
        for (int i = 0; i < window->ListView1->topLevelItemCount(); ++i)
            t << window->ListView1->topLevelItem(i)->text(0);
        return t;
    }
    // The page is in code page 936: its addresses are plain ASCII.
    QString page() const { return QString::fromLatin1(readFile(clsItem::pagePath())); }
    QString status() const { return window->lblStatus->Caption(); }
    QString slowFile() const {
        return dir.file(QStringLiteral("RSS/") +
                        window->project()->objColItems.Search(key(node(0)))->LocalFile());
    }

    // Opens the slow channel; once its download is under way, `meanwhile`
    // runs (inside the wait, as a user's click would). Returns when the slow
    // channel's open has ended.
    void openSlowThen(const std::function<void()>& meanwhile) {
        bool done = false;
        QTimer::singleShot(0, window.get(), [&] {
            open(node(0));
            done = true;
        });
        std::function<void()> whenAsked = [&] {
            if (server.requestCount("/slow") == 0) {
                QTimer::singleShot(5, window.get(), whenAsked);
                return;
            }
            meanwhile();
        };
        QTimer::singleShot(0, window.get(), whenAsked);
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    }
};

} // namespace

TEST(ShownChannel, ASlowFirstDownloadLeftForAnotherChannelIsStoredAndNothingElse) {
    Shown s;
    s.slowAnswer(200, rss("Slow", item("慢一", "http://s/1") + item("慢二", "http://s/2")));
    s.openSlowThen([&] { s.open(s.node(1)); });

    EXPECT_EQ(s.titles(), (QStringList{QStringLiteral("本地一"), QStringLiteral("本地二")}));
    EXPECT_EQ(s.window->ListView2->count(), 2);
    EXPECT_TRUE(s.page().contains(QStringLiteral("http://l/1")));
    EXPECT_FALSE(s.page().contains(QStringLiteral("http://s/1")));
    EXPECT_EQ(s.window->trvProjects->currentItem(), s.node(1));
    // Stored all the same: the next open reads it without a download.
    EXPECT_TRUE(readFile(s.slowFile()).contains("http://s/2"));
    s.open(s.node(0));
    EXPECT_EQ(s.server.requestCount("/slow"), 1);
    EXPECT_EQ(s.titles(), (QStringList{QStringLiteral("慢一"), QStringLiteral("慢二")}));
    EXPECT_TRUE(s.page().contains(QStringLiteral("http://s/1")));
}

TEST(ShownChannel, AFailedFirstDownloadNeitherBlanksThePageReadNorStaysSilent) {
    Shown s;
    s.open(s.node(1));
    const QString localPage = s.page();
    ASSERT_TRUE(localPage.contains(QStringLiteral("http://l/1")));

    // Left for another channel: the failure changes nothing shown.
    s.slowAnswer(500, "<html>server error, and no feed</html>");
    s.openSlowThen([&] { s.open(s.node(1)); });
    EXPECT_EQ(s.page(), localPage);
    EXPECT_EQ(s.titles().size(), 2);
    EXPECT_FALSE(QFile::exists(s.slowFile()));

    // Still the channel chosen: its empty list is explained on the status line.
    s.openSlowThen([] {});
    EXPECT_TRUE(s.titles().isEmpty());
    EXPECT_EQ(s.page(), localPage); // the page read stays
    EXPECT_EQ(s.status(), QStringLiteral("  Slow: 无法读取频道 (HTTP 500)"));
    EXPECT_TRUE(s.boxes.isEmpty());
}

TEST(ShownChannel, DeletingTheEntryShownEmptiesTheListsSummaryAndPage) {
    const struct {
        const char* name;
        int deleted; // top-level node deleted while "Inner" (in F) or "Local" is shown
        bool innerShown;
        bool emptied;
    } cases[] = {
        {"the channel shown", 1, false, true},
        {"the folder holding it", 2, true, true},
        {"another channel", 0, false, false},
    };
    for (const auto& c : cases) {
        Shown s;
        QTreeWidgetItem* shown = c.innerShown ? s.node(2)->child(0) : s.node(1);
        s.open(shown);
        ASSERT_EQ(s.titles().size(), 2) << c.name;
        QTest::mouseClick(
            s.window->ListView1->viewport(), Qt::LeftButton, {},
            s.window->ListView1->visualItemRect(s.window->ListView1->topLevelItem(0)).center());
        ASSERT_TRUE(s.window->Label1->isVisible()) << c.name;
        s.window->trvProjects->setCurrentItem(s.node(c.deleted));
        s.window->deleteSelected();
        ASSERT_EQ(s.boxes.size(), 1) << c.name;
        EXPECT_EQ(s.titles().isEmpty(), c.emptied) << c.name;
        EXPECT_EQ(s.window->ListView2->count() == 0, c.emptied) << c.name;
        EXPECT_EQ(s.window->Label11->text().isEmpty(), c.emptied) << c.name;
        if (c.emptied) {
            EXPECT_EQ(s.window->brwRSS->lastTarget(), QStringLiteral("about:blank")) << c.name;
            EXPECT_FALSE(s.window->Label1->isVisible()) << c.name;
            // Home opens nothing that left the tree.
            s.window->goHome();
            EXPECT_EQ(s.window->brwRSS->lastTarget(), QStringLiteral("about:blank")) << c.name;
        }
    }
}

TEST(ShownChannel, ASlowChannelDeletedWhileItLoadsShowsNothing) {
    Shown s;
    s.open(s.node(1));
    s.slowAnswer(200, rss("Slow", item("慢一", "http://s/1")));
    s.openSlowThen([&] {
        s.window->trvProjects->setCurrentItem(s.node(0));
        s.window->deleteSelected();
    });
    EXPECT_FALSE(s.page().contains(QStringLiteral("http://s/1")));
    EXPECT_FALSE(s.titles().contains(QStringLiteral("慢一")));
}

TEST(ShownChannel, HomeOpensTheEntryListedWhateverItsImage) {
    Shown s;
    s.slowAnswer(200, rss("Slow", item("慢一", "http://s/1")));
    s.open(s.node(0)); // has news: image 5 after its caption count
    s.window->refreshCaptions();
    QTRY_COMPARE(s.node(0)->data(0, frmMain::NodeImageRole).toInt(), 5);
    s.open(s.node(1));
    s.open(s.node(0));
    s.window->brwRSS->navigate(QStringLiteral("http://elsewhere/"));
    testsupport::writeFile(clsItem::pagePath(), "stale");
    s.window->goHome();
    EXPECT_EQ(s.window->brwRSS->lastTarget(), clsItem::pagePath());
    EXPECT_TRUE(s.page().contains(QStringLiteral("http://s/1")));
}

TEST(ShownChannel, ANodeClickHidesAnotherChannelsSummary) {
    Shown s;
    s.open(s.node(1));
    QTest::mouseClick(
        s.window->ListView1->viewport(), Qt::LeftButton, {},
        s.window->ListView1->visualItemRect(s.window->ListView1->topLevelItem(0)).center());
    ASSERT_EQ(s.window->Label11->text().trimmed(), QStringLiteral("摘要一"));
    // Shown again by the single update rather than a click: the same.
    s.window->showEntry(s.key(s.node(2)->child(0)), QStringLiteral("Inner"));
    EXPECT_FALSE(s.window->Label1->isVisible());
    EXPECT_TRUE(s.window->Label11->text().isEmpty());
}

TEST(ShownChannel, AHeadlineOpenedIsReadInTheStoredCopyWhateverItsLoadDoes) {
    Shown s;
    s.open(s.node(1));
    const clsItemPtr local = s.window->project()->objColItems.Search(s.key(s.node(1)));
    const QString stored = s.dir.file(QStringLiteral("RSS/") + local->LocalFile());
    ASSERT_FALSE(readFile(stored).contains("Read"));
    // The address never completes a page: the mark is there at once.
    HeadlineListView* list = s.window->ListView1;
    const QPoint row = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(list->rowIconKey(1), QStringLiteral("b"));
    const QByteArray after = readFile(stored);
    EXPECT_EQ(after.count("Read"), 1) << after.constData();
    QTRY_COMPARE(s.node(1)->text(0), QStringLiteral("Local (1)"));

    // Stepping to a headline opens it, and marks it the same way.
    s.window->selectRow(1);
    EXPECT_EQ(readFile(stored).count("Read"), 2);
}

TEST(ShownChannel, ArrowKeysInTheHeadlineListShowTheSummaryAsAClickDoes) {
    Shown s;
    s.window->show();
    s.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.window.get()));
    s.open(s.node(1));
    HeadlineListView* list = s.window->ListView1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(0)).center());
    list->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
    ASSERT_EQ(s.window->Label11->text().trimmed(), QStringLiteral("摘要一"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(s.window->Label11->text().trimmed(), QStringLiteral("摘要二"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(s.window->Label11->text().trimmed(), QStringLiteral("摘要一"));
    // Stepping by the toolbar opens the headline instead: no summary.
    s.window->nextHeadline();
    EXPECT_FALSE(s.window->Label1->isVisible());
}

// An update answered with HTTP 500 is not news: no pop-up, the stored copy
// and the lists stay, and the status line names the channel and the failure
// until the next status text.
TEST(ShownChannel, AFailedUpdateIsToldOnTheStatusLineNotAnnounced) {
    Shown s;
    s.slowAnswer(200, rss("Slow", item("慢一", "http://s/1")));
    s.open(s.node(0));
    ASSERT_EQ(s.titles(), QStringList{QStringLiteral("慢一")});
    // Counted as the window counts after showing a channel: the merge's
    // caption then reads the stored copy again, which must not lose why the
    // merge failed.
    s.window->refreshCaptions();
    QTRY_COMPARE(s.node(0)->text(0), QStringLiteral("Slow (1)"));
    const QByteArray stored = readFile(s.slowFile());
    delete s.window->objAlert.data();

    s.slowAnswer(500, "<html>down</html>");
    // Any pop-up shown meanwhile is seen, however briefly it stays.
    bool announced = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { announced |= !s.window->objAlert.isNull(); });
    watch.start(0);
    s.window->trvProjects->setCurrentItem(s.node(0));
    s.window->actUpdateSelected->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(s.status(), QStringLiteral("  Slow: 更新失败 (HTTP 500)"), 30000);
    QTRY_VERIFY(!s.window->objScheduler.singleOn);
    watch.stop();
    EXPECT_FALSE(announced);
    EXPECT_EQ(readFile(s.slowFile()), stored);
    EXPECT_EQ(s.titles(), QStringList{QStringLiteral("慢一")});
    QApplication::processEvents();
    EXPECT_EQ(s.status(), QStringLiteral("  Slow: 更新失败 (HTTP 500)"));

    // The same update answered again: announced as before.
    s.slowAnswer(200, rss("Slow", item("慢一", "http://s/1") + item("慢二", "http://s/2")));
    s.window->actUpdateSelected->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!s.window->objAlert.isNull(), 30000);
    QTRY_COMPARE(s.status(), QStringLiteral("  准备状态 ..."));
    EXPECT_EQ(s.titles().size(), 2);
}
