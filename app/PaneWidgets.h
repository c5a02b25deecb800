#pragma once

// The main window's lists and reading pane, as the tree and the feed
// documents fill and drive them.

#include "app/Artwork.h"
#include "controls/ListMultiple.h"
#include "core/feed/NewsLists.h"

#include <QHash>
#include <QListView>
#include <QSet>
#include <QStringListModel>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

class QDrag;
class QWebEngineSettings;

class DescriptionListView;

// ListView1: the headline list in report view; rows keyed, with a small icon.
//
// A listing (clear, the rows, endOfRows) shows its rows when it ends: a row
// already in the view reports every field set on it, which made a channel of
// tens of thousands of headlines freeze the window. A long listing then
// shows its first rows at once and the others in slices, between which the
// window handles its events. Rows added outside a listing show at once.
//
// A click on a column's header sorts the rows by it ("标题" by title, "时间"
// by the date the text names, newest first); a second click on the same
// header reverses the order. A new listing starts in the order it was added.
// The description list given to the list is kept in the shown order.
class HeadlineListView : public QTreeWidget, public HeadlineList {
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1, IconKeyRole };
    enum Column { TitleColumn = 0, DateColumn = 1 };
    explicit HeadlineListView(QWidget* parent = nullptr);
    ~HeadlineListView() override;

    void clear() override;
    bool addRow(const QString& key, const QString& text, const QString& smallIcon) override;
    bool takeRows(const QList<ListedRow>& rows, const QSet<QString>& keys) override;
    void setColumn2(const QString& text) override;
    void endOfRows() override;

    // Rows of the last listing still waiting for their slice.
    qsizetype rowsToShow() const { return m_pending.size() - m_shownPending; }
    // Shows them all now.
    void showAllRows();
    // Rows shown at once when a listing ends, then per slice.
    static constexpr qsizetype kFirstRows = 1000;
    static constexpr qsizetype kSliceRows = 2000;

    void setDescriptionList(DescriptionListView* descriptions) { m_descriptions = descriptions; }
    // As a click on the column's header does. Sorting a long list lets
    // window events run while the order is worked out.
    void sortByHeader(int column);
    // The column sorted by and whether the order is reversed; -1 while the
    // rows are in the order they were added.
    int sortColumn() const { return m_sortColumn; }
    bool sortReversed() const { return m_sortReversed; }

    // A dragged headline carries its address and title.
    static constexpr const char* kHeadlineMime = "application/x-quillfeed-headline";
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

    // The drag's icon is a picture per drop action, when the window gave
    // them: "dragPicture" away from the tree's entries (copy, or no drop),
    // "dragPictureOverEntry" over a channel or web page (link, as the tree
    // proposes there). Null when no row is selected.
    QDrag* makeDrag();
    void startDrag(Qt::DropActions supportedActions) override;

    QString rowKey(int row) const;
    QString rowIconKey(int row) const;
    void setRowIcon(int row, const QString& smallIcon);
    // Takes the 0-based row out of the list; its key may be listed again.
    void removeRow(int row);

signals:
    // The last listing's rows are all shown.
    void allRowsShown();

private:
    void showInOrder(const QList<qsizetype>& order);
    void showSlice(qsizetype rows);
    void releaseSlice();

    QSet<QString> m_keys;
    QTreeWidgetItem* m_last = nullptr; // the row added last outside a listing
    bool m_listing = false;
    QList<ListedRow> m_pending;   // the listing's rows
    qsizetype m_shownPending = 0; // of which the first are shown
    QTimer m_slices;
    QList<QTreeWidgetItem*> m_released; // rows of a listing let go of, still to delete
    QTimer m_release;
    DescriptionListView* m_descriptions = nullptr;
    int m_sortColumn = -1;
    bool m_sortReversed = false;
    quint64 m_rowsVersion = 0; // counts changes of the rows, for a sort that waited
};

// trvProjects: the channel tree; takes headlines from the list and text
// from other programs, and reports the drop with the node under it.
class ChannelTreeView : public QTreeWidget {
    Q_OBJECT
public:
    // A node's key and its image's number (artwork::TreeImage).
    enum Role { KeyRole = Qt::UserRole + 1, ImageRole };

