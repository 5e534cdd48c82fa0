// The shared progress state for a worker under test: counters, the last
// item, a pause gate that another thread opens and closes, and the stop
// request. Counting and last items are also written to the event log.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "FakeEngine.h"
#include "ScanRun.h"

class CTestProgress : public IScanProgress {
public:
    std::atomic<int> nFolders{0}, nFiles{0}, nProgress{0}, nWaiting{0};
    std::atomic<ULONGLONG> ullDivisor{0};
    std::atomic<bool> bStop{false};
    CString strLast;

    void Pause()
    {
        std::lock_guard<std::mutex> lock(m_cs);
        m_bOpen = false;
    }
    void Continue()
    {
        std::lock_guard<std::mutex> lock(m_cs);
        m_bOpen = true;
        m_cv.notify_all();
    }
    // As the dialog's Stop: the request, then the gate opened.
    void Stop()
    {
        bStop = true;
        Continue();
    }

    bool WaitWhilePaused() override
    {
        std::unique_lock<std::mutex> lock(m_cs);
        ++nWaiting;
        m_cv.wait(lock, [this] { return m_bOpen; });
        --nWaiting;
        return !bStop;
    }
    bool IsStopRequested() override { return bStop; }
    void CountFolder() override
    {
        ++nFolders;
        LogEvent("count folder");
    }
    void CountFile() override
    {
        ++nFiles;
        LogEvent("count file");
    }
    void SetLastItem(const CString& str) override
    {
        strLast = str;
        LogEvent("last " + U8(str));
    }
    void SetDivisor(ULONGLONG ull) override { ullDivisor = ull; }
    void SetProgress(int n) override { nProgress = n; }

private:
    std::mutex m_cs;
    std::condition_variable m_cv;
    bool m_bOpen = true;
};
