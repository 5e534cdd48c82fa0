#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "KitTestDialog.h"
#include "ScreenPixels.h"

namespace {

class BkDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadKitTables();
        hHost = MakeHostWindow(900, 700);
        ASSERT_NE(hHost, nullptr);
    }
    void TearDown() override { ::DestroyWindow(hHost); }
    // The main layout as a panel with a list in its drive list's place,
    // created hidden and without a place: the kit shows and places it.
    HWND OpenMainWithList(CKitTestDialog& dlg)
    {
        HWND hList = nullptr;
        dlg.fnInit = [&hList](CKitTestDialog& d) {
            hList = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 0, 0, d.GetView(),
                                      (HMENU)(UINT_PTR)2000, ::GetModuleHandleW(nullptr), nullptr);
        };
        HWND hPanel = dlg.CreateChild(hHost);
        dlg.fnInit = nullptr;
        return hPanel ? hList : nullptr;
    }
    bool IsShown(HWND h) { return (::GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0; }
    HWND hHost = nullptr;
};

} // namespace

TEST_F(BkDialogTest, ChildPanelSitsInItsParentAndReportsClicks)
{
    CKitTestDialog panel(104);
    HWND hPanel = panel.CreateChild(hHost);
    ASSERT_NE(hPanel, nullptr);
    EXPECT_EQ(::GetParent(hPanel), hHost);
    EXPECT_TRUE(::GetWindowLongPtrW(hPanel, GWL_STYLE) & WS_CHILD);
    HWND hView = ::GetDlgItem(hPanel, 1000);
    ASSERT_EQ(hView, panel.GetView().m_hWnd);
    CRect rc = panel.GetClientRect();
    EXPECT_EQ(rc.Width(), 204);
    EXPECT_EQ(rc.Height(), 55);

    // Anywhere on the panel is its button 202; text 168 does not take clicks.
    panel.ClickItem(168);
    EXPECT_EQ(panel.Count(BKNM_MOUSE_ENTER), 1u);
    EXPECT_EQ(panel.Count(BKNM_COMMAND, 202), 1u);
    panel.GetView().SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(panel.Count(BKNM_MOUSE_LEAVE), 1u);
    EXPECT_EQ(panel.GetView().Layout().FindItem(202)->dwState & (BKIS_HOVER | BKIS_PUSHED), 0u);

    CKitTestDialog missing(4242);
    EXPECT_EQ(missing.CreateChild(hHost), nullptr);
}

