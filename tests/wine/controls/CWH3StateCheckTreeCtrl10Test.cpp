#include <gtest/gtest.h>

#include "CWH3StateCheckTreeCtrl10.h"
#include "ControlsTestHost.h"

namespace {

const DWORD TREE_STYLE = 0x40011137 | WS_VISIBLE;

class TreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.m_hWnd, nullptr);
        CRect rc(0, 0, 300, 300);
        ASSERT_NE(tree.Create(host, &rc, nullptr, TREE_STYLE, 0, 10004), nullptr);
        tree.InitImageLists();
        hA = Insert(TVI_ROOT, L"DCIM", 0);
        hA1 = Insert(hA, L"100CANON", 0);
        hA2 = Insert(hA, L"101CANON", 2);
        hA2x = Insert(hA2, L"old", 2);
        hB = Insert(TVI_ROOT, L"Music", 0);
        tree.Expand(hA);
        tree.Expand(hA2);
        tree.SelectItem(hB);
        PumpMessages();
    }
    HTREEITEM Insert(HTREEITEM hParent, const WCHAR* pszText, int nImage)
    {
        TVINSERTSTRUCTW tvi = {};
        tvi.hParent = hParent;
        tvi.hInsertAfter = TVI_LAST;
        tvi.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        tvi.item.pszText = const_cast<WCHAR*>(pszText);
        tvi.item.iImage = nImage;
        tvi.item.iSelectedImage = nImage + 1;
        return tree.InsertItem(&tvi);
    }
    CRect TextRect(HTREEITEM h)
    {
        // TVM_GETITEMRECT takes the item in the rectangle's first bytes.
        union {
            RECT rc;
            HTREEITEM hItem;
        } u = {};
        u.hItem = h;
        tree.SendMessage(TVM_GETITEMRECT, TRUE, (LPARAM)&u.rc);
        return CRect(u.rc);
    }
    // A point on the item's state icon, found by hit-testing its row.
    POINT BoxPoint(HTREEITEM h)
    {
        CRect rc = TextRect(h);
        int y = (rc.top + rc.bottom) / 2;
        for (int x = 0; x < rc.left; ++x) {
            TVHITTESTINFO hti = {};
            hti.pt = { x, y };
            if (tree.HitTest(&hti) == h && hti.flags == TVHT_ONITEMSTATEICON)
                return { x + 4, y };
        }
        ADD_FAILURE() << "no state icon";
        return { 0, 0 };
    }
    void ClickBox(HTREEITEM h, bool bDouble = false)
    {
        POINT pt = BoxPoint(h);
        PostClick(tree, pt.x, pt.y, bDouble);
    }
    std::string States()
    {
        std::string s;
        for (HTREEITEM h : { hA, hA1, hA2, hA2x, hB })
            s += char('0' + tree.GetCheckState(h));
        return s;
    }
    HTREEITEM Caret() { return tree.GetNextItem(nullptr, TVGN_CARET); }

    CControlsHost& host = SharedHost();
    CWH3StateCheckTreeCtrl10 tree;
    HTREEITEM hA = nullptr, hA1 = nullptr, hA2 = nullptr, hA2x = nullptr, hB = nullptr;
};

} // namespace

TEST_F(TreeTest, ImageListsAndNewItemsUnchecked)
{
    ASSERT_NE(nullptr, tree.hStateImageList);
    ASSERT_NE(nullptr, tree.hNormalImageList);
    EXPECT_EQ(4, ::ImageList_GetImageCount(tree.hStateImageList));
    EXPECT_EQ(9, ::ImageList_GetImageCount(tree.hNormalImageList));  // Drives.bmp beside the program
    EXPECT_EQ(tree.hStateImageList, (HIMAGELIST)tree.SendMessage(TVM_GETIMAGELIST, TVSIL_STATE));
    EXPECT_EQ(tree.hNormalImageList, (HIMAGELIST)tree.SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL));
    EXPECT_EQ("11111", States());
}

namespace {

// The bitmap that holds an image list's images: a GDI object, whose
// handle names nothing once the list is destroyed.
HBITMAP ImagesOf(HIMAGELIST hList)
{
    IMAGEINFO info = {};
    return hList && ::ImageList_GetImageInfo(hList, 0, &info) ? info.hbmImage : nullptr;
}

} // namespace

TEST(TreeImageLists, EveryListGoesWithTheTreeAndNoneTwice)
{
    CControlsHost& host = SharedHost();
    HBITMAP hbmTreeOwn = nullptr, hbmState = nullptr, hbmNormal = nullptr;
    {
        CWH3StateCheckTreeCtrl10 tree;
        CRect rc(0, 0, 200, 200);
        ASSERT_NE(tree.Create(host, &rc, nullptr, TREE_STYLE, 0, 10005), nullptr);
        // The list the tree makes for its check boxes: Windows makes it when
        // the tree is created with them, Wine only once the style is set
        // again afterwards.
        if (!tree.SendMessage(TVM_GETIMAGELIST, TVSIL_STATE)) {
            ::SetWindowLongW(tree, GWL_STYLE, LONG(TREE_STYLE & ~TVS_CHECKBOXES));
            ::SetWindowLongW(tree, GWL_STYLE, LONG(TREE_STYLE));
        }
        hbmTreeOwn = ImagesOf((HIMAGELIST)tree.SendMessage(TVM_GETIMAGELIST, TVSIL_STATE));
        ASSERT_EQ(OBJ_BITMAP, ::GetObjectType(hbmTreeOwn));
        tree.InitImageLists();
        hbmState = ImagesOf(tree.hStateImageList);
        hbmNormal = ImagesOf(tree.hNormalImageList);
        EXPECT_EQ(0u, ::GetObjectType(hbmTreeOwn)) << "the tree's own list is left behind";
        ASSERT_EQ(OBJ_BITMAP, ::GetObjectType(hbmState));
        ASSERT_EQ(OBJ_BITMAP, ::GetObjectType(hbmNormal));
        // The window's end leaves the lists to the control, which destroys them.
        tree.DestroyWindow();
        EXPECT_EQ(OBJ_BITMAP, ::GetObjectType(hbmState));
        EXPECT_EQ(OBJ_BITMAP, ::GetObjectType(hbmNormal));
    }
    EXPECT_EQ(0u, ::GetObjectType(hbmState));
    EXPECT_EQ(0u, ::GetObjectType(hbmNormal));
}

