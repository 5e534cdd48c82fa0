// The program started as a user would start it, under Wine: exit codes,
// the early options, the elevated relaunch, the single instance and the
// main window with its drive list answered. The program writes what it did
// into a trace file (test builds only); its test seams stand in for what
// Wine cannot arrange.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "TestFiles.h"

namespace {

const WCHAR MAIN_CLASS[] = L"OmbrelMainWindow";
const WCHAR LOCAL_ENGINE_MAPPING[] = L"{FF08A752-3C75-426f-84F0-379B74666273}";
const WCHAR EXIT_NAME[] = L"{B2C96360-9354-4686-A04B-0F9870D892C9}";

std::wstring ProgramPath()
{
    WCHAR szPath[MAX_PATH] = {};
    DWORD cch = GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring str(szPath, cch);
    return str.substr(0, str.rfind(L'\\') + 1) + L"Ombrel.exe";
}

typedef std::vector<std::pair<const WCHAR*, const WCHAR*>> Env;

// A trace file of its own and seam variables for every program this
// object starts; both are cleared when it goes.
class CProgram {
public:
    explicit CProgram(Env vecEnv = Env()) : m_vecEnv(std::move(vecEnv))
    {
        WCHAR szDir[MAX_PATH] = {}, szFile[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, szDir);
        GetTempFileNameW(szDir, L"omt", 0, szFile);
        m_strTrace = szFile;
    }
    ~CProgram()
    {
        for (HANDLE h : m_vecProcesses) {
            if (WaitForSingleObject(h, 0) == WAIT_TIMEOUT)
                TerminateProcess(h, 99);
            CloseHandle(h);
        }
        DeleteFileW(m_strTrace.c_str());
    }

    HANDLE Start(const std::wstring& strArgs)
    {
        SetEnvironmentVariableW(L"OMBREL_TEST_TRACE", m_strTrace.c_str());
        for (auto& e : m_vecEnv)
            SetEnvironmentVariableW(e.first, e.second);
        std::wstring strLine = L"\"" + ProgramPath() + L"\" " + strArgs;
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        BOOL bOk = CreateProcessW(nullptr, &strLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
        SetEnvironmentVariableW(L"OMBREL_TEST_TRACE", nullptr);
        for (auto& e : m_vecEnv)
            SetEnvironmentVariableW(e.first, nullptr);
        if (!bOk)
            return nullptr;
        CloseHandle(pi.hThread);
        m_vecProcesses.push_back(pi.hProcess);
        return pi.hProcess;
    }

    // The exit code, or 99 when the process did not end in time.
    static int Wait(HANDLE hProcess, DWORD dwMs = 30000)
    {
        if (!hProcess || WaitForSingleObject(hProcess, dwMs) != WAIT_OBJECT_0)
            return 99;
        DWORD dwCode = 0;
        GetExitCodeProcess(hProcess, &dwCode);
        return int(dwCode);
    }
    int Run(const std::wstring& strArgs) { return Wait(Start(strArgs)); }

    std::vector<std::string> Trace() const
    {
        std::vector<std::string> vecLines;
        // Unread, the trace would pass for one without such lines.
        if (!ReadLogLines(m_strTrace, vecLines))
            ADD_FAILURE() << "the program's trace could not be read";
        return vecLines;
    }
    size_t CountLines(const std::string& strPrefix) const
    {
        size_t n = 0;
        for (const std::string& s : Trace())
            n += s.compare(0, strPrefix.size(), strPrefix) == 0;
        return n;
    }
    // Waits until the trace has at least n lines starting with strPrefix.
    bool WaitForLines(const std::string& strPrefix, size_t n, DWORD dwMs = 30000) const
    {
        for (DWORD t = 0; t < dwMs; t += 100) {
            if (CountLines(strPrefix) >= n)
                return true;
            Sleep(100);
        }
        return false;
    }

private:
    Env m_vecEnv;
    std::wstring m_strTrace;
    std::vector<HANDLE> m_vecProcesses;
};

HWND WaitForMainWindow(DWORD dwMs = 30000)
{
    for (DWORD t = 0; t < dwMs; t += 100) {
        HWND h = FindWindowW(MAIN_CLASS, L"Ombrel");
        if (h && IsWindowVisible(h))
            return h;
        Sleep(100);
    }
    return nullptr;
}

std::string CW2U(const WCHAR* psz)
{
    char sz[256] = {};
    WideCharToMultiByte(CP_UTF8, 0, psz, -1, sz, sizeof(sz) - 1, nullptr, nullptr);
    return sz;
}

void PumpMessages(DWORD dwMs)
{
    for (DWORD t = 0; t < dwMs; t += 20) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        Sleep(20);
    }
}

} // namespace

TEST(StartUp, EarlyOptionsEndWithoutAWindow)
{
    for (const WCHAR* pszArgs : {L"-setupcache", L"-safemonitor", L"/SafeMonitor -do:UI", L"-installlocalengine",
                                 L"-uninstall", L"-uninstall -setupcache"}) {
        CProgram program;
        EXPECT_EQ(program.Run(pszArgs), 0) << CW2U(pszArgs);
        EXPECT_EQ(program.CountLines("drives"), 0u) << "the main window came up";
        EXPECT_EQ(program.CountLines("exit 0"), 1u);
    }
}

TEST(StartUp, UnreadableModulePathEndsWithMinusOne)
{
    CProgram program(Env{{L"OMBREL_TEST_NO_MODULE_PATH", L"1"}});
    EXPECT_EQ(program.Run(L"-safemonitor"), -1);
    EXPECT_EQ(program.CountLines("install path written"), 0u);
}

