// The generated page of a folder or channel, and the main window's lists for
// an entry.

#include "core/feed/DeferredLists.h"
#include "core/feed/NewsLists.h"
#include "core/feed/PageFile.h"
#include "core/tree/EntryHold.h"
#include "core/tree/FeedWork.h"
#include "core/tree/SaveFailures.h"
#include "core/tree/clsItem.h"
#include "core/tree/clsProject.h"
#include "core/tree/modTypes.h"
#include "platform/Cp936.h"
#include "platform/SafeFile.h"

#include <QScopedValueRollback>

namespace {

const char kPageCharset[] = "<meta http-equiv='Content-Type' content='text/html; charset=GBK'>";

// The page's style sheet, line by line.
const char* const kStyle[] = {
    "<STYLE>",
    "    BODY",
    "    {",
    "        background-attachment: fixed;",
    "        background-position: 97% bottom;",
    "        background-image: url();",
    "        background-repeat: no-repeat;",
    "        padding: 5px;",
    "        font-family: Georgia;",
    "        font-size: 80%;",
    "    }",
    "    HR",
    "    {",
    "        color: #993300;",
    "    }",
    "    .banner",
    "    {",
    "        color: #FFFFFF;",
    "        background: #808080;",
    "        border: 3px double;",
    "        padding: 10px;",
    "        font-size:10px;",
    "    }",
    "    .banner A:link,",
    "    .banner A: visited",
    "    {",
    "        color: #FFF;",
    "        text-decoration: none;",
    "    }",
    "    .banner :hover,",
    "    .banner A: active",
    "    {",
    "        color: #FFF;",
    "        text-decoration: underline;",
    "    }",
    "    .channelName",
    "    {",
    "        font-variant: small-caps;",
    "        font-size: 125%;",
    "    }",
    "    .channelName A",
    "    {",
    "        color: #FFF;",
    "    }",
    "    .channelDescription",
    "    {",
    "        font-size: 110%;",
    "    }",
    "    .channelDetails",
    "    {",
    "        color: #FFF;",
    "        margin-left: 20px;",
    "        margin-right: 20px;",
    "        margin-bottom: 10px;",
    "        font-style: italic;",
    "    }",
    "    .channelDetails A",
    "    {",
    "        color: #FFF;",
    "    }",
    "    .feedItemCountInfo",
    "    {",
    "        font-style: italic;",
    "    }",
    "    .lastUpdateTime",
    "    {",
    "            font-size:10px; ",
    "    }",
    "    .itemList",
    "    {",
    "        font-family: Bookman;",
    "        color: #330033;",
    "    }",
    "    .itemList A: link",
    "    {",
    "        color: #CC3300;",
    "        font-weight: bold;",
    "        text-decoration: none;",
    "    }",
    "    .itemList A: visited",
    "    {",
    "        color: #CC3300;",
    "        font-weight: normal;",
    "        text-decoration: none;",
    "    }",
    "    .itemList A:active,",
    "    .itemList A: hover",
    "    {",
    "       color: #FFF;",
    "       background: #CC3300;",
    "       padding: 2px;",
    "       text-decoration: none;",
    "    }",
    "    .itemTitle",
    "    {",
    "        font-size: 100%;",
    "    }",
    "    .itemTitle A",
    "    {",
    "        text-decoration: none;",
    "    }",
    "    .itemDescription",
    "    {",
    "        margin-left: 20px;",
    "        margin-right: 20px;",
    "        font-size: 90%;",
    "    }",
    "    .itemDetails",
    "    {",
    "        font-style: italic;",
    "        font-size: 80%;",
    "    }",
    "</STYLE>",
};
static_assert(std::size(kStyle) == 113);

} // namespace

QString clsItem::pagePath() {
    return modTypes::programDir() + QStringLiteral("/ZAZariro.html");
}

void clsItem::writeStyle(PageFile& file) {
    for (const char* line : kStyle)
        file.write(QLatin1String(line));
}

clsItem::PageDocuments clsItem::pageDocuments() {
    const EntryHold hold(*this);
    PageDocuments documents;
    if (intType == Folder) {
        // A copy of the level: loading a channel may let events change the tree.
        const std::vector<clsItemPtr> children(objColItems.begin(), objColItems.end());
        for (const clsItemPtr& child : children) {
            if (child->intType != RssChannel || child->isRemoved())
                continue;
            {
                const QScopedValueRollback<bool> aside(child->m_wantAside, true);
                child->Load(false);
            }
            // Taken at once: a later child's load may let a handler empty this one.
            documents.push_back(child->asideOrCopy());
        }
    } else if (intType == RssChannel) {
        documents.push_back(asideOrCopy());
    }
    return documents;
}

