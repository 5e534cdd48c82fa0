// The journeys' fixture: the program started on the stick that journey.sh
// mapped as E:, and what a user does on its pages, step by step, with the
// files that were put on the stick to compare against (see JourneyTest.cpp
// for the environment journey.sh gives).
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "JourneyDriver.h"
#include "OmbrelUnderTest.h"

namespace journey {

// The progress dialog's Pause (Continue) and Stop.
const int PAUSE_X = 322, STOP_X = 437, PROGRESS_BUTTON_Y = 142;
// Its bar, a few rows through its middle, and the blue of its filled part
// and the grey of the rest.
const int BAR_LEFT = 16, BAR_WIDTH = 485, BAR_TOP = 110, BAR_ROWS = 5;
const DWORD BAR_FILL = 0x3A7FD3, BAR_EMPTY = 0xE3E8EE;

// Test seams: every entry a scan reports takes a while, or every chunk a
// copy writes, so that a journey can pause, stop or close during the scan
// of a small stick or the copy of a file of a few MiB.
const COmbrelUnderTest::Env SLOW_SCAN = {{L"OMBREL_TEST_SLOW_SCAN", L"1"}};
const COmbrelUnderTest::Env SLOW_COPY = {{L"OMBREL_TEST_SLOW_COPY", L"1"}};
// Test seam: the scan's worker, once it has handed its results over, waits
// for this event before its thread ends.
const WCHAR SCAN_END_EVENT[] = L"OmbrelJourneyScanEnd";
// The file filter's OK, from the name box's top-left corner.
const int FIND_OK_DX = 112, FIND_OK_DY = 67;
// The footer's language button.
const int LANGUAGE_BUTTON_X = 736, LANGUAGE_BUTTON_Y = 520;

inline std::wstring Widen(const std::string& s)
{
    int cch = ::MultiByteToWideChar(CP_UTF8, 0, s.c_str(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(cch > 0 ? cch : 0), L'\0');
    if (cch > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, s.c_str(), int(s.size()), &w[0], cch);
    return w;
}

inline std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> lines;
    size_t i = 0, j;
    while ((j = strText.find('\n', i)) != std::string::npos) {
        lines.push_back(strText.substr(i, j - i));
        i = j + 1;
    }
    if (i < strText.size())
        lines.push_back(strText.substr(i));
    return lines;
}

// "Old/Letters/x.txt" -> folder "E:\Old\Letters", name "x.txt"; a path
// as the list shows it ("E:\Old\x.txt") -> its folder.
inline std::wstring FolderOf(const std::wstring& strPath)
{
    if (strPath.compare(0, 3, L"E:\\") == 0)
        return strPath.substr(0, strPath.rfind(L'\\'));
    size_t n = strPath.rfind(L'/');
    std::wstring strFolder = L"E:";
    if (n != std::wstring::npos) {
        std::wstring strRest = strPath.substr(0, n);
        std::replace(strRest.begin(), strRest.end(), L'/', L'\\');
        strFolder += L"\\" + strRest;
    }
    return strFolder;
}

inline std::wstring NameOf(const std::wstring& strPath)
{
    size_t n = strPath.rfind(L'/');
    return n == std::wstring::npos ? strPath : strPath.substr(n + 1);
}

inline std::wstring SourceName(std::wstring strPath)
{
    for (size_t n; (n = strPath.find(L'/')) != std::wstring::npos;)
        strPath.replace(n, 1, L"__");
    return strPath;
}

// The program's settings file beside it, written afresh with one value of
// its section, and removed again at the end of the journey.
struct SettingsFile {
    SettingsFile(const WCHAR* pszName, const std::wstring& strValue)
    {
        WCHAR szExe[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, szExe, MAX_PATH);
        strPath = szExe;
        strPath = strPath.substr(0, strPath.rfind(L'\\')) + L"\\setting.ini";
        ::DeleteFileW(strPath.c_str());
        bWritten = ::WritePrivateProfileStringW(L"Ombrel", pszName, strValue.c_str(), strPath.c_str()) != FALSE;
    }
    ~SettingsFile() { ::DeleteFileW(strPath.c_str()); }
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;
    std::wstring strPath;
    bool bWritten = false;
};

// The roots the drive list shows, in its order.
inline std::vector<std::wstring> Roots(const COmbrelUnderTest& program)
{
    std::vector<std::wstring> roots;
    for (const auto& row : program.ListRows(program.hDrives, 1))
        roots.push_back(row[0]);
    return roots;
}

// Waits until the drive list shows these roots; a failure when it does not.
inline bool WaitForRoots(const COmbrelUnderTest& program, const std::vector<std::wstring>& expected)
{
    for (int i = 0; i < 150 && Roots(program) != expected; ++i)
        ::Sleep(20);
    EXPECT_EQ(expected, Roots(program));
    return Roots(program) == expected;
}

class Journey : public ::testing::Test {
protected:
    void SetUp() override
    {
        strSources = Env(L"OMBREL_JOURNEY_SOURCES");
        strWork = Env(L"OMBREL_JOURNEY_WORK");
        strShots = Env(L"OMBREL_JOURNEY_SHOTS");
        ASSERT_FALSE(strSources.empty()) << "run by journey.sh";
        ASSERT_FALSE(strWork.empty());
        strRecovered = strWork + L"\\recovered";
        strShellLog = strWork + L"\\shell.log";
        ::CreateDirectoryW(strRecovered.c_str(), nullptr);
        std::string strDeleted;
        ASSERT_TRUE(ReadFileBytes(strSources + L"\\deleted.txt", strDeleted));
        for (const std::string& s : Lines(strDeleted))
            vecDeleted.push_back(Widen(s));
    }
    void TearDown() override
    {
        if (::IsWindow(program.hMain))
            ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(0, program.WaitForExit());
    }
    // seams: test seams beside the journey's own (SLOW_SCAN, SLOW_COPY).
    // bRealPicker: the shell's own folder picker shows instead of the seam's
    // answer (the recovery folder). strProgram: a copy of the program elsewhere.
    bool Start(const COmbrelUnderTest::Env& seams = {}, bool bRealPicker = false,
               const std::wstring& strProgram = std::wstring())
    {
        COmbrelUnderTest::Env env = {{L"OMBREL_TEST_USB_DRIVES", Env(L"OMBREL_JOURNEY_DRIVES")},
                                     {L"OMBREL_TEST_SHELL_LOG", strShellLog}};
        if (!bRealPicker)
            env.push_back({L"OMBREL_TEST_PICK_FOLDER", strRecovered});
        env.insert(env.end(), seams.begin(), seams.end());
        if (!program.Start(env, strProgram))
            return false;
        DWORD dwPid = 0;
        ::GetWindowThreadProcessId(program.hMain, &dwPid);
        dwProcessId = dwPid;
        return true;
    }
    void Shot(const WCHAR* pszName, HWND hWnd)
    {
        if (strShots.empty())
            return;
        EXPECT_TRUE(SaveWindowPicture(hWnd, strShots + L"\\" + pszName + L".bmp")) << Narrow(pszName);
    }
    HWND StartScan(HWND hPanel) { return journey::StartScan(program, dwProcessId, hPanel); }
    bool WaitForResults(HWND hProgress) { return journey::WaitForResults(program, hProgress); }
    // Clicks a folder of a tree and waits until the list shows its files:
    // the click is posted, so the list changes when the program gets to it.
    // A click that the tree has not taken within a second is posted again:
    // on a loaded two-core machine, while other test programs opened their
    // windows, one was lost now and then.
    bool ClickFolder(const CResultsPage& page, const TreeRow& row)
    {
        HWND hTree = ::IsWindowVisible(page.hTreeAll) ? page.hTreeAll : page.hTreeDeleted;
        bool bSelected = false;
        for (int nClick = 0; nClick < 3; ++nClick) {
            if (!ClickTreeItem(hTree, row.hItem))
                return false;
            for (int i = 0; i < 250; ++i) {
                bSelected = HTREEITEM(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0)) == row.hItem;
                bool bListed = bSelected;
                for (const auto& r : program.ListRows(page.hFiles, 2))
                    bListed = bListed && FolderOf(r[1]) == row.strPath;
                if (bListed)
                    return true;
                if (!bSelected && i >= 50)
                    break;
                ::Sleep(20);
            }
        }
        ADD_FAILURE() << Narrow(row.strPath) << (bSelected ? ": selected, but the list shows other files"
                                                            : ": the tree did not select it");
        return false;
    }
    // The shell log's lines. One that cannot be read is asked again (the
    // program may be appending), and fails the journey when it stays so:
    // taken for empty, it would hide a line or count one twice.
    std::vector<std::string> ShellLog()
    {
        std::vector<std::string> vecLines;
        if (!ReadLogLines(strShellLog, vecLines))
            ADD_FAILURE() << "the shell log could not be read";
        return vecLines;
    }
    // File names listed in the file list.
    std::vector<std::wstring> ListedNames(HWND hFiles)
    {
        std::vector<std::wstring> names;
        for (const auto& row : program.ListRows(hFiles, 1))
            names.push_back(row[0]);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Clicks "Only display deleted files"; true once the tree it leads to
    // (the all-files tree, or the deleted-files tree) shows.
    bool SwitchTrees(const CResultsPage& page, bool bToAll)
    {
        HWND hTree = bToAll ? page.hTreeAll : page.hTreeDeleted;
        page.ClickOnlyDeleted();
        for (int i = 0; i < 100 && !::IsWindowVisible(hTree); ++i)
            ::Sleep(20);
        return ::IsWindowVisible(hTree) != FALSE;
    }
    // The all-files tree shown and its top folder's files listed; that
    // folder's row (a failure, and no item, when it could not be).
    TreeRow ListAllFilesRoot(const CResultsPage& page)
    {
        TreeRow none = {nullptr, 0, std::wstring(), std::wstring()};
        if (!SwitchTrees(page, true)) {
            ADD_FAILURE() << "no all-files tree";
            return none;
        }
        auto tree = ReadTree(page.hTreeAll);
        const TreeRow* pRoot = FindTreeRow(tree, L"E:");
        if (!pRoot || !ClickFolder(page, *pRoot)) {
            ADD_FAILURE() << "the top folder is not listed";
            return none;
        }
        return *pRoot;
    }
    // Opens each folder of the tree, checks that it lists its files, and
    // ticks them all, by Check All or row by row.
    void TickEachFolder(const CResultsPage& page, const std::vector<TreeRow>& tree,
                        const std::map<std::wstring, std::vector<std::wstring>>& folders, bool bByCheckAll)
    {
        for (const auto& f : folders) {
            const TreeRow* pRow = FindTreeRow(tree, f.first);
            ASSERT_NE(nullptr, pRow) << Narrow(f.first);
            ASSERT_TRUE(ClickFolder(page, *pRow));
            EXPECT_EQ(f.second, ListedNames(page.hFiles)) << Narrow(f.first);
            TickListed(page, bByCheckAll);
        }
    }
    // Ticks every row of the list, by Check All or row by row.
    void TickListed(const CResultsPage& page, bool bByCheckAll)
    {
        int nRows = int(::SendMessageW(page.hFiles, LVM_GETITEMCOUNT, 0, 0));
        if (bByCheckAll)
            page.ClickCheckAll();
        else
            for (int r = 0; r < nRows; ++r)
                ClickRowBox(page.hFiles, r);
        // The kit hands its clicks on as posted notifications.
        for (int i = 0; i < 100 && CheckedRows(page.hFiles) != nRows; ++i)
            ::Sleep(20);
        EXPECT_EQ(nRows, CheckedRows(page.hFiles));
    }
    // Recovers the ticked files; false when the recovery did not end with
    // Explorer opened on the folder. afterClick runs right after the click
    // on Recover.
    bool RecoverTicked(const CResultsPage& page, const std::function<void()>& afterClick = nullptr)
    {
        size_t nOpened = ShellLog().size();
        page.ClickRecover();
        if (afterClick)
            afterClick();
        for (int i = 0; i < 600 && ShellLog().size() == nOpened; ++i) {
            ::Sleep(50);
            if (HWND hBox = WaitForMessageBox(dwProcessId, 0)) {
                ADD_FAILURE() << Narrow(MessageBoxText(hBox));
                ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
            }
        }
        auto log = ShellLog();
        return log.size() == nOpened + 1 && log.back() == "explore\t" + Narrow(strRecovered);
    }
    // Every deleted file of the stick (of the one folder of the tree, when
    // one is named) is in the recovery folder with the bytes that were put
    // on the stick, and no other file is.
    void ExpectDeletedFilesRecovered(const std::wstring& strOnlyFolder = std::wstring())
    {
        std::vector<std::wstring> vecPaths;
        for (const std::wstring& strPath : vecDeleted)
            if (strOnlyFolder.empty() || FolderOf(strPath) == strOnlyFolder)
                vecPaths.push_back(strPath);
        ExpectRecovered(vecPaths);
    }
    // These files of the stick ("Old/Diary.txt") are in the recovery folder
    // with the bytes that were put on the stick, and no other file is.
    void ExpectRecovered(const std::vector<std::wstring>& vecPaths)
    {
        std::set<std::wstring> recovered;
        for (const std::wstring& s : FilesOf(strRecovered))
            recovered.insert(s);
        for (const std::wstring& strPath : vecPaths) {
            std::string strSource, strCopy;
            ASSERT_TRUE(ReadFileBytes(strSources + L"\\" + SourceName(strPath), strSource)) << Narrow(strPath);
            EXPECT_TRUE(ReadFileBytes(strRecovered + L"\\" + NameOf(strPath), strCopy)) << Narrow(strPath);
            EXPECT_TRUE(strCopy == strSource) << Narrow(strPath) << ": " << strCopy.size() << " bytes of "
                                              << strSource.size();
            recovered.erase(NameOf(strPath));
        }
        for (const std::wstring& s : recovered)
            ADD_FAILURE() << "recovered but not chosen: " << Narrow(s);
    }
    // The deleted files, by folder of the tree.
    std::map<std::wstring, std::vector<std::wstring>> DeletedByFolder()
    {
        std::map<std::wstring, std::vector<std::wstring>> folders;
        for (const std::wstring& strPath : vecDeleted)
            folders[FolderOf(strPath)].push_back(NameOf(strPath));
        for (auto& f : folders)
            std::sort(f.second.begin(), f.second.end());
        return folders;
    }

    // The file filter: the type entry that begins with the text, the name
    // part, OK; false when the filter did not close.
    bool Find(const CResultsPage& page, const std::wstring& strType, const std::wstring& strName)
    {
        page.ClickFind();
        HWND hFind = program.WaitForDialog(10000);
        if (!hFind)
            return false;
        HWND hView = ::GetDlgItem(hFind, 1000);
        HWND hCombo = ::GetDlgItem(hView, 10006), hEdit = ::GetDlgItem(hView, 10007);
        if (!hCombo || !hEdit) {
            ADD_FAILURE() << "no type list or name box";
            return false;
        }
        // The system carries these texts between the processes itself.
        int nEntries = int(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0)), nEntry = -1;
        for (int i = 0; i < nEntries && nEntry < 0; ++i) {
            WCHAR sz[512] = {};
            if (::SendMessageW(hCombo, CB_GETLBTEXTLEN, WPARAM(i), 0) < 511)
                ::SendMessageW(hCombo, CB_GETLBTEXT, WPARAM(i), LPARAM(sz));
            if (std::wstring(sz).compare(0, strType.size(), strType) == 0)
                nEntry = i;
        }
        if (nEntry < 0) {
            ADD_FAILURE() << "no type " << Narrow(strType) << " among " << nEntries;
            ::PostMessageW(hFind, WM_SYSCOMMAND, SC_CLOSE, 0);
            return false;
        }
        // As a pick in the drop-down list would: the selection, then its notice.
        ::SendMessageW(hCombo, CB_SETCURSEL, WPARAM(nEntry), 0);
        ::SendMessageW(hView, WM_COMMAND, MAKEWPARAM(10006, CBN_SELCHANGE), LPARAM(hCombo));
        ::SendMessageW(hEdit, WM_SETTEXT, 0, LPARAM(strName.c_str()));
        RECT rc = {};
        ::GetWindowRect(hEdit, &rc);
        ::MapWindowPoints(nullptr, hView, reinterpret_cast<POINT*>(&rc), 2);
        COmbrelUnderTest::Click(hFind, rc.left + FIND_OK_DX, rc.top + FIND_OK_DY);
        return program.WaitUntilGone(hFind);
    }
    // The names listed once the list has settled on what is expected.
    std::vector<std::wstring> WaitForListed(HWND hFiles, const std::vector<std::wstring>& expected)
    {
        std::vector<std::wstring> names = ListedNames(hFiles);
        for (int i = 0; i < 100 && names != expected; ++i) {
            ::Sleep(20);
            names = ListedNames(hFiles);
        }
        return names;
    }
    // Return, Yes to its question, and the drive page shows.
    bool ReturnToDrivePage(const CResultsPage& page)
    {
        page.ClickReturnOrBack();
        HWND hSure = program.WaitForDialog(10000);
        if (!hSure)
            return false;
        COmbrelUnderTest::Click(hSure, SURE_YES_X, SURE_BUTTON_Y);
        if (!program.WaitUntilGone(hSure))
            return false;
        for (int i = 0; i < 100 && !::IsWindowVisible(program.hDrives); ++i)
            ::Sleep(20);
        return ::IsWindowVisible(program.hDrives) != FALSE;
    }
    // A Quick Scan from the drive page; then, in the deleted-files tree,
    // each folder's files ticked with Check All, one Recover, and every
    // deleted file compared with its source.
    void QuickScanAndRecoverTheDeletedFiles(bool bShots)
    {
        HWND hProgress = StartScan(program.QuickScanPanel());
        if (hProgress && bShots) {
            // A small stick's scan may end within a second: the dialog is
            // asked to paint itself at once and taken as it is.
            ::RedrawWindow(hProgress, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            if (::IsWindowVisible(hProgress))
                Shot(L"2-progress", hProgress);
        }
        ASSERT_TRUE(WaitForResults(hProgress));
        CResultsPage page(program);
        EXPECT_TRUE(::IsWindowVisible(page.hTreeDeleted));
        EXPECT_FALSE(::IsWindowVisible(page.hTreeAll));

        // The tree of deleted files holds exactly the folders on their paths.
        auto folders = DeletedByFolder();
        auto tree = ReadTree(page.hTreeDeleted);
        std::set<std::wstring> treePaths, expectedPaths;
        for (const TreeRow& row : tree)
            treePaths.insert(row.strPath);
        for (const auto& f : folders)
            for (size_t n = 0; n != std::wstring::npos; n = f.first.find(L'\\', n + 1))
                expectedPaths.insert(n ? f.first.substr(0, n) : L"E:");
        for (const auto& f : folders)
            expectedPaths.insert(f.first);
        EXPECT_EQ(expectedPaths, treePaths);
        if (bShots)
            Shot(L"3-results", program.hMain);

        ASSERT_NO_FATAL_FAILURE(TickEachFolder(page, tree, folders, true));
        EXPECT_TRUE(RecoverTicked(page));
        ExpectDeletedFilesRecovered();
    }

    // Waits until a copy in the recovery folder holds its first chunk of
    // 64 KiB: the large file is being copied.
    bool WaitForLargeCopy()
    {
        for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < 30000; ::Sleep(20))
            for (const std::wstring& strName : FilesOf(strRecovered)) {
                WIN32_FILE_ATTRIBUTE_DATA data = {};
                if (::GetFileAttributesExW((strRecovered + L"\\" + strName).c_str(), GetFileExInfoStandard, &data) &&
                    (data.nFileSizeHigh || data.nFileSizeLow >= 0x10000))
                    return true;
            }
        return false;
    }
    // Every file in the recovery folder is one of the deleted files whole.
    void ExpectNoHalfFile()
    {
        std::set<std::string> sources;
        for (const std::wstring& strPath : vecDeleted) {
            std::string strBytes;
            ASSERT_TRUE(ReadFileBytes(strSources + L"\\" + SourceName(strPath), strBytes)) << Narrow(strPath);
            sources.insert(strBytes);
        }
        for (const std::wstring& strName : FilesOf(strRecovered)) {
            std::string strBytes;
            EXPECT_TRUE(ReadFileBytes(strRecovered + L"\\" + strName, strBytes) && sources.count(strBytes))
                << "a half file: " << Narrow(strName) << ", " << strBytes.size() << " bytes";
        }
    }
    // Quick Scan, the root of the deleted-files tree, and its two files
    // (After.txt and the video) checked.
    void CheckTheRootsTwoDeletedFiles(CResultsPage& page)
    {
        ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
        page = CResultsPage(program);
        auto tree = ReadTree(page.hTreeDeleted);
        const TreeRow* pRoot = FindTreeRow(tree, L"E:");
        ASSERT_NE(nullptr, pRoot);
        ASSERT_TRUE(ClickFolder(page, *pRoot));
        ASSERT_EQ((std::vector<std::wstring>{L"After.txt", L"Holiday video.mp4"}), ListedNames(page.hFiles));
        page.ClickCheckAll();
        for (int i = 0; i < 100 && CheckedRows(page.hFiles) != 2; ++i)
            ::Sleep(20);
        ASSERT_EQ(2, CheckedRows(page.hFiles));
    }
    // Recover with the root's two deleted files checked, when the video
    // cannot come back: After.txt does, whole, the end says what it says,
    // and the folder opens all the same.
    void RecoverTheRootsTwoAndLoseTheVideo(const std::wstring& strSummary, const WCHAR* pszShot = nullptr)
    {
        CResultsPage page(program);
        CheckTheRootsTwoDeletedFiles(page);
        ASSERT_FALSE(HasFatalFailure());
        size_t nOpened = ShellLog().size();
        page.ClickRecover();
        HWND hBox = WaitForMessageBox(dwProcessId, 30000);
        ASSERT_NE(nullptr, hBox);
        EXPECT_EQ(strSummary, MessageBoxText(hBox));
        if (pszShot) {
            ::Sleep(500); // the box painted
            Shot(pszShot, program.hMain);
        }
        EXPECT_EQ(std::vector<std::wstring>{L"After.txt"}, FilesOf(strRecovered));
        ExpectNoHalfFile();
        ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
        for (int i = 0; i < 100 && ShellLog().size() == nOpened; ++i)
            ::Sleep(50);
        EXPECT_EQ(nOpened + 1, ShellLog().size()) << "a file came back: its folder opens";
    }
    // The exit code once the program has ended; every message box that
    // shows meanwhile fails the test and is answered.
    int WaitForExitWithoutBox(DWORD dwMs)
    {
        int nExit = 99;
        for (DWORD dwStart = ::GetTickCount(); nExit == 99 && ::GetTickCount() - dwStart < dwMs;) {
            nExit = program.WaitForExit(50);
            if (HWND hBox = WaitForMessageBox(dwProcessId, 0)) {
                ADD_FAILURE() << "a box while the program ends: " << Narrow(MessageBoxText(hBox));
                ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
            }
        }
        return nExit;
    }

