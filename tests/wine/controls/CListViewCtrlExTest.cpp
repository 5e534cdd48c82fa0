/*
 * Drives CListViewCtrlEx through real window messages on the shared test host and checks the
 * result in three places: the list control's state, the rows' records (vecRows, mapColumnWidth,
 * nHotRow) and the messages the host receives. MakeList builds each list the way the tests need
 * it. Clicks, keys and mouse moves are posted and then pumped. Under OMBREL_TEST_SEAMS the row
 * menu is answered by AnswerMenu instead of a user, so the menu tests can run unattended.
 */
#include <gtest/gtest.h>

#include "CListViewCtrlEx.h"
#include "ControlsTestHost.h"
#include "TestLists.h"
#include "Globals.h"
#include "RowMenu.h"

namespace {

// The file list's id. Id 2000 is treated as the drive list throughout: taller rows, no checks, no
// sort requests, no menu.
const int FILE_LIST_ID = 2001;

// What one row-menu call showed: the entry texts and ids, in menu order.
struct MenuCall {
    std::vector<std::wstring> vecItems;  // "-" for a separator
    std::vector<UINT> vecIds;
};
// Every row-menu call since SetUp, in order.
std::vector<MenuCall> g_vecMenuCalls;
// The id AnswerMenu returns as if picked. Zero stands for a dismissed menu.
UINT g_uMenuAnswer = 0;

#ifdef OMBREL_TEST_SEAMS
// Stands in for tracking the menu. It records the menu's contents and answers with g_uMenuAnswer,
// so the test chooses the outcome.
UINT AnswerMenu(HMENU hMenu, int, int, HWND)
{
    MenuCall call;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        WCHAR sz[64] = {};
        MENUITEMINFOW mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        mii.dwTypeData = sz;
        mii.cch = 64;
        ::GetMenuItemInfoW(hMenu, i, TRUE, &mii);
        // Separators are recorded as "-" so a whole menu can be compared with one vector.
        call.vecItems.push_back(mii.fType & MFT_SEPARATOR ? L"-" : sz);
        call.vecIds.push_back(mii.wID);
    }
    g_vecMenuCalls.push_back(call);
    return g_uMenuAnswer;
}
#endif

class ListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.m_hWnd, nullptr);
        // Row icons and menu calls are cleared so nothing carries over from an earlier test.
        g_mapRowIcon.clear();
        g_vecMenuCalls.clear();
#ifdef OMBREL_TEST_SEAMS
        SetTrackRowMenuForTest(&AnswerMenu);
#endif
    }
    void TearDown() override
    {
#ifdef OMBREL_TEST_SEAMS
        // Removes the seam so later code goes back to the real menu tracking.
        SetTrackRowMenuForTest(nullptr);
#endif
        g_mapRowIcon.clear();
    }
    // A list as the main window makes it: columns, header height, rows.
    // A list as the main window makes it, with rows.
    void MakeList(CListViewCtrlEx& list, UINT nId, int nRows, DWORD dwFlags, int nHeaderHeight = 25,
                  bool bManySelected = false)
    {
        // Each row is named "rowN.jpg" and gets texts in columns 1 and 2. A header height of -1
        // leaves the header at its own height.
        ASSERT_TRUE(MakeTestList(list, host, nId, CRect(10, 10, 610, 410), nHeaderHeight, bManySelected));
        for (int i = 0; i < nRows; ++i) {
            WCHAR sz[32];
            wsprintfW(sz, L"row%d.jpg", i);
            // AddItem returns the new row's index, so rows are appended in order.
            ASSERT_EQ(i, list.AddItem(sz, dwFlags));
            list.SetSubItem(L"E:\\DCIM", i, 1);
            list.SetSubItem(L"12 KB", i, 2);
        }
        // Handles the messages the additions posted before any test looks at the list.
        PumpMessages();
    }
    // One host window is shared by all tests, so its message counts grow across a test.
    CControlsHost& host = SharedHost();
};

} // namespace

