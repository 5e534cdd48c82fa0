// Scans through the real window, as a user runs them, on images mapped as
// removable drives: a Quick Scan of a FAT32 and of an NTFS volume ends on
// the results page with the trees holding the volume's folders; Stop during
// a slow scan ends without results; closing the program during a scan ends
// it cleanly. The scanned images are never written.
#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "OmbrelUnderTest.h"

namespace {

const WCHAR DRIVES[] = L"S:FAT32:41943040;T:NTFS:8388608";
const int ID_TREE_DELETED = 10004, ID_TREE_ALL = 10005;

// Points of the layouts, in their views.
const int PANEL_X = 100, PANEL_Y = 27;
const int SURE_YES_X = 120, SURE_BUTTON_Y = 115;
const int PAUSE_X = 322, STOP_X = 437, PROGRESS_BUTTON_Y = 142;

// The folders of a tree in the program, each as its full path, depth first.
class CRemoteTree {
public:
    CRemoteTree(HWND hTree) : m_hTree(hTree)
    {
        DWORD dwPid = 0;
        ::GetWindowThreadProcessId(hTree, &dwPid);
        m_hProcess = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwPid);
        if (m_hProcess)
            m_p = static_cast<BYTE*>(::VirtualAllocEx(m_hProcess, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE));
    }
    ~CRemoteTree()
    {
        if (m_p)
            ::VirtualFreeEx(m_hProcess, m_p, 0, MEM_RELEASE);
        if (m_hProcess)
            ::CloseHandle(m_hProcess);
    }
    std::vector<std::wstring> Paths()
    {
        std::vector<std::wstring> out;
        Walk(Next(nullptr, TVGN_ROOT), L"", out);
        return out;
    }

private:
    HTREEITEM Next(HTREEITEM h, UINT uCode)
    {
        return HTREEITEM(::SendMessageW(m_hTree, TVM_GETNEXTITEM, uCode, LPARAM(h)));
    }
    std::wstring Text(HTREEITEM h)
    {
        if (!m_p)
            return L"";
        TVITEMW item = {};
        item.mask = TVIF_TEXT;
        item.hItem = h;
        item.pszText = reinterpret_cast<WCHAR*>(m_p + sizeof(TVITEMW));
        item.cchTextMax = 260;
        ::WriteProcessMemory(m_hProcess, m_p, &item, sizeof(item), nullptr);
        ::SendMessageW(m_hTree, TVM_GETITEMW, 0, LPARAM(m_p));
        WCHAR sz[261] = {};
        ::ReadProcessMemory(m_hProcess, m_p + sizeof(TVITEMW), sz, 260 * sizeof(WCHAR), nullptr);
        return sz;
    }
    void Walk(HTREEITEM h, const std::wstring& strParent, std::vector<std::wstring>& out)
    {
        for (; h; h = Next(h, TVGN_NEXT)) {
            std::wstring strPath = strParent.empty() ? Text(h) : strParent + L"\\" + Text(h);
            out.push_back(strPath);
            Walk(Next(h, TVGN_CHILD), strPath, out);
        }
    }
    HWND m_hTree;
    HANDLE m_hProcess = nullptr;
    BYTE* m_p = nullptr;
};

// A checksum of an image as the program's volume sees it.
unsigned long long ImageChecksum(const std::wstring& strPath)
{
    HANDLE h = ::CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    unsigned long long ullHash = 1469598103934665603ULL;
    std::vector<BYTE> buf(1 << 20);
    DWORD cb = 0;
    while (::ReadFile(h, buf.data(), DWORD(buf.size()), &cb, nullptr) && cb > 0)
        for (DWORD i = 0; i < cb; ++i)
            ullHash = (ullHash ^ buf[i]) * 1099511628211ULL;
    ::CloseHandle(h);
    return ullHash;
}

