// The new-item counts in the tree's channel captions. They are read from the
// channels' stored copies, which takes seconds for a large tree the first
// time, so the work is done in slices between which the window stays live.

#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "core/tree/clsItem.h"
#include "core/tree/modTypes.h"
#include "platform/EventWait.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);
// Longest stretch of caption work before the window handles its events again.
constexpr qint64 kCaptionSliceMs = 20;
// How soon the count of a channel being read is tried again.
constexpr int kBusyRetryMs = 50;
} // namespace

void frmMain::refreshCaptions() {
    // Counts may have changed anywhere: start again from the first node.
    m_captionQueue.clear();
    for (QTreeWidgetItemIterator it(trvProjects); *it; ++it)
        m_captionQueue.append(nodeKey(*it));
    m_captionNext = 0;
    continueCaptions();
}

void frmMain::continueCaptions() {
    if (m_captionsRunning)
        return; // asked for from an event loop inside a slice: the running slice goes on
    m_captionsRunning = true;
    m_captionTimer.stop();
    QHash<QString, QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(trvProjects); *it; ++it)
        nodes.insert(nodeKey(*it), *it);
    QElapsedTimer slice;
    slice.start();
    while (m_captionNext < m_captionQueue.size() && objProject) {
        const QString key = m_captionQueue.at(m_captionNext++);
        const quint64 waits = eventwait::waits();
        QTreeWidgetItem* node = nodes.value(key);
        if (node && !refreshCaption(node, key)) {
            // The channel is being read (a click on it, a merge): reading it
            // here as well would make that read start again. Its count is
            // taken once the read has ended.
            --m_captionNext;
            m_captionTimer.start(kBusyRetryMs);
            break;
        }
        // Reading a large stored copy lets events run: nodes may have gone.
        if (eventwait::waits() != waits) {
            nodes.clear();
            for (QTreeWidgetItemIterator it(trvProjects); *it; ++it)
                nodes.insert(nodeKey(*it), *it);
        }
        if (slice.elapsed() >= kCaptionSliceMs && m_captionNext < m_captionQueue.size()) {
            m_captionTimer.start(0);
            break;
        }
    }
    m_captionsRunning = false;
}

bool frmMain::refreshCaption(QTreeWidgetItem* node, const QString& key) {
    const clsItemPtr entry = objProject->objColItems.Search(key);
    if (!entry || entry->intType != clsItem::RssChannel)
        return true;
    if (entry->isBusy())
        return false;
    // A channel's stored copy is read again only when the entry does not
    // hold it as it is (not loaded, or changed by someone else since: its own
    // marks leave what it holds current). Nothing is fetched here: a channel
    // without a stored copy counts what memory holds, if anything, so a
    // refresh never starts a download (nor waits for one while the tree may
    // change under it).
    const bool stored = modTypes::fileExists(entry->localPath());
    if (!stored && entry->objRSS.objColChannels.Count() == 0)
        return true;
    if (stored && !entry->holdsStoredCopy()) {
        const quint64 waits = eventwait::waits();
        const bool loaded = entry->Load(false);
        // A large copy is read while events run: the node may have gone.
        if (eventwait::waits() != waits && !(node = nodeByKey(key)))
            return true;
        if (!loaded)
            return true;
    }
    const qint32 count = entry->countNewItems();
    QFont font = node->font(0);
    if (count == 0) {
        node->setText(0, entry->strTitle);
        node->setData(0, NodeImageRole, int(artwork::TreeImage::RssChannel));
        node->setIcon(0, treeIcon(artwork::TreeImage::RssChannel));
        font.setBold(false);
        node->setForeground(0, kBlack);
    } else {
        node->setText(0, entry->strTitle + QStringLiteral(" (") +
                             QLocale(QLocale::English).toString(qint64(count)) + QLatin1Char(')'));
        node->setData(0, NodeImageRole, int(artwork::TreeImage::RssChannelNews));
        node->setIcon(0, treeIcon(artwork::TreeImage::RssChannelNews));
        font.setBold(true);
        node->setForeground(0, kBlue);
    }
    node->setFont(0, font);
    return true;
}
