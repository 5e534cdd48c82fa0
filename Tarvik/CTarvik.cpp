/*
 * Routes each engine call to one of four file-system objects by the code in nFileSystem.
 * InitEngine sets that code and the volume path, and so does ScanFatDisk for a path that begins
 * with "0". FAT16 and FAT32 work goes through FatRef, which builds a walk reference and a FAT
 * table on the caller's stack for that one call. The exFAT and NTFS objects do their own walking.
 * Two results outlive a call: the folder survey, and the last whole sweep's outcome, which the FAT
 * copies use. Both are dropped whenever InitEngine or that "0" path chooses a volume.
 */
#include "CTarvik.h"

#include "BusNames.h"
#include "copy/FatCopy.h"
#include "sweep/FatSweep.h"

namespace {

// The same name both answers GetComponentName and is the only one QueryInterface accepts.
const WCHAR ENGINE_COMPONENT_NAME[] = W("ComponentName_Ombrel_Engine");

// A copy's end as the exports give it: true for a whole file, else false
// and the reason where the copy knows one.
bool Answer(CopyResult eResult, DWORD* pdwFailure)
{
    // pdwFailure is optional; without it, only the bool tells the outcome.
    if (pdwFailure)
        *pdwFailure = FailureOf(eResult);
    return eResult == COPY_DONE;
}

} // namespace

CTarvik::CTarvik() : nFileSystem(0) {}

// Members are destroyed in reverse order: exFAT, NTFS, FAT32, FAT16, then the path.
CTarvik::~CTarvik() {}

const WCHAR* CTarvik::GetComponentName(WCHAR* pszBuffer, int nCount)
{
    return CopyComponentName(ENGINE_COMPONENT_NAME, pszBuffer, nCount);
}

void* CTarvik::QueryInterface(const WCHAR* pszName, IComponent*)
{
    return ComponentNamesEqual(pszName, ENGINE_COMPONENT_NAME) ? static_cast<IComponent*>(this) : nullptr;
}

int CTarvik::OnDispatchCommand(const WCHAR*, void*) { return 0; }
int CTarvik::OnDispatchCommand(int, DWORD) { return 0; }
void CTarvik::InitCommand() {}

bool CTarvik::FatRef(FatVolumeRef& v, CFatTable& table)
{
    // Only the two FAT codes have a walk reference; exFAT, NTFS and an unset code all get false.
    if (nFileSystem == FS_FAT16)
        return fat16.Ref(v, table);
    if (nFileSystem == FS_FAT32)
        return fat32.Ref(v, table);
    return false;
}

bool CTarvik::InitEngine(int nCode, CString strPath)
{
    // An unknown code returns false and leaves the chosen code, path and earlier results as they
    // were.
    if (nCode != FS_FAT16 && nCode != FS_FAT32 && nCode != FS_EXFAT && nCode != FS_NTFS)
        return false;
    nFileSystem = nCode;
    strVolumePath = strPath;
    // Code, path and forgotten results are set before the open, so a failed open still leaves the
    // new code chosen and nothing of the old volume kept.
    ForgetVolume();
    switch (nCode) {
    case FS_FAT16:
        return fat16.Open(strPath);
    case FS_FAT32:
        return fat32.Open(strPath);
    case FS_NTFS:
        // NTFS also needs its MFT loaded; if LoadMft fails, the result is false even though the
        // volume opened.
        return ntfs.Open(strPath) && ntfs.LoadMft();
    case FS_EXFAT:
        return exFat.OpenExFatVolume(strPath);
    }
    return false;
}

bool CTarvik::VolumeReadFailed() const
{
    // Only the handle of the chosen code's object is asked.
    switch (nFileSystem) {
    case FS_FAT16:
        return TvReadHasFailed(fat16.hVolume.Get());
    case FS_FAT32:
        return TvReadHasFailed(fat32.hVolume.Get());
    case FS_NTFS:
        return TvReadHasFailed(ntfs.hVolume.Get());
    case FS_EXFAT:
        return TvReadHasFailed(exFat.hVolume.Get());
    }
    return false;
}