TEST_F(ListTest, CreatedWithTheListStylesAndBackground)
{
    CListViewCtrlEx list;
    EXPECT_EQ(CString(L"No Disk"), list.strEmptyText);
    EXPECT_EQ(-1, list.nHotRow);
    EXPECT_EQ(0, list.bIconByName);
    MakeList(list, FILE_LIST_ID, 0, 0);
    // The whole window style is pinned, so any change to the creation flags shows up here.
    EXPECT_EQ(0x5000050D, (DWORD)list.GetStyle());
    // The client edge is the only extended style allowed.
    EXPECT_EQ(0, (DWORD)list.GetExStyle() & ~WS_EX_CLIENTEDGE);
    DWORD dwEx = (DWORD)list.SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE);
    EXPECT_EQ(0x24u, dwEx & 0x24u);
    EXPECT_EQ(list.GetHeader(), list.header.m_hWnd);
    EXPECT_EQ(0, list.header.GetStyle() & HDS_FULLDRAG);
    EXPECT_EQ(0xFDFCFBu, (COLORREF)list.SendMessage(LVM_GETBKCOLOR));
    EXPECT_EQ(FILE_LIST_ID, list.GetDlgCtrlID());
    // The file list selects any number of rows.
    CListViewCtrlEx files;
    MakeList(files, FILE_LIST_ID, 0, 0, 25, true);
    // The only difference from the single-select list is the missing LVS_SINGLESEL bit.
    EXPECT_EQ(0x5000050D & ~DWORD(LVS_SINGLESEL), (DWORD)files.GetStyle());
}

TEST_F(ListTest, RowAndHeaderHeights)
{
    struct Case {
        UINT nId;
        int nHeader;
        int nRowHeight;
    } cases[] = { { 2000, 25, 53 }, { 2001, 25, 18 }, { 2003, 20, 18 } };
    for (const Case& c : cases) {
        CListViewCtrlEx list;
        MakeList(list, c.nId, 2, 0, c.nHeader);
        CRect rc0 = RowRect(list, 0);
        CRect rc1 = RowRect(list, 1);
        EXPECT_EQ(c.nRowHeight, rc0.Height()) << c.nId;
        EXPECT_EQ(c.nRowHeight, rc1.top - rc0.top) << c.nId;
        EXPECT_EQ(c.nHeader, list.header.GetClientRect().Height()) << c.nId;
        // The first row starts directly under the header.
        EXPECT_EQ(c.nHeader, rc0.top) << c.nId;
        list.DestroyWindow();
    }
    // Without an owner's height the header keeps its own.
    CListViewCtrlEx own;
    MakeList(own, 2001, 1, 0, -1);
    // With -1 the header's own height is positive, and the rows still start below it.
    EXPECT_GT(own.header.GetClientRect().Height(), 0);
    EXPECT_EQ(own.header.GetClientRect().Height(), RowRect(own, 0).top);
}

TEST_F(ListTest, RowsCellsAndChecksByIndex)
{
    CListViewCtrlEx list;
    MakeList(list, FILE_LIST_ID, 5, ROW_FLAG_CHECKBOX);
    ASSERT_EQ(5u, list.vecRows.size());
    // Backgrounds alternate by row index: even rows take one colour and odd rows the other.
    EXPECT_EQ(0xFDFCFBu, list.vecRows[0]->crBack);
    EXPECT_EQ(0xEDECEBu, list.vecRows[1]->crBack);
    EXPECT_EQ(0xE1E9EAu, list.vecRows[3]->crLine);
    EXPECT_EQ(3u, list.vecRows[4]->vecCells.size());

    // An index outside 0..4 returns -1 from SetSubItem and 0 from SetCheck and GetCheck, and
    // nothing changes.
    EXPECT_EQ(-1, list.SetSubItem(L"x", 5, 1));
    EXPECT_EQ(-1, list.SetSubItem(L"x", -1, 1));
    EXPECT_EQ(0, list.GetCheck(5));
    EXPECT_EQ(0, list.SetCheck(5, true));
    EXPECT_EQ(0, list.SetCheck(-1, true));

    EXPECT_EQ(0, list.GetCheck(2));
    EXPECT_NE(0, list.SetCheck(2, true));
    EXPECT_EQ(1, list.GetCheck(2));
    // The checked state sits in the state-image bits, which start at bit 12.
    EXPECT_EQ(CHECK_STATE_CHECKED, (int)(list.GetItemState(2, LVIS_STATEIMAGEMASK) >> 12));
    EXPECT_NE(0, list.SetCheck(2, false));
    EXPECT_EQ(0, list.GetCheck(2));

    // Texts given for columns 3 then 1 land in those columns, but the record
    // draws them in the order given.
    EXPECT_EQ(4, list.SetSubItem(L"first", 0, 3));
    EXPECT_EQ(5, list.SetSubItem(L"second", 0, 1));
    WCHAR sz[32] = {};
    LVITEMW item = {};
    item.iSubItem = 3;
    item.pszText = sz;
    item.cchTextMax = 32;
    list.SendMessage(LVM_GETITEMTEXTW, 0, (LPARAM)&item);
    EXPECT_STREQ(L"first", sz);
    EXPECT_EQ(CString(L"first"), list.vecRows[0]->vecCells[3].strText);
    EXPECT_EQ(CString(L"second"), list.vecRows[0]->vecCells[4].strText);

    // Checks every row of the record, and each check reads back as 1.
    list.CheckAllBoxes();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(1, list.GetCheck(i));

    list.DeleteAllItems();
    EXPECT_TRUE(list.vecRows.empty());
    // Deleting clears both the records and the control's rows.
    EXPECT_EQ(0, list.GetItemCount());
}

