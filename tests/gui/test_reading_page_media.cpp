// Audio and video addresses followed from the reading pane go to the user's
// own player through QDesktopServices, never into the pane; other addresses
// load as before.

#include "app/PaneWidgets.h"

#include <QDesktopServices>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Stands in for the user's player: records what QDesktopServices hands it.
class Player : public QObject {
    Q_OBJECT
public:
    // Addresses in the order QDesktopServices handed them over, cleared before each case.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Makes the protected navigation check callable from the test.
class Page : public ReadingPage {
public:
    using ReadingPage::acceptNavigationRequest;
};

} // namespace

TEST(ReadingPageMedia, AudioAndVideoGoToThePlayer) {
    Player player;
    // While these handlers are set, opening an address with one of these schemes reaches
    // player.open instead of the system's own handler.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &player, "open");
    Page page;
    const struct {
        const char* url;
        QWebEnginePage::NavigationType type;
        bool toPlayer;
    } cases[] = {
        {"http://pod.example/ep/3.mp3?x=1", QWebEnginePage::NavigationTypeLinkClicked, true},
        {"https://pod.example/%E7%AC%AC2%E6%9C%9F.mp4", QWebEnginePage::NavigationTypeLinkClicked,
         true},
        {"http://pod.example/ep.m4a", QWebEnginePage::NavigationTypeTyped, true},
        {"http://pod.example/ep.ogg", QWebEnginePage::NavigationTypeLinkClicked, true},
        {"http://pod.example/ep.html", QWebEnginePage::NavigationTypeLinkClicked, false},
        {"http://pod.example/", QWebEnginePage::NavigationTypeLinkClicked, false},
        {"http://pod.example/feed.xml", QWebEnginePage::NavigationTypeTyped, false},
        {"http://pod.example/image.png", QWebEnginePage::NavigationTypeLinkClicked, false},
    };
    // The query string ("?x=1") and percent-encoded names do not matter, and neither does the
    // navigation type: a typed .m4a still goes to the player, while a typed .xml page loads. A
    // .png image is not treated as media.
    for (const auto& c : cases) {
        player.opened.clear();
        const QUrl url(QString::fromUtf8(c.url));
        EXPECT_EQ(ReadingPage::isMediaFile(url), c.toPlayer) << c.url;
        // Refusing the navigation keeps the pane where it is, and the address goes to the player
        // instead.
        EXPECT_EQ(page.acceptNavigationRequest(url, c.type, true), !c.toPlayer) << c.url;
        EXPECT_EQ(player.opened, c.toPlayer ? QList<QUrl>{url} : QList<QUrl>{}) << c.url;
    }
    // Removes the handlers so later tests open addresses through the system again.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

#include "test_reading_page_media.moc"
