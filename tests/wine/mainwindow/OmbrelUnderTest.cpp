/*
 * Drives the program from a separate test process. Launch starts it with a fresh trace file named
 * in OMBREL_TEST_TRACE and any extra environment; Start then waits for its main window and finds
 * the view (id 1000) and the drive list (id 2000) inside it. List views in the other process are
 * read and changed through CRemoteMemory, a block committed in that process, because their
 * messages carry pointers that must be valid there. Clicks are posted to a dialog's view, and
 * every wait polls in 50 ms steps.
 */
#include "OmbrelUnderTest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestFiles.h"

std::wstring ProgramPath()
{
    WCHAR szPath[MAX_PATH] = {};
    // If the path held no backslash, rfind gives npos and npos + 1 is 0, leaving just the
    // program's name.
    DWORD cch = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring str(szPath, cch);
    return str.substr(0, str.rfind(L'\\') + 1) + L"Ombrel.exe";
}

namespace {

// State for FindTopProc: the first visible top window of the process that is not in pExcept, and
// has class pszClass when one is given, lands in hFound.
struct WindowSearch {
    DWORD dwProcessId;
    const WCHAR* pszClass;
    const std::vector<HWND>* pExcept;
    HWND hFound;
};

BOOL CALLBACK FindTopProc(HWND hWnd, LPARAM lParam)
{
    WindowSearch* p = reinterpret_cast<WindowSearch*>(lParam);
    DWORD dwPid = 0;
    ::GetWindowThreadProcessId(hWnd, &dwPid);
    // Hidden windows are skipped, so a box that has been hidden is no longer found.
    if (dwPid != p->dwProcessId || !::IsWindowVisible(hWnd))
        return TRUE;
    for (HWND hExcept : *p->pExcept)
        if (hWnd == hExcept)
            return TRUE;
    if (p->pszClass) {
        WCHAR szClass[64] = {};
        ::GetClassNameW(hWnd, szClass, 64);
        if (lstrcmpW(szClass, p->pszClass) != 0)
            return TRUE;
    }
    p->hFound = hWnd;
    // FALSE stops EnumWindows at the first match.
    return FALSE;
}

} // namespace

