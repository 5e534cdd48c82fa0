// The NTFS volume object.
#pragma once

#include "CString.h"
#include "FileInfo.h"
#include "../VolumeOpen.h"

class CNtfs {
public:
    CNtfs();
    virtual ~CNtfs();
    CNtfs(const CNtfs&) = delete;
    CNtfs& operator=(const CNtfs&) = delete;

    bool Open(const WCHAR* pszPath);
    // Sets the record size and loads MFT record 0.
    bool LoadMft();
    bool HasMft() const { return pMftRecord != nullptr; }

    // Lists the directory that a path names, from the root index down.
    bool ScanIndexPath(const CString& strVolumePath, const WCHAR* pszDirPath, FileInfoNtfsCallback pfn, void* pCtx);
    bool FindByFileName(const CString& strDirPath, const WCHAR* pszName, ULONGLONG ullDirMft, ULONGLONG* pullFound,
                        FileInfoNtfsCallback pfn, void* pCtx);
    // Reports every record of the MFT that is not in use.
    bool ScanMft(const CString& strVolumePath, FileInfoNtfsCallback pfn, void* pCtx,
                 MftScanProgressCallback pfnProgress);
    bool RecoverFile(const WCHAR* pszOutPath, ULONGLONG ullMftNumber, RecoverProgressCallback pfn, void* pCtx);

    TvHandle hVolume;
    BYTE byBootSector[BOOT_SECTOR_SIZE];
    DWORD dwMftRecordSize;
    BYTE* pMftRecord;
};
