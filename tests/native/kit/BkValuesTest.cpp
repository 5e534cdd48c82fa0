/*
 * Checks the value parsers: hex colours, font words, placements counted from a parent's start, end
 * or centre, and size words.
 */
#include <gtest/gtest.h>

#include "BkValues.h"

TEST(BkValues, ColoursCountMissingAndBadBytesAsZero)
{
    struct {
        const char* psz;
        KColor cr;
    } cases[] = {
        { "FF0000", KRgb(0xFF, 0, 0) },   { "2164b5", KRgb(0x21, 0x64, 0xB5) },
        { "0000", KRgb(0, 0, 0) },        { "FFFF", KRgb(0xFF, 0xFF, 0) },
        { "zz8000", KRgb(0, 0x80, 0) },   { "", KRgb(0, 0, 0) },
        { "ABCDE", KRgb(0xAB, 0xCD, 0) },
    };
    // Pairs are read as red, green, blue, and a missing or non-hex pair counts as zero, so zz8000
    // keeps only its green.
    for (const auto& c : cases)
        EXPECT_EQ(ParseColor(c.psz), c.cr) << c.psz;
}

TEST(BkValues, FontWordsAddHeightAndSetBits)
{
    struct {
        const char* psz;
        int nHeight;
        int nWeight;
        bool bUnderline;
        bool bItalic;
    } cases[] = {
        { "0000", 12, 400, false, false }, { "0504", 17, 700, false, false },
        { "02", 12, 400, true, false },    { "0a00", 22, 400, false, false },
        { "0107", 13, 700, true, true },
    };
    for (const auto& c : cases) {
        // The high byte adds to the base of 12, and the low byte's bits 1, 2 and 4 set italic,
        // underline and bold: 0504 gives 17 px bold, and 0107 gives 13 px with all three.
        KFontValue font = FontValueFromWord(ParseHex(c.psz), 12);
        EXPECT_EQ(font.nHeight, c.nHeight) << c.psz;
        EXPECT_EQ(font.nWeight, c.nWeight) << c.psz;
        EXPECT_EQ(font.bUnderline, c.bUnderline) << c.psz;
        EXPECT_EQ(font.bItalic, c.bItalic) << c.psz;
    }
    EXPECT_EQ(ParseHex("25"), 0x25u);
}

TEST(BkValues, PlacementValuesResolveFromNearFarAndCentre)
{
    // Parent from 100 to 300 (size 200, centre 200).
    struct {
        const char* psz;
        int nCount;
        int nFirst;
    } cases[] = {
        { "10,20", 2, 110 },       { "-50,0", 2, 250 },        { "|5,0", 2, 205 },
        { "|-230,100,|5,140", 4, -30 }, { "0,0,-0,-0", 4, 100 }, { "1,2,3", 0, 0 },
        { "1,2,3,4,5", 0, 0 },     { "", 0, 0 },
    };
    // A plain number counts from the parent's start, a leading minus from its end and a bar from
    // its centre: -50 gives 300-50=250 and |-230 gives 200-230=-30; only two or four values make a
    // valid placement.
    for (const auto& c : cases) {
        KPlacement place = ParsePos(c.psz);
        EXPECT_EQ(place.nCount, c.nCount) << c.psz;
        if (place.IsValid()) {
            EXPECT_EQ(place.v[0].Resolve(100, 200), c.nFirst) << c.psz;
        }
    }
    // -0 is the far edge itself, 100+200=300, while 0 stays at the near edge.
    EXPECT_EQ(ParsePos("0,0,-0,-0").v[2].Resolve(100, 200), 300);
    EXPECT_EQ(ParsePos("0,0,|-7,0").v[2].Resolve(0, 15), 0); // centre 7 (integer division)
}

TEST(BkValues, SizeWords)
{
    EXPECT_EQ(ParseSizeValue("full").eKind, KSizeValue::FULL);
    EXPECT_EQ(ParseSizeValue("40").eKind, KSizeValue::FIXED);
    EXPECT_EQ(ParseSizeValue("40").n, 40);
    EXPECT_EQ(ParseSizeValue("auto").eKind, KSizeValue::NATURAL);
}