TEST_F(BkDialogTest, ItemsTabsAndRealWindowsByMessages)
{
    CKitTestDialog dlg(103);
    HWND hList = OpenMainWithList(dlg);
    ASSERT_NE(hList, nullptr);
    CRect rcClient = dlg.GetClientRect();
    EXPECT_EQ(rcClient.Width(), 800);
    EXPECT_EQ(rcClient.Height(), 540);
    EXPECT_TRUE(IsShown(hList));
    KRect rcItem = dlg.GetView().Layout().FindItem(2000)->rcBox;
    CRect rcList;
    ::GetWindowRect(hList, &rcList);
    ::MapWindowPoints(nullptr, dlg.GetView(), (POINT*)&rcList, 2);
    EXPECT_EQ(rcList.left, rcItem.left);
    EXPECT_EQ(rcList.bottom, rcItem.bottom);

    // Hiding the list's container hides the window; a new pos moves it.
    ASSERT_TRUE(dlg.SetItemVisible(252, FALSE));
    EXPECT_FALSE(IsShown(hList));
    ASSERT_TRUE(dlg.SetItemAttribute(252, "pos", "10,100,310,300"));
    ASSERT_TRUE(dlg.SetItemVisible(252, TRUE));
    EXPECT_TRUE(IsShown(hList));
    ::GetWindowRect(hList, &rcList);
    ::MapWindowPoints(nullptr, dlg.GetView(), (POINT*)&rcList, 2);
    EXPECT_EQ(rcList.Width(), 300 - 2); // the frame's x-margin on each side
    EXPECT_EQ(rcList.Height(), 200 - 2);

    // Clicks: the minimise button, the check box (toggles), the refresh text.
    dlg.ClickItem(110);
    dlg.ClickItem(205);
    EXPECT_EQ(dlg.Count(BKNM_COMMAND, 110), 1u);
    EXPECT_EQ(dlg.Count(BKNM_COMMAND, 205), 1u);
    ASSERT_TRUE(dlg.SetItemVisible(254, FALSE));
    ASSERT_TRUE(dlg.SetItemVisible(253, TRUE));
    EXPECT_FALSE(IsShown(hList));
    dlg.ClickItem(2696);
    EXPECT_EQ(dlg.GetItemCheck(2696), TRUE);
    dlg.ClickItem(2696);
    EXPECT_EQ(dlg.GetItemCheck(2696), FALSE);
    EXPECT_EQ(dlg.Count(BKNM_COMMAND, 2696), 2u);

    // Tabs: a veto keeps the page; a click on the second tab changes it.
    const CBkItem* pTabs = dlg.GetView().Layout().FindItem(120);
    KRect rcTab = dlg.GetView().Layout().TabRect(*pTabs, 1);
    LPARAM lTab = MAKELPARAM(rcTab.left + 10, rcTab.top + 10);
    dlg.bVetoTabs = true;
    dlg.ClickAt(lTab);
    EXPECT_EQ(pTabs->nCurSel, 0);
    dlg.bVetoTabs = false;
    dlg.ClickAt(lTab);
    EXPECT_EQ(pTabs->nCurSel, 1);
    EXPECT_EQ(dlg.Count(BKNM_TAB_SELCHANGE, 1), 2u);
    EXPECT_EQ(dlg.SetTabCurSel(120, 1), TRUE);
    EXPECT_EQ(dlg.SetTabCurSel(120, 2), FALSE);
    EXPECT_EQ(dlg.SetTabCurSel(120, 0), TRUE);

    // Esc, Enter and WM_CLOSE become items 2 and 1, which this layout lacks.
    dlg.SendMessage(WM_CLOSE);
    EXPECT_EQ(dlg.Count(BKNM_COMMAND, 2), 1u);
    EXPECT_TRUE(dlg.IsWindow());
}

TEST_F(BkDialogTest, ModalRunEndsWithTheClickedButtonsResult)
{
    struct {
        UINT uButton;
        INT_PTR nResult;
    } cases[] = { { 210, 1 }, { 211, 2 } };
    for (const auto& c : cases) {
        CKitTestDialog dlg(108);
        bool bOwnerDisabled = false;
        dlg.fnInit = [&](CKitTestDialog& d) { d.PostMessage(WM_APP); };
        dlg.fnApp = [&](CKitTestDialog& d) {
            bOwnerDisabled = !::IsWindowEnabled(hHost);
            d.ClickItem(c.uButton);
            if (d.Count(BKNM_COMMAND, c.uButton))
                d.EndDialog(c.nResult == 1 ? 1 : 2);
        };
        EXPECT_EQ(dlg.DoModal(hHost), c.nResult);
        EXPECT_TRUE(bOwnerDisabled);
        EXPECT_TRUE(::IsWindowEnabled(hHost));
        EXPECT_FALSE(dlg.IsWindow());
    }
}

TEST_F(BkDialogTest, ModalRunPassesQuitOnAndGivesTheOwnerBackFirst)
{
    CKitTestDialog dlg(108);
    dlg.fnInit = [&](CKitTestDialog& d) { d.PostMessage(WM_APP); };
    dlg.fnApp = [&](CKitTestDialog&) { ::PostQuitMessage(7); };
    dlg.DoModal(hHost);
    EXPECT_TRUE(dlg.bOwnerEnabledAtDestroy);
    EXPECT_TRUE(::IsWindowEnabled(hHost));
    EXPECT_FALSE(dlg.IsWindow());
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(CKitTestDialog(4242).DoModal(hHost), -1);
}

