// The OPML group import: the file-open dialog, the two pages of frmXML, and
// the group created through the main window.

#include "app/MessageBoxes.h"
#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "controls/ButtonXP.h"
#include "controls/InfoHeader.h"
#include "controls/modFileDialog.h"
#include "core/opml/OpmlReader.h"
#include "core/tree/clsItem.h"
#include "dialogs/frmXML.h"
#include "platform/XmlDocument.h"
#include "support/Keyboard.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <functional>

namespace {

using testsupport::fixturePath;

// Runs `act` on the next modal window of type W once it is up.
template <class W> void whenModal(std::function<void(W*)> act, int attempts = 500) {
    // Each try runs 10 ms later from the event loop and reschedules itself, so the default 500
    // tries wait about five seconds. It has to be armed before the call that opens the dialog,
    // because that call blocks in the dialog's own loop, where the timer then fires. act is copied
    // into every timer, so it outlives this call. If no matching modal ever appears, act never
    // runs and the dialog stays open.
    QTimer::singleShot(10, [act, attempts] {
        // qobject_cast gives null for any other modal widget, which just costs one try.
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()))
            act(w);
        else if (attempts > 0)
            whenModal<W>(act, attempts - 1);
    });
}

// One recorded box, with the title read from lastTitle at the moment the box was asked for.
struct Box {
    messageBoxes::Kind kind;
    QString title;
    QString text;
};

// Collects the message boxes instead of showing them.
struct Boxes {
    // The responder stores every box and answers true for each. The destructor removes it again,
    // so a Boxes has to outlive every dialog that may show a box in its scope.
    QList<Box> shown;
    Boxes() {
        messageBoxes::setResponder([this](messageBoxes::Kind kind, const QString& text) {
            shown.append({kind, messageBoxes::lastTitle(), text});
            return true;
        });
    }
    ~Boxes() { messageBoxes::setResponder(nullptr); }
};

// Only the first-column texts of top-level rows are collected, in view order.
QStringList rowTexts(const frmXML& dialog) {
    QStringList texts;
    for (int i = 0; i < dialog.ListView1->topLevelItemCount(); ++i)
        texts << dialog.ListView1->topLevelItem(i)->text(0);
    return texts;
}

void saveShot(QWidget* widget, const char* name) {
    // Pictures are written only when QF_SHOT_DIR is set; otherwise this does nothing.
    const QString dir = qEnvironmentVariable("QF_SHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

// Answers a file dialog: types `names` (one name, or several quoted) into
// its name box in `folder` and accepts. `before` gets what the dialog
// offered first. A dialog that refuses is closed, so no test hangs.
void choose(QFileDialog* d, const QString& folder, const QString& names,
            QStringList* before = nullptr) {
    // This is read before the folder changes, so it holds what the dialog preselected.
    if (before)
        *before = d->selectedFiles();
    auto* model = d->findChild<QFileSystemModel*>();
    // A failed ASSERT here leaves only choose, not the calling test.
    ASSERT_TRUE(model);
    // The dialog applies its own selection when it has read the folder; the
    // spy, connected after the dialog, sees the signal once that is done. A
    // folder read before is not read again.
    const bool readBefore = model->rowCount(model->index(folder)) >= 2;
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    d->setDirectory(folder);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return (readBefore || !loaded.isEmpty()) && model->rowCount(model->index(folder)) >= 2;
        },
        5000));
    // Typed as a user types it (selectFile() leaves a focused name box alone),
    // with nothing left selected from before.
    for (QAbstractItemView* view : d->findChildren<QAbstractItemView*>())
        if (view->selectionModel())
            view->selectionModel()->clear();
    // fileNameEdit is the name box of the widget-based dialog; without it nothing is typed and
    // accept works on whatever is left.
    if (auto* box = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        box->setText(names);
    // accept runs the dialog's own check of the typed names. If the check refuses, the dialog
    // stays visible, so the reject below closes it and the caller sees a cancelled choice instead
    // of hanging.
    static_cast<QDialog*>(d)->accept();
    if (d->isVisible())
        d->reject();
}

