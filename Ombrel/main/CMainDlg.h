// The program's one top-level window, on layout 103: owner of the component
// bus, binder of the two libraries, the drive page, the results page and
// the workflow between them. Its handlers live in one source file per
// concern (drive page, scan, results, recovery, services); this header
// gathers the members in the order the window relies on.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "BkDialog.h"
#include "BkNavigator.h"
#include "CConfig.h"
#include "CLeader.h"
#include "CListViewCtrlEx.h"
#include "CWH3StateCheckTreeCtrl10.h"
#include "DriveInfo.h"
#include "FileInfoItem.h"
#include "Globals.h"
#include "MainWindowItemIds.h"
#include "PrivateMessages.h"
#include "ProgramFolderWrites.h"
#include "RecoveryPlan.h"
#include "RecoveryRun.h"
#include "ResultTreeModel.h"
#include "ScanMode.h"
#include "ScanPanels.h"
#include "ScanRun.h"
#include "TickedFiles.h"
#include "WlGdi.h"

// A fixed class name, so that a second start finds the first one's window.
const WCHAR MAIN_WINDOW_CLASS[] = L"OmbrelMainWindow";
const WCHAR MAIN_WINDOW_TITLE[] = L"Ombrel";
// The caption of the main window's message boxes.
const WCHAR MESSAGE_TITLE[] = L"Ombrel";
// Set on the main window once its close has begun, for a second start to
// read: an ending window is never shown again.
const WCHAR MAIN_WINDOW_ENDING_PROP[] = L"OmbrelEnding";
const UINT IDR_MAIN_LAYOUT = 103;

class CMainDlg : public CBkDialogImpl<CMainDlg>, public CLeader, public CBkNavigator {
public:
    CMainDlg() : CBkDialogImpl<CMainDlg>(IDR_MAIN_LAYOUT) {}

    static const WCHAR* GetWndClassName() { return MAIN_WINDOW_CLASS; }

    // Kept until the window is up, then handed to pFirst, the navigator
    // whose step takes the path's first name; null keeps an empty path.
    void SetNavigatePath(CBkNavigator* pFirst, const WCHAR* pszPath)
    {
        pNavigateFirst = pFirst;
        strNavigatePath = pszPath ? pszPath : L"";
    }

    // A path that reaches the main window ends here.
    CBkNavigator* Navigate(const KString&) override { return nullptr; }

    int OnDispatchCommand(const WCHAR* pszCommand, void* pParam) override;
    using CLeader::OnDispatchCommand;

