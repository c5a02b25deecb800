// The channel tree pane: opening entries, new entries, properties, deletion,
// drops, and the captions with their counts of new items. Every change goes
// to the tree first, is saved at once, and is then mirrored node by node.

#include "app/MessageBoxes.h"
#include "app/NewsPaneRules.h"
#include "app/PaneWidgets.h"
#include "app/StatusTexts.h"
#include "app/UpdateScheduler.h"
#include "app/frmMain.h"
#include "controls/InfoHeader.h"
#include "core/feed/DeferredLists.h"
#include "core/feed/NewsLists.h"
#include "core/tree/clsItem.h"
#include "dialogs/PropertyDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>

static_assert(int(frmMain::NodeKeyRole) == int(ChannelTreeView::KeyRole) &&
                  int(frmMain::NodeImageRole) == int(ChannelTreeView::ImageRole),
              "the window and its tree view read a node's key and image alike");

namespace {

artwork::TreeImage nodeImage(const QTreeWidgetItem* node) {
    return artwork::TreeImage(node ? node->data(0, frmMain::NodeImageRole).toInt() : 0);
}

// The reading pane as long as no later choice of the user took it over: a
// page written after a wait must not replace what the user went on to.
class PaneWhileChosen : public BrowserPane {
public:
    PaneWhileChosen(BrowserPane& pane, const quint64& current)
        : m_pane(pane), m_current(current), m_serial(current) {}
    void navigate(const QString& pathOrAddress) override {
        if (m_current == m_serial)
            m_pane.navigate(pathOrAddress);
    }

private:
    BrowserPane& m_pane;
    const quint64& m_current;
    quint64 m_serial;
};

} // namespace

QString frmMain::nodeKey(const QTreeWidgetItem* node) {
    return node ? node->data(0, NodeKeyRole).toString() : QString();
}

bool frmMain::clipboardOffersAddress(QString* text) {
    const QString clip = QApplication::clipboard()->text();
    if (!clip.toUpper().startsWith(QLatin1String("HTTP")))
        return false;
    *text = clip;
    return true;
}

void frmMain::wireTreePane() {
    const auto on = [this](QAction* action, auto slot) {
        connect(action, &QAction::triggered, this, slot);
    };
    for (QAction* a : {actEditNew, actNew, actNewTopFolder})
        on(a, [this] { newTopFolder(); });
    for (QAction* a : {actEditNewFolder, actNewSubFolder})
        on(a, [this] { newSubFolder(); });
    for (QAction* a : {actEditNewRSS, actNewRSS})
        on(a, [this] {
            blnOfferClipboard = true;
            newChannel();
        });
    for (QAction* a : {actEditNewPageWeb, actNewPageWeb})
        on(a, [this] {
            blnOfferClipboard = true;
            newWebPage();
        });
    for (QAction* a : {actEditProperties, actUpdateProperties, actFileProperties, actProperties})
        on(a, [this] {
            blnOfferClipboard = false;
            editSelected();
        });
    for (QAction* a : {actEditDelete, actUpdateDelete, actDelete})
        on(a, [this] { deleteSelected(); });
    on(actExpandAll, [this] { trvProjects->expandAll(); });
    on(actCollapseAll, [this] { trvProjects->collapseAll(); });

    connect(trvProjects, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { nodeClicked(node); });
    connect(trvProjects, &ChannelTreeView::headlineDropped, this,
            [this](QTreeWidgetItem* node, const QString& address, const QString& title) {
                if (ListView1->selectedItems().isEmpty())
                    return;
                dropHeadline(node, address, title, nodeKey(node));
                node->setExpanded(true);
            });
    connect(trvProjects, &ChannelTreeView::textDropped, this, &frmMain::oleDragDrop);
    trvProjects->installEventFilter(this);
    trvProjects->viewport()->installEventFilter(this);
    // A page that could not be opened completes no navigation: nothing is marked read.
    connect(brwRSS, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok)
            afterNavigate(brwRSS->url().toString());
    });
}

