/*
 * Holds what the two scan panels share: their creation, their notification handling, the click
 * road both take and the text setup of the Yes/No box. A click on a panel's button reaches
 * RunScanRoad, which sends the drive question, shows the Yes/No box, sends the start command and,
 * when a worker was started, shows the progress dialog and then notifies the main window. The
 * three globals below are set by the main window while those sends run, and are read right after
 * each send returns.
 */
#include "ScanPanels.h"

#include "BusNames.h"
#include "Bus.h"
#include "CIngDlg.h"
#include "CMainDlg.h"
#include "Globals.h"
#include "ItemView.h"
#include "PrivateMessages.h"
#include "ScanPanelPlacement.h"

BOOL g_bHaveDisk = TRUE;
BOOL g_bFormatScanAllowed = TRUE;
BOOL g_bScanWorkerStarted = FALSE;

namespace {

// The click road both panels take: a drive, the user's Yes, the start
// command, then the progress until the scan ends or is stopped.
void RunScanRoad(bool bFormatScan)
{
    // The same "0" text is the parameter of both sends.
    WCHAR szZero[] = L"0";
    SendCommand(CMD_IS_HAVE_DISK, szZero);
    // A quick scan needs only a drive; a format scan also needs the main window's permission.
    if (!g_bHaveDisk || (bFormatScan && !g_bFormatScanAllowed))
        return;
    CIsSureDlg dlgSure;
    dlgSure.nMode = bFormatScan ? SURE_FORMAT_SCAN : SURE_QUICK_SCAN;
    // Any answer other than 1 (Yes) ends the road with nothing started.
    if (dlgSure.DoModal() != 1)
        return;
    // Cleared before the send so that only this send's answer counts; a TRUE left from an earlier
    // start would open a progress dialog that nothing ends.
    g_bScanWorkerStarted = FALSE;
    SendCommand(bFormatScan ? CMD_USER_CLICK_FORMAT_SCAN : CMD_USER_CLICK_SCAN_BUTTON, szZero);
    // No worker (the drive went away while the box was open, or a stopped
    // worker is still finishing): no progress would ever come.
    if (!g_bScanWorkerStarted)
        return;
    {
        // The braces end the progress dialog's object before the main window is told that the scan
        // is over.
        CIngDlg dlgProgress;
        dlgProgress.nMode = ING_SCAN;
        dlgProgress.DoModal();
    }
    ::SendMessageW(g_hMainWnd, WM_SCAN_NOTICE, 0, 0);
}

} // namespace

template <class T>
void CScanPanelImpl<T>::CreatePanel(HWND hParent)
{
    // A failure to load the layout or to create the window leaves the panel unmade: it is neither
    // moved nor shown.
    if (!this->LoadLayout(T::LAYOUT_ID) || !this->CreateChild(hParent))
        return;
    KRect rc = CreatedPanelRect(T::PANEL);
    this->MoveWindow(rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
    this->ShowWindow(SW_SHOW);
}

template <class T>
LRESULT CScanPanelImpl<T>::OnPanelNotify(int, LPNMHDR pnmh, BOOL& bHandled)
{
    switch (int(pnmh->code)) {
    // On enter, lParam carries the panel's HOVER_PANEL value (1 or 2); on leave, 0 clears the
    // hover.
    case BKNM_MOUSE_ENTER:
        ::SendMessageW(g_hMainWnd, WM_SCAN_PANEL_HOVER, 0, T::HOVER_PANEL);
        return 1;
    case BKNM_MOUSE_LEAVE:
        ::SendMessageW(g_hMainWnd, WM_SCAN_PANEL_HOVER, 0, 0);
        return 1;
    case BKNM_COMMAND:
        if (reinterpret_cast<BKNMCOMMAND*>(pnmh)->uItemId == T::BUTTON_ID) {
            static_cast<T*>(this)->OnPanelClick();
            return 1;
        }
        // Commands for other items fall through to bHandled FALSE so that the chained maps still
        // see them.
        break;
    }
    bHandled = FALSE;
    return 0;
}

// The member templates are defined only in this file, so both panel types are instantiated here.
template class CScanPanelImpl<CScan>;
template class CScanPanelImpl<CFormatScan>;

void CScan::OnQuickScanClick() { RunScanRoad(false); }

void CFormatScan::OnFormatScanClick() { RunScanRoad(true); }

LRESULT CIsSureDlg::OnSureInit(UINT, WPARAM, LPARAM, BOOL&)
{
    // The language strings are gathered here; ApplySureQuestion picks the ones that nMode calls
    // for.
    SureTexts texts;
    texts.strClose = g_strLanSureClose;
    texts.strQuick = g_strLanSureQuick;
    texts.strReturn = g_strLanSureReturn;
    texts.strFormat = g_strLanSureFormat;
    texts.strYes = g_strLanSureYes;
    texts.strNo = g_strLanSureNo;
    CLayoutItemView view(GetView().Layout());
    ApplySureQuestion(view, nMode, texts);
    return 0;
}
