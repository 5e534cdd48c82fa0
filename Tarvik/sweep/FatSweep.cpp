#include "FatSweep.h"

#include <memory>
#include <vector>

#include "../fat/DirEntry.h"
#include "../fat/VolumeUse.h"
#include "../util/Buffer.h"
#include "../util/ReadProgress.h"
#include "SweptLayout.h"

namespace {

// The chunk buffer: an anonymous mapping, not heap memory, for one sweep.
class CMappedChunk {
public:
    CMappedChunk() : m_view{nullptr, nullptr, 0} {}
    ~CMappedChunk() { TvUnmapAnonymous(m_view); }
    CMappedChunk(const CMappedChunk&) = delete;
    CMappedChunk& operator=(const CMappedChunk&) = delete;
    bool Map(size_t cb) { return TvMapAnonymous(cb, m_view); }
    uint8_t* Data() { return static_cast<uint8_t*>(m_view.pView); }

private:
    TvMappedView m_view;
};

// A look at the first slot of a step that most steps of file data fail,
// before the whole test of ContinuesDirectory: the slot is no end mark, and
// its attribute byte and byte 12 hold what a directory entry's may.
inline bool MayGoOnWithDirectory(ByteView step)
{
    const ShortEntryFields f = ReadShortEntry(step);
    if (f.IsEndMark())
        return false;
    return f.byAttr == 0x0F || ((f.byAttr & 0xC8) == 0 && (f.byCase & ~0x18) == 0);
}

enum SweepRead {
    SWEEP_READ_WHOLE,  // every chunk read
    SWEEP_READ_PARTLY, // a chunk could not be read: its candidates are not kept
    SWEEP_STOPPED,     // the caller ended it
};

// The one sequential read of the sweep: every step of the first B bytes
// that begins with "." and "..", and every step that goes on with a
// directory (an orphan cluster may begin there, by some layout), in the
// order of the volume.
SweepRead ReadCandidates(const FatVolumeRef& v, uint64_t B, CMappedChunk& chunk, CReadProgress& progress,
                         std::vector<DotCandidate>& vecCandidates, std::vector<uint64_t>& vecOrphanSteps,
                         std::vector<ClusterLayout>& vecImages)
{
    // Entries of any layout: they may name any cluster the volume could hold.
    const ClusterLayout anyLayout = UnknownLayout(v.geometry.VolumeBytes(), 0);
    SweepRead eRead = SWEEP_READ_WHOLE;
    const uint64_t N = (B >> 25) + 1;
    for (uint64_t i = 0; i < N; ++i) {
        uint64_t ullChunkPos = i * FORMAT_SCAN_CHUNK_SIZE;
        uint64_t cb = FORMAT_SCAN_CHUNK_SIZE;
        if (i == N - 1)
            cb = (B - ullChunkPos) / FORMAT_SCAN_STEP * FORMAT_SCAN_STEP;
        if (cb == 0)
            continue;
        // The chunk is read in pieces through the front of the buffer, and
        // each piece is tested while it is still in the CPU's cache: reading
        // all 32 MiB first would push every step out to memory and fetch it
        // back for the test. A chunk whose read fails keeps no candidate.
        const size_t nBefore = vecCandidates.size(), nOrphansBefore = vecOrphanSteps.size(),
                     nImagesBefore = vecImages.size();
        bool bRead = true;
        for (uint64_t ullPiece = 0; ullPiece < cb; ullPiece += FORMAT_SCAN_PIECE_SIZE) {
            uint64_t cbPiece = cb - ullPiece < FORMAT_SCAN_PIECE_SIZE ? cb - ullPiece : FORMAT_SCAN_PIECE_SIZE;
            if (!progress.GoOn(B, B - (ullChunkPos + ullPiece)))
                return SWEEP_STOPPED;
            if (!TvReadAt(v.hVolume, ullChunkPos + ullPiece, chunk.Data(), size_t(cbPiece))) {
                bRead = false;
                break;
            }
            ByteView piece(chunk.Data(), size_t(cbPiece));
            for (uint64_t k = 0; k < cbPiece; k += FORMAT_SCAN_STEP) {
                ByteView step = piece.Sub(size_t(k), size_t(FORMAT_SCAN_STEP));
                const uint64_t ullPos = ullChunkPos + ullPiece + k;
                ClusterLayout image;
                if (ImageLayoutAt(step, ullPos, image) && vecImages.size() < MAX_SWEEP_IMAGES) {
                    vecImages.push_back(image);
                } else if (BeginsWithDotEntries(step)) {
                    if (vecCandidates.size() < MAX_SWEEP_CANDIDATES)
                        vecCandidates.push_back({ullPos, EntryFirstCluster(step.Sub(0, DIR_ENTRY_SIZE)), false});
                } else if (MayGoOnWithDirectory(step) && ContinuesDirectory(step, anyLayout) &&
                           vecOrphanSteps.size() < MAX_SWEEP_ORPHAN_STEPS) {
                    vecOrphanSteps.push_back(ullPos);
                }
            }
        }
        if (!bRead) {
            TvDebugOutput(W("read faile"));
            vecCandidates.resize(nBefore);
            vecOrphanSteps.resize(nOrphansBefore);
            vecImages.resize(nImagesBefore);
            eRead = SWEEP_READ_PARTLY;
        }
    }
    return eRead;
}

// The FAT12/16 root region just before the old layout's data, of the most
// entries formatters give it first, or the FAT32 root at the old layout's
// cluster 2, where formatters put it: what of it no new structure or file
// holds now. False when the volume cannot be read.
bool ExamineOldRoot(const FatVolumeRef& v, const ClusterLayout& old, CSweptLayout& layout, CByteBuffer& cluster)
{
    static const uint64_t ROOT_ENTRIES[] = {512, 224, 112, 1024};
    static const uint64_t MAX_ROOT_ENTRIES = 1024;
    CFatChainMap map(v);
    CByteBuffer region;
    if (!region.Allocate(size_t(MAX_ROOT_ENTRIES * DIR_ENTRY_SIZE)))
        return false;
    for (uint64_t nEntries : ROOT_ENTRIES) {
        const uint64_t cb = nEntries * DIR_ENTRY_SIZE;
        if (old.ullDataStart < cb + MIN_OLD_DATA_START)
            continue;
        const uint64_t ullPos = old.ullDataStart - cb;
        bool bUsed = true;
        if (!VolumeBytesInUse(v, map, ullPos, cb, bUsed))
            return false;
        if (bUsed)
            continue;
        if (!TvReadAt(v.hVolume, ullPos, region.Data(), size_t(cb)))
            return false;
        const ByteView root = region.View().Sub(0, size_t(cb));
        if (HoldsRootEntries(root, old)) {
            layout.ReportRootRegion(ullPos, root);
            return true;
        }
    }
    return layout.ExamineRoot(2, cluster);
}

} // namespace

