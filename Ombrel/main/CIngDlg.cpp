/*
 * Shows the progress of a running scan or recovery, redrawn by a 100 ms timer. Initialization
 * applies the language texts and starts the timer. Each tick asks the ticker what to redraw from
 * the shared progress and counts. The tick ends the dialog with 1 once the progress is done, or
 * with 2 once a stop was requested. Pause, Stop and the window's close reach the worker through
 * shared state. The constructor and destructor mark the progress as shown for the dialog's
 * lifetime.
 */
#include "CIngDlg.h"

#include <cstdio>

#include "Globals.h"
#include "ProgressState.h"

namespace {

const UINT ID_PROGRESS_BAR = 1600;
const UINT ID_TEXT_FOLDERS = 140;
const UINT ID_TEXT_FILES = 141;
const UINT ID_TEXT_LAST = 142;
const UINT ID_FOLDER_COUNT = 106;
const UINT ID_FILE_COUNT = 105;
const UINT ID_LAST_ITEM = 104;
const UINT ID_STATUS_TEXT = 143;
const UINT ID_PAUSE_BUTTON = 212;
const UINT ID_PAUSE_TEXT = 144;
const UINT ID_PAUSE_IMAGE = 3002;
const UINT ID_STOP_BUTTON = 213;
const UINT ID_STOP_TEXT = 145;
const UINT ID_ANIMATION = 3001;
const UINT_PTR PROGRESS_TIMER_ID = 1;
const UINT PROGRESS_TIMER_MS = 100;

} // namespace

CIngDlg::CIngDlg() : CBkDialogImpl<CIngDlg>(IDR_PROGRESS_LAYOUT) { SetProgressShown(true); }

CIngDlg::~CIngDlg() { SetProgressShown(false); }

// The layout's English caption stays until a language gave a text.
void CIngDlg::SetTextOr(UINT uId, const CString& strText)
{
    if (!strText.IsEmpty())
        SetItemText(uId, strText);
}

LRESULT CIngDlg::OnProgressInit(UINT, WPARAM, LPARAM, BOOL&)
{
    SetTextOr(ID_TEXT_FOLDERS, g_strLanScanFolder);
    SetTextOr(ID_TEXT_FILES, g_strLanScanFile);
    SetTextOr(ID_TEXT_LAST, g_strLanScanLast);
    SetTextOr(ID_PAUSE_TEXT, g_strLanScanBtnPause);
    SetTextOr(ID_STOP_TEXT, g_strLanScanBtnStop);
    // A recovery's status text falls back to a fixed English text, not to the layout's caption.
    if (nMode == ING_SCAN)
        SetTextOr(ID_STATUS_TEXT, g_strLanScanText);
    else if (!g_strLanRecText.IsEmpty())
        SetItemText(ID_STATUS_TEXT, g_strLanRecText);
    else
        SetItemText(ID_STATUS_TEXT, L"Recovering...");
    // Only a scan's percentage is estimated.
    ticker.SetEstimating(nMode == ING_SCAN);
    ::SetTimer(m_hWnd, PROGRESS_TIMER_ID, PROGRESS_TIMER_MS, nullptr);
    return 0;
}

LRESULT CIngDlg::OnProgressTimer(UINT, WPARAM, LPARAM, BOOL&)
{
    ProgressTick tick = ticker.Tick(g_nProgress, g_ullProgressDivisor);
    if (tick.bAnimate)
        SetItemIntAttribute(ID_ANIMATION, "sub", ticker.AnimationFrame());
    if (tick.bShowCounts) {
        // Sixteen characters hold any int in decimal, with its sign and the terminator.
        WCHAR sz[16];
        swprintf(sz, 16, L"%d", g_nFolderCount.load());
        SetItemText(ID_FOLDER_COUNT, sz);
        swprintf(sz, 16, L"%d", g_nFileCount.load());
        SetItemText(ID_FILE_COUNT, sz);
        SetItemText(ID_LAST_ITEM, GetLastItem());
        SetItemIntAttribute(ID_PROGRESS_BAR, "value", g_nProgress.load());
    }
    // Done is checked before the stop request, so a worker that finished by this tick ends the
    // dialog with 1.
    if (CProgressTicker::IsDone(g_nProgress.load()))
        EndDialog(1);
    else if (g_bStopRequested.load())
        EndDialog(2); // a stop asked for elsewhere: the program is closing
    return 0;
}

LRESULT CIngDlg::OnProgressItem(int, LPNMHDR pnmh, BOOL& bHandled)
{
    // Only the two buttons are handled; any other notice goes on with bHandled FALSE.
    if (pnmh->code == (UINT)BKNM_COMMAND) {
        UINT uId = ((BKNMCOMMAND*)pnmh)->uItemId;
        if (uId == ID_PAUSE_BUTTON) {
            OnPauseResume();
            return 0;
        }
        if (uId == ID_STOP_BUTTON) {
            OnStop();
            return 0;
        }
    }
    bHandled = FALSE;
    return 0;
}

void CIngDlg::OnPauseResume()
{
    // After a stop (the close waits for the worker while this dialog is
    // still up) the button changes nothing.
    if (ticker.IsRunning()) {
        // When the worker cannot be paused, the image, the text and the ticker stay as they were.
        if (!PauseWorker())
            return;
        SetItemAttribute(ID_PAUSE_IMAGE, "skin", "iconstart");
        ticker.SetRunning(false);
        SetItemText(ID_PAUSE_TEXT, g_strLanScanBtnCon.IsEmpty() ? L"Continue" : g_strLanScanBtnCon.GetString());
    } else {
        if (!ResumeWorker())
            return;
        SetItemAttribute(ID_PAUSE_IMAGE, "skin", "iconpause");
        ticker.SetRunning(true);
        SetItemText(ID_PAUSE_TEXT, g_strLanScanBtnPause.IsEmpty() ? L"Pause" : g_strLanScanBtnPause.GetString());
    }
}

void CIngDlg::OnStop()
{
    // The stop is requested before the dialog ends; the result 2 is the same one that a tick gives
    // after a stop asked for elsewhere.
    RequestStop();
    EndDialog(2);
}

LRESULT CIngDlg::OnProgressSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    WCHAR sz[24];
    swprintf(sz, 24, L"%d", int(wParam));
    ::OutputDebugStringW(sz);
    // The low four bits of a system command are the system's own, so they are masked off before
    // the comparison; a close is handled as Stop.
    if ((wParam & 0xFFF0) == SC_CLOSE) {
        OnStop();
        return 0;
    }
    bHandled = FALSE;
    return 0;
}
