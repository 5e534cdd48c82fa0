// A user's whole road through Ombrel.exe, from another process: a stick in
// the drive list, a scan with its confirmation and progress, the results
// page's trees and list, checks, recovery into a folder, and the recovered
// bytes compared with the files that were put on the stick. The stick is an
// image mapped as removable drive E: by journey.sh, which also checks that
// the image is the same after the journey; it names the journey's files:
//   OMBREL_JOURNEY_DRIVES   the drive seam's text for E:
//   OMBREL_JOURNEY_SOURCES  the files put on the stick, named by their path
//                           with "/" as "__", and deleted.txt
//   OMBREL_JOURNEY_WORK     an empty folder for what the program writes
//   OMBREL_JOURNEY_SHOTS    where pictures of the road are saved (optional)
#include <gtest/gtest.h>

// Before windows.h, which would bring the older socket header.
#include <winsock2.h>

#include <windows.h>
#include <dbt.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "JourneyFixture.h"

using namespace journey;

namespace {

// "4.39 KB" -> bytes, near enough to order the list's sizes.
double SizeOf(const std::wstring& strSize)
{
    double d = _wtof(strSize.c_str());
    if (strSize.find(L"KB") != std::wstring::npos)
        d *= 1024;
    else if (strSize.find(L"MB") != std::wstring::npos)
        d *= 1024 * 1024;
    else if (strSize.find(L"GB") != std::wstring::npos)
        d *= 1024.0 * 1024 * 1024;
    return d;
}

} // namespace

// Quick Scan of a FAT32 stick, the deleted-files tree folder by folder,
// Check All in each, and Recover: every deleted file comes back whole. The pictures
// of tools/run are taken on this road.
TEST_F(Journey, QuickScanRecoversTheDeletedFilesOfAFat32Stick)
{
    ASSERT_TRUE(Start());
    auto drives = program.ListRows(program.hDrives, 4);
    ASSERT_EQ(1u, drives.size());
    EXPECT_EQ(L"E:\\", drives[0][0]);
    EXPECT_EQ(L"FAT32", drives[0][3]);
    Shot(L"1-drive-page", program.hMain);
    QuickScanAndRecoverTheDeletedFiles(true);
}

// exFAT: the root's deleted file (a Quick Scan lists the root only).
TEST_F(Journey, QuickScanRecoversTheDeletedFilesOfAnExfatStick)
{
    ASSERT_TRUE(Start());
    QuickScanAndRecoverTheDeletedFiles(false);
}

// NTFS: the deleted files of the root, of folders and of a deleted folder;
// then, the root's box in the all-files tree clicked twice to tick every
// file and then none, a present file, which the engine does not copy, is
// reported as not recovered, with the reason, and leaves no file behind;
// no folder opens for a recovery that copied nothing.
TEST_F(Journey, QuickScanRecoversTheDeletedFilesOfAnNtfsStick)
{
    ASSERT_TRUE(Start());
    QuickScanAndRecoverTheDeletedFiles(false);

    CResultsPage page(program);
    const TreeRow root = ListAllFilesRoot(page);
    ASSERT_NE(nullptr, root.hItem);
    const TreeRow* pRoot = &root;
    for (int nState : {2, 1}) {
        ASSERT_TRUE(ClickTreeBox(page.hTreeAll, pRoot->hItem));
        for (int i = 0; i < 100 && TreeBoxState(page.hTreeAll, pRoot->hItem) != nState; ++i)
            ::Sleep(20);
        ASSERT_EQ(nState, TreeBoxState(page.hTreeAll, pRoot->hItem));
    }
    ASSERT_EQ(0, CheckedRows(page.hFiles));
    auto rows = program.ListRows(page.hFiles, 1);
    int nKept = -1;
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r][0] == L"Kept.txt")
            nKept = int(r);
    ASSERT_GE(nKept, 0);
    ClickRowBox(page.hFiles, nKept);
    for (int i = 0; i < 100 && CheckedRows(page.hFiles) != 1; ++i)
        ::Sleep(20);
    ASSERT_EQ(1, CheckedRows(page.hFiles));
    size_t nOpened = ShellLog().size();
    page.ClickRecover();
    HWND hBox = WaitForMessageBox(dwProcessId, 30000);
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ(L"1 of 1 files could not be recovered.\n\nNot deleted: these are still on the drive, and Windows "
              L"can copy them as they are:\nE:\\Kept.txt",
              MessageBoxText(hBox));
    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(program.WaitUntilGone(hBox));
    ::Sleep(1000);
    EXPECT_EQ(nOpened, ShellLog().size()) << "a folder opened for a recovery that copied nothing";
    std::string strBytes;
    EXPECT_EQ(TEST_FILE_ABSENT, ReadTestFile(strRecovered + L"\\Kept.txt", strBytes));
}

