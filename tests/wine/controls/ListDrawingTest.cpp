#include <algorithm>
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "CListViewCtrlEx.h"
#include "ControlsTestHost.h"
#include "TestLists.h"
#include "Globals.h"
#include "ProgramFolder.h"

namespace {

// The colour of one pixel of a bitmap.
COLORREF BitmapPixel(HBITMAP hbm, int x, int y)
{
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    COLORREF c = ::GetPixel(hdc, x, y);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return c;
}

// The smallest alpha of a 32-bit bitmap's pixels.
int BitmapAlphaMin(HBITMAP hbm)
{
    BITMAP bm = {};
    if (!::GetObjectW(hbm, sizeof(bm), &bm) || bm.bmBitsPixel != 32)
        return -1;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    std::vector<DWORD> vecPixels(size_t(bm.bmWidth) * size_t(bm.bmHeight));
    HDC hdc = ::CreateCompatibleDC(nullptr);
    int nLines = ::GetDIBits(hdc, hbm, 0, UINT(bm.bmHeight), vecPixels.data(), &bi, DIB_RGB_COLORS);
    ::DeleteDC(hdc);
    if (nLines != bm.bmHeight)
        return -1;
    int nMin = 255;
    for (DWORD px : vecPixels)
        nMin = std::min(nMin, int(px >> 24));
    return nMin;
}

struct Extent {
    int nLeft = INT_MAX;
    int nRight = INT_MIN;
    int nTop = INT_MAX;
    int nBottom = INT_MIN;
    bool Any() const { return nRight >= nLeft; }
};

template <class F>
Extent ExtentOf(const CPixels& px, const RECT& rc, F f)
{
    Extent e;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (f(px.At(x, y))) {
                e.nLeft = std::min(e.nLeft, x);
                e.nRight = std::max(e.nRight, x);
                e.nTop = std::min(e.nTop, y);
                e.nBottom = std::max(e.nBottom, y);
            }
    return e;
}

bool IsFolderYellow(COLORREF c)
{
    return GetRValue(c) > 0xC0 && GetGValue(c) > 0x90 && GetBValue(c) < 0x80;
}

class ListDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.m_hWnd, nullptr);
        g_mapRowIcon.clear();
    }
    void TearDown() override
    {
        g_mapRowIcon.clear();
    }
    void MakeList(CListViewCtrlEx& list, UINT nId)
    {
        ASSERT_TRUE(MakeTestList(list, host, nId, CRect(0, 0, 480, 300), 25));
    }
    // Prints the list's client area (and, through the reflection, its rows).
    void Print(CListViewCtrlEx& list, CPixels& px)
    {
        px.Fill(RGB(1, 2, 3));
        list.SendMessage(WM_PRINTCLIENT, (WPARAM)(HDC)px, PRF_CLIENT | PRF_ERASEBKGND);
    }
    CControlsHost& host = SharedHost();
};

} // namespace

