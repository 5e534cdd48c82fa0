// Journeys between two sticks: the journey's stick as E: and a second one
// as F: (journey.sh maps it and checks it unchanged afterwards), and G:, a
// stick that the system announces as it comes and goes but that Wine does
// not have. The drive a Yes scans is the one chosen when the scan's panel
// was clicked, whatever happened to the drive list meanwhile.
#include <windows.h>
#include <dbt.h>

#include "JourneyFixture.h"

using namespace journey;

namespace {

const std::vector<std::wstring> TWO_STICKS = {L"E:\\", L"F:\\"};
const std::vector<std::wstring> THREE_STICKS = {L"E:\\", L"F:\\", L"G:\\"};

// The drive list's row chosen alone, then a click on Quick Scan: its
// question, or null.
HWND AskQuickScanOf(const COmbrelUnderTest& program, int nRow)
{
    program.SelectRow(program.hDrives, -1);
    program.SelectRow(program.hDrives, nRow);
    COmbrelUnderTest::Click(program.QuickScanPanel(), PANEL_X, PANEL_Y);
    return program.WaitForDialog(10000);
}

bool AnswerYes(const COmbrelUnderTest& program, HWND hSure)
{
    COmbrelUnderTest::Click(hSure, SURE_YES_X, SURE_BUTTON_Y);
    return program.WaitUntilGone(hSure);
}

// The program with E: and F: in its drive list, and G: named for when it
// comes; seams beside.
COmbrelUnderTest::Env TwoSticks(const COmbrelUnderTest::Env& seams = {})
{
    COmbrelUnderTest::Env env = {{L"OMBREL_TEST_USB_DRIVES", Env(L"OMBREL_JOURNEY_DRIVES") + L";" +
                                                                 Env(L"OMBREL_JOURNEY_SECOND_DRIVE") +
                                                                 L";G:FAT:16777216"}};
    env.insert(env.end(), seams.begin(), seams.end());
    return env;
}

// The results page of the n-th scan, once its progress dialog has gone:
// the deleted-files tree's top folder (the drive scanned) and, when names
// are given, the files listed.
void ExpectResults(const COmbrelUnderTest& program, DWORD dwProcessId, size_t nScan, const std::wstring& strDrive,
                   const std::vector<std::wstring>& names = {})
{
    ASSERT_EQ(nScan, program.WaitForTrace("scan done", nScan, SCAN_WAIT_MS).size());
    CResultsPage page(program);
    for (int i = 0; i < 200 && (FindTopWindow(dwProcessId, nullptr, {program.hMain}) || !page.IsShown()); ++i)
        ::Sleep(50);
    ASSERT_TRUE(page.IsShown());
    ASSERT_EQ(nullptr, FindTopWindow(dwProcessId, nullptr, {program.hMain}));
    auto tree = ReadTree(page.hTreeDeleted);
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(strDrive, tree[0].strPath);
    if (names.empty())
        return;
    std::vector<std::wstring> listed;
    for (const auto& row : program.ListRows(page.hFiles, 1))
        listed.push_back(row[0]);
    EXPECT_EQ(names, listed);
}

} // namespace

