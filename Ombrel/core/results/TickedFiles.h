// The files the user ticked on the results page. A tick belongs to the
// file, not to the row that shows it: it is kept by the record's id, which
// every copy of the record carries, so it stays while other folders are
// listed, the trees are switched, a find comes and goes or the list is
// sorted. The rows, the trees' boxes and what Recover takes all show it.
#pragma once

#include <unordered_set>
#include <vector>

#include "FileInfoItem.h"
#include "ResultTreeModel.h"

class CTickedFiles {
public:
    void Clear() { m_setIds.clear(); }
    bool IsTicked(const _FileInfoItem& item) const { return m_setIds.count(item.nRecordId) != 0; }
    void Tick(const _FileInfoItem& item, bool bTicked);
    // "Check All": the files of the rows listed.
    void TickAll(const std::vector<_FileInfoItem>& vecListed, bool bTicked);
    // What "Check All" shows over the rows listed: ticked when there is a
    // row and every row's file is ticked. Over an empty list it is never
    // ticked, whatever was ticked before the list emptied.
    bool CheckAllTicked(const std::vector<_FileInfoItem>& vecListed) const;
    // A folder's box in a tree: every file listed under the folder node or
    // under a folder below it.
    void TickFolder(const CResultTree& tree, const std::vector<CListedRecord>& vecListed, int nNode, bool bTicked);
    // The box of each node of the tree: checked when every file listed
    // below it is ticked, partly checked when some are, else unchecked.
    std::vector<int> FolderStates(const CResultTree& tree, const std::vector<CListedRecord>& vecListed) const;
    // What Recover takes: the ticked files (no folders) among the records
    // of the results, each file once, in the records' order.
    std::vector<const _FileInfoItem*> TickedFiles(const std::vector<_FileInfoItem>& vecRecords) const;

private:
    std::unordered_set<DWORD> m_setIds;
};