TEST_F(TreeTest, BoxClicksPropagateWithoutSelecting)
{
    ClickBox(hA1);
    EXPECT_EQ("32111", States());
    EXPECT_EQ(hB, Caret());  // the press on a box does not select
    EXPECT_EQ(1u, host.Count(WM_TREE_FOLDER_CLICK));
    EXPECT_EQ(1u, host.vecNotifyCodes.size());
    EXPECT_FALSE(tree.IsItemChecked(hA));  // partly checked

    ClickBox(hA2);
    EXPECT_EQ("22221", States());
    EXPECT_TRUE(tree.IsItemChecked(hA));

    ClickBox(hA2x);  // the only checked child of a folder becomes unchecked
    EXPECT_EQ("32111", States());

    ClickBox(hA);  // partly checked: the whole subtree is checked
    EXPECT_EQ("22221", States());
    ClickBox(hA);
    EXPECT_EQ("11111", States());
    EXPECT_EQ(5u, host.Count(WM_TREE_FOLDER_CLICK));
    EXPECT_EQ(5u, host.vecNotifyCodes.size());
    // Each toggle names its item, for the main window to tick its files.
    EXPECT_EQ((std::vector<HTREEITEM>{hA1, hA2, hA2x, hA, hA}), host.vecToggledItems);
}

TEST_F(TreeTest, LabelClickSelectsAndDoubleClickOnBoxTogglesTwice)
{
    CRect rc = TextRect(hA1);
    PostClick(tree, rc.left + 5, (rc.top + rc.bottom) / 2);
    EXPECT_EQ(hA1, Caret());
    EXPECT_EQ("11111", States());
    EXPECT_EQ(1u, host.Count(WM_TREE_FOLDER_CLICK));
    EXPECT_EQ(0u, host.vecNotifyCodes.size());

    ClickBox(hB, true);
    EXPECT_EQ("11111", States());
    EXPECT_EQ(3u, host.Count(WM_TREE_FOLDER_CLICK));
    EXPECT_EQ(2u, host.vecNotifyCodes.size());
}

TEST_F(TreeTest, SpaceTogglesTheCaretItem)
{
    tree.SelectItem(hA2);
    tree.SetFocus();
    PostKey(tree, VK_SPACE);
    EXPECT_EQ("31221", States());
    EXPECT_EQ((std::vector<HTREEITEM>{hA2}), host.vecToggledItems);
    PostKey(tree, VK_SPACE);
    EXPECT_EQ("11111", States());

    // Without a caret item Space is the tree control's own.
    tree.SendMessage(TVM_SELECTITEM, TVGN_CARET, 0);
    ASSERT_EQ(nullptr, Caret());
    PostKey(tree, VK_SPACE);
    EXPECT_EQ("11111", States());
    EXPECT_EQ(2u, host.vecNotifyCodes.size());

    // A tree the user cannot see changes no box.
    tree.SelectItem(hA2);
    tree.ShowWindow(SW_HIDE);
    PostKey(tree, VK_SPACE);
    EXPECT_EQ("11111", States());
    EXPECT_EQ(2u, host.vecNotifyCodes.size());
}

TEST_F(TreeTest, DrawsBoxesAndFolderImages)
{
    ClickBox(hA2);
    CRect rcClient = tree.GetClientRect();
    CPixels px(rcClient.Width(), rcClient.Height());
    px.Fill(RGB(255, 255, 255));
    tree.SendMessage(WM_PRINTCLIENT, (WPARAM)(HDC)px, PRF_CLIENT | PRF_ERASEBKGND);
    px.Save(L"tree.png");

    // The box of a checked item differs from an unchecked one, and both
    // show something.
    auto box = [&](HTREEITEM h) {
        POINT pt = BoxPoint(h);
        return CRect(pt.x - 4, pt.y - 6, pt.x + 10, pt.y + 7);
    };
    auto ink = [](COLORREF c) { return c != RGB(255, 255, 255); };
    EXPECT_GT(px.CountIn(box(hA1), ink), 10);
    int nUnchecked = px.CountIn(box(hA1), [](COLORREF c) { return IsDark(c, 0x60); });
    int nChecked = px.CountIn(box(hA2), [](COLORREF c) { return IsDark(c, 0x60); });
    EXPECT_GT(nChecked, nUnchecked);

    // Folder images from Drives.bmp between the box and the text: image 0
    // is a yellow folder, image 2 (a missing folder) a grey one.
    CRect rcText = TextRect(hA1);
    CRect rcImage(rcText.left - 18, rcText.top, rcText.left, rcText.bottom);
    auto yellow = [](COLORREF c) { return GetRValue(c) > 0xC0 && GetGValue(c) > 0x90 && GetBValue(c) < 0x80; };
    EXPECT_GT(px.CountIn(rcImage, yellow), 20);
    CRect rcText2 = TextRect(hA2x);
    EXPECT_EQ(0, px.CountIn(CRect(rcText2.left - 18, rcText2.top, rcText2.left, rcText2.bottom), yellow));
}
