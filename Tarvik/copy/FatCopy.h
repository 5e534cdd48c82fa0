// Copying one FAT16, FAT32 or exFAT file's data into an output file. The
// three differ only in their geometry and how their FAT is read, so one
// routine serves them all.
#pragma once

#include <cstdint>

#include "../device/CopyOutput.h"
#include "../fat/ClusterLayout.h"
#include "../fat/FatVolume.h"

class CScanFindings;

// The clusters a copy reads: the volume and where they lie on it.
struct CopySource {
    TvHandle hVolume;
    uint32_t dwSectorBytes;
    ClusterLayout layout;
};

const uint32_t COPY_CHUNK_SIZE = 0x10000;

// How the copy of a record that the live tree did not list judges the
// volume as it is now.
struct NotLiveJudgement {
    IClusterUse* pUse;
    // FAT's rule: the data lay on the clusters that were free when it was
    // written, from the first on, and a deletion clears the chain but not
    // the data; the clusters in use now hold other files and are passed
    // over, and a first cluster in use means the file is overwritten.
    // Otherwise the clusters the copy reads (as a live record's) must all
    // be free.
    bool bPassOverUsed;
    // exFAT: a deletion clears the bitmap but leaves the chain in the FAT.
    // A chain that still holds the whole file is followed first, and a
    // cluster of it in use means overwritten.
    bool bKeptChainFirst = false;
    // What a sweep found (or null): data that runs over a folder's entries or
    // another file's start is taken as overwritten. bOldLayout: the record
    // lies by the layout before the volume's last format.
    const CScanFindings* pFindings = nullptr;
    bool bOldLayout = false;
};

// Copies ullSize bytes of the file whose data begins at dwFirstCluster into
// a new file pszOutPath (never replacing one). map: the chains as this
// file's copy reads them. A live record (pNotLive null): a first cluster
// that map marks allocated is followed along its chain, a free one is read
// contiguously. A record not live is judged by pNotLive. Cluster and size
// are checked against the volume, and the clusters judged, before the
// output is created. pfn (may be null) gets the bytes left after each
// chunk; its answer 0 stops the copy. A copy that does not end whole
// (stopped, or a read or write failed) removes its output.
CopyResult RecoverClusterData(const CopySource& source, IClusterMap& map, const NotLiveJudgement* pNotLive,
                              const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize,
                              RecoverProgressCallback pfn, void* pCtx);

// dwFlags: the record's FatRecordFlags, with FAT_COPY_LIVE for a live one.
// pOldLayout: the layout the volume had before its last format, as its
// sweep worked it out, or null when it is not known; a record flagged
// FAT_RECORD_OLD_LAYOUT is copied by it, or not at all: its data from the
// old clusters that are free now, from its first on, passing over those in
// use. pFindings: what the last whole sweep of the volume found, or null;
// a record not live is judged by it too.
CopyResult RecoverFatFile(const FatVolumeRef& v, const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize,
                          DWORD dwFlags, const ClusterLayout* pOldLayout, const CScanFindings* pFindings,
                          RecoverProgressCallback pfn, void* pCtx);
