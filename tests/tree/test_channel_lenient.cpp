#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "platform/XmlDocument.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// A download that reads only on the lenient second reading is stored as the
// program's own well-formed cache text, so that the stored copy reads again
// (strictly) at the next start.
TEST(ChannelLenient, NotQuiteXmlDownloadsAreStoredAsTheCacheText) {
    testsupport::ProgramDir dir;
    TestHttpServer server;
    const struct {
        const char* name;
        const char* title;
    } cases[] = {
        {"lenient_latin1.xml", "Caf\u00e9 \u201cquoted\u201d \u20ac"},
        {"lenient_html_entities.xml", "Non\u00a0breaking & \u00e9t\u00e9"},
        {"lenient_char_refs.xml", "Null reference"},
    };
    for (const auto& c : cases) {
        const QByteArray path = QByteArray("/") + c.name;
        TestHttpServer::Response r;
        r.body = testsupport::readFixture(QStringLiteral("feeds/") + c.name);
        server.setResponse(path, r);
        clsProject project;
        const clsItemPtr item =
            project.objColItems.Add(1, QStringLiteral("C"), server.url(path), {}, {});
        ASSERT_TRUE(item->Load(false)) << c.name;
        ASSERT_EQ(item->objRSS.objColChannels.Count(), 1) << c.name;
        EXPECT_EQ(item->objRSS.objColChannels.Item(1)->strTitle, QString::fromUtf8(c.title))
            << c.name;

        const QByteArray stored =
            testsupport::readFile(dir.file(QStringLiteral("RSS/") + item->LocalFile()));
        EXPECT_TRUE(stored.startsWith("<?xml version='1.0' encoding='GB2312'?>\r\n <rss"))
            << c.name;
        XmlDocument strict;
        EXPECT_TRUE(strict.loadBytes(stored)) << c.name;

        // Read back from the stored copy alone.
        item->objRSS.Clear();
        ASSERT_TRUE(item->Load(false)) << c.name;
        EXPECT_EQ(item->objRSS.objColChannels.Item(1)->strTitle, QString::fromUtf8(c.title))
            << c.name;
        EXPECT_EQ(server.requestCount(path), 1) << c.name;
    }
}
