// The recovery worker's run against a scripted engine copy: which files it
// takes, how it names their targets, what it shows, how a stop ends it
// before a file or inside a copy, and what the window shows at its end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RecoveryRun.h"
#include "ResultsTestSupport.h"

namespace {

// The engine's copies as a caller sees them: a number of chunks per file,
// the progress callback after each, no further chunk once it answered 0.
struct FakeCopies {
    int nChunks = 3;
    std::set<std::string> failing;     // targets whose copy fails on a read
    std::set<std::string> overwritten; // targets whose data another file holds (told-live copies)
    std::vector<std::string> calls;
    std::vector<DWORD> answers;

    bool Copy(const std::string& strCall, const std::string& strTarget, RecoverProgressCallback pfn, void* pCtx)
    {
        calls.push_back(strCall);
        if (failing.count(strTarget))
            return false;
        bool bStopAsked = false;
        for (int i = 0; i < nChunks; ++i) {
            if (bStopAsked)
                return false;
            answers.push_back(pfn(ULONGLONG(nChunks - 1 - i), pCtx));
            bStopAsked = answers.back() == 0;
        }
        return true;
    }
} g_copies;

bool FakeFat(const WCHAR* pszOut, DWORD dwFirst, ULONGLONG ullSize, RecoverProgressCallback pfn, void* pCtx)
{
    std::string strTarget = Utf8(CString(pszOut));
    return g_copies.Copy("fat " + strTarget + " " + std::to_string(dwFirst) + " " + std::to_string(ullSize),
                         strTarget, pfn, pCtx);
}

bool FakeNtfs(const WCHAR* pszOut, ULONGLONG ullMft, RecoverProgressCallback pfn, void* pCtx)
{
    std::string strTarget = Utf8(CString(pszOut));
    return g_copies.Copy("ntfs " + strTarget + " " + std::to_string(ullMft), strTarget, pfn, pCtx);
}

// The copies told whether a record is live; the FAT family's also get the
// record's own flags.
bool FakeFatEx(const WCHAR* pszOut, DWORD dwFirst, ULONGLONG ullSize, DWORD dwFlags, RecoverProgressCallback pfn,
               void* pCtx, DWORD* pdwFailure)
{
    const bool bLive = (dwFlags & FAT_COPY_LIVE) != 0;
    const DWORD dwRecord = dwFlags & ~FAT_COPY_LIVE;
    std::string strTarget = Utf8(CString(pszOut));
    *pdwFailure = g_copies.overwritten.count(strTarget) ? RECOVER_FAILURE_OVERWRITTEN : RECOVER_FAILURE_UNKNOWN;
    if (*pdwFailure == RECOVER_FAILURE_OVERWRITTEN)
        g_copies.failing.insert(strTarget);
    return g_copies.Copy("fat " + strTarget + " " + std::to_string(dwFirst) + " " + std::to_string(ullSize) +
                             (bLive ? " live" : " not live") +
                             (dwRecord ? " flags " + std::to_string(dwRecord) : std::string()),
                         strTarget, pfn, pCtx);
}

bool FakeNtfsEx(const WCHAR* pszOut, ULONGLONG ullMft, bool bLive, RecoverProgressCallback pfn, void* pCtx,
                DWORD* pdwFailure)
{
    std::string strTarget = Utf8(CString(pszOut));
    *pdwFailure = g_copies.overwritten.count(strTarget) ? RECOVER_FAILURE_OVERWRITTEN : RECOVER_FAILURE_UNKNOWN;
    if (*pdwFailure == RECOVER_FAILURE_OVERWRITTEN)
        g_copies.failing.insert(strTarget);
    return g_copies.Copy("ntfs " + strTarget + " " + std::to_string(ullMft) + (bLive ? " live" : " not live"),
                         strTarget, pfn, pCtx);
}

class CRecordingProgress : public IRecoveryProgress {
public:
    std::vector<std::string> events;
    int nProgress = 0;
    bool bStop = false;
    int nStopBeforeFile = -1;   // the wait before this file sees a stop
    int nStopAfterChunk = -1;   // the stop comes after this many chunks in all
    int nChunks = 0;

