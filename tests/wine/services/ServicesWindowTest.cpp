// The languages, the update link and the statistics through the real main
// window, driven from this process: the picker opened from the footer, its
// rows and flags, the window's texts after a switch, the settings file, the
// footer link against the local server, and the close that posts.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <set>

#include "OmbrelUnderTest.h"
#include "ScreenPixels.h"
#include "ServicesHarness.h"

using namespace services_test;

namespace {

// Points of the layouts, in their views: the footer's language button and
// slogan of the main window (800 x 540, footer 35 high), the picker's OK
// and Cancel (400 x 240, header 25 high).
const int LANGUAGE_BUTTON_X = 736, LANGUAGE_BUTTON_Y = 520;
const int PICKER_OK_X = 242, PICKER_CANCEL_X = 342, PICKER_BUTTON_Y = 212;
const int PICKER_CLOSE_X = 362, PICKER_CLOSE_Y = 12;
const int TAB_Y = 88, HELP_TAB_X = 258;
const int FOOTER_TOP = 505, FOOTER_HEIGHT = 35, SLOGAN_LEFT = 135, LANGUAGE_LABEL_LEFT = 625;

// The pixels of a window's client rectangle as the screen shows them.
// Other tests' windows share the display: the window goes on top of them
// and is painted afresh before the screen is read.
CScreenPixels ShownPixels(HWND hWnd, int x, int y, int cx, int cy)
{
    HWND hRoot = ::GetAncestor(hWnd, GA_ROOT);
    ::SetWindowPos(hRoot, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::RedrawWindow(hRoot, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::SendMessageW(hRoot, WM_NULL, 0, 0);
    ::Sleep(200);
    return CScreenPixels(hWnd, x, y, cx, cy);
}

class ServicesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::DeleteFileW(ProgramFile(L"Wyk.ini").c_str());
        ClearPostLog();
        SetPostStatus("200");
        ServeVersionFile("");
    }
    void TearDown() override
    {
        Close();
        ::DeleteFileW(ProgramFile(L"setting.ini").c_str());
        ::DeleteFileW(ProgramFile(L"Wyk.ini").c_str());
        ServeVersionFile("");
    }
    // A fresh start of the program; program refers to it until the next.
    bool Start()
    {
        pProgram.reset(new COmbrelUnderTest);
        if (!program().Start({}))
            return false;
        hFiles = FindChild(program().hMainView, 2001);
        return true;
    }
    void Close()
    {
        if (pProgram && ::IsWindow(program().hMain)) {
            ::PostMessageW(program().hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
            EXPECT_EQ(0, program().WaitForExit());
        }
    }
    COmbrelUnderTest& program() { return *pProgram; }
    // Opens the picker from the footer; its window and its list.
    bool OpenPicker(HWND& hPicker, HWND& hList)
    {
        COmbrelUnderTest::Click(program().hMain, LANGUAGE_BUTTON_X, LANGUAGE_BUTTON_Y);
        hPicker = program().WaitForDialog();
        hList = hPicker ? FindChild(hPicker, 2003) : nullptr;
        return hList != nullptr;
    }
    int RowOf(HWND hList, const std::wstring& strName)
    {
        auto rows = program().ListRows(hList, 1);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i][0] == strName)
                return int(i);
        return -1;
    }
    void Press(HWND hPicker, int x)
    {
        COmbrelUnderTest::Click(hPicker, x, PICKER_BUTTON_Y);
        EXPECT_TRUE(program().WaitUntilGone(hPicker));
        // The language is applied after the picker has gone; a message
        // answered by the window comes after that.
        ::SendMessageW(program().hMain, WM_NULL, 0, 0);
    }
    // How far right the footer's white text reaches from the slogan's left.
    int FooterTextExtent()
    {
        CScreenPixels footer = ShownPixels(program().hMain, SLOGAN_LEFT, FOOTER_TOP,
                                           LANGUAGE_LABEL_LEFT - SLOGAN_LEFT, FOOTER_HEIGHT);
        return footer.RightmostOf(0xFFFFFF, 40);
    }

    std::unique_ptr<COmbrelUnderTest> pProgram;
    HWND hFiles = nullptr;
};

} // namespace

