/*
 * Runs one scan on the worker thread. Run picks the Quick or Unformatting path; each opens the
 * volume through Init and then calls the engine, whose callbacks come back through the static On*
 * functions with this object as context. Those callbacks count and show each entry, descend into
 * folders through m_descent, number the record and store it. OnReadProgress feeds the measured
 * percent. Once the engine calls are done, Run derives the ScanReach and, for an Unformatting
 * Scan, rebuilds the deleted records' paths.
 */
#include "ScanRun.h"

#include "FileSystemNames.h"
#include "FormatPaths.h"
#include "FoundRecords.h"
#include "ProgressModel.h"
#include "ScanMode.h"

CScanRun::CScanRun(const EngineFunctions& fns, const ScanJob& job, IScanProgress& progress, IScanRecords* pRecords)
    : m_fns(fns), m_job(job), m_progress(progress), m_pRecords(pRecords), m_strScanRoot(ScanRootOf(job.strRoot)),
      m_pResults(new CScanResults)
{
    m_pResults->nMode = job.nMode;
    m_pResults->nGeneration = job.nGeneration;
    m_pResults->strFileSystem = job.strFileSystem;
}

bool CScanRun::Run()
{
    if (m_job.nMode == SCAN_MODE_QUICK)
        RunQuickScan();
    else if (m_job.nMode == SCAN_MODE_FORMAT)
        RunFormatScan();
    // The read failure is queried only when the volume opened; a missing engine function counts as
    // no failure.
    const bool bReadFailed = m_bOpened && m_fns.pfnTvVolumeReadFailed && m_fns.pfnTvVolumeReadFailed();
    m_pResults->eReach = ScanReachOf(m_bInitCalled, m_bOpened, bReadFailed, m_bRootUnread);
    // A stop seen here, even after every engine call finished, discards the results: Run answers
    // false and 99 percent is not set.
    if (m_progress.IsStopRequested())
        return false;
    m_progress.SetProgress(99);
    // The paths are rebuilt only after every record is in, from the deleted list, which holds both
    // the listed and the swept records.
    if (m_job.nMode == SCAN_MODE_FORMAT)
        m_pResults->vecFormatItems = RebuildFormatPaths(m_strScanRoot, m_pResults->vecDeletedItems);
    return true;
}

bool CScanRun::Init(int nCode)
{
    // With no init function, or with a stop already requested, m_bInitCalled stays false, and
    // ScanReachOf then reports the scan as whole rather than not opened.
    m_bInitCalled = m_fns.pfnInitTvEngine && MayCallEngine();
    m_bOpened = m_bInitCalled && m_fns.pfnInitTvEngine(nCode, m_strScanRoot);
    return m_bOpened;
}

void CScanRun::RunQuickScan()
{
    m_progress.SetDivisor(QUICK_SCAN_DIVISOR);
    int nInit = FileSystemCodeOf(m_job.strFileSystem);
    // An unrecognised file-system name gives code 0, and the scan ends with nothing opened.
    if (!nInit || !Init(nInit))
        return;
    if (nInit == FS_NTFS) {
        if (m_fns.pfnTvScanNtfsEx && MayCallEngine()) {
            m_bListed = m_fns.pfnTvScanNtfsEx(m_strScanRoot, OnNtfsFileInfo, this);
            // The MFT scan below finds the deleted files all the same.
            m_bRootUnread = !m_bListed;
        }
        // Everything the MFT scan reports from here on counts as outside the live tree, so none of
        // it is marked live.
        m_descent.LeaveLiveTree();
        if (m_fns.pfnTvScanNtfsDisk && MayCallEngine()) {
            // Measured work begins only when the MFT scan is actually called; a FAT-family Quick
            // Scan keeps the timer's estimate throughout.
            BeginMeasuredWork();
            m_fns.pfnTvScanNtfsDisk(OnNtfsDeletedFileInfo, this, m_strScanRoot, OnReadProgress);
        }
        return;
    }
    if (m_fns.pfnTvScanFatDisk && MayCallEngine())
        m_bListed = m_fns.pfnTvScanFatDisk(OnFatFileInfo, this, FatScanArgument(nInit), m_strScanRoot);
}

void CScanRun::RunFormatScan()
{
    // The root listing takes a moment; the sweep's share read is the percent.
    BeginMeasuredWork();
    int nInit = FileSystemCodeOf(m_job.strFileSystem);
    // BeginMeasuredWork has already run, so a file system that cannot be swept leaves the percent
    // at 0, with no estimate moving it.
    if (!FormatScanRunsOn(nInit) || !Init(nInit))
        return;
    if (m_fns.pfnTvScanFatDisk && MayCallEngine())
        m_bListed = m_fns.pfnTvScanFatDisk(OnFatFileInfo, this, FatScanArgument(nInit), m_strScanRoot);
    // A volume of unknown size is not swept.
    if (m_job.ullTotalBytes == 0 || !MayCallEngine())
        return;
    m_descent.LeaveLiveTree();
    // The Ex variant passes OnReadProgress, so the sweep shows its share and can be paused or
    // stopped between reads. The plain variant gets no progress callback, and the percent stays at
    // 0 until Run sets 99.
    if (m_fns.pfnTvScanFatFormatDiskEx)
        m_fns.pfnTvScanFatFormatDiskEx(m_job.ullTotalBytes, OnFatFileInfo, this, OnReadProgress);
    else if (m_fns.pfnTvScanFatFormatDisk)
        m_fns.pfnTvScanFatFormatDisk(m_job.ullTotalBytes, OnFatFileInfo, this);
}

