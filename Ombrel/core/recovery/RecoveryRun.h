// A recovery as its worker runs it: for each chosen file, in order, the
// wait while paused, the percent (the share of files done), the file's
// place and name shown, a safe and free name in the target folder, and the
// engine's copy; a stop ends the run before the next file and, through the
// copy's progress callback, before the next chunk of the file being copied.
// The worker owns nothing of the window: it reads its own copy of the job,
// reports through IRecoveryProgress and hands back what it did.
#pragma once

#include <functional>

#include "EngineFunctions.h"
#include "RecoveryPlan.h"

// Taken on the user-interface thread before the worker starts.
struct RecoveryJob {
    CRecoveryPlan plan;
    CString strFolder; // the target folder the user chose
    RecoverCall nCall = RECOVER_CALL_NONE;
    PFN_TvNtfsRecoverData pfnNtfs = nullptr;
    PFN_TvFatRecoverData pfnFat = nullptr;
    // Taken before the two above where the engine has them: they are told
    // whether each record is live, and say when a file is overwritten.
    PFN_TvNtfsRecoverDataEx pfnNtfsEx = nullptr;
    PFN_TvFatRecoverDataEx pfnFatEx = nullptr;
};

// The copy calls of the engine for a scan of that file system.
void TakeEngineCopies(RecoveryJob& job, const CString& strFileSystem, const EngineFunctions& fns);

// What a finished or stopped recovery hands back; the tally names the files
// not recovered and counts those a stop left untried.
struct RecoveryOutcome {
    CRecoveryTally tally{0};
    bool bStopped = false; // a stop was seen: no further file was taken
};

// The shared progress state as a recovery worker sees it.
class IRecoveryProgress {
public:
    // Waits while paused; false once a stop was requested.
    virtual bool WaitWhilePaused() = 0;
    virtual bool IsStopRequested() = 0;
    virtual void SetProgress(int nPercent) = 0;
    // The index, from 0, of the file taken up.
    virtual void SetFileIndex(int nIndex) = 0;
    virtual void SetLastItem(const CString& strItem) = 0;
    // After each chunk a copy writes, before the stop request is read.
    virtual void ChunkCopied() {}

protected:
    ~IRecoveryProgress() = default;
};

// Where a file is written: the path as the platform takes it; false when
// the file cannot be given one (it is then not recovered).
using RecoveryTargetFn = std::function<bool(const _FileInfoItem& item, CString& strPlatformPath)>;

// The program's target: the file's safe name in the job's folder, made
// free; fExists tells whether a path there is taken already.
RecoveryTargetFn TargetInFolder(const CString& strFolder, std::function<bool(const CString&)> fExists);

class CRecoveryRun {
public:
    // fExists: whether a path in the target folder is taken already.
    CRecoveryRun(const RecoveryJob& job, IRecoveryProgress& progress, std::function<bool(const CString&)> fExists);
    // fTarget: where each file is written (the job's folder is not used).
    CRecoveryRun(const RecoveryJob& job, IRecoveryProgress& progress, RecoveryTargetFn fTarget);

    // Copies the files of the job; 100 percent when no stop was seen.
    RecoveryOutcome Run();

    // The engine's progress callback; the context is the CRecoveryRun. It
    // answers 0 once a stop has been requested, which ends the copy before
    // its next chunk and removes the half-written file.
    static DWORD OnRecoverProgress(ULONGLONG ullBytesLeft, void* pCtx);

private:
    bool RecoverOne(const _FileInfoItem& item, RecoverFailure& eWhy);

    RecoveryJob m_job;
    IRecoveryProgress& m_progress;
    RecoveryTargetFn m_fTarget;
};

// What the window shows when a recovery has ended.
struct RecoveryEnd {
    CString strSummary; // empty: no message
    bool bWarning = false; // files were not recovered (not only a stop)
    bool bOpenFolder = false;
};

// The summary of a stop and of the files not recovered, and the folder
// opened when the run was not stopped and copied a file. A window that has
// begun to end shows nothing.
RecoveryEnd RecoveryEndShown(const RecoveryOutcome& outcome, bool bWindowEnding);