// Unformatting Scan of the same stick after a quick format. The root's own
// entries are gone with the new root; a folder that lay in the root lends
// its files to "Unknow Folder", deeper folders come back by name under it.
// Every file placed, deleted or not, is ticked box by box, folder by
// folder, and recovered whole.
TEST_F(Journey, UnformattingScanRecoversTheFilesOfAFormattedStick)
{
    // "Old/Letters/x.txt" is placed as "E:\Unknow Folder\Letters\x.txt".
    std::map<std::wstring, std::vector<std::wstring>> expected;
    std::map<std::wstring, std::wstring> sourceOf;
    for (const std::wstring& strSource : FilesOf(strSources)) {
        std::wstring strPath = strSource;
        for (size_t n; (n = strPath.find(L"__")) != std::wstring::npos;)
            strPath.replace(n, 2, L"/");
        size_t nFirst = strPath.find(L'/');
        if (nFirst == std::wstring::npos)
            continue; // a root file, or deleted.txt
        std::wstring strPlaced = L"Unknow Folder/" + strPath.substr(nFirst + 1);
        expected[FolderOf(strPlaced)].push_back(NameOf(strPlaced));
        sourceOf[NameOf(strPlaced)] = strSource;
    }
    for (auto& f : expected)
        std::sort(f.second.begin(), f.second.end());

    ASSERT_TRUE(Start());
    HWND hProgress = StartScan(program.FormatScanPanel());
    ASSERT_TRUE(WaitForResults(hProgress));
    CResultsPage page(program);
    auto tree = ReadTree(page.hTreeDeleted);
    std::set<std::wstring> treePaths;
    for (const TreeRow& row : tree)
        treePaths.insert(row.strPath);
    EXPECT_EQ((std::set<std::wstring>{L"E:", L"E:\\Unknow Folder", L"E:\\Unknow Folder\\Letters"}), treePaths);

    ASSERT_NO_FATAL_FAILURE(TickEachFolder(page, tree, expected, false));
    EXPECT_TRUE(RecoverTicked(page));
    size_t nRecovered = 0;
    for (const auto& s : sourceOf) {
        std::string strSource, strCopy;
        ASSERT_TRUE(ReadFileBytes(strSources + L"\\" + s.second, strSource));
        EXPECT_TRUE(ReadFileBytes(strRecovered + L"\\" + s.first, strCopy)) << Narrow(s.first);
        EXPECT_TRUE(strCopy == strSource) << Narrow(s.first);
        ++nRecovered;
    }
    EXPECT_EQ(nRecovered, FilesOf(strRecovered).size());
}

// Unformatting Scan of a stick formatted again with other clusters, whose
// root survived the format: the results page shows it as it was, below
// "Unknow Folder", each folder under its name and the root's files in it.
// The box of a folder ticks the files below it, and they come back whole.
TEST_F(Journey, AReformattedStickShowsItsFoldersByNameAndATickedFolderComesBack)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForResults(StartScan(program.FormatScanPanel())));
    CResultsPage page(program);
    auto tree = ReadTree(page.hTreeDeleted);
    std::set<std::wstring> treePaths;
    for (const TreeRow& row : tree)
        treePaths.insert(row.strPath);
    const std::wstring strTop = L"E:\\Unknow Folder";
    EXPECT_EQ((std::set<std::wstring>{L"E:", strTop, strTop + L"\\Photos", strTop + L"\\Photos\\2023",
                                      strTop + L"\\Photos\\2024", strTop + L"\\Letters", strTop + L"\\Music"}),
              treePaths);
    Shot(L"reformatted-results", program.hMain);
    const TreeRow* pTop = FindTreeRow(tree, strTop);
    ASSERT_NE(nullptr, pTop);
    ASSERT_TRUE(ClickFolder(page, *pTop));
    std::vector<std::wstring> names = ListedNames(page.hFiles);
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::wstring>{L"Notes.txt", L"Plan for May.txt", L"Readme first.txt"}), names);

    // Photos' box ticks the files of 2023 and 2024.
    const TreeRow* pPhotos = FindTreeRow(tree, strTop + L"\\Photos");
    ASSERT_NE(nullptr, pPhotos);
    ASSERT_TRUE(ClickTreeBox(page.hTreeDeleted, pPhotos->hItem));
    for (int i = 0; i < 100 && TreeBoxState(page.hTreeDeleted, pPhotos->hItem) != 2; ++i)
        ::Sleep(20);
    ASSERT_EQ(2, TreeBoxState(page.hTreeDeleted, pPhotos->hItem));
    EXPECT_TRUE(RecoverTicked(page));
    const std::map<std::wstring, std::wstring> photos = {{L"snow.jpg", L"Photos__2023__snow.jpg"},
                                                         {L"beach day.jpg", L"Photos__2024__beach day.jpg"},
                                                         {L"cover.jpg", L"Photos__2024__cover.jpg"}};
    for (const auto& p : photos) {
        std::string strSource, strCopy;
        ASSERT_TRUE(ReadFileBytes(strSources + L"\\" + p.second, strSource)) << Narrow(p.second);
        EXPECT_TRUE(ReadFileBytes(strRecovered + L"\\" + p.first, strCopy)) << Narrow(p.first);
        EXPECT_TRUE(strCopy == strSource) << Narrow(p.first);
    }
    EXPECT_EQ(photos.size(), FilesOf(strRecovered).size());
}

