/*
 * Loads short skin, style and string XML into their pools and checks what each keeps: a skin's
 * kind, source and cutting values, one class merged from two entries of the same name, and %strN%
 * replacement.
 */
#include <gtest/gtest.h>

#include "BkResources.h"
#include "FakeHost.h"

TEST(BkResources, SkinsKeepKindSourceAndCutting)
{
    CBkSkinPool pool;
    ASSERT_TRUE(pool.Load(
        "<skins>"
        "<imgframe name=\"panel\" src=\"117\" left=\"1\" top=\"2\" crbg=\"FBFCFD\"/>"
        "<imghorzex name=\"btone\" src=\"150\" mode=\"mask\" subwidth=\"10\" left=\"5\"/>"
        "<png name=\"main_exit\" src=\"104\" subwidth=\"42\"/>"
        "<gradation name=\"unused\"/>"
        "</skins>"));
    const KSkinDef* p = pool.Find("panel");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->eKind, SKIN_IMGFRAME);
    EXPECT_EQ(p->nTop, 2);
    EXPECT_EQ(p->crCentre, KRgb(0xFB, 0xFC, 0xFD));
    p = pool.Find("btone");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->eMode, SKINMODE_MASK);
    // No mask colour was given in the XML, so the pool's default of magenta is expected.
    EXPECT_EQ(p->crMask, KRgb(0xFF, 0, 0xFF));
    EXPECT_EQ(p->nSubWidth, 10);
    EXPECT_EQ(pool.Find("main_exit")->eKind, SKIN_PNG);
    // A gradation entry is not kept, and a document whose root is not skins fails to load.
    EXPECT_EQ(pool.Find("unused"), nullptr);
    EXPECT_FALSE(pool.Load("<style/>"));
}

TEST(BkResources, StylesExtendByNameAndMarginSetsBoth)
{
    CBkStylePool pool;
    ASSERT_TRUE(pool.Load(
        "<style>"
        "<class name=\"link\" font=\"0002\" crtext=\"3064A5\" cursor=\"hand\"/>"
        "<class name=\"link\" crhover=\"FF0000\" margin=\"3\" textmode=\"25\"/>"
        "</style>"));
    // Both link entries land in one class: the second adds its fields and keeps the first one's
    // font and cursor.
    const KStyle* p = pool.Find("link");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nFont, 2);
    EXPECT_EQ(p->crHover, KRgb(0xFF, 0, 0));
    // A single margin value sets both the x and the y margin.
    EXPECT_EQ(p->nXMargin, 3);
    EXPECT_EQ(p->nYMargin, 3);
    EXPECT_EQ(p->nTextMode, 0x25);
    EXPECT_TRUE(p->bHandCursor);
    EXPECT_EQ(pool.Find("none"), nullptr);
}

TEST(BkResources, StringSubstitution)
{
    CBkStringPool pool;
    ASSERT_TRUE(pool.Load("<?xml version=\"1.0\" encoding=\"utf-8\"?><string><s id=\"1\">Disk</s><s id=\"12\">two</s></string>"));
    struct {
        const char* pszIn;
        const char* pszOut;
    } cases[] = {
        { "Open %str1% now", "Open Disk now" }, { "%str12%%str1%", "twoDisk" },
        { "%str0%", "%str0%" },                 { "%str7%", "%str7%" },
        { "%str1", "%str1" },                   { "100%", "100%" },
    };
    // Unknown ids such as 0 and 7 pass through unchanged, as do a marker without its closing
    // percent sign and a lone percent sign.
    for (const auto& c : cases)
        EXPECT_EQ(pool.Substitute(WS(c.pszIn)), WS(c.pszOut)) << c.pszIn;
}
