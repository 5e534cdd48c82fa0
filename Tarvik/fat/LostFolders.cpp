#include "LostFolders.h"

#include <map>

bool CLostFolders::CStartUse::InUse(uint32_t c, bool& bUsed)
{
    if (m_folders.m_mapByOwn.count(c) || m_folders.IsTied(c) || m_folders.m_setKnownByEntry.count(c)) {
        bUsed = true;
        return true;
    }
    return m_folders.m_use.InUse(c, bUsed);
}

CLostFolders::CLostFolders(const ClusterLayout& layout, IClusterUse& use)
    : m_layout(layout), m_use(use), m_startUse(*this),
      m_nPerCluster(size_t(layout.ullClusterBytes / DIR_ENTRY_SIZE)),
      m_growth(layout.ullClusterCount + 1, layout.ullClusterBytes)
{
}

LostFolder& CLostFolders::Add(uint32_t dwOwn)
{
    m_folders.emplace_back();
    LostFolder& f = m_folders.back();
    f.dwOwn = dwOwn;
    f.ullEntriesRead = m_nPerCluster;
    m_mapByOwn[dwOwn] = &f;
    return f;
}

LostFolder* CLostFolders::Find(uint32_t dwOwn)
{
    auto it = m_mapByOwn.find(dwOwn);
    return it == m_mapByOwn.end() ? nullptr : it->second;
}

void CLostFolders::LeaveOpen(LostFolder& f, uint32_t dwLast)
{
    // A directory this large takes no more clusters.
    if (IsFull(f))
        return;
    f.growth.dwLast = dwLast;
    m_vecStates.push_back({++m_ullSeq, f.dwOwn, f.growth.Floor(), f.growth.Adjacent(), false});
    m_growth.SetOpen(f.dwOwn, std::move(f.growth));
}

void CLostFolders::AddKnownByEntry(uint32_t dwFirst)
{
    if (!m_layout.IsDataCluster(dwFirst) || !m_setKnownByEntry.insert(dwFirst).second)
        return;
    m_vecStates.push_back({++m_ullSeq, dwFirst, dwFirst, 0, true});
    m_growth.AddStalled(dwFirst);
}

void CLostFolders::Tie(LostFolder& f, uint32_t c, ByteView bytes)
{
    m_growth.Take(f.dwOwn, f.growth);
    m_vecTies.push_back({++m_ullSeq, c, f.dwOwn});
    m_setTied.insert(c);
    f.vecFurther.push_back(c);
    f.ullEntriesRead += m_nPerCluster;
    if (!ParseDirEntries(bytes, m_nPerCluster, f.state))
        LeaveOpen(f, c);
}

bool CLostFolders::NextUntied(IFurtherCandidates& candidates, uint32_t dwFrom, uint32_t dwTo, uint32_t& c,
                              ByteView& bytes, bool& bContested)
{
    for (uint64_t from = dwFrom; from <= dwTo; from = uint64_t(c) + 1) {
        if (!candidates.NextFit(uint32_t(from), dwTo, c, bytes, bContested))
            return false;
        if (!c || !IsTied(c))
            return true;
    }
    c = 0;
    return true;
}

bool CLostFolders::FindFrom(uint32_t dwFolder, uint32_t dwStart, uint32_t dwCeiling,
                            const std::vector<uint32_t>& vecStarts, IFurtherCandidates& candidates,
                            uint32_t& dwFound, ByteView& bytes, bool& bMayHaveGrown)
{
    dwFound = 0;
    // The driver made the entry first: the cluster is the place itself.
    uint32_t c = 0;
    bool bContested = false;
    if (!NextUntied(candidates, dwStart, dwStart, c, bytes, bContested))
        return false;
    if (c && !bContested) {
        dwFound = c;
        return true;
    }
    bMayHaveGrown = bMayHaveGrown || c != 0;
    // The driver wrote the data first: the cluster lies past it, and its
    // first entry names the place as its first cluster.
    const uint64_t ullBound = uint64_t(dwStart) + candidates.SearchClusters();
    const uint32_t dwLast = ullBound < dwCeiling ? uint32_t(ullBound) : dwCeiling;
    for (uint64_t from = uint64_t(dwStart) + 1; from <= dwLast; from = uint64_t(c) + 1) {
        if (!NextUntied(candidates, uint32_t(from), dwLast, c, bytes, bContested))
            return false;
        if (!c)
            return true;
        GrowthEntry first;
        if (!FirstGrowthEntry(bytes, first) || !m_growth.IsCandidate(c, first, vecStarts))
            continue;
        if (!bContested && !m_growth.OtherCouldOwn(c, dwFolder)) {
            dwFound = c;
            return true;
        }
        bMayHaveGrown = true;
    }
    return true;
}

