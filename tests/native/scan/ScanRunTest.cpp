/*
 * Runs CScanRun against the fake engine and checks several things: which engine entries it calls
 * for each file-system name and mode, the records it collects, what it reports to CTestProgress,
 * and how pause, stop and read failures end a run. Each test starts from ResetFakeEngine and fills
 * Fake().volume. That means folder listings keyed by the cluster or MFT number of a Dir entry, the
 * sweep and MFT-scan entries, a read count and result flags. The test then reads the shared
 * EventLog. The threaded tests run the scan on a worker thread and use CEntryGate and WaitUntil to
 * place pause and stop at known points.
 */
#include <gtest/gtest.h>

#include <thread>

#include "FakeEngine.h"
#include "ProgressModel.h"
#include "ScanMode.h"
#include "ScanRun.h"
#include "TestProgress.h"

namespace {

// ullId is the number whose mapFolders listing the scan reads when it descends into this folder,
// such as mapFolders[3] for Dir("DIR", 3).
FakeEntry Dir(const char* psz, ULONGLONG ullId, bool bDeleted = false)
{
    FakeEntry e;
    e.strName = psz;
    e.bDir = true;
    e.ullId = ullId;
    e.bDeleted = bDeleted;
    return e;
}

// Every file is 10 bytes. ullId defaults to 100, so tests that check ids or MFT numbers pass their
// own.
FakeEntry File(const char* psz, bool bDeleted = false, ULONGLONG ullId = 100)
{
    FakeEntry e;
    e.strName = psz;
    e.bDeleted = bDeleted;
    e.ullId = ullId;
    e.ullSize = 10;
    return e;
}

FakeEntry Swept(const char* psz, bool bDir, DWORD dwParent, DWORD dwDir, DWORD dwFirst)
{
    // A deleted entry for the format sweep. dwFirst becomes its id, and the two cluster numbers
    // are what the run places it by. For example, NAME.TXT with dwDir 11 lands under the swept SUB
    // whose dwFirst is 11.
    FakeEntry e = bDir ? Dir(psz, dwFirst, true) : File(psz, true, dwFirst);
    e.dwParentCluster = dwParent;
    e.dwDirCluster = dwDir;
    return e;
}

// The generation is always 1. A total of 0 leaves the volume size unknown, and the estimate test
// expects such a format scan not to sweep.
ScanJob Job(const char* pszFs, int nMode, ULONGLONG ullTotal = 0, const char* pszRoot = "E:\\")
{
    ScanJob job;
    job.strRoot = CString::FromUtf8(pszRoot);
    job.strFileSystem = CString::FromUtf8(pszFs);
    job.nMode = nMode;
    job.ullTotalBytes = ullTotal;
    job.nGeneration = 1;
    return job;
}

std::vector<std::string> Paths(const std::vector<_FileInfoItem>& vec)
{
    std::vector<std::string> out;
    for (const _FileInfoItem& item : vec)
        out.push_back(U8(item.strPath));
    return out;
}

// The engine's calls in the event log, without the progress host's lines
// and the engine's reads.
std::vector<std::string> EngineCalls()
{
    std::vector<std::string> out;
    for (const std::string& s : EventLog())
        if (s.compare(0, 5, "count") != 0 && s.compare(0, 4, "last") != 0 && s != "read")
            out.push_back(s);
    return out;
}

size_t CountCalls(const std::string& strPrefix)
{
    size_t n = 0;
    for (const std::string& s : EventLog())
        n += s.compare(0, strPrefix.size(), strPrefix) == 0;
    return n;
}

// The stop tests read pResults even when bHandedOver is false, so TakeResults is expected to
// return an object after any run.
struct RunOutcome {
    bool bHandedOver;
    std::unique_ptr<CScanResults> pResults;
};

RunOutcome RunScan(const ScanJob& job, CTestProgress& progress, const EngineFunctions& fns = FakeEngineFunctions())
{
    // Run blocks until the scan ends, and TakeResults is called after it on the same thread.
    CScanRun run(fns, job, progress);
    RunOutcome out;
    out.bHandedOver = run.Run();
    out.pResults = run.TakeResults();
    return out;
}

class ScanRunTest : public ::testing::Test {
protected:
    // The fake engine's state is global, so each test starts from a reset, and looping tests reset
    // again for every case.
    void SetUp() override { ResetFakeEngine(); }
};

} // namespace

TEST_F(ScanRunTest, EngineCallsFollowTheFileSystemNameExactly)
{
    // Names are matched exactly: 'fat32' and 'UDF' make no engine call at all. exFAT initializes
    // with 88 but scans with 32. Only FAT and FAT32 format scans add the sweep, called with the
    // job's total of 5000000.
    struct Case {
        const char* pszFs;
        int nMode;
        std::vector<std::string> vecCalls;
    } cases[] = {
        {"FAT", SCAN_MODE_QUICK, {"InitTvEngine 16 E:", "TvScanFatDisk 16 E:"}},
        {"FAT32", SCAN_MODE_QUICK, {"InitTvEngine 32 E:", "TvScanFatDisk 32 E:"}},
        {"exFAT", SCAN_MODE_QUICK, {"InitTvEngine 88 E:", "TvScanFatDisk 32 E:"}},
        {"NTFS", SCAN_MODE_QUICK, {"InitTvEngine 99 E:", "TvScanNtfsEx E:", "TvScanNtfsDisk E:"}},
        {"UDF", SCAN_MODE_QUICK, {}},
        {"fat32", SCAN_MODE_QUICK, {}},
        {"FAT", SCAN_MODE_FORMAT, {"InitTvEngine 16 E:", "TvScanFatDisk 16 E:", "TvScanFatFormatDiskEx 5000000"}},
        {"FAT32", SCAN_MODE_FORMAT, {"InitTvEngine 32 E:", "TvScanFatDisk 32 E:", "TvScanFatFormatDiskEx 5000000"}},
        {"exFAT", SCAN_MODE_FORMAT, {}},
        {"NTFS", SCAN_MODE_FORMAT, {}},
        {"UDF", SCAN_MODE_FORMAT, {}},
    };
    for (const Case& c : cases) {
        ResetFakeEngine();
        CTestProgress progress;
        RunOutcome out = RunScan(Job(c.pszFs, c.nMode, 5000000), progress);
        EXPECT_EQ(EngineCalls(), c.vecCalls) << c.pszFs << " mode " << c.nMode;
        // Whatever the name, the scan ends and hands over, empty here.
        EXPECT_TRUE(out.bHandedOver);
        // Even a run that made no engine call ends at 99 rather than 100.
        EXPECT_EQ(progress.nProgress, 99);
        EXPECT_EQ(out.pResults->nMode, c.nMode);
        EXPECT_TRUE(out.pResults->vecAllItems.empty());
    }
}

