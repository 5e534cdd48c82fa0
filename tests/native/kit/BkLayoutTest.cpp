/*
 * Tests CBkLayout, which loads an XML layer and its style classes into a tree of items, places
 * them at a given size, then handles text, attribute, visibility and tab changes, hit testing and
 * mouse input. A fake host records what the layout reports: notifications, invalidated rectangles,
 * real-window boxes and visibility, and link targets; it also supplies skin sizes and can veto tab
 * changes. Each test starts from the same layer, placed at 400 by 300, with the host's records
 * emptied. Texts measured here come out six pixels a character and 12 high in the default font.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BkLayout.h"
#include "FakeHost.h"

namespace {

// pad gives a margin of 4, big a font word and a text colour, and rich a line spacing of 15.
const char* const STYLES =
    "<style>"
    "<class name=\"pad\" margin=\"4\"/>"
    "<class name=\"big\" font=\"0504\" crtext=\"112233\"/>"
    "<class name=\"rich\" linespacing=\"15\" spacing=\"20\" x-margin=\"0\"/>"
    "</style>";

// A single layer that covers the cases the tests check: a duplicate id 21, an unknown element with
// a child, a position of three values, a transparent text, a progress bar with an empty range, and
// a tab strip holding a real window.
const char* const LAYOUT =
    "<layer title=\"Ombrel\" width=\"400\" height=\"300\" appwin=\"1\" resize=\"1\">"
    "<header height=\"30\">"
    " <imgbtn id=\"111\" skin=\"main_exit\" pos=\"-50,0\"/>"
    " <text id=\"5\" pos=\"10,7\">Title</text>"
    "</header>"
    "<footer height=\"20\"><text id=\"9\" pos=\"0,0\">Foot</text></footer>"
    "<body class=\"pad\">"
    " <text id=\"10\" pos=\"10,10\">Hello</text>"
    " <text id=\"11\" class=\"big\" font=\"0000\" pos=\"10,30\">ab</text>"
    " <text id=\"12\" font=\"0000\" class=\"big\" pos=\"10,50\">ab</text>"
    " <check id=\"13\" value=\"true\" pos=\"10,70\">Check All</check>"
    " <link id=\"14\" href=\"http://example.test/\" pos=\"10,90\">site</link>"
    " <dlg id=\"20\" pos=\"|-100,100,|100,-10\" class=\"pad\">"
    "  <realwnd id=\"2000\" ctrlid=\"2000\" pos=\"0,0,-0,-0\"/>"
    "  <text id=\"21\" pos=\"0,0\">dup</text>"
    " </dlg>"
    " <dlg id=\"30\" onlydrawchild=\"1\" pos=\"300,10,380,40\"><text id=\"31\" pos=\"0,0,-0,-0\">OK</text></dlg>"
    " <img id=\"40\" skin=\"magnifier\" pos=\"-60,-60\"/>"
    " <text id=\"21\" pos=\"0,0\">second</text>"
    " <richtext id=\"50\" class=\"rich\" pos=\"200,10,260,60\"><c color=\"7A7A7A\">abcdefghijkl</c>gone<br/><b>x</b><a id=\"77\">go</a></richtext>"
    " <text id=\"60\" pos=\"200,70\" transparent=\"1\">see-through</text>"
    " <text id=\"61\" pos=\"10,130\" width=\"50\">unplaced</text>"
    " <text id=\"62\" pos=\"1,2,3\" width=\"full\" height=\"20\">bad pos</text>"
    " <progress id=\"70\" pos=\"10,150,110,160\" min=\"5\" max=\"5\" value=\"5\"/>"
    " <unknown id=\"99\"><text id=\"98\">ignored</text></unknown>"
    " <tabctrl id=\"120\" pos=\"0,170,-0,-0\" tabwidth=\"50\" tabheight=\"20\" tabpos=\"5\" tabspacing=\"2\" cursel=\"0\">"
    "  <tab id=\"1011\" title=\"One\"><text id=\"80\" pos=\"0,0\">p1</text></tab>"
    "  <tab id=\"1013\" title=\"Two\"><realwnd id=\"2001\" ctrlid=\"2001\" pos=\"0,0,-0,-0\"/></tab>"
    " </tabctrl>"
    "</body>"
    "</layer>";

class BkLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded before the layout, whose class attributes name these styles.
        ASSERT_TRUE(res.styles.Load(STYLES));
        // These sizes are the natural sizes of skinned items: "main_exit" makes button 111 42 by
        // 24 and "magnifier" makes image 40 30 by 40.
        host.mapSkins["main_exit"] = KSize{ 42, 24 };
        host.mapSkins["magnifier"] = KSize{ 30, 40 };
        // The host is set before Load and Place, so the real-window boxes and notifications that
        // placing produces reach it.
        layout.SetHost(&host);
        ASSERT_TRUE(layout.Load(LAYOUT, &res));
        layout.Place(400, 300);
        // Emptied so that each test sees only what its own calls report, not what loading and
        // placing produced.
        host.vecNotify.clear();
        host.vecInvalid.clear();
    }
    // Dereferences FindItem without a check, so the id has to exist.
    KRect Box(int nId) { return layout.FindItem(nId)->rcBox; }
    KPoint Centre(int nId)
    {
        KRect rc = Box(nId);
        return KPoint{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
    }
    // The move comes first so the item is already hovered when pressed; the press and the release
    // at the same point make one full click.
    void ClickAt(KPoint pt)
    {
        layout.OnMouseMove(pt);
        layout.OnLButtonDown(pt);
        layout.OnLButtonUp(pt);
    }
    std::vector<int> Codes()
    {
        std::vector<int> v;
        for (auto& n : host.vecNotify)
            v.push_back(n.nCode);
        return v;
    }

    CBkResources res;
    CFakeHost host;
    CBkLayout layout;
};

} // namespace

TEST_F(BkLayoutTest, LayerAndBands)
{
    EXPECT_EQ(layout.strTitle, WS("Ombrel"));
    EXPECT_EQ(layout.nWidth, 400);
    EXPECT_TRUE(layout.bAppWin);
    EXPECT_TRUE(layout.bResize);
    // The header takes the top 30 pixels, the footer the bottom 20, and the body the band left
    // between them.
    EXPECT_EQ(layout.Header()->rcBox, MakeRect(0, 0, 400, 30));
    EXPECT_EQ(layout.Footer()->rcBox, MakeRect(0, 280, 400, 300));
    EXPECT_EQ(layout.Body()->rcBox, MakeRect(0, 30, 400, 280));
    // Load fails for a root that is not a layer and for a layer that is never closed.
    EXPECT_FALSE(CBkLayout().Load("<dialog/>", &res));
    EXPECT_FALSE(CBkLayout().Load("<layer>", &res));
}

TEST_F(BkLayoutTest, PlacementTable)
{
    // Body inner box: 4..396 x 34..276 (class margin 4).
    struct {
        int nId;
        KRect rc;
    } cases[] = {
        { 111, MakeRect(350, 0, 392, 24) },   // far edge, natural skin size
        { 10, MakeRect(14, 44, 44, 56) },     // near edge, natural text size
        { 20, MakeRect(100, 134, 300, 266) }, // centre and far forms
        { 2000, MakeRect(104, 138, 296, 262) }, // container's own margin
        { 40, MakeRect(336, 216, 366, 256) }, // "-60,-60", natural image size
        { 61, MakeRect(14, 164, 62, 176) },   // two values: natural size, width ignored
        { 62, MakeRect(4, 34, 396, 54) },     // bad pos: parent's origin, width full
        { 13, MakeRect(14, 104, 14 + 54 + 17, 104 + 13) }, // check: caption + 17, at least 13
    };
    for (const auto& c : cases)
        EXPECT_EQ(Box(c.nId), c.rc) << c.nId;
    // The host's real window gets exactly the box of its place holder.
    EXPECT_EQ(host.mapRealWnd[2000], Box(2000));
}

TEST_F(BkLayoutTest, AttributesApplyInDocumentOrder)
{
    // font after class: the item's font wins; class after font: the style's.
    EXPECT_EQ(layout.FindItem(11)->FontWord(), 0u);
    // Although item 11's own font attribute overrides the class font, the class text colour still
    // applies.
    EXPECT_EQ(layout.FindItem(11)->TextColor(), KRgb(0x11, 0x22, 0x33));
    EXPECT_EQ(layout.FindItem(12)->FontWord(), 0x504u);
    // Font 0504 measures 17 high, against 12 in the default font.
    EXPECT_EQ(Box(12).bottom - Box(12).top, 17); // measured in the bigger font
    EXPECT_EQ(layout.FindItem(99), nullptr);     // unknown elements are skipped with their subtree
    EXPECT_EQ(layout.FindItem(98), nullptr);
    EXPECT_EQ(layout.GetItemCheck(13), 0);       // `value` does not check a box
}

TEST_F(BkLayoutTest, FindsFirstInSearchOrder)
{
    // Item 21 stands in dlg 20 and later directly in the body: the body's
    // direct child is found first.
    EXPECT_EQ(layout.FindItem(21)->strCaption, WS("second"));
    EXPECT_EQ(layout.SetItemText(4242, WS("x")), 0);
}

TEST_F(BkLayoutTest, SetItemTextMeasuresNaturalItemsAgain)
{
    ASSERT_EQ(layout.SetItemText(10, WS("Hello world")), 1);
    // Its position has two values, so the box is measured again: 11 characters give 66 pixels.
    EXPECT_EQ(Box(10).right - Box(10).left, 66);
    // At least two rectangles are invalidated, which can cover both the old box and the new one.
    EXPECT_GE(host.vecInvalid.size(), 2u);
    ASSERT_EQ(layout.SetItemText(31, WS("Cancel")), 1); // four values: box stays
    // Text 31 fills dlg 30, which has no margin, so the two boxes stay equal.
    EXPECT_EQ(Box(31), Box(30));
}

TEST_F(BkLayoutTest, ATextOfNaturalSizeMayDrawALineHeightPastItsBox)
{
    // Text 10 is 12 high: its drawing may reach 12 pixels left and right of
    // its box. Texts of a fixed box, and images, keep to their boxes.
    struct {
        int nId;
        // 12 for the plain text and the link, and 13 for the check, whose box is 13 high.
        int nWider; // on each side
    } cases[] = { { 10, 12 }, { 13, 13 }, { 14, 12 }, { 31, 0 }, { 40, 0 }, { 2000, 0 } };
    for (const auto& c : cases) {
        KRect rc = Box(c.nId);
        EXPECT_EQ(layout.FindItem(c.nId)->DrawnExtent(),
                  MakeRect(rc.left - c.nWider, rc.top, rc.right + c.nWider, rc.bottom))
            << c.nId;
    }
}

TEST_F(BkLayoutTest, AShorterTextRepaintsAllTheOldOneMayHaveDrawn)
{
    ASSERT_EQ(layout.SetItemText(10, WS("a much longer text")), 1);
    // The drawn extent of the longer text, taken before it is shortened.
    KRect rcOld = layout.FindItem(10)->DrawnExtent();
    host.vecInvalid.clear();
    ASSERT_EQ(layout.SetItemText(10, WS("short")), 1);
    auto covers = [](const KRect& a, const KRect& b) {
        return a.left <= b.left && a.top <= b.top && a.right >= b.right && a.bottom >= b.bottom;
    };
    bool bOldCovered = false;
    for (const KRect& rc : host.vecInvalid)
        bOldCovered = bOldCovered || covers(rc, rcOld);
    EXPECT_TRUE(bOldCovered) << rcOld.left << ".." << rcOld.right;
    // The last invalidated rectangle covers what the new, shorter text may draw.
    EXPECT_TRUE(covers(host.vecInvalid.back(), layout.FindItem(10)->DrawnExtent()));
}

TEST_F(BkLayoutTest, SetItemAttributeReplacesAtOnce)
{
    ASSERT_EQ(layout.SetItemAttribute(20, "pos", "0,100,50,150"), 1);
    // The new position counts from the body's inner origin, 4,34, and the real window follows at
    // once, inset by the dlg's margin of 4.
    EXPECT_EQ(Box(20), MakeRect(4, 134, 54, 184));
    EXPECT_EQ(host.mapRealWnd[2000], MakeRect(8, 138, 50, 180));
    ASSERT_EQ(layout.SetItemIntAttribute(40, "sub", 3), 1);
    EXPECT_EQ(layout.FindItem(40)->nSub, 3);
    ASSERT_EQ(layout.SetItemAttribute(111, "skin", "magnifier"), 1);
    // A new skin sizes the button again: with "magnifier" it is 30 by 40, while its left edge
    // stays at 350.
    EXPECT_EQ(Box(111), MakeRect(350, 0, 380, 40));
    // A value above max is still accepted.
    ASSERT_EQ(layout.SetItemIntAttribute(70, "value", 9), 1);
    EXPECT_EQ(layout.SetItemAttribute(4242, "pos", "0,0"), 0);
}

TEST_F(BkLayoutTest, ProgressWithEmptyRangeDrawsEmpty)
{
    CBkItem* p = layout.FindItem(70);
    // Both min and max are 5 here: an empty range draws nothing.
    EXPECT_EQ(p->ProgressPermille(), 0);
    struct {
        int nMin, nMax, nValue, nPermille;
    } cases[] = { { 0, 100, 50, 500 }, { 0, 100, 150, 1000 }, { 10, 20, 5, 0 }, { 20, 10, 15, 0 } };
    for (const auto& c : cases) {
        p->nMin = c.nMin;
        p->nMax = c.nMax;
        p->nValue = c.nValue;
        EXPECT_EQ(p->ProgressPermille(), c.nPermille);
    }
}

TEST_F(BkLayoutTest, RichTextRunsWrapAndIllFormedMarkupChangesNothing)
{
    CBkItem* p = layout.FindItem(50);
    ASSERT_EQ(p->vecRuns.size(), 4u); // "gone" stands outside a run
    EXPECT_EQ(p->vecRuns[0].crText, KRgb(0x7A, 0x7A, 0x7A));
    EXPECT_TRUE(p->vecRuns[1].bBreak);
    EXPECT_EQ(p->vecRuns[2].nFontBits, BKFONT_BOLD);
    EXPECT_EQ(p->vecRuns[3].nLinkId, 77);

    // 60 pixels wide: ten characters a line, lines 15 apart.
    std::vector<KRichFragment> frags = layout.LayoutRichText(*p);
    ASSERT_GE(frags.size(), 3u);
    EXPECT_EQ(frags[0].strText, WS("abcdefghij"));
    EXPECT_EQ(frags[1].strText, WS("kl"));
    EXPECT_EQ(frags[1].rc.top, frags[0].rc.top + 15);
    EXPECT_EQ(frags[2].rc.top, frags[0].rc.top + 30);

    // An unclosed run, a mismatched closing tag and a bare "<": each returns 0 and leaves the four
    // runs unchanged.
    const char* const bad[] = { "<c color=\"000000\">open", "<b>x</i>", "a < b" };
    for (const char* psz : bad) {
        EXPECT_EQ(layout.SetRichText(50, WS(psz)), 0) << psz;
        EXPECT_EQ(p->vecRuns.size(), 4u) << psz;
    }
    EXPECT_EQ(layout.SetRichText(10, WS("<b>x</b>")), 0); // not a rich-text item
    // Hidden before the call: a successful SetRichText shows the item again.
    p->dwState |= BKIS_HIDDEN;
    ASSERT_EQ(layout.SetRichText(50, WS("<c color=\"FF0000\">Are you sure?</c>")), 1);
    ASSERT_EQ(p->vecRuns.size(), 1u);
    EXPECT_EQ(p->vecRuns[0].strText, WS("Are you sure?"));
    EXPECT_FALSE(p->IsHidden());
}

TEST_F(BkLayoutTest, TabSelectionNotifiesFirstAndHonoursVeto)
{
    CBkItem* pTabs = layout.FindItem(120);
    EXPECT_FALSE(host.mapRealWndVisible[2001]);
    struct {
        int nPage;
        bool bVeto;
        int nResult;
        int nCurSel;
    } cases[] = {
        { 0, false, 1, 0 }, // same index: notified, nothing else
        { 5, false, 0, 0 }, // out of range: notified, refused
        { 1, true, 0, 0 },  // vetoed
        { 1, false, 1, 1 },
        { -1, false, 0, 1 },
    };
    for (const auto& c : cases) {
        host.vecNotify.clear();
        host.bVetoTabs = c.bVeto;
        EXPECT_EQ(layout.SetTabCurSel(120, c.nPage), c.nResult) << c.nPage;
        ASSERT_EQ(host.vecNotify.size(), 1u);
        EXPECT_EQ(host.vecNotify[0].nCode, BKNM_TAB_SELCHANGE);
        EXPECT_EQ(host.vecNotify[0].nNewIndex, c.nPage);
        EXPECT_EQ(pTabs->nCurSel, c.nCurSel);
    }
    EXPECT_TRUE(layout.FindItem(1011)->IsHidden());
    // Page 1 is shown: its real window becomes visible and sits below the tabs, 20 pixels (the
    // tabheight) under the strip's top.
    EXPECT_TRUE(host.mapRealWndVisible[2001]);
    EXPECT_EQ(host.mapRealWnd[2001].top, pTabs->rcBox.top + 20);
    EXPECT_EQ(layout.SetTabCurSel(10, 0), 0); // not a tab strip
    ASSERT_EQ(layout.SetTabTitle(1013, WS("Help")), 1);
    EXPECT_EQ(layout.FindItem(1013)->strTitle, WS("Help"));
    // Item 120 is the strip itself, not a tab, so SetTabTitle refuses it.
    EXPECT_EQ(layout.SetTabTitle(120, WS("x")), 0);

    // A click on the first tab selects it again.
    host.vecNotify.clear();
    host.bVetoTabs = false;
    KRect rcTab = layout.TabRect(*pTabs, 0);
    ClickAt(KPoint{ rcTab.left + 1, rcTab.top + 1 });
    EXPECT_EQ(pTabs->nCurSel, 0);
    // Returning to page 0 hides page 1's real window again.
    EXPECT_FALSE(host.mapRealWndVisible[2001]);
}

TEST_F(BkLayoutTest, HitTesting)
{
    // A container with onlydrawchild takes the hit for a child that is drawn inside it.
    EXPECT_EQ(layout.HitTest(Centre(31))->nId, 30);      // onlydrawchild container takes the hit
    EXPECT_EQ(layout.HitTest(Centre(2000))->nId, 2000);
    EXPECT_EQ(layout.HitTest(Centre(60)), nullptr);      // transparent: nothing below it
    layout.FindItem(40)->bFloat = true;                  // floats over later siblings
    // Dlg 20 is moved onto the image, so the two boxes overlap.
    layout.FindItem(20)->rcBox = Box(40);
    EXPECT_EQ(layout.HitTest(Centre(40))->nId, 40);
    ASSERT_EQ(layout.SetItemVisible(40, false), 1);
    // A hidden item is never the one hit.
    EXPECT_NE(layout.HitTest(Centre(40))->nId, 40);
    ASSERT_EQ(layout.DisableItem(30), 1);
    // Disabling container 30 leaves nothing at all to hit at its centre.
    EXPECT_EQ(layout.HitTest(Centre(30)), nullptr);
    // An empty part of the header counts as caption, but the button in it and the items in the
    // body do not.
    EXPECT_TRUE(layout.IsCaptionPoint(KPoint{ 200, 20 }));
    EXPECT_FALSE(layout.IsCaptionPoint(Centre(111)));
    EXPECT_FALSE(layout.IsCaptionPoint(Centre(10)));
}

TEST_F(BkLayoutTest, ClicksRaiseCommandsTogglesAndLinks)
{
    ClickAt(Centre(30));
    ClickAt(Centre(13));
    ClickAt(Centre(14));
    ClickAt(Centre(20)); // lands on the real window's place holder, id 2000
    std::vector<int> ids;
    for (auto& n : host.vecNotify)
        if (n.nCode == BKNM_COMMAND)
            ids.push_back(n.nItemId);
    // The link raises no command; instead its href goes to the host.
    EXPECT_EQ(ids, (std::vector<int>{ 30, 13, 2000 }));
    EXPECT_EQ(Codes().front(), BKNM_MOUSE_ENTER);
    EXPECT_EQ(layout.GetItemCheck(13), 1);
    ASSERT_EQ(host.vecHref.size(), 1u);
    EXPECT_EQ(host.vecHref[0], WS("http://example.test/"));

    // A release away from the pressed item is no click.
    host.vecNotify.clear();
    layout.OnLButtonDown(Centre(30));
    // The pressed item under the pointer reports skin state 3, and 2 once the pointer has left it.
    EXPECT_EQ(layout.FindItem(30)->ClassSkinState(), 3);
    layout.OnMouseMove(Centre(10));
    EXPECT_EQ(layout.FindItem(30)->ClassSkinState(), 2);
    layout.OnLButtonUp(Centre(10));
    // A release away from the pressed item sends no notification at all.
    EXPECT_TRUE(host.vecNotify.empty());

    // An image button shows pushed while held, on it or off it.
    layout.OnMouseMove(Centre(111));
    EXPECT_EQ(layout.FindItem(111)->ButtonSkinState(), 1);
    layout.OnLButtonDown(Centre(111));
    EXPECT_EQ(layout.FindItem(111)->ButtonSkinState(), 2);
    layout.OnMouseMove(Centre(10));
    EXPECT_EQ(layout.FindItem(111)->ButtonSkinState(), 2);
    layout.OnLButtonUp(Centre(10));
    // The release off the button clears its state and raises no command.
    EXPECT_EQ(layout.FindItem(111)->ButtonSkinState(), 0);
    EXPECT_TRUE(host.vecNotify.empty());

    // A rich-text link reports its own id.
    KRichFragment link = layout.LayoutRichText(*layout.FindItem(50)).back();
    ASSERT_EQ(link.nLinkId, 77);
    ClickAt(KPoint{ link.rc.left + 1, link.rc.top + 1 });
    ASSERT_FALSE(host.vecNotify.empty());
    EXPECT_EQ(host.vecNotify.back().nItemId, 77);
}

TEST_F(BkLayoutTest, LeaveClearsHoverAndPushedEverywhere)
{
    layout.OnMouseMove(Centre(30));
    layout.OnLButtonDown(Centre(30));
    EXPECT_TRUE(layout.FindItem(30)->dwState & BKIS_HOVER);
    layout.OnMouseLeave();
    // OnMouseLeave clears both hover and pushed, and reports the leave.
    EXPECT_EQ(layout.FindItem(30)->dwState & (BKIS_HOVER | BKIS_PUSHED), 0u);
    EXPECT_EQ(Codes(), (std::vector<int>{ BKNM_MOUSE_ENTER, BKNM_MOUSE_LEAVE }));
    // The press was dropped by the leave, so this release is no click; moving back reports a fresh
    // enter.
    layout.OnLButtonUp(Centre(30)); // the press was dropped: no click
    layout.OnMouseMove(Centre(30));
    EXPECT_EQ(Codes().back(), BKNM_MOUSE_ENTER);
}

// A disabled check looks disabled: its box, frame, tick and caption are
// grey, under the mouse or not, and none is drawn as an enabled one's; the
// style's disabled text colour is the caption's when it has one.
TEST_F(BkLayoutTest, ADisabledCheckIsDrawnGrey)
{
    CBkItem& check = *layout.FindItem(13);
    const BkCheckLook normal = check.CheckLook();
    check.dwState |= BKIS_HOVER;
    const BkCheckLook hot = check.CheckLook();
    ASSERT_EQ(layout.DisableItem(13), 1);
    check.dwState |= BKIS_HOVER; // the pointer rests on it all the same
    const BkCheckLook disabled = check.CheckLook();
    // KColor keeps red in its low byte: grey means the three channels lie within 24 of each other
    // and red is above 0x80.
    auto isGrey = [](KColor cr) {
        int r = int(cr & 0xFF), g = int((cr >> 8) & 0xFF), b = int((cr >> 16) & 0xFF);
        return std::max({r, g, b}) - std::min({r, g, b}) < 24 && r > 0x80;
    };
    for (const BkCheckLook* p : {&normal, &hot}) {
        EXPECT_NE(p->crBox, disabled.crBox);
        EXPECT_NE(p->crFrame, disabled.crFrame);
        EXPECT_NE(p->crTick, disabled.crTick);
        EXPECT_NE(p->crText, disabled.crText);
    }
    EXPECT_FALSE(isGrey(normal.crTick));
    EXPECT_FALSE(isGrey(normal.crText));
    for (KColor cr : {disabled.crFrame, disabled.crTick, disabled.crText})
        EXPECT_TRUE(isGrey(cr)) << std::hex << cr;
    check.style.crDisabled = KRgb(0x99, 0x99, 0x99);
    EXPECT_EQ(KRgb(0x99, 0x99, 0x99), check.CheckLook().crText);
    ASSERT_EQ(layout.EnableItem(13), 1);
    // The hover bit set above stays after the enable, so the box takes the hot colour again.
    EXPECT_EQ(hot.crBox, check.CheckLook().crBox);
}

TEST_F(BkLayoutTest, VisibilityAndStateOperations)
{
    ASSERT_EQ(layout.SetItemVisible(20, false), 1);
    EXPECT_FALSE(host.mapRealWndVisible[2000]);
    EXPECT_TRUE(layout.FindItem(2000)->IsHiddenInTree());
    // The child is hidden through its parent, but its own hidden bit stays clear.
    EXPECT_FALSE(layout.FindItem(2000)->IsHidden()); // children keep their own bit
    ASSERT_EQ(layout.SetItemVisible(20, true), 1);
    EXPECT_TRUE(host.mapRealWndVisible[2000]);

    struct {
        int (CBkLayout::*pfn)(int);
        uint32_t dwSet;
        uint32_t dwClear;
    } ops[] = {
        { &CBkLayout::DisableItem, BKIS_DISABLED, BKIS_HOVER },
        { &CBkLayout::EnableItem, 0, BKIS_DISABLED },
    };
    // Hover is set first so the test can see that disabling clears it.
    layout.FindItem(30)->dwState |= BKIS_HOVER;
    for (const auto& op : ops) {
        ASSERT_EQ((layout.*op.pfn)(30), 1);
        EXPECT_EQ(layout.FindItem(30)->dwState & op.dwSet, op.dwSet);
        EXPECT_EQ(layout.FindItem(30)->dwState & op.dwClear, 0u);
        // An unknown id makes either operation return 0.
        EXPECT_EQ((layout.*op.pfn)(4242), 0);
    }
    ASSERT_EQ(layout.SetItemCheck(13, true), 1);
    EXPECT_EQ(layout.GetItemCheck(13), 1);
    ASSERT_EQ(layout.SetItemCheck(13, false), 1);
    EXPECT_EQ(layout.GetItemCheck(13), 0);
    EXPECT_EQ(layout.SetItemCheck(4242, true), 0);
    EXPECT_EQ(layout.GetItemCheck(4242), 0);
    EXPECT_EQ(layout.SetItemVisible(4242, true), 0);
}
