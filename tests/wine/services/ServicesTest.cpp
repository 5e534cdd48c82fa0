// The services on the platform, in this process: the language files read
// through the real profile functions, the installed languages, the program's
// version, the update check and the usage statistics against the local
// stand-in server.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <set>

#include "CLanguageText.h"
#include "FileVersion.h"
#include "LanguageTable.h"
#include "ServicesHarness.h"
#include "UpdateCheck.h"
#include "UsageEntries.h"
#include "UsageStatistics.h"
#include "VersionText.h"
#include "WinProfileStore.h"

using namespace services_test;

namespace {

// A private message number under which the update check posts its finding to the test window.
const UINT WM_FOUND = WM_APP + 11;

// Copies exactly `GetLength()` characters, so embedded zeros are kept.
std::wstring Wide(const CString& s) { return std::wstring(s.GetString(), size_t(s.GetLength())); }

std::string Utf16WithMark(const std::wstring& str)
{
    std::string s("\xFF\xFE");
    for (wchar_t c : str) {
        s += char(c & 0xFF);
        s += char(c >> 8);
    }
    return s;
}

// Reads the shipped German and French files through `CWinProfileStore` and expects accented text
// and markup back unchanged, with a 2000-character buffer.
TEST(LanguageFiles, ProfileFunctionsReadTheirTextsWhole)
{
    CWinProfileStore store;
    std::wstring strLanguage = ProgramFile(L"language");
    auto Read = [&](const wchar_t* pszFolder, const wchar_t* pszKey) {
        return Wide(store.ReadString(CString((strLanguage + L"\\" + pszFolder + L"\\language.ini").c_str()), L"Ombrel",
                                     pszKey, L"default", 2000));
    };
    EXPECT_EQ(L"Deutsch", Read(L"German", L"LanguageText"));
    EXPECT_EQ(L"Wechseldatentr\u00E4ger", Read(L"German", L"lanTabData"));
    EXPECT_EQ(L"Fran\u00E7ais", Read(L"French", L"LanguageText"));
    EXPECT_EQ(L"\u00C9quipe Ombrel", Read(L"French", L"Translator"));
    EXPECT_EQ(L"<c color=\"7A7A7A\">Ombrel vous aide \u00E0 retrouver vos pr\u00E9cieuses photos, vos documents et vos "
              L"chansons sur votre cl\u00E9 USB.</c>",
              Read(L"French", L"lanProText"));

    // Scripts outside every ANSI code page come back as they were written.
    std::wstring strFile = ProgramFile(L"nonlatin.ini");
    const std::wstring strGreek = L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC";
    const std::wstring strRussian = L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439";
    const std::wstring strJapanese = L"\u65E5\u672C\u8A9E";
    // The file is written as UTF-16 with a mark so that the Greek, Russian and Japanese texts
    // survive without any code page.
    ASSERT_TRUE(WriteFileBytes(strFile, Utf16WithMark(L"[Ombrel]\r\nLanguageText=" + strGreek + L"\r\nTranslator="
                                                      + strRussian + L"\r\nlanTabHelp=" + strJapanese + L"\r\n")));
    EXPECT_EQ(strGreek, Wide(store.ReadString(CString(strFile.c_str()), L"Ombrel", L"LanguageText", L"default", 260)));
    EXPECT_EQ(strRussian, Wide(store.ReadString(CString(strFile.c_str()), L"Ombrel", L"Translator", L"default", 260)));
    EXPECT_EQ(strJapanese, Wide(store.ReadString(CString(strFile.c_str()), L"Ombrel", L"lanTabHelp", L"default", 260)));
    ::DeleteFileW(strFile.c_str());
}

TEST(LanguageFiles, TheEnglishFileGivesTheBuiltInTextsThroughTheProfileFunctions)
{
    CWinProfileStore store;
    CString strFile(ProgramFile(L"language\\English\\language.ini").c_str());
    // Every key of the built-in table must read back from the English file as its default text; on
    // failure the key is shown in UTF-8.
    for (int i = 0; i < LanguageKeyCount(); ++i) {
        const WCHAR* pszKey = LanguageKeyAt(i);
        EXPECT_EQ(Wide(LanguageDefaultAt(i)), Wide(store.ReadString(strFile, L"Ombrel", pszKey, L"<missing>", 2000)))
            << CString(pszKey).ToUtf8();
    }
}

TEST(LanguageFiles, InstalledLanguagesWithTheirFlags)
{
    // A plain file in the language folder is no language.
    std::wstring strPlain = ProgramFile(L"language\\notes.txt");
    // The stray file must not disturb the enumeration; both calls are expected to return 1 with it
    // present.
    ASSERT_TRUE(WriteFileBytes(strPlain, "not a language"));
    CLanguageText langText;
    ASSERT_EQ(1, langText.EnumLanguageFolders());
    EXPECT_EQ(1, langText.LoadLanguageInfos());
    ::DeleteFileW(strPlain.c_str());

    std::set<std::wstring> names;
    for (const CString& s : langText.GetLanguageNames())
        names.insert(Wide(s));
    EXPECT_EQ((std::set<std::wstring>{L"Deutsch", L"English", L"Fran\u00E7ais"}), names);
    for (const CString& s : langText.GetLanguageIcons()) {
        // The last 9 characters of each icon path must be "\flag.png", and the file must exist.
        EXPECT_EQ(L"\\flag.png", Wide(s).substr(size_t(s.GetLength()) - 9));
        EXPECT_TRUE(FileExists(Wide(s))) << s.ToUtf8();
    }
    EXPECT_EQ(ProgramFile(L"language\\German\\language.ini"), Wide(langText.GetLanguageIniPath(L"Deutsch")));
}

TEST(Version, FromTheVersionResource)
{
    EXPECT_EQ(L"2.0.0.0", Wide(GetFileVersionString(ProgramFile(L"Ombrel.exe").c_str())));
    EXPECT_EQ(L"0.0.0.0", Wide(GetFileVersionString(ProgramFile(L"language\\German\\flag.png").c_str())));
}

TEST(Version, TheVersionFileIsReadAsTheProfileFunctionsReadIt)
{
    // Cases cover bare, double- and single-quoted values, surrounding spaces, lowercase names,
    // unbalanced and empty quotes, an empty value, another section and a UTF-16 file. Each result
    // must match `GetPrivateProfileStringW`, including its default "def" when nothing is found.
    const std::string files[] = {
        "[VERSION]\r\nVersion=2.0.0.1\r\n",
        "[VERSION]\r\nVersion=\"2.0.0.1\"\r\n",
        "[version]\r\n  version  =  '2.0.0.1'  \r\n",
        "[VERSION]\r\nVersion=\"2.0.0.1'\r\n",
        "[VERSION]\r\nVersion=\"2.0.0.1\r\n",
        "[VERSION]\r\nVersion=2.\"0\".0.1\r\n",
        "[VERSION]\r\nVersion=\" 2.0.0.1 \"\r\n",
        "[VERSION]\r\nVersion=\"\"\r\n",
        "[VERSION]\r\nVersion=\"\r\n",
        "[VERSION]\r\nVersion=\r\n",
        "[OTHER]\r\nVersion=2.0.0.1\r\n",
        Utf16WithMark(L"[VERSION]\r\nVersion=\"3.0.0.0\"\r\n"),
    };
    int n = 0;
    for (const std::string& file : files) {
        // A file of its own per case: the profile functions keep files they read.
        std::wstring strFile = ProgramFile((L"version-case-" + std::to_wstring(n++) + L".txt").c_str());
        ASSERT_TRUE(WriteFileBytes(strFile, file));
        WCHAR sz[260] = {};
        ::GetPrivateProfileStringW(L"VERSION", L"Version", L"def", sz, 260, strFile.c_str());
        EXPECT_EQ(std::wstring(sz), Wide(ReadVersionFromFileText(file))) << file;
        ::DeleteFileW(strFile.c_str());
    }
}

// A window of this thread that the check posts to.
class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A message-only window created by this thread, so `PeekMessageW` here sees what is posted
        // to it.
        hWnd = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, hWnd);
    }
    void TearDown() override
    {
        if (hWnd)
            ::DestroyWindow(hWnd);
        // Removing the version file leaves the next test facing a 404.
        ServeVersionFile("");
    }
    // Runs the check on this thread; whether it posted its finding.
    bool Check(const std::wstring& strHost)
    {
        // The thread procedure runs synchronously on this thread and must return 1. Any finding is
        // then already in this thread's queue, and the peek removes it.
        EXPECT_EQ(1u, UpdateCheckThreadProc(new UpdateCheckJob{hWnd, WM_FOUND, L"2.0.0.0", strHost.c_str()}));
        MSG msg;
        return ::PeekMessageW(&msg, nullptr, WM_FOUND, WM_FOUND, PM_REMOVE) != 0;
    }
    HWND hWnd = nullptr;
};

