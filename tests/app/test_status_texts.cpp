#include "app/StatusTexts.h"

#include <gtest/gtest.h>

TEST(StatusTexts, NameTheChannelAndTheReason) {
    const struct {
        QString (*text)(const QString&, const QString&);
        const char16_t *title, *reason, *expected;
    } cases[] = {
        {statusTexts::updateFailed, u"新闻", u"HTTP 500", u"新闻: 更新失败 (HTTP 500)"},
        {statusTexts::updateFailed, u"新闻", u"连接超时", u"新闻: 更新失败 (连接超时)"},
        {statusTexts::updateFailed, u"新闻", u"", u"新闻: 更新失败"},
        {statusTexts::channelNotRead, u"Blog", u"不是有效的频道",
         u"Blog: 无法读取频道 (不是有效的频道)"},
        {statusTexts::channelNotRead, u"", u"HTTP 404", u": 无法读取频道 (HTTP 404)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text(QString::fromUtf16(c.title), QString::fromUtf16(c.reason)),
                  QString::fromUtf16(c.expected));
}
