#include "CMainDlg.h"

#include <cwchar>

#include "Bus.h"
#include "BusNames.h"
#include "DialogClose.h"
#include "Globals.h"
#include "ItemView.h"
#include "KeyboardHolder.h"
#include "LibraryBinding.h"
#include "MainWindowItemIds.h"
#include "MainWindowLooks.h"
#include "ProgressState.h"
#include "ScanPanelPlacement.h"
#include "Settings.h"
#include "ShellSeams.h"
#include "StartupSeams.h"
#include "UsageStatistics.h"
#include "WebAddress.h"

HWND g_hMainWnd = nullptr;

namespace {

const int LIST_HEADER_HEIGHT = 25;

// Not visible: the kit shows a real control together with its item.
const DWORD TREE_STYLE = WS_CHILD | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                         TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS | TVS_CHECKBOXES | TVS_FULLROWSELECT;
static_assert(TREE_STYLE == 0x40011137, "folder tree style");

static_assert(SC_MINIMIZE == SYS_COMMAND_MINIMIZE && SC_MAXIMIZE == SYS_COMMAND_MAXIMIZE &&
                  SC_CLOSE == SYS_COMMAND_CLOSE && SC_RESTORE == SYS_COMMAND_RESTORE,
              "system command values");

const ListColumn DRIVE_COLUMNS[] = {
    {L"       Disk", 140},
    {L"Capacity", 120},
    {L"Free Space", 120},
    {L"Format", 130},
};

const ListColumn FILE_COLUMNS[] = {
    {L"Name", 130}, {L"Path", 170}, {L"Size", 80}, {L"Date Modified", 80}, {L"First cluster", 80},
};

// WM_SIZE messages the main window has received; the first one comes while
// the window is being created, before its panels exist.
int s_nSizeMessages = 0;

} // namespace

LRESULT CMainDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    // The version text is read by the language side before the language is applied.
    StartComponentBus(this);
    LoadDriveInfoLibrary(this);
    LoadEngineLibrary(this);
    RegisterMainCommands();
    ::SetWindowTextW(m_hWnd, MAIN_WINDOW_TITLE);
    MoveLinksToWebHost();
    StartLanguages();
    CreateListsAndTrees();
    SetTabCurSel(ID_TABS, 0);
    HWND hView = GetView().m_hWnd;
    wndQuickScan.CreatePanel(hView);
    wndFormatScan.CreatePanel(hView);
    CreateConfigPage();
    g_hMainWnd = m_hWnd;

    WCHAR szText[] = L"111";
    SendCommand(CMD_DRIVE_INFORMATION, szText);

    SetItemVisible(ID_RESULTS_PAGE, FALSE);
    if (strNavigatePath.IsEmpty())
        SetTabCurSel(ID_TABS, 0);
    else
        ::PostMessageW(m_hWnd, WM_NAVIGATE_PATH, 0, 0);
    ApplySavedLanguage();
    StartUpdateCheck();
    return 1;
}

// The layout names the maker's pages on the default host; the settings
// name the host they are really on.
void CMainDlg::MoveLinksToWebHost()
{
    ::MoveLinksToWebHost(GetView().Layout(), KString(DEFAULT_WEB_HOST), ToKString(GetWebHost()),
                         [](const KString& strPage) { return ToKString(WebPageUrl(strPage.c_str())); });
}

void CMainDlg::CreateListsAndTrees()
{
    HWND hView = GetView().m_hWnd;

    lstDrives.Create(hView, nullptr, ID_DRIVE_LIST);
    lstDrives.InsertColumns(DRIVE_COLUMNS);
    fontDriveHeader.Reset(::CreateFontW(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"MS Sans Serif"));
    lstDrives.header.hTextFont = fontDriveHeader;
    lstDrives.header.nHeight = LIST_HEADER_HEIGHT;

    // Space ticks the selected rows, one or many.
    lstFiles.Create(hView, nullptr, ID_FILE_LIST, true);
    lstFiles.InsertColumns(FILE_COLUMNS);
    lstFiles.header.nHeight = LIST_HEADER_HEIGHT;
    lstFiles.strEmptyText = L"Do not have data";

    treeDeleted.Create(hView, nullptr, nullptr, TREE_STYLE, 0, ID_TREE_DELETED);
    treeDeleted.InitImageLists();
    treeAll.Create(hView, nullptr, nullptr, TREE_STYLE, 0, ID_TREE_ALL);
    treeAll.InitImageLists();
}

