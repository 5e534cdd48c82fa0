// Ombrel.exe started as its own process for a test, with a trace file and
// the test seams of its environment, and read back the way a user sees it:
// windows found by class and title, list rows read through the list's own
// messages in the program's memory, clicks posted at item positions.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

// A block of another process's memory for one message's structures.
class CRemoteMemory {
public:
    CRemoteMemory(HWND hWnd, size_t cb);
    ~CRemoteMemory();
    CRemoteMemory(const CRemoteMemory&) = delete;
    CRemoteMemory& operator=(const CRemoteMemory&) = delete;
    BYTE* Address(size_t off = 0) const { return m_p + off; }
    bool Write(size_t off, const void* pv, size_t cb) const;
    bool Read(size_t off, void* pv, size_t cb) const;

private:
    HANDLE m_hProcess = nullptr;
    BYTE* m_p = nullptr;
};

// A list column's title.
std::wstring ColumnTitle(HWND hList, int nColumn);
// A child window of the program's view by control id, at any depth.
HWND FindChild(HWND hParent, int nId);

// The first visible top-level window of the process that is of the class
// (any class when null) and none of the windows excepted; null when none is.
HWND FindTopWindow(DWORD dwProcessId, const WCHAR* pszClass = nullptr, const std::vector<HWND>& except = {});

// Ombrel.exe beside the test program.
std::wstring ProgramPath();

class COmbrelUnderTest {
public:
    typedef std::vector<std::pair<std::wstring, std::wstring>> Env;

    COmbrelUnderTest() = default;
    ~COmbrelUnderTest();
    COmbrelUnderTest(const COmbrelUnderTest&) = delete;
    COmbrelUnderTest& operator=(const COmbrelUnderTest&) = delete;

    // Starts the program (strProgram: a copy elsewhere; empty: the one
    // beside the test program) and waits until its main window shows. A
    // process started before by this object is let go (not ended).
    bool Start(const Env& env, const std::wstring& strProgram = std::wstring());
    // Starts the program and does not wait for a window: a second start.
    bool Launch(const Env& env, const std::wstring& strProgram = std::wstring());
    // The exit code once the process has ended, or 99.
    int WaitForExit(DWORD dwMs = 30000);

    HWND hMain = nullptr;
    HWND hMainView = nullptr;
    HWND hDrives = nullptr;

    // Trace lines that begin with the prefix; a trace that cannot be read
    // fails the test.
    std::vector<std::string> TraceLines(const std::string& strPrefix) const;
    // Waits until at least n lines begin with the prefix; the lines.
    std::vector<std::string> WaitForTrace(const std::string& strPrefix, size_t n = 1, DWORD dwMs = 10000) const;

    // The rows of a list in the program: each row's texts, column by column.
    std::vector<std::vector<std::wstring>> ListRows(HWND hList, int nColumns) const;
    int SelectedRow(HWND hList) const { return int(::SendMessageW(hList, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); }
    // Selects one row (-1: clears the selection of every row).
    void SelectRow(HWND hList, int nRow) const;

    // The two scan panels, children of the main view: Quick Scan above.
    HWND QuickScanPanel() const { return Panel(0); }
    HWND FormatScanPanel() const { return Panel(1); }

    // A visible top-level window of the program other than the main window.
    HWND WaitForDialog(DWORD dwMs = 10000) const;
    bool WaitUntilGone(HWND hWnd, DWORD dwMs = 10000) const;

    // A click posted to a dialog's view at a point of the view.
    static void Click(HWND hDialog, int x, int y);

private:
    HWND Panel(int nIndex) const;
    HANDLE m_hProcess = nullptr;
    DWORD m_dwProcessId = 0;
    std::wstring m_strTrace;
};
