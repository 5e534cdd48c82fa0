#include <gtest/gtest.h>

#include "ProgressModel.h"

TEST(ProgressModel, FormatScanTicksPerPercentBySize)
{
    EXPECT_EQ(FormatScanDivisor(0), 6u);
    EXPECT_EQ(FormatScanDivisor((1ULL << 30) - 1), 6u);
    EXPECT_EQ(FormatScanDivisor(4000000000ULL), 18u);
    EXPECT_EQ(FormatScanDivisor(8000000000ULL), 42u);
}

TEST(ProgressModel, EstimateFollowsTheTicksAndStopsAt98)
{
    // A Quick Scan: one percent per tick, 98 after 98 ticks and no further.
    std::atomic<int> nProgress{0};
    CProgressTicker ticker;
    for (int i = 0; i < 150; ++i)
        EXPECT_TRUE(ticker.Tick(nProgress, QUICK_SCAN_DIVISOR));
    EXPECT_EQ(nProgress, 98);

    // 8,000,000,000 bytes: 42 ticks per percent, 98 after 4,116 ticks.
    std::atomic<int> nSlow{0};
    CProgressTicker slow;
    for (int i = 0; i < 4115; ++i)
        slow.Tick(nSlow, FormatScanDivisor(8000000000ULL));
    EXPECT_EQ(nSlow, 97);
    slow.Tick(nSlow, FormatScanDivisor(8000000000ULL));
    EXPECT_EQ(nSlow, 98);

    // No ticks per percent yet: no estimate.
    std::atomic<int> nNone{0};
    CProgressTicker none;
    none.Tick(nNone, 0);
    EXPECT_EQ(nNone, 0);
}

TEST(ProgressModel, AWorkersValueWrittenAfterTheReadIsKept)
{
    std::atomic<int> nProgress{40};
    int nRead = nProgress.load();
    nProgress = 99; // the worker, between the timer's read and its write
    EXPECT_FALSE(ReplaceByEstimate(nProgress, nRead, 41, 1));
    EXPECT_EQ(nProgress, 99);
    // At 99 and 100 the timer writes nothing.
    CProgressTicker ticker;
    ticker.Tick(nProgress, 1);
    EXPECT_EQ(nProgress, 99);
    nProgress = 100;
    ticker.Tick(nProgress, 1);
    EXPECT_TRUE(CProgressTicker::IsDone(nProgress));
}

TEST(ProgressModel, NothingAdvancesWhilePaused)
{
    std::atomic<int> nProgress{0};
    CProgressTicker ticker;
    for (int i = 0; i < 5; ++i)
        ticker.Tick(nProgress, 1);
    ticker.SetRunning(false);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(ticker.Tick(nProgress, 1));
    EXPECT_EQ(nProgress, 5);
    EXPECT_EQ(ticker.AnimationFrame(), 5);
    ticker.SetRunning(true);
    for (int i = 0; i < 13; ++i)
        ticker.Tick(nProgress, 1);
    EXPECT_EQ(ticker.AnimationFrame(), 1) << "17 frames, then from the start";
    EXPECT_EQ(nProgress, 18);
}
