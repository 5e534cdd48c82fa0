/*
 * Runs the shared switch cases against the in-memory store, then checks profile integer parsing
 * and the fixed type tables.
 */
#include <gtest/gtest.h>

#include "FileTypeCases.h"
#include "MemoryIniStore.h"

namespace {

TEST(FileTypes, SwitchesReadFromAStoreInMemory)
{
    CMemoryIniStore store;
    RunFileTypeCases(store);
}

TEST(FileTypes, ProfileIntegerTexts)
{
    const struct {
        const char* pszText;
        int nValue;
    } aCases[] = {{"1", 1}, {"0", 0}, {"7", 7}, {"-1", -1}, {" 12", 12}, {"+3", 3},
                  {"abc", 0}, {"5x", 5}, {"0x10", 16}, {"x1", 0}};
    for (const auto& c : aCases)
        EXPECT_EQ(c.nValue, ProfileTextToInt(Wide(c.pszText))) << c.pszText;
}

TEST(FileTypes, TablesAndExtensions)
{
    // Photo ids start at 8000 and video ids at 8012, and each group is FILE_TYPE_GROUP_SIZE long.
    for (int i = 0; i < FILE_TYPE_GROUP_SIZE; ++i) {
        EXPECT_EQ(8000 + i, g_photoTypes[i].nId);
        EXPECT_EQ(8012 + i, g_videoTypes[i].nId);
    }
    EXPECT_EQ("8023", Utf8(FileTypeKey(8023)));
    auto Joined = [](const WCHAR* psz) {
        std::string str;
        for (const CString& s : FileTypeLabelExtensions(psz))
            str += Utf8(s) + ",";
        return str;
    };
    // The extensions come from the label text itself, in order; a label without a list gives none.
    EXPECT_EQ("tif,tiff,epx,nef,", Joined(g_photoTypes[7].pszText));
    EXPECT_EQ("jpg,jpeg,", Joined(g_photoTypes[4].pszText));
    EXPECT_EQ("mp,mp1,mp2,mp3,", Joined(g_videoTypes[9].pszText));
    EXPECT_EQ("", Joined(W("no list")));
}

} // namespace