// Opens the process that owns hWnd and commits cb bytes there; Write and Read check for the block
// before they touch it.
CRemoteMemory::CRemoteMemory(HWND hWnd, size_t cb)
{
    DWORD dwPid = 0;
    ::GetWindowThreadProcessId(hWnd, &dwPid);
    m_hProcess = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwPid);
    if (m_hProcess)
        m_p = static_cast<BYTE*>(::VirtualAllocEx(m_hProcess, nullptr, cb, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

CRemoteMemory::~CRemoteMemory()
{
    if (m_p)
        ::VirtualFreeEx(m_hProcess, m_p, 0, MEM_RELEASE);
    if (m_hProcess)
        ::CloseHandle(m_hProcess);
}

bool CRemoteMemory::Write(size_t off, const void* pv, size_t cb) const
{
    // off counts bytes from the start of the block in the other process.
    return m_p && ::WriteProcessMemory(m_hProcess, m_p + off, pv, cb, nullptr);
}

bool CRemoteMemory::Read(size_t off, void* pv, size_t cb) const
{
    return m_p && ::ReadProcessMemory(m_hProcess, m_p + off, pv, cb, nullptr);
}

std::wstring ColumnTitle(HWND hList, int nColumn)
{
    const int CCH = 256;
    // One block holds the LVCOLUMNW at offset 0 and its text buffer right after it, so the
    // structure's pointer points into the same block.
    CRemoteMemory mem(hList, sizeof(LVCOLUMNW) + CCH * sizeof(WCHAR));
    LVCOLUMNW col = {};
    col.mask = LVCF_TEXT;
    col.pszText = reinterpret_cast<WCHAR*>(mem.Address(sizeof(LVCOLUMNW)));
    col.cchTextMax = CCH;
    WCHAR sz[CCH] = {};
    // The buffer is zeroed first, so a column that writes no text reads back as empty.
    mem.Write(sizeof(LVCOLUMNW), sz, sizeof(sz));
    mem.Write(0, &col, sizeof(col));
    // A failed request gives a marker instead of an empty title.
    if (!::SendMessageW(hList, LVM_GETCOLUMNW, WPARAM(nColumn), LPARAM(mem.Address())))
        return L"<no column>";
    mem.Read(sizeof(LVCOLUMNW), sz, sizeof(sz));
    // Ends the string even if all 256 characters were filled.
    sz[CCH - 1] = 0;
    return sz;
}

// Only top-level windows are searched.
HWND FindTopWindow(DWORD dwProcessId, const WCHAR* pszClass, const std::vector<HWND>& except)
{
    WindowSearch search = {dwProcessId, pszClass, &except, nullptr};
    ::EnumWindows(FindTopProc, LPARAM(&search));
    return search.hFound;
}

// EnumChildWindows walks every descendant, so the first window of any depth with the id is found.
HWND FindChild(HWND hParent, int nId)
{
    struct Search {
        int nId;
        HWND hFound;
    } search = {nId, nullptr};
    ::EnumChildWindows(
        hParent,
        [](HWND h, LPARAM l) -> BOOL {
            Search* p = reinterpret_cast<Search*>(l);
            if (::GetDlgCtrlID(h) != p->nId)
                return TRUE;
            p->hFound = h;
            return FALSE;
        },
        LPARAM(&search));
    return search.hFound;
}

COmbrelUnderTest::~COmbrelUnderTest()
{
    if (m_hProcess) {
        // A process still running at destruction is ended with code 99, the same value WaitForExit
        // gives on a timeout.
        if (::WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(m_hProcess, 99);
        ::CloseHandle(m_hProcess);
    }
    if (!m_strTrace.empty())
        ::DeleteFileW(m_strTrace.c_str());
}

bool COmbrelUnderTest::Launch(const Env& env, const std::wstring& strProgram)
{
    // A process started before is let go: its handle and its trace.
    if (m_hProcess)
        ::CloseHandle(m_hProcess);
    // The earlier run's handle and trace are let go, but its process is not ended.
    if (!m_strTrace.empty())
        ::DeleteFileW(m_strTrace.c_str());
    m_hProcess = nullptr;
    m_dwProcessId = 0;
    hMain = hMainView = hDrives = nullptr;
    WCHAR szDir[MAX_PATH] = {}, szFile[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szDir);
    ::GetTempFileNameW(szDir, L"omw", 0, szFile);
    m_strTrace = szFile;
    ::SetEnvironmentVariableW(L"OMBREL_TEST_TRACE", m_strTrace.c_str());
    for (const auto& e : env)
        ::SetEnvironmentVariableW(e.first.c_str(), e.second.c_str());
    // Quoted so a path with spaces stays one argument.
    std::wstring strLine = L"\"" + (strProgram.empty() ? ProgramPath() : strProgram) + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // CreateProcessW needs a writable command line, which &strLine[0] gives.
    BOOL bOk = ::CreateProcessW(nullptr, &strLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    ::SetEnvironmentVariableW(L"OMBREL_TEST_TRACE", nullptr);
    for (const auto& e : env)
        ::SetEnvironmentVariableW(e.first.c_str(), nullptr);
    if (!bOk)
        return false;
    ::CloseHandle(pi.hThread);
    m_dwProcessId = pi.dwProcessId;
    // Memory access for reading its lists.
    m_hProcess = ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, pi.dwProcessId);
    ::CloseHandle(pi.hProcess);
    // True only when the reopen worked; a process that runs but could not be opened counts as a
    // failure.
    return m_hProcess != nullptr;
}

bool COmbrelUnderTest::Start(const Env& env, const std::wstring& strProgram)
{
    if (!Launch(env, strProgram))
        return false;
    // Up to 300 tries 100 ms apart, about 30 seconds, for a visible window of that class and
    // title.
    for (int i = 0; i < 300 && !hMain; ++i) {
        HWND h = ::FindWindowW(L"OmbrelMainWindow", L"Ombrel");
        if (h && ::IsWindowVisible(h))
            hMain = h;
        else
            ::Sleep(100);
    }
    if (!hMain)
        return false;
    hMainView = ::GetDlgItem(hMain, 1000);
    hDrives = ::GetDlgItem(hMainView, 2000);
    return hMainView && hDrives;
}

int COmbrelUnderTest::WaitForExit(DWORD dwMs)
{
    // No process or a timeout gives 99, so a hang reads as a failing exit code.
    if (!m_hProcess || ::WaitForSingleObject(m_hProcess, dwMs) != WAIT_OBJECT_0)
        return 99;
    DWORD dwCode = 0;
    ::GetExitCodeProcess(m_hProcess, &dwCode);
    return int(dwCode);
}

std::vector<std::string> COmbrelUnderTest::TraceLines(const std::string& strPrefix) const
{
    std::vector<std::string> vecAll, vecLines;
    // Unread, the trace would pass for one without such lines.
    if (!ReadLogLines(m_strTrace, vecAll))
        ADD_FAILURE() << "the program's trace could not be read";
    // compare(0, n, prefix) keeps lines that begin with the prefix; an empty prefix keeps every
    // line.
    for (const std::string& strLine : vecAll)
        if (strLine.compare(0, strPrefix.size(), strPrefix) == 0)
            vecLines.push_back(strLine);
    return vecLines;
}

std::vector<std::string> COmbrelUnderTest::WaitForTrace(const std::string& strPrefix, size_t n, DWORD dwMs) const
{
    std::vector<std::string> vecLines = TraceLines(strPrefix);
    // Rereads every 50 ms until n lines arrive or dwMs passes, and returns the last read even if
    // it is short: n = 1 with dwMs = 1000 means up to 20 rereads.
    for (DWORD t = 0; t < dwMs && vecLines.size() < n; t += 50) {
        ::Sleep(50);
        vecLines = TraceLines(strPrefix);
    }
    return vecLines;
}

std::vector<std::vector<std::wstring>> COmbrelUnderTest::ListRows(HWND hList, int nColumns) const
{
    std::vector<std::vector<std::wstring>> rows;
    const size_t CCH = 260;
    // One block serves every cell: the LVITEMW at offset 0, its text right after it.
    CRemoteMemory block(hList, sizeof(LVITEMW) + CCH * sizeof(WCHAR));
    // The row count is taken once, before any cell is read.
    int nRows = int(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < nRows; ++r) {
        std::vector<std::wstring> row;
        for (int c = 0; c < nColumns; ++c) {
            LVITEMW item = {};
            item.iSubItem = c;
            item.cchTextMax = int(CCH);
            item.pszText = reinterpret_cast<WCHAR*>(block.Address(sizeof(LVITEMW)));
            WCHAR szText[CCH] = {};
            // The buffer is cleared for each cell, so a cell with no text does not show the
            // previous cell's text.
            block.Write(sizeof(LVITEMW), szText, sizeof(szText));
            block.Write(0, &item, sizeof(item));
            ::SendMessageW(hList, LVM_GETITEMTEXTW, WPARAM(r), LPARAM(block.Address()));
            block.Read(sizeof(LVITEMW), szText, sizeof(szText));
            szText[CCH - 1] = 0;
            row.push_back(szText);
        }
        rows.push_back(row);
    }
    return rows;
}

void COmbrelUnderTest::SelectRow(HWND hList, int nRow) const
{
    CRemoteMemory block(hList, sizeof(LVITEMW));
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED;
    // With nRow -1 and state 0, LVM_SETITEMSTATE clears the selection on every item, since an
    // index of -1 means all items.
    item.state = nRow < 0 ? 0 : LVIS_SELECTED;
    block.Write(0, &item, sizeof(item));
    ::SendMessageW(hList, LVM_SETITEMSTATE, WPARAM(nRow), LPARAM(block.Address()));
}

HWND COmbrelUnderTest::Panel(int nIndex) const
{
    // The panels are the view's skinned children of their size (the
    // file-type page is one too, but larger).
    std::vector<std::pair<int, HWND>> vecPanels;
    for (HWND h = ::GetWindow(hMainView, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        RECT rc = {};
        ::GetWindowRect(h, &rc);
        // A panel has a view child with id 1000 and a window rectangle of 204 by 55.
        if (::GetDlgItem(h, 1000) && rc.right - rc.left == 204 && rc.bottom - rc.top == 55)
            vecPanels.push_back(std::make_pair(int(rc.top), h));
    }
    // Pairs sort by top first, so index 0 is the highest panel on the screen.
    std::sort(vecPanels.begin(), vecPanels.end());
    // An index past the panels found gives null.
    return nIndex < int(vecPanels.size()) ? vecPanels[size_t(nIndex)].second : nullptr;
}

HWND COmbrelUnderTest::WaitForDialog(DWORD dwMs) const
{
    for (DWORD t = 0; t < dwMs; t += 50) {
        // Any visible top window of the process other than the main one counts, whatever its
        // class.
        if (HWND hFound = FindTopWindow(m_dwProcessId, nullptr, {hMain}))
            return hFound;
        ::Sleep(50);
    }
    return nullptr;
}

bool COmbrelUnderTest::WaitUntilGone(HWND hWnd, DWORD dwMs) const
{
    for (DWORD t = 0; t < dwMs; t += 50) {
        // A window that is destroyed and one that is only hidden both count as gone.
        if (!::IsWindow(hWnd) || !::IsWindowVisible(hWnd))
            return true;
        ::Sleep(50);
    }
    return false;
}

// Posted, not sent: Click returns at once, and a modal box the click opens does not hold up the
// test. x and y are in the view's client coordinates.
void COmbrelUnderTest::Click(HWND hDialog, int x, int y)
{
    HWND hView = ::GetDlgItem(hDialog, 1000);
    LPARAM lPoint = MAKELPARAM(x, y);
    ::PostMessageW(hView, WM_MOUSEMOVE, 0, lPoint);
    ::PostMessageW(hView, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    ::PostMessageW(hView, WM_LBUTTONUP, 0, lPoint);
}
