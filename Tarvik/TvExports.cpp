// The exported C functions: each one calls the member of the same name on
// the one engine object.
#include "CTarvik.h"
#include "IKestrinComponentManager.h"

// The one engine object: every export below calls into it, and it is the component that
// GetKestrinComponentPtr adds to the registry.
CTarvik g_engine;

namespace {

// The registry's manager face, as its QueryInterface answered. It is read
// once, to register the engine, then kept while the library is loaded; the
// registry only lends it, so there is nothing to release.
IKestrinComponentManager* s_pRegistry = nullptr;

} // namespace

extern "C" {

TARVIK_API int nTarvik = 0;

TARVIK_API int fnTarvik() { return 42; }

// Asks only about the volume of the code last chosen.
TARVIK_API bool TvVolumeReadFailed() { return g_engine.VolumeReadFailed(); }

TARVIK_API bool InitTvEngine(int nFileSystem, const WCHAR* pszPath)
{
    return g_engine.InitEngine(nFileSystem, CString(pszPath));
}

TARVIK_API bool TvScanFatDisk(FileInfoFatCallback pfn, void* pCtx, int nFileSystem, const WCHAR* pszPath)
{
    // A nonzero code with a path that begins with "0" changes the chosen volume here; otherwise
    // the volume from InitTvEngine is scanned.
    return g_engine.ScanFatDisk(pfn, pCtx, nFileSystem, pszPath);
}

TARVIK_API bool TvScanFatFormatDisk(ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx)
{
    // No progress callback is given, so this sweep cannot be ended early.
    return g_engine.ScanFatFormatDisk(ullBytes, pfn, pCtx, nullptr);
}

TARVIK_API bool TvScanFatFormatDiskEx(ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx,
                                      SweepProgressCallback pfnProgress)
{
    return g_engine.ScanFatFormatDisk(ullBytes, pfn, pCtx, pfnProgress);
}

TARVIK_API bool TvScanNtfsDisk(FileInfoNtfsCallback pfn, void* pCtx, const WCHAR* pszPath,
                               MftScanProgressCallback pfnProgress)
{
    // The path argument is passed along, but the engine scans the volume that InitTvEngine chose.
    return g_engine.ScanNtfsDisk(pfn, pCtx, pszPath, pfnProgress);
}

TARVIK_API bool TvFatDirectory(DWORD dwCluster) { return g_engine.FatDirectory(dwCluster); }

TARVIK_API bool TvSearchCluster(CString strDirPath, const WCHAR* pszName, DWORD dwCluster, DWORD* pdwFound,
                                FileInfoFatCallback pfn, void* pCtx)
{
    // The by-value parameter is copied, and its own text is emptied before the search; the engine
    // works on strCopy.
    CString strCopy = strDirPath;
    strDirPath.Empty();
    return g_engine.SearchCluster(strCopy, pszName, dwCluster, pdwFound, pfn, pCtx);
}

TARVIK_API bool TvSearchClusterEx(CString strDirPath, const WCHAR* pszName, DWORD dwCluster, DWORD dwState,
                                  DWORD* pdwFound, FileInfoFatCallback pfn, void* pCtx)
{
    // Same copy as TvSearchCluster. dwState decides whether a deleted folder's first cluster is
    // checked for reuse first.
    CString strCopy = strDirPath;
    strDirPath.Empty();
    return g_engine.SearchClusterEx(strCopy, pszName, dwCluster, dwState, pdwFound, pfn, pCtx);
}

TARVIK_API bool TvNtfsRecoverData(const WCHAR* pszOutPath, ULONGLONG ullMftNumber, RecoverProgressCallback pfn,
                                  void* pCtx)
{
    // Treated as a live record, with no failure reason given back.
    return g_engine.NtfsRecoverData(pszOutPath, ullMftNumber, pfn, pCtx);
}

TARVIK_API bool TvFatRecoverData(const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize,
                                 RecoverProgressCallback pfn, void* pCtx)
{
    return g_engine.FatRecoverData(pszOutPath, dwFirstCluster, ullSize, pfn, pCtx);
}

TARVIK_API bool TvNtfsRecoverDataEx(const WCHAR* pszOutPath, ULONGLONG ullMftNumber, bool bLive,
                                    RecoverProgressCallback pfn, void* pCtx, DWORD* pdwFailure)
{
    // pdwFailure may be null; the bool alone then tells whether the whole file was copied.
    return g_engine.NtfsRecoverDataEx(pszOutPath, ullMftNumber, bLive, pfn, pCtx, pdwFailure);
}

TARVIK_API bool TvFatRecoverDataEx(const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize, DWORD dwFlags,
                                   RecoverProgressCallback pfn, void* pCtx, DWORD* pdwFailure)
{
    // For a volume that was swept, the copy keeps clear of what the last whole sweep found.
    return g_engine.FatRecoverDataEx(pszOutPath, dwFirstCluster, ullSize, dwFlags, pfn, pCtx, pdwFailure);
}

TARVIK_API bool TvScanNtfsEx(const WCHAR* pszDirPath, FileInfoNtfsCallback pfn, void* pCtx)
{
    return g_engine.ScanNtfsEx(pszDirPath, pfn, pCtx);
}

TARVIK_API bool TvFindMftnumByFileName(CString strDirPath, const WCHAR* pszName, ULONGLONG ullDirMft,
                                       ULONGLONG* pullFound, FileInfoNtfsCallback pfn, void* pCtx)
{
    CString strCopy = strDirPath;
    strDirPath.Empty();
    // Fails at once unless an NTFS MFT has been loaded.
    return g_engine.FindByFileName(strCopy, pszName, ullDirMft, pullFound, pfn, pCtx);
}

TARVIK_API bool TvInitFatEx(const WCHAR* pszPath) { return g_engine.InitFatEx(pszPath); }

TARVIK_API int GetKestrinComponentPtr(void*, IComponent* pRegistry)
{
    // The registry is accepted only when its name matches this exactly.
    static const WCHAR REGISTRY_NAME[] = W("IKestrinComponentManager");
    // Every path returns 1, so the caller cannot tell whether the engine was added.
    if (!pRegistry)
        return 1;
    const WCHAR* pszName = pRegistry->GetComponentName(nullptr, 0);
    if (!pszName || CString(pszName) != REGISTRY_NAME)
        return 1;
    // Overwritten on each call, including with null when the registry's QueryInterface gives
    // nothing.
    s_pRegistry = static_cast<IKestrinComponentManager*>(pRegistry->QueryInterface(REGISTRY_NAME, nullptr));
    if (!s_pRegistry)
        return 1;
    // The engine is added under the name from its own GetComponentName.
    s_pRegistry->AddComponent(g_engine.GetComponentName(nullptr, 0), &g_engine);
    return 1;
}

} // extern "C"
