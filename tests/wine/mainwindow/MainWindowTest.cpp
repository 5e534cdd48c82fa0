// The main window as a user drives it, from another process: the drive
// list, device changes, the scan panels with the confirmation box, the tabs,
// the Help page's button and the ways to close.
#include <gtest/gtest.h>

#include <windows.h>
#include <dbt.h>

#include "OmbrelUnderTest.h"
#include "TestFiles.h"

namespace {

// M: is the mapped stick; P: and Q: exist only in the seam, so they appear
// only when their arrival is announced.
const WCHAR DRIVES[] = L"M:FAT:8012955648;P:NTFS:1073741824;Q:exFAT:1073741824";

// Points of the layouts, in their views.
const int PANEL_X = 100, PANEL_Y = 27;
const int SURE_YES_X = 120, SURE_NO_X = 222, SURE_BUTTON_Y = 115;
const int TAB_Y = 88, DISK_TAB_X = 100, HELP_TAB_X = 258;
const int CLOSE_X = 760, CLOSE_Y = 10;
const int MAXIMIZE_FROM_RIGHT = 66; // the button at -76, 10 pixels in
const int HELP_BUTTON_X = 411, HELP_BUTTON_Y = 393;
const int REFRESH_X = 620, REFRESH_Y = 480;

std::wstring Root(const std::vector<std::wstring>& row) { return row.empty() ? L"" : row[0]; }

std::vector<std::wstring> Roots(COmbrelUnderTest& program)
{
    std::vector<std::wstring> roots;
    for (const auto& row : program.ListRows(program.hDrives, 1))
        roots.push_back(Root(row));
    return roots;
}

LRESULT SendVolumeChange(HWND hMain, WPARAM nEvent, DWORD dwMask, WORD wFlags = 0, DWORD dwSize = 0)
{
    DEV_BROADCAST_VOLUME volume = {};
    volume.dbcv_size = dwSize ? dwSize : sizeof(volume);
    volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
    volume.dbcv_unitmask = dwMask;
    volume.dbcv_flags = wFlags;
    return ::SendMessageW(hMain, WM_DEVICECHANGE, nEvent, LPARAM(&volume));
}

DWORD Letter(char ch) { return DWORD(1) << (ch - 'A'); }

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        WCHAR szDir[MAX_PATH] = {}, szFile[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szDir);
        ::GetTempFileNameW(szDir, L"oms", 0, szFile);
        strShellLog = szFile;
        ASSERT_TRUE(program.Start({{L"OMBREL_TEST_USB_DRIVES", DRIVES}, {L"OMBREL_TEST_SHELL_LOG", strShellLog}}));
    }
    void TearDown() override
    {
        if (::IsWindow(program.hMain))
            ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(program.WaitForExit(), 0);
        ::DeleteFileW(strShellLog.c_str());
    }
    // A drive announced as arrived; its row is appended.
    void Arrive(char ch) { SendVolumeChange(program.hMain, DBT_DEVICEARRIVAL, Letter(ch)); }
    // Clicks a panel; the confirmation box it opens, or null after a wait.
    HWND ClickPanel(HWND hPanel, DWORD dwWait = 3000)
    {
        COmbrelUnderTest::Click(hPanel, PANEL_X, PANEL_Y);
        return program.WaitForDialog(dwWait);
    }
    void Answer(HWND hSure, int x)
    {
        COmbrelUnderTest::Click(hSure, x, SURE_BUTTON_Y);
        EXPECT_TRUE(program.WaitUntilGone(hSure));
    }
    size_t Count(const std::string& strPrefix) { return program.TraceLines(strPrefix).size(); }
    // A click on the panel, Yes, and the one scan start (mode and drive) it makes.
    void ExpectScanStartsOnYes(HWND hPanel, const std::string& strStart)
    {
        HWND hSure = ClickPanel(hPanel, 10000);
        ASSERT_NE(hSure, nullptr);
        Answer(hSure, SURE_YES_X);
        auto starts = program.WaitForTrace("scan start");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].substr(0, strStart.size()), strStart);
    }
    std::wstring strShellLog;
    COmbrelUnderTest program;
};

} // namespace

