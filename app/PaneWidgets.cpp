#include "app/PaneWidgets.h"

#include "app/Artwork.h"
#include "core/feed/HeadlineOrder.h"
#include "core/tree/FeedWork.h"
#include "core/tree/clsItem.h"

#include <QDesktopServices>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMimeDatabase>
#include <QWebEngineSettings>

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QUrl>

namespace {

// The small icons of the headline rows, drawn once: a large channel has
// thousands of rows.
QIcon iconForKey(const QString& key) {
    // ImageList1 keys: "a" image 1, "d" 10, "b" 18, "e" 19, "c" 20.
    static const QHash<QString, int> images = {{QStringLiteral("a"), 1},
                                               {QStringLiteral("d"), 10},
                                               {QStringLiteral("b"), 18},
                                               {QStringLiteral("e"), 19},
                                               {QStringLiteral("c"), 20}};
    static QHash<QString, QIcon> icons;
    auto it = icons.find(key);
    if (it == icons.end())
        it = icons.insert(key,
                          QIcon(artwork::pixmap(artwork::imageList1(images.value(key, 0)), 16)));
    return *it;
}

} // namespace

HeadlineListView::HeadlineListView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("标题"), QStringLiteral("时间")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    // Several headlines may be selected for the headline commands (Ctrl and
    // Shift); a plain click still selects one.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &HeadlineListView::sortByHeader);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, [this] { showSlice(kSliceRows); });
    m_release.setInterval(0);
    connect(&m_release, &QTimer::timeout, this, [this] { releaseSlice(); });
}

HeadlineListView::~HeadlineListView() {
    qDeleteAll(m_released);
}

void HeadlineListView::releaseSlice() {
    const qsizetype n = std::min(kSliceRows, m_released.size());
    for (qsizetype i = m_released.size() - n; i < m_released.size(); ++i)
        delete m_released.at(i);
    m_released.resize(m_released.size() - n);
    if (m_released.isEmpty())
        m_release.stop();
}

void HeadlineListView::clear() {
    ++m_rowsVersion;
    m_slices.stop();
    // The rows leave the view at once and are deleted a slice at a time
    // between events: deleting tens of thousands at once stood out.
    m_released += invisibleRootItem()->takeChildren();
    if (!m_released.isEmpty())
        m_release.start();
    QTreeWidget::clear();
    // Texts a worker made are freed there: freeing them here waited on the
    // worker's memory.
    feedwork::releaseOnWorker(std::exchange(m_pending, {}));
    m_shownPending = 0;
    m_listing = true;
    feedwork::releaseOnWorker(std::exchange(m_keys, {}));
    m_last = nullptr;
    m_sortColumn = -1;
    m_sortReversed = false;
    header()->setSortIndicatorShown(false);
}

namespace {

// A row's item, filled before it joins the view, so that setting its fields
// costs no signals.
QTreeWidgetItem* newRow(const QString& key, const QString& text, const QString& smallIcon,
                        const QString& column2) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    if (!column2.isNull())
        item->setText(1, column2);
    item->setData(0, HeadlineListView::KeyRole, key);
    item->setData(0, HeadlineListView::IconKeyRole, smallIcon);
    item->setIcon(0, iconForKey(smallIcon));
    return item;
}

} // namespace

bool HeadlineListView::addRow(const QString& key, const QString& text, const QString& smallIcon) {
    ++m_rowsVersion;
    if (!key.isEmpty() && m_keys.contains(key))
        return false;
    if (!key.isEmpty())
        m_keys.insert(key);
    if (m_listing) {
        // Only the texts now: the row's item is made with its slice.
        m_pending.append({key, text, smallIcon, QString(), false});
        m_last = nullptr;
        return true;
    }
    m_last = newRow(key, text, smallIcon, QString());
    addTopLevelItem(m_last);
    return true;
}

bool HeadlineListView::takeRows(const QList<ListedRow>& rows, const QSet<QString>& keys) {
    ++m_rowsVersion;
    if (!m_listing || !m_pending.isEmpty() || !m_keys.isEmpty())
        return false;
    m_pending = rows;
    m_keys = keys;
    m_last = nullptr;
    return true;
}

