#include "core/tree/ProgramFolder.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "core/tree/modTypes.h"
#include "platform/Cp936.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::readFile;

namespace {

// Writes a file, making its folders first.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    testsupport::writeFile(path, bytes);
}

bool copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyFolder(entry.filePath(), target)
                          : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

bool never(const QString&) {
    return false;
}

// An installed program: a binary folder without Data, the defaults under a
// folder whose name needs more than ASCII, and a user folder not made yet.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("usr/bin"));
        ASSERT_TRUE(copyFolder(testsupport::fixturePath(QStringLiteral("defaults")), defaults()));
    }
    QString binary() const { return root.filePath(QStringLiteral("usr/bin")); }
    QString defaults() const { return root.filePath(QStringLiteral("usr/share/默认 文件")); }
    QString user() const { return root.filePath(QStringLiteral("home/u/.local/share/Quillfeed")); }
    programFolder::Places places() const { return {binary(), user(), defaults()}; }
    QString userFile(const QString& name) const { return user() + QLatin1Char('/') + name; }

    QTemporaryDir root;
};

} // namespace

TEST_F(ProgramFolder, WritableProgramFolderWithDataIsUsedAsItIs) {
    QDir(binary()).mkdir(QStringLiteral("Data"));
    const programFolder::Choice choice =
        programFolder::choose({binary() + "/", user(), defaults()});
    EXPECT_EQ(choice.dir, binary());
    EXPECT_TRUE(choice.failure.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(user())) << "nothing is laid out for the user";
}

TEST_F(ProgramFolder, WhatMakesAProgramFolderItsOwn) {
    EXPECT_FALSE(programFolder::ownsWritableData(binary())) << "no Data folder";
    writeFile(binary() + QStringLiteral("/Data"), "a file, not a folder");
    EXPECT_FALSE(programFolder::ownsWritableData(binary()));
    QFile::remove(binary() + QStringLiteral("/Data"));
    QDir(binary()).mkdir(QStringLiteral("Data"));
    EXPECT_TRUE(programFolder::ownsWritableData(binary()));
}

TEST_F(ProgramFolder, ReadOnlyProgramFolderSendsTheUserToTheirOwnFolder) {
    // Data beside the binary, but not writable for this user (as root, every
    // folder is, so the check is stood in for).
    QDir(binary()).mkdir(QStringLiteral("Data"));
    const programFolder::Choice choice = programFolder::choose(places(), never);
    EXPECT_EQ(choice.dir, user());
    EXPECT_TRUE(choice.failure.isEmpty()) << choice.failure.toStdString();
    EXPECT_TRUE(QFileInfo(userFile(QStringLiteral("Data/KestrixRSS.xml"))).isFile());
}

