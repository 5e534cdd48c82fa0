#include "FolderSurvey.h"

#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "DirEntry.h"
#include "LostFolders.h"

namespace {

// Ties that folders found later contradict are dropped and the tree worked
// out again, at most this many times; then nothing is tied.
const int MAX_WORKINGS = 4;
// How far past a place where a driver began to look the data of one file is
// passed over, to the cluster that the file's entry opened (data written
// before the entry), and in pieces of what size.
const uint64_t MAX_SEARCH_BYTES = 0x100000;
const uint64_t SEARCH_PIECE_BYTES = 0x10000;

// A file of data that a folder lists.
struct FileListed {
    uint32_t dwFirst;
    uint32_t dwSize;
    bool bDeleted;
};

// A folder of the tree as its read along its chain left it: the walks of
// the tree read it once, and every working-out of the ties takes it from
// here.
struct FolderRead {
    bool bFolder = false; // its first cluster begins with "." and ".."
    ChainRead chain;
    GrowthState growth;
    FatWalkState state; // as the read left it: a long name may cross on
    std::vector<std::pair<uint32_t, bool>> vecFolders; // the folders it lists: first cluster, deleted
    std::vector<FileListed> vecFiles;                  // the files of data it lists
};

// What the survey read of the volume, for every working-out: the folders
// of the tree, and the clusters where none leads that it looked at.
class CSurveyReads : public IFurtherCandidates {
public:
    explicit CSurveyReads(const FatVolumeRef& v)
        : m_v(v), m_map(v), m_notes(v.geometry.layout.ullClusterCount + 1, v.geometry.layout.ullClusterBytes)
    {
    }
    CSurveyReads(const CSurveyReads&) = delete;
    CSurveyReads& operator=(const CSurveyReads&) = delete;

    bool Allocate()
    {
        const uint64_t cb = m_v.geometry.layout.ullClusterBytes;
        const uint64_t cbPiece = SEARCH_PIECE_BYTES > cb ? SEARCH_PIECE_BYTES / cb * cb : cb;
        return m_cluster.Allocate(size_t(cb)) && m_piece.Allocate(size_t(cbPiece));
    }
    // The read of the folder that begins at dwFirst (a data cluster); null
    // when the volume cannot be read. bRoot: the FAT32 root, which has no
    // "." and "..".
    const FolderRead* Read(uint32_t dwFirst, bool bRoot);
    // Whether cluster c is free now; false when the FAT cannot be read.
    bool IsFree(uint32_t c, bool& bFree);

    // The clusters that no working may take: contested by an earlier
    // working, or read as a folder's by this one.
    void SetTaken(const std::set<uint32_t>* pContested, const std::unordered_set<uint32_t>* pFolderClusters)
    {
        m_pContested = pContested;
        m_pFolderClusters = pFolderClusters;
    }
    bool NextFit(uint32_t dwFrom, uint32_t dwTo, uint32_t& c, ByteView& bytes, bool& bContested) override;
    uint64_t SearchClusters() const override
    {
        const uint64_t cb = m_v.geometry.layout.ullClusterBytes;
        return MAX_SEARCH_BYTES / cb ? MAX_SEARCH_BYTES / cb : 1;
    }

private:
    static DWORD OnEntry(_FileInfoFat info, void* pCtx);
    bool IsFolderCluster(uint32_t c) const { return m_pFolderClusters->count(c) != 0; }
    // Reads [c, dwTo] in pieces as far as needed, judging each cluster not
    // judged yet: true once a cluster that fits is met.
    bool Judge(uint32_t c, uint32_t dwTo, bool& bFits);

