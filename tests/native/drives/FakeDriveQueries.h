// A table of drive queries over a list of made-up drives, recording what the
// enumeration asked of it.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "CString.h"
#include "DriveQueries.h"

struct FakeDrive {
    char chLetter = 'E';
    bool bInMask = true;
    unsigned nType = DRIVE_TYPE_REMOVABLE;
    bool bOpens = true;
    bool bQueryOk = true;
    DWORD cbReturned = 40;
    DWORD dwBus = STORAGE_BUS_TYPE_USB;
    bool bSpaceOk = true;
    ULONGLONG ullFree = 1 << 20;
    ULONGLONG ullTotal = 1 << 21;
    bool bVolumeOk = true;
    std::string strFileSystem = "FAT32";
};

struct FakeDriveLog {
    std::vector<std::string> vecOpened; // device paths
    int nClosed = 0;
    bool bDescriptorClean = true;       // zero-filled but for Size = 551, offered whole
    bool bFileSystemBufferClean = true; // zero-filled, 260 characters
};

extern std::vector<FakeDrive> g_vecFakeDrives;
extern FakeDriveLog g_fakeLog;
extern const DriveQueries FAKE_DRIVE_QUERIES;

void ResetFakeDrives(std::vector<FakeDrive> drives);

// The test seam's list of drives, in the process environment.
inline void SetTestDriveList(const char* pszList)
{
#ifdef _WIN32
    SetEnvironmentVariableW(L"OMBREL_TEST_USB_DRIVES", pszList ? CString::FromUtf8(pszList).GetString() : nullptr);
#else
    if (pszList)
        setenv("OMBREL_TEST_USB_DRIVES", pszList, 1);
    else
        unsetenv("OMBREL_TEST_USB_DRIVES");
#endif
}