namespace {

// The view painted whole into a 32-bit DIB, one 0x00RRGGBB a pixel.
std::vector<DWORD> PaintedView(CBkDialogView& view)
{
    CRect rc = view.GetClientRect();
    CClientDc screen(view);
    CMemoryDc mem(screen, rc.Width(), rc.Height());
    view.SendMessage(WM_PRINTCLIENT, (WPARAM)(HDC)mem, PRF_CLIENT);
    ::GdiFlush();
    std::vector<DWORD> vec(mem.Bits(), mem.Bits() + size_t(rc.Width()) * size_t(rc.Height()));
    for (DWORD& px : vec)
        px &= 0xFFFFFF;
    return vec;
}

// What the view draws at a point.
COLORREF PaintedPixel(CBkDialogView& view, int x, int y)
{
    return PaintedView(view)[size_t(y) * size_t(view.GetClientRect().Width()) + size_t(x)];
}

UINT g_uRealWndPosFlags = 0;
WNDPROC g_pfnListProc = nullptr;

LRESULT CALLBACK RecordingListProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_WINDOWPOSCHANGING)
        g_uRealWndPosFlags |= ((WINDOWPOS*)lParam)->flags;
    return ::CallWindowProcW(g_pfnListProc, hWnd, uMsg, wParam, lParam);
}

} // namespace

TEST_F(BkDialogTest, OnlyResizableLayersGetAFrameToDragAndAMinimiseBox)
{
    struct {
        UINT uLayout;
        bool bResize;
    } cases[] = { { 108, false }, { 103, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uLayout);
        CKitTestDialog dlg(c.uLayout);
        LONG_PTR nStyle = 0;
        std::vector<LRESULT> vecHits, vecViewHits;
        LRESULT nMaximisedHit = 0;
        dlg.fnInit = [&](CKitTestDialog& d) { d.PostMessage(WM_APP); };
        dlg.fnApp = [&](CKitTestDialog& d) {
            nStyle = d.GetStyle();
            CRect rc = d.GetWindowRect();
            int xMid = (rc.left + rc.right) / 2, yMid = (rc.top + rc.bottom) / 2;
            const POINT pts[] = { { rc.left, yMid },          { rc.right - 1, yMid },     { xMid, rc.top + 2 },
                                  { xMid, rc.bottom - 3 },    { rc.left + 1, rc.top + 1 }, { rc.right - 2, rc.top },
                                  { rc.left, rc.bottom - 1 }, { rc.right - 4, rc.bottom - 4 }, { xMid, yMid } };
            for (POINT pt : pts) {
                vecHits.push_back(d.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
                vecViewHits.push_back(d.GetView().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
            }
            if (c.bResize) {
                d.ShowWindow(SW_MAXIMIZE);
                CRect rcMax = d.GetWindowRect();
                nMaximisedHit = d.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rcMax.left, (rcMax.top + rcMax.bottom) / 2));
            }
            d.EndDialog(2);
        };
        ASSERT_EQ(dlg.DoModal(hHost), 2);
        const LONG_PTR RESIZE_STYLES = WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
        EXPECT_EQ(nStyle & RESIZE_STYLES, c.bResize ? RESIZE_STYLES : 0);
        ASSERT_EQ(vecHits.size(), 9u);
        const LRESULT EDGES[] = { HTLEFT,     HTRIGHT,    HTTOP,        HTBOTTOM,     HTTOPLEFT,
                                  HTTOPRIGHT, HTBOTTOMLEFT, HTBOTTOMRIGHT, HTCLIENT };
        for (size_t i = 0; i < vecHits.size(); ++i) {
            EXPECT_EQ(vecHits[i], c.bResize ? EDGES[i] : HTCLIENT) << i;
            // The view covering the dialog lets its edges through.
            EXPECT_EQ(vecViewHits[i], c.bResize && EDGES[i] != HTCLIENT ? HTTRANSPARENT : HTCLIENT) << i;
        }
        if (c.bResize) {
            EXPECT_EQ(nMaximisedHit, HTCLIENT);
        }
    }
}

