// The rule that ties a cluster to one of the folders whose reads ended open.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UsedClusterSet.h"
#include "fat/FolderGrowth.h"

namespace {

const uint64_t CLUSTER = 512;
const uint64_t LAST_CLUSTER = 100000;

struct Folder {
    uint32_t dwFirst;
    uint32_t dwLast;
    std::vector<GrowthEntry> vecEntries;
};

GrowthEntry File(uint32_t dwFirst, uint64_t ullSize) { return {dwFirst, ullSize, false}; }
GrowthEntry Dir(uint32_t dwFirst) { return {dwFirst, 0, true}; }
const GrowthEntry NO_ENTRY = {};

void Open(CFolderGrowth& growth, const Folder& f)
{
    GrowthState state;
    state.dwLast = f.dwLast;
    for (const GrowthEntry& e : f.vecEntries)
        growth.NoteEntry(state, e);
    growth.SetOpen(f.dwFirst, state);
}

} // namespace

TEST(FolderGrowth, ACandidateIsTiedOnlyWhereNoOtherOpenFolderCouldOwnIt)
{
    struct Case {
        const char* pszWhat;
        std::vector<Folder> vecFolders;
        std::set<uint32_t> setUsed;
        uint32_t c;
        GrowthEntry first; // c's first entry
        uint32_t dwOwner;
    } cases[] = {
        {"files of no size: right behind", {{10, 10, {File(0, 0), File(0, 0)}}}, {}, 11, NO_ENTRY, 10},
        {"entry made first: just past the last file's data",
         {{10, 10, {File(11, 1024)}}}, {}, 13, File(14, 700), 10},
        {"data written first: past the data of the entry that opens it",
         {{10, 10, {File(11, 1024)}}}, {}, 17, File(13, 2048), 10},
        {"data written first, but not from where the driver looked",
         {{10, 10, {File(11, 1024)}}}, {}, 17, File(14, 1536), 0},
        {"data written first, but it would reach past the cluster",
         {{10, 10, {File(11, 1024)}}}, {}, 17, File(13, 4096), 0},
        {"not past the data of every entry listed",
         {{10, 10, {File(11, 1024), File(40, 100)}}}, {}, 13, NO_ENTRY, 0},
        {"the driver passed over a cluster in use", {{10, 10, {File(11, 1024)}}}, {13}, 14, NO_ENTRY, 10},
        {"a cluster in use is no place to look", {{10, 10, {File(11, 1024)}}}, {13}, 13, NO_ENTRY, 0},
        {"two folders of empty files: past both, either could own it",
         {{2, 2, {File(0, 0)}}, {3, 3, {File(0, 0)}}}, {}, 4, NO_ENTRY, 0},
        {"two folders of empty files: between them, the first's",
         {{2, 2, {File(0, 0)}}, {3, 3, {File(0, 0)}}}, {}, 3, NO_ENTRY, 2},
        {"filled one after the other: the first's past its data, below the second's",
         {{10, 10, {File(12, 512)}}, {11, 11, {File(20, 512), File(30, 512)}}}, {}, 13, NO_ENTRY, 10},
        {"filled one after the other: past both, either could own it",
         {{10, 10, {File(12, 512)}}, {11, 11, {File(20, 512), File(30, 512)}}}, {}, 31, NO_ENTRY, 0},
        {"grown before it was filled: right behind, though its files lie further",
         {{10, 10, {File(50, 512)}}, {30, 30, {File(0, 0)}}}, {}, 11, NO_ENTRY, 10},
        {"right behind, where a folder lower down could own it",
         {{10, 10, {File(50, 512)}}, {5, 5, {File(0, 0)}}}, {}, 11, NO_ENTRY, 0},
        {"past the lowest folder's floor, right behind another's last cluster",
         {{10, 10, {File(0, 0)}}, {20, 20, {File(40, 512)}}}, {}, 21, NO_ENTRY, 0},
        {"past the lowest floor, below the next, behind no other",
         {{10, 10, {File(0, 0)}}, {20, 20, {File(40, 512)}}}, {}, 22, NO_ENTRY, 0},
        {"past the data, where the next floor lies below it",
         {{10, 10, {File(11, 1024)}}, {12, 12, {File(0, 0)}}}, {}, 13, NO_ENTRY, 0},
        {"a subfolder takes one cluster", {{10, 10, {Dir(11)}}}, {}, 12, NO_ENTRY, 10},
        {"right behind, where its file's data begins: the cluster's bytes decide",
         {{10, 10, {File(11, 512)}}}, {}, 11, NO_ENTRY, 10},
        {"at its floor: where its last file's data begins", {{10, 10, {File(12, 512)}}}, {}, 12, NO_ENTRY, 0},
    };
    for (const Case& c : cases) {
        CFolderGrowth growth(LAST_CLUSTER, CLUSTER);
        for (const Folder& f : c.vecFolders)
            Open(growth, f);
        CUsedClusterSet use(c.setUsed);
        EXPECT_EQ(growth.OwnerOf(c.c, c.first, use), c.dwOwner) << c.pszWhat;
    }
}