// The images' folder, a host path in SCAN_IMAGES, seen through Wine's Z:.
std::wstring ImagePath(const wchar_t* pszName)
{
    WCHAR sz[MAX_PATH] = {};
    ::GetEnvironmentVariableW(L"SCAN_IMAGES", sz, MAX_PATH);
    std::wstring str = std::wstring(L"Z:") + sz + L"/" + pszName;
    for (WCHAR& c : str)
        if (c == L'/')
            c = L'\\';
    return str;
}

class ScanJourney : public ::testing::Test {
protected:
    void Start(bool bSlow, const std::wstring& strDrives = DRIVES)
    {
        COmbrelUnderTest::Env env = {{L"OMBREL_TEST_USB_DRIVES", strDrives}};
        if (bSlow)
            env.push_back({L"OMBREL_TEST_SLOW_SCAN", L"1"});
        ASSERT_TRUE(program.Start(env));
        hTreeDeleted = ::GetDlgItem(program.hMainView, ID_TREE_DELETED);
        hTreeAll = ::GetDlgItem(program.hMainView, ID_TREE_ALL);
        ASSERT_NE(hTreeDeleted, nullptr);
        ASSERT_NE(hTreeAll, nullptr);
    }
    void TearDown() override
    {
        if (::IsWindow(program.hMain))
            ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(program.WaitForExit(), 0);
    }
    void SelectDrive(const std::wstring& strRoot)
    {
        auto rows = program.ListRows(program.hDrives, 1);
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].empty() && rows[i][0] == strRoot)
                program.SelectRow(program.hDrives, int(i));
        ASSERT_GE(program.SelectedRow(program.hDrives), 0) << "no row for the drive";
    }
    // Clicks a scan panel and Yes; the progress dialog, or null when it has
    // already gone.
    HWND StartQuickScan() { return StartScan(program.QuickScanPanel()); }
    HWND StartScan(HWND hPanel)
    {
        COmbrelUnderTest::Click(hPanel, PANEL_X, PANEL_Y);
        HWND hSure = program.WaitForDialog(10000);
        EXPECT_NE(hSure, nullptr);
        if (!hSure)
            return nullptr;
        COmbrelUnderTest::Click(hSure, SURE_YES_X, SURE_BUTTON_Y);
        dwYesTick = ::GetTickCount();
        EXPECT_TRUE(program.WaitUntilGone(hSure));
        return program.WaitForDialog(3000);
    }
    bool WaitForResultsPage(DWORD dwMs = 30000, DWORD dwStep = 100)
    {
        for (DWORD t = 0; t < dwMs; t += dwStep) {
            if (::IsWindowVisible(hTreeDeleted) && !program.TraceLines("scan done").empty())
                return true;
            ::Sleep(dwStep);
        }
        return false;
    }
    // The results page shows and 100 percent has closed the progress dialog.
    void WaitForScanEnd(HWND hProgress)
    {
        ASSERT_TRUE(WaitForResultsPage());
        if (hProgress) {
            EXPECT_TRUE(program.WaitUntilGone(hProgress)) << "100 percent closes the progress dialog";
        }
    }
    // A Quick Scan of S: made slow by the test seam, up to its progress dialog.
    void StartSlowScanOfS(HWND& hProgress)
    {
        ASSERT_NO_FATAL_FAILURE(Start(true));
        ASSERT_NO_FATAL_FAILURE(SelectDrive(L"S:\\"));
        hProgress = StartQuickScan();
        ASSERT_NE(hProgress, nullptr);
    }
    // Starts the program and runs a scan of the drive to its end.
    void ScanToResults(const std::wstring& strRoot, bool bFormat)
    {
        ASSERT_NO_FATAL_FAILURE(Start(false));
        ASSERT_NO_FATAL_FAILURE(SelectDrive(strRoot));
        WaitForScanEnd(StartScan(bFormat ? program.FormatScanPanel() : program.QuickScanPanel()));
    }
    COmbrelUnderTest program;
    HWND hTreeDeleted = nullptr, hTreeAll = nullptr;
    DWORD dwYesTick = 0;
};

