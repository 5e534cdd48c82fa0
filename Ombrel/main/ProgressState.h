// The progress state that a worker and the progress dialog share, with the
// pause event and the stop request. The counters, the percentage, the
// ticks per percent and the stop request are atomics; the last item is
// copied under its lock.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

#include "CString.h"
#include "WlHandle.h"
#include "WorkerStart.h"

extern std::atomic<int> g_nFolderCount;
extern std::atomic<int> g_nFileCount; // during a recovery: the file being written
extern std::atomic<int> g_nProgress;  // 0 to 100; 100 ends the progress dialog
// Ticks per percent of the dialog's estimate; 0 while a scan measures its
// own percent (the sweep, the MFT scan).
extern std::atomic<ULONGLONG> g_ullProgressDivisor;
// Manual reset, "Scan"; signalled while the worker may run. Made at the
// first ResetProgress and kept until the program ends.
extern CKernelHandle g_hPauseEvent;
extern std::atomic<int> g_bStopRequested;
extern CKernelHandle g_hWorkThread;   // the latest worker

// Clears the counters, the percent, the last item and the stop request,
// and makes the pause event signalled; before every worker starts.
void ResetProgress();
// A worker thread started last has not ended yet.
bool IsWorkerRunning();
// The window's thread took what the worker started last posted: its thread
// then only ends. Forgotten when the next worker starts.
void MarkWorkerHandedOver();
// On a worker: waits while paused; false once a stop was requested.
bool WaitWhilePaused();
// Asks the running worker to stop and wakes it when paused.
void RequestStop();
void SetLastItem(const CString& strItem);
CString GetLastItem();

// A progress dialog is up (on the window's thread, from its construction to
// its end).
bool IsProgressShown();
void SetProgressShown(bool bShown);

// Pause and Continue of the progress dialog; false, and nothing changed,
// once a stop has been requested: a stopped worker is never held again
// (the close waits for it).
bool PauseWorker();
bool ResumeWorker();

// Keeps the handle of a worker just started; the previous one is closed.
void SetWorkerThread(HANDLE hThread);
// Starts a worker thread on its parameter and keeps its handle; the thread
// then owns the parameter. False, the parameter still the caller's, when no
// thread could be made. cbStackReserve 0: the default stack.
bool StartWorkerThread(LPTHREAD_START_ROUTINE pfnProc, void* pParam, SIZE_T cbStackReserve = 0);
template <class T>
bool StartWorkerThread(LPTHREAD_START_ROUTINE pfnProc, std::unique_ptr<T>& pParam, SIZE_T cbStackReserve = 0)
{
    if (!StartWorkerThread(pfnProc, static_cast<void*>(pParam.get()), cbStackReserve))
        return false;
    pParam.release(); // the thread's now
    return true;
}

// For closing the program while a worker runs: requests a stop, releases a
// paused worker and waits for it to end while answering messages, so that
// the window it reports to outlives it.
void StopWorkerAndWait();
// Waits for the worker started last, answering messages meanwhile so that
// nothing the worker sends is left waiting.
void WaitForWorker();
// Whether a worker may start now, as DecideWorkerStart says from the
// worker state and the window's own (its close begun, a recovery running).
// The one rule for every start: each start asks it once, before it waits.
WorkerStart WorkerStartNow(bool bEnding, bool bRecovering);
// Waits for a worker that has handed over to end, with the window disabled
// so that no click of the user's comes in between; answers messages
// meanwhile, and WorkerStartNow refuses every other start until it returns.
void WaitForEndingWorker(HWND hWnd);