TEST_F(ScanRunTest, FailedInitListsNothingAndStillHandsOver)
{
    Fake().volume.bInitResult = false;
    Fake().volume.mapFolders[FakeVolume::ROOT_FAT] = {File("a.txt")};
    for (int nMode : {SCAN_MODE_QUICK, SCAN_MODE_FORMAT}) {
        ResetFakeEngine();
        Fake().volume.bInitResult = false;
        CTestProgress progress;
        RunOutcome out = RunScan(Job("FAT32", nMode, 1 << 20), progress);
        // A failed InitTvEngine ends the engine work in both modes, and the root file a.txt is
        // never listed, yet the run still hands over.
        EXPECT_EQ(EngineCalls(), std::vector<std::string>{"InitTvEngine 32 E:"});
        EXPECT_TRUE(out.bHandedOver);
        EXPECT_TRUE(out.pResults->vecAllItems.empty());
        EXPECT_TRUE(out.pResults->vecFormatItems.empty());
    }
}

namespace {

// The records as a watcher of the run (tvdump) sees them.
class CSeenRecords : public IScanRecords {
public:
    std::vector<std::string> vecSeen;
    // Each line is tagged fat or ntfs by the callback that received it, followed by the record's
    // path.
    void FatRecord(const _FileInfoFat& info) override { vecSeen.push_back("fat " + U8(info.strPath)); }
    void NtfsRecord(const _FileInfoNtfs& info) override { vecSeen.push_back("ntfs " + U8(info.strPath)); }
};

} // namespace

TEST_F(ScanRunTest, AWatcherSeesEachRecordBeforeItsFolderIsEnteredAndLearnsWhetherTheVolumeRead)
{
    // The FAT32 quick case sees DIR before the entry inside it. The FAT format case sees the root
    // entries and the unplaced sweep name, but nothing inside DIR. The NTFS case sees the MFT-scan
    // record last. With bListResult false the records still arrive, but FolderListed is false. A
    // failed init, or UDF, sees nothing and opens nothing.
    struct Case {
        const char* pszFs;
        int nMode;
        bool bInit, bList;
        std::vector<std::string> vecSeen;
        bool bOpened, bListed;
    } cases[] = {
        {"FAT32", SCAN_MODE_QUICK, true, true, {"fat E:\\DIR", "fat E:\\DIR\\in.txt", "fat E:\\top.txt"}, true, true},
        {"FAT", SCAN_MODE_FORMAT, true, true, {"fat E:\\DIR", "fat E:\\top.txt", "fat lost.txt"}, true, true},
        {"NTFS", SCAN_MODE_QUICK, true, true,
         {"ntfs E:\\DIR", "ntfs E:\\DIR\\in.txt", "ntfs E:\\top.txt", "ntfs E:\\gone.txt"}, true, true},
        // The engine opened the volume but could not list its root.
        {"FAT32", SCAN_MODE_QUICK, true, false, {"fat E:\\DIR", "fat E:\\DIR\\in.txt", "fat E:\\top.txt"}, true,
         false},
        {"NTFS", SCAN_MODE_QUICK, false, true, {}, false, false},
        {"UDF", SCAN_MODE_QUICK, true, true, {}, false, false},
    };
    for (const Case& c : cases) {
        ResetFakeEngine();
        Fake().volume.bInitResult = c.bInit;
        Fake().volume.bListResult = c.bList;
        Fake().volume.mapFolders[FakeVolume::ROOT_FAT] = {Dir("DIR", 3), File("top.txt")};
        Fake().volume.mapFolders[3] = {File("in.txt")};
        Fake().volume.mapFolders[FakeVolume::ROOT_NTFS] = {Dir("DIR", 40), File("top.txt")};
        Fake().volume.mapFolders[40] = {File("in.txt")};
        Fake().volume.vecMftScan = {File("gone.txt", true)};
        Fake().volume.vecSweep = {Swept("lost.txt", false, 0, 0, 9)};
        CTestProgress progress;
        CSeenRecords seen;
        // The fourth argument attaches the watcher.
        CScanRun run(FakeEngineFunctions(), Job(c.pszFs, c.nMode, 1 << 20), progress, &seen);
        EXPECT_TRUE(run.Run()) << c.pszFs;
        EXPECT_EQ(c.vecSeen, seen.vecSeen) << c.pszFs;
        EXPECT_EQ(c.bOpened, run.VolumeOpened()) << c.pszFs;
        EXPECT_EQ(c.bListed, run.FolderListed()) << c.pszFs;
    }
}