    explicit ChannelTreeView(QWidget* parent = nullptr);
    QTreeWidgetItem* dropHighlight() const { return m_highlight; }

signals:
    void headlineDropped(QTreeWidgetItem* node, const QString& address, const QString& title);
    void textDropped(QTreeWidgetItem* node, const QString& text);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setHighlight(QTreeWidgetItem* node);
    QTreeWidgetItem* m_highlight = nullptr;
};

// ListView2: hidden, one description per headline row, kept as texts in a
// string list model (no item per row). A listing's rows go in together when
// it ends; rows added outside a listing at once.
class DescriptionListView : public QListView, public DescriptionList {
    Q_OBJECT
public:
    explicit DescriptionListView(QWidget* parent = nullptr);
    void clear() override;
    void addRow(const QString& text) override;
    bool takeRows(const QStringList& rows) override;
    void endOfRows() override;

    int count() const { return m_model.rowCount(); }
    // The description of the 0-based row; empty when there is none.
    QString text(int row) const;
    void removeRow(int row) { m_model.removeRows(row, 1); }
    // The rows' texts in a new order: row i takes the text of row order[i].
    void reorder(const QList<qsizetype>& order);

private:
    QStringListModel m_model;
    bool m_listing = false;
    QStringList m_pending;
};

// brwRSS: the reading pane.
//
// Its browser engine starts with the first page the pane is asked to show.
// Starting it takes longer than building and showing the whole window, and
// holds more memory than the rest of the program; until then the pane is
// blank, as "about:blank" is, and a navigation to "about:blank" completes
// (loadFinished) once the pane has been painted. The members below that
// QWebEngineView also has stand in for its own while the pane is blank: the
// view's would start the engine with a plain page that lacks this pane's
// settings. (Those reached through a QWebEngineView pointer, as printing is,
// still do; the pane's first navigation then replaces that plain page.)
class ReadingPane : public QWebEngineView, public BrowserPane {
    Q_OBJECT
public:
    explicit ReadingPane(QWidget* parent = nullptr);
    // A path becomes a file address; anything else is taken as an address.
    void navigate(const QString& pathOrAddress) override;
    QString lastTarget() const { return m_last; }

    bool hasEngine() const { return m_engine; }
    // True while the blank page's completion may still be reported (once the
    // engine runs, it never is).
    bool blankPending() const { return m_blankPending && !m_engine; }
    // Starts the engine when it does not run yet.
    QWebEnginePage* page();
    void load(const QUrl& url);
    // While blank: "about:blank" once asked for, nothing before.
    QUrl url() const;
    QString title() const;
    // While blank there is no history to walk and nothing to stop; a reload
    // completes the blank page again.
    void back();
    void forward();
    void stop();
    void reload();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void startEngine();
    void keepFocusThroughEngineStart();
    void showBlank();
    void finishBlank();

    QString m_last;
    bool m_engine = false;
    bool m_blank = false;        // "about:blank" asked for while no engine runs
    bool m_blankPending = false; // its completion not reported yet
    bool m_painted = false;
};

// The pane's page: the generated channel page runs without scripts (feed
// text is written into it unescaped) but may show remote pictures and
// frames; web pages and headlines run with scripts. The channel page never
// navigates by itself: a refresh or redirect in a feed's text is refused,
// while the links the user follows still open.
class ReadingPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit ReadingPage(QObject* parent = nullptr);
    static bool isGeneratedPage(const QUrl& url);
    // Settings for the page about to load at url.
    static void applySettings(QWebEngineSettings* settings, const QUrl& url);
    // Navigations only a person starts (a click, an address, back, reload).
    static bool startedByUser(NavigationType type);
    // An address whose file name is an audio or video file's.
    static bool isMediaFile(const QUrl& url);
    int refusedNavigations() const { return m_refused; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    QUrl m_pending;                  // target of the load the user started, until it ends
    bool m_showingGenerated = false; // the channel page is the document shown
    int m_refused = 0;
};
