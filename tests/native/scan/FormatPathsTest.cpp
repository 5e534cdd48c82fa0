#include <gtest/gtest.h>

#include "FakeEngine.h"
#include "FileSystemCodes.h"
#include "FormatPaths.h"

namespace {

_FileInfoItem Rec(const char* psz, bool bDir, DWORD p, DWORD d, DWORD dwFirst, bool bDeleted = true)
{
    _FileInfoItem item;
    item.strPath = CString::FromUtf8(psz);
    item.nKind = bDir ? FILE_KIND_DIRECTORY : FILE_KIND_FILE;
    item.nState = bDeleted ? FILE_STATE_DELETED : FILE_STATE_PRESENT;
    item.nParentCluster = p;
    item.nDirCluster = d;
    item.nFirstCluster = dwFirst;
    return item;
}

std::vector<std::string> Placed(const std::vector<_FileInfoItem>& in)
{
    std::vector<std::string> out;
    for (const _FileInfoItem& item : RebuildFormatPaths(CString::FromUtf8("E:"), in))
        out.push_back(U8(item.strPath));
    return out;
}

} // namespace

TEST(RebuildFormatPaths, PlacesRootLostAndNestedRecordsByTheirClusters)
{
    std::vector<_FileInfoItem> in = {
        Rec("E:\\NAME.TXT", false, 0, 0, 5),           // deleted root file: kept as it is
        Rec("E:\\LIVE.TXT", false, 0, 0, 6, false),    // present root file: dropped
        Rec("E:\\OLD", true, 0, 0, 7),                 // deleted root folder: kept
        Rec("PHOTO.JPG", false, 0, 100, 20),           // in a lost first-level directory
        Rec("SUB", true, 0, 100, 200),                 // a folder of it
        Rec("NAME.TXT", false, 100, 200, 21),          // in SUB, whose entry came earlier
        Rec("EARLY.TXT", false, 300, 400, 22),         // its directory's entry comes later on the volume
        Rec("LATE", true, 0, 300, 400),
        Rec("AFTER.TXT", false, 300, 400, 23),
    };
    EXPECT_EQ(Placed(in), (std::vector<std::string>{"E:\\NAME.TXT", "E:\\OLD", "E:\\Unknow Folder\\PHOTO.JPG",
                                                    "E:\\Unknow Folder\\SUB\\NAME.TXT",
                                                    "E:\\Unknow Folder\\LATE\\EARLY.TXT",
                                                    "E:\\Unknow Folder\\LATE\\AFTER.TXT"}));
}

TEST(RebuildFormatPaths, ADirectoryWhoseFolderEntryNoRecordHoldsIsALostOne)
{
    // Directory (500, 600) lay in a folder still present (cluster 500, not
    // swept), or its slot was taken: its entries, and what its folders
    // hold, go below "Unknow Folder". A directory named by a folder record
    // is placed only below that folder, however deep.
    std::vector<_FileInfoItem> in = {
        Rec("KEPT.JPG", false, 500, 600, 40),
        Rec("INNER", true, 500, 600, 700),
        Rec("DEEP.TXT", false, 600, 700, 41),
        Rec("NAMED", true, 0, 100, 800),
        Rec("UNDER.TXT", false, 100, 800, 42),
    };
    EXPECT_EQ(Placed(in), (std::vector<std::string>{"E:\\Unknow Folder\\KEPT.JPG",
                                                    "E:\\Unknow Folder\\INNER\\DEEP.TXT",
                                                    "E:\\Unknow Folder\\NAMED\\UNDER.TXT"}));
}

TEST(RebuildFormatPaths, EveryFolderOfTheSameClustersPlacesACopyInPlacingOrder)
{
    // Two lost directories whose folder entries name the same pair: each
    // later entry is placed under both.
    std::vector<_FileInfoItem> in = {
        Rec("A", true, 0, 100, 200),
        Rec("B", true, 0, 100, 200),
        Rec("X.TXT", false, 100, 200, 30),
        Rec("C", true, 100, 200, 300),
        Rec("Y.TXT", false, 200, 300, 31),
    };
    EXPECT_EQ(Placed(in), (std::vector<std::string>{"E:\\Unknow Folder\\A\\X.TXT", "E:\\Unknow Folder\\B\\X.TXT",
                                                    "E:\\Unknow Folder\\A\\C\\Y.TXT",
                                                    "E:\\Unknow Folder\\B\\C\\Y.TXT"}));
}