void frmMain::oleDragDrop(QTreeWidgetItem* node, const QString& text) {
    if (!isFolderNode(node))
        return; // only folders take data from other programs
    dropText(node, text, nodeKey(node));
    node->setExpanded(true);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == trvProjects && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QTreeWidgetItem* node = trvProjects->currentItem();
        if (node && key->key() == Qt::Key_Delete) {
            deleteSelected();
            return true;
        }
        if (node && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            showEntry(nodeKey(node), node->text(0));
            return true;
        }
    } else if (watched == trvProjects->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        treeMouseDown(mouse->button(), mouse->position().toPoint());
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frmMain::isFolderNode(const QTreeWidgetItem* node) const {
    if (!node)
        return false;
    // The entry's kind decides: blue text also marks channels with news.
    const clsItemPtr entry = objProject ? objProject->objColItems.Search(nodeKey(node)) : nullptr;
    return entry ? entry->intType == clsItem::Folder
                 : nodeImage(node) == artwork::TreeImage::Folder;
}

void frmMain::nodeClicked(QTreeWidgetItem* node) {
    if (!node || isFolderNode(node))
        return;
    QTreeWidgetItem* selected = trvProjects->currentItem();
    if (!selected)
        selected = node;
    const QString key = nodeKey(selected);
    if (!key.startsWith(QLatin1String("RSS"))) {
        ++m_pageChoice;
        brwRSS->navigate(key); // a node that carries an address
        return;
    }
    Label1->hide();
    brwRSS->show();
    showEntry(key, selected->text(0));
}

void frmMain::treeMouseDown(Qt::MouseButton button, const QPoint& pos) {
    QTreeWidgetItem* node = trvProjects->itemAt(pos);
    bool enabled = node && !isFolderNode(node);
    // An update under way keeps them off, whatever the status line says now.
    if (tmrMergeRSS.isActive() || lblStatus->Caption().size() > 10 || objScheduler.updateUnderWay())
        enabled = false;
    for (QAction* a : {actUpdateSelected, actEditUpdate})
        a->setEnabled(enabled);
    if (button == Qt::RightButton && node) {
        trvProjects->setCurrentItem(node);
        popupTreeMenu(node, trvProjects->viewport()->mapToGlobal(pos));
    }
    if (!node) {
        trvProjects->clearSelection();
        trvProjects->setCurrentItem(nullptr);
    }
}

void frmMain::showEntry(const QString& key, const QString& caption) {
    if (key.isEmpty() || !objProject)
        return;
    const clsItemPtr entry = objProject->objColItems.Search(key);
    if (!entry)
        return;
    // Filling may wait for a channel's first download, and meanwhile the user
    // may choose another entry: only the one chosen last fills the lists (the
    // download is stored all the same).
    const quint64 chosen = ++m_listChoice;
    DeferredLists aside;
    std::shared_ptr<const DeferredLists> whole; // a large channel's rows, made on a worker
    NewsLists filled = aside.lists();
    filled.whole = &whole;
    if (!objProject->loadList(key, filled) || chosen != m_listChoice || entry->isRemoved())
        return;
    NewsLists lists{*ListView1, *ListView2, *lsmRSS};
    (whole ? *whole : aside).applyTo(lists);
    m_shownKey = key;
    strHomeKey = key;
    strHomeText = caption;
    // The summary of a headline of the entry shown before is not this one's.
    Label11->clear();
    showSummary(false);
    if (entry->intType == clsItem::RssChannel && entry->objRSS.objColChannels.Count() == 0) {
        // A site's address: its page may name the feed (frmMainDiscovery.cpp).
        if (followDiscoveredFeed(entry, caption))
            return;
        // Nothing could be read: the page being read stays, the status line says why.
        setStatus(statusTexts::channelNotRead(entry->strTitle, entry->lastFailure(),
                                              entry->discoveredFeeds()));
        return;
    }
    openInPane(key, caption);
}

void frmMain::openInPane(const QString& key, const QString& /*caption*/) {
    enableMergeTimer(false);
    ++m_pageChoice;
    PaneWhileChosen pane(*brwRSS, m_pageChoice);
    if (!objProject->loadHTML(key, pane))
        return; // the merge timer stays paused until the next operation resumes it
    // A walk's step still fetching keeps its "正在更新此频道" line.
    if (!objScheduler.fetchUnderWay())
        setStatus(QString());
    enableMergeTimer(true);
}

bool frmMain::editEntry(clsItem& entry, PropertyDialog& dialog, bool withAddress) {
    enableMergeTimer(false);
    dialog.strName = entry.strTitle;
    if (withAddress) {
        dialog.strURL = entry.strURL;
        dialog.strUser = entry.strUser;
        dialog.strPassword = entry.strPassword;
    }
    dialog.loadValues();
    QString clip;
    if (withAddress && blnOfferClipboard && clipboardOffersAddress(&clip))
        dialog.txtURL->setText(clip);
    dialog.exec();
    bool accepted = false;
    if (!dialog.blnCancel) {
        entry.strTitle = dialog.strName;
        if (withAddress) {
            entry.strURL = dialog.strURL;
            entry.strUser = dialog.strUser;
            entry.strPassword = dialog.strPassword;
        }
        accepted = true;
    }
    enableMergeTimer(true);
    return accepted;
}

bool frmMain::editFolder(clsItem& entry) {
    frmUpdateFolder dialog(this);
    return editEntry(entry, dialog, false);
}

bool frmMain::editChannel(clsItem& entry) {
    frmUpdateRSS dialog(this);
    return editEntry(entry, dialog, true);
}

bool frmMain::editWebPage(clsItem& entry) {
    frmUpdatePageWeb dialog(this);
    return editEntry(entry, dialog, true);
}

void frmMain::editSelected() {
    QTreeWidgetItem* node = trvProjects->currentItem();
    if (!node || !objProject)
        return;
    const clsItemPtr entry = objProject->objColItems.Search(nodeKey(node));
    if (!entry)
        return;
    bool accepted = false;
    switch (entry->intType) {
    case clsItem::Folder:
        accepted = editFolder(*entry);
        break;
    case clsItem::WebPage:
        accepted = editWebPage(*entry);
        break;
    case clsItem::RssChannel:
        accepted = editChannel(*entry);
        break;
    default:
        break;
    }
    if (!accepted)
        return;
    saveTree();
    if (QTreeWidgetItem* still = nodeByKey(entry->strKey)) {
        still->setText(0, entry->strTitle);
        // A channel's caption keeps its count of new items (read from the
        // stored copy of a changed address).
        refreshCaption(still, entry->strKey);
    }
}

void frmMain::newTopFolder() {
    clsItem fresh;
    if (!editFolder(fresh))
        return;
    const clsItemPtr added =
        objProject->objColItems.Add(clsItem::Folder, fresh.strTitle, {}, {}, {});
    if (!added)
        return;
    saveTree();
    trvProjects->clearSelection();
    trvProjects->setCurrentItem(nullptr);
    addTreeNode(nullptr, added->strKey, added->strTitle, artwork::TreeImage::Folder);
}

void frmMain::addNewEntry(qint32 kind, PropertyDialog& dialog) {
    clsItem fresh;
    if (!editEntry(fresh, dialog, kind != clsItem::Folder))
        return;
    QTreeWidgetItem* parentNode = trvProjects->currentItem();
    if (parentNode && !parentNode->isSelected())
        parentNode = nullptr;
    colItems* level = &objProject->objColItems;
    // Channels and web pages hold no entries: with one selected, the new
    // entry goes beside it, into the folder that holds it.
    if (parentNode && !isFolderNode(parentNode))
        parentNode = parentNode->parent();
    if (parentNode) {
        const clsItemPtr parent = objProject->objColItems.Search(nodeKey(parentNode));
        if (!parent || parent->intType != clsItem::Folder)
            parentNode = nullptr;
        else
            level = &parent->objColItems;
    }
    const clsItemPtr added =
        level->Add(kind, fresh.strTitle, fresh.strURL, fresh.strUser, fresh.strPassword);
    if (!added)
        return;
    saveTree();
    using artwork::TreeImage;
    const TreeImage image = kind == clsItem::Folder       ? TreeImage::Folder
                            : kind == clsItem::RssChannel ? TreeImage::RssChannel
                                                          : TreeImage::WebPage;
    addTreeNode(parentNode, added->strKey, added->strTitle, image);
}

void frmMain::newSubFolder() {
    frmUpdateFolder dialog(this);
    addNewEntry(clsItem::Folder, dialog);
}

void frmMain::newChannel() {
    frmUpdateRSS dialog(this);
    addNewEntry(clsItem::RssChannel, dialog);
}

void frmMain::newWebPage() {
    frmUpdatePageWeb dialog(this);
    addNewEntry(clsItem::WebPage, dialog);
}

void frmMain::deleteSelected() {
    QTreeWidgetItem* node = trvProjects->currentItem();
    if (!node || !objProject)
        return;
    if (!messageBoxes::askYesNo(this, QStringLiteral("确定删除此项信息:") + node->text(0)))
        return;
    const QString key = nodeKey(node);
    const clsItemPtr shown = objProject->objColItems.Search(m_shownKey);
    objProject->removeItem(key);
    delete node;
    saveTree();
    // The entry listed left with it (or with its folder): its headlines,
    // summary and page go too, and a load of it still waiting shows nothing.
    if (!m_shownKey.isEmpty() && (!shown || shown->isRemoved()))
        clearShownEntry();
}

void frmMain::clearShownEntry() {
    ++m_listChoice;
    ++m_pageChoice;
    m_shownKey.clear();
    if (objProject && objProject->objColItems.Search(strHomeKey) == nullptr) {
        strHomeKey.clear();
        strHomeText.clear();
    }
    ListView1->clear();
    ListView2->clear();
    lsmRSS->clear();
    Label11->clear();
    showSummary(false);
    brwRSS->navigate(QStringLiteral("about:blank"));
}

clsItemPtr frmMain::addDroppedPage(const QString& targetKey, const QString& title,
                                   const QString& address, bool* intoFolder) {
    *intoFolder = false;
    if (!objProject)
        return nullptr;
    // No entry for the target: the top level; a folder: its children;
    // anything else takes nothing.
    const clsItemPtr parent = objProject->objColItems.Search(targetKey);
    colItems* level = &objProject->objColItems;
    if (parent) {
        if (parent->intType != clsItem::Folder)
            return nullptr;
        level = &parent->objColItems;
        *intoFolder = true;
    }
    const clsItemPtr added = level->Add(clsItem::WebPage, title, address, {}, {});
    if (added)
        saveTree();
    return added;
}

void frmMain::dropHeadline(QTreeWidgetItem* node, const QString& address, const QString& title,
                           const QString& targetKey) {
    if (!newsRules::opensFromFeed(address))
        return; // a feed's javascript: or data: address never becomes a page to open
    bool intoFolder = false;
    const clsItemPtr added = addDroppedPage(targetKey, title, address, &intoFolder);
    // The node carries the entry's tree key, so it can be deleted and edited.
    if (added && node && !node->text(0).startsWith(QLatin1String("http://")))
        addTreeNode(intoFolder ? node : nullptr, added->strKey, title, artwork::TreeImage::WebPage);
}

void frmMain::dropText(QTreeWidgetItem* node, const QString& text, const QString& targetKey) {
    bool intoFolder = false;
    if (const clsItemPtr added = addDroppedPage(targetKey, text, text, &intoFolder))
        addTreeNode(intoFolder ? node : nullptr, added->strKey, text, artwork::TreeImage::WebPage);
}

QTreeWidgetItem* frmMain::nodeByKey(const QString& key) const {
    for (QTreeWidgetItemIterator it(trvProjects); *it; ++it)
        if (nodeKey(*it) == key)
            return *it;
    return nullptr;
}

QTreeWidgetItem* frmMain::addTreeNodeByKey(const QString& parentKey, const QString& key,
                                           const QString& text, artwork::TreeImage image) {
    QTreeWidgetItem* parent = nodeByKey(parentKey);
    if (!parent || nodeByKey(key))
        return nullptr;
    const QBrush colour = parent->foreground(0);
    QTreeWidgetItem* node = addTreeNode(parent, key, text, image);
    parent->setForeground(0, colour);
    return node;
}

void frmMain::afterNavigate(const QString& address) {
    if (blnLoadingTree || !objProject)
        return;
    objProject->markReadRSS(address);
    refreshCaptions();
}
