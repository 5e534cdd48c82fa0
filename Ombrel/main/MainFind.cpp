// Find, Back and Return on the results page, and the file-type settings
// that a scan start reads.
#include "CMainDlg.h"

#include "CFindDlg.h"
#include "FindRules.h"
#include "Globals.h"
#include "MainWindowItemIds.h"
#include "ScanPanels.h"
#include "WinProfileStore.h"

void CMainDlg::OnFind()
{
    {
        CFindDlg dlg;
        if (dlg.DoModal(m_hWnd) != 1)
            return;
    }
    // After an Unformatting Scan the placed records are searched: they are
    // the ones with a path in the tree, so every row found can be recovered.
    const std::vector<_FileInfoItem>& vecSearched = nScanMode == SCAN_MODE_FORMAT ? vecFormatItems : vecDeletedItems;
    std::vector<const _FileInfoItem*> vecFound;
    for (const _FileInfoItem& item : vecSearched)
        if (FindAccepts(g_nFindFileType, g_strFindPattern, g_bFindSkipEmpty != FALSE, item))
            vecFound.push_back(&item);
    ListFiles(vecFound);

    SetItemVisible(ID_BACK, TRUE);
    SetItemVisible(ID_RETURN, FALSE);
    SetItemVisible(ID_TREE_FRAME, FALSE);
    SetItemAttribute(ID_LIST_FRAME, "pos", "0,0,-0,-45");
    SetItemVisible(ID_ONLY_DELETED, FALSE);
    SetItemAttribute(ID_CHECK_ALL, "pos", "0,-25");
    UpdateCheckAllState();
    // The trees are hidden: the keyboard goes to the list.
    PutKeyboardOnShown();
}

void CMainDlg::OnBack()
{
    SetItemVisible(ID_BACK, FALSE);
    SetItemVisible(ID_RETURN, TRUE);
    SetItemVisible(ID_TREE_FRAME, TRUE);
    SetItemAttribute(ID_LIST_FRAME, "pos", "200,0,-0,-45");
    ShowTreeRoot(true);
    SetItemCheck(ID_ONLY_DELETED, TRUE);
    SetItemAttribute(ID_CHECK_ALL, "pos", "200,-25");
    UpdateCheckAllState();
    SetItemVisible(ID_ONLY_DELETED, TRUE);
    PutKeyboardOnShown();
}

void CMainDlg::OnReturn()
{
    {
        CIsSureDlg dlg;
        dlg.nMode = SURE_RETURN;
        if (dlg.DoModal(m_hWnd) != 1)
            return;
    }
    wndQuickScan.ShowWindow(SW_SHOW);
    wndFormatScan.ShowWindow(SW_SHOW);
    SetItemVisible(ID_DRIVE_PAGE, TRUE);
    SetItemVisible(ID_RESULTS_PAGE, FALSE);
    bOnDrivePage = 1;
    PutKeyboardOnShown();
}

void CMainDlg::LoadFileTypeExtensions(std::vector<CString>& vecOut)
{
    CWinProfileStore store;
    ::LoadFileTypeExtensions(store, FILE_TYPE_INI_FILE, vecOut);
    for (const CString& str : vecOut)
        ::OutputDebugStringW(str);
}

void CMainDlg::CreateConfigPage()
{
    wndConfig.Init(m_view);
}
