// The channel tree written as OPML, and read back by the import.

#include "core/opml/OpmlGroup.h"
#include "core/opml/OpmlReader.h"
#include "core/opml/OpmlWriter.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "platform/XmlDocument.h"
#include "support/TestSupport.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

using testsupport::readFixture;

const QDateTime kCreated(QDate(2026, 12, 13), QTime(6, 0, 0), Qt::UTC);

// Top level: a channel, a folder with a channel, a web page and a folder
// in it, an empty folder, and a removed channel that must not appear.
struct SampleTree {
    clsProject project;
    QHash<QString, QString> sites; // feed address -> site
    SampleTree() {
        colItems& top = project.objColItems;
        top.Add(clsItem::RssChannel, QStringLiteral("Top News"),
                QStringLiteral("http://top.example/rss?a=1&b=2"), {}, {});
        sites.insert(QStringLiteral("http://top.example/rss?a=1&b=2"),
                     QStringLiteral("http://top.example/"));
        const clsItemPtr tech =
            top.Add(clsItem::Folder, QStringLiteral("科技 & \"新闻\""), {}, {}, {});
        tech->objColItems.Add(clsItem::RssChannel, QStringLiteral("<Gadgets> 'daily'"),
                              QStringLiteral("https://gadgets.example/feed.xml"), {}, {});
        tech->objColItems.Add(clsItem::WebPage, QStringLiteral("首页"),
                              QStringLiteral("http://home.example/"), {}, {});
        const clsItemPtr deep =
            tech->objColItems.Add(clsItem::Folder, QStringLiteral("Deep"), {}, {}, {});
        // A control character cannot be carried by XML; a character outside
        // the BMP can.
        deep->objColItems.Add(clsItem::RssChannel, QStringLiteral("Bell\x07 𠮷"),
                              QStringLiteral("http://deep.example/rss"), {}, {});
        top.Add(clsItem::Folder, QStringLiteral("Empty"), {}, {}, {});
        const clsItemPtr gone = top.Add(clsItem::RssChannel, QStringLiteral("Gone"),
                                        QStringLiteral("http://gone.example/rss"), {}, {});
        top.Remove(gone->strKey);
    }
    QByteArray write() const {
        return opml::write(project.objColItems, kCreated,
                           [this](const clsItem& c) { return sites.value(c.strURL); });
    }
};

TEST(OpmlWriter, DocumentMatchesFixtureByteForByte) {
    SampleTree tree;
    EXPECT_EQ(tree.write().toStdString(),
              readFixture(QStringLiteral("opml/export.opml")).toStdString());
}

// What the import makes of the export: every channel with its title and
// address, inside folders of the same names and nesting, under the group.
TEST(OpmlWriter, ImportGivesBackEveryChannelInItsFolders) {
    SampleTree tree;
    XmlDocument document;
    ASSERT_TRUE(document.loadBytes(tree.write()));
    const opml::Outline outline = opml::read(document);
    EXPECT_TRUE(outline.hasTitle);
    EXPECT_EQ(outline.title, QStringLiteral("Kestrix RSS"));

    clsProject imported;
    const clsItemPtr group = imported.objColItems.Add(clsItem::Folder, outline.title, {}, {}, {});
    opml::addRows(imported, group->strKey, outline.rows);

    // The tree as text: kind, title and address per entry, indented by depth.
    const auto describe = [](const colItems& items) {
        QString out;
        std::function<void(const colItems&, int)> walk = [&](const colItems& level, int depth) {
            for (const clsItemPtr& item : level) {
                if (item->strKey.isEmpty())
                    continue;
                out += QString(depth * 2, QLatin1Char(' ')) + QString::number(item->intType) +
                       QLatin1Char(' ') + item->strTitle + QLatin1Char(' ') + item->strURL +
                       QLatin1Char('\n');
                walk(item->objColItems, depth + 1);
            }
        };
        walk(items, 0);
        return out;
    };
    EXPECT_EQ(describe(group->objColItems).toStdString(),
              "1 Top News http://top.example/rss?a=1&b=2\n"
              "0 科技 & \"新闻\" \n"
              "  1 <Gadgets> 'daily' https://gadgets.example/feed.xml\n"
              "  0 Deep \n"
              "    1 Bell 𠮷 http://deep.example/rss\n"
              // An outline without address or children reads as a channel
              // without address: the empty folder comes back as one.
              "1 Empty \n");
}

TEST(OpmlWriter, SiteFromLoadedDocumentOrStoredCopy) {
    testsupport::ProgramDir dir;
    clsProject project;
    const clsItemPtr channel = project.objColItems.Add(
        clsItem::RssChannel, QStringLiteral("C"), QStringLiteral("http://c.example/rss"), {}, {});
    EXPECT_EQ(opml::channelSite(*channel), QString()); // no stored copy
    testsupport::writeFile(dir.file(QStringLiteral("RSS/") + channel->LocalFile()),
                           readFixture(QStringLiteral("feeds/cache_full.xml")));
    EXPECT_EQ(opml::channelSite(*channel), QStringLiteral("http://c.example/"));
    ASSERT_TRUE(channel->Load(false));
    channel->objRSS.objColChannels.Item(1)->strURL = QStringLiteral("http://loaded.example/");
    EXPECT_EQ(opml::channelSite(*channel), QStringLiteral("http://loaded.example/"));
    const clsItemPtr page = project.objColItems.Add(clsItem::WebPage, QStringLiteral("P"),
                                                    QStringLiteral("http://c.example/rss"), {}, {});
    EXPECT_EQ(opml::channelSite(*page), QString());
}

} // namespace
