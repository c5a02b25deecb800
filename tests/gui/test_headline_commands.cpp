// The user's commands on headlines, used as a user would: right click a row
// and press the entry's key, the Delete key in the list, and the tree's
// context menu. Each is checked in the states of the stored copy.

#include "app/MessageBoxes.h"
#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "core/tree/clsItem.h"
#include "platform/Cp936.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::readFile;

QByteArray item(const char* title, const char* link, const char* description) {
    return QByteArray("<item><title>") + title + "</title><link>" + link + "</link><description>" +
           description + "</description></item>";
}

// A channel "Chan" of four headlines at the top, and a folder "F" holding a
// second channel "Inner" of two.
struct HeadlineWindow {
    testsupport::ProgramDir sources;
    testsupport::ProgramDir dir; // the program's directory (set last)
    std::unique_ptr<frmMain> window;
    QStringList messages;

    HeadlineWindow() {
        const QString chanFeed = sources.file(QStringLiteral("chan.xml"));
        testsupport::writeFile(
            chanFeed, "<rss><channel><title>Chan</title>" + item("甲", "http://h/1", "d1") +
                          item("乙", "http://h/2", "d2") + item("丙", "http://h/3", "d3") +
                          item("丁", "http://h/4", "d4") + "</channel></rss>");
        const QString innerFeed = sources.file(QStringLiteral("inner.xml"));
        testsupport::writeFile(innerFeed, "<rss><channel><title>Inner</title>" +
                                              item("戊", "http://i/1", "e1") +
                                              item("己", "http://i/2", "e2") + "</channel></rss>");
        testsupport::writeFile(
            dir.file(QStringLiteral("Data/KestrixRSS.xml")),
            "<NewsProject><rss><title>Chan</title><url>file://" + chanFeed.toUtf8() +
                "</url></rss><folder><title>F</title><items><rss><title>Inner"
                "</title><url>file://" +
                innerFeed.toUtf8() + "</url></rss></items></folder></NewsProject>");
        messageBoxes::setResponder([this](messageBoxes::Kind, const QString& text) {
            messages << text;
            return false;
        });
        window = std::make_unique<frmMain>();
        window->formLoad();
        window->tmrMergeRSS.stop();
        window->show();
        window->activateWindow();
        // Both channels get a stored copy the way a user's first click makes one.
        open(folder()->child(0));
        open(chan());
    }
    ~HeadlineWindow() {
        window.reset();
        messageBoxes::setResponder(nullptr);
    }

    HeadlineListView* list() const { return window->ListView1; }
    QTreeWidgetItem* chan() const { return window->trvProjects->topLevelItem(0); }
    QTreeWidgetItem* folder() const { return window->trvProjects->topLevelItem(1); }
    void open(QTreeWidgetItem* node) {
        window->trvProjects->setCurrentItem(node);
        emit window->trvProjects->itemClicked(node, 0);
    }
    clsItemPtr entry(QTreeWidgetItem* node) const {
        return window->project()->objColItems.Search(frmMain::nodeKey(node));
    }
    // States of the stored copy, read afresh: N(ew), R(ead), D(eleted).
    QString stored(QTreeWidgetItem* node) const {
        auto copy = std::make_shared<clsItem>();
        copy->intType = clsItem::RssChannel;
        copy->strURL = entry(node)->strURL;
        if (!copy->Load(false))
            return QStringLiteral("unreadable");
        QString out;
        for (const auto& feed : copy->objRSS.objColChannels)
            for (const auto& news : feed->objColItems)
                out += QLatin1Char("NRD"[news->intStatus]);
        return out;
    }
    QString rows() const {
        QString out;
        for (int row = 0; row < list()->topLevelItemCount(); ++row)
            out += list()->topLevelItem(row)->text(0) + list()->rowIconKey(row) +
                   window->ListView2->text(row) + QLatin1Char(' ');
        return out.trimmed();
    }
    QPoint rowCentre(int row) const {
        return list()->visualItemRect(list()->topLevelItem(row)).center();
    }
    // A right click on the row, then the menu entry's key, as a user does it.
    void rowMenu(int row, Qt::Key key) {
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, rowCentre(row));
        choose(window->mnuHeadline, key);
    }
    void choose(QMenu* menu, Qt::Key key) {
        ASSERT_TRUE(QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }));
        QTest::keyClick(QApplication::activePopupWidget(), key);
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    }
};

