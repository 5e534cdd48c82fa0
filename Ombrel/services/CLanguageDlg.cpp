#include "CLanguageDlg.h"

#include <commctrl.h>

#include "DialogClose.h"
#include "Globals.h"

namespace {

const UINT ID_CLOSE = 111;
const UINT ID_OK = 119;
const UINT ID_CANCEL = 120;

void InsertColumn(HWND hList, int nColumn, int nWidth, const WCHAR* pszTitle)
{
    LVCOLUMNW col = {};
    col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    col.fmt = LVCFMT_LEFT;
    col.cx = nWidth;
    col.pszText = const_cast<WCHAR*>(pszTitle);
    ::SendMessageW(hList, LVM_INSERTCOLUMNW, WPARAM(nColumn), LPARAM(&col));
}

} // namespace

LRESULT CLanguageDlg::OnLanguageInit(UINT, WPARAM, LPARAM, BOOL&)
{
    lstLanguages.Create(GetView().m_hWnd, nullptr, IDC_LANGUAGE_LIST);
    lstLanguages.bIconByName = 1;
    lstLanguages.header.nHeight = 20;
    InsertColumn(lstLanguages.m_hWnd, 0, 180, L"Language");
    InsertColumn(lstLanguages.m_hWnd, 1, 150, L"Translator");
    if (langText.EnumLanguageFolders() != 1)
        return 1;
    langText.LoadLanguageInfos();
    std::vector<CString> vecNames = langText.GetLanguageNames();
    std::vector<CString> vecTranslators = langText.GetTranslators();
    std::vector<CString> vecIcons = langText.GetLanguageIcons();
    for (size_t i = 0; i < vecNames.size(); ++i) {
        g_mapLanguageIcon[vecNames[i]] = vecIcons[i];
        int nRow = int(lstLanguages.vecRows.size());
        lstLanguages.AddItem(vecNames[i], 0);
        lstLanguages.SetSubItem(vecTranslators[i], nRow, 1);
    }
    return 1;
}

LRESULT CLanguageDlg::OnLanguageCommand(int, LPNMHDR pnmh, BOOL& bHandled)
{
    if (pnmh->code != (UINT)BKNM_COMMAND) {
        bHandled = FALSE;
        return 0;
    }
    switch (reinterpret_cast<BKNMCOMMAND*>(pnmh)->uItemId) {
    case ID_CLOSE:
        SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return 1;
    case ID_OK:
        OnLanguageOK();
        return 1;
    case ID_CANCEL:
        EndDialog(2);
        return 1;
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CLanguageDlg::OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    return EndDialogOnClose(*this, wParam, bHandled);
}

void CLanguageDlg::OnLanguageOK()
{
    // The row's own file, so that two languages of the same name each
    // apply their own; without a chosen row OK changes nothing.
    int nRow = int(::SendMessageW(lstLanguages.m_hWnd, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    if (nRow < 0 || size_t(nRow) >= langText.GetLanguageCount()) {
        EndDialog(2);
        return;
    }
    strIniPath = langText.GetLanguageIniPathAt(size_t(nRow));
    EndDialog(1);
}