void HeadlineListView::endOfRows() {
    if (!m_listing)
        return;
    m_listing = false;
    showSlice(kFirstRows);
    if (rowsToShow() > 0)
        m_slices.start();
}

void HeadlineListView::showSlice(qsizetype rows) {
    ++m_rowsVersion;
    const qsizetype n = std::min(rows, rowsToShow());
    if (n > 0) {
        QList<QTreeWidgetItem*> items;
        items.reserve(n);
        for (qsizetype i = m_shownPending; i < m_shownPending + n; ++i) {
            const ListedRow& row = m_pending.at(i);
            items.append(newRow(row.key, row.text, row.icon, row.column2));
        }
        addTopLevelItems(items);
    }
    m_shownPending += n;
    if (rowsToShow() > 0)
        return;
    m_slices.stop();
    feedwork::releaseOnWorker(std::exchange(m_pending, {}));
    m_shownPending = 0;
    emit allRowsShown();
}

void HeadlineListView::showAllRows() {
    if (rowsToShow() > 0)
        showSlice(rowsToShow());
}

void HeadlineListView::sortByHeader(int column) {
    if (column != TitleColumn && column != DateColumn)
        return;
    showAllRows();
    const bool reversed = column == m_sortColumn && !m_sortReversed;
    QList<QString> texts;
    texts.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i)
        texts.append(topLevelItem(i)->text(column));
    const auto by =
        column == TitleColumn ? headlineorder::Column::Title : headlineorder::Column::Date;
    const auto order = [texts, by, reversed] { return headlineorder::order(texts, by, reversed); };
    // Reading and comparing tens of thousands of dates or titles runs on a
    // worker while events run; an order for rows changed meanwhile is dropped.
    const quint64 rows = m_rowsVersion;
    const QList<qsizetype> shown = texts.size() < kFirstRows ? order() : feedwork::run(order);
    if (rows != m_rowsVersion)
        return;
    m_sortReversed = reversed;
    m_sortColumn = column;
    showInOrder(shown);
    // The arrow shows which way the values run: A to Z up, newest first down.
    const bool ascending = column == TitleColumn ? !m_sortReversed : m_sortReversed;
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void HeadlineListView::showInOrder(const QList<qsizetype>& order) {
    ++m_rowsVersion;
    QTreeWidgetItem* current = currentItem();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    const QList<QTreeWidgetItem*> rows = invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem*> shown;
    shown.reserve(rows.size());
    for (qsizetype i : order)
        shown.append(rows[i]);
    addTopLevelItems(shown);
    // The selection is the same headline in its new place.
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
    if (current)
        scrollToItem(current);
    // Descriptions are kept only for headline rows; an entry listing has none.
    if (m_descriptions && m_descriptions->count() == rows.size())
        m_descriptions->reorder(order);
}

DescriptionListView::DescriptionListView(QWidget* parent) : QListView(parent) {
    setModel(&m_model);
}

void DescriptionListView::clear() {
    feedwork::releaseOnWorker(m_model.stringList());
    m_model.setStringList({});
    feedwork::releaseOnWorker(std::exchange(m_pending, {}));
    m_listing = true;
}

void DescriptionListView::addRow(const QString& text) {
    if (m_listing) {
        m_pending.append(text);
        return;
    }
    const int row = m_model.rowCount();
    m_model.insertRows(row, 1);
    m_model.setData(m_model.index(row), text);
}

bool DescriptionListView::takeRows(const QStringList& rows) {
    if (!m_listing || !m_pending.isEmpty())
        return false;
    m_pending = rows;
    return true;
}

void DescriptionListView::endOfRows() {
    if (!m_listing)
        return;
    m_listing = false;
    // Shared, not copied, when the list was empty (a listing after clear()).
    QStringList rows = m_model.stringList();
    if (rows.isEmpty())
        rows = std::exchange(m_pending, {});
    else
        rows += std::exchange(m_pending, {});
    m_model.setStringList(rows);
}

