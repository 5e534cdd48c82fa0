/*
 * Turns the test's clicks and keys into xdotool commands run through the Unix shell that Wine can
 * start. RunXdotool builds the shell line, starts it and polls a temporary file for xdotool's exit
 * code; RealClick, RealClickInDialog and RealKey only shape its arguments. UnixPath maps that
 * file's Windows path to the Unix path the shell writes to. KeyboardFocus and IsWindowOrChild let
 * a test check which window the typed keys reached.
 */
#include "RealInput.h"

#include <cstdio>
#include <cstdlib>

#include "TestFiles.h"

namespace {

// Wine's own: the Unix path of a file of the prefix's drives, on its heap.
typedef char*(CDECL* UnixPathFn)(const WCHAR*);

std::string UnixPath(const std::wstring& strPath)
{
    // Looked up once; outside Wine the export is absent, UnixPath gives an empty string and
    // RunXdotool refuses to run.
    static UnixPathFn pfn = reinterpret_cast<UnixPathFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!pfn)
        return std::string();
    char* psz = pfn(strPath.c_str());
    if (!psz)
        return std::string();
    std::string str(psz);
    ::HeapFree(::GetProcessHeap(), 0, psz);
    return str;
}

} // namespace

bool RunXdotool(const std::string& strArgs, DWORD dwMs)
{
    WCHAR szDir[MAX_PATH] = {}, szFile[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szDir);
    if (!::GetTempFileNameW(szDir, L"xdo", 0, szFile))
        return false;
    std::wstring strDone = szFile;
    std::string strUnix = UnixPath(strDone);
    ::DeleteFileW(strDone.c_str());
    // A double quote would end the sh -c argument early.
    if (strUnix.empty() || strArgs.find('"') != std::string::npos) {
        fprintf(stderr, "xdotool %s: cannot be run from here\n", strArgs.c_str());
        return false;
    }
    // Wine starts a Unix program but hands out no handle to wait on: the
    // shell leaves xdotool's exit code in a file once it has ended.
    std::string strLine = "Z:\\bin\\sh -c \"xdotool " + strArgs + "; echo $? > '" + strUnix + ".part' && mv '" +
                          strUnix + ".part' '" + strUnix + "'\"";
    // The code is written to a ".part" file and then renamed, so the poll never reads a
    // half-written file.
    std::wstring strWide(strLine.begin(), strLine.end());
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessW(nullptr, &strWide[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        fprintf(stderr, "xdotool %s: not started (%lu)\n", strArgs.c_str(), ::GetLastError());
        return false;
    }
    if (pi.hThread)
        ::CloseHandle(pi.hThread);
    if (pi.hProcess)
        ::CloseHandle(pi.hProcess);
    std::string strCode;
    // Polls every 10 ms; the unsigned tick difference stays correct across a GetTickCount wrap.
    for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < dwMs; ::Sleep(10))
        if (ReadFileBytes(strDone, strCode) && !strCode.empty())
            break;
    ::DeleteFileW(strDone.c_str());
    // An empty file at the timeout is "no answer"; "0\n" gives atoi 0, a success.
    if (strCode.empty() || atoi(strCode.c_str()) != 0) {
        fprintf(stderr, "xdotool %s: %s\n", strArgs.c_str(),
                strCode.empty() ? "no answer" : ("exit code " + strCode).c_str());
        return false;
    }
    return true;
}

bool RealClick(HWND hWnd, int x, int y)
{
    POINT pt = {x, y};
    // xdotool moves the pointer in screen coordinates.
    if (!::ClientToScreen(hWnd, &pt))
        return false;
    return RunXdotool("mousemove " + std::to_string(pt.x) + " " + std::to_string(pt.y) + " click 1");
}

bool RealClickInDialog(HWND hDialog, int x, int y)
{
    // Falls back to the dialog itself when it has no child of id 1000.
    HWND hView = ::GetDlgItem(hDialog, 1000);
    return RealClick(hView ? hView : hDialog, x, y);
}

bool RealKey(const char* pszKey)
{
    return RunXdotool(std::string("key ") + pszKey);
}

HWND KeyboardFocus(HWND hWnd)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(hWnd, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

bool IsWindowOrChild(HWND hWnd, HWND hInside)
{
    return hInside && (hInside == hWnd || ::IsChild(hWnd, hInside));
}
