// The headline list and the reading pane: single click (summary), double
// click (open), stepping through the headlines, the summary balloon, the
// history and address boxes, and the reading pane's toolbar.

#include "app/EventHook.h"
#include "app/NewsPaneRules.h"
#include "app/PaneLayout.h"
#include "app/PanePrinting.h"
#include "app/PaneWidgets.h"
#include "app/frmMain.h"
#include "controls/CTooltip.h"
#include "controls/SpliterBar.h"
#include "core/feed/FeedText.h"
#include "dialogs/PagePropertiesDialog.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QWebEngineHistory>

namespace {

int selectedRow(const HeadlineListView* list) {
    QTreeWidgetItem* current = list->currentItem();
    if (!current || !current->isSelected())
        return 0;
    return list->indexOfTopLevelItem(current) + 1;
}

} // namespace

void frmMain::wireNewsPane() {
    using newsRules::PaneToggle;
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* row) { headlineClicked(row); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { headlineDoubleClicked(); });
    // Moving through the list with the keys shows the summary as a click does.
    ListView1->installEventFilter(new EventHook(this, [this](QEvent* event) {
        if (event->type() == QEvent::KeyPress)
            m_rowByKeys = true;
        else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
            m_rowByKeys = false;
        return false;
    }));
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* row) {
        if (!m_rowByKeys)
            return;
        m_rowByKeys = false;
        headlineClicked(row);
    });
    ListView1->setMouseTracking(true);
    ListView1->viewport()->setMouseTracking(true);
    ListView1->viewport()->installEventFilter(new EventHook(this, [this](QEvent* event) {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            headlineMouseMove(mouse->buttons(), mouse->position().toPoint());
        }
        return false;
    }));

    for (QAction* back : {actBack, actFilePreviousChannel})
        connect(back, &QAction::triggered, this, &frmMain::previousHeadline);
    for (QAction* next : {actNext, actFileNextChannel})
        connect(next, &QAction::triggered, this, &frmMain::nextHeadline);

    connect(actSummaryTips, &QAction::toggled, this, [this](bool pressed) {
        blnSummaryTips = pressed;
        if (!pressed && objTooltip)
            objTooltip->Destroy();
    });

    // History: only the user's choice navigates; selecting the entry of a
    // headline just opened must not open another address.
    connect(Combo2, &QComboBox::activated, this, &frmMain::historyChosen);

    // Address box: Enter navigates and adds the text; choosing an entry navigates.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setDuplicatesEnabled(true);
    // Enter is taken here, before the box may pick a listed entry itself.
    // The keyboard's key reaches the box, which hands it to its line edit
    // by a direct call that passes no filter: both are watched.
    auto* enterHook = new EventHook(this, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        addressEntered();
        return true;
    });
    Combo1->installEventFilter(enterHook);
    Combo1->lineEdit()->installEventFilter(enterHook);
    connect(Combo1, &QComboBox::activated, this, &frmMain::addressChosen);

    const auto on = [this](QAction* action, auto slot) {
        connect(action, &QAction::triggered, this, slot);
    };
    for (QAction* print : {actPrint, actPrintNow})
        on(print, [this] {
            if (m_printing)
                m_printing->print();
        });
    on(actPrintPreview, [this] {
        if (m_printing)
            m_printing->preview();
    });
    on(actPageSetup, [this] {
        if (m_printing)
            m_printing->pageSetup();
    });
    on(actPageProperties, [this] { showPageProperties(); });
    on(actWidenTree, [this](bool pressed) { togglePane(int(PaneToggle::Tree), pressed); });
    on(actWidenList, [this](bool pressed) { togglePane(int(PaneToggle::List), pressed); });
    on(actFullScreen, [this](bool pressed) { togglePane(int(PaneToggle::FullScreen), pressed); });
    on(actHome, [this] { goHome(); });
    on(actBrowserBack, [this] { brwRSS->back(); });
    on(actBrowserForward, [this] { brwRSS->forward(); });
    on(actBrowserStop, [this] { brwRSS->stop(); });
    on(actBrowserRefresh, [this] { brwRSS->reload(); });
    on(actGo, [this] {
        if (Combo1->currentText().trimmed().isEmpty())
            return;
        ++m_pageChoice;
        brwRSS->navigate(newsRules::typedAddressUrl(Combo1->currentText()).toString());
    });

    wireReadingPane();
}