// G: comes and is chosen; while the question is open it is pulled out, and
// the drive list, asked again, selects its first row, E:: the Yes scans
// nothing. G: comes again, F: is chosen, G: goes while the question is
// open: the Yes scans F:, not E:.
TEST_F(Journey, YesScansTheStickChosenAtTheClickOrNothingOnceItIsGone)
{
    ASSERT_FALSE(Env(L"OMBREL_JOURNEY_SECOND_DRIVE").empty()) << "run by journey.sh with a second stick";
    ASSERT_TRUE(Start(TwoSticks()));
    ASSERT_TRUE(WaitForRoots(program, TWO_STICKS));
    ASSERT_TRUE(AnnounceVolume(program.hMain, DBT_DEVICEARRIVAL, L'G'));
    ASSERT_TRUE(WaitForRoots(program, THREE_STICKS));
    HWND hSure = AskQuickScanOf(program, 2);
    ASSERT_NE(nullptr, hSure);
    ASSERT_TRUE(AnnounceVolume(program.hMain, DBT_DEVICEREMOVECOMPLETE, L'G'));
    ASSERT_TRUE(WaitForRoots(program, TWO_STICKS));
    EXPECT_EQ(0, program.SelectedRow(program.hDrives)) << "the list, asked again, selects its first row";
    ASSERT_TRUE(AnswerYes(program, hSure));
    EXPECT_EQ(1u, program.WaitForTrace("no drive to scan 1").size());
    EXPECT_TRUE(program.TraceLines("scan start").empty()) << "a drive scanned that was not chosen";
    EXPECT_EQ(nullptr, program.WaitForDialog(500)) << "a progress dialog for no scan";
    EXPECT_TRUE(::IsWindowVisible(program.hDrives)) << "the drive page stays";

    ASSERT_TRUE(AnnounceVolume(program.hMain, DBT_DEVICEARRIVAL, L'G'));
    ASSERT_TRUE(WaitForRoots(program, THREE_STICKS));
    hSure = AskQuickScanOf(program, 1);
    ASSERT_NE(nullptr, hSure);
    ASSERT_TRUE(AnnounceVolume(program.hMain, DBT_DEVICEREMOVECOMPLETE, L'G'));
    ASSERT_TRUE(WaitForRoots(program, TWO_STICKS));
    EXPECT_EQ(0, program.SelectedRow(program.hDrives));
    ASSERT_TRUE(AnswerYes(program, hSure));
    ExpectResults(program, dwProcessId, 1, L"F:", {L"Second stick.txt"});
    EXPECT_EQ((std::vector<std::string>{"scan start 1 F:\\ worker 1"}), program.TraceLines("scan start"));
}

// The scan of E: handed over, its worker held in its end (the scan-end
// seam). Return, F: chosen, Yes: the start waits for that end. Meanwhile
// E: is chosen and Quick Scan clicked again, and its Yes is refused. Once
// the worker ends, the waiting start scans F:, the drive chosen at its own
// click, and no other scan starts.
TEST_F(Journey, ASecondYesWhileAScanWaitsForTheLastWorkerStartsNothing)
{
    ASSERT_FALSE(Env(L"OMBREL_JOURNEY_SECOND_DRIVE").empty()) << "run by journey.sh with a second stick";
    CHeldEvent end(SCAN_END_EVENT);
    ASSERT_NE(nullptr, end.h);
    ASSERT_TRUE(Start(TwoSticks({{L"OMBREL_TEST_SCAN_END_EVENT", SCAN_END_EVENT}})));
    ASSERT_TRUE(WaitForRoots(program, TWO_STICKS));
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    CResultsPage page(program);
    ASSERT_TRUE(ReturnToDrivePage(page));

    HWND hSure = AskQuickScanOf(program, 1);
    ASSERT_NE(nullptr, hSure);
    ASSERT_TRUE(AnswerYes(program, hSure));
    ASSERT_EQ(1u, program.WaitForTrace("worker awaited before a scan").size());
    hSure = AskQuickScanOf(program, 0);
    ASSERT_NE(nullptr, hSure) << "no question during the wait";
    ASSERT_TRUE(AnswerYes(program, hSure));
    EXPECT_EQ(1u, program.WaitForTrace("scan refused").size()) << "the second Yes was not refused";
    EXPECT_EQ(1u, program.TraceLines("worker awaited before a scan").size());

    ::SetEvent(end.h);
    ExpectResults(program, dwProcessId, 2, L"F:", {L"Second stick.txt"});
    EXPECT_EQ((std::vector<std::string>{"scan start 1 E:\\ worker 1", "scan start 1 F:\\ worker 1"}),
              program.TraceLines("scan start"));
}
