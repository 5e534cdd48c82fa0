#include "FolderSurvey.h"

#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <unordered_set>

#include "DirEntry.h"
#include "FolderGrowth.h"

namespace {

// Ties that folders found later contradict are dropped and the tree worked
// out again, at most this many times; then nothing is tied.
const int MAX_WORKINGS = 4;
// How far past a place where a driver began to look the data of one file is
// passed over, to the cluster that the file's entry opened (data written
// before the entry), and in pieces of what size.
const uint64_t MAX_SEARCH_BYTES = 0x100000;
const uint64_t SEARCH_PIECE_BYTES = 0x10000;

class CTreeWalk;

// One folder of the tree as the walk reads it.
struct SurveyFolder {
    CTreeWalk* pWalk = nullptr;
    uint32_t dwFirst = 0;
    uint32_t dwChainLast = 0;
    uint64_t ullEntriesRead = 0;
    FatWalkState state; // goes on into the further clusters: a long name may cross
    GrowthState growth; // while the folder is read; CFolderGrowth holds it while open
    std::vector<uint32_t> vecFurther;
};

// One working-out of the further clusters of the whole tree: every folder
// that the scan's descent would enter is read, and the growth rule ties
// clusters to those whose reads end open, one at a time, each tie read at
// once so that the folders found in it take part in the next.
class CTreeWalk {
public:
    CTreeWalk(const FatVolumeRef& v, const std::set<uint32_t>& setContested)
        : m_v(v), m_map(v), m_use(m_map), m_growth(v.geometry.ullClusterCount + 1, v.geometry.ClusterSize()),
          m_setContested(setContested)
    {
    }
    CTreeWalk(const CTreeWalk&) = delete;
    CTreeWalk& operator=(const CTreeWalk&) = delete;

    // False when a directory or a FAT entry could not be read: then what
    // the walk did not see could own any cluster. Else the ties that a
    // folder's state met after them could have owned go to setContradicted.
    bool Run(std::set<uint32_t>& setContradicted);
    const std::deque<SurveyFolder>& Folders() const { return m_folders; }

private:
    // A folder's read ended open in this state.
    struct OpenState {
        uint64_t ullSeq;
        uint32_t dwFolder;
        uint32_t dwFloor;
        uint32_t dwAdjacent;
    };
    struct TieMade {
        uint64_t ullSeq;
        uint32_t dwCluster;
        uint32_t dwFolder;
    };

    static DWORD OnEntry(_FileInfoFat info, void* pCtx);
    // A folder listed in a folder read: the scan enters it when its first
    // cluster begins with "." and "..", and a deleted one only while that
    // cluster is free.
    void Consider(uint32_t dwFirst, bool bDeleted);
    bool ReadPending();
    void NoteOpen(SurveyFolder& f, uint32_t dwLast);
    // Ties one cluster, if any can be; bGrew false when none can be now.
    bool GrowOnce(bool& bGrew);
    // A cluster not read as a folder's yet, that may be tied.
    bool Untaken(uint32_t c) const { return !m_setContested.count(c) && !m_setDirClusters.count(c); }
    // Whether cluster c may go on with a folder's read, with its bytes in
    // m_cluster when it may. False when the volume cannot be read.
    bool Fits(uint32_t c, bool& bFits);
    // The further cluster of the folder found from dwStart, one of
    // vecStarts, up to dwCeiling, with its bytes in m_cluster; 0 when none.
    // False when the volume cannot be read.
    bool FindFrom(uint32_t dwFolder, uint32_t dwStart, uint32_t dwCeiling, const std::vector<uint32_t>& vecStarts,
                  uint32_t& dwFound);
    // Reads cluster c (in m_cluster) as the folder's next.
    bool Tie(uint32_t dwFolder, uint32_t c);
    void Contradicted(std::set<uint32_t>& setOut) const;

