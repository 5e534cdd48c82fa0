#include "CMainDlg.h"

#include <cwchar>

#include "BusNames.h"
#include "Bus.h"
#include "COmbrelModule.h"
#include "LibraryBinding.h"
#include "StartupSeams.h"

HWND g_hMainWnd = nullptr;

namespace {

const UINT ID_MINIMIZE = 110;
const UINT ID_MAXIMIZE = 115;
const UINT ID_CLOSE = 111;
const UINT ID_TABS = 120;
const UINT ID_RESULTS_PAGE = 253;

} // namespace

void CMainDlg::RegisterMainCommands()
{
    RegisterCommandHandler(CMD_BACK_DRIVE_INFO, this);
    RegisterCommandHandler(CMD_USER_CLICK_SCAN_BUTTON, this);
    RegisterCommandHandler(CMD_USER_CLICK_FORMAT_SCAN, this);
    RegisterCommandHandler(CMD_IS_HAVE_DISK, this);
}

int CMainDlg::OnDispatchCommand(const WCHAR* pszCommand, void* pParam)
{
    if (CommandNamesEqual(pszCommand, CMD_BACK_DRIVE_INFO) && pParam) {
        // The records are valid only during the call: keep a copy.
        vecAllDrives = *static_cast<const DriveInfoArray*>(pParam);
        SeamTrace(L"drives %d", int(vecAllDrives.size()));
        for (const DriveInfo& d : vecAllDrives)
            SeamTrace(L"drive %ls %ls", d.strRoot.GetString(), d.strFileSystem.GetString());
    }
    return 0;
}

LRESULT CMainDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    StartComponentBus(this);
    LoadDriveInfoLibrary(this);
    LoadEngineLibrary(this);
    RegisterMainCommands();
    ::SetWindowTextW(m_hWnd, MAIN_WINDOW_TITLE);
    g_hMainWnd = m_hWnd;

    WCHAR szText[] = L"111";
    SendCommand(CMD_DRIVE_INFORMATION, szText);

    SetItemVisible(ID_RESULTS_PAGE, FALSE);
    if (strNavigatePath.IsEmpty())
        SetTabCurSel(ID_TABS, 0);
    else
        ::PostMessageW(m_hWnd, WM_NAVIGATE_PATH, 0, 0);
    return 1;
}

LRESULT CMainDlg::OnItemCommand(int, LPNMHDR pnmh, BOOL& bHandled)
{
    if (pnmh->code != (UINT)BKNM_COMMAND) {
        bHandled = FALSE;
        return 0;
    }
    switch (reinterpret_cast<BKNMCOMMAND*>(pnmh)->uItemId) {
    case ID_MINIMIZE:
        ::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return 1;
    case ID_MAXIMIZE:
        OnMaximizeButton();
        return 1;
    case ID_CLOSE:
        ::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 1;
    }
    bHandled = FALSE;
    return 0;
}

void CMainDlg::OnMaximizeButton()
{
    bool bMaximized = (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_MAXIMIZE) != 0;
    ::SendMessageW(m_hWnd, WM_SYSCOMMAND, bMaximized ? 0xF122 : 0xF032, 0);
}

LRESULT CMainDlg::OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    WCHAR szCode[16];
    swprintf(szCode, 16, L"%d", int(wParam));
    OutputDebugStringW(szCode);
    switch (wParam & 0xFFF0) {
    case SC_MAXIMIZE:
        SetItemAttribute(ID_MAXIMIZE, "skin", "main_restore");
        break;
    case SC_RESTORE: {
        LONG lStyle = ::GetWindowLongW(m_hWnd, GWL_STYLE);
        if ((lStyle & WS_MAXIMIZE) && !(lStyle & WS_MINIMIZE))
            SetItemAttribute(ID_MAXIMIZE, "skin", "main_max");
        break;
    }
    case SC_CLOSE:
        ShowWindow(SW_HIDE);
        EndDialog(2);
        return 0;
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CMainDlg::OnNavigatePath(UINT, WPARAM, LPARAM, BOOL&)
{
    KString strPath(strNavigatePath.GetString(), size_t(strNavigatePath.GetLength()));
    strNavigatePath.Empty();
    BkNavigatePath(&g_appModule, strPath);
    return 0;
}
