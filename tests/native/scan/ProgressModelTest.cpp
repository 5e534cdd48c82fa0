#include <gtest/gtest.h>

#include "ProgressModel.h"

// The share of a sweep's bytes or of an MFT scan's records read: whole
// percents, at most 99 until the scan's end, without overflow on any size.
TEST(ProgressModel, WorkDoneIsTheShareReadBelow100)
{
    const struct {
        ULONGLONG ullTotal, ullLeft;
        int nPercent;
    } cases[] = {
        {1000, 1000, 0}, {1000, 999, 0}, {1000, 990, 1}, {1000, 500, 50}, {1000, 10, 99}, {1000, 1, 99},
        {1000, 0, 99}, {3, 1, 66},
        {8ULL << 30, 4ULL << 30, 50}, {32ULL << 30, 24ULL << 30, 25},
        {~0ULL, ~0ULL / 2, 50}, {~0ULL, 0, 99},
        {0, 0, 0}, {1000, 5000, 0}, // nothing to read; more left than there is
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nPercent, WorkDonePercent(c.ullTotal, c.ullLeft)) << c.ullLeft << " left of " << c.ullTotal;
}

TEST(ProgressModel, EstimateFollowsTheTicksAndStopsAt98)
{
    // A Quick Scan: one percent per tick, 98 after 98 ticks and no further.
    std::atomic<int> nProgress{0};
    CProgressTicker ticker;
    for (int i = 0; i < 150; ++i)
        EXPECT_TRUE(ticker.Tick(nProgress, QUICK_SCAN_DIVISOR).bAnimate);
    EXPECT_EQ(nProgress, 98);

    // 42 ticks per percent: 98 after 4,116 ticks.
    std::atomic<int> nSlow{0};
    CProgressTicker slow;
    for (int i = 0; i < 4115; ++i)
        slow.Tick(nSlow, 42);
    EXPECT_EQ(nSlow, 97);
    slow.Tick(nSlow, 42);
    EXPECT_EQ(nSlow, 98);

    // No ticks per percent (before the first scan, or while a scan measures
    // its work): no estimate.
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

TEST(ProgressModel, AnEstimateNeverLowersWhatAWorkerSet)
{
    // The worker's percent against the estimate after some ticks: the
    // timer only ever raises it.
    const struct {
        int nWorker;
        int nTicks;
        ULONGLONG ullDivisor;
        int nShown;
    } cases[] = {
        {40, 5, QUICK_SCAN_DIVISOR, 40},
        {40, 41, QUICK_SCAN_DIVISOR, 41},
        {33, 1, 96, 33},
        {0, 192, 96, 2},
        {97, 150, QUICK_SCAN_DIVISOR, 98},
    };
    for (const auto& c : cases) {
        std::atomic<int> nProgress{0};
        CProgressTicker ticker;
        for (int i = 1; i < c.nTicks; ++i)
            ticker.Tick(nProgress, c.ullDivisor);
        nProgress = c.nWorker;
        ticker.Tick(nProgress, c.ullDivisor);
        EXPECT_EQ(c.nShown, nProgress.load()) << c.nWorker << " after " << c.nTicks << " ticks";
    }
}

TEST(ProgressModel, ARecoveryShowsTheShareOfFilesDone)
{
    const struct {
        size_t nDone, nTotal;
        int nPercent;
    } cases[] = {
        {0, 3, 0}, {1, 3, 33}, {2, 3, 66},
        {26, 150, 17}, {75, 150, 50}, {149, 150, 99}, // more files than percents
        {0, 1, 0}, {0, 0, 0},
        {5, 5, 99}, // 100 is the worker's end alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nPercent, FilesDonePercent(c.nDone, c.nTotal)) << c.nDone << " of " << c.nTotal;

    // The dialog of a recovery estimates nothing: at 96 ticks per percent
    // the clock would say 0 for 9.6 seconds while the worker is 26 files
    // into 150.
    std::atomic<int> nProgress{0};
    CProgressTicker ticker;
    ticker.SetEstimating(false);
    for (int i = 0; i < 300; ++i) {
        if (i == 100)
            nProgress = FilesDonePercent(26, 150);
        EXPECT_TRUE(ticker.Tick(nProgress, 96).bAnimate);
        EXPECT_EQ(i < 100 ? 0 : 17, nProgress.load()) << "tick " << i;
    }
    ticker.Tick(nProgress, QUICK_SCAN_DIVISOR);
    EXPECT_EQ(17, nProgress.load()) << "nor at a Quick Scan's pace";
}

TEST(ProgressModel, NothingAdvancesWhilePausedButTheCountsAreShownAsTheWorkerLeftThem)
{
    std::atomic<int> nProgress{0};
    CProgressTicker ticker;
    for (int i = 0; i < 5; ++i)
        ticker.Tick(nProgress, 1);
    ticker.SetRunning(false);
    for (int i = 0; i < 20; ++i) {
        ProgressTick tick = ticker.Tick(nProgress, 1);
        EXPECT_FALSE(tick.bAnimate);
        // The worker finishes its file before it halts: "Files: 125" for
        // seconds while 173 were written is what a paused dialog must not show.
        EXPECT_TRUE(tick.bShowCounts);
    }
    EXPECT_EQ(nProgress, 5);
    EXPECT_EQ(ticker.AnimationFrame(), 5);
    ticker.SetRunning(true);
    for (int i = 0; i < 13; ++i)
        ticker.Tick(nProgress, 1);
    EXPECT_EQ(ticker.AnimationFrame(), 1) << "17 frames, then from the start";
    EXPECT_EQ(nProgress, 18);
}
