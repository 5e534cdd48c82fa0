// How the progress dialog's percentage moves: during a Quick Scan the
// timer's estimate at the pace of the ticks per percent the scan set; during
// a sweep or an MFT scan the share of the volume or of the MFT read, which
// the worker sets; during a recovery the worker's share of files done. An
// estimate only ever raises the percentage, so a value that a worker wrote
// is never lowered or lost. Also the dialog's tick counts while running or
// paused.
#pragma once

#include <atomic>
#include <cstddef>

#include "TvTypes.h"

const ULONGLONG QUICK_SCAN_DIVISOR = 1;
// No ticks per percent: the dialog estimates nothing, the worker's percent
// stands (a scan whose work is measured).
const ULONGLONG NO_ESTIMATE_DIVISOR = 0;
const int PROGRESS_ESTIMATE_LIMIT = 98; // the estimate alone never goes further
const int PROGRESS_WORK_LIMIT = 99;     // the work measured, until the scan's end
const int PROGRESS_ANIMATION_FRAMES = 17;

// The share of a walk that reads ullTotal bytes or records and has ullLeft
// of them left, in percent: at most 99, which the worker sets itself once
// its engine calls have returned; 0 for an empty walk.
int WorkDonePercent(ULONGLONG ullTotal, ULONGLONG ullLeft);

// The estimate after nProgressTick ticks; ullDivisor 0 gives none (-1).
int EstimateProgress(int nProgressTick, ULONGLONG ullDivisor);

// Replaces the percentage nRead that the timer read by its estimate, only
// while the percentage still holds nRead, nRead is below the limit and the
// estimate is above nRead. True when it was replaced.
bool ReplaceByEstimate(std::atomic<int>& nProgress, int nRead, int nProgressTick, ULONGLONG ullDivisor);

// A recovery's percentage once nDone of nTotal files are done: their share,
// at most 99 until the worker sets 100 at its end. The file counter beside
// it shows nDone.
int FilesDonePercent(size_t nDone, size_t nTotal);

// What one timer tick of the progress dialog changes.
struct ProgressTick {
    bool bAnimate = false;    // the next frame of the animation
    bool bShowCounts = false; // the counts, the last item and the percentage read anew
};

// The progress dialog's own counts: running or paused, and the ticks
// counted while running.
class CProgressTicker {
public:
    bool IsRunning() const { return m_bRunning; }
    void SetRunning(bool bRunning) { m_bRunning = bRunning; }
    // A scan's dialog estimates (the default); a recovery's shows only
    // what its worker sets, which does not follow the time.
    void SetEstimating(bool bEstimating) { m_bEstimating = bEstimating; }
    int AnimationFrame() const { return m_nAnimTick % PROGRESS_ANIMATION_FRAMES; }

    // One timer tick. While running the tick counts and the animation
    // advance and, when the dialog estimates, the estimate may raise the
    // percentage. While paused none of that moves, but the counts are still
    // shown as the worker left them: it finishes its entry or its file
    // before it halts, and a paused dialog shows what was done.
    // The ticks per percent are read after the percentage: a worker that
    // stops the estimate (ticks per percent 0) and then sets its own
    // percentage never sees the estimate replace it.
    ProgressTick Tick(std::atomic<int>& nProgress, const std::atomic<ULONGLONG>& ullDivisor);
    ProgressTick Tick(std::atomic<int>& nProgress, ULONGLONG ullDivisor)
    {
        return Tick(nProgress, std::atomic<ULONGLONG>(ullDivisor));
    }

    // A percentage of 100 ends the dialog, running or paused.
    static bool IsDone(int nProgress) { return nProgress == 100; }

private:
    bool m_bRunning = true;
    bool m_bEstimating = true;
    int m_nAnimTick = 0;
    int m_nProgressTick = 0;
};
