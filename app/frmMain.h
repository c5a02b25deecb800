#pragma once

// The main window: it owns the channel tree for the life of the process.

#include "app/Artwork.h"
#include "app/UpdateScheduler.h"
#include "core/tree/SaveFailures.h"
#include "core/tree/clsProject.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

class CTooltip;
class Form1;
class RSSCHA;
class DescriptionListView;
class ChannelTreeView;
class HeadlineListView;
class PropertyDialog;
class InfoHeader;
class ListMultiple;
class PanePrinting;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class ReadingPane;
class SpliterHorizontal;
class SpliterVertical;
class clsSysTray;
class colItems;
class clsItem;
class Form2;
class frmAlert;
class frmXML;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // Tree node data: the entry's tree key and the node's image number.
    // The same roles the tree view reads (ChannelTreeView::Role).
    enum NodeRole { NodeKeyRole = Qt::UserRole + 1, NodeImageRole };
    // A tree node's entry key; empty for no node.
    static QString nodeKey(const QTreeWidgetItem* node);

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The load event: initialisation, tree file, window shown.
    void formLoad();

    // Public state shared with the scheduler: the rules keep them.
    UpdateScheduler objScheduler;
    qint32& timenew = objScheduler.timenew;
    bool& upnew = objScheduler.upnew;

    void rssload();
    void loadTree();
    void saveTree();
    void fillTree(QTreeWidgetItem* parent, const colItems& items);
    QTreeWidgetItem* addTreeNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                 artwork::TreeImage image);
    QIcon treeIcon(artwork::TreeImage image) const;
    void setStatus(const QString& text);
    void enableMergeTimer(bool on);
    void layoutPanes();

    clsProject* project() const { return objProject.get(); }

    // The search windows "检索" and "RSS频道检索" (frmMainSearch.cpp).
    void wireSearchWindows();  // the header buttons open them
    void openChannelSearch();  // not modal; shown again if already open
    void openHeadlineSearch(); // modal, owned by this window
    void closeSearchWindows(); // runs their closing steps
    QPointer<Form1> objForm1;
    QPointer<RSSCHA> objRSSCHA;

    // The channel tree pane.
    void showEntry(const QString& key, const QString& caption);
    // A channel whose download was a web page naming feeds takes the first
    // one as its address: the tree file is saved, the channel shown from its
    // feed and the status line names the address found. False when the page
    // named none (or a page reached that way named feeds again).
    bool followDiscoveredFeed(const std::shared_ptr<clsItem>& channel, const QString& caption);
    void openInPane(const QString& key, const QString& caption);
    void editSelected();
    bool editFolder(clsItem& entry);
    bool editChannel(clsItem& entry);
    bool editWebPage(clsItem& entry);
    void newTopFolder();
    void newSubFolder();
    void newChannel();
    void newWebPage();
    void deleteSelected();
    void dropHeadline(QTreeWidgetItem* node, const QString& address, const QString& title,
                      const QString& targetKey);
    void dropText(QTreeWidgetItem* node, const QString& text, const QString& targetKey);
    // Text dragged in from another program and dropped on a node.
    void oleDragDrop(QTreeWidgetItem* node, const QString& text);
    QTreeWidgetItem* addTreeNodeByKey(const QString& parentKey, const QString& key,
                                      const QString& text, artwork::TreeImage image);
    void refreshCaptions();
    void afterNavigate(const QString& address);
    QTreeWidgetItem* nodeByKey(const QString& key) const;
    bool offersClipboard() const { return blnOfferClipboard; }
    QString treeFilePath() const;
    // Clipboard text that starts with "HTTP" (any case), offered as an address.
    static bool clipboardOffersAddress(QString* text);

    // Controls.
    QWidget* client;
    QToolBar* tlbMain;
    QToolBar* lblHeader;
    QComboBox* Combo2;
    ChannelTreeView* trvProjects;
    HeadlineListView* ListView1;
    DescriptionListView* ListView2;
    QListWidget* List1;
    QToolBar* Toolbar1;
    QComboBox* Combo1;
    ReadingPane* brwRSS;
    QWidget* Label1;
    QLabel* Label11;
    ListMultiple* lsmRSS;
    InfoHeader* lblStatus;
    SpliterVertical* splVertical;
    SpliterHorizontal* splHorizontal;
    QTimer Timer1;
    QTimer tmrMergeRSS;
    QTimer Timer2;
    QMenu* mnuSysTray;
    QMenu* mnuProject;
    QMenu* pdgengxina;

    // Commands: every action the window creates, held here so that nothing
    // is found by its caption or name (a renamed caption must not silently
    // disconnect a command).
    // 文件 menu.
    QAction* actFilePreviousChannel; // "上一频道"
    QAction* actFileNextChannel;     // "下一频道"
    QAction* actFileProperties;      // "频道属性"
    QAction* actFileExit;            // "退出"
    // 编辑 menu (also the tree's context menu).
    QAction* actEditUpdate;     // "更新频道信息"
    QAction* actEditNew;        // "新建频道": a top-level folder
    QAction* actEditNewFolder;  // "新建子目录"
    QAction* actEditNewRSS;     // "新建RSS频道"
    QAction* actEditNewPageWeb; // "新建WEB地址"
    QAction* actEditNewOpml;    // "新建OPML群组"
    QAction* actEditProperties; // "修改频道属性"
    QAction* actEditDelete;     // "删除选定项..."
    // 频道更新 menu.
    QAction* actUpdateSelected;   // "更新选定频道"
    QAction* actUpdateProperties; // "修改频道属性"
    QAction* actUpdateDelete;     // "删除选定项目..."
    // tlbMain, and the drop-down menu of its "新建" button.
    QAction* actNew;          // "新建"
    QAction* actNewTopFolder; // "新建频道"
    QAction* actNewSubFolder; // "新建文件夹"
    QAction* actNewRSS;       // "新建 RSS 频道"
    QAction* actNewPageWeb;   // "新建 WEB 站点"
    QAction* actNewOpml;      // "新建OPML群组"
    QAction* actProperties;   // "属性"
    QAction* actDelete;       // "删除"
    QAction* actBack;         // "Back": the previous headline
    QAction* actNext;         // "Next": the next headline
    QAction* actExit;         // "退出"
    // lblHeader.
    QAction* actExpandAll;      // "展开频道"
    QAction* actCollapseAll;    // "收起频道"
    QAction* actSummaryTips;    // "摘要提示"
    QAction* actUpdateAll;      // "实时更新全部频道" (hidden)
    QAction* actUpdateSettings; // "频道更新设置"
    QAction* actStopUpdates;    // "停止更新全部频道"
    QAction* actChannelSearch;  // "频道检索"
    QAction* actHeadlineSearch; // "RSS标题检索"
    // Toolbar1: the reading pane's commands, and the print button's menu.
    QAction* actPrint;          // the "打印" button
    QAction* actPrintNow;       // its menu: "打印"
    QAction* actPrintPreview;   // "打印预览"
    QAction* actPageSetup;      // "页面设置"
    QAction* actPageProperties; // "网页属性"
    QAction* actWidenTree;      // the first "扩展页面": the tree folds away
    QAction* actWidenList;      // the second "扩展页面": the list folds away
    QAction* actFullScreen;     // "全屏幕显示"
    QAction* actHome;           // "频道首页/目录"
    QAction* actBrowserBack;    // "后退"
    QAction* actBrowserForward; // "前进"
    QAction* actBrowserStop;    // "停止"
    QAction* actBrowserRefresh; // "刷新"
    QAction* actGo;             // "转到"
    // The headline list's context menu.
    QMenu* mnuHeadline;
    QAction* actMarkRead;       // "标记为已读(&R)"
    QAction* actMarkUnread;     // "标记为未读(&U)"
    QAction* actDeleteHeadline; // "删除新闻(&D)"
    QAction* actMarkAllRead;    // "全部标记为已读(&A)": the channel shown
    // The tree's context menu: the 编辑 menu's entries and one of its own.
    QMenu* mnuTree;
    QAction* actTreeMarkAllRead; // "全部标记为已读(&A)": the channel or folder clicked

    // OPML group import (app/frmMainOpml.cpp).
    // "新建OPML群组": offers an address from the clipboard and shows frmXML.
    void showOpmlImport();
    // A new top-level folder holding a channel for each checked row of the
    // open import dialog; the tree file is saved once. Closes the dialog.
    void newopml(const QString& opmltxt);
    // One channel at the end of the folder `opnode`, saved at once.
    void newopmlRSS(const QString& opnode, const QString& opkey, const QString& optxt);
    QPointer<frmXML> opmlDialog; // the import dialog while it is open

    // OPML export (app/frmMainExport.cpp): "导出OPML群组(&E)..." in the menu
    // "文件" asks for a file (KestrixRSS.opml in the documents folder is
    // offered) and writes the whole tree there.
    QAction* actExportOpml = nullptr;
    void exportOpml();
    // Writes the tree to `path`; a failure is reported in a box and the
    // status line, and leaves an existing file whole.
    bool exportOpmlTo(const QString& path);
    static QString defaultExportPath();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void buildPanes();
    void initWindow();
    void exitProgram();
    void wireTreePane();
    void nodeClicked(QTreeWidgetItem* node);
    void treeMouseDown(Qt::MouseButton button, const QPoint& pos);
    bool editEntry(clsItem& entry, PropertyDialog& dialog, bool withAddress);
    void addNewEntry(qint32 kind, PropertyDialog& dialog);
    std::shared_ptr<clsItem> addDroppedPage(const QString& targetKey, const QString& title,
                                            const QString& address, bool* intoFolder);
    bool isFolderNode(const QTreeWidgetItem* node) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wireOpmlImport();
    void wireOpmlExport();

    // Caption refresh in slices (frmMainCaptions.cpp): the node keys still to
    // do, the next one, and the timer that resumes the work.
    void continueCaptions();
    // False, and nothing done, while the channel is being read.
    bool refreshCaption(QTreeWidgetItem* node, const QString& key);
    QStringList m_captionQueue;
    qsizetype m_captionNext = 0;
    bool m_captionsRunning = false;
    QTimer m_captionTimer;

    std::unique_ptr<clsProject> objProject;
    clsSysTray* objSysTray = nullptr;
    std::unique_ptr<CTooltip> objTooltip;
    bool blnLoadingTree = false;
    bool blnSummaryTips = true;
    QString strHomeKey, strHomeText;
    // Counters of the user's choices: an entry to list, a page to show. Work
    // that waited (a first download) shows its result only when no later
    // choice was made meanwhile.
    quint64 m_listChoice = 0;
    bool m_followingFeed = false; // a discovered feed is being shown
    quint64 m_pageChoice = 0;
    QString m_shownKey;     // the entry whose headlines are listed; the headline commands act on it
    void clearShownEntry(); // the entry listed left the tree: lists, summary and page emptied
    qint32 lngHoverRow = 0;
    bool blnOfferClipboard = false;
    QList<QPixmap> imlRSS1; // the tree's 16-pixel images, in TreeImage order

    // Failed saves of the tree file or of a channel's stored copy: the status
    // line names the file, the first failure of the run also shows a warning.