TEST_F(BkDialogTest, HeldButtonPaintsPushedAlsoWithThePointerOffIt)
{
    // An image button and a button container with a stretched skin.
    struct {
        UINT uLayout;
        UINT uButton;
        int dx, dy; // a point of the button's face, away from its text or glyph
    } cases[] = { { 103, 110, 3, 3 }, { 105, 203, 7, 4 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uButton);
        CKitTestDialog dlg(c.uLayout);
        ASSERT_NE(dlg.CreateChild(hHost), nullptr);
        CBkDialogView& view = dlg.GetView();
        KRect rc = view.Layout().FindItem((int)c.uButton)->rcBox;
        int x = rc.left + c.dx, y = rc.top + c.dy;
        LPARAM lOn = dlg.ItemPoint(c.uButton);
        LPARAM lOff = MAKELPARAM(2, view.GetClientRect().Height() / 2);
        COLORREF crNormal = PaintedPixel(view, x, y);
        view.SendMessage(WM_MOUSEMOVE, 0, lOn);
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lOn);
        COLORREF crPushed = PaintedPixel(view, x, y);
        EXPECT_NE(crPushed, crNormal);
        view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, lOff);
        EXPECT_EQ(PaintedPixel(view, x, y), crPushed);
        view.SendMessage(WM_LBUTTONUP, 0, lOff);
        EXPECT_EQ(PaintedPixel(view, x, y), crNormal);
        EXPECT_EQ(dlg.Count(BKNM_COMMAND, c.uButton), 0u);
    }
}

TEST_F(BkDialogTest, ANewBaseFontRemakesEveryFontFromIt)
{
    auto Font = [](WORD wWord) {
        LOGFONTW lf = {};
        ::GetObjectW(CBkFontPool::GetFont(wWord), sizeof(lf), &lf);
        return lf;
    };
    EXPECT_EQ(Font(0x0204).lfHeight, -14);
    CBkFontPool::SetDefaultFont(L"Arial", -20);
    LOGFONTW lf = Font(0x0204);
    EXPECT_EQ(lf.lfHeight, -22);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_STREQ(lf.lfFaceName, L"Arial");
    EXPECT_EQ(Font(0).lfHeight, -20);
    CBkFontPool::SetDefaultFont(L"tahoma", -12);
    EXPECT_EQ(Font(0x0204).lfHeight, -14);
    EXPECT_STREQ(Font(0x0204).lfFaceName, L"tahoma");
}

TEST_F(BkDialogTest, RealControlsMoveWithoutRedrawingAndTheirBoxesRepaint)
{
    CKitTestDialog dlg(103);
    HWND hList = OpenMainWithList(dlg);
    ASSERT_NE(hList, nullptr);
    ::ShowWindow(hHost, SW_SHOWNOACTIVATE);
    dlg.ShowWindow(SW_SHOW);
    ::RedrawWindow(hHost, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_FALSE(::GetUpdateRect(hList, nullptr, FALSE));
    g_pfnListProc = (WNDPROC)::SetWindowLongPtrW(hList, GWLP_WNDPROC, (LONG_PTR)RecordingListProc);

    struct {
        const char* pszName;
        const char* pszValue;
    } steps[] = { { "pos", "10,100,310,300" }, { "show", "0" }, { "show", "1" } };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.pszName);
        g_uRealWndPosFlags = 0;
        KRect rcOld = dlg.GetView().Layout().FindItem(252)->rcBox;
        ASSERT_TRUE(dlg.SetItemAttribute(252, s.pszName, s.pszValue));
        KRect rcNew = dlg.GetView().Layout().FindItem(252)->rcBox;
        EXPECT_TRUE(g_uRealWndPosFlags & SWP_NOREDRAW);
        // The view repaints the old and the new box, and the control with it.
        CRect rcUpdate;
        EXPECT_TRUE(::GetUpdateRect(dlg.GetView(), &rcUpdate, FALSE));
        EXPECT_TRUE(rcUpdate.left <= rcOld.left && rcUpdate.left <= rcNew.left);
        EXPECT_TRUE(rcUpdate.bottom >= rcOld.bottom && rcUpdate.bottom >= rcNew.bottom);
        EXPECT_EQ(::GetUpdateRect(hList, nullptr, FALSE), ::IsWindowVisible(hList));
        ::RedrawWindow(hHost, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    ::SetWindowLongPtrW(hList, GWLP_WNDPROC, (LONG_PTR)g_pfnListProc);
}

namespace {

// The tooltip window that has the view as its tool.
HWND TipOf(HWND hView)
{
    struct Find {
        HWND hView;
        HWND hTip;
    } find = {hView, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND h, LPARAM l) -> BOOL {
        Find& f = *(Find*)l;
        WCHAR sz[64] = {};
        ::GetClassNameW(h, sz, 64);
        TTTOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        ti.hwnd = f.hView;
        ti.uId = (UINT_PTR)f.hView;
        if (lstrcmpiW(sz, TOOLTIPS_CLASSW) == 0 && ::SendMessageW(h, TTM_GETTOOLINFOW, 0, (LPARAM)&ti))
            f.hTip = h;
        return f.hTip == nullptr;
    }, (LPARAM)&find);
    return find.hTip;
}

} // namespace

