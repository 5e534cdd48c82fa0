// The main window's side of the languages, the version and the update check.
#include "CMainDlg.h"

#include <commctrl.h>

#include "CLanguageDlg.h"
#include "CLanguageText.h"
#include "FileVersion.h"
#include "Globals.h"
#include "LanguageTable.h"
#include "MainWindowItemIds.h"
#include "Settings.h"
#include "UpdateCheck.h"
#include "WinProfileStore.h"

namespace {

// In the order of LanguageGlobal.
CString* const LANGUAGE_GLOBALS[LAN_GLOBAL_COUNT] = {
    &g_strLanQuickTitle,  &g_strLanQuickText,   &g_strLanFormatTitle,  &g_strLanFormatText,  &g_strLanSureQuick,
    &g_strLanSureFormat,  &g_strLanSureClose,   &g_strLanSureReturn,   &g_strLanSureYes,     &g_strLanSureNo,
    &g_strLanScanFolder,  &g_strLanScanFile,    &g_strLanScanLast,     &g_strLanScanText,    &g_strLanRecText,
    &g_strLanScanBtnCon,  &g_strLanScanBtnStop, &g_strLanScanBtnPause, &g_strLanFindTitle,   &g_strLanFindCmbText,
    &g_strLanFindEditText, &g_strLanFindByteText, &g_strLanFindBtnOK,  &g_strLanFindBtnCancle,
};


// Only the title changes; a column that does not exist is left alone.
void SetListColumnTitle(HWND hList, int nColumn, const CString& strTitle)
{
    if (!hList)
        return;
    WCHAR szOld[260] = {};
    LVCOLUMNW col = {};
    col.mask = LVCF_WIDTH | LVCF_TEXT;
    col.pszText = szOld;
    col.cchTextMax = 260;
    // LVM_GETCOLUMNW fails for a column that does not exist, so nothing is set then; on success
    // col.cx holds the column's current width, which the set below sends back unchanged beside the
    // new text.
    if (!::SendMessageW(hList, LVM_GETCOLUMNW, WPARAM(nColumn), LPARAM(&col)))
        return;
    col.mask = LVCF_WIDTH | LVCF_TEXT;
    col.pszText = const_cast<WCHAR*>(strTitle.GetString());
    ::SendMessageW(hList, LVM_SETCOLUMNW, WPARAM(nColumn), LPARAM(&col));
}

// The main window as the target of the table of translated texts.
class CMainLanguageTarget : public ILanguageTarget {
public:
    // bStartUp is kept only for SaveLanguage, where it goes into the decision whether the chosen
    // name is written.
    CMainLanguageTarget(CMainDlg& dlg, bool bStartUp) : m_dlg(dlg), m_bStartUp(bStartUp) {}