TEST_F(MainWindow, DriveListShowsTheStickSelected)
{
    auto rows = program.ListRows(program.hDrives, 4);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], L"M:\\");
    EXPECT_EQ(rows[0][1], L"7.46 GB");
    EXPECT_EQ(rows[0][2].substr(rows[0][2].size() - 3), L" GB");
    EXPECT_EQ(rows[0][3], L"FAT");
    EXPECT_EQ(program.SelectedRow(program.hDrives), 0);
    EXPECT_TRUE(::IsWindowVisible(program.QuickScanPanel()));
    EXPECT_TRUE(::IsWindowVisible(program.FormatScanPanel()));
}

TEST_F(MainWindow, ArrivalAppendsARowAndRemovalRefillsTheList)
{
    program.SelectRow(program.hDrives, -1);
    Arrive('P');
    auto rows = program.ListRows(program.hDrives, 4);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (std::vector<std::wstring>{L"P:\\", L"1.00 GB", L"1.00 GB", L"NTFS"}));
    EXPECT_EQ(program.SelectedRow(program.hDrives), -1) << "an arrival changes no selection";

    // A drive that arrives twice is listed twice.
    Arrive('P');
    EXPECT_EQ(Roots(program), (std::vector<std::wstring>{L"M:\\", L"P:\\", L"P:\\"}));

    // Broadcasts that name no drive change nothing, and a null one is survived.
    SendVolumeChange(program.hMain, DBT_DEVICEARRIVAL, Letter('Q'), DBTF_MEDIA);
    SendVolumeChange(program.hMain, DBT_DEVICEARRIVAL, 0);
    SendVolumeChange(program.hMain, DBT_DEVICEARRIVAL, 0xFC000000u);
    SendVolumeChange(program.hMain, DBT_DEVICEARRIVAL, Letter('Q'), 0, sizeof(DEV_BROADCAST_HDR));
    SendVolumeChange(program.hMain, DBT_DEVICEQUERYREMOVE, Letter('Q'));
    EXPECT_EQ(::SendMessageW(program.hMain, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0), 1);
    DEV_BROADCAST_HDR port = {sizeof(port), DBT_DEVTYP_PORT, 0};
    ::SendMessageW(program.hMain, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, LPARAM(&port));
    EXPECT_EQ(Roots(program).size(), 3u);

    // Two letters: only the lower one.
    SendVolumeChange(program.hMain, DBT_DEVICEARRIVAL, Letter('Q') | Letter('P'));
    EXPECT_EQ(Roots(program).back(), L"P:\\");

    // A removal asks the library again: its list, first row selected.
    SendVolumeChange(program.hMain, DBT_DEVICEREMOVECOMPLETE, Letter('P'));
    EXPECT_EQ(Roots(program), (std::vector<std::wstring>{L"M:\\"}));
    EXPECT_EQ(program.SelectedRow(program.hDrives), 0);
    // "Refresh Disk List" asks the library the same way.
    Arrive('Q');
    program.SelectRow(program.hDrives, 1);
    COmbrelUnderTest::Click(program.hMain, REFRESH_X, REFRESH_Y);
    std::vector<std::wstring> roots;
    for (int i = 0; i < 100 && (roots = Roots(program)).size() != 1; ++i)
        ::Sleep(50);
    EXPECT_EQ(roots, (std::vector<std::wstring>{L"M:\\"}));
    EXPECT_EQ(program.SelectedRow(program.hDrives), 0);
}