TEST_F(ServicesWindow, PickerListsTheLanguagesAndSwitchesTheWindow)
{
    WriteSettings(nullptr, nullptr);
    ASSERT_TRUE(Start());
    // Start-up writes nothing: no settings file only for the default name.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(ProgramFile(L"setting.ini").c_str()));
    EXPECT_EQ(L"Capacity", ColumnTitle(program().hDrives, 1));
    EXPECT_EQ(L"       Disk", ColumnTitle(program().hDrives, 0));

    HWND hPicker = nullptr, hList = nullptr;
    ASSERT_TRUE(OpenPicker(hPicker, hList));
    auto rows = program().ListRows(hList, 2);
    std::set<std::vector<std::wstring>> listed(rows.begin(), rows.end());
    EXPECT_EQ((std::set<std::vector<std::wstring>>{{L"English", L"Ombrel team"},
                                                   {L"Deutsch", L"Ombrel-Team"},
                                                   {L"Fran\u00E7ais", L"\u00C9quipe Ombrel"}}),
              listed);
    EXPECT_EQ(-1, program().SelectedRow(hList));
    // Each row shows its flag: the colours of the three flags are there.
    RECT rc = {};
    ::GetClientRect(hList, &rc);
    CScreenPixels flags = ShownPixels(hList, 0, 0, 24, rc.bottom);
    EXPECT_TRUE(flags.Has(0xFFCE00)) << "German gold";
    EXPECT_TRUE(flags.Has(0x0055A4)) << "French blue";
    EXPECT_TRUE(flags.Has(0xC8102E)) << "British red";

    program().SelectRow(hList, RowOf(hList, L"Deutsch"));
    Press(hPicker, PICKER_OK_X);
    EXPECT_EQ(L"Deutsch", ReadSetting(L"Language"));
    EXPECT_EQ(L"Kapazit\u00E4t", ColumnTitle(program().hDrives, 1));
    EXPECT_EQ(L"Dateiname", ColumnTitle(hFiles, 0));
    EXPECT_EQ(L"Erster Cluster", ColumnTitle(hFiles, 4));

    // Cancel, the close button and OK with no row chosen change nothing.
    ASSERT_TRUE(OpenPicker(hPicker, hList));
    program().SelectRow(hList, RowOf(hList, L"Fran\u00E7ais"));
    Press(hPicker, PICKER_CANCEL_X);
    ASSERT_TRUE(OpenPicker(hPicker, hList));
    program().SelectRow(hList, RowOf(hList, L"Fran\u00E7ais"));
    COmbrelUnderTest::Click(hPicker, PICKER_CLOSE_X, PICKER_CLOSE_Y);
    EXPECT_TRUE(program().WaitUntilGone(hPicker));
    ASSERT_TRUE(OpenPicker(hPicker, hList));
    Press(hPicker, PICKER_OK_X);
    EXPECT_EQ(L"Deutsch", ReadSetting(L"Language"));
    EXPECT_EQ(L"Kapazit\u00E4t", ColumnTitle(program().hDrives, 1));

    // Back to English by its own file.
    ASSERT_TRUE(OpenPicker(hPicker, hList));
    program().SelectRow(hList, RowOf(hList, L"English"));
    Press(hPicker, PICKER_OK_X);
    EXPECT_EQ(L"English", ReadSetting(L"Language"));
    EXPECT_EQ(L"Capacity", ColumnTitle(program().hDrives, 1));
    EXPECT_EQ(L"First Cluste", ColumnTitle(hFiles, 4));
}

TEST_F(ServicesWindow, SwitchingOnTheHelpPageEndsOnTheHelpPage)
{
    WriteSettings(nullptr, nullptr);
    ASSERT_TRUE(Start());
    HWND hQuick = program().QuickScanPanel();
    COmbrelUnderTest::Click(program().hMain, HELP_TAB_X, TAB_Y);
    for (int i = 0; i < 50 && ::IsWindowVisible(hQuick); ++i)
        ::Sleep(50);
    ASSERT_FALSE(::IsWindowVisible(hQuick));
    HWND hPicker = nullptr, hList = nullptr;
    ASSERT_TRUE(OpenPicker(hPicker, hList));
    program().SelectRow(hList, RowOf(hList, L"Deutsch"));
    Press(hPicker, PICKER_OK_X);
    EXPECT_EQ(L"Kapazit\u00E4t", ColumnTitle(program().hDrives, 1));
    // Every page was visited on the way; the drive page's panels and list
    // are hidden again.
    EXPECT_FALSE(::IsWindowVisible(hQuick));
    EXPECT_FALSE(::IsWindowVisible(program().hDrives));
}

TEST_F(ServicesWindow, TheSavedLanguageIsAppliedAtStart)
{
    WriteSettings(nullptr, nullptr, L"Fran\u00E7ais");
    ASSERT_TRUE(Start());
    EXPECT_EQ(L"Capacit\u00E9", ColumnTitle(program().hDrives, 1));
    EXPECT_EQ(L"Fran\u00E7ais", ReadSetting(L"Language"));
}