// The node's caption once the sliced caption refresh has reached it.
::testing::AssertionResult captionBecomes(QTreeWidgetItem* node, const QString& caption) {
    if (QTest::qWaitFor([&] { return node->text(0) == caption; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the caption is " << node->text(0).toStdString();
}

} // namespace

TEST(HeadlineCommands, MarkReadAndUnreadFromTheRowMenuOpenNothing) {
    HeadlineWindow w;
    ASSERT_EQ(w.rows(), QStringLiteral("甲cd1 乙cd2 丙cd3 丁cd4"));
    const QString page = w.window->brwRSS->lastTarget();

    w.rowMenu(1, Qt::Key_R);
    EXPECT_EQ(w.list()->selectedItems(), QList<QTreeWidgetItem*>{w.list()->topLevelItem(1)});
    EXPECT_EQ(w.stored(w.chan()), QStringLiteral("NRNN"));
    EXPECT_EQ(w.rows(), QStringLiteral("甲cd1 乙bd2 丙cd3 丁cd4"));
    EXPECT_TRUE(captionBecomes(w.chan(), QStringLiteral("Chan (3)")));
    // Nothing was opened: the pane, the summary panel and the history stay.
    EXPECT_EQ(w.window->brwRSS->lastTarget(), page);
    EXPECT_FALSE(w.window->Label1->isVisible());
    EXPECT_EQ(w.window->Combo2->count(), 0);

    w.rowMenu(1, Qt::Key_U);
    EXPECT_EQ(w.stored(w.chan()), QStringLiteral("NNNN"));
    EXPECT_EQ(w.rows(), QStringLiteral("甲cd1 乙cd2 丙cd3 丁cd4"));
    EXPECT_TRUE(captionBecomes(w.chan(), QStringLiteral("Chan (4)")));

    // Several rows at once: a right click inside the selection keeps it.
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, w.rowCentre(0));
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, Qt::ControlModifier, w.rowCentre(2));
    ASSERT_EQ(w.list()->selectedItems().size(), 2);
    w.rowMenu(2, Qt::Key_R);
    EXPECT_EQ(w.stored(w.chan()), QStringLiteral("RNRN"));
    EXPECT_EQ(w.rows(), QStringLiteral("甲bd1 乙cd2 丙bd3 丁cd4"));
}

TEST(HeadlineCommands, MarkedReadAfterTheChannelWasUnloadedByAMerge) {
    HeadlineWindow w;
    w.entry(w.chan())->objRSS.Clear(); // what a merge leaves behind
    w.rowMenu(3, Qt::Key_R);
    EXPECT_EQ(w.stored(w.chan()), QStringLiteral("NNNR"));
}

TEST(HeadlineCommands, DeleteTakesTheRowOutOfTheListAndThePage) {
    HeadlineWindow w;
    const QString page = clsItem::pagePath();
    ASSERT_EQ(w.window->brwRSS->lastTarget(), page);
    ASSERT_TRUE(cp936::toUnicode(readFile(page)).contains(QStringLiteral("乙")));

    w.rowMenu(1, Qt::Key_D);
    EXPECT_EQ(w.stored(w.chan()), QStringLiteral("NDNN"));
    // The description list keeps row for row with the headlines.
    EXPECT_EQ(w.rows(), QStringLiteral("甲cd1 丙cd3 丁cd4"));
    EXPECT_FALSE(cp936::toUnicode(readFile(page)).contains(QStringLiteral("乙")));
    // The row that took its place is selected; a single click shows its summary.
    EXPECT_EQ(w.list()->currentItem(), w.list()->topLevelItem(1));
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, w.rowCentre(1));
    EXPECT_EQ(w.window->Label11->text(), QStringLiteral("\r\nd3"));

    // Several selected rows go together.
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, Qt::ControlModifier, w.rowCentre(2));
    w.rowMenu(2, Qt::Key_D);
    EXPECT_EQ(w.stored(w.chan()), QStringLiteral("NDDD"));
    EXPECT_EQ(w.rows(), QStringLiteral("甲cd1"));
    // Shown again, the channel lists what is left.
    w.open(w.chan());
    EXPECT_EQ(w.rows(), QStringLiteral("甲cd1"));
}