namespace {

// The text LVM_GETITEMTEXTW gives into a buffer of cch characters; its
// answer is the number of characters given.
std::wstring ItemText(HWND hList, int nRow, int nColumn, int cch = 64)
{
    // One spare character and '#' fill let the wcslen check catch a text that overruns cch or
    // lacks its terminator.
    std::vector<WCHAR> buf(size_t(cch) + 1, L'#');
    LVITEMW item = {};
    item.iSubItem = nColumn;
    item.pszText = buf.data();
    item.cchTextMax = cch;
    LRESULT n = ::SendMessageW(hList, LVM_GETITEMTEXTW, WPARAM(nRow), LPARAM(&item));
    EXPECT_EQ(size_t(n), wcslen(buf.data()));
    return buf.data();
}

} // namespace

// The list control holds no text of its own: every way of asking it for a
// row's text answers with what AddItem and SetSubItem gave.
TEST_F(ListTest, TextsAreAnsweredFromTheRecords)
{
    CListViewCtrlEx list;
    MakeList(list, FILE_LIST_ID, 3, ROW_FLAG_CHECKBOX);
    EXPECT_EQ(L"row1.jpg", ItemText(list, 1, 0));
    EXPECT_EQ(L"E:\\DCIM", ItemText(list, 1, 1));
    EXPECT_EQ(L"12 KB", ItemText(list, 1, 2));
    EXPECT_EQ(L"", ItemText(list, 1, 3)) << "a column without a text";
    // A 3-character buffer holds "12" plus the terminator, and the reported length is 2.
    EXPECT_EQ(L"12", ItemText(list, 1, 2, 3)) << "cut to the buffer";

    list.SetCheck(1, true);
    WCHAR sz[8] = {};
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_STATE;
    item.iItem = 1;
    item.iSubItem = 0;
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.pszText = sz;
    item.cchTextMax = 8;
    ASSERT_TRUE(list.SendMessage(LVM_GETITEMW, 0, (LPARAM)&item));
    // cchTextMax of 8 leaves room for 7 characters: "row1.jp".
    EXPECT_STREQ(L"row1.jp", sz);
    EXPECT_EQ(INDEXTOSTATEIMAGEMASK(CHECK_STATE_CHECKED), item.state & LVIS_STATEIMAGEMASK);
    // The mask is handed back unchanged.
    EXPECT_EQ(UINT(LVIF_TEXT | LVIF_STATE), item.mask);

    char szA[16] = {};
    LVITEMA itemA = {};
    itemA.iSubItem = 1;
    itemA.pszText = szA;
    itemA.cchTextMax = 16;
    // The ANSI request is answered from the same record and returns 7 characters.
    EXPECT_EQ(7, list.SendMessage(LVM_GETITEMTEXTA, 2, (LPARAM)&itemA));
    EXPECT_STREQ("E:\\DCIM", szA);

    // The list control's own search by a typed letter finds the rows' texts.
    list.AddItem(L"apple.jpg", ROW_FLAG_CHECKBOX);
    list.SetFocus();
    list.PostMessage(WM_CHAR, L'a', 1);
    PumpMessages();
    // Rows 0 to 2 are "rowN.jpg", so typing 'a' selects "apple.jpg" at index 3.
    EXPECT_EQ(3, list.GetNextItem(-1, LVNI_SELECTED));
}