LRESULT CMainDlg::OnItemCommand(int, LPNMHDR pnmh, BOOL& bHandled)
{
    if (pnmh->code == UINT(BKNM_TAB_SELCHANGE)) {
        const BKNMTABSELCHANGE* pTab = reinterpret_cast<const BKNMTABSELCHANGE*>(pnmh);
        if (pTab->uTabId == ID_TABS) {
            OnTabChanged(int(pTab->uNewIndex));
            return 0;
        }
    }
    if (pnmh->code != UINT(BKNM_COMMAND)) {
        bHandled = FALSE;
        return 0;
    }
    switch (reinterpret_cast<BKNMCOMMAND*>(pnmh)->uItemId) {
    case ID_MINIMIZE:
        ::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return 1;
    case ID_MAXIMIZE_BUTTON:
        OnMaximizeButton();
        return 1;
    case ID_CLOSE:
        OnCloseButton();
        return 1;
    case ID_LANGUAGE_BUTTON:
        OnLanguageButton();
        return 1;
    case ID_REFRESH_DISKS:
        OnRefreshDiskList();
        return 1;
    case ID_RECOVER:
        OnRecover();
        return 1;
    case ID_RETURN:
        OnReturn();
        return 1;
    case ID_FIND:
        OnFind();
        return 1;
    case ID_BACK:
        OnBack();
        return 1;
    case ID_CHECK_ALL:
        OnCheckAll();
        return 1;
    case ID_ONLY_DELETED:
        OnOnlyDeleted();
        return 1;
    case ID_HELP_BUTTON:
        ShellOpen(m_hWnd, nullptr, WebPageUrl(L"contact").GetString(), SW_SHOWMAXIMIZED);
        return 1;
    }
    bHandled = FALSE;
    return 0;
}

void CMainDlg::OnTabChanged(int nPage)
{
    if (nPage == 0) {
        nCurrentTab = 0;
        if (bOnDrivePage == 1) {
            if (wndQuickScan.IsWindow())
                wndQuickScan.ShowWindow(SW_SHOW);
            if (wndFormatScan.IsWindow())
                wndFormatScan.ShowWindow(SW_SHOW);
        }
    } else if (nPage == 1) {
        nCurrentTab = 1;
        wndQuickScan.ShowWindow(SW_HIDE);
        wndFormatScan.ShowWindow(SW_HIDE);
    }
    // The Help page shows no list: the keys then change nothing. Once the
    // tabs have settled: a change of language passes through every page.
    ::PostMessageW(m_hWnd, WM_KEYS_TO_SHOWN, 0, 0);
}

void CMainDlg::PutKeyboardOnShown()
{
    // Nothing while the window is not up, or a box of its (or another
    // program) has the keyboard: the box hands it back.
    HWND hFocus = ::GetFocus();
    if (!IsWindowVisible() || !hFocus || (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus)))
        return;
    // The window itself has it when a box gave it back to the window: the
    // holder is the one that had it before the box.
    HWND hHad = hFocus == m_hWnd ? hKeysBefore : hFocus;
    HWND hTree = treeDeleted.IsWindowVisible() ? treeDeleted.m_hWnd : treeAll.m_hWnd;
    const HWND HOLDERS[KEYS_HOLDERS] = {hTree, lstFiles.m_hWnd, lstDrives.m_hWnd};
    bool abShown[KEYS_HOLDERS] = {};
    int nHad = KEYS_NOWHERE;
    for (int n = 0; n < KEYS_HOLDERS; ++n) {
        abShown[n] = HOLDERS[n] && ::IsWindowVisible(HOLDERS[n]);
        if (hHad && hHad == HOLDERS[n])
            nHad = n;
    }
    int nHolder = KeyboardHolderFor(abShown, nHad);
    HWND hTo = nHolder == KEYS_NOWHERE ? m_hWnd : HOLDERS[nHolder];
    if (hTo != hFocus)
        ::SetFocus(hTo);
}

