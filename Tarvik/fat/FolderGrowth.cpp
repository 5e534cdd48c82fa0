/*
 * Tracks the folders whose chain reads ended open and decides which cluster may continue which of
 * them. Each open folder's GrowthState is indexed three ways: by floor, by the cluster behind its
 * last, and as an untried pair. SetOpen adds all three indexes and Take removes all three through
 * Forget, so they stay in step only when changed through these methods. Stalled folders leave the
 * open set and keep only a floor, in m_mapStalled or m_mapGrownMaybe.
 */
#include "FolderGrowth.h"

#include <algorithm>

#include "DirEntry.h"

namespace {

// Removes only this folder's pair, since several folders may share a key; it returns at once
// because the iterator is invalid after the erase.
void EraseFolder(std::multimap<uint32_t, uint32_t>& map, uint32_t dwKey, uint32_t dwFolder)
{
    auto range = map.equal_range(dwKey);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == dwFolder) {
            map.erase(it);
            return;
        }
}

} // namespace

bool FirstGrowthEntry(ByteView cluster, GrowthEntry& first)
{
    ByteView entry;
    if (!FirstShortEntry(cluster, entry))
        return false;
    const ShortEntryFields f = ReadShortEntry(entry);
    first.dwFirst = f.dwFirstCluster;
    first.ullSize = f.dwSize;
    first.bDirectory = f.IsDirectory();
    return true;
}

GrowthEntry GrowthEntryOf(const _FileInfoFat& info)
{
    GrowthEntry e;
    e.dwFirst = info.dwFirstCluster;
    e.ullSize = info.ullSize;
    e.bDirectory = info.dwKind == FILE_KIND_DIRECTORY;
    return e;
}

uint64_t CFolderGrowth::ClustersOf(const GrowthEntry& e) const
{
    if (e.bDirectory)
        return 1;
    // Rounds the size up to whole clusters: 5000 bytes at 4096 per cluster take 2. A zero cluster
    // size yields 0 rather than dividing by zero.
    return m_ullClusterSize ? (e.ullSize + m_ullClusterSize - 1) / m_ullClusterSize : 0;
}

void CFolderGrowth::NoteEntry(GrowthState& state, const GrowthEntry& e) const
{
    // An entry whose first cluster lies outside the data clusters (below 2 or past the last) notes
    // nothing.
    if (e.dwFirst < 2 || e.dwFirst > m_ullLastCluster)
        return;
    if (e.dwFirst > state.dwHighestFirst)
        state.dwHighestFirst = e.dwFirst;
    uint64_t ullClusters = ClustersOf(e);
    // An entry of zero clusters counts as one, so a dwFirst of 10 with no data gives an end of 11.
    uint64_t ullEnd = uint64_t(e.dwFirst) + (ullClusters ? ullClusters : 1);
    if (ullEnd <= m_ullLastCluster)
        state.setDataEnds.insert(uint32_t(ullEnd));
}

void CFolderGrowth::SetOpen(uint32_t dwFolder, GrowthState state)
{
    // Clears any earlier open state of this folder from every index first, so that reopening
    // leaves no stale keys.
    SetClosed(dwFolder);
    // What lies at or below the floor is no place to look, now or later.
    state.setDataEnds.erase(state.setDataEnds.begin(), state.setDataEnds.upper_bound(state.Floor()));
    m_mapFloors.emplace(state.Floor(), dwFolder);
    m_mapAdjacent.emplace(state.Adjacent(), dwFolder);
    m_setUntried.insert({state.Adjacent(), dwFolder});
    m_mapOpen[dwFolder] = std::move(state);
}

void CFolderGrowth::SetClosed(uint32_t dwFolder)
{
    GrowthState state;
    Take(dwFolder, state);
}

void CFolderGrowth::Forget(uint32_t dwFolder, const GrowthState& state)
{
    EraseFolder(m_mapFloors, state.Floor(), dwFolder);
    EraseFolder(m_mapAdjacent, state.Adjacent(), dwFolder);
    m_setUntried.erase({state.Adjacent(), dwFolder});
}

bool CFolderGrowth::Take(uint32_t dwFolder, GrowthState& state)
{
    auto it = m_mapOpen.find(dwFolder);
    if (it == m_mapOpen.end())
        return false;
    // Forget runs before the move, while the state still holds the keys it was indexed under.
    Forget(dwFolder, it->second);
    state = std::move(it->second);
    m_mapOpen.erase(it);
    return true;
}

void CFolderGrowth::Stall(uint32_t dwFolder, bool bMayHaveGrown)
{
    GrowthState state;
    if (Take(dwFolder, state))
        (bMayHaveGrown ? m_mapGrownMaybe : m_mapStalled).emplace(state.Floor(), dwFolder);
}

void CFolderGrowth::AddStalled(uint32_t dwFirst) { m_mapStalled.emplace(dwFirst, dwFirst); }

const GrowthState* CFolderGrowth::Find(uint32_t dwFolder) const
{
    auto it = m_mapOpen.find(dwFolder);
    return it == m_mapOpen.end() ? nullptr : &it->second;
}

uint64_t CFolderGrowth::LowestFloorBut(uint32_t dwFolder) const
{
    uint64_t ullLowest = m_ullLastCluster + 1;
    for (const auto* pMap : {&m_mapFloors, &m_mapGrownMaybe})
        for (auto it = pMap->begin(); it != pMap->end(); ++it)
            if (it->second != dwFolder) {
                ullLowest = std::min<uint64_t>(ullLowest, it->first);
                // Each map is sorted by floor, so the first entry not belonging to dwFolder is
                // that map's lowest, and the break stops there.
                break;
            }
    return ullLowest;
}

