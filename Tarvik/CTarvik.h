// The engine object: the one volume chosen by the last InitTvEngine, and
// the member functions behind the exported C functions.
#pragma once

#include "CString.h"
#include "FileInfo.h"
#include "IComponent.h"
#include "TarvikApi.h"
#include "exfat/CExFat.h"
#include "fat/FatVolume.h"
#include "fat/FolderSurvey.h"
#include "ntfs/CNtfs.h"
#include "sweep/FatSweep.h"

class TARVIK_API CTarvik : public IComponent, public IResponseCommand {
public:
    CTarvik();
    ~CTarvik();
    CTarvik(const CTarvik&) = delete;
    CTarvik& operator=(const CTarvik&) = delete;

    // IComponent
    const WCHAR* GetComponentName(WCHAR* pszBuffer, int nCount) override;
    void* QueryInterface(const WCHAR* pszName, IComponent* pReserved) override;
    // IResponseCommand
    int OnDispatchCommand(const WCHAR* pszCommand, void* pParam) override;
    int OnDispatchCommand(int nId, DWORD dwParam) override;
    void InitCommand();

    bool InitEngine(int nFileSystem, CString strPath);
    bool ScanFatDisk(FileInfoFatCallback pfn, void* pCtx, int nFileSystem, const WCHAR* pszPath);
    // A progress callback that answers 0 ends the sweep before its next read.
    bool ScanFatFormatDisk(ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx,
                           SweepProgressCallback pfnProgress = nullptr);
    bool ScanNtfsDisk(FileInfoNtfsCallback pfn, void* pCtx, const WCHAR* pszPath, MftScanProgressCallback pfnProgress);
    bool ScanNtfsEx(const WCHAR* pszDirPath, FileInfoNtfsCallback pfn, void* pCtx);
    bool FatDirectory(DWORD dwCluster);
    bool SearchCluster(CString strDirPath, const WCHAR* pszName, DWORD dwCluster, DWORD* pdwFound,
                       FileInfoFatCallback pfn, void* pCtx);
    // SearchCluster told the state of the folder's record (TarvikApi.h).
    bool SearchClusterEx(CString strDirPath, const WCHAR* pszName, DWORD dwCluster, DWORD dwState, DWORD* pdwFound,
                         FileInfoFatCallback pfn, void* pCtx);
    bool NtfsRecoverData(const WCHAR* pszOutPath, ULONGLONG ullMftNumber, RecoverProgressCallback pfn, void* pCtx);
    bool FatRecoverData(const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize, RecoverProgressCallback pfn,
                        void* pCtx);
    // The copies told whether the record is live (TarvikApi.h); the two
    // above are these for a live record.
    bool NtfsRecoverDataEx(const WCHAR* pszOutPath, ULONGLONG ullMftNumber, bool bLive, RecoverProgressCallback pfn,
                           void* pCtx, DWORD* pdwFailure);
    // dwFlags: the record's FatRecordFlags, with FAT_COPY_LIVE for a live one.
    bool FatRecoverDataEx(const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize, DWORD dwFlags,
                          RecoverProgressCallback pfn, void* pCtx, DWORD* pdwFailure);
    bool FindByFileName(CString strDirPath, const WCHAR* pszName, ULONGLONG ullDirMft, ULONGLONG* pullFound,
                        FileInfoNtfsCallback pfn, void* pCtx);
    bool InitFatEx(const WCHAR* pszPath);
    // A read of the volume that the last InitEngine chose has failed since
    // it was opened.
    bool VolumeReadFailed() const;

    CString strVolumePath;
    CFat16 fat16;
    CFat32 fat32;
    CNtfs ntfs;
    CExFat exFat;
    int nFileSystem;

private:
    // The chosen FAT16 or FAT32 object's walk reference, reading its FAT
    // through table; false for any other code or an invalid boot sector.
    bool FatRef(FatVolumeRef& v, CFatTable& table);
    // What the last whole sweep of the open volume worked out (the layout
    // it had before its last format, where the folders and files found
    // lie): its records' copies need it. A volume opened anew, or another
    // code chosen, has none until swept again.
    void ForgetSweep() { m_pSweep.reset(); }
    // A volume opened anew, or another code chosen: nothing worked out of
    // the one before holds.
    void ForgetVolume()
    {
        ForgetSweep();
        m_folderSurvey.Reset();
    }

    std::unique_ptr<SweepOutcome> m_pSweep;

    // Where the deleted folders of the open FAT volume go on past their
    // first clusters; worked out once per open volume.
    CFolderSurvey m_folderSurvey;
};

extern CTarvik g_engine;