    void SetItemText(int nItem, const CString& s) override { m_dlg.SetItemText(UINT(nItem), s.GetString()); }
    void SetRichText(int nItem, const CString& s) override { m_dlg.SetRichText(UINT(nItem), s.GetString()); }
    void SetTabTitle(int nTab, const CString& s) override { m_dlg.SetTabTitle(UINT(nTab), s.GetString()); }
    void SetColumnTitle(int nList, int nColumn, const CString& s) override
    {
        // Only ID_DRIVE_LIST goes to the drive list; any other list number renames a column of the
        // file list.
        SetListColumnTitle(nList == ID_DRIVE_LIST ? m_dlg.lstDrives.m_hWnd : m_dlg.lstFiles.m_hWnd, nColumn, s);
    }
    // e indexes LANGUAGE_GLOBALS directly, so it must be below LAN_GLOBAL_COUNT and the array must
    // stay in the order of LanguageGlobal.
    void SetGlobal(LanguageGlobal e, const CString& s) override { *LANGUAGE_GLOBALS[e] = s; }
    void SetPanelText(LanguagePanel e, int nItem, const CString& s) override
    {
        // Any panel other than LAN_PANEL_QUICK is written to the format scan panel.
        if (e == LAN_PANEL_QUICK)
            m_dlg.wndQuickScan.SetItemText(UINT(nItem), s.GetString());
        else
            m_dlg.wndFormatScan.SetItemText(UINT(nItem), s.GetString());
    }
    // Any member other than LAN_MEMBER_PRO_TITLE writes strProText.
    void SetMember(LanguageMember e, const CString& s) override
    {
        (e == LAN_MEMBER_PRO_TITLE ? m_dlg.strProTitle : m_dlg.strProText) = s;
    }
    void SaveLanguage(const CString& strName) override
    {
        // folderWrites weighs the start-up flag, the saved name and the new name; the name is
        // written only when it answers LANGUAGE_SAVE_TO_FILE.
        if (m_dlg.folderWrites.SaveLanguage(m_bStartUp, GetSavedLanguage(), strName) == LANGUAGE_SAVE_TO_FILE)
            ::SaveLanguage(strName);
    }
    void VisitTabs() override
    {
        CBkItem* pTabs = m_dlg.GetView().Layout().FindItem(int(ID_TABS));
        // Without a tabs item there are no pages and the loop does nothing. With 3 pages and tab 1
        // current, the sets go to 2, 0 and 1, so each page is visited once.
        int nPages = pTabs ? int(pTabs->vecChildren.size()) : 0;
        // Each change passes through the tab-change handling, which keeps
        // nCurrentTab: the page current before is current again at the end.
        for (int i = 0; i < nPages; ++i)
            m_dlg.SetTabCurSel(ID_TABS, (m_dlg.nCurrentTab + 1) % nPages);
    }

private:
    CMainDlg& m_dlg;
    bool m_bStartUp;
};

CString ProgramFilePath()
{
    WCHAR szPath[MAX_PATH] = {};
    DWORD cch = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    // A count of 0 is a failure and a count of MAX_PATH means the path was cut off; both give an
    // empty path.
    return cch && cch < MAX_PATH ? CString(szPath, int(cch)) : CString();
}

} // namespace

void CMainDlg::StartLanguages()
{
    // The version is read once and kept for later language loads and the update check.
    if (strVersion.IsEmpty())
        strVersion = GetFileVersionString(ProgramFilePath());
    CLanguageText langText;
    // Language infos are loaded only when the folder enumeration returns 1.
    if (langText.EnumLanguageFolders() == 1)
        langText.LoadLanguageInfos();
    // The button is offered only when there is a choice.
    if (langText.GetLanguageCount() < 2) {
        SetItemVisible(ID_LANGUAGE_LABEL, FALSE);
        SetItemVisible(ID_LANGUAGE_BUTTON, FALSE);
    }
}

void CMainDlg::ApplySavedLanguage()
{
    CLanguageText langText;
    if (langText.EnumLanguageFolders() == 1)
        langText.LoadLanguageInfos();
    // folderWrites picks the language from the stored one, and true marks this as the start-up
    // load.
    ApplyLanguage(langText.GetLanguageIniPath(folderWrites.SavedLanguage(GetSavedLanguage())), true);
}

void CMainDlg::ApplyLanguage(const CString& strPath, bool bStartUp)
{
    CWinProfileStore store;
    CMainLanguageTarget target(*this, bStartUp);
    ApplyLanguageTable(store, strPath, strVersion, target);
}

void CMainDlg::StartUpdateCheck()
{
    // The link stays hidden until the check thread posts WM_UPDATE_FOUND, which OnUpdateFound
    // handles.
    SetItemVisible(ID_UPDATE_LINK, FALSE);
    StartUpdateCheckThread(m_hWnd, WM_UPDATE_FOUND, strVersion, GetWebHost());
}

void CMainDlg::OnLanguageButton()
{
    CLanguageDlg dlg;
    // Any result other than 2 applies the file the dialog chose.
    if (dlg.DoModal(m_hWnd) != 2)
        ApplyLanguage(dlg.strIniPath);
}

LRESULT CMainDlg::OnUpdateFound(UINT, WPARAM, LPARAM, BOOL&)
{
    SetItemVisible(ID_UPDATE_LINK, TRUE);
    // The link takes the slogan's place.
    SetItemVisible(ID_SLOGAN, FALSE);
    return 0;
}