TEST_F(ListDrawingTest, FileRowsBackgroundsBoxesIconsAndTextColours)
{
    CListViewCtrlEx list;
    MakeList(list, 2001);
    const WCHAR* names[] = { L"gone folder", L"photo.jpg", L"no kind.txt", L"other.doc" };
    for (int i = 0; i < 4; ++i) {
        list.AddItem(names[i], ROW_FLAG_CHECKBOX);
        list.SetSubItem(i == 1 ? L"E:\\a very long path that cannot fit into its column at all\\DCIM" : L"E:\\",
                        i, 1);
        list.SetSubItem(L"12 KB", i, 2);
    }
    // Two more cells for row 2: the fourth column, and one beyond the columns.
    list.SetSubItem(L"2026-01-02", 2, 3);
    list.SetSubItem(L"beyond", 2, 9);
    g_mapRowIcon = { { 0, ROW_ICON_DELETED_FOLDER }, { 1, ROW_ICON_FILE }, { 3, ROW_ICON_DELETED_FILE } };
    list.SetCheck(0, true);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    CPixels px(480, 300);
    Print(list, px);
    px.Save(L"file_list.png");

    CRect rc0 = RowRect(list, 0), rc1 = RowRect(list, 1), rc2 = RowRect(list, 2), rc3 = RowRect(list, 3);
    ASSERT_EQ(18, rc0.Height());
    // Backgrounds: even, selected, even, odd; the bottom line of each row.
    EXPECT_EQ(0xFDFCFBu, px.At(rc0.right - 4, rc0.top + 2));
    EXPECT_EQ(0xFFDBB9u, px.At(rc1.right - 4, rc1.top + 2));
    EXPECT_EQ(0xFDFCFBu, px.At(rc2.right - 4, rc2.top + 2));
    EXPECT_EQ(0xEDECEBu, px.At(rc3.right - 4, rc3.top + 2));
    // Texts leave the background as it is: only the row's own colours and ink.
    auto foreign = [](COLORREF c) { return c == RGB(255, 255, 255); };
    EXPECT_EQ(0, px.CountIn(CRect(rc1.left + 34, rc1.top, rc1.left + 380, rc1.bottom - 1), foreign));
    EXPECT_EQ(0, px.CountIn(CRect(rc3.left + 34, rc3.top, rc3.left + 380, rc3.bottom - 1), foreign));
    EXPECT_EQ(0xE1E9EAu, px.At(rc0.right - 4, rc0.bottom - 1));
    EXPECT_EQ(0xE1E9EAu, px.At(rc3.left + 200, rc3.bottom - 1));

    // The boxes are the cells of bitmap 1001: checked at x 0, unchecked at x 10.
    int nBoxTop = rc0.top + (rc0.Height() - 10) / 2;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(BitmapPixel(list.hCheckBitmap, x, y), px.At(rc0.left + 3 + x, nBoxTop + y)) << x << "," << y;
            ASSERT_EQ(BitmapPixel(list.hCheckBitmap, 10 + x, y), px.At(rc2.left + 3 + x, rc2.top + 4 + y))
                << x << "," << y;
        }

    // Copied as they are, the cells are opaque to their corners: no dark
    // pixel at a box's corner on the even, the selected and the odd rows.
    for (int nRow = 0; nRow < 4; ++nRow) {
        CRect rc = RowRect(list, nRow);
        int nTop = rc.top + (rc.Height() - 10) / 2;
        for (POINT pt : {POINT{0, 0}, POINT{9, 0}, POINT{0, 9}, POINT{9, 9}})
            EXPECT_FALSE(IsDark(px.At(rc.left + 3 + pt.x, nTop + pt.y), 0x70))
                << "row " << nRow << " corner " << pt.x << "," << pt.y;
    }
    ASSERT_EQ(BitmapAlphaMin(list.hCheckBitmap), 255) << "a cell that is not opaque shows darker than it is";

    // Icons at (18, 1) of the row: the folder of kind 1 is yellow; the row
    // without a kind has none, and its name leaves the icon's place empty
    // wherever the list control puts the label's edge.
    CRect rcIcon0(rc0.left + 18, rc0.top + 1, rc0.left + 34, rc0.top + 17);
    CRect rcIcon2(rc2.left + 18, rc2.top, rc2.left + 34, rc2.bottom - 1);
    EXPECT_GT(px.CountIn(rcIcon0, IsFolderYellow), 20);
    EXPECT_EQ(0, px.CountIn(rcIcon2, [&](COLORREF c) { return c != 0xFDFCFBu; }));
    Extent name2 = ExtentOf(px, CRect(rc2.left + 13, rc2.top, 130, rc2.bottom - 1),
                            [](COLORREF c) { return c != 0xFDFCFBu; });
    ASSERT_TRUE(name2.Any());
    EXPECT_GE(name2.nLeft, rc2.left + 34);
    EXPECT_LE(name2.nLeft, rc2.left + 40) << "the name starts right after the icon's place";
    // The file's black name starts right of its pale icon too.
    EXPECT_EQ(0, px.CountIn(CRect(rc1.left + 18, rc1.top, rc1.left + 34, rc1.bottom - 1),
                            [](COLORREF c) { return IsDark(c); }));

    // Text: red for the deleted kinds, black otherwise, starting right of the icon.
    CRect rcName0(rc0.left + 34, rc0.top, rc0.left + 130, rc0.bottom - 1);
    CRect rcName2(rc2.left + 34, rc2.top, rc2.left + 130, rc2.bottom - 1);
    CRect rcName3(rc3.left + 34, rc3.top, rc3.left + 130, rc3.bottom - 1);
    EXPECT_GT(px.CountIn(rcName0, IsReddish), 10);
    EXPECT_GT(px.CountIn(rcName3, IsReddish), 10);
    EXPECT_EQ(0, px.CountIn(rcName2, IsReddish));
    EXPECT_GT(px.CountIn(rcName2, [](COLORREF c) { return IsDark(c); }), 10);

    // The long path ends inside its column, 3 pixels short of its edge.
    int nColRight = 130 + 170;
    Extent path = ExtentOf(px, CRect(130, rc1.top, nColRight, rc1.bottom - 1), [](COLORREF c) { return IsDark(c, 0x80); });
    ASSERT_TRUE(path.Any());
    EXPECT_LT(path.nRight, nColRight - 3);
    EXPECT_GT(path.nRight, nColRight - 15);

    // Drawing learnt the widths, column 0 with its margin from the client edge.
    // A cell beyond the columns has no rectangle: skipped, nothing learnt.
    EXPECT_EQ(1u, list.mapColumnWidth.count(3));
    EXPECT_EQ(0u, list.mapColumnWidth.count(4));
    ASSERT_EQ(1u, list.mapColumnWidth.count(1));
    EXPECT_GT(list.mapColumnWidth[1], 170);
}