bool CFolderGrowth::OtherCouldOwn(uint32_t c, uint32_t dwFolder) const
{
    if (LowestFloorBut(dwFolder) < c)
        return true;
    auto range = m_mapAdjacent.equal_range(c);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second != dwFolder)
            return true;
    // A stalled folder made after this one's first cluster and before c.
    for (auto it = m_mapStalled.lower_bound(dwFolder); it != m_mapStalled.end() && it->first < c; ++it)
        if (it->second != dwFolder)
            return true;
    return false;
}

bool CFolderGrowth::NextAdjacent(uint32_t& dwFolder, uint32_t& c)
{
    // No open floor lies below a cluster up to the lowest floor: there only
    // another folder right behind the same cluster, or a stalled one, could
    // own it, and neither ever stops owning it. Each is looked at once.
    const uint64_t ullLowest = LowestFloorBut(0);
    while (!m_setUntried.empty() && m_setUntried.begin()->first <= ullLowest) {
        const auto next = *m_setUntried.begin();
        // A pair that fails is erased and never offered again; one that passes stays in the set
        // until Tried or Take removes it.
        if (next.first <= m_ullLastCluster && !OtherCouldOwn(next.first, next.second)) {
            c = next.first;
            dwFolder = next.second;
            return true;
        }
        m_setUntried.erase(m_setUntried.begin());
    }
    // Past it, only the lowest floor's folder, up to the next floor.
    if (m_mapFloors.empty())
        return false;
    const uint32_t dwLowest = m_mapFloors.begin()->second;
    const uint32_t a = m_mapOpen.at(dwLowest).Adjacent();
    // The lowest folder's adjacent cluster is offered only while its pair is still untried and the
    // cluster lies inside the volume.
    if (a <= m_ullLastCluster && m_setUntried.count({a, dwLowest}) && !OtherCouldOwn(a, dwLowest)) {
        c = a;
        dwFolder = dwLowest;
        return true;
    }
    return false;
}

void CFolderGrowth::Tried(uint32_t dwFolder)
{
    auto it = m_mapOpen.find(dwFolder);
    if (it != m_mapOpen.end())
        m_setUntried.erase({it->second.Adjacent(), dwFolder});
}

std::vector<uint32_t> CFolderGrowth::StartsOf(const GrowthState& state, uint64_t ullCeiling, IClusterUse& use) const
{
    std::vector<uint64_t> vecFrom;
    // The first start is right behind the last cluster, followed by the ends of entry data in
    // ascending order, at most MAX_DATA_ENDS_TRIED of them.
    vecFrom.push_back(uint64_t(state.dwLast) + 1);
    for (uint32_t dwEnd : state.setDataEnds) {
        if (vecFrom.size() > MAX_DATA_ENDS_TRIED)
            break;
        vecFrom.push_back(dwEnd);
    }
    std::vector<uint32_t> vecOut;
    // nPassed is shared by every start, so all the walks together pass at most MAX_CLUSTERS_PASSED
    // clusters.
    uint32_t nPassed = 0;
    for (uint64_t c : vecFrom) {
        if (c <= state.Floor())
            continue;
        // On to the first free cluster, as the driver went: bounded by the
        // clusters passed over for this folder.
        for (; c <= ullCeiling && nPassed < MAX_CLUSTERS_PASSED; ++c, ++nPassed) {
            bool bUsed = true;
            // A FAT entry that cannot be read ends this walk with no candidate from it.
            if (!use.InUse(uint32_t(c), bUsed))
                break;
            if (!bUsed) {
                vecOut.push_back(uint32_t(c));
                break;
            }
        }
    }
    // The result is sorted and deduplicated because walks from different starts can stop at the
    // same free cluster, and IsCandidate uses binary search on it.
    std::sort(vecOut.begin(), vecOut.end());
    vecOut.erase(std::unique(vecOut.begin(), vecOut.end()), vecOut.end());
    return vecOut;
}

bool CFolderGrowth::LowestStarts(IClusterUse& use, uint32_t& dwFolder, std::vector<uint32_t>& vecStarts,
                                 uint32_t& dwCeiling) const
{
    if (m_mapFloors.empty())
        return false;
    dwFolder = m_mapFloors.begin()->second;
    // The ceiling is the next folder's floor, capped at the last cluster; the starts themselves
    // are still sought up to the volume's last cluster.
    uint64_t ullCeiling = LowestFloorBut(dwFolder);
    if (ullCeiling > m_ullLastCluster)
        ullCeiling = m_ullLastCluster;
    dwCeiling = uint32_t(ullCeiling);
    vecStarts = StartsOf(m_mapOpen.at(dwFolder), m_ullLastCluster, use);
    return true;
}

bool CFolderGrowth::IsCandidate(uint32_t c, const GrowthEntry& first, const std::vector<uint32_t>& vecStarts) const
{
    if (std::binary_search(vecStarts.begin(), vecStarts.end(), c))
        return true;
    // Example: a first entry at 100 taking 3 clusters, with 100 among the starts, makes c = 103 or
    // any higher cluster qualify.
    return first.dwFirst < c && std::binary_search(vecStarts.begin(), vecStarts.end(), first.dwFirst) &&
           uint64_t(first.dwFirst) + ClustersOf(first) <= c;
}
