// The scan workers, their engine callbacks and the hand-over of their
// results to the user-interface thread. What the worker does is decided in
// CScanRun; here it gets its thread, its snapshot and its way back.
#include <memory>

#include "CMainDlg.h"
#include "ProgressState.h"
#include "ResultsPage.h"
#include "ScanMode.h"
#include "StartupSeams.h"

#ifdef OMBREL_TEST_SEAMS
#include "TestDriveSeam.h"
#endif

namespace {

// Deep folder trees descend inside the engine's callbacks, one engine walk
// and one callback frame per level.
const SIZE_T SCAN_THREAD_STACK = 16 * 1024 * 1024;

// Test builds: with OMBREL_TEST_SLOW_SCAN=1 every entry takes this long,
// so that a test can pause, stop or close while a scan runs.
const DWORD SLOW_SCAN_ENTRY_MS = 150;
#ifdef OMBREL_TEST_SEAMS
// Test builds: OMBREL_TEST_SCAN_END_EVENT names an event that the worker's
// thread waits for after its hand-over (for this long at most), as a
// thread held up in its end would, so that a test can click on the results
// page while the worker still ends.
const DWORD TEST_SCAN_END_WAIT_MS = 20000;

void WaitForTestScanEnd()
{
    WCHAR szName[MAX_PATH] = {};
    DWORD cch = ::GetEnvironmentVariableW(L"OMBREL_TEST_SCAN_END_EVENT", szName, MAX_PATH);
    if (cch == 0 || cch >= MAX_PATH)
        return;
    CKernelHandle event(::OpenEventW(SYNCHRONIZE, FALSE, szName));
    if (event.IsOwned())
        ::WaitForSingleObject(event, TEST_SCAN_END_WAIT_MS);
}
#endif

// The shared progress state, as the worker reports to it.
class CSharedProgress : public IScanProgress {
public:
    CSharedProgress() : m_bSlow(SeamFlag(L"OMBREL_TEST_SLOW_SCAN")) {}
    bool WaitWhilePaused() override
    {
        if (m_bSlow)
            ::Sleep(SLOW_SCAN_ENTRY_MS);
        return ::WaitWhilePaused();
    }
    // Not slowed: the seam slows each entry, not each read.
    bool WaitBeforeRead() override
    {
        bool bGoOn = ::WaitWhilePaused();
        // Test builds: every 64th read let through is traced with the
        // percent shown, so that a test can tell that a paused sweep reads
        // nothing and what share it had read.
        if (bGoOn && m_nReads++ % SWEEP_READS_TRACED == 0)
            SeamTrace(L"sweep read %u at %d%%", m_nReads, g_nProgress.load());
        return bGoOn;
    }
    bool IsStopRequested() override { return g_bStopRequested.load() != 0; }
    void CountFolder() override { ++g_nFolderCount; }
    void CountFile() override { ++g_nFileCount; }
    void SetLastItem(const CString& strItem) override { ::SetLastItem(strItem); }
    void SetDivisor(ULONGLONG ullTicks) override { g_ullProgressDivisor = ullTicks; }
    void SetProgress(int nPercent) override { g_nProgress = nPercent; }

private:
    static const unsigned SWEEP_READS_TRACED = 64;
    bool m_bSlow;
    unsigned m_nReads = 0;
};

struct CScanThreadParam {
    EngineFunctions fns;
    ScanJob job;
    HWND hMainWnd;
};

DWORD WINAPI ScanThreadProc(void* pParam)
{
    std::unique_ptr<CScanThreadParam> pJob(static_cast<CScanThreadParam*>(pParam));
    CSharedProgress progress;
    CScanRun run(pJob->fns, pJob->job, progress);
    if (!run.Run()) {
        SeamTrace(L"scan worker stopped");
        return 1;
    }
    std::unique_ptr<CScanResults> pResults = run.TakeResults();
    // Once a stop was seen nothing is handed over.
    if (g_bStopRequested.load())
        return 1;
    if (::PostMessageW(pJob->hMainWnd, WM_SCAN_DONE, WPARAM(pJob->job.nMode), LPARAM(pResults.get())))
        pResults.release(); // the window owns them now
#ifdef OMBREL_TEST_SEAMS
    WaitForTestScanEnd();
#endif
    return 1;
}

// The volume's size for the sweep and the ticks per percent.
ULONGLONG VolumeTotalBytes(const DriveInfo& drive)
{
#ifdef OMBREL_TEST_SEAMS
    // Wine describes the host's disk for a mapped image.
    TestDrive testDrive;
    if (drive.strRoot.GetLength() > 0 && FindTestDrive(drive.strRoot[0], testDrive) && testDrive.ullTotalBytes)
        return testDrive.ullTotalBytes;
#endif
    ULARGE_INTEGER free = {}, total = {};
    BOOL bOk = ::GetDiskFreeSpaceExW(VolumeQueryRoot(drive.strRoot), &free, &total, nullptr);
    return FormatScanTotal(bOk != FALSE, total.QuadPart, drive.dTotalGB);
}

class CMainResultsView : public IResultsPageView {
public:
    explicit CMainResultsView(CMainDlg& dlg) : m_dlg(dlg) {}
    void SetItemVisible(int nId, bool b) override { m_dlg.SetItemVisible(UINT(nId), b); }
    void SetItemCheck(int nId, bool b) override { m_dlg.SetItemCheck(UINT(nId), b); }
    void EnableItem(int nId) override { m_dlg.EnableItem(UINT(nId)); }
    void DisableItem(int nId) override { m_dlg.DisableItem(UINT(nId)); }
    void SetItemAttribute(int nId, const char* pszName, const char* pszValue) override
    {
        m_dlg.SetItemAttribute(UINT(nId), pszName, pszValue);
    }

private:
    CMainDlg& m_dlg;
};

} // namespace