bool CTarvik::ScanFatDisk(FileInfoFatCallback pfn, void* pCtx, int nCode, const WCHAR* pszPath)
{
    // A path that begins with "0" selects the code and path without opening anything.
    if (nCode != 0 && pszPath && pszPath[0] == '0') {
        nFileSystem = nCode;
        strVolumePath = pszPath;
        ForgetVolume();
    }
    // exFAT walks the path by itself; no FAT reference is built.
    if (nFileSystem == FS_EXFAT)
        return exFat.ScanPath(strVolumePath, pfn, pCtx);
    CFatTable table;
    FatVolumeRef v;
    if (!FatRef(v, table))
        return false;
    DWORD dwCluster = 0;
    // Turns the path into its directory's first cluster, using the survey to follow deleted
    // folders.
    if (!ResolvePathDirectory(v, strVolumePath, dwCluster, &m_folderSurvey))
        return false;
    // A cluster of 0 sends the scan to the root directory instead of a cluster chain.
    if (dwCluster == 0)
        return ScanRootDirectory(v, &strVolumePath, nullptr, nullptr, pfn, pCtx);
    return ScanDirectoryChain(v, &strVolumePath, nullptr, dwCluster, nullptr, pfn, pCtx, &m_folderSurvey);
}

bool CTarvik::ScanFatFormatDisk(ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx,
                                SweepProgressCallback pfnProgress)
{
    CFatTable table;
    FatVolumeRef v;
    if (!FatRef(v, table))
        return false;
    // A sweep that does not run to its end works nothing out.
    ForgetSweep();
    // m_pSweep is cleared first, so a sweep that ends early leaves no earlier outcome behind for
    // the copies.
    return ScanFormatted(v, ullBytes, pfn, pCtx, pfnProgress, &m_pSweep, &m_folderSurvey);
}

bool CTarvik::ScanNtfsDisk(FileInfoNtfsCallback pfn, void* pCtx, const WCHAR*, MftScanProgressCallback pfnProgress)
{
    // The pszPath argument is not used; the path chosen by InitEngine is scanned.
    if (nFileSystem != FS_NTFS || strVolumePath.IsEmpty())
        return false;
    return ntfs.ScanMft(strVolumePath, pfn, pCtx, pfnProgress);
}

bool CTarvik::ScanNtfsEx(const WCHAR* pszDirPath, FileInfoNtfsCallback pfn, void* pCtx)
{
    if (nFileSystem != FS_NTFS || strVolumePath.IsEmpty())
        return false;
    return ntfs.ScanIndexPath(pszDirPath, pfn, pCtx);
}

bool CTarvik::FatDirectory(DWORD dwCluster)
{
    CFatTable table;
    FatVolumeRef v;
    if (!FatRef(v, table))
        return false;
    return IsDirectoryCluster(v, dwCluster);
}

bool CTarvik::SearchCluster(CString strDirPath, const WCHAR* pszName, DWORD dwCluster, DWORD* pdwFound,
                            FileInfoFatCallback pfn, void* pCtx)
{
    if (nFileSystem == FS_EXFAT)
        return exFat.ScanDirectoryChain(strDirPath, pszName, dwCluster, pdwFound, pfn, pCtx);
    CFatTable table;
    FatVolumeRef v;
    if (!FatRef(v, table))
        return false;
    return ScanDirectoryChain(v, &strDirPath, pszName, dwCluster, pdwFound, pfn, pCtx, &m_folderSurvey);
}

