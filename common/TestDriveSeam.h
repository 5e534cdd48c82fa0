// Test builds only. Wine maps a drive image as a removable drive but gives
// it no storage bus, and its volume queries describe the host's disk. Tests
// name such drives in the environment variable OMBREL_TEST_USB_DRIVES:
// "U:FAT:16777216;V" lists U: (file system FAT, 16 MiB) and V:. A named
// drive counts as USB only when the real storage query gives no answer; the
// other tests of the enumeration apply to it as to any drive.
#pragma once

#ifdef OMBREL_TEST_SEAMS

#include <vector>

#include "CString.h"
#include "TvTypes.h"

struct TestDrive {
    WCHAR chLetter = 0;    // upper case
    CString strFileSystem; // empty: the volume query's answer stands
    ULONGLONG ullTotalBytes = 0; // 0: the free-space query's answer stands
};

std::vector<TestDrive> ParseTestDrives(const WCHAR* pszList);
// Looks the letter up in the environment's list.
bool FindTestDrive(WCHAR chLetter, TestDrive& drive);

#endif