bool CMainDlg::StartScanWorker(int nMode)
{
    if (vecSelectedDrive.empty() || (nMode != SCAN_MODE_QUICK && nMode != SCAN_MODE_FORMAT))
        return false;
    const DriveInfo& drive = vecSelectedDrive[0];
    std::unique_ptr<CScanThreadParam> pParam(new CScanThreadParam);
    pParam->fns = engine;
    pParam->hMainWnd = m_hWnd;
    pParam->job.strRoot = drive.strRoot;
    pParam->job.strFileSystem = drive.strFileSystem;
    pParam->job.nMode = nMode;
    if (nMode == SCAN_MODE_FORMAT)
        pParam->job.ullTotalBytes = VolumeTotalBytes(drive);
    pParam->job.nGeneration = scanGenerations.Begin();
    return StartWorkerThread(ScanThreadProc, pParam, SCAN_THREAD_STACK);
}

LRESULT CMainDlg::OnScanDoneMessage(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    std::unique_ptr<CScanResults> pResults(reinterpret_cast<CScanResults*>(lParam));
    // A hand-over of an earlier scan, arriving late, is dropped; so is one
    // that comes after the close began.
    if (!pResults || !scanGenerations.IsCurrent(pResults->nGeneration) || bEnding)
        return 0;
    SeamTrace(L"scan done %d deleted %d all %d placed %d", pResults->nMode, int(pResults->vecDeletedItems.size()),
              int(pResults->vecAllItems.size()), int(pResults->vecFormatItems.size()));
    MarkWorkerHandedOver();
    strFileSystem = pResults->strFileSystem;
    vecFormatItems = std::move(pResults->vecFormatItems);
    vecDeletedItems = std::move(pResults->vecDeletedItems);
    vecAllItems = std::move(pResults->vecAllItems);
    OnScanDone(pResults->nMode);
    strScanNotice = ScanReachNotice(pResults->eReach);
    if (!strScanNotice.IsEmpty())
        ::PostMessageW(m_hWnd, WM_SCAN_NOTICE, 0, 0);
    return 0;
}

LRESULT CMainDlg::OnScanNoticeMessage(UINT, WPARAM, LPARAM, BOOL&)
{
    // Said over the results page, not over the progress dialog that the
    // hand-over is about to end.
    if (strScanNotice.IsEmpty() || IsProgressShown() || bEnding)
        return 0;
    CString strNotice = strScanNotice;
    strScanNotice.Empty();
    SeamTrace(L"scan notice %ls", strNotice.GetString());
    ::MessageBoxW(m_hWnd, strNotice, MESSAGE_TITLE, MB_OK | MB_ICONWARNING);
    return 0;
}

void CMainDlg::OnScanDone(int nMode)
{
    BuildResultTrees(nMode);
    FillFileList(1);
    wndQuickScan.ShowWindow(SW_HIDE);
    wndFormatScan.ShowWindow(SW_HIDE);
    CMainResultsView view(*this);
    ShowResultsPage(view, nMode);
    bOnDrivePage = 0;
    // The drive page is gone: the keyboard goes to the tree. While the
    // progress dialog has it, the window takes it back when the dialog ends.
    PutKeyboardOnShown();
    g_nProgress = 100;
}
