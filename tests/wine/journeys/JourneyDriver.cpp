/*
 * Drives the program under test from outside its process. List and tree controls are read through
 * a CRemoteMemory buffer: the request struct is written into it, the message is sent with the
 * buffer's address, and the answer is read back. Clicks are either posted mouse messages or real
 * input through the X server. The screen is read through CScreenPixels to judge check boxes and
 * drawn text. CResultsPage finds the results page's controls once, then works out each click point
 * from where the list and trees are at that moment.
 */
#include "JourneyDriver.h"

#include <dbt.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "RealInput.h"
#include "ScreenPixels.h"

namespace journey {

namespace {

// A kit check box is drawn from its item's top-left corner; its tick is
// a line of one blue, its frame of another near it.
const int CHECK_BOX_DX = 7, CHECK_BOX_DY = 8;
// CheckAllShowsTicked looks for this colour with a tolerance of 6, so near shades count as the
// tick too.
const DWORD CHECK_TICK = 0x1E6AC8;
// The results page's strip below the list frame and the list's own border.
const int PAGE_BELOW_LIST = 46;

// Maps both corners of the window's screen rectangle into hView's client coordinates in a single
// call.
RECT InView(HWND hWnd, HWND hView)
{
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, hView, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The three messages are posted in order, so the control sees the cursor over the point before the
// press and release; x goes in the low word of lParam and y in the high word.
void PostClickAt(HWND hWnd, int x, int y)
{
    LPARAM lPoint = MAKELPARAM(x, y);
    ::PostMessageW(hWnd, WM_MOUSEMOVE, 0, lPoint);
    ::PostMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    ::PostMessageW(hWnd, WM_LBUTTONUP, 0, lPoint);
    // Answered once the posted clicks before it were handled.
    DWORD_PTR dwResult = 0;
    ::SendMessageTimeoutW(hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &dwResult);
}

} // namespace

// LVM_GETITEMRECT reads the wanted part from rc.left and writes the rectangle over the same RECT.
// The buffer is therefore written before the send and read after it, and the result is in the
// list's client coordinates.
RECT RowBounds(HWND hList, int nRow)
{
    CRemoteMemory mem(hList, sizeof(RECT));
    RECT rc = {};
    rc.left = LVIR_BOUNDS;
    mem.Write(0, &rc, sizeof(rc));
    ::SendMessageW(hList, LVM_GETITEMRECT, WPARAM(nRow), LPARAM(mem.Address()));
    mem.Read(0, &rc, sizeof(rc));
    return rc;
}

// Each drive letter is one bit of the unit mask, counted from A, so 'E' gives 1 << 4 = 0x10;
// chLetter is taken as an upper-case letter. The result is false when the send fails or gets no
// answer within 10 s.
bool AnnounceVolume(HWND hMain, WPARAM nEvent, WCHAR chLetter)
{
    DEV_BROADCAST_VOLUME volume = {};
    volume.dbcv_size = sizeof(volume);
    volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
    volume.dbcv_unitmask = DWORD(1) << (chLetter - L'A');
    DWORD_PTR dwResult = 0;
    return ::SendMessageTimeoutW(hMain, WM_DEVICECHANGE, nEvent, LPARAM(&volume), SMTO_NORMAL, 10000, &dwResult) != 0;
}

// Sends to each top-level window of the process. The result is true only when at least one window
// was found and every send was answered; AnnounceVolume comes first in the && so that a failure
// does not skip the remaining windows.
bool BroadcastVolume(DWORD dwProcessId, WPARAM nEvent, WCHAR chLetter)
{
    struct Search {
        DWORD dwProcessId;
        std::vector<HWND> vecWindows;
    } search = {dwProcessId, {}};
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(lParam);
            DWORD dwPid = 0;
            ::GetWindowThreadProcessId(hWnd, &dwPid);
            if (dwPid == s.dwProcessId)
                s.vecWindows.push_back(hWnd);
            return TRUE;
        },
        LPARAM(&search));
    bool bAnswered = !search.vecWindows.empty();
    for (HWND hWnd : search.vecWindows)
        bAnswered = AnnounceVolume(hWnd, nEvent, chLetter) && bAnswered;
    return bAnswered;
}

