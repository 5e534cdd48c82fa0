// The exFAT volume object.
#pragma once

#include "CString.h"
#include "FileInfo.h"
#include "../device/TvDevice.h"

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
    bool SearchCluster(const CString& strDirPath, const WCHAR* pszName, DWORD dwCluster, DWORD* pdwFound,
                       FileInfoFatCallback pfn, void* pCtx);
    bool RecoverFile(const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize, RecoverProgressCallback pfn,
                     void* pCtx);

    TvHandle hVolume;
    BYTE byBootSector[EXFAT_BOOT_COPY_SIZE];
    DWORD dwBytesPerSector;
    DWORD dwSectorsPerCluster;
};