// A relist (DeleteAllItems and AddItem between BeginRelist and EndRelist)
// leaves the rows a plain delete-and-add leaves, whether it keeps the list
// control's rows or not: texts, records, checks, and no selection or focus.
TEST_F(ListTest, RelistLeavesTheRowsOfADeleteAndAdd)
{
    struct Case {
        int nOld;
        int nNew;
    } cases[] = { { 6, 6 }, { 6, 4 }, { 6, 9 }, { 6, 2 }, { 6, 0 }, { 0, 3 } };
    for (const Case& c : cases) {
        CListViewCtrlEx list;
        MakeList(list, FILE_LIST_ID, c.nOld, ROW_FLAG_CHECKBOX);
        if (c.nOld > 0) {
            list.SetCheck(1, true);
            list.SetCheck(2, true);
            // The selection, focus and selection mark on row 2 must all be gone after the relist.
            list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            list.SendMessage(LVM_SETSELECTIONMARK, 0, 2);
        }
        // BeginRelist is told how many rows are coming.
        list.BeginRelist(size_t(c.nNew));
        list.DeleteAllItems();
        for (int i = 0; i < c.nNew; ++i) {
            WCHAR sz[32];
            wsprintfW(sz, L"new%d.jpg", i);
            ASSERT_EQ(i, list.AddItem(sz, ROW_FLAG_CHECKBOX)) << c.nOld << "/" << c.nNew;
            list.SetSubItem(L"F:\\", i, 1);
            if (i % 3 == 0)
                list.SetCheck(i, true);
            // A check set during the relist reads back at once from the record.
            EXPECT_EQ(i % 3 == 0 ? 1 : 0, list.GetCheck(i));
        }
        list.EndRelist();
        PumpMessages();
        ASSERT_EQ(c.nNew, list.GetItemCount()) << c.nOld << "/" << c.nNew;
        ASSERT_EQ(size_t(c.nNew), list.vecRows.size());
        for (int i = 0; i < c.nNew; ++i) {
            WCHAR sz[32];
            wsprintfW(sz, L"new%d.jpg", i);
            EXPECT_EQ(sz, ItemText(list, i, 0));
            EXPECT_EQ(L"F:\\", ItemText(list, i, 1));
            EXPECT_EQ(L"", ItemText(list, i, 2));
            // Only the name and column 1 were given, so each new record has 2 cells.
            EXPECT_EQ(2u, list.vecRows[size_t(i)]->vecCells.size());
            // Background alternation restarts from row 0 after the relist.
            EXPECT_EQ(i % 2 ? 0xEDECEBu : 0xFDFCFBu, list.vecRows[size_t(i)]->crBack);
            UINT uState = list.GetItemState(i, LVIS_STATEIMAGEMASK | LVIS_SELECTED | LVIS_FOCUSED);
            EXPECT_EQ(INDEXTOSTATEIMAGEMASK(i % 3 == 0 ? CHECK_STATE_CHECKED : CHECK_STATE_UNCHECKED), uState)
                << c.nOld << "/" << c.nNew << " row " << i;
        }
        EXPECT_EQ(-1, list.GetNextItem(-1, LVNI_SELECTED));
        EXPECT_EQ(-1, list.GetNextItem(-1, LVNI_FOCUSED));
        EXPECT_EQ(-1, (int)list.SendMessage(LVM_GETSELECTIONMARK));
        // Outside a relist a check goes to the list control at once.
        if (c.nNew > 1) {
            // Once EndRelist has run, SetCheck reaches the control's state image right away.
            EXPECT_NE(0, list.SetCheck(1, true));
            EXPECT_EQ(INDEXTOSTATEIMAGEMASK(CHECK_STATE_CHECKED), list.GetItemState(1, LVIS_STATEIMAGEMASK));
        }
        list.DestroyWindow();
    }
}