    bool WaitWhilePaused() override
    {
        if (nWaits++ == nStopBeforeFile)
            bStop = true;
        events.push_back("wait");
        return !bStop;
    }
    bool IsStopRequested() override { return bStop; }
    void SetProgress(int n) override
    {
        nProgress = n;
        events.push_back("percent " + std::to_string(n));
    }
    void SetFileIndex(int n) override { events.push_back("file " + std::to_string(n)); }
    void SetLastItem(const CString& str) override { events.push_back("last " + Utf8(str)); }
    void ChunkCopied() override
    {
        if (++nChunks == nStopAfterChunk)
            bStop = true;
    }

private:
    int nWaits = 0;
};

RecoveryJob Job(const char* pszFileSystem, std::vector<_FileInfoItem> vecShown, std::vector<int> vecRows)
{
    RecoveryJob job;
    job.plan = CRecoveryPlan::FromRows(vecRows, vecShown);
    job.strFolder = Wide("T:\\out");
    job.nCall = RecoverCallFor(Wide(pszFileSystem));
    job.pfnFat = FakeFat;
    job.pfnNtfs = FakeNtfs;
    return job;
}

_FileInfoItem Item(const char* pszPath, unsigned nCluster, unsigned long long ullMft, unsigned long long ullSize)
{
    _FileInfoItem item = MakeItem(pszPath, ullSize);
    item.nFirstCluster = nCluster;
    item.ullMftNumber = ullMft;
    return item;
}

const std::vector<_FileInfoItem> SHOWN = {
    Item("E:\\A.TXT", 5, 40, 100), Item("E:\\DOCS\\A.TXT", 9, 41, 200), Item("E:\\B*.TXT", 12, 42, 300),
    Item("E:\\C.TXT", 15, 43, 400)};

RecoveryOutcome RunJob(const RecoveryJob& job, CRecordingProgress& progress, std::set<std::string> taken = {})
{
    CRecoveryRun run(job, progress, [&](const CString& strPath) { return taken.count(Utf8(strPath)) != 0; });
    return run.Run();
}

std::vector<std::string> NotRecovered(const RecoveryOutcome& outcome)
{
    std::vector<std::string> vec;
    for (const CString& str : outcome.tally.NotRecovered())
        vec.push_back(Utf8(str));
    return vec;
}

class RecoveryRun : public ::testing::Test {
protected:
    void SetUp() override { g_copies = FakeCopies(); }
};

TEST_F(RecoveryRun, EachFileIsShownAndCopiedUnderAFreeSafeName)
{
    // Rows 0 to 2 and a row without a record; "A.TXT" is in the folder already.
    CRecordingProgress progress;
    RecoveryOutcome outcome = RunJob(Job("FAT32", SHOWN, {0, 1, 2, 9}), progress, {"T:\\out\\A.TXT"});
    EXPECT_EQ((std::vector<std::string>{"fat T:\\out\\A (2).TXT 5 100", "fat T:\\out\\A (2).TXT 9 200",
                                        "fat T:\\out\\B_.TXT 12 300"}),
              g_copies.calls)
        << "the fake writes nothing, so the second A.TXT finds the same free name";
    // The percent is the share of files done, as the file counter says; both
    // are told again once a file is done, so that a dialog paused before
    // the next file shows it done.
    EXPECT_EQ((std::vector<std::string>{"wait", "percent 0", "file 0", "last A.TXT", "percent 25", "file 1",
                                        "wait", "percent 25", "file 1", "last A.TXT", "percent 50", "file 2",
                                        "wait", "percent 50", "file 2", "last B*.TXT", "percent 75", "file 3",
                                        "wait", "percent 100"}),
              progress.events);
    EXPECT_EQ(1, outcome.tally.FailedCount()); // the row without a record
    EXPECT_TRUE(NotRecovered(outcome).empty()) << "a row without a record has no name to show";
    EXPECT_EQ(4, outcome.tally.Total());
    EXPECT_FALSE(outcome.bStopped);
    EXPECT_EQ(std::vector<DWORD>(9, 1), g_copies.answers) << "no stop: every chunk goes on";
}

TEST_F(RecoveryRun, TheEngineCallFollowsTheScannedFileSystem)
{
    const struct {
        const char* pszFileSystem;
        const char* pszCall; // "" when no copy is made
        int nFailed;
    } cases[] = {
        {"NTFS", "ntfs T:\\out\\C.TXT 43", 0},
        {"FAT", "fat T:\\out\\C.TXT 15 400", 0},
        {"exFAT", "fat T:\\out\\C.TXT 15 400", 0},
        {"UDF", "", 1},
    };
    for (const auto& c : cases) {
        g_copies = FakeCopies();
        CRecordingProgress progress;
        RecoveryOutcome outcome = RunJob(Job(c.pszFileSystem, SHOWN, {3}), progress);
        EXPECT_EQ(std::string(c.pszCall).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.pszCall},
                  g_copies.calls)
            << c.pszFileSystem;
        EXPECT_EQ(c.nFailed, outcome.tally.FailedCount()) << c.pszFileSystem;
        EXPECT_EQ(100, progress.nProgress) << c.pszFileSystem;
    }
    // A copy the engine refuses counts as not recovered; the run goes on.
    g_copies = FakeCopies();
    g_copies.failing = {"T:\\out\\A.TXT"};
    CRecordingProgress progress;
    RecoveryOutcome outcome = RunJob(Job("FAT32", SHOWN, {0, 3}), progress);
    EXPECT_EQ(2u, g_copies.calls.size());
    EXPECT_EQ(1, outcome.tally.FailedCount());
    EXPECT_EQ(std::vector<std::string>{"E:\\A.TXT"}, NotRecovered(outcome)) << "named by its listed path";
    EXPECT_FALSE(outcome.bStopped);
}

