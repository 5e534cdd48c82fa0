// The layout a FAT volume had before a format gave it another one (another
// cluster size or FAT type): worked out from the lost folders the unformat
// sweep finds, each of which names its own cluster in its "." entry.
#pragma once

#include <cstdint>
#include <vector>

#include "../fat/ClusterLayout.h"
#include "../fat/FatVolume.h"
#include "../fat/ScanFindings.h"

// The cluster sizes a FAT volume may have had: 1 to 128 sectors of 512 to
// 4096 bytes.
const uint64_t MIN_OLD_CLUSTER_BYTES = 512;
const uint64_t MAX_OLD_CLUSTER_BYTES = 0x80000;
// Before any data: a boot sector and at least one FAT sector.
const uint64_t MIN_OLD_DATA_START = 1024;

// A step of the volume that begins with "." and "..", as the sweep's read
// met it: a lost folder, or file data that looks like one.
struct DotCandidate {
    uint64_t ullPos;
    uint32_t dwDotCluster; // the own cluster that its "." entry names
    bool bFree;            // no byte of its first sector is in use on the volume now
};

enum OldLayoutKind {
    OLD_LAYOUT_CURRENT, // the folders found lie by the volume's own layout, or none lie off it
    OLD_LAYOUT_KNOWN,   // two or more agree on another layout, and no other layout on as many
    OLD_LAYOUT_UNKNOWN, // folders lie off the volume's layout and agree on no single one
};

struct OldLayoutVerdict {
    OldLayoutKind eKind = OLD_LAYOUT_CURRENT;
    ClusterLayout old;          // OLD_LAYOUT_KNOWN
    size_t nOldFolders = 0;     // the free candidates that it places, each at its own cluster
    size_t nCurrentFolders = 0; // those that the volume's own layout places
    // Layouts that two or more candidates agree on but that no format of
    // the volume made: the insides of files (disk images kept on it).
    std::vector<ClusterLayout> vecInsideFiles;
};

// The clusters of a layout that fit whole in a volume of ullVolumeBytes,
// as many as 28 bits number.
ClusterLayout LayoutOnVolume(uint64_t ullVolumeBytes, uint64_t ullClusterBytes, uint64_t ullDataStart);

// Whether a format of a volume of ullVolumeBytes, in sectors of
// dwSectorBytes, could have put its data there: after a boot sector, two
// FATs for as many clusters as follow and the FAT12/16 root, and no
// further on than its reserved sectors and the alignment formatters give
// the data take it. Else the layout is the inside of a file.
bool FormatCouldMake(const ClusterLayout& layout, uint64_t ullVolumeBytes, uint32_t dwSectorBytes);

// The layout of the FAT volume whose boot sector lies at byte ullPos of
// this one (a disk image kept on it), in this volume's bytes. False when
// the step holds no FAT boot sector, or holds the volume's own (ullPos 0).
bool ImageLayoutAt(ByteView step, uint64_t ullPos, ClusterLayout& layout);

// The layout that the free candidates agree on, besides the current one:
// among the cluster sizes a FAT volume may have had, the layout that
// places the most of them with distinct own clusters (two at least) at the
// start of the cluster their "." names. A candidate placed by no layout
// with another (file data that looks like a folder) counts for nothing,
// and so does a layout that no format of this volume could make, or that
// the boot sector of an image on it gives (vecImages).
OldLayoutVerdict WorkOutOldLayout(const std::vector<DotCandidate>& vecCandidates, const ClusterLayout& current,
                                  uint64_t ullVolumeBytes, uint32_t dwSectorBytes = 512,
                                  const std::vector<ClusterLayout>& vecImages = std::vector<ClusterLayout>());

// How the sweep takes a candidate up.
enum CandidatePlace {
    PLACE_NONE,    // skipped
    PLACE_CURRENT, // by the volume's own layout, as its own cluster says (dwOwn)
    PLACE_OLD,     // by the old layout that the verdict gives
    PLACE_UNKNOWN, // a lost folder whose layout is not known: listed, never copied
};

// A candidate that the current layout places is taken by it, unless the
// old layout places it too and more folders agree on that one. One that
// the inside of a file places is not taken. Otherwise:
// when the folders agree on the current layout, a candidate at a cluster
// start of the data region is taken as the sweep always took it (FAT16 by
// the cluster its "." names, FAT32 by the one it lies in); when they agree
// on an old layout, the candidates that layout places; when on none, every
// free candidate, whose layout is not known.
CandidatePlace PlaceCandidate(const OldLayoutVerdict& verdict, const FatGeometry& g, const DotCandidate& cand,
                              uint32_t& dwOwn);

// Where the clusters of a layout that is not known lie, as if they were of
// 512 bytes (the least a cluster holds) from ullPos on, the first numbered
// 2; the entries they hold may name any cluster the volume could hold.
ClusterLayout UnknownLayout(uint64_t ullVolumeBytes, uint64_t ullPos);

// Reports the entries of a lost directory at byte ullPos whose layout is
// not known, each flagged FAT_RECORD_OLD_LAYOUT, when none of its bytes is
// in use now: read by UnknownLayout, so that no byte of another cluster is
// taken for its first. sector: a buffer of 512 bytes. The bytes it reads go
// to findings' directories.
bool ExamineWithoutLayout(const FatVolumeRef& v, uint64_t ullPos, uint32_t dwOwn, CByteBuffer& sector,
                          CScanFindings& findings, FileInfoFatCallback pfn, void* pCtx);
