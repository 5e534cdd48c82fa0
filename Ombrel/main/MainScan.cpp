// The scan workers, their engine callbacks and the hand-over of their
// results to the user-interface thread.
#include "CMainDlg.h"

bool CMainDlg::StartScanWorker(int)
{
    return false;
}

LRESULT CMainDlg::OnScanDoneMessage(UINT, WPARAM, LPARAM, BOOL&)
{
    return 0;
}