LRESULT CMainDlg::OnActivate(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND hFocus = ::GetFocus();
        if (hFocus && ::IsChild(m_hWnd, hFocus))
            hKeysBefore = hFocus;
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CMainDlg::OnSetFocus(UINT, WPARAM, LPARAM, BOOL&)
{
    PutKeyboardOnShown();
    return 0;
}

void CMainDlg::OnCloseButton()
{
    CIsSureDlg dlgSure;
    dlgSure.nMode = SURE_CLOSE;
    if (dlgSure.DoModal() == 1)
        ::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CMainDlg::OnMaximizeButton()
{
    bool bMaximized = (GetStyle() & WS_MAXIMIZE) != 0;
    ::SendMessageW(m_hWnd, WM_SYSCOMMAND, MaximizeButtonCommand(bMaximized), 0);
}

LRESULT CMainDlg::OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    WCHAR szCode[16];
    swprintf(szCode, 16, L"%d", int(wParam));
    ::OutputDebugStringW(szCode);
    LONG_PTR lStyle = GetStyle();
    const char* pszSkin = MaximizeSkinAfter(wParam, (lStyle & WS_MAXIMIZE) != 0, (lStyle & WS_MINIMIZE) != 0);
    if (pszSkin)
        SetItemAttribute(ID_MAXIMIZE_BUTTON, "skin", pszSkin);
    // One close: another that comes while this one waits for a worker
    // finds the window ending already, and nothing restores it then.
    if (bEnding)
        return 0;
    if (SysCommandOf(wParam) != SYS_COMMAND_CLOSE) {
        bHandled = FALSE;
        return 0;
    }
    bEnding = true;
    ::SetPropW(m_hWnd, MAIN_WINDOW_ENDING_PROP, reinterpret_cast<HANDLE>(1));
    ShowWindow(SW_HIDE);
    // The boxes open above the window end with it: their loops return once
    // this one has, and no answer is waited for.
    EndOpenBoxes(m_hWnd);
    // A scan or recovery worker still running is stopped and waited for
    // here, before the window it reports to goes away; what it posted
    // before it ended is taken, so that nothing it carries is left behind.
    StopWorkerAndWait();
    TakePostedHandOver(WM_SCAN_DONE);
    TakePostedHandOver(WM_RECOVER_DONE);
    try {
        SendUsageStatistics(folderWrites);
    } catch (...) {
        // The window closes all the same.
    }
    EndDialog(2);
    return 0;
}

void CMainDlg::TakePostedHandOver(UINT uMsg)
{
    MSG msg;
    while (::PeekMessageW(&msg, m_hWnd, uMsg, uMsg, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

// Whoever asks (a second start, the task bar), an ending window stays hidden.
LRESULT CMainDlg::OnWindowPosChanging(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    if (bEnding)
        reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~UINT(SWP_SHOWWINDOW);
    bHandled = FALSE;
    return 0;
}

LRESULT CMainDlg::OnSize(UINT, WPARAM, LPARAM, BOOL&)
{
    CRect rc = GetClientRect();
    KRect rcQuick, rcFormat;
    if (PlaceScanPanels(s_nSizeMessages, MakeRect(rc.left, rc.top, rc.right, rc.bottom), rcQuick, rcFormat)) {
        wndQuickScan.MoveWindow(rcQuick.left, rcQuick.top, rcQuick.Width(), rcQuick.Height(), TRUE);
        wndFormatScan.MoveWindow(rcFormat.left, rcFormat.top, rcFormat.Width(), rcFormat.Height(), TRUE);
    }
    ++s_nSizeMessages;
    return 0;
}

int CMainDlg::OnScanPanelHover(LPARAM lPanel)
{
    HoverTexts texts;
    texts.strProTitle = strProTitle;
    texts.strProText = strProText;
    texts.strQuickTitle = g_strLanQuickTitle;
    texts.strQuickText = g_strLanQuickText;
    texts.strFormatTitle = g_strLanFormatTitle;
    texts.strFormatText = g_strLanFormatText;
    CLayoutItemView view(GetView().Layout());
    ApplyScanPanelHover(view, int64_t(lPanel), texts);
    return 1;
}

LRESULT CMainDlg::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    // No message may go to the handle once the window is gone.
    if (g_hMainWnd == m_hWnd)
        g_hMainWnd = nullptr;
    ::RemovePropW(m_hWnd, MAIN_WINDOW_ENDING_PROP);
    SeamTrace(L"main window ends %d", int(GetResult()));
    bHandled = FALSE;
    return 0;
}

LRESULT CMainDlg::OnNavigatePath(UINT, WPARAM, LPARAM, BOOL&)
{
    KString strPath(strNavigatePath.GetString(), size_t(strNavigatePath.GetLength()));
    strNavigatePath.Empty();
    if (pNavigateFirst)
        BkNavigatePath(pNavigateFirst, strPath);
    return 0;
}