TEST_F(ProgramFolder, FirstStartCopiesTheDefaultsAndNamesTheInstalledSamples) {
    const programFolder::Choice choice = programFolder::choose(places());
    ASSERT_EQ(choice.dir, user());
    ASSERT_TRUE(choice.failure.isEmpty()) << choice.failure.toStdString();

    for (const char* picture : {"Images/newItem.bmp", "Images/readItem.bmp"})
        EXPECT_EQ(readFile(userFile(picture)), readFile(defaults() + "/" + picture)) << picture;
    EXPECT_TRUE(QFileInfo(userFile(QStringLiteral("RSS"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(userFile(QStringLiteral("Data.part"))));
    EXPECT_FALSE(QFileInfo::exists(userFile(QStringLiteral("samples"))))
        << "samples stay installed";

    // The tree is the installed one, byte for byte, but for the samples' folder.
    QByteArray expected = readFile(defaults() + QStringLiteral("/Data/KestrixRSS.xml"));
    expected.replace("@QF_SAMPLES@", (defaults() + QStringLiteral("/samples")).toUtf8());
    EXPECT_EQ(readFile(userFile(QStringLiteral("Data/KestrixRSS.xml"))), expected);

    // And it works: the sample channel reads the installed feed and stores its
    // copy in the user's folder.
    clsProject project;
    ASSERT_TRUE(project.Load(userFile(QStringLiteral("Data/KestrixRSS.xml"))));
    const clsItemPtr channel = project.objColItems.Item(1)->objColItems.Item(1);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->strURL,
              QStringLiteral("file://") + defaults() + QStringLiteral("/samples/tech.xml"));
    modTypes::setProgramDir(choice.dir);
    const bool loaded = channel->Load(false);
    modTypes::setProgramDir(QString());
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(QFileInfo(userFile(QStringLiteral("RSS/") + channel->LocalFile())).isFile());
}

TEST_F(ProgramFolder, SecondStartCopiesNothing) {
    ASSERT_TRUE(programFolder::choose(places()).failure.isEmpty());
    // The user's tree changes, a picture of theirs replaces ours, and a tree
    // moved aside as damaged leaves Data without a tree file.
    writeFile(userFile(QStringLiteral("Images/newItem.bmp")), "the user's picture");
    QFile::rename(userFile(QStringLiteral("Data/KestrixRSS.xml")),
                  userFile(QStringLiteral("Data/KestrixRSS.xml.damaged")));

    const programFolder::Choice again = programFolder::choose(places());
    EXPECT_EQ(again.dir, user());
    EXPECT_TRUE(again.failure.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(userFile(QStringLiteral("Data/KestrixRSS.xml"))))
        << "an existing Data folder is never filled again";
    EXPECT_EQ(readFile(userFile(QStringLiteral("Images/newItem.bmp"))), "the user's picture");
}

TEST_F(ProgramFolder, ExistingUserFolderIsNeverOverwritten) {
    writeFile(userFile(QStringLiteral("Data/KestrixRSS.xml")), "<NewsProject/>");
    writeFile(userFile(QStringLiteral("RSS/feed.xml")), "stored copy");
    writeFile(userFile(QStringLiteral("Images/newItem.bmp")), "own");

    const programFolder::Choice choice = programFolder::choose(places());
    EXPECT_EQ(choice.dir, user());
    EXPECT_TRUE(choice.failure.isEmpty());
    EXPECT_EQ(readFile(userFile(QStringLiteral("Data/KestrixRSS.xml"))), "<NewsProject/>");
    EXPECT_EQ(readFile(userFile(QStringLiteral("RSS/feed.xml"))), "stored copy");
    EXPECT_EQ(readFile(userFile(QStringLiteral("Images/newItem.bmp"))), "own");
    EXPECT_EQ(readFile(userFile(QStringLiteral("Images/readItem.bmp"))),
              readFile(defaults() + QStringLiteral("/Images/readItem.bmp")))
        << "a missing picture is supplied";
}

TEST_F(ProgramFolder, AnInterruptedFirstStartIsBegunAgain) {
    // A first start that ended while Data was being laid out.
    writeFile(userFile(QStringLiteral("Data.part/KestrixRSS.xml")), "<NewsPro");
    ASSERT_TRUE(programFolder::choose(places()).failure.isEmpty());
    EXPECT_TRUE(readFile(userFile(QStringLiteral("Data/KestrixRSS.xml"))).contains("示例频道"));
    EXPECT_FALSE(QFileInfo::exists(userFile(QStringLiteral("Data.part"))));
}

TEST_F(ProgramFolder, SampleFolderIsWrittenInTheTreeFilesEncoding) {
    struct Case {
        const char* declaration;
        QByteArray path; // how the samples' folder must appear in the file
    };
    const QString samples = defaults() + QStringLiteral("/samples");
    const Case cases[] = {
        {"<?xml version='1.0' encoding='UTF-8' ?>", samples.toUtf8()},
        {"<?xml version=\"1.0\"?>", samples.toUtf8()},
        {"<?xml version='1.0' encoding='GB2312' ?>", cp936::fromUnicode(samples)},
        {"<?xml version='1.0' encoding='gbk' ?>", cp936::fromUnicode(samples)},
    };
    for (const Case& c : cases) {
        QDir(user()).removeRecursively();
        const QByteArray body = "\n<NewsProject><rss><url><![CDATA[file://@QF_SAMPLES@/a.xml]]>"
                                "</url></rss></NewsProject>\n";
        writeFile(defaults() + QStringLiteral("/Data/KestrixRSS.xml"), c.declaration + body);
        ASSERT_TRUE(programFolder::choose(places()).failure.isEmpty());
        QByteArray expected = c.declaration + body;
        expected.replace("@QF_SAMPLES@", c.path);
        EXPECT_EQ(readFile(userFile(QStringLiteral("Data/KestrixRSS.xml"))), expected)
            << c.declaration;
    }
}

TEST_F(ProgramFolder, WithoutInstalledDefaultsTheUserStartsWithAnEmptyFolder) {
    const programFolder::Choice choice =
        programFolder::choose({binary(), user(), root.filePath(QStringLiteral("nowhere"))});
    EXPECT_TRUE(choice.failure.isEmpty());
    EXPECT_TRUE(QFileInfo(userFile(QStringLiteral("Data"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(userFile(QStringLiteral("Data/KestrixRSS.xml"))));
}

TEST_F(ProgramFolder, AUserFolderThatCannotBeMadeIsReported) {
    writeFile(root.filePath(QStringLiteral("home/u/.local/share")), "a file where a folder goes");
    const programFolder::Choice blocked = programFolder::choose(places());
    EXPECT_EQ(blocked.dir, user());
    EXPECT_TRUE(blocked.failure.contains(QDir::toNativeSeparators(user())))
        << blocked.failure.toStdString();

    const programFolder::Choice unnamed = programFolder::choose({binary(), QString(), defaults()});
    EXPECT_FALSE(unnamed.failure.isEmpty());
}
