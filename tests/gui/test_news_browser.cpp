// The reading pane under the real browser: headlines served over HTTP are
// opened and marked read in the stored copy; the channel page shows remote
// pictures but runs no feed script and follows no refresh; a javascript:
// headline runs nothing; printing, preview and page properties work without
// a printer; the navigation buttons.

#include "app/PanePrinting.h"
#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "core/tree/clsItem.h"
#include "dialogs/PagePropertiesDialog.h"
#include "support/PageScript.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWebEngineScript>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Wraps a body as a UTF-8 HTML response; the status and reason keep the Response defaults.
TestHttpServer::Response html(const QByteArray& body) {
    TestHttpServer::Response r;
    r.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    r.body = body;
    return r;
}

// Encodes a 4 by 4 red PNG in memory. The channel page test later checks that the loaded picture
// has a natural width of 4.
QByteArray png() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Waits until the pane has finished a load at an address ending with `tail`.
bool waitLoaded(ReadingPane* pane, const QString& tail, int ms = 60000) {
    // The spy exists before the first check, so a load that finishes between polls is still
    // counted. The address must also end with tail, since loads of other pages fire the same
    // signal.
    QSignalSpy finished(pane, &QWebEngineView::loadFinished);
    // Polls in 50 ms steps, so the default of 60000 ms allows at most 1200 rounds.
    for (int waited = 0; waited < ms; waited += 50) {
        if (pane->url().toString().endsWith(tail) && !finished.isEmpty())
            return true;
        finished.wait(50);
    }
    return false;
}

// Reads the document from a world of its own: the channel page runs no
// script of its own, but the test may look at it.
QVariant inspect(QWebEnginePage* page, const QString& script) {
    return testsupport::runScript(page, script, QWebEngineScript::ApplicationWorld);
}

// Runs `answer` on the first visible top-level widget of type T, from inside
// whatever modal loop shows it.
template <typename T> void whenShown(std::function<void(T*)> answer, int attempts = 1200) {
    // A modal dialog runs its own event loop, and this timer fires inside it. Each miss
    // reschedules 25 ms later, so the default 1200 attempts give up silently after about 30
    // seconds.
    QTimer::singleShot(25, [answer, attempts] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<T*>(w); found && found->isVisible()) {
                // Only the first visible match is answered, and only once.
                answer(found);
                return;
            }
        if (attempts > 0)
            whenShown<T>(answer, attempts - 1);
    });
}

// Serves a feed with the given items, writes a tree whose only entry is that feed, then loads the
// window.
struct ServedChannel {
    TestHttpServer server;
    testsupport::ProgramDir dir;
    std::unique_ptr<frmMain> window;

    explicit ServedChannel(const QByteArray& items) {
        // The items go between the channel title and its closing tag, forming the body of
        // /feed.xml.
        server.setResponse(
            "/feed.xml",
            {200, "OK", {}, "<rss><channel><title>Served</title>" + items + "</channel></rss>"});
        testsupport::writeFile(dir.file(QStringLiteral("Data/KestrixRSS.xml")),
                               "<NewsProject><rss><title>Served</title><url>" +
                                   server.url("/feed.xml").toUtf8() + "</url></rss></NewsProject>");
        window = std::make_unique<frmMain>();
        window->formLoad();
        // The merge timer is active after load and is stopped so it cannot fire while the test
        // drives the pane.
        window->tmrMergeRSS.stop();
    }
    ~ServedChannel() { window.reset(); }

    QByteArray link(const QByteArray& path) const { return server.url(path).toUtf8(); }
    ReadingPane* pane() const { return window->brwRSS; }
    QTreeWidgetItem* node() const { return window->trvProjects->topLevelItem(0); }
    // Selects the channel node and emits itemClicked by hand. It then waits for the generated
    // page, matched by the last path segment of pagePath.
    bool openChannel() {
        window->trvProjects->setCurrentItem(node());
        node()->setSelected(true);
        emit window->trvProjects->itemClicked(node(), 0);
        // section with -1 keeps only the file name after the last slash.
        return waitLoaded(pane(), clsItem::pagePath().section(QLatin1Char('/'), -1));
    }
    void doubleClick(int row) {
        HeadlineListView* list = window->ListView1;
        const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
        // A single click comes before the double click, as it does with a real mouse.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Item states of the channel's stored copy on disk, by link.
    QMap<QString, qint32> stored() const {
        // A probe with the channel's type and URL yields the same LocalFile name the window stores
        // under RSS/, so Load reads that stored copy.
        clsItem probe;
        probe.intType = clsItem::RssChannel;
        probe.strURL = server.url("/feed.xml");
        QMap<QString, qint32> states;
        // Returns an empty map when no copy is stored yet or when the copy fails to load.
        if (!QFileInfo::exists(dir.file(QStringLiteral("RSS/") + probe.LocalFile())) ||
            !probe.Load(false))
            return states;
        // QMap::insert overwrites, so for a link seen twice the last state read wins.
        for (const auto& channel : probe.objRSS.objColChannels)
            for (const auto& news : channel->objColItems)
                states.insert(news->strLink, news->intStatus);
        return states;
    }
};

} // namespace