// One remote buffer holds a TVITEMW followed by a 260-character text area, and pszText points at
// that area in the program's address space. Rows come back in top-to-bottom display order, with at
// most 10000 siblings per level and 10000 rows in all.
std::vector<TreeRow> ReadTree(HWND hTree)
{
    std::vector<TreeRow> rows;
    const size_t CCH = 260;
    CRemoteMemory mem(hTree, sizeof(TVITEMW) + CCH * sizeof(WCHAR));
    auto text = [&](HTREEITEM h) {
        TVITEMW item = {};
        item.mask = TVIF_TEXT;
        item.hItem = h;
        item.pszText = reinterpret_cast<WCHAR*>(mem.Address(sizeof(TVITEMW)));
        item.cchTextMax = int(CCH);
        // The text area is zeroed before each read, so an item whose text is not returned reads as
        // empty rather than as the previous item's text.
        WCHAR sz[CCH] = {};
        mem.Write(sizeof(TVITEMW), sz, sizeof(sz));
        mem.Write(0, &item, sizeof(item));
        ::SendMessageW(hTree, TVM_GETITEMW, 0, LPARAM(mem.Address()));
        mem.Read(sizeof(TVITEMW), sz, sizeof(sz));
        sz[CCH - 1] = 0;
        return std::wstring(sz);
    };
    // Depth first with an explicit stack of (item, depth, parent path).
    struct Pending {
        HTREEITEM h;
        int nDepth;
        std::wstring strParent;
    };
    std::vector<Pending> stack;
    auto pushSiblings = [&](HTREEITEM hFirst, int nDepth, const std::wstring& strParent) {
        std::vector<Pending> level;
        for (HTREEITEM h = hFirst; h && level.size() < 10000;
             h = HTREEITEM(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(h))))
            level.push_back({h, nDepth, strParent});
        // Pushed in reverse so the first sibling is popped first. For A, B, C the stack gets C, B,
        // A; A is popped and its children go on top, so A's whole subtree is listed before B.
        stack.insert(stack.end(), level.rbegin(), level.rend());
    };
    pushSiblings(HTREEITEM(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0)), 0, L"");
    while (!stack.empty() && rows.size() < 10000) {
        Pending p = stack.back();
        stack.pop_back();
        TreeRow row = {p.h, p.nDepth, text(p.h), L""};
        // Paths join the labels with a backslash: a root "E:" with a child "Photos" gives
        // "E:\Photos".
        row.strPath = p.strParent.empty() ? row.strText : p.strParent + L"\\" + row.strText;
        rows.push_back(row);
        pushSiblings(HTREEITEM(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(p.h))), p.nDepth + 1,
                     row.strPath);
    }
    return rows;
}

// Returns the first row whose path matches exactly; the pointer stays valid only while rows is
// alive and unchanged.
const TreeRow* FindTreeRow(const std::vector<TreeRow>& rows, const std::wstring& strPath)
{
    for (const TreeRow& row : rows)
        if (row.strPath == strPath)
            return &row;
    return nullptr;
}

