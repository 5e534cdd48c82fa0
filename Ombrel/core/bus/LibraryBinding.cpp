/*
 * Loads the drive-information and engine libraries from the program folder through a replaceable
 * LibraryLoader. The component library must export GetKestrinComponentPtr, which receives the
 * leader's registry. The engine library has each function fetched by name into the leader's
 * EngineFunctions and then checked for the required set. Only full paths are accepted, so an
 * unknown program folder leads to no load at all.
 */
#include "LibraryBinding.h"

#include "PelnorApi.h"
#include "ProgramFolder.h"

namespace {

template <typename PFN>
void FetchFunction(const LibraryLoader& loader, void* hLibrary, const char* pszName, PFN& pfn)
{
    // A missing export sets pfn to null, overwriting whatever it held.
    pfn = reinterpret_cast<PFN>(loader.pfnFindFunction(hLibrary, pszName));
}

// The folder followed by pszFile; empty when the folder is unknown.
CString LibraryPathInProgramFolder(const WCHAR* pszFile)
{
    CString strFolder;
    GetProgramFolder(strFolder);
    // strFolder has no trailing backslash, so the file names passed in begin with one.
    return strFolder.IsEmpty() ? CString() : strFolder + pszFile;
}

} // namespace

bool IsFullLibraryPath(const WCHAR* pszPath)
{
    if (!pszPath)
        return false;
    WCHAR ch = pszPath[0];
    bool bLetter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    // For example, "C:\x.dll" passes, while "C:x.dll" and "x.dll" fail. The && chain stops at a
    // terminator before reading past it.
    if (bLetter && pszPath[1] == ':' && pszPath[2] == '\\')
        return true;
    // A server path needs a character after the two backslashes that is not a third backslash:
    // "\\srv\x.dll" passes and "\\\x" fails.
    return pszPath[0] == '\\' && pszPath[1] == '\\' && pszPath[2] && pszPath[2] != '\\';
}

int LoadComponentLibrary(CLeader* pLeader, const WCHAR* pszPath, const LibraryLoader& loader)
{
    if (!pLeader || !IsFullLibraryPath(pszPath))
        return 0;
    void* hLibrary = loader.pfnLoad(pszPath);
    if (!hLibrary)
        return 0;
    PFN_GetKestrinComponentPtr pfnJoin = nullptr;
    FetchFunction(loader, hLibrary, "GetKestrinComponentPtr", pfnJoin);
    if (!pfnJoin) {
        // Without the entry point the library cannot join the bus, so it is freed at once.
        loader.pfnFree(hLibrary);
        return 0;
    }
    void* pReserved = nullptr;
    // The registry is passed as an IComponent, and any nonzero result from the join becomes 1.
    return pfnJoin(&pReserved, static_cast<IComponent*>(&pLeader->manager)) ? 1 : 0;
}

bool EngineBindingComplete(const EngineFunctions& e)
{
    // The unformat sweeps are optional: without them an Unformatting Scan lists the root only.
    return e.pfnInitTvEngine && e.pfnTvScanFatDisk && e.pfnTvScanNtfsDisk && e.pfnTvFatDirectory &&
           e.pfnTvSearchCluster && e.pfnTvNtfsRecoverData && e.pfnTvFatRecoverData && e.pfnTvScanNtfsEx &&
           e.pfnTvFindMftnumByFileName && e.pfnTvInitFatEx;
}

int BindEngineLibrary(EngineFunctions& e, const WCHAR* pszPath, const LibraryLoader& loader)
{
    if (!IsFullLibraryPath(pszPath))
        return 0;
    void* hLibrary = loader.pfnLoad(pszPath);
    if (!hLibrary)
        return 0;
    // Every name is fetched, even after a miss, so optional functions still bind. A second call
    // overwrites every entry.
    FetchFunction(loader, hLibrary, "InitTvEngine", e.pfnInitTvEngine);
    FetchFunction(loader, hLibrary, "TvScanFatDisk", e.pfnTvScanFatDisk);
    FetchFunction(loader, hLibrary, "TvScanFatFormatDisk", e.pfnTvScanFatFormatDisk);
    FetchFunction(loader, hLibrary, "TvScanNtfsDisk", e.pfnTvScanNtfsDisk);
    FetchFunction(loader, hLibrary, "TvScanNtfsEx", e.pfnTvScanNtfsEx);
    FetchFunction(loader, hLibrary, "TvFatDirectory", e.pfnTvFatDirectory);
    FetchFunction(loader, hLibrary, "TvSearchCluster", e.pfnTvSearchCluster);
    FetchFunction(loader, hLibrary, "TvNtfsRecoverData", e.pfnTvNtfsRecoverData);
    FetchFunction(loader, hLibrary, "TvFatRecoverData", e.pfnTvFatRecoverData);
    FetchFunction(loader, hLibrary, "TvFindMftnumByFileName", e.pfnTvFindMftnumByFileName);
    FetchFunction(loader, hLibrary, "TvInitFatEx", e.pfnTvInitFatEx);
    FetchFunction(loader, hLibrary, "TvScanFatFormatDiskEx", e.pfnTvScanFatFormatDiskEx);
    FetchFunction(loader, hLibrary, "TvFatRecoverDataEx", e.pfnTvFatRecoverDataEx);
    FetchFunction(loader, hLibrary, "TvNtfsRecoverDataEx", e.pfnTvNtfsRecoverDataEx);
    FetchFunction(loader, hLibrary, "TvSearchClusterEx", e.pfnTvSearchClusterEx);
    FetchFunction(loader, hLibrary, "TvVolumeReadFailed", e.pfnTvVolumeReadFailed);
    // Only the required set decides the result. TvScanFatFormatDisk, the Ex functions and
    // TvVolumeReadFailed may stay null.
    return EngineBindingComplete(e) ? 1 : 0;
}

int LoadDriveInfoLibrary(CLeader* pLeader)
{
    CString strPath = LibraryPathInProgramFolder(W("\\Pelnor.dll"));
    // An unknown folder gives an empty path, so the result is 0 without a call to the loader.
    return strPath.IsEmpty() ? 0 : LoadComponentLibrary(pLeader, strPath);
}

int LoadEngineLibrary(CLeader* pLeader)
{
    CString strPath = LibraryPathInProgramFolder(W("\\Tarvik.dll"));
    // A null leader or an unknown folder returns 0 before any load.
    return (pLeader && !strPath.IsEmpty()) ? BindEngineLibrary(pLeader->engine, strPath) : 0;
}