TEST(StartUp, NotElevatedRelaunchesOnceAndEndsWithMinusThree)
{
    CProgram program(Env{{L"OMBREL_TEST_NOT_ELEVATED", L"1"}, {L"OMBREL_TEST_NO_MESSAGE_BOX", L"1"}});
    EXPECT_EQ(program.Run(L"-name:\"two words\" -do:UI"), -3);
    // The relaunched process is still not elevated: it gives up instead of
    // relaunching again.
    ASSERT_TRUE(program.WaitForLines("exit", 2));
    Sleep(1000);
    std::vector<std::string> vecTrace = program.Trace();
    ASSERT_EQ(program.CountLines("start"), 2u);
    EXPECT_EQ(program.CountLines("relaunch started"), 1u);
    EXPECT_EQ(program.CountLines("elevation message"), 1u);
    EXPECT_EQ(program.CountLines("exit -3"), 2u);
    std::string strRelaunch;
    for (const std::string& s : vecTrace)
        if (s.find("-relaunched") != std::string::npos)
            strRelaunch = s;
    EXPECT_NE(strRelaunch.find("-name:\"two words\""), std::string::npos) << strRelaunch;
    EXPECT_NE(strRelaunch.find("-do:UI"), std::string::npos) << strRelaunch;
}

TEST(StartUp, LocalEngineOptionBringsUpTheNamedWindowOnly)
{
    HWND hWnd = CreateWindowExW(0, L"STATIC", L"engine", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ShowWindow(hWnd, SW_MINIMIZE);
    HANDLE hMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, LOCAL_ENGINE_MAPPING);
    ASSERT_NE(hMapping, nullptr);
    DWORD* pdw = static_cast<DWORD*>(MapViewOfFile(hMapping, FILE_MAP_WRITE, 0, 0, 4));
    ASSERT_NE(pdw, nullptr);

    // A handle that names no window is left alone.
    *pdw = 0x7fff1234;
    CProgram program;
    EXPECT_EQ(program.Run(L"-installlocalengine"), 0);

    *pdw = DWORD(ULONG_PTR(hWnd));
    EXPECT_EQ(program.Run(L"-installlocalengine"), 0);
    PumpMessages(500);
    EXPECT_FALSE(IsIconic(hWnd));

    UnmapViewOfFile(pdw);
    CloseHandle(hMapping);
    DestroyWindow(hWnd);
}

TEST(StartUp, MainWindowUpAndASecondStartActivatesIt)
{
    CProgram program(Env{{L"OMBREL_TEST_USB_DRIVES", L"R:FAT:16777216"}});
    HANDLE hFirst = program.Start(L"");
    ASSERT_NE(hFirst, nullptr);
    HWND hMain = WaitForMainWindow();
    ASSERT_NE(hMain, nullptr);
    WCHAR szTitle[32] = {};
    GetWindowTextW(hMain, szTitle, 32);
    EXPECT_STREQ(szTitle, L"Ombrel");
    // The drive request was answered with the mapped stick.
    EXPECT_EQ(program.CountLines("drives 1"), 1u);
    EXPECT_EQ(program.CountLines("drive R:\\ FAT"), 1u);

    // Its edges resize it; the middle is its own.
    RECT rc;
    GetWindowRect(hMain, &rc);
    EXPECT_EQ(SendMessageW(hMain, WM_NCHITTEST, 0, MAKELPARAM(rc.left + 1, (rc.top + rc.bottom) / 2)), HTLEFT);
    EXPECT_EQ(SendMessageW(hMain, WM_NCHITTEST, 0, MAKELPARAM(rc.right - 2, rc.bottom - 2)), HTBOTTOMRIGHT);
    EXPECT_EQ(SendMessageW(hMain, WM_NCHITTEST, 0, MAKELPARAM(rc.left + 100, rc.top + 200)), HTCLIENT);

    ShowWindow(hMain, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(hMain));
    EXPECT_EQ(program.Run(L"-do:UI"), 0);
    EXPECT_EQ(program.CountLines("running instance found"), 1u);
    EXPECT_FALSE(IsIconic(hMain));
    EXPECT_EQ(FindWindowW(MAIN_CLASS, nullptr), hMain) << "the second start showed a window of its own";

    PostMessageW(hMain, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(CProgram::Wait(hFirst), 0);
    EXPECT_EQ(program.CountLines("exit 0"), 2u);
}

TEST(StartUp, ExitNavigationEndsTheProcessOnceTheWindowIsUp)
{
    CProgram program;
    EXPECT_EQ(program.Run(std::wstring(L"-do:") + EXIT_NAME), 0);
    EXPECT_EQ(program.CountLines("drives"), 1u) << "the main window was not up";
    // The process ended at once: no shut-down step ran.
    EXPECT_EQ(program.CountLines("exit"), 0u);
}

TEST(StartUp, ManifestNamesOnlyTheCommonControls)
{
    // Neither an execution level nor DPI awareness: Windows scales the
    // fixed-pixel layouts on a high-DPI display.
    HMODULE hExe = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(hExe, nullptr);
    HRSRC hRes = FindResourceW(hExe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    ASSERT_NE(hRes, nullptr);
    const char* p = static_cast<const char*>(LockResource(LoadResource(hExe, hRes)));
    ASSERT_NE(p, nullptr);
    std::string strManifest(p, SizeofResource(hExe, hRes));
    FreeLibrary(hExe);
    EXPECT_NE(strManifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_EQ(strManifest.find("<dependentAssembly>"), strManifest.rfind("<dependentAssembly>"));
    for (const char* pszAbsent : {"requestedExecutionLevel", "dpiAware"})
        EXPECT_EQ(strManifest.find(pszAbsent), std::string::npos) << pszAbsent;
}