bool CTarvik::SearchClusterEx(CString strDirPath, const WCHAR* pszName, DWORD dwCluster, DWORD dwState,
                              DWORD* pdwFound, FileInfoFatCallback pfn, void* pCtx)
{
    // Only a deleted folder on FAT16 or FAT32 gets the in-use check; every other case is a plain
    // SearchCluster.
    if (dwState != FILE_STATE_DELETED || (nFileSystem != FS_FAT16 && nFileSystem != FS_FAT32))
        return SearchCluster(strDirPath, pszName, dwCluster, pdwFound, pfn, pCtx);
    CFatTable table;
    FatVolumeRef v;
    // A cluster outside the data area is rejected before the FAT is read.
    if (!FatRef(v, table) || !v.geometry.layout.IsDataCluster(dwCluster))
        return false;
    // A deleted folder whose first cluster is in use now: what begins there
    // belongs to whatever took it, not to this folder.
    CFatChainMap map(v);
    bool bUsed = false;
    // A FAT entry that cannot be read makes the whole search fail.
    if (!FatEntryInUse(map, dwCluster, bUsed))
        return false;
    if (bUsed) {
        // A cluster in use counts as a successful search that found nothing: true, *pdwFound is 0,
        // and no callback runs.
        if (pdwFound)
            *pdwFound = 0;
        return true;
    }
    return ScanDirectoryChain(v, &strDirPath, pszName, dwCluster, pdwFound, pfn, pCtx, &m_folderSurvey);
}

bool CTarvik::NtfsRecoverData(const WCHAR* pszOutPath, ULONGLONG ullMftNumber, RecoverProgressCallback pfn,
                              void* pCtx)
{
    // Treated as a live record, with no failure reason passed out.
    return NtfsRecoverDataEx(pszOutPath, ullMftNumber, true, pfn, pCtx, nullptr);
}

bool CTarvik::FatRecoverData(const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize,
                             RecoverProgressCallback pfn, void* pCtx)
{
    return FatRecoverDataEx(pszOutPath, dwFirstCluster, ullSize, FAT_COPY_LIVE, pfn, pCtx, nullptr);
}

bool CTarvik::NtfsRecoverDataEx(const WCHAR* pszOutPath, ULONGLONG ullMftNumber, bool bLive,
                                RecoverProgressCallback pfn, void* pCtx, DWORD* pdwFailure)
{
    if (!pszOutPath || !ntfs.HasMft())
        return Answer(COPY_FAILED, pdwFailure);
    return Answer(ntfs.RecoverFile(pszOutPath, ullMftNumber, bLive, pfn, pCtx), pdwFailure);
}

bool CTarvik::FatRecoverDataEx(const WCHAR* pszOutPath, DWORD dwFirstCluster, ULONGLONG ullSize, DWORD dwFlags,
                               RecoverProgressCallback pfn, void* pCtx, DWORD* pdwFailure)
{
    if (nFileSystem == FS_EXFAT)
        return Answer(exFat.RecoverFile(pszOutPath, dwFirstCluster, ullSize, dwFlags, pfn, pCtx), pdwFailure);
    CFatTable table;
    FatVolumeRef v;
    if (!FatRef(v, table))
        return Answer(COPY_FAILED, pdwFailure);
    // The old layout is used only when the sweep settled on one.
    const ClusterLayout* pOld = m_pSweep && m_pSweep->verdict.eKind == OLD_LAYOUT_KNOWN ? &m_pSweep->verdict.old : nullptr;
    // What the scans found that a deleted file's data must not run over:
    // the sweep's, which holds the tree's too, or the tree's.
    const CScanFindings* pFindings = nullptr;
    // The sweep's findings come first. Without a sweep, only a deleted record gets the survey's
    // findings, and a live one gets none.
    if (m_pSweep)
        pFindings = &m_pSweep->findings;
    else if (!(dwFlags & FAT_COPY_LIVE))
        pFindings = &m_folderSurvey.Findings(v);
    return Answer(RecoverFatFile(v, pszOutPath, dwFirstCluster, ullSize, dwFlags, pOld, pFindings, pfn, pCtx),
                  pdwFailure);
}

bool CTarvik::FindByFileName(CString strDirPath, const WCHAR* pszName, ULONGLONG ullDirMft, ULONGLONG* pullFound,
                             FileInfoNtfsCallback pfn, void* pCtx)
{
    // Without a loaded MFT, nothing can be looked up.
    if (!ntfs.HasMft())
        return false;
    return ntfs.FindByFileName(strDirPath, pszName, ullDirMft, pullFound, pfn, pCtx);
}

// Opens the exFAT object without changing nFileSystem or forgetting earlier results, so the other
// calls reach it only while the code is already exFAT.
bool CTarvik::InitFatEx(const WCHAR* pszPath) { return exFat.OpenExFatVolume(pszPath); }