// Counts the times a file in a directory is written whole (created or
// renamed into place), as the safe writer does once per save.
class WriteCounter {
public:
    // The non-blocking descriptor lets count drain the queue without waiting. Only creations and
    // renames into the folder are watched, so a rewrite in place of an existing file is not
    // counted.
    explicit WriteCounter(const QString& dir) : m_fd(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(m_fd, QFile::encodeName(dir).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~WriteCounter() { close(m_fd); }
    // The total runs from construction, so a later call returns earlier events plus new ones. That
    // is why the import test expects 1, then 2.
    int count(const QString& name) {
        // The buffer is aligned for inotify_event so the cast below reads valid records.
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            // With IN_NONBLOCK, an empty queue makes read return -1, which ends the loop.
            if (n <= 0)
                break;
            for (char* p = buffer; p < buffer + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                // Events on the watched folder itself have len 0; named events are compared by
                // bare file name.
                if (e->len > 0 && QString::fromLocal8Bit(e->name) == name)
                    ++m_count;
                // Each record is its header followed by e->len bytes of padded name.
                p += sizeof(inotify_event) + e->len;
            }
        }
        return m_count;
    }

private:
    int m_fd;
    int m_count = 0;
};

} // namespace

TEST(FileDialog, ResultsForOneAndSeveralFiles) {
    // An empty list is a cancel: no count, no folder, no names.
    const OpenFileResult none = modFileDialog::resultFor({});
    EXPECT_TRUE(none.Cancelled);
    EXPECT_EQ(none.FileCount, 0);
    EXPECT_TRUE(none.Folder.isEmpty());

    // One file keeps the trailing slash on its folder ("/feeds/"), so Folder plus name rebuilds
    // the path. Several files give the folder without it ("/feeds"). A file at the root gives "/".
    const OpenFileResult one = modFileDialog::resultFor({QStringLiteral("/feeds/my subs.opml")});
    EXPECT_FALSE(one.Cancelled);
    EXPECT_EQ(one.FileCount, 1);
    EXPECT_EQ(one.Folder, QStringLiteral("/feeds/"));
    EXPECT_EQ(one.FileNames, QStringList{QStringLiteral("my subs.opml")});

    const OpenFileResult two = modFileDialog::resultFor(
        {QStringLiteral("/feeds/a.opml"), QStringLiteral("/feeds/b.opml")});
    EXPECT_EQ(two.FileCount, 2);
    EXPECT_EQ(two.Folder, QStringLiteral("/feeds"));
    EXPECT_EQ(two.FileNames, (QStringList{QStringLiteral("a.opml"), QStringLiteral("b.opml")}));

    EXPECT_EQ(modFileDialog::resultFor({QStringLiteral("/top.opml")}).Folder, QStringLiteral("/"));
    // (800 - 301) / 2 = 249 in integer division and (600 - 200) / 2 = 200; added to 100 and 50
    // they give (349, 250).
    EXPECT_EQ(modFileDialog::centredTopLeft(QRect(100, 50, 800, 600), QSize(301, 200)),
              QPoint(349, 250));
}