uint32_t SweepCandidateCluster(const FatGeometry& g, uint32_t dwDotCluster, uint64_t ullPos)
{
    const uint64_t ullByPosition = g.layout.ClusterBeginningAt(ullPos);
    if (!ullByPosition)
        return 0;
    // FAT16 takes the cluster its "." entry names, FAT32 the one it lies in.
    uint64_t c = g.eWidth == FAT_WIDTH_32 ? ullByPosition : dwDotCluster;
    return g.layout.IsDataCluster(c) ? uint32_t(c) : 0;
}

bool ScanFormatted(const FatVolumeRef& v, ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx,
                   SweepProgressCallback pfnProgress, std::unique_ptr<SweepOutcome>* ppOutcome, CFolderSurvey* pTree)
{
    const FatGeometry& g = v.geometry;
    // The caller's count may be the host's disk (or ~0): the boot sector
    // says how large the volume is.
    uint64_t ullVolume = g.VolumeBytes();
    uint64_t B = ullBytes < ullVolume ? ullBytes : ullVolume;

    CMappedChunk chunk;
    CByteBuffer cluster, sector;
    if (!chunk.Map(size_t(FORMAT_SCAN_CHUNK_SIZE)) || !cluster.Allocate(size_t(g.layout.ullClusterBytes)) ||
        !sector.Allocate(size_t(FORMAT_SCAN_STEP)))
        return false;
    // A sweep of a large volume runs for minutes: its caller may end it
    // between any two reads.
    CReadProgress progress(pfnProgress, pCtx);

    // First the one read of the volume, then the candidates it met: which
    // layout they agree on can only be told once all are known.
    std::vector<DotCandidate> vecCandidates;
    std::vector<uint64_t> vecOrphanSteps;
    std::vector<ClusterLayout> vecImages;
    SweepRead eRead = ReadCandidates(v, B, chunk, progress, vecCandidates, vecOrphanSteps, vecImages);
    if (eRead == SWEEP_STOPPED)
        return false;
    bool bResult = eRead == SWEEP_READ_WHOLE;

    CFatChainMap map(v);
    for (DotCandidate& c : vecCandidates) {
        bool bUsed = true;
        c.bFree = VolumeBytesInUse(v, map, c.ullPos, FORMAT_SCAN_STEP, bUsed) && !bUsed;
    }
    const OldLayoutVerdict verdict =
        WorkOutOldLayout(vecCandidates, g.layout, ullVolume, g.dwBytesPerSector, vecImages);
    CFatClusterUse currentUse(map);
    std::unique_ptr<SweepOutcome> pOutcome(new SweepOutcome);
    pOutcome->verdict = verdict;
    CScanFindings& findings = pOutcome->findings;
    CSweptLayout current(v, g.layout, currentUse, 0, findings, pfn, pCtx);
    if (pTree)
        for (uint32_t dwFirst : pTree->KnownByEntry(v))
            current.AddKnownByEntry(dwFirst);
    std::unique_ptr<CLayoutClusterUse> pOldUse;
    std::unique_ptr<CSweptLayout> pOld;
    CByteBuffer oldCluster;
    if (verdict.eKind == OLD_LAYOUT_KNOWN) {
        if (!oldCluster.Allocate(size_t(verdict.old.ullClusterBytes)))
            return false;
        pOldUse.reset(new CLayoutClusterUse(v, verdict.old));
        pOld.reset(new CSweptLayout(v, verdict.old, *pOldUse, FAT_RECORD_OLD_LAYOUT, findings, pfn, pCtx));
    }

    for (const DotCandidate& c : vecCandidates) {
        if (!progress.GoOn(B, B - c.ullPos))
            return false;
        uint32_t dwOwn = 0;
        bool bExamined = true;
        switch (PlaceCandidate(verdict, g, c, dwOwn)) {
        case PLACE_CURRENT: {
            // FAT16 checks the cluster its "." names, and reads where it lies.
            const uint64_t ullAt = g.layout.ClusterHolding(c.ullPos);
            if (g.layout.IsDataCluster(ullAt))
                bExamined = current.ExamineFolder(dwOwn, uint32_t(ullAt), dwOwn, cluster);
            break;
        }
        case PLACE_OLD:
            bExamined = pOld->ExamineFolder(dwOwn, dwOwn, dwOwn, oldCluster);
            break;
        case PLACE_UNKNOWN:
            bExamined = ExamineWithoutLayout(v, c.ullPos, dwOwn, sector, findings, pfn, pCtx);
            break;
        case PLACE_NONE:
            break;
        }
        if (!bExamined)
            bResult = false;
    }

    // The root before the format, where it survived it: its entries name
    // the lost folders at the top.
    if (pOld && !ExamineOldRoot(v, verdict.old, *pOld, oldCluster))
        bResult = false;

    // Then the clusters of entries that no folder read reached. By a layout
    // that is not known they could be read by no numbers at all.
    if (verdict.eKind != OLD_LAYOUT_UNKNOWN) {
        // A step that begins a cluster of both layouts is taken by the one
        // more folders lie by, as a folder's own cluster is.
        const bool bOldFirst = pOld && verdict.nOldFolders > verdict.nCurrentFolders;
        for (uint64_t ullPos : vecOrphanSteps) {
            const uint32_t cOld = pOld ? pOld->ClusterAt(ullPos) : 0, cCurrent = current.ClusterAt(ullPos);
            if (cOld && (bOldFirst || !cCurrent))
                pOld->NoteOrphanCandidate(cOld);
            else if (cCurrent)
                current.NoteOrphanCandidate(cCurrent);
        }
        CSweptLayout* apLayouts[2] = {bOldFirst ? pOld.get() : &current, bOldFirst ? &current : pOld.get()};
        for (CSweptLayout* pLayout : apLayouts) {
            bool bStopped = false;
            if (pLayout && !pLayout->ReportOrphans(pLayout == &current ? cluster : oldCluster, progress, B, bStopped)) {
                if (bStopped)
                    return false;
                bResult = false;
            }
        }
    }
    // The copies judge by the tree's deleted folders and files too, once
    // the sweep read its own.
    if (pTree)
        findings.Add(pTree->Findings(v));
    if (ppOutcome)
        *ppOutcome = std::move(pOutcome);
    return bResult;
}
