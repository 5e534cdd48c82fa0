/*
 * Turns a worker's measured counts and the dialog's timer ticks into the percentage shown.
 * Measured shares stop at 99 and the timer's estimate stops at 98. CProgressTicker::Tick advances
 * the estimate, and ReplaceByEstimate writes it only by compare-and-swap, so it can only raise the
 * shared value.
 */
#include "ProgressModel.h"

int WorkDonePercent(ULONGLONG ullTotal, ULONGLONG ullLeft)
{
    if (ullTotal == 0)
        return 0;
    // An ullLeft above ullTotal counts as nothing done, so the subtraction never wraps.
    ULONGLONG ullDone = ullTotal - (ullLeft < ullTotal ? ullLeft : ullTotal);
    // Whole percents without overflow, however large the walk.
    ULONGLONG ullPercent = ullTotal <= ~0ULL / 100 ? ullDone * 100 / ullTotal : ullDone / (ullTotal / 100);
    // A total of 1000 with 250 left gives 750 done and 75 percent; the cap leaves 100 for the
    // worker to set at its end.
    return ullPercent > ULONGLONG(PROGRESS_WORK_LIMIT) ? PROGRESS_WORK_LIMIT : int(ullPercent);
}

int EstimateProgress(int nProgressTick, ULONGLONG ullDivisor)
{
    if (ullDivisor == 0 || nProgressTick < 0)
        return -1;
    ULONGLONG ullEstimate = ULONGLONG(nProgressTick) / ullDivisor;
    return ullEstimate > ULONGLONG(PROGRESS_ESTIMATE_LIMIT) ? PROGRESS_ESTIMATE_LIMIT : int(ullEstimate);
}

bool ReplaceByEstimate(std::atomic<int>& nProgress, int nRead, int nProgressTick, ULONGLONG ullDivisor)
{
    if (nRead >= PROGRESS_ESTIMATE_LIMIT)
        return false;
    int nEstimate = EstimateProgress(nProgressTick, ullDivisor);
    if (nEstimate <= nRead)
        return false;
    // This fails when a worker wrote the percentage after nRead was loaded, so the worker's value
    // stands; nRead then receives the current value, which is not used.
    return nProgress.compare_exchange_strong(nRead, nEstimate);
}

int FilesDonePercent(size_t nDone, size_t nTotal)
{
    if (nTotal == 0)
        return 0;
    // 3 of 4 files gives 75; 4 of 4 gives 100, which is held at 99.
    unsigned long long ullPercent = (unsigned long long)nDone * 100 / nTotal;
    return ullPercent > 99 ? 99 : int(ullPercent);
}

ProgressTick CProgressTicker::Tick(std::atomic<int>& nProgress, const std::atomic<ULONGLONG>& ullDivisor)
{
    ProgressTick tick;
    tick.bShowCounts = true;
    // While paused the tick counts do not advance, so the estimate goes on from the same tick
    // after Continue.
    if (!m_bRunning)
        return tick;
    tick.bAnimate = true;
    ++m_nAnimTick;
    ++m_nProgressTick;
    if (m_bEstimating) {
        int nRead = nProgress.load();
        ReplaceByEstimate(nProgress, nRead, m_nProgressTick, ullDivisor.load());
    }
    return tick;
}
