// Natively there are no drive letters: the machine lists no drives, and
// tests hand the enumeration a table of their own.
#include "DriveQueries.h"

namespace {

DWORD NoLogicalDrives() { return 0; }
unsigned NoDriveType(const WCHAR*) { return 1; } // DRIVE_NO_ROOT_DIR
BOOL NoDiskFreeSpace(const WCHAR*, ULONGLONG*, ULONGLONG*) { return FALSE; }
BOOL NoVolumeInformation(const WCHAR*, WCHAR*, DWORD) { return FALSE; }
DeviceHandle NoDevice(const WCHAR*) { return INVALID_DEVICE_HANDLE; }
BOOL NoStorageQuery(DeviceHandle, BYTE*, DWORD, DWORD*) { return FALSE; }
void NoClose(DeviceHandle) {}

} // namespace

const DriveQueries& SystemDriveQueries()
{
    static const DriveQueries s_queries = {
        NoLogicalDrives, NoDriveType, NoDiskFreeSpace, NoVolumeInformation, NoDevice, NoStorageQuery, NoClose,
    };
    return s_queries;
}