// Find by type and by part of a name, a sort by size, Back, Return to the
// drive page, and the same scan again.
TEST_F(Journey, FindSortBackReturnAndScanAgain)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    CResultsPage page(program);
    auto tree = ReadTree(page.hTreeDeleted);

    // The deleted pictures, wherever they lie.
    ASSERT_TRUE(Find(page, L"Picture Files", L""));
    EXPECT_EQ(std::vector<std::wstring>{L"Mountain lake.jpg"},
              WaitForListed(page.hFiles, {L"Mountain lake.jpg"}));
    EXPECT_FALSE(::IsWindowVisible(page.hTreeDeleted));

    // Back shows the trees again, then a name part: the deleted texts.
    page.ClickReturnOrBack();
    for (int i = 0; i < 100 && !::IsWindowVisible(page.hTreeDeleted); ++i)
        ::Sleep(20);
    EXPECT_TRUE(::IsWindowVisible(page.hTreeDeleted));
    const std::vector<std::wstring> texts = {L"Diary.txt", L"Letter to Anna.txt", L"Meeting notes.txt"};
    ASSERT_TRUE(Find(page, L"Custom", L"txt"));
    EXPECT_EQ(texts, WaitForListed(page.hFiles, texts));

    // A click on the Size column's header orders the rows by size.
    HWND hHeader = HWND(::SendMessageW(page.hFiles, LVM_GETHEADER, 0, 0));
    ASSERT_NE(nullptr, hHeader);
    RECT rcSize = {};
    {
        CRemoteMemory mem(hHeader, sizeof(RECT));
        ::SendMessageW(hHeader, HDM_GETITEMRECT, 2, LPARAM(mem.Address()));
        mem.Read(0, &rcSize, sizeof(rcSize));
    }
    // Two clicks order the rows one way and then the other.
    auto clickSize = [&]() {
        LPARAM lPoint = MAKELPARAM((rcSize.left + rcSize.right) / 2, (rcSize.top + rcSize.bottom) / 2);
        ::PostMessageW(hHeader, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
        ::PostMessageW(hHeader, WM_LBUTTONUP, 0, lPoint);
    };
    auto isOrdered = [](const std::vector<std::vector<std::wstring>>& rows) {
        bool bUp = true, bDown = true;
        for (size_t r = 1; r < rows.size(); ++r) {
            bUp = bUp && SizeOf(rows[r - 1][2]) <= SizeOf(rows[r][2]);
            bDown = bDown && SizeOf(rows[r - 1][2]) >= SizeOf(rows[r][2]);
        }
        return bUp || bDown;
    };
    auto before = program.ListRows(page.hFiles, 3);
    clickSize();
    auto once = before;
    for (int i = 0; i < 50 && (once == before || !isOrdered(once)); ++i) {
        ::Sleep(20);
        once = program.ListRows(page.hFiles, 3);
    }
    clickSize();
    auto twice = once;
    for (int i = 0; i < 100 && twice == once; ++i) {
        ::Sleep(20);
        twice = program.ListRows(page.hFiles, 3);
    }
    EXPECT_TRUE(isOrdered(once));
    std::reverse(twice.begin(), twice.end());
    EXPECT_EQ(once, twice) << "the second click orders the other way";

    // Back, then Return asks first and shows the drive page.
    page.ClickReturnOrBack();
    for (int i = 0; i < 100 && !::IsWindowVisible(page.hTreeDeleted); ++i)
        ::Sleep(20);
    EXPECT_TRUE(ReturnToDrivePage(page));
    EXPECT_FALSE(page.IsShown());

    // The same scan again finds the same folders.
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    auto again = ReadTree(page.hTreeDeleted);
    std::set<std::wstring> first, second;
    for (const TreeRow& row : tree)
        first.insert(row.strPath);
    for (const TreeRow& row : again)
        second.insert(row.strPath);
    EXPECT_EQ(first, second);
}

// A slow scan (the slow-scan seam on a stick of 48 root files, some 7 s):
// Pause and Continue leave the dialog up, Stop ends it at once with no
// results page; closing the window then waits for the worker, which still
// goes through the rest of the root, and ends the program. Closing the
// window while the progress dialog is up ends it the same way.
TEST_F(Journey, PauseContinueStopAndCloseDuringASlowScan)
{
    ASSERT_TRUE(Start(SLOW_SCAN));
    HWND hProgress = StartScan(program.FormatScanPanel());
    ASSERT_NE(nullptr, hProgress) << "the scan ended before its dialog showed";
    // Clicks are handled in the order they were posted: the dialog is looked
    // at a moment after each, and Stop comes after both.
    COmbrelUnderTest::Click(hProgress, PAUSE_X, PROGRESS_BUTTON_Y);
    ::Sleep(300);
    EXPECT_TRUE(::IsWindowVisible(hProgress));
    COmbrelUnderTest::Click(hProgress, PAUSE_X, PROGRESS_BUTTON_Y);
    ::Sleep(300);
    EXPECT_TRUE(::IsWindowVisible(hProgress));
    COmbrelUnderTest::Click(hProgress, STOP_X, PROGRESS_BUTTON_Y);
    EXPECT_TRUE(program.WaitUntilGone(hProgress, 5000));
    CResultsPage page(program);
    EXPECT_FALSE(page.IsShown()) << "a stopped scan hands nothing over";
    EXPECT_TRUE(::IsWindowVisible(program.hDrives));
    ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_EQ(0, program.WaitForExit(SCAN_WAIT_MS));
    // A hand-over of the stopped scan that reached the window before its end
    // would show here.
    EXPECT_TRUE(program.TraceLines("scan done").empty()) << "a stopped scan hands nothing over";

    // Started again, and closed while the progress dialog is up.
    COmbrelUnderTest again;
    ASSERT_TRUE(again.Start({{L"OMBREL_TEST_USB_DRIVES", Env(L"OMBREL_JOURNEY_DRIVES")},
                             {L"OMBREL_TEST_SLOW_SCAN", L"1"}}));
    COmbrelUnderTest::Click(again.FormatScanPanel(), PANEL_X, PANEL_Y);
    HWND hSure = again.WaitForDialog(10000);
    ASSERT_NE(nullptr, hSure);
    COmbrelUnderTest::Click(hSure, SURE_YES_X, SURE_BUTTON_Y);
    ASSERT_TRUE(again.WaitUntilGone(hSure));
    ASSERT_NE(nullptr, again.WaitForDialog(3000)) << "the scan ended before its dialog showed";
    ::PostMessageW(again.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0, again.WaitForExit(SCAN_WAIT_MS));
}

