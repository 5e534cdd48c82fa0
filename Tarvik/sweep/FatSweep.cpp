#include "FatSweep.h"

#include "../fat/DirEntry.h"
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
    // A fresh state: no long-name characters from an earlier candidate.
    FatWalkState state;
    state.bHasDirClusters = true;
    state.dwParentCluster = EntryFirstCluster(dir.Sub(DIR_ENTRY_SIZE, DIR_ENTRY_SIZE));
    state.dwDirCluster = dwOwn;
    state.pfnCallback = pfn;
    state.pCtx = pCtx;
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

// A step of a chunk that passed the candidate test at a cluster start of
// the data region, with the own cluster it names.
struct SweepCandidate {
    uint32_t dwStep;
    uint32_t dwOwn;
};

// Examines the candidate at volume position ullPos whose own cluster is
// dwOwn, and reports its entries when the cluster is free; false when its
// FAT entry or its cluster cannot be read.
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

} // namespace

uint32_t SweepCandidateCluster(const FatGeometry& g, ByteView cluster, uint64_t ullPos)
{
    uint64_t ullData = g.ClusterOffset(2);
    if (ullPos < ullData || (ullPos - ullData) % g.ClusterSize() != 0)
        return 0;
    uint64_t ullByPosition = ClusterAtPosition(g, ullPos);
    // FAT16 takes the cluster its "." entry names, FAT32 the one it lies in.
    uint64_t c = g.eWidth == FAT_WIDTH_32 ? ullByPosition : EntryFirstCluster(cluster.Sub(0, DIR_ENTRY_SIZE));
    return g.IsDataCluster(c) ? uint32_t(c) : 0;
}

bool ScanFormatted(const FatVolumeRef& v, ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx,
                   SweepProgressCallback pfnProgress)
{
    const FatGeometry& g = v.geometry;
    // The caller's count may be the host's disk (or ~0): the boot sector
    // says how large the volume is.
    uint64_t ullVolume = g.VolumeBytes();
    uint64_t B = ullBytes < ullVolume ? ullBytes : ullVolume;
    uint64_t N = (B >> 25) + 1;
    uint64_t cbCluster = g.ClusterSize();

    const size_t STEPS_PER_CHUNK = size_t(FORMAT_SCAN_CHUNK_SIZE / FORMAT_SCAN_STEP);
    CMappedChunk chunk;
    CByteBuffer cluster, candidates;
    if (!chunk.Map(size_t(FORMAT_SCAN_CHUNK_SIZE)) || !cluster.Allocate(size_t(cbCluster)) ||
        !candidates.Allocate(STEPS_PER_CHUNK * sizeof(SweepCandidate)))
        return false;
    SweepCandidate* pCandidates = reinterpret_cast<SweepCandidate*>(candidates.Data());
    // A sweep of a large volume runs for minutes: its caller may end it
    // between any two reads.
    CReadProgress progress(pfnProgress, pCtx);

    bool bResult = true;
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
        // back for the test. Candidates are examined only once the whole
        // chunk has been read, so a chunk whose read fails is not examined.
        size_t nCandidates = 0;
        bool bRead = true;
        for (uint64_t ullPiece = 0; ullPiece < cb; ullPiece += FORMAT_SCAN_PIECE_SIZE) {
            uint64_t cbPiece = cb - ullPiece < FORMAT_SCAN_PIECE_SIZE ? cb - ullPiece : FORMAT_SCAN_PIECE_SIZE;
            if (!progress.GoOn(B, B - (ullChunkPos + ullPiece)))
                return false;
            if (!TvReadAt(v.hVolume, ullChunkPos + ullPiece, chunk.Data(), size_t(cbPiece))) {
                bRead = false;
                break;
            }
            ByteView piece(chunk.Data(), size_t(cbPiece));
            for (uint64_t k = 0; k < cbPiece; k += FORMAT_SCAN_STEP) {
                ByteView step = piece.Sub(size_t(k), size_t(cbPiece - k));
                if (!BeginsWithDotEntries(step))
                    continue;
                uint32_t dwOwn = SweepCandidateCluster(g, step, ullChunkPos + ullPiece + k);
                if (dwOwn)
                    pCandidates[nCandidates++] = {uint32_t((ullPiece + k) / FORMAT_SCAN_STEP), dwOwn};
            }
        }
        if (!bRead) {
            TvDebugOutput(W("read faile"));
            bResult = false;
            continue;
        }
        for (size_t n = 0; n < nCandidates; ++n) {
            uint64_t ullPos = ullChunkPos + uint64_t(pCandidates[n].dwStep) * FORMAT_SCAN_STEP;
            if (!progress.GoOn(B, B - ullPos))
                return false;
            if (!ExamineCandidate(v, ullPos, pCandidates[n].dwOwn, cluster, pfn, pCtx))
                bResult = false;
        }
    }
    return bResult;
}
