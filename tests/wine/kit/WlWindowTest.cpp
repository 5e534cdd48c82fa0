/*
 * Checks WlIsOwnClassName two ways. A window made through CWindowImpl gets a class name the
 * function accepts. A table shows that only the exact, case-sensitive prefix "WlWnd:" followed by
 * at least one more character counts, and that empty and null input are turned down.
 */
#include <gtest/gtest.h>

#include "WlWindow.h"

namespace {

// A window of our layer with no class name of its own.
class CPlainWindow : public CWindowImpl<CPlainWindow> {
public:
    WL_BEGIN_MSG_MAP(CPlainWindow)
    WL_END_MSG_MAP()
};

} // namespace

TEST(WlWindowTest, AWindowOfOurLayerHasAClassNameOfOurs)
{
    CPlainWindow wnd;
    HWND hWnd = wnd.Create(nullptr, nullptr, L"plain", WS_POPUP);
    ASSERT_NE(hWnd, nullptr);
    WCHAR szClass[64] = {};
    ASSERT_GT(::GetClassNameW(hWnd, szClass, 64), 0);
    EXPECT_TRUE(WlIsOwnClassName(szClass)) << szClass;
    wnd.DestroyWindow();
}

TEST(WlWindowTest, OnlyTheExactPrefixWithANameAfterItIsOurs)
{
    const struct {
        const WCHAR* pszClass;
        bool bOurs;
    } cases[] = {
        {L"WlWnd:0000000140051A20", true},
        {L"WlWnd:x", true},
        {L"WlWnd:", false},  // the prefix alone is no name we make
        {L"wlwnd:0000000140051A20", false},
        {L"WlWnd", false},
        {L"#32770", false},
        {L"SysListView32", false},
        {L"", false},
        {nullptr, false},
    };
    // The streamed name marks which case failed, and a null name prints as (null).
    for (const auto& c : cases)
        EXPECT_EQ(WlIsOwnClassName(c.pszClass), c.bOurs) << (c.pszClass ? c.pszClass : L"(null)");
}