// The scan's worker held in its end after its hand-over (the scan-end seam
// holds it until the journey lets it go): Recover clicked on the results
// page meanwhile waits for that end and then recovers the checked files;
// a scan started from the drive page while the worker of the scan before
// it ends waits the same way and runs.
TEST_F(Journey, RecoverAndScanWaitForTheLastScansWorkerToEnd)
{
    CHeldEvent end(SCAN_END_EVENT);
    ASSERT_NE(nullptr, end.h);
    ASSERT_TRUE(Start({{L"OMBREL_TEST_SCAN_END_EVENT", SCAN_END_EVENT}}));
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    CResultsPage page(program);
    const std::wstring strFolder = DeletedByFolder().begin()->first;
    auto tree = ReadTree(page.hTreeDeleted);
    const TreeRow* pRow = FindTreeRow(tree, strFolder);
    ASSERT_NE(nullptr, pRow) << Narrow(strFolder);
    ASSERT_TRUE(ClickFolder(page, *pRow));
    auto letTheWorkerEnd = [&]() {
        EXPECT_EQ(1u, program.WaitForTrace("worker awaited before a recovery").size()) << "the click was dropped";
        ::SetEvent(end.h);
    };
    TickListed(page, true);
    EXPECT_TRUE(RecoverTicked(page, letTheWorkerEnd));
    ExpectDeletedFilesRecovered(strFolder);

    ::ResetEvent(end.h);
    ASSERT_TRUE(ReturnToDrivePage(page));
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    ASSERT_TRUE(ReturnToDrivePage(page));
    COmbrelUnderTest::Click(program.QuickScanPanel(), PANEL_X, PANEL_Y);
    HWND hSure = program.WaitForDialog(10000);
    ASSERT_NE(nullptr, hSure);
    COmbrelUnderTest::Click(hSure, SURE_YES_X, SURE_BUTTON_Y);
    EXPECT_EQ(1u, program.WaitForTrace("worker awaited before a scan").size()) << "the Yes was dropped";
    ::SetEvent(end.h);
    EXPECT_EQ(3u, program.WaitForTrace("scan done", 3, SCAN_WAIT_MS).size());
    EXPECT_TRUE(WaitForResults(nullptr));
    for (const std::string& strStart : program.TraceLines("scan start"))
        EXPECT_EQ(" worker 1", strStart.substr(strStart.size() - 9)) << strStart;
}

// The stick pulled out while its results are shown: the drive list is asked
// again, the results stay, and Return leads back to the drive page.
TEST_F(Journey, StickPulledOutOnTheResultsPage)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    CResultsPage page(program);
    int nRows = int(::SendMessageW(page.hFiles, LVM_GETITEMCOUNT, 0, 0));
    EXPECT_TRUE(AnnounceVolume(program.hMain, DBT_DEVICEREMOVECOMPLETE, L'E')) << "the window answers";
    EXPECT_TRUE(page.IsShown());
    EXPECT_EQ(nRows, int(::SendMessageW(page.hFiles, LVM_GETITEMCOUNT, 0, 0)));

    EXPECT_TRUE(ReturnToDrivePage(page));
}

// Another language from the footer's picker changes the window's texts; a
// newer version on the web host shows the download link in the slogan's
// place (the footer's white text reaches further right).
TEST_F(Journey, LanguageSwitchAndUpdateLink)
{
    const int FOOTER_TOP = 505, FOOTER_HEIGHT = 35, SLOGAN_LEFT = 135, LANGUAGE_LABEL_LEFT = 625;
    // The English slogan ends well before this; the link goes on past it.
    const int SLOGAN_EXTENT_MAX = 240;

    SettingsFile settings(L"WebHost", Env(L"OMBREL_JOURNEY_WEBHOST"));
    ASSERT_TRUE(settings.bWritten);
    ASSERT_TRUE(Start());
    EXPECT_EQ(L"Capacity", ColumnTitle(program.hDrives, 1));

    int nExtent = -1;
    for (int i = 0; i < 100 && nExtent <= SLOGAN_EXTENT_MAX; ++i) {
        ::Sleep(100);
        nExtent = RightmostNear(program.hMain, SLOGAN_LEFT, FOOTER_TOP, LANGUAGE_LABEL_LEFT - SLOGAN_LEFT,
                                FOOTER_HEIGHT, 0xFFFFFF);
    }
    EXPECT_GT(nExtent, SLOGAN_EXTENT_MAX) << "no download link";
    Shot(L"4-update-link", program.hMain);
    ChooseLanguage(L"Deutsch", L"Kapazit\u00E4t");
}