TEST(NewsPaneBrowser, DoubleClickAndNextMarkHeadlinesReadInTheStoredCopy) {
    TestHttpServer pages; // the headlines live on another server than the feed
    // Each page's title is its own path.
    for (const char* p : {"/a", "/b", "/c"})
        pages.setResponse(p, html(QByteArray("<title>") + p + "</title><p>page"));
    const auto link = [&](const char* p) { return pages.url(p).toUtf8(); };
    ServedChannel c("<item><title>A</title><link>" + link("/a") +
                    "</link></item><item><title>B</title><link>" + link("/b") +
                    "</link></item><item><title>C</title><link>" + link("/c") + "</link></item>");
    ASSERT_TRUE(c.openChannel());
    ASSERT_EQ(c.window->ListView1->topLevelItemCount(), 3);
    // Gives -1 for a link missing from the stored copy. The test expects 0 before a headline is
    // opened and 1 after.
    const auto state = [&](const char* p) { return c.stored().value(pages.url(p), -1); };
    EXPECT_EQ(state("/a"), 0);

    c.doubleClick(0);
    ASSERT_TRUE(waitLoaded(c.pane(), QStringLiteral("/a")));
    EXPECT_EQ(pages.requestCount("/a"), 1);
    // Opening one headline writes its state to disk at once, while the others stay 0.
    EXPECT_EQ(state("/a"), 1);
    EXPECT_EQ(state("/b"), 0);
    // The node caption counts unread headlines: three less the one read gives 2.
    EXPECT_EQ(c.node()->text(0), QStringLiteral("Served (2)"));

    // Next opens the following headline and marks it. /c is neither marked nor fetched.
    c.window->actNext->trigger();
    ASSERT_TRUE(waitLoaded(c.pane(), QStringLiteral("/b")));
    EXPECT_EQ(pages.requestCount("/b"), 1);
    EXPECT_EQ(state("/a"), 1);
    EXPECT_EQ(state("/b"), 1);
    EXPECT_EQ(state("/c"), 0);
    EXPECT_EQ(pages.requestCount("/c"), 0);
    EXPECT_EQ(c.node()->text(0), QStringLiteral("Served (1)"));

    // The navigation buttons of the pane.
    c.window->actBrowserBack->trigger();
    ASSERT_TRUE(waitLoaded(c.pane(), QStringLiteral("/a")));
    c.window->actBrowserForward->trigger();
    ASSERT_TRUE(waitLoaded(c.pane(), QStringLiteral("/b")));
    const int before = pages.requestCount("/b");
    c.window->actBrowserRefresh->trigger();
    ASSERT_TRUE(waitLoaded(c.pane(), QStringLiteral("/b")));
    // Refresh must fetch /b again, so its request count rises.
    EXPECT_GT(pages.requestCount("/b"), before);
    // Stop is only triggered; nothing is checked after it.
    c.window->actBrowserStop->trigger();
}

TEST(NewsPaneBrowser, RedirectedHeadlineIsMarkedByTheAddressItWasOpenedWith) {
    TestHttpServer pages;
    TestHttpServer::Response moved = html("moved");
    moved.status = 302;
    moved.reason = "Found";
    // A 302 sends the browser on to /final.
    moved.headers << qMakePair(QByteArray("Location"), pages.url("/final").toUtf8());
    pages.setResponse("/moved", moved);
    pages.setResponse("/final", html("<title>final</title>"));
    ServedChannel c("<item><title>M</title><link>" + pages.url("/moved").toUtf8() +
                    "</link></item>");
    ASSERT_TRUE(c.openChannel());
    c.doubleClick(0);
    ASSERT_TRUE(waitLoaded(c.pane(), QStringLiteral("/final")));
    // The state is stored under the link the feed gave, /moved, not under the address the pane
    // ended on.
    EXPECT_EQ(c.stored().value(pages.url("/moved")), 1);
}

