#include "FolderGrowth.h"

#include <algorithm>

#include "DirEntry.h"

namespace {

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
    return m_ullClusterSize ? (e.ullSize + m_ullClusterSize - 1) / m_ullClusterSize : 0;
}

void CFolderGrowth::NoteEntry(GrowthState& state, const GrowthEntry& e) const
{
    if (e.dwFirst < 2 || e.dwFirst > m_ullLastCluster)
        return;
    if (e.dwFirst > state.dwHighestFirst)
        state.dwHighestFirst = e.dwFirst;
    uint64_t ullClusters = ClustersOf(e);
    uint64_t ullEnd = uint64_t(e.dwFirst) + (ullClusters ? ullClusters : 1);
    if (ullEnd <= m_ullLastCluster)
        state.setDataEnds.insert(uint32_t(ullEnd));
}

void CFolderGrowth::SetOpen(uint32_t dwFolder, GrowthState state)
{
    SetClosed(dwFolder);
    // What lies at or below the floor is no place to look, now or later.
    state.setDataEnds.erase(state.setDataEnds.begin(), state.setDataEnds.upper_bound(state.Floor()));
    m_mapFloors.emplace(state.Floor(), dwFolder);
    m_mapAdjacent.emplace(state.Adjacent(), dwFolder);
    m_mapOpen[dwFolder] = std::move(state);
}

void CFolderGrowth::SetClosed(uint32_t dwFolder)
{
    GrowthState state;
    Take(dwFolder, state);
}

bool CFolderGrowth::Take(uint32_t dwFolder, GrowthState& state)
{
    auto it = m_mapOpen.find(dwFolder);
    if (it == m_mapOpen.end())
        return false;
    EraseFolder(m_mapFloors, it->second.Floor(), dwFolder);
    EraseFolder(m_mapAdjacent, it->second.Adjacent(), dwFolder);
    state = std::move(it->second);
    m_mapOpen.erase(it);
    return true;
}

const GrowthState* CFolderGrowth::Find(uint32_t dwFolder) const
{
    auto it = m_mapOpen.find(dwFolder);
    return it == m_mapOpen.end() ? nullptr : &it->second;
}

uint64_t CFolderGrowth::LowestOwnable() const
{
    uint64_t ullLowest = m_ullLastCluster + 1;
    if (!m_mapFloors.empty())
        ullLowest = std::min<uint64_t>(ullLowest, uint64_t(m_mapFloors.begin()->first) + 1);
    if (!m_mapAdjacent.empty())
        ullLowest = std::min<uint64_t>(ullLowest, m_mapAdjacent.begin()->first);
    return ullLowest;
}

uint64_t CFolderGrowth::LowestFloorBut(uint32_t dwFolder) const
{
    for (auto it = m_mapFloors.begin(); it != m_mapFloors.end(); ++it)
        if (it->second != dwFolder)
            return it->first;
    return m_ullLastCluster + 1;
}

bool CFolderGrowth::OtherCouldOwn(uint32_t c, uint32_t dwFolder) const
{
    if (LowestFloorBut(dwFolder) < c)
        return true;
    auto range = m_mapAdjacent.equal_range(c);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second != dwFolder)
            return true;
    return false;
}

std::vector<uint32_t> CFolderGrowth::AdjacentAlone() const
{
    std::vector<uint32_t> vecOut;
    // Any adjacent cluster past the two lowest floors could be owned by one
    // of those two folders, one at least not its own.
    uint64_t ullBound = m_mapFloors.size() < 2 ? m_ullLastCluster : std::next(m_mapFloors.begin())->first;
    for (auto it = m_mapAdjacent.begin(); it != m_mapAdjacent.end() && it->first <= ullBound; ++it)
        if (it->first <= m_ullLastCluster && !OtherCouldOwn(it->first, it->second))
            vecOut.push_back(it->second);
    return vecOut;
}

std::vector<uint32_t> CFolderGrowth::StartsOf(const GrowthState& state, uint64_t ullCeiling, IClusterUse& use) const
{
    std::vector<uint64_t> vecFrom;
    vecFrom.push_back(uint64_t(state.dwLast) + 1);
    for (uint32_t dwEnd : state.setDataEnds) {
        if (vecFrom.size() > MAX_DATA_ENDS_TRIED)
            break;
        vecFrom.push_back(dwEnd);
    }
    std::vector<uint32_t> vecOut;
    uint32_t nPassed = 0;
    for (uint64_t c : vecFrom) {
        if (c <= state.Floor())
            continue;
        // On to the first free cluster, as the driver went: bounded by the
        // clusters passed over for this folder.
        for (; c <= ullCeiling && nPassed < MAX_CLUSTERS_PASSED; ++c, ++nPassed) {
            bool bUsed = true;
            if (!use.InUse(uint32_t(c), bUsed))
                break;
            if (!bUsed) {
                vecOut.push_back(uint32_t(c));
                break;
            }
        }
    }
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
    uint64_t ullCeiling = LowestFloorBut(dwFolder);
    if (ullCeiling > m_ullLastCluster)
        ullCeiling = m_ullLastCluster;
    dwCeiling = uint32_t(ullCeiling);
    vecStarts = StartsOf(m_mapOpen.at(dwFolder), ullCeiling, use);
    // Another folder's adjacent cluster is not this one's alone.
    vecStarts.erase(std::remove_if(vecStarts.begin(), vecStarts.end(),
                                   [&](uint32_t c) { return OtherCouldOwn(c, dwFolder); }),
                    vecStarts.end());
    return !vecStarts.empty();
}

bool CFolderGrowth::IsCandidate(uint32_t c, const GrowthEntry& first, const std::vector<uint32_t>& vecStarts) const
{
    if (std::binary_search(vecStarts.begin(), vecStarts.end(), c))
        return true;
    return first.dwFirst < c && std::binary_search(vecStarts.begin(), vecStarts.end(), first.dwFirst) &&
           uint64_t(first.dwFirst) + ClustersOf(first) <= c;
}

uint32_t CFolderGrowth::OwnerOf(uint32_t c, const GrowthEntry& first, IClusterUse& use) const
{
    // The one folder that could own c: the lowest floor's, or the one c is
    // right behind.
    uint32_t dwFolder = 0;
    if (!m_mapFloors.empty() && m_mapFloors.begin()->first < c)
        dwFolder = m_mapFloors.begin()->second;
    auto adjacent = m_mapAdjacent.find(c);
    if (!dwFolder && adjacent != m_mapAdjacent.end())
        dwFolder = adjacent->second;
    if (!dwFolder || OtherCouldOwn(c, dwFolder))
        return 0;
    const GrowthState& state = m_mapOpen.at(dwFolder);
    if (c == state.Adjacent())
        return dwFolder;
    return c > state.Floor() && IsCandidate(c, first, StartsOf(state, c, use)) ? dwFolder : 0;
}
