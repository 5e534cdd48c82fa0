// The sort of the file list by a column: the shown records are ordered and
// listed again, each row with its record, its icon kind and the check of
// "Check All".
#include "CMainDlg.h"

#include "Globals.h"
#include "ListFillScopes.h"
#include "MainWindowItemIds.h"
#include "SortKeys.h"

void CMainDlg::SortShownItems(int nCount, int nColumn, int bAscending)
{
    ::SortShownItems(g_vecShownItems, nCount, nColumn, bAscending == 1);
}

int CMainDlg::OnSortColumn(int nColumn)
{
    CListTiming timing(L"sort");
    ++nSortClicks;
    bool bCheckAll = GetItemCheck(ID_CHECK_ALL) != FALSE;
    SortShownItems(int(g_vecShownItems.size()), nColumn, SortAscendingForClick(nSortClicks) ? 1 : 0);

    std::vector<_FileInfoItem> vecSorted;
    vecSorted.swap(g_vecShownItems);
    std::vector<const _FileInfoItem*> vecItems;
    vecItems.reserve(vecSorted.size());
    for (const _FileInfoItem& item : vecSorted)
        vecItems.push_back(&item);
    ListFiles(vecItems, bCheckAll);
    SetItemCheck(ID_CHECK_ALL, bCheckAll);
    timing.SetRows(int(g_vecShownItems.size()));
    return 0;
}
