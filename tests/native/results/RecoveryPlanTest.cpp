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
    std::vector<_FileInfoItem> vecShown = {MakeItem("E:\OLD", 0, FILE_KIND_DIRECTORY),
                                           MakeItem("E:\OLD\SUB", 0, FILE_KIND_DIRECTORY),
                                           MakeItem("E:\B.TXT", 30)};
    EXPECT_TRUE(CRecoveryPlan::FromRows({0, 1}, vecShown).IsEmpty());
    EXPECT_TRUE(CRecoveryPlan::FromRows({}, vecShown).IsEmpty());
    EXPECT_EQ(1u, CRecoveryPlan::FromRows({0, 1, 2}, vecShown).Count());
}

TEST(RecoveryPlan, PercentPerFileStaysBelowTheEnd)
{
    std::vector<_FileInfoItem> vecShown(150, MakeItem("E:\\F"));
    std::vector<int> vecRows = {0, 1, 2};
    CRecoveryPlan plan = CRecoveryPlan::FromRows(vecRows, vecShown);
    EXPECT_EQ(33, plan.Step());
    int nPercent = 0;
    for (int i = 0; i < 3; ++i)
        nPercent = AdvancePercent(nPercent, plan.Step());
    EXPECT_EQ(99, nPercent);
    EXPECT_EQ(99, AdvancePercent(97, 33));
    vecRows.clear();
    for (int i = 0; i < 150; ++i)
        vecRows.push_back(i);
    EXPECT_EQ(0, CRecoveryPlan::FromRows(vecRows, vecShown).Step());
    EXPECT_EQ(0, CRecoveryPlan().Step());
}

TEST(RecoveryPlan, SummaryCountsEveryFileNotRecovered)
{
    CRecoveryTally tally(5);
    tally.AddRecovered();
    tally.AddRecovered();
    EXPECT_EQ(3, tally.FailedCount());
    EXPECT_EQ("3 of 5 files could not be recovered.", Utf8(RecoverySummary(tally.FailedCount(), tally.Total())));
    EXPECT_EQ("1 of 1 files could not be recovered.", Utf8(RecoverySummary(1, 1)));
    EXPECT_TRUE(RecoverySummary(0, 5).IsEmpty());
}

} // namespace
