#include "SweptLayout.h"

#include <algorithm>
#include <map>

namespace {

// The walk state of a swept directory whose clusters are dwParent and
// dwOwn: bare names, dwRecordFlags on every record, and no long-name
// characters from an earlier one.
FatWalkState SweptDirectoryState(DWORD dwParent, DWORD dwOwn, DWORD dwRecordFlags, FileInfoFatCallback pfn,
                                 void* pCtx)
{
    FatWalkState state;
    state.bHasDirClusters = true;
    state.dwParentCluster = dwParent;
    state.dwDirCluster = dwOwn;
    state.dwRecordFlags = dwRecordFlags;
    state.pfnCallback = pfn;
    state.pCtx = pCtx;
    return state;
}

// The bytes of the orphans judged are kept for their ties, up to this
// many; those past it are read again when they are tied.
const uint64_t MAX_ORPHAN_BYTES_KEPT = 0x4000000;

} // namespace

// The orphans of one sweep, judged once each, as the clusters that may go
// on with a folder.
class CSweptLayout::COrphans : public IFurtherCandidates {
public:
    struct Orphan {
        uint32_t c;
        bool bHasFile;    // may stand as a lost directory of its own
        size_t nKept;     // its bytes in m_kept, or SIZE_MAX
    };

    COrphans(CSweptLayout& layout, CByteBuffer& cluster, CReadProgress& progress, uint64_t ullBytes)
        : m_layout(layout), m_cluster(cluster), m_progress(progress), m_ullBytes(ullBytes)
    {
    }
    // Judges the candidates noted: False when the volume cannot be read.
    bool Judge(std::vector<uint32_t>& vecCandidates, bool& bStopped);
    bool NextFit(uint32_t dwFrom, uint32_t dwTo, uint32_t& c, ByteView& bytes, bool& bContested) override;
    uint64_t SearchClusters() const override { return m_layout.m_layout.ullClusterCount; }
    // The bytes of an orphan: kept, or read again into the cluster buffer.
    bool BytesOf(const Orphan& o, ByteView& bytes);
    const std::vector<Orphan>& All() const { return m_vecOrphans; }
    bool Stopped() const { return m_bStopped; }
    bool GoOn(uint32_t c)
    {
        const uint64_t ullPos = m_layout.m_layout.ClusterOffset(c);
        m_bStopped = m_bStopped || !m_progress.GoOn(m_ullBytes, m_ullBytes - std::min(ullPos, m_ullBytes));
        return !m_bStopped;
    }

private:
    CSweptLayout& m_layout;
    CByteBuffer& m_cluster;
    CReadProgress& m_progress;
    uint64_t m_ullBytes;
    bool m_bStopped = false;
    std::vector<Orphan> m_vecOrphans; // ascending
    std::vector<uint8_t> m_kept;
};

bool CSweptLayout::COrphans::Judge(std::vector<uint32_t>& vecCandidates, bool& bStopped)
{
    bool bResult = true;
    std::sort(vecCandidates.begin(), vecCandidates.end());
    vecCandidates.erase(std::unique(vecCandidates.begin(), vecCandidates.end()), vecCandidates.end());
    const ClusterLayout& layout = m_layout.m_layout;
    const uint64_t cbCluster = layout.ullClusterBytes;
    for (uint32_t c : vecCandidates) {
        const uint64_t ullPos = layout.ClusterOffset(c);
        if (m_layout.m_findings.Directories().Overlaps(ullPos, cbCluster))
            continue;
        if (!GoOn(c)) {
            bStopped = true;
            return false;
        }
        bool bUsed = false;
        if (!m_layout.m_use.InUse(c, bUsed) || (!bUsed && !m_layout.ReadCluster(c, m_cluster))) {
            bResult = false;
            continue;
        }
        GrowthEntry first;
        if (bUsed || !ContinuesDirectory(m_cluster.View(), layout) || !FirstGrowthEntry(m_cluster.View(), first))
            continue;
        m_layout.m_findings.Directories().Add(ullPos, cbCluster);
        size_t nKept = SIZE_MAX;
        if (m_kept.size() + cbCluster <= MAX_ORPHAN_BYTES_KEPT) {
            nKept = m_kept.size();
            m_kept.insert(m_kept.end(), m_cluster.Data(), m_cluster.Data() + cbCluster);
        }
        m_vecOrphans.push_back({c, HoldsFileEntry(m_cluster.View()), nKept});
    }
    vecCandidates.clear();
    return bResult;
}

bool CSweptLayout::COrphans::BytesOf(const Orphan& o, ByteView& bytes)
{
    const size_t cb = m_cluster.Size();
    if (o.nKept != SIZE_MAX) {
        bytes = ByteView(m_kept.data() + o.nKept, cb);
        return true;
    }
    if (!m_layout.ReadCluster(o.c, m_cluster))
        return false;
    bytes = m_cluster.View();
    return true;
}