TEST(RebuildFormatPaths, AFolderThatIsItsOwnDirectoryEndsAndCopiesStayCapped)
{
    // ".." names the directory itself: placed once per folder placed
    // before it, and the placement ends.
    std::vector<_FileInfoItem> in = {
        Rec("SELF", true, 0, 50, 50),
        Rec("SELF", true, 50, 50, 50),
        Rec("F.TXT", false, 50, 50, 60),
    };
    EXPECT_EQ(Placed(in), (std::vector<std::string>{"E:\\Unknow Folder\\SELF\\F.TXT",
                                                    "E:\\Unknow Folder\\SELF\\SELF\\F.TXT"}));

    // A reused cluster: every level would double the copies.
    std::vector<_FileInfoItem> loop = {Rec("R", true, 0, 9, 9)};
    for (int i = 0; i < 40; ++i)
        loop.push_back(Rec("R", true, 9, 9, 9));
    loop.push_back(Rec("LEAF", false, 9, 9, 70));
    EXPECT_EQ(Placed(loop).size(), MAX_PLACEMENTS_PER_RECORD);
}

TEST(RebuildFormatPaths, AChainOfDirectoriesIsPlacedOnlySoDeep)
{
    // Each directory cluster names the one before as its parent, a file in
    // each: beyond the bound neither folders nor files are placed, so the
    // paths stay bounded however long the chain.
    std::vector<_FileInfoItem> in = {Rec("D", true, 0, 100, 1000)};
    DWORD p = 100, d = 1000;
    for (DWORD i = 1; i <= MAX_PLACEMENT_DEPTH + 50; ++i) {
        in.push_back(Rec("F.TXT", false, p, d, 5));
        in.push_back(Rec("D", true, p, d, 1000 + i));
        p = d;
        d = 1000 + i;
    }
    std::vector<std::string> placed = Placed(in);
    // A record at most MAX_PLACEMENT_DEPTH levels below "Unknow Folder",
    // the first folder being the first level.
    ASSERT_EQ(size_t(MAX_PLACEMENT_DEPTH - 1), placed.size());
    std::string strDeepest = "E:\\Unknow Folder";
    for (unsigned i = 1; i < MAX_PLACEMENT_DEPTH; ++i)
        strDeepest += "\\D";
    EXPECT_EQ(strDeepest + "\\F.TXT", placed.back());
}

TEST(RebuildFormatPaths, ClustersOfTheLayoutBeforeAFormatMatchOnlyTheirOwn)
{
    // A deleted folder made after the format and an old one whose clusters
    // bear the same numbers by the other layout.
    auto Old = [](_FileInfoItem item) {
        item.dwRecordFlags = FAT_RECORD_OLD_LAYOUT;
        return item;
    };
    std::vector<_FileInfoItem> in = {
        Rec("NOW", true, 0, 100, 200),
        Old(Rec("THEN", true, 0, 100, 200)),
        Rec("X.TXT", false, 100, 200, 30),
        Old(Rec("Y.TXT", false, 100, 200, 31)),
    };
    EXPECT_EQ(Placed(in), (std::vector<std::string>{"E:\\Unknow Folder\\NOW\\X.TXT",
                                                    "E:\\Unknow Folder\\THEN\\Y.TXT"}));
}

TEST(RebuildFormatPaths, AFolderAtTheTopIsPlacedUnderTheNameARootGivesIt)
{
    // The root before a format (FAT32: its cluster 2) names Photos (300)
    // and holds Readme.txt; Photos holds 2024 (400). The root as it is now
    // lists the deleted folder OLD (500). A directory at the top that no
    // root names still lends its files to "Unknow Folder".
    auto oldRoot = [](_FileInfoItem item) {
        item.dwRecordFlags = FAT_RECORD_OLD_LAYOUT | FAT_RECORD_OLD_ROOT;
        return item;
    };
    auto old = [](_FileInfoItem item) {
        item.dwRecordFlags = FAT_RECORD_OLD_LAYOUT;
        return item;
    };
    std::vector<_FileInfoItem> in = {
        Rec("E:\\OLD", true, 0, 0, 500),
        old(Rec("BEACH.JPG", false, 300, 400, 41)),  // in 2024, before the root on the volume
        oldRoot(Rec("Photos", true, 0, 2, 300)),
        oldRoot(Rec("Readme.txt", false, 0, 2, 42)),
        old(Rec("2024", true, 0, 300, 400)),
        Rec("KEEP.TXT", false, 0, 500, 43),           // in OLD, of the layout now
        old(Rec("LOOSE.TXT", false, 0, 500, 44)),     // in a folder of the old layout no root names
    };
    EXPECT_EQ(Placed(in), (std::vector<std::string>{"E:\\OLD", "E:\\Unknow Folder\\Photos\\2024\\BEACH.JPG",
                                                    "E:\\Unknow Folder\\Readme.txt", "E:\\OLD\\KEEP.TXT",
                                                    "E:\\Unknow Folder\\LOOSE.TXT"}));
    // Its FAT12/16 root region has no cluster: its entries carry none.
    in[2].nDirCluster = in[3].nDirCluster = 0;
    EXPECT_EQ(Placed(in), (std::vector<std::string>{"E:\\OLD", "E:\\Unknow Folder\\Photos\\2024\\BEACH.JPG",
                                                    "E:\\Unknow Folder\\Readme.txt", "E:\\OLD\\KEEP.TXT",
                                                    "E:\\Unknow Folder\\LOOSE.TXT"}));
}
