#include "SweptLayout.h"

#include <algorithm>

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

} // namespace

CSweptLayout::CSweptLayout(const FatVolumeRef& v, const FatGeometry& lg, IClusterUse& use, DWORD dwRecordFlags,
                           CSweepFindings& findings, FileInfoFatCallback pfn, void* pCtx, bool bKnown)
    : m_v(v), m_g(lg), m_use(use), m_dwRecordFlags(dwRecordFlags), m_findings(findings), m_bKnown(bKnown),
      m_pfn(pfn), m_pCtx(pCtx), m_growth(lg.ullClusterCount + 1, lg.ClusterSize())
{
}

bool CSweptLayout::Fits(uint64_t c) const
{
    return m_g.IsDataCluster(c) && m_g.ClusterOffset(uint32_t(c)) + m_g.ClusterSize() <= m_v.geometry.VolumeBytes();
}

uint32_t CSweptLayout::ClusterAt(uint64_t ullPos) const
{
    const uint64_t ullData = m_g.ClusterOffset(2), cb = m_g.ClusterSize();
    if (cb == 0 || ullPos < ullData || (ullPos - ullData) % cb != 0)
        return 0;
    const uint64_t c = (ullPos - ullData) / cb + 2;
    return Fits(c) ? uint32_t(c) : 0;
}

bool CSweptLayout::ReadCluster(uint32_t c, CByteBuffer& cluster)
{
    return TvReadAt(m_v.hVolume, m_g.ClusterOffset(c), cluster.Data(), cluster.Size());
}

DWORD CSweptLayout::OnEntry(_FileInfoFat info, void* pCtx)
{
    Folder& f = *static_cast<Folder*>(pCtx);
    CSweptLayout& layout = *f.pLayout;
    layout.m_growth.NoteEntry(f.growth, GrowthEntryOf(info));
    return layout.Report(info);
}

DWORD CSweptLayout::OnLostEntry(_FileInfoFat info, void* pCtx)
{
    return static_cast<CSweptLayout*>(pCtx)->Report(info);
}

DWORD CSweptLayout::Report(const _FileInfoFat& info)
{
    if (m_bKnown && info.dwKind == FILE_KIND_FILE && info.ullSize > 0 && m_g.IsDataCluster(info.dwFirstCluster))
        m_findings.NoteFileStart(m_g.ClusterOffset(info.dwFirstCluster), info.ullSize,
                                 (m_dwRecordFlags & FAT_RECORD_OLD_LAYOUT) != 0);
    return m_pfn ? m_pfn(info, m_pCtx) : 1;
}

bool CSweptLayout::ExamineFolder(uint32_t dwCheck, uint32_t dwAt, uint32_t dwOwn, CByteBuffer& cluster)
{
    if (!Fits(dwAt))
        return true;
    bool bUsed = false;
    if (!m_use.InUse(dwCheck, bUsed))
        return false;
    if (bUsed)
        return true;
    if (!ReadCluster(dwAt, cluster))
        return false;
    const uint64_t cbCluster = m_g.ClusterSize();
    const size_t nPerCluster = cluster.Size() / DIR_ENTRY_SIZE;
    Folder f;
    f.pLayout = this;
    // Its parent is the cluster its ".." names.
    const DWORD dwParent = EntryFirstCluster(cluster.View().Sub(DIR_ENTRY_SIZE, DIR_ENTRY_SIZE));
    f.state = SweptDirectoryState(dwParent, dwOwn, m_dwRecordFlags, OnEntry, &f);
    f.ullEntriesRead = nPerCluster;
    m_findings.Directories().Add(m_g.ClusterOffset(dwAt), cbCluster);
    // Two folders that name one own cluster: which of them an orphan goes
    // on with cannot be told.
    const bool bOwnSeen = !m_setOwnSeen.insert(dwOwn).second;
    if (bOwnSeen && m_mapOpen.erase(dwOwn))
        m_growth.SetClosed(dwOwn);
    if (ParseDirEntries(cluster.View(), nPerCluster, f.state) || bOwnSeen)
        return true;
    if (m_bKnown) {
        // What goes on with it is tied once every folder is read.
        LeaveOpen(dwOwn, f, dwAt);
        return true;
    }
    // By a layout that is not known nothing is tied: read on while the
    // clusters behind it go on with its entries, bounded by the volume's
    // end and by the size of a directory.
    for (uint64_t c = uint64_t(dwAt) + 1; Fits(c) && f.ullEntriesRead + nPerCluster <= MAX_DIR_ENTRIES; ++c) {
        if (!m_use.InUse(uint32_t(c), bUsed))
            return false;
        if (bUsed)
            break;
        if (!ReadCluster(uint32_t(c), cluster))
            return false;
        if (!ContinuesDirectory(cluster.View(), m_g))
            break;
        m_findings.Directories().Add(m_g.ClusterOffset(uint32_t(c)), cbCluster);
        f.ullEntriesRead += nPerCluster;
        if (ParseDirEntries(cluster.View(), nPerCluster, f.state))
            break;
    }
    return true;
}

