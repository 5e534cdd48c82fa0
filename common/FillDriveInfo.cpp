/*
 * Describes one drive root from three queries: free and total space, drive type and file system
 * name. Each field stays at its zero value when its query fails. In test builds a listed test
 * drive may override the file system and the size.
 */
#include "FillDriveInfo.h"

#include "TestDriveSeam.h"

namespace {

const double BYTES_TO_GB = 9.313225746154785e-10; // 2^-30

const WCHAR REMOVABLE_TYPE_TEXT[] = W("Removable Storage Device");
const WCHAR FIXED_TYPE_TEXT[] = W("Fixed Storage Device");

} // namespace

void FillDriveInfo(DriveInfo& record, CString strRoot, const DriveQueries& queries)
{
    record = DriveInfo();

    ULONGLONG ullFree = 0, ullTotal = 0;
    bool bHaveSpace = queries.pfnGetDiskFreeSpace(strRoot, &ullFree, &ullTotal) != FALSE;

    record.strRoot = strRoot;
    unsigned nType = queries.pfnGetDriveType(strRoot);
    if (nType == DRIVE_TYPE_REMOVABLE)
        record.strType = REMOVABLE_TYPE_TEXT;
    else if (nType == DRIVE_TYPE_FIXED)
        record.strType = FIXED_TYPE_TEXT;

    WCHAR szFileSystem[260] = {};
    if (queries.pfnGetVolumeInformation(strRoot, szFileSystem, 260)) {
        // The last character is forced to zero so that a reply filling the whole buffer still
        // ends.
        szFileSystem[259] = 0;
        record.strFileSystem = szFileSystem;
    }

#ifdef OMBREL_TEST_SEAMS
    TestDrive testDrive;
    if (strRoot.GetLength() > 0 && FindTestDrive(strRoot[0], testDrive)) {
        if (!testDrive.strFileSystem.IsEmpty())
            record.strFileSystem = testDrive.strFileSystem;
        if (testDrive.ullTotalBytes) {
            // The free space reported is the host disk's; it cannot exceed the image.
            ullFree = (bHaveSpace && ullFree < testDrive.ullTotalBytes) ? ullFree : testDrive.ullTotalBytes;
            ullTotal = testDrive.ullTotalBytes;
            bHaveSpace = true;
        }
    }
#endif

    if (bHaveSpace) {
        ULONGLONG ullUsed = ullTotal - ullFree;
        record.dFreeGB = double(ullFree) * BYTES_TO_GB;
        record.dTotalGB = double(ullTotal) * BYTES_TO_GB;
        record.dUsedGB = double(ullUsed) * BYTES_TO_GB;
        // A zero total gives a ratio of 0 rather than a division by zero; for 1 GiB total and 256
        // MiB free the ratio is 0.75.
        record.dUsedRatio = ullTotal ? double(ullUsed) / double(ullTotal) : 0.0;
    }
}