TEST_F(UpdateCheck, OffersOnlyANewerVersion)
{
    struct Case {
        const char* name;
        std::string file; // empty: the host answers 404
        bool offer;
    } cases[] = {
        {"newer", "[VERSION]\r\nVersion=2.0.1.0\r\n", true},
        {"same", "[VERSION]\r\nVersion=2.0.0.0\r\n", false},
        {"older", "[VERSION]\r\nVersion=1.9.0.0\r\n", false},
        {"no section", "[OTHER]\r\nVersion=3.0.0.0\r\n", false},
        {"garbage", "<html><body>Version=3.0.0.0</body></html>", false},
        {"not found", "", false},
        {"over 4 KiB", "[VERSION]\r\nVersion=3.0.0.0\r\n;" + std::string(5000, 'x') + "\r\n", false},
    };
    for (const Case& c : cases) {
        ServeVersionFile(c.file);
        EXPECT_EQ(c.offer, Check(ServerHost())) << c.name;
    }
    // Nothing was written into the program folder.
    EXPECT_FALSE(FileExists(ProgramFile(L"version.txt")));
}

TEST_F(UpdateCheck, NoServerOffersNothing)
{
    // Port 1 has no listener, and "notaport" cannot be parsed as a port; neither may produce an
    // offer.
    EXPECT_FALSE(Check(L"127.0.0.1:1"));
    EXPECT_FALSE(Check(L"127.0.0.1:notaport"));
}

