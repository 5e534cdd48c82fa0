/*
 * Builds folder trees from a finished scan's records without a window. Each file's path is split
 * at backslashes into one node per folder prefix, and the prefix map finds that node again. The
 * file is listed under its innermost folder. A cache of the last folder lets consecutive files of
 * one folder skip the walk.
 */
#include "ResultTreeModel.h"

#include "FileSystemCodes.h"
#include "ScanMode.h"

namespace {

PathKey KeyOf(const WCHAR* pch, int nLength)
{
    return PathKey(pch, size_t(nLength));
}

void ListRecords(const std::vector<_FileInfoItem>& vecItems, CResultTree& tree, PathExistsFn pfnExists,
                 std::vector<CListedRecord>& vecListed)
{
    for (const _FileInfoItem& item : vecItems) {
        if (item.nKind == FILE_KIND_DIRECTORY)
            continue;
        // A path with no backslash gives -1 and is left out; the stored pointer stays valid only
        // while vecItems is neither resized nor destroyed.
        int nNode = tree.InsertTreePath(item.strPath, pfnExists);
        if (nNode >= 0)
            vecListed.push_back({nNode, &item});
    }
}

} // namespace

int CResultTree::InsertTreePath(const CString& strPath, PathExistsFn pfnExists)
{
    const WCHAR* psz = strPath.GetString();
    // The files of a folder mostly come one after another: a path in the
    // folder of the one before has its nodes already.
    int nLastSlash = strPath.ReverseFind('\\');
    // Example: after "E:\DCIM\a.jpg", the path "E:\DCIM\b.jpg" has its last slash at 7, the length
    // of the cached "E:\DCIM", and the same first seven characters, so the cached node is
    // returned.
    if (nLastSlash >= 0 && m_nLastFolderNode >= 0 && nLastSlash == m_strLastFolder.GetLength() &&
        std::char_traits<WCHAR>::compare(psz, m_strLastFolder.GetString(), size_t(nLastSlash)) == 0)
        return m_nLastFolderNode;
    int nNode = InsertFolders(strPath, pfnExists);
    if (nNode >= 0) {
        m_strLastFolder = strPath.Left(nLastSlash);
        m_nLastFolderNode = nNode;
    }
    return nNode;
}

int CResultTree::InsertFolders(const CString& strPath, PathExistsFn pfnExists)
{
    const WCHAR* psz = strPath.GetString();
    int nLength = strPath.GetLength();
    int nParent = -1;
    int nStart = 0;
    for (;;) {
        int nSlash = strPath.Find('\\', nStart);
        if (nSlash < 0)
            return nParent;
        // The key is the whole prefix up to this slash, so "E:\DCIM\a.jpg" makes "E:" with parent
        // -1, then "E:\DCIM" under it; a parent is always pushed before its child.
        PathKey key = KeyOf(psz, nSlash);
        auto it = m_mapPaths.find(key);
        int nNode;
        if (it != m_mapPaths.end()) {
            nNode = it->second;
        } else {
            CTreeNode node;
            node.strPath = CString(psz, nSlash);
            node.strText = CString(psz + nStart, nSlash - nStart);
            node.nParent = nParent;
            node.bExists = pfnExists && pfnExists(node.strPath);
            nNode = int(m_vecNodes.size());
            m_vecNodes.push_back(node);
            m_mapPaths.emplace(std::move(key), nNode);
        }
        nParent = nNode;
        nStart = nSlash + 1;
        if (nStart >= nLength)
            return nParent;
    }
}

int CResultTree::FindFolder(const CString& strFolder) const
{
    auto it = m_mapPaths.find(KeyOf(strFolder.GetString(), strFolder.GetLength()));
    return it == m_mapPaths.end() ? -1 : it->second;
}

void CResultTree::Clear()
{
    m_vecNodes.clear();
    m_mapPaths.clear();
    // The cache must be reset with the nodes, or a kept m_nLastFolderNode would name an index in
    // the rebuilt tree.
    m_strLastFolder = CString();
    m_nLastFolderNode = -1;
}

void BuildResultTreesModel(int nMode, const std::vector<_FileInfoItem>& vecDeletedItems,
                           const std::vector<_FileInfoItem>& vecAllItems,
                           const std::vector<_FileInfoItem>& vecFormatItems, PathExistsFn pfnExists,
                           CResultTreesModel& model)
{
    // Everything is cleared first, so a mode other than the two below leaves an empty model.
    model.treeDeleted.Clear();
    model.treeAll.Clear();
    model.vecDeletedListed.clear();
    model.vecAllListed.clear();
    if (nMode == SCAN_MODE_QUICK) {
        ListRecords(vecDeletedItems, model.treeDeleted, pfnExists, model.vecDeletedListed);
        ListRecords(vecAllItems, model.treeAll, pfnExists, model.vecAllListed);
    } else if (nMode == SCAN_MODE_FORMAT) {
        ListRecords(vecFormatItems, model.treeDeleted, pfnExists, model.vecDeletedListed);
    }
}
