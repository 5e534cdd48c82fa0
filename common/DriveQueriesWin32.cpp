/*
 * Binds the DriveQueries table to the Win32 calls, each wrapper turning the system's result into
 * the table's shape. The static_asserts tie the table's own constants to the SDK's descriptor
 * layout, bus type and drive types, so the portable enumeration reads the real descriptor at the
 * right offsets.
 */
#include "DriveQueries.h"

#include <winioctl.h>

static_assert(offsetof(STORAGE_DEVICE_DESCRIPTOR, Size) == STORAGE_DESCRIPTOR_SIZE_OFFSET, "descriptor layout");
static_assert(offsetof(STORAGE_DEVICE_DESCRIPTOR, BusType) == STORAGE_DESCRIPTOR_BUS_OFFSET, "descriptor layout");
static_assert(int(BusTypeUsb) == int(STORAGE_BUS_TYPE_USB), "USB bus type");
static_assert(DRIVE_REMOVABLE == DRIVE_TYPE_REMOVABLE && DRIVE_FIXED == DRIVE_TYPE_FIXED, "drive types");

namespace {

DWORD Win32GetLogicalDrives() { return GetLogicalDrives(); }

unsigned Win32GetDriveType(const WCHAR* pszRoot) { return GetDriveTypeW(pszRoot); }

BOOL Win32GetDiskFreeSpace(const WCHAR* pszRoot, ULONGLONG* pullFreeToCaller, ULONGLONG* pullTotal)
{
    // GetDiskFreeSpaceExW's first output is the space free to the calling user, which may be less
    // than the volume's total free space; the wrapper's outputs stay untouched when the call
    // fails.
    ULARGE_INTEGER free = {}, total = {};
    if (!GetDiskFreeSpaceExW(pszRoot, &free, &total, nullptr))
        return FALSE;
    *pullFreeToCaller = free.QuadPart;
    *pullTotal = total.QuadPart;
    return TRUE;
}

BOOL Win32GetVolumeInformation(const WCHAR* pszRoot, WCHAR* pszFileSystem, DWORD cchFileSystem)
{
    // Only the file system name is wanted; the volume name is read into a local and dropped, and
    // the serial number, name length and flags are not asked for.
    WCHAR szVolumeName[MAX_PATH] = {};
    return GetVolumeInformationW(pszRoot, szVolumeName, MAX_PATH, nullptr, nullptr, nullptr, pszFileSystem,
                                 cchFileSystem);
}

DeviceHandle Win32OpenDevice(const WCHAR* pszDevicePath)
{
    return CreateFileW(pszDevicePath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                       nullptr);
}

BOOL QueryStorageDeviceDescriptor(DeviceHandle hDevice, BYTE* pDescriptor, DWORD cbDescriptor, DWORD* pcbReturned)
{
    STORAGE_PROPERTY_QUERY query = {};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    return DeviceIoControl(hDevice, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof(query), pDescriptor, cbDescriptor,
                           pcbReturned, nullptr);
}

void Win32CloseDevice(DeviceHandle hDevice) { CloseHandle(hDevice); }

} // namespace

const DriveQueries& SystemDriveQueries()
{
    static const DriveQueries s_queries = {
        Win32GetLogicalDrives, Win32GetDriveType,          Win32GetDiskFreeSpace, Win32GetVolumeInformation,
        Win32OpenDevice,       QueryStorageDeviceDescriptor, Win32CloseDevice,
    };
    return s_queries;
}
