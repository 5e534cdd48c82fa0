// Recovery of the checked files, or of one row, into a folder the user
// picks. The records are taken from the rows on this thread before the
// worker starts; the worker copies each under a safe, free name and
// counts what it could not bring back; the end is shown on this thread.
#include "CMainDlg.h"

#include "CIngDlg.h"
#include "Globals.h"
#include "ProgressState.h"
#include "SafeNames.h"
#include "ShellSeams.h"
#include "TargetVolume.h"
#include "UsageStatistics.h"

namespace {

const WCHAR PICK_TITLE[] = L"Please choose position that save file:";
const WCHAR ON_SCANNED_DRIVE_TEXT[] =
    L"This folder is on the drive that is being recovered. Saving there would overwrite the files "
    L"that are being recovered. Please choose a folder on another drive.";
const WCHAR MESSAGE_TITLE[] = L"Ombrel";

DWORD OnRecoverProgress(ULONGLONG, void*)
{
    return 1;
}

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

bool RecoverOne(const CMainDlg::RecoveryJob& job, const _FileInfoItem& item, void* pCtx)
{
    if (job.nCall == RECOVER_CALL_NONE)
        return false;
    CString strTarget, strPlatform;
    if (!ChooseFreePath(job.strFolder, MakeSafeFileName(item.strName), TargetExists, strTarget) ||
        !ToPlatformPath(strTarget, strPlatform))
        return false;
    if (job.nCall == RECOVER_CALL_NTFS)
        return job.pfnNtfs && job.pfnNtfs(strPlatform, item.ullMftNumber, OnRecoverProgress, pCtx);
    return job.pfnFat && job.pfnFat(strPlatform, item.nFirstCluster, item.ullFileSize, OnRecoverProgress, pCtx);
}

} // namespace

int CMainDlg::OnRecoverThisOne(int nRow)
{
    vecRecoverOneRows.assign(1, nRow);
    bRecoverOne = 1;
    OnRecover();
    return 0;
}

void CMainDlg::GetCheckedRows(std::vector<int>& vecRows)
{
    vecRows.clear();
    int nRows = int(lstFiles.SendMessage(LVM_GETITEMCOUNT));
    for (int nRow = 0; nRow < nRows; ++nRow)
        if (lstFiles.GetCheck(nRow))
            vecRows.push_back(nRow);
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
        if (!IsFolderOnScannedVolume(strFolder, strScannedRoot)) {
            strRecoverFolder = strFolder;
            return true;
        }
        ::MessageBoxW(m_hWnd, ON_SCANNED_DRIVE_TEXT, MESSAGE_TITLE, MB_OK | MB_ICONWARNING);
    }
}

void CMainDlg::OnRecover()
{
    // One worker at a time: also a stopped scan still ending its engine call.
    if (bRecovering || IsWorkerRunning()) {
        bRecoverOne = 0;
        return;
    }
    bRecovering = true;
    std::vector<int> vecRows;
    if (bRecoverOne)
        vecRows = vecRecoverOneRows;
    else
        GetCheckedRows(vecRows);
    bRecoverOne = 0; // "Recover This One" holds for this one start
    CRecoveryPlan plan = CRecoveryPlan::FromRows(vecRows, g_vecShownItems);
    // No file among the rows (none checked, or only folder rows of find
    // results): no usage event, no picker, no Explorer.
    if (plan.IsEmpty()) {
        bRecovering = false;
        return;
    }
    RecordUsageEvent(L"recovery");
    if (!PickRecoverFolder()) {
        bRecovering = false;
        return;
    }

    jobRecover = RecoveryJob();
    jobRecover.plan = plan;
    jobRecover.strFolder = strRecoverFolder;
    jobRecover.nCall = RecoverCallFor(strFileSystem);
    jobRecover.pfnNtfs = engine.pfnTvNtfsRecoverData;
    jobRecover.pfnFat = engine.pfnTvFatRecoverData;
    jobRecover.tally = CRecoveryTally(int(plan.Count()));
    ResetProgress();
    HANDLE hThread = ::CreateThread(nullptr, 0, RecoverThreadProc, this, 0, nullptr);
    if (!hThread) {
        bRecovering = false;
        return;
    }
    SetWorkerThread(hThread);
    {
        CIngDlg dlg;
        dlg.nMode = ING_RECOVER;
        dlg.DoModal(m_hWnd);
    }
    // After a stop the copy in progress still runs to its end.
    ::EnableWindow(m_hWnd, FALSE);
    WaitForWorker();
    ::EnableWindow(m_hWnd, TRUE);

    const CRecoveryTally& tally = jobRecover.tally;
    CString strSummary = RecoverySummary(tally.FailedCount(), tally.Total());
    if (!strSummary.IsEmpty())
        ::MessageBoxW(m_hWnd, strSummary, MESSAGE_TITLE, MB_OK | MB_ICONWARNING);
    if (!jobRecover.bStopped)
        ShellOpen(nullptr, L"explore", strRecoverFolder, SW_SHOWNORMAL);
    bRecovering = false;
}

DWORD WINAPI CMainDlg::RecoverThreadProc(void* pParam)
{
    static_cast<CMainDlg*>(pParam)->RunRecovery();
    return 1;
}

void CMainDlg::RunRecovery()
{
    RecoveryJob& job = jobRecover;
    int nStep = job.plan.Step();
    for (size_t i = 0; i < job.plan.Count(); ++i) {
        if (!WaitWhilePaused()) {
            job.bStopped = true;
            return;
        }
        const RecoveryEntry& entry = job.plan.At(i);
        if (!entry.bHasRecord)
            continue;
        g_nProgress = AdvancePercent(g_nProgress, nStep);
        g_nFileCount = int(i);
        SetLastItem(entry.item.strName);
        if (RecoverOne(job, entry.item, this))
            job.tally.AddRecovered();
    }
    if (g_bStopRequested) {
        job.bStopped = true;
        return;
    }
    g_nProgress = 100;
}