    const FatVolumeRef& m_v;
    CFatChainMap m_map;
    CByteBuffer m_cluster;
    CByteBuffer m_piece;
    std::map<uint32_t, FolderRead> m_mapReads; // by first cluster
    FolderRead* m_pReading = nullptr;
    CFolderGrowth m_notes; // the growth rule's reading of entries
    const std::set<uint32_t>* m_pContested = nullptr;
    const std::unordered_set<uint32_t>* m_pFolderClusters = nullptr;
    // What is known of a cluster: JUDGED_UNFIT (it cannot go on with a
    // folder: in use, or other bytes) or JUDGED_FIT (its bytes may, kept),
    // in pages of clusters judged, so that a large volume costs only the
    // clusters looked at.
    enum Judged : uint8_t { NOT_JUDGED, JUDGED_UNFIT, JUDGED_FIT };
    static const uint32_t JUDGED_PAGE = 4096;
    Judged JudgedOf(uint32_t c) const
    {
        auto it = m_mapJudged.find(c / JUDGED_PAGE);
        return it == m_mapJudged.end() ? NOT_JUDGED : Judged(it->second[c % JUDGED_PAGE]);
    }
    void SetJudged(uint32_t c, Judged e)
    {
        std::vector<uint8_t>& page = m_mapJudged[c / JUDGED_PAGE];
        if (page.empty())
            page.assign(JUDGED_PAGE, NOT_JUDGED);
        page[c % JUDGED_PAGE] = e;
    }
    std::unordered_map<uint32_t, std::vector<uint8_t>> m_mapJudged;
    std::unordered_map<uint32_t, size_t> m_mapFit; // where a fitting cluster's bytes lie in m_fitBytes
    std::vector<uint8_t> m_fitBytes;
};

DWORD CSurveyReads::OnEntry(_FileInfoFat info, void* pCtx)
{
    CSurveyReads& reads = *static_cast<CSurveyReads*>(pCtx);
    FolderRead& read = *reads.m_pReading;
    const GrowthEntry e = GrowthEntryOf(info);
    const bool bDeleted = info.dwState == FILE_STATE_DELETED;
    reads.m_notes.NoteEntry(read.growth, e);
    if (e.bDirectory)
        read.vecFolders.push_back({info.dwFirstCluster, bDeleted});
    else if (info.ullSize > 0)
        read.vecFiles.push_back({info.dwFirstCluster, uint32_t(info.ullSize), bDeleted});
    return 1;
}

const FolderRead* CSurveyReads::Read(uint32_t dwFirst, bool bRoot)
{
    auto it = m_mapReads.find(dwFirst);
    if (it != m_mapReads.end())
        return &it->second;
    FolderRead& read = m_mapReads[dwFirst];
    m_pReading = &read;
    read.state.pfnCallback = OnEntry;
    read.state.pCtx = this;
    read.chain = ReadDirectoryChain(m_v, dwFirst, m_cluster, read.state, !bRoot);
    read.bFolder = read.chain.bRead && !read.chain.bNoDots;
    if (!read.chain.bRead) {
        m_mapReads.erase(dwFirst);
        return nullptr;
    }
    return &read;
}

bool CSurveyReads::IsFree(uint32_t c, bool& bFree)
{
    bool bUsed = true;
    if (!FatEntryInUse(m_map, c, bUsed))
        return false;
    bFree = !bUsed;
    return true;
}

bool CSurveyReads::Judge(uint32_t c, uint32_t dwTo, bool& bFits)
{
    const ClusterLayout& layout = m_v.geometry.layout;
    const uint64_t cb = layout.ullClusterBytes;
    const uint64_t ullPerPiece = m_piece.Size() / cb;
    const uint64_t ullCount = uint64_t(dwTo) - c + 1 < ullPerPiece ? uint64_t(dwTo) - c + 1 : ullPerPiece;
    if (!TvReadAt(m_v.hVolume, layout.ClusterOffset(c), m_piece.Data(), size_t(ullCount * cb)))
        return false;
    bFits = false;
    // The clusters read with it are judged too, once each: their bytes are here.
    for (uint64_t k = 0; k < ullCount; ++k) {
        const uint32_t d = uint32_t(c + k);
        ByteView bytes = m_piece.View().Sub(size_t(k * cb), size_t(cb));
        if (JudgedOf(d) != NOT_JUDGED)
            continue;
        if (ContinuesDirectory(bytes, layout)) {
            m_mapFit[d] = m_fitBytes.size();
            m_fitBytes.insert(m_fitBytes.end(), bytes.Data(), bytes.Data() + bytes.Size());
            SetJudged(d, JUDGED_FIT);
        } else {
            SetJudged(d, JUDGED_UNFIT);
        }
    }
    bFits = JudgedOf(c) == JUDGED_FIT;
    return true;
}

bool CSurveyReads::NextFit(uint32_t dwFrom, uint32_t dwTo, uint32_t& c, ByteView& bytes, bool& bContested)
{
    c = 0;
    for (uint64_t d = dwFrom; d <= dwTo; ++d) {
        const uint32_t x = uint32_t(d);
        const Judged eJudged = JudgedOf(x);
        if (eJudged == JUDGED_UNFIT || IsFolderCluster(x))
            continue;
        // Clusters read beside another were judged by their bytes alone.
        bool bFree = false;
        if (!IsFree(x, bFree))
            return false;
        if (!bFree) {
            SetJudged(x, JUDGED_UNFIT); // another file's or folder's
            continue;
        }
        if (eJudged == NOT_JUDGED) {
            bool bFits = false;
            if (!Judge(x, dwTo, bFits))
                return false;
            if (!bFits)
                continue;
        }
        c = x;
        bytes = ByteView(m_fitBytes.data() + m_mapFit.at(x), size_t(m_v.geometry.layout.ullClusterBytes));
        bContested = m_pContested->count(x) != 0;
        return true;
    }
    return true;
}

class CTreeWalk;

// A folder of the walk, as the set keeps it.
struct WalkFolder {
    CTreeWalk* pWalk;
    LostFolder* pFolder;
};

// A folder the walk is to read.
struct Pending {
    uint32_t dwFirst;
    bool bRoot;    // the FAT32 root, which has no "." and ".."
    bool bDeleted; // its entry, or one of a folder above it, is deleted: its clusters are free
};

// One working-out of the further clusters of the whole tree: every folder
// that the scan's descent would enter is taken from its read, and the
// growth rule ties clusters to those whose reads end open, one at a time,
// each tie read at once so that the folders found in it take part in the
// next. What it reads of deleted folders is noted for the copies: where
// their clusters and the data of their files lie.
class CTreeWalk {
public:
    CTreeWalk(const FatVolumeRef& v, CSurveyReads& reads, const std::set<uint32_t>& setContested)
        : m_v(v), m_map(v), m_use(m_map), m_folders(v.geometry.layout, m_use), m_reads(reads)
    {
        m_reads.SetTaken(&setContested, &m_setFolderClusters);
    }
    CTreeWalk(const CTreeWalk&) = delete;
    CTreeWalk& operator=(const CTreeWalk&) = delete;

