// The two folder trees and the files listed under their folders, built from the
// results vectors on the user-interface thread. The shape is decided by the
// portable model; here its nodes become items of the real tree controls,
// whose boxes show the ticks of the files below them.
#include "CMainDlg.h"
#include "ResultTreeModel.h"

namespace {

bool FolderExists(const CString& strPath)
{
    return ::GetFileAttributesW(strPath) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

void CMainDlg::MirrorTree(CWH3StateCheckTreeCtrl10& tree, const CResultTree& model, std::vector<HTREEITEM>& vecItems)
{
    vecItems.clear();
    vecItems.reserve(model.Nodes().size());
    for (const CTreeNode& node : model.Nodes()) {
        TVINSERTSTRUCTW tvis = {};
        tvis.hParent = node.nParent < 0 ? TVI_ROOT : vecItems[size_t(node.nParent)];
        tvis.hInsertAfter = TVI_LAST;
        tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        tvis.item.pszText = const_cast<WCHAR*>(node.strText.GetString());
        tvis.item.iImage = node.bExists ? 0 : 2;
        tvis.item.iSelectedImage = node.bExists ? 1 : 3;
        tvis.item.lParam = LPARAM(vecItems.size());
        vecItems.push_back(tree.InsertItem(&tvis));
    }
}

void CMainDlg::BuildResultTrees(int nMode)
{
    treeDeleted.DeleteAllItems();
    treeAll.DeleteAllItems();
    mmapDeletedTreeItems.clear();
    mmapAllTreeItems.clear();
    // The items listed went with the trees; their handles may come again.
    hListedFolder = nullptr;
    // New results: nothing is ticked.
    fileTicks.Clear();

    CResultTreesModel& model = resultTrees;
    BuildResultTreesModel(nMode, vecDeletedItems, vecAllItems, vecFormatItems, FolderExists, model);

    struct Target {
        CWH3StateCheckTreeCtrl10& tree;
        const CResultTree& model;
        const std::vector<CListedRecord>& vecListed;
        std::multimap<HTREEITEM, _FileInfoItem>& mmapItems;
        std::vector<HTREEITEM>& vecItems;
    } targets[] = {
        {treeDeleted, model.treeDeleted, model.vecDeletedListed, mmapDeletedTreeItems, vecDeletedTreeNodes},
        {treeAll, model.treeAll, model.vecAllListed, mmapAllTreeItems, vecAllTreeNodes},
    };
    for (Target& t : targets) {
        t.tree.SendMessage(WM_SETREDRAW, FALSE);
        MirrorTree(t.tree, t.model, t.vecItems);
        t.tree.SendMessage(WM_SETREDRAW, TRUE);
        t.tree.Invalidate();
        // Equal keys go after those already there: a folder's files stay in order.
        for (const CListedRecord& r : t.vecListed)
            t.mmapItems.emplace(t.vecItems[size_t(r.nNode)], *r.pItem);
    }
}

void CMainDlg::ShowFolderTicks(CWH3StateCheckTreeCtrl10& tree, const CResultTree& model,
                               const std::vector<CListedRecord>& vecListed, const std::vector<HTREEITEM>& vecNodes)
{
    std::vector<int> vecStates = fileTicks.FolderStates(model, vecListed);
    for (size_t i = 0; i < vecStates.size() && i < vecNodes.size(); ++i)
        if (tree.GetCheckState(vecNodes[i]) != vecStates[i])
            tree.SetCheckState(vecNodes[i], vecStates[i]);
}

LRESULT CMainDlg::OnTreeNotify(int, LPNMHDR pnmh, BOOL& bHandled)
{
    bool bDeleted = pnmh->idFrom == UINT_PTR(ID_TREE_DELETED);
    switch (pnmh->code) {
    case NM_TREE_CHECK_TOGGLED:
        OnFolderBoxToggled(bDeleted, reinterpret_cast<NMTREECHECKTOGGLED*>(pnmh)->hItem);
        return 0;
    case TVN_SELCHANGEDW:
    case TVN_SELCHANGEDA:
        // Both forms carry the new item at the same place.
        OnFolderSelected(bDeleted ? treeDeleted : treeAll, reinterpret_cast<NMTREEVIEWW*>(pnmh)->itemNew.hItem);
        return 0;
    }
    bHandled = FALSE;
    return 0;
}

void CMainDlg::OnFolderBoxToggled(bool bDeleted, HTREEITEM hItem)
{
    CWH3StateCheckTreeCtrl10& tree = bDeleted ? treeDeleted : treeAll;
    TVITEMW item = {};
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = hItem;
    if (!tree.GetItem(&item))
        return;
    const CResultTree& model = bDeleted ? resultTrees.treeDeleted : resultTrees.treeAll;
    fileTicks.TickFolder(model, bDeleted ? resultTrees.vecDeletedListed : resultTrees.vecAllListed, int(item.lParam),
                         tree.IsItemChecked(hItem));
    ShowTicks();
    UpdateCheckAllState();
}
