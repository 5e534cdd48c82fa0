#include <gtest/gtest.h>

#include "RecoveryPlan.h"
#include "ResultsTestSupport.h"

namespace {

TEST(RecoveryPlan, EngineCallByFileSystemName)
{
    EXPECT_EQ(RECOVER_CALL_NTFS, RecoverCallFor(Wide("NTFS")));
    EXPECT_EQ(RECOVER_CALL_FAT, RecoverCallFor(Wide("FAT")));
    EXPECT_EQ(RECOVER_CALL_FAT, RecoverCallFor(Wide("FAT32")));
    EXPECT_EQ(RECOVER_CALL_FAT, RecoverCallFor(Wide("exFAT")));
    EXPECT_EQ(RECOVER_CALL_NONE, RecoverCallFor(Wide("ntfs")));
    EXPECT_EQ(RECOVER_CALL_NONE, RecoverCallFor(Wide("UDF")));
}

TEST(RecoveryPlan, RowsCarryTheirOwnRecordsEvenWithTheSamePath)
{
    std::vector<_FileInfoItem> vecShown = {MakeItem("E:\\A.TXT", 10), MakeItem("E:\\A.TXT", 20),
                                           MakeItem("E:\\OLD", 0, FILE_KIND_DIRECTORY), MakeItem("E:\\B.TXT", 30)};
    vecShown[0].nFirstCluster = 5;
    vecShown[1].nFirstCluster = 9;
    CRecoveryPlan plan = CRecoveryPlan::FromRows({0, 1, 2, 3, 7}, vecShown);
    ASSERT_EQ(4u, plan.Count()); // the folder row is left out, row 7 has no record
    EXPECT_EQ(5u, plan.At(0).item.nFirstCluster);
    EXPECT_EQ(9u, plan.At(1).item.nFirstCluster);
    EXPECT_EQ(30u, plan.At(2).item.ullFileSize);
    EXPECT_FALSE(plan.At(3).bHasRecord);
}

TEST(RecoveryPlan, OnlyFolderRowsMakeNoRecovery)
{
    // Find results list folders beside files; checked alone they choose no
    // file, and an empty plan starts nothing at all.
    std::vector<_FileInfoItem> vecShown = {MakeItem("E:\\OLD", 0, FILE_KIND_DIRECTORY),
                                           MakeItem("E:\\OLD\\SUB", 0, FILE_KIND_DIRECTORY),
                                           MakeItem("E:\\B.TXT", 30)};
    EXPECT_TRUE(CRecoveryPlan::FromRows({0, 1}, vecShown).IsEmpty());
    EXPECT_TRUE(CRecoveryPlan::FromRows({}, vecShown).IsEmpty());
    EXPECT_EQ(1u, CRecoveryPlan::FromRows({0, 1, 2}, vecShown).Count());
}

TEST(RecoveryPlan, SummaryCountsEveryFileNotRecoveredAndNamesTheFirstFew)
{
    CRecoveryTally tally(5);
    tally.AddRecovered();
    tally.AddRecovered();
    EXPECT_EQ(3, tally.FailedCount());
    tally.AddNotRecovered(Wide("E:\\DCIM\\P1.JPG"));
    EXPECT_EQ("3 of 5 files could not be recovered.\n\nE:\\DCIM\\P1.JPG\nand 2 more.",
              Utf8(RecoverySummary(tally)));

    std::vector<CString> names;
    for (int i = 1; i <= 7; ++i)
        names.push_back(Wide(("F" + std::to_string(i)).c_str()));
    auto first = [&](size_t n) { return std::vector<CString>(names.begin(), names.begin() + n); };
    const struct {
        int nFailed;
        int nTotal;
        size_t nNames;
        const char* pszSummary;
    } cases[] = {
        {0, 5, 0, ""},
        {0, 0, 0, ""},
        {1, 1, 0, "1 of 1 files could not be recovered."}, // no name to show: the count alone
        {1, 4, 1, "1 of 4 files could not be recovered.\n\nF1"},
        {5, 9, 5, "5 of 9 files could not be recovered.\n\nF1\nF2\nF3\nF4\nF5"},
        {6, 9, 6, "6 of 9 files could not be recovered.\n\nF1\nF2\nF3\nF4\nF5\nand 1 more."},
        {9, 9, 7, "9 of 9 files could not be recovered.\n\nF1\nF2\nF3\nF4\nF5\nand 4 more."},
        {3, 4, 2, "3 of 4 files could not be recovered.\n\nF1\nF2\nand 1 more."}, // one without a name
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pszSummary, Utf8(RecoverySummary(c.nFailed, c.nTotal, first(c.nNames)))) << c.pszSummary;
}

} // namespace
