/*
 * Checks that ConvertFatFileInfo and ConvertNtfsFileInfo copy an engine record's fields into a
 * _FileInfoItem. The name is taken as the text after the path's last backslash. The date is
 * formatted as "YYYY-MM-DD hh:mm:ss". A FAT item keeps the file-system label given to it. An NTFS
 * item is always labelled "NTFS", and its FILETIME is shown in UTC, or as an empty date outside
 * the range the converter accepts.
 */
#include <gtest/gtest.h>

#include "FakeEngine.h"
#include "FoundRecords.h"

TEST(FoundRecords, FatRecordKeepsItsFieldsAndTheScannedFileSystem)
{
    _FileInfoFat rec = {};
    rec.dwParentCluster = 9;
    rec.dwDirCluster = 11;
    rec.dwFirstCluster = 1234;
    rec.dwState = FILE_STATE_DELETED;
    rec.dwKind = FILE_KIND_FILE;
    rec.dwAttributes = 0x20;
    // A size above 32 bits checks that the full 64-bit value is kept.
    rec.ullSize = 5000000000ULL;
    rec.wYear = 2009;
    rec.byMonth = 7;
    rec.byDay = 14;
    rec.byHour = 3;
    rec.byMinute = 5;
    rec.bySecond = 9;
    rec.strPath = CString::FromUtf8("E:\\DCIM\\IMG_0001.JPG");
    _FileInfoItem item = ConvertFatFileInfo(rec, CString::FromUtf8("exFAT"));
    EXPECT_EQ(U8(item.strPath), "E:\\DCIM\\IMG_0001.JPG");
    EXPECT_EQ(U8(item.strName), "IMG_0001.JPG");
    EXPECT_EQ(U8(item.strDate), "2009-07-14 03:05:09");
    EXPECT_EQ(U8(item.strFileSystem), "exFAT");
    EXPECT_EQ(item.nFirstCluster, 1234u);
    EXPECT_EQ(item.nParentCluster, 9u);
    EXPECT_EQ(item.nDirCluster, 11u);
    EXPECT_EQ(item.ullFileSize, 5000000000ULL);
    EXPECT_EQ(item.nState, FILE_STATE_DELETED);
    EXPECT_EQ(item.nKind, FILE_KIND_FILE);
    EXPECT_EQ(item.dwAttributes, 0x20u);
    // FAT items carry no MFT number.
    EXPECT_EQ(item.ullMftNumber, 0u);

    // No range check: a zero date shows as it is.
    _FileInfoFat zero = {};
    // Month, day and time stay zero, and the converter prints them as they are.
    zero.wYear = 1980;
    zero.strPath = CString::FromUtf8("NAME");
    _FileInfoItem z = ConvertFatFileInfo(zero, CString::FromUtf8("FAT"));
    EXPECT_EQ(U8(z.strDate), "1980-00-00 00:00:00");
    EXPECT_EQ(U8(z.strName), "NAME") << "a path without a backslash is its own name";
}

TEST(FoundRecords, NtfsRecordDatesAreUtcAndOutOfRangeTimesEmpty)
{
    // Each tick count is split into the FILETIME's two words. From 1ULL << 63 up, the expected
    // date is empty, while one second below it still prints a five-digit year.
    struct Case {
        ULONGLONG ullTime;
        const char* pszDate;
    } cases[] = {
        {0, "1601-01-01 00:00:00"},
        {116444736000000000ULL, "1970-01-01 00:00:00"},
        {128920032000000000ULL + 36000000000ULL, "2009-07-14 01:00:00"},
        {125911584000000000ULL, "2000-01-01 00:00:00"},
        {126227808000000000ULL - 10000000ULL, "2000-12-31 23:59:59"},
        {(1ULL << 63) - 10000000ULL, "30828-09-14 02:48:04"},
        {1ULL << 63, ""},
        {~0ULL, ""},
    };
    for (const Case& c : cases) {
        _FileInfoNtfs rec = {};
        // The low and high 32 bits go into their own FILETIME fields.
        rec.ftTime.dwLowDateTime = DWORD(c.ullTime);
        rec.ftTime.dwHighDateTime = DWORD(c.ullTime >> 32);
        rec.ullMftNumber = 70;
        rec.ullParentMftNumber = 5;
        rec.dwState = FILE_STATE_PRESENT;
        rec.dwKind = FILE_KIND_DIRECTORY;
        rec.strPath = CString::FromUtf8("E:\\Docs");
        _FileInfoItem item = ConvertNtfsFileInfo(rec);
        EXPECT_EQ(U8(item.strDate), c.pszDate) << c.ullTime;
        EXPECT_EQ(U8(item.strFileSystem), "NTFS");
        EXPECT_EQ(U8(item.strName), "Docs");
        EXPECT_EQ(item.ullMftNumber, 70u);
        EXPECT_EQ(item.ullParentMftNumber, 5u);
        // NTFS items carry no cluster, whatever the MFT number.
        EXPECT_EQ(item.nFirstCluster, 0u);
        EXPECT_EQ(item.nKind, FILE_KIND_DIRECTORY);
    }
}
