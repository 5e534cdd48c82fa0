// The sort of the file list by a column: the shown records are ordered and
// listed again, each row with its record, its icon kind and its file's
// tick.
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
    SortShownItems(int(g_vecShownItems.size()), nColumn, SortAscendingForClick(nSortClicks) ? 1 : 0);

    std::vector<_FileInfoItem> vecSorted;
    vecSorted.swap(g_vecShownItems);
    std::vector<const _FileInfoItem*> vecItems;
    vecItems.reserve(vecSorted.size());
    for (const _FileInfoItem& item : vecSorted)
        vecItems.push_back(&item);
    // The same folder's files, in another order.
    HTREEITEM hFolder = hListedFolder;
    ListFiles(vecItems);
    hListedFolder = hFolder;
    UpdateCheckAllState();
    timing.SetRows(int(g_vecShownItems.size()));
    return 0;
}