void CSweptLayout::LeaveOpen(uint32_t dwOwn, Folder& f, uint32_t dwLast)
{
    Folder& open = m_mapOpen[dwOwn];
    open = std::move(f);
    open.state.pCtx = &open;
    open.growth.dwLast = dwLast;
    m_growth.SetOpen(dwOwn, std::move(open.growth));
}

void CSweptLayout::Tie(uint32_t dwOwn, uint32_t c, CByteBuffer& cluster)
{
    Folder& f = m_mapOpen.at(dwOwn);
    m_growth.Take(dwOwn, f.growth);
    const size_t nPerCluster = cluster.Size() / DIR_ENTRY_SIZE;
    f.ullEntriesRead += nPerCluster;
    if (ParseDirEntries(cluster.View(), nPerCluster, f.state) || f.ullEntriesRead + nPerCluster > MAX_DIR_ENTRIES) {
        m_mapOpen.erase(dwOwn);
        return;
    }
    f.growth.dwLast = c;
    m_growth.SetOpen(dwOwn, std::move(f.growth));
}

bool CSweptLayout::JudgeOrphans(CByteBuffer& cluster, CReadProgress& progress, uint64_t ullBytes, bool& bStopped,
                                std::vector<Orphan>& vecOrphans)
{
    bool bResult = true;
    std::sort(m_vecOrphanCandidates.begin(), m_vecOrphanCandidates.end());
    m_vecOrphanCandidates.erase(std::unique(m_vecOrphanCandidates.begin(), m_vecOrphanCandidates.end()),
                                m_vecOrphanCandidates.end());
    const uint64_t cbCluster = m_g.ClusterSize();
    for (uint32_t c : m_vecOrphanCandidates) {
        const uint64_t ullPos = m_g.ClusterOffset(c);
        if (m_findings.Directories().Overlaps(ullPos, cbCluster))
            continue;
        if (!progress.GoOn(ullBytes, ullBytes - std::min(ullPos, ullBytes))) {
            bStopped = true;
            return false;
        }
        bool bUsed = false;
        if (!m_use.InUse(c, bUsed) || (!bUsed && !ReadCluster(c, cluster))) {
            bResult = false;
            continue;
        }
        GrowthEntry first;
        if (bUsed || !ContinuesDirectory(cluster.View(), m_g) || !FirstGrowthEntry(cluster.View(), first))
            continue;
        m_findings.Directories().Add(ullPos, cbCluster);
        vecOrphans.push_back({c, first, HoldsFileEntry(cluster.View()), false});
    }
    m_vecOrphanCandidates.clear();
    return bResult;
}

bool CSweptLayout::ReportOrphans(CByteBuffer& cluster, CReadProgress& progress, uint64_t ullBytes, bool& bStopped)
{
    bStopped = false;
    std::vector<Orphan> vecOrphans;
    bool bResult = JudgeOrphans(cluster, progress, ullBytes, bStopped, vecOrphans);
    if (bStopped)
        return false;
    auto fGoOn = [&](uint32_t c) {
        const uint64_t ullPos = m_g.ClusterOffset(c);
        bStopped = !progress.GoOn(ullBytes, ullBytes - std::min(ullPos, ullBytes));
        return !bStopped;
    };
    // A folder's orphans in the order its driver took them, ascending. A
    // tie moves the folder's floor on, and a folder whose read ends leaves
    // what it could have owned to the others: the orphans are gone through
    // again while any is tied, each time without those taken and those
    // below what any open folder could own (no more times than there are
    // orphans, and fewer orphans each time).
    std::vector<Orphan*> vecUntied;
    for (Orphan& o : vecOrphans)
        vecUntied.push_back(&o);
    for (bool bTied = true; bTied && m_growth.OpenCount() > 0;) {
        bTied = false;
        const uint64_t ullLowest = m_growth.LowestOwnable();
        vecUntied.erase(std::remove_if(vecUntied.begin(), vecUntied.end(),
                                       [&](const Orphan* p) { return p->bTaken || p->c < ullLowest; }),
                        vecUntied.end());
        for (Orphan* p : vecUntied) {
            if (p->bTaken || m_growth.OpenCount() == 0)
                continue;
            const uint32_t dwOwner = m_growth.OwnerOf(p->c, p->first, m_use);
            if (!dwOwner)
                continue;
            if (!fGoOn(p->c))
                return false;
            p->bTaken = true;
            if (!ReadCluster(p->c, cluster)) {
                bResult = false;
                continue;
            }
            bTied = true;
            Tie(dwOwner, p->c, cluster);
        }
    }
    // The rest belong to no folder the sweep found: each a lost directory,
    // where a file's entry says it is more than bytes that happen to pass.
    const size_t nPerCluster = cluster.Size() / DIR_ENTRY_SIZE;
    for (const Orphan& o : vecOrphans) {
        if (o.bTaken || !o.bHasFile)
            continue;
        if (!fGoOn(o.c))
            return false;
        if (!ReadCluster(o.c, cluster)) {
            bResult = false;
            continue;
        }
        FatWalkState state = SweptDirectoryState(0, o.c, m_dwRecordFlags, OnLostEntry, this);
        ParseDirEntries(cluster.View(), nPerCluster, state);
    }
    return bResult;
}
