// Sorting the headline list by a click on a column's header, in the window:
// the rows, the hidden descriptions, the selection, stepping and the summary
// follow the shown order; a newly shown channel starts in feed order.

#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "support/PoolHold.h"
#include "support/TestSupport.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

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
            rows << list()->topLevelItem(i)->text(0) + QLatin1Char('/') +
                        (i < window->ListView2->count() ? window->ListView2->text(i)
                                                        : QStringLiteral("?"));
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

namespace {

// A listing of `n` headlines, as a channel fills the lists.
void list(HeadlineListView& headlines, DescriptionListView& descriptions, int n,
          const QString& tag) {
    headlines.clear();
    descriptions.clear();
    for (int i = 0; i < n; ++i) {
        const QString number = QString::number(i);
        ASSERT_TRUE(headlines.addRow(QStringLiteral("http://n/") + tag + number, tag + number,
                                     QStringLiteral("c")));
        headlines.setColumn2(QStringLiteral("2026-12-13 %1:%2:00")
                                 .arg(i / 60 % 24, 2, 10, QLatin1Char('0'))
                                 .arg(i % 60, 2, 10, QLatin1Char('0')));
        descriptions.addRow(QStringLiteral("desc ") + tag + number);
    }
    headlines.endOfRows();
    descriptions.endOfRows();
}

} // namespace

// A long listing: its first rows at once, the rest between events, every
// row in feed order with its own date; a new listing meanwhile drops the
// rest of the old one; sorting first shows every row.
TEST(HeadlineSlices, LongListingsShowInSlicesBetweenEvents) {
    HeadlineListView headlines;
    DescriptionListView descriptions;
    headlines.setDescriptionList(&descriptions);
    const int n = int(HeadlineListView::kFirstRows + 2 * HeadlineListView::kSliceRows + 7);

    QSignalSpy done(&headlines, &HeadlineListView::allRowsShown);
    list(headlines, descriptions, n, QStringLiteral("a"));
    EXPECT_EQ(headlines.topLevelItemCount(), HeadlineListView::kFirstRows);
    EXPECT_EQ(descriptions.count(), n);
    EXPECT_EQ(done.count(), 0);
    ASSERT_TRUE(done.wait());
    ASSERT_EQ(headlines.topLevelItemCount(), n);
    ASSERT_EQ(descriptions.count(), n);
    for (int i : {0, 999, 1000, 2999, 3000, n - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(headlines.topLevelItem(i)->text(0), QStringLiteral("a%1").arg(i));
        EXPECT_EQ(descriptions.text(i), QStringLiteral("desc a%1").arg(i));
        EXPECT_EQ(headlines.rowKey(i), QStringLiteral("http://n/a%1").arg(i));
        EXPECT_EQ(headlines.topLevelItem(i)->text(1).right(5),
                  QStringLiteral("%1:00").arg(i % 60, 2, 10, QLatin1Char('0')));
    }

    // Another listing while one is still being shown: only the new rows.
    list(headlines, descriptions, n, QStringLiteral("a"));
    list(headlines, descriptions, n, QStringLiteral("b"));
    ASSERT_TRUE(done.wait());
    ASSERT_EQ(headlines.topLevelItemCount(), n);
    EXPECT_EQ(headlines.topLevelItem(n - 1)->text(0), QStringLiteral("b%1").arg(n - 1));
    // Keys are those of the new listing only.
    EXPECT_FALSE(headlines.addRow(QStringLiteral("http://n/b0"), {}, QStringLiteral("c")));
    EXPECT_TRUE(headlines.addRow(QStringLiteral("http://n/a0"), {}, QStringLiteral("c")));

    // Sorting before the slices are done sorts every row.
    list(headlines, descriptions, n, QStringLiteral("c"));
    headlines.sortByHeader(HeadlineListView::DateColumn);
    ASSERT_EQ(headlines.topLevelItemCount(), n);
    EXPECT_EQ(headlines.rowsToShow(), 0);
    // Rows 1439, 2879 and 4319 share the latest time; the first in feed order leads.
    EXPECT_EQ(headlines.topLevelItem(0)->text(0), QStringLiteral("c1439"));
    EXPECT_EQ(descriptions.text(0), QStringLiteral("desc c1439"));

    // A long list is ordered while events run; a listing meanwhile keeps
    // its own order, and the order worked out for the rows before is dropped.
    QObject context;
    testsupport::PoolHold hold(*QThreadPool::globalInstance());
    QTimer::singleShot(0, &context, [&] {
        list(headlines, descriptions, n, QStringLiteral("d"));
        hold.release();
    });
    headlines.sortByHeader(HeadlineListView::TitleColumn);
    headlines.showAllRows();
    ASSERT_EQ(headlines.topLevelItemCount(), n);
    EXPECT_EQ(headlines.sortColumn(), -1);
    for (int i : {0, 1439, n - 1})
        EXPECT_EQ(headlines.topLevelItem(i)->text(0), QStringLiteral("d%1").arg(i));
}

// Rows added outside a listing (a caller of its own) show at once.
TEST(HeadlineSlices, RowsOutsideAListingShowAtOnce) {
    HeadlineListView headlines;
    ASSERT_TRUE(headlines.addRow(QStringLiteral("k"), QStringLiteral("one"), QStringLiteral("a")));
    EXPECT_EQ(headlines.topLevelItemCount(), 1);
    DescriptionListView descriptions;
    descriptions.addRow(QStringLiteral("d"));
    EXPECT_EQ(descriptions.count(), 1);
}
