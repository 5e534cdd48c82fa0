// Recovery of the ticked files, or of one row, into a folder the user
// picks. The records are taken on this thread before the worker starts;
// the worker runs its own copy of the job (CRecoveryRun) and hands its
// outcome back in one posted message; the end is shown on this thread.
#include "CMainDlg.h"

#include <memory>

#include "CIngDlg.h"
#include "Globals.h"
#include "ProgressState.h"
#include "RecoveryRun.h"
#include "SafeNames.h"
#include "ShellSeams.h"
#include "StartupSeams.h"
#include "ScannedVolume.h"
#include "UsageStatistics.h"

namespace {

const WCHAR PICK_TITLE[] = L"Please choose position that save file:";
const WCHAR ON_SCANNED_DRIVE_TEXT[] =
    L"This folder is on the drive that is being recovered. Saving there would overwrite the files "
    L"that are being recovered. Please choose a folder on another drive.";

// Test builds: with OMBREL_TEST_SLOW_COPY=1 every chunk of a copy takes
// this long, so that a test can stop or close while a large file is copied.
const DWORD SLOW_COPY_CHUNK_MS = 250;

// A name that cannot be examined counts as taken: nothing is ever replaced.
bool TargetExists(const CString& strPath)
{
    CString strPlatform;
    if (!ToPlatformPath(strPath, strPlatform))
        return true;
    if (::GetFileAttributesW(strPlatform) != INVALID_FILE_ATTRIBUTES)
        return true;
    DWORD dwError = ::GetLastError();
    return dwError != ERROR_FILE_NOT_FOUND && dwError != ERROR_PATH_NOT_FOUND;
}

// The shared progress state, as the recovery worker reports to it.
class CSharedRecoveryProgress : public IRecoveryProgress {
public:
    CSharedRecoveryProgress() : m_bSlow(SeamFlag(L"OMBREL_TEST_SLOW_COPY")) {}
    bool WaitWhilePaused() override { return ::WaitWhilePaused(); }
    bool IsStopRequested() override { return g_bStopRequested.load() != 0; }
    void SetProgress(int nPercent) override { g_nProgress = nPercent; }
    void SetFileIndex(int nIndex) override { g_nFileCount = nIndex; }
    void SetLastItem(const CString& strItem) override { ::SetLastItem(strItem); }
    void ChunkCopied() override
    {
        if (m_bSlow)
            ::Sleep(SLOW_COPY_CHUNK_MS);
    }

private:
    bool m_bSlow;
};

struct CRecoverThreadParam {
    RecoveryJob job;
    HWND hMainWnd;
};

DWORD WINAPI RecoverThreadProc(void* pParam)
{
    std::unique_ptr<CRecoverThreadParam> pJob(static_cast<CRecoverThreadParam*>(pParam));
    CSharedRecoveryProgress progress;
    CRecoveryRun run(pJob->job, progress, TargetExists);
    std::unique_ptr<RecoveryOutcome> pOutcome(new RecoveryOutcome(run.Run()));
    SeamTrace(L"recovery ends %d of %d stopped %d", pOutcome->tally.Total() - pOutcome->tally.FailedCount(),
              pOutcome->tally.Total(), int(pOutcome->bStopped));
    if (::PostMessageW(pJob->hMainWnd, WM_RECOVER_DONE, 0, LPARAM(pOutcome.get())))
        pOutcome.release(); // the window owns it now
    return 1;
}

} // namespace

int CMainDlg::OnRecoverThisOne(int nRow)
{
    vecRecoverOneRows.assign(1, nRow);
    bRecoverOne = 1;
    OnRecover();
    return 0;
}

bool CMainDlg::PickRecoverFolder()
{
    CString strScannedRoot = vecSelectedDrive.empty() ? CString() : vecSelectedDrive[0].strRoot;
    for (;;) {
        CString strFolder;
        if (!BrowseForFolder(m_hWnd, PICK_TITLE, strFolder))
            return false;
        // Writing there would overwrite the very clusters being recovered,
        // whatever name leads there.
        if (!IsPathOnScannedVolume(strFolder, strScannedRoot)) {
            strRecoverFolder = strFolder;
            return true;
        }
        ::MessageBoxW(m_hWnd, ON_SCANNED_DRIVE_TEXT, MESSAGE_TITLE, MB_OK | MB_ICONWARNING);
        if (bEnding)
            return false;
    }
}

