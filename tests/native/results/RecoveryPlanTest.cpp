/*
 * Tests how recovery is planned and reported: which engine call is chosen from the file system
 * name, the plan built from the checked row indexes, and the text RecoverySummary makes from a
 * CRecoveryTally. Each row is copied into the plan on its own, so two rows with the same path keep
 * their own clusters and sizes. The tally collects files as recovered or not recovered with a
 * reason, and the summary groups them by reason.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RecoveryPlan.h"
#include "ResultsTestSupport.h"

namespace {

TEST(RecoveryPlan, EngineCallByFileSystemName)
{
    // The name must match exactly: lower-case ntfs and UDF get no call.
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
    // Index 2 is a folder and is dropped. Index 7 is past the four rows yet still adds an entry,
    // marked as having no record.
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
    // Folder rows alone, or no rows at all, give an empty plan; one file beside the folders gives
    // a count of 1.
    EXPECT_TRUE(CRecoveryPlan::FromRows({0, 1}, vecShown).IsEmpty());
    EXPECT_TRUE(CRecoveryPlan::FromRows({}, vecShown).IsEmpty());
    EXPECT_EQ(1u, CRecoveryPlan::FromRows({0, 1, 2}, vecShown).Count());
}

TEST(RecoveryPlan, SummaryGroupsTheFilesNotRecoveredByTheirReasonInAUsersWords)
{
    // Builds E:\w1, E:\w2 and so on, numbered from 1.
    auto names = [](const char* pszPrefix, int n) {
        std::vector<std::string> vec;
        for (int i = 1; i <= n; ++i)
            vec.push_back(std::string("E:\\") + pszPrefix + std::to_string(i));
        return vec;
    };
    const std::string FULL = "The target folder is full or cannot be written to:";
    const std::string GONE = "The drive could not be read (was it removed?):";
    const std::string OVERWRITTEN = "Overwritten by other files since they were deleted:";
    const std::string PRESENT = "Not deleted: these are still on the drive, and Windows can copy them as they are:";
    const std::string LAYOUT = "Found after a format, but where their data lay before it could not be worked out:";
    const std::string NO_NAME = "No name could be made for them in the target folder:";
    const std::string DAMAGED = "Their records on the drive are damaged, so where their data lies cannot be trusted:";
    const std::string COMPRESSED = "Compressed by Windows, which this program cannot undo:";
    const std::string ENCRYPTED = "Encrypted by Windows, which this program cannot undo:";
    const std::string OTHER = "Could not be copied:";
    const struct {
        const char* pszCase;
        int nTotal;
        int nRecovered;
        // By reason; a file not recovered without a name (a row without a
        // record) is only counted.
        std::vector<std::pair<RecoverFailure, std::vector<std::string>>> failed;
        std::string strSummary;
    } cases[] = {
        {"all back", 5, 5, {}, ""},
        {"none chosen", 0, 0, {}, ""},
        {"no name to show: the count alone", 1, 0, {}, "1 of 1 files could not be recovered."},
        {"one reason", 4, 3, {{RECOVER_FAILURE_PRESENT, {"E:\\Kept.txt"}}},
         "1 of 4 files could not be recovered.\n\n" + PRESENT + "\nE:\\Kept.txt"},
        // Met in any order, listed by reason: what the user can mend first.
        {"every reason",
         12,
         2,
         {{RECOVER_FAILURE_UNKNOWN, {"E:\\u"}},
          {RECOVER_FAILURE_ENCRYPTED, {"E:\\e"}},
          {RECOVER_FAILURE_OVERWRITTEN, {"E:\\o"}},
          {RECOVER_FAILURE_LAYOUT_UNKNOWN, {"E:\\l"}},
          {RECOVER_FAILURE_COMPRESSED, {"E:\\c"}},
          {RECOVER_FAILURE_READ, {"E:\\r"}},
          {RECOVER_FAILURE_DAMAGED, {"E:\\d"}},
          {RECOVER_FAILURE_PRESENT, {"E:\\p"}},
          {RECOVER_FAILURE_NO_TARGET_NAME, {"E:\\n"}},
          {RECOVER_FAILURE_WRITE, {"E:\\w"}}},
         "10 of 12 files could not be recovered.\n\n" + FULL + "\nE:\\w\n\n" + NO_NAME + "\nE:\\n\n\n" + GONE +
             "\nE:\\r\n\n" + PRESENT + "\nE:\\p\n\n" + OVERWRITTEN + "\nE:\\o\n\n" + LAYOUT + "\nE:\\l\n\n" +
             DAMAGED + "\nE:\\d\n\n" + COMPRESSED + "\nE:\\c\n\n" + ENCRYPTED + "\nE:\\e\n\n" + OTHER +
             "\nE:\\u"},
        // A target that filled up, then a drive pulled out: each reason names
        // its first five files and counts the rest.
        {"many of two reasons",
         20,
         4,
         {{RECOVER_FAILURE_WRITE, names("w", 7)}, {RECOVER_FAILURE_READ, names("r", 9)}},
         "16 of 20 files could not be recovered.\n\n" + FULL +
             "\nE:\\w1\nE:\\w2\nE:\\w3\nE:\\w4\nE:\\w5\nand 2 more.\n\n" + GONE +
             "\nE:\\r1\nE:\\r2\nE:\\r3\nE:\\r4\nE:\\r5\nand 4 more."},
    };
    // The count that failed is nTotal minus nRecovered, so a file given no AddNotRecovered call
    // still counts, as in the 1 of 1 case. With nothing failed the summary is empty.
    for (const auto& c : cases) {
        CRecoveryTally tally(c.nTotal);
        for (int i = 0; i < c.nRecovered; ++i)
            tally.AddRecovered();
        // Interleaved, as a run meets them.
        size_t nMost = 0;
        for (const auto& f : c.failed)
            nMost = std::max(nMost, f.second.size());
        // Adds the k-th file of every reason in turn, so the reasons arrive mixed: w1, r1, w2, r2
        // and so on. The summary must regroup them in its fixed order, list at most five paths per
        // reason, then say "and N more": 7 write failures give five names and "and 2 more".
        for (size_t k = 0; k < nMost; ++k)
            for (const auto& f : c.failed)
                if (k < f.second.size())
                    tally.AddNotRecovered(Wide(f.second[k].c_str()), f.first);
        EXPECT_EQ(c.strSummary, Utf8(RecoverySummary(tally, false))) << c.pszCase;
    }
}

} // namespace
