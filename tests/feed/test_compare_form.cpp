// The quick comparison with a compare form gives what comparing the two
// compare forms gives, for ASCII links and for text where upper case changes
// the length.

#include "core/feed/FeedText.h"

#include <gtest/gtest.h>

TEST(CompareForm, TheQuickTestAgreesWithTheWholeRule) {
    const struct {
        const char *text, *other;
        bool same;
    } cases[] = {
        {"http://a.example/1", "HTTP://A.EXAMPLE/1", true},
        {"  http://a.example/1 ", "http://a.example/1", true},
        {"http://a.example/1", "http://a.example/2", false},
        {"http://a.example/1", "http://a.example/10", false},
        {"\thttp://a.example/1", "http://a.example/1", false}, // only blanks are trimmed
        {"", "   ", true},
        {"", "x", false},
        {"http://a.example/straße", "HTTP://A.EXAMPLE/STRASSE", true}, // longer in upper case
        {"http://a.example/straße", "http://a.example/strasse", true},
        {"http://a.example/straße", "http://a.example/strasse1", false},
        {"http://a.example/é", "HTTP://A.EXAMPLE/É", true},
        {"http://a.example/é", "http://a.example/e", false},
        {"http://a.example/新闻", "HTTP://A.EXAMPLE/新闻", true},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString form = feedtext::compareForm(QString::fromUtf8(c.other));
        SCOPED_TRACE(c.text);
        ASSERT_EQ(feedtext::compareForm(text) == form, c.same);
        EXPECT_EQ(feedtext::hasCompareForm(text, form), c.same);
    }
}