TEST_F(MainWindow, QuickScanAsksOnlyWithADriveAndStartsOnlyOnYes)
{
    program.SelectRow(program.hDrives, -1);
    EXPECT_EQ(ClickPanel(program.QuickScanPanel()), nullptr);
    EXPECT_EQ(Count("have disk 0"), 1u);

    program.SelectRow(program.hDrives, 0);
    HWND hSure = ClickPanel(program.QuickScanPanel(), 10000);
    ASSERT_NE(hSure, nullptr);
    WCHAR szTitle[32] = {};
    ::GetWindowTextW(hSure, szTitle, 32);
    EXPECT_STREQ(szTitle, L"Ombrel");
    EXPECT_FALSE(::IsWindowEnabled(program.hMain)) << "the box is modal";
    Answer(hSure, SURE_NO_X);

    // The close command on the box is a No as well.
    hSure = ClickPanel(program.QuickScanPanel(), 10000);
    ASSERT_NE(hSure, nullptr);
    ::PostMessageW(hSure, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(program.WaitUntilGone(hSure));

    // An NTFS drive may be quick-scanned. The arrival is handled once the
    // click's road has ended: neither answer above started a scan.
    Arrive('P');
    EXPECT_EQ(Count("scan start"), 0u);
    program.SelectRow(program.hDrives, 1);
    ExpectScanStartsOnYes(program.QuickScanPanel(), "scan start 1 P:\\ ");
}

TEST_F(MainWindow, UnformattingScanIsRefusedForNtfsAndExfat)
{
    Arrive('P');
    Arrive('Q');
    for (int nRow : {1, 2}) {
        program.SelectRow(program.hDrives, nRow);
        EXPECT_EQ(ClickPanel(program.FormatScanPanel()), nullptr) << nRow;
    }
    EXPECT_EQ(Count("have disk 1 0"), 2u);

    program.SelectRow(program.hDrives, 0);
    ExpectScanStartsOnYes(program.FormatScanPanel(), "scan start 2 M:\\ ");
}

TEST_F(MainWindow, YesWithoutADriveLeftStartsNothingAndShowsNoProgress)
{
    Arrive('P');
    program.SelectRow(program.hDrives, -1);
    program.SelectRow(program.hDrives, 1);
    HWND hSure = ClickPanel(program.QuickScanPanel(), 10000);
    ASSERT_NE(hSure, nullptr);
    // The drive chosen goes while the box is open; the list, asked again,
    // selects the one that is left, which the Yes does not scan.
    SendVolumeChange(program.hMain, DBT_DEVICEREMOVECOMPLETE, Letter('P'));
    ASSERT_EQ(Roots(program), (std::vector<std::wstring>{L"M:\\"}));
    Answer(hSure, SURE_YES_X);
    EXPECT_EQ(program.WaitForDialog(2000), nullptr) << "a progress dialog would wait for nothing";
    EXPECT_TRUE(::IsWindowEnabled(program.hMain));
    EXPECT_EQ(Count("scan start"), 0u);
}

TEST_F(MainWindow, HelpTabHidesThePanelsAndItsButtonOpensTheContactPage)
{
    HWND hQuick = program.QuickScanPanel(), hFormat = program.FormatScanPanel();
    // One tab change hides or shows the three in turn: the panels first,
    // then the page with the list.
    auto anyShown = [&]() {
        return ::IsWindowVisible(hQuick) || ::IsWindowVisible(hFormat) || ::IsWindowVisible(program.hDrives);
    };
    auto allShown = [&]() {
        return ::IsWindowVisible(hQuick) && ::IsWindowVisible(hFormat) && ::IsWindowVisible(program.hDrives);
    };
    COmbrelUnderTest::Click(program.hMain, HELP_TAB_X, TAB_Y);
    for (int i = 0; i < 50 && anyShown(); ++i)
        ::Sleep(50);
    EXPECT_FALSE(::IsWindowVisible(hQuick));
    EXPECT_FALSE(::IsWindowVisible(hFormat));
    EXPECT_FALSE(::IsWindowVisible(program.hDrives));

    // The page opens maximised, by the shell's default verb.
    COmbrelUnderTest::Click(program.hMain, HELP_BUTTON_X, HELP_BUTTON_Y);
    std::vector<std::string> vecLog;
    for (int i = 0; i < 50 && vecLog.empty(); ++i, ::Sleep(50))
        ReadLogLines(strShellLog, vecLog);
    EXPECT_EQ(vecLog, std::vector<std::string>{"\thttp://www.ombrel.example/contact"});

    COmbrelUnderTest::Click(program.hMain, DISK_TAB_X, TAB_Y);
    for (int i = 0; i < 50 && !allShown(); ++i)
        ::Sleep(50);
    EXPECT_TRUE(::IsWindowVisible(hQuick));
    EXPECT_TRUE(::IsWindowVisible(hFormat));
    EXPECT_TRUE(::IsWindowVisible(program.hDrives));
}

// The panels' place in the main window's client area.
RECT PanelPlace(HWND hMain, HWND hPanel)
{
    RECT rc = {};
    ::GetWindowRect(hPanel, &rc);
    ::MapWindowPoints(nullptr, hMain, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

TEST_F(MainWindow, MaximiseButtonMaximisesAndRestoresAndThePanelsFollowTheEdge)
{
    RECT rc = PanelPlace(program.hMain, program.QuickScanPanel());
    EXPECT_EQ(rc.left, 800 - 230);
    EXPECT_EQ(rc.top, 200);
    EXPECT_EQ(rc.right - rc.left, 204);
    rc = PanelPlace(program.hMain, program.FormatScanPanel());
    EXPECT_EQ(rc.left, 800 - 230);
    EXPECT_EQ(rc.top, 265);

    COmbrelUnderTest::Click(program.hMain, 800 - MAXIMIZE_FROM_RIGHT, CLOSE_Y);
    for (int i = 0; i < 100 && !::IsZoomed(program.hMain); ++i)
        ::Sleep(50);
    ASSERT_TRUE(::IsZoomed(program.hMain));
    // The style changes before the sizing ends; a message answered means it has.
    ::SendMessageW(program.hMain, WM_NULL, 0, 0);
    RECT rcClient = {};
    ::GetClientRect(program.hMain, &rcClient);
    EXPECT_GT(rcClient.right, 800);
    EXPECT_EQ(PanelPlace(program.hMain, program.QuickScanPanel()).left, rcClient.right - 230);
    EXPECT_EQ(PanelPlace(program.hMain, program.FormatScanPanel()).left, rcClient.right - 230);

    COmbrelUnderTest::Click(program.hMain, rcClient.right - MAXIMIZE_FROM_RIGHT, CLOSE_Y);
    for (int i = 0; i < 100 && ::IsZoomed(program.hMain); ++i)
        ::Sleep(50);
    EXPECT_FALSE(::IsZoomed(program.hMain));
    ::SendMessageW(program.hMain, WM_NULL, 0, 0);
    EXPECT_EQ(PanelPlace(program.hMain, program.QuickScanPanel()).left, 800 - 230);
}

TEST_F(MainWindow, CloseButtonAsksFirstAndTheCloseCommandEndsWithTwo)
{
    COmbrelUnderTest::Click(program.hMain, CLOSE_X, CLOSE_Y);
    HWND hSure = program.WaitForDialog();
    ASSERT_NE(hSure, nullptr);
    Answer(hSure, SURE_NO_X);
    EXPECT_TRUE(::IsWindowVisible(program.hMain));
    EXPECT_EQ(Count("main window ends"), 0u);

    COmbrelUnderTest::Click(program.hMain, CLOSE_X, CLOSE_Y);
    hSure = program.WaitForDialog();
    ASSERT_NE(hSure, nullptr);
    Answer(hSure, SURE_YES_X);
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_EQ(program.TraceLines("main window ends"), (std::vector<std::string>{"main window ends 2"}));
}

TEST_F(MainWindow, SystemCloseHidesAtOnceWithoutAsking)
{
    ::SendMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(::IsWindowVisible(program.hMain));
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_EQ(program.TraceLines("main window ends"), (std::vector<std::string>{"main window ends 2"}));
}
