// The channel tree pane: commands with their dialogs, deletion, drops,
// opening entries, captions, and the generated page without scripts.

#include "app/Artwork.h"
#include "app/MessageBoxes.h"
#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "controls/ButtonXP.h"
#include "controls/InfoHeader.h"
#include "core/tree/clsItem.h"
#include "dialogs/PropertyDialog.h"
#include "support/Keyboard.h"
#include "support/PageScript.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::readFile;

// Answers the next modal property dialog: fills it and presses OK or Cancel.
void answerDialog(std::function<void(PropertyDialog*)> fill, int attempts = 400) {
    // The single-shot fires inside the modal loop that the following trigger() call enters, so
    // this must be called before the command that opens the dialog. Each try waits 10 ms: if no
    // PropertyDialog is the active modal widget yet, it schedules itself again, up to 400 more
    // tries. After the last one nothing is called.
    QTimer::singleShot(10, [fill, attempts] {
        // qobject_cast yields null both when no modal widget is up and when the modal widget is
        // some other kind of box, so either case leads to another try.
        auto* dialog = qobject_cast<PropertyDialog*>(QApplication::activeModalWidget());
        if (dialog)
            fill(dialog);
        else if (attempts > 0)
            answerDialog(fill, attempts - 1);
    });
}

// Fills in the name and, if the dialog has one, the address, then clicks ButtonXP1, which these
// tests use as OK (ButtonXP2 is Cancel). DialogValidation shows that an accepted OK hides the
// dialog and ends the modal wait.
void accept(const QString& name, const QString& url = QString()) {
    answerDialog([name, url](PropertyDialog* d) {
        d->txtName->setText(name);
        // A null txtURL marks a dialog without an address field, such as the folder dialog, so
        // only the name is set there.
        if (d->txtURL)
            d->txtURL->setText(url);
        d->ButtonXP1->click();
    });
}

// Test fixture: a fresh program directory, an optional tree file written before the window exists,
// a scripted message-box responder, and a loaded main window.
struct Pane {
    testsupport::ProgramDir dir;
    std::unique_ptr<frmMain> window;
    // Every message-box text, in the order the boxes were shown.
    QStringList warnings;
    // The answer given to yes/no warnings; boxes of any other kind always get false.
    bool answerYes = true;

    explicit Pane(const QByteArray& tree = QByteArray()) {
        // The default QByteArray() is null, so no tree file is written and the window starts with
        // whatever tree it builds for a missing file.
        if (!tree.isNull())
            testsupport::writeFile(dir.file(QStringLiteral("Data/KestrixRSS.xml")), tree);
        // Installed before frmMain is built so that boxes shown during formLoad are also captured.
        messageBoxes::setResponder([this](messageBoxes::Kind kind, const QString& text) {
            warnings << text;
            return kind == messageBoxes::Kind::YesNoWarning && answerYes;
        });
        window = std::make_unique<frmMain>();
        window->formLoad();
        // Stopping the merge timer keeps its ticks from changing the tree or captions in the
        // middle of a test.
        window->tmrMergeRSS.stop();
    }
    // The window goes first, while the responder is still installed; then the responder, which
    // captures this fixture, is cleared so later tests can't reach a destroyed warnings list.
    ~Pane() {
        window.reset();
        messageBoxes::setResponder(nullptr);
    }
    // Decoded with fromLocal8Bit, and the tests search this text for Chinese captions.
    QString treeFile() const {
        return QString::fromLocal8Bit(readFile(dir.file(QStringLiteral("Data/KestrixRSS.xml"))));
    }
    // Takes a pointer to one of frmMain's QAction* members, e.g. &frmMain::actEditNew. Commands
    // that open a dialog block here until it is answered, so accept or answerDialog must run
    // first.
    void trigger(QAction* frmMain::*command) { (window.get()->*command)->trigger(); }
    // Sets both the current item and the selection, since a command may read either one.
    void select(QTreeWidgetItem* node) {
        window->trvProjects->setCurrentItem(node);
        node->setSelected(true);
    }
    QTreeWidgetItem* top(int i) const { return window->trvProjects->topLevelItem(i); }
};

QByteArray feedFile(const testsupport::ProgramDir& dir, const QByteArray& name,
                    const QByteArray& items) {
    const QString path = dir.file(QString::fromLatin1(name));
    testsupport::writeFile(path, "<rss><channel><title>" + name + "</title>" + items +
                                     "</channel></rss>");
    return "file://" + path.toUtf8();
}

} // namespace