TEST_F(ScanRunTest, EmptyEngineEntriesAreNeverCalled)
{
    auto volume = [] {
        Fake().volume.mapFolders[FakeVolume::ROOT_FAT] = {Dir("DIR", 3)};
        Fake().volume.mapFolders[3] = {File("in.txt")};
        Fake().volume.mapFolders[FakeVolume::ROOT_NTFS] = {Dir("DIR", 40)};
        Fake().volume.mapFolders[40] = {File("in.txt")};
    };
    struct Case {
        const char* pszFs;
        int nMode;
        void (*pfnEmpty)(EngineFunctions&);
        std::vector<std::string> vecCalls;
    } cases[] = {
        {"FAT32", SCAN_MODE_QUICK, [](EngineFunctions& f) { f = EngineFunctions(); }, {}},
        {"FAT32", SCAN_MODE_QUICK, [](EngineFunctions& f) { f.pfnInitTvEngine = nullptr; }, {}},
        {"NTFS", SCAN_MODE_QUICK, [](EngineFunctions& f) { f.pfnInitTvEngine = nullptr; }, {}},
        {"FAT32", SCAN_MODE_QUICK, [](EngineFunctions& f) { f.pfnTvFatDirectory = nullptr; },
         {"InitTvEngine 32 E:", "TvScanFatDisk 32 E:"}},
        {"FAT32", SCAN_MODE_QUICK, [](EngineFunctions& f) { f.pfnTvSearchCluster = nullptr; },
         {"InitTvEngine 32 E:", "TvScanFatDisk 32 E:"}},
        {"FAT32", SCAN_MODE_QUICK, [](EngineFunctions& f) { f.pfnTvScanFatDisk = nullptr; },
         {"InitTvEngine 32 E:"}},
        {"NTFS", SCAN_MODE_QUICK, [](EngineFunctions& f) { f.pfnTvFindMftnumByFileName = nullptr; },
         {"InitTvEngine 99 E:", "TvScanNtfsEx E:", "TvScanNtfsDisk E:"}},
        {"NTFS", SCAN_MODE_QUICK, [](EngineFunctions& f) { f.pfnTvScanNtfsEx = nullptr; },
         {"InitTvEngine 99 E:", "TvScanNtfsDisk E:"}},
        {"FAT", SCAN_MODE_FORMAT,
         [](EngineFunctions& f) {
             f.pfnTvScanFatFormatDisk = nullptr;
             f.pfnTvScanFatFormatDiskEx = nullptr;
         },
         {"InitTvEngine 16 E:", "TvScanFatDisk 16 E:"}},
        // An engine whose sweep cannot be ended early still sweeps.
        {"FAT", SCAN_MODE_FORMAT, [](EngineFunctions& f) { f.pfnTvScanFatFormatDiskEx = nullptr; },
         {"InitTvEngine 16 E:", "TvScanFatDisk 16 E:", "TvScanFatFormatDisk 1048576"}},
    };
    for (const Case& c : cases) {
        ResetFakeEngine();
        volume();
        EngineFunctions fns = FakeEngineFunctions();
        c.pfnEmpty(fns);
        CTestProgress progress;
        RunOutcome out = RunScan(Job(c.pszFs, c.nMode, 1 << 20), progress, fns);
        EXPECT_EQ(EngineCalls(), c.vecCalls) << c.pszFs;
        EXPECT_TRUE(out.bHandedOver);
    }
}

TEST_F(ScanRunTest, DriveRootLosesItsTrailingBackslashes)
{
    // The cases are E: with one, none and two trailing backslashes, all reduced to E:. An empty
    // root stays empty.
    for (auto c : {std::make_pair("E:\\", "E:"), std::make_pair("E:", "E:"), std::make_pair("E:\\\\", "E:"),
                   std::make_pair("", "")})
        EXPECT_EQ(U8(ScanRootOf(CString::FromUtf8(c.first))), c.second) << c.first;

    Fake().volume.mapFolders[FakeVolume::ROOT_FAT] = {File("a.txt")};
    CTestProgress progress;
    RunOutcome out = RunScan(Job("FAT", SCAN_MODE_QUICK, 0, "E:\\"), progress);
    // The engine gets the stripped root, while record paths are joined with a backslash, as in
    // E:\a.txt.
    EXPECT_EQ(EngineCalls()[0], "InitTvEngine 16 E:");
    EXPECT_EQ(Paths(out.pResults->vecAllItems), std::vector<std::string>{"E:\\a.txt"});
}

// Only a Quick Scan's listing is estimated by the clock: the sweep and the
// MFT scan set the percent themselves, so the dialog's estimate stops.
TEST_F(ScanRunTest, OnlyTheListingOfAQuickScanIsEstimated)
{
    struct Case {
        const char* pszFs;
        int nMode;
        ULONGLONG ullTotal;
        ULONGLONG ullDivisor;
    } cases[] = {
        {"FAT32", SCAN_MODE_QUICK, 8000000000ULL, QUICK_SCAN_DIVISOR},
        {"exFAT", SCAN_MODE_QUICK, 8000000000ULL, QUICK_SCAN_DIVISOR},
        {"NTFS", SCAN_MODE_QUICK, 8000000000ULL, NO_ESTIMATE_DIVISOR},
        {"FAT32", SCAN_MODE_FORMAT, 8000000000ULL, NO_ESTIMATE_DIVISOR},
        {"FAT", SCAN_MODE_FORMAT, 500000000ULL, NO_ESTIMATE_DIVISOR},
        {"FAT32", SCAN_MODE_FORMAT, 0, NO_ESTIMATE_DIVISOR},
    };
    for (const Case& c : cases) {
        ResetFakeEngine();
        CTestProgress progress;
        // Starting every case at 7 shows that the run overwrites whatever divisor the last scan
        // left.
        progress.ullDivisor = 7; // the last scan's
        RunScan(Job(c.pszFs, c.nMode, c.ullTotal), progress);
        // Only FAT-family quick scans end with QUICK_SCAN_DIVISOR. An NTFS quick scan ends with
        // NO_ESTIMATE_DIVISOR because its MFT scan comes last.
        EXPECT_EQ(progress.ullDivisor, c.ullDivisor) << c.pszFs << " " << c.ullTotal;
    }
    // A volume of unknown size is listed but not swept.
    EXPECT_EQ(CountCalls("TvScanFatFormatDisk"), 0u);
    EXPECT_EQ(CountCalls("TvScanFatDisk"), 1u);
}

// The sweep's percent is the share of the volume read, the MFT scan's the
// share of $MFT's records: before each read the percent shows the reads
// before it, with no estimate meanwhile, and 99 once the engine is done.
// An NTFS Quick Scan estimates its listing, then measures its MFT scan.
TEST_F(ScanRunTest, TheSweepAndTheMftScanShowTheShareRead)
{
    const struct {
        const char* pszFs;
        int nMode;
    } cases[] = {{"FAT32", SCAN_MODE_FORMAT}, {"NTFS", SCAN_MODE_QUICK}};
    for (const auto& c : cases) {
        ResetFakeEngine();
        // The fake makes four reads, and fnBeforeRead samples the progress host before each one.
        Fake().volume.nReads = 4;
        CTestProgress progress;
        ULONGLONG ullListingDivisor = 99;
        Fake().volume.mapFolders[FakeVolume::ROOT_NTFS] = {File("a.txt")};
        // Captures the divisor at the first listing entry, to check that the NTFS listing was
        // estimated before its MFT scan.
        Fake().fnBeforeEntry = [&](int n) {
            if (n == 0)
                ullListingDivisor = progress.ullDivisor;
        };
        std::vector<int> vecPercents;
        std::vector<ULONGLONG> vecDivisors;
        Fake().fnBeforeRead = [&](int) {
            vecPercents.push_back(progress.nProgress);
            vecDivisors.push_back(progress.ullDivisor);
        };
        // A preset of 40 shows that the measured share replaces the listing's estimate, since the
        // first read sees 0.
        progress.nProgress = 40; // the estimate of the listing
        EXPECT_TRUE(RunScan(Job(c.pszFs, c.nMode, 1 << 20), progress).bHandedOver);
        // The percents before the four reads are 0, 0, 25 and 50, and the estimate stays off for
        // every read.
        EXPECT_EQ(vecPercents, (std::vector<int>{0, 0, 25, 50})) << c.pszFs;
        EXPECT_EQ(vecDivisors, std::vector<ULONGLONG>(4, NO_ESTIMATE_DIVISOR)) << c.pszFs;
        EXPECT_EQ(progress.nProgress, 99) << c.pszFs;
        if (c.nMode == SCAN_MODE_QUICK) {
            EXPECT_EQ(ullListingDivisor, QUICK_SCAN_DIVISOR);
        }
    }
}

