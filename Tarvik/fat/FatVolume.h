// FAT16 and FAT32 volume objects and the walks over their directories.
#pragma once

#include <cstdint>

#include "CString.h"
#include "FileInfo.h"
#include "../VolumeOpen.h"
#include "FatBootSector.h"
#include "FatTable.h"

// What one walk needs of a volume: its handle, geometry and FAT.
struct FatVolumeRef {
    TvHandle hVolume;
    FatGeometry geometry;
    CFatTable* pTable;
};

// Lists the FAT16 root directory region (pDirPath null: bare names).
bool ScanRootDirectory(const FatVolumeRef& v, const CString* pDirPath, const WCHAR* pszName, DWORD* pdwFound,
                       FileInfoFatCallback pfn, void* pCtx);
// Walks one directory along its cluster chain, bounded by the volume's cluster count.
bool ScanDirectoryChain(const FatVolumeRef& v, const CString* pDirPath, const WCHAR* pszName, DWORD dwStart,
                        DWORD* pdwFound, FileInfoFatCallback pfn, void* pCtx);
// True when cluster c begins with a "." entry followed by a ".." entry.
bool IsDirectoryCluster(const FatVolumeRef& v, DWORD dwCluster);
// The directory a stored path names: its first cluster, or 0 for the FAT16
// root region. False when a piece is missing or cannot be read.
bool ResolvePathDirectory(const FatVolumeRef& v, const WCHAR* pszPath, DWORD& dwCluster);
// The candidate test shared with the unformat sweep.
bool BeginsWithDotEntries(ByteView bytes);

// The FAT16 object (code 16: FAT16, and FAT12 by its cluster count).
class CFat16 {
public:
    CFat16();
    virtual ~CFat16();
    CFat16(const CFat16&) = delete;
    CFat16& operator=(const CFat16&) = delete;

    bool Open(const WCHAR* pszPath);
    // The geometry of the open volume; false when its boot sector is not valid.
    bool Ref(FatVolumeRef& v);

    TvHandle hVolume;
    BYTE byBootSector[BOOT_SECTOR_SIZE];
    CFatTable fatTable;
};

class CFat32 {
public:
    CFat32();
    virtual ~CFat32();
    CFat32(const CFat32&) = delete;
    CFat32& operator=(const CFat32&) = delete;

    bool Open(const WCHAR* pszPath);
    bool Ref(FatVolumeRef& v);

    TvHandle hVolume;
    BYTE byBootSector[BOOT_SECTOR_SIZE];
    CFatTable fatTable;
};