// An item's tip shows when the pointer rests on the item: the view passes
// the mouse on to its tooltip.
TEST_F(BkDialogTest, ItemTipShowsWhenThePointerRestsOnTheItem)
{
    // Topmost in a corner of the screen, so that the pointer is over this
    // window whatever other test programs show meanwhile.
    ::SetWindowPos(hHost, HWND_TOPMOST, 900, 700, 400, 200, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CKitTestDialog panel(104);
    HWND hPanel = panel.CreateChild(hHost);
    ASSERT_NE(hPanel, nullptr);
    ::ShowWindow(hPanel, SW_SHOWNOACTIVATE);
    HWND hView = panel.GetView();
    HWND hTip = TipOf(hView);
    ASSERT_NE(hTip, nullptr);
    ASSERT_TRUE(panel.SetItemAttribute(202, "tip", "Scan this drive"));
    LPARAM lPoint = panel.ItemPoint(202);
    POINT pt = {(short)LOWORD(lPoint), (short)HIWORD(lPoint)};
    ::ClientToScreen(hView, &pt);
    ::SetCursorPos(pt.x, pt.y);
    ::PostMessageW(hView, WM_MOUSEMOVE, 0, lPoint);
    for (int i = 0; i < 250 && !::IsWindowVisible(hTip); ++i) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(20);
    }
    ASSERT_TRUE(::IsWindowVisible(hTip));
    WCHAR sz[64] = {};
    TTTOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = hView;
    ti.uId = (UINT_PTR)hView;
    ti.lpszText = sz;
    ::SendMessageW(hTip, TTM_GETTEXTW, 64, (LPARAM)&ti);
    EXPECT_STREQ(L"Scan this drive", sz);
}

