// Sorting the headline list by a click on a column's header, in the window:
// the rows, the hidden descriptions, the selection, stepping and the summary
// follow the shown order; a newly shown channel starts in feed order.

#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "support/TestSupport.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QByteArray item(const char* title, const char* date, const char* description) {
    QByteArray x = QByteArray("<item><title>") + title + "</title><link>http://n/" + title +
                   "</link><description>" + description + "</description>";
    if (*date)
        x += QByteArray("<pubDate>") + date + "</pubDate>";
    return x + "</item>";
}

// For a person to look at, when QF_SHOT_DIR names a folder.
void saveShot(QWidget* widget, const char* name) {
    const QString dir = qEnvironmentVariable("QF_SHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

struct SortWindow {
    testsupport::ProgramDir sources;
    testsupport::ProgramDir dir;
    std::unique_ptr<frmMain> window;

    SortWindow() {
        const QString feed = sources.file(QStringLiteral("news.xml"));
        // Feed order c a e b d. In UTC: c 11th 00:00, a 11th 06:00, e 12th
        // 00:00, b 11th 10:00, d undated.
        testsupport::writeFile(
            feed, "<rss><channel><title>News</title>" +
                      item("c", "Fri, 11 Dec 2026 08:00:00 +0800", "desc c") + // 00:00 UTC
                      item("a", "2026-12-11T06:00:00Z", "desc a") +
                      item("e", "2026年12月12日", "desc e") +
                      item("b", "Fri, 11 Dec 26 10:00:00 GMT", "desc b") + item("d", "", "desc d") +
                      "</channel></rss>");
        testsupport::writeFile(dir.file(QStringLiteral("Data/KestrixRSS.xml")),
                               "<NewsProject><rss><title>Chan</title><url>file://" + feed.toUtf8() +
                                   "</url></rss></NewsProject>");
        window = std::make_unique<frmMain>();
        window->formLoad();
        window->tmrMergeRSS.stop();
        window->show();
        open();
    }
    void open() {
        QTreeWidgetItem* node = window->trvProjects->topLevelItem(0);
        window->trvProjects->setCurrentItem(node);
        emit window->trvProjects->itemClicked(node, 0);
    }
    HeadlineListView* list() const { return window->ListView1; }
    // The titles in the shown order, each with its date text and its
    // description (the hidden list's row at the same position).
    QString shown() const {
        QStringList rows;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            const QListWidgetItem* d = window->ListView2->item(i);
            rows << list()->topLevelItem(i)->text(0) + QLatin1Char('/') +
                        (d ? d->text() : QStringLiteral("?"));
        }
        return rows.join(QLatin1Char(' '));
    }
    void clickHeader(int column) {
        QHeaderView* header = list()->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    QString selectedTitle() const {
        const QList<QTreeWidgetItem*> selected = list()->selectedItems();
        return selected.size() == 1 ? selected.first()->text(0) : QString();
    }
};

} // namespace

TEST(HeadlineSort, HeaderClicksSortAndReverseWithDescriptionsInStep) {
    SortWindow w;
    EXPECT_EQ(w.shown(), "c/desc c a/desc a e/desc e b/desc b d/desc d");
    EXPECT_FALSE(w.list()->header()->isSortIndicatorShown());

    w.clickHeader(HeadlineListView::DateColumn);
    EXPECT_EQ(w.shown(), "e/desc e b/desc b a/desc a c/desc c d/desc d");
    saveShot(w.window.get(), "headlines_by_date.png");
    // The column still shows the feed's own text.
    EXPECT_EQ(w.list()->topLevelItem(0)->text(1), QStringLiteral("2026年12月12日"));
    EXPECT_EQ(w.list()->topLevelItem(4)->text(1), QStringLiteral("NON"));
    EXPECT_TRUE(w.list()->header()->isSortIndicatorShown());
    EXPECT_EQ(w.list()->header()->sortIndicatorSection(), 1);

    w.clickHeader(HeadlineListView::DateColumn); // reversed; undated stays last
    EXPECT_EQ(w.shown(), "c/desc c a/desc a b/desc b e/desc e d/desc d");

    w.clickHeader(HeadlineListView::TitleColumn);
    EXPECT_EQ(w.shown(), "a/desc a b/desc b c/desc c d/desc d e/desc e");
    w.clickHeader(HeadlineListView::TitleColumn);
    EXPECT_EQ(w.shown(), "e/desc e d/desc d c/desc c b/desc b a/desc a");

    // Shown again: feed order until the user sorts.
    w.open();
    EXPECT_EQ(w.shown(), "c/desc c a/desc a e/desc e b/desc b d/desc d");
    EXPECT_FALSE(w.list()->header()->isSortIndicatorShown());
    w.clickHeader(HeadlineListView::DateColumn);
    EXPECT_EQ(w.list()->sortColumn(), HeadlineListView::DateColumn);
    EXPECT_FALSE(w.list()->sortReversed()); // newest first again, not reversed
}

TEST(HeadlineSort, SelectionSteppingAndSummaryFollowTheShownOrder) {
    SortWindow w;
    w.window->selectRow(2); // "a", the second row in feed order
    ASSERT_EQ(w.selectedTitle(), QStringLiteral("a"));

    w.clickHeader(HeadlineListView::DateColumn); // e b a c d
    EXPECT_EQ(w.selectedTitle(), QStringLiteral("a"));
    EXPECT_EQ(w.list()->currentItem()->text(0), QStringLiteral("a"));

    w.window->nextHeadline();
    EXPECT_EQ(w.selectedTitle(), QStringLiteral("c"));
    EXPECT_EQ(w.window->brwRSS->lastTarget(), QStringLiteral("http://n/c"));
    w.window->previousHeadline();
    w.window->previousHeadline();
    EXPECT_EQ(w.selectedTitle(), QStringLiteral("b"));

    // The summary of the row clicked is its own description.
    QTreeWidgetItem* first = w.list()->topLevelItem(0);
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {},
                      w.list()->visualItemRect(first).center());
    EXPECT_EQ(w.window->Label11->text(), QStringLiteral("\r\ndesc e"));
}
