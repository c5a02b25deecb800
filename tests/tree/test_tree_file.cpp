/*
 * Tests that a clsProject tree is written to and read back from its XML file, and that a damaged
 * file can be moved aside. buildSampleTree fills a project with nested folders, channels, pages
 * and one removed subtree. The writer tests save into a ProgramDir and compare the bytes with
 * fixtures or reload them. FileSizeLimit makes a save fail partway so the tests can check that the
 * previous file survives. The reader tests load fixtures, sometimes into projects that already
 * hold entries, and check what is kept, passed over or rejected.
 */
#include "core/tree/DamagedFile.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using testsupport::fixturePath;
using testsupport::readFile;
using testsupport::readFixture;

namespace {

// Titles and URLs carry characters that XML must escape (<, &) and CJK text. The channel holds
// credentials plus newsup/newstime, and a three-level folder chain ends in a page. The top level
// ends with three entries: the news folder, the Local channel and the Page.
void buildSampleTree(clsProject& project) {
    const clsItemPtr news = project.objColItems.Add(0, QStringLiteral("新闻 <&>"), {}, {}, {});
    const clsItemPtr channel = news->objColItems.Add(
        1, QStringLiteral("频道一"), QStringLiteral("http://example.com/feed.xml?a=1&b=2"),
        QStringLiteral("user"), QStringLiteral("password"));
    channel->newsup = QStringLiteral("1");
    channel->newstime = QStringLiteral("10");
    const clsItemPtr level2 = news->objColItems.Add(0, QStringLiteral("二级"), {}, {}, {});
    const clsItemPtr level3 = level2->objColItems.Add(0, QStringLiteral("三级"), {}, {}, {});
    level3->objColItems.Add(2, QStringLiteral("网页"), QStringLiteral("http://example.com/"), {},
                            {});
    const clsItemPtr removed = level3->objColItems.Add(0, QStringLiteral("gone"), {}, {}, {});
    removed->objColItems.Add(1, QStringLiteral("gone child"), QStringLiteral("http://x"), {}, {});
    // removeItem empties the entry but leaves it in its collection, so the expected bytes rely on
    // the writer leaving out "gone" and its child.
    project.removeItem(removed->strKey);
    project.objColItems.Add(1, QStringLiteral("Local"),
                            QStringLiteral("FILE://C:\\Feeds\\my feed.xml"), {}, {});
    project.objColItems.Add(2, QStringLiteral("Page"), {}, {}, {});
}

} // namespace

// The output must match the fixture exactly. An empty project still writes a file, and that file
// equals tree_empty.xml.
TEST(TreeFileWriter, WritesTheTreeByteForByte) {
    testsupport::ProgramDir dir;
    const QString file = dir.file(QStringLiteral("Data/KestrixRSS.xml"));
    clsProject project;
    buildSampleTree(project);
    ASSERT_TRUE(project.Save(file));
    EXPECT_EQ(readFile(file), readFixture(QStringLiteral("tree_written.xml")));

    clsProject empty;
    ASSERT_TRUE(empty.Save(file));
    EXPECT_EQ(readFile(file), readFixture(QStringLiteral("tree_empty.xml")));
}

// Item indexes start at 1. The reloaded channel has empty strUser and strPassword, so credentials
// are not written to the file.
TEST(TreeFileWriter, SaveThenLoadKeepsEverythingButCredentials) {
    testsupport::ProgramDir dir;
    const QString file = dir.file(QStringLiteral("Data/KestrixRSS.xml"));
    clsProject project;
    buildSampleTree(project);
    ASSERT_TRUE(project.Save(file));

    clsProject loaded;
    ASSERT_TRUE(loaded.Load(file));
    ASSERT_EQ(loaded.objColItems.Count(), 3);
    const clsItemPtr news = loaded.objColItems.Item(1);
    EXPECT_EQ(news->strTitle, QStringLiteral("新闻 <&>"));
    const clsItemPtr channel = news->objColItems.Item(1);
    EXPECT_EQ(channel->intType, 1);
    EXPECT_EQ(channel->strURL, QStringLiteral("http://example.com/feed.xml?a=1&b=2"));
    EXPECT_EQ(channel->newsup, QStringLiteral("1"));
    EXPECT_EQ(channel->newstime, QStringLiteral("10"));
    EXPECT_TRUE(channel->strUser.isEmpty());
    EXPECT_TRUE(channel->strPassword.isEmpty());
    // Item(2) of news is the 二级 folder, and its only child is 三级. Only one child of 三级 is left,
    // the page, because the removed "gone" entry was not written.
    const clsItemPtr level3 = news->objColItems.Item(2)->objColItems.Item(1);
    ASSERT_EQ(level3->objColItems.Count(), 1);
    EXPECT_EQ(level3->objColItems.Item(1)->strURL, QStringLiteral("http://example.com/"));
    // Equal bytes show that toBytes leaves out both the credentials and the emptied entry that
    // project still holds.
    EXPECT_EQ(loaded.toBytes(), project.toBytes());
}