// The drive page's picture keeps to its place above "Refresh Disk List":
// neither the link's icon nor its text, also a longer translation of it,
// lies under the picture, at the layout's size and maximised.
TEST_F(BkDialogTest, DrivePagePictureEndsAboveTheRefreshLink)
{
    CKitTestDialog dlg(103);
    ASSERT_NE(OpenMainWithList(dlg), nullptr);
    auto overlap = [](const KRect& a, const KRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    const CBkLayout& layout = dlg.GetView().Layout();
    for (const WCHAR* pszLink : { L"Refresh Disk List", L"Laufwerksliste aktualisieren" }) {
        for (SIZE size : { SIZE{ 800, 540 }, SIZE{ 1000, 700 } }) {
            ASSERT_TRUE(dlg.SetItemText(205, pszLink));
            dlg.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
            KRect rcPicture = layout.FindItem(251)->rcBox;
            KRect rcIcon = layout.FindItem(250)->rcBox;
            KRect rcLink = layout.FindItem(205)->rcBox;
            KRect rcPage = layout.FindItem(254)->rcBox;
            EXPECT_EQ(rcPicture.Width(), 142);
            EXPECT_GT(rcPicture.Height(), 80) << "the picture is there";
            EXPECT_GT(rcLink.Width(), 60);
            EXPECT_GT(rcLink.Height(), 8);
            EXPECT_FALSE(overlap(rcPicture, rcLink)) << rcPicture.bottom << " below " << rcLink.top;
            EXPECT_FALSE(overlap(rcPicture, rcIcon)) << rcPicture.bottom << " below " << rcIcon.top;
            EXPECT_LE(rcPicture.bottom, std::min(rcLink.top, rcIcon.top));
            EXPECT_LE(rcPicture.right, rcPage.right);
        }
    }
}

// The confirmation box's body is one white panel inside a thin blue
// border, also where its band is shorter than the frame image's top part;
// the question's white box lies inside it.
TEST_F(BkDialogTest, ConfirmationBodyIsOnePanelInsideAThinBorder)
{
    CKitTestDialog dlg(108);
    ASSERT_NE(dlg.CreateChild(hHost), nullptr);
    const DWORD BORDER = 0x2A6FC4, PANEL = 0xFFFFFF;
    struct {
        int x, y;
        DWORD dwRgb;
    } probes[] = {
        { 0, 60, BORDER },   { 339, 60, BORDER }, { 200, 134, BORDER }, // left, right, bottom
        { 1, 100, PANEL },   { 30, 100, PANEL },  { 338, 100, PANEL },  // inside the border
        { 330, 60, PANEL },  { 310, 110, PANEL },                       // beside and in the question's box
    };
    for (const auto& p : probes)
        EXPECT_EQ(PaintedPixel(dlg.GetView(), p.x, p.y), p.dwRgb) << p.x << "," << p.y;
}

// "Only display deleted files", disabled after an Unformatting Scan, is
// drawn disabled: a grey frame and tick in a grey box and a grey caption,
// none of the blue and black of the box that takes clicks; enabled again,
// it is drawn as before.
TEST_F(BkDialogTest, ADisabledCheckIsDrawnGrey)
{
    CKitTestDialog dlg(103);
    ASSERT_NE(dlg.CreateChild(hHost), nullptr);
    dlg.SetItemVisible(254, FALSE);
    dlg.SetItemVisible(253, TRUE);
    CBkDialogView& view = dlg.GetView();
    const int ID_ONLY_DELETED = 2899;
    ASSERT_TRUE(dlg.SetItemCheck(ID_ONLY_DELETED, TRUE));
    KRect rc = view.Layout().FindItem(ID_ONLY_DELETED)->rcBox;
    const int cx = view.GetClientRect().Width();
    const int yBox = rc.top + (rc.Height() - BK_CHECK_BOX_SIZE) / 2;
    struct Seen {
        DWORD dwFrame, dwInside;
        int nBlue, nGreyTick, nBlack;
    };
    auto look = [&] {
        std::vector<DWORD> px = PaintedView(view);
        auto at = [&](int x, int y) { return px[size_t(y) * size_t(cx) + size_t(x)]; };
        Seen seen = { at(rc.left, yBox + 6), at(rc.left + 2, yBox + 2), 0, 0, 0 };
        for (int y = yBox; y < yBox + BK_CHECK_BOX_SIZE; ++y)
            for (int x = rc.left; x < rc.left + BK_CHECK_BOX_SIZE; ++x) {
                seen.nBlue += at(x, y) == 0x1E6AC8;
                seen.nGreyTick += at(x, y) == 0xA8AEB8;
            }
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left + BK_CHECK_CAPTION_LEFT; x < rc.right; ++x)
                seen.nBlack += at(x, y) == 0;
        return seen;
    };
    const Seen enabled = look();
    EXPECT_EQ(0x8A95A5u, enabled.dwFrame);
    EXPECT_EQ(0xFFFFFFu, enabled.dwInside);
    EXPECT_GT(enabled.nBlue, 0);
    EXPECT_GT(enabled.nBlack, 0);
    ASSERT_TRUE(dlg.DisableItem(ID_ONLY_DELETED));
    const Seen disabled = look();
    EXPECT_EQ(0xC4C9D0u, disabled.dwFrame);
    EXPECT_EQ(0xF0F1F3u, disabled.dwInside);
    EXPECT_EQ(0, disabled.nBlue);
    EXPECT_GT(disabled.nGreyTick, 0);
    EXPECT_EQ(0, disabled.nBlack) << "the caption is drawn black";
    ASSERT_TRUE(dlg.EnableItem(ID_ONLY_DELETED));
    const Seen again = look();
    EXPECT_EQ(enabled.dwFrame, again.dwFrame);
    EXPECT_EQ(enabled.nBlue, again.nBlue);
}