TEST_F(RecoveryRun, TheCopiesToldWhetherARecordIsLiveAreTakenWhereTheEngineHasThem)
{
    std::vector<_FileInfoItem> shown = SHOWN;
    shown[0].bLive = true;
    // The engine's own flags of a record go back to its copy as they came.
    shown[3].dwRecordFlags = FAT_RECORD_NO_FAT_CHAIN;
    const struct {
        const char* pszFileSystem;
        bool bToldLive; // the engine has the copies told whether a record is live
        std::vector<std::string> calls;
        std::vector<RecoverFailure> why; // of E:\\A.TXT (failing) and E:\\C.TXT (overwritten)
    } cases[] = {
        {"FAT32", true, {"fat T:\\out\\A.TXT 5 100 live", "fat T:\\out\\C.TXT 15 400 not live flags 1"},
         {RECOVER_FAILURE_UNKNOWN, RECOVER_FAILURE_OVERWRITTEN}},
        {"NTFS", true, {"ntfs T:\\out\\A.TXT 40 live", "ntfs T:\\out\\C.TXT 43 not live"},
         {RECOVER_FAILURE_UNKNOWN, RECOVER_FAILURE_OVERWRITTEN}},
        // An engine with TvFatRecoverData and TvNtfsRecoverData only: as before, no reason.
        {"FAT32", false, {"fat T:\\out\\A.TXT 5 100", "fat T:\\out\\C.TXT 15 400"},
         {RECOVER_FAILURE_UNKNOWN, RECOVER_FAILURE_UNKNOWN}},
        {"NTFS", false, {"ntfs T:\\out\\A.TXT 40", "ntfs T:\\out\\C.TXT 43"},
         {RECOVER_FAILURE_UNKNOWN, RECOVER_FAILURE_UNKNOWN}},
    };
    for (const auto& c : cases) {
        g_copies = FakeCopies();
        g_copies.failing = {"T:\\out\\A.TXT", "T:\\out\\C.TXT"};
        g_copies.overwritten = {"T:\\out\\C.TXT"};
        RecoveryJob job = Job(c.pszFileSystem, shown, {0, 3});
        if (c.bToldLive) {
            job.pfnFatEx = FakeFatEx;
            job.pfnNtfsEx = FakeNtfsEx;
        }
        CRecordingProgress progress;
        RecoveryOutcome outcome = RunJob(job, progress);
        EXPECT_EQ(c.calls, g_copies.calls) << c.pszFileSystem << c.bToldLive;
        EXPECT_EQ((std::vector<std::string>{"E:\\A.TXT", "E:\\C.TXT"}), NotRecovered(outcome));
        EXPECT_EQ(c.why, outcome.tally.WhyNotRecovered()) << c.pszFileSystem << c.bToldLive;
    }
}

TEST_F(RecoveryRun, AStopEndsTheRunBeforeTheNextFileOrInsideTheCopy)
{
    const struct {
        const char* pszCase;
        int nStopBeforeFile;
        int nStopAfterChunk;
        size_t nCopies;            // copies begun
        std::vector<DWORD> answers; // the callback's answers, in order
        int nRecovered;
        int nNotTried; // the stopped copy and the files not taken: no failures
    } cases[] = {
        {"before the second file", 1, -1, 1, {1, 1, 1}, 1, 2},
        {"in the second file's copy", -1, 4, 2, {1, 1, 1, 0}, 1, 2},
        // The last chunk is written when the stop comes: the file is whole,
        // but the run counts as stopped.
        {"with the last chunk", -1, 9, 3, {1, 1, 1, 1, 1, 1, 1, 1, 0}, 3, 0},
    };
    for (const auto& c : cases) {
        g_copies = FakeCopies();
        CRecordingProgress progress;
        progress.nStopBeforeFile = c.nStopBeforeFile;
        progress.nStopAfterChunk = c.nStopAfterChunk;
        RecoveryOutcome outcome = RunJob(Job("FAT32", SHOWN, {0, 2, 3}), progress);
        EXPECT_TRUE(outcome.bStopped) << c.pszCase;
        EXPECT_EQ(c.nCopies, g_copies.calls.size()) << c.pszCase;
        EXPECT_EQ(c.answers, g_copies.answers) << c.pszCase;
        EXPECT_EQ(c.nRecovered, outcome.tally.Recovered()) << c.pszCase;
        EXPECT_EQ(c.nNotTried, outcome.tally.NotTried()) << c.pszCase;
        EXPECT_EQ(0, outcome.tally.FailedCount()) << c.pszCase;
        EXPECT_TRUE(NotRecovered(outcome).empty()) << c.pszCase;
        EXPECT_EQ(3, outcome.tally.Total()) << c.pszCase;
        EXPECT_NE(100, progress.nProgress) << c.pszCase;
    }
}

