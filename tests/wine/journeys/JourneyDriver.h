// What a user's hands and eyes do on Ombrel.exe, from another process:
// the results page's buttons clicked at their places, the folder trees read
// and clicked item by item, on the label or the box (the program takes a
// folder click from where the cursor is, so the cursor is moved there
// first), the file list's check boxes read, message boxes read, the screen
// saved for a person to look at. Everything goes through the windows' own
// messages; the program's memory is only used to carry a message's
// structures.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "OmbrelUnderTest.h"
#include "TestFiles.h"

namespace journey {

// The system's broadcast that a volume arrived (DBT_DEVICEARRIVAL) or went
// away (DBT_DEVICEREMOVECOMPLETE), sent to the main window; false when the
// window did not answer. The system carries a volume broadcast between the
// processes itself.
bool AnnounceVolume(HWND hMain, WPARAM nEvent, WCHAR chLetter);
// The same broadcast as the system makes it: sent to every top-level window
// of the process, shown or hidden; false when one did not answer.
bool BroadcastVolume(DWORD dwProcessId, WPARAM nEvent, WCHAR chLetter);

struct TreeRow {
    HTREEITEM hItem;
    int nDepth;
    std::wstring strText;
    std::wstring strPath; // the texts from the top item down, joined by "\"
};


// Every item of a tree, depth first, in the order the tree shows them.
std::vector<TreeRow> ReadTree(HWND hTree);
// The row of the tree whose path is strPath, or null.
const TreeRow* FindTreeRow(const std::vector<TreeRow>& rows, const std::wstring& strPath);
// Moves the cursor onto the item's label and clicks it there (bReal: as real
// input to the display, rather than posted messages).
bool ClickTreeItem(HWND hTree, HTREEITEM hItem, bool bReal = false);
// The same on the item's check box.
bool ClickTreeBox(HWND hTree, HTREEITEM hItem, bool bReal = false);
// The item's box: 1 unchecked, 2 checked, 3 partly checked.
int TreeBoxState(HWND hTree, HTREEITEM hItem);

// A list row's rectangle in the list's client area.
RECT RowBounds(HWND hList, int nRow);
// The file list's rows whose check box is checked.
int CheckedRows(HWND hList);
// Clicks a row's check box.
void ClickRowBox(HWND hList, int nRow);
// What the screen shows of a row's first cell, as ink: 1 for each pixel
// unlike the cell's commonest colour (its background), row by row.
std::vector<BYTE> FirstCellInk(HWND hList, int nRow);

// The rightmost column of a window's client area, within the rectangle
// given, that holds a pixel near the colour (0xRRGGBB) on the screen; -1
// when none does.
int RightmostNear(HWND hWnd, int x, int y, int cx, int cy, DWORD dwRgb);


// Points of the layouts in their views: the scan panels and the
// confirmation box's Yes.
const int PANEL_X = 100, PANEL_Y = 27;
const int SURE_YES_X = 120, SURE_BUTTON_Y = 115;
const DWORD SCAN_WAIT_MS = 120000;

// Clicks a scan panel and says Yes; the progress dialog once it shows.
HWND StartScan(const COmbrelUnderTest& program, DWORD dwProcessId, HWND hPanel);
// Waits until the scan's progress dialog has gone and the results page is
// there.
bool WaitForResults(const COmbrelUnderTest& program, HWND hProgress);

// The results page's items, placed from the file list's frame: the page
// ends 45 pixels below the list's frame, the buttons sit in that strip.
class CResultsPage {
public:
    explicit CResultsPage(const COmbrelUnderTest& program);
    bool IsShown() const { return hFiles && ::IsWindowVisible(hFiles); }
    // Its clicks as real input to the display rather than posted messages.
    void UseRealClicks() { m_bReal = true; }
    void ClickRecover() const { Click(-60, -14, true); }
    void ClickFind() const { Click(-195, -14, true); }
    // Return and Back share one place.
    void ClickReturnOrBack() const { Click(-330, -14, true); }
    // The check boxes lie at the list's left (Check All) and the trees'
    // left ("Only display deleted files").
    void ClickCheckAll() const;
    void ClickOnlyDeleted() const;
    // Whether the screen shows Check All's box ticked.
    bool CheckAllShowsTicked() const;
    HWND hMain = nullptr;
    HWND hFiles = nullptr;
    HWND hTreeDeleted = nullptr;
    HWND hTreeAll = nullptr;

private:
    void Click(int dxFromRight, int dyFromBottom, bool bFromRight) const;
    void ClickView(int x, int y) const;
    RECT Page() const;
    bool m_bReal = false;
};

// A visible top-level window of the process whose class is a message box
// ("#32770"), or null after the wait; its text.
HWND WaitForMessageBox(DWORD dwProcessId, DWORD dwMs);
std::wstring MessageBoxText(HWND hBox);

// The screen's rectangle of a window as a 32-bit BMP file; false when it
// could not be written or the picture is of one colour only.
bool SaveWindowPicture(HWND hWnd, const std::wstring& strPath);

// A named event that a test seam waits for, made unsignalled; set when the
// journey lets go, or at the latest when this ends, so that a journey that
// fails midway leaves nothing held.
struct CHeldEvent {
    explicit CHeldEvent(const WCHAR* pszName);
    ~CHeldEvent();
    CHeldEvent(const CHeldEvent&) = delete;
    CHeldEvent& operator=(const CHeldEvent&) = delete;
    HANDLE h;
};

// Names of the files of a folder (no folders).
std::vector<std::wstring> FilesOf(const std::wstring& strFolder);
std::wstring Env(const WCHAR* pszName);
std::string Narrow(const std::wstring& str);

} // namespace journey
