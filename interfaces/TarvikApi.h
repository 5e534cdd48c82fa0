// The engine library's exported C functions, bound by name in this order.
#pragma once

#include "CString.h"
#include "FileInfo.h"
#include "IComponent.h"

#ifdef TARVIK_BUILD
#define TARVIK_API __attribute__((visibility("default")))
#ifdef _WIN32
#undef TARVIK_API
#define TARVIK_API __declspec(dllexport)
#endif
#elif defined(_WIN32)
#define TARVIK_API __declspec(dllimport)
#else
#define TARVIK_API
#endif

extern "C" {
TARVIK_API bool InitTvEngine(int nFileSystem, const WCHAR* pszPath);
TARVIK_API bool TvScanFatDisk(FileInfoFatCallback pfn, void* pCtx, int nFileSystem, const WCHAR* pszPath);
TARVIK_API bool TvScanFatFormatDisk(ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx);
TARVIK_API bool TvScanNtfsDisk(FileInfoNtfsCallback pfn, void* pCtx, const WCHAR* pszPath,
                               MftScanProgressCallback pfnProgress);
TARVIK_API bool TvFatDirectory(DWORD dwCluster);
TARVIK_API bool TvSearchCluster(CString strDirPath, const WCHAR* pszName, DWORD dwCluster, DWORD* pdwFound,
                                FileInfoFatCallback pfn, void* pCtx);
TARVIK_API bool TvNtfsRecoverData(const WCHAR* pszOutPath, ULONGLONG ullMftNumber, RecoverProgressCallback pfn,
                                  void* pCtx);
TARVIK_API bool TvFatRecoverData(const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize,
                                 RecoverProgressCallback pfn, void* pCtx);
TARVIK_API bool TvScanNtfsEx(const WCHAR* pszDirPath, FileInfoNtfsCallback pfn, void* pCtx);
TARVIK_API bool TvFindMftnumByFileName(CString strDirPath, const WCHAR* pszName, ULONGLONG ullDirMft,
                                       ULONGLONG* pullFound, FileInfoNtfsCallback pfn, void* pCtx);
TARVIK_API bool TvInitFatEx(const WCHAR* pszPath);
// The unformat sweep with a progress callback through which its caller can
// end it early (TvScanFatFormatDisk is this without one).
TARVIK_API bool TvScanFatFormatDiskEx(ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx,
                                      SweepProgressCallback pfnProgress);
// The copies told whether the record is live: listed present, inside
// present folders, by the walk of the live tree. A record that is not live
// is judged by what the volume marks in use now, and a file whose data
// another file holds is not copied: false, with RECOVER_FAILURE_OVERWRITTEN
// in *pdwFailure (may be null). A live record is copied as TvFatRecoverData
// and TvNtfsRecoverData copy it. A copy that fails says why in *pdwFailure
// where it knows (RecoverFailure). The FAT family's flags are the record's
// own (dwReserved, FatRecordFlags), with FAT_COPY_LIVE for a live record.
TARVIK_API bool TvFatRecoverDataEx(const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize, DWORD dwFlags,
                                   RecoverProgressCallback pfn, void* pCtx, DWORD* pdwFailure);
TARVIK_API bool TvNtfsRecoverDataEx(const WCHAR* pszOutPath, ULONGLONG ullMftNumber, bool bLive,
                                    RecoverProgressCallback pfn, void* pCtx, DWORD* pdwFailure);
// TvSearchCluster told the state of the folder's record (FILE_STATE_DELETED
// or FILE_STATE_PRESENT): a deleted folder whose first cluster is in use now
// lists nothing, since what begins there is another folder's or file's.
TARVIK_API bool TvSearchClusterEx(CString strDirPath, const WCHAR* pszName, DWORD dwCluster, DWORD dwState,
                                  DWORD* pdwFound, FileInfoFatCallback pfn, void* pCtx);
// Whether a read of the volume that the last InitTvEngine opened has failed
// since: a scan that met one did not read all it meant to (the drive was
// removed, or ends before its volume does).
TARVIK_API bool TvVolumeReadFailed();

TARVIK_API int GetKestrinComponentPtr(void* pReserved, IComponent* pRegistry);
TARVIK_API int fnTarvik();
TARVIK_API extern int nTarvik;
}

// Pointer types of the functions, for binding by name.
typedef bool (*PFN_InitTvEngine)(int, const WCHAR*);
typedef bool (*PFN_TvScanFatDisk)(FileInfoFatCallback, void*, int, const WCHAR*);
typedef bool (*PFN_TvScanFatFormatDisk)(ULONGLONG, FileInfoFatCallback, void*);
typedef bool (*PFN_TvScanNtfsDisk)(FileInfoNtfsCallback, void*, const WCHAR*, MftScanProgressCallback);
typedef bool (*PFN_TvFatDirectory)(DWORD);
typedef bool (*PFN_TvSearchCluster)(CString, const WCHAR*, DWORD, DWORD*, FileInfoFatCallback, void*);
typedef bool (*PFN_TvNtfsRecoverData)(const WCHAR*, ULONGLONG, RecoverProgressCallback, void*);
typedef bool (*PFN_TvFatRecoverData)(const WCHAR*, DWORD, ULONGLONG, RecoverProgressCallback, void*);
typedef bool (*PFN_TvScanNtfsEx)(const WCHAR*, FileInfoNtfsCallback, void*);
typedef bool (*PFN_TvFindMftnumByFileName)(CString, const WCHAR*, ULONGLONG, ULONGLONG*, FileInfoNtfsCallback, void*);
typedef bool (*PFN_TvInitFatEx)(const WCHAR*);
typedef bool (*PFN_TvScanFatFormatDiskEx)(ULONGLONG, FileInfoFatCallback, void*, SweepProgressCallback);
typedef bool (*PFN_TvFatRecoverDataEx)(const WCHAR*, DWORD, ULONGLONG, DWORD, RecoverProgressCallback, void*, DWORD*);
typedef bool (*PFN_TvNtfsRecoverDataEx)(const WCHAR*, ULONGLONG, bool, RecoverProgressCallback, void*, DWORD*);
typedef bool (*PFN_TvSearchClusterEx)(CString, const WCHAR*, DWORD, DWORD, DWORD*, FileInfoFatCallback, void*);
typedef bool (*PFN_TvVolumeReadFailed)();
