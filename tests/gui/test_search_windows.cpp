// The search windows "检索" (channel tree) and "RSS频道检索" (headline list):
// a table of searches over a tree with nested folders and over a list, the
// colours given back, blinking, closing, a tree changing under the
// non-modal window, and the main window's header buttons.

#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "controls/ButtonXP.h"
#include "dialogs/ItemOrder.h"
#include "dialogs/SearchWindow.h"
#include "support/Keyboard.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// Colours the tests compare against: red marks a hit, and the table expects blue or black to come
// back to a hit once it is left.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// Reads only column 0's foreground, the column that ChannelTree::add colours and that the search
// windows are checked against.
QColor colourOf(const QTreeWidgetItem* item) {
    return item->foreground(0).color();
}

// Searches the whole tree, nested folders included, for the first exact text match;
// QList::value(0) gives nullptr when nothing matches.
QTreeWidgetItem* byText(QTreeWidget& view, const QString& text) {
    const QList<QTreeWidgetItem*> found =
        view.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

// A channel tree as the main window fills it: folders blue, the rest black.
//   新闻 (folder)
//     RSS 新闻
//     国内 (folder)
//       rss 国内
//   科技 RSS
//   网页
struct ChannelTree {
    QTreeWidget view;
    // track is called on the still-empty view before fill adds anything, so these six nodes are
    // the ones present from the start; NodesAddedLaterAreSearchedLast expects nodes added later to
    // be searched after them.
    ChannelTree() {
        ItemOrder::track(&view);
        fill();
    }
    // A null parent makes a top-level node.
    QTreeWidgetItem* add(QTreeWidgetItem* parent, const QString& text, const QColor& colour) {
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&view);
        node->setText(0, text);
        node->setForeground(0, colour);
        return node;
    }
    // In search order the nodes are 新闻 1, RSS 新闻 2, 国内 3, rss 国内 4, 科技 RSS 5, 网页 6; the table's
    // cursors count in these positions.
    void fill() {
        QTreeWidgetItem* news = add(nullptr, "新闻", kBlue);
        add(news, "RSS 新闻", kBlack);
        QTreeWidgetItem* home = add(news, "国内", kBlue);
        add(home, "rss 国内", kBlack);
        add(nullptr, "科技 RSS", kBlack);
        add(nullptr, "网页", kBlack);
    }
};

struct HeadlineList {
    HeadlineListView view;
    // Only the second argument differs from row to row, so each row is searched by its title. In
    // order, rows 1 to 5 are RSS 2.0 发布, 今日新闻, rss 阅读器, 新闻 RSS, 天气.
    HeadlineList() {
        for (const char* title : {"RSS 2.0 发布", "今日新闻", "rss 阅读器", "新闻 RSS", "天气"})
            view.addRow(QString(), QString::fromUtf8(title), QStringLiteral("a"));
    }
};

enum class Kind { Tree, List };

// The cursor is one past the hit's position and wraps to 1 past the end. In the tree, RSS 新闻 at 2
// gives 3 and 网页 at 6 gives 1. A failed search also leaves 1, and an empty text leaves the cursor
// as it was.
struct Step {
    QString text;
    bool exact;
    QString hit;          // text of the item found; empty: none
    qint32 cursor;        // cursor afterwards
    const char* previous; // colour the previous hit got back: "blue", "black", or null
};

// Steps run in order against one window, so each step starts from the cursor and the hit that the
// step before left.
struct Case {
    const char* name;
    Kind kind;
    std::vector<Step> steps;
};

// gtest prints a parameter with this overload, so a failure names the case rather than dumping its
// bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class SearchTable : public ::testing::TestWithParam<Case> {};

