// The two scan panels of the drive page (Quick Scan, layout 104, and
// Unformatting Scan, layout 111) and the confirmation box (layout 108).
// A panel tells the main window when the mouse enters or leaves it, and on
// a click asks for a drive, asks the user, starts the scan and shows its
// progress.
#pragma once

#include "BkDialog.h"
#include "DialogClose.h"
#include "IComponent.h"
#include "SureQuestion.h"

const UINT IDR_QUICKSCAN_LAYOUT = 104;
const UINT IDR_SURE_LAYOUT = 108;
const UINT IDR_FORMATSCAN_LAYOUT = 111;

// The answers of the main window to "Cmd_Om_ISHAVEDISK", and whether its
// last start command started a worker; read by the panels right after
// their sends return.
extern BOOL g_bHaveDisk;
extern BOOL g_bFormatScanAllowed;
extern BOOL g_bScanWorkerStarted;

// What the two panels share. T names its layout (LAYOUT_ID), the item that
// covers it (BUTTON_ID), the hover value it reports (HOVER_PANEL), the
// place it is created at (PANEL) and its click road (OnPanelClick).
template <class T>
class CScanPanelImpl : public CBkDialogImpl<T>, public IResponseCommand {
public:
    CScanPanelImpl() : CBkDialogImpl<T>(T::LAYOUT_ID) {}

    // Registered for no command.
    int OnDispatchCommand(const WCHAR*, void*) override { return 0; }
    int OnDispatchCommand(int, DWORD) override { return 0; }

    // Makes the panel a child of hParent at its first place and shows it;
    // a panel whose layout cannot be loaded is not made.
    void CreatePanel(HWND hParent);

    WL_BEGIN_MSG_MAP(CScanPanelImpl)
        WL_NOTIFY_ID_HANDLER(IDC_RICHVIEW_WIN, OnPanelNotify)
        WL_CHAIN_MSG_MAP_FN(this->BaseDialogMessageMap)
        WL_REFLECT_NOTIFICATIONS()
    WL_END_MSG_MAP()

private:
    LRESULT OnPanelNotify(int, LPNMHDR pnmh, BOOL& bHandled);
};

class CScan : public CScanPanelImpl<CScan> {
public:
    static const UINT LAYOUT_ID = IDR_QUICKSCAN_LAYOUT;
    static const UINT BUTTON_ID = 202;
    static const int HOVER_PANEL = 1;
    static const int PANEL = 1;
    void OnPanelClick() { OnQuickScanClick(); }
    void OnQuickScanClick();
};

class CFormatScan : public CScanPanelImpl<CFormatScan> {
public:
    static const UINT LAYOUT_ID = IDR_FORMATSCAN_LAYOUT;
    static const UINT BUTTON_ID = 888;
    static const int HOVER_PANEL = 2;
    static const int PANEL = 2;
    void OnPanelClick() { OnFormatScanClick(); }
    void OnFormatScanClick();
};

// The Yes/No box; the caller sets nMode (SURE_CLOSE, SURE_QUICK_SCAN,
// SURE_RETURN or SURE_FORMAT_SCAN) and runs it: 1 Yes, 2 No or closed.
// Yes and No are its OK and Cancel; it has no close item of its own.
class CIsSureDlg : public CItemBoxImpl<CIsSureDlg> {
    friend class CItemBoxImpl<CIsSureDlg>;

public:
    CIsSureDlg() : CItemBoxImpl<CIsSureDlg>(IDR_SURE_LAYOUT, ID_SURE_YES, ID_SURE_NO) {}

    int nMode = SURE_CLOSE;

    WL_BEGIN_MSG_MAP(CIsSureDlg)
        WL_NOTIFY_ID_HANDLER(IDC_RICHVIEW_WIN, OnBoxItem)
        WL_MESSAGE_HANDLER(WM_INITDIALOG, OnSureInit)
        WL_MESSAGE_HANDLER(WM_SYSCOMMAND, OnBoxSysCommand)
        WL_CHAIN_MSG_MAP_FN(BaseDialogMessageMap)
    WL_END_MSG_MAP()

private:
    LRESULT OnSureInit(UINT, WPARAM, LPARAM, BOOL&);
    void OnBoxOK() { EndDialog(1); }
};