namespace {

// The rectangle of the item's label, scrolled into view; false when the
// tree has no such item.
bool TreeLabelRect(HWND hTree, HTREEITEM hItem, RECT& rc)
{
    ::SendMessageW(hTree, TVM_ENSUREVISIBLE, 0, LPARAM(hItem));
    CRemoteMemory mem(hTree, sizeof(RECT));
    // The item goes in where the rectangle comes back.
    rc = {};
    // TVM_GETITEMRECT takes the HTREEITEM in the RECT's first bytes. With wParam TRUE it returns
    // only the label's rectangle.
    memcpy(&rc, &hItem, sizeof(hItem));
    mem.Write(0, &rc, sizeof(rc));
    if (!::SendMessageW(hTree, TVM_GETITEMRECT, TRUE, LPARAM(mem.Address())))
        return false;
    mem.Read(0, &rc, sizeof(rc));
    return true;
}

// The program takes a folder click from where the cursor is: it goes there
// first. A real click goes where the X server sends it.
bool ClickTreeAt(HWND hTree, POINT pt, bool bReal)
{
    if (bReal)
        return RealClick(hTree, pt.x, pt.y);
    // For a posted click, the cursor is first put at the same point in screen coordinates.
    POINT ptScreen = pt;
    ::ClientToScreen(hTree, &ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    PostClickAt(hTree, pt.x, pt.y);
    return true;
}

} // namespace

bool ClickTreeItem(HWND hTree, HTREEITEM hItem, bool bReal)
{
    RECT rc;
    if (!TreeLabelRect(hTree, hItem, rc))
        return false;
    // Clicks 4 px inside the label's left edge, halfway down the row.
    return ClickTreeAt(hTree, {rc.left + 4, (rc.top + rc.bottom) / 2}, bReal);
}

bool ClickTreeBox(HWND hTree, HTREEITEM hItem, bool bReal)
{
    RECT rc;
    if (!TreeLabelRect(hTree, hItem, rc))
        return false;
    // The box is where the tree's hit test says its state icon is.
    int y = (rc.top + rc.bottom) / 2;
    CRemoteMemory mem(hTree, sizeof(TVHITTESTINFO));
    // Scans left of the label along the row's middle for the first x that the hit test reports as
    // this item's state icon, then clicks 8 px right of it, inside the box. The result is false
    // when no such x exists, for example when the tree has no check boxes.
    for (int x = 0; x < rc.left; ++x) {
        TVHITTESTINFO hti = {};
        hti.pt = {x, y};
        mem.Write(0, &hti, sizeof(hti));
        HTREEITEM hHit = HTREEITEM(::SendMessageW(hTree, TVM_HITTEST, 0, LPARAM(mem.Address())));
        mem.Read(0, &hti, sizeof(hti));
        if (hHit == hItem && hti.flags == TVHT_ONITEMSTATEICON)
            return ClickTreeAt(hTree, {x + 8, y}, bReal);
    }
    return false;
}

int TreeBoxState(HWND hTree, HTREEITEM hItem)
{
    // The state image index sits in bits 12 to 15: 0 means no box, and with standard check boxes 1
    // is unticked and 2 is ticked.
    return int((::SendMessageW(hTree, TVM_GETITEMSTATE, WPARAM(hItem), TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >>
               12);
}

int CheckedRows(HWND hList)
{
    // Counts the rows whose state image index is 2, the ticked image of list-view check boxes.
    int nRows = int(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0)), nChecked = 0;
    for (int r = 0; r < nRows; ++r)
        if ((::SendMessageW(hList, LVM_GETITEMSTATE, WPARAM(r), LVIS_STATEIMAGEMASK) >> 12) == 2)
            ++nChecked;
    return nChecked;
}

void ClickRowBox(HWND hList, int nRow)
{
    // This is always a posted click, 10 px from the row's left edge.
    RECT rc = RowBounds(hList, nRow);
    // The box is drawn at the row's left.
    PostClickAt(hList, rc.left + 10, (rc.top + rc.bottom) / 2);
}

std::vector<BYTE> FirstCellInk(HWND hList, int nRow)
{
    RECT rc = RowBounds(hList, nRow);
    // The cell is column 0's width by the row's height; when either is zero or less, the result is
    // an empty vector.
    int cx = int(::SendMessageW(hList, LVM_GETCOLUMNWIDTH, 0, 0)), cy = rc.bottom - rc.top;
    std::vector<BYTE> vecInk;
    if (cx <= 0 || cy <= 0)
        return vecInk;
    CScreenPixels cell(hList, rc.left, rc.top, cx, cy);
    std::map<DWORD, int> counts;
    for (DWORD dw : cell.Pixels())
        ++counts[dw];
    DWORD dwBackground = 0;
    int nMost = 0;
    // The most frequent colour is taken as the background. std::map runs in ascending order and
    // the > comparison is strict, so a tie goes to the lower colour value.
    for (const auto& c : counts)
        if (c.second > nMost) {
            nMost = c.second;
            dwBackground = c.first;
        }
    // Each pixel becomes 1 for ink and 0 for background, in CScreenPixels order. Rows of equal
    // height and the same column width therefore compare position by position.
    for (DWORD dw : cell.Pixels())
        vecInk.push_back(dw != dwBackground ? 1 : 0);
    return vecInk;
}

int RightmostNear(HWND hWnd, int x, int y, int cx, int cy, DWORD dwRgb)
{
    // Searches with a colour tolerance of 40.
    return CScreenPixels(hWnd, x, y, cx, cy).RightmostOf(dwRgb, 40);
}

CResultsPage::CResultsPage(const COmbrelUnderTest& program) : hMain(program.hMain)
{
    // The handles are looked up once by id under the main view. hMain is kept so the view (id
    // 1000) can be found again for each click.
    hFiles = FindChild(program.hMainView, 2001);
    hTreeDeleted = FindChild(program.hMainView, 10004);
    hTreeAll = FindChild(program.hMainView, 10005);
}

RECT CResultsPage::Page() const
{
    HWND hView = ::GetDlgItem(hMain, 1000);
    RECT rcList = InView(hFiles, hView);
    // The page's left edge comes from whichever tree is visible, its right and bottom from the
    // file list, and the strip below is added. A tree at left 10 and a list at right 780, bottom
    // 500 give {10, 0, 780, 546}.
    RECT rcTree = InView(::IsWindowVisible(hTreeAll) ? hTreeAll : hTreeDeleted, hView);
    RECT rc = {rcTree.left, 0, rcList.right, rcList.bottom + PAGE_BELOW_LIST};
    return rc;
}

void CResultsPage::ClickView(int x, int y) const
{
    HWND hView = ::GetDlgItem(hMain, 1000);
    // m_bReal decides between the two kinds of click. A failed real click is recorded as a test
    // failure; a posted click is not checked.
    if (m_bReal)
        EXPECT_TRUE(RealClick(hView, x, y));
    else
        PostClickAt(hView, x, y);
}

// The offsets are measured from the page's bottom-right corner, so they are usually negative; the
// third parameter is ignored.
void CResultsPage::Click(int dxFromRight, int dyFromBottom, bool) const
{
    RECT rc = Page();
    ClickView(rc.right + dxFromRight, rc.bottom + dyFromBottom);
}

void CResultsPage::ClickCheckAll() const
{
    RECT rcList = InView(hFiles, ::GetDlgItem(hMain, 1000));
    // Check All sits 25 px above the page's bottom, lined up with the file list's left edge;
    // ClickOnlyDeleted uses the same row at the tree's left edge.
    ClickView(rcList.left + CHECK_BOX_DX, Page().bottom - 25 + CHECK_BOX_DY);
}

void CResultsPage::ClickOnlyDeleted() const
{
    RECT rc = Page();
    ClickView(rc.left + CHECK_BOX_DX, rc.bottom - 25 + CHECK_BOX_DY);
}

bool CResultsPage::CheckAllShowsTicked() const
{
    RECT rcList = InView(hFiles, ::GetDlgItem(hMain, 1000));
    // The whole box and a little around it; only the tick has its blue.
    CScreenPixels box(::GetDlgItem(hMain, 1000), rcList.left - 4, Page().bottom - 25 - 2, 22, 22);
    return box.Has(CHECK_TICK, 6);
}

HWND WaitForMessageBox(DWORD dwProcessId, DWORD dwMs)
{
    // Polls every 50 ms for a top-level window of the standard dialog class; with dwMs 0 it still
    // looks once.
    for (DWORD t = 0; t <= dwMs; t += 50) {
        if (HWND hBox = FindTopWindow(dwProcessId, L"#32770"))
            return hBox;
        ::Sleep(50);
    }
    return nullptr;
}

std::wstring MessageBoxText(HWND hBox)
{
    // The text of a message box is its static control 0xFFFF.
    WCHAR sz[512] = {};
    ::GetDlgItemTextW(hBox, 0xFFFF, sz, 512);
    return sz;
}

bool SaveWindowPicture(HWND hWnd, const std::wstring& strPath)
{
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0)
        return false;
    // Reads whatever the screen shows inside the window's rectangle, so windows lying on top of it
    // appear in the picture.
    CScreenPixels shown(nullptr, rc.left, rc.top, cx, cy);
    // Bottom row first, as a BMP file stores it. The screen has no alpha; a
    // viewer would take the zeros for transparency.
    std::vector<DWORD> vecRows;
    vecRows.reserve(shown.Pixels().size());
    // Rows are stored bottom-up to match the positive biHeight below.
    for (int y = cy - 1; y >= 0; --y)
        for (int x = 0; x < cx; ++x)
            vecRows.push_back(shown.Pixels()[size_t(y) * size_t(cx) + size_t(x)] | 0xFF000000u);
    // A picture of a single colour is taken as nothing drawn, and makes the result false.
    bool bOneColour = true;
    for (size_t i = 1; i < vecRows.size() && bOneColour; ++i)
        bOneColour = (vecRows[i] & 0xFFFFFF) == (vecRows[0] & 0xFFFFFF);

    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = cx;
    bih.biHeight = cy;
    bih.biPlanes = 1;
    bih.biBitCount = 32;
    BITMAPFILEHEADER bf = {};
    DWORD cbPixels = DWORD(vecRows.size() * sizeof(DWORD));
    bf.bfType = 0x4D42;
    bf.bfOffBits = sizeof(bf) + sizeof(bih);
    bf.bfSize = bf.bfOffBits + cbPixels;
    bool bWritten = false;
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile != INVALID_HANDLE_VALUE) {
        DWORD cb = 0;
        bWritten = ::WriteFile(hFile, &bf, sizeof(bf), &cb, nullptr) &&
                   ::WriteFile(hFile, &bih, sizeof(bih), &cb, nullptr) &&
                   ::WriteFile(hFile, vecRows.data(), cbPixels, &cb, nullptr);
        ::CloseHandle(hFile);
    }
    // The result is true only when all three writes succeeded and the picture has at least two
    // colours.
    return bWritten && !bOneColour;
}

