// A stick whose deleted files lost clusters to files written after them
// (tests/fixtures/make_overwritten_images.sh, its FAT32 image): the user
// recovers both deleted files of the root. The one fragmented around a
// present file comes back byte for byte; the one whose first cluster
// another file holds now is named in the message and leaves no file.
// journey.sh maps the stick and names its files as for every journey.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "JourneyDriver.h"
#include "OmbrelUnderTest.h"

using namespace journey;

TEST(OverwrittenJourney, AnOverwrittenFileIsNamedAndAFragmentedOneComesBackWhole)
{
    const std::wstring strSources = Env(L"OMBREL_JOURNEY_SOURCES"), strWork = Env(L"OMBREL_JOURNEY_WORK");
    ASSERT_FALSE(strSources.empty()) << "run by journey.sh";
    const std::wstring strRecovered = strWork + L"\\recovered";
    ::CreateDirectoryW(strRecovered.c_str(), nullptr);
    COmbrelUnderTest program;
    ASSERT_TRUE(program.Start({{L"OMBREL_TEST_USB_DRIVES", Env(L"OMBREL_JOURNEY_DRIVES")},
                               {L"OMBREL_TEST_SHELL_LOG", strWork + L"\\shell.log"},
                               {L"OMBREL_TEST_PICK_FOLDER", strRecovered}}));
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(program.hMain, &dwProcessId);
    ASSERT_TRUE(WaitForResults(program, StartScan(program, dwProcessId, program.QuickScanPanel())));

    // The results page lists the root of the deleted-files tree: the two.
    CResultsPage page(program);
    std::vector<std::wstring> names;
    for (const auto& row : program.ListRows(page.hFiles, 1))
        names.push_back(row[0]);
    std::sort(names.begin(), names.end());
    ASSERT_EQ((std::vector<std::wstring>{L"Fragmented photo.jpg", L"Taken letter.txt"}), names);
    page.ClickCheckAll();
    for (int i = 0; i < 100 && CheckedRows(page.hFiles) != 2; ++i)
        ::Sleep(20);
    ASSERT_EQ(2, CheckedRows(page.hFiles));

    page.ClickRecover();
    HWND hBox = WaitForMessageBox(dwProcessId, 30000);
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ(L"1 of 2 files could not be recovered.\n\nOverwritten by other files since they were deleted:\n"
              L"E:\\Taken letter.txt",
              MessageBoxText(hBox));
    EXPECT_EQ(std::vector<std::wstring>{L"Fragmented photo.jpg"}, FilesOf(strRecovered));
    std::string strSource, strCopy;
    ASSERT_TRUE(ReadFileBytes(strSources + L"\\Fragmented photo.jpg", strSource));
    EXPECT_TRUE(ReadFileBytes(strRecovered + L"\\Fragmented photo.jpg", strCopy));
    EXPECT_TRUE(strCopy == strSource) << strCopy.size() << " bytes of " << strSource.size();
    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
    ::PostMessageW(program.hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0, program.WaitForExit());
}
