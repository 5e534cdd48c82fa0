// How the progress dialog's percentage moves: ticks per percent set by a
// scan, the timer's estimate, which never overwrites a value that a worker
// wrote meanwhile, and the dialog's tick counts while running or paused.
#pragma once

#include <atomic>

#include "TvTypes.h"

const ULONGLONG QUICK_SCAN_DIVISOR = 1;
const int PROGRESS_ESTIMATE_LIMIT = 98; // the estimate alone never goes further
const int PROGRESS_ANIMATION_FRAMES = 17;

// 6 ticks for each whole GiB of the volume, at least 6.
ULONGLONG FormatScanDivisor(ULONGLONG ullTotalBytes);

// The estimate after nProgressTick ticks; ullDivisor 0 gives none (-1).
int EstimateProgress(int nProgressTick, ULONGLONG ullDivisor);

// Replaces the percentage nRead that the timer read by its estimate, only
// while the percentage still holds nRead and nRead is below the limit.
// True when it was replaced.
bool ReplaceByEstimate(std::atomic<int>& nProgress, int nRead, int nProgressTick, ULONGLONG ullDivisor);

// The progress dialog's own counts: running or paused, and the ticks
// counted while running.
class CProgressTicker {
public:
    bool IsRunning() const { return m_bRunning; }
    void SetRunning(bool bRunning) { m_bRunning = bRunning; }
    int AnimationFrame() const { return m_nAnimTick % PROGRESS_ANIMATION_FRAMES; }

    // One timer tick. While running the counts advance and the estimate
    // may replace the percentage; true then (the dialog refreshes its
    // items). While paused nothing moves and the result is false.
    bool Tick(std::atomic<int>& nProgress, ULONGLONG ullDivisor);

    // A percentage of 100 ends the dialog, running or paused.
    static bool IsDone(int nProgress) { return nProgress == 100; }

private:
    bool m_bRunning = true;
    int m_nAnimTick = 0;
    int m_nProgressTick = 0;
};
