/*
 * Tests the find filters: fixed type groups matched by the ending of the name, custom text matched
 * inside the file name, and the option to leave out empty files.
 */
#include <gtest/gtest.h>

#include "FindRules.h"
#include "ResultsTestSupport.h"

namespace {

TEST(FindRules, GroupsMatchEndingsIgnoringAsciiCase)
{
    // An ending need not follow a dot, so letterdocx matches; a trailing space or a later .txt
    // stops the match. Group numbers -1 and 13 match nothing.
    const struct {
        int nType;
        const char* pszPath;
        bool bMatch;
    } aCases[] = {
        {2, "E:\\a.jpg", true},
        {2, "E:\\b.jpeg", true},
        {2, "E:\\C.JPG", true},          // short FAT names are upper case
        {2, "E:\\DCIM\\DSC_0001.JPG", true},
        {2, "E:\\x.jpg.txt", false},
        {0, "E:\\report.docx", true},
        {0, "E:\\letterdocx", true},     // four characters, no dot needed
        {0, "E:\\OLD.DOC", true},
        {0, "E:\\a.doc ", false},
        {1, "E:\\P.PDF", true},
        {3, "E:\\notes.txt", true},
        {4, "E:\\s.Mp3", true},
        {6, "E:\\m.mpeg", true},
        {8, "E:\\settings.reg", true},
        {9, "E:\\run.exe", true},
        {10, "E:\\index.html", true},
        {11, "E:\\disc.iso", true},
        {11, "iso", false},              // shorter than an ending
        {5, "E:\\clip.avi", true},
        {5, "E:\\clip.mp4", false},
        {-1, "E:\\a.jpg", false},
        {13, "E:\\a.jpg", false},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.bMatch, FindMatches(c.nType, CString(), MakeItem(c.pszPath))) << c.nType << " " << c.pszPath;
}

TEST(FindRules, CustomTextOccursAnywhereInTheNameIgnoringAsciiCase)
{
    // The pattern is looked for only in the part after the last backslash, with case folded for A
    // to Z; an empty pattern matches every name.
    const struct {
        const char* pszPattern;
        const char* pszPath;
        bool bMatch;
    } aCases[] = {
        {"mp4", "E:\\clip.mp4", true},
        {"*.mp4", "E:\\clip.mp4", false},   // no wildcards: the text itself
        {"holiday", "E:\\V\\HOLIDAY2024.MP4", true},
        {"dsc_", "E:\\DCIM\\DSC_0001.JPG", true},
        {"DCIM", "E:\\DCIM\\DSC_0001.JPG", false}, // the folder is no part of the name
        {"", "E:\\anything", true},
        {"", "E:\\DIR", true},
        {"é", "E:\\É.TXT", false},          // only A to Z fold
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.bMatch, FindMatches(FIND_TYPE_CUSTOM, Wide(c.pszPattern), MakeItem(c.pszPath)))
            << c.pszPattern << " " << c.pszPath;
    // An empty pattern matches a folder row too.
    EXPECT_TRUE(FindMatches(FIND_TYPE_CUSTOM, CString(), MakeItem("E:\\OLD", 0, FILE_KIND_DIRECTORY)));
}

TEST(FindRules, EmptyFilesLeftOutOnlyWhenAsked)
{
    // A 0-byte file is left out only when the flag is true; a 1-byte file passes either way.
    _FileInfoItem empty = MakeItem("E:\\zero.txt", 0);
    EXPECT_TRUE(FindAccepts(3, CString(), false, empty));
    EXPECT_FALSE(FindAccepts(3, CString(), true, empty));
    EXPECT_TRUE(FindAccepts(3, CString(), true, MakeItem("E:\\one.txt", 1)));
}

} // namespace
