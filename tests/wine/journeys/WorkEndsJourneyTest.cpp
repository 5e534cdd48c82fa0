// Journeys of how a scan or a recovery ends, and what the user is told:
// Pause holds an Unformatting Scan's sweep and the share it shows until
// Continue, and Stop ends it at once, paused or not; a paused recovery shows the files done; the end
// of a recovery says it was stopped, or why each file did not come back; a
// scan that could not read the whole drive says so with its results; the
// drive list follows sticks that come and go while the work runs.
#include <windows.h>
#include <dbt.h>

#include <cstdio>
#include <cstdlib>

#include "JourneyFixture.h"
#include "RealInput.h"

using namespace journey;

namespace {

const std::wstring TARGET_FULL = L"The target folder is full or cannot be written to:";
const std::wstring SCAN_NOT_OPENED =
    L"The scan is incomplete: the drive could not be read (was it removed?), so nothing could be found on it.";
const std::wstring SCAN_READ_FAILED = L"The scan is incomplete: part of the drive could not be read (was it "
                                      L"removed?). Only what was found before that is shown.";

size_t SweepReads(const COmbrelUnderTest& program) { return program.TraceLines("sweep read").size(); }

// The percent shown at the last read traced ("sweep read 640 at 42%"), or 0.
int SweptPercent(const COmbrelUnderTest& program)
{
    auto lines = program.TraceLines("sweep read");
    size_t n = lines.empty() ? std::string::npos : lines.back().find(" at ");
    return n == std::string::npos ? 0 : std::atoi(lines.back().c_str() + n + 4);
}

// The milliseconds until the trace has n lines that begin with the
// prefix, or -1 after dwMs.
long long MsUntilTrace(const COmbrelUnderTest& program, const std::string& strPrefix, size_t n, DWORD dwMs)
{
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        if (program.TraceLines(strPrefix).size() >= n)
            return ::GetTickCount() - dwStart;
        if (::GetTickCount() - dwStart > dwMs)
            return -1;
        ::Sleep(10);
    }
}

// The stick's own size, from the boot sector of its volume: what a stick
// cut short still reports as its capacity.
ULONGLONG VolumeBytesOfE()
{
    HANDLE h = ::CreateFileW(L"\\\\.\\E:", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    BYTE boot[512] = {};
    DWORD cb = 0;
    BOOL bRead = ::ReadFile(h, boot, sizeof(boot), &cb, nullptr);
    ::CloseHandle(h);
    if (!bRead || cb != sizeof(boot))
        return 0;
    ULONGLONG ullBytesPerSector = boot[11] | (boot[12] << 8);
    ULONGLONG ullSectors = boot[19] | (boot[20] << 8);
    if (ullSectors == 0)
        ullSectors = boot[32] | (boot[33] << 8) | (boot[34] << 16) | (ULONGLONG(boot[35]) << 24);
    return ullBytesPerSector * ullSectors;
}

} // namespace