// These titles include a "]]>" sequence, a character outside the BMP, markup characters and runs
// of brackets. Each must come back unchanged, both as a title and inside the URL.
TEST(TreeFileWriter, OddTextsSurviveSaveAndReload) {
    testsupport::ProgramDir dir;
    const QString file = dir.file(QStringLiteral("Data/KestrixRSS.xml"));
    const QString titles[] = {QStringLiteral("a]]>b"), QStringLiteral("表情 😀"),
                              QStringLiteral("<&>"), QStringLiteral("朱镕基 陶喆"),
                              QStringLiteral("ไทย ]]]]> €")};
    clsProject project;
    for (const QString& t : titles)
        project.objColItems.Add(2, t, QStringLiteral("http://x/?q=") + t, {}, {});
    ASSERT_TRUE(project.Save(file));
    clsProject loaded;
    ASSERT_TRUE(loaded.Load(file));
    ASSERT_EQ(loaded.objColItems.Count(), 5);
    for (qint32 i = 1; i <= 5; ++i) {
        EXPECT_EQ(loaded.objColItems.Item(i)->strTitle, titles[i - 1]);
        EXPECT_EQ(loaded.objColItems.Item(i)->strURL,
                  QStringLiteral("http://x/?q=") + titles[i - 1]);
    }
}

// The file is written in pieces as the tree is walked: pieces must join up
// exactly, and a failure after the first pieces must still keep the old file.
TEST(TreeFileWriter, ATreeOfManyPiecesIsWrittenWholeOrNotAtAll) {
    // The tree has 20 folders of 60 channels each, that is 1200 channels.
    testsupport::ProgramDir dir;
    const QString file = dir.file(QStringLiteral("Data/KestrixRSS.xml"));
    const QString odd[] = {QStringLiteral("a]]>b"), QStringLiteral("表情 😀"), QStringLiteral("<&>"),
                           QStringLiteral("ไทย €")};
    clsProject project;
    for (int f = 0; f < 20; ++f) {
        const clsItemPtr folder =
            project.objColItems.Add(0, QStringLiteral("文件夹 %1").arg(f), {}, {}, {});
        for (int i = 0; i < 60; ++i)
            folder->objColItems.Add(1, odd[i % 4] + QString::number(i),
                                    QStringLiteral("http://example.com/%1/%2").arg(f).arg(i), {},
                                    {});
    }
    const QByteArray whole = project.toBytes();
    // This guards that the output really is large, over 196608 bytes, so that it is written in
    // several pieces.
    ASSERT_GT(whole.size(), 3 * 64 * 1024);
    ASSERT_TRUE(project.Save(file));
    EXPECT_EQ(readFile(file), whole);
    clsProject loaded;
    ASSERT_TRUE(loaded.Load(file));
    EXPECT_EQ(loaded.toBytes(), whole);
    // Indexes are 1-based, so Item(20) is folder 19 and Item(59) is i = 58. odd[58 % 4] is odd[2],
    // which gives "<&>58".
    EXPECT_EQ(loaded.objColItems.Item(20)->objColItems.Item(59)->strTitle, QStringLiteral("<&>58"));

    // The extra entry makes any successful write differ from whole, so an unchanged file can only
    // mean the save failed and kept the old one.
    project.objColItems.Add(2, QStringLiteral("one more"), QStringLiteral("http://m/"), {}, {});
    {
        // The limit holds only inside this scope. Half of whole lets the first pieces be written
        // before the save fails.
        testsupport::FileSizeLimit limit(whole.size() / 2);
        EXPECT_FALSE(project.Save(file));
    }
    EXPECT_EQ(readFile(file), whole);
}

// Saves a small file first, then checks that a save failing on size leaves it byte-for-byte
// intact.
TEST(TreeFileWriter, FailedSaveKeepsThePreviousFile) {
    testsupport::ProgramDir dir;
    const QString file = dir.file(QStringLiteral("Data/KestrixRSS.xml"));
    clsProject small;
    small.objColItems.Add(2, QStringLiteral("keep me"), QStringLiteral("http://k/"), {}, {});
    ASSERT_TRUE(small.Save(file));
    const QByteArray before = readFile(file);

    clsProject big;
    for (int i = 0; i < 200; ++i)
        big.objColItems.Add(1, QStringLiteral("channel %1").arg(i),
                            QStringLiteral("http://example.com/%1").arg(i), {}, {});
    {
        // The cap is 100 bytes above the small file, and the 200-channel tree is far larger, so
        // Save must fail.
        testsupport::FileSizeLimit limit(before.size() + 100);
        EXPECT_FALSE(big.Save(file));
    }
    EXPECT_EQ(readFile(file), before);
    // Exactly one file in Data means the failed save left no partial or extra file beside the
    // target.
    EXPECT_EQ(QDir(dir.file(QStringLiteral("Data"))).entryList(QDir::Files).size(), 1);
    // Save returns false when the target's directory does not exist.
    EXPECT_FALSE(big.Save(dir.file(QStringLiteral("NoSuchDir/KestrixRSS.xml"))));
}

