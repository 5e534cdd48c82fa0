// The file filter dialog (layout 110): a file-type group or a typed part
// of a name, and whether files of 0 bytes are left out. OK stores the
// three choices in g_nFindFileType, g_strFindPattern and g_bFindSkipEmpty.
#pragma once

#include "CSoftMgrQueryEdit.h"
#include "DialogClose.h"
#include "WlControls.h"

const UINT IDR_FIND_LAYOUT = 110;
const UINT IDC_FIND_FILE_TYPE = 10006;
const UINT IDC_FIND_PATTERN = 10007;

extern int g_nFindFileType;
extern BOOL g_bFindSkipEmpty;

// A combo box of its own window class; it behaves as the standard one.
class CMyCombobox : public CWindowImpl<CMyCombobox, CComboBox> {
public:
    static const WCHAR* GetSuperClassName() { return WC_COMBOBOXW; }
    WL_BEGIN_MSG_MAP(CMyCombobox)
    WL_END_MSG_MAP()
};

// Items of the layout that end the filter.
const UINT ID_FIND_OK = 218;
const UINT ID_FIND_CANCEL = 219;

class CFindDlg : public CItemBoxImpl<CFindDlg> {
    friend class CItemBoxImpl<CFindDlg>;

public:
    CFindDlg() : CItemBoxImpl<CFindDlg>(IDR_FIND_LAYOUT, ID_FIND_OK, ID_FIND_CANCEL) {}

    CMyCombobox cmbFileType;
    CSoftMgrQueryEdit editPattern;

    WL_BEGIN_MSG_MAP(CFindDlg)
        WL_NOTIFY_ID_HANDLER(IDC_RICHVIEW_WIN, OnBoxItem)
        WL_CHAIN_MSG_MAP_FN(BaseDialogMessageMap)
        WL_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        WL_MESSAGE_HANDLER(WM_SYSCOMMAND, OnBoxSysCommand)
        WL_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
    WL_END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, BOOL&);
    void OnFileTypeChange(UINT uCode);
    void ShowPatternOf(int nEntry);
    void OnBoxOK();
};