bool CSweptLayout::COrphans::NextFit(uint32_t dwFrom, uint32_t dwTo, uint32_t& c, ByteView& bytes, bool& bContested)
{
    c = 0;
    bContested = false;
    auto it = std::lower_bound(m_vecOrphans.begin(), m_vecOrphans.end(), dwFrom,
                               [](const Orphan& o, uint32_t x) { return o.c < x; });
    if (it == m_vecOrphans.end() || it->c > dwTo)
        return true;
    if (!GoOn(it->c) || !BytesOf(*it, bytes))
        return false;
    c = it->c;
    return true;
}

CSweptLayout::CSweptLayout(const FatVolumeRef& v, const ClusterLayout& layout, IClusterUse& use,
                           DWORD dwRecordFlags, CScanFindings& findings, FileInfoFatCallback pfn, void* pCtx,
                           bool bKnown)
    : m_v(v), m_layout(layout), m_use(use), m_dwRecordFlags(dwRecordFlags), m_findings(findings), m_bKnown(bKnown),
      m_pfn(pfn), m_pCtx(pCtx), m_folders(layout, use)
{
}

bool CSweptLayout::Fits(uint64_t c) const
{
    return m_layout.IsDataCluster(c) &&
           m_layout.ClusterOffset(uint32_t(c)) + m_layout.ullClusterBytes <= m_v.geometry.VolumeBytes();
}

uint32_t CSweptLayout::ClusterAt(uint64_t ullPos) const
{
    const uint64_t c = m_layout.ClusterBeginningAt(ullPos);
    return c && Fits(c) ? uint32_t(c) : 0;
}

bool CSweptLayout::ReadCluster(uint32_t c, CByteBuffer& cluster)
{
    return TvReadAt(m_v.hVolume, m_layout.ClusterOffset(c), cluster.Data(), cluster.Size());
}

DWORD CSweptLayout::OnEntry(_FileInfoFat info, void* pCtx)
{
    SweptFolder& f = *static_cast<SweptFolder*>(pCtx);
    CSweptLayout& layout = *f.pLayout;
    layout.m_folders.NoteEntry(*f.pFolder, GrowthEntryOf(info));
    return layout.Report(info);
}

DWORD CSweptLayout::OnLostEntry(_FileInfoFat info, void* pCtx)
{
    return static_cast<CSweptLayout*>(pCtx)->Report(info);
}

DWORD CSweptLayout::Report(const _FileInfoFat& info)
{
    if (m_bKnown && info.dwKind == FILE_KIND_DIRECTORY && m_layout.IsDataCluster(info.dwFirstCluster))
        m_vecFolderEntries.push_back(info.dwFirstCluster);
    if (m_bKnown && info.dwKind == FILE_KIND_FILE && info.ullSize > 0 && m_layout.IsDataCluster(info.dwFirstCluster))
        m_findings.NoteFileStart(m_layout.ClusterOffset(info.dwFirstCluster), info.ullSize,
                                 (m_dwRecordFlags & FAT_RECORD_OLD_LAYOUT) != 0);
    return m_pfn ? m_pfn(info, m_pCtx) : 1;
}

LostFolder* CSweptLayout::TakeFolder(uint32_t dwAt, uint32_t dwOwn, DWORD dwParent, DWORD dwFlags,
                                     CByteBuffer& cluster)
{
    const size_t nPerCluster = cluster.Size() / DIR_ENTRY_SIZE;
    m_findings.Directories().Add(m_layout.ClusterOffset(dwAt), m_layout.ullClusterBytes);
    // Two folders that name one own cluster: which of them an orphan goes
    // on with cannot be told. The second is listed, and neither goes on.
    if (!m_setOwnSeen.insert(dwOwn).second) {
        if (LostFolder* pFirst = m_folders.Find(dwOwn))
            m_folders.Close(*pFirst);
        FatWalkState state = SweptDirectoryState(dwParent, dwOwn, dwFlags, OnLostEntry, this);
        ParseDirEntries(cluster.View(), nPerCluster, state);
        return nullptr;
    }
    LostFolder& f = m_folders.Add(dwOwn);
    m_sweptFolders.push_back({this, &f});
    f.state = SweptDirectoryState(dwParent, dwOwn, dwFlags, OnEntry, &m_sweptFolders.back());
    return ParseDirEntries(cluster.View(), nPerCluster, f.state) ? nullptr : &f;
}

bool CSweptLayout::ReadIfFree(uint32_t dwCheck, uint32_t dwAt, CByteBuffer& cluster, bool& bRead)
{
    bRead = false;
    if (!Fits(dwAt))
        return true;
    bool bUsed = true;
    if (!m_use.InUse(dwCheck, bUsed))
        return false;
    if (bUsed)
        return true;
    if (!ReadCluster(dwAt, cluster))
        return false;
    bRead = true;
    return true;
}