TEST_F(RecoveryRun, AFileWithoutANameInTheTargetFolderSaysSo)
{
    RecoveryJob job = Job("FAT32", SHOWN, {0, 3});
    CRecordingProgress progress;
    CRecoveryRun run(job, progress, RecoveryTargetFn([](const _FileInfoItem& item, CString& strPath) {
                         strPath = Wide("T:\\out\\C.TXT");
                         return item.nFirstCluster != 5;
                     }));
    RecoveryOutcome outcome = run.Run();
    EXPECT_EQ(std::vector<std::string>{"fat T:\\out\\C.TXT 15 400"}, g_copies.calls);
    EXPECT_EQ(std::vector<std::string>{"E:\\A.TXT"}, NotRecovered(outcome));
    EXPECT_EQ(std::vector<RecoverFailure>{RECOVER_FAILURE_NO_TARGET_NAME}, outcome.tally.WhyNotRecovered());
}

TEST(RecoveryEnd, TheWindowShowsTheEndUnlessItIsEnding)
{
    // nTotal files: nRecovered came back, nFailed were overwritten, the
    // rest a stop left untried.
    auto outcome = [](int nTotal, int nRecovered, int nFailed, bool bStopped) {
        RecoveryOutcome o;
        o.tally = CRecoveryTally(nTotal);
        for (int i = 0; i < nRecovered; ++i)
            o.tally.AddRecovered();
        for (int i = nRecovered; i < nRecovered + nFailed; ++i)
            o.tally.AddNotRecovered(Wide(("E:\\F" + std::to_string(i) + ".TXT").c_str()),
                                    RECOVER_FAILURE_OVERWRITTEN);
        for (int i = nRecovered + nFailed; i < nTotal; ++i)
            o.tally.AddNotTried();
        o.bStopped = bStopped;
        return o;
    };
    const struct {
        RecoveryOutcome outcome;
        bool bEnding;
        const char* pszSummary;
        bool bWarning;
        bool bOpenFolder;
    } cases[] = {
        {outcome(3, 3, 0, false), false, "", false, true},
        {outcome(3, 1, 2, false), false,
         "2 of 3 files could not be recovered.\n\nOverwritten by other files since they were deleted:\n"
         "E:\\F1.TXT\nE:\\F2.TXT",
         true, true},
        // A stop: the files never tried are not failures, and no folder opens.
        {outcome(1000, 587, 0, true), false, "The recovery was stopped: 587 of 1000 files were recovered.", false,
         false},
        {outcome(3, 1, 1, true), false,
         "The recovery was stopped: 1 of 3 files were recovered, and 1 of the files tried could not be.\n\n"
         "Overwritten by other files since they were deleted:\nE:\\F1.TXT",
         true, false},
        {outcome(3, 3, 0, true), false, "The recovery was stopped: 3 of 3 files were recovered.", false, false},
        // Nothing came back: no folder window for an unchanged folder.
        {outcome(2, 0, 2, false), false,
         "2 of 2 files could not be recovered.\n\nOverwritten by other files since they were deleted:\n"
         "E:\\F0.TXT\nE:\\F1.TXT",
         true, false},
        {outcome(3, 1, 0, true), true, "", false, false},
        {outcome(3, 3, 0, false), true, "", false, false},
    };
    for (const auto& c : cases) {
        RecoveryEnd end = RecoveryEndShown(c.outcome, c.bEnding);
        EXPECT_EQ(c.pszSummary, Utf8(end.strSummary));
        EXPECT_EQ(c.bWarning, end.bWarning) << c.pszSummary;
        EXPECT_EQ(c.bOpenFolder, end.bOpenFolder) << c.pszSummary;
    }
}

} // namespace
