// The results page of the real program under Wine, driven the way a user
// drives it: a Quick Scan of a FAT32, an exFAT and an NTFS image, the file
// filter, Check All, a column sort and the recovery into a folder given
// through the folder-picker seam. The recovered bytes are compared with
// what The Sleuth Kit reads from the same images, and every image is
// checksummed before and after: the program never writes to the volume it
// scans.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BkLayout.h"
#include "OmbrelUnderTest.h"
#include "TestFiles.h"

namespace {

const WCHAR DRIVES[] = L"J:FAT32:41943040;K:exFAT:8388608;L:NTFS:16777216";
const int PANEL_X = 100, PANEL_Y = 27;
const int SURE_YES_X = 120, SURE_BUTTON_Y = 115;

typedef std::vector<std::vector<std::wstring>> Rows;

std::string Narrow(const std::wstring& str)
{
    std::string s;
    for (WCHAR c : str)
        s += c < 0x80 ? char(c) : '?';
    return s;
}

std::wstring FromEnv(const WCHAR* pszName)
{
    WCHAR sz[MAX_PATH] = {};
    DWORD cch = ::GetEnvironmentVariableW(pszName, sz, MAX_PATH);
    return cch && cch < MAX_PATH ? std::wstring(sz) : std::wstring();
}

unsigned long long Checksum(const std::wstring& strPath)
{
    unsigned long long h = 1469598103934665603ULL;
    for (unsigned char c : FileBytes(strPath))
        h = (h ^ c) * 1099511628211ULL;
    return h;
}

// Names and bytes of the files in a folder.
std::map<std::wstring, std::string> FolderFiles(const std::wstring& strFolder)
{
    std::map<std::wstring, std::string> files;
    WIN32_FIND_DATAW fd;
    HANDLE h = ::FindFirstFileW((strFolder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return files;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files[fd.cFileName] = FileBytes(strFolder + L"\\" + fd.cFileName);
    } while (::FindNextFileW(h, &fd));
    ::FindClose(h);
    return files;
}

// What The Sleuth Kit read from a drive's deleted files.
struct Expected {
    std::string strBytes;
    std::string strPath;
};

std::vector<Expected> ReadExpected(const std::wstring& strDrive)
{
    std::vector<Expected> vec;
    std::wstring strDir = FromEnv(L"RESULTS_EXPECT");
    std::istringstream lines(FileBytes(strDir + L"/" + strDrive + L".list"));
    std::string strLine;
    while (std::getline(lines, strLine)) {
        size_t i = strLine.find('\t'), j = strLine.find('\t', i + 1);
        if (i == std::string::npos || j == std::string::npos)
            continue;
        std::string strFile = strLine.substr(i + 1, j - i - 1);
        Expected e;
        e.strBytes = FileBytes(strDir + L"/" + strDrive + L"/" + std::wstring(strFile.begin(), strFile.end()));
        e.strPath = strLine.substr(j + 1);
        vec.push_back(e);
    }
    return vec;
}

// Each recovered file is one of the oracle's files (each used once), and
// every file the oracle reads and the test requires is among them.
void ExpectRecoveredMatch(const std::map<std::wstring, std::string>& files, const std::vector<Expected>& vecExpected,
                          bool (*fRequired)(const Expected&))
{
    std::vector<bool> vecUsed(vecExpected.size(), false);
    for (const auto& f : files) {
        bool bFound = false;
        for (size_t i = 0; i < vecExpected.size() && !bFound; ++i)
            if (!vecUsed[i] && vecExpected[i].strBytes == f.second)
                vecUsed[i] = bFound = true;
        EXPECT_TRUE(bFound) << Narrow(f.first) << " (" << f.second.size() << " bytes) is no file of the volume";
    }
    for (size_t i = 0; i < vecExpected.size(); ++i)
        if (!vecUsed[i] && fRequired(vecExpected[i]))
            ADD_FAILURE() << vecExpected[i].strPath << " was not recovered";
}

bool NamedAndNotEmpty(const Expected& e)
{
    return !e.strBytes.empty() && e.strPath.compare(0, 12, "$OrphanFiles") != 0;
}

bool InTheRootAndNotEmpty(const Expected& e)
{
    return NamedAndNotEmpty(e) && e.strPath.find('/') == std::string::npos;
}

// A layout of the program's resources, placed as the program places it.
class CLayoutOf {
public:
    CLayoutOf(const std::wstring& strProgram, UINT uId)
    {
        HMODULE h = ::LoadLibraryExW(strProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        HRSRC hRes = h ? ::FindResourceW(h, MAKEINTRESOURCEW(uId), L"bkres") : nullptr;
        HGLOBAL hData = hRes ? ::LoadResource(h, hRes) : nullptr;
        if (hData) {
            std::string strXml(static_cast<const char*>(::LockResource(hData)), ::SizeofResource(h, hRes));
            m_layout.Load(strXml.c_str(), nullptr);
        }
        if (h)
            ::FreeLibrary(h);
    }
    CBkLayout& Layout() { return m_layout; }
    // The middle of an item, or of its left part (a check box's box).
    POINT Point(HWND hView, int nId, bool bLeft = false)
    {
        RECT rc = {};
        ::GetClientRect(hView, &rc);
        m_layout.Place(rc.right, rc.bottom);
        const CBkItem* p = m_layout.FindItem(nId);
        KRect box = p ? p->rcBox : KRect();
        POINT pt = {bLeft ? box.left + 6 : (box.left + box.right) / 2, (box.top + box.bottom) / 2};
        return pt;
    }

private:
    CBkLayout m_layout;
};

BOOL CALLBACK CollectTextProc(HWND hWnd, LPARAM lParam)
{
    WCHAR sz[512] = {};
    ::GetWindowTextW(hWnd, sz, 512);
    *reinterpret_cast<std::wstring*>(lParam) += sz;
    return TRUE;
}

class ResultsJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        WCHAR szDir[MAX_PATH] = {}, szFile[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szDir);
        ::GetTempFileNameW(szDir, L"orl", 0, szFile);
        strShellLog = szFile;
        ::GetTempFileNameW(szDir, L"oro", 0, szFile);
        ::DeleteFileW(szFile);
        ::CreateDirectoryW(szFile, nullptr);
        strOut = szFile;
    }
    void TearDown() override
    {
        if (program.hMain && ::IsWindow(program.hMain))
            ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(program.WaitForExit(), 0);
        ::DeleteFileW(strShellLog.c_str());
        for (const auto& f : FolderFiles(strOut))
            ::DeleteFileW((strOut + L"\\" + f.first).c_str());
        ::RemoveDirectoryW(strOut.c_str());
        EXPECT_EQ(ullImageSum, Checksum(strImage)) << "the scanned image changed";
    }

    // Starts the program; the picker answers the folders in turn.
    void Start(const std::wstring& strImageName, const std::wstring& strPicks)
    {
        strImage = FromEnv(L"RESULTS_IMAGES") + L"/" + strImageName;
        ullImageSum = Checksum(strImage);
        ASSERT_TRUE(program.Start({{L"OMBREL_TEST_USB_DRIVES", DRIVES},
                                   {L"OMBREL_TEST_SHELL_LOG", strShellLog},
                                   {L"OMBREL_TEST_PICK_FOLDER", strPicks}}));
        hFiles = ::GetDlgItem(program.hMainView, 2001);
        hTreeDeleted = ::GetDlgItem(program.hMainView, 10004);
        hTreeAll = ::GetDlgItem(program.hMainView, 10005);
        ASSERT_TRUE(hFiles && hTreeDeleted && hTreeAll);
    }

    // Clicks are posted: the program gets to them in its own time, and the
    // test waits for what a click changes rather than for a while.
    static bool WaitUntil(const std::function<bool()>& fDone, DWORD dwMs = 30000)
    {
        for (DWORD dwStart = ::GetTickCount(); !fDone();) {
            if (::GetTickCount() - dwStart >= dwMs)
                return false;
            ::Sleep(20);
        }
        return true;
    }
    bool TreesHidden() const { return !::IsWindowVisible(hTreeDeleted) && !::IsWindowVisible(hTreeAll); }
    // Every row of the list checked, once Check All has been clicked.
    bool WaitUntilAllChecked()
    {
        return WaitUntil([&] {
            int nRows = int(::SendMessageW(hFiles, LVM_GETITEMCOUNT, 0, 0));
            return nRows > 0 && CheckedRows() == nRows;
        });
    }
    // The rows once they differ from the given ones and two reads agree:
    // a read that met the program's relist half way is not taken.
    Rows WaitForOtherRows(const Rows& before, int nColumns)
    {
        Rows last = program.ListRows(hFiles, nColumns);
        WaitUntil([&] {
            Rows now = program.ListRows(hFiles, nColumns);
            bool bSettled = now != before && now == last;
            last = now;
            return bSettled;
        });
        return last;
    }

    HWND FindTop(const WCHAR* pszClass, DWORD dwMs)
    {
        DWORD dwPid = 0;
        ::GetWindowThreadProcessId(program.hMain, &dwPid);
        for (DWORD t = 0; t < dwMs; t += 50) {
            if (HWND hFound = FindTopWindow(dwPid, pszClass))
                return hFound;
            ::Sleep(50);
        }
        return nullptr;
    }

    // Quick Scan of the drive until the results page shows its list.
    void QuickScan(const WCHAR* pszRoot)
    {
        Rows drives = program.ListRows(program.hDrives, 4);
        int nRow = -1;
        for (size_t i = 0; i < drives.size(); ++i)
            if (drives[i][0].find(pszRoot) != std::wstring::npos)
                nRow = int(i);
        ASSERT_GE(nRow, 0) << "no drive row";
        program.SelectRow(program.hDrives, -1);
        program.SelectRow(program.hDrives, nRow);
        COmbrelUnderTest::Click(program.QuickScanPanel(), PANEL_X, PANEL_Y);
        HWND hSure = program.WaitForDialog(10000);
        ASSERT_TRUE(hSure);
        COmbrelUnderTest::Click(hSure, SURE_YES_X, SURE_BUTTON_Y);
        for (int i = 0; i < 600 && !::IsWindowVisible(hFiles); ++i)
            ::Sleep(100);
        ASSERT_TRUE(::IsWindowVisible(hFiles)) << "no results page";
        ASSERT_TRUE(WaitWhileOtherWindows());
    }

    // Until no window of the program but the main one shows.
    bool WaitWhileOtherWindows(DWORD dwMs = 30000)
    {
        for (DWORD t = 0; t < dwMs; t += 100) {
            if (!program.WaitForDialog(1))
                return true;
            ::Sleep(100);
        }
        return false;
    }

    void ClickMain(int nId, bool bLeft = false)
    {
        POINT pt = main.Point(program.hMainView, nId, bLeft);
        COmbrelUnderTest::Click(program.hMain, pt.x, pt.y);
    }

    // The file filter: an entry, a text for "Custom", the 0-byte option.
    void Find(int nEntry, const WCHAR* pszText, bool bSkipEmpty)
    {
        ClickMain(215);
        HWND hFind = program.WaitForDialog(10000);
        ASSERT_TRUE(hFind);
        HWND hView = ::GetDlgItem(hFind, 1000);
        HWND hCombo = ::GetDlgItem(hView, 10006), hEdit = ::GetDlgItem(hView, 10007);
        ASSERT_TRUE(hCombo && hEdit);
        ::SendMessageW(hCombo, CB_SETCURSEL, WPARAM(nEntry), 0);
        ::SendMessageW(hView, WM_COMMAND, MAKEWPARAM(10006, CBN_SELCHANGE), LPARAM(hCombo));
        ::SendMessageW(hEdit, WM_SETTEXT, 0, LPARAM(pszText));
        CLayoutOf find(ProgramPath(), 110);
        if (bSkipEmpty) {
            POINT pt = find.Point(hView, 2898, true);
            COmbrelUnderTest::Click(hFind, pt.x, pt.y);
        }
        POINT pt = find.Point(hView, 218);
        COmbrelUnderTest::Click(hFind, pt.x, pt.y);
        ASSERT_TRUE(program.WaitUntilGone(hFind));
        // The found rows are listed before the page hides its trees; a read
        // of the list then waits until the program is done with the find.
        ASSERT_TRUE(WaitUntil([&] { return TreesHidden(); })) << "no find results";
        // The page takes its find-results layout.
        main.Layout().SetItemVisible(216, true);
        main.Layout().SetItemVisible(214, false);
        main.Layout().SetItemVisible(2698, false);
        main.Layout().SetItemAttribute(2699, "pos", "0,0,-0,-45");
        main.Layout().SetItemVisible(2899, false);
        main.Layout().SetItemAttribute(2696, "pos", "0,-25");
    }

    int StateImage(int nRow)
    {
        return int(::SendMessageW(hFiles, LVM_GETITEMSTATE, WPARAM(nRow), LVIS_STATEIMAGEMASK) >> 12);
    }
    int CheckedRows()
    {
        int n = 0, nRows = int(::SendMessageW(hFiles, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < nRows; ++i)
            n += StateImage(i) == 2;
        return n;
    }

    // The text of the message box that shows, after which it is answered.
    std::wstring AnswerMessageBox(DWORD dwMs = 20000)
    {
        HWND hBox = FindTop(L"#32770", dwMs);
        std::wstring strText;
        if (!hBox)
            return strText;
        ::EnumChildWindows(hBox, CollectTextProc, LPARAM(&strText));
        ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
        program.WaitUntilGone(hBox);
        return strText;
    }

    // Lines of the shell log once it holds n of them.
    std::vector<std::string> WaitForShellLines(size_t n, DWORD dwMs = 60000)
    {
        std::vector<std::string> vec;
        for (DWORD t = 0; t < dwMs; t += 100) {
            if (ReadLogLines(strShellLog, vec) && vec.size() >= n)
                break;
            ::Sleep(100);
        }
        return vec;
    }
    std::string ExploreLine() { return "explore\t" + Narrow(strOut); }

    COmbrelUnderTest program;
    CLayoutOf main{ProgramPath(), 103};
    HWND hFiles = nullptr, hTreeDeleted = nullptr, hTreeAll = nullptr;
    std::wstring strShellLog, strOut, strImage;
    unsigned long long ullImageSum = 0;
};

TEST_F(ResultsJourney, Fat32FindSortCheckAllAndRecoverTwiceWithSafeFreeNames)
{
    main.Layout().SetItemVisible(254, false);
    main.Layout().SetItemVisible(253, true);
    // The scanned volume by its letter, by a second letter of its folder,
    // as a "\\?\" path and as this machine's administrative share.
    const std::vector<std::wstring> vecRefused = {L"J:\\out", L"V:\\out", L"\\\\?\\J:\\out",
                                                  L"\\\\localhost\\J$\\out"};
    std::wstring strPicks;
    for (const std::wstring& str : vecRefused)
        strPicks += str + L"|";
    Start(L"fat32.img", strPicks + strOut);
    QuickScan(L"J:");

    // "Custom" with no text finds every deleted record; 0-byte files stay out.
    Find(12, L"", true);
    Rows rows = program.ListRows(hFiles, 5);
    ASSERT_FALSE(rows.empty());
    int nDup = 0;
    bool bDotDot = false, bDevice = false;
    for (const auto& row : rows) {
        EXPECT_NE(row[2], L"N/A");
        nDup += row[1] == L"J:\\_UP1.TXT";
        bDotDot |= row[1] == L"J:\\.._.._x"; // the engine reads a backslash in a name as "_"
        bDevice |= row[0] == L"CON.txt";
    }
    EXPECT_EQ(nDup, 2);
    EXPECT_TRUE(bDotDot);
    EXPECT_TRUE(bDevice);

    // Check All, then a sort by size keeps every row checked.
    ClickMain(2696, true);
    EXPECT_TRUE(WaitUntilAllChecked());
    EXPECT_EQ(CheckedRows(), int(rows.size()));
    HWND hHeader = HWND(::SendMessageW(hFiles, LVM_GETHEADER, 0, 0));
    ::PostMessageW(hHeader, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(130 + 170 + 40, 10));
    ::PostMessageW(hHeader, WM_LBUTTONUP, 0, MAKELPARAM(130 + 170 + 40, 10));
    Rows sorted = WaitForOtherRows(rows, 5);
    ASSERT_EQ(sorted.size(), rows.size());
    EXPECT_EQ(CheckedRows(), int(rows.size()));
    EXPECT_NE(sorted, rows) << "no sort by size";

    // Each folder on the scanned volume is refused; the picker then gives ours.
    ClickMain(204);
    for (const std::wstring& str : vecRefused) {
        std::wstring strRefusal = AnswerMessageBox();
        EXPECT_NE(strRefusal.find(L"drive that is being recovered"), std::wstring::npos)
            << Narrow(str) << ": " << Narrow(strRefusal);
    }
    std::vector<std::string> vecShell = WaitForShellLines(1);
    ASSERT_EQ(vecShell.size(), 1u);
    EXPECT_EQ(vecShell[0], ExploreLine());
    ASSERT_TRUE(WaitWhileOtherWindows());

    std::map<std::wstring, std::string> first = FolderFiles(strOut);
    std::vector<Expected> vecExpected = ReadExpected(L"J");
    ExpectRecoveredMatch(first, vecExpected, NamedAndNotEmpty);
    EXPECT_EQ(first.count(L".._.._x"), 1u);
    EXPECT_EQ(first.count(L"_CON.txt"), 1u);
    EXPECT_EQ(first.count(L"_UP1.TXT"), 1u);
    EXPECT_EQ(first.count(L"_UP1 (2).TXT"), 1u);
    EXPECT_NE(first[L"_UP1.TXT"], first[L"_UP1 (2).TXT"]) << "one of the two files of the same path twice";
    // Nothing went above the folder.
    std::wstring strParent = strOut.substr(0, strOut.rfind(L'\\'));
    EXPECT_EQ(::GetFileAttributesW((strParent + L"\\x").c_str()), INVALID_FILE_ATTRIBUTES);

    // Again into the same folder: the first files stay as they were.
    ClickMain(204);
    vecShell = WaitForShellLines(2);
    ASSERT_EQ(vecShell.size(), 2u);
    ASSERT_TRUE(WaitWhileOtherWindows());
    std::map<std::wstring, std::string> both = FolderFiles(strOut);
    EXPECT_EQ(both.size(), 2 * first.size());
    for (const auto& f : first)
        EXPECT_EQ(both[f.first], f.second) << Narrow(f.first);
    EXPECT_EQ(both.count(L"_UP1 (3).TXT"), 1u);
}

TEST_F(ResultsJourney, ExfatFindsShortNamesIgnoringCaseAndRecoversThem)
{
    main.Layout().SetItemVisible(254, false);
    main.Layout().SetItemVisible(253, true);
    Start(L"exfat.img", strOut);
    QuickScan(L"K:");
    Find(12, L"DELETED", false);
    Rows rows = program.ListRows(hFiles, 5);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], L"deleted file.txt");
    ClickMain(2696, true);
    ASSERT_TRUE(WaitUntilAllChecked());
    ClickMain(204);
    ASSERT_EQ(WaitForShellLines(1).size(), 1u);
    ASSERT_TRUE(WaitWhileOtherWindows());
    ExpectRecoveredMatch(FolderFiles(strOut), ReadExpected(L"K"), InTheRootAndNotEmpty);
}