TEST(HeadlineCommands, DeleteKeyInTheListDeletesTheHeadlineNeverATreeEntry) {
    HeadlineWindow w;
    const QByteArray tree = readFile(w.window->treeFilePath());
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, w.rowCentre(0));
    w.list()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::focusWidget() == w.list(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(w.stored(w.chan()), QStringLiteral("DNNN"));
    EXPECT_EQ(w.rows(), QStringLiteral("乙cd2 丙cd3 丁cd4"));
    EXPECT_TRUE(w.messages.isEmpty()); // no offer to delete the channel
    EXPECT_EQ(w.window->trvProjects->topLevelItemCount(), 2);
    EXPECT_EQ(readFile(w.window->treeFilePath()), tree);

    // Without a selected headline the key does nothing.
    w.list()->clearSelection();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(w.stored(w.chan()), QStringLiteral("DNNN"));
    EXPECT_TRUE(w.messages.isEmpty());
}

TEST(HeadlineCommands, MarkAllReadFromTheListAndFromTheTree) {
    HeadlineWindow w;
    w.rowMenu(0, Qt::Key_D);
    w.rowMenu(0, Qt::Key_A);
    EXPECT_EQ(w.stored(w.chan()), QStringLiteral("DRRR")); // deleted stays deleted
    EXPECT_EQ(w.rows(), QStringLiteral("乙bd2 丙bd3 丁bd4"));

    // The folder's channel is not loaded, as a merge leaves it: it is read,
    // marked and written.
    w.window->trvProjects->expandAll();
    QTreeWidgetItem* inner = w.folder()->child(0);
    EXPECT_TRUE(captionBecomes(inner, QStringLiteral("Inner (2)")));
    w.entry(inner)->objRSS.Clear();
    ASSERT_EQ(w.stored(inner), QStringLiteral("NN"));
    const QRect at = w.window->trvProjects->visualItemRect(w.folder());
    QTest::mouseClick(w.window->trvProjects->viewport(), Qt::RightButton, {}, at.center());
    w.choose(w.window->mnuTree, Qt::Key_A);
    EXPECT_EQ(w.stored(inner), QStringLiteral("RR"));
    EXPECT_TRUE(captionBecomes(inner, QStringLiteral("Inner")));
}

TEST(HeadlineCommands, EntryRowsOfAFolderListingHaveNoHeadlineCommands) {
    HeadlineWindow w;
    w.window->showEntry(frmMain::nodeKey(w.folder()), w.folder()->text(0));
    ASSERT_EQ(w.list()->topLevelItemCount(), 1);
    QTest::mouseClick(w.list()->viewport(), Qt::RightButton, {}, w.rowCentre(0));
    ASSERT_TRUE(QTest::qWaitFor(
        [&w] { return QApplication::activePopupWidget() == w.window->mnuHeadline; }));
    EXPECT_FALSE(w.window->actMarkRead->isEnabled());
    EXPECT_FALSE(w.window->actMarkUnread->isEnabled());
    EXPECT_FALSE(w.window->actDeleteHeadline->isEnabled());
    EXPECT_TRUE(w.window->actMarkAllRead->isEnabled());
    w.window->mnuHeadline->close();
}
