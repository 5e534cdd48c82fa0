// The sort of the file list by a column.
#include "CMainDlg.h"

int CMainDlg::OnSortColumn(int)
{
    return 0;
}