// An Unformatting Scan of a sparse stick of 8 GiB: paused (by a real click)
// about half-way through its sweep, it reads nothing for seconds and hands
// nothing over, and its bar shows the share of the stick swept, held while
// paused; Continue goes on to the end and the results. A second sweep
// stopped as it runs, and a third paused, then stopped: each time the
// worker ends within about a second, and so does the close after that.
TEST_F(Journey, PauseHoldsTheSweepOfALargeStickAndStopEndsItAtOnce)
{
    ASSERT_TRUE(Start());
    HWND hProgress = StartScan(program.FormatScanPanel());
    ASSERT_NE(nullptr, hProgress) << "the scan ended before its dialog showed";
    int nSwept = 0;
    for (DWORD dwStart = ::GetTickCount(); nSwept < 45 && ::GetTickCount() - dwStart < 60000; ::Sleep(10))
        nSwept = SweptPercent(program);
    ASSERT_GE(nSwept, 45) << "the sweep did not get half-way";
    ASSERT_TRUE(RealClickInDialog(hProgress, PAUSE_X, PROGRESS_BUTTON_Y));
    // The read under way when the click comes may still end.
    ::Sleep(1000);
    size_t nPaused = SweepReads(program);
    nSwept = SweptPercent(program);
    int nFill = RightmostNear(hProgress, BAR_LEFT, BAR_TOP, BAR_WIDTH, BAR_ROWS, BAR_FILL);
    EXPECT_NEAR(BAR_WIDTH * nSwept / 100, nFill, 8) << "the bar of a sweep paused at " << nSwept << "%";
    EXPECT_LE(nSwept, 70) << "paused late";
    ::Sleep(4000);
    EXPECT_EQ(nPaused, SweepReads(program)) << "the sweep read on while paused";
    EXPECT_EQ(nFill, RightmostNear(hProgress, BAR_LEFT, BAR_TOP, BAR_WIDTH, BAR_ROWS, BAR_FILL))
        << "the bar moved while paused";
    EXPECT_TRUE(::IsWindowVisible(hProgress));
    EXPECT_TRUE(program.TraceLines("scan done").empty()) << "the results came while paused";
    Shot(L"6-paused-sweep", hProgress);
    DWORD dwContinued = ::GetTickCount();
    ASSERT_TRUE(RealClickInDialog(hProgress, PAUSE_X, PROGRESS_BUTTON_Y));
    EXPECT_GE(program.WaitForTrace("sweep read", nPaused + 2, 10000).size(), nPaused + 2) << "Continue did not go on";
    ASSERT_TRUE(WaitForResults(hProgress)) << "the sweep did not reach its end";
    std::printf("the rest of the sweep after Continue: %lu ms, %u traced reads in all\n",
                ::GetTickCount() - dwContinued, unsigned(SweepReads(program)));
    EXPECT_EQ(1u, program.TraceLines("scan done").size());
    CResultsPage page(program);
    EXPECT_TRUE(page.IsShown());

    ASSERT_TRUE(ReturnToDrivePage(page));
    for (bool bPauseFirst : {false, true}) {
        size_t nBefore = SweepReads(program), nStopped = program.TraceLines("scan worker stopped").size();
        hProgress = StartScan(program.FormatScanPanel());
        ASSERT_NE(nullptr, hProgress);
        ASSERT_GE(program.WaitForTrace("sweep read", nBefore + 3, 30000).size(), nBefore + 3);
        if (bPauseFirst) {
            COmbrelUnderTest::Click(hProgress, PAUSE_X, PROGRESS_BUTTON_Y);
            ::Sleep(1000);
        }
        size_t nAtStop = SweepReads(program);
        COmbrelUnderTest::Click(hProgress, STOP_X, PROGRESS_BUTTON_Y);
        long long llWorkerEnd = MsUntilTrace(program, "scan worker stopped", nStopped + 1, 20000);
        EXPECT_GE(llWorkerEnd, 0) << "the stopped worker did not end";
        EXPECT_LT(llWorkerEnd, 1500) << "Stop left the sweep running";
        EXPECT_TRUE(program.WaitUntilGone(hProgress, 2000));
        if (bPauseFirst) {
            EXPECT_LE(SweepReads(program), nAtStop + 1) << "the stopped sweep read on";
        }
        std::printf("%s sweep stopped: the worker ended %lld ms after the click\n",
                    bPauseFirst ? "a paused" : "a running", llWorkerEnd);
    }
    DWORD dwClose = ::GetTickCount();
    ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0, program.WaitForExit(20000));
    std::printf("the close after them took %lu ms\n", ::GetTickCount() - dwClose);
    EXPECT_EQ(1u, program.TraceLines("scan done").size()) << "a stopped scan hands nothing over";
}