TEST(NewsPaneBrowser, JavascriptHeadlineRunsNothing) {
    // No description: a single click leaves the page in the pane.
    ServedChannel c("<item><title>J</title><link>javascript:document.title='pwned'</link></item>");
    // This page runs a script of its own, unlike the generated channel page.
    c.server.setResponse("/page", html("<title>page</title><script>var ok = 1;</script>"));
    ASSERT_TRUE(c.openChannel());
    // A page with scripts on is showing: a javascript: address would run in it.
    c.pane()->navigate(c.server.url("/page"));
    ASSERT_TRUE(waitLoaded(c.pane(), QStringLiteral("/page")));
    c.doubleClick(0);
    // Stepping onto the headline must not run it either.
    c.window->selectRow(1);
    // A script sent now runs after anything the headline could have started.
    EXPECT_EQ(testsupport::runScript(c.pane()->page(), QStringLiteral("document.title")).toString(),
              QStringLiteral("page"));
    EXPECT_EQ(c.pane()->title(), QStringLiteral("page"));
    EXPECT_TRUE(c.pane()->url().toString().endsWith(QLatin1String("/page")));
    // The headline keeps icon key c, the unread icon.
    EXPECT_EQ(c.window->ListView1->rowIconKey(0), QStringLiteral("c"));
}

TEST(NewsPaneBrowser, ChannelPageShowsRemotePicturesButNoScriptOrRefresh) {
    TestHttpServer remote;
    TestHttpServer::Response picture;
    // Served as a real image so the page's picture check can see a width of 4.
    picture.headers = {{"Content-Type", "image/png"}};
    picture.body = png();
    remote.setResponse("/pic.png", picture);
    remote.setResponse("/frame.html", html("<p>framed"));
    remote.setResponse("/evil.js", html("document.title='pwned'"));
    remote.setResponse("/refreshed", html("<title>refreshed</title>"));
    // The description mixes a remote picture, a frame, a zero-delay refresh to /refreshed, an
    // external script and an inline script that would retitle the page.
    const QByteArray description =
        "<![CDATA[<img src=\"" + remote.url("/pic.png").toUtf8() + "\"><iframe src=\"" +
        remote.url("/frame.html").toUtf8() + "\"></iframe><meta http-equiv=\"refresh\" " +
        "content=\"0;url=" + remote.url("/refreshed").toUtf8() + "\"><script src=\"" +
        remote.url("/evil.js").toUtf8() + "\"></script><script>document.title='pwned'</script>]]>";
    ServedChannel c("<item><title>P</title><link>" + remote.url("/item").toUtf8() +
                    "</link><description>" + description + "</description></item>");
    ASSERT_TRUE(c.openChannel());
    // The pane's page is a ReadingPage, which counts the navigations it refused.
    auto* page = qobject_cast<ReadingPage*>(c.pane()->page());
    ASSERT_TRUE(page);
    // The refresh was there, and refused; the picture was fetched; and a
    // script sent now runs after any the page could have run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->refusedNavigations() >= 1; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return remote.requestCount("/pic.png") > 0; }, 10000));
    // The title is still the channel's, so the inline script did not run.
    EXPECT_EQ(inspect(page, QStringLiteral("document.title")).toString(), QStringLiteral("Served"));
    EXPECT_EQ(remote.requestCount("/pic.png"), 1);
    // The frame and the picture are each fetched once; the refresh target and the external script
    // are never fetched.
    EXPECT_EQ(remote.requestCount("/frame.html"), 1);
    EXPECT_EQ(remote.requestCount("/refreshed"), 0);
    EXPECT_EQ(remote.requestCount("/evil.js"), 0);
    EXPECT_EQ(c.pane()->title(), QStringLiteral("Served"));
    // The pane is still on the generated channel page, not on /refreshed.
    EXPECT_TRUE(ReadingPage::isGeneratedPage(c.pane()->url()));

    // The picture shows: the document holds it loaded.
    const QVariant loaded = inspect(
        page, QStringLiteral("Array.from(document.images).some(i => i.src.endsWith('/pic.png') "
                             "&& i.naturalWidth == 4)"));
    EXPECT_TRUE(loaded.toBool());
}

