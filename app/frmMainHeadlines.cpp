// The user's commands on headlines: the headline list's context menu (mark
// read, mark unread, delete, mark all read), the Delete key in the list, and
// "全部标记为已读" in the tree's context menu. The states change in the tree
// (clsProject); this file only finds the rows and refreshes what shows them.

#include "app/EventHook.h"
#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "controls/CTooltip.h"
#include "core/tree/HeadlineRemoval.h"
#include "core/tree/clsItem.h"

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QTreeWidget>

#include <algorithm>

void frmMain::wireHeadlineCommands() {
    mnuHeadline = new QMenu(ListView1);
    actMarkRead = mnuHeadline->addAction(QStringLiteral("标记为已读(&R)"));
    actMarkUnread = mnuHeadline->addAction(QStringLiteral("标记为未读(&U)"));
    actDeleteHeadline = mnuHeadline->addAction(QStringLiteral("删除新闻(&D)"));
    mnuHeadline->addSeparator();
    actMarkAllRead = mnuHeadline->addAction(QStringLiteral("全部标记为已读(&A)"));
    connect(actMarkRead, &QAction::triggered, this, [this] { markSelectedHeadlines(true); });
    connect(actMarkUnread, &QAction::triggered, this, [this] { markSelectedHeadlines(false); });
    connect(actDeleteHeadline, &QAction::triggered, this, &frmMain::deleteSelectedHeadlines);
    connect(actMarkAllRead, &QAction::triggered, this, [this] { markAllRead(m_shownKey); });

    // The menu opens on the right button's press, as the tree's does; the
    // context-menu request (the keyboard's menu key, or the one the window
    // system sends after that press) opens it when it is not up already.
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { headlineContextMenu(pos); });
    ListView1->viewport()->installEventFilter(new EventHook(this, [this](QEvent* event) {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        headlineContextMenu(mouse->position().toPoint());
        return true;
    }));
    // The Delete key deletes headlines here; the tree's own Delete deletes entries.
    ListView1->installEventFilter(new EventHook(this, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
            return false;
        deleteSelectedHeadlines();
        return true;
    }));

    // The tree's context menu: the 编辑 menu's entries and, for a channel or
    // a folder, marking all its headlines read.
    mnuTree = new QMenu(trvProjects);
    mnuTree->addActions(mnuProject->actions());
    mnuTree->addSeparator();
    actTreeMarkAllRead = mnuTree->addAction(QStringLiteral("全部标记为已读(&A)"));
    connect(actTreeMarkAllRead, &QAction::triggered, this,
            [this] { markAllRead(nodeKey(trvProjects->currentItem())); });
}

void frmMain::popupTreeMenu(QTreeWidgetItem* node, const QPoint& globalPos) {
    const clsItemPtr entry = objProject ? objProject->objColItems.Search(nodeKey(node)) : nullptr;
    actTreeMarkAllRead->setEnabled(entry && entry->intType != clsItem::WebPage);
    mnuTree->popup(globalPos);
}

QStringList frmMain::selectedHeadlines() const {
    QList<int> rows;
    for (QTreeWidgetItem* item : ListView1->selectedItems()) {
        const int row = ListView1->indexOfTopLevelItem(item);
        // Headline rows only: an entry row of a folder's listing has no state.
        if (row >= 0 && !item->text(1).isEmpty())
            rows << row;
    }
    std::sort(rows.begin(), rows.end());
    QStringList links;
    for (const int row : rows)
        links << ListView1->rowKey(row);
    return links;
}

QList<int> frmMain::headlineRows(const QStringList& links) const {
    const QSet<QString> wanted(links.cbegin(), links.cend());
    QList<int> rows;
    for (int row = 0; row < ListView1->topLevelItemCount(); ++row)
        if (!ListView1->topLevelItem(row)->text(1).isEmpty() &&
            wanted.contains(ListView1->rowKey(row)))
            rows << row;
    return rows;
}

void frmMain::headlineContextMenu(const QPoint& pos) {
    if (mnuHeadline->isVisible())
        return;
    // The clicked row becomes the selection, unless it is part of it already.
    if (QTreeWidgetItem* item = ListView1->itemAt(pos); item && !item->isSelected()) {
        ListView1->setCurrentItem(item);
        item->setSelected(true);
    }
    const bool headlines = !selectedHeadlines().isEmpty();
    for (QAction* action : {actMarkRead, actMarkUnread, actDeleteHeadline})
        action->setEnabled(headlines);
    const clsItemPtr shown = objProject ? objProject->objColItems.Search(m_shownKey) : nullptr;
    actMarkAllRead->setEnabled(shown && shown->intType != clsItem::WebPage);
    mnuHeadline->popup(ListView1->viewport()->mapToGlobal(pos));
}

// The rows are taken by their addresses and found again afterwards: reading
// a channel back may let window events run, and the list change meanwhile.

void frmMain::markSelectedHeadlines(bool read) {
    const QStringList links = selectedHeadlines();
    if (links.isEmpty() || !objProject)
        return;
    // The shown channel may have been unloaded by a merge since it was listed.
    objProject->loadedChannel(m_shownKey);
    if (read)
        objProject->markReadRSS(links);
    else
        objProject->markUnreadRSS(links);
    for (const int row : headlineRows(links))
        ListView1->setRowIcon(row, read ? QStringLiteral("b") : QStringLiteral("c"));
    refreshCaptions();
}

void frmMain::deleteSelectedHeadlines() {
    const QStringList links = selectedHeadlines();
    const QString shown = m_shownKey;
    if (links.isEmpty() || !objProject || !objProject->loadedChannel(shown) || shown != m_shownKey)
        return;
    QStringList deleted, keys;
    for (const QString& link : links) {
        const QStringList items = objProject->headlineKeys(shown, link);
        keys += items;
        if (!items.isEmpty())
            deleted << link;
    }
    headlineRemoval::removeItems(*objProject, keys);
    const QList<int> rows = headlineRows(deleted);
    if (rows.isEmpty())
        return;
    // The row and its description go together, from the bottom up so that
    // the positions still to remove stay right.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        ListView1->removeRow(*it);
        ListView2->removeRow(*it);
    }
    lngHoverRow = 0;
    if (objTooltip)
        objTooltip->Destroy();
    // The row that took the first deleted one's place is selected, not opened.
    const int next = std::min(rows.first(), ListView1->topLevelItemCount() - 1);
    if (next >= 0) {
        ListView1->setCurrentItem(ListView1->topLevelItem(next));
        ListView1->topLevelItem(next)->setSelected(true);
    }
    // The channel's page shows the headline too: written again when shown.
    if (brwRSS->lastTarget() == clsItem::pagePath())
        openInPane(shown, QString());
    refreshCaptions();
}

void frmMain::markAllRead(const QString& key) {
    if (key.isEmpty() || !objProject)
        return;
    const QStringList written = objProject->markAllReadRSS(key);
    if (written.contains(m_shownKey)) {
        // Rows of a long listing still waiting for their slice are marked too.
        ListView1->showAllRows();
        for (int row = 0; row < ListView1->topLevelItemCount(); ++row)
            if (!ListView1->topLevelItem(row)->text(1).isEmpty())
                ListView1->setRowIcon(row, QStringLiteral("b"));
    }
    refreshCaptions();
}
