/*
 * Tests the rules behind file list rows: the size text, the icon chosen for each scan mode and
 * state, and the column texts made from one item.
 */
#include <gtest/gtest.h>

#include "FileListRules.h"
#include "ResultsTestSupport.h"
#include "ScanMode.h"

namespace {

TEST(FileListRules, SizeTextsAtTheirEdges)
{
    // Below 1024 a size shows in bytes, below 1048576 in KB, and above that in MB with no GB step,
    // so 1048575 rounds to 1024.00 KB; 0 shows N/A.
    const struct {
        unsigned long long ullSize;
        const char* pszText;
    } aCases[] = {
        {0, "N/A"},
        {1, "1.00 B"},
        {1023, "1023.00 B"},
        {1024, "1.00 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {5ULL << 30, "5120.00 MB"},
        {(4ULL << 30) + 512 * 1024, "4096.50 MB"},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.pszText, Utf8(FormatSizeText(c.ullSize))) << c.ullSize;
}

TEST(FileListRules, IconKindsForBothScans)
{
    // In a format scan every row gets a deleted icon whatever its state; only a quick scan follows
    // the state.
    const struct {
        int nMode, nKind, nState, nIcon;
    } aCases[] = {
        {SCAN_MODE_QUICK, FILE_KIND_DIRECTORY, FILE_STATE_DELETED, ROW_ICON_DELETED_FOLDER},
        {SCAN_MODE_QUICK, FILE_KIND_DIRECTORY, FILE_STATE_PRESENT, ROW_ICON_FOLDER},
        {SCAN_MODE_QUICK, FILE_KIND_FILE, FILE_STATE_DELETED, ROW_ICON_DELETED_FILE},
        {SCAN_MODE_QUICK, FILE_KIND_FILE, FILE_STATE_PRESENT, ROW_ICON_FILE},
        {SCAN_MODE_FORMAT, FILE_KIND_DIRECTORY, FILE_STATE_PRESENT, ROW_ICON_DELETED_FOLDER},
        {SCAN_MODE_FORMAT, FILE_KIND_FILE, FILE_STATE_PRESENT, ROW_ICON_DELETED_FILE},
        {SCAN_MODE_FORMAT, FILE_KIND_FILE, FILE_STATE_DELETED, ROW_ICON_DELETED_FILE},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.nIcon, RowIconKind(c.nMode, MakeItem("E:\\A", 1, c.nKind, c.nState)))
            << c.nMode << " " << c.nKind << " " << c.nState;
}

TEST(FileListRules, RowTextsShowNamePathSizeDateAndUnsignedCluster)
{
    _FileInfoItem item = MakeItem("E:\\DCIM\\IMG_0001.JPG", 2048);
    item.strDate = Wide("2024-03-05 07:08:09");
    // The cluster must print as unsigned: 0xFFFFFFF0 shows as 4294967280, not -16.
    item.nFirstCluster = 0xFFFFFFF0u;
    FileRowTexts row = MakeFileRowTexts(item);
    EXPECT_EQ("IMG_0001.JPG", Utf8(row.strColumn[0]));
    EXPECT_EQ("E:\\DCIM\\IMG_0001.JPG", Utf8(row.strColumn[1]));
    EXPECT_EQ("2.00 KB", Utf8(row.strColumn[2]));
    EXPECT_EQ("2024-03-05 07:08:09", Utf8(row.strColumn[3]));
    EXPECT_EQ("4294967280", Utf8(row.strColumn[4]));

    // With no backslash the whole path is the name, and the cluster column shows 0 even though an
    // MFT number is set.
    _FileInfoItem ntfs = MakeItem("NOSLASH");
    ntfs.ullMftNumber = 77;
    row = MakeFileRowTexts(ntfs);
    EXPECT_EQ("NOSLASH", Utf8(row.strColumn[0]));
    EXPECT_EQ("0", Utf8(row.strColumn[4]));
}

} // namespace