std::shared_ptr<const clsRSS> clsItem::asideCopy() {
    // The copy differs from the document at most in states (a write brings
    // it up to date); a change that was not stored would otherwise show in
    // the lists.
    if (m_aside && !m_aside->sameItemStates(objRSS))
        m_aside.reset();
    return m_aside;
}

std::shared_ptr<const clsRSS> clsItem::asideOrCopy() {
    // Made here, the copy is kept aside too: the listing, the page and the
    // next write of the same document need not copy it again.
    if (!asideCopy())
        m_aside = feedwork::share(new clsRSS(objRSS.copy()));
    return m_aside;
}

void clsItem::writePage(PageFile& file, const QString& title, const PageDocuments& documents) {
    file.write(QLatin1String("<html>"));
    file.write(QLatin1String("<head>"));
    // The page is written in code page 936 (clsProject::loadHTML); said here,
    // a browser reads every character as the headline list shows it instead
    // of guessing, and what the code page cannot hold is written as a
    // character reference.
    file.write(QLatin1String(kPageCharset));
    file.write(QString(QLatin1String("<title>") + title + QLatin1String("</title>")));
    writeStyle(file);
    file.write(QLatin1String("</head>"));
    file.write(QLatin1String("<body>"));
    for (const std::shared_ptr<const clsRSS>& rss : documents)
        rss->writeHTML(file);
    file.write(QLatin1String("</body>"));
    file.write(QLatin1String("</html>"));
}

bool clsItem::writeHTML(PageFile& file) {
    const PageDocuments documents = pageDocuments();
    writePage(file, strTitle, documents);
    return true;
}

bool clsItem::loadList(NewsLists& lists) {
    const EntryHold hold(*this);
    lists.headlines.clear();
    lists.descriptions.clear();
    lists.lsmRSS.clear();
    switch (intType) {
    case Folder:
        for (const clsItemPtr& child : objColItems) {
            if (child->isRemoved())
                continue;
            lists.headlines.addRow(child->strKey, child->strTitle,
                                   child->intType == WebPage ? QStringLiteral("d")
                                                             : QStringLiteral("a"));
        }
        break;
    case RssChannel:
        if (!isRemoved()) {
            {
                // The worker that reads a large stored copy also copies it
                // for the listing and the page that follows.
                const QScopedValueRollback<bool> aside(m_wantAside, true);
                Load(false);
            }
            if (!isRemoved() && objRSS.itemCount() >= feedwork::kInlineItems)
                return listAside(lists);
            objRSS.loadList(strKey, lists);
        }
        break;
    case WebPage:
        lists.headlines.addRow(strKey, strTitle, QStringLiteral("d"));
        break;
    default:
        break;
    }
    lists.headlines.endOfRows();
    lists.descriptions.endOfRows();
    return true;
}

bool clsItem::listAside(NewsLists& lists) {
    // The walk through tens of thousands of items runs on a worker, from a
    // copy: the window may change the channel meanwhile.
    const std::shared_ptr<const clsRSS> copy = asideOrCopy();
    const QString key = strKey;
    const std::shared_ptr<const DeferredLists> made = feedwork::run([copy, key] {
        const std::shared_ptr<DeferredLists> rows = feedwork::share(new DeferredLists);
        NewsLists into = rows->lists();
        copy->loadList(key, into);
        return std::shared_ptr<const DeferredLists>(rows);
    });
    if (lists.whole)
        *lists.whole = made;
    else
        made->applyTo(lists);
    return true;
}

bool clsProject::loadList(const QString& strKey, NewsLists& lists) {
    const clsItemPtr item = objColItems.Search(strKey);
    return item ? item->loadList(lists) : false;
}

bool clsProject::loadHTML(const QString& strKey, BrowserPane& brwRSS) {
    const clsItemPtr item = objColItems.Search(strKey);
    if (!item)
        return false;
    if (item->intType == clsItem::WebPage) {
        brwRSS.navigate(item->strURL);
        return true;
    }
    const clsItem::PageDocuments documents = item->pageDocuments();
    const QString title = item->strTitle;
    const QString path = clsItem::pagePath();
    qint64 items = 0;
    for (const std::shared_ptr<const clsRSS>& rss : documents)
        items += rss->itemCount();
    // Characters the code page cannot hold become character references, so
    // every script shows correctly whatever encoding the pane assumes.
    const auto write = [documents, title, path] {
        PageFile file;
        clsItem::writePage(file, title, documents);
        return SafeFileWriter::writeFile(path, cp936::fromUnicode(file.text()));
    };
    // A large page is written on the lane while events run; of two pages
    // asked for meanwhile, the later one is what the file holds at the end.
    const bool written = feedwork::onLane(path, items) ? feedwork::inOrder(path, write) : write();
    if (!written) {
        saveFailures::report(saveFailures::File::Page, path);
        return false;
    }
    brwRSS.navigate(path);
    return true;
}