TEST(FileDialog, CancelChooseAndPreviousChoice) {
    testsupport::ProgramDir dir;
    const QString first = dir.file(QStringLiteral("Data/first.opml"));
    const QString second = dir.file(QStringLiteral("Data/second.opml"));
    testsupport::writeFile(first, "<opml/>");
    testsupport::writeFile(second, "<opml/>");
    QWidget owner;
    // The owner is shown at a known place so the dialog's centring can be checked against it.
    owner.setGeometry(200, 100, 1000, 700);
    owner.show();

    whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    const OpenFileResult cancelled = modFileDialog::ShowOpenFile(&owner, true);
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_EQ(cancelled.FileCount, 0);
    EXPECT_TRUE(cancelled.Folder.isEmpty());
    EXPECT_TRUE(cancelled.FileNames.isEmpty());

    const QString folder = dir.file(QStringLiteral("Data"));
    QPoint dialogCentre;
    QString title;
    // The lambda captures locals by reference; this is sound because ShowOpenFile blocks until the
    // dialog is gone.
    whenModal<QFileDialog>([&](QFileDialog* d) {
        dialogCentre = d->frameGeometry().center();
        title = d->windowTitle();
        choose(d, folder, QStringLiteral("first.opml"));
    });
    const OpenFileResult chosen = modFileDialog::ShowOpenFile(&owner, true);
    ASSERT_FALSE(chosen.Cancelled);
    EXPECT_EQ(title, QStringLiteral("选择OPML文件"));
    EXPECT_EQ(chosen.FileCount, 1);
    EXPECT_EQ(chosen.Folder + chosen.FileNames.value(0), first);
    // Up to 2 pixels of difference is allowed for rounding in the centring.
    EXPECT_LE((dialogCentre - owner.frameGeometry().center()).manhattanLength(), 2);

    // The next dialog starts from the previous choice, and only that one is kept.
    QStringList initial;
    // The second dialog must open with only the first choice preselected, and afterwards only the
    // new choice is remembered.
    whenModal<QFileDialog>(
        [&](QFileDialog* d) { choose(d, folder, QStringLiteral("second.opml"), &initial); });
    modFileDialog::ShowOpenFile(&owner, true);
    EXPECT_EQ(initial, QStringList{first});
    EXPECT_EQ(modFileDialog::previousChoice(), second);

    // Several files in one folder.
    whenModal<QFileDialog>([&](QFileDialog* d) {
        // Quoted names pick several files. In this result the folder comes back as an absolute
        // path without a trailing slash.
        choose(d, folder, QStringLiteral("\"first.opml\" \"second.opml\""));
    });
    const OpenFileResult several = modFileDialog::ShowOpenFile(&owner, false);
    EXPECT_EQ(several.FileCount, 2);
    EXPECT_EQ(several.Folder, QDir(dir.file(QStringLiteral("Data"))).absolutePath());
    QStringList names = several.FileNames;
    // The names are sorted because the dialog's order is not fixed.
    names.sort(); // in the order the dialog hands them over
    EXPECT_EQ(names, (QStringList{QStringLiteral("first.opml"), QStringLiteral("second.opml")}));
}