void CScanRun::CountAndShow(DWORD dwKind, const CString& strPath)
{
    if (dwKind == FILE_KIND_DIRECTORY)
        m_progress.CountFolder();
    else if (dwKind == FILE_KIND_FILE)
        m_progress.CountFile();
    m_progress.SetLastItem(NameOfPath(strPath));
}

DWORD CScanRun::OnFatFileInfo(_FileInfoFat info, void* pCtx)
{
    CScanRun& run = *static_cast<CScanRun*>(pCtx);
    // Once a stop was requested, the entry is dropped without being counted or stored; the return
    // value is 1 either way.
    if (!run.m_progress.WaitWhilePaused())
        return 1;
    if (run.m_pRecords)
        run.m_pRecords->FatRecord(info);
    run.CountAndShow(info.dwKind, info.strPath);
    if (run.m_job.nMode == SCAN_MODE_QUICK && run.MayCallEngine())
        run.m_descent.DescendFat(run.m_fns, info, OnFatFileInfo, pCtx);
    _FileInfoItem item = run.Numbered(ConvertFatFileInfo(info, run.m_job.strFileSystem));
    item.bLive = run.m_descent.IsLive(info.dwState);
    CScanResults& res = *run.m_pResults;
    res.vecAllItems.push_back(item);
    // In an Unformatting Scan every record, present or not, goes to the deleted list; in a Quick
    // Scan only the records the engine marks deleted go there.
    if (run.m_job.nMode == SCAN_MODE_FORMAT || info.dwState == FILE_STATE_DELETED)
        res.vecDeletedItems.push_back(item);
    return 1;
}

DWORD CScanRun::OnNtfsFileInfo(_FileInfoNtfs info, void* pCtx)
{
    CScanRun& run = *static_cast<CScanRun*>(pCtx);
    if (!run.m_progress.WaitWhilePaused())
        return 1;
    if (run.m_pRecords)
        run.m_pRecords->NtfsRecord(info);
    // A folder is counted before its contents are listed.
    if (info.dwKind == FILE_KIND_DIRECTORY) {
        run.m_progress.CountFolder();
        if (run.MayCallEngine())
            run.m_descent.DescendNtfs(run.m_fns, info, OnNtfsFileInfo, pCtx);
    } else if (info.dwKind == FILE_KIND_FILE) {
        run.m_progress.CountFile();
    }
    run.m_progress.SetLastItem(NameOfPath(info.strPath));
    _FileInfoItem item = run.Numbered(ConvertNtfsFileInfo(info));
    item.bLive = run.m_descent.IsLive(info.dwState);
    // The NTFS listing adds nothing to the deleted list; deleted NTFS records reach it only
    // through OnNtfsDeletedFileInfo.
    run.m_pResults->vecAllItems.push_back(item);
    return 1;
}

DWORD CScanRun::OnNtfsDeletedFileInfo(_FileInfoNtfs info, void* pCtx)
{
    CScanRun& run = *static_cast<CScanRun*>(pCtx);
    if (!run.m_progress.WaitWhilePaused())
        return 1;
    if (run.m_pRecords)
        run.m_pRecords->NtfsRecord(info);
    run.CountAndShow(info.dwKind, info.strPath);
    _FileInfoItem item = run.Numbered(ConvertNtfsFileInfo(info));
    // This runs after LeaveLiveTree, so these records are never live.
    item.bLive = run.m_descent.IsLive(info.dwState);
    run.m_pResults->vecAllItems.push_back(item);
    run.m_pResults->vecDeletedItems.push_back(item);
    return 1;
}

_FileInfoItem CScanRun::Numbered(_FileInfoItem item)
{
    // Ids start at 1 and follow the order in which records are stored, across the listing, the
    // sweep and the MFT scan of one run.
    item.nRecordId = ++m_nLastRecordId;
    return item;
}

void CScanRun::BeginMeasuredWork()
{
    // The estimate stops before the percent is set, so that it never
    // replaces it.
    m_progress.SetDivisor(NO_ESTIMATE_DIVISOR);
    // Resetting the high-water mark lets a new walk show from 0 even when an earlier one had
    // reached more.
    m_nWorkPercent = 0;
    m_progress.SetProgress(0);
}

DWORD CScanRun::OnReadProgress(void* pCtx, ULONGLONG ullTotal, ULONGLONG ullLeft)
{
    CScanRun& run = *static_cast<CScanRun*>(pCtx);
    // The sweep reads for minutes between two entries it finds: a Pause
    // holds it here, before its next read, until Continue or Stop. A stop
    // leaves the percent where it was.
    if (!run.m_progress.WaitBeforeRead())
        return 0;
    int nPercent = WorkDonePercent(ullTotal, ullLeft);
    // When the sweep rereads from the volume's start and reports 10 after 99, 10 is not above 99,
    // so the percent stays at 99.
    if (nPercent > run.m_nWorkPercent) {
        run.m_nWorkPercent = nPercent;
        run.m_progress.SetProgress(nPercent);
    }
    return 1;
}