    const FatVolumeRef& m_v;
    CFatChainMap m_map;
    CFatClusterUse m_use;
    CFolderGrowth m_growth;
    const std::set<uint32_t>& m_setContested;
    CByteBuffer m_cluster;
    CByteBuffer m_piece; // clusters passed over while searching
    bool m_bFailed = false;
    std::deque<SurveyFolder> m_folders; // stays where it is while the walk adds to it
    std::unordered_map<uint32_t, SurveyFolder*> m_mapByFirst;
    std::vector<uint32_t> m_vecPending;
    std::set<uint32_t> m_setVisited;               // first clusters of folders read or to read
    std::unordered_set<uint32_t> m_setDirClusters; // free clusters read as a folder's
    std::unordered_set<uint32_t> m_setUnfit;       // clusters that cannot go on with a folder
    uint64_t m_ullSeq = 0;
    std::vector<OpenState> m_vecStates;
    std::vector<TieMade> m_vecTies; // in the order made
};

DWORD CTreeWalk::OnEntry(_FileInfoFat info, void* pCtx)
{
    SurveyFolder& f = *static_cast<SurveyFolder*>(pCtx);
    CTreeWalk& w = *f.pWalk;
    const GrowthEntry e = GrowthEntryOf(info);
    w.m_growth.NoteEntry(f.growth, e);
    if (e.bDirectory)
        w.Consider(info.dwFirstCluster, info.dwState == FILE_STATE_DELETED);
    return 1;
}

void CTreeWalk::Consider(uint32_t dwFirst, bool bDeleted)
{
    if (!m_v.geometry.IsDataCluster(dwFirst) || m_setVisited.count(dwFirst))
        return;
    bool bUsed = false;
    if (bDeleted && !FatEntryInUse(m_map, dwFirst, bUsed)) {
        m_bFailed = true;
        return;
    }
    if (bUsed || !IsDirectoryCluster(m_v, dwFirst))
        return;
    m_setVisited.insert(dwFirst);
    m_vecPending.push_back(dwFirst);
}

void CTreeWalk::NoteOpen(SurveyFolder& f, uint32_t dwLast)
{
    f.growth.dwLast = dwLast;
    m_vecStates.push_back({++m_ullSeq, f.dwFirst, f.growth.Floor(), f.growth.Adjacent()});
    m_growth.SetOpen(f.dwFirst, std::move(f.growth));
}

bool CTreeWalk::ReadPending()
{
    // Each folder is read once (m_setVisited): no more than the volume has clusters.
    while (!m_vecPending.empty() && !m_bFailed) {
        uint32_t dwFirst = m_vecPending.back();
        m_vecPending.pop_back();
        m_folders.emplace_back();
        SurveyFolder& f = m_folders.back();
        f.pWalk = this;
        f.dwFirst = dwFirst;
        f.state.pfnCallback = OnEntry;
        f.state.pCtx = &f;
        m_mapByFirst[dwFirst] = &f;
        ChainRead r = ReadDirectoryChain(m_v, dwFirst, m_cluster, f.state);
        if (!r.bRead)
            return false;
        f.dwChainLast = r.dwLast;
        f.ullEntriesRead = r.ullEntriesRead;
        m_setDirClusters.insert(dwFirst);
        m_setDirClusters.insert(r.dwLast);
        if (r.bOpen)
            NoteOpen(f, r.dwLast);
    }
    return !m_bFailed;
}

bool CTreeWalk::Fits(uint32_t c, bool& bFits)
{
    bFits = false;
    if (!Untaken(c) || m_setUnfit.count(c))
        return true;
    if (!FitsAsFurtherCluster(m_v, c, m_cluster, bFits))
        return false;
    if (!bFits)
        m_setUnfit.insert(c);
    return true;
}

bool CTreeWalk::FindFrom(uint32_t dwFolder, uint32_t dwStart, uint32_t dwCeiling,
                         const std::vector<uint32_t>& vecStarts, uint32_t& dwFound)
{
    dwFound = 0;
    // The driver made the entry first: the cluster is the place itself.
    bool bFits = false;
    if (!Fits(dwStart, bFits))
        return false;
    if (bFits) {
        dwFound = dwStart;
        return true;
    }
    // The driver wrote the data first: the cluster lies past it, and its
    // first entry names the place as its first cluster.
    const FatGeometry& g = m_v.geometry;
    const uint64_t cb = g.ClusterSize();
    const uint64_t ullPerPiece = m_piece.Size() / cb;
    uint64_t ullLast = uint64_t(dwStart) + (MAX_SEARCH_BYTES / cb ? MAX_SEARCH_BYTES / cb : 1);
    if (ullLast > dwCeiling)
        ullLast = dwCeiling;
    uint64_t ullPieceFirst = 0, ullPieceCount = 0;
    for (uint64_t c = uint64_t(dwStart) + 1; c <= ullLast; ++c) {
        bool bUsed = true;
        if (!Untaken(uint32_t(c)) || m_setUnfit.count(uint32_t(c)) || m_growth.OtherCouldOwn(uint32_t(c), dwFolder))
            continue;
        if (!FatEntryInUse(m_map, uint32_t(c), bUsed))
            return false;
        if (bUsed)
            continue;
        if (c >= ullPieceFirst + ullPieceCount) {
            ullPieceFirst = c;
            ullPieceCount = ullLast - c + 1 < ullPerPiece ? ullLast - c + 1 : ullPerPiece;
            if (!TvReadAt(m_v.hVolume, g.ClusterOffset(uint32_t(c)), m_piece.Data(), size_t(ullPieceCount * cb)))
                return false;
        }
        ByteView bytes = m_piece.View().Sub(size_t((c - ullPieceFirst) * cb), size_t(cb));
        if (!ContinuesDirectory(bytes, g)) {
            m_setUnfit.insert(uint32_t(c));
            continue;
        }
        GrowthEntry first;
        if (!FirstGrowthEntry(bytes, first))
            continue;
        if (m_growth.IsCandidate(uint32_t(c), first, vecStarts)) {
            std::memcpy(m_cluster.Data(), bytes.Data(), bytes.Size());
            dwFound = uint32_t(c);
            return true;
        }
    }
    return true;
}

bool CTreeWalk::Tie(uint32_t dwFolder, uint32_t c)
{
    SurveyFolder& f = *m_mapByFirst.at(dwFolder);
    const size_t nPerCluster = m_cluster.Size() / DIR_ENTRY_SIZE;
    m_growth.Take(dwFolder, f.growth);
    m_vecTies.push_back({++m_ullSeq, c, dwFolder});
    f.vecFurther.push_back(c);
    f.ullEntriesRead += nPerCluster;
    m_setDirClusters.insert(c);
    if (!ParseDirEntries(m_cluster.View(), nPerCluster, f.state))
        NoteOpen(f, c);
    return ReadPending();
}

bool CTreeWalk::GrowOnce(bool& bGrew)
{
    bGrew = true;
    const size_t nPerCluster = m_cluster.Size() / DIR_ENTRY_SIZE;
    // A directory this large takes no more clusters.
    auto fFull = [&](uint32_t dwFolder) {
        if (m_mapByFirst.at(dwFolder)->ullEntriesRead + nPerCluster <= MAX_DIR_ENTRIES)
            return false;
        m_growth.SetClosed(dwFolder);
        return true;
    };
    // The cluster right behind a folder's last one, where no other folder
    // could own it: today's read-on.
    for (uint32_t dwFolder : m_growth.AdjacentAlone()) {
        if (fFull(dwFolder))
            return true;
        uint32_t c = m_growth.Find(dwFolder)->Adjacent();
        bool bFits = false;
        if (!Fits(c, bFits))
            return false;
        if (bFits)
            return Tie(dwFolder, c);
    }
    // Past the lowest floor, where that folder's driver would have put it.
    uint32_t dwFolder = 0, dwCeiling = 0;
    std::vector<uint32_t> vecStarts;
    if (m_growth.LowestStarts(m_use, dwFolder, vecStarts, dwCeiling)) {
        if (fFull(dwFolder))
            return true;
        for (uint32_t dwStart : vecStarts) {
            uint32_t c = 0;
            if (!FindFrom(dwFolder, dwStart, dwCeiling, vecStarts, c))
                return false;
            if (c)
                return Tie(dwFolder, c);
        }
    }
    bGrew = false;
    return true;
}

void CTreeWalk::Contradicted(std::set<uint32_t>& setOut) const
{
    // Each state could own the clusters past its floor and the one right
    // behind its last cluster. A tie made before the state was met was made
    // without asking it; those open at the tie were asked. Both lists are
    // in the order met.
    std::map<uint32_t, uint32_t> mapTiedBefore; // cluster -> folder
    size_t nTie = 0;
    for (const OpenState& s : m_vecStates) {
        for (; nTie < m_vecTies.size() && m_vecTies[nTie].ullSeq < s.ullSeq; ++nTie)
            mapTiedBefore[m_vecTies[nTie].dwCluster] = m_vecTies[nTie].dwFolder;
        for (auto it = mapTiedBefore.upper_bound(s.dwFloor); it != mapTiedBefore.end(); ++it)
            if (it->second != s.dwFolder)
                setOut.insert(it->first);
        auto adjacent = mapTiedBefore.find(s.dwAdjacent);
        if (adjacent != mapTiedBefore.end() && adjacent->second != s.dwFolder)
            setOut.insert(adjacent->first);
    }
}

bool CTreeWalk::Run(std::set<uint32_t>& setContradicted)
{
    const FatGeometry& g = m_v.geometry;
    uint64_t cbPiece = SEARCH_PIECE_BYTES > g.ClusterSize() ? SEARCH_PIECE_BYTES / g.ClusterSize() * g.ClusterSize()
                                                            : g.ClusterSize();
    if (!m_cluster.Allocate(size_t(g.ClusterSize())) || !m_piece.Allocate(size_t(cbPiece)))
        return false;
    if (g.eWidth == FAT_WIDTH_32) {
        if (!g.IsDataCluster(g.dwRootCluster))
            return true; // no tree, no ties
        m_setVisited.insert(g.dwRootCluster);
        m_vecPending.push_back(g.dwRootCluster);
    } else {
        SurveyFolder root;
        root.pWalk = this;
        if (!ScanRootDirectory(m_v, nullptr, nullptr, nullptr, OnEntry, &root))
            return false;
    }
    if (!ReadPending())
        return false;
    // Each round ties a cluster not tied before or closes a folder: no more
    // rounds than the volume has clusters and folders.
    for (bool bGrew = true; bGrew;)
        if (!GrowOnce(bGrew))
            return false;
    Contradicted(setContradicted);
    return true;
}

} // namespace

void CFolderSurvey::Reset()
{
    m_bDone = false;
    m_mapFurther.clear();
}

std::vector<uint32_t> CFolderSurvey::FurtherClusters(const FatVolumeRef& v, DWORD dwFirst, DWORD dwLast)
{
    if (!m_bDone) {
        m_bDone = true;
        std::set<uint32_t> setContested;
        for (int n = 0; n < MAX_WORKINGS; ++n) {
            CTreeWalk walk(v, setContested);
            std::set<uint32_t> setContradicted;
            if (!walk.Run(setContradicted))
                break;
            if (setContradicted.empty()) {
                for (const SurveyFolder& f : walk.Folders())
                    if (!f.vecFurther.empty())
                        m_mapFurther[f.dwFirst] = {f.dwChainLast, f.vecFurther};
                break;
            }
            setContested.insert(setContradicted.begin(), setContradicted.end());
        }
    }
    auto it = m_mapFurther.find(dwFirst);
    if (it == m_mapFurther.end() || it->second.dwChainLast != dwLast)
        return std::vector<uint32_t>();
    return it->second.vecClusters;
}
