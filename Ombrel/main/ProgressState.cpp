#include "ProgressState.h"

#include "Globals.h"

std::atomic<int> g_nFolderCount{0};
std::atomic<int> g_nFileCount{0};
std::atomic<int> g_nProgress{0};
std::atomic<ULONGLONG> g_ullProgressDivisor{0};
CKernelHandle g_hPauseEvent;
std::atomic<int> g_bStopRequested{0};
CKernelHandle g_hWorkThread;

namespace {

// Whether this program last reset the pause event. A worker that is not
// paused passes its wait point without waiting: under Wine every wait on
// an event is a round trip to the server, and a scan waits once per entry.
std::atomic<bool> s_bPauseAsked{false};
// Read and written on the window's thread only.
bool s_bWorkerHandedOver = false;
// A start waits for the last worker's end: no other start is taken meanwhile.
bool s_bStartWaiting = false;
bool s_bProgressShown = false;

} // namespace

void ResetProgress()
{
    g_nFolderCount = 0;
    g_nFileCount = 0;
    g_nProgress = 0;
    SetLastItem(CString());
    g_bStopRequested = 0;
    if (!g_hPauseEvent.IsOwned())
        g_hPauseEvent.Reset(::CreateEventW(nullptr, TRUE, TRUE, L"Scan"));
    // An event of that name may already exist, unsignalled: its initial
    // state is not ours to choose then.
    if (g_hPauseEvent)
        ::SetEvent(g_hPauseEvent);
    s_bPauseAsked = false;
}

bool IsWorkerRunning()
{
    return g_hWorkThread && ::WaitForSingleObject(g_hWorkThread, 0) == WAIT_TIMEOUT;
}

void MarkWorkerHandedOver() { s_bWorkerHandedOver = true; }

bool IsProgressShown() { return s_bProgressShown; }

void SetProgressShown(bool bShown) { s_bProgressShown = bShown; }

bool WaitWhilePaused()
{
    // Without an event the worker is never paused.
    if (g_hPauseEvent && s_bPauseAsked.load())
        ::WaitForSingleObject(g_hPauseEvent, INFINITE);
    return g_bStopRequested == 0;
}

void RequestStop()
{
    g_bStopRequested = 1;
    if (g_hPauseEvent)
        ::SetEvent(g_hPauseEvent);
    s_bPauseAsked = false;
}

void SetLastItem(const CString& strItem)
{
    // A fresh buffer, so that nothing of the caller's string is shared
    // across threads after the lock is left.
    CString strCopy(strItem.GetString(), strItem.GetLength());
    g_csLastFile.Lock();
    g_strLastFile = static_cast<CString&&>(strCopy);
    g_csLastFile.Unlock();
}

CString GetLastItem()
{
    g_csLastFile.Lock();
    CString str(g_strLastFile.GetString(), g_strLastFile.GetLength());
    g_csLastFile.Unlock();
    return str;
}

bool PauseWorker()
{
    if (g_bStopRequested.load())
        return false;
    // Asked first: a worker that sees it waits on the event, which holds
    // it from the reset on.
    s_bPauseAsked = true;
    if (g_hPauseEvent)
        ::ResetEvent(g_hPauseEvent);
    return true;
}

bool ResumeWorker()
{
    if (g_bStopRequested.load())
        return false;
    if (g_hPauseEvent)
        ::SetEvent(g_hPauseEvent);
    s_bPauseAsked = false;
    return true;
}

void SetWorkerThread(HANDLE hThread)
{
    // The previous worker's handle goes with it; the last one ends with the
    // program.
    if (g_hWorkThread.Get() != hThread)
        g_hWorkThread.Reset(hThread);
}

bool StartWorkerThread(LPTHREAD_START_ROUTINE pfnProc, void* pParam, SIZE_T cbStackReserve)
{
    HANDLE hThread = ::CreateThread(nullptr, cbStackReserve, pfnProc, pParam,
                                    cbStackReserve ? STACK_SIZE_PARAM_IS_A_RESERVATION : 0, nullptr);
    if (!hThread)
        return false;
    SetWorkerThread(hThread);
    s_bWorkerHandedOver = false;
    return true;
}

void StopWorkerAndWait()
{
    if (!IsWorkerRunning())
        return;
    RequestStop();
    WaitForWorker();
}

void WaitForWorker()
{
    HANDLE hThread = g_hWorkThread;
    if (!hThread)
        return;
    bool bQuit = false;
    WPARAM nQuitCode = 0;
    while (::MsgWaitForMultipleObjects(1, &hThread, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                bQuit = true;
                nQuitCode = msg.wParam;
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // A quit seen while waiting belongs to the loops further out.
    if (bQuit)
        ::PostQuitMessage(int(nQuitCode));
}

WorkerStart WorkerStartNow(bool bEnding, bool bRecovering)
{
    WorkerStartState state;
    state.bEnding = bEnding;
    state.bRecovering = bRecovering;
    state.bWorkerRunning = IsWorkerRunning();
    state.bWorkerHandedOver = s_bWorkerHandedOver;
    state.bStartWaiting = s_bStartWaiting;
    return DecideWorkerStart(state);
}

void WaitForEndingWorker(HWND hWnd)
{
    s_bStartWaiting = true;
    ::EnableWindow(hWnd, FALSE);
    WaitForWorker();
    ::EnableWindow(hWnd, TRUE);
    s_bStartWaiting = false;
}
