#include "FatCopy.h"

#include <vector>

#include "../device/CopyOutput.h"
#include "../fat/ScanFindings.h"
#include "../fat/VolumeUse.h"
#include "../util/Buffer.h"

namespace {

// A run of consecutive clusters.
struct ClusterRun {
    uint32_t dwFirst;
    uint64_t ullCount;
};

void AddCluster(std::vector<ClusterRun>& vecRuns, uint32_t c)
{
    if (!vecRuns.empty() && uint64_t(vecRuns.back().dwFirst) + vecRuns.back().ullCount == c)
        ++vecRuns.back().ullCount;
    else
        vecRuns.push_back({c, 1});
}

// The runs that hold the file's first ullClusters clusters along its
// chain; COPY_FAILED when the chain ends early, leaves the volume or loops.
CopyResult PlanChain(const ClusterLayout& layout, IClusterMap& map, uint32_t dwFirst, uint64_t ullClusters,
                     std::vector<ClusterRun>& vecRuns)
{
    // A chain visits each cluster at most once: a loop ends the plan as it
    // closes, rather than being walked (and kept) for a size taken from a
    // damaged entry.
    CClusterChain chain(map, dwFirst, ullClusters);
    for (uint64_t n = 1;; ++n) {
        uint32_t c = chain.Cluster();
        if (!layout.IsDataCluster(c))
            return COPY_FAILED;
        AddCluster(vecRuns, c);
        if (n == ullClusters)
            return COPY_DONE;
        if (!chain.Next())
            return chain.End() == CHAIN_READ_FAILED ? COPY_READ_FAILED : COPY_FAILED;
    }
}

// The runs of a live record (and of one whose clusters must all be free):
// along its chain when the FAT marks its first cluster allocated, else
// contiguous from it.
CopyResult PlanByFirstEntry(const ClusterLayout& layout, IClusterMap& map, uint32_t dwFirst, uint64_t ullClusters,
                            std::vector<ClusterRun>& vecRuns)
{
    uint32_t dwEntry = 0;
    if (!map.EntryOf(dwFirst, dwEntry))
        return COPY_READ_FAILED;
    if (dwEntry != 0)
        return PlanChain(layout, map, dwFirst, ullClusters, vecRuns);
    if (ullClusters > layout.ullClusterCount - (dwFirst - 2))
        return COPY_FAILED;
    vecRuns.push_back({dwFirst, ullClusters});
    return COPY_DONE;
}

// A chain that a deletion left in the FAT, while it still holds the file
// whole: each link leads on, and the entry of the file's last cluster ends
// the chain with a mark. A chain that ends early or goes on past the file
// is gone, or another file's now: COPY_FAILED.
CopyResult PlanKeptChain(const ClusterLayout& layout, IClusterMap& map, uint32_t dwFirst, uint64_t ullClusters,
                         std::vector<ClusterRun>& vecRuns)
{
    CopyResult ePlan = PlanChain(layout, map, dwFirst, ullClusters, vecRuns);
    if (ePlan != COPY_DONE)
        return ePlan;
    const uint32_t dwLast = uint32_t(vecRuns.back().dwFirst + vecRuns.back().ullCount - 1);
    uint32_t dwEntry = 0;
    if (!map.EntryOf(dwLast, dwEntry))
        return COPY_READ_FAILED;
    return dwEntry != 0 && map.NextOf(dwEntry) == 0 ? COPY_DONE : COPY_FAILED;
}

// A record not live, by FAT's rule: its first cluster must be free, and
// the data is taken from the free clusters from there on. Running off the
// volume's end fails the copy; a bound of the volume's clusters holds
// however the volume marks its clusters.
CopyResult PlanOverFreeClusters(const ClusterLayout& layout, IClusterUse& use, uint32_t dwFirst,
                                uint64_t ullClusters, std::vector<ClusterRun>& vecRuns)
{
    uint64_t ullTaken = 0;
    for (uint64_t c = dwFirst; ullTaken < ullClusters; ++c) {
        bool bUsed = false;
        if (!layout.IsDataCluster(c))
            return COPY_FAILED;
        if (!use.InUse(uint32_t(c), bUsed))
            return COPY_READ_FAILED;
        if (bUsed) {
            if (c == dwFirst)
                return COPY_OVERWRITTEN;
            continue;
        }
        AddCluster(vecRuns, uint32_t(c));
        ++ullTaken;
    }
    return COPY_DONE;
}

// A record not live whose data must lie where the copy reads it: every
// cluster of it must be free.
CopyResult JudgeRuns(IClusterUse& use, const std::vector<ClusterRun>& vecRuns)
{
    for (const ClusterRun& run : vecRuns)
        for (uint64_t k = 0; k < run.ullCount; ++k) {
            bool bUsed = false;
            if (!use.InUse(uint32_t(run.dwFirst + k), bUsed))
                return COPY_READ_FAILED;
            if (bUsed)
                return COPY_OVERWRITTEN;
        }
    return COPY_DONE;
}

// The runs the copy reads, the clusters of a record not live judged.
CopyResult PlanCopy(const ClusterLayout& layout, IClusterMap& map, const NotLiveJudgement* pNotLive,
                    uint32_t dwFirst, uint64_t ullClusters, std::vector<ClusterRun>& vecRuns)
{
    if (!pNotLive)
        return PlanByFirstEntry(layout, map, dwFirst, ullClusters, vecRuns);
    if (pNotLive->bKeptChainFirst) {
        CopyResult eKept = PlanKeptChain(layout, map, dwFirst, ullClusters, vecRuns);
        if (eKept == COPY_DONE)
            return JudgeRuns(*pNotLive->pUse, vecRuns);
        if (eKept != COPY_FAILED)
            return eKept;
        vecRuns.clear();
    }
    if (pNotLive->bPassOverUsed)
        return PlanOverFreeClusters(layout, *pNotLive->pUse, dwFirst, ullClusters, vecRuns);
    CopyResult ePlan = PlanByFirstEntry(layout, map, dwFirst, ullClusters, vecRuns);
    return ePlan == COPY_DONE ? JudgeRuns(*pNotLive->pUse, vecRuns) : ePlan;
}

// The runs of a record not live, against what a sweep found there.
CopyResult JudgeByFindings(const ClusterLayout& layout, const NotLiveJudgement& notLive, uint32_t dwFirst,
                           uint64_t ullSize, const std::vector<ClusterRun>& vecRuns)
{
    const uint64_t ullStart = layout.ClusterOffset(dwFirst);
    uint64_t ullLeft = ullSize;
    for (const ClusterRun& run : vecRuns) {
        uint64_t cb = run.ullCount * layout.ullClusterBytes;
        if (cb > ullLeft)
            cb = ullLeft;
        if (notLive.pFindings->Disputes(ullStart, ullSize, notLive.bOldLayout, layout.ClusterOffset(run.dwFirst), cb))
            return COPY_RUNS_OVER_FOUND;
        ullLeft -= cb;
    }
    return COPY_DONE;
}

} // namespace