    // False when a directory or a FAT entry could not be read: then what
    // the walk did not see could own any cluster. Else the ties that a
    // folder's state met after them could have owned go to vecContradicted.
    // bTie false: the folders are read, and nothing is tied.
    bool Run(std::vector<uint32_t>& vecContradicted, bool bTie = true);
    const CLostFolders& Folders() const { return m_folders; }
    uint32_t ChainLast(uint32_t dwFirst) const { return m_mapChainLast.at(dwFirst); }
    CScanFindings& Findings() { return m_findings; }
    const std::vector<uint32_t>& KnownByEntry() const { return m_vecKnownByEntry; }

private:
    static DWORD OnEntry(_FileInfoFat info, void* pCtx);
    // A folder listed in a folder read: the scan enters it when its first
    // cluster begins with "." and "..", and a deleted one only while that
    // cluster is free. bDeleted: so are those in a deleted one.
    void Consider(uint32_t dwFirst, bool bDeleted);
    void KnownByEntry(uint32_t dwFirst);
    void NoteFile(const FileListed& file, bool bFolderDeleted);
    void NoteFolderCluster(uint32_t c);
    bool ReadPending();

    const FatVolumeRef& m_v;
    CFatChainMap m_map;
    CFatClusterUse m_use;
    CLostFolders m_folders;
    CSurveyReads& m_reads;
    bool m_bFailed = false;
    std::deque<WalkFolder> m_walkFolders; // the callbacks' contexts
    std::vector<Pending> m_vecPending;
    std::set<uint32_t> m_setVisited;                  // first clusters of folders read or to read
    std::unordered_set<uint32_t> m_setFolderClusters; // free clusters read as a folder's
    std::map<uint32_t, uint32_t> m_mapChainLast;      // where each folder's chain ended
    CScanFindings m_findings;
    std::vector<uint32_t> m_vecKnownByEntry;
};

DWORD CTreeWalk::OnEntry(_FileInfoFat info, void* pCtx)
{
    // An entry of a cluster tied to a deleted folder.
    WalkFolder& wf = *static_cast<WalkFolder*>(pCtx);
    CTreeWalk& w = *wf.pWalk;
    const GrowthEntry e = GrowthEntryOf(info);
    w.m_folders.NoteEntry(*wf.pFolder, e);
    if (e.bDirectory)
        w.Consider(info.dwFirstCluster, true);
    else if (info.ullSize > 0)
        w.NoteFile({info.dwFirstCluster, uint32_t(info.ullSize), true}, true);
    return 1;
}

void CTreeWalk::KnownByEntry(uint32_t dwFirst)
{
    m_folders.AddKnownByEntry(dwFirst);
    m_vecKnownByEntry.push_back(dwFirst);
}

void CTreeWalk::NoteFile(const FileListed& file, bool bFolderDeleted)
{
    const ClusterLayout& layout = m_v.geometry.layout;
    if ((file.bDeleted || bFolderDeleted) && layout.IsDataCluster(file.dwFirst))
        m_findings.NoteFileStart(layout.ClusterOffset(file.dwFirst), file.dwSize, false);
}

void CTreeWalk::NoteFolderCluster(uint32_t c)
{
    const ClusterLayout& layout = m_v.geometry.layout;
    m_findings.Directories().Add(layout.ClusterOffset(c), layout.ullClusterBytes);
}

void CTreeWalk::Consider(uint32_t dwFirst, bool bDeleted)
{
    if (!m_v.geometry.layout.IsDataCluster(dwFirst) || m_setVisited.count(dwFirst))
        return;
    bool bFree = true;
    if (bDeleted && !m_reads.IsFree(dwFirst, bFree)) {
        m_bFailed = true;
        return;
    }
    // Another file took its first cluster: it is known by its entry alone.
    if (!bFree) {
        KnownByEntry(dwFirst);
        return;
    }
    m_setVisited.insert(dwFirst);
    m_vecPending.push_back({dwFirst, false, bDeleted});
}

bool CTreeWalk::ReadPending()
{
    // Each folder is read once (m_setVisited): no more than the volume has clusters.
    while (!m_vecPending.empty() && !m_bFailed) {
        const Pending next = m_vecPending.back();
        m_vecPending.pop_back();
        const FolderRead* pRead = m_reads.Read(next.dwFirst, next.bRoot);
        if (!pRead)
            return false;
        if (!pRead->bFolder) {
            // Its first cluster holds no folder now: its entry alone is left.
            KnownByEntry(next.dwFirst);
            continue;
        }
        LostFolder& f = m_folders.Add(next.dwFirst);
        m_walkFolders.push_back({this, &f});
        f.growth = pRead->growth;
        f.state = pRead->state;
        f.state.pfnCallback = OnEntry;
        f.state.pCtx = &m_walkFolders.back();
        f.ullEntriesRead = pRead->chain.ullEntriesRead;
        m_mapChainLast[next.dwFirst] = pRead->chain.dwLast;
        m_setFolderClusters.insert(next.dwFirst);
        m_setFolderClusters.insert(pRead->chain.dwLast);
        if (next.bDeleted)
            NoteFolderCluster(next.dwFirst);
        for (const FileListed& file : pRead->vecFiles)
            NoteFile(file, next.bDeleted);
        for (const auto& sub : pRead->vecFolders)
            Consider(sub.first, sub.second || next.bDeleted);
        if (m_bFailed)
            return false;
        if (pRead->chain.bOpen)
            m_folders.LeaveOpen(f, pRead->chain.dwLast);
    }
    return !m_bFailed;
}

bool CTreeWalk::Run(std::vector<uint32_t>& vecContradicted, bool bTie)
{
    const FatGeometry& g = m_v.geometry;
    if (g.eWidth == FAT_WIDTH_32) {
        if (!g.layout.IsDataCluster(g.dwRootCluster))
            return true; // no tree, no ties
        m_setVisited.insert(g.dwRootCluster);
        m_vecPending.push_back({g.dwRootCluster, true, false});
    } else {
        // The FAT16 root region is read by every working: it lies outside
        // the clusters, and holds no more than one region's entries.
        struct Root {
            CTreeWalk* pWalk;
            static DWORD OnEntry(_FileInfoFat info, void* pCtx)
            {
                CTreeWalk& w = *static_cast<Root*>(pCtx)->pWalk;
                const bool bDeleted = info.dwState == FILE_STATE_DELETED;
                if (info.dwKind == FILE_KIND_DIRECTORY)
                    w.Consider(info.dwFirstCluster, bDeleted);
                else if (info.ullSize > 0)
                    w.NoteFile({info.dwFirstCluster, uint32_t(info.ullSize), bDeleted}, false);
                return 1;
            }
        } root = {this};
        if (!ScanRootDirectory(m_v, nullptr, nullptr, nullptr, Root::OnEntry, &root))
            return false;
    }
    if (!ReadPending())
        return false;
    // Each round ties a cluster not tied before, whose folders found are
    // read at once, or stalls a folder: no more rounds than the volume has
    // clusters and folders.
    for (bool bGrew = bTie; bGrew;) {
        if (!m_folders.GrowOnce(m_reads, bGrew) || !ReadPending())
            return false;
    }
    m_folders.Contradicted(vecContradicted);
    for (const LostFolder& f : m_folders.Folders())
        for (uint32_t c : f.vecFurther)
            NoteFolderCluster(c);
    return true;
}

} // namespace

