// FAT16 and FAT32 volume objects and the walks over their directories.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "CString.h"
#include "FileInfo.h"
#include "FileSystemCodes.h"
#include "../device/VolumeOpen.h"
#include "ClusterChain.h"
#include "FatBootSector.h"
#include "FatTable.h"
#include "../util/Buffer.h"

struct FatWalkState;

// The most entries a FAT directory may hold.
const uint64_t MAX_DIR_ENTRIES = 65536;

// What one walk needs of a volume: its handle (owned by the volume object),
// geometry and FAT.
struct FatVolumeRef {
    TvHandle hVolume;
    FatGeometry geometry;
    CFatTable* pTable;
};

// The FAT of a walk's volume, as a chain walk reads it.
class CFatChainMap : public IClusterMap {
public:
    explicit CFatChainMap(const FatVolumeRef& v) : m_v(v) {}
    bool EntryOf(uint32_t c, uint32_t& dwEntry) override;
    uint32_t NextOf(uint32_t dwEntry) const override;

private:
    const FatVolumeRef& m_v;
};

// Where the reads of folders that end open go on: the further clusters, in
// order, of the folder that begins at dwFirst and whose chain ended at the
// free cluster dwLast with no end mark. None where no cluster is its own for
// sure.
class IFurtherClusters {
public:
    virtual std::vector<uint32_t> FurtherClusters(const FatVolumeRef& v, DWORD dwFirst, DWORD dwLast) = 0;

protected:
    ~IFurtherClusters() = default;
};

// How a directory's read along its FAT chain ended.
struct ChainRead {
    bool bRead = true;   // every cluster and FAT entry of it could be read
    bool bEnded = false; // an end mark or the searched name ended it
    // Else its chain ended at a free cluster (a deleted folder's, whose chain
    // was cleared): the rest of it may lie elsewhere.
    bool bOpen = false;
    // Asked for a folder's "." and "..": its first cluster does not begin
    // with them, and nothing of it was taken.
    bool bNoDots = false;
    uint32_t dwLast = 0; // the last cluster read
    uint64_t ullEntriesRead = 0;
};

// Hands the first nEntries entries of a buffer to ParseDirEntry; true when
// one of them ended the directory or matched the searched name.
bool ParseDirEntries(ByteView bytes, size_t nEntries, FatWalkState& state);
// Reads the directory that begins at dwStart (a data cluster) along its
// chain, bounded by the volume's cluster count, into the walk state;
// bDots: only when its first cluster begins with "." and "..".
ChainRead ReadDirectoryChain(const FatVolumeRef& v, DWORD dwStart, CByteBuffer& cluster, FatWalkState& state,
                             bool bDots = false);
// Whether a cluster with no FAT chain to it may be the next part of the
// directory read before it: no folder of its own begins there, it begins
// with an entry, every slot of it could be a directory entry, and an entry
// of it bears a date of its last write.
bool ContinuesDirectory(ByteView cluster, const ClusterLayout& layout);
// Whether bytes where no FAT chain leads may be a root's, as a format left
// it: they begin with an entry (the volume label's, most often), every slot
// of them could be a root's, and an entry of them bears a date.
bool HoldsRootEntries(ByteView bytes, const ClusterLayout& layout);
// Lists the FAT16 root directory region (pDirPath null: bare names).
bool ScanRootDirectory(const FatVolumeRef& v, const CString* pDirPath, const WCHAR* pszName, DWORD* pdwFound,
                       FileInfoFatCallback pfn, void* pCtx);
// Walks one directory along its cluster chain, bounded by the volume's
// cluster count; a read that ends open goes on into the further clusters
// that pFurther gives (none without it).
bool ScanDirectoryChain(const FatVolumeRef& v, const CString* pDirPath, const WCHAR* pszName, DWORD dwStart,
                        DWORD* pdwFound, FileInfoFatCallback pfn, void* pCtx, IFurtherClusters* pFurther = nullptr);
// True when cluster c begins with a "." entry followed by a ".." entry.
bool IsDirectoryCluster(const FatVolumeRef& v, DWORD dwCluster);
// The directory a stored path names: its first cluster, or 0 for the FAT16
// root region. False when a piece is missing or cannot be read.
bool ResolvePathDirectory(const FatVolumeRef& v, const WCHAR* pszPath, DWORD& dwCluster,
                          IFurtherClusters* pFurther = nullptr);
// The walk reference of a volume object's handle and boot sector.
bool MakeFatVolumeRef(TvHandle hVolume, const BYTE* pbyBoot, int nCode, CFatTable& table, FatVolumeRef& v);
// The candidate test shared with the unformat sweep.
bool BeginsWithDotEntries(ByteView bytes);

// The FAT16 object (code 16: FAT16, and FAT12 by its cluster count) and the
// FAT32 object: two classes of one shape, each owning its own handle and
// boot sector.
template <int FILE_SYSTEM_CODE>
class CFatVolumeObject {
public:
    CFatVolumeObject() { std::memset(byBootSector, 0, sizeof(byBootSector)); }
    virtual ~CFatVolumeObject() = default;
    CFatVolumeObject(const CFatVolumeObject&) = delete;
    CFatVolumeObject& operator=(const CFatVolumeObject&) = delete;

    bool Open(const WCHAR* pszPath)
    {
        if (!OpenVolume(pszPath, byBootSector, hVolume))
            return false;
        FatGeometry g;
        if (ParseFatBootSector(ByteView(byBootSector, BOOT_SECTOR_SIZE), FILE_SYSTEM_CODE, g))
            TvSetSectorSize(hVolume.Get(), g.dwBytesPerSector);
        return true;
    }
    // The geometry of the open volume, read through a FAT that lives as long
    // as table: one exported call, so that every call decides from the FAT
    // as the volume holds it then. False when the boot sector is not valid.
    bool Ref(FatVolumeRef& v, CFatTable& table)
    {
        return MakeFatVolumeRef(hVolume.Get(), byBootSector, FILE_SYSTEM_CODE, table, v);
    }

    CDeviceHandle hVolume;
    BYTE byBootSector[BOOT_SECTOR_SIZE];
};

typedef CFatVolumeObject<FS_FAT16> CFat16;
typedef CFatVolumeObject<FS_FAT32> CFat32;
