// A description as readable text for the summary panel.

#include "core/feed/ReadableText.h"

#include <gtest/gtest.h>

TEST(ReadableText, MarkupRemovedEntitiesDecodedLinesKept) {
    const struct {
        const char* description;
        const char* text;
    } cases[] = {
        {"", ""},
        {"   \r\n ", ""},
        // Plain text keeps its own lines; entities are decoded once only.
        {"第一行\r\n第二行", "第一行\n第二行"},
        {"AT&amp;T &lt;b&gt; &#20013;&#x6587; &hellip;", "AT&T <b> 中文 …"},
        {"a < b && c > d", "a < b && c > d"},
        {"&amp;lt;p&amp;gt;", "&lt;p&gt;"},
        {"5 &unknown; 6", "5 &unknown; 6"},
        // Markup: words flow, blocks and <br> break lines, paragraphs get a gap.
        {"  <b>粗体</b> &amp; <i>斜体</i>\n  续", "粗体 & 斜体 续"},
        {"<p>One\n  two</p><p>Three</p>", "One two\n\nThree"},
        {"line<br>next<br/>last", "line\nnext\nlast"},
        {"<div>a</div><div>b</div>", "a\nb"},
        {"<ul><li>x</li><li>y</li></ul>after", "x\ny\n\nafter"},
        {"<pre>  keep   this\n  too</pre>", "keep   this\ntoo"},
        {"<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>", "1 2\n3"},
        {"x&nbsp;&nbsp;y", "x  y"},
        // Nothing that is not text for the reader.
        {"<script>alert(1)</script>shown<style>p{}</style>", "shown"},
        {"<!-- note -->a<?php x ?>b", "ab"},
        {"<img src=\"http://x/p.png\" alt=\"图\">文字<img src=\"http://x/q.png\">", "图文字"},
        {"<iframe src=\"http://x/\">inside</iframe>out", "out"},
        // Broken markup still reads.
        {"<p>open <b>never closed", "open never closed"},
        {"</p>stray</div> end", "stray end"},
        {"<a href=\"http://x/\">链接</a>。", "链接。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(feedtext::readableText(QString::fromUtf8(c.description)),
                  QString::fromUtf8(c.text))
            << c.description;
}

TEST(ReadableText, DeepNestingNeverExhaustsTheStack) {
    const auto nested = [](int depth) {
        return QStringLiteral("<span>").repeated(depth) + QStringLiteral("深处") +
               QStringLiteral("</span>").repeated(depth);
    };
    EXPECT_EQ(feedtext::readableText(nested(250)), QStringLiteral("深处"));
    // Beyond its depth limit the HTML parser gives up on the text; what
    // matters here is that nothing recurses that deep.
    EXPECT_NO_FATAL_FAILURE(feedtext::readableText(nested(200000)));
}
