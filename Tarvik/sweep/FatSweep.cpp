#include "FatSweep.h"

#include <vector>

#include "../util/Buffer.h"
#include "../util/ReadProgress.h"

namespace {

// The cluster that begins at byte position ullPos of the data region.
uint64_t ClusterAtPosition(const FatGeometry& g, uint64_t ullPos)
{
    return (ullPos - g.ClusterOffset(2)) / g.ClusterSize() + 2;
}

// Reports the entries of one candidate directory, read into the cluster
// buffer from the cluster dwAt, each with the directory's two clusters and
// its bare name; its FAT chain is gone, so it is read on into the clusters
// that follow. False when one of those cannot be read.
bool ReportCandidate(const FatVolumeRef& v, DWORD dwAt, DWORD dwOwn, CByteBuffer& cluster, FileInfoFatCallback pfn,
                     void* pCtx)
{
    ByteView dir = cluster.View();
    FatWalkState state = SweptDirectoryState(dir, dwOwn, 0, pfn, pCtx);
    size_t nEntries = dir.Size() / DIR_ENTRY_SIZE;
    if (ParseDirEntries(dir, nEntries, state))
        return true;
    return ReadDirectoryOn(v, dwAt, nEntries, cluster, state);
}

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

// Examines the candidate at volume position ullPos whose own cluster is
// dwOwn, by the volume's own layout, and reports its entries when the
// cluster is free; false when its FAT entry or its cluster cannot be read.
bool ExamineCandidate(const FatVolumeRef& v, uint64_t ullPos, uint32_t dwOwn, CByteBuffer& cluster,
                      FileInfoFatCallback pfn, void* pCtx)
{
    CFatChainMap map(v);
    bool bUsed = false;
    if (!FatEntryInUse(map, dwOwn, bUsed))
        return false;
    if (bUsed)
        return true;
    if (!TvReadAt(v.hVolume, ullPos, cluster.Data(), cluster.Size()))
        return false;
    return ReportCandidate(v, DWORD(ClusterAtPosition(v.geometry, ullPos)), dwOwn, cluster, pfn, pCtx);
}

enum SweepRead {
    SWEEP_READ_WHOLE,  // every chunk read
    SWEEP_READ_PARTLY, // a chunk could not be read: its candidates are not kept
    SWEEP_STOPPED,     // the caller ended it
};

// The one sequential read of the sweep: every step of the first B bytes
// that begins with "." and "..", in the order of the volume.
SweepRead ReadCandidates(const FatVolumeRef& v, uint64_t B, CMappedChunk& chunk, CReadProgress& progress,
                         std::vector<DotCandidate>& vecCandidates)
{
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
        const size_t nBefore = vecCandidates.size();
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
                ByteView step = piece.Sub(size_t(k), size_t(cbPiece - k));
                if (!BeginsWithDotEntries(step) || vecCandidates.size() >= MAX_SWEEP_CANDIDATES)
                    continue;
                vecCandidates.push_back(
                    {ullChunkPos + ullPiece + k, EntryFirstCluster(step.Sub(0, DIR_ENTRY_SIZE)), false});
            }
        }
        if (!bRead) {
            TvDebugOutput(W("read faile"));
            vecCandidates.resize(nBefore);
            eRead = SWEEP_READ_PARTLY;
        }
    }
    return eRead;
}

} // namespace

FatWalkState SweptDirectoryState(ByteView dir, DWORD dwOwn, DWORD dwRecordFlags, FileInfoFatCallback pfn,
                                 void* pCtx)
{
    // A fresh state: no long-name characters from an earlier candidate.
    FatWalkState state;
    state.bHasDirClusters = true;
    state.dwParentCluster = EntryFirstCluster(dir.Sub(DIR_ENTRY_SIZE, DIR_ENTRY_SIZE));
    state.dwDirCluster = dwOwn;
    state.dwRecordFlags = dwRecordFlags;
    state.pfnCallback = pfn;
    state.pCtx = pCtx;
    return state;
}

uint32_t SweepCandidateCluster(const FatGeometry& g, uint32_t dwDotCluster, uint64_t ullPos)
{
    uint64_t ullData = g.ClusterOffset(2);
    if (ullPos < ullData || (ullPos - ullData) % g.ClusterSize() != 0)
        return 0;
    uint64_t ullByPosition = ClusterAtPosition(g, ullPos);
    // FAT16 takes the cluster its "." entry names, FAT32 the one it lies in.
    uint64_t c = g.eWidth == FAT_WIDTH_32 ? ullByPosition : dwDotCluster;
    return g.IsDataCluster(c) ? uint32_t(c) : 0;
}

bool ScanFormatted(const FatVolumeRef& v, ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx,
                   SweepProgressCallback pfnProgress, OldLayoutVerdict* pVerdict)
{
    const FatGeometry& g = v.geometry;
    // The caller's count may be the host's disk (or ~0): the boot sector
    // says how large the volume is.
    uint64_t ullVolume = g.VolumeBytes();
    uint64_t B = ullBytes < ullVolume ? ullBytes : ullVolume;

    CMappedChunk chunk;
    CByteBuffer cluster, sector;
    if (!chunk.Map(size_t(FORMAT_SCAN_CHUNK_SIZE)) || !cluster.Allocate(size_t(g.ClusterSize())) ||
        !sector.Allocate(size_t(FORMAT_SCAN_STEP)))
        return false;
    // A sweep of a large volume runs for minutes: its caller may end it
    // between any two reads.
    CReadProgress progress(pfnProgress, pCtx);

    // First the one read of the volume, then the candidates it met: which
    // layout they agree on can only be told once all are known.
    std::vector<DotCandidate> vecCandidates;
    SweepRead eRead = ReadCandidates(v, B, chunk, progress, vecCandidates);
    if (eRead == SWEEP_STOPPED)
        return false;
    bool bResult = eRead == SWEEP_READ_WHOLE;

    CFatChainMap map(v);
    for (DotCandidate& c : vecCandidates) {
        bool bUsed = true;
        c.bFree = VolumeBytesInUse(v, map, c.ullPos, FORMAT_SCAN_STEP, bUsed) && !bUsed;
    }
    const OldLayoutVerdict verdict = WorkOutOldLayout(vecCandidates, LayoutOf(g), ullVolume);
    FatGeometry og = {};
    CByteBuffer oldCluster;
    if (verdict.eKind == OLD_LAYOUT_KNOWN) {
        og = GeometryByLayout(g, verdict.old);
        if (!oldCluster.Allocate(size_t(og.ClusterSize())))
            return false;
    }

    for (const DotCandidate& c : vecCandidates) {
        if (!progress.GoOn(B, B - c.ullPos))
            return false;
        uint32_t dwOwn = 0;
        bool bExamined = true;
        switch (PlaceCandidate(verdict, g, c, dwOwn)) {
        case PLACE_CURRENT:
            bExamined = ExamineCandidate(v, c.ullPos, dwOwn, cluster, pfn, pCtx);
            break;
        case PLACE_OLD:
            bExamined = ExamineByLayout(v, og, dwOwn, dwOwn, FAT_RECORD_OLD_LAYOUT, oldCluster, pfn, pCtx);
            break;
        case PLACE_UNKNOWN:
            bExamined = ExamineWithoutLayout(v, c.ullPos, dwOwn, sector, pfn, pCtx);
            break;
        case PLACE_NONE:
            break;
        }
        if (!bExamined)
            bResult = false;
    }
    if (pVerdict)
        *pVerdict = verdict;
    return bResult;
}