// Builds both fixtures each time but searches only the one chosen by kind. A SearchWindow pointer
// holds either window type, so the same checks run on both.
TEST_P(SearchTable, FindsTheNextMatchAndGivesColoursBack) {
    const Case& c = GetParam();
    ChannelTree tree;
    HeadlineList list;
    std::unique_ptr<SearchWindow> window;
    QTreeWidget* view = nullptr;
    if (c.kind == Kind::Tree) {
        window = std::make_unique<Form1>(&tree.view);
        view = &tree.view;
    } else {
        window = std::make_unique<RSSCHA>(&list.view);
        view = &list.view;
    }
    window->show();
    // previous is the last real hit. A step that finds nothing or has empty text leaves it alone,
    // so a later step still checks the colour given back to it.
    QTreeWidgetItem* previous = nullptr;
    for (size_t n = 0; n < c.steps.size(); ++n) {
        const Step& s = c.steps[n];
        SCOPED_TRACE(::testing::Message()
                     << c.name << " step " << n + 1 << " \"" << s.text.toStdString() << '"');
        window->txtName->setText(s.text);
        (s.exact ? window->Option2 : window->Option1)->setChecked(true);
        // Saved before the click, so an empty-text step can show that neither the colour nor the
        // blinking changed.
        const QColor colourBefore = previous ? colourOf(previous) : QColor();
        const bool blinkingBefore = window->Timer1.isActive();
        // A real mouse click on the find button, so the button's wiring is tested rather than
        // find() alone.
        QTest::mouseClick(window->ButtonXP1, Qt::LeftButton);

        QTreeWidgetItem* hit = window->hitItem();
        if (s.text.isEmpty()) {
            // Nothing happens: the last hit keeps its colour and its blinking.
            EXPECT_EQ(hit, previous);
            if (previous)
                EXPECT_EQ(colourOf(previous), colourBefore);
            EXPECT_EQ(window->Timer1.isActive(), blinkingBefore);
        } else if (s.hit.isEmpty()) {
            EXPECT_FALSE(window->Timer1.isActive());
        } else {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->text(0), s.hit);
            EXPECT_EQ(colourOf(hit), kRed);
            EXPECT_TRUE(hit->isSelected());
            EXPECT_EQ(view->currentItem(), hit);
            EXPECT_TRUE(window->Timer1.isActive());
        }
        // Checked only when the table names a colour and the hit moved to another item. If the
        // same item is found again it stays red, and nothing is compared.
        if (s.previous && previous && previous != hit) {
            EXPECT_EQ(colourOf(previous), QString(s.previous) == "blue" ? kBlue : kBlack);
            EXPECT_FALSE(previous->isSelected());
        }
        // The expected cursor is checked on every step, empty and failed ones included.
        EXPECT_EQ(window->lngCursor(), s.cursor);
        if (!s.hit.isEmpty())
            previous = hit;
    }
}

