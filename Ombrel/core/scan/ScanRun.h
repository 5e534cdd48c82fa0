// A scan as its worker runs it: which engine calls, in which order and with
// which codes; what each entry callback counts, shows, enters and keeps;
// the placement of an Unformatting Scan's records. The worker owns nothing
// of the window: it reads a snapshot of its job, reports through
// IScanProgress and hands its results over when its engine calls are done.
#pragma once

#include <memory>
#include <vector>

#include "EngineFunctions.h"
#include "FileInfoItem.h"
#include "ScanDescent.h"
#include "ScanJob.h"
#include "ScanReach.h"

// What a finished scan hands over.
struct CScanResults {
    int nMode = 0;
    unsigned nGeneration = 0;
    CString strFileSystem;
    std::vector<_FileInfoItem> vecFormatItems;
    std::vector<_FileInfoItem> vecDeletedItems;
    std::vector<_FileInfoItem> vecAllItems;
    ScanReach eReach = SCAN_REACH_WHOLE; // whether the scan read all it meant to
};

// The shared progress state as a worker sees it.
class IScanProgress {
public:
    // Waits while paused; false once a stop was requested.
    virtual bool WaitWhilePaused() = 0;
    // The same before each read of a sweep or an MFT scan, which may come
    // thousands of times between two entries.
    virtual bool WaitBeforeRead() { return WaitWhilePaused(); }
    virtual bool IsStopRequested() = 0;
    virtual void CountFolder() = 0;
    virtual void CountFile() = 0;
    virtual void SetLastItem(const CString& strItem) = 0;
    virtual void SetDivisor(ULONGLONG ullTicksPerPercent) = 0;
    virtual void SetProgress(int nPercent) = 0;

protected:
    ~IScanProgress() = default;
};

// Sees each engine record as the engine reports it, before a folder is
// entered: the order of a listing (tvdump prints it).
class IScanRecords {
public:
    virtual void FatRecord(const _FileInfoFat& info) = 0;
    virtual void NtfsRecord(const _FileInfoNtfs& info) = 0;

protected:
    ~IScanRecords() = default;
};

class CScanRun {
public:
    CScanRun(const EngineFunctions& fns, const ScanJob& job, IScanProgress& progress,
             IScanRecords* pRecords = nullptr);

    // Runs the engine calls of the job. False when a stop was seen: then
    // nothing is to be handed over. True: 99 percent is set and the
    // results are ready.
    bool Run();
    // The engine opened the volume as the job's file system.
    bool VolumeOpened() const { return m_bOpened; }
    // The engine's listing of the scanned folder answered true: the volume
    // reads as the job's file system.
    bool FolderListed() const { return m_bListed; }
    // NTFS: the volume opened, its MFT was scanned, but the root folder's
    // listing answered false: the listing is incomplete.
    bool RootUnread() const { return m_bOpened && m_bRootUnread; }
    std::unique_ptr<CScanResults> TakeResults() { return std::move(m_pResults); }

    // The engine's callbacks; the context is the CScanRun.
    static DWORD OnFatFileInfo(_FileInfoFat info, void* pCtx);
    static DWORD OnNtfsFileInfo(_FileInfoNtfs info, void* pCtx);
    static DWORD OnNtfsDeletedFileInfo(_FileInfoNtfs info, void* pCtx);
    // The progress callback of the sweep and of the MFT scan, which read the
    // whole volume or MFT whether or not they find anything: it holds the
    // engine while the scan is paused, answers 0 once a stop was requested,
    // which ends the engine's call, and else shows the share read.
    static DWORD OnReadProgress(void* pCtx, ULONGLONG ullTotal, ULONGLONG ullLeft);

private:
    void RunQuickScan();
    void RunFormatScan();
    bool Init(int nCode);
    // Every engine call is preceded by this test.
    bool MayCallEngine() { return !m_progress.IsStopRequested(); }
    void CountAndShow(DWORD dwKind, const CString& strPath);
    // From here on the percent is the share of the walk read (the sweep's
    // bytes, the MFT's records), not the dialog's estimate: it starts at 0.
    void BeginMeasuredWork();
    // The record with the next id of this scan.
    _FileInfoItem Numbered(_FileInfoItem item);

    EngineFunctions m_fns;
    ScanJob m_job;
    IScanProgress& m_progress;
    IScanRecords* m_pRecords;
    bool m_bInitCalled = false;
    bool m_bOpened = false;
    bool m_bListed = false;
    bool m_bRootUnread = false;
    CString m_strScanRoot;
    CScanDescent m_descent;
    std::unique_ptr<CScanResults> m_pResults;
    DWORD m_nLastRecordId = 0;
    // The most of the walk read so far, in percent: the sweep looks at what
    // it found from the volume's start again once it has read it all, and
    // the percent shown never goes back for that.
    int m_nWorkPercent = 0;
};