TEST_F(ResultsJourney, NtfsRecoversDeletedFilesAndCountsPresentOnesAsFailed)
{
    main.Layout().SetItemVisible(254, false);
    main.Layout().SetItemVisible(253, true);
    Start(L"ntfs.img", strOut);
    QuickScan(L"L:");
    Find(12, L"", false);
    ASSERT_FALSE(program.ListRows(hFiles, 5).empty());
    ClickMain(2696, true);
    ASSERT_TRUE(WaitUntilAllChecked());
    ClickMain(204);
    ASSERT_EQ(WaitForShellLines(1).size(), 1u);
    ASSERT_TRUE(WaitWhileOtherWindows());
    std::map<std::wstring, std::string> deleted = FolderFiles(strOut);
    ExpectRecoveredMatch(deleted, ReadExpected(L"L"), NamedAndNotEmpty);
    // The ticks stay with the files: Check All again unticks them.
    ClickMain(2696, true);
    ASSERT_TRUE(WaitUntil([&] { return CheckedRows() == 0; })) << "Check All left ticks";

    // Back to the trees, the all-files tree: present files cannot come back.
    ClickMain(216);
    main.Layout().SetItemVisible(216, false);
    main.Layout().SetItemVisible(214, true);
    main.Layout().SetItemVisible(2698, true);
    main.Layout().SetItemAttribute(2699, "pos", "200,0,-0,-45");
    main.Layout().SetItemAttribute(2696, "pos", "200,-25");
    main.Layout().SetItemVisible(2899, true);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(hTreeDeleted) != FALSE; })) << "Back shows no tree";
    // The box off: the all-files tree, its root's files listed as it shows.
    ClickMain(2899, true);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(hTreeAll) != FALSE; })) << "no all-files tree";
    Rows present = program.ListRows(hFiles, 5);
    ASSERT_FALSE(present.empty());
    ClickMain(2696, true);
    ASSERT_TRUE(WaitUntilAllChecked());
    ASSERT_EQ(CheckedRows(), int(present.size()));
    ClickMain(204);
    std::wstring strSummary = AnswerMessageBox(60000);
    std::wstring strWant = std::to_wstring(present.size()) + L" of " + std::to_wstring(present.size()) +
                           L" files could not be recovered.";
    EXPECT_NE(strSummary.find(strWant), std::wstring::npos) << Narrow(strSummary);
    // Nothing was copied: no folder window.
    ::Sleep(1000);
    EXPECT_EQ(WaitForShellLines(1).size(), 1u);
    EXPECT_EQ(FolderFiles(strOut).size(), deleted.size());
}

} // namespace