typedef std::vector<std::wstring> Paths;

} // namespace

TEST_F(ScanJourney, QuickScanOfFat32EndsOnTheResultsPageWithTheFolders)
{
    unsigned long long ullBefore = ImageChecksum(ImagePath(L"fat32.img"));
    ASSERT_NE(ullBefore, 0u);
    ASSERT_NO_FATAL_FAILURE(ScanToResults(L"S:\\", false));
    EXPECT_EQ(program.WaitForDialog(500), nullptr);

    EXPECT_FALSE(::IsWindowVisible(program.QuickScanPanel()));
    EXPECT_FALSE(::IsWindowVisible(program.hDrives));
    EXPECT_FALSE(::IsWindowVisible(hTreeAll));
    // Folders of the deleted files; then every folder that holds a file
    // (the empty folder has none).
    EXPECT_EQ(CRemoteTree(hTreeDeleted).Paths(), (Paths{L"S:", L"S:\\Camera", L"S:\\Camera\\Roll", L"S:\\Trash"}));
    EXPECT_EQ(CRemoteTree(hTreeAll).Paths(),
              (Paths{L"S:", L"S:\\Camera", L"S:\\Camera\\Roll", L"S:\\Docs", L"S:\\Trash"}));
    auto done = program.TraceLines("scan done");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], "scan done 1 deleted 4 all 11 placed 0");
    EXPECT_EQ(ImageChecksum(ImagePath(L"fat32.img")), ullBefore) << "the scanned volume was written";
}

TEST_F(ScanJourney, QuickScanOfNtfsEndsOnTheResultsPageWithTheFolders)
{
    unsigned long long ullBefore = ImageChecksum(ImagePath(L"ntfs.img"));
    ASSERT_NE(ullBefore, 0u);
    ASSERT_NO_FATAL_FAILURE(ScanToResults(L"T:\\", false));
    // Present files only in the all-files tree, deleted records in both.
    EXPECT_EQ(CRemoteTree(hTreeDeleted).Paths(), (Paths{L"T:", L"T:\\docs", L"T:\\olddir"}));
    EXPECT_EQ(CRemoteTree(hTreeAll).Paths(), (Paths{L"T:", L"T:\\docs", L"T:\\docs\\sub", L"T:\\olddir"}));
    EXPECT_EQ(ImageChecksum(ImagePath(L"ntfs.img")), ullBefore);
}

TEST_F(ScanJourney, UnformattingScanOfFat32ShowsThePlacedRecordsInOneTree)
{
    unsigned long long ullBefore = ImageChecksum(ImagePath(L"fat32.img"));
    ASSERT_NO_FATAL_FAILURE(ScanToResults(L"S:\\", true));
    // The root listing and the sweep keep every entry; the deleted root
    // file keeps its path, the deleted folder's entry in the root names
    // the lost folder the sweep found, so its file goes below "Trash",
    // and the all-files tree stays empty.
    auto done = program.TraceLines("scan done");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], "scan done 2 deleted 7 all 7 placed 3");
    EXPECT_EQ(CRemoteTree(hTreeDeleted).Paths(), (Paths{L"S:", L"S:\\Trash"}));
    EXPECT_TRUE(CRemoteTree(hTreeAll).Paths().empty());
    EXPECT_EQ(ImageChecksum(ImagePath(L"fat32.img")), ullBefore);
}

