#include "ProgressModel.h"

ULONGLONG FormatScanDivisor(ULONGLONG ullTotalBytes)
{
    ULONGLONG ullGiB = ullTotalBytes >> 30;
    return 6 * (ullGiB < 1 ? 1 : ullGiB);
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
    return nProgress.compare_exchange_strong(nRead, nEstimate);
}

int FilesDonePercent(size_t nDone, size_t nTotal)
{
    if (nTotal == 0)
        return 0;
    unsigned long long ullPercent = (unsigned long long)nDone * 100 / nTotal;
    return ullPercent > 99 ? 99 : int(ullPercent);
}

ProgressTick CProgressTicker::Tick(std::atomic<int>& nProgress, ULONGLONG ullDivisor)
{
    ProgressTick tick;
    tick.bShowCounts = true;
    if (!m_bRunning)
        return tick;
    tick.bAnimate = true;
    ++m_nAnimTick;
    ++m_nProgressTick;
    if (m_bEstimating)
        ReplaceByEstimate(nProgress, nProgress.load(), m_nProgressTick, ullDivisor);
    return tick;
}
