// The file list of the results page: a folder's files, the check boxes,
// Check All and "Only display deleted files".
#include "CMainDlg.h"

int CMainDlg::FillFileList(int)
{
    return 1;
}

void CMainDlg::OnOnlyDeleted() {}

void CMainDlg::OnCheckAll() {}

int CMainDlg::UpdateCheckAllState()
{
    return 0;
}
