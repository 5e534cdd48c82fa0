#include "FatCopy.h"

#include <vector>

#include "../util/Buffer.h"
#include "CopyOutput.h"

namespace {

// A run of consecutive clusters.
struct ClusterRun {
    uint32_t dwFirst;
    uint64_t ullCount;
};

// The runs that hold the file's first ullClusters clusters; false when the
// chain cannot be read, ends early, leaves the volume or loops.
bool PlanChain(const ClusterLayout& layout, IClusterMap& map, uint32_t dwFirst, uint64_t ullClusters,
               std::vector<ClusterRun>& vecRuns)
{
    // A chain visits each cluster at most once: a loop ends the plan as it
    // closes, rather than being walked (and kept) for a size taken from a
    // damaged entry.
    CClusterChain chain(map, dwFirst, ullClusters);
    for (uint64_t n = 1;; ++n) {
        uint32_t c = chain.Cluster();
        if (!layout.IsDataCluster(c))
            return false;
        if (!vecRuns.empty() && uint64_t(vecRuns.back().dwFirst) + vecRuns.back().ullCount == c)
            ++vecRuns.back().ullCount;
        else
            vecRuns.push_back({c, 1});
        if (n == ullClusters)
            return true;
        if (!chain.Next())
            return false;
    }
}

} // namespace

bool RecoverClusterData(const ClusterLayout& layout, IClusterMap& map, const WCHAR* pszOutPath,
                        DWORD dwFirstCluster, ULONGLONG ullSize, RecoverProgressCallback pfn, void* pCtx)
{
    if (!pszOutPath || layout.ullClusterBytes == 0 || layout.dwSectorBytes == 0)
        return false;
    std::vector<ClusterRun> vecRuns;
    if (ullSize > 0) {
        if (!layout.IsDataCluster(dwFirstCluster) || ullSize / layout.ullClusterBytes > layout.ullClusterCount)
            return false;
        uint64_t ullClusters = (ullSize + layout.ullClusterBytes - 1) / layout.ullClusterBytes;
        uint32_t dwEntry = 0;
        if (!map.EntryOf(dwFirstCluster, dwEntry))
            return false;
        if (dwEntry != 0) {
            if (!PlanChain(layout, map, dwFirstCluster, ullClusters, vecRuns))
                return false;
        } else {
            // Free in the FAT: a deleted file, whose data is taken to follow on.
            if (ullClusters > layout.ullClusterCount - (dwFirstCluster - 2))
                return false;
            vecRuns.push_back({dwFirstCluster, ullClusters});
        }
    }

    uint64_t ullChunk = layout.ullClusterBytes < COPY_CHUNK_SIZE ? COPY_CHUNK_SIZE : layout.ullClusterBytes;
    CByteBuffer buffer;
    if (!buffer.Allocate(size_t(ullChunk))) {
        ullChunk = layout.ullClusterBytes;
        if (!buffer.Allocate(size_t(ullChunk)))
            return false;
    }
    CCopyOutput out(pszOutPath, TV_SHARE_READ_WRITE);
    if (!out.Ok())
        return false;

    CCopyProgress progress(pfn, pCtx);
    uint64_t ullLeft = ullSize;
    for (size_t r = 0; r < vecRuns.size() && ullLeft > 0; ++r) {
        uint64_t ullPos = layout.ClusterOffset(vecRuns[r].dwFirst);
        uint64_t ullRunLeft = vecRuns[r].ullCount * layout.ullClusterBytes;
        while (ullRunLeft > 0 && ullLeft > 0) {
            if (progress.StopAsked())
                return false;
            uint64_t cbWant = ullLeft < ullChunk ? ullLeft : ullChunk;
            if (cbWant > ullRunLeft)
                cbWant = ullRunLeft;
            // Whole sectors, but no more than needed: the last cluster of
            // the volume is read without running past its end.
            uint64_t cbRead = (cbWant + layout.dwSectorBytes - 1) / layout.dwSectorBytes * layout.dwSectorBytes;
            if (cbRead > ullRunLeft)
                cbRead = ullRunLeft;
            if (!TvReadAt(layout.hVolume, ullPos, buffer.Data(), size_t(cbRead)) ||
                !out.Write(buffer.Data(), size_t(cbWant)))
                return false;
            ullPos += cbWant;
            ullRunLeft -= cbWant;
            ullLeft -= cbWant;
            if (ullLeft == 0 && !out.Finish(ullSize))
                return false;
            progress.Report(ullLeft);
        }
    }
    if (ullSize == 0) {
        if (!out.Finish(0))
            return false;
        progress.Report(0);
    }
    return ullLeft == 0;
}

bool RecoverFatFile(const FatVolumeRef& v, const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize,
                    RecoverProgressCallback pfn, void* pCtx)
{
    const FatGeometry& g = v.geometry;
    ClusterLayout layout = {v.hVolume, g.dwBytesPerSector, g.ClusterSize(), g.ClusterOffset(2), g.ullClusterCount};
    CFatChainMap map(v);
    return RecoverClusterData(layout, map, pszOutPath, dwFirstCluster, ullSize, pfn, pCtx);
}