// The sweep looks at what it found from the volume's start again once it
// has read it all: the percent never goes back, never reaches 100 before
// the scan's end, and a stop leaves it where it was.
TEST_F(ScanRunTest, TheShareReadNeverGoesBackAndAStopLeavesIt)
{
    CTestProgress progress;
    CScanRun run(FakeEngineFunctions(), Job("FAT32", SCAN_MODE_FORMAT, 1000), progress);
    const struct {
        ULONGLONG ullLeft;
        int nShown;
    } calls[] = {{1000, 0}, {750, 25}, {1, 99}, {0, 99}, {900, 99}, {100, 99}};
    for (const auto& c : calls) {
        // The callback answers 1 while the run should go on.
        EXPECT_EQ(CScanRun::OnReadProgress(&run, 1000, c.ullLeft), 1u);
        EXPECT_EQ(progress.nProgress, c.nShown) << c.ullLeft << " left";
    }
    CScanRun stopped(FakeEngineFunctions(), Job("FAT32", SCAN_MODE_FORMAT, 1000), progress);
    progress.nProgress = 0;
    // 600 left out of 1000 shows 40. After Stop the callback answers 0, which ends the engine's
    // work, and the percent stays at 40 instead of moving toward 90.
    EXPECT_EQ(CScanRun::OnReadProgress(&stopped, 1000, 600), 1u);
    progress.Stop();
    EXPECT_EQ(CScanRun::OnReadProgress(&stopped, 1000, 100), 0u);
    EXPECT_EQ(progress.nProgress, 40);
}

TEST_F(ScanRunTest, FatQuickScanKeepsEveryRecordAndTheDeletedOnesApart)
{
    FakeVolume& v = Fake().volume;
    // Cluster 3 is DIR, 4 is the deleted OLD and 5 is SUB. The root also holds one present file
    // and one deleted file.
    v.mapFolders[FakeVolume::ROOT_FAT] = {Dir("DIR", 3), Dir("OLD", 4, true), File("a.txt"), File("b.txt", true)};
    v.mapFolders[3] = {File("c.txt", true), Dir("SUB", 5)};
    v.mapFolders[4] = {File("e.txt", true)};
    v.mapFolders[5] = {File("d.txt")};
    CTestProgress progress;
    RunOutcome out = RunScan(Job("FAT32", SCAN_MODE_QUICK), progress);
    ASSERT_TRUE(out.bHandedOver);
    // A folder's contents come before the folder's own record.
    EXPECT_EQ(Paths(out.pResults->vecAllItems),
              (std::vector<std::string>{"E:\\DIR\\c.txt", "E:\\DIR\\SUB\\d.txt", "E:\\DIR\\SUB", "E:\\DIR",
                                        "E:\\OLD\\e.txt", "E:\\OLD", "E:\\a.txt", "E:\\b.txt"}));
    // The deleted list holds every deleted record, including OLD and its file e.txt, which the
    // scan still entered. Contents still come before their folder.
    EXPECT_EQ(Paths(out.pResults->vecDeletedItems),
              (std::vector<std::string>{"E:\\DIR\\c.txt", "E:\\OLD\\e.txt", "E:\\OLD", "E:\\b.txt"}));
    EXPECT_TRUE(out.pResults->vecFormatItems.empty());
    // There are three folders (DIR, OLD, SUB) and five files, and the last name shown is the final
    // root entry.
    EXPECT_EQ(progress.nFolders, 3);
    EXPECT_EQ(progress.nFiles, 5);
    EXPECT_EQ(U8(progress.strLast), "b.txt");
    EXPECT_EQ(progress.nProgress, 99);
    for (const _FileInfoItem& item : out.pResults->vecAllItems)
        EXPECT_EQ(U8(item.strFileSystem), "FAT32");
    // Counted and shown before the descent.
    std::vector<std::string>& log = EventLog();
    // Gives a line's index in the log, or the log size when the line is absent.
    auto at = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    // DIR is shown as the last entry before its cluster 3 is searched.
    EXPECT_LT(at("last DIR"), at("TvSearchCluster E:\\DIR 3"));
}

TEST_F(ScanRunTest, ExFatQuickScanListsTheRootOnly)
{
    Fake().volume.mapFolders[FakeVolume::ROOT_FAT] = {Dir("DIR", 3), File("a.txt")};
    Fake().volume.mapFolders[3] = {File("inner.txt")};
    CTestProgress progress;
    RunOutcome out = RunScan(Job("exFAT", SCAN_MODE_QUICK), progress);
    // exFAT quick lists the root's records, DIR's own included, but never searches a folder's
    // cluster, so inner.txt is missing.
    EXPECT_EQ(Paths(out.pResults->vecAllItems), (std::vector<std::string>{"E:\\DIR", "E:\\a.txt"}));
    EXPECT_EQ(CountCalls("TvSearchCluster"), 0u);
}