void CMainDlg::OnRecover()
{
    // One worker at a time, and nothing starts once the window has begun to
    // end. The scan whose results are shown may still be ending its thread:
    // the click waits for that. A scan's worker that has handed nothing
    // over hides the results page, Recover with it.
    WorkerStart eStart = WorkerStartNow(bEnding, bRecovering);
    if (eStart == WORKER_START_REFUSED) {
        SeamTrace(L"recover refused");
        bRecoverOne = 0;
        return;
    }
    bRecovering = true;
    // Every ticked file of the results, wherever it is listed; after an
    // Unformatting Scan the results are the placed records.
    const std::vector<_FileInfoItem>& vecResults = nScanMode == SCAN_MODE_FORMAT ? vecFormatItems : vecAllItems;
    CRecoveryPlan plan = bRecoverOne ? CRecoveryPlan::FromRows(vecRecoverOneRows, g_vecShownItems)
                                     : CRecoveryPlan::FromFiles(fileTicks.TickedFiles(vecResults));
    bRecoverOne = 0; // "Recover This One" holds for this one start
    if (eStart == WORKER_START_AFTER_END) {
        SeamTrace(L"worker awaited before a recovery");
        WaitForEndingWorker(m_hWnd);
        // The close can come meanwhile.
        if (bEnding) {
            bRecovering = false;
            return;
        }
    }
    // No file chosen (none ticked, or "Recover This One" on a folder row of
    // find results): no usage event, no picker, no Explorer.
    if (plan.IsEmpty()) {
        bRecovering = false;
        return;
    }
    RecordUsageEvent(L"recovery", folderWrites);
    // The close can come while the picker is open.
    if (!PickRecoverFolder() || bEnding || !StartRecoveryWorker(plan)) {
        bRecovering = false;
        return;
    }
    {
        CIngDlg dlg;
        dlg.nMode = ING_RECOVER;
        dlg.DoModal(m_hWnd);
    }
    // After Stop the worker still ends the chunk it copies, removes the
    // half file and hands its outcome over.
    ::EnableWindow(m_hWnd, FALSE);
    WaitForWorker();
    ::EnableWindow(m_hWnd, TRUE);
    TakePostedHandOver(WM_RECOVER_DONE);
    ShowRecoveryEnd();
    bRecovering = false;
}

bool CMainDlg::StartRecoveryWorker(const CRecoveryPlan& plan)
{
    std::unique_ptr<CRecoverThreadParam> pParam(new CRecoverThreadParam);
    pParam->job.plan = plan;
    pParam->job.strFolder = strRecoverFolder;
    TakeEngineCopies(pParam->job, strFileSystem, engine);
    pParam->hMainWnd = m_hWnd;
    pRecoverOutcome.reset();
    ResetProgress();
    return StartWorkerThread(RecoverThreadProc, pParam);
}

LRESULT CMainDlg::OnRecoverDoneMessage(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    pRecoverOutcome.reset(reinterpret_cast<RecoveryOutcome*>(lParam));
    MarkWorkerHandedOver();
    return 0;
}

void CMainDlg::ShowRecoveryEnd()
{
    std::unique_ptr<RecoveryOutcome> pOutcome = std::move(pRecoverOutcome);
    if (!pOutcome)
        return;
    RecoveryEnd end = RecoveryEndShown(*pOutcome, bEnding);
    if (!end.strSummary.IsEmpty())
        ::MessageBoxW(m_hWnd, end.strSummary, MESSAGE_TITLE, MB_OK | (end.bWarning ? MB_ICONWARNING : MB_ICONINFORMATION));
    // The close can come while the summary is up.
    if (end.bOpenFolder && !bEnding)
        ShellOpen(nullptr, L"explore", strRecoverFolder, SW_SHOWNORMAL);
}