// A relist that keeps the list control's rows leaves the list scrolled
// where a plain delete-and-add leaves it.
TEST_F(ListTest, RelistScrollsAsADeleteAndAddDoes)
{
    int anTop[2] = {-1, -1};
    for (int nRelist = 0; nRelist < 2; ++nRelist) {
        CListViewCtrlEx list;
        MakeList(list, FILE_LIST_ID, 200, ROW_FLAG_CHECKBOX);
        // Scrolls to the last of 200 rows, so the top index is well past 100 and the scroll
        // position actually matters.
        list.SendMessage(LVM_ENSUREVISIBLE, 199, FALSE);
        PumpMessages();
        ASSERT_GT(int(list.SendMessage(LVM_GETTOPINDEX)), 100);
        // Redraw stays off during the rebuild in both passes, so the only difference between them
        // is the relist.
        list.SendMessage(WM_SETREDRAW, FALSE);
        if (nRelist)
            list.BeginRelist(200);
        list.DeleteAllItems();
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(i, list.AddItem(L"new.jpg", ROW_FLAG_CHECKBOX));
        if (nRelist)
            list.EndRelist();
        list.SendMessage(WM_SETREDRAW, TRUE);
        list.Invalidate(TRUE);
        PumpMessages();
        anTop[nRelist] = int(list.SendMessage(LVM_GETTOPINDEX));
        // The scroll bar agrees with the top row in both passes.
        EXPECT_EQ(anTop[nRelist], ::GetScrollPos(list, SB_VERT));
        list.DestroyWindow();
    }
    EXPECT_EQ(anTop[0], anTop[1]);
}