TEST_F(ScanRunTest, FormatScanKeepsEveryRecordListsTheRootOnlyAndPlacesTheSweep)
{
    FakeVolume& v = Fake().volume;
    v.mapFolders[FakeVolume::ROOT_FAT] = {Dir("KEEP", 3), File("gone.txt", true), File("here.txt")};
    v.mapFolders[3] = {File("inner.txt", true)};
    v.vecSweep = {Swept("PHOTO.JPG", false, 0, 9, 20), Swept("SUB", true, 0, 9, 11),
                  Swept("NAME.TXT", false, 9, 11, 30)};
    CTestProgress progress;
    RunOutcome out = RunScan(Job("FAT", SCAN_MODE_FORMAT, 1 << 30), progress);
    ASSERT_TRUE(out.bHandedOver);
    // No directory listing is made in format mode although KEEP has cluster 3, so inner.txt never
    // appears.
    EXPECT_EQ(CountCalls("TvFatDirectory"), 0u);
    // In format mode the deleted list holds the root entries, present ones too, followed by the
    // sweep's names as found.
    EXPECT_EQ(Paths(out.pResults->vecDeletedItems),
              (std::vector<std::string>{"E:\\KEEP", "E:\\gone.txt", "E:\\here.txt", "PHOTO.JPG", "SUB", "NAME.TXT"}));
    EXPECT_EQ(out.pResults->vecAllItems.size(), 6u);
    // The placed copies are the deleted root file, PHOTO.JPG directly under 'Unknow Folder', and
    // NAME.TXT under SUB. No folder record is among them.
    EXPECT_EQ(Paths(out.pResults->vecFormatItems),
              (std::vector<std::string>{"E:\\gone.txt", "E:\\Unknow Folder\\PHOTO.JPG",
                                        "E:\\Unknow Folder\\SUB\\NAME.TXT"}));
    // Index 3 is PHOTO.JPG, which keeps its directory cluster 9 from the sweep.
    EXPECT_EQ(out.pResults->vecDeletedItems[3].nDirCluster, 9u);
}

TEST_F(ScanRunTest, NtfsPresentEntriesGoToAllAndTheMftScanToBoth)
{
    FakeVolume& v = Fake().volume;
    v.mapFolders[FakeVolume::ROOT_NTFS] = {Dir("Docs", 40), File("x.txt", false, 41)};
    v.mapFolders[40] = {File("y.txt", false, 42)};
    v.vecMftScan = {File("gone.txt", true, 60), Dir("olddir", 61, true)};
    CTestProgress progress;
    RunOutcome out = RunScan(Job("NTFS", SCAN_MODE_QUICK), progress);
    ASSERT_TRUE(out.bHandedOver);
    // MFT-scan records come after the whole listing and appear in both lists. In the listing, Docs
    // comes after its own contents.
    EXPECT_EQ(Paths(out.pResults->vecAllItems), (std::vector<std::string>{"E:\\Docs\\y.txt", "E:\\Docs", "E:\\x.txt",
                                                                          "E:\\gone.txt", "E:\\olddir"}));
    EXPECT_EQ(Paths(out.pResults->vecDeletedItems), (std::vector<std::string>{"E:\\gone.txt", "E:\\olddir"}));
    EXPECT_EQ(U8(out.pResults->vecAllItems[0].strFileSystem), "NTFS");
    // The MFT number comes from the entry's id, 42 for y.txt.
    EXPECT_EQ(out.pResults->vecAllItems[0].ullMftNumber, 42u);
    // Docs and olddir make two folders, and x.txt, y.txt and gone.txt make three files.
    EXPECT_EQ(progress.nFolders, 2);
    EXPECT_EQ(progress.nFiles, 3);
    // The folder is counted before its contents are listed, and shown after.
    std::vector<std::string>& log = EventLog();
    auto at = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    EXPECT_LT(at("count folder"), at("TvFindMftnumByFileName E:\\Docs 40"));
    EXPECT_LT(at("TvFindMftnumByFileName E:\\Docs 40"), at("last Docs"));
}

// A tick is kept by the id a record gets here: one per entry the engine
// reports, also for two of the same path, and the same in every copy.
TEST_F(ScanRunTest, EveryReportedEntryGetsItsOwnIdAndItsCopiesKeepIt)
{
    auto ids = [](const std::vector<_FileInfoItem>& vec) {
        std::vector<DWORD> out;
        for (const _FileInfoItem& item : vec)
            out.push_back(item.nRecordId);
        return out;
    };
    Fake().volume.mapFolders[FakeVolume::ROOT_FAT] = {File("a.txt", true, 100), File("a.txt", true, 101),
                                                      File("b.txt")};
    CTestProgress fat;
    RunOutcome out = RunScan(Job("FAT32", SCAN_MODE_QUICK), fat);
    // Ids start at 1 in report order. The two a.txt entries get 1 and 2, and their deleted copies
    // keep those ids.
    EXPECT_EQ(ids(out.pResults->vecAllItems), (std::vector<DWORD>{1, 2, 3}));
    EXPECT_EQ(ids(out.pResults->vecDeletedItems), (std::vector<DWORD>{1, 2}));

    ResetFakeEngine();
    Fake().volume.mapFolders[FakeVolume::ROOT_NTFS] = {File("x.txt", false, 41)};
    Fake().volume.vecMftScan = {File("x.txt", true, 60)};
    CTestProgress ntfs;
    out = RunScan(Job("NTFS", SCAN_MODE_QUICK), ntfs);
    // On NTFS the listed x.txt gets 1 and the MFT scan's x.txt gets 2. Only the second is deleted.
    EXPECT_EQ(ids(out.pResults->vecAllItems), (std::vector<DWORD>{1, 2}));
    EXPECT_EQ(ids(out.pResults->vecDeletedItems), (std::vector<DWORD>{2}));

    // Two lost folders of the same clusters: their entry is placed under each.
    ResetFakeEngine();
    Fake().volume.vecSweep = {Swept("SUB", true, 0, 9, 11), Swept("SUB2", true, 0, 9, 11),
                              Swept("N.TXT", false, 9, 11, 30)};
    CTestProgress format;
    out = RunScan(Job("FAT", SCAN_MODE_FORMAT, 1 << 30), format);
    EXPECT_EQ(Paths(out.pResults->vecFormatItems),
              (std::vector<std::string>{"E:\\Unknow Folder\\SUB\\N.TXT", "E:\\Unknow Folder\\SUB2\\N.TXT"}));
    // N.TXT is placed under both SUB and SUB2, and both copies keep id 3.
    EXPECT_EQ(ids(out.pResults->vecFormatItems), (std::vector<DWORD>{3, 3}));
}