TEST(TreePaneCommands, BuildATreeFromScratch) {
    Pane p;
    // The padded name "  新闻  " is expected back trimmed as "新闻".
    accept(QStringLiteral("  新闻  "));
    p.trigger(&frmMain::actEditNew);
    ASSERT_EQ(p.window->trvProjects->topLevelItemCount(), 1);
    EXPECT_EQ(p.top(0)->text(0), QStringLiteral("新闻"));
    // The tree file is checked right after the command, so each new entry is written to disk at
    // once.
    EXPECT_TRUE(p.treeFile().contains(QStringLiteral("<folder>")));

    // With the folder selected, the new folder goes inside it as its first child.
    p.select(p.top(0));
    accept(QStringLiteral("子目录"));
    p.trigger(&frmMain::actEditNewFolder);
    ASSERT_EQ(p.top(0)->childCount(), 1);
    // The expected colour of the folder node is pure blue (0,0,255).
    EXPECT_EQ(p.top(0)->foreground(0).color(), QColor(0, 0, 255));

    p.select(p.top(0));
    accept(QStringLiteral("频道"), QStringLiteral("example.com/rss"));
    p.trigger(&frmMain::actEditNewRSS);
    p.select(p.top(0));
    accept(QStringLiteral("网页"), QStringLiteral("HTTPS://example.com/"));
    p.trigger(&frmMain::actEditNewPageWeb);
    ASSERT_EQ(p.top(0)->childCount(), 3);
    // objColItems is 1-based: Item(1) is the first top-level entry, and inside it items 1 to 3 are
    // the subfolder, the channel and the web page in creation order.
    const clsItemPtr folder = p.window->project()->objColItems.Item(1);
    EXPECT_EQ(folder->objColItems.Item(2)->strURL, QStringLiteral("http://example.com/rss"));
    EXPECT_EQ(folder->objColItems.Item(3)->strURL, QStringLiteral("HTTPS://example.com/"));
    const QString file = p.treeFile();
    EXPECT_TRUE(file.contains(QStringLiteral("<rss>")));
    EXPECT_TRUE(file.contains(QStringLiteral("<![CDATA[HTTPS://example.com/]]>")));
    EXPECT_EQ(p.top(0)->child(1)->data(0, frmMain::NodeImageRole).toInt(), 3);
    EXPECT_EQ(p.top(0)->child(2)->data(0, frmMain::NodeImageRole).toInt(), 6);

    // With a channel or a web page selected, a new entry goes beside it.
    p.select(p.top(0)->child(1));
    accept(QStringLiteral("旁边的目录"));
    p.trigger(&frmMain::actEditNewFolder);
    // The selected channel stays childless: the folder was appended to its parent as child 3,
    // which makes 4 children in all.
    EXPECT_EQ(p.top(0)->child(1)->childCount(), 0);
    ASSERT_EQ(p.top(0)->childCount(), 4);
    EXPECT_EQ(p.top(0)->child(3)->text(0), QStringLiteral("旁边的目录"));
    EXPECT_EQ(p.top(0)->child(3)->data(0, frmMain::NodeImageRole).toInt(), 4);
    // The model agrees with the view: the same entry is the fourth item of the folder.
    EXPECT_EQ(folder->objColItems.Item(4)->intType, clsItem::Folder);
    p.select(p.top(0)->child(2));
    accept(QStringLiteral("旁边的频道"), QStringLiteral("example.com/other"));
    p.trigger(&frmMain::actEditNewRSS);
    ASSERT_EQ(p.top(0)->childCount(), 5);
    EXPECT_EQ(folder->objColItems.Item(5)->strURL, QStringLiteral("http://example.com/other"));
    EXPECT_TRUE(p.treeFile().contains(QStringLiteral("http://example.com/other")));

    // Cancel changes nothing.
    answerDialog([](PropertyDialog* d) {
        d->txtName->setText(QStringLiteral("cancelled"));
        d->ButtonXP2->click();
    });
    p.trigger(&frmMain::actEditNew);
    EXPECT_EQ(p.window->trvProjects->topLevelItemCount(), 1);
}

TEST(TreePaneCommands, DeleteAsksFirst) {
    // Two top-level web pages, A and B, so the first node is A.
    Pane p("<NewsProject><webPage><title>A</title><url>http://a/</url></webPage>"
           "<webPage><title>B</title><url>http://b/</url></webPage></NewsProject>");
    p.select(p.top(0));
    p.answerYes = false;
    // The "no" answer comes from answerYes through the fixture's responder.
    p.trigger(&frmMain::actEditDelete);
    // Exactly one warning, and it carries the title of the selected entry.
    EXPECT_EQ(p.warnings, QStringList{QStringLiteral("确定删除此项信息:A")});
    EXPECT_EQ(p.window->trvProjects->topLevelItemCount(), 2);

    p.answerYes = true;
    // Answering yes removes A from both the view and the written tree file, and leaves B.
    p.trigger(&frmMain::actEditDelete);
    EXPECT_EQ(p.window->trvProjects->topLevelItemCount(), 1);
    EXPECT_FALSE(p.treeFile().contains(QStringLiteral("http://a/")));
    EXPECT_TRUE(p.treeFile().contains(QStringLiteral("http://b/")));
}