// In TreeEmptyTextDoesNothingAfterHits the cursor stays at 2 through the empty steps, so the next
// 新闻 search starts at position 2 and finds RSS 新闻 instead of 新闻 again. In the tree cases the
// expected colour given back depends only on depth: top-level nodes get blue, folders too, and
// nested ones get black. The list cases always give black back.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTable,
    ::testing::Values(Case{"TreeFuzzyVisitsEachMatchThenStartsOver",
                           Kind::Tree,
                           {{"rss", false, "RSS 新闻", 3, nullptr},
                            {"rss", false, "rss 国内", 5, "black"},
                            {"rss", false, "科技 RSS", 6, "black"},
                            {"rss", false, "", 1, "blue"}, // a top-level channel turns blue
                            {"rss", false, "RSS 新闻", 3, nullptr}}},
                      Case{"TreeExactIgnoresLetterCase",
                           Kind::Tree,
                           {{"RSS 国内", true, "rss 国内", 5, nullptr},
                            {"科技 rss", true, "科技 RSS", 6, "black"},
                            {"科技", true, "", 1, nullptr}}},
                      Case{"TreeColoursGivenBackByDepth",
                           Kind::Tree,
                           {{"新闻", false, "新闻", 2, nullptr},
                            {"国内", false, "国内", 4, "blue"},      // top-level folder
                            {"科技", false, "科技 RSS", 6, "black"}, // folder inside a folder
                            {"网页", false, "网页", 1, "blue"}}},    // top-level channel
                      Case{"TreeEmptyTextDoesNothingAfterHits",
                           Kind::Tree,
                           {{"新闻", false, "新闻", 2, nullptr},
                            {"", false, "", 2, nullptr},
                            {"", true, "", 2, nullptr},
                            {"新闻", false, "RSS 新闻", 3, "blue"}}},
                      Case{"ListFuzzyVisitsEachMatchThenStartsOver",
                           Kind::List,
                           {{"rss", false, "RSS 2.0 发布", 2, nullptr},
                            {"rss", false, "rss 阅读器", 4, "black"},
                            {"rss", false, "新闻 RSS", 5, "black"},
                            {"rss", false, "", 1, nullptr},
                            {"Rss", false, "RSS 2.0 发布", 2, nullptr}}},
                      Case{"ListExactAndNoMatch",
                           Kind::List,
                           {{"天气", true, "天气", 1, nullptr},
                            {"新闻", true, "", 1, nullptr},
                            {"", false, "", 1, nullptr},
                            {"新闻", false, "今日新闻", 3, "black"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Only Form1 stays on top of other windows; RSSCHA is checked to lack that flag.
TEST(ChannelSearch, WindowLooksAndStartState) {
    ChannelTree tree;
    Form1 form(&tree.view);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("检索"));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(form.isModal());
    EXPECT_TRUE(form.Option1->isChecked());
    EXPECT_EQ(form.Option2->text(), QStringLiteral("精确查询"));
    EXPECT_EQ(form.ButtonXP1->text(), QStringLiteral("查  找  "));
    EXPECT_EQ(form.ButtonXP2->text(), QStringLiteral("取  消  "));
    EXPECT_EQ(form.Timer1.interval(), 300);
    EXPECT_FALSE(form.Timer1.isActive());
    // A fresh window starts searching at position 1 with no hit recorded.
    EXPECT_EQ(form.lngCursor(), 1);
    EXPECT_EQ(form.lngHit(), 0);

    // Enter in the text box searches.
    form.show();
    form.txtName->setText("科技");
    // Return in the text box runs the search and leaves the window open.
    ASSERT_TRUE(testsupport::pressKey(form.txtName, Qt::Key_Return));
    ASSERT_TRUE(form.hitItem());
    EXPECT_EQ(form.hitItem()->text(0), "科技 RSS");
    EXPECT_TRUE(form.isVisible());

    HeadlineList list;
    RSSCHA rss(&list.view);
    EXPECT_EQ(rss.windowTitle(), QStringLiteral("RSS频道检索"));
    EXPECT_FALSE(rss.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The late node is put first in 新闻, ahead of RSS 新闻. Even so it is expected fourth, after the
// three nodes that fill created.
TEST(ChannelSearch, NodesAddedLaterAreSearchedLast) {
    ChannelTree tree;
    // Added during the run, second in its folder: still searched after all the others.
    auto* late = new QTreeWidgetItem;
    late->setText(0, "RSS 晚到");
    byText(tree.view, "新闻")->insertChild(0, late);
    Form1 form(&tree.view);
    form.txtName->setText("rss");
    QStringList visited;
    // find() is called directly and the window is never shown, so the hit order is tested without
    // any blinking.
    for (int n = 0; n < 4; ++n) {
        form.find();
        visited << (form.hitItem() ? form.hitItem()->text(0) : QString());
    }
    EXPECT_EQ(visited, QStringList({"RSS 新闻", "rss 国内", "科技 RSS", "RSS 晚到"}));
}

// 国内 is a folder inside a folder, so on close its colour is expected to come back black, not blue.
TEST(ChannelSearch, BlinkTogglesTheHitsSelectionAndClosingStopsIt) {
    ChannelTree tree;
    Form1 form(&tree.view);
    form.show();
    form.txtName->setText("国内");
    form.find();
    QTreeWidgetItem* hit = form.hitItem();
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit->text(0), "国内");
    EXPECT_TRUE(hit->isSelected());
    // Emitting the timer's timeout signal runs one blink tick without waiting the 300 ms interval.
    // The tick clears the selection, and the red stays.
    ASSERT_TRUE(QMetaObject::invokeMethod(&form.Timer1, "timeout")); // a tick
    EXPECT_FALSE(hit->isSelected());
    EXPECT_EQ(colourOf(hit), kRed);
    form.blink();
    EXPECT_TRUE(hit->isSelected());
    // Two direct blink calls flip the selection on and off again, so the window closes with the
    // hit deselected.
    form.blink();

    // Closing: no more blinking, the colour back (a nested folder: black),
    // the selection as the blinking left it.
    form.ButtonXP2->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Timer1.isActive());
    // After closing, the colour is given back but the selection is left as the blinking left it.
    EXPECT_EQ(colourOf(hit), kBlack);
    EXPECT_FALSE(hit->isSelected());
}

TEST(ChannelSearch, DeletedHitIsDroppedAndTheSearchStartsOver) {
    ChannelTree tree;
    Form1 form(&tree.view);
    form.show();
    form.txtName->setText("rss");
    form.find();
    form.find();
    ASSERT_EQ(form.hitItem()->text(0), "rss 国内");
    // Deleting the hit item from outside the window leaves hitItem() returning null.
    delete byText(tree.view, "rss 国内");
    EXPECT_EQ(form.hitItem(), nullptr);
    const QList<QTreeWidgetItem*> selected = tree.view.selectedItems();
    // With no hit, blink must leave the selection and the colours as they were.
    form.blink(); // nothing to blink, nothing else touched
    EXPECT_EQ(tree.view.selectedItems(), selected);
    EXPECT_EQ(colourOf(byText(tree.view, "科技 RSS")), kBlack);

    // The old cursor was 5. The search starts again at position 1 and finds RSS 新闻, which gives
    // cursor 3, and the 国内 node now at that old position gets no colour.
    form.find(); // from the start again, not from where the deleted node was
    ASSERT_TRUE(form.hitItem());
    EXPECT_EQ(form.hitItem()->text(0), "RSS 新闻");
    EXPECT_EQ(colourOf(byText(tree.view, "国内")), kBlue); // no colour to the wrong node
    EXPECT_EQ(form.lngCursor(), 3);

    // Deleting the folder also deletes its child, the current hit, so close must cope with a hit
    // that has disappeared.
    delete byText(tree.view, "新闻"); // the hit's folder goes, and the hit with it
    form.close();                     // closing with the hit gone
    EXPECT_FALSE(form.Timer1.isActive());
    EXPECT_EQ(colourOf(byText(tree.view, "科技 RSS")), kBlack);
}

// After the delete there are five nodes, and rss 国内 is at position 3. The next search goes on from
// the hit and finds 科技 RSS at 4. Going by the stale cursor 5 would have found 网页 and skipped it.
TEST(ChannelSearch, NodeDeletedBeforeTheHitSearchGoesOnAfterTheHit) {
    ChannelTree tree;
    Form1 form(&tree.view);
    form.txtName->setText("rss");
    form.find();
    form.find();
    ASSERT_EQ(form.hitItem()->text(0), "rss 国内");
    delete byText(tree.view, "RSS 新闻"); // the hit is now the third node, not the fourth
    form.find();
    ASSERT_TRUE(form.hitItem());
    EXPECT_EQ(form.hitItem()->text(0), "科技 RSS");
    EXPECT_EQ(colourOf(byText(tree.view, "rss 国内")), kBlack);
    EXPECT_EQ(form.lngHit(), 4);
}

// clear() deletes every item and fill() makes new ones with the same texts. The search must start
// over at the first match and leave the new 科技 RSS black.
TEST(ChannelSearch, ReloadedTreeStartsOver) {
    ChannelTree tree;
    Form1 form(&tree.view);
    form.txtName->setText("rss");
    form.find();
    form.find();
    form.find();
    ASSERT_EQ(form.hitItem()->text(0), "科技 RSS");
    tree.view.clear();
    tree.fill();
    form.blink();
    form.find();
    ASSERT_TRUE(form.hitItem());
    EXPECT_EQ(form.hitItem()->text(0), "RSS 新闻");
    EXPECT_EQ(colourOf(byText(tree.view, "科技 RSS")), kBlack); // the new node is untouched
}

// Two searches for 新闻 hit 今日新闻 (row 2) and then 新闻 RSS (row 4).
TEST(HeadlineSearch, ClosingLeavesTheLastHitSelectedInBlack) {
    HeadlineList list;
    RSSCHA form(&list.view);
    form.show();
    form.txtName->setText("新闻");
    form.find();
    form.find();
    QTreeWidgetItem* hit = form.hitItem();
    ASSERT_EQ(hit->text(0), "新闻 RSS");
    form.blink(); // deselected by the blinking
    ASSERT_FALSE(hit->isSelected());
    // reject() is the dialog's close path. It also stops the blinking and gives the colour back.
    form.reject();
    EXPECT_FALSE(form.Timer1.isActive());
    EXPECT_EQ(colourOf(hit), kBlack);
    // Unlike Form1, closing the headline window selects the last hit and makes it current, even
    // though the blinking had just deselected it.
    EXPECT_TRUE(hit->isSelected());
    EXPECT_EQ(list.view.currentItem(), hit);
    EXPECT_EQ(colourOf(list.view.topLevelItem(1)), kBlack);
}

TEST(HeadlineSearch, ListRefilledUnderTheWindow) {
    HeadlineList list;
    RSSCHA form(&list.view);
    form.txtName->setText("rss");
    form.find();
    form.find();
    list.view.clear();
    list.view.addRow(QString(), "rss 新的", QStringLiteral("a"));
    list.view.endOfRows(); // a listing's rows show when it ends
    // After the list is refilled, the search must find the new row and not reuse anything from the
    // old rows.
    form.find();
    ASSERT_TRUE(form.hitItem());
    EXPECT_EQ(form.hitItem()->text(0), "rss 新的");
}

// The main window: header buttons, one Form1, a modal RSSCHA.
struct MainWindow {
    // The project file is written into the program's data directory before frmMain is built, and
    // formLoad then loads it.
    testsupport::ProgramDir dir;
    std::unique_ptr<frmMain> window;
    MainWindow() {
        testsupport::writeFile(
            dir.file(QStringLiteral("Data/KestrixRSS.xml")),
            "<NewsProject><folder><title>新闻</title><items>"
            "<rss><title>RSS 频道</title><url>http://127.0.0.1:9/rss</url></rss>"
            "<folder><title>内部</title><items>"
            "<webPage><title>rss 网页</title><url>http://127.0.0.1:9/</url></webPage>"
            "</items></folder></items></folder>"
            "<rss><title>顶层 RSS</title><url>http://127.0.0.1:9/top</url></rss></NewsProject>");
        window = std::make_unique<frmMain>();
        window->formLoad();
    }
};

// Triggering the channel action twice must reuse the same Form1, parented to the main window.
TEST(MainWindowSearch, HeaderButtonsOpenTheSearchWindows) {
    MainWindow w;
    QAction* channels = w.window->actChannelSearch;
    channels->trigger();
    QPointer<Form1> form = w.window->objForm1;
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->parentWidget(), w.window.get());
    channels->trigger(); // the same window again
    EXPECT_EQ(w.window->objForm1, form);

    // A node added during the run is searched after those loaded at start-up.
    w.window->addTreeNode(nullptr, QStringLiteral("RSS999"), QStringLiteral("RSS 新加"),
                          artwork::TreeImage::RssChannel);
    // The node added through addTreeNode is expected fourth, after the three nodes read from the
    // project file.
    form->txtName->setText("rss");
    QStringList visited;
    for (int n = 0; n < 4; ++n) {
        form->find();
        visited << (form->hitItem() ? form->hitItem()->text(0) : QString());
    }
    EXPECT_EQ(visited, QStringList({"RSS 频道", "rss 网页", "顶层 RSS", "RSS 新加"}));

    // Delivering deferred deletes shows that closing destroys the Form1, so the next trigger makes
    // a new window with a new cursor.
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()); // a fresh window, with a fresh cursor, next time

    w.window->ListView1->addRow(QStringLiteral("k1"), QStringLiteral("头条 RSS"), "a");
    QAction* headlines = w.window->actHeadlineSearch;
    headlines->trigger();
    QPointer<RSSCHA> rss = w.window->objRSSCHA;
    ASSERT_TRUE(rss);
    EXPECT_TRUE(rss->isVisible());
    // The headline window is application-modal and becomes the active modal widget, unlike the
    // non-modal Form1.
    EXPECT_EQ(rss->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), rss.data());
    rss->txtName->setText("头条");
    rss->find();
    EXPECT_EQ(colourOf(w.window->ListView1->topLevelItem(0)), kRed);
    rss->ButtonXP2->click();
    // The QPointer may be null here if cancel deleted the window, so both cases count as closed.
    EXPECT_FALSE(rss && rss->isVisible());
    EXPECT_TRUE(w.window->ListView1->topLevelItem(0)->isSelected());
}

// Closing the main window ends the event loop, so it runs in a process of its own.
TEST(MainWindowSearchDeathTest, ClosingTheMainWindowClosesTheSearchWindows) {
    // The threadsafe style runs the child as a fresh copy of the test binary, which then runs only
    // this test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _exit reports the result from inside the child without running destructors after the main
    // window has closed. 顶层 RSS is top-level, so its colour is expected to come back blue.
    EXPECT_EXIT(
        {
            MainWindow w;
            w.window->actChannelSearch->trigger();
            QPointer<Form1> form = w.window->objForm1;
            form->txtName->setText("顶层");
            form->find();
            QTreeWidgetItem* hit = form->hitItem();
            w.window->ListView1->addRow(QStringLiteral("k1"), QStringLiteral("头条"), "a");
            w.window->actHeadlineSearch->trigger();
            QPointer<RSSCHA> rss = w.window->objRSSCHA;
            w.window->close();
            const bool closed = form && !form->isVisible() && !form->Timer1.isActive() && rss &&
                                !rss->isVisible() && hit && colourOf(hit) == kBlue;
            _exit(closed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