TEST_F(ScanRunTest, OnlyRecordsListedPresentInsidePresentFoldersAreLive)
{
    // A deleted folder's contents, present or not, and every record of the
    // sweep or the MFT scan may have lost their clusters to other files.
    FakeEntry presentSwept = Swept("KEPT.TXT", false, 0, 9, 21);
    // This swept record is marked present, yet none of the cases expects it live.
    presentSwept.bDeleted = false;
    struct Case {
        const char* pszFileSystem;
        int nMode;
        std::vector<std::string> live;
    } cases[] = {
        {"FAT32", SCAN_MODE_QUICK, {"E:\\DIR\\SUB\\d.txt", "E:\\DIR\\SUB", "E:\\DIR", "E:\\a.txt"}},
        {"FAT", SCAN_MODE_FORMAT, {"E:\\DIR", "E:\\a.txt"}},
        {"NTFS", SCAN_MODE_QUICK, {"E:\\Docs\\y.txt", "E:\\Docs", "E:\\x.txt"}},
    };
    for (const Case& c : cases) {
        ResetFakeEngine();
        FakeVolume& v = Fake().volume;
        v.mapFolders[FakeVolume::ROOT_FAT] = {Dir("DIR", 3), Dir("OLD", 4, true), File("a.txt"), File("b.txt", true)};
        v.mapFolders[3] = {File("c.txt", true), Dir("SUB", 8)}; // 5 is the NTFS root
        v.mapFolders[4] = {File("e.txt"), Dir("INNER", 6)};
        v.mapFolders[8] = {File("d.txt")};
        v.mapFolders[6] = {File("f.txt")};
        v.vecSweep = {presentSwept, Swept("GONE.TXT", false, 0, 9, 22)};
        v.mapFolders[FakeVolume::ROOT_NTFS] = {Dir("Docs", 40), File("x.txt", false, 41)};
        v.mapFolders[40] = {File("y.txt", false, 42)};
        v.vecMftScan = {File("gone.txt", true, 60), Dir("olddir", 61, true)};
        CTestProgress progress;
        RunOutcome out = RunScan(Job(c.pszFileSystem, c.nMode, 1 << 30), progress);
        ASSERT_TRUE(out.bHandedOver) << c.pszFileSystem;
        std::vector<std::string> live;
        for (const _FileInfoItem& item : out.pResults->vecAllItems)
            if (item.bLive)
                live.push_back(U8(item.strPath));
        EXPECT_EQ(c.live, live) << c.pszFileSystem << " " << c.nMode;
        // The placed copies of the sweep's records are what a recovery takes.
        for (const _FileInfoItem& item : out.pResults->vecFormatItems)
            EXPECT_FALSE(item.bLive) << U8(item.strPath);
    }
}

TEST_F(ScanRunTest, DescentNeverEntersAFolderOnItsOwnPathAndStopsAtTheDepthCap)
{
    // A folder that contains itself, on FAT and on NTFS.
    Fake().volume.mapFolders[FakeVolume::ROOT_FAT] = {Dir("LOOP", 7)};
    // Cluster 7 lists itself. It is searched once, and its inner LOOP record is kept but not
    // entered.
    Fake().volume.mapFolders[7] = {Dir("LOOP", 7), File("f.txt")};
    CTestProgress fat;
    RunOutcome out = RunScan(Job("FAT32", SCAN_MODE_QUICK), fat);
    EXPECT_EQ(CountCalls("TvSearchCluster"), 1u);
    EXPECT_EQ(Paths(out.pResults->vecAllItems),
              (std::vector<std::string>{"E:\\LOOP\\LOOP", "E:\\LOOP\\f.txt", "E:\\LOOP"}));

    ResetFakeEngine();
    Fake().volume.mapFolders[FakeVolume::ROOT_NTFS] = {Dir("A", 40)};
    Fake().volume.mapFolders[40] = {Dir("B", 41)};
    Fake().volume.mapFolders[41] = {Dir("A", 40)};
    CTestProgress ntfs;
    RunScan(Job("NTFS", SCAN_MODE_QUICK), ntfs);
    // A and B each get one lookup, and the second visit to A, already on the path, is skipped.
    EXPECT_EQ(CountCalls("TvFindMftnumByFileName"), 2u);

    // A chain deeper than the cap, every cluster different.
    ResetFakeEngine();
    Fake().volume.mapFolders[FakeVolume::ROOT_FAT] = {Dir("D", 10)};
    // A chain of 300 distinct clusters, deeper than the cap, so the searches stop at
    // MAX_DESCENT_DEPTH.
    for (ULONGLONG i = 10; i < 10 + 300; ++i)
        Fake().volume.mapFolders[i] = {Dir("D", i + 1)};
    CTestProgress deep;
    RunScan(Job("FAT", SCAN_MODE_QUICK), deep);
    EXPECT_EQ(CountCalls("TvSearchCluster"), size_t(CScanDescent::MAX_DESCENT_DEPTH));
}