public:
    void saveFailed(saveFailures::File file, const QString& path);

private:
    void watchSaveFailures();
    bool blnSaveFailureShown = false;
    // --- The headline list and the reading pane (frmMainNews.cpp) ---
public:
    void selectRow(qint32 row);
    void previousHeadline();
    void nextHeadline();
    void headlineClicked(QTreeWidgetItem* row);
    void headlineDoubleClicked();
    // Pointer position in the list's viewport, in pixels.
    void headlineMouseMove(Qt::MouseButtons buttons, const QPoint& pos);
    void addressEntered();
    void addressChosen(int index);
    void historyChosen(int index);
    void togglePane(int which, bool pressed); // a newsRules::PaneToggle
    void goHome();
    void showPageProperties();
    PanePrinting* printing() const { return m_printing; }
    const CTooltip* summaryTip() const { return objTooltip.get(); }
    bool summaryTipsOn() const { return blnSummaryTips; }
    qint32 hoverRow() const { return lngHoverRow; }

private:
    void wireNewsPane();
    void wireReadingPane(); // once brwRSS exists
    void recordHistory(const QString& title, const QString& address);
    void openHeadline(const QString& address);
    void showSummary(bool on);
    QString rowDescription(int row) const;
    PanePrinting* m_printing = nullptr;
    bool m_rowByKeys = false; // the list's current row is moving by a key press
    // --- end of the headline list and reading pane ---
    // ---- The user's commands on headlines (frmMainHeadlines.cpp) ----
