/*
 * Tests the test drive list: parsing entries separated by ';' into letter, file system and size,
 * and finding a letter in the list held in the environment.
 */
#ifdef OMBREL_TEST_SEAMS
#include "TestDriveSeam.h"

#include <gtest/gtest.h>

#include "FakeDriveQueries.h"

TEST(TestDriveSeam, ParsesLettersFileSystemsAndSizes)
{
    struct Case {
        const char* pszList;
        const char* pszExpected; // letter, file system, size per drive
    } cases[] = {
        {"", ""},
        {"u", "U||0 "},
        {"U:FAT:16777216;V", "U|FAT|16777216 V||0 "},
        {"w:exFAT", "W|exFAT|0 "},
        {";;1;X:NTFS:12ab;", "X|NTFS|12 "},
    };
    // The cases show that letters become upper case, a missing size reads as 0, empty entries and
    // entries starting with a digit are dropped, and a size stops at its first non-digit ("12ab"
    // gives 12).
    for (const auto& c : cases) {
        std::string strGot;
        for (const TestDrive& d : ParseTestDrives(CString::FromUtf8(c.pszList)))
            strGot += std::string(1, char(d.chLetter)) + "|" + d.strFileSystem.ToUtf8() + "|" +
                      std::to_string(d.ullTotalBytes) + " ";
        EXPECT_EQ(strGot, c.pszExpected) << c.pszList;
    }
}

TEST(TestDriveSeam, FindsLettersNamedInTheEnvironment)
{
    TestDrive d;
    // With no list set, no letter is found; once set, 'u' finds U, so lookup ignores case.
    SetTestDriveList(nullptr);
    EXPECT_FALSE(FindTestDrive('U', d));
    SetTestDriveList("U:FAT:4096");
    EXPECT_TRUE(FindTestDrive('u', d));
    EXPECT_EQ(d.ullTotalBytes, 4096u);
    EXPECT_FALSE(FindTestDrive('V', d));
    SetTestDriveList(nullptr);
}
#endif
