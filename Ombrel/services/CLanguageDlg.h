// The language picker (layout 112): every installed language with its
// translator and flag; OK hands back the chosen language's file.
#pragma once

#include "CLanguageText.h"
#include "CListViewCtrlEx.h"
#include "DialogClose.h"

const UINT IDR_LANGUAGE_LAYOUT = 112;
const int IDC_LANGUAGE_LIST = 2003;

// Items of the layout that end the picker: the header's close, OK, Cancel.
const UINT ID_LANGUAGE_CLOSE = 111;
const UINT ID_LANGUAGE_OK = 119;
const UINT ID_LANGUAGE_CANCEL = 120;

class CLanguageDlg : public CItemBoxImpl<CLanguageDlg> {
    friend class CItemBoxImpl<CLanguageDlg>;

public:
    CLanguageDlg()
        : CItemBoxImpl<CLanguageDlg>(IDR_LANGUAGE_LAYOUT, ID_LANGUAGE_OK, ID_LANGUAGE_CANCEL, ID_LANGUAGE_CLOSE)
    {
    }

    WL_BEGIN_MSG_MAP(CLanguageDlg)
        WL_NOTIFY_ID_HANDLER(IDC_RICHVIEW_WIN, OnBoxItem)
        WL_CHAIN_MSG_MAP_FN(BaseDialogMessageMap)
        WL_MESSAGE_HANDLER(WM_INITDIALOG, OnLanguageInit)
        WL_MESSAGE_HANDLER(WM_SYSCOMMAND, OnBoxSysCommand)
        WL_REFLECT_NOTIFICATIONS()
    WL_END_MSG_MAP()

    CLanguageText langText;
    CListViewCtrlEx lstLanguages;
    // The chosen language's file, set on OK.
    CString strIniPath;

private:
    LRESULT OnLanguageInit(UINT, WPARAM, LPARAM, BOOL&);
    void OnBoxOK();
};