// Stop while a large file is copied (the slow-copy seam makes the copy of
// its 4 MiB take some 16 s): the window answers at once and says that the
// recovery was stopped, the file's half is removed and no folder opens. The same
// recovery again, and the program closed during the copy: it ends as any
// close ends it, with no summary on the way and no half file left.
TEST_F(Journey, StopAndCloseDuringTheCopyOfALargeFile)
{
    ASSERT_TRUE(Start(SLOW_COPY));
    CResultsPage page(program);
    CheckTheRootsTwoDeletedFiles(page);
    ASSERT_FALSE(HasFatalFailure());
    size_t nOpened = ShellLog().size();

    page.ClickRecover();
    ASSERT_TRUE(WaitForLargeCopy());
    HWND hProgress = program.WaitForDialog(1000);
    ASSERT_NE(nullptr, hProgress);
    // The first of the two files is being copied: no file is done, and the
    // bar shows none filled however long the copy takes.
    auto barFilled = [&]() { return RightmostNear(hProgress, BAR_LEFT, BAR_TOP, BAR_WIDTH, BAR_ROWS, BAR_FILL); };
    ::Sleep(300);
    ASSERT_GT(RightmostNear(hProgress, BAR_LEFT, BAR_TOP, BAR_WIDTH, BAR_ROWS, BAR_EMPTY), BAR_WIDTH / 2)
        << "the bar is on the screen";
    EXPECT_EQ(-1, barFilled());
    Shot(L"5-recovery-progress", hProgress);
    ::Sleep(1500);
    EXPECT_EQ(-1, barFilled()) << "the percent follows the files, not the clock";
    COmbrelUnderTest::Click(hProgress, STOP_X, PROGRESS_BUTTON_Y);
    // Waiting for the rest of the file would take some 15 s more.
    HWND hBox = WaitForMessageBox(dwProcessId, 5000);
    ASSERT_NE(nullptr, hBox) << "the window does not answer";
    EXPECT_EQ(L"The recovery was stopped: 0 of 2 files were recovered.", MessageBoxText(hBox))
        << "files never tried are not lost";
    ExpectNoHalfFile();
    EXPECT_TRUE(FilesOf(strRecovered).empty());
    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(program.WaitUntilGone(hBox));
    EXPECT_EQ(nOpened, ShellLog().size()) << "a stopped recovery opens no folder";

    page.ClickRecover();
    ASSERT_TRUE(WaitForLargeCopy());
    ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0, WaitForExitWithoutBox(20000));
    ExpectNoHalfFile();
    EXPECT_EQ(nOpened, ShellLog().size());
}

// The close stops a slow scan and waits for its worker, which goes on
// through the stick's remaining entries (the slow-scan seam), while the
// progress dialog is still up: a click on Pause then changes nothing, so
// the worker is never held again and the program ends.
TEST_F(Journey, PauseDuringTheCloseOfAScanChangesNothing)
{
    ASSERT_TRUE(Start(SLOW_SCAN));
    HWND hProgress = StartScan(program.QuickScanPanel());
    ASSERT_NE(nullptr, hProgress) << "the scan ended before its dialog showed";
    // Handled in this order: the click comes while the close waits.
    ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    COmbrelUnderTest::Click(hProgress, PAUSE_X, PROGRESS_BUTTON_Y);
    EXPECT_EQ(0, program.WaitForExit(30000)) << "the close waits for a worker held by Pause";
    EXPECT_TRUE(program.TraceLines("scan done").empty()) << "a stopped scan hands nothing over";
}

// The close comes while the scan's question is open: a Yes after it starts
// no scan, and the program ends as any close ends it.
TEST_F(Journey, YesAfterTheCloseBeganStartsNoScan)
{
    ASSERT_TRUE(Start());
    COmbrelUnderTest::Click(program.QuickScanPanel(), PANEL_X, PANEL_Y);
    HWND hSure = program.WaitForDialog(10000);
    ASSERT_NE(nullptr, hSure);
    ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    for (int i = 0; i < 250 && ::IsWindowVisible(program.hMain); ++i)
        ::Sleep(20);
    ASSERT_FALSE(::IsWindowVisible(program.hMain));
    COmbrelUnderTest::Click(hSure, SURE_YES_X, SURE_BUTTON_Y);
    EXPECT_EQ(0, WaitForExitWithoutBox(30000));
    EXPECT_TRUE(program.TraceLines("scan start").empty()) << "a scan started after the close";
}

// A stick that ends inside the second deleted file: the copy of that file
// fails part-way and leaves nothing under its name, the other comes back
// whole, and the message names the file that could not be recovered and
// why.
TEST_F(Journey, AStickThatEndsEarlyGivesWholeFilesOrNone)
{
    ASSERT_TRUE(Start());
    RecoverTheRootsTwoAndLoseTheVideo(L"1 of 2 files could not be recovered.\n\nThe drive could not be read (was it "
                                      L"removed?):\nE:\\Holiday video.mp4");
}