// A text that changes repaints all it drew before: every pixel where the
// old drawing and the new one differ lies in what the change invalidated,
// so the screen keeps nothing of the old text (a longer translation's last
// letters beside a shorter one).
TEST_F(BkDialogTest, AChangedTextLeavesNothingOfItsOldDrawing)
{
    CKitTestDialog dlg(103);
    ASSERT_NE(dlg.CreateChild(hHost), nullptr);
    ::ShowWindow(hHost, SW_SHOWNOACTIVATE);
    dlg.ShowWindow(SW_SHOW);
    dlg.SetItemVisible(254, FALSE);
    dlg.SetItemVisible(253, TRUE);
    CBkDialogView& view = dlg.GetView();
    const int cx = view.GetClientRect().Width();
    struct {
        UINT uId;
        const WCHAR* pszOld;
        const WCHAR* pszNew;
    } cases[] = {
        { 131, L"[ La r\u00E9cup\u00E9ration de donn\u00E9es USB en toute simplicit\u00E9 ]",
          L"[ USB Drive Data Recovery Made Easy ]" },
        { 2696, L"Tout s\u00E9lectionner", L"Check All" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uId);
        ASSERT_TRUE(dlg.SetItemText(c.uId, c.pszOld));
        std::vector<DWORD> vecOld = PaintedView(view);
        ::ValidateRect(view, nullptr);
        ASSERT_TRUE(dlg.SetItemText(c.uId, c.pszNew));
        CRgnObj rgn(::CreateRectRgn(0, 0, 0, 0));
        ::GetUpdateRgn(view, rgn, FALSE);
        std::vector<DWORD> vecNew = PaintedView(view);
        ASSERT_EQ(vecOld.size(), vecNew.size());
        int nStale = 0, nRightmost = -1;
        for (size_t i = 0; i < vecOld.size(); ++i) {
            int x = int(i % size_t(cx)), y = int(i / size_t(cx));
            if (vecOld[i] != vecNew[i] && !::PtInRegion(rgn, x, y)) {
                ++nStale;
                nRightmost = std::max(nRightmost, x);
            }
        }
        EXPECT_EQ(nStale, 0) << "old pixels left up to x " << nRightmost;
        ::ValidateRect(view, nullptr);
    }
}

// A real control that comes up with its page paints its frame too: the
// file list's scroll bar, on the results page, shows none of the drive
// page's picture that lay there before.
TEST_F(BkDialogTest, ARealControlThatComesUpPaintsItsFrame)
{
    // On top of other test programs' windows, so that the screen shows it.
    ::SetWindowPos(hHost, HWND_TOPMOST, 0, 0, 900, 700, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CKitTestDialog dlg(103);
    HWND hFiles = nullptr;
    dlg.fnInit = [&hFiles](CKitTestDialog& d) {
        hFiles = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 0, 0, d.GetView(),
                                   (HMENU)(UINT_PTR)2001, ::GetModuleHandleW(nullptr), nullptr);
        // The file list's columns: wider together than the list.
        const int widths[] = { 130, 170, 80, 80, 80 };
        for (int i = 0; i < 5; ++i) {
            LVCOLUMNW col = {};
            col.mask = LVCF_WIDTH | LVCF_TEXT;
            col.cx = widths[i];
            col.pszText = const_cast<WCHAR*>(L"Name");
            ::SendMessageW(hFiles, LVM_INSERTCOLUMNW, i, (LPARAM)&col);
        }
    };
    ASSERT_NE(dlg.CreateChild(hHost), nullptr);
    dlg.ShowWindow(SW_SHOW);
    HWND hView = dlg.GetView();
    // The list's scroll bar is its bottom rows; under them, on the drive
    // page, the magnifier's blue.
    KRect rcList = dlg.GetView().Layout().FindItem(2001)->rcBox;
    int cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    auto barShowsPicture = [&]() {
        return CScreenPixels(hView, rcList.left, rcList.bottom - cyBar, rcList.Width(), cyBar).Has(0x2D7BD8, 16);
    };
    auto waitFor = [](const std::function<bool()>& fn) {
        for (int i = 0; i < 150; ++i) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
            if (fn())
                return true;
            ::Sleep(20);
        }
        return false;
    };
    ::RedrawWindow(hHost, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ASSERT_TRUE(waitFor(barShowsPicture)) << "the drive page's picture lies where the scroll bar comes";

    dlg.SetItemVisible(254, FALSE);
    dlg.SetItemVisible(253, TRUE);
    ASSERT_TRUE(::IsWindowVisible(hFiles));
    ASSERT_TRUE(::GetWindowLongPtrW(hFiles, GWL_STYLE) & WS_HSCROLL);
    EXPECT_TRUE(waitFor([&]() { return !barShowsPicture(); })) << "the drive page shows through the scroll bar";
    ::SetWindowPos(hHost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