// A sort lists the same number of rows again into the rows the list
// control keeps: they draw as new rows, with the new texts, boxes and icons
// and nothing of the old selection or checks.
TEST_F(ListDrawingTest, RelistedRowsDrawAsNewRows)
{
    CListViewCtrlEx list;
    MakeList(list, 2001);
    for (int i = 0; i < 4; ++i)
        list.AddItem(L"old name.jpg", ROW_FLAG_CHECKBOX);
    list.SetCheck(1, true);
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

    list.SendMessage(WM_SETREDRAW, FALSE);
    list.BeginRelist(4);
    list.DeleteAllItems();
    g_mapRowIcon.clear();
    const int kinds[] = { ROW_ICON_FILE, ROW_ICON_FILE, ROW_ICON_DELETED_FOLDER, ROW_ICON_DELETED_FILE };
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(i, list.AddItem(i == 2 ? L"gone folder" : L"new.jpg", ROW_FLAG_CHECKBOX));
        g_mapRowIcon[i] = kinds[i];
    }
    list.SetCheck(3, true);
    list.EndRelist();
    list.SendMessage(WM_SETREDRAW, TRUE);

    CPixels px(480, 300);
    Print(list, px);
    px.Save(L"file_list_relisted.png");
    CRect rc1 = RowRect(list, 1), rc2 = RowRect(list, 2), rc3 = RowRect(list, 3);
    EXPECT_EQ(0xFDFCFBu, px.At(rc2.right - 4, rc2.top + 2)) << "the old selection went with the old rows";
    int nTop = (rc1.Height() - 10) / 2;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(BitmapPixel(list.hCheckBitmap, 10 + x, y), px.At(rc1.left + 3 + x, rc1.top + nTop + y))
                << "row 1 unchecked, " << x << "," << y;
            ASSERT_EQ(BitmapPixel(list.hCheckBitmap, x, y), px.At(rc3.left + 3 + x, rc3.top + nTop + y))
                << "row 3 checked, " << x << "," << y;
        }
    EXPECT_GT(px.CountIn(CRect(rc2.left + 18, rc2.top + 1, rc2.left + 34, rc2.top + 17), IsFolderYellow), 20);
    EXPECT_GT(px.CountIn(CRect(rc2.left + 34, rc2.top, rc2.left + 130, rc2.bottom - 1), IsReddish), 10);
    EXPECT_EQ(0, px.CountIn(CRect(rc1.left + 34, rc1.top, rc1.left + 130, rc1.bottom - 1), IsReddish));
}

