/*
 * Placement, colour and choice rules of a list control, written as functions of plain numbers, so
 * each expectation can be worked out from its inputs without a window.
 */
#include "ListRules.h"

#include <gtest/gtest.h>

TEST(ListRules, RowHeightsByControlId)
{
    EXPECT_EQ(53, RowHeightForId(2000));
    EXPECT_EQ(18, RowHeightForId(2001));
    EXPECT_EQ(18, RowHeightForId(2003));
}

TEST(ListRules, BackgroundAlternatesByIndexAtInsertion)
{
    // The colour follows the index's parity: 0 and 4 take one, 1 and 7 the other.
    EXPECT_EQ(0xFDFCFBu, RowBackColour(0));
    EXPECT_EQ(0xEDECEBu, RowBackColour(1));
    EXPECT_EQ(0xFDFCFBu, RowBackColour(4));
    EXPECT_EQ(0xEDECEBu, RowBackColour(7));
}

TEST(ListRules, TextColourByRowKind)
{
    struct Case {
        bool bCheckBox;
        int nKind;
        uint32_t crExpected;
    } cases[] = {
        { false, 0, 0x666666 }, { false, 1, 0x666666 }, { true, 1, 0x0000EE }, { true, 3, 0x0000EE },
        { true, 2, 0x123456 },  { true, 4, 0x123456 },  { true, 0, 0x123456 }, { true, 9, 0x123456 },
    };
    // Without a box every kind takes 0x666666. With a box, kinds 1 and 3 take 0x0000EE and every
    // other kind takes the colour passed in.
    for (const Case& c : cases)
        EXPECT_EQ(c.crExpected, CellTextColour(c.bCheckBox, c.nKind, 0x123456)) << c.bCheckBox << " " << c.nKind;
}

TEST(ListRules, CheckBoxEdgesOfARow)
{
    // An 18-pixel row at (0, 25): the box spans x 3..12 and y 29..38.
    ListBox box = CheckBoxOfRow(ListBox{ 0, 25, 400, 43 });
    // The box is 10 pixels square, 3 in from the row's left, with top 25 + (18 - 10) / 2 = 29.
    // right and bottom lie one past the box, so BoxContains takes x 3..12.
    EXPECT_EQ(3, box.left);
    EXPECT_EQ(13, box.right);
    EXPECT_EQ(29, box.top);
    EXPECT_EQ(39, box.bottom);
    struct Case {
        int x;
        bool bIn;
    } cases[] = { { 2, false }, { 3, true }, { 12, true }, { 13, false } };
    for (const Case& c : cases)
        EXPECT_EQ(c.bIn, BoxContains(box, c.x, 33)) << c.x;
    EXPECT_FALSE(BoxContains(box, 5, 28));
    EXPECT_FALSE(BoxContains(box, 5, 39));
    // A tall drive row centres the box too (odd spare height rounds down).
    EXPECT_EQ(21 + 100, CheckBoxOfRow(ListBox{ 0, 100, 50, 153 }).top);
}

// Space on selected rows: the focused row leads when it is selected, else
// the first selected row; no row leads without a selection.
TEST(ListRules, SpaceLeadsByTheFocusedSelectedRow)
{
    const struct {
        std::vector<int> vecSelected;
        int nFocused;
        int nLead;
    } cases[] = {
        {{4}, 4, 4}, {{4}, -1, 4}, {{4}, 2, 4}, {{3, 4}, 4, 4}, {{3, 4}, 3, 3}, {{3, 4, 9}, 0, 3}, {{}, 2, -1},
    };
    // With {3, 4, 9} selected and row 0 focused, 0 is not selected, so the first selected row, 3,
    // leads.
    for (const auto& c : cases)
        EXPECT_EQ(c.nLead, SpaceLeadRow(c.vecSelected, c.nFocused)) << c.nFocused << " of " << c.vecSelected.size();
}