// The fixture holds an opml group, a namespaced x:folder and a webPage.
TEST(TreeFileReader, ReadsKnownElementsAndPassesOverTheRest) {
    clsProject project;
    ASSERT_TRUE(project.Load(fixturePath(QStringLiteral("tree_reader_cases.xml"))));
    ASSERT_EQ(project.objColItems.Count(), 3); // opml, x:folder, webPage

    const clsItemPtr group = project.objColItems.Item(1);
    // An opml element is read as a folder, type 0.
    EXPECT_EQ(group->intType, 0); // opml reads as a folder
    EXPECT_EQ(group->strTitle, QStringLiteral("导入组"));
    ASSERT_EQ(group->objColItems.Count(), 1);
    const clsItemPtr channel = group->objColItems.Item(1);
    EXPECT_EQ(channel->intType, 1);
    EXPECT_EQ(channel->strTitle, QStringLiteral("第二个标题")); // the later title wins
    EXPECT_EQ(channel->strURL, QStringLiteral("http://a/rss"));
    EXPECT_EQ(channel->strUser, QStringLiteral("alice"));
    // The reader takes credentials from the file even though the writer never writes them.
    EXPECT_EQ(channel->strPassword, QStringLiteral("secret"));
    EXPECT_EQ(channel->newsup, QStringLiteral("1"));
    EXPECT_EQ(channel->newstime, QStringLiteral("15"));
    EXPECT_EQ(channel->objColItems.Count(), 0); // items inside rss are passed over

    EXPECT_EQ(project.objColItems.Item(2)->strTitle, QStringLiteral("ns folder"));
    EXPECT_EQ(project.objColItems.Item(2)->intType, 0);
    const clsItemPtr page = project.objColItems.Item(3);
    EXPECT_EQ(page->intType, 2);
    // Children under a webPage are passed over, just as items inside rss are.
    EXPECT_EQ(page->objColItems.Count(), 0);

    // The opml group is written back as a folder.
    EXPECT_TRUE(project.toBytes().startsWith(
        "<?xml version='1.0' encoding='GB2312' ?>\r\n<NewsProject>\r\n  <folder>\r\n"));
}

// A lower-case root, malformed XML and a missing file each make Load return false. The one
// existing entry is still the only one, so a failed load adds nothing.
TEST(TreeFileReader, RejectsFilesWithoutTheRootAndLeavesTheTreeAlone) {
    const char* files[] = {"tree_lowercase_root.xml", "tree_malformed.xml", "no_such_file.xml"};
    for (const char* name : files) {
        clsProject project;
        project.objColItems.Add(2, QStringLiteral("existing"), {}, {}, {});
        EXPECT_FALSE(project.Load(fixturePath(QString::fromUtf8(name)))) << name;
        EXPECT_EQ(project.objColItems.Count(), 1) << name;
    }
}

// Load appends instead of replacing. The existing entry stays Item(1), and the three top-level
// entries of tree_written.xml follow as items 2 to 4.
TEST(TreeFileReader, AppendsToTheExistingTree) {
    clsProject project;
    project.objColItems.Add(2, QStringLiteral("existing"), {}, {}, {});
    ASSERT_TRUE(project.Load(fixturePath(QStringLiteral("tree_written.xml"))));
    EXPECT_EQ(project.objColItems.Count(), 4);
    EXPECT_EQ(project.objColItems.Item(2)->strTitle, QStringLiteral("新闻 <&>"));
}

// setAside returns an empty string when there is no file. Otherwise it renames the file to its
// path plus ".damaged-" and the given time as year-month-day digits, a dash, and
// hour-minute-second digits. The original path no longer exists afterwards.
TEST(DamagedFile, IsMovedAsideUnderAFreeNameWithItsBytes) {
    testsupport::ProgramDir dir;
    const QString file = dir.file(QStringLiteral("Data/KestrixRSS.xml"));
    // A fixed time makes the set-aside names predictable.
    const QDateTime when(QDate(2026, 12, 13), QTime(3, 4, 5));
    EXPECT_TRUE(damagedFile::setAside(file, when).isEmpty()); // nothing there

    testsupport::writeFile(file, "<NewsProject><rss>");
    EXPECT_EQ(damagedFile::setAside(file, when), file + QStringLiteral(".damaged-20261213-030405"));
    EXPECT_FALSE(QFileInfo::exists(file));

    // A second damaged file of the same second keeps the first one.
    testsupport::writeFile(file, "second");
    // When that name is already taken, "-2" is appended, and both set-aside files keep their own
    // bytes.
    EXPECT_EQ(damagedFile::setAside(file, when),
              file + QStringLiteral(".damaged-20261213-030405-2"));
    EXPECT_EQ(readFile(file + QStringLiteral(".damaged-20261213-030405")), "<NewsProject><rss>");
    EXPECT_EQ(readFile(file + QStringLiteral(".damaged-20261213-030405-2")), "second");
}
