// The scan workers' hand-over to the user-interface thread.
#include "CMainDlg.h"

LRESULT CMainDlg::OnScanDoneMessage(UINT, WPARAM, LPARAM, BOOL&)
{
    return 0;
}
