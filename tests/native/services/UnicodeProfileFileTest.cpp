// How the settings file is started before the program first writes a name
// into it.
#include <gtest/gtest.h>

#include <string>

#include "ServicesFakes.h"
#include "UnicodeProfileFile.h"

namespace {

// Each case gives whether the file exists, its size in bytes and the bytes read from its start,
// and the start DecideProfileFileStart must choose. A missing or zero-length file is created. A
// file that begins with a UTF-16 or UTF-8 mark is kept. Anything else is converted only while its
// size is at most PROFILE_FILE_CONVERT_MAX_BYTES, so a file at the bound converts and one byte
// more is kept. A head too short to hold a whole mark, such as one byte or half a UTF-8 mark,
// counts as text to convert.
TEST(UnicodeProfileFile, AFileIsStartedAsUtf16UnlessItIsUnicodeAlready)
{
    const struct {
        const char* name;
        bool bExists;
        unsigned long long ullSize;
        std::string head;
        ProfileFileStart expected;
    } cases[] = {
        {"missing", false, 0, "", PROFILE_FILE_CREATE},
        {"empty", true, 0, "", PROFILE_FILE_CREATE},
        {"UTF-16LE", true, 40, std::string("\xFF\xFE[\0", 4), PROFILE_FILE_KEEP},
        {"UTF-16LE mark alone", true, 2, "\xFF\xFE", PROFILE_FILE_KEEP},
        {"UTF-16BE", true, 40, std::string("\xFE\xFF\0[", 4), PROFILE_FILE_KEEP},
        {"UTF-8 with its mark", true, 40, "\xEF\xBB\xBF[Ombrel]", PROFILE_FILE_KEEP},
        {"ANSI", true, 40, "[Ombrel]\r\nLanguage=Fran\xE7" "ais", PROFILE_FILE_CONVERT},
        {"one byte", true, 1, "\xFF", PROFILE_FILE_CONVERT},
        {"half a UTF-8 mark", true, 2, "\xEF\xBB", PROFILE_FILE_CONVERT},
        {"ANSI at the bound", true, PROFILE_FILE_CONVERT_MAX_BYTES, "[Ombrel]", PROFILE_FILE_CONVERT},
        {"ANSI above the bound", true, PROFILE_FILE_CONVERT_MAX_BYTES + 1, "[Ombrel]", PROFILE_FILE_KEEP},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, DecideProfileFileStart(c.bExists, c.ullSize, c.head)) << c.name;
}

TEST(UnicodeProfileFile, TextBecomesLittleEndianAfterTheMark)
{
    // An empty string still yields the two-byte mark, so the output is never shorter than the
    // mark.
    EXPECT_EQ(std::string("\xFF\xFE", 2), Utf16LeWithMark(CString()));
    // "Ελ" and a character outside the basic plane, as its surrogate pair.
    EXPECT_EQ(std::string("\xFF\xFE" "a\0\x95\x03\xBB\x03=\0\x3D\xD8\x00\xDE", 14),
              Utf16LeWithMark(T("a\xCE\x95\xCE\xBB=\xF0\x9F\x98\x80")));
}

} // namespace