// An Unformatting Scan of a stick of 8 GiB reads all of it, for a minute
// or more: Stop a second into it ends the scan, and the close that follows
// ends the program within seconds, as a close without a scan does.
TEST_F(Journey, StopAndCloseEndAnUnformattingScanOfALargeStickAtOnce)
{
    ASSERT_TRUE(Start());
    HWND hProgress = StartScan(program.FormatScanPanel());
    ASSERT_NE(nullptr, hProgress) << "the scan ended before its dialog showed";
    ::Sleep(1000);
    ASSERT_TRUE(::IsWindowVisible(hProgress)) << "the whole stick was swept within a second";
    COmbrelUnderTest::Click(hProgress, STOP_X, PROGRESS_BUTTON_Y);
    EXPECT_TRUE(program.WaitUntilGone(hProgress, 5000));
    ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    // A generous bound for a loaded machine: the sweep's end is minutes off.
    EXPECT_EQ(0, program.WaitForExit(20000)) << "the close waited for the sweep";
    EXPECT_TRUE(program.TraceLines("scan done").empty()) << "a stopped scan hands nothing over";
}

// A close that comes while one of the program's boxes is open ends the box
// with the window: nobody answers it, the process ends at once with 0, and
// what the box would have led to does not happen.
TEST_F(Journey, ACloseEndsTheOpenBoxWithTheProgram)
{
    const DWORD CLOSE_WAIT_MS = 10000;
    auto openQuestion = [this](const CResultsPage&) {
        COmbrelUnderTest::Click(program.QuickScanPanel(), PANEL_X, PANEL_Y);
        return program.WaitForDialog(10000);
    };
    auto openLanguages = [this](const CResultsPage&) {
        COmbrelUnderTest::Click(program.hMain, LANGUAGE_BUTTON_X, LANGUAGE_BUTTON_Y);
        HWND hBox = program.WaitForDialog(10000);
        return hBox && FindChild(hBox, 2003) ? hBox : nullptr;
    };
    auto openFilter = [this](const CResultsPage& page) {
        page.ClickFind();
        HWND hBox = program.WaitForDialog(10000);
        return hBox && FindChild(hBox, 10006) ? hBox : nullptr;
    };
    // Recover with the files of a folder checked: the folder picker, or the
    // warning when the picker's answer is the stick itself.
    auto openRecover = [this](const CResultsPage& page, bool bPicker) -> HWND {
        auto tree = ReadTree(page.hTreeDeleted);
        const TreeRow* pRow = FindTreeRow(tree, DeletedByFolder().begin()->first);
        if (!pRow || !ClickFolder(page, *pRow))
            return nullptr;
        page.ClickCheckAll();
        for (int i = 0; i < 100 && CheckedRows(page.hFiles) == 0; ++i)
            ::Sleep(20);
        page.ClickRecover();
        HWND hBox = WaitForMessageBox(dwProcessId, 20000);
        bool bTree = hBox && ::FindWindowExW(hBox, nullptr, WC_TREEVIEWW, nullptr);
        return bTree == bPicker ? hBox : nullptr;
    };
    const struct {
        const char* pszBox;
        bool bOnResults;  // opened from the results page, after a Quick Scan
        bool bRealPicker; // the shell's picker, else the seam answers
        const WCHAR* pszPick;
        std::function<HWND(const CResultsPage&)> open;
    } BOXES[] = {
        {"question box", false, false, nullptr, openQuestion},
        {"language picker", false, false, nullptr, openLanguages},
        {"file filter", true, false, nullptr, openFilter},
        {"folder picker", true, true, nullptr, [&](const CResultsPage& page) { return openRecover(page, true); }},
        {"message box", true, false, L"E:\\", [&](const CResultsPage& page) { return openRecover(page, false); }},
    };
    for (const auto& box : BOXES) {
        SCOPED_TRACE(box.pszBox);
        COmbrelUnderTest::Env seams;
        if (box.pszPick)
            seams.push_back({L"OMBREL_TEST_PICK_FOLDER", box.pszPick});
        ASSERT_TRUE(Start(seams, box.bRealPicker));
        if (box.bOnResults) {
            ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
        }
        CResultsPage page(program);
        HWND hBox = box.open(page);
        ASSERT_NE(nullptr, hBox) << "the box did not open";
        ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_EQ(0, program.WaitForExit(CLOSE_WAIT_MS)) << "the program waits for an answer";
        EXPECT_EQ(box.bOnResults ? 1u : 0u, program.TraceLines("scan start").size()) << "a scan the box led to";
        EXPECT_TRUE(FilesOf(strRecovered).empty()) << "a recovery the box led to";
    }
}

