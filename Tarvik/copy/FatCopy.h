// Copying one FAT16, FAT32 or exFAT file's data into an output file. The
// three differ only in their geometry and how their FAT is read, so one
// routine serves them all.
#pragma once

#include <cstdint>

#include "../fat/FatVolume.h"

// Where the clusters lie on the volume.
struct ClusterLayout {
    TvHandle hVolume;
    uint32_t dwSectorBytes;
    uint64_t ullClusterBytes;
    uint64_t ullHeapOffset;   // byte position of cluster 2
    uint64_t ullClusterCount; // clusters 2 .. ullClusterCount + 1

    bool IsDataCluster(uint64_t c) const { return c >= 2 && c - 2 < ullClusterCount; }
    uint64_t ClusterOffset(uint32_t c) const { return ullHeapOffset + uint64_t(c - 2) * ullClusterBytes; }
};

const uint32_t COPY_CHUNK_SIZE = 0x10000;

// Copies ullSize bytes of the file whose data begins at dwFirstCluster into
// a new file pszOutPath (never replacing one). A first cluster that the FAT
// marks allocated is followed along its chain; a free one (a deleted file)
// is read contiguously. Cluster and size are checked against the volume
// before the output is created. pfn (may be null) gets the bytes left after
// each chunk; its answer 0 stops the copy. A copy that does not end whole
// (stopped, or a read or write failed) removes its output.
bool RecoverClusterData(const ClusterLayout& layout, IClusterMap& map, const WCHAR* pszOutPath,
                        DWORD dwFirstCluster, ULONGLONG ullSize, RecoverProgressCallback pfn, void* pCtx);

bool RecoverFatFile(const FatVolumeRef& v, const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize,
                    RecoverProgressCallback pfn, void* pCtx);