CopyResult RecoverClusterData(const CopySource& source, IClusterMap& map, const NotLiveJudgement* pNotLive,
                              const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize,
                              RecoverProgressCallback pfn, void* pCtx)
{
    const ClusterLayout& layout = source.layout;
    if (!pszOutPath || layout.ullClusterBytes == 0 || source.dwSectorBytes == 0)
        return COPY_FAILED;
    std::vector<ClusterRun> vecRuns;
    if (ullSize > 0) {
        if (!layout.IsDataCluster(dwFirstCluster) || ullSize / layout.ullClusterBytes > layout.ullClusterCount)
            return COPY_FAILED;
        uint64_t ullClusters = (ullSize + layout.ullClusterBytes - 1) / layout.ullClusterBytes;
        CopyResult ePlan = PlanCopy(layout, map, pNotLive, dwFirstCluster, ullClusters, vecRuns);
        if (ePlan == COPY_DONE && pNotLive && pNotLive->pFindings)
            ePlan = JudgeByFindings(layout, *pNotLive, dwFirstCluster, ullSize, vecRuns);
        if (ePlan != COPY_DONE)
            return ePlan;
    }

    uint64_t ullChunk = layout.ullClusterBytes < COPY_CHUNK_SIZE ? COPY_CHUNK_SIZE : layout.ullClusterBytes;
    CByteBuffer buffer;
    if (!buffer.Allocate(size_t(ullChunk))) {
        ullChunk = layout.ullClusterBytes;
        if (!buffer.Allocate(size_t(ullChunk)))
            return COPY_FAILED;
    }
    CCopyOutput out(pszOutPath, TV_SHARE_READ_WRITE);
    if (!out.Ok())
        return COPY_WRITE_FAILED;

    CCopyProgress progress(pfn, pCtx);
    uint64_t ullLeft = ullSize;
    for (size_t r = 0; r < vecRuns.size() && ullLeft > 0; ++r) {
        uint64_t ullPos = layout.ClusterOffset(vecRuns[r].dwFirst);
        uint64_t ullRunLeft = vecRuns[r].ullCount * layout.ullClusterBytes;
        while (ullRunLeft > 0 && ullLeft > 0) {
            if (progress.StopAsked())
                return COPY_FAILED;
            uint64_t cbWant = ullLeft < ullChunk ? ullLeft : ullChunk;
            if (cbWant > ullRunLeft)
                cbWant = ullRunLeft;
            // Whole sectors, but no more than needed: the last cluster of
            // the volume is read without running past its end.
            uint64_t cbRead = (cbWant + source.dwSectorBytes - 1) / source.dwSectorBytes * source.dwSectorBytes;
            if (cbRead > ullRunLeft)
                cbRead = ullRunLeft;
            if (!TvReadAt(source.hVolume, ullPos, buffer.Data(), size_t(cbRead)))
                return COPY_READ_FAILED;
            if (!out.Write(buffer.Data(), size_t(cbWant)))
                return COPY_WRITE_FAILED;
            ullPos += cbWant;
            ullRunLeft -= cbWant;
            ullLeft -= cbWant;
            if (ullLeft == 0 && !out.Finish(ullSize))
                return COPY_WRITE_FAILED;
            progress.Report(ullLeft);
        }
    }
    if (ullSize == 0) {
        if (!out.Finish(0))
            return COPY_WRITE_FAILED;
        progress.Report(0);
    }
    return ullLeft == 0 ? COPY_DONE : COPY_FAILED;
}

