/*
 * A scripted engine behind the engine's function table: FakeEngineFunctions hands out functions
 * that read one global FakeEngine script and append to a mutex-guarded event log. FakeInitTvEngine
 * stores the file-system code and volume path, and the later calls check them. Folder listings
 * walk mapFolders by folder key and report each entry through ReportFat or ReportNtfs, which first
 * run the per-entry hook and bump the count. Sweeps and MFT scans go through FakeReads, which
 * steps through nReads reads with the caller's progress callback and reports the entries after the
 * first read. Tests call ResetFakeEngine between cases to restore the defaults and empty the log.
 */
#include "FakeEngine.h"

#include <mutex>

namespace {

// The only engine state: every fake function reads it, tests edit it through Fake(), and
// ResetFakeEngine replaces it.
FakeEngine g_fake;
// Written by the engine's thread and by the test's progress host, so every append goes through
// g_csLog.
std::vector<std::string> g_vecLog;
std::mutex g_csLog;

CString Wide(const std::basic_string<WCHAR>& s) { return CString(s.c_str(), int(s.size())); }
CString Wide(const std::string& s) { return CString::FromUtf8(s.c_str()); }

// exFAT counts here for listings, but Sweep and FakeTvFatDirectory accept only FAT16 and FAT32.
bool IsFatCode(int n) { return n == FS_FAT16 || n == FS_FAT32 || n == FS_EXFAT; }

void BeforeEntry()
{
    // The hook sees the count before this entry, so the first entry passes 0.
    if (g_fake.fnBeforeEntry)
        g_fake.fnBeforeEntry(g_fake.nEntriesReported);
    ++g_fake.nEntriesReported;
}

void ReportFat(const FakeEntry& e, const CString& strPath, FileInfoFatCallback pfn, void* pCtx)
{
    BeforeEntry();
    // With no callback the entry is still counted and the hook still runs, so the entry numbering
    // stays the same.
    if (!pfn)
        return;
    // Zero-initialised, so any field not set below reaches the callback as zero.
    _FileInfoFat rec = {};
    rec.dwParentCluster = e.dwParentCluster;
    rec.dwDirCluster = e.dwDirCluster;
    // The 64-bit id is cut to 32 bits for the first cluster.
    rec.dwFirstCluster = DWORD(e.ullId);
    rec.dwState = e.bDeleted ? FILE_STATE_DELETED : FILE_STATE_PRESENT;
    rec.dwKind = e.bDir ? FILE_KIND_DIRECTORY : FILE_KIND_FILE;
    rec.dwAttributes = e.bDir ? 0x10 : 0x20;
    rec.ullSize = e.ullSize;
    // Every FAT record carries the same fixed timestamp.
    rec.bySecond = 4;
    rec.byMinute = 3;
    rec.byHour = 2;
    rec.byDay = 1;
    rec.byMonth = 7;
    rec.wYear = 2009;
    rec.strPath = strPath;
    pfn(rec, pCtx);
}

void ReportNtfs(const FakeEntry& e, const CString& strPath, FileInfoNtfsCallback pfn, void* pCtx)
{
    BeforeEntry();
    if (!pfn)
        return;
    // No time or parent MFT number is set, so both stay zero.
    _FileInfoNtfs rec = {};
    rec.ullMftNumber = e.ullId;
    rec.dwState = e.bDeleted ? FILE_STATE_DELETED : FILE_STATE_PRESENT;
    rec.dwKind = e.bDir ? FILE_KIND_DIRECTORY : FILE_KIND_FILE;
    rec.ullSize = e.ullSize;
    rec.strPath = strPath;
    pfn(rec, pCtx);
}

void ListFat(ULONGLONG ullFolder, const CString& strDir, FileInfoFatCallback pfn, void* pCtx)
{
    // A copy: a callback may look at the script while the walk goes on.
    std::vector<FakeEntry> vec = g_fake.volume.mapFolders[ullFolder];
    for (const FakeEntry& e : vec)
        ReportFat(e, strDir + W("\\") + Wide(e.strName), pfn, pCtx);
}

void ListNtfs(ULONGLONG ullFolder, const CString& strDir, FileInfoNtfsCallback pfn, void* pCtx)
{
    std::vector<FakeEntry> vec = g_fake.volume.mapFolders[ullFolder];
    for (const FakeEntry& e : vec)
        ReportNtfs(e, strDir + W("\\") + Wide(e.strName), pfn, pCtx);
}

// The reads of a sweep or an MFT scan, each logged as "read": the caller's
// progress callback (or none) is asked before each, and an answer of 0 ends
// the call with false. fnFirst reports the entries after the first read.
bool FakeReads(SweepProgressCallback pfnProgress, void* pCtx, const std::function<void()>& fnFirst)
{
    // With the default nReads of 2, progress is asked with (2, 2), then (2, 1), and the entries
    // come after the first "read" is logged. With 0 reads, nothing is reported and the call
    // returns true.
    const int nReads = g_fake.volume.nReads;
    for (int i = 0; i < nReads; ++i) {
        if (g_fake.fnBeforeRead)
            g_fake.fnBeforeRead(i);
        // A 0 answer stops the call before read i is logged, so cancelling at i = 0 reports no
        // entries.
        if (pfnProgress && pfnProgress(pCtx, ULONGLONG(nReads), ULONGLONG(nReads - i)) == 0)
            return false;
        LogEvent("read");
        if (i == 0)
            fnFirst();
    }
    return true;
}

bool FakeInitTvEngine(int nCode, const WCHAR* pszPath)
{
    LogEvent("InitTvEngine " + std::to_string(nCode) + " " + U8(CString(pszPath)));
    // An unknown code returns false before anything is stored, so an earlier init's code and path
    // stay.
    if (nCode != FS_FAT16 && nCode != FS_FAT32 && nCode != FS_EXFAT && nCode != FS_NTFS)
        return false;
    g_fake.nCode = nCode;
    g_fake.strVolumePath = pszPath;
    // The code and path are kept even when bInitResult is false; each scan checks bInitResult
    // again itself.
    return g_fake.volume.bInitResult;
}

bool FakeTvScanFatDisk(FileInfoFatCallback pfn, void* pCtx, int nCode, const WCHAR* pszPath)
{
    LogEvent("TvScanFatDisk " + std::to_string(nCode) + " " + U8(CString(pszPath)));
    // The listing runs before bListResult is returned, so entries still reach the callback when
    // the answer is false.
    if (!g_fake.volume.bInitResult || !IsFatCode(g_fake.nCode))
        return false;
    ListFat(FakeVolume::ROOT_FAT, Wide(g_fake.strVolumePath), pfn, pCtx);
    return g_fake.volume.bListResult;
}

bool Sweep(FileInfoFatCallback pfn, void* pCtx, SweepProgressCallback pfnProgress)
{
    if (!g_fake.volume.bInitResult || (g_fake.nCode != FS_FAT16 && g_fake.nCode != FS_FAT32))
        return false;
    return FakeReads(pfnProgress, pCtx, [&] {
        // Sweep entries carry their bare names, with no volume path in front.
        std::vector<FakeEntry> vec = g_fake.volume.vecSweep;
        for (const FakeEntry& e : vec)
            ReportFat(e, Wide(e.strName), pfn, pCtx);
    });
}

bool FakeTvScanFatFormatDisk(ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx)
{
    LogEvent("TvScanFatFormatDisk " + std::to_string(ullBytes));
    // No progress callback is passed, so this sweep cannot be cancelled.
    return Sweep(pfn, pCtx, nullptr);
}

bool FakeTvScanFatFormatDiskEx(ULONGLONG ullBytes, FileInfoFatCallback pfn, void* pCtx,
                               SweepProgressCallback pfnProgress)
{
    LogEvent("TvScanFatFormatDiskEx " + std::to_string(ullBytes));
    return Sweep(pfn, pCtx, pfnProgress);
}

bool FakeTvScanNtfsDisk(FileInfoNtfsCallback pfn, void* pCtx, const WCHAR* pszPath,
                        MftScanProgressCallback pfnProgress)
{
    LogEvent("TvScanNtfsDisk " + U8(CString(pszPath)));
    if (!g_fake.volume.bInitResult || g_fake.nCode != FS_NTFS)
        return false;
    return FakeReads(pfnProgress, pCtx, [&] {
        std::vector<FakeEntry> vec = g_fake.volume.vecMftScan;
        for (const FakeEntry& e : vec)
            ReportNtfs(e, Wide(g_fake.strVolumePath) + W("\\") + Wide(e.strName), pfn, pCtx);
    });
}

bool FakeTvFatDirectory(DWORD dwCluster)
{
    LogEvent("TvFatDirectory " + std::to_string(dwCluster));
    // True only for a FAT16/FAT32 folder in the script other than the root.
    return (g_fake.nCode == FS_FAT16 || g_fake.nCode == FS_FAT32) && g_fake.volume.mapFolders.count(dwCluster) &&
           dwCluster != FakeVolume::ROOT_FAT;
}

bool FakeTvSearchCluster(CString strDirPath, const WCHAR* pszName, DWORD dwCluster, DWORD*, FileInfoFatCallback pfn,
                         void* pCtx)
{
    LogEvent("TvSearchCluster " + U8(strDirPath) + " " + std::to_string(dwCluster));
    // Any lookup by name fails; only a full listing of the cluster is scripted, and the output
    // pointer is left alone.
    if (pszName || !IsFatCode(g_fake.nCode))
        return false;
    ListFat(dwCluster, strDirPath, pfn, pCtx);
    return true;
}

bool FakeTvScanNtfsEx(const WCHAR* pszDirPath, FileInfoNtfsCallback pfn, void* pCtx)
{
    LogEvent("TvScanNtfsEx " + U8(CString(pszDirPath)));
    // Unlike the disk scans, bInitResult is not checked here.
    if (g_fake.nCode != FS_NTFS)
        return false;
    ListNtfs(FakeVolume::ROOT_NTFS, CString(pszDirPath), pfn, pCtx);
    return g_fake.volume.bListResult;
}

bool FakeTvFindMftnumByFileName(CString strDirPath, const WCHAR* pszName, ULONGLONG ullDirMft, ULONGLONG*,
                                FileInfoNtfsCallback pfn, void* pCtx)
{
    LogEvent("TvFindMftnumByFileName " + U8(strDirPath) + " " + std::to_string(ullDirMft));
    // As in TvSearchCluster, a lookup by name always fails and only listing is scripted.
    if (pszName)
        return false;
    ListNtfs(ullDirMft, strDirPath, pfn, pCtx);
    return true;
}

// Not logged: it reads nothing.
bool FakeTvVolumeReadFailed() { return g_fake.volume.bReadFailed; }

} // namespace