    // The language button, the language of that name in the picker, OK;
    // true once the drive list's column shows the title expected.
    bool ChooseLanguage(const std::wstring& strName, const std::wstring& strCapacityTitle)
    {
        const int PICKER_OK_X = 242, PICKER_BUTTON_Y = 212;
        COmbrelUnderTest::Click(program.hMain, LANGUAGE_BUTTON_X, LANGUAGE_BUTTON_Y);
        HWND hPicker = program.WaitForDialog(10000);
        HWND hLanguages = hPicker ? FindChild(hPicker, 2003) : nullptr;
        if (!hLanguages) {
            ADD_FAILURE() << "no language picker";
            return false;
        }
        auto rows = program.ListRows(hLanguages, 1);
        int nRow = -1;
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r][0] == strName)
                nRow = int(r);
        if (nRow < 0) {
            ADD_FAILURE() << "no language " << Narrow(strName);
            return false;
        }
        program.SelectRow(hLanguages, nRow);
        COmbrelUnderTest::Click(hPicker, PICKER_OK_X, PICKER_BUTTON_Y);
        if (!program.WaitUntilGone(hPicker))
            return false;
        std::wstring strTitle;
        for (int i = 0; i < 100 && strTitle != strCapacityTitle; ++i) {
            ::Sleep(20);
            strTitle = ColumnTitle(program.hDrives, 1);
        }
        EXPECT_EQ(strCapacityTitle, strTitle);
        return strTitle == strCapacityTitle;
    }

    COmbrelUnderTest program;
    DWORD dwProcessId = 0;
    std::wstring strSources, strWork, strShots, strRecovered, strShellLog;
    std::vector<std::wstring> vecDeleted;
};

} // namespace journey
