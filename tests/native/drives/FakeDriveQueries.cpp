/*
 * Answers the drive queries from g_vecFakeDrives. Each call finds a fake drive by letter and
 * replies from its fields, while g_fakeLog records the device paths opened, the handles closed and
 * whether the buffers handed in arrived zero-filled and whole. A device handle is the FakeDrive's
 * own address, so the storage query reads its drive back from the handle. ResetFakeDrives sets the
 * drives and clears the log, so the log covers only the calls after it.
 */
#include "FakeDriveQueries.h"

std::vector<FakeDrive> g_vecFakeDrives;
FakeDriveLog g_fakeLog;

namespace {

FakeDrive* FindDrive(WCHAR chLetter)
{
    for (FakeDrive& d : g_vecFakeDrives)
        if (WCHAR(d.chLetter) == chLetter)
            return &d;
    return nullptr;
}

// Only a root of exactly the form letter, colon, backslash matches: "E:\" finds E, while "E:" or
// "E:\x" find nothing.
FakeDrive* FindRoot(const WCHAR* pszRoot)
{
    return (pszRoot && pszRoot[1] == ':' && pszRoot[2] == '\\' && !pszRoot[3]) ? FindDrive(pszRoot[0]) : nullptr;
}

DWORD FakeLogicalDrives()
{
    DWORD dwMask = 0;
    for (const FakeDrive& d : g_vecFakeDrives)
        if (d.bInMask)
            dwMask |= DWORD(1) << (d.chLetter - 'A');
    return dwMask;
}

unsigned FakeDriveType(const WCHAR* pszRoot)
{
    FakeDrive* d = FindRoot(pszRoot);
    return d ? d->nType : 1;
}

BOOL FakeDiskFreeSpace(const WCHAR* pszRoot, ULONGLONG* pullFree, ULONGLONG* pullTotal)
{
    FakeDrive* d = FindRoot(pszRoot);
    if (!d || !d->bSpaceOk) {
        *pullFree = 123456789; // what a failed call may leave behind
        *pullTotal = 987654321;
        return FALSE;
    }
    *pullFree = d->ullFree;
    *pullTotal = d->ullTotal;
    return TRUE;
}

BOOL FakeVolumeInformation(const WCHAR* pszRoot, WCHAR* pszFileSystem, DWORD cch)
{
    // The buffer is checked before anything is written to it: a size other than 260 or any nonzero
    // character marks it unclean.
    if (cch != 260)
        g_fakeLog.bFileSystemBufferClean = false;
    for (DWORD i = 0; i < cch; ++i)
        if (pszFileSystem[i])
            g_fakeLog.bFileSystemBufferClean = false;
    FakeDrive* d = FindRoot(pszRoot);
    if (!d || !d->bVolumeOk) {
        // A failure leaves an 'X' in the buffer, so a caller that keeps the buffer after FALSE
        // gets a name instead of an empty one.
        pszFileSystem[0] = 'X';
        return FALSE;
    }
    CString strName = CString::FromUtf8(d->strFileSystem.c_str());
    // A name as long as the buffer comes back without a terminator.
    for (DWORD i = 0; i < cch && i < DWORD(strName.GetLength()); ++i)
        pszFileSystem[i] = strName[int(i)];
    return TRUE;
}

DeviceHandle FakeOpenDevice(const WCHAR* pszPath)
{
    // The path is logged before it is checked, so rejected paths show in vecOpened too.
    g_fakeLog.vecOpened.push_back(CString(pszPath).ToUtf8());
    std::string strPath = g_fakeLog.vecOpened.back();
    // Only the six-character form \\?\X: is accepted.
    if (strPath.size() != 6 || strPath.compare(0, 4, "\\\\?\\") != 0 || strPath[5] != ':')
        return INVALID_DEVICE_HANDLE;
    FakeDrive* d = FindDrive(WCHAR(strPath[4]));
    return (d && d->bOpens) ? static_cast<DeviceHandle>(d) : INVALID_DEVICE_HANDLE;
}

BOOL FakeStorageQuery(DeviceHandle hDevice, BYTE* pDescriptor, DWORD cb, DWORD* pcbReturned)
{
    // Size must sit little-endian in bytes 4 and 5, and every other byte must be zero.
    if (cb != STORAGE_DESCRIPTOR_BYTES || pDescriptor[4] != (551 & 0xFF) || pDescriptor[5] != (551 >> 8))
        g_fakeLog.bDescriptorClean = false;
    for (DWORD i = 0; i < cb; ++i)
        if (pDescriptor[i] && i != 4 && i != 5)
            g_fakeLog.bDescriptorClean = false;
    FakeDrive* d = static_cast<FakeDrive*>(hDevice);
    // The bus type is written even when the byte count does not cover it.
    for (int i = 0; i < 4; ++i)
        pDescriptor[STORAGE_DESCRIPTOR_BUS_OFFSET + i] = BYTE(d->dwBus >> (8 * i));
    *pcbReturned = d->cbReturned;
    // The bus bytes and the count are written even when the query then reports failure.
    return d->bQueryOk;
}

void FakeCloseDevice(DeviceHandle) { ++g_fakeLog.nClosed; }

} // namespace

const DriveQueries FAKE_DRIVE_QUERIES = {
    FakeLogicalDrives, FakeDriveType,  FakeDiskFreeSpace, FakeVolumeInformation,
    FakeOpenDevice,    FakeStorageQuery, FakeCloseDevice,
};

void ResetFakeDrives(std::vector<FakeDrive> drives)
{
    g_vecFakeDrives = std::move(drives);
    // A fresh log means each test's counts and cleanliness flags start over.
    g_fakeLog = FakeDriveLog();
}