QString DescriptionListView::text(int row) const {
    return m_model.index(row).data().toString();
}

void DescriptionListView::reorder(const QList<qsizetype>& order) {
    const QStringList texts = m_model.stringList();
    QStringList shown;
    shown.reserve(texts.size());
    for (qsizetype i : order)
        shown.append(texts.value(i));
    m_model.setStringList(shown);
}

void HeadlineListView::setColumn2(const QString& text) {
    if (m_listing && !m_pending.isEmpty())
        m_pending.last().column2 = text;
    else if (m_last)
        m_last->setText(1, text);
}

QStringList HeadlineListView::mimeTypes() const {
    return {QLatin1String(kHeadlineMime), QStringLiteral("text/plain")};
}

QMimeData* HeadlineListView::mimeData(const QList<QTreeWidgetItem*>& items) const {
    if (items.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    const QString key = items.first()->data(0, KeyRole).toString();
    data->setData(QLatin1String(kHeadlineMime),
                  (key + QLatin1Char('\n') + items.first()->text(0)).toUtf8());
    data->setText(key);
    return data;
}

QDrag* HeadlineListView::makeDrag() {
    QMimeData* data = mimeData(selectedItems());
    if (!data)
        return nullptr;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QPixmap away = property("dragPicture").value<QPixmap>();
    const QPixmap overEntry = property("dragPictureOverEntry").value<QPixmap>();
    if (!away.isNull()) {
        drag->setDragCursor(away, Qt::CopyAction);
        drag->setDragCursor(away, Qt::IgnoreAction);
    }
    if (!overEntry.isNull())
        drag->setDragCursor(overEntry, Qt::LinkAction);
    return drag;
}

void HeadlineListView::startDrag(Qt::DropActions) {
    if (QDrag* drag = makeDrag())
        drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

QString HeadlineListView::rowKey(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, KeyRole).toString() : QString();
}

void HeadlineListView::removeRow(int row) {
    ++m_rowsVersion;
    QTreeWidgetItem* item = takeTopLevelItem(row);
    if (!item)
        return;
    m_keys.remove(item->data(0, KeyRole).toString());
    if (m_last == item)
        m_last = nullptr;
    delete item;
}

QString HeadlineListView::rowIconKey(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, IconKeyRole).toString() : QString();
}

void HeadlineListView::setRowIcon(int row, const QString& smallIcon) {
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        item->setData(0, IconKeyRole, smallIcon);
        item->setIcon(0, iconForKey(smallIcon));
    }
}

// The engine's page and its settings; runs once, with the first page shown
// (ReadingPaneStart.cpp has the blank pane before it).
void ReadingPane::startEngine() {
    if (m_engine)
        return;
    m_engine = true;
    m_blankPending = false; // the engine's own navigation takes over
    keepFocusThroughEngineStart();
    setPage(new ReadingPage(this));
    // The generated page is code page 936 text and declares no charset.
    page()->settings()->setDefaultTextEncoding(QStringLiteral("GBK"));
}

void ReadingPane::navigate(const QString& pathOrAddress) {
    m_last = pathOrAddress;
    const QFileInfo file(pathOrAddress);
    const QUrl url = file.isAbsolute() && file.exists() ? QUrl::fromLocalFile(pathOrAddress)
                                                        : QUrl::fromUserInput(pathOrAddress);
    if (!m_engine && url == QUrl(QStringLiteral("about:blank"))) {
        showBlank();
        return;
    }
    startEngine();
    // Settings apply to the next load, so they are set before it starts.
    ReadingPage::applySettings(page()->settings(), url);
    load(url);
}

ReadingPage::ReadingPage(QObject* parent) : QWebEnginePage(parent) {
    connect(this, &QWebEnginePage::urlChanged, this,
            [this](const QUrl& url) { m_showingGenerated = isGeneratedPage(url); });
    connect(this, &QWebEnginePage::loadFinished, this, [this] {
        m_pending.clear();
        m_showingGenerated = isGeneratedPage(url());
    });
}

