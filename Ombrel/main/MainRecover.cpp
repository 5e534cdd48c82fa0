// Recovery of the checked files, or of one row, into a folder the user picks.
#include "CMainDlg.h"

void CMainDlg::OnRecover() {}

int CMainDlg::OnRecoverThisOne(int)
{
    return 0;
}