namespace {

// A file that the sweep found by the old layout: the old clusters have no
// chain, and the current FAT is asked only which of them are in use now.
CopyResult RecoverOldLayoutFile(const FatVolumeRef& v, const ClusterLayout* pOld, const CScanFindings* pFindings,
                                const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize,
                                RecoverProgressCallback pfn, void* pCtx)
{
    if (!pOld)
        return COPY_LAYOUT_UNKNOWN;
    const CopySource source = {v.hVolume, v.geometry.dwBytesPerSector, *pOld};
    CFatChainMap map(v);
    CLayoutClusterUse use(v, *pOld);
    NotLiveJudgement notLive = {&use, true};
    notLive.pFindings = pFindings;
    notLive.bOldLayout = true;
    return RecoverClusterData(source, map, &notLive, pszOutPath, dwFirstCluster, ullSize, pfn, pCtx);
}

} // namespace

CopyResult RecoverFatFile(const FatVolumeRef& v, const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize,
                          DWORD dwFlags, const ClusterLayout* pOldLayout, const CScanFindings* pFindings,
                          RecoverProgressCallback pfn, void* pCtx)
{
    // Its clusters are numbered by the layout before the format, never by this one.
    if (dwFlags & FAT_RECORD_OLD_LAYOUT)
        return RecoverOldLayoutFile(v, pOldLayout, pFindings, pszOutPath, dwFirstCluster, ullSize, pfn, pCtx);
    const FatGeometry& g = v.geometry;
    const CopySource source = {v.hVolume, g.dwBytesPerSector, g.layout};
    CFatChainMap map(v);
    CFatClusterUse use(map);
    NotLiveJudgement notLive = {&use, true};
    notLive.pFindings = pFindings;
    const bool bLive = (dwFlags & FAT_COPY_LIVE) != 0;
    return RecoverClusterData(source, map, bLive ? nullptr : &notLive, pszOutPath, dwFirstCluster, ullSize, pfn,
                              pCtx);
}