TEST_F(ScanJourney, StopDuringASlowScanEndsWithoutResultsAndALaterScanRuns)
{
    HWND hProgress = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartSlowScanOfS(hProgress));
    // Paused first: Stop must wake the worker.
    COmbrelUnderTest::Click(hProgress, PAUSE_X, PROGRESS_BUTTON_Y);
    ::Sleep(300);
    COmbrelUnderTest::Click(hProgress, STOP_X, PROGRESS_BUTTON_Y);
    EXPECT_TRUE(program.WaitUntilGone(hProgress));
    ::Sleep(2500); // longer than the rest of the scan would take
    EXPECT_TRUE(program.TraceLines("scan done").empty()) << "a stopped scan handed over";
    EXPECT_TRUE(::IsWindowVisible(program.hDrives)) << "the drive page stays";
    EXPECT_FALSE(::IsWindowVisible(hTreeDeleted));

    // Once the stopped worker has ended, a new scan runs to its end.
    ASSERT_NO_FATAL_FAILURE(WaitForScanEnd(StartQuickScan()));
    EXPECT_EQ(program.TraceLines("scan done").size(), 1u);
    EXPECT_EQ(CRemoteTree(hTreeAll).Paths().size(), 5u);
}

// Pause holds the worker at its next entry however long the pause lasts:
// no hand-over while paused; Continue lets the scan run to its end.
TEST_F(ScanJourney, PauseHoldsTheScanUntilContinue)
{
    HWND hProgress = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartSlowScanOfS(hProgress));
    COmbrelUnderTest::Click(hProgress, PAUSE_X, PROGRESS_BUTTON_Y);
    ::Sleep(3000); // longer than the whole scan would take
    EXPECT_TRUE(program.TraceLines("scan done").empty()) << "the paused worker went on";
    EXPECT_TRUE(::IsWindowVisible(hProgress));
    COmbrelUnderTest::Click(hProgress, PAUSE_X, PROGRESS_BUTTON_Y); // Continue
    ASSERT_NO_FATAL_FAILURE(WaitForScanEnd(hProgress));
    EXPECT_EQ(program.TraceLines("scan done").size(), 1u);
    EXPECT_EQ(CRemoteTree(hTreeAll).Paths().size(), 5u);
}

TEST_F(ScanJourney, CloseCommandOnTheProgressDialogActsAsStop)
{
    HWND hProgress = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartSlowScanOfS(hProgress));
    ::PostMessageW(hProgress, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(program.WaitUntilGone(hProgress));
    ::Sleep(2500);
    EXPECT_TRUE(program.TraceLines("scan done").empty());
    EXPECT_TRUE(::IsWindowVisible(program.hDrives));
}

TEST_F(ScanJourney, ClosingDuringAPausedScanEndsTheProgramCleanly)
{
    HWND hProgress = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartSlowScanOfS(hProgress));
    COmbrelUnderTest::Click(hProgress, PAUSE_X, PROGRESS_BUTTON_Y);
    ::Sleep(300);
    // The task bar's Close on the main window while the progress dialog is up.
    ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(program.WaitForExit(20000), 0);
    EXPECT_TRUE(program.TraceLines("scan done").empty());
}

// Run by tools/bench, not by ctest: a Quick Scan of the drive in
// SCAN_BENCH_DRIVE ("B:FAT32:BYTES") from the Yes click until the results
// page shows and the progress dialog has gone; prints the seconds.
TEST_F(ScanJourney, DISABLED_BenchQuickScanThroughTheWindow)
{
    WCHAR szDrive[64] = {};
    ASSERT_GT(::GetEnvironmentVariableW(L"SCAN_BENCH_DRIVE", szDrive, 64), 3u);
    ASSERT_NO_FATAL_FAILURE(Start(false, szDrive));
    ASSERT_NO_FATAL_FAILURE(SelectDrive(std::wstring(szDrive, 2) + L"\\"));
    HWND hProgress = StartQuickScan();
    ASSERT_TRUE(WaitForResultsPage(600000, 5));
    if (hProgress) {
        ASSERT_TRUE(program.WaitUntilGone(hProgress, 60000));
    }
    DWORD dwMs = ::GetTickCount() - dwYesTick;
    printf("window quick scan: %.3f s\n", dwMs / 1000.0);
    auto done = program.TraceLines("scan done");
    ASSERT_EQ(done.size(), 1u);
    printf("%s\n", done[0].c_str());
}