TEST(FolderGrowth, OnlyTheLowestFloorHasStartsAndClosingItLetsTheNextGrow)
{
    CFolderGrowth growth(LAST_CLUSTER, CLUSTER);
    Open(growth, {10, 10, {File(11, 1024), File(13, 600)}}); // floor 13: data ends at 13 and 15
    Open(growth, {30, 30, {File(31, 512)}});                 // floor 31
    CUsedClusterSet use({16});
    uint32_t dwFolder = 0, dwCeiling = 0;
    std::vector<uint32_t> vecStarts;
    ASSERT_TRUE(growth.LowestStarts(use, dwFolder, vecStarts, dwCeiling));
    EXPECT_EQ(dwFolder, 10u);
    EXPECT_EQ(dwCeiling, 31u);
    EXPECT_EQ(vecStarts, (std::vector<uint32_t>{15}));

    // Tied further on, its floor rises past the other's.
    GrowthState state;
    ASSERT_TRUE(growth.Take(10, state));
    state.dwLast = 40;
    growth.SetOpen(10, state);
    ASSERT_TRUE(growth.LowestStarts(use, dwFolder, vecStarts, dwCeiling));
    EXPECT_EQ(dwFolder, 30u);
    EXPECT_EQ(dwCeiling, 40u);
    EXPECT_EQ(vecStarts, (std::vector<uint32_t>{32}));

    // Two folders with one floor: neither has a cluster of its own there.
    growth.SetClosed(10);
    Open(growth, {31, 31, {File(0, 0)}});
    EXPECT_FALSE(growth.LowestStarts(use, dwFolder, vecStarts, dwCeiling));
    EXPECT_EQ(growth.OpenCount(), 2u);
}

TEST(FolderGrowth, AFolderRightBehindAnotherStillHasItsAdjacentClusterAlone)
{
    CFolderGrowth growth(LAST_CLUSTER, CLUSTER);
    Open(growth, {10, 10, {File(60, 512)}}); // grown before its files were written
    Open(growth, {20, 20, {File(50, 512)}}); // 21 lies past the floor of 5
    Open(growth, {5, 15, {File(0, 0)}});     // 16 lies below every other floor
    EXPECT_EQ(growth.AdjacentAlone(), (std::vector<uint32_t>{10, 5}));
}

TEST(FolderGrowth, NoOpenFolderOwnsAClusterBelowTheLowestItCould)
{
    CFolderGrowth growth(LAST_CLUSTER, CLUSTER);
    EXPECT_EQ(growth.LowestOwnable(), LAST_CLUSTER + 1); // none open
    Open(growth, {10, 10, {File(60, 512)}}); // floor 60, right behind: 11
    Open(growth, {30, 30, {File(0, 0)}});    // floor 30, right behind: 31
    EXPECT_EQ(growth.LowestOwnable(), 11u);
    CUsedClusterSet use({});
    EXPECT_EQ(growth.OwnerOf(10, NO_ENTRY, use), 0u);
    growth.SetClosed(10);
    EXPECT_EQ(growth.LowestOwnable(), 31u);
    EXPECT_EQ(growth.OwnerOf(30, NO_ENTRY, use), 0u);
    EXPECT_EQ(growth.OwnerOf(31, NO_ENTRY, use), 30u);
}