TEST(ListRules, FirstColumnLeavesRoomForItsImage)
{
    // The label's edge where the list control puts it, the row's edge; the
    // check-box row's icon ends 34 pixels right of the row's edge, a
    // language row's flag 18.
    struct Case {
        const char* pszWhat;
        int nLabel, nRow;
        bool bCheckBox, bIconByName;
        int nLeft, nMargin;
    } cases[] = {
        { "file row, label right of the box", 20, 0, true, false, 35, 38 },
        { "file row, label where the icon ends", 19, 0, true, false, 34, 37 },
        { "file row, label 4 pixels further left", 16, 0, true, false, 34, 37 },
        { "file row, label at the row's edge", 0, 0, true, false, 34, 37 },
        { "file row scrolled sideways", -80, -100, true, false, -65, -62 },
        { "file row scrolled, label further left", -88, -100, true, false, -66, -63 },
        { "drive row", 4, 0, false, false, 39, 8 },
        { "drive row, label at the row's edge", 0, 0, false, false, 35, 8 },
        { "language row: the name right of the flag", 4, 0, false, true, 22, 26 },
        { "language row, label right of the flag already", 30, 0, false, true, 30, 8 },
        { "language row scrolled sideways", -96, -100, false, true, -78, 26 },
    };
    for (const Case& c : cases) {
        // File rows fit left = the larger of label + 15 and row + 34, with margin = left + 3:
        // label -88 at row -100 gives max(-73, -66) = -66 and margin -63. Drive rows take label +
        // 35 and margin 8. A language label left of the flag's end moves 18 right with margin 26,
        // while one at 30 stays put with margin 8.
        CellPlacement place = FirstCellPlacement(c.nLabel, c.nRow, c.bCheckBox, c.bIconByName);
        EXPECT_EQ(c.nLeft, place.nLeft) << c.pszWhat;
        EXPECT_EQ(c.nMargin, place.nMargin) << c.pszWhat;
    }
    // Other columns keep the left edge given and a margin of 3.
    EXPECT_EQ(3, OtherCellPlacement(130).nMargin);
    EXPECT_EQ(130, OtherCellPlacement(130).nLeft);
}

TEST(ListRules, ColumnWidthsOnlyGrow)
{
    std::map<int, int> widths;
    // Widths of 0 or below are never stored. A stored width is replaced only by a larger one, and
    // true is returned only then (201 over 200 included).
    EXPECT_FALSE(RaiseColumnWidth(widths, 0, 0));
    EXPECT_FALSE(RaiseColumnWidth(widths, 0, -5));
    EXPECT_TRUE(widths.empty());
    EXPECT_TRUE(RaiseColumnWidth(widths, 0, 200));
    EXPECT_FALSE(RaiseColumnWidth(widths, 0, 40));
    EXPECT_FALSE(RaiseColumnWidth(widths, 0, 200));
    EXPECT_TRUE(RaiseColumnWidth(widths, 2, 30));
    EXPECT_TRUE(RaiseColumnWidth(widths, 0, 201));
    EXPECT_EQ((std::map<int, int>{ { 0, 201 }, { 2, 30 } }), widths);
}

TEST(ListRules, MenuXClampedOnlyOffEveryMonitor)
{
    struct Case {
        int x;
        bool bOnMonitor;
        bool bArea;
        int nExpected;
    } cases[] = {
        { -50, true, true, -50 },  { -50, false, true, 0 }, { 2000, false, true, 1280 },
        { 600, false, true, 600 }, { -50, false, false, -50 },
    };
    // Only an x that is off every monitor, with a work area known, is clamped into 0..1280: -50
    // becomes 0 and 2000 becomes 1280. Without the area it passes through.
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, ClampMenuX(c.x, c.bOnMonitor, c.bArea, 0, 1280)) << c.x;
}

TEST(ListRules, HeaderHeightOwnersChoiceOrItsOwn)
{
    // An owner's height of 0 or more is used as is, 0 included; a negative one falls back to the
    // header's own 17.
    EXPECT_EQ(25, HeaderHeight(25, 17));
    EXPECT_EQ(0, HeaderHeight(0, 17));
    EXPECT_EQ(17, HeaderHeight(-1, 17));
}