bool ReadingPage::isGeneratedPage(const QUrl& url) {
    return url.isLocalFile() && QFileInfo(url.toLocalFile()) == QFileInfo(clsItem::pagePath());
}

void ReadingPage::applySettings(QWebEngineSettings* settings, const QUrl& url) {
    const bool generated = isGeneratedPage(url);
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, !generated);
    // A local page may not reach remote addresses by default; the channel
    // page must, for the pictures and frames in its feed texts.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, generated);
}

bool ReadingPage::startedByUser(NavigationType type) {
    switch (type) {
    case NavigationTypeLinkClicked:
    case NavigationTypeTyped:
    case NavigationTypeFormSubmitted:
    case NavigationTypeBackForward:
    case NavigationTypeReload:
        return true;
    default: // redirects (meta refresh included) and anything else
        return false;
    }
}

bool ReadingPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (!isMainFrame)
        return true; // frames inside the page stay inside it
    if (!startedByUser(type)) {
        // A redirect of the user's own load goes on (a server moving a
        // headline's page); one that comes from the channel page does not.
        const bool fromChannelPage =
            m_pending.isEmpty() ? m_showingGenerated : isGeneratedPage(m_pending);
        if (fromChannelPage) {
            ++m_refused;
            return false;
        }
    } else {
        if ((type == NavigationTypeLinkClicked || type == NavigationTypeTyped) &&
            isMediaFile(url)) {
            // An episode's audio or video (an enclosure on the channel page,
            // or a headline whose only link is its file) goes to the user's
            // own player, never into the pane.
            QDesktopServices::openUrl(url);
            return false;
        }
        m_pending = url;
    }
    applySettings(settings(), url);
    return true;
}

bool ReadingPage::isMediaFile(const QUrl& url) {
    const QString name = url.fileName();
    if (name.isEmpty())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return type.name().startsWith(QLatin1String("audio/")) ||
           type.name().startsWith(QLatin1String("video/"));
}

ChannelTreeView::ChannelTreeView(QWidget* parent) : QTreeWidget(parent) {
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

void ChannelTreeView::setHighlight(QTreeWidgetItem* node) {
    if (m_highlight == node)
        return;
    if (m_highlight)
        m_highlight->setBackground(0, QBrush());
    m_highlight = node;
    if (m_highlight)
        m_highlight->setBackground(0, palette().brush(QPalette::Highlight).color().lighter(160));
}

void ChannelTreeView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QLatin1String(HeadlineListView::kHeadlineMime)) ||
        event->mimeData()->hasText() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ChannelTreeView::dragMoveEvent(QDragMoveEvent* event) {
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    setHighlight(node);
    // A headline over a channel or web page is offered as a link, elsewhere
    // as a copy: the dragged list shows a different icon for each.
    const bool overEntry =
        node && node->data(0, ImageRole).toInt() != int(artwork::TreeImage::Folder);
    if (event->mimeData()->hasFormat(QLatin1String(HeadlineListView::kHeadlineMime)) &&
        (event->possibleActions() & Qt::LinkAction)) {
        event->setDropAction(overEntry ? Qt::LinkAction : Qt::CopyAction);
        event->accept();
        return;
    }
    event->acceptProposedAction();
}

void ChannelTreeView::dragLeaveEvent(QDragLeaveEvent*) {
    setHighlight(nullptr);
}

void ChannelTreeView::dropEvent(QDropEvent* event) {
    setHighlight(itemAt(event->position().toPoint()));
    QTreeWidgetItem* node = m_highlight;
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(QLatin1String(HeadlineListView::kHeadlineMime))) {
        const QStringList parts =
            QString::fromUtf8(data->data(QLatin1String(HeadlineListView::kHeadlineMime)))
                .split(QLatin1Char('\n'));
        if (node)
            emit headlineDropped(node, parts.value(0), parts.value(1));
    } else {
        const QString text = data->hasText()   ? data->text()
                             : data->hasUrls() ? data->urls().value(0).toString()
                                               : QString();
        emit textDropped(node, text);
    }
    setHighlight(nullptr);
    event->acceptProposedAction();
}