FakeEngine& Fake() { return g_fake; }

void ResetFakeEngine()
{
    // Assigning a fresh object also drops the hooks and sets nEntriesReported back to 0.
    g_fake = FakeEngine();
    std::lock_guard<std::mutex> lock(g_csLog);
    g_vecLog.clear();
}

EngineFunctions FakeEngineFunctions()
{
    EngineFunctions fns;
    fns.pfnInitTvEngine = FakeInitTvEngine;
    fns.pfnTvScanFatDisk = FakeTvScanFatDisk;
    fns.pfnTvScanFatFormatDisk = FakeTvScanFatFormatDisk;
    fns.pfnTvScanNtfsDisk = FakeTvScanNtfsDisk;
    fns.pfnTvFatDirectory = FakeTvFatDirectory;
    fns.pfnTvSearchCluster = FakeTvSearchCluster;
    fns.pfnTvScanNtfsEx = FakeTvScanNtfsEx;
    fns.pfnTvFindMftnumByFileName = FakeTvFindMftnumByFileName;
    fns.pfnTvScanFatFormatDiskEx = FakeTvScanFatFormatDiskEx;
    fns.pfnTvVolumeReadFailed = FakeTvVolumeReadFailed;
    return fns;
}

// Returned without the lock, so read it only once the engine calls have finished.
std::vector<std::string>& EventLog() { return g_vecLog; }

void LogEvent(const std::string& str)
{
    std::lock_guard<std::mutex> lock(g_csLog);
    g_vecLog.push_back(str);
}

std::string U8(const CString& str) { return str.ToUtf8(); }
std::string U8(const std::basic_string<WCHAR>& str) { return U8(CString(str.c_str(), int(str.size()))); }
