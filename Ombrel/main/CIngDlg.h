// The progress dialog of a scan or a recovery, on layout 109: counts, the
// last item, the percentage (a scan's estimated from the time until the
// worker reports its end, a recovery's the worker's share of files done),
// Pause/Continue and Stop. It only reads and drives the shared progress
// state.
#pragma once

#include "BkDialog.h"
#include "CString.h"
#include "ProgressModel.h"

const int ING_RECOVER = 0;
const int ING_SCAN = 1;
const UINT IDR_PROGRESS_LAYOUT = 109;

class CIngDlg : public CBkDialogImpl<CIngDlg> {
public:
    CIngDlg();
    ~CIngDlg();

    int nMode = ING_SCAN; // chooses the status text

    WL_BEGIN_MSG_MAP(CIngDlg)
        WL_NOTIFY_ID_HANDLER(IDC_RICHVIEW_WIN, OnProgressItem)
        WL_CHAIN_MSG_MAP_FN(BaseDialogMessageMap)
        WL_MESSAGE_HANDLER(WM_INITDIALOG, OnProgressInit)
        WL_MESSAGE_HANDLER(WM_SYSCOMMAND, OnProgressSysCommand)
        WL_MESSAGE_HANDLER(WM_TIMER, OnProgressTimer)
    WL_END_MSG_MAP()

private:
    LRESULT OnProgressItem(int, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnProgressInit(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnProgressSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnProgressTimer(UINT, WPARAM, LPARAM, BOOL&);
    void OnPauseResume();
    void OnStop();
    void SetTextOr(UINT uId, const CString& strText);

    CProgressTicker ticker; // running or paused, and the ticks counted while running
};
