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
    for (const Case& c : cases)
        EXPECT_EQ(c.crExpected, CellTextColour(c.bCheckBox, c.nKind, 0x123456)) << c.bCheckBox << " " << c.nKind;
}

TEST(ListRules, CheckBoxEdgesOfARow)
{
    // An 18-pixel row at (0, 25): the box spans x 3..12 and y 29..38.
    ListBox box = CheckBoxOfRow(ListBox{ 0, 25, 400, 43 });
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

TEST(ListRules, FirstColumnLeavesRoomForItsImage)
{
    CellPlacement file = FirstCellPlacement(4, true, false);
    EXPECT_EQ(19, file.nLeft);
    EXPECT_EQ(22, file.nMargin);
    CellPlacement drive = FirstCellPlacement(4, false, false);
    EXPECT_EQ(39, drive.nLeft);
    EXPECT_EQ(8, drive.nMargin);
    CellPlacement language = FirstCellPlacement(4, false, true);
    EXPECT_EQ(4, language.nLeft);
    EXPECT_EQ(8, language.nMargin);
    EXPECT_EQ(3, OtherCellPlacement(130).nMargin);
}

TEST(ListRules, ColumnWidthsOnlyGrow)
{
    std::map<int, int> widths;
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
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, ClampMenuX(c.x, c.bOnMonitor, c.bArea, 0, 1280)) << c.x;
}

TEST(ListRules, HeaderHeightOwnersChoiceOrItsOwn)
{
    EXPECT_EQ(25, HeaderHeight(25, 17));
    EXPECT_EQ(0, HeaderHeight(0, 17));
    EXPECT_EQ(17, HeaderHeight(-1, 17));
}