void CFolderSurvey::Reset()
{
    m_bDone = false;
    m_mapFurther.clear();
    m_findings = CScanFindings();
    m_vecKnownByEntry.clear();
}

void CFolderSurvey::WorkOut(const FatVolumeRef& v)
{
    if (m_bDone)
        return;
    m_bDone = true;
    CSurveyReads reads(v);
    if (!reads.Allocate())
        return;
    std::set<uint32_t> setContested;
    for (int n = 0; n <= MAX_WORKINGS; ++n) {
        // After as many workings, nothing is tied: the last only reads.
        const bool bTie = n < MAX_WORKINGS;
        CTreeWalk walk(v, reads, setContested);
        std::vector<uint32_t> vecContradicted;
        if (!walk.Run(vecContradicted, bTie))
            return;
        if (vecContradicted.empty()) {
            for (const LostFolder& f : walk.Folders().Folders())
                if (!f.vecFurther.empty())
                    m_mapFurther[f.dwOwn] = {walk.ChainLast(f.dwOwn), f.vecFurther};
            m_findings = std::move(walk.Findings());
            m_vecKnownByEntry = walk.KnownByEntry();
            return;
        }
        setContested.insert(vecContradicted.begin(), vecContradicted.end());
    }
}

std::vector<uint32_t> CFolderSurvey::FurtherClusters(const FatVolumeRef& v, DWORD dwFirst, DWORD dwLast)
{
    WorkOut(v);
    auto it = m_mapFurther.find(dwFirst);
    if (it == m_mapFurther.end() || it->second.dwChainLast != dwLast)
        return std::vector<uint32_t>();
    return it->second.vecClusters;
}

const CScanFindings& CFolderSurvey::Findings(const FatVolumeRef& v)
{
    WorkOut(v);
    return m_findings;
}

const std::vector<uint32_t>& CFolderSurvey::KnownByEntry(const FatVolumeRef& v)
{
    WorkOut(v);
    return m_vecKnownByEntry;
}
