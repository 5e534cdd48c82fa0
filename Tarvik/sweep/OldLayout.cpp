#include "OldLayout.h"

#include <algorithm>

#include "../copy/FatCopy.h"
#include "FatSweep.h"
#include "SweptLayout.h"

namespace {

const uint64_t LAYOUT_UNIT = 512;
// Cluster numbers are 28 bits wide.
const uint64_t MAX_FAT_CLUSTER_COUNT = 0x0FFFFFF5;

// The FAT rule for a cluster count: fewer than 4085 clusters is FAT12,
// fewer than 65,525 FAT16.
FatWidth WidthOfCount(uint64_t ullClusters)
{
    return ullClusters < 4085 ? FAT_WIDTH_12 : ullClusters < 65525 ? FAT_WIDTH_16 : FAT_WIDTH_32;
}

} // namespace

FatGeometry UnknownLayoutGeometry(const FatGeometry& current, uint64_t ullPos)
{
    FatGeometry lg = GeometryByLayout(current, {LAYOUT_UNIT, ullPos});
    lg.ullClusterCount = std::min(current.VolumeBytes() / LAYOUT_UNIT, MAX_FAT_CLUSTER_COUNT);
    return lg;
}

FatLayout LayoutOf(const FatGeometry& g) { return {g.ClusterSize(), g.ClusterOffset(2)}; }

OldLayoutVerdict WorkOutOldLayout(const std::vector<DotCandidate>& vecCandidates, const FatLayout& current,
                                  uint64_t ullVolumeBytes)
{
    OldLayoutVerdict verdict;
    // The data start of the layout of one cluster size that places each
    // free candidate, sorted: a run of one data start is one layout, and
    // its candidates are folders of distinct own clusters (in one layout,
    // the cluster gives the position).
    std::vector<uint64_t> vecPlaced;
    vecPlaced.reserve(vecCandidates.size());
    bool bTied = false;
    for (uint64_t cb = MIN_OLD_CLUSTER_BYTES; cb <= MAX_OLD_CLUSTER_BYTES; cb *= 2) {
        vecPlaced.clear();
        for (const DotCandidate& c : vecCandidates) {
            if (!c.bFree || c.dwDotCluster < 2 || c.ullPos >= ullVolumeBytes)
                continue;
            const uint64_t ullBefore = uint64_t(c.dwDotCluster - 2) * cb;
            if (ullBefore + MIN_OLD_DATA_START <= c.ullPos)
                vecPlaced.push_back(c.ullPos - ullBefore);
        }
        std::sort(vecPlaced.begin(), vecPlaced.end());
        for (size_t i = 0; i < vecPlaced.size();) {
            size_t j = i + 1;
            while (j < vecPlaced.size() && vecPlaced[j] == vecPlaced[i])
                ++j;
            const size_t nFolders = j - i;
            const FatLayout layout = {cb, vecPlaced[i]};
            i = j;
            if (layout == current) {
                verdict.nCurrentFolders = nFolders;
            } else if (nFolders > verdict.nOldFolders) {
                verdict.nOldFolders = nFolders;
                verdict.old = layout;
                bTied = false;
            } else if (nFolders == verdict.nOldFolders) {
                bTied = true;
            }
        }
    }
    const size_t nFree = size_t(
        std::count_if(vecCandidates.begin(), vecCandidates.end(), [](const DotCandidate& c) { return c.bFree; }));
    if (verdict.nOldFolders >= 2 && !bTied) {
        verdict.eKind = OLD_LAYOUT_KNOWN;
        return verdict;
    }
    // A lone folder off the current layout, or two that disagree, say
    // nothing of where the rest lay.
    verdict.old = {0, 0};
    const bool bOffCurrent = nFree > verdict.nCurrentFolders;
    const bool bDisagree = verdict.nOldFolders >= 2;
    verdict.nOldFolders = 0;
    if (bDisagree || (bOffCurrent && verdict.nCurrentFolders == 0))
        verdict.eKind = OLD_LAYOUT_UNKNOWN;
    return verdict;
}