// Every file of the stick's root ticked (16 small notes, then a video of
// 4 MiB and After.txt; the slow-copy seam makes each chunk take a while).
// Paused among the notes, the bar shows the notes written; stopped during
// the video, the end says so and how many came back: the video and the
// file after it were never tried, and are not named as lost. Only whole
// notes are in the folder, and no folder window opens.
TEST_F(Journey, ARecoveryStoppedPartWaySaysHowManyFilesCameBack)
{
    ASSERT_TRUE(Start(SLOW_COPY));
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    CResultsPage page(program);
    ASSERT_NE(nullptr, ListAllFilesRoot(page).hItem);
    const int FILES = 18;
    ASSERT_EQ(size_t(FILES), ListedNames(page.hFiles).size());
    TickListed(page, true);
    size_t nOpened = ShellLog().size();
    page.ClickRecover();
    HWND hProgress = program.WaitForDialog(10000);
    ASSERT_NE(nullptr, hProgress);
    for (int i = 0; i < 500 && FilesOf(strRecovered).size() < 5; ++i)
        ::Sleep(20);
    COmbrelUnderTest::Click(hProgress, PAUSE_X, PROGRESS_BUTTON_Y);
    ::Sleep(1500);
    size_t nDone = FilesOf(strRecovered).size();
    ::Sleep(700);
    EXPECT_EQ(nDone, FilesOf(strRecovered).size()) << "copies went on while paused";
    ASSERT_LT(nDone, size_t(16)) << "the notes were all written before the pause";
    // The bar of a paused dialog: the share of the files written.
    int nFill = RightmostNear(hProgress, BAR_LEFT, BAR_TOP, BAR_WIDTH, BAR_ROWS, BAR_FILL);
    int nWant = BAR_WIDTH * int(nDone * 100 / FILES) / 100;
    EXPECT_NEAR(nWant, nFill, 10) << nDone << " of " << FILES << " files written";
    Shot(L"7-paused-recovery", hProgress);
    COmbrelUnderTest::Click(hProgress, PAUSE_X, PROGRESS_BUTTON_Y);
    ASSERT_TRUE(WaitForLargeCopy());
    COmbrelUnderTest::Click(hProgress, STOP_X, PROGRESS_BUTTON_Y);
    HWND hBox = WaitForMessageBox(dwProcessId, 5000);
    ASSERT_NE(nullptr, hBox) << "the window does not answer";
    EXPECT_EQ(L"The recovery was stopped: 16 of 18 files were recovered.", MessageBoxText(hBox));
    ::Sleep(500); // for the picture: the box painted, and what it covers
    Shot(L"8-stopped-recovery", program.hMain);
    std::vector<std::wstring> vecWritten = FilesOf(strRecovered);
    EXPECT_EQ(16u, vecWritten.size());
    for (const std::wstring& strName : vecWritten) {
        std::string strSource, strCopy;
        EXPECT_TRUE(ReadFileBytes(strSources + L"\\" + strName, strSource)) << Narrow(strName);
        EXPECT_TRUE(ReadFileBytes(strRecovered + L"\\" + strName, strCopy) && strCopy == strSource)
            << "not whole: " << Narrow(strName);
    }
    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(program.WaitUntilGone(hBox));
    EXPECT_EQ(nOpened, ShellLog().size()) << "a stopped recovery opens no folder";
}

// The recovery folder on a volume of 1 MiB (journey.sh mounts one there):
// the video of 4 MiB does not fit and leaves nothing, After.txt comes back
// whole, and the end names the video as not recovered because the target
// is full. The folder opens: a file came back.
TEST_F(Journey, ATargetTooSmallIsNamedAsFull)
{
    ASSERT_TRUE(Start());
    RecoverTheRootsTwoAndLoseTheVideo(L"1 of 2 files could not be recovered.\n\n" + TARGET_FULL +
                                          L"\nE:\\Holiday video.mp4",
                                      L"9-target-full");
}

// A stick that ends before its volume does, as a stick pulled out: a Quick
// Scan reads nothing past the end and says nothing; the sweep of an
// Unformatting Scan meets the end, and the results come with the word
// that the scan is incomplete and why.
TEST_F(Journey, AScanThatMeetsTheEndOfACutStickSaysItIsIncomplete)
{
    ULONGLONG ullVolume = VolumeBytesOfE();
    ASSERT_GT(ullVolume, 0u);
    ASSERT_TRUE(Start({{L"OMBREL_TEST_USB_DRIVES", L"E:FAT32:" + std::to_wstring(ullVolume)}}));
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    EXPECT_EQ(nullptr, WaitForMessageBox(dwProcessId, 1500)) << "a Quick Scan that read all it meant to";
    CResultsPage page(program);
    ASSERT_TRUE(ReturnToDrivePage(page));

    ASSERT_TRUE(WaitForResults(StartScan(program.FormatScanPanel())));
    HWND hBox = WaitForMessageBox(dwProcessId, 10000);
    ASSERT_NE(nullptr, hBox) << "the scan fell short without a word";
    EXPECT_EQ(SCAN_READ_FAILED, MessageBoxText(hBox));
    EXPECT_TRUE(page.IsShown()) << "the results come with the notice";
    EXPECT_EQ(nullptr, FindTopWindow(dwProcessId, nullptr, {program.hMain, hBox})) << "over the progress dialog";
    ::Sleep(500);
    Shot(L"10-scan-incomplete", program.hMain);
    auto tree = ReadTree(page.hTreeDeleted);
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(L"E:", tree[0].strPath) << "what was found before the end is shown";
    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(program.WaitUntilGone(hBox));
}