bool CLostFolders::GrowOnce(IFurtherCandidates& candidates, bool& bGrew)
{
    bGrew = true;
    // The cluster right behind a folder's last one, where no other folder
    // could own it.
    uint32_t dwFolder = 0, c = 0;
    ByteView bytes;
    bool bContested = false;
    while (m_growth.NextAdjacent(dwFolder, c)) {
        uint32_t dwFit = 0;
        if (!NextUntied(candidates, c, c, dwFit, bytes, bContested))
            return false;
        if (dwFit && !bContested) {
            Tie(*Find(dwFolder), c, bytes);
            return true;
        }
        m_growth.Tried(dwFolder);
    }
    // Past the lowest floor, where that folder's driver would have put it.
    // The clusters of folders found were taken when it looked, or it would
    // have taken them.
    uint32_t dwCeiling = 0;
    std::vector<uint32_t> vecStarts;
    if (!m_growth.LowestStarts(m_startUse, dwFolder, vecStarts, dwCeiling)) {
        bGrew = false;
        return true;
    }
    // A place that another folder could own is none of this one's alone;
    // what goes on with a directory there may still be its own.
    bool bMayHaveGrown = false;
    std::vector<uint32_t> vecOwn;
    for (uint32_t dwStart : vecStarts) {
        if (!m_growth.OtherCouldOwn(dwStart, dwFolder)) {
            vecOwn.push_back(dwStart);
            continue;
        }
        uint32_t dwFit = 0;
        if (!NextUntied(candidates, dwStart, dwStart, dwFit, bytes, bContested))
            return false;
        bMayHaveGrown = bMayHaveGrown || dwFit != 0;
    }
    for (uint32_t dwStart : vecOwn) {
        if (!FindFrom(dwFolder, dwStart, dwCeiling, vecOwn, candidates, c, bytes, bMayHaveGrown))
            return false;
        if (c) {
            Tie(*Find(dwFolder), c, bytes);
            return true;
        }
    }
    m_growth.Stall(dwFolder, bMayHaveGrown);
    return true;
}

bool CLostFolders::Grow(IFurtherCandidates& candidates)
{
    // Each round ties a cluster not tied before, or stalls a folder: no
    // more rounds than the layout has clusters and folders.
    for (bool bGrew = true; bGrew;)
        if (!GrowOnce(candidates, bGrew))
            return false;
    return true;
}

void CLostFolders::Contradicted(std::vector<uint32_t>& vecOut) const
{
    // Each state could own the clusters past its floor and the one right
    // behind its last cluster; a folder known by its entry alone, those
    // past its first cluster of the folders made before it. A tie made
    // before the state was met was made without asking it; those open at
    // the tie were asked. Both lists are in the order met, and a tie
    // named once is not looked at again.
    std::map<uint32_t, uint32_t> mapTiedBefore; // cluster -> folder
    size_t nTie = 0;
    for (const OpenState& s : m_vecStates) {
        for (; nTie < m_vecTies.size() && m_vecTies[nTie].ullSeq < s.ullSeq; ++nTie)
            mapTiedBefore[m_vecTies[nTie].dwCluster] = m_vecTies[nTie].dwFolder;
        for (auto it = mapTiedBefore.upper_bound(s.dwFloor); it != mapTiedBefore.end();) {
            if (it->second != s.dwFolder && (!s.bStalled || it->second <= s.dwFloor)) {
                vecOut.push_back(it->first);
                it = mapTiedBefore.erase(it);
            } else {
                ++it;
            }
        }
        auto adjacent = mapTiedBefore.find(s.dwAdjacent);
        if (!s.bStalled && adjacent != mapTiedBefore.end() && adjacent->second != s.dwFolder) {
            vecOut.push_back(adjacent->first);
            mapTiedBefore.erase(adjacent);
        }
    }
}
