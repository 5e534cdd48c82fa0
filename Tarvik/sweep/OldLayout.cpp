#include "OldLayout.h"

#include <algorithm>

#include "FileSystemCodes.h"
#include "../fat/VolumeUse.h"
#include "FatSweep.h"
#include "SweptLayout.h"

namespace {

const uint64_t LAYOUT_UNIT = 512;
// Cluster numbers are 28 bits wide.
const uint64_t MAX_FAT_CLUSTER_COUNT = 0x0FFFFFF5;

} // namespace

ClusterLayout LayoutOnVolume(uint64_t ullVolumeBytes, uint64_t ullClusterBytes, uint64_t ullDataStart)
{
    ClusterLayout layout;
    layout.ullClusterBytes = ullClusterBytes;
    layout.ullDataStart = ullDataStart;
    layout.ullClusterCount = ullDataStart < ullVolumeBytes && ullClusterBytes
                                 ? std::min((ullVolumeBytes - ullDataStart) / ullClusterBytes, MAX_FAT_CLUSTER_COUNT)
                                 : 0;
    return layout;
}

ClusterLayout UnknownLayout(uint64_t ullVolumeBytes, uint64_t ullPos)
{
    ClusterLayout layout = LayoutOnVolume(ullVolumeBytes, LAYOUT_UNIT, ullPos);
    layout.ullClusterCount = std::min(ullVolumeBytes / LAYOUT_UNIT, MAX_FAT_CLUSTER_COUNT);
    return layout;
}

bool FormatCouldMake(const ClusterLayout& layout, uint64_t ullVolumeBytes, uint32_t dwSectorBytes)
{
    const uint64_t ds = layout.ullDataStart, cb = layout.ullClusterBytes, bps = dwSectorBytes;
    if (!cb || !bps || ds % bps != 0 || ds >= ullVolumeBytes)
        return false;
    const uint64_t ullCount = (ullVolumeBytes - ds) / cb;
    auto fFatSectors = [&](uint64_t ullWidth, uint64_t ullClusters) {
        return ((ullClusters + 2) * ullWidth / 8 + 1 + bps - 1) / bps;
    };
    // Formatters of cards align the data of FAT12 and FAT16 on up to 128 KiB
    // and of FAT32 on up to 4 MiB; a FAT32 of fewer clusters than FAT16
    // holds is made by no such formatter, and aligned on its cluster size.
    const struct {
        uint64_t ullWidth;
        uint64_t ullMinCount, ullMaxCount;
        uint64_t ullMaxReserved; // sectors
        uint64_t ullMinRoot, ullMaxRoot; // sectors
        uint64_t ullAlignment;   // bytes the data start may be moved on by
    } widths[] = {
        {12, 0, 4084, 8, 1, 1024 * 32 / bps, 0x20000},
        {16, 0, 65524, 8, 1, 1024 * 32 / bps, 0x20000},
        {32, 0, 65524, 64, 0, 0, 0},
        {32, 65525, MAX_FAT_CLUSTER_COUNT, 64, 0, 0, 0x400000},
    };
    for (const auto& w : widths) {
        if (ullCount < w.ullMinCount || ullCount > w.ullMaxCount)
            continue;
        // Formatters size the FATs for the clusters that the volume holds
        // before its data start is known, never for fewer than follow it.
        const uint64_t ullMin = (1 + 2 * fFatSectors(w.ullWidth, ullCount) + w.ullMinRoot) * bps;
        const uint64_t ullMax =
            (w.ullMaxReserved + 2 * fFatSectors(w.ullWidth, ullVolumeBytes / cb) + w.ullMaxRoot) * bps +
            std::max(cb, w.ullAlignment);
        if (ds >= ullMin && ds <= ullMax)
            return true;
    }
    return false;
}

bool ImageLayoutAt(ByteView step, uint64_t ullPos, ClusterLayout& layout)
{
    const uint8_t byJump = step.U8(0);
    if (ullPos == 0 || step.U8(510) != 0x55 || step.U8(511) != 0xAA || (byJump != 0xEB && byJump != 0xE9))
        return false;
    // A FAT16 size of 0 is FAT32's.
    FatGeometry g;
    if (!ParseFatBootSector(step, step.U16(22) ? FS_FAT16 : FS_FAT32, g))
        return false;
    layout = g.layout;
    layout.ullDataStart += ullPos;
    return true;
}

OldLayoutVerdict WorkOutOldLayout(const std::vector<DotCandidate>& vecCandidates, const ClusterLayout& current,
                                  uint64_t ullVolumeBytes, uint32_t dwSectorBytes,
                                  const std::vector<ClusterLayout>& vecImages)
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
            const ClusterLayout layout = LayoutOnVolume(ullVolumeBytes, cb, vecPlaced[i]);
            i = j;
            const bool bImage = std::any_of(vecImages.begin(), vecImages.end(),
                                            [&](const ClusterLayout& image) { return image.SamePlaces(layout); });
            if (layout.SamePlaces(current)) {
                verdict.nCurrentFolders = nFolders;
            } else if (bImage || !FormatCouldMake(layout, ullVolumeBytes, dwSectorBytes)) {
                // No layout of this volume's: a lone one is file data that
                // looks like a folder, those that two or more agree on the
                // inside of a file.
                if (nFolders >= 2)
                    verdict.vecInsideFiles.push_back(layout);
            } else if (nFolders > verdict.nOldFolders) {
                verdict.nOldFolders = nFolders;
                verdict.old = layout;
                bTied = false;
            } else if (nFolders == verdict.nOldFolders) {
                bTied = true;
            }
        }
    }
    // The insides of files are no lost folders of the volume's.
    const size_t nFree = size_t(std::count_if(vecCandidates.begin(), vecCandidates.end(), [&](const DotCandidate& c) {
        return c.bFree && std::none_of(verdict.vecInsideFiles.begin(), verdict.vecInsideFiles.end(),
                                       [&](const ClusterLayout& inside) { return inside.Places(c.ullPos, c.dwDotCluster); });
    }));
    if (verdict.nOldFolders >= 2 && !bTied) {
        verdict.eKind = OLD_LAYOUT_KNOWN;
        return verdict;
    }
    // A lone folder off the current layout, or two that disagree, say
    // nothing of where the rest lay.
    verdict.old = ClusterLayout();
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
    const bool bCurrent = g.layout.IsDataCluster(cand.dwDotCluster) && g.layout.Places(cand.ullPos, cand.dwDotCluster);
    const bool bOld = verdict.eKind == OLD_LAYOUT_KNOWN && verdict.old.Places(cand.ullPos, cand.dwDotCluster);
    if (bOld && (!bCurrent || verdict.nOldFolders > verdict.nCurrentFolders))
        return PLACE_OLD;
    if (bCurrent)
        return PLACE_CURRENT;
    for (const ClusterLayout& inside : verdict.vecInsideFiles)
        if (inside.Places(cand.ullPos, cand.dwDotCluster))
            return PLACE_NONE;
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

bool ExamineWithoutLayout(const FatVolumeRef& v, uint64_t ullPos, uint32_t dwOwn, CByteBuffer& sector,
                          CScanFindings& findings, FileInfoFatCallback pfn, void* pCtx)
{
    const ClusterLayout lg = UnknownLayout(v.geometry.VolumeBytes(), ullPos);
    CLayoutClusterUse use(v, lg);
    CSweptLayout layout(v, lg, use, FAT_RECORD_OLD_LAYOUT, findings, pfn, pCtx, false);
    return layout.ExamineFolder(2, 2, dwOwn, sector);
}
