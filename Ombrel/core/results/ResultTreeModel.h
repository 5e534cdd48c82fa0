// The folder trees of a finished scan, decided without a window: one node
// per folder on the paths of the listed files, found again by its full
// path, and the records listed under each folder. The window mirrors the
// nodes into its tree controls in creation order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "FileInfoItem.h"

typedef std::basic_string<WCHAR> PathKey;

struct CTreeNode {
    CString strText; // one path component ("E:", "DCIM")
    CString strPath; // the folder's full path
    int nParent;     // -1 at the top level
    bool bExists;    // the folder exists on disk: images 0 and 1, else 2 and 3
};

typedef bool (*PathExistsFn)(const CString& strPath);

class CResultTree {
public:
    // Makes a node for every folder of strPath up to its last "\" that has
    // none yet; the last component, the file's name, is never a node.
    // Returns the node of the innermost folder, or -1 when the path has no "\".
    int InsertTreePath(const CString& strPath, PathExistsFn pfnExists);
    int FindFolder(const CString& strFolder) const;
    // In creation order: a node's parent comes before it.
    const std::vector<CTreeNode>& Nodes() const { return m_vecNodes; }
    void Clear();

private:
    int InsertFolders(const CString& strPath, PathExistsFn pfnExists);

    std::vector<CTreeNode> m_vecNodes;
    std::map<PathKey, int> m_mapPaths;
    CString m_strLastFolder;     // the folder of the path inserted last
    int m_nLastFolderNode = -1;  // and its node
};

// A record listed under a folder node; it points into the vectors the
// model was built from.
struct CListedRecord {
    int nNode;
    const _FileInfoItem* pItem;
};

struct CResultTreesModel {
    CResultTree treeDeleted; // Quick Scan: deleted records; Unformatting Scan: the placed ones
    CResultTree treeAll;     // Quick Scan: all records; Unformatting Scan: empty
    std::vector<CListedRecord> vecDeletedListed;
    std::vector<CListedRecord> vecAllListed;
};

// Builds the model of a finished scan of nMode from its vectors; folder
// records make no entries, files are listed under their folders.
void BuildResultTreesModel(int nMode, const std::vector<_FileInfoItem>& vecDeletedItems,
                           const std::vector<_FileInfoItem>& vecAllItems,
                           const std::vector<_FileInfoItem>& vecFormatItems, PathExistsFn pfnExists,
                           CResultTreesModel& model);
