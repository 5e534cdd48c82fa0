/*
 * Tests drive enumeration against the fake query table. Each test sets its drives with
 * ResetFakeDrives, runs CDriveEnumerator or BuildDriveInfoList with FAKE_DRIVE_QUERIES, then
 * checks the roots or records produced and what g_fakeLog saw of the calls. One test gives each
 * case its own letter and changes one property per drive. Another checks that each built record
 * starts fresh. A third, built only with test seams, checks drives named in the environment list.
 */
#include "DriveEnumerator.h"

#include <gtest/gtest.h>

#include "FakeDriveQueries.h"

namespace {

// FakeDrive's defaults describe a removable USB drive that opens and answers 40 bytes, so a drive
// changed in nothing else is listed.
FakeDrive Drive(char chLetter)
{
    FakeDrive d;
    d.chLetter = chLetter;
    return d;
}

// vecRoots holds CStrings, so they are turned into UTF-8 for gtest to compare and print.
std::vector<std::string> Roots(const CDriveEnumerator& e)
{
    std::vector<std::string> roots;
    for (const CString& s : e.vecRoots)
        roots.push_back(s.ToUtf8());
    return roots;
}

} // namespace

TEST(DriveEnumerator, ListsOnlyUsbRemovableDrivesInLetterOrder)
{
    struct Case {
        const char* pszWhy;
        FakeDrive drive;
        bool bListed;
    };
    std::vector<Case> cases;
    // Each case takes a default drive at its own letter, and change alters the one property under
    // test, so no two cases share a drive.
    auto add = [&](const char* pszWhy, char ch, bool bListed, auto change) {
        FakeDrive d = Drive(ch);
        change(d);
        cases.push_back({pszWhy, d, bListed});
    };
    auto same = [](FakeDrive&) {};
    add("Z: is examined like any letter", 'Z', true, same);
    add("a USB stick", 'H', true, same);
    add("A: is never listed", 'A', false, same);
    add("B: is never listed", 'B', false, same);
    add("a fixed USB disk", 'C', false, [](FakeDrive& d) { d.nType = DRIVE_TYPE_FIXED; });
    add("the device cannot be opened", 'D', false, [](FakeDrive& d) { d.bOpens = false; });
    add("the storage query fails", 'E', false, [](FakeDrive& d) { d.bQueryOk = false; });
    add("a card reader inside the computer", 'F', false, [](FakeDrive& d) { d.dwBus = 11; });
    // These two cases differ only in the returned byte count, 31 against 32, which puts the edge
    // of the bus type field between them.
    add("the answer stops short of the bus type", 'G', false, [](FakeDrive& d) { d.cbReturned = 31; });
    add("the answer just covers the bus type", 'I', true, [](FakeDrive& d) { d.cbReturned = 32; });
    add("not in the logical-drive mask", 'K', false, [](FakeDrive& d) { d.bInMask = false; });

    std::vector<FakeDrive> drives;
    std::vector<std::string> expected;
    for (const Case& c : cases)
        drives.push_back(c.drive);
    // The expected roots come from scanning A to Z, so they are in letter order however the cases
    // were added; Z: is added first but expected last.
    for (char ch = 'A'; ch <= 'Z'; ++ch)
        for (const Case& c : cases)
            if (c.drive.chLetter == ch && c.bListed)
                expected.push_back(std::string(1, ch) + ":\\");
    // This also clears g_fakeLog, so the opens and closes checked below come from this one
    // enumeration.
    ResetFakeDrives(drives);

    CDriveEnumerator enumerator(FAKE_DRIVE_QUERIES);
    // A stale root already in the list must be gone afterwards.
    enumerator.vecRoots.push_back(CString(W("Q:\\"))); // replaced, not appended to
    EXPECT_TRUE(enumerator.EnumUsbRemovableDrives());
    EXPECT_EQ(Roots(enumerator), expected);

    // One open per removable letter past B:, each handle closed, device paths as "\\?\X:".
    EXPECT_EQ(g_fakeLog.vecOpened,
              (std::vector<std::string>{"\\\\?\\D:", "\\\\?\\E:", "\\\\?\\F:", "\\\\?\\G:", "\\\\?\\H:", "\\\\?\\I:",
                                        "\\\\?\\Z:"}));
    // Seven paths are opened but D: fails to open, so six handles come back to be closed.
    EXPECT_EQ(g_fakeLog.nClosed, 6);
    // Every storage query was offered a zero-filled buffer of the full descriptor size, with only
    // the Size field set.
    EXPECT_TRUE(g_fakeLog.bDescriptorClean);
}

TEST(DriveEnumerator, BuildsOneFreshRecordPerDrive)
{
    // F: fails both its space and volume queries and is given before E:, yet comes second, and its
    // record holds none of E:'s values.
    FakeDrive f = Drive('F'), e = Drive('E');
    f.bVolumeOk = false;
    f.bSpaceOk = false;
    e.strFileSystem = "exFAT";
    // 16 << 30 bytes is exactly 16 binary gigabytes, so dTotalGB compares equal to 16.0.
    e.ullTotal = 16ull << 30;
    e.ullFree = 4ull << 30;
    ResetFakeDrives({f, e});

    DriveInfoArray vecDrives;
    BuildDriveInfoList(&vecDrives, FAKE_DRIVE_QUERIES);
    ASSERT_EQ(vecDrives.size(), 2u);
    EXPECT_EQ(vecDrives[0].strRoot.ToUtf8(), "E:\\");
    EXPECT_EQ(vecDrives[0].strFileSystem.ToUtf8(), "exFAT");
    EXPECT_EQ(vecDrives[0].dTotalGB, 16.0);
    EXPECT_EQ(vecDrives[1].strRoot.ToUtf8(), "F:\\");
    EXPECT_TRUE(vecDrives[1].strFileSystem.IsEmpty()) << "nothing of E: carries over";
    EXPECT_EQ(vecDrives[1].dTotalGB, 0.0);

    ResetFakeDrives({});
    DriveInfoArray vecNone;
    BuildDriveInfoList(&vecNone, FAKE_DRIVE_QUERIES);
    EXPECT_TRUE(vecNone.empty());
}

#ifdef OMBREL_TEST_SEAMS
TEST(DriveEnumerator, NamedTestDrivesCountAsUsbOnlyWhenTheQueryGivesNoAnswer)
{
    FakeDrive noAnswer = Drive('H'), cannotOpen = Drive('K'), sata = Drive('F'), fixed = Drive('C'),
              floppy = Drive('A'), unnamed = Drive('M');
    noAnswer.bQueryOk = false;
    cannotOpen.bOpens = false;
    sata.dwBus = 11;
    fixed.nType = DRIVE_TYPE_FIXED;
    fixed.bQueryOk = false;
    floppy.bQueryOk = false;
    unnamed.bQueryOk = false;
    ResetFakeDrives({noAnswer, cannotOpen, sata, fixed, floppy, unnamed});

    // H: and K: have no usable query answer and are named, so they are listed; k shows letters
    // match in either case. F: is named but its query answered with another bus, so it is not
    // listed. C: is fixed and A: is never listed, so naming them lists nothing. M: has no answer
    // and is not named.
    SetTestDriveList("H:FAT:16777216;k;F;C;A");
    CDriveEnumerator enumerator(FAKE_DRIVE_QUERIES);
    enumerator.EnumUsbRemovableDrives();
    // The list is cleared right after the enumeration, so later tests see no named drives.
    SetTestDriveList(nullptr);
    EXPECT_EQ(Roots(enumerator), (std::vector<std::string>{"H:\\", "K:\\"}));
}
#endif