// A stick announced as it comes (G:), but gone when it is scanned: the
// results page, empty, comes with the word that the drive could not be
// read.
TEST_F(Journey, AQuickScanOfADriveThatIsGoneSaysSo)
{
    ASSERT_TRUE(Start({{L"OMBREL_TEST_USB_DRIVES", Env(L"OMBREL_JOURNEY_DRIVES") + L";G:FAT:16777216"}}));
    ASSERT_TRUE(BroadcastVolume(dwProcessId, DBT_DEVICEARRIVAL, L'G'));
    ASSERT_TRUE(WaitForRoots(program, {L"E:\\", L"G:\\"}));
    program.SelectRow(program.hDrives, -1);
    program.SelectRow(program.hDrives, 1);
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    HWND hBox = WaitForMessageBox(dwProcessId, 10000);
    ASSERT_NE(nullptr, hBox) << "an empty tree and no word why";
    EXPECT_EQ(SCAN_NOT_OPENED, MessageBoxText(hBox));
    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(program.WaitUntilGone(hBox));
    EXPECT_EQ(0, int(::SendMessageW(CResultsPage(program).hFiles, LVM_GETITEMCOUNT, 0, 0)));
}

// G: comes and goes while the program works, each time announced to every
// top-level window of the program as the system broadcasts it: gone during
// a scan, come and gone again during a recovery. Back on the drive page
// the list shows the sticks there are.
TEST_F(Journey, TheDriveListFollowsSticksThatComeAndGoDuringAScanAndARecovery)
{
    const std::vector<std::wstring> ONE = {L"E:\\"}, TWO = {L"E:\\", L"G:\\"};
    COmbrelUnderTest::Env seams = {{L"OMBREL_TEST_USB_DRIVES", Env(L"OMBREL_JOURNEY_DRIVES") + L";G:FAT:16777216"}};
    seams.insert(seams.end(), SLOW_SCAN.begin(), SLOW_SCAN.end());
    seams.insert(seams.end(), SLOW_COPY.begin(), SLOW_COPY.end());
    ASSERT_TRUE(Start(seams));
    ASSERT_TRUE(BroadcastVolume(dwProcessId, DBT_DEVICEARRIVAL, L'G'));
    ASSERT_TRUE(WaitForRoots(program, TWO));

    HWND hProgress = StartScan(program.QuickScanPanel());
    ASSERT_NE(nullptr, hProgress) << "the scan ended before its dialog showed";
    ASSERT_TRUE(BroadcastVolume(dwProcessId, DBT_DEVICEREMOVECOMPLETE, L'G'));
    EXPECT_TRUE(::IsWindowVisible(hProgress)) << "the broadcast came after the scan";
    ASSERT_TRUE(WaitForResults(hProgress));
    CResultsPage page(program);
    ASSERT_TRUE(ReturnToDrivePage(page));
    EXPECT_TRUE(WaitForRoots(program, ONE)) << "G: went during the scan";

    ASSERT_TRUE(BroadcastVolume(dwProcessId, DBT_DEVICEARRIVAL, L'G'));
    ASSERT_TRUE(WaitForRoots(program, TWO));
    program.SelectRow(program.hDrives, -1);
    program.SelectRow(program.hDrives, 0);
    CheckTheRootsTwoDeletedFiles(page);
    ASSERT_FALSE(HasFatalFailure());
    page.ClickRecover();
    ASSERT_TRUE(WaitForLargeCopy());
    hProgress = program.WaitForDialog(1000);
    ASSERT_NE(nullptr, hProgress);
    ASSERT_TRUE(BroadcastVolume(dwProcessId, DBT_DEVICEREMOVECOMPLETE, L'G'));
    ASSERT_TRUE(BroadcastVolume(dwProcessId, DBT_DEVICEARRIVAL, L'G'));
    ASSERT_TRUE(BroadcastVolume(dwProcessId, DBT_DEVICEREMOVECOMPLETE, L'G'));
    EXPECT_TRUE(::IsWindowVisible(hProgress)) << "the broadcasts came after the copy";
    COmbrelUnderTest::Click(hProgress, STOP_X, PROGRESS_BUTTON_Y);
    HWND hBox = WaitForMessageBox(dwProcessId, 5000);
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ(L"The recovery was stopped: 0 of 2 files were recovered.", MessageBoxText(hBox));
    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(program.WaitUntilGone(hBox));
    ASSERT_TRUE(ReturnToDrivePage(page));
    EXPECT_TRUE(WaitForRoots(program, ONE)) << "G: came and went during the recovery";
}