// A second start while the program ends leaves the ending window hidden
// and shows no window of its own. The close here waits for a slow scan's
// worker, answering messages meanwhile, and then for the usage statistics'
// host, which takes the connection and never answers.
TEST_F(Journey, ASecondStartDuringTheCloseShowsNoWindow)
{
    WSADATA wsa = {};
    ASSERT_EQ(0, ::WSAStartup(MAKEWORD(2, 2), &wsa));
    struct Host {
        SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        ~Host()
        {
            ::closesocket(s);
            ::WSACleanup();
        }
    } host;
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int cbAddr = sizeof(addr);
    ASSERT_EQ(0, ::bind(host.s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)));
    ASSERT_EQ(0, ::listen(host.s, 4));
    ASSERT_EQ(0, ::getsockname(host.s, reinterpret_cast<sockaddr*>(&addr), &cbAddr));

    SettingsFile settings(L"StatsHost", L"127.0.0.1:" + std::to_wstring(ntohs(addr.sin_port)));
    ASSERT_TRUE(settings.bWritten);

    ASSERT_TRUE(Start(SLOW_SCAN));
    // The scan counts a use, which the close then sends.
    ASSERT_NE(nullptr, StartScan(program.QuickScanPanel())) << "the scan ended before its dialog showed";
    ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    for (int i = 0; i < 250 && ::IsWindowVisible(program.hMain); ++i)
        ::Sleep(20);
    ASSERT_FALSE(::IsWindowVisible(program.hMain));

    COmbrelUnderTest second;
    ASSERT_TRUE(second.Launch({{L"OMBREL_TEST_USB_DRIVES", Env(L"OMBREL_JOURNEY_DRIVES")}}));
    int nSecondExit = 99;
    bool bShown = false;
    for (DWORD dwStart = ::GetTickCount(); nSecondExit == 99 && ::GetTickCount() - dwStart < 30000;) {
        nSecondExit = second.WaitForExit(20);
        bShown = bShown || ::IsWindowVisible(program.hMain);
    }
    EXPECT_EQ(0, nSecondExit);
    EXPECT_FALSE(bShown) << "the second start showed the ending window";
    EXPECT_EQ(1u, second.TraceLines("running instance ending").size()) << "the second start came too late";
    EXPECT_EQ(0, program.WaitForExit(30000));
}

namespace {

// Every file below a folder, by its path within it, with its bytes.
void CollectFolderBytes(const std::wstring& strFolder, const std::wstring& strWithin,
                        std::map<std::wstring, std::string>& files)
{
    WIN32_FIND_DATAW fd = {};
    HANDLE hFind = ::FindFirstFileW((strFolder + L"\\*").c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        std::wstring strName = fd.cFileName;
        if (strName == L"." || strName == L"..")
            continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            files[strWithin + strName + L"\\"] = std::string();
            CollectFolderBytes(strFolder + L"\\" + strName, strWithin + strName + L"\\", files);
        } else {
            ReadFileBytes(strFolder + L"\\" + strName, files[strWithin + strName]);
        }
    } while (::FindNextFileW(hFind, &fd));
    ::FindClose(hFind);
}

std::map<std::wstring, std::string> FolderBytes(const std::wstring& strFolder)
{
    std::map<std::wstring, std::string> files;
    CollectFolderBytes(strFolder, L"", files);
    return files;
}

// The paths that differ between two takes of FolderBytes.
std::string FolderChanges(const std::map<std::wstring, std::string>& before,
                          const std::map<std::wstring, std::string>& after)
{
    std::string strChanges;
    for (const auto& f : after) {
        auto it = before.find(f.first);
        if (it == before.end())
            strChanges += " new " + Narrow(f.first);
        else if (it->second != f.second)
            strChanges += " changed " + Narrow(f.first);
    }
    for (const auto& f : before)
        if (!after.count(f.first))
            strChanges += " gone " + Narrow(f.first);
    return strChanges;
}

