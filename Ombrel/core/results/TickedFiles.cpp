#include "TickedFiles.h"

#include "CheckTreeStates.h"
#include "FileSystemCodes.h"

void CTickedFiles::Tick(const _FileInfoItem& item, bool bTicked)
{
    if (bTicked)
        m_setIds.insert(item.nRecordId);
    else
        m_setIds.erase(item.nRecordId);
}

void CTickedFiles::TickAll(const std::vector<_FileInfoItem>& vecListed, bool bTicked)
{
    for (const _FileInfoItem& item : vecListed)
        Tick(item, bTicked);
}

bool CTickedFiles::CheckAllTicked(const std::vector<_FileInfoItem>& vecListed) const
{
    if (vecListed.empty())
        return false;
    for (const _FileInfoItem& item : vecListed)
        if (!IsTicked(item))
            return false;
    return true;
}

void CTickedFiles::TickFolder(const CResultTree& tree, const std::vector<CListedRecord>& vecListed, int nNode,
                              bool bTicked)
{
    const std::vector<CTreeNode>& vecNodes = tree.Nodes();
    if (nNode < 0 || size_t(nNode) >= vecNodes.size())
        return;
    // The folder and the nodes below it, in one pass: parents come first.
    std::vector<char> vecBelow(vecNodes.size(), 0);
    vecBelow[size_t(nNode)] = 1;
    for (size_t i = size_t(nNode) + 1; i < vecNodes.size(); ++i) {
        int nParent = vecNodes[i].nParent;
        vecBelow[i] = nParent >= nNode && size_t(nParent) < i && vecBelow[size_t(nParent)];
    }
    for (const CListedRecord& r : vecListed)
        if (r.nNode >= 0 && size_t(r.nNode) < vecNodes.size() && vecBelow[size_t(r.nNode)])
            Tick(*r.pItem, bTicked);
}

std::vector<int> CTickedFiles::FolderStates(const CResultTree& tree, const std::vector<CListedRecord>& vecListed) const
{
    const std::vector<CTreeNode>& vecNodes = tree.Nodes();
    std::vector<size_t> vecFiles(vecNodes.size(), 0), vecTicked(vecNodes.size(), 0);
    for (const CListedRecord& r : vecListed) {
        if (r.nNode < 0 || size_t(r.nNode) >= vecNodes.size())
            continue;
        ++vecFiles[size_t(r.nNode)];
        vecTicked[size_t(r.nNode)] += IsTicked(*r.pItem);
    }
    // Each node's counts go to its parent, from the last node up: parents
    // come first, so a node has all of its own when it hands them on.
    for (size_t i = vecNodes.size(); i-- > 0;) {
        int nParent = vecNodes[i].nParent;
        if (nParent >= 0 && size_t(nParent) < i) {
            vecFiles[size_t(nParent)] += vecFiles[i];
            vecTicked[size_t(nParent)] += vecTicked[i];
        }
    }
    std::vector<int> vecStates(vecNodes.size(), CHECK_STATE_UNCHECKED);
    for (size_t i = 0; i < vecNodes.size(); ++i)
        if (vecTicked[i] > 0)
            vecStates[i] = vecTicked[i] == vecFiles[i] ? CHECK_STATE_CHECKED : CHECK_STATE_PARTIAL;
    return vecStates;
}

std::vector<const _FileInfoItem*> CTickedFiles::TickedFiles(const std::vector<_FileInfoItem>& vecRecords) const
{
    std::vector<const _FileInfoItem*> vecFiles;
    if (m_setIds.empty())
        return vecFiles;
    // One file may be listed several times (an Unformatting Scan places a
    // swept entry under every folder it may belong to): its bytes are the
    // same, so it is taken once.
    std::unordered_set<DWORD> setTaken;
    for (const _FileInfoItem& item : vecRecords)
        if (item.nKind != FILE_KIND_DIRECTORY && IsTicked(item) && setTaken.insert(item.nRecordId).second)
            vecFiles.push_back(&item);
    return vecFiles;
}
