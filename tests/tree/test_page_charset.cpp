#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "support/MemoryLists.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iconv.h>

namespace {

// The page's bytes decoded as a browser does: with the charset its head
// declares (GBK is read with the GB18030 decoder, as browsers do), then
// numeric character references resolved.
QString readAsBrowser(const QByteArray& page, QByteArray* declared) {
    const QRegularExpression meta(QStringLiteral("<meta[^>]*charset=([A-Za-z0-9_-]+)"),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = meta.match(QString::fromLatin1(page.left(1024)));
    *declared = m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
    if (declared->isEmpty())
        return QString();
    const QByteArray decoder = declared->compare("gbk", Qt::CaseInsensitive) == 0 ||
                                       declared->compare("gb2312", Qt::CaseInsensitive) == 0
                                   ? QByteArray("GB18030")
                                   : *declared;
    iconv_t cd = iconv_open("UTF-8", decoder.constData());
    if (cd == iconv_t(-1))
        return QString();
    QByteArray out(page.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(page.constData());
    size_t inLeft = size_t(page.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == size_t(-1))
        return QString();
    QString text = QString::fromUtf8(out.constData(), outPtr - out.constData());
    const QRegularExpression ref(QStringLiteral("&#(x[0-9A-Fa-f]+|[0-9]+);"));
    QString resolved;
    qsizetype last = 0;
    for (auto it = ref.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch r2 = it.next();
        resolved += QStringView(text).mid(last, r2.capturedStart() - last);
        const QString n = r2.captured(1);
        const char32_t cp =
            n.startsWith(QLatin1Char('x')) ? n.mid(1).toUInt(nullptr, 16) : n.toUInt();
        resolved += QString::fromUcs4(&cp, 1);
        last = r2.capturedEnd();
    }
    resolved += QStringView(text).mid(last);
    return resolved;
}

} // namespace

TEST(PageCharset, BrowserReadsEveryScriptAsTheHeadlineListShowsIt) {
    testsupport::ProgramDir dir;
    clsProject project;
    const clsItemPtr channel =
        project.objColItems.Add(1, QStringLiteral("频道"), QStringLiteral("http://x/"), {}, {});
    clsRSSChannel* ch = channel->objRSS.objColChannels.Add();
    ch->strTitle = QStringLiteral("Curly “quotes” and the president’s");
    ch->strDescription = QStringLiteral("Slovak: aktuálne správy, Français: été, Deutsch: Größe");
    const QStringList titles = {
        QStringLiteral("Новости дня — Россия"),
        QStringLiteral("Ελληνικά νέα"),
        QStringLiteral("简体中文标题 繁體中文"),
        QStringLiteral("Emoji 😀 and € and ½"),
        QStringLiteral("Polish ąęłńóśźż, Czech ěščřžýáíé"),
        QStringLiteral("Türkçe ğış, Tiếng Việt ệ"),
    };
    for (const QString& title : titles) {
        clsRSSItem* item = ch->objColItems.Add();
        item->strTitle = title;
        item->strDescription = title + QStringLiteral(" — описание");
    }
    testsupport::MemoryPane pane;
    ASSERT_TRUE(project.loadHTML(channel->strKey, pane));
    const QByteArray page = testsupport::readFile(dir.file(QStringLiteral("ZAZariro.html")));
    QByteArray declared;
    const QString text = readAsBrowser(page, &declared);
    EXPECT_EQ(declared.toLower(), QByteArray("gbk"));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(ch->strTitle));
    EXPECT_TRUE(text.contains(ch->strDescription));
    for (const QString& title : titles) {
        EXPECT_TRUE(text.contains(QStringLiteral("'>") + title + QStringLiteral("</A>")))
            << qPrintable(title);
        EXPECT_TRUE(text.contains(title + QStringLiteral(" — описание"))) << qPrintable(title);
    }
    // The declaration comes first in the head, where browsers look for it.
    EXPECT_LT(page.indexOf("charset="), page.indexOf("<title>"));
}