namespace {

// The microseconds of the last trace line "list WHAT n rows t us", or -1.
long long ListTime(COmbrelUnderTest& program, const char* pszWhat, size_t nLine)
{
    std::vector<std::string> vec = program.TraceLines(std::string("list ") + pszWhat);
    if (vec.size() <= nLine)
        return -1;
    size_t i = vec[nLine].find(" rows ");
    return i == std::string::npos ? -1 : std::atoll(vec[nLine].c_str() + i + 6);
}

} // namespace

// The benchmark of tools/bench.d/listsort.sh, not a test: a folder of
// 10,000 records on drive J: is listed by the scan's hand-over into the
// emptied list, then sorted by each column in turn; three rounds, a Return
// and a new scan between them. Prints the best fill and the best and mean
// sort with its relist, as the program timed them (the best of each, as
// the plain list's yardstick takes its best fill: a loaded machine only
// ever adds time).
TEST_F(ResultsJourney, DISABLED_ListSortBenchmark)
{
    ASSERT_TRUE(program.Start({{L"OMBREL_TEST_USB_DRIVES", DRIVES}}));
    hFiles = ::GetDlgItem(program.hMainView, 2001);
    const int ROUNDS = 3;
    const size_t COLUMNS = 5;
    const int anColumnMiddle[COLUMNS] = {65, 130 + 85, 300 + 40, 380 + 40, 460 + 40};
    int nRows = 0;
    long long llBestFill = -1, llBestSort = -1, llSorts = 0;
    for (int nRound = 0; nRound < ROUNDS; ++nRound) {
        if (nRound > 0) {
            main.Layout().SetItemVisible(254, false);
            main.Layout().SetItemVisible(253, true);
            ClickMain(214);
            HWND hSure = program.WaitForDialog(10000);
            ASSERT_TRUE(hSure);
            COmbrelUnderTest::Click(hSure, SURE_YES_X, SURE_BUTTON_Y);
            ASSERT_TRUE(program.WaitUntilGone(hSure));
            for (int i = 0; i < 100 && !::IsWindowVisible(program.hDrives); ++i)
                ::Sleep(50);
            ASSERT_TRUE(::IsWindowVisible(program.hDrives)) << "no drive page";
        }
        QuickScan(L"J:");
        nRows = int(::SendMessageW(hFiles, LVM_GETITEMCOUNT, 0, 0));
        long long llFill = ListTime(program, "fill", size_t(nRound));
        ASSERT_GT(llFill, 0);
        printf("fill of %d rows: %.3fs\n", nRows, llFill / 1e6);
        if (llBestFill < 0 || llFill < llBestFill)
            llBestFill = llFill;
        HWND hHeader = HWND(::SendMessageW(hFiles, LVM_GETHEADER, 0, 0));
        for (size_t c = 0; c < COLUMNS; ++c) {
            ::PostMessageW(hHeader, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(anColumnMiddle[c], 10));
            ::PostMessageW(hHeader, WM_LBUTTONUP, 0, MAKELPARAM(anColumnMiddle[c], 10));
            long long llSort = -1;
            for (int i = 0; i < 600 && llSort < 0; ++i, ::Sleep(100))
                llSort = ListTime(program, "sort", size_t(nRound) * COLUMNS + c);
            ASSERT_GT(llSort, 0) << "column " << c;
            printf("sort by column %zu: %.3fs\n", c, llSort / 1e6);
            llSorts += llSort;
            if (llBestSort < 0 || llSort < llBestSort)
                llBestSort = llSort;
        }
    }
    printf("best fill of %d rows: %.3fs; sort and relist: best %.3fs, mean %.3fs\n", nRows, llBestFill / 1e6,
           llBestSort / 1e6, double(llSorts) / double(ROUNDS * COLUMNS) / 1e6);
    ullImageSum = Checksum(strImage); // no image to compare
}
