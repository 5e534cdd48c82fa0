// The controls' test program: the kit's fonts and GDI+ are set up once, as
// start-up does before any dialog exists.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "BkPools.h"
#include "Globals.h"
#include "WlGdiPlus.h"

HWND g_hMainWnd = nullptr;
std::map<CString, CString, CStringLess> g_mapLanguageIcon;
std::map<int, int> g_mapRowIcon;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES };
    ::InitCommonControlsEx(&icc);
    CBkFontPool::SetDefaultFont(L"tahoma", -12);
    WlGdiPlusStart();
    return RUN_ALL_TESTS();
}
