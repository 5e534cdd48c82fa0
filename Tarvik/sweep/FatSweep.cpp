#include "FatSweep.h"

#include "../fat/DirEntry.h"
#include "../util/Buffer.h"

namespace {

DWORD EntryFirstCluster(ByteView bytes, size_t off) { return (DWORD(bytes.U16(off + 20)) << 16) | bytes.U16(off + 26); }

// Reports the entries of one candidate directory cluster, each with the
// directory's two clusters and its bare name.
void ReportCandidate(ByteView cluster, DWORD dwParent, DWORD dwOwn, FileInfoFatCallback pfn, void* pCtx)
{
    // A fresh state: no long-name characters from an earlier candidate.
    FatWalkState state;
    state.bHasDirClusters = true;
    state.dwParentCluster = dwParent;
    state.dwDirCluster = dwOwn;
    state.pfnCallback = pfn;
    state.pCtx = pCtx;
    size_t nEntries = cluster.Size() / DIR_ENTRY_SIZE;
    for (size_t i = 0; i < nEntries; ++i) {
        if (ParseDirEntry(cluster.Sub(i * DIR_ENTRY_SIZE, DIR_ENTRY_SIZE), state) == PARSE_END_OF_DIRECTORY)
            break;
    }
}

} // namespace

uint32_t SweepCandidateCluster(const FatGeometry& g, ByteView cluster, uint64_t ullPos)
{
    uint64_t ullData = g.ClusterOffset(2);
    uint64_t cbCluster = g.ClusterSize();
    if (ullPos < ullData || (ullPos - ullData) % cbCluster != 0)
        return 0;
    uint64_t ullByPosition = (ullPos - ullData) / cbCluster + 2;
    // FAT16 takes the cluster its "." entry names, FAT32 the one it lies in.
    uint64_t c = g.eWidth == FAT_WIDTH_32 ? ullByPosition : EntryFirstCluster(cluster, 0);
    return g.IsDataCluster(c) ? uint32_t(c) : 0;
}

bool ScanFormatted(const FatVolumeRef& v, ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx)
{
    const FatGeometry& g = v.geometry;
    // The caller's count may be the host's disk (or ~0): the boot sector
    // says how large the volume is.
    uint64_t ullVolume = g.VolumeBytes();
    uint64_t B = ullBytes < ullVolume ? ullBytes : ullVolume;
    uint64_t N = (B >> 25) + 1;
    uint64_t cbCluster = g.ClusterSize();

    CByteBuffer chunk, cluster;
    if (!chunk.Allocate(size_t(FORMAT_SCAN_CHUNK_SIZE)) || !cluster.Allocate(size_t(cbCluster)))
        return false;

    bool bResult = true;
    for (uint64_t i = 0; i < N; ++i) {
        uint64_t ullChunkPos = i * FORMAT_SCAN_CHUNK_SIZE;
        uint64_t cb = FORMAT_SCAN_CHUNK_SIZE;
        if (i == N - 1)
            cb = (B - ullChunkPos) / FORMAT_SCAN_STEP * FORMAT_SCAN_STEP;
        if (cb == 0)
            continue;
        if (!TvReadAt(v.hVolume, ullChunkPos, chunk.Data(), size_t(cb))) {
            TvDebugOutput(W("read faile"));
            bResult = false;
            continue;
        }
        ByteView bytes(chunk.Data(), size_t(cb));
        for (uint64_t k = 0; k < cb; k += FORMAT_SCAN_STEP) {
            ByteView step = bytes.Sub(size_t(k), size_t(cb - k));
            if (!BeginsWithDotEntries(step))
                continue;
            uint64_t ullPos = ullChunkPos + k;
            uint32_t dwOwn = SweepCandidateCluster(g, step, ullPos);
            if (!dwOwn)
                continue;
            uint32_t dwEntry = 0;
            if (!v.pTable->EntryOf(v.hVolume, g, dwOwn, dwEntry)) {
                bResult = false;
                continue;
            }
            if (dwEntry != 0)
                continue;
            // The cluster is mostly in the chunk already; read it only when
            // it runs past the chunk's end.
            ByteView dir;
            if (cbCluster <= cb - k) {
                dir = bytes.Sub(size_t(k), size_t(cbCluster));
            } else {
                if (!TvReadAt(v.hVolume, ullPos, cluster.Data(), cluster.Size())) {
                    bResult = false;
                    continue;
                }
                dir = cluster.View();
            }
            ReportCandidate(dir, EntryFirstCluster(dir, 32), dwOwn, pfn, pCtx);
        }
    }
    return bResult;
}