namespace {

// A language whose name no ANSI code page of a Western system holds.
const wchar_t GREEK_NAME[] = L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC";
const wchar_t GREEK_CAPACITY[] = L"\u03A7\u03C9\u03C1\u03B7\u03C4\u03B9\u03BA\u03CC\u03C4\u03B7\u03C4\u03B1";

class ServicesWindowGreek : public ServicesWindow {
protected:
    void SetUp() override
    {
        ServicesWindow::SetUp();
        std::wstring strFolder = ProgramFile(L"language\\Greek");
        ::CreateDirectoryW(strFolder.c_str(), nullptr);
        std::wstring strText = std::wstring(L"[Ombrel]\r\nLanguageText=") + GREEK_NAME
                               + L"\r\nTranslator=Ombrel\r\nlanListTotal=" + GREEK_CAPACITY + L"\r\n";
        std::string strBytes("\xFF\xFE");
        for (wchar_t c : strText) {
            strBytes += char(c & 0xFF);
            strBytes += char(c >> 8);
        }
        ASSERT_TRUE(WriteFileBytes(strFolder + L"\\language.ini", strBytes));
    }
    void TearDown() override
    {
        ServicesWindow::TearDown();
        ::DeleteFileW(ProgramFile(L"language\\Greek\\language.ini").c_str());
        ::RemoveDirectoryW(ProgramFile(L"language\\Greek").c_str());
    }
    void PickGreek()
    {
        HWND hPicker = nullptr, hList = nullptr;
        ASSERT_TRUE(OpenPicker(hPicker, hList));
        int nRow = RowOf(hList, GREEK_NAME);
        ASSERT_GE(nRow, 0);
        program().SelectRow(hList, nRow);
        Press(hPicker, PICKER_OK_X);
        EXPECT_EQ(GREEK_CAPACITY, ColumnTitle(program().hDrives, 1));
    }
    bool SettingsFileIsUtf16()
    {
        return FileBytes(ProgramFile(L"setting.ini")).compare(0, 2, "\xFF\xFE") == 0;
    }
};

} // namespace

TEST_F(ServicesWindowGreek, ANameOutsideTheCodePageIsFoundAgainAfterARestart)
{
    // No settings file yet: the program makes it.
    ::DeleteFileW(ProgramFile(L"setting.ini").c_str());
    ASSERT_TRUE(Start());
    PickGreek();
    EXPECT_TRUE(SettingsFileIsUtf16());
    EXPECT_EQ(GREEK_NAME, ReadSetting(L"Language"));
    Close();

    ASSERT_TRUE(Start());
    EXPECT_EQ(GREEK_CAPACITY, ColumnTitle(program().hDrives, 1));
    EXPECT_EQ(GREEK_NAME, ReadSetting(L"Language"));
}

TEST_F(ServicesWindowGreek, AnAnsiSettingsFileBecomesUtf16AndKeepsItsKeys)
{
    // As an earlier version left it: ANSI, written by the profile functions.
    WriteSettings(nullptr, L"127.0.0.1:1", L"Fran\u00E7ais");
    ASSERT_FALSE(SettingsFileIsUtf16());
    ASSERT_TRUE(Start());
    EXPECT_EQ(L"Capacit\u00E9", ColumnTitle(program().hDrives, 1));
    PickGreek();
    EXPECT_TRUE(SettingsFileIsUtf16());
    EXPECT_EQ(GREEK_NAME, ReadSetting(L"Language"));
    EXPECT_EQ(L"127.0.0.1:1", ReadSetting(L"StatsHost"));
    Close();

    ASSERT_TRUE(Start());
    EXPECT_EQ(GREEK_CAPACITY, ColumnTitle(program().hDrives, 1));
}

TEST_F(ServicesWindow, TheFooterLinkShowsOnlyForANewerVersion)
{
    // The same version: the slogan stays.
    ServeVersionFile("[VERSION]\r\nVersion=2.0.0.0\r\n");
    WriteSettings(ServerHost().c_str(), nullptr);
    ClearRequestLog();
    ASSERT_TRUE(Start());
    for (int i = 0; i < 100 && RequestLog().empty(); ++i)
        ::Sleep(100);
    EXPECT_EQ("GET /version.txt\n", RequestLog());
    // Time for a finding to reach the window, were there one.
    ::Sleep(1000);
    int nSlogan = FooterTextExtent();
    EXPECT_GT(nSlogan, 0);
    Close();

    // A newer one: the longer link takes the slogan's place.
    ServeVersionFile("[VERSION]\r\nVersion=2.0.0.1\r\n");
    ASSERT_TRUE(Start());
    int nLink = 0;
    for (int i = 0; i < 100 && nLink <= nSlogan + 20; ++i) {
        ::Sleep(100);
        nLink = FooterTextExtent();
    }
    EXPECT_GT(nLink, nSlogan + 20) << "slogan " << nSlogan;
    EXPECT_FALSE(FileExists(ProgramFile(L"version.txt")));
}

TEST_F(ServicesWindow, TheClosePostsTheCountsAndClearsThem)
{
    WriteSettings(nullptr, ServerHost().c_str());
    std::wstring strWyk = ProgramFile(L"Wyk.ini");
    const char* const ENTRY = "\"2026-12-16 14:05:00\":{\"type\":\"quickscan\",\"value\":\"3\"}";
    ::WritePrivateProfileStringW(L"THIS", L"Task0", L"\"2026-12-16 14:05:00\":{\"type\":\"quickscan\",\"value\":\"3\"}",
                                 strWyk.c_str());
    ::WritePrivateProfileStringW(L"THIS", L"AllCount", L"1", strWyk.c_str());
    ASSERT_TRUE(Start());
    Close();
    EXPECT_EQ(std::string("/p/a/p.php text/* {") + ENTRY + "}\n", PostLog());
    ForgetProfile(strWyk);
    EXPECT_EQ(0u, ::GetPrivateProfileIntW(L"THIS", L"AllCount", 0, strWyk.c_str()));
}
