/*
 * Run walks the job's plan in order and reports each entry through IRecoveryProgress. RecoverOne
 * gets a platform path from the target function and calls the job's engine copy, which calls
 * OnRecoverProgress after each chunk so that a stop can end it. Each entry lands in the tally, and
 * RecoveryEndShown turns the outcome into what the window shows.
 */
#include "RecoveryRun.h"

#include <utility>

#include "ProgressModel.h"
#include "SafeNames.h"

namespace {

// A file not recovered is named by its path as listed.
const CString& ShownName(const _FileInfoItem& item) { return item.strPath.IsEmpty() ? item.strName : item.strPath; }

} // namespace

// All four copy pointers are taken whatever the file system. nCall alone picks the family, and
// RecoverOne prefers that family's Ex call when it is set.
void TakeEngineCopies(RecoveryJob& job, const CString& strFileSystem, const EngineFunctions& fns)
{
    job.nCall = RecoverCallFor(strFileSystem);
    job.pfnNtfs = fns.pfnTvNtfsRecoverData;
    job.pfnFat = fns.pfnTvFatRecoverData;
    job.pfnNtfsEx = fns.pfnTvNtfsRecoverDataEx;
    job.pfnFatEx = fns.pfnTvFatRecoverDataEx;
}

RecoveryTargetFn TargetInFolder(const CString& strFolder, std::function<bool(const CString&)> fExists)
{
    // The folder and fExists are captured by value, so the target outlives the caller's arguments.
    // The name is made safe, numbered until it is free in the folder, then put in platform form. A
    // false from any step leaves the file without a target.
    return [strFolder, fExists](const _FileInfoItem& item, CString& strPlatformPath) {
        CString strTarget;
        return ChooseFreePath(strFolder, MakeSafeFileName(item.strName), fExists, strTarget) &&
               ToPlatformPath(strTarget, strPlatformPath);
    };
}

CRecoveryRun::CRecoveryRun(const RecoveryJob& job, IRecoveryProgress& progress,
                           std::function<bool(const CString&)> fExists)
    : CRecoveryRun(job, progress, TargetInFolder(job.strFolder, std::move(fExists)))
{
}

CRecoveryRun::CRecoveryRun(const RecoveryJob& job, IRecoveryProgress& progress, RecoveryTargetFn fTarget)
    : m_job(job), m_progress(progress), m_fTarget(std::move(fTarget))
{
}

RecoveryOutcome CRecoveryRun::Run()
{
    RecoveryOutcome outcome;
    outcome.tally = CRecoveryTally(int(m_job.plan.Count()));
    const size_t nCount = m_job.plan.Count();
    for (size_t i = 0; i < nCount; ++i) {
        if (!m_progress.WaitWhilePaused()) {
            outcome.bStopped = true;
            // The current entry and every later one count as not tried: with 5 entries and a stop
            // seen at i = 2, three are added.
            for (size_t j = i; j < nCount; ++j)
                outcome.tally.AddNotTried();
            return outcome;
        }
        const RecoveryEntry& entry = m_job.plan.At(i);
        if (!entry.bHasRecord)
            continue; // counted as not recovered, with no name to show
        m_progress.SetProgress(FilesDonePercent(i, nCount));
        m_progress.SetFileIndex(int(i));
        m_progress.SetLastItem(entry.item.strName);
        // This stays unknown unless RecoverOne sets a reason. An unknown failure while a stop is
        // requested is taken as a copy cut short, not as a failed file.
        RecoverFailure eWhy = RECOVER_FAILURE_UNKNOWN;
        if (RecoverOne(entry.item, eWhy))
            outcome.tally.AddRecovered();
        else if (eWhy == RECOVER_FAILURE_UNKNOWN && m_progress.IsStopRequested())
            outcome.tally.AddNotTried(); // the stop cut its copy short
        else
            outcome.tally.AddNotRecovered(ShownName(entry.item), eWhy);
        // What a paused dialog shows: the files done so far, this one too.
        m_progress.SetProgress(FilesDonePercent(i + 1, nCount));
        m_progress.SetFileIndex(int(i + 1));
    }
    // A stop that came during the last copy counts.
    if (m_progress.IsStopRequested()) {
        outcome.bStopped = true;
        return outcome;
    }
    // Reached only when no stop was seen, so a stopped run keeps the last percent set in the loop.
    m_progress.SetProgress(100);
    return outcome;
}

bool CRecoveryRun::RecoverOne(const _FileInfoItem& item, RecoverFailure& eWhy)
{
    // With no copy call for this file system, the file fails and its reason stays unknown.
    if (m_job.nCall == RECOVER_CALL_NONE)
        return false;
    CString strPlatform;
    if (!m_fTarget(item, strPlatform)) {
        eWhy = RECOVER_FAILURE_NO_TARGET_NAME;
        return false;
    }
    const ULONGLONG ullMft = item.ullMftNumber, ullSize = item.ullFileSize;
    const DWORD dwFirst = item.nFirstCluster;
    DWORD dwWhy = RECOVER_FAILURE_UNKNOWN;
    bool bDone = false;
    if (m_job.nCall == RECOVER_CALL_NTFS) {
        // NTFS copies by MFT record number. The Ex call is also told whether the record is live
        // and may put a reason in dwWhy.
        if (m_job.pfnNtfsEx)
            bDone = m_job.pfnNtfsEx(strPlatform, ullMft, item.bLive, OnRecoverProgress, this, &dwWhy);
        else if (m_job.pfnNtfs)
            bDone = m_job.pfnNtfs(strPlatform, ullMft, OnRecoverProgress, this);
    } else if (m_job.pfnFatEx) {
        // Any call other than NTFS takes the FAT path, by first cluster and size. The record's own
        // flags go back to the engine, with FAT_COPY_LIVE added for a live record.
        const DWORD dwFlags = item.dwRecordFlags | (item.bLive ? FAT_COPY_LIVE : 0);
        bDone = m_job.pfnFatEx(strPlatform, dwFirst, ullSize, dwFlags, OnRecoverProgress, this, &dwWhy);
    } else if (m_job.pfnFat) {
        bDone = m_job.pfnFat(strPlatform, dwFirst, ullSize, OnRecoverProgress, this);
    }
    // A reason outside the known range is dropped and eWhy stays unknown. The plain calls are not
    // given dwWhy, so it stays unknown after them too.
    if (!bDone && dwWhy <= RECOVER_FAILURE_LAST)
        eWhy = RecoverFailure(dwWhy);
    return bDone;
}

DWORD CRecoveryRun::OnRecoverProgress(ULONGLONG, void* pCtx)
{
    IRecoveryProgress& progress = static_cast<CRecoveryRun*>(pCtx)->m_progress;
    progress.ChunkCopied();
    // ChunkCopied runs first, then the stop request is read. The answer is 1 to go on and 0 once a
    // stop is requested; the bytes-left argument is not used.
    return progress.IsStopRequested() ? 0 : 1;
}

RecoveryEnd RecoveryEndShown(const RecoveryOutcome& outcome, bool bWindowEnding)
{
    RecoveryEnd end;
    // A window that is ending gets the default end: no summary, no warning, no folder opened.
    if (bWindowEnding)
        return end;
    end.strSummary = RecoverySummary(outcome.tally, outcome.bStopped);
    end.bWarning = outcome.tally.FailedCount() > 0;
    // A folder with nothing new in it is not worth a window.
    end.bOpenFolder = !outcome.bStopped && outcome.tally.Recovered() > 0;
    return end;
}
