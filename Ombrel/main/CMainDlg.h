// The program's one top-level window, on layout 103: owner of the component
// bus, binder of the two libraries, and the last navigator of a path.
#pragma once

#include "BkDialog.h"
#include "BkNavigator.h"
#include "CLeader.h"
#include "DriveInfo.h"

// Posted by the main window to itself once it is up, when a navigation
// path was given on the command line.
const UINT WM_NAVIGATE_PATH = WM_APP + 3;

// A fixed class name, so that a second start finds the first one's window.
const WCHAR MAIN_WINDOW_CLASS[] = L"OmbrelMainWindow";
const WCHAR MAIN_WINDOW_TITLE[] = L"Ombrel";
const UINT IDR_MAIN_LAYOUT = 103;

extern HWND g_hMainWnd;

class CMainDlg : public CBkDialogImpl<CMainDlg>, public CLeader, public CBkNavigator {
public:
    CMainDlg() : CBkDialogImpl<CMainDlg>(IDR_MAIN_LAYOUT) {}

    static const WCHAR* GetWndClassName() { return MAIN_WINDOW_CLASS; }

    // Kept until the window is up; null keeps an empty path.
    void SetNavigatePath(const WCHAR* pszPath) { strNavigatePath = pszPath ? pszPath : L""; }

    // A path that reaches the main window ends here.
    CBkNavigator* Navigate(const KString&) override { return nullptr; }

    int OnDispatchCommand(const WCHAR* pszCommand, void* pParam) override;
    using CLeader::OnDispatchCommand;

    WL_BEGIN_MSG_MAP(CMainDlg)
        WL_NOTIFY_ID_HANDLER(IDC_RICHVIEW_WIN, OnItemCommand)
        WL_CHAIN_MSG_MAP_FN(BaseDialogMessageMap)
        WL_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        WL_MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
        WL_REFLECT_NOTIFICATIONS()
        WL_MESSAGE_HANDLER(WM_NAVIGATE_PATH, OnNavigatePath)
    WL_END_MSG_MAP()

    DriveInfoArray vecAllDrives;
    CString strNavigatePath;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnItemCommand(int, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnNavigatePath(UINT, WPARAM, LPARAM, BOOL&);
    void RegisterMainCommands();
    void OnMaximizeButton();
};