TEST(NewsPaneBrowser, PrintPreviewPdfPageSetupAndPropertiesWithoutAPrinter) {
    ServedChannel c("<item><title>P</title><link>http://n/1</link></item>");
    ASSERT_TRUE(c.openChannel());
    QAction* print = c.window->actPrint;
    // The print action carries a menu of exactly these three actions, in this order.
    ASSERT_TRUE(print->menu());
    EXPECT_EQ(print->menu()->actions(),
              (QList<QAction*>{c.window->actPrintNow, c.window->actPrintPreview,
                               c.window->actPageSetup}));

    int previewPages = 0;
    // Answered from inside the preview's modal loop: it waits up to 10 seconds for pages, records
    // the count, then rejects the dialog.
    whenShown<QPrintPreviewDialog>([&previewPages](QPrintPreviewDialog* d) {
        auto* widget = d->findChild<QPrintPreviewWidget*>();
        // The wait's result is discarded; a preview with no pages shows up as previewPages staying
        // 0.
        static_cast<void>(
            QTest::qWaitFor([&] { return widget && widget->pageCount() > 0; }, 10000));
        previewPages = widget ? widget->pageCount() : 0;
        d->reject();
    });
    // The check below relies on previewPages having been set while the preview was shown during
    // this trigger.
    c.window->actPrintPreview->trigger();
    EXPECT_GE(previewPages, 1);

    const QString pdf = c.dir.file(QStringLiteral("page.pdf"));
    // PDF output to a file lets printing finish with no printer installed.
    c.window->printing()->printer().setOutputFormat(QPrinter::PdfFormat);
    c.window->printing()->printer().setOutputFileName(pdf);
    QSignalSpy printed(c.window->printing(), &PanePrinting::printed);
    // The print dialog is accepted as soon as it shows.
    whenShown<QPrintDialog>([](QPrintDialog* d) { d->accept(); });
    print->trigger();
    // printed carries a success flag, expected to be true, and the file must begin with the PDF
    // header.
    ASSERT_TRUE(printed.wait(60000));
    EXPECT_TRUE(printed.first().first().toBool());
    EXPECT_TRUE(testsupport::readFile(pdf).startsWith("%PDF"));

    bool setupShown = false;
    // Picks landscape by clicking the radio button with that object name, then accepts the dialog.
    whenShown<QPageSetupDialog>([&setupShown](QPageSetupDialog* d) {
        setupShown = true;
        for (QRadioButton* b : d->findChildren<QRadioButton*>())
            if (b->objectName() == QLatin1String("landscape"))
                b->click();
        d->accept();
    });
    c.window->actPageSetup->trigger();
    EXPECT_TRUE(setupShown);
    // The layout chosen there is the one the next print uses.
    EXPECT_EQ(c.window->printing()->printer().pageLayout().orientation(), QPageLayout::Landscape);

    c.window->actPageProperties->trigger();
    PagePropertiesDialog* properties = nullptr;
    // The properties dialog is found by polling the window's children for up to 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (properties = c.window->findChild<PagePropertiesDialog*>()) != nullptr; },
        10000));
    EXPECT_EQ(properties->lblTitle->text(), QStringLiteral("Served"));
    // The address is the file URL of the generated page, and the size is that file's size as
    // formatted by sizeText.
    EXPECT_EQ(properties->lblAddress->text(), QUrl::fromLocalFile(clsItem::pagePath()).toString());
    EXPECT_EQ(properties->lblType->text(), QStringLiteral("text/html"));
    EXPECT_EQ(properties->lblSize->text(), sizeText(QFileInfo(clsItem::pagePath()).size()));
    properties->accept();
}

TEST(NewsPaneBrowser, LinksOnTheChannelPageStillOpen) {
    TestHttpServer pages;
    pages.setResponse("/story", html("<title>story</title>"));
    ServedChannel c("<item><title>Story</title><link>" + pages.url("/story").toUtf8() +
                    "</link></item>");
    ASSERT_TRUE(c.openChannel());
    // The click is placed only after the page reports an innerWidth equal to the pane's new width.
    c.window->resize(1200, 800);
    // The page has been laid out again at the pane's new width.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return inspect(c.pane()->page(), QStringLiteral("window.innerWidth")).toInt() ==
                   c.pane()->width();
        },
        10000));
    // Where the headline's link is on the page (the page itself runs no script).
    const QVariant rect =
        inspect(c.pane()->page(),
                QStringLiteral("(() => { const a = Array.from(document.links).find(l => "
                               "l.href.endsWith('/story')); const r = a.getBoundingClientRect(); "
                               "return [r.left + r.width / 2, r.top + r.height / 2]; })()"));
    // The centre of the headline's link in the page, as an x and y pair.
    const QVariantList xy = rect.toList();
    ASSERT_EQ(xy.size(), 2);
    // The focus proxy is the widget that takes the page's mouse input.
    QWidget* surface = c.pane()->focusProxy();
    ASSERT_TRUE(surface);
    // The page coordinates are used as widget pixels, truncated to int.
    QTest::mouseClick(surface, Qt::LeftButton, {},
                      QPoint(int(xy[0].toDouble()), int(xy[1].toDouble())));
    ASSERT_TRUE(waitLoaded(c.pane(), QStringLiteral("/story")));
    EXPECT_EQ(pages.requestCount("/story"), 1);
    EXPECT_EQ(c.stored().value(pages.url("/story")), 1); // read once the page has loaded
}
