/*
 * Checks the drive page's helpers: the size text, the row texts of a record, finding a row's
 * record by its root, the have-disk answer, and which drive a Yes click scans. Drive builds a
 * record from a root, a file system and optional sizes. Roots and file systems are compared
 * exactly throughout, so case, a missing backslash or a trailing space each count as a difference.
 */
#include "DrivePage.h"

#include <gtest/gtest.h>

#include "RecordingView.h"

namespace {

// Sizes default to 0 for the cases that only look at the root and the file system.
DriveInfo Drive(const char* pszRoot, const char* pszFileSystem, double dTotal = 0, double dFree = 0)
{
    DriveInfo d;
    d.strRoot = U(pszRoot);
    d.strFileSystem = U(pszFileSystem);
    d.dTotalGB = dTotal;
    d.dFreeGB = dFree;
    return d;
}

} // namespace

// GigabytesText rounds to two decimals: 14.999 becomes "15.00 GB" and 0.0149 becomes "0.01 GB".
TEST(DrivePage, SizesShowTwoDecimalsAndGB)
{
    const struct {
        double dGB;
        const char* pszText;
    } cases[] = {
        {7.4625, "7.46 GB"},   // 7.4625 GiB, a typical 8 GB stick
        {0, "0.00 GB"},
        {14.999, "15.00 GB"},  // rounds up across the decimal point
        {0.0149, "0.01 GB"},
        {1863.0166, "1863.02 GB"},
        {1e300, nullptr},      // any double fits: checked by its ending
    };
    for (const auto& c : cases) {
        std::string strText = GigabytesText(c.dGB).ToUtf8();
        if (c.pszText) {
            EXPECT_EQ(strText, c.pszText) << c.dGB;
        } else {
            // 1e300 has too many digits to write out in the table, so only its last six characters
            // are compared.
            EXPECT_EQ(strText.substr(strText.size() - 6), ".00 GB");
        }
    }
}

TEST(DrivePage, RowTextsComeFromTheRecord)
{
    DriveRowTexts row = MakeDriveRowTexts(Drive("E:\\", "FAT32", 7.4625, 0.5));
    EXPECT_EQ(row.strRoot.ToUtf8(), "E:\\");
    EXPECT_EQ(row.strCapacity.ToUtf8(), "7.46 GB");
    EXPECT_EQ(row.strFree.ToUtf8(), "0.50 GB");
    EXPECT_EQ(row.strFileSystem.ToUtf8(), "FAT32");
}

// FindDriveByRoot gives the index of the first record whose root equals the row's text, and -1
// when no record has that root.
TEST(DrivePage, SelectedRowFindsTheFirstRecordWithExactlyItsRoot)
{
    DriveInfoArray drives = {Drive("E:\\", "FAT"), Drive("F:\\", "NTFS"), Drive("E:\\", "exFAT")};
    const struct {
        const char* pszRow;
        int nIndex;
    } cases[] = {
        {"F:\\", 1},
        {"E:\\", 0}, // a drive that arrived twice: the first record
        {"e:\\", -1}, // case matters
        {"E:", -1},
        {"E:\\ ", -1},
        {"", -1},
        {"G:\\", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindDriveByRoot(drives, U(c.pszRow)), c.nIndex) << c.pszRow;
    // An empty list gives -1.
    EXPECT_EQ(FindDriveByRoot(DriveInfoArray(), U("E:\\")), -1);
}

// With no drive selected, AnswerHaveDisk sets have-disk to FALSE and leaves the format answer as
// it was. With a drive selected, have-disk is TRUE, and format is FALSE only for a file system
// exactly "NTFS" or "exFAT".
TEST(DrivePage, HaveDiskAnswersBySelectionAndFileSystem)
{
    const struct {
        const char* pszFileSystem; // null: no drive selected
        BOOL bFormatBefore;
        BOOL bHaveDisk;
        BOOL bFormatAfter;
    } cases[] = {
        {nullptr, TRUE, FALSE, TRUE}, // no drive: the second answer keeps its value
        {nullptr, FALSE, FALSE, FALSE},
        {"NTFS", TRUE, TRUE, FALSE},
        {"exFAT", TRUE, TRUE, FALSE},
        {"FAT", FALSE, TRUE, TRUE},
        {"FAT32", FALSE, TRUE, TRUE},
        {"", FALSE, TRUE, TRUE},
        {"ntfs", FALSE, TRUE, TRUE}, // compared exactly
        {"EXFAT", FALSE, TRUE, TRUE},
        {"NTFS ", FALSE, TRUE, TRUE},
    };
    for (const auto& c : cases) {
        DriveInfoArray selected;
        if (c.pszFileSystem)
            selected.push_back(Drive("E:\\", c.pszFileSystem));
        // Have-disk starts as the opposite of the expected answer, so each case shows that the
        // function writes it.
        BOOL bHaveDisk = !c.bHaveDisk;
        BOOL bFormat = c.bFormatBefore;
        AnswerHaveDisk(selected, bHaveDisk, bFormat);
        const char* pszWhy = c.pszFileSystem ? c.pszFileSystem : "no drive";
        EXPECT_EQ(bHaveDisk, c.bHaveDisk) << pszWhy;
        EXPECT_EQ(bFormat, c.bFormatAfter) << pszWhy;
    }
}

// DriveToScan looks the chosen drive up again by root in the current list, not by row index. It
// returns that drive only while its file system and total size still match; a changed free space
// still counts as the same drive.
TEST(DrivePage, YesScansTheDriveChosenAtTheClickOrNothingWhenItIsGone)
{
    const DriveInfo e = Drive("E:\\", "FAT32", 7.4625, 0.5);
    const DriveInfo f = Drive("F:\\", "NTFS", 14.5, 1);
    const struct {
        const char* pszWhen;
        DriveInfoArray chosen;
        DriveInfoArray now;
        const char* pszScanned; // root and file system; null: nothing
    } cases[] = {
        {"nothing chosen", {}, {e, f}, nullptr},
        {"the list unchanged", {f}, {e, f}, "F:\\ NTFS"},
        {"refilled, another drive now in row 0", {f}, {Drive("D:\\", "FAT"), e, f}, "F:\\ NTFS"},
        {"the chosen drive pulled", {f}, {e}, nullptr},
        {"every drive pulled", {e}, {}, nullptr},
        {"its free space read again", {e}, {Drive("E:\\", "FAT32", 7.4625, 0.25)}, "E:\\ FAT32"},
        {"another stick in its letter", {e}, {Drive("E:\\", "NTFS", 7.4625, 0.5)}, nullptr},
        {"a stick of another size in its letter", {e}, {Drive("E:\\", "FAT32", 3.75, 0.5)}, nullptr},
        {"its letter in another case", {e}, {Drive("e:\\", "FAT32", 7.4625, 0.5)}, nullptr},
        {"listed twice: the first record", {e}, {e, Drive("E:\\", "NTFS", 7.4625, 0.5)}, "E:\\ FAT32"},
    };
    for (const auto& c : cases) {
        DriveInfoArray scan = DriveToScan(c.chosen, c.now);
        // A scan gets at most one drive. When its root is listed twice, the first record is the
        // one scanned.
        ASSERT_LE(scan.size(), 1u) << c.pszWhen;
        std::string strScanned =
            scan.empty() ? "nothing" : scan[0].strRoot.ToUtf8() + " " + scan[0].strFileSystem.ToUtf8();
        EXPECT_EQ(strScanned, c.pszScanned ? c.pszScanned : "nothing") << c.pszWhen;
    }
}
