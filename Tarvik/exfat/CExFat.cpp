#include "CExFat.h"

#include <algorithm>
#include <cstring>

#include "ExFatBitmap.h"
#include "ExFatEntrySet.h"
#include "ExFatTable.h"
#include "../device/VolumeOpen.h"
#include "../util/Buffer.h"
#include "../util/PathWalk.h"

CExFat::CExFat() : dwBytesPerSector(0), dwSectorsPerCluster(0), bGeometryValid(false), geometry()
{
    std::memset(byBootSector, 0, sizeof(byBootSector));
}

CExFat::~CExFat() = default;

bool CExFat::OpenExFatVolume(const WCHAR* pszPath)
{
    // Without a path nothing is opened, and the volume open before stays.
    if (!pszPath)
        return false;
    bGeometryValid = false;
    dwBytesPerSector = 0;
    dwSectorsPerCluster = 0;
    if (!OpenVolume(pszPath, byBootSector, hVolume))
        return false;
    // A boot sector whose geometry does not hold together is no volume we
    // can walk: every later call reads nothing.
    if (!ParseExFatBootSector(ByteView(byBootSector, BOOT_SECTOR_SIZE), geometry))
        return false;
    dwBytesPerSector = geometry.dwBytesPerSector;
    dwSectorsPerCluster = geometry.dwSectorsPerCluster;
    bGeometryValid = true;
    TvSetSectorSize(hVolume.Get(), dwBytesPerSector);
    return true;
}

bool CExFat::ResolvePathCluster(const WCHAR* pszPath, DWORD& dwCluster)
{
    dwCluster = geometry.dwRootCluster;
    if (!pszPath)
        return false;
    // A name that is missing, or a directory that cannot be read, leaves
    // cluster 0, which names no cluster: the listing after it reads nothing.
    if (!WalkPath(pszPath, dwCluster, [this](DWORD dwDir, const CString& strName, DWORD& dwFound) {
            return ScanDirectoryChain(CString(), strName, dwDir, &dwFound, nullptr, nullptr) && dwFound != 0;
        }))
        dwCluster = 0;
    return true;
}

bool CExFat::ScanPath(const CString& strPath, FileInfoFatCallback pfn, void* pCtx)
{
    if (!bGeometryValid)
        return false;
    DWORD dwCluster = 0;
    ResolvePathCluster(strPath, dwCluster);
    return ScanDirectoryChain(strPath, nullptr, dwCluster, nullptr, pfn, pCtx);
}

bool CExFat::ScanDirectoryChain(const CString& strDirPath, const WCHAR* pszName, DWORD dwCluster, DWORD* pdwFound,
                                FileInfoFatCallback pfn, void* pCtx)
{
    if (pdwFound)
        *pdwFound = 0;
    const ExFatGeometry& g = geometry;
    if (!bGeometryValid || !g.IsDataCluster(dwCluster))
        return false;
    const size_t cbCluster = size_t(g.ClusterBytes());
    const size_t nPerCluster = cbCluster / EXFAT_ENTRY_SIZE;
    CByteBuffer cluster, peek, set;
    if (!cluster.Allocate(cbCluster) || !peek.Allocate(cbCluster) ||
        !set.Allocate(EXFAT_ENTRY_SIZE * (1 + 255)))
        return false;
    CExFatTable table(hVolume.Get(), g);
    CClusterChain chain(table, dwCluster, std::min<uint64_t>(EXFAT_MAX_DIRECTORY_BYTES / cbCluster, g.dwClusterCount));

    DWORD dwFound = 0;
    bool bResult = true;
    bool bDone = false;
    do {
        if (!TvReadAt(hVolume.Get(), g.ClusterOffset(chain.Cluster()), cluster.Data(), cbCluster)) {
            bResult = false;
            break;
        }
        ByteView entries = cluster.View();
        for (size_t i = 0; i < nPerCluster && !bDone; ++i) {
            const size_t off = i * EXFAT_ENTRY_SIZE;
            if (!IsExFatFileEntry(entries.U8(off)))
                continue;
            size_t nWanted = 1 + size_t(entries.U8(off + 1));
            size_t nHere = nPerCluster - i < nWanted ? nPerCluster - i : nWanted;
            std::memcpy(set.Data(), entries.Sub(off, nHere * EXFAT_ENTRY_SIZE).Data(), nHere * EXFAT_ENTRY_SIZE);
            size_t nHave = nHere;
            // The rest of the set lies in the clusters that the walk meets next.
            CClusterChain ahead = chain.Ahead();
            while (nHave < nWanted && ahead.Next()) {
                if (!TvReadAt(hVolume.Get(), g.ClusterOffset(ahead.Cluster()), peek.Data(), cbCluster))
                    break;
                size_t nTake = nWanted - nHave < nPerCluster ? nWanted - nHave : nPerCluster;
                std::memcpy(set.Data() + nHave * EXFAT_ENTRY_SIZE, peek.Data(), nTake * EXFAT_ENTRY_SIZE);
                nHave += nTake;
            }
            if (nHave < 2)
                continue;
            ByteView view(set.Data(), nHave * EXFAT_ENTRY_SIZE);
            if (ParseEntrySet(view, strDirPath, &dwFound, pszName, nullptr, pfn, pCtx) == ENTRY_SET_FOUND)
                bDone = true;
        }
    } while (!bDone && chain.Next());
    // A FAT that cannot be read ends the walk as a cluster that cannot be.
    if (chain.End() == CHAIN_READ_FAILED)
        bResult = false;
    if (pdwFound)
        *pdwFound = dwFound;
    return bResult;
}