TEST_F(ListDrawingTest, DriveRowsShowTheDiskAndGreyText)
{
    CListViewCtrlEx list;
    MakeList(list, 2000);
    list.AddItem(L"E:\\", 0);
    list.SetSubItem(L"1.00 GB", 0, 1);
    CPixels px(480, 300);
    Print(list, px);
    px.Save(L"drive_list.png");
    CRect rc = RowRect(list, 0);
    ASSERT_EQ(53, rc.Height());
    // The disk image at (15, 10), 36x36; nothing of it left of 15.
    CRect rcDisk(rc.left + 15, rc.top + 10, rc.left + 51, rc.top + 46);
    EXPECT_GT(px.CountIn(rcDisk, [](COLORREF c) { return c != 0xFDFCFBu; }), 300);
    EXPECT_EQ(0, px.CountIn(CRect(rc.left, rc.top, rc.left + 15, rc.bottom - 1),
                            [](COLORREF c) { return c != 0xFDFCFBu; }));
    // Grey text starting 35 pixels right of the label's edge, vertically centred.
    Extent text = ExtentOf(px, CRect(rc.left + 52, rc.top, 130, rc.bottom - 1),
                           [](COLORREF c) { return c != 0xFDFCFBu; });
    ASSERT_TRUE(text.Any());
    EXPECT_GE(text.nLeft, rc.left + 35);
    EXPECT_EQ(0, px.CountIn(CRect(rc.left + 52, rc.top, 130, rc.bottom - 1), [](COLORREF c) { return IsDark(c); }));
    EXPECT_NEAR((text.nTop + text.nBottom) / 2, rc.top + rc.Height() / 2, 3);
}

TEST_F(ListDrawingTest, LanguageRowsShowTheirFlagByName)
{
    CListViewCtrlEx list;
    list.bIconByName = 1;
    MakeList(list, 2003);
    CString strFolder;
    ASSERT_TRUE(GetProgramFolder(strFolder));
    // Any image beside the program serves as a flag.
    g_mapLanguageIcon[CString(L"Deutsch")] = strFolder + L"\\img\\existFolder.png";
    g_mapLanguageIcon[CString(L"Nowhere")] = strFolder + L"\\img\\missing.png";
    list.AddItem(L"Deutsch", 0);
    list.AddItem(L"Nowhere", 0);
    list.AddItem(L"English", 0);
    CPixels px(480, 300);
    Print(list, px);
    g_mapLanguageIcon.clear();
    px.Save(L"language_list.png");

    CRect rc0 = RowRect(list, 0), rc1 = RowRect(list, 1), rc2 = RowRect(list, 2);
    ASSERT_EQ(18, rc0.Height());
    CRect rcFlag0(rc0.left + 2, rc0.top + 1, rc0.left + 18, rc0.top + 17);
    EXPECT_GT(px.CountIn(rcFlag0, IsFolderYellow), 20);
    for (const CRect& rc : { rc1, rc2 })
        EXPECT_EQ(0, px.CountIn(CRect(rc.left, rc.top, rc.left + 18, rc.bottom - 1), IsFolderYellow));
    // Every name starts right of the flag's place, flag or none, and no room
    // is left for a disk image.
    for (const CRect& rc : { rc1, rc2 }) {
        Extent text = ExtentOf(px, CRect(rc.left, rc.top, 130, rc.bottom - 1),
                               [](COLORREF c) { return c != 0xFDFCFBu && c != 0xEDECEBu; });
        ASSERT_TRUE(text.Any());
        EXPECT_GE(text.nLeft, rc.left + FLAG_LEFT + FLAG_SIZE + 2);
        EXPECT_LT(text.nLeft, rc.left + 35);
    }
    // The flagged name's first letter lies right of its flag too: the flag's
    // last columns hold nothing but flag and background.
    Extent name0 =
        ExtentOf(px, CRect(rcFlag0.right, rc0.top, 130, rc0.bottom - 1), [](COLORREF c) { return IsDark(c, 0x90); });
    ASSERT_TRUE(name0.Any());
    EXPECT_GE(name0.nLeft, rcFlag0.right + 2);
}

