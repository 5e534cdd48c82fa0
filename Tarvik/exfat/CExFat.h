// The exFAT volume object.
#pragma once

#include "CString.h"
#include "FileInfo.h"
#include "../device/CopyOutput.h"
#include "../device/DeviceHandle.h"
#include "ExFatBootSector.h"

const size_t EXFAT_BOOT_COPY_SIZE = 548;

class CExFat {
public:
    CExFat();
    virtual ~CExFat();
    CExFat(const CExFat&) = delete;
    CExFat& operator=(const CExFat&) = delete;

    // Opens the device of the path's drive and checks its boot sector.
    bool OpenExFatVolume(const WCHAR* pszPath);
    // Walks the stored path from the root directory and lists where it ends.
    bool ScanPath(const CString& strPath, FileInfoFatCallback pfn, void* pCtx);
    // dwFlags: the record's FatRecordFlags, with FAT_COPY_LIVE when it was
    // listed present in present folders; one that was not is judged by the
    // allocation bitmap. A file with FAT_RECORD_NO_FAT_CHAIN is the run of
    // clusters from its first; any other follows its chain while the FAT
    // holds it.
    CopyResult RecoverFile(const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize, DWORD dwFlags,
                           RecoverProgressCallback pfn, void* pCtx);

    // The first cluster of the folder a path names (drive first, then
    // names from the root); 0 when a piece is missing. False without a path.
    bool ResolvePathCluster(const WCHAR* pszPath, DWORD& dwCluster);
    // Lists or searches one directory along its chain (behind
    // TvSearchCluster); an entry set that runs on into the next clusters is
    // read whole, as far as the chain goes on without coming back.
    bool ScanDirectoryChain(const CString& strDirPath, const WCHAR* pszName, DWORD dwCluster, DWORD* pdwFound,
                            FileInfoFatCallback pfn, void* pCtx);

    CDeviceHandle hVolume;
    BYTE byBootSector[EXFAT_BOOT_COPY_SIZE];
    DWORD dwBytesPerSector;
    DWORD dwSectorsPerCluster;
    bool bGeometryValid;
    ExFatGeometry geometry;
};