// What needs the browser itself: printing and the read mark of a redirected
// headline. Runs once the reading pane exists.
void frmMain::wireReadingPane() {
    m_printing = new PanePrinting(brwRSS, this);
    // A headline whose server redirected it still counts as read: mark the
    // address it was opened with as well as where it ended.
    connect(brwRSS, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // A blank pane before the engine runs was opened with nothing else.
        if (!ok || blnLoadingTree || !objProject || !brwRSS->hasEngine())
            return;
        const QUrl requested = brwRSS->history()->currentItem().originalUrl();
        if (requested.isValid() && feedtext::compareForm(requested.toString()) !=
                                       feedtext::compareForm(brwRSS->url().toString())) {
            objProject->markReadRSS(requested.toString());
            refreshCaptions();
        }
    });
}

QString frmMain::rowDescription(int row) const {
    return ListView2->text(row);
}

void frmMain::showSummary(bool on) {
    Label1->setVisible(on);
    brwRSS->setVisible(!on);
}

void frmMain::headlineClicked(QTreeWidgetItem* row) {
    if (!row)
        return;
    const int index = ListView1->indexOfTopLevelItem(row);
    const QString description = rowDescription(index);
    if (Label1->isVisible() && description.isEmpty()) {
        Label11->clear();
        return;
    }
    if (description.isEmpty() || row->text(0).isEmpty() ||
        newsRules::isEntryRow(ListView1->rowKey(index)))
        return;
    brwRSS->navigate(QStringLiteral("about:blank"));
    showSummary(true);
    // The feed's text as it is: never rendered, so it fetches nothing.
    Label11->setTextFormat(Qt::PlainText);
    Label11->setText(newsRules::summaryText(description));
}

void frmMain::openHeadline(const QString& address) {
    ++m_pageChoice; // a channel page still being written gives way to it
    brwRSS->navigate(newsRules::feedAddressUrl(address).toString());
    // Read because the user opened it: an address that never completes a
    // page (a sound, a download, an error) is read all the same.
    if (!blnLoadingTree && objProject) {
        // A merge of the shown channel lends its document to a worker: the
        // channel is loaded again first, or the mark would find no headline.
        objProject->loadedChannel(m_shownKey);
        objProject->markReadRSS(address);
        refreshCaptions();
    }
}

void frmMain::headlineDoubleClicked() {
    const int row = selectedRow(ListView1);
    if (row == 0)
        return;
    const QString key = ListView1->rowKey(row - 1);
    if (newsRules::isEntryRow(key)) {
        if (QTreeWidgetItem* node = trvProjects->currentItem())
            showEntry(node->data(0, NodeKeyRole).toString(), node->text(0));
        return;
    }
    if (!newsRules::opensFromFeed(key))
        return; // a javascript: or data: address from a feed is never run
    // Taken first: marking a large channel lets events run, and the list
    // may hold other rows by then.
    const QString title = ListView1->topLevelItem(row - 1)->text(0);
    ListView1->setRowIcon(row - 1, QStringLiteral("b"));
    openHeadline(key);
    showSummary(false);
    recordHistory(title, key);
}

void frmMain::recordHistory(const QString& title, const QString& address) {
    QStringList titles;
    for (int i = 0; i < Combo2->count(); ++i)
        titles << Combo2->itemText(i);
    int position = newsRules::historyPosition(titles, title);
    if (position < 0) {
        Combo2->addItem(title);
        List1->addItem(address);
        position = Combo2->count() - 1;
    }
    Combo2->setCurrentIndex(position);
}

void frmMain::historyChosen(int index) {
    const QListWidgetItem* address = List1->item(index);
    if (!address || !newsRules::opensFromFeed(address->text()))
        return;
    openHeadline(address->text());
    showSummary(false);
}