TEST(OpmlDialog, PagesRowsAndChecks) {
    Boxes boxes;
    frmXML dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("建立OPML群组"));
    // The dialog opens at a fixed size, on the first page, which shows no rows.
    EXPECT_EQ(dialog.size(), QSize(366, 303));
    dialog.show();
    EXPECT_FALSE(dialog.showsRows());
    saveShot(&dialog, "opml_page1.png");

    // An empty path box loads nothing and says nothing.
    dialog.ButtonXP6->click();
    // Loading with an empty path box neither switches page nor shows a box.
    EXPECT_FALSE(dialog.showsRows());
    EXPECT_TRUE(boxes.shown.isEmpty());

    dialog.opmltxt->setText(fixturePath(QStringLiteral("opml/nested.opml")));
    // Return in the path box loads just as ButtonXP6 does.
    ASSERT_TRUE(testsupport::pressKey(dialog.opmltxt, Qt::Key_Return));
    ASSERT_TRUE(dialog.showsRows());
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("Reader subscriptions"));
    // Channels from nested groups appear as top-level rows in document order, and every row starts
    // checked.
    EXPECT_EQ(rowTexts(dialog),
              (QStringList{"Loose Feed", "Gadgets", "Code Weekly", "Four Levels Down",
                           "Gadgets again", "World", "Last Feed"}));
    EXPECT_EQ(dialog.checkedRows().size(), 7);
    saveShot(&dialog, "opml_page2.png");

    // ButtonXP2 clears every check and ButtonXP1 sets every check.
    dialog.ButtonXP2->click(); // none
    EXPECT_TRUE(dialog.checkedRows().isEmpty());
    dialog.ButtonXP1->click(); // all
    EXPECT_EQ(dialog.checkedRows().size(), 7);

    // A click on a row shows its address; a click on its check box only toggles it.
    QTreeWidgetItem* world = dialog.ListView1->topLevelItem(5);
    const QRect rect = dialog.ListView1->visualItemRect(world);
    // A click near the right end, clear of the check box, shows the row's address in a plain box.
    QTest::mouseClick(dialog.ListView1->viewport(), Qt::LeftButton, {},
                      QPoint(rect.right() - 20, rect.center().y()));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].kind, messageBoxes::Kind::Plain);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("KestrixRSS"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("http://world.example/rss"));
    // The option is built the way the view draws its rows, so the style returns the real check-box
    // rect. A click anywhere else would show a second address box.
    QStyleOptionViewItem option;
    option.initFrom(dialog.ListView1);
    option.rect = rect;
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                      QStyleOptionViewItem::HasDecoration;
    const QRect check = dialog.ListView1->style()->subElementRect(
        QStyle::SE_ItemViewItemCheckIndicator, &option, dialog.ListView1);
    QTest::mouseClick(dialog.ListView1->viewport(), Qt::LeftButton, {}, check.center());
    EXPECT_EQ(world->checkState(0), Qt::Unchecked);
    // A click on the check box only unchecks the row: no new box, and one row fewer is checked.
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(dialog.checkedRows().size(), 6);

    // Cancel creates nothing and closes.
    dialog.ButtonXP4->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(OpmlDialog, ErrorsAndDocumentsWithoutFeeds) {
    Boxes boxes;
    {
        frmXML dialog;
        dialog.show();
        dialog.opmltxt->setText(fixturePath(QStringLiteral("opml/bad_ampersand.opml")));
        dialog.ButtonXP6->click();
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].kind, messageBoxes::Kind::Warning);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("提示"));
        EXPECT_TRUE(boxes.shown[0].text.startsWith(
            QStringLiteral("无法获取您指定的OPML文档\r\n\r\nError Code: ")));
        EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("\r\nLine Number: 4\r\n")));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.showsRows());
        EXPECT_FALSE(dialog.blnLoadFailed);

        // The same document picked with the file dialog: the other title.
        whenModal<QFileDialog>([](QFileDialog* d) {
            choose(d, fixturePath(QStringLiteral("opml")), QStringLiteral("bad_ampersand.opml"));
        });
        dialog.ButtonXP5->click();
        ASSERT_EQ(boxes.shown.size(), 2);
        EXPECT_EQ(boxes.shown[1].title, QStringLiteral("XML Parse Error"));
        EXPECT_EQ(dialog.opmltxt->text(), fixturePath(QStringLiteral("opml/bad_ampersand.opml")));

        // A cancelled choice leaves everything as it was.
        whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
        dialog.ButtonXP5->click();
        EXPECT_EQ(boxes.shown.size(), 2);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.showsRows());
    }
    // An RSS feed is no OPML group: the message, and the dialog closes.
    frmXML dialog;
    dialog.show();
    dialog.opmltxt->setText(fixturePath(QStringLiteral("opml/rss_feed.opml")));
    // A document that parses but is not an OPML group gives an information box, and the dialog
    // closes.
    dialog.ButtonXP6->click();
    ASSERT_EQ(boxes.shown.size(), 3);
    EXPECT_EQ(boxes.shown[2].kind, messageBoxes::Kind::Information);
    EXPECT_EQ(boxes.shown[2].text, QStringLiteral("您所指定的是一个非法OPML群组!"));
    EXPECT_EQ(boxes.shown[2].title, QStringLiteral("KestrixRSS"));
    EXPECT_FALSE(dialog.isVisible());
}