CandidatePlace PlaceCandidate(const OldLayoutVerdict& verdict, const FatGeometry& g, const DotCandidate& cand,
                              uint32_t& dwOwn)
{
    dwOwn = cand.dwDotCluster;
    const bool bCurrent = g.IsDataCluster(cand.dwDotCluster) && LayoutOf(g).Places(cand.ullPos, cand.dwDotCluster);
    const bool bOld = verdict.eKind == OLD_LAYOUT_KNOWN && verdict.old.Places(cand.ullPos, cand.dwDotCluster);
    if (bOld && (!bCurrent || verdict.nOldFolders > verdict.nCurrentFolders))
        return PLACE_OLD;
    if (bCurrent)
        return PLACE_CURRENT;
    switch (verdict.eKind) {
    case OLD_LAYOUT_CURRENT:
        dwOwn = SweepCandidateCluster(g, cand.dwDotCluster, cand.ullPos);
        return dwOwn ? PLACE_CURRENT : PLACE_NONE;
    case OLD_LAYOUT_UNKNOWN:
        return cand.bFree ? PLACE_UNKNOWN : PLACE_NONE;
    case OLD_LAYOUT_KNOWN:
        break;
    }
    return PLACE_NONE;
}

bool VolumeBytesInUse(const FatVolumeRef& v, IClusterMap& map, uint64_t ullPos, uint64_t cb, bool& bUsed)
{
    const FatGeometry& g = v.geometry;
    const uint64_t ullData = g.ClusterOffset(2);
    bUsed = true;
    if (ullPos < ullData)
        return true;
    bUsed = false;
    if (cb == 0)
        return true;
    const uint64_t ullFirst = (ullPos - ullData) / g.ClusterSize() + 2;
    const uint64_t ullLast = (ullPos + cb - 1 - ullData) / g.ClusterSize() + 2;
    // As many clusters as the bytes span, and none past the volume's last.
    for (uint64_t c = ullFirst; c <= ullLast && g.IsDataCluster(c); ++c) {
        if (!FatEntryInUse(map, uint32_t(c), bUsed))
            return false;
        if (bUsed)
            return true;
    }
    return true;
}

FatGeometry GeometryByLayout(const FatGeometry& current, const FatLayout& layout)
{
    FatGeometry lg = {};
    const uint64_t ullVolume = current.VolumeBytes();
    lg.dwBytesPerSector = uint32_t(LAYOUT_UNIT);
    lg.dwSectorsPerCluster = uint32_t(layout.ullClusterBytes / LAYOUT_UNIT);
    lg.ullFirstDataSector = layout.ullDataStart / LAYOUT_UNIT;
    lg.ullTotalSectors = ullVolume / LAYOUT_UNIT;
    lg.ullClusterCount = layout.ullDataStart < ullVolume && layout.ullClusterBytes
                             ? std::min((ullVolume - layout.ullDataStart) / layout.ullClusterBytes,
                                        MAX_FAT_CLUSTER_COUNT)
                             : 0;
    lg.eWidth = WidthOfCount(lg.ullClusterCount);
    return lg;
}

bool ExamineWithoutLayout(const FatVolumeRef& v, uint64_t ullPos, uint32_t dwOwn, CByteBuffer& sector,
                          CSweepFindings& findings, FileInfoFatCallback pfn, void* pCtx)
{
    const FatGeometry lg = UnknownLayoutGeometry(v.geometry, ullPos);
    COldClusterUse use(v, LayoutOf(lg));
    CSweptLayout layout(v, lg, use, FAT_RECORD_OLD_LAYOUT, findings, pfn, pCtx, false);
    return layout.ExamineFolder(2, 2, dwOwn, sector);
}

CopyResult RecoverOldLayoutFile(const FatVolumeRef& v, const FatLayout* pOld, const CSweepFindings* pFindings,
                                const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize,
                                RecoverProgressCallback pfn, void* pCtx)
{
    if (!pOld)
        return COPY_LAYOUT_UNKNOWN;
    const FatGeometry lg = GeometryByLayout(v.geometry, *pOld);
    ClusterLayout layout = {v.hVolume, v.geometry.dwBytesPerSector, pOld->ullClusterBytes, pOld->ullDataStart,
                            lg.ullClusterCount};
    // The old clusters have no chain: the current FAT is asked only which
    // of them are in use now.
    CFatChainMap map(v);
    COldClusterUse use(v, *pOld);
    NotLiveJudgement notLive = {&use, true};
    notLive.pFindings = pFindings;
    notLive.bOldLayout = true;
    return RecoverClusterData(layout, map, &notLive, pszOutPath, dwFirstCluster, ullSize, pfn, pCtx);
}