TEST_F(ListTest, DriveRowsHaveNoCheck)
{
    CListViewCtrlEx list;
    MakeList(list, 2000, 2, 0);
    EXPECT_EQ(0, list.SetCheck(0, true));
    // Even with a checked state image set directly, a drive row reads as unchecked.
    list.SetItemState(0, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    EXPECT_EQ(0, list.GetCheck(0));
}

TEST_F(ListTest, ClickOnTheBoxTogglesOnceAndTellsTheMainWindow)
{
    CListViewCtrlEx list;
    MakeList(list, FILE_LIST_ID, 3, ROW_FLAG_CHECKBOX);
    CRect rc = RowRect(list, 1);
    int y = rc.top + rc.Height() / 2;
    struct Case {
        int dx;
        int nChecked;
        size_t nMessages;
    } cases[] = {
        { 2, 0, 0 },   // left of the box
        { 3, 1, 1 },   // its left edge
        { 12, 0, 2 },  // its last column: toggles back
        { 13, 0, 2 },  // right of the box
    };
    for (const Case& c : cases) {
        PostClick(list, rc.left + c.dx, y);
        EXPECT_EQ(c.nChecked, list.GetCheck(1)) << c.dx;
        EXPECT_EQ(c.nMessages, host.Count(WM_LIST_CHECK_CHANGED)) << c.dx;
    }
    // The message names the row, whose file's tick follows it.
    ASSERT_NE(nullptr, host.Last(WM_LIST_CHECK_CHANGED));
    // lParam carries the row index.
    EXPECT_EQ(1, host.Last(WM_LIST_CHECK_CHANGED)->lParam);
    // A click on the row's text selects it and toggles nothing.
    PostClick(list, rc.left + 60, y);
    EXPECT_EQ(1, list.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(0, list.GetCheck(1));
    EXPECT_EQ(2u, host.Count(WM_LIST_CHECK_CHANGED));
    EXPECT_EQ(0, list.GetCheck(0));
    EXPECT_EQ(0, list.GetCheck(2));
}

// Space on the selected rows toggles the focused one's box, the others take
// its state, and the main window hears of the rows changed at once; the
// list control's own toggle never comes in between. No selected row, or a
// list the user cannot see: Space changes nothing.
TEST_F(ListTest, SpaceTicksTheSelectedRowsAsTheFocusedOneGoes)
{
    CListViewCtrlEx list;
    MakeList(list, FILE_LIST_ID, 4, ROW_FLAG_CHECKBOX, 25, true);
    list.SetFocus();
    auto checks = [&] {
        std::string s;
        for (int i = 0; i < 4; ++i)
            s += char('0' + list.GetCheck(i));
        return s;
    };
    // Clears selection and focus on every row (-1) first, then sets the rows given.
    auto select = [&](std::initializer_list<int> rows, int nFocused) {
        list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (int n : rows)
            list.SetItemState(n, LVIS_SELECTED, LVIS_SELECTED);
        list.SetItemState(nFocused, LVIS_FOCUSED, LVIS_FOCUSED);
    };

    PostKey(list, VK_SPACE);
    EXPECT_EQ("0000", checks()) << "no row selected";
    select({1}, 1);
    PostKey(list, VK_SPACE);
    EXPECT_EQ("0100", checks());
    select({1, 2}, 2);
    PostKey(list, VK_SPACE);
    // Row 2 has the focus and was unticked, so it ticks and row 1, which was already ticked, takes
    // the same state.
    EXPECT_EQ("0110", checks()) << "the focused row was unticked: both ticked";
    PostKey(list, VK_SPACE);
    EXPECT_EQ("0000", checks()) << "the focused row was ticked: both unticked";
    select({1, 3}, 0);
    PostKey(list, VK_SPACE);
    // Row 0 has the focus but is not selected, so row 1, the first selected row, leads. It was
    // unticked, so rows 1 and 3 are ticked.
    EXPECT_EQ("0101", checks()) << "the focus on no row selected: the first selected leads";
    // Each Space reports its changed rows as one list to the host, never through
    // WM_LIST_CHECK_CHANGED.
    EXPECT_EQ((std::vector<std::vector<int>>{{1}, {2}, {1, 2}, {1, 3}}), host.vecSpaceRows);
    EXPECT_EQ(0u, host.Count(WM_LIST_CHECK_CHANGED));

    list.ShowWindow(SW_HIDE);
    PostKey(list, VK_SPACE);
    EXPECT_EQ("0101", checks()) << "a hidden list";
    EXPECT_EQ(4u, host.vecSpaceRows.size());
}

TEST_F(ListTest, HeaderClickAsksForASortOnlyWithFlaggedRows)
{
    CListViewCtrlEx files;
    MakeList(files, FILE_LIST_ID, 0, ROW_FLAG_CHECKBOX);
    CRect rcCol;
    files.header.GetItemRect(1, &rcCol);
    // The middle of column 1's header cell.
    POINT pt = { (rcCol.left + rcCol.right) / 2, rcCol.Height() / 2 };
    PostClick(files.header, pt.x, pt.y);
    EXPECT_EQ(0u, host.Count(WM_LIST_SORT_COLUMN));  // no rows yet
    files.AddItem(L"a", ROW_FLAG_CHECKBOX);
    PostClick(files.header, pt.x, pt.y);
    ASSERT_EQ(1u, host.Count(WM_LIST_SORT_COLUMN));
    // lParam is the column (1) and wParam is 0.
    EXPECT_EQ(1, host.Last(WM_LIST_SORT_COLUMN)->lParam);
    EXPECT_EQ(0u, host.Last(WM_LIST_SORT_COLUMN)->wParam);
    files.DestroyWindow();

    CListViewCtrlEx drives;
    MakeList(drives, 2000, 2, 0);
    PostClick(drives.header, pt.x, pt.y);
    // The drive list sends no sort request, so the count stays at 1.
    EXPECT_EQ(1u, host.Count(WM_LIST_SORT_COLUMN));
}

TEST_F(ListTest, DividerDoubleClickSizesToTheWidestTextEverDrawn)
{
    CListViewCtrlEx list;
    MakeList(list, FILE_LIST_ID, 0, ROW_FLAG_CHECKBOX);
    list.AddItem(L"a rather long file name that is wider than its column.jpg", ROW_FLAG_CHECKBOX);
    list.UpdateWindow();
    // Drawing records the widest text width seen for column 0.
    ASSERT_EQ(1u, list.mapColumnWidth.count(0));
    int nWide = list.mapColumnWidth[0];
    EXPECT_GT(nWide, 130);
    list.DeleteAllItems();
    list.AddItem(L"a.jpg", ROW_FLAG_CHECKBOX);
    list.UpdateWindow();
    // A narrower row later does not shrink the recorded width.
    EXPECT_EQ(nWide, list.mapColumnWidth[0]);

    CRect rcCol;
    list.header.GetItemRect(0, &rcCol);
    // One pixel inside column 0's right edge hits the divider. The down, up, double-click and up
    // messages follow the order of a real double-click.
    LPARAM lp = MAKELPARAM(rcCol.right - 1, rcCol.Height() / 2);
    list.header.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, lp);
    list.header.PostMessage(WM_LBUTTONUP, 0, lp);
    list.header.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, lp);
    list.header.PostMessage(WM_LBUTTONUP, 0, lp);
    PumpMessages();
    EXPECT_EQ(nWide, list.GetColumnWidth(0));
}