// The menu entry offers an address from the clipboard; the group is created
// from the checked rows, in order, saved once, and shown in the tree view.
TEST(OpmlImport, CreatesOneFolderWithTheCheckedChannels) {
    testsupport::ProgramDir dir;
    Boxes boxes;
    TestHttpServer server;
    TestHttpServer::Response r;
    // Two fixtures are served: nested.opml for the menu entry and bom_astral.opml for the
    // drop-down entry.
    r.body = testsupport::readFixture(QStringLiteral("opml/bom_astral.opml"));
    server.setResponse("/subs.opml", r);
    r.body = testsupport::readFixture(QStringLiteral("opml/nested.opml"));
    server.setResponse("/nested.opml", r);

    frmMain window;
    window.formLoad();
    // With the merge timer stopped, the tree changes only through the steps of this test.
    window.tmrMergeRSS.stop();
    // An existing folder stays first.
    const clsItemPtr old =
        window.project()->objColItems.Add(clsItem::Folder, QStringLiteral("Old"), {}, {}, {});
    window.addTreeNode(nullptr, old->strKey, old->strTitle, artwork::TreeImage::Folder);
    window.saveTree();
    WriteCounter writes(dir.file(QStringLiteral("Data")));

    QApplication::clipboard()->setText(server.url("/nested.opml"));
    QString offered;
    // This runs inside the modal loop started by the menu action. It loads the offered address,
    // unchecks Gadgets (row 1), renames the group and creates it with ButtonXP3.
    whenModal<frmXML>([&](frmXML* d) {
        offered = d->opmltxt->text();
        d->ButtonXP6->click();
        ASSERT_TRUE(d->showsRows());
        d->ListView1->topLevelItem(1)->setCheckState(0, Qt::Unchecked); // Gadgets
        d->Text1->setText(QStringLiteral("导入的 feeds"));
        d->ButtonXP3->click();
    });
    window.actEditNewOpml->trigger();
    EXPECT_EQ(offered, server.url("/nested.opml"));
    EXPECT_TRUE(boxes.shown.isEmpty());
    // No dialog is left after the import.
    EXPECT_FALSE(window.opmlDialog);
    // One whole write for the whole import, not one per channel.
    EXPECT_EQ(writes.count(QStringLiteral("KestrixRSS.xml")), 1);
    saveShot(&window, "opml_tree.png");

    // The project is reloaded from disk to check what was actually stored.
    clsProject reloaded;
    ASSERT_TRUE(reloaded.Load(window.treeFilePath()));
    ASSERT_EQ(reloaded.objColItems.Count(), 2);
    // Items are numbered from 1, so Item(2) is the group after Old.
    const clsItemPtr group = reloaded.objColItems.Item(2);
    EXPECT_EQ(group->intType, clsItem::Folder);
    EXPECT_EQ(group->strTitle, QStringLiteral("导入的 feeds"));
    // The groups of the document come back as folders, made where their
    // first checked channel is.
    const std::function<void(const colItems&, const QString&, QStringList&)> describe =
        [&describe](const colItems& items, const QString& indent, QStringList& out) {
            for (const clsItemPtr& c : items) {
                out << indent + QString::number(c->intType) + QLatin1Char(' ') + c->strTitle +
                           QLatin1Char(' ') + c->strURL;
                describe(c->objColItems, indent + QStringLiteral("  "), out);
            }
        };
    QStringList stored;
    describe(group->objColItems, QString(), stored);
    EXPECT_EQ(
        stored,
        (QStringList{"1 Loose Feed http://loose.example/rss", "0 Tech ", "  0 Programming ",
                     "    1 Code Weekly https://code.example/atom", "    0 Deep ",
                     "      1 Four Levels Down https://deep.example/rss",
                     "  1 Gadgets again https://gadgets.example/feed.xml", "0 News ",
                     "  1 World http://world.example/rss", "1 Last Feed http://last.example/rss"}));

    // The view mirrors the tree: the folder last at the top level, its
    // entries in order with their keys, folders with the folder image.
    ASSERT_EQ(window.trvProjects->topLevelItemCount(), 2);
    // The view's rows count from 0, so index 1 is the new group after Old.
    QTreeWidgetItem* node = window.trvProjects->topLevelItem(1);
    const clsItemPtr live = window.project()->objColItems.Item(2);
    EXPECT_EQ(node->data(0, frmMain::NodeKeyRole).toString(), live->strKey);
    EXPECT_EQ(node->text(0), QStringLiteral("导入的 feeds"));
    EXPECT_EQ(node->data(0, frmMain::NodeImageRole).toInt(), 4);
    // A tree child i is checked against Item(i + 1) because the view counts from 0 and colItems
    // from 1. Image role 4 marks a folder and 3 anything else.
    const std::function<void(QTreeWidgetItem*, const colItems&)> mirrors =
        [&mirrors](QTreeWidgetItem* parent, const colItems& items) {
            ASSERT_EQ(parent->childCount(), items.Count());
            for (int i = 0; i < items.Count(); ++i) {
                const clsItemPtr entry = items.Item(i + 1);
                QTreeWidgetItem* child = parent->child(i);
                EXPECT_EQ(child->data(0, frmMain::NodeKeyRole).toString(), entry->strKey);
                EXPECT_EQ(child->text(0), entry->strTitle);
                EXPECT_EQ(child->data(0, frmMain::NodeImageRole).toInt(),
                          entry->intType == clsItem::Folder ? 4 : 3);
                mirrors(child, entry->objColItems);
            }
        };
    mirrors(node, live->objColItems);

    // The drop-down entry opens the dialog too; text that is no address is not offered.
    QApplication::clipboard()->setText(QStringLiteral("just words"));
    offered = QStringLiteral("unset");
    // No row is unchecked, so every channel of subs.opml is imported.
    whenModal<frmXML>([&](frmXML* d) {
        offered = d->opmltxt->text();
        d->opmltxt->setText(server.url("/subs.opml"));
        d->ButtonXP6->click();
        d->ButtonXP3->click();
    });
    window.actNewOpml->trigger();
    EXPECT_EQ(offered, QString());
    // The count is cumulative, so 2 means exactly one more whole write.
    EXPECT_EQ(writes.count(QStringLiteral("KestrixRSS.xml")), 2);
    ASSERT_TRUE(reloaded.Load(window.treeFilePath()));
    // The newest group is the last top-level item.
    const clsItemPtr astral = reloaded.objColItems.Item(reloaded.objColItems.Count());
    // Characters outside the basic plane survive loading, saving and reloading.
    EXPECT_EQ(astral->strTitle, QStringLiteral("Feeds 😀 𠮷"));
    ASSERT_EQ(astral->objColItems.Count(), 2);
    EXPECT_EQ(astral->objColItems.Item(2)->strTitle, QStringLiteral("😀 Emoji 𠮷野家"));
}

