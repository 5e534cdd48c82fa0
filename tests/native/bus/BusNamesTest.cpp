/*
 * Tests the bus's name helpers. Command names compare equal with only A to Z folded. Component
 * names must match exactly. The component-name copy fills at most the given count, pads with zeros
 * and returns the name itself.
 */
#include "BusNames.h"

#include <gtest/gtest.h>

#include "CString.h"

TEST(BusNames, CommandNamesFoldOnlyAToZ)
{
    // '@' and '[' sit just below 'A' and just above 'Z' (0x40, 0x5B); '`' and '{' sit around the
    // lower-case range. Each pair differs by 0x20 like a letter pair, yet must not match.
    struct Case {
        const WCHAR* a;
        const WCHAR* b;
        bool bEqual;
    } cases[] = {
        {W("Cmd_Om_BackDriveInfo"), W("Cmd_Om_BackDriveInfo"), true},
        {W("Cmd_Om_BackDriveInfo"), W("cmd_om_backdriveinfo"), true},
        {W("Cmd_Om_BackDriveInfo"), W("CMD_OM_BACKDRIVEINFO"), true},
        {W("Cmd_Om_BackDriveInfo"), W("Cmd_Om_BackDriveInf"), false},
        {W("Cmd_Om_BackDriveInfo"), W("Cmd_Om_BackDriveInfo2"), false},
        {W("Cmd_\u00c9t\u00e9"), W("cmd_\u00c9t\u00e9"), true},   // only ASCII letters fold
        {W("Cmd_\u00c9t\u00e9"), W("Cmd_\u00e9t\u00e9"), false},  // É and é stay apart
        {W("a@["), W("A@["), true},
        {W("@"), W("`"), false}, // neighbours of the letter ranges do not fold
        {W("["), W("{"), false},
        {W(""), W(""), true},
    };
    // Each pair is checked in both orders, so the comparison must give the same answer either way.
    for (const Case& c : cases) {
        EXPECT_EQ(CommandNamesEqual(c.a, c.b), c.bEqual) << CString(c.a).ToUtf8() << " / " << CString(c.b).ToUtf8();
        EXPECT_EQ(CommandNamesEqual(c.b, c.a), c.bEqual) << CString(c.b).ToUtf8() << " / " << CString(c.a).ToUtf8();
    }
}

TEST(BusNames, ComponentNamesMatchExactly)
{
    EXPECT_TRUE(ComponentNamesEqual(W("Command"), W("Command")));
    EXPECT_FALSE(ComponentNamesEqual(W("Command"), W("command")));
    EXPECT_FALSE(ComponentNamesEqual(W("Command"), W("Commands")));
    EXPECT_FALSE(ComponentNamesEqual(W("Command"), nullptr));
}

TEST(BusNames, CopyComponentNameIsABoundedZeroPaddedCopy)
{
    struct Case {
        int nCount;
        // Ten characters, one per buffer slot; an embedded '\0' is a written zero. For count 8,
        // the seven letters and one zero are written, and slots 8 and 9 keep '#'.
        const char* pszExpected; // the whole buffer, '#' where nothing was written
    } cases[] = {
        {0, "##########"},
        {3, "Com#######"},          // no terminator
        {7, "Command###"},          // the name fills it: still no terminator
        {8, "Command\0##"},
        {10, "Command\0\0\0"},      // padded with zeros up to the count
    };
    for (const Case& c : cases) {
        WCHAR buf[10];
        for (WCHAR& ch : buf)
            ch = '#';
        const WCHAR* pszName = CopyComponentName(COMMAND_COMPONENT_NAME, buf, c.nCount);
        EXPECT_EQ(pszName, COMMAND_COMPONENT_NAME);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(buf[i], WCHAR(c.pszExpected[i])) << "count " << c.nCount << " at " << i;
    }
    // A null buffer gets nothing written but still returns the name.
    EXPECT_EQ(CopyComponentName(COMMAND_COMPONENT_NAME, nullptr, 5), COMMAND_COMPONENT_NAME);
}