// The program as it is unpacked: its file, the libraries beside it, the
// language and picture folders.
bool CopyProgramFolder(const std::wstring& strFrom, const std::wstring& strTo, bool bTop)
{
    if (!::CreateDirectoryW(strTo.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    WIN32_FIND_DATAW fd = {};
    HANDLE hFind = ::FindFirstFileW((strFrom + L"\\*").c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    bool bOk = true;
    do {
        std::wstring strName = fd.cFileName;
        if (strName == L"." || strName == L"..")
            continue;
        bool bFolder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        std::wstring strEnd = strName.size() > 4 ? strName.substr(strName.size() - 4) : std::wstring();
        if (bTop && !(bFolder ? strName == L"language" || strName == L"img"
                              : strName == L"Ombrel.exe" || _wcsicmp(strEnd.c_str(), L".dll") == 0))
            continue;
        if (bFolder)
            bOk = CopyProgramFolder(strFrom + L"\\" + strName, strTo + L"\\" + strName, false) && bOk;
        else
            bOk = ::CopyFileW((strFrom + L"\\" + strName).c_str(), (strTo + L"\\" + strName).c_str(), FALSE) && bOk;
    } while (::FindNextFileW(hFind, &fd));
    ::FindClose(hFind);
    return bOk;
}

void RemoveFolder(const std::wstring& strFolder)
{
    WIN32_FIND_DATAW fd = {};
    HANDLE hFind = ::FindFirstFileW((strFolder + L"\\*").c_str(), &fd);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            std::wstring strName = fd.cFileName;
            if (strName == L"." || strName == L"..")
                continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveFolder(strFolder + L"\\" + strName);
            else
                ::DeleteFileW((strFolder + L"\\" + strName).c_str());
        } while (::FindNextFileW(hFind, &fd));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryW(strFolder.c_str());
}

} // namespace

// The program unpacked onto the stick it recovers, with a settings file of
// its own: started from there, a scan of the stick, the deleted files
// recovered into a folder elsewhere, another language chosen and the
// program closed. Nothing in the program's folder changed, and nothing was
// added there (no statistics file either); journey.sh checks the image.
TEST_F(Journey, NothingIsWrittenToTheStickTheProgramRunsFrom)
{
    const std::wstring strFolder = L"E:\\Ombrel";
    struct Cleanup {
        std::wstring str;
        ~Cleanup() { RemoveFolder(str); }
    } cleanup = {strFolder};
    RemoveFolder(strFolder);
    std::wstring strProgram = ProgramPath();
    ASSERT_TRUE(CopyProgramFolder(strProgram.substr(0, strProgram.rfind(L'\\')), strFolder, true));
    // Written as a user's editor would, in single bytes.
    const std::string strSettings = "[Ombrel]\r\nLanguage=English\r\n";
    HANDLE hFile = ::CreateFileW((strFolder + L"\\setting.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    DWORD cb = 0;
    ::WriteFile(hFile, strSettings.data(), DWORD(strSettings.size()), &cb, nullptr);
    ::CloseHandle(hFile);
    const auto before = FolderBytes(strFolder);
    ASSERT_TRUE(before.count(L"Ombrel.exe") && before.count(L"language\\"));

    ASSERT_TRUE(Start({}, false, strFolder + L"\\Ombrel.exe"));
    EXPECT_EQ("", FolderChanges(before, FolderBytes(strFolder))) << "written at start-up";
    QuickScanAndRecoverTheDeletedFiles(false);
    ASSERT_TRUE(ChooseLanguage(L"Deutsch", L"Kapazit\u00E4t"));
    ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0, WaitForExitWithoutBox(30000));
    EXPECT_EQ("", FolderChanges(before, FolderBytes(strFolder)));
}

// The recovery target judged by the volume that holds it: the stick's own
// folder by other names ("/" for "\", the "\\?\" form) is refused, and a
// folder of another volume reached through a folder of the stick's drive
// (journey.sh links E:\Mounted to a folder outside the stick) is taken.
TEST_F(Journey, RecoveryTargetJudgedByTheVolumeThatHoldsIt)
{
    const std::wstring strStickFolder = L"E:\\Kept", strMounted = L"E:\\Mounted\\recovered";
    struct Cleanup {
        std::wstring str;
        ~Cleanup() { ::RemoveDirectoryW(str.c_str()); }
    } cleanup = {strStickFolder};
    ::CreateDirectoryW(strStickFolder.c_str(), nullptr);
    ASSERT_TRUE(::CreateDirectoryW(strMounted.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS)
        << "no E:\\Mounted: run by journey.sh";
    ASSERT_TRUE(Start({{L"OMBREL_TEST_PICK_FOLDER", L"E:/Kept|\\\\?\\E:\\Kept|" + strMounted}}));
    ASSERT_TRUE(WaitForResults(StartScan(program.QuickScanPanel())));
    CResultsPage page(program);
    auto folders = DeletedByFolder();
    ASSERT_FALSE(folders.empty());
    auto tree = ReadTree(page.hTreeDeleted);
    const TreeRow* pRow = FindTreeRow(tree, folders.begin()->first);
    ASSERT_NE(nullptr, pRow);
    ASSERT_TRUE(ClickFolder(page, *pRow));
    int nRows = int(::SendMessageW(page.hFiles, LVM_GETITEMCOUNT, 0, 0));
    page.ClickCheckAll();
    for (int i = 0; i < 100 && CheckedRows(page.hFiles) != nRows; ++i)
        ::Sleep(20);
    ASSERT_EQ(nRows, CheckedRows(page.hFiles));
    size_t nOpened = ShellLog().size();
    page.ClickRecover();
    for (const char* pszForm : {"E:/Kept", "\\\\?\\E:\\Kept"}) {
        HWND hBox = WaitForMessageBox(dwProcessId, 10000);
        ASSERT_NE(nullptr, hBox) << pszForm << " was taken";
        EXPECT_NE(std::wstring::npos, MessageBoxText(hBox).find(L"on the drive that is being recovered")) << pszForm;
        ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(program.WaitUntilGone(hBox));
    }
    for (int i = 0; i < 600 && ShellLog().size() == nOpened; ++i)
        ::Sleep(50);
    auto log = ShellLog();
    ASSERT_EQ(nOpened + 1, log.size()) << "no folder opened";
    EXPECT_EQ("explore\t" + Narrow(strMounted), log.back());
    for (const std::wstring& strName : folders.begin()->second) {
        std::wstring strPath;
        for (const std::wstring& s : vecDeleted)
            if (NameOf(s) == strName)
                strPath = s;
        std::string strSource, strCopy;
        ASSERT_TRUE(ReadFileBytes(strSources + L"\\" + SourceName(strPath), strSource));
        EXPECT_TRUE(ReadFileBytes(strMounted + L"\\" + strName, strCopy)) << Narrow(strName);
        EXPECT_TRUE(strCopy == strSource) << Narrow(strName);
    }
    EXPECT_TRUE(FilesOf(strStickFolder).empty());
}
