// The file list of the results page: a folder's files, the check boxes,
// Check All and "Only display deleted files". The list shows the files of
// the folder selected in the tree shown, whatever selected it (a click, a
// key). Row i always shows record i of g_vecShownItems, so a row's record is
// found without any look-up. A row's box shows whether its file is ticked: a
// toggle, Space on the selected rows, Check All and a folder's box in a tree
// change the ticks, and every row follows them.
#include "CMainDlg.h"

#include <commctrl.h>

#include <iterator>

#include "FileListRules.h"
#include "Globals.h"
#include "ListFillScopes.h"
#include "MainWindowItemIds.h"

int CMainDlg::AddFileRow(const _FileInfoItem& item)
{
    FileRowTexts row = MakeFileRowTexts(item);
    int nRow = lstFiles.AddItem(row.strColumn[0], ROW_FLAG_CHECKBOX);
    // A refused row has no record either, so rows and records stay in step.
    if (nRow < 0 || size_t(nRow) != g_vecShownItems.size())
        return -1;
    g_vecShownItems.push_back(item);
    // Rows come in order: each entry goes at the map's end.
    g_mapRowIcon.insert_or_assign(g_mapRowIcon.end(), nRow, RowIconKind(nScanMode, item));
    for (int nColumn = 1; nColumn < FILE_LIST_COLUMNS; ++nColumn)
        lstFiles.SetSubItem(row.strColumn[nColumn], nRow, nColumn);
    return nRow;
}

void CMainDlg::ClearFileList()
{
    lstFiles.DeleteAllItems();
    g_mapRowIcon.clear();
    g_vecShownItems.clear();
    hListedFolder = nullptr;
}

void CMainDlg::ListFiles(const std::vector<const _FileInfoItem*>& vecItems)
{
    CListRelist relist(lstFiles, vecItems.size());
    ClearFileList();
    g_vecShownItems.reserve(vecItems.size());
    for (const _FileInfoItem* pItem : vecItems) {
        int nRow = AddFileRow(*pItem);
        // A new row is unchecked already.
        if (nRow >= 0 && fileTicks.IsTicked(*pItem))
            lstFiles.SetCheck(nRow, true);
    }
}

void CMainDlg::ShowTicks()
{
    for (size_t nRow = 0; nRow < g_vecShownItems.size(); ++nRow) {
        bool bTicked = fileTicks.IsTicked(g_vecShownItems[nRow]);
        if ((lstFiles.GetCheck(int(nRow)) != 0) != bTicked)
            lstFiles.SetCheck(int(nRow), bTicked);
    }
    ShowFolderTicks(treeDeleted, resultTrees.treeDeleted, resultTrees.vecDeletedListed, vecDeletedTreeNodes);
    ShowFolderTicks(treeAll, resultTrees.treeAll, resultTrees.vecAllListed, vecAllTreeNodes);
}

int CMainDlg::FillFileList(int nSource)
{
    CWH3StateCheckTreeCtrl10* pTree = nullptr;
    HTREEITEM hFolder = nullptr;
    if (nSource == 0) {
        bool bDeletedTree = GetItemCheck(ID_ONLY_DELETED) || nScanMode == SCAN_MODE_FORMAT;
        pTree = bDeletedTree ? &treeDeleted : &treeAll;
        POINT pt = {};
        ::GetCursorPos(&pt);
        ::ScreenToClient(*pTree, &pt);
        TVHITTESTINFO hit = {};
        hit.pt = pt;
        TreeView_HitTest(*pTree, &hit);
        // Anywhere on an item's line counts: label, icon, box, indent or
        // the space right of it. A click beside the folders changes
        // nothing: the folder selected stays, and so does the list.
        if (!(hit.flags & (TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT | TVHT_ONITEMBUTTON)) || !hit.hItem)
            return 1;
        hFolder = hit.hItem;
    } else if (nSource == 1 || nSource == 2) {
        pTree = nSource == 1 ? &treeDeleted : &treeAll;
        hFolder = TreeView_GetRoot(*pTree);
        if (!hFolder) {
            // A tree without folders (nothing of its kind was found) lists
            // nothing, whatever the other tree listed. Check All shows the
            // list.
            ListFiles({});
            UpdateCheckAllState();
            return 1;
        }
    } else {
        return 1;
    }
    // The tree shows the folder listed selected; when the tree is shown,
    // the selection's change has listed it already.
    if (TreeView_GetSelection(*pTree) != hFolder)
        TreeView_SelectItem(*pTree, hFolder);
    ListFolder(*pTree, hFolder);
    return 1;
}

void CMainDlg::OnFolderSelected(CWH3StateCheckTreeCtrl10& tree, HTREEITEM hFolder)
{
    // A hidden tree's selection is nothing the user sees; whoever shows the
    // tree lists what it selects then.
    if (hFolder && tree.IsWindowVisible())
        ListFolder(tree, hFolder);
}

void CMainDlg::ListFolder(CWH3StateCheckTreeCtrl10& tree, HTREEITEM hFolder)
{
    if (hFolder == hListedFolder)
        return;
    const auto& mmapItems = &tree == &treeDeleted ? mmapDeletedTreeItems : mmapAllTreeItems;
    CListTiming timing(L"fill");
    auto range = mmapItems.equal_range(hFolder);
    std::vector<const _FileInfoItem*> vecItems;
    vecItems.reserve(size_t(std::distance(range.first, range.second)));
    for (auto it = range.first; it != range.second; ++it)
        vecItems.push_back(&it->second);
    ListFiles(vecItems);
    hListedFolder = hFolder;
    UpdateCheckAllState();
    timing.SetRows(int(g_vecShownItems.size()));
}

void CMainDlg::ShowTreeRoot(bool bDeleted)
{
    bOnlyDeleted = bDeleted ? 1 : 0;
    SetItemVisible(ID_TREE_DELETED, bDeleted);
    SetItemVisible(ID_TREE_ALL, !bDeleted);
    FillFileList(bDeleted ? 1 : 2);
}

void CMainDlg::OnOnlyDeleted()
{
    // The kit has toggled the box already. The keyboard goes with the
    // trees: the one it was on is hidden now.
    ShowTreeRoot(GetItemCheck(ID_ONLY_DELETED) != FALSE);
    PutKeyboardOnShown();
}

void CMainDlg::OnCheckAll()
{
    // The kit has toggled the box already; the rows' files follow it. Over
    // an empty list the box goes back to unticked.
    fileTicks.TickAll(g_vecShownItems, GetItemCheck(ID_CHECK_ALL) != FALSE);
    ShowTicks();
    UpdateCheckAllState();
}

int CMainDlg::OnRowTickChanged(int nRow)
{
    return OnRowsTickChanged(std::vector<int>{nRow});
}

int CMainDlg::OnRowsTickChanged(const std::vector<int>& vecRows)
{
    for (int nRow : vecRows)
        if (nRow >= 0 && size_t(nRow) < g_vecShownItems.size())
            fileTicks.Tick(g_vecShownItems[size_t(nRow)], lstFiles.GetCheck(nRow) != 0);
    // Other rows of the same file, and the trees, follow.
    ShowTicks();
    return UpdateCheckAllState();
}

int CMainDlg::UpdateCheckAllState()
{
    SetItemCheck(ID_CHECK_ALL, fileTicks.CheckAllTicked(g_vecShownItems));
    return 0;
}