// A manual-reset event, created unset; its name lets another process open the same event.
CHeldEvent::CHeldEvent(const WCHAR* pszName) : h(::CreateEventW(nullptr, TRUE, FALSE, pszName)) {}

CHeldEvent::~CHeldEvent()
{
    // On destruction the event is set, which releases anything waiting on it, and then closed.
    if (!h)
        return;
    ::SetEvent(h);
    ::CloseHandle(h);
}

std::vector<std::wstring> FilesOf(const std::wstring& strFolder)
{
    std::vector<std::wstring> vecNames;
    WIN32_FIND_DATAW fd = {};
    HANDLE hFind = ::FindFirstFileW((strFolder + L"\\*").c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return vecNames;
    // Lists only the files directly in the folder: directories, including "." and "..", are
    // skipped. A folder that cannot be opened gives an empty list.
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            vecNames.push_back(fd.cFileName);
    } while (::FindNextFileW(hFind, &fd));
    ::FindClose(hFind);
    return vecNames;
}

std::wstring Env(const WCHAR* pszName)
{
    WCHAR sz[1024] = {};
    DWORD cch = ::GetEnvironmentVariableW(pszName, sz, 1024);
    // A return of 1024 or more means the buffer was too small, and a missing variable returns 0;
    // both cases give an empty string.
    return cch < 1024 ? std::wstring(sz, cch) : std::wstring();
}

