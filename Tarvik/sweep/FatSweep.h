// The unformat sweep: reads the volume from its start and reports the
// entries of directory clusters that the tree no longer reaches.
#pragma once

#include "../fat/FatVolume.h"

const uint64_t FORMAT_SCAN_CHUNK_SIZE = 0x2000000;
const uint64_t FORMAT_SCAN_STEP = 512;
// Each chunk is read in pieces of this size (a divisor of the chunk).
const uint64_t FORMAT_SCAN_PIECE_SIZE = 0x40000;

// Sweeps the first ullBytes of the volume (at most its size as its boot
// sector gives it) for free clusters that begin with "." and "..", each
// read on into the free clusters behind it that go on with its entries
// (ReadDirectoryOn). The progress callback (or none) is asked before every
// read of a chunk's piece and of a candidate; its answer 0 ends the sweep
// there, with false.
bool ScanFormatted(const FatVolumeRef& v, ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx,
                   SweepProgressCallback pfnProgress = nullptr);

// The own cluster of a candidate directory that begins at byte position
// ullPos, or 0 when ullPos is no cluster start of the data region.
uint32_t SweepCandidateCluster(const FatGeometry& g, ByteView cluster, uint64_t ullPos);
