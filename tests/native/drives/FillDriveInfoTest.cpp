/*
 * Tests FillDriveInfo on a single root against the fake queries. Each case first fills the record
 * with junk, so every field is shown to be overwritten, the reserved ones to zero. Sizes are
 * checked as exact binary gigabytes, alongside the type string and the handling of the file-system
 * name when a query fails or the name is too long. A seam-only test checks that a drive named in
 * the environment list takes the file system and size given there.
 */
#include "FillDriveInfo.h"

#include <gtest/gtest.h>

#include "FakeDriveQueries.h"

namespace {

// Every field gets a nonzero or stale value, so a field that FillDriveInfo leaves untouched fails
// its check.
DriveInfo JunkRecord()
{
    DriveInfo r;
    r.nReserved = 5;
    r.strRoot = W("Q:\\");
    r.strType = W("stale");
    r.dTotalGB = r.dFreeGB = r.dUsedGB = r.dUsedRatio = 9;
    r.strFileSystem = W("stale");
    r.bReserved = 9;
    return r;
}

} // namespace

TEST(FillDriveInfo, SizesTypeAndFileSystem)
{
    struct Case {
        const char* pszWhy;
        FakeDrive drive;
        const char* pszType;
        std::string strFileSystem;
        double dTotal, dFree, dUsed, dRatio;
    };
    FakeDrive stick;
    stick.ullTotal = 16ull << 30;
    stick.ullFree = 4ull << 30;
    stick.strFileSystem = "FAT32";
    FakeDrive fixed = stick;
    fixed.nType = DRIVE_TYPE_FIXED;
    fixed.strFileSystem = "NTFS";
    FakeDrive cdrom = stick;
    // This type is neither removable nor fixed, so the expected type string is empty.
    cdrom.nType = 5;
    FakeDrive empty;
    empty.ullTotal = 0;
    empty.ullFree = 0;
    FakeDrive noSpace = stick;
    noSpace.bSpaceOk = false;
    FakeDrive noVolume = stick;
    noVolume.bVolumeOk = false;
    FakeDrive longName = stick;
    // At 300 characters the name is longer than the 260-character buffer; the fake fills the whole
    // buffer with no terminator, and the result is expected cut to 259.
    longName.strFileSystem = std::string(300, 'N');

    // For the stick, 16 GiB total and 4 GiB free give 12 used and a ratio of 12 / 16 = 0.75.
    const Case cases[] = {
        {"a 16 GiB stick, 4 GiB free", stick, "Removable Storage Device", "FAT32", 16, 4, 12, 0.75},
        {"a fixed disk", fixed, "Fixed Storage Device", "NTFS", 16, 4, 12, 0.75},
        {"another drive type leaves the type empty", cdrom, "", "FAT32", 16, 4, 12, 0.75},
        {"a total of 0 gives a ratio of 0", empty, "Removable Storage Device", "FAT32", 0, 0, 0, 0},
        {"a failed size query leaves zeros", noSpace, "Removable Storage Device", "FAT32", 0, 0, 0, 0},
        {"a failed volume query leaves the name empty", noVolume, "Removable Storage Device", "", 16, 4, 12, 0.75},
        {"a name that fills the buffer is cut to 259", longName, "Removable Storage Device",
         std::string(259, 'N'), 16, 4, 12, 0.75},
    };
    for (const Case& c : cases) {
        ResetFakeDrives({c.drive});
        DriveInfo r = JunkRecord();
        FillDriveInfo(r, CString(W("E:\\")), FAKE_DRIVE_QUERIES);
        EXPECT_EQ(r.strRoot.ToUtf8(), "E:\\") << c.pszWhy;
        EXPECT_EQ(r.strType.ToUtf8(), c.pszType) << c.pszWhy;
        EXPECT_EQ(r.strFileSystem.ToUtf8(), c.strFileSystem) << c.pszWhy;
        EXPECT_EQ(r.dTotalGB, c.dTotal) << c.pszWhy;
        EXPECT_EQ(r.dFreeGB, c.dFree) << c.pszWhy;
        EXPECT_EQ(r.dUsedGB, c.dUsed) << c.pszWhy;
        EXPECT_EQ(r.dUsedRatio, c.dRatio) << c.pszWhy;
        EXPECT_EQ(r.nReserved, 0) << c.pszWhy;
        EXPECT_EQ(r.bReserved, 0) << c.pszWhy;
        // The volume query must be offered a zero-filled 260-character buffer each time.
        EXPECT_TRUE(g_fakeLog.bFileSystemBufferClean) << c.pszWhy;
    }
}

TEST(FillDriveInfo, SizesAreExactBinaryGigabytes)
{
    FakeDrive d;
    // 3 << 29 bytes is 1.5 × 2^30, and the one free byte is 2^-30, which is 9.313225746154785e-10.
    d.ullTotal = 3ull << 29; // 1.5 GiB
    d.ullFree = 1;
    ResetFakeDrives({d});
    DriveInfo r;
    FillDriveInfo(r, CString(W("E:\\")), FAKE_DRIVE_QUERIES);
    EXPECT_EQ(r.dTotalGB, 1.5);
    EXPECT_EQ(r.dFreeGB, 9.313225746154785e-10);
    // Used space is the byte difference scaled once by 2^-30, not the difference of the two scaled
    // values.
    EXPECT_EQ(r.dUsedGB, double((3ull << 29) - 1) * 9.313225746154785e-10);
}

#ifdef OMBREL_TEST_SEAMS
TEST(FillDriveInfo, ANamedTestDriveTakesTheGivenFileSystemAndSize)
{
    FakeDrive host; // Wine describes the host's disk and calls it NTFS
    host.chLetter = 'U';
    host.ullTotal = 500ull << 30;
    host.ullFree = 100ull << 30;
    host.strFileSystem = "NTFS";
    FakeDrive other = host;
    other.chLetter = 'V';
    ResetFakeDrives({host, other});

    // U: is given FAT and 16777216 = 2^24 bytes, which is 1/64 GiB. Its 100 GiB free is cut to
    // that, so used is 0. V: is named with nothing given.
    SetTestDriveList("U:FAT:16777216;V");
    DriveInfo u, v;
    FillDriveInfo(u, CString(W("U:\\")), FAKE_DRIVE_QUERIES);
    FillDriveInfo(v, CString(W("V:\\")), FAKE_DRIVE_QUERIES);
    // The list is cleared before the checks run, so later tests see no named drives.
    SetTestDriveList(nullptr);

    EXPECT_EQ(u.strFileSystem.ToUtf8(), "FAT");
    EXPECT_EQ(u.dTotalGB, 1.0 / 64);
    EXPECT_EQ(u.dFreeGB, 1.0 / 64) << "free space is capped at the given size";
    EXPECT_EQ(u.dUsedRatio, 0.0);
    EXPECT_EQ(v.strFileSystem.ToUtf8(), "NTFS") << "nothing given: the queries' answers stand";
    EXPECT_EQ(v.dTotalGB, 500.0);
}
#endif