TEST(TreePaneCommands, ClipboardOfferOnlyForNewEntries) {
    Pane p;
    // The clipboard is set before the command, since the new-channel dialog reads it when it
    // opens.
    QApplication::clipboard()->setText(QStringLiteral("http://clip.example/feed"));
    QString shown;
    answerDialog([&shown](PropertyDialog* d) {
        shown = d->txtURL->text();
        d->txtName->setText(QStringLiteral("C"));
        d->ButtonXP1->click();
    });
    // The tree starts empty, so the new channel becomes top(0), which is selected below.
    p.trigger(&frmMain::actEditNewRSS);
    EXPECT_EQ(shown, QStringLiteral("http://clip.example/feed"));

    // The clipboard now holds another address, but Properties shows the first one, which is the
    // channel's own stored URL.
    QApplication::clipboard()->setText(QStringLiteral("http://other.example/"));
    p.select(p.top(0));
    answerDialog([&shown](PropertyDialog* d) {
        shown = d->txtURL->text();
        // Cancel leaves the channel unchanged.
        d->ButtonXP2->click();
    });
    p.trigger(&frmMain::actEditProperties);
    EXPECT_EQ(shown, QStringLiteral("http://clip.example/feed")); // the channel's own address
}

TEST(TreePaneCommands, DialogValidation) {
    // One row per case: the dialog kind, the typed name and address, the expected warning and the
    // expected stored address.
    const struct {
        const char* dialog;
        const char* name;
        const char* url;
        const char* warning; // empty: accepted
        const char* stored;
    } cases[] = {
        {"folder", "", "", "请输入频道名称!", ""},
        {"folder", "   ", "", "请输入频道名称!", ""},
        {"rss", "", "x", "请输入RSS频道名称!", ""},
        {"rss", "N", "  ", "请输入RSS频道地址!", ""},
        {"web", "", "x", "请输入WEB名称!", ""},
        {"web", "N", "", "请输入WEB地址!", ""},
        {"rss", "N", "HTTP://A/", "", "HTTP://A/"},
        {"rss", "N", "https://a/", "", "https://a/"},
        {"web", "N", "File://C:/x.html", "", "File://C:/x.html"},
        {"web", "N", "www.example.com", "", "http://www.example.com"},
    };
    // Each case gets its own dialog, built without a main window, and its own responder that
    // records texts and answers false.
    for (const auto& c : cases) {
        QStringList warnings;
        messageBoxes::setResponder([&warnings](messageBoxes::Kind, const QString& t) {
            warnings << t;
            return false;
        });
        std::unique_ptr<PropertyDialog> d;
        // The kind is compared as a QByteArray, since comparing two raw const char* values would
        // compare pointers.
        if (QByteArray(c.dialog) == "folder")
            d = std::make_unique<frmUpdateFolder>();
        else if (QByteArray(c.dialog) == "rss")
            d = std::make_unique<frmUpdateRSS>();
        else
            d = std::make_unique<frmUpdatePageWeb>();
        d->strUser = QStringLiteral(" user ");
        // loadValues fills the fields before the dialog is shown and the test types over them.
        d->loadValues();
        // Shown so that isVisible can tell a refusal (still open) from an acceptance (hidden).
        d->show();
        d->txtName->setText(QString::fromUtf8(c.name));
        // Folder dialogs have no address field, so only name rules apply to them; both folder
        // cases fail on a blank or all-space name.
        if (d->txtURL)
            d->txtURL->setText(QString::fromUtf8(c.url));
        d->ButtonXP1->click();
        const QString warning = QString::fromUtf8(c.warning);
        EXPECT_EQ(warnings, warning.isEmpty() ? QStringList() : QStringList{warning})
            << c.name << c.url;
        // blnCancel is true after a refused OK and false after an accepted one.
        EXPECT_EQ(d->blnCancel, !warning.isEmpty()) << c.name << c.url;
        EXPECT_EQ(d->isVisible(), !warning.isEmpty());
        if (warning.isEmpty() && d->txtURL) {
            EXPECT_EQ(d->strURL, QString::fromUtf8(c.stored));
            EXPECT_EQ(d->strUser, QStringLiteral("user"));
        }
        // Cleared each pass, because the responder captures a warnings list that goes out of scope
        // at the end of the iteration.
        messageBoxes::setResponder(nullptr);
    }
}

