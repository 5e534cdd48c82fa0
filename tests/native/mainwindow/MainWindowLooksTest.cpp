/*
 * Checks the main window's looks. When a scan panel is hovered, items 208, 108 and 109 get that
 * panel's picture, title and rich text. The maximise button's skin follows the window's state
 * after a system command. The two scan panels are placed on each resize. Texts gives each panel
 * different strings, and CRecordingView records the calls in order, so the test shows both which
 * text each item got and the order of the three calls.
 */
#include "MainWindowLooks.h"

#include <gtest/gtest.h>

#include "RecordingView.h"
#include "ScanPanelPlacement.h"

namespace {

HoverTexts Texts()
{
    HoverTexts t;
    t.strProTitle = U("USB Drive Data Recovery Made Easy!");
    t.strProText = U("<c color=\"7A7A7A\">default</c>");
    t.strQuickTitle = U("Quick Scan");
    t.strQuickText = U("<c color=\"7A7A7A\">quick</c>");
    t.strFormatTitle = U("Unformatting Scan");
    t.strFormatText = U("<c color=\"7A7A7A\">format</c>");
    return t;
}

} // namespace

// ApplyScanPanelHover returns true only for a panel it knows. Any other value makes no call,
// including -1 and a 64-bit value whose low half is 1, so the whole value is compared.
TEST(MainWindowLooks, HoverSetsPictureTitleAndTextOfItsPanel)
{
    const struct {
        int64_t nPanel;
        std::vector<std::string> vecCalls;
    } cases[] = {
        {HOVER_NO_PANEL,
         {"attr 208 skin=iconusb", "text 108 USB Drive Data Recovery Made Easy!",
          "rich 109 <c color=\"7A7A7A\">default</c>"}},
        {HOVER_QUICK_SCAN,
         {"attr 208 skin=imgquickscan", "text 108 Quick Scan", "rich 109 <c color=\"7A7A7A\">quick</c>"}},
        {HOVER_FORMAT_SCAN,
         {"attr 208 skin=imgformatscan", "text 108 Unformatting Scan", "rich 109 <c color=\"7A7A7A\">format</c>"}},
        {3, {}},
        {-1, {}},
        {int64_t(1) << 32 | 1, {}}, // a value that only looks like 1 in its low half
    };
    for (const auto& c : cases) {
        CRecordingView view;
        EXPECT_EQ(ApplyScanPanelHover(view, c.nPanel, Texts()), !c.vecCalls.empty()) << c.nPanel;
        EXPECT_EQ(view.vecCalls, c.vecCalls) << c.nPanel;
    }
}

// Maximising gives "main_restore". Restoring a window that is maximised and not minimised gives
// "main_max". Restoring a minimised or a normal window, and any other command, give null, which
// leaves the skin as it is.
TEST(MainWindowLooks, MaximizeButtonPictureFollowsTheWindow)
{
    const struct {
        const char* pszWhy;
        uint64_t nCommand;
        bool bMaximized, bMinimized;
        const char* pszSkin; // null: unchanged
    } cases[] = {
        {"maximise by the button", 0xF032, false, false, "main_restore"},
        {"maximise by the system menu", SYS_COMMAND_MAXIMIZE, false, false, "main_restore"},
        {"restore a maximised window by the button", 0xF122, true, false, "main_max"},
        {"restore from the task bar after minimising a maximised window", SYS_COMMAND_RESTORE, false, true, nullptr},
        {"restore while both bits are set", SYS_COMMAND_RESTORE, true, true, nullptr},
        {"restore a normal window", SYS_COMMAND_RESTORE, false, false, nullptr},
        {"minimise", SYS_COMMAND_MINIMIZE, true, false, nullptr},
        {"close", SYS_COMMAND_CLOSE, true, false, nullptr},
        {"move", 0xF012, false, false, nullptr},
    };
    for (const auto& c : cases) {
        const char* pszSkin = MaximizeSkinAfter(c.nCommand, c.bMaximized, c.bMinimized);
        EXPECT_STREQ(pszSkin, c.pszSkin) << c.pszWhy;
    }
    // The button sends these same raw codes, which MaximizeSkinAfter above accepts as well as the
    // named commands.
    EXPECT_EQ(MaximizeButtonCommand(false), 0xF032u);
    EXPECT_EQ(MaximizeButtonCommand(true), 0xF122u);
    // 0xF061 maps to close, so a code whose low bits differ from the named command is still
    // recognised.
    EXPECT_EQ(SysCommandOf(0xF061), SYS_COMMAND_CLOSE);
}

// When the count is 0, PlaceScanPanels returns false and leaves the rectangles alone. From a count
// of 1 on, both panels sit right-anchored from right-230 to right-26, with the quick panel at y
// 200 to 255 and the format panel at 265 to 320. For example, a width of 800 gives 570 to 774.
TEST(ScanPanelPlacement, FirstSizePlacesNothingLaterOnesPlaceBothPanels)
{
    KRect rcClient = MakeRect(0, 0, 800, 540);
    KRect rcQuick, rcFormat;
    EXPECT_FALSE(PlaceScanPanels(0, rcClient, rcQuick, rcFormat));

    const struct {
        KRect rcClient;
        KRect rcQuick, rcFormat;
    } cases[] = {
        {MakeRect(0, 0, 800, 540), MakeRect(570, 200, 774, 255), MakeRect(570, 265, 774, 320)},
        {MakeRect(0, 0, 1280, 994), MakeRect(1050, 200, 1254, 255), MakeRect(1050, 265, 1254, 320)},
        {MakeRect(0, 0, 0, 0), MakeRect(-230, 200, -26, 255), MakeRect(-230, 265, -26, 320)}, // minimised
    };
    for (const auto& c : cases) {
        for (int nCount : {1, 7}) {
            ASSERT_TRUE(PlaceScanPanels(nCount, c.rcClient, rcQuick, rcFormat));
            EXPECT_EQ(rcQuick, c.rcQuick) << c.rcClient.right;
            EXPECT_EQ(rcFormat, c.rcFormat) << c.rcClient.right;
        }
    }
    // These are the fixed rectangles the panels are created with, before any size places them.
    EXPECT_EQ(CreatedPanelRect(QUICK_SCAN_PANEL), MakeRect(600, 200, 780, 260));
    EXPECT_EQ(CreatedPanelRect(FORMAT_SCAN_PANEL), MakeRect(600, 400, 780, 455));
}