std::string Narrow(const std::wstring& str)
{
    // The first call only measures the UTF-8 length and the second converts; when the conversion
    // fails, the result is empty.
    int cb = ::WideCharToMultiByte(CP_UTF8, 0, str.c_str(), int(str.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(cb > 0 ? cb : 0), '\0');
    if (cb > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, str.c_str(), int(str.size()), &s[0], cb, nullptr, nullptr);
    return s;
}

// Clicks the panel, answers the confirmation with Yes, then takes any new top-level window of the
// process, other than the main window and the confirmation, as the progress window. Returns
// nullptr when no confirmation appears within 10 s or no such window within 5 s.
HWND StartScan(const COmbrelUnderTest& program, DWORD dwProcessId, HWND hPanel)
{
    COmbrelUnderTest::Click(hPanel, PANEL_X, PANEL_Y);
    HWND hSure = program.WaitForDialog(10000);
    if (!hSure)
        return nullptr;
    COmbrelUnderTest::Click(hSure, SURE_YES_X, SURE_BUTTON_Y);
    // Looked for often: a small stick's scan may end within a second.
    for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < 5000;) {
        if (HWND hProgress = FindTopWindow(dwProcessId, nullptr, {program.hMain, hSure}))
            return hProgress;
        ::Sleep(1);
    }
    return nullptr;
}

bool WaitForResults(const COmbrelUnderTest& program, HWND hProgress)
{
    // A null hProgress skips the wait for it. The page is then polled for up to 200 × 50 ms = 10
    // s.
    if (hProgress && !program.WaitUntilGone(hProgress, SCAN_WAIT_MS))
        return false;
    CResultsPage page(program);
    for (int i = 0; i < 200 && !page.IsShown(); ++i)
        ::Sleep(50);
    return page.IsShown();
}

} // namespace journey