TEST(TreePaneOpening, EnterOnAFolderListsItAndWritesItsPage) {
    testsupport::ProgramDir sources;
    const QByteArray url =
        feedFile(sources, "chan.xml", "<item><title>T</title><link>http://n/1</link></item>");
    // Folder F holds channel C, which reads the feed file, and web page W.
    Pane p("<NewsProject><folder><title>F</title><items><rss><title>C</title><url>" + url +
           "</url></rss><webPage><title>W</title><url>http://w/</url></webPage></items></folder></"
           "NewsProject>");
    p.select(p.top(0));
    // The test stops here if the key helper reports that Return was not delivered.
    ASSERT_TRUE(testsupport::pressKey(p.window->trvProjects, Qt::Key_Return));
    EXPECT_EQ(p.window->ListView1->topLevelItemCount(), 2);
    // Rows follow the folder's order: icon key "a" for the channel and "d" for the web page.
    EXPECT_EQ(p.window->ListView1->rowIconKey(0), QStringLiteral("a"));
    EXPECT_EQ(p.window->ListView1->rowIconKey(1), QStringLiteral("d"));
    // The folder page written to pagePath() contains the channel's headline link, and the browser
    // is sent to that file.
    EXPECT_TRUE(readFile(clsItem::pagePath()).contains("http://n/1"));
    EXPECT_EQ(p.window->brwRSS->lastTarget(), clsItem::pagePath());

    // A click on the folder shows nothing; a click on the channel opens it.
    p.window->ListView1->clear();
    // Emitting itemClicked runs the connected slots directly, without a mouse event; for a folder
    // the list stays empty.
    emit p.window->trvProjects->itemClicked(p.top(0), 0);
    EXPECT_EQ(p.window->ListView1->topLevelItemCount(), 0);
    p.select(p.top(0)->child(0));
    // A channel lists its one headline in ListView1 and one row in ListView2.
    emit p.window->trvProjects->itemClicked(p.top(0)->child(0), 0);
    EXPECT_EQ(p.window->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(p.window->ListView2->count(), 1);
}

TEST(TreePaneOpening, ChannelWithNewsOpensAndCountsIncludeFolders) {
    testsupport::ProgramDir sources;
    const QByteArray url = feedFile(sources, "news.xml",
                                    "<item><title>A</title><link>http://n/a</link></item>"
                                    "<item><title>B</title><link>http://n/b</link></item>");
    Pane p("<NewsProject><rss><title>Top</title><url>" + url +
           "</url></rss><folder><title>F</title><items>"
           "<rss><title>Inner</title><url>" +
           url + "x</url></rss></items></folder></NewsProject>");
    testsupport::writeFile(sources.file(QStringLiteral("news.xmlx")),
                           readFile(sources.file(QStringLiteral("news.xml"))));
    // Each channel is loaded directly, then refreshCaptions adds the count of new items in
    // parentheses: two new items give "Top (2)".
    for (const clsItemPtr& e : {p.window->project()->objColItems.Item(1),
                                p.window->project()->objColItems.Item(2)->objColItems.Item(1)})
        e->Load(false);
    p.window->refreshCaptions();
    EXPECT_EQ(p.top(0)->text(0), QStringLiteral("Top (2)"));
    EXPECT_EQ(p.top(1)->child(0)->text(0), QStringLiteral("Inner (2)"));
    EXPECT_EQ(p.top(0)->foreground(0).color(), QColor(0, 0, 255));

    // Blue because of its news, the channel still opens and can be updated.
    p.select(p.top(0));
    // Clicking the blue channel still lists its two headlines.
    emit p.window->trvProjects->itemClicked(p.top(0), 0);
    EXPECT_EQ(p.window->ListView1->topLevelItemCount(), 2);

    // Reading marks the item in both channels; captions follow without
    // reading back the files the marks wrote.
    const clsItemPtr top = p.window->project()->objColItems.Item(1);
    const clsRSSItem* first = top->objRSS.objColChannels.Item(1)->objColItems.Item(1);
    p.window->afterNavigate(QStringLiteral("http://n/a"));
    EXPECT_EQ(p.top(0)->text(0), QStringLiteral("Top (1)"));
    EXPECT_EQ(p.top(1)->child(0)->text(0), QStringLiteral("Inner (1)"));
    // The same pointer means the marks were applied to the loaded items, not by loading them again
    // from the files.
    EXPECT_EQ(top->objRSS.objColChannels.Item(1)->objColItems.Item(1), first);

    // A stored copy another program changed is read again.
    testsupport::writeFile(top->localPath(), "<rss><channel><title>C</title>"
                                             "<item><title>X</title><link>http://n/x</link></item>"
                                             "<item><title>Y</title><link>http://n/y</link></item>"
                                             "<item><title>Z</title><link>http://n/z</link></item>"
                                             "</channel></rss>");
    p.window->refreshCaptions();
    EXPECT_EQ(p.top(0)->text(0), QStringLiteral("Top (3)"));
}

// Reading the counts of a large tree takes long: it runs in slices with the
// window handling its events in between, and still ends with every count.
TEST(TreePaneOpening, ALargeTreeIsCountedInSlices) {
    // 300 top-level channels titled C0 to C299.
    const int channels = 300;
    QByteArray tree = "<NewsProject>";
    for (int c = 0; c < channels; ++c)
        tree += "<rss><title>C" + QByteArray::number(c) + "</title><url>http://c/" +
                QByteArray::number(c) + "</url></rss>";
    Pane p(tree + "</NewsProject>");
    // The first page's end restarts the count from the top (a navigation
    // marks items read): let it come first.
    QSignalSpy firstPage(p.window->brwRSS, &QWebEngineView::loadFinished);
    // Waits up to 60 s for the first page load, so the restart it causes happens before the count
    // under test.
    ASSERT_TRUE(firstPage.wait(60000));
    QByteArray items;
    // 40 items are written into the stored copy of every top-level entry, so every final caption
    // should end in "(40)".
    for (int i = 0; i < 40; ++i)
        items += "<item><title>T</title><link>http://n/" + QByteArray::number(i) + "</link></item>";
    for (const clsItemPtr& e : p.window->project()->objColItems)
        testsupport::writeFile(p.dir.file(QStringLiteral("RSS/") + e->LocalFile()),
                               "<rss><channel><title>C</title>" + items + "</channel></rss>");

    QTreeWidgetItem* last = p.top(channels - 1);
    // refreshCaptions returns while the count is still in progress; the last node still has its
    // bare title right after.
    p.window->refreshCaptions();
    EXPECT_EQ(last->text(0), QStringLiteral("C299")); // not all in one go
    // An event that comes while the count goes on is handled before it ends.
    // (A posted event, not a timer: the order of two due timers is the
    // dispatcher's business.)
    bool handledWhileCounting = false;
    // A queued call runs on a later pass of the event loop. It records whether the last caption
    // was still unchanged at that moment, which shows that events get handled between slices.
    QMetaObject::invokeMethod(
        p.window.get(), [&] { handledWhileCounting = last->text(0) == QStringLiteral("C299"); },
        Qt::QueuedConnection);
    // qWaitFor keeps the event loop running, for up to its default 5 s, until the last slice has
    // updated C299.
    EXPECT_TRUE(QTest::qWaitFor([&] { return last->text(0) == QStringLiteral("C299 (40)"); }));
    EXPECT_TRUE(handledWhileCounting);
    // Every caption is checked, so no slice skipped a channel.
    for (int c = 0; c < channels; ++c)
        EXPECT_EQ(p.top(c)->text(0), QStringLiteral("C%1 (40)").arg(c));
}

TEST(TreePaneOpening, UpdateCommandsGreyOnFoldersBusyStatusAndRunningTimer) {
    Pane p("<NewsProject><folder><title>F</title><items/></folder>"
           "<rss><title>C</title><url>http://c/</url></rss></NewsProject>");
    QWidget* view = p.window->trvProjects->viewport();
    // Presses and releases on the node's centre in the viewport, where mouse events for the tree
    // are delivered, then reads whether "update selected" is enabled.
    const auto enabledAfterPressOn = [&](QTreeWidgetItem* node) {
        QTest::mousePress(view, Qt::LeftButton, {},
                          p.window->trvProjects->visualItemRect(node).center());
        QTest::mouseRelease(view, Qt::LeftButton, {},
                            p.window->trvProjects->visualItemRect(node).center());
        return p.window->actUpdateSelected->isEnabled();
    };
    // Off on a folder, on for a channel while the status is empty and the merge timer is stopped.
    EXPECT_FALSE(enabledAfterPressOn(p.top(0)));
    EXPECT_TRUE(enabledAfterPressOn(p.top(1)));
    // The busy status text alone turns the command off.
    p.window->setStatus(QStringLiteral("正在更新此频道:C"));
    EXPECT_FALSE(enabledAfterPressOn(p.top(1)));
    p.window->setStatus(QString());
    // With the status cleared, a running merge timer alone turns it off.
    p.window->tmrMergeRSS.start();
    EXPECT_FALSE(enabledAfterPressOn(p.top(1)));
}

// A click on a channel while a walk's step is fetching: the status line
// keeps naming the channel being updated and the update commands stay off.
TEST(TreePaneOpening, AClickDuringAWalkKeepsItsStatusAndTheCommandsOff) {
    testsupport::ProgramDir sources;
    const QByteArray url =
        feedFile(sources, "news.xml", "<item><title>A</title><link>http://n/a</link></item>");
    // One channel, so top(0) is both the clicked node and the channel opened.
    Pane p("<NewsProject><rss><title>C</title><url>" + url + "</url></rss></NewsProject>");
    QWidget* view = p.window->trvProjects->viewport();
    const QPoint at = p.window->trvProjects->visualItemRect(p.top(0)).center();
    UpdateScheduler& s = p.window->objScheduler;
    // The scheduler flags are set directly to stand for a walk whose step is fetching.
    s.blnWalking = true;
    s.blnWalkStepBusy = true;
    p.window->setStatus(QStringLiteral("正在更新此频道:Other"));
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    ASSERT_EQ(p.window->ListView1->topLevelItemCount(), 1); // the channel did open
    // The status keeps the other channel's text; Caption() shows it with two leading spaces.
    EXPECT_EQ(p.window->lblStatus->Caption(), QStringLiteral("  正在更新此频道:Other"));
    // Only the walk keeps them off: the merge timer is stopped before each press.
    const auto enabledAfterPress = [&] {
        // The timer is stopped before each press so that only the walk flags can keep the command
        // off.
        p.window->tmrMergeRSS.stop();
        QTest::mousePress(view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(view, Qt::LeftButton, {}, at);
        return p.window->actUpdateSelected->isEnabled();
    };
    EXPECT_FALSE(enabledAfterPress());

    // Between two steps the status line is ready again, the walk still runs.
    s.blnWalkStepBusy = false;
    p.window->setStatus(QString());
    // The step is over and the status is cleared, yet blnWalking alone keeps the command off.
    EXPECT_FALSE(enabledAfterPress());
    s.blnWalking = false;
    // Only when the walk ends does a press on the channel turn the command on again.
    EXPECT_TRUE(enabledAfterPress());
}

// Editing a channel keeps its caption's count of new items.
TEST(TreePaneCommands, EditingAChannelKeepsItsCount) {
    testsupport::ProgramDir sources;
    const QByteArray url = feedFile(sources, "news.xml",
                                    "<item><title>A</title><link>http://n/a</link></item>"
                                    "<item><title>B</title><link>http://n/b</link></item>");
    Pane p("<NewsProject><rss><title>C</title><url>" + url + "</url></rss></NewsProject>");
    p.select(p.top(0));
    // The click opens the channel; QTRY_COMPARE keeps the event loop running until its caption
    // shows its two new items.
    emit p.window->trvProjects->itemClicked(p.top(0), 0);
    QTRY_COMPARE(p.top(0)->text(0), QStringLiteral("C (2)"));
    p.select(p.top(0));
    // The same address is given again and only the name changes.
    accept(QStringLiteral("改名"), QString::fromUtf8(url));
    p.trigger(&frmMain::actEditProperties);
    // The count in parentheses is kept with the new name, and the node gets image 5.
    EXPECT_EQ(p.top(0)->text(0), QStringLiteral("改名 (2)"));
    EXPECT_EQ(p.top(0)->data(0, frmMain::NodeImageRole).toInt(), 5);
}

TEST(TreePaneDrops, HeadlinesAndTextLandOnFoldersOnly) {
    // A folder first, then a channel.
    Pane p("<NewsProject><folder><title>F</title><items/></folder>"
           "<rss><title>C</title><url>http://c/</url></rss></NewsProject>");
    QTreeWidgetItem* folder = p.top(0);
    QTreeWidgetItem* channel = p.top(1);
    const QString folderKey = folder->data(0, frmMain::NodeKeyRole).toString();
    // A headline dropped on a channel is not stored.
    p.window->dropHeadline(channel, QStringLiteral("http://n/1"), QStringLiteral("H1"),
                           channel->data(0, frmMain::NodeKeyRole).toString());
    EXPECT_FALSE(p.treeFile().contains(QStringLiteral("H1")));

    // Dropped on the folder, it becomes a child whose link is written in a CDATA section.
    p.window->dropHeadline(folder, QStringLiteral("http://n/1"), QStringLiteral("H1"), folderKey);
    ASSERT_EQ(folder->childCount(), 1);
    EXPECT_TRUE(p.treeFile().contains(QStringLiteral("<![CDATA[http://n/1]]>")));
    // The new node carries the entry's key: it can be edited and deleted for good.
    QTreeWidgetItem* dropped = folder->child(0);
    const QString key = dropped->data(0, frmMain::NodeKeyRole).toString();
    // Entry keys start with "RSS"; Search finds the model entry by that key, which lets the delete
    // below remove it from the tree file.
    EXPECT_TRUE(key.startsWith(QLatin1String("RSS")));
    EXPECT_EQ(p.window->project()->objColItems.Search(key)->strURL, QStringLiteral("http://n/1"));
    p.select(dropped);
    p.trigger(&frmMain::actEditDelete);
    EXPECT_FALSE(p.treeFile().contains(QStringLiteral("http://n/1")));

    // Text from another program: folders take it, anything else refuses it.
    p.window->oleDragDrop(channel, QStringLiteral("http://dropped.example/"));
    p.window->oleDragDrop(nullptr, QStringLiteral("http://dropped.example/"));
    EXPECT_FALSE(p.treeFile().contains(QStringLiteral("dropped.example")));
    p.window->oleDragDrop(folder, QStringLiteral("http://dropped.example/"));
    EXPECT_TRUE(p.treeFile().contains(QStringLiteral("<![CDATA[http://dropped.example/]]>")));
    // One child, because the dropped headline was deleted above; the new node is captioned with
    // the dropped text itself.
    ASSERT_EQ(folder->childCount(), 1);
    EXPECT_EQ(folder->child(0)->text(0), QStringLiteral("http://dropped.example/"));
}

// A headline dragged from the list: its icon is image 9 over a channel or web
// page and image 8 over a folder or no node, and a drop on a folder lands.
TEST(TreePaneDrops, ADraggedHeadlineShowsItsIconAndDropsOnAFolder) {
    Pane p("<NewsProject><folder><title>F</title><items/></folder>"
           "<rss><title>C</title><url>http://c/</url></rss></NewsProject>");
    HeadlineListView& list = *p.window->ListView1;
    list.addRow(QStringLiteral("http://n/1"), QStringLiteral("H1"), QStringLiteral("a"));
    list.topLevelItem(0)->setSelected(true);
    std::unique_ptr<QDrag> drag(list.makeDrag());
    ASSERT_TRUE(drag);
    // Both images are taken at 32 px: image 8 is the cursor for copy and ignore, image 9 the
    // cursor for link.
    const QImage away = artwork::pixmap(artwork::imlButtons(8), 32).toImage();
    const QImage overEntry = artwork::pixmap(artwork::imlButtons(9), 32).toImage();
    EXPECT_EQ(drag->dragCursor(Qt::CopyAction).toImage(), away);
    EXPECT_EQ(drag->dragCursor(Qt::IgnoreAction).toImage(), away);
    EXPECT_EQ(drag->dragCursor(Qt::LinkAction).toImage(), overEntry);

    ChannelTreeView& tree = *p.window->trvProjects;
    QWidget* view = tree.viewport();
    // Moves and the drop go to the widget the drag entered.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::LinkAction, drag->mimeData(),
                          Qt::LeftButton, {});
    // The drag events are sent straight to the viewport; sendEvent delivers them at once, so the
    // results can be read right after.
    QApplication::sendEvent(view, &enter);
    ASSERT_TRUE(enter.isAccepted());
    const auto moveOver = [&](const QPoint& at) {
        QDragMoveEvent move(at, Qt::CopyAction | Qt::LinkAction, drag->mimeData(), Qt::LeftButton,
                            {});
        QApplication::sendEvent(view, &move);
        EXPECT_TRUE(move.isAccepted());
        return move.dropAction();
    };
    QTreeWidgetItem* folder = p.top(0);
    QTreeWidgetItem* channel = p.top(1);
    // Over a channel the move is answered with LinkAction, whose cursor is image 9, and the node
    // is highlighted.
    EXPECT_EQ(moveOver(tree.visualItemRect(channel).center()), Qt::LinkAction);
    EXPECT_EQ(tree.dropHighlight(), channel);
    // Five pixels above the viewport's bottom lies below both rows: copy, no highlight.
    EXPECT_EQ(moveOver(QPoint(5, view->height() - 5)), Qt::CopyAction);
    EXPECT_EQ(tree.dropHighlight(), nullptr);
    // Over the folder the move is answered with CopyAction and the folder is highlighted.
    EXPECT_EQ(moveOver(tree.visualItemRect(folder).center()), Qt::CopyAction);
    EXPECT_EQ(tree.dropHighlight(), folder);

    QDropEvent drop(tree.visualItemRect(folder).center(), Qt::CopyAction | Qt::LinkAction,
                    drag->mimeData(), Qt::LeftButton, {});
    // Dropping on the folder adds H1 as its child, writes the link, and clears the highlight.
    QApplication::sendEvent(view, &drop);
    ASSERT_EQ(folder->childCount(), 1);
    EXPECT_EQ(folder->child(0)->text(0), QStringLiteral("H1"));
    EXPECT_TRUE(p.treeFile().contains(QStringLiteral("<![CDATA[http://n/1]]>")));
    EXPECT_EQ(tree.dropHighlight(), nullptr);
}

TEST(TreePanePage, ScriptsInFeedTextDoNotRun) {
    testsupport::ProgramDir sources;
    const QByteArray url =
        feedFile(sources, "evil.xml",
                 "<item><title>X</title><link>http://n/x</"
                 "link><description><![CDATA[<script>document.title='pwned'</script>]]>"
                 "</description></item>");
    Pane p("<NewsProject><rss><title>Safe</title><url>" + url + "</url></rss></NewsProject>");
    // The spy is made before the click so that it catches this page's loadFinished.
    QSignalSpy loaded(p.window->brwRSS, &QWebEngineView::loadFinished);
    p.select(p.top(0));
    emit p.window->trvProjects->itemClicked(p.top(0), 0);
    // Waits up to 60 s for the channel page.
    ASSERT_TRUE(loaded.wait(60000));
    // The document as it is once loaded (the channel page runs no script, so
    // it is read from a world of the test's own).
    EXPECT_EQ(testsupport::runScript(p.window->brwRSS->page(), QStringLiteral("document.title"),
                                     QWebEngineScript::ApplicationWorld)
                  .toString(),
              QStringLiteral("Safe"));
    // The view's title is still the channel title "Safe", so the script in the feed text did not
    // run.
    EXPECT_EQ(p.window->brwRSS->title(), QStringLiteral("Safe"));

    // A web page runs its scripts.
    const QString page = sources.file(QStringLiteral("page.html"));
    testsupport::writeFile(page, "<html><head><title>before</title></head><body>"
                                 "<script>document.title='after'</script></body></html>");
    // Cleared so the wait below sees only the load of the web page.
    loaded.clear();
    p.window->brwRSS->navigate(page);
    ASSERT_TRUE(loaded.wait(60000));
    // A plain web page does run its script: the title becomes "after", waited for up to 10 s.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return p.window->brwRSS->title() == QStringLiteral("after"); }, 10000));
}

TEST(TreePaneOpening, CaptionsReReadOnlyChangedChannelFiles) {
    testsupport::ProgramDir sources;
    const QByteArray url =
        feedFile(sources, "c.xml", "<item><title>A</title><link>http://n/a</link></item>");
    Pane p("<NewsProject><folder><title>F</title><items><rss><title>C</title><url>" + url +
           "</url></rss></items></folder></NewsProject>");
    const clsItemPtr channel = p.window->project()->objColItems.Item(1)->objColItems.Item(1);
    // Loaded and counted once: one new item gives "C (1)".
    ASSERT_TRUE(channel->Load(false));
    p.window->refreshCaptions();
    QTreeWidgetItem* node = p.top(0)->child(0);
    EXPECT_EQ(node->text(0), QStringLiteral("C (1)"));

    // Same size and time stamp: the file is taken as unchanged and not read again.
    const QString local = p.dir.file(QStringLiteral("RSS/") + channel->LocalFile());
    const QFileInfo before(local);
    QByteArray bytes = readFile(local);
    // "New" and "Red" are both 3 characters, so the file keeps its size.
    bytes.replace("<status>New</status>", "<status>Red</status>");
    testsupport::writeFile(local, bytes);
    // The file is opened because setFileTime works on an open QFile; the old modification time is
    // put back.
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(before.lastModified(), QFileDevice::FileModificationTime));
    file.close();
    p.window->refreshCaptions();
    // Same size and same time: the caption still says (1), although the stored status has changed.
    EXPECT_EQ(node->text(0), QStringLiteral("C (1)"));

    // A real change is seen.
    bytes.replace("<status>Red</status>", "<status>Read</status>");
    testsupport::writeFile(local, bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(before.lastModified().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    p.window->refreshCaptions();
    // Read again, the item has status Read, so with no new items the caption loses its
    // parentheses.
    EXPECT_EQ(node->text(0), QStringLiteral("C"));
}