public:
    // The selected headlines read (as opening them marks them) or new again.
    void markSelectedHeadlines(bool read);
    // The selected headlines deleted, their rows taken out of the list and the page.
    void deleteSelectedHeadlines();
    // Every headline of the channel, or of every channel inside the folder, read.
    void markAllRead(const QString& key);

private:
    void wireHeadlineCommands();
    void headlineContextMenu(const QPoint& pos);
    void popupTreeMenu(QTreeWidgetItem* node, const QPoint& globalPos);
    QStringList selectedHeadlines() const; // the selected headline rows' addresses
    QList<int> headlineRows(const QStringList& links) const; // 0-based, ascending
    // ---- Update scheduler and its settings dialog (frmMainScheduler.cpp) ----
public:
    // Operations the settings dialog calls: a channel into the custom list,
    // out of it (row `num` of the list), and the update setting stored.
    void update(const QString& Title, const QString& urlkey);
    void update2(const QString& Title, const QString& urlkey, qint16 num);
    void update3(const QString& Title, const QString& urlkey, const QString& time);
    // Shows the settings dialog modally (the header button "频道更新设置").
    void showUpdateSettings();
    Form2* settingsDialog() const { return objForm2; }
    // The shared pop-up; empty while none is shown.
    QPointer<frmAlert> objAlert;

private:
    class SchedulerHost;
    void wireScheduler();
    void fillSettingsTree();
    void fillSettingsLevel(QTreeWidgetItem* parent, const colItems& items);
    void announce(const QString& title);
    void syncScheduler();
    Form2* objForm2 = nullptr;
    std::shared_ptr<SchedulerHost> m_schedulerHost;
};