TEST(OpmlImport, NewopmlRSSAddsOneSavedChannel) {
    testsupport::ProgramDir dir;
    frmMain window;
    window.formLoad();
    window.tmrMergeRSS.stop();
    const clsItemPtr folder =
        window.project()->objColItems.Add(clsItem::Folder, QStringLiteral("F"), {}, {}, {});
    window.addTreeNode(nullptr, folder->strKey, folder->strTitle, artwork::TreeImage::Folder);
    // The channel is added under the folder with that key, saved, and given a row in the view, as
    // the reload and the view checks show.
    window.newopmlRSS(folder->strKey, QStringLiteral("http://one.example/rss"),
                      QStringLiteral("One"));
    clsProject reloaded;
    ASSERT_TRUE(reloaded.Load(window.treeFilePath()));
    ASSERT_EQ(reloaded.objColItems.Item(1)->objColItems.Count(), 1);
    EXPECT_EQ(reloaded.objColItems.Item(1)->objColItems.Item(1)->strURL,
              QStringLiteral("http://one.example/rss"));
    ASSERT_EQ(window.trvProjects->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(window.trvProjects->topLevelItem(0)->child(0)->text(0), QStringLiteral("One"));
}

// "取 消" stays live while a document downloads, and ends the download at once.
TEST(OpmlDialog, CancelDuringADownloadEndsIt) {
    Boxes boxes;
    TestHttpServer server;
    TestHttpServer::Response slow;
    // 4103 bytes in 16-byte pieces every 200 ms is about 257 pieces, roughly 51 s. Finishing under
    // 5 s therefore shows that the cancel ended the download.
    slow.body = QByteArray(4096, ' ') + "<opml/>";
    slow.chunkBytes = 16;
    slow.chunkDelayMs = 200;
    server.setResponse("/slow.opml", slow);
    frmXML dialog;
    dialog.show();
    dialog.opmltxt->setText(server.url("/slow.opml"));
    bool disabledWhileLoading = false;
    bool cancelLive = false;
    // The timer fires 100 ms into the load, while ButtonXP6->click() is still running in its loop.
    // It records which controls are enabled, then presses the cancel button.
    QTimer::singleShot(100, &dialog, [&] {
        disabledWhileLoading = !dialog.ButtonXP6->isEnabled() && !dialog.ButtonXP5->isEnabled() &&
                               !dialog.opmltxt->isEnabled();
        cancelLive = dialog.ButtonXP7->isEnabled();
        QTest::mouseClick(dialog.ButtonXP7, Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    // This returns only once the load has ended, by finishing or by the cancel.
    dialog.ButtonXP6->click();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(disabledWhileLoading);
    EXPECT_TRUE(cancelLive);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.showsRows());
    EXPECT_TRUE(boxes.shown.isEmpty());
    // After the cancel, the load button is enabled again.
    EXPECT_TRUE(dialog.ButtonXP6->isEnabled());
}

// "导出OPML群组(&E)..." sits just above "退出"; the save dialog offers
// KestrixRSS.opml in the documents folder, takes a typed name (the suffix
// added), and the whole tree is written there.
TEST(OpmlExport, FileMenuSaveDialogAndTheWrittenTree) {
    testsupport::ProgramDir dir;
    QTemporaryDir documents;
    frmMain window;
    window.formLoad();
    window.tmrMergeRSS.stop();
    colItems& top = window.project()->objColItems;
    // The tree has a folder holding a channel and a web page, plus a top-level channel.
    const clsItemPtr folder = top.Add(clsItem::Folder, QStringLiteral("科技"), {}, {}, {});
    folder->objColItems.Add(clsItem::RssChannel, QStringLiteral("频道 & 1"),
                            QStringLiteral("http://one.example/rss"), {}, {});
    folder->objColItems.Add(clsItem::WebPage, QStringLiteral("网页"),
                            QStringLiteral("http://page.example/"), {}, {});
    top.Add(clsItem::RssChannel, QStringLiteral("Two"), QStringLiteral("http://two.example/rss"),
            {}, {});

    const QList<QAction*> entries = window.mnuSysTray->actions();
    const qsizetype at = entries.indexOf(window.actExportOpml);
    ASSERT_GE(at, 0);
    EXPECT_EQ(window.actExportOpml->text(), QStringLiteral("导出OPML群组(&E)..."));
    // The export entry must come immediately before 退出 in the tray menu.
    EXPECT_EQ(entries.value(at + 1)->text(), QStringLiteral("退出"));
    EXPECT_TRUE(frmMain::defaultExportPath().endsWith(QStringLiteral("/KestrixRSS.opml")));

    // The name is typed without a suffix; the export adds ".opml".
    const QString typed = documents.filePath(QStringLiteral("subs"));
    QStringList offered;
    QString title;
    QString focusName;
    whenModal<QFileDialog>([&](QFileDialog* d) {
        offered = d->selectedFiles();
        title = d->windowTitle();
        saveShot(d, "opml_export_dialog.png");
        // Typed where the keyboard sends it: the dialog's name box.
        // Activated as a window manager activates a new dialog (the
        // offscreen platform activates nothing by itself).
        QApplication::setActiveWindow(d);
        QWidget* focus = QApplication::focusWidget();
        focusName = focus ? focus->objectName() : QString();
        // Keys are sent only if the name box has focus. Otherwise the dialog is rejected and the
        // focusName check fails.
        if (focusName == QLatin1String("fileNameEdit")) {
            QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focus, typed);
            QTest::keyClick(focus, Qt::Key_Return);
        }
        if (d->isVisible())
            d->reject();
    });
    window.actExportOpml->trigger();
    EXPECT_EQ(focusName, QStringLiteral("fileNameEdit"));
    EXPECT_EQ(title, QStringLiteral("导出OPML群组"));
    EXPECT_EQ(offered, QStringList{frmMain::defaultExportPath()});

    // This is the suffix that the save dialog added to the typed name.
    const QString written = typed + QStringLiteral(".opml");
    ASSERT_TRUE(QFile::exists(written));
    // The status line shows the written file's full path in native form.
    EXPECT_EQ(window.lblStatus->Caption(),
              QStringLiteral("  OPML群组已导出: ") + QDir::toNativeSeparators(written));
    XmlDocument document;
    ASSERT_TRUE(document.load(written));
    const opml::Outline outline = opml::read(document);
    EXPECT_EQ(outline.title, QStringLiteral("Kestrix RSS"));
    // Only feeds become rows, each with its title, address and the groups above it. The web page
    // still appears in the XML with its address, as the last check shows.
    ASSERT_EQ(outline.rows.size(), 2); // the web page is no feed
    EXPECT_EQ(outline.rows[0], (opml::Row{QStringLiteral("频道 & 1"),
                                          QStringLiteral("http://one.example/rss"),
                                          {QStringLiteral("科技")}}));
    EXPECT_EQ(outline.rows[1],
              (opml::Row{QStringLiteral("Two"), QStringLiteral("http://two.example/rss")}));
    EXPECT_TRUE(document.xml().contains(QStringLiteral("url=\"http://page.example/\"")));

    // Cancelled: nothing is written, the status line is left alone.
    QFile::remove(written);
    whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    window.actExportOpml->trigger();
    EXPECT_FALSE(QFile::exists(written));
}

TEST(OpmlExport, AFailedWriteIsReportedAndKeepsTheOldFile) {
    testsupport::ProgramDir dir;
    Boxes boxes;
    frmMain window;
    window.formLoad();
    window.tmrMergeRSS.stop();
    window.project()->objColItems.Add(clsItem::RssChannel, QStringLiteral("One"),
                                      QStringLiteral("http://one.example/rss"), {}, {});
    const QString path = dir.file(QStringLiteral("subs.opml"));
    testsupport::writeFile(path, "old");
    {
        // The export runs with the limit of 10 in force only inside these braces, and it fails
        // there.
        testsupport::FileSizeLimit limit(10);
        EXPECT_FALSE(window.exportOpmlTo(path));
    }
    // The old content is still in place after the failed export. The status line names only the
    // file, while the warning adds the native full path on a second line.
    EXPECT_EQ(testsupport::readFile(path), QByteArray("old"));
    EXPECT_EQ(window.lblStatus->Caption(), QStringLiteral("  OPML群组无法导出: subs.opml"));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].kind, messageBoxes::Kind::Warning);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("OPML群组无法导出: subs.opml\n") + QDir::toNativeSeparators(path));
    // A folder that does not exist fails the same way.
    EXPECT_FALSE(window.exportOpmlTo(dir.file(QStringLiteral("absent/subs.opml"))));
    EXPECT_EQ(boxes.shown.size(), 2);
}
