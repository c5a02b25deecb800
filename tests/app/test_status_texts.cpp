/*
 * Tests the two failure texts shown on the status line. updateFailed and channelNotRead each put
 * the channel title, a colon and a fixed phrase first, and add the reason in parentheses only when
 * it is not empty. An empty title still keeps its ": ". When feed addresses found on a web page
 * are passed, only the first is appended after " - " and a fixed label.
 */
#include "app/StatusTexts.h"

#include <gtest/gtest.h>

TEST(StatusTexts, NameTheChannelAndTheReason) {
    const struct {
        bool update; // an update, else a channel shown
        const char16_t *title, *reason, *expected;
    } cases[] = {
        {true, u"新闻", u"HTTP 500", u"新闻: 更新失败 (HTTP 500)"},
        {true, u"新闻", u"连接超时", u"新闻: 更新失败 (连接超时)"},
        {true, u"新闻", u"", u"新闻: 更新失败"},
        {false, u"Blog", u"不是有效的频道", u"Blog: 无法读取频道 (不是有效的频道)"},
        {false, u"", u"HTTP 404", u": 无法读取频道 (HTTP 404)"},
    };
    // Each row picks the function by `update`. Only the reason may be empty, and then the
    // parentheses are dropped too.
    for (const auto& c : cases)
        EXPECT_EQ(c.update ? statusTexts::updateFailed(QString::fromUtf16(c.title),
                                                       QString::fromUtf16(c.reason))
                           : statusTexts::channelNotRead(QString::fromUtf16(c.title),
                                                         QString::fromUtf16(c.reason)),
                  QString::fromUtf16(c.expected));
    // A web page naming feeds: the first one is offered.
    EXPECT_EQ(statusTexts::channelNotRead(
                  QStringLiteral("Blog"), QStringLiteral("不是有效的频道"),
                  {QStringLiteral("http://b/rss.xml"), QStringLiteral("http://b/atom.xml")}),
              QStringLiteral("Blog: 无法读取频道 (不是有效的频道) - 此网页提供的频道地址: "
                             "http://b/rss.xml"));
}
