// The OPML group import: the menu entries that open the dialog, and the
// group it creates in the tree and in the tree view.

#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "core/opml/OpmlGroup.h"
#include "core/tree/clsItem.h"
#include "dialogs/frmXML.h"

#include <QAction>
#include <QLineEdit>
#include <QTreeWidget>

void frmMain::wireOpmlImport() {
    for (QAction* a : {actEditNewOpml, actNewOpml})
        connect(a, &QAction::triggered, this, &frmMain::showOpmlImport);
}

void frmMain::showOpmlImport() {
    if (opmlDialog)
        return; // one import at a time
    // The dialog lives on the stack for the length of exec(), and the group is built from it
    // through groupAccepted while it is still open. The merge timer stays off for the whole time
    // the dialog is open.
    frmXML dialog(this);
    QString clip;
    if (clipboardOffersAddress(&clip))
        dialog.opmltxt->setText(clip);
    opmlDialog = &dialog;
    connect(&dialog, &frmXML::groupAccepted, this, &frmMain::newopml);
    enableMergeTimer(false);
    dialog.exec();
    enableMergeTimer(true);
}

// The group folder is added at the top level and takes the name given to it. The rows checked in
// the dialog are then added beneath it.
void frmMain::newopml(const QString& opmltxt) {
    const clsItemPtr folder =
        objProject ? objProject->objColItems.Add(clsItem::Folder, opmltxt, {}, {}, {}) : nullptr;
    if (folder && !folder->strKey.isEmpty()) {
        trvProjects->clearSelection();
        trvProjects->setCurrentItem(nullptr);
        QTreeWidgetItem* node =
            addTreeNode(nullptr, folder->strKey, folder->strTitle, artwork::TreeImage::Folder);
        node->setForeground(0, QColor(0, 0, 255)); // as folders are shown at start-up
        if (opmlDialog) {
            // Maps each folder's key to its view node, so that a row finds its parent. A row whose
            // folder key is not mapped yet lands under the group's node. For example, a folder row
            // with key A is inserted here, and a later row with folderKey A is then placed under
            // A's node.
            QHash<QString, QTreeWidgetItem*> nodes{{folder->strKey, node}};
            for (const opml::Added& made :
                 opml::addRows(*objProject, folder->strKey, opmlDialog->checkedRows())) {
                const bool isFolder = made.entry->intType == clsItem::Folder;
                QTreeWidgetItem* madeNode = addTreeNode(
                    nodes.value(made.folderKey, node), made.entry->strKey, made.entry->strTitle,
                    isFolder ? artwork::TreeImage::Folder : artwork::TreeImage::RssChannel);
                if (isFolder)
                    nodes.insert(made.entry->strKey, madeNode);
            }
        }
        // One save for the whole group, after its last channel.
        saveTree();
        node->setExpanded(true);
    }
    // The dialog is accepted even when the folder could not be created, which ends its exec().
    if (opmlDialog)
        opmlDialog->accept();
}

void frmMain::newopmlRSS(const QString& opnode, const QString& opkey, const QString& optxt) {
    if (!objProject)
        return;
    // A single channel is added under the folder opnode. The tree is saved before its view node is
    // placed, and nothing changes when the channel is not made.
    const clsItemPtr channel = opml::addChannel(*objProject, opnode, opkey, optxt);
    if (!channel)
        return;
    saveTree();
    addTreeNodeByKey(opnode, channel->strKey, channel->strTitle, artwork::TreeImage::RssChannel);
}