// The row menu is answered through the test seam: nobody picks an entry here.
#ifdef OMBREL_TEST_SEAMS
TEST_F(ListTest, RowMenuCommands)
{
    CListViewCtrlEx list;
    MakeList(list, FILE_LIST_ID, 3, ROW_FLAG_CHECKBOX);
    CRect rc = RowRect(list, 2);
    LPARAM lp = MAKELPARAM(rc.left + 60, rc.top + 5);

    // The menu answers ID_ROW_CHECK for this right-click on row 2.
    g_uMenuAnswer = ID_ROW_CHECK;
    list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, lp);
    ASSERT_EQ(1u, g_vecMenuCalls.size());
    std::vector<std::wstring> items = { L"&Recover This One", L"-", L"&Check", L"&Uncheck" };
    EXPECT_EQ(items, g_vecMenuCalls[0].vecItems);
    EXPECT_EQ(ID_ROW_RECOVER_THIS_ONE, g_vecMenuCalls[0].vecIds[0]);
    EXPECT_EQ(ID_ROW_CHECK, g_vecMenuCalls[0].vecIds[2]);
    EXPECT_EQ(ID_ROW_UNCHECK, g_vecMenuCalls[0].vecIds[3]);
    // The right-click also selects and focuses the row it landed on.
    EXPECT_EQ(1, list.GetCheck(2));
    EXPECT_EQ(2, list.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(2, list.GetNextItem(-1, LVNI_FOCUSED));
    // A change from the menu is told as one by a click; checking a checked
    // row leaves it checked and tells nothing.
    ASSERT_EQ(1u, host.Count(WM_LIST_CHECK_CHANGED));
    EXPECT_EQ(2, host.Last(WM_LIST_CHECK_CHANGED)->lParam);
    // Checking an already-checked row sends nothing, so the count stays at 1.
    list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, lp);
    EXPECT_EQ(1, list.GetCheck(2));
    EXPECT_EQ(1u, host.Count(WM_LIST_CHECK_CHANGED));

    g_uMenuAnswer = 0;  // dismissed
    list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, lp);
    EXPECT_EQ(1, list.GetCheck(2));

    g_uMenuAnswer = ID_ROW_UNCHECK;
    list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, lp);
    EXPECT_EQ(0, list.GetCheck(2));
    EXPECT_EQ(2u, host.Count(WM_LIST_CHECK_CHANGED));

    // "Recover This One" sends the row index to the host and leaves the check messages unchanged.
    g_uMenuAnswer = ID_ROW_RECOVER_THIS_ONE;
    list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, lp);
    ASSERT_EQ(1u, host.Count(WM_RECOVER_THIS_ONE));
    EXPECT_EQ(2, host.Last(WM_RECOVER_THIS_ONE)->lParam);
    EXPECT_EQ(2u, host.Count(WM_LIST_CHECK_CHANGED));

    // Below the last row: no selection change, no menu.
    size_t nCalls = g_vecMenuCalls.size();
    // The header is 25 pixels and the rows take 3 × 18 = 54 more, so y = 300 is below every row.
    list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, 300));
    EXPECT_EQ(nCalls, g_vecMenuCalls.size());
    EXPECT_EQ(2, list.GetNextItem(-1, LVNI_SELECTED));
}

TEST_F(ListTest, RightClickOnADriveRowOnlySelectsIt)
{
    CListViewCtrlEx list;
    MakeList(list, 2000, 2, 0);
    CRect rc = RowRect(list, 1);
    list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(rc.left + 60, rc.top + 5));
    EXPECT_TRUE(g_vecMenuCalls.empty());
    EXPECT_EQ(1, list.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(1, list.GetNextItem(-1, LVNI_FOCUSED));
}

#endif

TEST_F(ListTest, HotRowIsPostedToTheParentOnChange)
{
    CListViewCtrlEx list;
    MakeList(list, FILE_LIST_ID, 2, ROW_FLAG_CHECKBOX);
    CRect rc = RowRect(list, 1);
    list.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 50, rc.top + 3));
    list.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 51, rc.top + 3));
    list.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 350));
    PumpMessages();
    // The second move stays on row 1 and sends nothing new. Leaving the rows sends -1, so there
    // are 2 messages rather than 3.
    ASSERT_EQ(2u, host.Count(WM_LIST_HOT_ROW));
    EXPECT_EQ(-1, (int)host.Last(WM_LIST_HOT_ROW)->wParam);
    EXPECT_EQ(-1, list.nHotRow);
}
