/*
 * ActionForChar passes a printable character, a space and 0xE9 included, below a length of 20 and
 * drops it at 20 or more. Control characters pass at any length, and 13 gives EDIT_CHAR_ENTER at
 * any length.
 */
#include "EditRules.h"

#include <gtest/gtest.h>

TEST(EditRules, LimitAppliesToPrintableCharactersOnly)
{
    struct Case {
        unsigned ch;
        int nLength;
        EditCharAction expected;
    } cases[] = {
        { 'a', 19, EDIT_CHAR_PASS },  { 'a', 20, EDIT_CHAR_DROP },  { 'a', 35, EDIT_CHAR_DROP },
        { 0xE9, 20, EDIT_CHAR_DROP }, { ' ', 20, EDIT_CHAR_DROP },
        { 8, 20, EDIT_CHAR_PASS },    // Backspace
        { 1, 20, EDIT_CHAR_PASS },    // Ctrl+A
        { 3, 20, EDIT_CHAR_PASS },    // Ctrl+C
        { 0x16, 20, EDIT_CHAR_PASS }, // Ctrl+V
        { 0x18, 20, EDIT_CHAR_PASS }, // Ctrl+X
        { 0x7F, 20, EDIT_CHAR_PASS }, // Ctrl+Backspace
        { 13, 0, EDIT_CHAR_ENTER },   { 13, 20, EDIT_CHAR_ENTER },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ActionForChar(c.ch, c.nLength)) << c.ch << " at " << c.nLength;
}