TEST_F(ListDrawingTest, EmptyListShowsItsTextInOneCentredBand)
{
    CListViewCtrlEx list;
    MakeList(list, 2001);
    list.strEmptyText = L"Do not have data";
    CPixels px(480, 300);
    Print(list, px);
    px.Save(L"empty_list.png");
    CRect rcClient = list.GetClientRect();
    Extent text = ExtentOf(px, rcClient, [](COLORREF c) { return IsDark(c, 0x90); });
    ASSERT_TRUE(text.Any());
    EXPECT_GE(text.nTop, 50);
    EXPECT_LT(text.nBottom, 50 + 20);
    EXPECT_NEAR((text.nLeft + text.nRight) / 2, rcClient.Width() / 2, 3);
    EXPECT_EQ(0xFDFCFBu, px.At(5, 5));

    // With one row the text is gone.
    list.AddItem(L"a", ROW_FLAG_CHECKBOX);
    Print(list, px);
    EXPECT_EQ(0, px.CountIn(CRect(100, 50, 380, 70), [](COLORREF c) { return IsDark(c, 0x90); }));
}

TEST_F(ListDrawingTest, HeaderStripSeparatorsAndAlignedTitles)
{
    CListViewCtrlEx list;
    MakeList(list, 2001);
    HWND hHeader = list.header;
    CRect rcHeader = list.header.GetClientRect();
    ASSERT_EQ(25, rcHeader.Height());
    CPixels px(rcHeader.Width(), rcHeader.Height());
    px.Fill(RGB(1, 2, 3));
    ::SendMessageW(hHeader, WM_PRINTCLIENT, (WPARAM)(HDC)px, PRF_CLIENT);
    px.Save(L"header.png");

    // Bitmap 1000's background columns stretched over the whole strip.
    EXPECT_EQ(BitmapPixel(list.header.hBackBitmap, 1, 0), px.At(rcHeader.right - 2, 0));
    EXPECT_EQ(0, px.CountIn(rcHeader, [](COLORREF c) { return c == RGB(1, 2, 3); }));
    // The separator strip over the last 3 pixels of every column, the last included.
    COLORREF crSeparator = BitmapPixel(list.header.hBackBitmap, 4, 10);
    ASSERT_NE(crSeparator, BitmapPixel(list.header.hBackBitmap, 1, 10));
    for (int nRight : { 130, 300, 380, 460 }) {
        EXPECT_EQ(crSeparator, px.At(nRight - 2, 12)) << nRight;
        EXPECT_NE(crSeparator, px.At(nRight - 5, 12)) << nRight;
    }
    // Each title inside its column, a left-aligned one near its left edge,
    // the right-aligned one against its right edge.
    auto dark = [](COLORREF c) { return IsDark(c, 0x60); };
    Extent name = ExtentOf(px, CRect(0, 0, 130, 25), dark);
    Extent size = ExtentOf(px, CRect(300, 0, 380, 25), dark);
    ASSERT_TRUE(name.Any());
    ASSERT_TRUE(size.Any());
    EXPECT_LE(name.nLeft, 2 + 3);
    EXPECT_GE(size.nRight, 380 - 2 - 4);
    EXPECT_LT(size.nRight, 380 - 2);
}
