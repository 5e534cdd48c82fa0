// The language picker (layout 112): every installed language with its
// translator and flag; OK hands back the chosen language's file.
#pragma once

#include "BkDialog.h"
#include "CLanguageText.h"
#include "CListViewCtrlEx.h"

const UINT IDR_LANGUAGE_LAYOUT = 112;
const int IDC_LANGUAGE_LIST = 2003;

class CLanguageDlg : public CBkDialogImpl<CLanguageDlg> {
public:
    CLanguageDlg() : CBkDialogImpl<CLanguageDlg>(IDR_LANGUAGE_LAYOUT) {}

    WL_BEGIN_MSG_MAP(CLanguageDlg)
        WL_NOTIFY_ID_HANDLER(IDC_RICHVIEW_WIN, OnLanguageCommand)
        WL_CHAIN_MSG_MAP_FN(BaseDialogMessageMap)
        WL_MESSAGE_HANDLER(WM_INITDIALOG, OnLanguageInit)
        WL_MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
        WL_REFLECT_NOTIFICATIONS()
    WL_END_MSG_MAP()

    CLanguageText langText;
    CListViewCtrlEx lstLanguages;
    // The chosen language's file, set on OK.
    CString strIniPath;

private:
    LRESULT OnLanguageCommand(int, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnLanguageInit(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    void OnLanguageOK();
};