TEST_F(UpdateCheck, AWindowThatIsGoneGetsNothing)
{
    ServeVersionFile("[VERSION]\r\nVersion=9.0.0.0\r\n");
    ::DestroyWindow(hWnd);
    HWND hGone = hWnd;
    // Clearing `hWnd` keeps `TearDown` from destroying the window a second time.
    hWnd = nullptr;
    EXPECT_EQ(1u, UpdateCheckThreadProc(new UpdateCheckJob{hGone, WM_FOUND, L"2.0.0.0", ServerHost().c_str()}));
    MSG msg;
    // Nothing may reach this thread's queue once the target window is gone.
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_FOUND, WM_FOUND, PM_REMOVE));
}

TEST_F(UpdateCheck, ItsOwnThreadPostsTheFinding)
{
    ServeVersionFile("[VERSION]\r\nVersion=2.1.0.0\r\n");
    ASSERT_TRUE(StartUpdateCheckThread(hWnd, WM_FOUND, L"2.0.0.0", ServerHost().c_str()));
    MSG msg;
    bool bFound = false;
    // Waits up to 200 × 100 ms = 20 s. `MsgWaitForMultipleObjects` returns early when a message is
    // posted, so a fast answer ends the loop at once.
    for (int i = 0; i < 200 && !bFound; ++i) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE);
        bFound = ::PeekMessageW(&msg, hWnd, WM_FOUND, WM_FOUND, PM_REMOVE) != 0;
    }
    EXPECT_TRUE(bFound);
}

class UsageStatistics : public ::testing::Test {
protected:
    // Each test starts with no statistics file, empty POST and cookie logs, POSTs answered with
    // 200, and a settings file whose only key is `StatsHost`, pointing at the server.
    void SetUp() override
    {
        ::DeleteFileW(GetStatisticsIniPath().GetString());
        ClearPostLog();
        SetPostStatus("200");
        WriteSettings(nullptr, ServerHost().c_str());
    }
    void TearDown() override
    {
        ::DeleteFileW(GetStatisticsIniPath().GetString());
        ::DeleteFileW(ProgramFile(L"setting.ini").c_str());
        SetPostStatus("200");
    }
    // Reads `Task<i>` from section `[THIS]` of the statistics file as UTF-8, or "-" when it is
    // absent.
    std::string Task(int i)
    {
        WCHAR sz[300] = {};
        std::wstring strKey = L"Task" + std::to_wstring(i);
        ::GetPrivateProfileStringW(L"THIS", strKey.c_str(), L"-", sz, 300, GetStatisticsIniPath().GetString());
        return CString(sz).ToUtf8();
    }
    // Gives 0 when the file or the key is missing.
    int AllCount() { return int(::GetPrivateProfileIntW(L"THIS", L"AllCount", 0, GetStatisticsIniPath().GetString())); }
    // The same `CProgramFolderWrites` goes to every record and send call; its scan state decides
    // where counts are kept.
    CProgramFolderWrites writes;
};

TEST_F(UsageStatistics, CountedEventsArePostedAndCleared)
{
    EXPECT_TRUE(RecordUsageEvent(L"quickscan", writes));
    EXPECT_TRUE(RecordUsageEvent(L"recovery", writes));
    EXPECT_EQ(2, AllCount());
    std::string strFirst = Task(0), strSecond = Task(1);
    EXPECT_NE(std::string::npos, strFirst.find("\"type\":\"quickscan\",\"value\":\"1\"}"));
    EXPECT_TRUE(SendUsageStatistics(writes));
    EXPECT_EQ("/p/a/p.php text/* {" + strFirst + "," + strSecond + "}\n", PostLog());
    EXPECT_EQ(0, AllCount());
    EXPECT_EQ("-", Task(0));
    // With nothing counted nothing is posted.
    ClearPostLog();
    EXPECT_TRUE(SendUsageStatistics(writes));
    // With nothing counted, the send succeeds and the log stays empty.
    EXPECT_EQ("", PostLog());
}