namespace {

// Holds the engine before a chosen entry until the test thread has acted.
class CEntryGate {
public:
    explicit CEntryGate(int nEntry)
    {
        // The hook blocks the engine's thread at entry nEntry. It sets the reached flag, wakes the
        // test thread, then waits for Release, while other entries pass through. The gate must be
        // made before the worker starts and must outlive it, since the hook captures this.
        Fake().fnBeforeEntry = [this, nEntry](int n) {
            if (n != nEntry)
                return;
            std::unique_lock<std::mutex> lock(m_cs);
            m_bReached = true;
            m_cv.notify_all();
            m_cv.wait(lock, [this] { return m_bReleased; });
        };
    }
    void WaitReached()
    {
        std::unique_lock<std::mutex> lock(m_cs);
        m_cv.wait(lock, [this] { return m_bReached; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_cs);
        m_bReleased = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_cs;
    std::condition_variable m_cv;
    bool m_bReached = false, m_bReleased = false;
};

void WaitUntil(const std::function<bool()>& fn)
{
    // Polls for up to about five seconds. Callers assert the condition afterward, so a timeout
    // fails the test rather than hanging it.
    for (int i = 0; i < 5000 && !fn(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

TEST_F(ScanRunTest, PauseHoldsTheEngineAtTheNextEntryAndLosesNothing)
{
    Fake().volume.mapFolders[FakeVolume::ROOT_FAT] = {File("1"), File("2"), File("3"), File("4"), File("5")};
    // Pause is requested while the engine is held at entry 2, and the test expects only two files
    // counted while paused.
    CEntryGate gate(2);
    CTestProgress progress;
    RunOutcome out;
    std::thread worker([&] { out = RunScan(Job("FAT32", SCAN_MODE_QUICK), progress); });
    gate.WaitReached();
    progress.Pause();
    gate.Release();
    WaitUntil([&] { return progress.nWaiting == 1; });
    ASSERT_EQ(progress.nWaiting, 1);
    // Gives a worker that ignored the pause time to count more files.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(progress.nFiles, 2) << "the worker went on while paused";
    progress.Continue();
    worker.join();
    EXPECT_TRUE(out.bHandedOver);
    // After Continue all five files are kept and counted.
    EXPECT_EQ(out.pResults->vecAllItems.size(), 5u);
    EXPECT_EQ(progress.nFiles, 5);
}

TEST_F(ScanRunTest, StopEndsWithoutHandOverAndMakesNoFurtherEngineCall)
{
    struct Case {
        const char* pszFs;
        int nMode;
        bool bPauseFirst;
        const char* pszNoLaterCall;
    } cases[] = {
        {"NTFS", SCAN_MODE_QUICK, false, "TvScanNtfsDisk"},
        {"NTFS", SCAN_MODE_QUICK, true, "TvScanNtfsDisk"},
        {"FAT32", SCAN_MODE_FORMAT, false, "TvScanFatFormatDisk"},
        {"FAT32", SCAN_MODE_QUICK, true, "TvSearchCluster"},
    };
    for (const Case& c : cases) {
        ResetFakeEngine();
        FakeVolume& v = Fake().volume;
        v.mapFolders[FakeVolume::ROOT_NTFS] = {File("1"), File("2"), File("3"), Dir("D", 40)};
        v.mapFolders[40] = {File("in")};
        v.mapFolders[FakeVolume::ROOT_FAT] = {File("1"), File("2"), File("3"), Dir("D", 3)};
        v.mapFolders[3] = {File("in")};
        v.vecMftScan = {File("gone", true)};
        v.vecSweep = {Swept("X", false, 0, 9, 20)};
        // The engine is held at entry 1, and Stop is requested either at once or after a pause has
        // taken hold.
        CEntryGate gate(1);
        CTestProgress progress;
        RunOutcome out;
        std::thread worker([&] { out = RunScan(Job(c.pszFs, c.nMode, 1 << 20), progress); });
        gate.WaitReached();
        if (c.bPauseFirst) {
            progress.Pause();
            gate.Release();
            WaitUntil([&] { return progress.nWaiting == 1; });
            progress.Stop();
        } else {
            progress.Stop();
            gate.Release();
        }
        worker.join();
        // A stopped run hands nothing over, never makes the named later call, keeps only the first
        // file, and leaves the percent at 0.
        EXPECT_FALSE(out.bHandedOver) << c.pszFs;
        EXPECT_EQ(CountCalls(c.pszNoLaterCall), 0u) << c.pszFs;
        // The entry in progress and the rest of the listing are dropped.
        EXPECT_EQ(progress.nFiles, 1) << c.pszFs;
        EXPECT_EQ(out.pResults->vecAllItems.size(), 1u) << c.pszFs;
        EXPECT_EQ(progress.nProgress, 0) << c.pszFs;
    }
}

// The sweep and the MFT scan read on whether or not they find anything: a
// stop requested meanwhile ends them before their next read, through the
// answer of their progress callback.
TEST_F(ScanRunTest, StopEndsTheSweepAndTheMftScanBeforeTheirNextRead)
{
    struct Case {
        const char* pszFs;
        int nMode;
        int nStopBeforeRead; // -1: no stop
        size_t nReads;
        bool bHandedOver;
    } cases[] = {
        {"FAT32", SCAN_MODE_FORMAT, -1, 5, true},
        {"FAT32", SCAN_MODE_FORMAT, 2, 2, false},
        {"FAT", SCAN_MODE_FORMAT, 0, 0, false},
        {"NTFS", SCAN_MODE_QUICK, -1, 5, true},
        {"NTFS", SCAN_MODE_QUICK, 3, 3, false},
    };
    for (const Case& c : cases) {
        ResetFakeEngine();
        Fake().volume.nReads = 5;
        CTestProgress progress;
        // Stop is requested just before read i, so case 0 stops before any read.
        Fake().fnBeforeRead = [&](int i) {
            if (i == c.nStopBeforeRead)
                progress.Stop();
        };
        RunOutcome out = RunScan(Job(c.pszFs, c.nMode, 1 << 20), progress);
        // The read count equals the stop index, so the read that was about to happen never
        // happens.
        EXPECT_EQ(CountCalls("read"), c.nReads) << c.pszFs << " stop before read " << c.nStopBeforeRead;
        EXPECT_EQ(out.bHandedOver, c.bHandedOver) << c.pszFs;
    }
}

// The sweep and the MFT scan read for minutes between two entries they
// find: Pause holds them before their next read until Continue, and a Stop
// while paused ends them there.
TEST_F(ScanRunTest, PauseHoldsTheSweepAndTheMftScanBeforeTheirNextRead)
{
    const struct {
        const char* pszFs;
        int nMode;
        bool bStopWhilePaused;
    } cases[] = {
        {"FAT32", SCAN_MODE_FORMAT, false},
        {"FAT", SCAN_MODE_FORMAT, true},
        {"NTFS", SCAN_MODE_QUICK, false},
        {"NTFS", SCAN_MODE_QUICK, true},
    };
    for (const auto& c : cases) {
        ResetFakeEngine();
        Fake().volume.nReads = 5;
        CTestProgress progress;
        // Pause is requested as read 2 is about to happen, and the test expects the run to wait
        // there with two reads done.
        Fake().fnBeforeRead = [&](int i) {
            if (i == 2)
                progress.Pause();
        };
        RunOutcome out;
        std::thread worker([&] { out = RunScan(Job(c.pszFs, c.nMode, 1 << 20), progress); });
        WaitUntil([&] { return progress.nWaiting == 1; });
        ASSERT_EQ(progress.nWaiting, 1) << c.pszFs;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(CountCalls("read"), 2u) << c.pszFs << ": read on while paused";
        if (c.bStopWhilePaused)
            progress.Stop();
        else
            progress.Continue();
        worker.join();
        // After Stop the count stays at 2, and nothing is handed over. After Continue all five
        // reads happen.
        EXPECT_EQ(CountCalls("read"), c.bStopWhilePaused ? 2u : 5u) << c.pszFs;
        EXPECT_EQ(out.bHandedOver, !c.bStopWhilePaused) << c.pszFs;
    }
}

// A scan says when it did not read all it meant to: the volume did not
// open, one of its reads failed (a drive pulled out), or an NTFS root folder
// could not be listed, whose deleted files the MFT scan finds all the same.
// A scan that made no engine call, or an engine that cannot tell, says
// nothing.
TEST_F(ScanRunTest, AScanThatCouldNotReadTheWholeDriveSaysSo)
{
    const struct {
        const char* pszCase;
        const char* pszFs;
        int nMode;
        bool bInit;
        bool bReadFailed;
        bool bEngineTells;
        ScanReach eReach;
        // Only the last two cases set bListed to false.
        bool bListed = true;
    } cases[] = {
        {"whole", "FAT32", SCAN_MODE_QUICK, true, false, true, SCAN_REACH_WHOLE},
        {"gone before the scan", "FAT32", SCAN_MODE_QUICK, false, false, true, SCAN_REACH_NOT_OPENED},
        {"gone before the sweep", "FAT", SCAN_MODE_FORMAT, false, false, true, SCAN_REACH_NOT_OPENED},
        {"gone before the MFT", "NTFS", SCAN_MODE_QUICK, false, false, true, SCAN_REACH_NOT_OPENED},
        {"pulled during the listing", "exFAT", SCAN_MODE_QUICK, true, true, true, SCAN_REACH_READ_FAILED},
        {"pulled during the sweep", "FAT32", SCAN_MODE_FORMAT, true, true, true, SCAN_REACH_READ_FAILED},
        {"pulled during the MFT scan", "NTFS", SCAN_MODE_QUICK, true, true, true, SCAN_REACH_READ_FAILED},
        {"an engine that cannot tell", "FAT32", SCAN_MODE_QUICK, true, true, false, SCAN_REACH_WHOLE},
        {"no engine call", "UDF", SCAN_MODE_QUICK, false, true, true, SCAN_REACH_WHOLE},
        {"NTFS root not listed", "NTFS", SCAN_MODE_QUICK, true, false, true, SCAN_REACH_ROOT_UNREAD, false},
        {"NTFS root not listed, then pulled", "NTFS", SCAN_MODE_QUICK, true, true, true, SCAN_REACH_READ_FAILED, false},
    };
    for (const auto& c : cases) {
        ResetFakeEngine();
        Fake().volume.bInitResult = c.bInit;
        Fake().volume.bReadFailed = c.bReadFailed;
        Fake().volume.bListResult = c.bListed;
        Fake().volume.mapFolders[FakeVolume::ROOT_FAT] = {File("a.txt")};
        // A deleted MFT-scan record with a folder in its name, which is expected to survive an
        // unlisted root.
        FakeEntry deleted = File("Old\\gone.txt");
        deleted.bDeleted = true;
        Fake().volume.vecMftScan = {deleted};
        EngineFunctions fns = FakeEngineFunctions();
        // With no read-failed query the run cannot tell, and the case expects WHOLE despite the
        // failed read.
        if (!c.bEngineTells)
            fns.pfnTvVolumeReadFailed = nullptr;
        CTestProgress progress;
        RunOutcome out = RunScan(Job(c.pszFs, c.nMode, 1 << 20), progress, fns);
        EXPECT_TRUE(out.bHandedOver) << c.pszCase;
        EXPECT_EQ(c.eReach, out.pResults->eReach) << c.pszCase;
        // Every reach other than WHOLE has a non-empty notice, and WHOLE has an empty one.
        EXPECT_EQ(c.eReach != SCAN_REACH_WHOLE, !ScanReachNotice(out.pResults->eReach).IsEmpty()) << c.pszCase;
        // For an opened NTFS volume, the MFT scan's one deleted record is kept whatever happened
        // to the listing.
        if (std::string(c.pszFs) == "NTFS" && c.bInit) {
            EXPECT_EQ(1u, out.pResults->vecDeletedItems.size()) << c.pszCase << ": the MFT scan goes on";
        }
    }
    EXPECT_EQ("The scan is incomplete: the drive could not be read (was it removed?), so nothing could be found on it.",
              U8(ScanReachNotice(SCAN_REACH_NOT_OPENED)));
    EXPECT_EQ("The scan is incomplete: part of the drive could not be read (was it removed?). Only what was found "
              "before that is shown.",
              U8(ScanReachNotice(SCAN_REACH_READ_FAILED)));
    EXPECT_EQ("The scan is incomplete: the drive's root folder could not be read, so the files still on it are not "
              "listed. The deleted files found are shown.",
              U8(ScanReachNotice(SCAN_REACH_ROOT_UNREAD)));
}

TEST(ScanGenerations, OnlyTheLatestStartIsHandedOver)
{
    CScanGenerations gens;
    // A fresh object treats 0 as not current.
    EXPECT_FALSE(gens.IsCurrent(0));
    unsigned nFirst = gens.Begin();
    EXPECT_TRUE(gens.IsCurrent(nFirst));
    // Each Begin returns a new generation and makes the earlier ones stale.
    unsigned nSecond = gens.Begin();
    EXPECT_FALSE(gens.IsCurrent(nFirst)) << "a late hand-over of the stopped scan was taken";
    EXPECT_TRUE(gens.IsCurrent(nSecond));
}

TEST(ScanJob, UnformattingScanTotalComesFromTheQueryThenTheDriveList)
{
    // VolumeQueryRoot adds the trailing backslash that ScanRootOf removes.
    EXPECT_EQ(U8(VolumeQueryRoot(CString::FromUtf8("E:\\"))), "E:\\");
    EXPECT_EQ(U8(VolumeQueryRoot(CString::FromUtf8("E:"))), "E:\\");
    // The query's byte count is used when the first argument is true and the count is non-zero.
    // Otherwise the third value is scaled by 2^30: 2.0 gives 2147483648 and 0.015625 gives
    // 16777216. Zero or negative values give 0.
    EXPECT_EQ(FormatScanTotal(true, 8000000000ULL, 1.0), 8000000000ULL);
    EXPECT_EQ(FormatScanTotal(false, 123, 2.0), 2147483648ULL);
    EXPECT_EQ(FormatScanTotal(true, 0, 0.015625), 16777216ULL);
    EXPECT_EQ(FormatScanTotal(false, 0, 0.0), 0u);
    EXPECT_EQ(FormatScanTotal(false, 0, -1.0), 0u);
}