bool CSweptLayout::ExamineFolder(uint32_t dwCheck, uint32_t dwAt, uint32_t dwOwn, CByteBuffer& cluster)
{
    bool bRead = false;
    if (!ReadIfFree(dwCheck, dwAt, cluster, bRead))
        return false;
    if (!bRead)
        return true;
    // Its parent is the cluster its ".." names.
    LostFolder* pFolder = TakeFolder(dwAt, dwOwn, EntryFirstCluster(cluster.View().Sub(DIR_ENTRY_SIZE, DIR_ENTRY_SIZE)),
                                     m_dwRecordFlags, cluster);
    if (!pFolder)
        return true;
    if (m_bKnown) {
        // What goes on with it is tied once every folder is read.
        m_folders.LeaveOpen(*pFolder, dwAt);
        return true;
    }
    // By a layout that is not known nothing is tied: read on while the
    // clusters behind it go on with its entries, bounded by the volume's
    // end and by the size of a directory.
    LostFolder& f = *pFolder;
    const uint64_t cbCluster = m_layout.ullClusterBytes;
    const size_t nPerCluster = cluster.Size() / DIR_ENTRY_SIZE;
    for (uint64_t c = uint64_t(dwAt) + 1; Fits(c) && f.ullEntriesRead + nPerCluster <= MAX_DIR_ENTRIES; ++c) {
        bool bUsed = true;
        if (!m_use.InUse(uint32_t(c), bUsed))
            return false;
        if (bUsed)
            break;
        if (!ReadCluster(uint32_t(c), cluster))
            return false;
        if (!ContinuesDirectory(cluster.View(), m_layout))
            break;
        m_findings.Directories().Add(m_layout.ClusterOffset(uint32_t(c)), cbCluster);
        f.ullEntriesRead += nPerCluster;
        if (ParseDirEntries(cluster.View(), nPerCluster, f.state))
            break;
    }
    return true;
}

bool CSweptLayout::ExamineRoot(uint32_t dwRoot, CByteBuffer& cluster)
{
    if (m_setOwnSeen.count(dwRoot))
        return true;
    bool bRead = false;
    if (!ReadIfFree(dwRoot, dwRoot, cluster, bRead))
        return false;
    if (!bRead || !HoldsRootEntries(cluster.View(), m_layout))
        return true;
    LostFolder* pFolder = TakeFolder(dwRoot, dwRoot, 0, m_dwRecordFlags | FAT_RECORD_OLD_ROOT, cluster);
    // A FAT32 root grows as a folder does: what goes on with it is tied.
    if (pFolder && m_bKnown)
        m_folders.LeaveOpen(*pFolder, dwRoot);
    return true;
}

void CSweptLayout::ReportRootRegion(uint64_t ullPos, ByteView region)
{
    m_findings.Directories().Add(ullPos, region.Size());
    FatWalkState state = SweptDirectoryState(0, 0, m_dwRecordFlags | FAT_RECORD_OLD_ROOT, OnLostEntry, this);
    ParseDirEntries(region, region.Size() / DIR_ENTRY_SIZE, state);
}

bool CSweptLayout::ReportOrphans(CByteBuffer& cluster, CReadProgress& progress, uint64_t ullBytes, bool& bStopped)
{
    bStopped = false;
    COrphans orphans(*this, cluster, progress, ullBytes);
    bool bResult = orphans.Judge(m_vecOrphanCandidates, bStopped);
    if (bStopped)
        return false;
    // A folder listed in one the sweep read whose own "." it did not find:
    // another file took its first cluster, or the cluster lies by no layout
    // of the sweep's. Known by its entry alone, it still could own clusters.
    for (uint32_t dwFirst : m_vecFolderEntries)
        if (!m_setOwnSeen.count(dwFirst))
            m_folders.AddKnownByEntry(dwFirst);
    m_vecFolderEntries.clear();
    // Each orphan that the growth rule gives to an open folder is read as
    // that folder's next cluster, in the order its driver took them.
    if (m_folders.OpenCount() > 0 && !m_folders.Grow(orphans)) {
        bStopped = orphans.Stopped();
        if (bStopped)
            return false;
        bResult = false;
    }
    // The rest belong to no folder the sweep found: each a lost directory,
    // where a file's entry says it is more than bytes that happen to pass.
    const size_t nPerCluster = cluster.Size() / DIR_ENTRY_SIZE;
    for (const COrphans::Orphan& o : orphans.All()) {
        if (m_folders.IsTied(o.c) || !o.bHasFile)
            continue;
        ByteView bytes;
        if (!orphans.GoOn(o.c)) {
            bStopped = true;
            return false;
        }
        if (!orphans.BytesOf(o, bytes)) {
            bResult = false;
            continue;
        }
        FatWalkState state = SweptDirectoryState(0, o.c, m_dwRecordFlags, OnLostEntry, this);
        ParseDirEntries(bytes, nPerCluster, state);
    }
    return bResult;
}