void frmMain::selectRow(qint32 row) {
    const int count = ListView1->topLevelItemCount();
    row = newsRules::clampRow(row, count);
    if (row == 0)
        return;
    QTreeWidgetItem* item = ListView1->topLevelItem(row - 1);
    ListView1->setCurrentItem(item);
    item->setSelected(true);
    ListView1->scrollToItem(item);
    const QString key = ListView1->rowKey(row - 1);
    if (item->text(1).isEmpty()) {
        openInPane(key, item->text(0)); // an entry row opens the entry's page
        return;
    }
    if (!newsRules::opensFromFeed(key))
        return;
    // The read mark goes on headlines only; the pane shows what is opened,
    // not the summary of the row left behind.
    ListView1->setRowIcon(row - 1, QStringLiteral("b"));
    const QString title = item->text(0); // before the mark, which may let events run
    openHeadline(key);
    showSummary(false);
    recordHistory(title, key);
}

void frmMain::previousHeadline() {
    if (const int row =
            newsRules::previousRow(selectedRow(ListView1), ListView1->topLevelItemCount()))
        selectRow(row);
}

void frmMain::nextHeadline() {
    if (const int row = newsRules::nextRow(selectedRow(ListView1), ListView1->topLevelItemCount()))
        selectRow(row);
}

void frmMain::headlineMouseMove(Qt::MouseButtons buttons, const QPoint& pos) {
    // Dragging a selected row with the left button is the list's own drag.
    if ((buttons & Qt::LeftButton) && selectedRow(ListView1) != 0)
        return;
    if (!objTooltip)
        return;
    if (!blnSummaryTips) {
        objTooltip->Destroy();
        return;
    }
    QTreeWidgetItem* item = ListView1->itemAt(pos);
    const qint32 row = item ? ListView1->indexOfTopLevelItem(item) + 1 : 0;
    if (row == lngHoverRow)
        return;
    lngHoverRow = row;
    if (row == 0) {
        objTooltip->Destroy();
        return;
    }
    const newsRules::HoverTip tip = newsRules::hoverTip(rowDescription(row - 1));
    objTooltip->setTitle(tip.title);
    objTooltip->setTipText(tip.text);
    objTooltip->Create(ListView1->viewport());
}

void frmMain::addressEntered() {
    const QString text = Combo1->currentText();
    if (text.trimmed().isEmpty())
        return; // nothing to open, nothing worth keeping
    ++m_pageChoice;
    brwRSS->navigate(newsRules::typedAddressUrl(text).toString());
    // The entry keeps the text as typed; an address already listed is added again.
    Combo1->addItem(Combo1->itemIcon(0), text);
    Combo1->setEditText(text);
}

void frmMain::addressChosen(int index) {
    if (index >= 0 && index < Combo1->count() && !Combo1->itemText(index).trimmed().isEmpty()) {
        ++m_pageChoice;
        brwRSS->navigate(newsRules::typedAddressUrl(Combo1->itemText(index)).toString());
    }
}

void frmMain::togglePane(int which, bool pressed) {
    const newsRules::ToggleEffect effect =
        newsRules::paneToggle(newsRules::PaneToggle(which), pressed);
    if (effect.treeButton)
        actWidenTree->setChecked(*effect.treeButton);
    if (effect.listButton)
        actWidenList->setChecked(*effect.listButton);
    const bool treeOnly = newsRules::PaneToggle(which) == newsRules::PaneToggle::Tree;
    if (treeOnly)
        splVertical->setVisible(false);
    if (effect.spliterLeft)
        splVertical->setSpliterLeft(*effect.spliterLeft);
    if (effect.spliterTop)
        splHorizontal->setSpliterTop(*effect.spliterTop);
    layoutPanes();
    if (treeOnly)
        splVertical->setVisible(true);
    if (effect.raiseToolbar) {
        const PaneLayoutInput bars;
        const int top = newsRules::foldedToolbarTop(bars.tlbMainHeight, bars.lblHeaderHeight,
                                                    splHorizontal->SpliterTop());
        Toolbar1->move(Toolbar1->x(), top / 15);
    }
}

void frmMain::goHome() {
    // Before any channel was opened there is no home: opening nothing would
    // leave the scheduler paused.
    if (!strHomeKey.isEmpty())
        openInPane(strHomeKey, strHomeText);
    showSummary(false);
}

void frmMain::showPageProperties() {
    const QUrl url = brwRSS->url();
    const QString title = brwRSS->title();
    QPointer<frmMain> self(this);
    brwRSS->page()->toHtml([self, url, title](const QString& html) {
        if (!self)
            return;
        auto* dialog = new PagePropertiesDialog(pageFacts(url, title, html.toUtf8().size()), self);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}
