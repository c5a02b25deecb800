#pragma once

// The main window's lists as the tree and the feed documents fill them; the
// window implements these with widgets, tests and benchmarks in memory.

#include <QString>

#include <memory>

#include <QList>
#include <QSet>
#include <QStringList>

// One headline row as a listing holds it.
struct ListedRow {
    QString key, text, icon, column2;
    bool hasColumn2 = false; // setColumn2 was called for the row
};

// The visible headline list (report view): one row per headline or entry.
class HeadlineList {
public:
    virtual ~HeadlineList() = default;
    // Right after clear(): takes a whole listing's rows and their keys
    // (the non-empty ones, each once), sharing rather than copying them.
    // False: the caller adds them row by row.
    virtual bool takeRows(const QList<ListedRow>& /*rows*/, const QSet<QString>& /*keys*/) {
        return false;
    }
    virtual void clear() = 0;
    // Adds a row at the end; false (and no row) when a row with this
    // non-empty key exists already. An empty key is no key.
    virtual bool addRow(const QString& key, const QString& text, const QString& smallIcon) = 0;
    // Column 2 of the row last added.
    virtual void setColumn2(const QString& text) = 0;
    // The list holds every row of the entry shown: a list may keep the rows
    // added until then out of sight and show them together.
    virtual void endOfRows() {}
};

// The hidden description list: row n holds the description of headline row n.
class DescriptionList {
public:
    virtual ~DescriptionList() = default;
    // As HeadlineList::takeRows.
    virtual bool takeRows(const QStringList& /*rows*/) { return false; }
    virtual void clear() = 0;
    virtual void addRow(const QString& text) = 0;
    // As HeadlineList::endOfRows.
    virtual void endOfRows() {}
};

// The drawn news list: cleared when a list is filled; entries are found by
// headline key.
class DrawnNewsList {
public:
    virtual ~DrawnNewsList() = default;
    virtual void clear() = 0;
    // Caption font of the entry with that key; false when there is none.
    virtual bool setCaptionFont(const QString& key, bool bold, int size) = 0;
    // Caption style of the entry; colour as 0x00BBGGRR.
    virtual bool setCaption(const QString& key, bool bold, quint32 colour) = 0;
};

class DeferredLists;

struct NewsLists {
    HeadlineList& headlines;
    DescriptionList& descriptions;
    DrawnNewsList& lsmRSS;
    // Where a large channel's listing, made on a worker, is handed over
    // whole when the caller can take it so; then the three lists above are
    // left alone. Null: every row goes to the lists.
    std::shared_ptr<const DeferredLists>* whole = nullptr;
};

// The reading pane: navigates to a file path or an address.
class BrowserPane {
public:
    virtual ~BrowserPane() = default;
    virtual void navigate(const QString& pathOrAddress) = 0;
};
