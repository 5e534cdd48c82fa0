#include <gtest/gtest.h>

#include "KitTestDialog.h"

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
    HWND hList = nullptr;
    dlg.fnInit = [&](CKitTestDialog& d) {
        // Created hidden and without a place: the kit shows and places it.
        hList = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 0, 0, d.GetView(),
                                  (HMENU)(UINT_PTR)2000, ::GetModuleHandleW(nullptr), nullptr);
    };
    ASSERT_NE(dlg.CreateChild(hHost), nullptr);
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