    WL_BEGIN_MSG_MAP(CMainDlg)
        WL_NOTIFY_ID_HANDLER(IDC_RICHVIEW_WIN, OnItemCommand)
        WL_NOTIFY_ID_HANDLER(ID_TREE_DELETED, OnTreeNotify)
        WL_NOTIFY_ID_HANDLER(ID_TREE_ALL, OnTreeNotify)
        WL_MESSAGE_HANDLER(WM_ACTIVATE, OnActivate)
        WL_MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        WL_CHAIN_MSG_MAP_FN(BaseDialogMessageMap)
        WL_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        WL_MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
        WL_MESSAGE_HANDLER(WM_SIZE, OnSize)
        WL_MESSAGE_HANDLER(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
        WL_MESSAGE_HANDLER(WM_DEVICECHANGE, OnDeviceChange)
        WL_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        WL_MESSAGE_HANDLER(WM_SCAN_PANEL_HOVER, OnScanPanelHoverMessage)
        WL_MESSAGE_HANDLER(WM_SCAN_DONE, OnScanDoneMessage)
        WL_MESSAGE_HANDLER(WM_SCAN_NOTICE, OnScanNoticeMessage)
        WL_MESSAGE_HANDLER(WM_RECOVER_DONE, OnRecoverDoneMessage)
        WL_MESSAGE_HANDLER(WM_TREE_FOLDER_CLICK, OnTreeFolderClick)
        WL_MESSAGE_HANDLER(WM_LIST_CHECK_CHANGED, OnListCheckChanged)
        WL_MESSAGE_HANDLER(WM_LIST_ROWS_CHECK_CHANGED, OnListRowsCheckChanged)
        WL_MESSAGE_HANDLER(WM_LIST_SORT_COLUMN, OnListSortColumn)
        WL_MESSAGE_HANDLER(WM_RECOVER_THIS_ONE, OnRecoverThisOneMessage)
        WL_MESSAGE_HANDLER(WM_UPDATE_FOUND, OnUpdateFound)
        WL_MESSAGE_HANDLER(WM_KEYS_TO_SHOWN, OnKeysToShown)
        WL_REFLECT_NOTIFICATIONS()
        WL_MESSAGE_HANDLER(WM_NAVIGATE_PATH, OnNavigatePath)
    WL_END_MSG_MAP()

    // ---- main window and drive page (CMainDlg.cpp, MainDrives.cpp) ----
    CScan wndQuickScan;
    CFormatScan wndFormatScan;
    CFontObj fontDriveHeader; // outlives the drive list that draws with it
    CListViewCtrlEx lstDrives;
    // Created with the window; filled by the file list and the results trees.
    CListViewCtrlEx lstFiles;
    CWH3StateCheckTreeCtrl10 treeDeleted;
    CWH3StateCheckTreeCtrl10 treeAll;
    DriveInfoArray vecAllDrives;
    // The drive chosen at a scan panel's click ("Cmd_Om_ISHAVEDISK"); from
    // the scan's start on, the drive scanned.
    DriveInfoArray vecSelectedDrive;
    CString strNavigatePath;
    CBkNavigator* pNavigateFirst = nullptr;
    int nScanMode = 0;
    int bOnDrivePage = 1;
    // The close has begun: no scan or recovery starts any more, and the end
    // of one shows nothing.
    bool bEnding = false;
    // Appends the record of the drive selected in the drive list, or nothing.
    void GetSelectedDrive(DriveInfoArray& vecOut);
    void OnTabChanged(int nPage);
    // The keyboard on the list or tree the user sees (see KeyboardHolder.h):
    // where it was while that is shown, else the first one shown. Nothing
    // while a box of the window's holds it: the box hands it back.
    void PutKeyboardOnShown();
    // The window that had the keyboard when the main window last lost it to
    // a box, or null.
    HWND hKeysBefore = nullptr;

    // ---- scan workers and results trees (MainScan.cpp, ResultsTrees.cpp) ----
    // Starts the worker of the mode (SCAN_MODE_QUICK or SCAN_MODE_FORMAT)
    // on the selected drive, once the start command has let a worker start
    // (WorkerStartNow); false when none was started.
    bool StartScanWorker(int nMode);
    // The hand-over of a finished scan on the user-interface thread: trees,
    // file list, results page, then 100 percent.
    void OnScanDone(int nMode);
    // Empties both trees and the files listed under them and builds them
    // anew from the vectors of the mode.
    void BuildResultTrees(int nMode);
    CString strFileSystem; // of the scan shown
    std::vector<_FileInfoItem> vecFormatItems;
    std::vector<_FileInfoItem> vecDeletedItems;
    std::vector<_FileInfoItem> vecAllItems;
    std::multimap<HTREEITEM, _FileInfoItem> mmapDeletedTreeItems;  // folder item -> the files listed under it
    std::multimap<HTREEITEM, _FileInfoItem> mmapAllTreeItems;
    // The model the trees were built from (it points into the vectors
    // above), and each tree's item of each of its nodes.
    CResultTreesModel resultTrees;
    std::vector<HTREEITEM> vecDeletedTreeNodes;
    std::vector<HTREEITEM> vecAllTreeNodes;
    CScanGenerations scanGenerations;
    // What the results shown lack (a scan that could not read the whole
    // drive), until it has been said.
    CString strScanNotice;

    // ---- file list, find, sort and recovery (FileList.cpp, MainFind.cpp,
    //      MainSort.cpp, MainRecover.cpp) ----
    CConfig wndConfig;
    int bOnlyDeleted = 1;
    // The folder whose files the list shows, or null (find results, a list
    // not filled from a folder since the trees were built).
    HTREEITEM hListedFolder = nullptr;
    CString strRecoverFolder;
    // Set by an accepted start, cleared once the worker's outcome was shown.
    bool bRecovering = false;
    int bRecoverOne = 0;
    // The one row of "Recover This One"; its record is the row's own.
    std::vector<int> vecRecoverOneRows;
    int nSortClicks = 0;
    // The files ticked in the results shown; the rows, the trees' boxes and
    // Recover follow it.
    CTickedFiles fileTicks;
    std::vector<CString> vecExtensions;
    // What the last recovery worker handed back, until it is shown.
    std::unique_ptr<RecoveryOutcome> pRecoverOutcome;

    // Creates the file-type page, hidden, as a child of the view.
    void CreateConfigPage();
    int FillFileList(int nSource);
    void OnOnlyDeleted();
    void OnCheckAll();
    // "Check All" as the rows show: ticked when the list has rows and every
    // row's file is ticked.
    int UpdateCheckAllState();
    void OnFind();
    void OnBack();
    void OnReturn();
    // Called by a scan start before its worker starts.
    void LoadFileTypeExtensions(std::vector<CString>& vecOut);
    int OnSortColumn(int nColumn);
    void SortShownItems(int nCount, int nColumn, int bAscending);
    void OnRecover();
    int OnRecoverThisOne(int nRow);

    // ---- languages, version and statistics (MainServices.cpp) ----
    CString strVersion;
    CString strProTitle;
    CString strProText;
    int nCurrentTab = 0;
    // Held once a scan of the volume that holds the program's folder has
    // begun: the language and the usage counts are then kept in memory.
    CProgramFolderWrites folderWrites;
    // Language start-up, then the version and the update check; called by
    // the initialisation at their places among its steps.
    void StartLanguages();
    void ApplySavedLanguage();
    void StartUpdateCheck();
    void OnLanguageButton();
    // Reads every translated text of the language file (empty: the
    // built-in English texts), puts each in its place and records the
    // language when it changed (see CProgramFolderWrites); at start-up
    // nothing is recorded.
    void ApplyLanguage(const CString& strPath, bool bStartUp = false);

private:
    // ---- main window and drive page ----
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnItemCommand(int, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    // The keyboard the window had, kept while a box has it; and given to
    // the list or tree shown when the window gets it back.
    LRESULT OnActivate(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKeysToShown(UINT, WPARAM, LPARAM, BOOL&)
    {
        PutKeyboardOnShown();
        return 0;
    }
    // Dispatches a hand-over that a worker posted before it ended.
    void TakePostedHandOver(UINT uMsg);
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnWindowPosChanging(UINT, WPARAM, LPARAM lParam, BOOL& bHandled);
    LRESULT OnDeviceChange(UINT, WPARAM wParam, LPARAM lParam, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnScanPanelHoverMessage(UINT, WPARAM, LPARAM lParam, BOOL&) { return OnScanPanelHover(lParam); }
    LRESULT OnNavigatePath(UINT, WPARAM, LPARAM, BOOL&);
    void RegisterMainCommands();
    void MoveLinksToWebHost();
    void CreateListsAndTrees();
    void OnCloseButton();
    void OnMaximizeButton();
    int OnScanPanelHover(LPARAM lPanel);
    void OnRefreshDiskList();
    void UpdateDriveList(const CString& strRoot, int bArrival);
    void AppendDriveRow(const DriveInfo& drive);
    void OnBackDriveInfo(const DriveInfoArray* pDrives);
    void OnHaveDiskCommand();
    void OnStartScanCommand(int nMode);

    // ---- scan workers and results trees ----
    LRESULT OnScanDoneMessage(UINT, WPARAM wParam, LPARAM, BOOL&);
    // The scan's notice, once the progress dialog has gone: sent by the
    // scan's road when its dialog has ended, and posted by the hand-over
    // for one that comes after that.
    LRESULT OnScanNoticeMessage(UINT, WPARAM, LPARAM, BOOL&);
    // Each node's item holds the node's index.
    void MirrorTree(CWH3StateCheckTreeCtrl10& tree, const CResultTree& model, std::vector<HTREEITEM>& vecItems);

    // ---- file list, find, sort and recovery ----
    // Adds the record's row and keeps the record as the row's own; the
    // row, or -1 when the list refused it.
    int AddFileRow(const _FileInfoItem& item);
    void ClearFileList();
    // The list emptied and filled with these records, in order, each row
    // checked when its file is ticked; drawn once when every row is in.
    void ListFiles(const std::vector<const _FileInfoItem*>& vecItems);
    // After the ticks changed: every row, and every folder of both trees,
    // shows them.
    void ShowTicks();
    void ShowFolderTicks(CWH3StateCheckTreeCtrl10& tree, const CResultTree& model,
                         const std::vector<CListedRecord>& vecListed, const std::vector<HTREEITEM>& vecNodes);
    // Shows the deleted-files tree (or the all-files tree) and lists its root.
    void ShowTreeRoot(bool bDeleted);
    // The folder trees' notifications: a box toggled, a folder selected.
    LRESULT OnTreeNotify(int, LPNMHDR pnmh, BOOL& bHandled);
    // The tree's selection changed (a click, a key, a folder collapsed over
    // it): the list shows the selected folder's files, when the tree is the
    // one the user sees.
    void OnFolderSelected(CWH3StateCheckTreeCtrl10& tree, HTREEITEM hFolder);
    // Fills the list with the files filed under the folder of that tree,
    // unless it shows them already.
    void ListFolder(CWH3StateCheckTreeCtrl10& tree, HTREEITEM hFolder);
    // The folder picker until a folder off the scanned drive is chosen;
    // false on Cancel.
    bool PickRecoverFolder();
    // Starts the worker on its own copy of the job; false when none started.
    bool StartRecoveryWorker(const CRecoveryPlan& plan);
    LRESULT OnRecoverDoneMessage(UINT, WPARAM, LPARAM lParam, BOOL&);
    // The summary of what could not be recovered and the folder opened, as
    // the outcome and the window's state say.
    void ShowRecoveryEnd();
    LRESULT OnTreeFolderClick(UINT, WPARAM, LPARAM, BOOL&) { return FillFileList(0); }
    LRESULT OnListCheckChanged(UINT, WPARAM, LPARAM lParam, BOOL&) { return OnRowTickChanged(int(lParam)); }
    LRESULT OnListRowsCheckChanged(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        return OnRowsTickChanged(*reinterpret_cast<const std::vector<int>*>(lParam));
    }
    // A row's box changed: its file's tick follows it.
    int OnRowTickChanged(int nRow);
    // The boxes of several rows changed at once (Space on the selected rows).
    int OnRowsTickChanged(const std::vector<int>& vecRows);
    // A folder's box in a tree changed: every file below it follows it.
    void OnFolderBoxToggled(bool bDeleted, HTREEITEM hItem);
    LRESULT OnListSortColumn(UINT, WPARAM, LPARAM lParam, BOOL&) { return OnSortColumn(int(lParam)); }
    LRESULT OnRecoverThisOneMessage(UINT, WPARAM, LPARAM lParam, BOOL&) { return OnRecoverThisOne(int(lParam)); }

    // ---- languages, version and statistics ----
    LRESULT OnUpdateFound(UINT, WPARAM wParam, LPARAM lParam, BOOL&);
};
