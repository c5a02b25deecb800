/*
 * Builds a one-channel project from a local feed holding one new and one read item, and has the
 * project write that channel's HTML page into a memory pane, which records the page path instead
 * of loading it. That path is then opened in a real QWebEngineView, and a script checks that the
 * page's title comes from the channel's name and that both item images resolve and decode.
 */
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "support/MemoryLists.h"
#include "support/PageScript.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

TEST(PageInBrowser, GeneratedPageLoadsWithItsImages) {
    testsupport::ProgramDir dir;
    // The page points at these images relative to its own folder; without the copies each image
    // would report a natural width of 0 and end with ":false".
    for (const char* name : {"newItem.bmp", "readItem.bmp"})
        QFile::copy(QStringLiteral(QF_RESOURCES "/Images/") + QLatin1String(name),
                    dir.file(QStringLiteral("Images/") + QLatin1String(name)));
    const QString source = dir.file(QStringLiteral("feed.xml"));
    testsupport::writeFile(
        source, "<rss><channel><title>页面</title>"
                "<item><title>新</title><link>http://n/1</link></item>"
                "<item><title>旧</title><link>http://n/2</link><status>Read</status></item>"
                "</channel></rss>");
    clsProject project;
    const clsItemPtr channel = project.objColItems.Add(1, QStringLiteral("频道"),
                                                       QStringLiteral("file://") + source, {}, {});
    testsupport::MemoryLists lists;
    testsupport::MemoryPane pane;
    ASSERT_TRUE(project.loadList(channel->strKey, lists.lists));
    ASSERT_TRUE(project.loadHTML(channel->strKey, pane));
    // The memory pane shows nothing and only records where it was sent, so the single entry is the
    // page file the browser must open.
    ASSERT_EQ(pane.navigations.size(), 1);

    auto* view = new QWebEngineView;
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    view->load(QUrl::fromLocalFile(pane.navigations.first()));
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(view->title(), QStringLiteral("频道"));
    // This yields one "src:loaded" pair per image, in document order, so the new item's image
    // comes before the read item's.
    const QVariant images = testsupport::runScript(
        view->page(), QStringLiteral("Array.from(document.images).map(i => i.getAttribute('src') + "
                                     "':' + (i.complete && i.naturalWidth > 0)).join(',')"));
    EXPECT_EQ(images.toString(),
              QStringLiteral("Images/newItem.bmp:true,Images/readItem.bmp:true"));
    delete view; // pages go before the application
}
