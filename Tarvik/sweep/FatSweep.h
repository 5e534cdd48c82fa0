// The unformat sweep: reads the volume from its start and reports the
// entries of directory clusters that the tree no longer reaches.
#pragma once

#include <memory>

#include "../fat/FatVolume.h"
#include "../fat/FolderSurvey.h"
#include "OldLayout.h"
#include "../fat/ScanFindings.h"

// What a sweep that ran to its end worked out, which the copies of its
// records need: the layouts its folders lie by, and where the folders and
// files it found lie.
struct SweepOutcome {
    OldLayoutVerdict verdict;
    CScanFindings findings;
};

const uint64_t FORMAT_SCAN_CHUNK_SIZE = 0x2000000;
const uint64_t FORMAT_SCAN_STEP = 512;
// Each chunk is read in pieces of this size (a divisor of the chunk).
const uint64_t FORMAT_SCAN_PIECE_SIZE = 0x40000;
// The candidates a sweep keeps (16 bytes each): far more folders than a
// stick holds. A volume whose every step looks like a folder is swept no
// further than this many.
const size_t MAX_SWEEP_CANDIDATES = size_t(1) << 22;
// The steps kept (8 bytes each) that go on with a directory, where an
// orphan cluster may begin: those of live folders among them.
const size_t MAX_SWEEP_ORPHAN_STEPS = size_t(1) << 22;
// The boot sectors of disk images kept on the volume that a sweep keeps
// (24 bytes each).
const size_t MAX_SWEEP_IMAGES = 4096;

// Sweeps the first ullBytes of the volume (at most its size as its boot
// sector gives it) for steps that begin with "." and "..", then works out
// by which layout they lie (OldLayout.h) and reports the entries of those
// whose cluster is free now, each read on into the free clusters behind it
// that go on with its entries. Then the entries of the free clusters that
// no folder read reached and that hold nothing but entries, a file's among
// them (SweptLayout.h): each as the folder's whose further cluster it is,
// where one is, else as a lost directory below no folder (parent cluster 0,
// its own cluster the orphan itself). Folders that lie by the layout the
// volume had before a format report records flagged FAT_RECORD_OLD_LAYOUT,
// as do those whose layout is not known; orphans are not looked for when
// the layout is not known. The progress callback (or none) is
// asked before every read of a chunk's piece and of a candidate; its answer
// 0 ends the sweep there, with false. ppOutcome (may be null): what it
// worked out, handed out once it ran to its end. pTree (may be null): the
// volume's tree, whose deleted folders known by their entry alone compete
// with those the sweep finds, and whose deleted files and folders the
// copies of the sweep's records must not run over either.
bool ScanFormatted(const FatVolumeRef& v, ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx,
                   SweepProgressCallback pfnProgress = nullptr, std::unique_ptr<SweepOutcome>* ppOutcome = nullptr,
                   CFolderSurvey* pTree = nullptr);

// The own cluster of a candidate directory whose "." names dwDotCluster
// and which begins at byte position ullPos, when the folders lie by the
// volume's own layout, or 0 when ullPos is no cluster start of the data
// region.
uint32_t SweepCandidateCluster(const FatGeometry& g, uint32_t dwDotCluster, uint64_t ullPos);