TEST_F(UsageStatistics, ARefusedPostKeepsTheCounts)
{
    RecordUsageEvent(L"formatscan", writes);
    SetPostStatus("500");
    // Both a 500 answer and an unreachable host make the send fail and keep the count at 1.
    EXPECT_FALSE(SendUsageStatistics(writes));
    EXPECT_EQ(1, AllCount());
    WriteSettings(nullptr, L"127.0.0.1:1");
    EXPECT_FALSE(SendUsageStatistics(writes));
    EXPECT_EQ(1, AllCount());
    // The next close sends what stayed.
    SetPostStatus("200");
    WriteSettings(nullptr, ServerHost().c_str());
    EXPECT_TRUE(SendUsageStatistics(writes));
    EXPECT_EQ(0, AllCount());
}

TEST_F(UsageStatistics, AHostThatNeverAnswersDoesNotHoldTheClose)
{
    RecordUsageEvent(L"recovery", writes);
    SetPostStatus("silent");
    // The wait for the answer is cut long before the host would answer.
    EXPECT_FALSE(SendUsageStatistics(writes));
    EXPECT_EQ(1, AllCount());
}

TEST_F(UsageStatistics, AHostThatTricklesItsAnswerHoldsTheCloseOnlyUntilTheDeadline)
{
    RecordUsageEvent(L"recovery", writes);
    SetPostStatus("trickle");
    ULONGLONG ullStart = ::GetTickCount64();
    EXPECT_FALSE(SendUsageStatistics(writes));
    // The host would go on for two minutes; the close goes on after the
    // deadline, whatever the machine's load.
    EXPECT_LT(::GetTickCount64() - ullStart, 3ULL * USAGE_POST_DEADLINE_MS);
    EXPECT_EQ(1, AllCount());
}

TEST_F(UsageStatistics, ARedirectIsNotFollowedAndNoCookieIsKept)
{
    RecordUsageEvent(L"quickscan", writes);
    ClearRequestLog();
    SetPostStatus("redirect");
    // A 302 counts as a failed send; an empty GET log shows that the redirect target was never
    // requested.
    EXPECT_FALSE(SendUsageStatistics(writes));
    EXPECT_EQ(1, AllCount());
    EXPECT_EQ("", RequestLog()) << "the redirect was followed";
    SetPostStatus("200");
    EXPECT_TRUE(SendUsageStatistics(writes));
    // Two posts to the one path, neither with the cookie of the first answer.
    std::string strPosts = PostLog();
    EXPECT_EQ(2, int(std::count(strPosts.begin(), strPosts.end(), '\n')));
    // Position 0 means that the first line starts with the path, and the "\n" match means that the
    // second line does too.
    EXPECT_EQ(0u, strPosts.find("/p/a/p.php "));
    EXPECT_NE(std::string::npos, strPosts.find("\n/p/a/p.php "));
    // "-" on both lines means that neither POST carried a Cookie header.
    EXPECT_EQ("-\n-\n", CookieLog());
}

TEST_F(UsageStatistics, NoStatisticsHostPostsNothing)
{
    // With no `StatsHost` key, nothing is sent and the recorded count stays in the file.
    WriteSettings(nullptr, nullptr);
    RecordUsageEvent(L"quickscan", writes);
    EXPECT_FALSE(SendUsageStatistics(writes));
    EXPECT_EQ("", PostLog());
    EXPECT_EQ(1, AllCount());
}

// Once a scan of the program folder's volume has begun, the counts are
// kept in memory: the file stays as it was, and the close posts them.
TEST_F(UsageStatistics, AHeldFolderKeepsTheCountsInMemoryAndStillPostsThem)
{
    RecordUsageEvent(L"quickscan", writes);
    std::string strFile = FileBytes(GetStatisticsIniPath().GetString());
    ASSERT_FALSE(strFile.empty());
    // After this call with `true`, new events are held in memory instead of being written to the
    // file.
    writes.OnScanStart(true);
    RecordUsageEvent(L"recovery", writes);
    EXPECT_EQ(strFile, FileBytes(GetStatisticsIniPath().GetString()));
    // The send posts only the in-memory event and leaves the file byte for byte as it was.
    EXPECT_TRUE(SendUsageStatistics(writes));
    std::string strPosts = PostLog();
    EXPECT_NE(std::string::npos, strPosts.find("\"type\":\"recovery\""));
    EXPECT_EQ(std::string::npos, strPosts.find("quickscan")) << "the file's counts wait for a later close";
    EXPECT_EQ(strFile, FileBytes(GetStatisticsIniPath().GetString()));
}

} // namespace
